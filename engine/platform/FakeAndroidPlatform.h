#pragma once

#include "engine/platform/AndroidPlatform.h"

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// One call the game made of the platform, with its arguments as texts.
struct AndroidCall
{
    std::string method;
    std::vector<std::string> args;

    friend bool operator==(const AndroidCall&, const AndroidCall&) = default;
    // "method(arg, arg)", for test messages.
    friend std::ostream& operator<<(std::ostream& out, const AndroidCall& call);
};

// An Android platform for tests: it records every call, keeps a permission state per permission
// as Android does, and answers the plug-in's permission requests as the plug-in would, with one
// JSON object {"Permission": name, "RawStatus": 0 or -1} per permission joined by "|", posted as a
// platform message to the receiver set with AnswerTo (delivered at the start of the next frame).
//
// Permissions start not granted, never asked. What the user answers a request is scripted per
// permission (SetUserReply; Deny by default). A denial makes the rationale query answer true; a
// denial with "don't ask again" makes it answer false and later requests are refused without a
// dialog. The plug-in's status answers 0 when granted, 1 when a rationale should be shown and 2
// otherwise, unless scripted (SetStatusAnswer).
class FakeAndroidPlatform final : public IAndroidPlatform
{
public:
    enum class UserReply
    {
        Grant,
        Deny,
        DenyDontAskAgain,
    };

    // The plug-in's status numbers this fake answers.
    static constexpr int kStatusGranted = 0;
    static constexpr int kStatusProvideRationale = 1;
    static constexpr int kStatusCanRequest = 2;

    FakeAndroidPlatform();

    // ---- Scripting ----

    void SetApiLevel(int level) { _apiLevel = level; }
    void SetPackageName(std::string name) { _packageName = std::move(name); }
    void SetExternalStorageRoot(std::string root) { _storageRoot = std::move(root); }
    // The object and method the plug-in's permission answers go to; none (answers only recorded)
    // until set.
    void AnswerTo(std::string objectName, std::string method);

    void SetGranted(const std::string& permission, bool granted);
    void SetUserReply(const std::string& permission, UserReply reply);
    // What the rationale query answers for the permission until its next request.
    void SetRationale(const std::string& permission, bool rationale);
    // What "getPermissionStatus" answers for the permission, whatever its state.
    void SetStatusAnswer(const std::string& permission, int status);
    // The next call of that method name (as recorded) fails as a Java exception would; once per
    // FailCall.
    void FailCall(std::string method);
    // While held, a runtime request that shows a dialog takes the application's input focus until
    // ClosePermissionDialogs, which applies the replies and gives the focus back. Not held (the
    // default), the reply applies at once and the focus is not touched.
    void SetHoldDialogs(bool hold) { _holdDialogs = hold; }
    void ClosePermissionDialogs();

    // ---- What happened ----

    const std::vector<AndroidCall>& Calls() const { return _calls; }
    // The recorded calls of one method, in order.
    std::vector<AndroidCall> CallsOf(std::string_view method) const;
    // Every permission answer the plug-in sent, in order.
    const std::vector<std::string>& SentAnswers() const { return _answers; }
    bool IsGranted(const std::string& permission) const;
    void ClearCalls() { _calls.clear(); }

    // ---- IAndroidPlatform ----

    bool IsSupported() const override { return true; }
    int ApiLevel() const override { return _apiLevel; }
    std::string PackageName() const override { return _packageName; }
    std::string ExternalStorageRoot() const override { return _storageRoot; }

    Result<int> GetPermissionStatus(std::string_view permission) override;
    Result<void> RequestPermission(const std::vector<std::string>& permissions) override;
    Result<bool> ShouldShowRequestPermissionRationale(std::string_view permission) override;
    Result<void> GotoAppSettings() override;
    Result<void> ShowToast(std::string_view message, int duration) override;
    Result<void> Share(std::string_view handline, std::string_view subject, std::string_view text) override;

    bool HasUserAuthorizedPermission(std::string_view permission) override;
    void RequestUserPermission(std::string_view permission) override;

    // "file://" followed by the path; "content://" + authority + "/files" + path for the provider.
    Result<std::string> UriFromFile(std::string_view path) override;
    Result<std::string> UriForFileProvider(std::string_view authority, std::string_view path) override;
    Result<void> StartChooser(const AndroidIntent& intent, std::string_view title) override;
    Result<void> SendBroadcast(const AndroidIntent& intent) override;

    // The text of an intent as calls record it: "action|type|data|stream".
    static std::string IntentText(const AndroidIntent& intent);

private:
    struct PermissionState
    {
        bool granted = false;
        bool rationale = false;
        bool neverAsk = false;
        UserReply reply = UserReply::Deny;
        std::optional<int> statusAnswer;
    };

    // Records the call; an error when the call was scripted to fail.
    Result<void> Record(std::string method, std::vector<std::string> args);
    PermissionState& State(std::string_view permission);
    // Shows the dialog for the permission (unless Android no longer asks) and applies the reply.
    void Ask(PermissionState& state);

    int _apiLevel = 30;
    std::string _packageName = "com.example.app";
    std::string _storageRoot = "/storage/emulated/0";
    std::string _answerObject;
    std::string _answerMethod;
    bool _holdDialogs = false;
    std::vector<std::string> _heldDialogs;
    std::map<std::string, PermissionState, std::less<>> _permissions;
    std::multiset<std::string, std::less<>> _failing;
    std::vector<AndroidCall> _calls;
    std::vector<std::string> _answers;
};

// Installs a FakeAndroidPlatform for its lifetime and puts back what was installed before.
class ScopedFakeAndroidPlatform
{
public:
    ScopedFakeAndroidPlatform();
    ~ScopedFakeAndroidPlatform();
    ScopedFakeAndroidPlatform(const ScopedFakeAndroidPlatform&) = delete;
    ScopedFakeAndroidPlatform& operator=(const ScopedFakeAndroidPlatform&) = delete;

    FakeAndroidPlatform& operator*() const { return *_fake; }
    FakeAndroidPlatform* operator->() const { return _fake.get(); }

private:
    std::shared_ptr<IAndroidPlatform> _previous;
    std::shared_ptr<FakeAndroidPlatform> _fake;
};

} // namespace engine
