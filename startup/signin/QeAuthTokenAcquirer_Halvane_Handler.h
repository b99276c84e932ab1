#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "lobby/StartupSeams.h"
#include "net/api/AuthProvider.h"
#include "startup/signin/AuthTokenAcquirer.h"
#include "startup/signin/NativeMethod.h"

#include <optional>
#include <string>

// The bridge to the publishing partner's sign-in library: one persistent scene object,
// "HalVane_Handler", that receives the library's sign-in reports (platform message "LoginResult"),
// keeps the partner account of the last sign-in and tells the game which provider is current:
// NONE until a partner sign-in has succeeded, then HALVANE_ANDROID. Main thread; the reports are
// delivered there by the platform message dispatch.
//
// No log line of the bridge carries the partner token, and the support-page address (which holds
// it) is never logged.
class QeAuthTokenAcquirer_Halvane_Handler final : public engine::Component
{
public:
    static constexpr const char* kObjectName = "HalVane_Handler";
    static constexpr const char* kLoginResult = "LoginResult";

    // Where the partner's support page lives and the game's short name in its query.
    struct SupportPageSettings
    {
        std::string schemeAndHost = "https://cs.halvane.example";
        std::string gameShortName = "vh";
    };
    static void ConfigureSupportPage(SupportPageSettings settings);

    // Makes the handler's object when there is none (it survives scene loads).
    static void Create();
    // Create, then the handler.
    static QeAuthTokenAcquirer_Halvane_Handler* p_instance();
    // The handler, or null, without making one.
    static QeAuthTokenAcquirer_Halvane_Handler* Existing() { return _instance.Get(); }
    // Puts the statics of the bridge back as a run starts (tests call it between cases).
    static void ResetStaticsForTests();

    // The provider of the current sign-in. Kept outside the instance, on the lobby's floor, so
    // that the session header, which reads it there, sees NONE before the handler exists.
    static inline AuthProvider& p_authProvider = StartupSeams::signInProvider;

    [[nodiscard]] bool p_isAuthenticated() const { return _isAuthenticated; }
    [[nodiscard]] const std::optional<NativeData>& p_nativeData() const { return _nativeData; }

    // Starts the partner's sign-in.
    void TryLogin();
    // The partner library's sign-in report: a JSON object with "result" ("0" signed out, "1"
    // signed in, "2" no action, "3" switched account), "customParams" and, for "1" and "3",
    // "userinfo". A text that is not such an object changes nothing.
    void LoginResult(std::string json);
    // Handles a serialised NativeMethod ("LoginSuccess", "SwitchSuccess", "LoadUserInfo",
    // "SaveUserInfo"); an unreadable message changes nothing.
    void OnLogin(const std::string& message);
    // Forgets the partner sign-in and the stored user numbers and returns to the start scene,
    // whose shorter sequence signs in again.
    void OnLogout();
    // Asks the partner library of the current provider to sign out; its "0" report follows.
    void Logout();
    void setCallback(AuthTokenAcquirer::AuthenticateCallback callback)
    {
        _authenticateCallback = std::move(callback);
    }
    // The partner's support-page address for the kept account (every appended value
    // percent-encoded); empty without one.
    [[nodiscard]] std::string getCsURL() const;

    const engine::NamedCallTable* NamedCalls() const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<QeAuthTokenAcquirer_Halvane_Handler> _instance;

    bool _isAuthenticated = false;
    std::optional<NativeData> _nativeData;
    // Stored for the interface's sake; nothing reads it.
    AuthTokenAcquirer::AuthenticateCallback _authenticateCallback;
};
