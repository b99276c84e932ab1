/*
 * Obtains permissions along two roads. The accounts request goes through the plug-in bridge, whose
 * answer arrives later by subscription and is handed to the stored callback. The storage request
 * runs as a routine that asks the platform for one permission after another and calls its own copy
 * of the callback at the end. OnAwakeSingleton has to subscribe before a bridge answer can be
 * heard, and OnDestroySingleton ends that subscription.
 */
#include "core/TessPermissionChecker.h"

#include "core/QeLogger.h"
#include "engine/platform/AndroidPlatform.h"
#include "engine/runtime/Runtime.h"

bool TessPermissionChecker::HasPermission(std::string_view permission) const
{
    return engine::AndroidPlatform::Get()->HasUserAuthorizedPermission(permission);
}

void TessPermissionChecker::RequestPermission(std::string_view permission)
{
    engine::AndroidPlatform::Get()->RequestUserPermission(permission);
}

bool TessPermissionChecker::HasPermission_Accounts() const
{
    return TessAndroidLibsBridge::Instance()->GetAndroidPermissionStatus(
               TessAndroidPermissions::GET_ACCOUNTS) ==
           TessAndroidPermissions::StatusResponse::PERMISSION_RESPONSE_GRANTED;
}

void TessPermissionChecker::AskPermission_Accounts(std::function<void(bool)> cb)
{
    // Stored before the request goes out, because OnPermissionCallback finds its receiver only
    // here.
    callback = std::move(cb);
    if (!TessAndroidLibsBridge::Instance()->RequestAndroidPermissions(
            {std::string(TessAndroidPermissions::GET_ACCOUNTS)}))
    {
        // No answer will come; the caller must not wait for one.
        if (callback)
            callback(false);
    }
}

bool TessPermissionChecker::HasPermission_ReadAndWrite() const
{
    return HasPermission(TessAndroidPermissions::READ_EXTERNAL_STORAGE) &&
           HasPermission(TessAndroidPermissions::WRITE_EXTERNAL_STORAGE);
}

void TessPermissionChecker::AskPermission_ReadAndWrite(std::function<void(bool)> cb)
{
    // Copied, not moved, because the routine below needs the function too. The routine reports to
    // its own copy, so replacing the stored callback meanwhile does not redirect its outcome.
    callback = cb;
    StartRoutine(RequestPermissions({std::string(TessAndroidPermissions::READ_EXTERNAL_STORAGE),
                                     std::string(TessAndroidPermissions::WRITE_EXTERNAL_STORAGE)},
                                    std::move(cb)));
}

// Takes its arguments by value because the routine goes on after the caller has returned;
// references to the caller's temporaries would dangle at the first wait.
engine::Routine TessPermissionChecker::RequestPermissions(std::vector<std::string> permissions,
                                                          std::function<void(bool)> cb)
{
    // One refusal turns this false for good, yet the loop goes on to ask for the rest: refused
    // then granted gives false. An empty list gives true.
    bool outcome = true;
    for (const std::string& permission : permissions)
    {
        if (HasPermission(permission))
        {
            QeLogger::Log("has permission " + permission);
            continue;
        }
        RequestPermission(permission);
        // The request itself brings no answer, so the permission is checked again only after this
        // wait.
        co_await Wait();
        if (HasPermission(permission))
            QeLogger::Log("has permission " + permission);
        else
        {
            QeLogger::Log("no permission " + permission);
            outcome = false;
        }
    }
    // Keeps the callback out of the frame in which the last check was made, even when everything
    // was already granted and nothing had to be asked.
    co_await engine::NextFrame{};
    if (cb)
        cb(outcome);
}

engine::Routine TessPermissionChecker::Wait()
{
    // The pause lets the system dialog take the focus first; a focus test made at once could pass
    // before the dialog has appeared.
    co_await engine::WaitForSeconds{1.0};
    // Named: GCC 12 destroys a temporary wait twice when it holds at once.
    const engine::WaitUntil untilFocused{[] { return engine::Runtime::Instance().HasApplicationFocus(); }};
    co_await untilFocused;
}

void TessPermissionChecker::OnPermissionCallback(
    const std::vector<AndroidPermissionRequestResult>& requestResults)
{
    if (!callback)
    {
        QeLogger::Log("callback is null");
        return;
    }
    // Stays false for an empty list, so the receiver still gets an answer.
    bool outcome = false;
    if (requestResults.empty())
        QeLogger::Log("result is zeor");
    else
    {
        outcome = requestResults.front().Status() ==
                  TessAndroidPermissions::NativeAndroidPermissionStatus::PERMISSION_GRANTED;
        QeLogger::Log(outcome ? "permission success" : "permission failed");
    }
    // A copy: the callback may start a new request, which replaces the stored one.
    const std::function<void(bool)> receiver = callback;
    receiver(outcome);
}

void TessPermissionChecker::OnAwakeSingleton()
{
    engine::DontDestroyOnLoad(Owner());
    _subscription = TessAndroidLibsBridge::OnAndroidPermissionCallback.Add(
        [self = engine::Ref<TessPermissionChecker>(this)](
            const std::vector<AndroidPermissionRequestResult>& results)
        {
            if (TessPermissionChecker* checker = self.Get())
                checker->OnPermissionCallback(results);
        });
}

void TessPermissionChecker::OnDestroySingleton()
{
    _subscription.Cancel();
}
