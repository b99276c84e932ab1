/*
 * Works through a chain of fetched texts and then loads bundles from a queue. The manifest
 * callbacks fill the bundle table, and SetBundleList sorts it into one list per phase, by what the
 * cache holds and where each bundle lies. SetBundleLoadStart moves one such list into the queue,
 * Update hands its entries singly to DownloadResource, and the last entry of a phase calls
 * NextPhase, until RegisterAssets ends the step. Callbacks hold a Ref to the step and test it
 * first, since the step may be gone when they are called.
 */
#include "startup/steps/QeUIS_Step_ResourceDown.h"

#include "core/NetworkReachability.h"
#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/BundleAssetSource.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Services.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "model/state/QePlayerInfo.h"
#include "resources/IBundleCache.h"
#include "resources/QeBundleManifest.h"
#include "resources/QeDataName.h"
#include "resources/QeDownloadManager.h"
#include "resources/QeResourceManager.h"
#include "services/QeGameManager.h"
#include "startup/steps/QeUIS_StartSceneUI.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"

#include <utility>

namespace
{

// Both callers test for null: AskLoad then leaves the step waiting, while ShowErrorMessageBox
// quits at once.
QeUIG_MessageBox* MessageBox()
{
    return QeUIManager::Instance().p_messageBox();
}

// The download queue of the run; the step cannot run without it.
QeDownloadManager* Downloads()
{
    QeDownloadManager* manager = QeDownloadManager::Instance();
    if (manager == nullptr)
        QeLogger::LogError("[QeUIS_Step_ResourceDown] there is no download manager");
    return manager;
}

std::string HashText(const QeBundleHash& hash)
{
    return BundleHashToHex(hash);
}

} // namespace

// Made on first use and never replaced afterwards, so the references handed out, and the list
// pointer that AskLoad keeps until the player answers, stay valid as long as the step does.
QeBundleList& QeUIS_Step_ResourceDown::p_bundles()
{
    if (!_bundles)
        _bundles = std::make_unique<QeBundleList>();
    return *_bundles;
}

std::string QeUIS_Step_ResourceDown::_downPath() const
{
    // No separator is put after CDN_URL, so that text has to bring its own closing slash. The
    // slash added at the end is needed because file names are appended directly.
    return QeDownloadManager::CDN_URL() + _platformName() + "/";
}

std::string QeUIS_Step_ResourceDown::_streamingPath() const
{
    return engine::Services::Folders()->StreamingAssetsPath() + "/";
}

void QeUIS_Step_ResourceDown::_Excute()
{
    // Looked up once per run and kept, as ShowProgress needs one of the two texts on every frame
    // of a load.
    _msgDown = LocalizationDB::Dynamic(kMsgDownKey);
    _msgCaching = LocalizationDB::Dynamic(kMsgCachingKey);
    SetStateUI("Doing down resources.");
    QeLogger::Log("Bundle Download Path : " + _downPath());
    QeDownloadManager* downloads = Downloads();
    if (downloads == nullptr)
        return ShowErrorMessageBox("Streaming Manifest");
    const engine::Ref<QeUIS_Step_ResourceDown> self(this);
    downloads->AddDown(
        std::make_shared<QeDownInfo>(_manifestName(), _downPath(),
                                     [self](const std::shared_ptr<QeDownInfo>& info, bool error)
                                     {
                                         if (QeUIS_Step_ResourceDown* step = self.Get())
                                             step->SetStreamingManifestData(info, error);
                                     }));
}

// The map is cleared only after the text has been read, so a failure leaves its earlier content
// alone. The count is the number of entries in the text, not of names: three entries, two of them
// with the same name, give a count of 3 and a map of 2. The entries carry no path and are not
// marked as down, because they serve for comparison and are never queued.
bool QeUIS_Step_ResourceDown::ReadManifestByName(const std::string& text, const char* which,
                                                 engine::OrderedMap<std::string, QeLoadQueueInfo>& into,
                                                 size_t* count)
{
    engine::Result<std::vector<QeManifestEntry>> entries = ReadBundleManifest(text);
    if (entries.IsError())
    {
        QeLogger::LogError(std::string("[QeUIS_Step_ResourceDown] the ") + which +
                           " manifest cannot be read: " + entries.ErrorMessage());
        return false;
    }
    into.Clear();
    for (const QeManifestEntry& entry : entries.Value())
        into.Set(entry.name, QeLoadQueueInfo(entry.name, entry.hash, std::string(), entry.size, false));
    if (count != nullptr)
        *count = entries.Value().size();
    return true;
}

void QeUIS_Step_ResourceDown::SetStreamingManifestData(const std::shared_ptr<QeDownInfo>& info, bool error)
{
    size_t count = 0;
    if (error || !info ||
        !ReadManifestByName(info->_dataText, "content server's", _dicStreamingDownInfo, &count))
        return ShowErrorMessageBox("Streaming Manifest");
    // Kept because CompareStreamingData falls back on this same text when there is no usable
    // built-in manifest.
    _streamingDowninfo = info;
    _totalCount = static_cast<float>(count);

    QeDownloadManager* downloads = Downloads();
    if (downloads == nullptr)
        return ShowErrorMessageBox("Streaming Manifest");
    const engine::Ref<QeUIS_Step_ResourceDown> self(this);
    auto builtIn = std::make_shared<QeDownInfo>(_manifestName(), _streamingPath(),
                                                [self](const std::shared_ptr<QeDownInfo>& down, bool failed)
                                                {
                                                    if (QeUIS_Step_ResourceDown* step = self.Get())
                                                        step->CompareStreamingData(down, failed);
                                                });
    // A build without built-in bundles has no manifest there: not worth an error line.
    builtIn->_errorLog = false;
    downloads->AddDownQueue(std::move(builtIn));
}

void QeUIS_Step_ResourceDown::CompareStreamingData(const std::shared_ptr<QeDownInfo>& info, bool error)
{
    engine::OrderedMap<std::string, QeLoadQueueInfo> builtIn;
    // A built-in manifest that cannot be read counts as none: every bundle comes from the server.
    if (error || !info || !ReadManifestByName(info->_dataText, "built-in", builtIn, nullptr))
        return SetManifestData(_streamingDowninfo, false);

    _listAssets.clear();
    const std::string downPath = _downPath();
    const std::string streamingPath = _streamingPath();
    // The server's manifest decides which bundles exist; one found only in the built-in manifest
    // is ignored. If the server lists A and B, and the built-in manifest has A with the same hash
    // and B with another, A gets the built-in folder as its path and B the server's.
    for (const auto& [name, server] : _dicStreamingDownInfo)
    {
        const QeLoadQueueInfo* shipped = builtIn.Find(name);
        const bool same = shipped != nullptr && shipped->p_verion() == server.p_verion();
        AppendBundle(name, server.p_verion(), server.p_size(), same ? streamingPath : downPath);
    }
    DownBundleList();
}

// The fallback without a built-in manifest. It gets the server's text a second time and reads it
// into a plain list, so every bundle is given the server path and a repeated name would be
// appended twice, unlike in the map used by CompareStreamingData.
void QeUIS_Step_ResourceDown::SetManifestData(const std::shared_ptr<QeDownInfo>& info, bool error)
{
    if (error || !info)
        return ShowErrorMessageBox("Down Manifest");
    engine::Result<std::vector<QeManifestEntry>> entries = ReadBundleManifest(info->_dataText);
    if (entries.IsError())
    {
        QeLogger::LogError("[QeUIS_Step_ResourceDown] the manifest cannot be read: " +
                           entries.ErrorMessage());
        return ShowErrorMessageBox("Down Manifest");
    }
    _listAssets.clear();
    _totalCount = static_cast<float>(entries.Value().size());
    const std::string downPath = _downPath();
    for (const QeManifestEntry& entry : entries.Value())
        AppendBundle(entry.name, entry.hash, entry.size, downPath);
    DownBundleList();
}

void QeUIS_Step_ResourceDown::AppendBundle(const std::string& name, const QeBundleHash& version, int64_t size,
                                           const std::string& path)
{
    // The four vectors run in parallel: SetBundleList reads name, hash, size and path at one
    // index, so each call must append to all of them.
    QeBundleList& bundles = p_bundles();
    bundles.bundleNames.push_back(name);
    bundles.version.push_back(version);
    bundles.size.push_back(size);
    bundles.path.push_back(path);
}

void QeUIS_Step_ResourceDown::DownBundleList()
{
    QeDownloadManager* downloads = Downloads();
    if (downloads == nullptr)
        return ShowErrorMessageBox("Down BundleList");
    const engine::Ref<QeUIS_Step_ResourceDown> self(this);
    downloads->AddDown(std::make_shared<QeDownInfo>(
        std::string(QeDataName::ASSETBUNDLE_LIST_NAME), _downPath(),
        [self](const std::shared_ptr<QeDownInfo>& info, bool error)
        {
            QeUIS_Step_ResourceDown* step = self.Get();
            if (step == nullptr)
                return;
            if (error || !info)
                return step->ShowErrorMessageBox("Down BundleList");
            engine::Result<std::vector<QeBundleAssetList>> lists = ReadBundleList(info->_dataText);
            if (lists.IsError())
            {
                QeLogger::LogError("[QeUIS_Step_ResourceDown] the bundle list cannot be read: " +
                                   lists.ErrorMessage());
                return step->ShowErrorMessageBox("Down BundleList");
            }
            // Only kept at this point; RegisterAssets needs the loaded bundles before it can use
            // the list.
            step->_listAssets = lists.ReleaseValue();
            step->SetBundleList();
        }));
}

// Splits the table into cached and missing bundles, then the missing ones into server downloads
// and built-in unpacks, and starts the first phase that has entries. The other lists stay filled
// for NextPhase. When everything is cached, loading starts without a question.
void QeUIS_Step_ResourceDown::SetBundleList()
{
    QeBundleList& bundles = p_bundles();
    const std::shared_ptr<IBundleCache> cache = BundleCaches::Get();
    for (size_t i = 0; i < bundles.bundleNames.size(); ++i)
    {
        // DownloadResource joins path and file name in the same way, so the cache is asked here
        // about the very address that is requested later. The two must change together.
        const std::string address = bundles.path[i] + BundleFileName(bundles.bundleNames[i]);
        BundleInfo info{bundles.bundleNames[i], bundles.version[i], bundles.size[i], bundles.path[i], false};
        if (cache->IsVersionCached(address, bundles.version[i]))
        {
            // A failed mark is only logged; the bundle still counts as cached.
            if (!cache->MarkAsUsed(address, bundles.version[i]))
                QeLogger::LogError("Caching.MarkAsUsed failed - " + address + "(" +
                                   HashText(bundles.version[i]) + ")");
            bundles._cachingList.push_back(std::move(info));
        }
        else
        {
            // Set for downloads and unpacks alike. It makes ShowProgress fill the progress label,
            // which stays empty for cached bundles.
            info._isDown = true;
            bundles._downList.push_back(std::move(info));
        }
    }

    _dicBundles.clear();
    _queueLoadBundles.clear();

    if (bundles._downList.empty())
    {
        // A manifest without bundles would leave an empty queue that nothing ever ends.
        if (bundles._cachingList.empty())
            return RegisterAssets();
        return SetBundleLoadStart(bundles._cachingList);
    }

    const std::string streamingPath = _streamingPath();
    for (BundleInfo& info : bundles._downList)
    {
        if (IsBuiltInBundleAddress(info._path + BundleFileName(info._name), streamingPath))
            bundles._downStreamingList.push_back(std::move(info));
        else
            bundles._downCDNList.push_back(std::move(info));
    }
    // The entries were moved out by the loop above, so what remains here are emptied records.
    bundles._downList.clear();

    const bool hideContents = QePlayerInfo::Instance().IsHideContents;
    if (bundles._downCDNList.empty())
    {
        if (hideContents)
            return SetBundleLoadStart(bundles._downStreamingList);
        return AskLoad(kUnpackQuestionKey, bundles._downStreamingList);
    }
    if (hideContents)
        return SetBundleLoadStart(bundles._downCDNList);
    AskLoad(kDownloadQuestionKey, bundles._downCDNList);
}

// Returns before the player has answered. Until a yes fills the queue, Update finds it empty and
// nothing loads; without a message box the step stays in that state.
void QeUIS_Step_ResourceDown::AskLoad(std::string_view questionKey, std::vector<BundleInfo>& list)
{
    const std::string message =
        LocalizationDB::Dynamic(questionKey) + engine::Format("\\n\\n{0}: [E82C0C]{1}[-]",
                                                              LocalizationDB::Dynamic(kTotalSizeKey),
                                                              GetTransFileSize(GetBundleSize(list)));
    QeUIG_MessageBox* box = MessageBox();
    if (box == nullptr)
    {
        QeLogger::LogError("[QeUIS_Step_ResourceDown] no message box to ask with");
        return;
    }
    const engine::Ref<QeUIS_Step_ResourceDown> self(this);
    // The list lives in the bundle table, which the step keeps for as long as it exists.
    std::vector<BundleInfo>* target = &list;
    box->ShowMessage(message, LocalizationDB::Dynamic(kTitleKey), QeE_MESSAGE_BOX_TYPE::ERROR_YES_NO,
                     [self, target](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
                     {
                         QeUIS_Step_ResourceDown* step = self.Get();
                         if (step == nullptr)
                             return;
                         if (answer == QeE_MESSAGE_BOX_CONFIRM_TYPE::ERROR_OK)
                             step->SetBundleLoadStart(*target);
                         else
                             QeGameManager::Instance().QuitApplication();
                     });
}

// Emptying the list is what marks its phase as started: NextPhase picks the first list that still
// has entries and would otherwise queue the same one again. The counts cover a single phase, so
// with 2 downloads, 3 unpacks and 5 cached bundles the total is 2, then 3, then 5.
void QeUIS_Step_ResourceDown::SetBundleLoadStart(std::vector<BundleInfo>& list)
{
    _completeCount = 0.0f;
    _totalCount = static_cast<float>(list.size());
    for (const BundleInfo& info : list)
        _queueLoadBundles.emplace_back(info._name, info._version, info._path, info._size, info._isDown);
    list.clear();
}

void QeUIS_Step_ResourceDown::Update()
{
    if (_queueLoadBundles.empty() || _isDownloading)
        return;
    // Raised before the routine starts, so that a later frame cannot start a second one.
    // DownloadResource lowers it when it succeeds or fails for good, but leaves it up when the
    // network is unreachable, which holds the rest of the queue back.
    _isDownloading = true;
    QeLoadQueueInfo next = std::move(_queueLoadBundles.front());
    _queueLoadBundles.pop_front();
    (void)StartRoutine(DownloadResource(std::move(next)));
}

// Takes the entry by value because the coroutine outlives the caller's local variable; the copy
// lives in the coroutine's own frame across the waits.
engine::Routine QeUIS_Step_ResourceDown::DownloadResource(QeLoadQueueInfo entry)
{
    // From here on the entry holds the file name instead of the bundle name. The address, the log
    // lines and the key in _dicBundles all use that form.
    entry.set_p_bundleName(BundleFileName(entry.p_bundleName()));
    const std::shared_ptr<IBundleCache> cache = BundleCaches::Get();
    const engine::WaitUntil ready{[cache] { return cache->IsReady(); }};
    co_await ready;

    const std::string address = entry.p_path() + entry.p_bundleName();
    // True only for bundles from the content server. An unpack from the built-in folder is marked
    // as down too, so it shows sizes in the progress label, but with the caching message and the
    // log words of a caching load.
    const bool isDownload = entry.p_isDown() && !IsBuiltInBundleAddress(address, _streamingPath());
    const std::string word = isDownload ? "download" : "caching load";
    std::shared_ptr<IBundleRequest> request = cache->CreateRequest(address, entry.p_verion(), entry.p_size());
    request->Send();
    QeLogger::Log(engine::Format("Bundle {0} start !!!! - {1}", word, address));

    while (!request->IsDone())
    {
        ShowProgress(entry, request->Progress(), isDownload);
        // An error can show before the request is done. It is then replaced by a new request for
        // the same address, hash and size, and the loop tests that one before it waits for a
        // frame.
        if (!request->Error().empty())
        {
            QeLogger::LogError("Bundle downloading error1 - " + request->Error());
            if (InternetReachability::Current() == NetworkReachability::NotReachable)
            {
                // The step stays on this bundle: nothing else loads behind the box.
                ShowErrorMessageBox("Down Bundle Error 01");
                co_return;
            }
            request = cache->CreateRequest(address, entry.p_verion(), entry.p_size());
            request->Send();
            continue;
        }
        co_await engine::NextFrame{};
    }

    // Reached once the request is done; an error found here is not retried.
    if (!request->Error().empty())
    {
        QeLogger::LogError("Bundle downloading error2 - " + request->Error());
        // The box ends the run: the bundles behind this one must not load meanwhile, or the last
        // of them would register the assets and end the step behind the failure box.
        _queueLoadBundles.clear();
        _isDownloading = false;
        ShowErrorMessageBox("Down Bundle Error 02");
        co_return;
    }

    QeLogger::Log(engine::Format("Bundle {0} success !!!! - {1}", word, entry.p_bundleName()));
    _dicBundles[entry.p_bundleName()] = request->Bundle();
    // Raised before the last ShowProgress, so the label counts this bundle as complete.
    _completeCount += 1.0f;
    if (entry.p_isDown())
        ShowProgress(entry, request->Progress(), isDownload);
    // NextPhase may fill the queue again straight away or end the step. New entries wait for a
    // later Update, which can take them once the flag below is lowered.
    if (_queueLoadBundles.empty())
        NextPhase();
    _isDownloading = false;
}

// The bar and the sizes follow the current bundle, while the percentage counts whole bundles of
// the phase. With 1 of 4 complete and half of a 2 MB bundle loaded, the label reads "1.0 MB/2.0 MB
// (25.00%)(1/4)".
void QeUIS_Step_ResourceDown::ShowProgress(const QeLoadQueueInfo& entry, float progress, bool isDownload)
{
    QeUIS_StartSceneUI* scene = p_scene();
    if (scene == nullptr)
        return;
    if (engine::ui::UIProgressBar* bar = scene->p_pro())
        bar->SetValue(progress);
    if (engine::ui::UILabel* label = scene->p_lblProgess())
    {
        if (entry.p_isDown())
        {
            // The test avoids a division by zero when the total is 0.
            const double share = _totalCount > 0.0f ? 100.0 / _totalCount * _completeCount : 0.0;
            label->SetText(engine::Format(
                "{0}/{1} ({2})({3}/{4})",
                GetTransFileSize(static_cast<int64_t>(static_cast<double>(progress) * entry.p_size())),
                GetTransFileSize(entry.p_size()), engine::Format("{0:F2}", share) + "%",
                static_cast<int>(_completeCount), static_cast<int>(_totalCount)));
        }
        else
        {
            label->SetText("");
        }
    }
    if (engine::ui::UILabel* label = scene->p_lblDownMessage())
        label->SetText(isDownload ? _msgDown : _msgCaching);
}

// Called each time the queue runs dry. Server downloads need no branch, since SetBundleList starts
// them first whenever there are some; unpacks come next and cached bundles last. As each started
// list is emptied, repeated calls move on until none is left.
void QeUIS_Step_ResourceDown::NextPhase()
{
    QeBundleList& bundles = p_bundles();
    if (!bundles._downStreamingList.empty())
    {
        if (QePlayerInfo::Instance().IsHideUnpack)
            return SetBundleLoadStart(bundles._downStreamingList);
        return AskLoad(kUnpackQuestionKey, bundles._downStreamingList);
    }
    if (!bundles._cachingList.empty())
        return SetBundleLoadStart(bundles._cachingList);
    RegisterAssets();
}

void QeUIS_Step_ResourceDown::RegisterAssets()
{
    QeResourceManager& resources = QeResourceManager::Instance();
    for (const QeBundleAssetList& list : _listAssets)
    {
        auto found = _dicBundles.find(BundleFileName(list.bundleName));
        // Looked up by file name, the form under which DownloadResource stored the bundle. A
        // listed bundle that was not loaded costs only its own assets: it is logged and passed
        // over, and the step still ends.
        if (found == _dicBundles.end() || !found->second)
        {
            QeLogger::LogError("Not found bundle - " + list.bundleName);
            continue;
        }
        (void)RegisterBundleAssets(resources, list, found->second);
    }
    _listAssets.clear();
    End();
}

// Gives the total shown in the question box, 0 for an empty list. The sum is 64-bit, so it can
// pass 4 GB.
int64_t QeUIS_Step_ResourceDown::GetBundleSize(const std::vector<BundleInfo>& list)
{
    int64_t total = 0;
    for (const BundleInfo& info : list)
        total += info._size;
    return total;
}

// Exactly 1024 stays in bytes because the lower comparison is strict, whereas exactly 1048576
// already counts as MB. So 1536 gives "1.5 KB" and 1572864 gives "1.5 MB". There is no larger
// unit: 2 GB appears as "2048.0 MB".
std::string QeUIS_Step_ResourceDown::GetTransFileSize(int64_t value)
{
    constexpr int64_t kKilo = 1024;
    constexpr int64_t kMega = 1024 * 1024;
    if (value > kKilo && value < kMega)
        return engine::Format("{0:0.0} {1}", static_cast<double>(value) / kKilo, "KB");
    if (value >= kMega)
        return engine::Format("{0:0.0} {1}", static_cast<double>(value) / kMega, "MB");
    return engine::Format("{0:0} {1}", value, "Bytes");
}

// The text passed in names the failed stage for the log only; the player sees the same message
// each time. It returns while the box is still open, so callers must leave nothing running behind
// it.
void QeUIS_Step_ResourceDown::ShowErrorMessageBox(const std::string& errorString)
{
    QeUIG_MessageBox* box = MessageBox();
    // Captures the text by value, because the answer can come after the caller's string is gone.
    const auto quit = [errorString](QeE_MESSAGE_BOX_CONFIRM_TYPE)
    {
        QeLogger::LogError("Error!!!! BundleList download failded.   : " + errorString);
        QeGameManager::Instance().QuitApplication();
    };
    if (box == nullptr)
    {
        QeLogger::LogError("[QeUIS_Step_ResourceDown] no message box for " + errorString);
        return quit(QeE_MESSAGE_BOX_CONFIRM_TYPE::ERROR_OK);
    }
    box->ShowMessageFromGameText(std::string(kDownFailKey), std::string(kTitleKey),
                                 QeE_MESSAGE_BOX_TYPE::ERROR_OK, quit);
}
