#pragma once

#include "engine/core/Result.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// An Android intent as the few system services below take it.
struct AndroidIntent
{
    std::string action;
    // MIME type ("image/*"), empty for none.
    std::string type;
    // The data address, empty for none.
    std::string data;
    // The address put in as the stream extra, when there is one.
    std::optional<std::string> extraStream;

    friend bool operator==(const AndroidIntent&, const AndroidIntent&) = default;
};

// What the game reaches of Android: the entry points of the studio's plug-in (static methods that
// take the running activity, which the platform supplies), the engine's runtime-permission calls,
// and a few system services (file addresses, the share chooser, broadcasts). Main thread only.
//
// Calls that go through Java return a Result: a missing plug-in class or method, or a Java
// exception, comes back as an error naming the call; nothing throws. The plug-in answers a
// permission request later, as a platform message (see PostPlatformMessage) to the object and
// method it was built to address, with one JSON object per permission joined by "|".
class IAndroidPlatform
{
public:
    virtual ~IAndroidPlatform() = default;

    // False where there is no Android: every Java call then fails.
    virtual bool IsSupported() const = 0;
    // The device's Android API level; 0 where there is no Android.
    virtual int ApiLevel() const = 0;
    // The application context's package name; empty where there is no Android.
    virtual std::string PackageName() const = 0;
    // The shared external storage ("/storage/emulated/0" on a phone); empty where there is none.
    virtual std::string ExternalStorageRoot() const = 0;

    // ---- The plug-in's entry points ----

    // "getPermissionStatus": the plug-in's status number for the permission.
    [[nodiscard]] virtual Result<int> GetPermissionStatus(std::string_view permission) = 0;
    // "requestPermission": shows the system's request; the answer comes later as a message.
    [[nodiscard]] virtual Result<void> RequestPermission(const std::vector<std::string>& permissions) = 0;
    // "shouldShowRequestPermissionRationale".
    [[nodiscard]] virtual Result<bool> ShouldShowRequestPermissionRationale(std::string_view permission) = 0;
    // "gotoAppSettings": opens the application's settings screen.
    [[nodiscard]] virtual Result<void> GotoAppSettings() = 0;
    // "showToast"; duration 0 is short, 1 long.
    [[nodiscard]] virtual Result<void> ShowToast(std::string_view message, int duration) = 0;
    // "share": the plug-in's text share sheet.
    [[nodiscard]] virtual Result<void> Share(std::string_view handline, std::string_view subject,
                                             std::string_view text) = 0;

    // ---- The engine's runtime permissions ----

    virtual bool HasUserAuthorizedPermission(std::string_view permission) = 0;
    // Shows the system's request when Android still asks; the application loses the input focus
    // while the dialog is up. No answer is reported: check again afterwards.
    virtual void RequestUserPermission(std::string_view permission) = 0;

    // ---- System services ----

    // "android.net.Uri" "fromFile": the plain file address of a path.
    [[nodiscard]] virtual Result<std::string> UriFromFile(std::string_view path) = 0;
    // "androidx.core.content.FileProvider" "getUriForFile" with the application context.
    [[nodiscard]] virtual Result<std::string> UriForFileProvider(std::string_view authority,
                                                                 std::string_view path) = 0;
    // Wraps the intent with "createChooser" (intent, title) and starts it from the activity.
    [[nodiscard]] virtual Result<void> StartChooser(const AndroidIntent& intent, std::string_view title) = 0;
    // "sendBroadcast" of the intent from the activity.
    [[nodiscard]] virtual Result<void> SendBroadcast(const AndroidIntent& intent) = 0;
};

// Where there is no Android (the desktop): reports the platform as not supported. Java calls fail
// with "Android is not supported on this platform", the runtime check answers false and a
// runtime request is only logged.
class UnsupportedAndroidPlatform final : public IAndroidPlatform
{
public:
    static constexpr std::string_view kNotSupported = "Android is not supported on this platform";

    bool IsSupported() const override { return false; }
    int ApiLevel() const override { return 0; }
    std::string PackageName() const override { return {}; }
    std::string ExternalStorageRoot() const override { return {}; }

    Result<int> GetPermissionStatus(std::string_view permission) override;
    Result<void> RequestPermission(const std::vector<std::string>& permissions) override;
    Result<bool> ShouldShowRequestPermissionRationale(std::string_view permission) override;
    Result<void> GotoAppSettings() override;
    Result<void> ShowToast(std::string_view message, int duration) override;
    Result<void> Share(std::string_view handline, std::string_view subject, std::string_view text) override;

    bool HasUserAuthorizedPermission(std::string_view permission) override;
    void RequestUserPermission(std::string_view permission) override;

    Result<std::string> UriFromFile(std::string_view path) override;
    Result<std::string> UriForFileProvider(std::string_view authority, std::string_view path) override;
    Result<void> StartChooser(const AndroidIntent& intent, std::string_view title) override;
    Result<void> SendBroadcast(const AndroidIntent& intent) override;
};

// The installed Android platform: the unsupported one until something else is installed. Any
// thread may ask; install and reset on the main thread, between frames.
class AndroidPlatform
{
public:
    [[nodiscard]] static std::shared_ptr<IAndroidPlatform> Get();
    static void Install(std::shared_ptr<IAndroidPlatform> platform);
    // Puts the unsupported platform back.
    static void Reset();
};

} // namespace engine
