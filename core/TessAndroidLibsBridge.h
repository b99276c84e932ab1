#pragma once

#include "core/SingletonSceneObject.h"
#include "core/TessAndroidPermissions.h"
#include "engine/runtime/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One permission of a plug-in answer, read from a JSON object with the keys "Permission" (text)
// and "RawStatus" (a whole number).
struct AndroidPermissionRequestResult
{
    std::string Permission;
    int32_t RawStatus = 0;
    // Set by the bridge: the request was denied and Android will not show it again. Not read.
    bool NeverAskAgain = false;

    TessAndroidPermissions::NativeAndroidPermissionStatus Status() const
    {
        return static_cast<TessAndroidPermissions::NativeAndroidPermissionStatus>(RawStatus);
    }

    // The result of one JSON object; none (with the reason in `error`) when the text is not an
    // object with those two keys of those kinds.
    static std::optional<AndroidPermissionRequestResult> FromJson(std::string_view json, std::string& error);
};

using AndroidPermissionHandler = std::function<void(const std::vector<AndroidPermissionRequestResult>&)>;

// The subscribers of the plug-in's permission answers (TessAndroidLibsBridge's
// OnAndroidPermissionCallback). Adding and removing may happen on any thread; a raise runs on the
// main thread over a snapshot, skipping handlers removed during it.
class AndroidPermissionEvent
{
public:
    // The handler stays subscribed while the token lives.
    engine::Subscription Add(AndroidPermissionHandler handler);
    // Drops every subscriber (their tokens then do nothing).
    void Clear();
    bool Empty() const;
    size_t Count() const;
    void Raise(const std::vector<AndroidPermissionRequestResult>& results) const;

private:
    struct Entry
    {
        uint64_t id;
        std::shared_ptr<AndroidPermissionHandler> handler;
    };
    mutable std::mutex _mutex;
    uint64_t _nextId = 0;
    std::vector<Entry> _entries;
};

// The one gateway to the studio's Android plug-in and the few Android services the game uses
// (toast, text and image share, the media scanner, the application's settings). Found in the
// scene or made on first use as an object named "TessAndroidLibsBridge", the name the plug-in
// sends its answers to. Main thread only, except the event's Add and Clear.
class TessAndroidLibsBridge : public SingletonSceneObject<TessAndroidLibsBridge>
{
public:
    // The plug-in's activity class, whose static field "activity" holds the running activity, and
    // its class of static entry points.
    static constexpr std::string_view ROOT_ACTIVITY_NAME = "com.tessivar.utils.TessMainActivity";
    static constexpr std::string_view NATIVE_INTERFACE_CLASSNAME = "com.tessivar.utils.NativeInterface";
    // The public picture folder below the external storage, where MoveFile puts saved images.
    static constexpr std::string_view GALLERY_FOLDER = "/DCIM/Varnholt";

    enum class ToastDuration
    {
        SHORT = 0,
        LONG = 1,
    };

    static inline AndroidPermissionEvent OnAndroidPermissionCallback;

    TessAndroidPermissions::StatusResponse GetAndroidPermissionStatus(std::string_view permission) const;
    // The answer arrives later as AndroidPermissionCallback. False (logged) when the request could
    // not be made.
    [[nodiscard]] bool RequestAndroidPermissions(const std::vector<std::string>& permissions) const;
    void GotoAppSettings();
    void ShowToast(const std::string& message, ToastDuration duration);
    void Share(const std::string& handline, const std::string& subject, const std::string& text);
    // Opens the share sheet for one image file; a path that does not exist still opens it, without
    // the file.
    void Share_Image(const std::string& title, const std::string& path);
    // Moves a saved image into the public picture folder under `imageName`, has the media scanner
    // index it, then calls cb. When the move fails (the folder cannot be made, a file of that name
    // is there already, the source is missing) the failure is logged and cb is not called.
    void MoveFile(const std::string& fromPath, const std::string& imageName, std::function<void()> cb);
    // The plug-in's answer to a permission request: one JSON object per permission joined by "|".
    // Pieces that cannot be read are logged and left out; the rest reach the subscribers in order.
    void AndroidPermissionCallback(std::string jsonMsg);

    // The folder MoveFile moves images to ("/storage/emulated/0/DCIM/Varnholt" on a phone); empty
    // where there is no external storage.
    static std::string GalleryFolder();

    const TessAndroidPermissions* Permissions() const { return _permissions.get(); }

    const engine::NamedCallTable* NamedCalls() const override;

protected:
    // These take the place of the singleton base's: waking makes the permissions object and
    // registers nothing (the instance is registered when Instance is first read); destroying a
    // bridge drops every subscriber of the permission answers.
    void Awake() override;
    void OnDestroy() override;

private:
    const TessAndroidPermissions& Perms() const;

    std::unique_ptr<TessAndroidPermissions> _permissions;
};
