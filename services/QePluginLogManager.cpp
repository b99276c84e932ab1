/*
 * Passes each milestone straight to QeAttribution and keeps no state; purchases go on to the
 * social analytics too, and TrackEvent_NewUser filters by the player's nickname first.
 */
#include "services/QePluginLogManager.h"

#include "model/state/QePlayerInfo.h"
#include "services/QeAttribution.h"

void QePluginLogManager::TrackEvent(const std::string& eventName)
{
    QeAttribution::Instance()->SendEvent(eventName, std::string());
}

void QePluginLogManager::TrackEvent(QeE_EVENT_LOG_TYPE eventLogType)
{
    QeAttribution::Instance()->SendEvent(eventLogType);
}

// With no user at all the event is reported as well; only a user with a non-empty nickname holds
// it back.
void QePluginLogManager::TrackEvent_NewUser(QeE_EVENT_LOG_TYPE eventLogType)
{
    const std::shared_ptr<Varnholt::Model::User>& user = QePlayerInfo::Instance().p_user();
    if (user && !user->nickname.empty())
        return;
    TrackEvent(eventLogType);
}

void QePluginLogManager::TrackEvent_Purchase(const std::string& productId, double price,
                                             const std::string& currencySymbol)
{
    QeAttribution::Instance()->SendEvent_Purchase(productId, price, currencySymbol);
    MarketingServices::SocialAnalytics().LogPurchase(price, currencySymbol,
                                                     {{AttributionNames::kContentType, productId}});
}
