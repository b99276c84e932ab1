/*
 * Links the running game to a social account through a chain of asynchronous steps. ConnectSocial
 * checks that a link may start, StartAssignSocialAccount fetches a token, CheckEmail asks the
 * server about its identity, and RequestLogin signs in and returns the game to the start scene. A
 * guest whose chosen identity already has a user goes through RemoveGuestData first, where a typed
 * code confirms the loss. The flag set by BlockingTouch marks a link in progress, so a path that
 * ends the link has to lower it again.
 */
#include "startup/linking/QeSocialManager.h"

#include "core/EventLogger.h"
#include "core/QeGlobalObject.h"
#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "data/text/LocalizationDB.h"
#include "engine/json/Json.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/reflect/Enum.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/QeAuthToken.h"
#include "net/api/RequestDelegate.h"
#include "net/api/UserApi.h"
#include "services/QeGameManager.h"
#include "startup/signin/AuthTokenAcquirer.h"
#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"
#include "startup/signin/SignInLog.h"
#include "ui/screens/QeUIG_Loading.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIL_CodeInputPopup.h"

#include <string>

namespace
{
using Confirm = QeE_MESSAGE_BOX_CONFIRM_TYPE;
using BoxType = QeE_MESSAGE_BOX_TYPE;

// The confirmation code a player types before leaving the guest account: 1001 to 9998.
constexpr int kCodeMin = 1001;
// Passed to Range as an exclusive end, so 9998 is the largest code and a code has four digits.
constexpr int kCodeEndExclusive = 9999;

// May return null after logging, so callers test the result before they show anything.
QeUIG_MessageBox* Box()
{
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
        QeLogger::LogError("[Social] no message box to show the link's outcome");
    return box;
}

std::string ProviderName(AuthProvider provider)
{
    return std::string(engine::Enum<AuthProvider>::Name(provider));
}

// The attribute keys of a token, for the failure log: its values are secrets.
void LogTokenKeys(const QeAuthToken& token)
{
    const engine::json::Value attributes = token.GetAttributesMap();
    if (!attributes.is_object())
        return;
    for (auto it = attributes.begin(); it != attributes.end(); ++it)
        QeLogger::Log("[Token] " + it.key());
}

// User number 0 counts as no user and NONE is the provider of a guest, so an identity with either
// one is treated as free to link.
bool IsOwnedIdentity(const std::optional<UserApi::UserIdentity>& identity)
{
    return identity && identity->userNum != 0 && identity->authProvider != AuthProvider::NONE;
}
} // namespace

void QeSocialManager::UpdateSocial(AuthProvider provider)
{
    StartupSeams::UpdateSocial(provider);
}

void QeSocialManager::UpdateUI()
{
    StartupSeams::UpdateSocialFromIdentity();
}

// The flag is recorded even when there is no loading box, because IsConnectable reads the flag and
// not the box.
void QeSocialManager::BlockingTouch(bool isBlockingOn)
{
    _isBlockEventState = isBlockingOn;
    if (QeUIG_Loading* loading = QeUIManager::Instance().p_loading())
        loading->Show(isBlockingOn, 10);
}

// Hosts the routine on the global object instead of a scene's own component. Without a global
// object it logs an error and returns an empty routine.
engine::Routine QeSocialManager::CoroutineDelegate(engine::Routine routine)
{
    QeGlobalObject* host = QeGlobalObject::Instance();
    if (host == nullptr)
    {
        QeLogger::LogError("[Social] no global object to run the routine on");
        return {};
    }
    return host->StartRoutine(std::move(routine));
}

namespace
{
// Runs to its end at once: it never waits, it only has to outlive a scene change it may start.
engine::Routine SignOut(std::function<void()> callback)
{
    QeSocialManager& manager = QeSocialManager::Instance();
    manager.BlockingTouch(true);
    // The provider of the current session decides. In this branch the callback is dropped, so a
    // caller must not count on it being run.
    if (QeNetworkManager::Instance().GetAuthProvider() == AuthProvider::HALVANE_ANDROID)
    {
        // The partner's sign-out report returns the game to the start scene; the link ends here.
        QeAuthTokenAcquirer_Halvane_Handler::p_instance()->Logout();
        manager.BlockingTouch(false);
        co_return;
    }
    // Lowered before the callback, which may be StartAssignSocialAccount: that raises the block
    // for the new link, and lowering it afterwards would wipe that out.
    manager.BlockingTouch(false);
    manager.UpdateUI();
    if (callback)
        callback();
    co_return;
}
} // namespace

void QeSocialManager::WaitForSignOut(std::function<void()> callback)
{
    engine::Routine routine = SignOut(std::move(callback));
    (void)CoroutineDelegate(std::move(routine));
}

// A search for a ranked match is refused with a message, a link already under way with only a
// debug line. The second check keeps a double tap from starting two links.
bool QeSocialManager::IsConnectable()
{
    QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
    if (matching != nullptr && matching->IsWaiting(false))
    {
        if (QeUIG_MessageBox* box = Box())
            box->ShowMessageFromGameText("랭킹 대전을 찾는 중엔\\n이용할 수 없습니다.", BoxType::OK);
        return false;
    }
    if (_isBlockEventState)
    {
        QeLogger::Debug("[Social] a link is already in progress");
        return false;
    }
    return true;
}

// Needs a known identity. Without one the answer is false, so false alone does not prove that an
// account is linked.
bool QeSocialManager::IsGuest() const
{
    const auto& identity = QePlayerInfo::Instance().p_userIdentity();
    return identity && identity->authProvider == AuthProvider::NONE;
}

void QeSocialManager::ConnectSocial()
{
    if (!IsConnectable())
        return;
    std::shared_ptr<AuthTokenAcquirer> acquirer =
        AuthTokenAcquirer::Create(QeNetworkManager::Instance().GetAuthProvider());
    // A guest, or a player whose acquirer is not signed in, has no session to leave and goes
    // straight to the token. Anyone else is asked first and signed out before the new link starts.
    if (IsGuest() || !acquirer->IsAuthenticated())
    {
        StartAssignSocialAccount(std::move(acquirer));
        return;
    }
    QeUIG_MessageBox* box = Box();
    if (box == nullptr)
        return;
    // The answer handler shares ownership of the acquirer, so the same one survives the wait for
    // the player and the sign-out. Any answer but OK leaves the session as it was.
    box->ShowMessageFromGameText("새로운 계정으로 로그인하시겠습니까?", "알림", BoxType::OK_CANCEL,
                                 [acquirer](Confirm answer)
                                 {
                                     if (answer != Confirm::OK)
                                         return;
                                     QeSocialManager::Instance().WaitForSignOut(
                                         [acquirer]
                                         { QeSocialManager::Instance().StartAssignSocialAccount(acquirer); });
                                 });
}

void QeSocialManager::StartAssignSocialAccount(std::shared_ptr<AuthTokenAcquirer> auth)
{
    if (!auth)
        return;
    BlockingTouch(true);
    // Keeps the acquirer alive while the fetch is pending, since the reply handler does not hold
    // it and the parameter ends with this method.
    _fetching = auth;
    auth->FetchToken(
        [](const std::optional<std::string>& error, AuthProvider authProvider,
           const std::shared_ptr<const QeAuthToken>& token)
        {
            QeSocialManager& manager = QeSocialManager::Instance();
            // A reply without a token counts as a failure even when it carries no error text; the
            // log then says "no token".
            if (error || !token)
            {
                manager.FailLink(error.value_or("no token"));
                return;
            }
            QeLogger::Debug("[Social] token of " + MaskForLog(token->GetPlayerId()));
            // The provider reported with the token is the one carried through the rest of the
            // link, down to the final authenticate call.
            manager.CheckEmail(authProvider, token);
        });
}

// Common end of a failed link. The block is lowered first, so a new link is possible even when
// there is no message box to show.
void QeSocialManager::FailLink(const std::string& error)
{
    BlockingTouch(false);
    ShowLinkFailure();
    UpdateUI();
    QeLogger::LogError("[Social] " + error);
}

void QeSocialManager::ShowLinkFailure()
{
    QeUIG_MessageBox* box = Box();
    if (box == nullptr)
        return;
    const std::string message = LocalizationDB::Dynamic("연동이 실패했습니다.") + "\n" +
                                LocalizationDB::Dynamic("재시도하려면 게임을 다시시작해주세요.");
    box->ShowMessage(message, LocalizationDB::Dynamic("계정 정보 요청 실패"), BoxType::ERROR_OK_CANCEL,
                     [](Confirm answer)
                     {
                         // Only the OK button quits the game; any other answer leaves it running
                         // with the link given up.
                         if (answer == Confirm::ERROR_OK)
                             QeGameManager::Instance().QuitApplication();
                     });
}

// Asks the server which user the token's identity belongs to and picks the next step from the
// reply and from whether the player is a guest.
void QeSocialManager::CheckEmail(AuthProvider provider, std::shared_ptr<const QeAuthToken> token)
{
    const auto& identity = QePlayerInfo::Instance().p_userIdentity();
    // Read once and captured, so the reply is handled with the same number the request was sent
    // with, even if the player information changes meanwhile. It is 0 when no identity is known.
    const int64_t ownUserNum = identity ? identity->userNum : 0;
    auto request = UserApi::checkServerEmail(provider, *token, ownUserNum);
    if (!request)
    {
        // No reply would ever end the link: give it up now.
        FailLink("the identity look-up could not be sent");
        return;
    }
    (void)RequestDelegate::request<UserApi::UserLoginInfo>(
        std::move(request),
        [provider, ownUserNum](const std::optional<RequestDelegateError>& error,
                               std::shared_ptr<UserApi::UserLoginInfo> result)
        {
            QeSocialManager& manager = QeSocialManager::Instance();
            if (error || !result)
            {
                // This failure does not go through FailLink: the player sees the request's own
                // message, and the box has no answer handler, so nothing quits or repeats.
                manager.BlockingTouch(false);
                if (QeUIG_MessageBox* box = Box())
                    box->ShowMessage(
                        error ? error->message : std::string(),
                        LocalizationDB::Dynamic("연결에 실패하였습니다\\n인터넷 상태를 확인하고\\n다시 "
                                                "시도해 주세요"),
                        BoxType::ERROR_OK);
                return;
            }
            const std::optional<UserApi::UserIdentity> found = result->userIdentity;
            // Say the guest is user 42. If the identity already belongs to user 77, the guest must
            // first confirm giving up the progress; if it has no owner, the sign-in goes out with
            // 42, the guest's own number.
            if (manager.IsGuest())
            {
                if (IsOwnedIdentity(found))
                    manager.RemoveGuestData(provider);
                else
                    manager.RequestLogin(provider, ownUserNum);
                return;
            }
            // For a player who is not a guest the link only switches to an existing user, so the
            // sign-in carries 0 instead of the player's own number. When no user is found, the
            // link ends with a message.
            if (found && found->userNum != 0)
            {
                manager.RequestLogin(provider, 0);
                return;
            }
            manager.BlockingTouch(false);
            if (QeUIG_MessageBox* box = Box())
                box->ShowMessageFromGameText("계정과 연동된 사용자 정보가 존재하지 않습니다.", BoxType::OK);
        });
}

// Asks twice before the guest account is left, first with a yes or no and then with a typed code.
// The block is down while the player decides and goes up again once the code matches. Nothing is
// deleted here: a match leads to a sign-in with user number 0 in place of the guest's own.
void QeSocialManager::RemoveGuestData(AuthProvider provider)
{
    BlockingTouch(false);
    QeUIG_MessageBox* box = Box();
    if (box == nullptr)
        return;
    box->ShowMessageFromGameText(
        "새 진행상황을 불러오시겠습니까?\\n경고: 현재 게임의 진행 데이터를 잃게 됩니다.", "경고",
        BoxType::ERROR_YES_NO,
        [provider](Confirm answer)
        {
            // The yes button of this box type answers ERROR_OK; any other answer keeps the guest
            // account.
            if (answer != Confirm::ERROR_OK)
                return;
            // Kept as text and captured by the popup's handler, which compares it with the input
            // character by character.
            const std::string code =
                std::to_string(engine::Services::Random()->Range(kCodeMin, kCodeEndExclusive));
            QeUIL_CodeInputPopup* popup = QeUIPopupManager::Instance().p_codeInput();
            if (popup == nullptr)
            {
                QeLogger::LogError("[Social] no code-input popup: the guest account is kept");
                return;
            }
            popup->SetData(QeUIL_CodeInputPopup::QeCodeInputInfo(
                code, LocalizationDB::Dynamic("기존 데이터를 삭제합니다.\\n코드 번호를 입력하세요."), "", "",
                0.0f,
                [provider, code](const std::string& value)
                {
                    QeSocialManager& manager = QeSocialManager::Instance();
                    if (value != code)
                    {
                        // A wrong code is not asked for again. Once this box is answered,
                        // WaitForSignOut runs without a follow-up, so no sign-in is sent for this
                        // attempt.
                        if (QeUIG_MessageBox* mismatch = Box())
                            mismatch->ShowMessageFromGameText(
                                "코드 번호가 일치하지 않습니다.", "실패", BoxType::ERROR_OK,
                                [](Confirm) { QeSocialManager::Instance().WaitForSignOut(nullptr); });
                        return;
                    }
                    QeLogger::Log("[Social] the confirmation code matches: leaving the guest account");
                    manager.BlockingTouch(true);
                    manager.RequestLogin(provider, 0);
                }));
        });
}

// Starts a fresh sign-in with the repeat count at 0.
void QeSocialManager::RequestLogin(AuthProvider provider, int64_t userNum)
{
    RequestLogin(provider, userNum, 0);
}

// Fetches a new token for each attempt, sends the sign-in with it, and on a failed reply calls
// itself with the next repeat count. The block stays up between attempts, so no second link can
// start in the gap.
void QeSocialManager::RequestLogin(AuthProvider provider, int64_t userNum, int repeat)
{
    BlockingTouch(true);
    std::shared_ptr<AuthTokenAcquirer> acquirer =
        AuthTokenAcquirer::Create(QeNetworkManager::Instance().GetAuthProvider());
    _fetching = acquirer;
    acquirer->FetchToken(
        [provider, userNum, repeat](const std::optional<std::string>& error, AuthProvider,
                                    const std::shared_ptr<const QeAuthToken>& token)
        {
            QeSocialManager& manager = QeSocialManager::Instance();
            if (error || !token)
            {
                manager.FailLink(error.value_or("no token"));
                return;
            }
            auto request = UserApi::authenticate(provider, *token, userNum);
            // Only a failed reply is repeated; a missing token or a request that cannot be sent
            // ends the link at once.
            if (!request)
            {
                manager.FailLink("the sign-in could not be sent");
                return;
            }
            (void)RequestDelegate::request<UserApi::LoginResult>(
                std::move(request),
                [provider, userNum, repeat, token](const std::optional<RequestDelegateError>& error,
                                                   std::shared_ptr<UserApi::LoginResult> result)
                {
                    QeSocialManager& manager = QeSocialManager::Instance();
                    if (error || !result)
                    {
                        const std::string message = error ? error->message : std::string("no result");
                        QeLogger::LogError("Login Failed");
                        LogTokenKeys(*token);
                        QeLogger::LogError("[RequestLogin] Error: " + message);
                        EventLogger::Instance().LogLogin(ProviderName(provider), false, message);
                        // The limit counts repeats, not attempts: with a limit of 2 the attempts
                        // run with repeat 0, 1 and 2, and the third failure logs "refused 3
                        // times".
                        if (repeat < manager._settings.loginRepeatLimit)
                            manager.RequestLogin(provider, userNum, repeat + 1);
                        else
                            manager.FailLink("the sign-in was refused " + std::to_string(repeat + 1) +
                                             " times: the link gives up");
                        return;
                    }
                    // From here on each path ends the link, so the block comes down before any box
                    // or scene change.
                    manager.BlockingTouch(false);
                    EventLogger::Instance().LogLogin(ProviderName(provider), true, "");
                    QeUIG_MessageBox* box = Box();
                    // A suspended account arrives as a successful reply, and is logged as one
                    // above. It has to be caught here, before the user number is saved and the
                    // session is marked as signed in.
                    if (result->userStatus == "BLOCK")
                    {
                        const std::string nickname = result->user ? result->user->nickname : std::string();
                        // Falls back from the user to the identity and then to 0, so the support
                        // page gets "0" when the reply has neither.
                        const int64_t number = result->user           ? result->user->userNum
                                               : result->userIdentity ? result->userIdentity->userNum
                                                                      : 0;
                        if (box != nullptr)
                            box->ShowCustomMessage(LocalizationDB::Dynamic("사용 정지된 아이디입니다."),
                                                   LocalizationDB::Dynamic("정지 계정"),
                                                   LocalizationDB::Dynamic("문의"),
                                                   LocalizationDB::Dynamic("종료"), BoxType::ERROR_OK_CANCEL,
                                                   [nickname, number](Confirm answer)
                                                   {
                                                       // The first button leads to the support page; any
                                                       // other answer quits, so the player cannot go on
                                                       // playing from this box.
                                                       if (answer == Confirm::ERROR_OK)
                                                           QeGameManager::Instance().GoToWebSupport(
                                                               nickname, std::to_string(number));
                                                       else
                                                           QeGameManager::Instance().QuitApplication();
                                                   });
                        return;
                    }
                    // Used only for the log line below; here the identity comes first and the user
                    // is the fallback.
                    const int64_t signedIn = result->userIdentity ? result->userIdentity->userNum
                                             : result->user       ? result->user->userNum
                                                                  : 0;
                    QeLogger::Log("[Social] linked: user " + std::to_string(signedIn));
                    // The number is saved and the session marked before the box is shown, because
                    // its answer leads to the start scene and both must be in place by then.
                    QeUserConfig::Instance().SaveEncryptedUserNum(result->encryptedUserNum);
                    QeNetworkManager::Instance().isSigninSession = true;
                    // Any answer restarts the game. Without a box the scene changes at once, so a
                    // finished link still leaves the old scene.
                    if (box != nullptr)
                        box->ShowMessageFromGameText(
                            "계정 연동이 성공적으로 완료되었습니다.\\n게임을 재시작 합니다.",
                            BoxType::ERROR_OK,
                            [](Confirm)
                            { QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::StartScene); });
                    else
                        QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::StartScene);
                });
        });
}
