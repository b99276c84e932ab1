#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/runtime/Routine.h"
#include "resources/QeBundleRecords.h"
#include "startup/steps/QeUIS_StepBase.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QeDownInfo;
class IBundleCache;
namespace engine
{
class BundleAssetSource;
}

// The start-up step that makes every bundle of this client version available: it fetches the
// content server's manifest, compares it with the manifest built into the application (a bundle
// shipped with the same hash is unpacked from the built-in folder instead of downloaded), fetches
// the bundle list, asks before downloading or unpacking unless the server hid the questions, loads
// the bundles one at a time through the versioned bundle cache, and registers every listed asset
// with the resource manager by its upper-cased file name.
//
// The phases run in this order, each only when it has bundles: content-server downloads,
// built-in unpacks, bundles already cached, then the registration, which ends the step. A failed
// file (a manifest or list that cannot be fetched or read, a bundle request that fails for good)
// shows the download-failure box, whose answer quits. A bundle request that breaks off is sent
// again at once while the network is reachable; without reachability the box shows and nothing
// else loads.
//
// The step's bundles stay open for the rest of the run. Main thread only.
class QeUIS_Step_ResourceDown : public QeUIS_StepBase
{
public:
    static constexpr std::string_view kMsgDownKey = "리소스 다운로드 중입니다.";
    static constexpr std::string_view kMsgCachingKey = "게임 정보를 불러오고 있습니다.";
    static constexpr std::string_view kTitleKey = "알림";
    static constexpr std::string_view kDownloadQuestionKey = "추가 리소스 다운로드를 시작합니다.";
    static constexpr std::string_view kUnpackQuestionKey = "RESOURCE_UNPACK_SP_01";
    static constexpr std::string_view kTotalSizeKey = "전체크기";
    // The key holds a backslash and an "n" where the box breaks the line.
    static constexpr std::string_view kDownFailKey =
        "리소스 다운로드에 실패했습니다.\\n네트워크 연결을 확인해주세요.";

    void _Excute() override;

    // ---- The download queue's callbacks ----
    void SetStreamingManifestData(const std::shared_ptr<QeDownInfo>& info, bool error);
    void CompareStreamingData(const std::shared_ptr<QeDownInfo>& info, bool error);
    void SetManifestData(const std::shared_ptr<QeDownInfo>& info, bool error);

    void DownBundleList();
    void SetBundleList();
    // Queues every bundle of the list for loading, restarting the counts, and empties the list.
    void SetBundleLoadStart(std::vector<BundleInfo>& list);
    // Loads one bundle through the cache; one runs at a time.
    engine::Routine DownloadResource(QeLoadQueueInfo entry);
    [[nodiscard]] static int64_t GetBundleSize(const std::vector<BundleInfo>& list);
    // "1024 Bytes", "1.0 KB", "1.0 MB".
    [[nodiscard]] static std::string GetTransFileSize(int64_t value);
    // The download-failure box; any answer quits.
    void ShowErrorMessageBox(const std::string& errorString);

    [[nodiscard]] std::string _manifestName() const { return "Android.txt"; }
    [[nodiscard]] std::string _platformName() const { return "Android"; }
    // The content-server folder of this version's bundles, ending in "/".
    [[nodiscard]] std::string _downPath() const;
    // The built-in streaming-assets folder followed by "/".
    [[nodiscard]] std::string _streamingPath() const;

    QeBundleList& p_bundles();

    // ---- State, for the start screen's tests ----
    [[nodiscard]] const std::map<std::string, std::shared_ptr<engine::BundleAssetSource>>&
    LoadedBundles() const
    {
        return _dicBundles;
    }
    [[nodiscard]] size_t QueuedCount() const { return _queueLoadBundles.size(); }
    [[nodiscard]] bool IsDownloading() const { return _isDownloading; }
    [[nodiscard]] float TotalCount() const { return _totalCount; }
    [[nodiscard]] float CompleteCount() const { return _completeCount; }

protected:
    void Update() override;

private:
    // Reads a manifest into entries by name, in first-seen order (a repeated name takes the later
    // values). False, logged, when the text is no valid manifest.
    static bool ReadManifestByName(const std::string& text, const char* which,
                                   engine::OrderedMap<std::string, QeLoadQueueInfo>& into, size_t* count);
    void AppendBundle(const std::string& name, const QeBundleHash& version, int64_t size,
                      const std::string& path);
    // The question before a phase: yes loads the list, anything else quits.
    void AskLoad(std::string_view questionKey, std::vector<BundleInfo>& list);
    // After a bundle: the next phase, or the registration and the end of the step.
    void NextPhase();
    void RegisterAssets();
    // The bar, the progress label (downloads and unpacks only) and the down-message label.
    void ShowProgress(const QeLoadQueueInfo& entry, float progress, bool isDownload);

    std::map<std::string, std::shared_ptr<engine::BundleAssetSource>> _dicBundles;
    std::deque<QeLoadQueueInfo> _queueLoadBundles;
    std::vector<QeBundleAssetList> _listAssets;
    engine::OrderedMap<std::string, QeLoadQueueInfo> _dicStreamingDownInfo;
    std::shared_ptr<QeDownInfo> _streamingDowninfo;
    bool _isDownloading = false;
    float _totalCount = 0.0f;
    float _completeCount = 0.0f;
    std::unique_ptr<QeBundleList> _bundles;
    std::string _msgDown;
    std::string _msgCaching;
};
