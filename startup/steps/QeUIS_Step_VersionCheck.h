#pragma once

#include "engine/json/RecordInfo.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "net/api/OldAuthCheckResult.h"
#include "resources/AssetBundle.h"
#include "startup/steps/QeUIS_StepBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Morwick::Http
{
class HttpRequest;
}
class QeUIS_TransferAccount;

// The first server contact of every start-up: asks "/init" for the start-up settings (retrying
// with growing delays, then asking the player), moves the API base once to a fallback address the
// server names, applies the content-visibility flags, offers an update, offers the transfer of an
// account of the older sign-in system (the popup "UIS_TransferAccountPopup" below the step), and
// chooses the content server: the alternative base when its host resolves and answers a ping
// within 10 ms, else the default base. A transfer or content-server problem never stops the
// start-up. Main thread only.
class QeUIS_Step_VersionCheck : public QeUIS_StepBase
{
public:
    static constexpr const char* kTransferPopup = "UIS_TransferAccountPopup";
    // Slowest ping that still picks the alternative content server, and how long a ping may run.
    static constexpr int32_t kFastPingMs = 10;
    static constexpr double kPingTimeoutSeconds = 2.0;
    static constexpr double kPingPollSeconds = 0.05;

    // The reply of "/init".
    struct InitResult
    {
        std::string assetDownloadUrlChn;
        std::string assetDownloadUrlBase;
        std::string assetDownloadUrlAws;
        std::vector<Varnholt::Model::AssetBundle> latestAssetBundles;
        bool updateRecommended = false;
        bool serverCheck = false;
        std::string serverCheckMessage;
        std::string fallbackUri;
        bool hideContents = false;
        bool hideUnpack = false;
        bool showTransferContents = false;
        std::vector<std::string> exceptionAreaList;
        // Client-side only, never read from the reply.
        bool isSelectedAWS = false;
        bool isChinaLocation = false;

        void SetChinaLocation(bool isChina) { isChinaLocation = isChina; }
        [[nodiscard]] bool IsSelectedAWS() const { return isSelectedAWS; }
        void SetSelectedAWS(bool selected) { isSelectedAWS = selected; }
        // The China base for the China location, else the alternative base once chosen, else the
        // default base.
        [[nodiscard]] const std::string& GetAssetDownloadUrlBase() const;

        VH_JSON_FRIEND_RECORD(InitResult, (assetDownloadUrlChn), (assetDownloadUrlBase),
                              (assetDownloadUrlAws), (latestAssetBundles), (updateRecommended), (serverCheck),
                              (serverCheckMessage), (fallbackUri), (hideContents), (hideUnpack),
                              (showTransferContents), (exceptionAreaList))
        VH_JSON_FRIEND_RECORD_EXTERN(InitResult)
    };

    bool isUnderFallback = false;
    int maxReTryCount = 5;
    int reTryInitCount = 0;
    float plusDelayValue = 3;
    std::shared_ptr<InitResult> initResult;

    QeUIS_TransferAccount* p_transAccount() const { return _transAccount.Get(); }

    void _Awake() override;
    void _Excute() override;
    // Closes the transfer popup's current page whenever the popup exists, shown or not.
    [[nodiscard]] bool _OnBack() override;

    void RequestInitApi();
    [[nodiscard]] bool CheckTransferAccount(const std::vector<std::string>& exceptionAreaList) const;
    void TransferAccountRequest();
    // The legacy guest check: a stored legacy user number is removed and asked about; cb(true)
    // when the server names no provider for it. A failed request retries the whole step.
    void CheckIfOldGuest(std::function<void(bool)> cb);
    void PlatformLogin();
    void RequsetOldAuth(std::shared_ptr<Morwick::Http::HttpRequest> req);
    // Both end the step.
    void SetCDNPath();
    void Ping(const std::string& address);

    // The host SetCDNPath resolves: from just after "//" up to and including ".com", or else
    // ".net"; an error text when the address has neither.
    [[nodiscard]] static bool TakeHost(const std::string& address, std::string& host, std::string& error);
    // Whether fallbackUri may become the API base: an absolute http or https address, and never a
    // move from https to http.
    [[nodiscard]] static bool IsAcceptableFallback(const std::string& fallbackUri,
                                                   const std::string& currentBase, std::string& reason);

private:
    void OnInitReply(bool failed, std::shared_ptr<InitResult> res);
    void ShowInitFailedBox();
    void ShowUpdateBox();
    void ShowReLoginBox();
    void ChooseCdn(const std::string& path);
    engine::Routine PingRoutine(std::string address);

    engine::Ref<QeUIS_TransferAccount> _transAccount;
};
