/*
 * Fetches the start-up settings, applies them, and picks the content server before the step ends.
 * OnInitReply is the hub: it may move the API base once to a fallback address, repeats failed
 * requests with growing delays, and then goes on to the account transfer, the update offer or
 * straight to SetCDNPath. The transfer and update branches also return to SetCDNPath, which
 * chooses by an echo test and ends the step through ChooseCdn. initResult is shared by these
 * stages, so a reply must have been stored before SetCDNPath runs. Most replies arrive as
 * callbacks that first check whether the step still exists.
 */
#include "startup/steps/QeUIS_Step_VersionCheck.h"

#include "core/EventLogger.h"
#include "core/INetProbe.h"
#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/QeUserConfig.h"
#include "engine/json/Record.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/platform/Shell.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIProgressBar.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/ApiRequestHandler.h"
#include "net/api/InitApi.h"
#include "net/api/RequestDelegate.h"
#include "net/api/TransferAccountApi.h"
#include "net/api/UserApi.h"
#include "resources/QeDownloadManager.h"
#include "services/QeGameManager.h"
#include "startup/signin/AuthTokenAcquirer.h"
#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"
#include "startup/signin/SignInLog.h"
#include "startup/steps/QeUIS_StartSceneUI.h"
#include "startup/transfer/QeUIS_TransferAccount.h"
#include "ui/screens/QeUIG_BoxBase.h"
#include "ui/screens/QeUIG_Loading.h"
#include "ui/screens/QeUIManager.h"

#include <algorithm>
#include <chrono>

namespace
{

// The doubled backslash puts a backslash and an n into the text, not a line feed; the string goes
// to ShowMessageFromGameText in that form.
constexpr const char* kInitFailedText = "업데이트 정보 요청에 실패했습니다.\\n다시 시도하시겠습니까?";
constexpr const char* kUpdateText = "새로운 버전이 있습니다.\\n업데이트 하시겠습니까?";
constexpr const char* kReLoginText = "오류가 발생하여, 재로그인이 필요합니다.";
constexpr const char* kNoticeTitle = "알림";

// May be null, and each caller has its own answer: the failed-request box gives up with a log
// entry, while the update and re-login boxes go on to SetCDNPath.
QeUIG_BoxBase* MessageBox()
{
    return QeUIManager::Instance().p_messageBox<QeUIG_BoxBase>();
}

void ShowLoading(bool show)
{
    if (QeUIG_Loading* loading = QeUIManager::Instance().p_loading())
        loading->Show(show, 10);
}

// Gives the part before "://" in lower case, so "HTTPS" and "https" compare equal. An address
// without "://" gives an empty scheme, which callers treat as neither http nor https.
std::string SchemeOf(const std::string& address)
{
    const size_t colon = address.find("://");
    if (colon == std::string::npos)
        return {};
    std::string scheme = address.substr(0, colon);
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

} // namespace

// The order decides when both flags are set: the China address wins over the AWS one. The result
// refers to a member, so it is valid only as long as this record.
const std::string& QeUIS_Step_VersionCheck::InitResult::GetAssetDownloadUrlBase() const
{
    if (isChinaLocation)
        return assetDownloadUrlChn;
    if (isSelectedAWS)
        return assetDownloadUrlAws;
    return assetDownloadUrlBase;
}

void QeUIS_Step_VersionCheck::_Awake()
{
    if (engine::SceneObject* popup = QeObjectFinder::FindChild(Owner(), kTransferPopup))
        _transAccount = engine::Ref<QeUIS_TransferAccount>(popup->GetComponent<QeUIS_TransferAccount>());
    // Only a warning, since the popup is needed just for a found old account; RequsetOldAuth then
    // goes on without it.
    if (!_transAccount)
        QeLogger::LogWarning(std::string("[QeUIS_Step_VersionCheck] no transfer popup ") + kTransferPopup);
}

void QeUIS_Step_VersionCheck::_Excute()
{
    SetStateUI("Doing check version.");
    QeLogger::Log("[InitApp] deviceModel = " + engine::Services::Device()->DeviceModel());
    // Comes before the request because the transfer and re-login paths later use p_instance()
    // without a null check.
    QeAuthTokenAcquirer_Halvane_Handler::Create();
    RequestInitApi();
}

// Reports the back press as handled whenever the step holds a popup, and asks that popup to close.
bool QeUIS_Step_VersionCheck::_OnBack()
{
    QeUIS_TransferAccount* popup = _transAccount.Get();
    if (popup == nullptr)
        return false;
    popup->OnClick_Btn_Close();
    return true;
}

void QeUIS_Step_VersionCheck::RequestInitApi()
{
    const engine::Ref<QeUIS_Step_VersionCheck> self(this);
    auto request = InitApi::init();
    if (!request)
    {
        // A request that could not be made is handled as a failed reply, so it uses up a retry and
        // in the end leads to the same message box.
        OnInitReply(true, nullptr);
        return;
    }
    // Transport failures are this step's to retry: the central box is not asked.
    (void)RequestDelegate::request<InitResult>(
        std::move(request), false,
        [self](const std::optional<RequestDelegateError>& error, std::shared_ptr<InitResult> res)
        {
            // Worked out before res is moved into the call below, after which it would be empty.
            const bool failed = error.has_value() || res == nullptr;
            if (QeUIS_Step_VersionCheck* step = self.Get())
                step->OnInitReply(failed, std::move(res));
        });
}

// Tells whether the API base may move to the given address. The reason is written only on refusal,
// for the caller's log line.
bool QeUIS_Step_VersionCheck::IsAcceptableFallback(const std::string& fallbackUri,
                                                   const std::string& currentBase, std::string& reason)
{
    const std::string scheme = SchemeOf(fallbackUri);
    if (scheme != "http" && scheme != "https")
    {
        reason = "not an absolute http or https address";
        return false;
    }
    // The scheme test above has proved that "://" is present, so the search cannot fail here. For
    // "https" the host starts at index 8.
    const size_t hostAt = fallbackUri.find("://") + 3;
    const size_t hostEnd = fallbackUri.find_first_of("/?#", hostAt);
    // When no "/", "?" or "#" follows, the count is npos and substr takes the rest of the text.
    const std::string authority =
        fallbackUri.substr(hostAt, hostEnd == std::string::npos ? hostEnd : hostEnd - hostAt);
    // An "@" would make the text before it user information and the text after it the real host.
    // Blanks and control characters are refused in the whole address, not just in the host part.
    if (authority.empty() || authority.find_first_of(" \t\r\n@\\") != std::string::npos ||
        std::any_of(fallbackUri.begin(), fallbackUri.end(),
                    [](unsigned char c) { return c < 0x20 || c == 0x7F || c == ' '; }))
    {
        reason = "no usable host";
        return false;
    }
    // Only the step down is refused: from an http base both schemes pass, and https to https
    // passes too.
    if (SchemeOf(currentBase) == "https" && scheme == "http")
    {
        reason = "a move from https to http";
        return false;
    }
    return true;
}

void QeUIS_Step_VersionCheck::OnInitReply(bool failed, std::shared_ptr<InitResult> res)
{
    // Stored even when null, so a failed reply also clears the settings of an earlier one.
    initResult = res;
    // isUnderFallback allows a single move. Without it, a fallback server that names a fallback
    // address itself could keep the step asking forever.
    if (res != nullptr && !isUnderFallback && !res->fallbackUri.empty())
    {
        std::string reason;
        if (IsAcceptableFallback(res->fallbackUri, ApiConstants::RootHttpsUrl(), reason))
        {
            // The base has to change before RequestInitApi, so that the repeated request goes to
            // the new address. The settings in the current reply are not applied; the next reply
            // brings its own.
            ApiConstants::SetServerUrl(res->fallbackUri);
            isUnderFallback = true;
            QeLogger::Log("[InitApp] the API base moves to the fallback address " +
                          engine::IShell::AddressForLog(res->fallbackUri));
            RequestInitApi();
            return;
        }
        // Every later request would carry the session and sign-in keys there.
        QeLogger::LogWarning("[InitApp] fallbackUri ignored (" + reason +
                             "): " + engine::IShell::AddressForLog(res->fallbackUri));
    }

    if (failed)
    {
        SetStateUI("Doing Retry check version.");
        if (reTryInitCount < maxReTryCount)
        {
            // n is the count before this retry, so the first wait is 1 s, the second 1 s plus
            // plusDelayValue and the third 1 s plus twice that. The log line shows whole seconds
            // only.
            const int n = reTryInitCount++;
            const float delay = plusDelayValue * static_cast<float>(n) + 1.0f;
            QeLogger::Log("[InitApp] DelayCall : reTryDelay = " + std::to_string(static_cast<int>(delay)));
            DelayCall([this] { RequestInitApi(); }, delay);
            return;
        }
        // Reset before asking, so that a player who chooses to try again gets the full number of
        // retries.
        reTryInitCount = 0;
        ShowInitFailedBox();
        return;
    }

    // From here on res is not null: RequestInitApi reports a missing result as failed, and the
    // branch above returns for that.
    QeLogger::Log("<======================= China CDN Path: " + res->assetDownloadUrlChn);
    QeLogger::Log("<======================= Base CDN Path : " + res->assetDownloadUrlBase);
    QeLogger::Log("<======================= AWS CDN Path : " + res->assetDownloadUrlAws);

    QePlayerInfo& player = QePlayerInfo::Instance();
    player.IsHideContents = res->hideContents;
    player.IsHideUnpack = res->hideUnpack;
    if (QeUIS_StartSceneUI* scene = p_scene())
    {
        // The bar and the message are opposites: hidden contents show the message in place of the
        // progress bar.
        if (engine::ui::UIProgressBar* bar = scene->p_pro())
            bar->Owner()->SetActive(!player.IsHideContents);
        if (engine::SceneObject* message = QeObjectFinder::FindChild(scene->Owner(), "ProgressMessage"))
            message->SetActive(player.IsHideContents);
    }

    // The transfer offer comes before the update offer, so a reply asking for both leads to the
    // transfer and no update box is shown. The account check runs only if the server switched the
    // transfer on.
    if (res->showTransferContents && CheckTransferAccount(res->exceptionAreaList))
        TransferAccountRequest();
    else if (!res->updateRecommended)
        SetCDNPath();
    else
        ShowUpdateBox();
}

void QeUIS_Step_VersionCheck::ShowInitFailedBox()
{
    QeUIG_BoxBase* box = MessageBox();
    if (box == nullptr)
    {
        QeLogger::LogError(
            "[QeUIS_Step_VersionCheck] no message box for the failed update-information request");
        return;
    }
    const engine::Ref<QeUIS_Step_VersionCheck> self(this);
    box->ShowMessageFromGameText(kInitFailedText, kNoticeTitle, QeE_MESSAGE_BOX_TYPE::ERROR_YES_NO,
                                 [self](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
                                 {
                                     // Any answer other than ERROR_OK quits the application, as
                                     // the start cannot go on without the settings.
                                     if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::ERROR_OK)
                                     {
                                         QeGameManager::Instance().QuitApplication();
                                         return;
                                     }
                                     if (QeUIS_Step_VersionCheck* step = self.Get())
                                         step->RequestInitApi();
                                 });
}

void QeUIS_Step_VersionCheck::ShowUpdateBox()
{
    QeUIG_BoxBase* box = MessageBox();
    if (box == nullptr)
    {
        QeLogger::LogError("[QeUIS_Step_VersionCheck] no message box for the update offer");
        // The update is only recommended, so without a box the start goes on with the installed
        // version.
        SetCDNPath();
        return;
    }
    const engine::Ref<QeUIS_Step_VersionCheck> self(this);
    box->ShowMessageFromGameText(kUpdateText, kNoticeTitle, QeE_MESSAGE_BOX_TYPE::ERROR_YES_NO,
                                 [self](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
                                 {
                                     if (answer == QeE_MESSAGE_BOX_CONFIRM_TYPE::ERROR_OK)
                                     {
                                         // The store is opened before the application is asked to
                                         // quit.
                                         QeGameManager::Instance().OpenStore();
                                         QeGameManager::Instance().QuitApplication();
                                         return;
                                     }
                                     // Declining the update continues with the content server, as
                                     // if none had been offered.
                                     if (QeUIS_Step_VersionCheck* step = self.Get())
                                         step->SetCDNPath();
                                 });
}

void QeUIS_Step_VersionCheck::ShowReLoginBox()
{
    QeUIG_BoxBase* box = MessageBox();
    if (box == nullptr)
    {
        QeLogger::LogError("[QeUIS_Step_VersionCheck] no message box for the re-login question");
        SetCDNPath();
        return;
    }
    const engine::Ref<QeUIS_Step_VersionCheck> self(this);
    box->ShowMessageFromGameText(kReLoginText, kNoticeTitle, QeE_MESSAGE_BOX_TYPE::ERROR_YES_NO,
                                 [self](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
                                 {
                                     if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::ERROR_OK)
                                     {
                                         QeGameManager::Instance().QuitApplication();
                                         return;
                                     }
                                     QeUIS_Step_VersionCheck* step = self.Get();
                                     if (step == nullptr)
                                         return;
                                     QeAuthTokenAcquirer_Halvane_Handler::p_instance()->TryLogin();
                                     // The result of TryLogin is not awaited: PlatformLogin asks
                                     // for a token one second later, and if there is none it
                                     // brings up this same box again.
                                     step->DelayCall([step] { step->PlatformLogin(); }, 1);
                                 });
}

// Decides whether to offer the transfer: not with an existing Halvane sign-in, not in an excepted
// area, and not on the day the player put it off.
bool QeUIS_Step_VersionCheck::CheckTransferAccount(const std::vector<std::string>& exceptionAreaList) const
{
    QeUserConfig& config = QeUserConfig::Instance();
    if (config.GetExistHalvaneAuth())
        return false;
    const std::string& location = ApiConstants::locationCode();
    QeLogger::Log("<======================= My LocationCode : " + location);
    // Compares whole codes exactly, including upper and lower case. An empty list excepts no area.
    if (std::find(exceptionAreaList.begin(), exceptionAreaList.end(), location) != exceptionAreaList.end())
        return false;
    // The lobby stores the day of the month on which the player asked to be left alone: the offer
    // stays away for the rest of that day and comes back on any other day.
    const int32_t savedDay = config.GetTransferAccountSaveDay();
    // Zero means that no day was saved, which no day of a month can equal.
    if (savedDay == 0)
        return true;
    // Rounds the local time down to midnight, so the day changes with the player's own clock. With
    // 14 saved, the 14th gives false and the 15th gives true.
    const auto today = std::chrono::year_month_day(
        std::chrono::floor<std::chrono::days>(engine::Services::WallClock()->LocalNow()));
    return savedDay != static_cast<int32_t>(static_cast<unsigned>(today.day()));
}

void QeUIS_Step_VersionCheck::TransferAccountRequest()
{
    QeLogger::Log("=========> TransAccount Step 1 ");
    const engine::Ref<QeUIS_Step_VersionCheck> self(this);
    // The answer may come at once or after a server reply, so everything that depends on it sits
    // in the callback.
    CheckIfOldGuest(
        [self](bool isGuest)
        {
            QeUIS_Step_VersionCheck* step = self.Get();
            if (step == nullptr)
                return;
            // An old guest has no platform account to move, so the start goes straight on.
            if (isGuest)
            {
                QeLogger::Log("=========> TransAccount Step 2-1 ");
                step->SetCDNPath();
                return;
            }
            QeLogger::Log("=========> TransAccount Step 2-2 ");
            const std::string encryptedUserNum = QeUserConfig::Instance().GetEncryptedUserNum();
            // Drops the earlier acquirer. PlatformLogin puts a new one in its place; the path with
            // a stored user number does without one.
            QeNetworkManager::Instance().p_tokenAcquirer = nullptr;
            // Without a stored number the old account can only be found through a platform
            // sign-in.
            if (encryptedUserNum.empty())
            {
                QeAuthTokenAcquirer_Halvane_Handler::p_instance()->TryLogin();
                step->DelayCall([step] { step->PlatformLogin(); }, 1);
                return;
            }
            const std::string machineNum = engine::Services::Device()->DeviceUniqueId();
            // The log gets masked forms, while the request below carries the full values.
            QeLogger::Log("=========> TransAccount Step 3-1  -- encryptedUserNum : " +
                          MaskForLog(encryptedUserNum) + "  -- machineNum : " + MaskForLog(machineNum));
            step->RequsetOldAuth(TransferAccountApi::oldAuthCheckLogin(encryptedUserNum, machineNum));
        });
}

// Calls cb with false at once if no legacy number is stored, and otherwise with the server's
// answer. After a failed check cb is not called at all: the whole step starts over one second
// later, and that run asks for its own answer.
void QeUIS_Step_VersionCheck::CheckIfOldGuest(std::function<void(bool)> cb)
{
    QeUserConfig& config = QeUserConfig::Instance();
    const int32_t legacyUserNum = config.GetUserNum();
    if (legacyUserNum == 0)
    {
        cb(false);
        return;
    }
    // Removed first: a retried step finds none and goes on as a non-guest.
    config.RemoveUserNum();
    const engine::Ref<QeUIS_Step_VersionCheck> self(this);
    // Named so that a real reply and a request that was never made go through the same handling.
    auto onReply = [self, cb = std::move(cb)](const std::optional<RequestDelegateError>& error,
                                              std::shared_ptr<UserApi::LoginResult> result)
    {
        QeUIS_Step_VersionCheck* step = self.Get();
        if (step == nullptr)
            return;
        if (error || result == nullptr)
        {
            QeLogger::LogWarning("[QeUIS_Step_VersionCheck] the legacy guest check failed: " +
                                 (error ? error->message : std::string("no reply")));
            step->DelayCall([step] { step->_Excute(); }, 1);
            return;
        }
        // A guest is an account with an identity whose provider is NONE; a reply without an
        // identity counts as a non-guest.
        cb(result->userIdentity.has_value() && result->userIdentity->authProvider == AuthProvider::NONE);
    };
    auto request = UserApi::checkUserNum(legacyUserNum);
    if (!request)
    {
        onReply(RequestDelegateError{RequestDelegateError::Type::exception, "the request was not made"},
                nullptr);
        return;
    }
    (void)RequestDelegate::request<UserApi::LoginResult>(std::move(request), false, std::move(onReply));
}

void QeUIS_Step_VersionCheck::PlatformLogin()
{
    QeNetworkManager& network = QeNetworkManager::Instance();
    // Kept in the network manager and not in a local variable, so that it is still there if the
    // token arrives after this method has returned.
    network.p_tokenAcquirer = AuthTokenAcquirer::Create(network.GetAuthProvider());
    const engine::Ref<QeUIS_Step_VersionCheck> self(this);
    network.p_tokenAcquirer->FetchToken(
        [self](const std::optional<std::string>& error, AuthProvider authProvider,
               const std::shared_ptr<const QeAuthToken>& token)
        {
            QeUIS_Step_VersionCheck* step = self.Get();
            if (step == nullptr)
                return;
            // An error gives up on the transfer and goes on with the start, whereas a missing
            // token below asks the player to sign in again.
            if (error)
            {
                QeLogger::Log("=========> TransAccount Step 3-2  Error!!! - " + *error);
                step->SetCDNPath();
                return;
            }
            // The null test also guards the dereference of the token in the request below.
            if (authProvider == AuthProvider::NONE || token == nullptr)
            {
                step->ShowReLoginBox();
                return;
            }
            QeLogger::Log(
                "=========> TransAccount Step 3-2  -- authProvider : " + ProviderText(authProvider) +
                "  -- machineNum : " + MaskForLog(engine::Services::Device()->DeviceUniqueId()));
            step->RequsetOldAuth(TransferAccountApi::oldAuthCheck(authProvider, *token));
        });
}

// Asks the server whether an old account exists, for both the stored number and the platform
// token. Every failure goes on to SetCDNPath, so the transfer check cannot stop the start.
void QeUIS_Step_VersionCheck::RequsetOldAuth(std::shared_ptr<Morwick::Http::HttpRequest> req)
{
    if (!req)
    {
        QeLogger::LogError("[QeUIS_Step_VersionCheck] the old-account check was not sent");
        SetCDNPath();
        return;
    }
    // Shown only once there is a request to send, as the reply callback is what takes it away
    // again.
    ShowLoading(true);
    const engine::Ref<QeUIS_Step_VersionCheck> self(this);
    (void)RequestDelegate::request<OldAuthCheckResult>(
        std::move(req), false,
        [self](const std::optional<RequestDelegateError>& error, std::shared_ptr<OldAuthCheckResult> result)
        {
            // Comes before the check for the step, so the loading screen goes away even if the
            // step is gone.
            ShowLoading(false);
            QeUIS_Step_VersionCheck* step = self.Get();
            if (step == nullptr)
                return;
            if (error || result == nullptr)
            {
                QeLogger::Log(error ? error->message
                                    : std::string("[QeUIS_Step_VersionCheck] no old-account reply"));
                step->SetCDNPath();
                return;
            }
            // Provider NONE means there is no linked old account to offer, so the popup is
            // skipped.
            if (result->userIdentity.authProvider == AuthProvider::NONE)
            {
                step->SetCDNPath();
                return;
            }
            QeLogger::Log("=========> TransAccount Step 4 -- Type : " +
                          ProviderText(result->userIdentity.authProvider));
            ApiRequestHandler::InitSessionHeader(0, std::nullopt);
            QeUIS_TransferAccount* popup = step->p_transAccount();
            if (popup == nullptr)
            {
                QeLogger::LogError("[QeUIS_Step_VersionCheck] no transfer popup for the old account");
                step->SetCDNPath();
                return;
            }
            // The step now waits for the popup: it goes on when the popup runs this callback.
            popup->SetNoticeTransferInfo(*result,
                                         [self]
                                         {
                                             if (QeUIS_Step_VersionCheck* owner = self.Get())
                                                 owner->SetCDNPath();
                                         });
        });
}

// Cuts the host out of an address, from behind "//" up to and including ".com" or ".net". host is
// written only on success and error only on failure.
bool QeUIS_Step_VersionCheck::TakeHost(const std::string& address, std::string& host, std::string& error)
{
    const size_t slashes = address.find("//");
    if (slashes == std::string::npos)
    {
        error = "no \"//\" in " + address;
        return false;
    }
    const size_t start = slashes + 2;
    // ".com" is looked for first and ".net" only if it is missing, so an address holding both is
    // cut at ".com".
    size_t end = address.find(".com", start);
    if (end == std::string::npos)
        end = address.find(".net", start);
    if (end == std::string::npos)
    {
        error = "neither \".com\" nor \".net\" in " + address;
        return false;
    }
    // Both endings are four characters long. With "//" at index 6 and ".com" at 15, start is 8 and
    // the length is 15 + 4 - 8 = 11, which covers indexes 8 to 18.
    host = address.substr(start, end + 4 - start);
    return true;
}

void QeUIS_Step_VersionCheck::SetCDNPath()
{
    if (initResult == nullptr)
    {
        QeLogger::LogError("[QeUIS_Step_VersionCheck] no start-up settings to choose a content server from");
        return;
    }
    std::string host;
    std::string error;
    // Only the AWS address is tested. The base address is the answer whenever that test cannot be
    // made or is not passed.
    if (!TakeHost(initResult->assetDownloadUrlAws, host, error))
    {
        QeLogger::Log("[CDN PingCheck] not found host = " + error);
        ChooseCdn(initResult->assetDownloadUrlBase);
        return;
    }
    const std::vector<std::string> addresses = NetProbes::Get()->LookupHost(host);
    if (addresses.empty())
    {
        // The resolver does not tell "no address" from "no such host": both take the base.
        QeLogger::Log("[CDN PingCheck] not found host = " + host);
        ChooseCdn(initResult->assetDownloadUrlBase);
        return;
    }
    // Only the first address found is tested, even if the host has several.
    Ping(addresses.front());
}

void QeUIS_Step_VersionCheck::Ping(const std::string& address)
{
    (void)StartRoutine(PingRoutine(address));
}

// Takes the address by value: a coroutine outlives its caller's statement, and a reference could
// dangle after the first wait.
engine::Routine QeUIS_Step_VersionCheck::PingRoutine(std::string address)
{
    std::unique_ptr<INetPing> ping = NetProbes::Get()->StartPing(address);
    // The echo's time-out is the network's: real seconds, however fast the frames run.
    const double started = engine::Time::RealClockNow();
    bool timedOut = false;
    const engine::WaitForRealClockSeconds poll{kPingPollSeconds};
    while (!ping->Poll())
    {
        // Checked only after a poll found no answer, so an echo that is already finished is used
        // even if the limit has just passed.
        if (engine::Time::RealClockNow() - started > kPingTimeoutSeconds)
        {
            QeLogger::Log("[CDN Path] Timeout ping check, change the default address to UrlBase.");
            ping->Cancel();
            timedOut = true;
            break;
        }
        // Gives control back between polls, so frames keep running while the echo is out.
        co_await poll;
    }
    // A finished echo that reports no round trip (a refused or failed echo) counts as timed out.
    const int32_t time = timedOut ? -1 : ping->Time();
    // Accepts 1 up to and including kFastPingMs. Zero and the -1 of a time-out both fall to the
    // base address.
    const bool fast = time > 0 && time <= kFastPingMs;
    // Read again after the waits, since the settings are a member that another reply may have
    // replaced in the meantime.
    if (initResult == nullptr)
        co_return;
    ChooseCdn(fast ? initResult->assetDownloadUrlAws : initResult->assetDownloadUrlBase);
}

// The single way out of this step's content-server choice: it hands over the address, records the
// successful start and ends the step. A missing download manager is logged and does not keep the
// step from ending.
void QeUIS_Step_VersionCheck::ChooseCdn(const std::string& path)
{
    if (QeDownloadManager* downloads = QeDownloadManager::Instance())
        downloads->SetCDNPath(path);
    else
        QeLogger::LogError("[QeUIS_Step_VersionCheck] no download manager for the content server " + path);
    EventLogger::Instance().LogInitSucceed();
    End();
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(QeUIS_Step_VersionCheck::InitResult)
