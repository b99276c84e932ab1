#pragma once

#include "core/SingletonSceneObject.h"
#include "core/TessAndroidLibsBridge.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Asks for Android runtime permissions and reports a yes or no to a callback. One request at a
// time: a new Ask replaces the stored callback, requests are not queued. Found or made on first
// use; its object survives scene loads. Main thread.
class TessPermissionChecker : public SingletonSceneObject<TessPermissionChecker>
{
public:
    // The receiver of the last request's outcome. It stays stored and hears every later plug-in
    // answer until a new request replaces it.
    std::function<void(bool)> callback;

    // The platform's runtime-permission check and request (no answer is awaited).
    bool HasPermission(std::string_view permission) const;
    void RequestPermission(std::string_view permission);

    // Whether the plug-in reports GET_ACCOUNTS as granted.
    bool HasPermission_Accounts() const;
    // Requests GET_ACCOUNTS through the plug-in; the outcome comes through OnPermissionCallback.
    // When the request cannot be made at all, the callback hears false at once.
    void AskPermission_Accounts(std::function<void(bool)> cb);

    // Whether both storage permissions pass the platform's check.
    bool HasPermission_ReadAndWrite() const;
    // Runs RequestPermissions for READ_EXTERNAL_STORAGE and WRITE_EXTERNAL_STORAGE with cb.
    void AskPermission_ReadAndWrite(std::function<void(bool)> cb);

    // Checks each permission in order, requests those that fail and checks them again once the
    // system's dialog has closed (Wait); the outcome is true when every one passes. A frame later
    // the outcome goes to cb.
    engine::Routine RequestPermissions(std::vector<std::string> permissions, std::function<void(bool)> cb);
    // One second, then until the application has the input focus again.
    engine::Routine Wait();

    // The bridge's permission answers: the outcome follows the first result only; an empty list is
    // a no.
    void OnPermissionCallback(const std::vector<AndroidPermissionRequestResult>& requestResults);

protected:
    void OnAwakeSingleton() override;
    void OnDestroySingleton() override;

private:
    engine::Subscription _subscription;
};
