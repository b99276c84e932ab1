/*
 * Fills one banner with its picture, title and remaining time, and works out when an offer begins
 * and ends. Awake finds the widgets by name and has to run before SetData, whose setters pass over
 * a widget that was not found. The times come from the product's promotion when the entry has a
 * product, otherwise from its attendance record or pick-up event. The same end time feeds the
 * banner's countdown and is open to callers that order or drop entries.
 */
#include "lobby/event/banner/QeUIL_Lobby_EventBanner_Base.h"

#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextureAsset.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "model/state/QeProductManager.h"
#include "ui/widgets/QeUIL_ExpiredTimeLabel.h"

namespace
{
// Adds the component when the child exists without it, so a null result means that the root or the
// child is missing.
template <class T> T* ChildComponent(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* child = root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
    if (child == nullptr)
        return nullptr;
    T* component = child->GetComponent<T>();
    return component != nullptr ? component : child->AddComponent<T>();
}

// Looks the promotion up anew on each call. Null stands for an entry without a product as well as
// for a product without a promotion.
const Varnholt::Model::Promotion* PromotionOf(const std::optional<Varnholt::Model::Product>& product)
{
    return product ? QeProductManager::Instance().GetPromotion(product->productId) : nullptr;
}
} // namespace

bool QeUIL_Lobby_EventBanner_Base::BannerInfo::HasBeginTime() const
{
    // A product decides alone: if its promotion has no begin, the entry has none, even when an
    // event record beside it does. GetBeginTime and GetExpiredTime give the product the same
    // priority, and the three have to stay in step.
    if (product)
    {
        const auto* promotion = PromotionOf(product);
        return promotion != nullptr && promotion->beginDtm.has_value();
    }
    return (attendanceEventRecord && attendanceEventRecord->startDtm) ||
           (pickUpEvent && pickUpEvent->startDtm);
}

engine::json::Instant QeUIL_Lobby_EventBanner_Base::BannerInfo::GetBeginTime() const
{
    if (product)
    {
        const auto* promotion = PromotionOf(product);
        return promotion != nullptr && promotion->beginDtm ? *promotion->beginDtm
                                                           : engine::json::Instant::min();
    }
    if (attendanceEventRecord && attendanceEventRecord->startDtm)
        return *attendanceEventRecord->startDtm;
    if (pickUpEvent && pickUpEvent->startDtm)
        return *pickUpEvent->startDtm;
    // The smallest instant stands for "no begin"; HasBeginTime is what tells it from a real one.
    return engine::json::Instant::min();
}

std::optional<engine::json::Instant> QeUIL_Lobby_EventBanner_Base::BannerInfo::GetExpiredTime() const
{
    if (product)
    {
        const auto* promotion = PromotionOf(product);
        // A product without a promotion has no end, so it gets no countdown.
        return promotion != nullptr ? promotion->endDtm : std::nullopt;
    }
    // An attendance record without an end falls through to the end of the pick-up event, if there
    // is one.
    if (attendanceEventRecord && attendanceEventRecord->expireDtm)
        return attendanceEventRecord->expireDtm;
    if (pickUpEvent)
        return pickUpEvent->endDtm;
    return std::nullopt;
}

void QeUIL_Lobby_EventBanner_Base::Awake()
{
    engine::SceneObject* root = Owner();
    _texture = ChildComponent<engine::ui::UITexture>(root, "Texture_Banner");
    _titleLabel = ChildComponent<engine::ui::UILabel>(root, "Label_Title");
    _timeLabel = ChildComponent<QeUIL_ExpiredTimeLabel>(root, "Label_Time");
    // Called last, so the code behind this hook finds the three widget handles already set.
    _Awake();
}

void QeUIL_Lobby_EventBanner_Base::SetData(const BannerInfo& info)
{
    SetBannerTexture(info.bannerConfig.GetLobbyTexture());
    SetTitle(info);
    SetTime(info);
}

void QeUIL_Lobby_EventBanner_Base::SetBannerTexture(std::shared_ptr<const engine::TextureAsset> texture)
{
    if (engine::ui::UITexture* picture = _texture.Get())
        picture->SetMainTexture(std::move(texture));
}

void QeUIL_Lobby_EventBanner_Base::SetTitle(const BannerInfo& info)
{
    engine::ui::UILabel* label = _titleLabel.Get();
    if (label == nullptr)
        return;
    // These two product families get a shared localized title; other products show the name from
    // their own banner configuration.
    if (QeProductConfig::IsActuationSkinProduct(info.productName))
        label->SetText(LocalizationDB::Dynamic("Lobby_LUI/Shop_Banner_Title/SkinVoicePack2"));
    else if (QeProductConfig::IsDailyPackage(info.productName))
        label->SetText(LocalizationDB::Dynamic("Lobby_LUI/Dimmed_Popup_Title/DailyPack"));
    else
        label->SetText(info.bannerConfig.GetName());
}

void QeUIL_Lobby_EventBanner_Base::SetTime(const BannerInfo& info)
{
    QeUIL_ExpiredTimeLabel* time = _timeLabel.Get();
    if (time == nullptr)
        return;
    const std::optional<engine::json::Instant> end = info.GetExpiredTime();
    if (!end)
    {
        // One banner object serves several entries in turn, and nothing else here would undo a
        // timer set for an earlier one.
        time->Clear(true);
        return;
    }
    time->SetTimer(*end, false, true);
}
