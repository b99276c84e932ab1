/*
 * Signs the player in over two routes that meet in ProcessLoginResult. _Excute sends the stored
 * sealed number and gets its answer in OnLoginReply. Without a number, or when the server rejects
 * it for one of two reasons, BeginAuthenticate runs the guest check, fetches a token and has
 * RequestLogin send it, answered in OnAuthenticateReply. Failed requests go back to the start of a
 * route through DelayCall, while a failed token fetch, maintenance or a block ends in a message
 * box. Request and token callbacks hold the step by weak reference and ask IsRunning before they
 * touch it.
 */
#include "startup/steps/QeUIS_Step_Login.h"

#include "core/EventLogger.h"
#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiRequestHandler.h"
#include "net/api/ErrorType.h"
#include "net/api/RequestDelegate.h"
#include "services/QeGameManager.h"
#include "services/QePluginLogManager.h"
#include "startup/signin/AuthTokenAcquirer.h"
#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"
#include "startup/signin/SignInLog.h"
#include "ui/screens/QeE_MESSAGE_BOX_TYPE.h"
#include "ui/screens/QeUIG_BoxBase.h"
#include "ui/screens/QeUIManager.h"

#include <chrono>

namespace
{

// Seconds handed to DelayCall, which waits that long three times: a retry comes 3 s after the
// failure, or later if the application lacks focus.
constexpr float kRetryDelay = 1.0f;

// The Korean texts passed in below double as lookup keys, so rewording one also changes which
// entry is looked up.
std::string Text(std::string_view key)
{
    return LocalizationDB::Dynamic(key);
}

std::string ProviderName(AuthProvider provider)
{
    return std::string(engine::Enum<AuthProvider>::Name(provider, "UNKNOWN"));
}

// Callers must test for null: then no box appears, no answer is called back and the step stays
// where it is.
QeUIG_BoxBase* MessageBox()
{
    QeUIG_BoxBase* box = QeUIManager::Instance().p_messageBox<QeUIG_BoxBase>();
    if (box == nullptr)
        QeLogger::LogError("[GameInitializeEntry_Login] no message box to show the sign-in's answer");
    return box;
}

// Sends a sign-in request; one that cannot be built is answered at once as a failure, so the step's
// own retry applies to it too. The central handling boxes no transport failure of these requests:
// the step retries them itself, and a box whose answer restarted the start-up would sign in twice.
void SendSignIn(std::shared_ptr<Morwick::Http::HttpRequest> request,
                ResponseCallback<UserApi::LoginResult> callback)
{
    // Here the callback runs before SendSignIn returns, so callers make this call their last
    // action and must not count on the reply coming later.
    if (request == nullptr)
    {
        callback(RequestDelegateError::CreateByException("the sign-in request could not be made"), nullptr);
        return;
    }
    (void)RequestDelegate::request<UserApi::LoginResult>(std::move(request), false, std::move(callback));
}

void Quit()
{
    QeGameManager::Instance().QuitApplication();
}

// The end of an account's restriction in the local wall time, "2026-12-31 23:59:00".
std::string LocalDateTime(engine::json::Instant instant)
{
    const engine::LocalTime local = engine::Services::WallClock()->Zone().ToLocal(instant);
    // Cutting at midnight gives the date, and what is left, cut to whole seconds, gives the time:
    // 23:59:00.7 on 31 December splits into 31 December and 23:59:00.
    const auto days = std::chrono::floor<std::chrono::days>(local);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::seconds>(local - days)};
    // The two-digit fields are padded with zeros, so 5 March, 7:04:09 reads "2026-03-05 07:04:09".
    return engine::Format("{0}-{1:00}-{2:00} {3:00}:{4:00}:{5:00}", int(date.year()), unsigned(date.month()),
                          unsigned(date.day()), long(time.hours().count()), long(time.minutes().count()),
                          long(time.seconds().count()));
}

} // namespace

// The object's active state doubles as the running flag: Excute switches it on and End switches it
// off, so no separate flag has to be kept in step. An inactive parent counts as stopped too.
bool QeUIS_Step_Login::IsRunning() const
{
    return Owner() != nullptr && Owner()->ActiveInHierarchy();
}

void QeUIS_Step_Login::_Excute()
{
    SetStateUI("Doing user login");
    // Comes before either route starts, because OnAuthenticateReply and the re-login box call
    // TryLogin on the handler's instance. As _Excute is also a retry target, this call is repeated
    // with each full retry.
    QeAuthTokenAcquirer_Halvane_Handler::Create();

    const std::string encryptedUserNum = QeUserConfig::Instance().GetEncryptedUserNum();
    // Without a sealed number there is nothing to log in with, so the token route is taken.
    // OnAuthenticateReply saves the number it receives there, and the next run of the step then
    // takes the request below.
    if (encryptedUserNum.empty())
    {
        QeLogger::Log("[GameInitializeEntry_Login] New User");
        BeginAuthenticate();
        return;
    }
    const engine::Ref<QeUIS_Step_Login> self(this);
    SendSignIn(UserApi::login(encryptedUserNum),
               [self, encryptedUserNum](const std::optional<RequestDelegateError>& error,
                                        std::shared_ptr<UserApi::LoginResult> result)
               {
                   if (QeUIS_Step_Login* step = self.Get(); step != nullptr && step->IsRunning())
                       step->OnLoginReply(encryptedUserNum, error, result);
               });
}

// Sorts the reply three ways. A success is processed, perhaps after the provider's own sign-in;
// two server errors mean the stored number cannot be used and switch to the token route;
// everything else repeats the whole step after the delay.
void QeUIS_Step_Login::OnLoginReply(const std::string& encryptedUserNum,
                                    const std::optional<RequestDelegateError>& error,
                                    const std::shared_ptr<UserApi::LoginResult>& result)
{
    if (!error && result != nullptr)
    {
        const AuthProvider current = QeNetworkManager::Instance().GetAuthProvider();
        // The extra provider sign-in runs only when the account belongs to the provider in use
        // now. A reply without an identity, or with another provider's, is processed straight
        // away.
        if (!result->userIdentity || result->userIdentity->authProvider != current)
        {
            ProcessLoginResult(*result);
            return;
        }
        // The provider's own sign-in comes first; whatever it answers, the "/login" reply is
        // the one processed.
        std::shared_ptr<AuthTokenAcquirer> acquirer = AuthTokenAcquirer::Create(current);
        const engine::Ref<QeUIS_Step_Login> self(this);
        // The callback's copy of the acquirer keeps it alive until it answers, since no member of
        // the step holds this one. The reply is kept the same way.
        acquirer->Authenticate(
            [self, acquirer, result](bool, const std::string&)
            {
                if (QeUIS_Step_Login* step = self.Get(); step != nullptr && step->IsRunning())
                    step->ProcessLoginResult(*result);
            });
        return;
    }

    // A success without a result cannot be processed: it counts as a failure of its own kind.
    const RequestDelegateError failure =
        error ? *error : RequestDelegateError::CreateByException("no sign-in result");
    QeLogger::Log("[GameInitializeEntry_Login] Error: {0} | {1} | {2}", failure.errorType, failure.message,
                  engine::Enum<RequestDelegateError::Type>::Name(failure.type));
    // The codes count for server failures only; an equal number in a failure of another type still
    // takes the plain retry below.
    if (failure.type == RequestDelegateError::Type::server)
    {
        if (failure.errorType == static_cast<int32_t>(ErrorType::USER_MACHINE_NUM_NOT_MATCH))
        {
            QeLogger::Log("[GameInitializeEntry_Login] MachineNum Not Matched");
            BeginAuthenticate();
            return;
        }
        if (failure.errorType == static_cast<int32_t>(ErrorType::USER_KEY_DECRYPT_FAILED))
        {
            QeLogger::Log("[GameInitializeEntry_Login] Decrypted Failed from Server: {0}",
                          MaskForLog(encryptedUserNum));
            BeginAuthenticate();
            return;
        }
    }
    // The wait is a routine on this step and stops when its object is deactivated, which is why a
    // plain this is enough here, unlike in the request callbacks. The number of retries is not
    // limited.
    DelayCall([this] { _Excute(); }, kRetryDelay);
}

// Chains the guest check, the token fetch and the sign-in request, each started from the callback
// of the one before. Code placed after the outer call could therefore run before any of them has
// finished.
void QeUIS_Step_Login::BeginAuthenticate()
{
    const engine::Ref<QeUIS_Step_Login> self(this);
    CheckIfOldGuest(
        [self](bool isGuest)
        {
            QeUIS_Step_Login* step = self.Get();
            if (step == nullptr || !step->IsRunning())
                return;
            QeNetworkManager& network = QeNetworkManager::Instance();
            QeLogger::Log("Login.isGuest: {0}", isGuest);
            QeLogger::Log("[GameInitializeEntry_Login] BeginAuthenticate - {0}",
                          ProviderText(network.GetAuthProvider()));
            // Released before the new one is made. A plain assignment would call Create first and
            // let both acquirers exist for a moment.
            network.p_tokenAcquirer.reset();
            network.p_tokenAcquirer =
                AuthTokenAcquirer::Create(isGuest ? AuthProvider::NONE : network.GetAuthProvider());
            // The acquirer may report inside FetchToken, and the callback may replace it: held here
            // for the call.
            const std::shared_ptr<AuthTokenAcquirer> acquirer = network.p_tokenAcquirer;
            acquirer->FetchToken(
                [self](const std::optional<std::string>& error, AuthProvider authProvider,
                       const std::shared_ptr<const QeAuthToken>& token)
                {
                    QeUIS_Step_Login* login = self.Get();
                    if (login == nullptr || !login->IsRunning())
                        return;
                    if (!error && token != nullptr)
                    {
                        QeLogger::Log("[GameInitializeEntry_Login] AuthTokenCallback {0}: {1}",
                                      ProviderText(authProvider), MaskForLog(token->GetPlayerId()));
                        login->RequestLogin(authProvider, token, 0);
                        return;
                    }
                    // Reached with a reported error or with no token at all; the second case has
                    // no text of its own, hence the fallback.
                    const std::string reason = error.value_or("no token");
                    QeLogger::LogWarning("[GameInitializeEntry_Login] the token of {0} was not fetched: {1}",
                                         ProviderText(authProvider), reason);
                    EventLogger::Instance().LogSignUp(ProviderName(authProvider), false, reason);
                    login->ShowTokenFailurePopup();
                });
        });
}

void QeUIS_Step_Login::CheckIfOldGuest(std::function<void(bool isGuest)> cb)
{
    const QeUserConfig& config = QeUserConfig::Instance();
    const int32_t userNum = config.GetUserNum();
    // 0 stands for no stored number. The callback then runs inside this call and no request is
    // sent.
    if (userNum == 0)
    {
        if (cb)
            cb(false);
        return;
    }
    // Removed before the check: a failed check restarts the step, which then finds none.
    config.RemoveUserNum();
    const engine::Ref<QeUIS_Step_Login> self(this);
    SendSignIn(UserApi::checkUserNum(userNum),
               [self, cb = std::move(cb)](const std::optional<RequestDelegateError>& error,
                                          std::shared_ptr<UserApi::LoginResult> result)
               {
                   QeUIS_Step_Login* step = self.Get();
                   if (step == nullptr || !step->IsRunning())
                       return;
                   if (error || result == nullptr)
                   {
                       QeLogger::LogWarning("[GameInitializeEntry_Login] the legacy guest check failed: {0}",
                                            error ? error->message : std::string("no result"));
                       // The pending cb is dropped uncalled, because _Excute builds a new chain
                       // with its own callback. With no sealed number stored, that chain reaches
                       // this method again, reads 0 and goes on as a non-guest.
                       step->DelayCall([step] { step->_Excute(); }, kRetryDelay);
                       return;
                   }
                   // Only an identity that names NONE makes a guest; a reply without any identity
                   // counts as not a guest.
                   const bool isGuest = result->userIdentity.has_value() &&
                                        result->userIdentity->authProvider == AuthProvider::NONE;
                   if (cb)
                       cb(isGuest);
               });
}

void QeUIS_Step_Login::RequestLogin(AuthProvider authProvider, std::shared_ptr<const QeAuthToken> token,
                                    int64_t userNum)
{
    if (token == nullptr)
    {
        QeLogger::LogError("[GameInitializeEntry_Login] no token to sign in with");
        return;
    }
    const engine::Ref<QeUIS_Step_Login> self(this);
    // The provider asked for travels in the callback, because OnAuthenticateReply picks its branch
    // by it even when the reply is an error and carries no result.
    SendSignIn(UserApi::authenticate(authProvider, *token, userNum),
               [self, authProvider](const std::optional<RequestDelegateError>& error,
                                    std::shared_ptr<UserApi::LoginResult> result)
               {
                   if (QeUIS_Step_Login* step = self.Get(); step != nullptr && step->IsRunning())
                       step->OnAuthenticateReply(authProvider, error, result);
               });
}

void QeUIS_Step_Login::OnAuthenticateReply(AuthProvider authProvider,
                                           const std::optional<RequestDelegateError>& error,
                                           const std::shared_ptr<UserApi::LoginResult>& result)
{
    // Tested before error and result, so even a successful reply is dropped here: neither its
    // session nor its sealed number is stored.
    if (authProvider == AuthProvider::NONE)
    {
        // A sign-in without a provider is never the result: it only starts the partner sign-in.
        if (_isFirstTryLogin)
        {
            // Cleared so that the partner sign-in is started by itself only once. A second reply
            // without a provider opens the re-login box instead of going round again unasked.
            _isFirstTryLogin = false;
            QeAuthTokenAcquirer_Halvane_Handler::p_instance()->TryLogin();
            // The delay gives the partner sign-in time and waits for focus to return.
            // BeginAuthenticate then asks for the provider anew: a partner provider leads to the
            // checks below, while NONE leads back to the else branch.
            DelayCall([this] { BeginAuthenticate(); }, kRetryDelay);
        }
        else
            ShowReLoginPopup();
        return;
    }
    if (error || result == nullptr)
    {
        QeLogger::Log("[GameInitializeEntry_Login] Error: {0}",
                      error ? error->message : std::string("no sign-in result"));
        // Retries from the token rather than from _Excute: this route was taken because no stored
        // number could be used, and a fresh token is fetched for each attempt.
        DelayCall([this] { BeginAuthenticate(); }, kRetryDelay);
        return;
    }
    QePluginLogManager::Instance().TrackEvent(QePluginLogManager::QeE_EVENT_LOG_TYPE::CompleteAuthentication);
    // Saved before the result is examined, so an answer that stops at maintenance or a block still
    // leaves the number for the next start.
    QeUserConfig::Instance().SaveEncryptedUserNum(result->encryptedUserNum);
    ProcessLoginResult(*result);
}

// Both routes end here. Maintenance is tested before a block, and either one returns before the
// player's state is set and before End, so the start-up stays on this step while the box is shown.
void QeUIS_Step_Login::ProcessLoginResult(const UserApi::LoginResult& res)
{
    // Set ahead of the checks, so the session header is in place even when a box stops the
    // sign-in.
    ApiRequestHandler::InitSessionHeader(res.session.shardNum, res.session.sessionKey);
    if (res.serverCheck)
    {
        ShowServerMaintainancePopup(res.GetTimeMsg());
        return;
    }
    if (res.userStatus == "BLOCK")
    {
        ShowBlockedPopup(res);
        return;
    }

    // A missing identity or account does not stop the sign-in: a default identity stands in, and
    // the account goes on as a null user.
    const UserApi::UserIdentity identity = res.userIdentity.value_or(UserApi::UserIdentity{});
    // When both are missing, the warning names the account only.
    if (!res.userIdentity || !res.user)
        QeLogger::LogWarning("[GameInitializeEntry_Login] the sign-in result lacks {0}",
                             !res.user ? "the account" : "the identity");
    QeLogger::Log("[SceneTitle.RequestLogin] Success: SeveUserNum {0}",
                  std::to_string(identity.userNum) + " " + ProviderName(identity.authProvider));
    // A copy in shared ownership, so the player's state does not depend on how long res lives.
    std::shared_ptr<Varnholt::Model::User> user =
        res.user ? std::make_shared<Varnholt::Model::User>(*res.user) : nullptr;
    QePlayerInfo::Instance().Initialize(identity, user);
    QeLogger::Log("[GameInitializeEntry_LobbyApi] user.activeCharacterNum: {0}",
                  user ? user->activeCharacterNum : 0);
    // This flag and the player's state must be set before End, because End starts the next step
    // before it returns.
    QeNetworkManager::Instance().isSigninSession = true;
    End();
}

// No answer to this box leads back into the step, so its callbacks capture nothing, unlike those
// of the other boxes.
void QeUIS_Step_Login::ShowServerMaintainancePopup(const std::string& timeMsg)
{
    QeUIG_BoxBase* box = MessageBox();
    if (box == nullptr)
        return;
    const std::string message = Text("서버 점검이 진행중입니다.") + "\n" + timeMsg;
    const std::string title = Text("점검안내");
    if (LocalizationDB::language == SupportLanguage::Korean)
    {
        box->ShowMessage(message, title, QeE_MESSAGE_BOX_TYPE::ERROR_OK,
                         [](QeE_MESSAGE_BOX_CONFIRM_TYPE) { Quit(); });
        return;
    }
    box->ShowCustomMessage(message, title, Text("네이버카페"), Text("확인"),
                           QeE_MESSAGE_BOX_TYPE::ERROR_OK_CANCEL,
                           [](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
                           {
                               if (answer == QeE_MESSAGE_BOX_CONFIRM_TYPE::ERROR_OK)
                                   QeGameManager::Instance().GotoCummunityAndStartScene();
                               else
                                   Quit();
                           });
}

void QeUIS_Step_Login::ShowTokenFailurePopup()
{
    QeUIG_BoxBase* box = MessageBox();
    if (box == nullptr)
        return;
    const engine::Ref<QeUIS_Step_Login> self(this);
    box->ShowCustomMessage(
        Text("소셜 로그인에 실패했습니다.") + "\n" + Text("재시도하려면 게임을 다시시작해주세요."),
        Text("계정 정보 요청 실패"), Text("게스트 로그인"), Text("확인"),
        QeE_MESSAGE_BOX_TYPE::ERROR_OK_CANCEL,
        [self](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
        {
            // The message tells the player to restart the game for another try; accordingly, every
            // answer other than ERROR_OK quits.
            if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::ERROR_OK)
            {
                Quit();
                return;
            }
            // The request goes out with NONE, so its reply takes the branch without a provider in
            // OnAuthenticateReply: on the first try that starts the partner sign-in, later it
            // opens the re-login box.
            if (QeUIS_Step_Login* step = self.Get(); step != nullptr && step->IsRunning())
                step->RequestLogin(AuthProvider::NONE, std::make_shared<AuthToken_Guest>(), 0);
        });
}

void QeUIS_Step_Login::ShowReLoginPopup()
{
    QeUIG_BoxBase* box = MessageBox();
    if (box == nullptr)
        return;
    const engine::Ref<QeUIS_Step_Login> self(this);
    box->ShowMessageFromGameText("오류가 발생하여, 재로그인이 필요합니다.", "알림",
                                 QeE_MESSAGE_BOX_TYPE::ERROR_YES_NO,
                                 [self](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
                                 {
                                     if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::ERROR_OK)
                                     {
                                         Quit();
                                         return;
                                     }
                                     // Quitting needs no step, but signing in again does. The box
                                     // may stay open for long, so the step is checked when the
                                     // answer comes, not when the box opens.
                                     QeUIS_Step_Login* step = self.Get();
                                     if (step == nullptr || !step->IsRunning())
                                         return;
                                     // The same pair of calls as on the first try.
                                     // _isFirstTryLogin stays false, so another reply without a
                                     // provider opens this box again and the player decides
                                     // whether to go on.
                                     QeAuthTokenAcquirer_Halvane_Handler::p_instance()->TryLogin();
                                     step->DelayCall([step] { step->BeginAuthenticate(); }, kRetryDelay);
                                 });
}

void QeUIS_Step_Login::ShowBlockedPopup(const UserApi::LoginResult& res)
{
    QeUIG_BoxBase* box = MessageBox();
    if (box == nullptr)
        return;
    std::string message = Text("사용 정지된 아이디입니다.");
    // The end is shown only if it is now or still ahead; a past or missing end leaves the bare
    // text. The comparison is made in UTC, and only the displayed time is converted to local time.
    if (res.userRestrictionEndDtm && *res.userRestrictionEndDtm >= engine::Services::WallClock()->UtcNow())
        message += "\n ~ " + LocalDateTime(*res.userRestrictionEndDtm);
    const std::string nickname = res.user ? res.user->nickname : std::string();
    // The identity's number is preferred, then the account's; 0 is passed to support when the
    // reply has neither.
    const int64_t userNum = res.userIdentity ? res.userIdentity->userNum : (res.user ? res.user->userNum : 0);
    const engine::Ref<QeUIS_Step_Login> self(this);
    // The callback takes copies, since res is only borrowed from a reply that may be gone when the
    // player answers. It keeps the whole result because the box is opened again with it.
    box->ShowCustomMessage(message, Text("정지 계정"), Text("문의"), Text("종료"),
                           QeE_MESSAGE_BOX_TYPE::ERROR_OK_CANCEL,
                           [self, res, nickname, userNum](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
                           {
                               if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::ERROR_OK)
                               {
                                   Quit();
                                   return;
                               }
                               QeGameManager::Instance().GoToWebSupport(nickname, std::to_string(userNum));
                               // The account stays blocked: the box comes back, so the player can still quit.
                               if (QeUIS_Step_Login* step = self.Get(); step != nullptr && step->IsRunning())
                                   step->ShowBlockedPopup(res);
                           });
}
