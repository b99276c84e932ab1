#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "resources/QeDownInfo.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

// The built-in content-server bases.
VH_ENUM(QeE_CDN_Type, int32_t, MORWICKZ = 0, AWS = 1, CHINA = 2)
// The server-side folder of a deployment.
VH_ENUM(QeE_CDN_PATH_TYPE, int32_t, DEV = 0, LIVE = 1, REVIEW = 2, BETA = 3)

// The three built-in content-server bases, without a trailing "/": deployment configuration.
struct QeCdnSettings
{
    std::string morwickzBase = "https://cdn.varnholt.net";
    std::string awsBase = "https://storage.varnholt.net/varnholt-content";
    std::string chinaBase = "https://cdn.varnholt.cn";
};

// Fetches small files one at a time: the bundle manifest and the per-bundle asset list from the
// content server, and the local copy of the manifest from the streaming-assets folder. Every
// successful download is held in memory by its upper-cased file name for the rest of the run, and
// AddDown answers a name it holds at once, without fetching it again.
//
// The manager is the component of the scene object "DownLoader", which survives scene loads; its
// Update starts the next queued request when none runs, and the request's routine polls the HTTP
// library's GET once per frame until it ends. The queue adds no time-out and no retry of its own:
// the HTTP library's transport limits apply, a request that never ends keeps the requests behind
// it waiting, and callers react to bError. Main thread only.
class QeDownloadManager : public engine::Component
{
public:
    using Settings = QeCdnSettings;

    static constexpr std::string_view kObjectName = "DownLoader";

    // Makes the scene object "DownLoader" with the manager and stores it as Instance. Called once
    // per process, right after the resource manager's Init; a second call while a manager exists
    // answers that one (logged).
    static QeDownloadManager* Create();
    // The manager made by Create; null before it, and once its object is gone.
    static QeDownloadManager* Instance() { return _instance.Get(); }

    // The content-server folder address, always ending in "/"; empty until a SetCDNPath.
    static const std::string& CDN_URL() { return _cdnUrl; }
    // Before the first SetCDNPath with a type.
    static void Configure(Settings settings) { _settings = std::move(settings); }
    [[nodiscard]] static const Settings& CdnSettings() { return _settings; }
    // The configured base of a type; empty for a value outside the enumeration.
    [[nodiscard]] static std::string BaseOf(QeE_CDN_Type type);
    // CDN_URL empty and the default bases again (tests).
    static void ResetForTests();

    // CDN_URL = "{path}/{version}/" with the application's version text. Logged at debug level.
    void SetCDNPath(const std::string& path);
    // Remembers the type; CDN_URL = "{base}/{folder}/{version}/" with the type's base (empty for a
    // value outside the enumeration, so the address then begins with "/"), the folder member's
    // name and the application's version text. Logged at debug level.
    void SetCDNPath(QeE_CDN_Type type, QeE_CDN_PATH_TYPE path);

    // Fetches a file unless a result for its name is held: then its callback, when it has one,
    // is called at once with the held record and false, and nothing is queued. Only finished
    // successful downloads are held, so a name still queued or running is queued again.
    void AddDown(std::shared_ptr<QeDownInfo> downInfo);
    // Queues the request without looking at the held results. Its success does not replace a
    // result held for its name, but its callback gets its own record.
    void AddDownQueue(std::shared_ptr<QeDownInfo> downInfo);

    // The result key of a file name: the text after its last "/", upper-cased.
    [[nodiscard]] static std::string ResultKey(std::string_view fileName);

    // ---- State, for the start-up's progress and for tests ----

    // A download runs.
    [[nodiscard]] bool IsDown() const { return _isDown; }
    [[nodiscard]] size_t QueuedCount() const { return _queueDownload.size(); }
    // The held result of a file name (any folder part and letter case), or null.
    [[nodiscard]] std::shared_ptr<const QeDownInfo> HeldResult(std::string_view fileName) const;
    [[nodiscard]] size_t HeldCount() const { return _dicResultDown.size(); }
    [[nodiscard]] QeE_CDN_Type CdnType() const { return _cdnType; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // One request, from the start of its fetch to its callback.
    engine::Routine UpdateDown(std::shared_ptr<QeDownInfo> downInfo);
    static void LogCdnUrl();

    static inline engine::Ref<QeDownloadManager> _instance;
    static inline std::string _cdnUrl;
    static inline Settings _settings;

    std::deque<std::shared_ptr<QeDownInfo>> _queueDownload;
    std::map<std::string, std::shared_ptr<QeDownInfo>, std::less<>> _dicResultDown;
    bool _isDown = false;
    QeE_CDN_Type _cdnType = QeE_CDN_Type::AWS;
};
