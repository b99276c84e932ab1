/*
 * Keeps the process's one Android platform object and supplies a stand-by that answers when none
 * is installed. Callers fetch the object through AndroidPlatform::Get, which creates the stand-by
 * on demand; Install swaps in another and Reset goes back to the stand-by. The stand-by carries
 * out no request: its calls return an error naming the Java-side call, or false, or log a warning.
 */
#include "engine/platform/AndroidPlatform.h"

#include "engine/log/Log.h"

#include <mutex>

namespace engine
{

namespace
{

Error NotSupported(std::string_view call)
{
    return Error(std::string(call) + ": " + std::string(UnsupportedAndroidPlatform::kNotSupported));
}

struct Holder
{
    // Guards `platform`, which Get and Install may touch from different threads.
    std::mutex mutex;
    std::shared_ptr<IAndroidPlatform> platform;
};

Holder& TheHolder()
{
    // Built on first use, which C++ makes thread-safe, so Get works even during the start-up of
    // other static objects.
    static Holder holder;
    return holder;
}

} // namespace

Result<int> UnsupportedAndroidPlatform::GetPermissionStatus(std::string_view)
{
    return NotSupported("getPermissionStatus");
}

Result<void> UnsupportedAndroidPlatform::RequestPermission(const std::vector<std::string>&)
{
    return NotSupported("requestPermission");
}

Result<bool> UnsupportedAndroidPlatform::ShouldShowRequestPermissionRationale(std::string_view)
{
    return NotSupported("shouldShowRequestPermissionRationale");
}

Result<void> UnsupportedAndroidPlatform::GotoAppSettings()
{
    return NotSupported("gotoAppSettings");
}

Result<void> UnsupportedAndroidPlatform::ShowToast(std::string_view, int)
{
    return NotSupported("showToast");
}

Result<void> UnsupportedAndroidPlatform::Share(std::string_view, std::string_view, std::string_view)
{
    return NotSupported("share");
}

bool UnsupportedAndroidPlatform::HasUserAuthorizedPermission(std::string_view)
{
    return false;
}

void UnsupportedAndroidPlatform::RequestUserPermission(std::string_view permission)
{
    // This call has no result to carry an error, so the refusal goes to the log.
    Logger::Write(LogLevel::Warning, "[AndroidPlatform] cannot request " + std::string(permission) + ": " +
                                         std::string(kNotSupported));
}

Result<std::string> UnsupportedAndroidPlatform::UriFromFile(std::string_view)
{
    return NotSupported("Uri.fromFile");
}

Result<std::string> UnsupportedAndroidPlatform::UriForFileProvider(std::string_view, std::string_view)
{
    return NotSupported("FileProvider.getUriForFile");
}

Result<void> UnsupportedAndroidPlatform::StartChooser(const AndroidIntent&, std::string_view)
{
    return NotSupported("startActivity");
}

Result<void> UnsupportedAndroidPlatform::SendBroadcast(const AndroidIntent&)
{
    return NotSupported("sendBroadcast");
}

std::shared_ptr<IAndroidPlatform> AndroidPlatform::Get()
{
    Holder& holder = TheHolder();
    std::lock_guard lock(holder.mutex);
    if (!holder.platform)
        holder.platform = std::make_shared<UnsupportedAndroidPlatform>();
    // The caller receives its own shared pointer, so the platform it uses stays alive even if
    // Install replaces it meanwhile.
    return holder.platform;
}

void AndroidPlatform::Install(std::shared_ptr<IAndroidPlatform> platform)
{
    Holder& holder = TheHolder();
    // Declared outside the locked block so that the replaced platform is released after the mutex
    // is free. Its destructor could otherwise run under the lock, and a call to Get from there
    // would deadlock.
    std::shared_ptr<IAndroidPlatform> old;
    {
        std::lock_guard lock(holder.mutex);
        old = std::exchange(holder.platform, std::move(platform));
    }
}

void AndroidPlatform::Reset()
{
    // Null leaves the holder empty; the next Get then makes a new stand-by.
    Install(nullptr);
}

} // namespace engine
