/*
 * Connects game code with Android services: permissions, toasts, sharing and moving pictures to
 * the gallery. Requests go out through the permissions object or the platform interface, and
 * failures of the platform calls are logged here. A permission answer comes back as a call by name
 * carrying text, which is split, parsed into results, marked where the player can no longer be
 * asked, and raised to the subscribed handlers. The handler list is guarded by a mutex that is
 * released while handlers run.
 */
#include "core/TessAndroidLibsBridge.h"

#include "core/QeLogger.h"
#include "engine/platform/AndroidPlatform.h"
#include "engine/platform/Files.h"

#include <nlohmann/json.hpp>

namespace
{

// The intent class's constants.
constexpr std::string_view kActionSend = "android.intent.action.SEND";
constexpr std::string_view kActionMediaScan = "android.intent.action.MEDIA_SCANNER_SCAN_FILE";
// From this API level on, files are shared through the application's file provider.
constexpr int kFileProviderApiLevel = 24;

// Success is silent. Methods that end in this call return nothing, so the log is the only sign of
// a failure.
void LogFailure(std::string_view call, const engine::Result<void>& result)
{
    if (!result)
        QeLogger::LogError("[TessAndroidLibsBridge] {0} failed: {1}", call, result.ErrorMessage());
}

} // namespace

// Fills error only when it returns none. NeverAskAgain is not read from the JSON;
// AndroidPermissionCallback works it out later.
std::optional<AndroidPermissionRequestResult> AndroidPermissionRequestResult::FromJson(std::string_view json,
                                                                                       std::string& error)
{
    // The last argument turns exceptions off, so malformed text gives a discarded value that the
    // next test catches.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
    {
        error = "not a JSON object";
        return std::nullopt;
    }
    auto permission = parsed.find("Permission");
    auto status = parsed.find("RawStatus");
    if (permission == parsed.end() || !permission->is_string())
    {
        error = "\"Permission\" is missing or not a text";
        return std::nullopt;
    }
    // The parser stores non-negative whole numbers as unsigned, so the two forms are checked
    // apart. 4294967295 is refused by the unsigned branch, where a plain narrowing could turn it
    // into -1; -1 itself passes the signed branch, and 1.0 is refused because it is not an
    // integer.
    const bool statusFits = status != parsed.end() && status->is_number_integer() &&
                            (status->is_number_unsigned() ? status->get<uint64_t>() <= INT32_MAX
                                                          : status->get<int64_t>() >= INT32_MIN &&
                                                                status->get<int64_t>() <= INT32_MAX);
    if (!statusFits)
    {
        error = "\"RawStatus\" is missing or not a 32-bit whole number";
        return std::nullopt;
    }
    AndroidPermissionRequestResult result;
    result.Permission = permission->get<std::string>();
    result.RawStatus = static_cast<int32_t>(status->get<int64_t>());
    return result;
}

// The handler is held by a shared pointer so that the copies Raise makes share it and keep it
// alive during a call, even if it is removed meanwhile.
engine::Subscription AndroidPermissionEvent::Add(AndroidPermissionHandler handler)
{
    uint64_t id = 0;
    {
        std::lock_guard lock(_mutex);
        id = ++_nextId;
        _entries.push_back({id, std::make_shared<AndroidPermissionHandler>(std::move(handler))});
    }
    // Removal goes by id, so it does nothing when Clear has already dropped the entry. It captures
    // this, so the event must still exist when the removal runs.
    return engine::Subscription(
        [this, id]
        {
            std::lock_guard lock(_mutex);
            std::erase_if(_entries, [id](const Entry& entry) { return entry.id == id; });
        });
}

void AndroidPermissionEvent::Clear()
{
    std::lock_guard lock(_mutex);
    _entries.clear();
}

bool AndroidPermissionEvent::Empty() const
{
    std::lock_guard lock(_mutex);
    return _entries.empty();
}

size_t AndroidPermissionEvent::Count() const
{
    std::lock_guard lock(_mutex);
    return _entries.size();
}

// Works on a copy of the list so that handlers may add, remove or clear entries while it runs. An
// entry added during the loop is first called at the next Raise.
void AndroidPermissionEvent::Raise(const std::vector<AndroidPermissionRequestResult>& results) const
{
    std::vector<Entry> snapshot;
    {
        std::lock_guard lock(_mutex);
        snapshot = _entries;
    }
    for (const Entry& entry : snapshot)
    {
        // The copy may be out of date, so each entry is looked up again just before its call: if
        // the first handler unsubscribes the second, the second is skipped.
        bool stillThere = false;
        {
            std::lock_guard lock(_mutex);
            for (const Entry& current : _entries)
                stillThere = stillThere || current.id == entry.id;
        }
        // The lock is already released here. Holding it would block a handler that subscribes or
        // unsubscribes. An empty handler is passed over, as calling it would throw.
        if (stillThere && *entry.handler)
            (*entry.handler)(results);
    }
}

const TessAndroidPermissions& TessAndroidLibsBridge::Perms() const
{
    // A bridge on an inactive object has not woken yet; the permissions object holds no state.
    static const TessAndroidPermissions beforeWake;
    return _permissions ? *_permissions : beforeWake;
}

void TessAndroidLibsBridge::Awake()
{
    _permissions = std::make_unique<TessAndroidPermissions>();
}

// Drops the remaining handlers, so a later Raise reaches none of them.
void TessAndroidLibsBridge::OnDestroy()
{
    SingletonSceneObject<TessAndroidLibsBridge>::OnDestroy();
    OnAndroidPermissionCallback.Clear();
}

// The text is the name by which the call is looked up, so renaming the method must not change it
// unless the caller's side changes too. The table is built once and shared by every bridge.
const engine::NamedCallTable* TessAndroidLibsBridge::NamedCalls() const
{
    static const engine::NamedCallTable table{
        {engine::NamedCall("AndroidPermissionCallback", &TessAndroidLibsBridge::AndroidPermissionCallback)}};
    return &table;
}

TessAndroidPermissions::StatusResponse
TessAndroidLibsBridge::GetAndroidPermissionStatus(std::string_view permission) const
{
    return Perms().GetAndroidPermissionStatus(permission);
}

bool TessAndroidLibsBridge::RequestAndroidPermissions(const std::vector<std::string>& permissions) const
{
    return Perms().RequestAndroidPermissions(permissions);
}

void TessAndroidLibsBridge::GotoAppSettings()
{
    LogFailure("gotoAppSettings", engine::AndroidPlatform::Get()->GotoAppSettings());
}

void TessAndroidLibsBridge::ShowToast(const std::string& message, ToastDuration duration)
{
    LogFailure("showToast", engine::AndroidPlatform::Get()->ShowToast(message, static_cast<int>(duration)));
}

void TessAndroidLibsBridge::Share(const std::string& handline, const std::string& subject,
                                  const std::string& text)
{
    LogFailure("share", engine::AndroidPlatform::Get()->Share(handline, subject, text));
}

void TessAndroidLibsBridge::Share_Image(const std::string& title, const std::string& path)
{
    const std::shared_ptr<engine::IAndroidPlatform> platform = engine::AndroidPlatform::Get();
    engine::AndroidIntent intent;
    intent.action = kActionSend;
    intent.type = "image/*";

    engine::Result<std::string> address =
        platform->ApiLevel() >= kFileProviderApiLevel
            ? platform->UriForFileProvider(platform->PackageName() + ".fileprovider", path)
            : platform->UriFromFile(path);
    if (!address)
    {
        QeLogger::LogError("[TessAndroidLibsBridge] the address of {0} could not be made: {1}", path,
                           address.ErrorMessage());
        return;
    }
    // When the file does not exist the chooser still opens, but with no picture attached.
    if (engine::Files::Exists(path))
        intent.extraStream = *address;
    LogFailure("Share_Image", platform->StartChooser(intent, title));
}

// An empty root stays empty instead of becoming GALLERY_FOLDER alone, so that MoveFile can
// recognise missing storage.
std::string TessAndroidLibsBridge::GalleryFolder()
{
    const std::string root = engine::AndroidPlatform::Get()->ExternalStorageRoot();
    return root.empty() ? std::string() : root + std::string(GALLERY_FOLDER);
}

// The callback runs only after a successful move. Each earlier exit logs its reason and returns
// without calling it, so a caller must not wait for cb as a sign of completion.
void TessAndroidLibsBridge::MoveFile(const std::string& fromPath, const std::string& imageName,
                                     std::function<void()> cb)
{
    const std::string folder = GalleryFolder();
    if (folder.empty())
    {
        QeLogger::LogError("[TessAndroidLibsBridge] {0} cannot be moved: there is no external storage",
                           fromPath);
        return;
    }
    if (engine::Result<void> made = engine::Files::CreateDirectories(folder); !made)
    {
        QeLogger::LogError("[TessAndroidLibsBridge] the picture folder could not be made: {0}",
                           made.ErrorMessage());
        return;
    }
    const std::string target = folder + "/" + imageName;
    // A move onto an existing picture would replace the player's earlier one.
    if (engine::Files::Exists(target))
    {
        QeLogger::LogError("[TessAndroidLibsBridge] {0} cannot be moved: {1} exists already", fromPath,
                           target);
        return;
    }
    if (engine::Result<void> moved = engine::Files::Move(fromPath, target); !moved)
    {
        QeLogger::LogError("[TessAndroidLibsBridge] {0} could not be moved: {1}", fromPath,
                           moved.ErrorMessage());
        return;
    }
    // Sent only after the move, since the scanner needs the file at its final path.
    engine::AndroidIntent scan;
    scan.action = kActionMediaScan;
    scan.data = "file://" + target;
    // The picture is saved either way; without the scan the gallery only finds it later.
    LogFailure("the media scan", engine::AndroidPlatform::Get()->SendBroadcast(scan));
    if (cb)
        cb();
}

// Takes one or more JSON objects joined by "|". A piece that cannot be parsed is logged and left
// out, and the others still reach the handlers.
void TessAndroidLibsBridge::AndroidPermissionCallback(std::string jsonMsg)
{
    QeLogger::Log("TessAndroidPermissions - Response received from requesting native permissions: " +
                  jsonMsg);
    // Without handlers the answer is only logged; it is not kept for one that subscribes later.
    if (OnAndroidPermissionCallback.Empty())
        return;

    std::vector<AndroidPermissionRequestResult> results;
    size_t start = 0;
    while (true)
    {
        const size_t bar = jsonMsg.find('|', start);
        // The piece is a view into jsonMsg, which stays unchanged throughout the loop. For "A|B"
        // the first pass takes "A" and sets start to 2; the second finds no bar, takes "B" to the
        // end and stops.
        const std::string_view piece = std::string_view(jsonMsg).substr(
            start, bar == std::string::npos ? std::string::npos : bar - start);
        std::string error;
        if (std::optional<AndroidPermissionRequestResult> result =
                AndroidPermissionRequestResult::FromJson(piece, error))
            results.push_back(std::move(*result));
        else
            QeLogger::LogError("[TessAndroidLibsBridge] a permission answer is left out ({0}): {1}", error,
                               piece);
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }

    // Android advises no explanation both before the first request and after the player has barred
    // further ones. Here a denial has just arrived, so a missing rationale is taken as the second
    // case. This must run before Raise so that the handlers see the mark.
    for (AndroidPermissionRequestResult& result : results)
    {
        if (result.Status() == TessAndroidPermissions::NativeAndroidPermissionStatus::PERMISSION_DENIED &&
            !Perms().GetAndroidShouldShowPermissionRationale(result.Permission))
            result.NeverAskAgain = true;
    }
    OnAndroidPermissionCallback.Raise(results);
}
