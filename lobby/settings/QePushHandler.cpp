/*
 * Stores the player's push setting at the game server and passes the platform's push tokens to the
 * support service. Both platform handlers send UpdatePushState through ModifyPushState and turn
 * its answer, success or failure, into isDone. The base class subscribes to the push client in
 * Start and drops the subscriptions in OnDestroy. On iOS a second flag, isSelectedAgreement, notes
 * the return to the app, and WaitSelectedAgreement watches it up to a time limit.
 */
#include "lobby/settings/QePushHandler.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/Time.h"
#include "model/records/User.h"
#include "model/records/UserModifyModel.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/RequestDelegate.h"
#include "net/api/UserApi.h"
#include "services/SupportObject.h"

#include <utility>

namespace
{

void ShowPushFailureBox()
{
    AccountSeams::Screens().ShowTextBox(
        LocalizationDB::Dynamic("푸시 등록에 실패했습니다. 로비 - 설정 - 푸시알림을 통해 변경해주세요."),
        LocalizationDB::Dynamic("알림"), QeE_MESSAGE_BOX_TYPE::ERROR_OK, nullptr);
}

} // namespace

// ---- Base ----

void QePushHandler::Start()
{
    SupportObject::Instance().AddProperty("Tester", false);
    IPushClient& client = MarketingServices::Push();
    // The callbacks capture this bare, so the returned subscriptions are kept as members and
    // released in OnDestroy.
    _token = client.AddTokenReceived([this](const std::string& token) { OnTokenReceived(token); });
    _message =
        client.AddPushMessageReceived([this](const PushMessage& message) { OnMessageReceived(message); });
}

void QePushHandler::OnDestroy()
{
    _token = {};
    _message = {};
    // Lets the weak copies held by running requests expire, so a late answer does not reach the
    // destroyed handler.
    _alive.reset();
}

// Calls onAnswer once with the outcome, unless the handler is destroyed first. The call can come
// before this method returns, when there is no user or no request could be made.
void QePushHandler::ModifyPushState(bool isOn, std::function<void(bool success)> onAnswer)
{
    QeLogger::Debug("[GameInitializeEntry_Push.ModifyPushState] isOn = {0}", isOn ? "True" : "False");
    const std::shared_ptr<Varnholt::Model::User>& user = QePlayerInfo::Instance().p_user();
    if (user == nullptr)
    {
        // Nothing to store the setting for: the same outcome as a refused request.
        QeLogger::LogError("[GameInitializeEntry_Push.ModifyPushState] no signed-in user");
        ShowPushFailureBox();
        if (onAnswer)
            onAnswer(false);
        return;
    }
    UserModifyModel settings(*user);
    (void)settings.SetProperty(UserSettingType::Push, isOn);
    std::weak_ptr<bool> alive = _alive;
    auto answered =
        [alive, isOn, onAnswer = std::move(onAnswer)](const std::optional<RequestDelegateError>& error,
                                                      std::shared_ptr<UserApi::ModifyResult> result)
    {
        // Tested first, because the onAnswer given by the platform handlers captures this, which
        // may be gone once _alive has expired.
        if (alive.expired())
            return;
        if (error || result == nullptr)
        {
            QeLogger::LogError("[GameInitializeEntry_Push.ModifyPushState] " +
                               (error ? error->message : std::string("no result")));
            ShowPushFailureBox();
            if (onAnswer)
                onAnswer(false);
            return;
        }
        SupportObject::Instance().AddProperty("EnablePush", isOn);
        // The record is updated before onAnswer runs, so a callback that reads the user finds the
        // server's answer already applied.
        QePlayerInfo::Instance().UpdateUserData(std::make_shared<Varnholt::Model::User>(result->user));
        if (onAnswer)
            onAnswer(true);
    };
    std::shared_ptr<Morwick::Http::HttpRequest> request = UserApi::modify(user->userNum, settings);
    if (request == nullptr)
    {
        // Takes the same path as a failed request, so the caller still gets its false answer and
        // isDone does not stay false.
        answered(RequestDelegateError{RequestDelegateError::Type::exception, "the request could not be made"},
                 nullptr);
        return;
    }
    RequestDelegate::request<UserApi::ModifyResult>(std::move(request), true, std::move(answered));
}

// ---- Android ----

void QePushHandler_Android::RegisterForPush()
{
    SupportObject::Instance().AddProperty("EnablePush", true);
    isDone = true;
}

void QePushHandler_Android::UpdatePushState(bool isOn, PushStateCallback callback)
{
    isDone = false;
    ModifyPushState(isOn,
                    [this, callback = std::move(callback)](bool success)
                    {
                        // Set on failure too, and before the callback, which can therefore already
                        // see the handler as done.
                        isDone = true;
                        if (success && callback)
                            callback();
                    });
}

void QePushHandler_Android::OnMessageReceived(const PushMessage& message)
{
    if (message.data)
        SupportObject::Instance().HandlePushNotification(*message.data);
}

void QePushHandler_Android::OnTokenReceived(const std::string& token)
{
    QeLogger::Debug("[QePushHandler_Android] token received");
    SupportObject::Instance().RegisterDeviceToken(token);
}

// ---- iOS ----

void QePushHandler_Ios::Done()
{
    isDone = true;
    isSelectedAgreement = false;
}

void QePushHandler_Ios::UpdatePushState(bool isOn, PushStateCallback callback)
{
    isDone = false;
    ModifyPushState(isOn,
                    [this, isOn, callback = std::move(callback)](bool success)
                    {
                        // Follows the server's setting, so a failed request leaves the token
                        // registration as it was.
                        if (success)
                            MarketingServices::Push().SetTokenRegistrationOnInitEnabled(isOn);
                        isDone = true;
                        isSelectedAgreement = false;
                        if (success && callback)
                            callback();
                    });
}

void QePushHandler_Ios::OnTokenReceived(const std::string& token)
{
    QeLogger::Debug("[QePushHandler_Ios] token received");
    SupportObject::Instance().RegisterDeviceToken(token);
}

engine::Routine QePushHandler_Ios::WaitSelectedAgreement(float maxWaitingTime)
{
    double elapsed = 0.0;
    while (true)
    {
        if (isSelectedAgreement)
        {
            QeLogger::Debug("[GameInitializeEntry_Push.WaitSelectedAgreement] agreement selected");
            // A handler that is already done is left as it is, flag included; otherwise the lines
            // after the loop finish it.
            if (isDone)
                co_return;
            break;
        }
        // Added before the test: with a step of 0.25 and a limit of 1, the fourth pass reaches 1.0
        // and goes on, and the fifth, at 1.25, times out.
        elapsed += engine::Time::FixedDeltaTime();
        if (elapsed > maxWaitingTime)
        {
            QeLogger::LogWarning("[GameInitializeEntry_Push.WaitSelectedAgreement] wait time out");
            if (isDone)
                co_return;
            break;
        }
        co_await engine::WaitForFixedUpdate{};
    }
    isDone = true;
    isSelectedAgreement = false;
}

void QePushHandler_Ios::OnApplicationPause(bool paused)
{
    QeLogger::Debug("[QePushHandler_Ios] OnApplicationPause paused = {0}", paused ? "True" : "False");
    // Going to the background does not count, nor does a further return while the flag is still
    // set.
    if (paused || isSelectedAgreement)
        return;
    isSelectedAgreement = true;
    // If work was still open, the return ends it and the flag is cleared at once; if the handler
    // was done already, the flag stays set until something such as Done clears it.
    if (!isDone)
    {
        isDone = true;
        isSelectedAgreement = false;
    }
}

void RegisterPushComponents()
{
    // The check lets this run again without registering a type twice.
    if (!engine::ComponentFactory::Contains("QePushHandler_Android"))
        (void)engine::ComponentFactory::Register<QePushHandler_Android>("QePushHandler_Android");
    if (!engine::ComponentFactory::Contains("QePushHandler_Ios"))
        (void)engine::ComponentFactory::Register<QePushHandler_Ios>("QePushHandler_Ios");
}
