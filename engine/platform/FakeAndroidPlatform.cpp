/*
 * Simulates Android's permission dialogs and system services in memory for tests. The platform
 * calls implemented here go through Record first, which logs them and uses up a scripted failure.
 * Permission calls then find their entry through State, and requests change it through Ask.
 * RequestPermission reports its outcome as a posted message, while RequestUserPermission reports
 * nothing and may wait for ClosePermissionDialogs. There is no locking, so use it from the main
 * thread only.
 */
#include "engine/platform/FakeAndroidPlatform.h"

#include "engine/platform/PlatformMessage.h"
#include "engine/runtime/Runtime.h"

#include <nlohmann/json.hpp>

namespace engine
{

std::ostream& operator<<(std::ostream& out, const AndroidCall& call)
{
    out << call.method << '(';
    for (size_t i = 0; i < call.args.size(); ++i)
        out << (i > 0 ? ", " : "") << '"' << call.args[i] << '"';
    return out << ')';
}

FakeAndroidPlatform::FakeAndroidPlatform() = default;

void FakeAndroidPlatform::AnswerTo(std::string objectName, std::string method)
{
    _answerObject = std::move(objectName);
    _answerMethod = std::move(method);
}

// Changes the grant alone. A permission once refused with "don't ask again" stays that way after a
// later SetGranted(false).
void FakeAndroidPlatform::SetGranted(const std::string& permission, bool granted)
{
    State(permission).granted = granted;
}

void FakeAndroidPlatform::SetUserReply(const std::string& permission, UserReply reply)
{
    State(permission).reply = reply;
}

void FakeAndroidPlatform::SetRationale(const std::string& permission, bool rationale)
{
    State(permission).rationale = rationale;
}

void FakeAndroidPlatform::SetStatusAnswer(const std::string& permission, int status)
{
    State(permission).statusAnswer = status;
}

// The name must be the recorded one, such as "Uri.fromFile". Adding the same name twice makes the
// next two calls fail.
void FakeAndroidPlatform::FailCall(std::string method)
{
    _failing.insert(std::move(method));
}

void FakeAndroidPlatform::ClosePermissionDialogs()
{
    // The list is emptied first, so a request made in reaction to the focus change starts a new
    // list instead of altering the one being walked.
    const std::vector<std::string> held = std::exchange(_heldDialogs, {});
    for (const std::string& permission : held)
        Ask(State(permission));
    // Focus returns after the replies are applied, so a game that checks its permissions on
    // regaining focus sees the outcome. With nothing held, the focus is left alone.
    if (!held.empty())
        Runtime::Instance().SetApplicationFocus(true);
}

std::vector<AndroidCall> FakeAndroidPlatform::CallsOf(std::string_view method) const
{
    std::vector<AndroidCall> result;
    for (const AndroidCall& call : _calls)
    {
        if (call.method == method)
            result.push_back(call);
    }
    return result;
}

// Unlike HasUserAuthorizedPermission, this neither records a call nor creates an entry for an
// unknown permission.
bool FakeAndroidPlatform::IsGranted(const std::string& permission) const
{
    auto found = _permissions.find(permission);
    return found != _permissions.end() && found->second.granted;
}

Result<void> FakeAndroidPlatform::Record(std::string method, std::vector<std::string> args)
{
    // Recorded before the failure check, so failed calls show up in Calls too. The name is copied,
    // not moved, because the lookup below still needs it.
    _calls.push_back({method, std::move(args)});
    auto failing = _failing.find(method);
    if (failing == _failing.end())
        return {};
    // Erasing by iterator removes one entry; erasing by name would drop every failure scripted for
    // that method.
    _failing.erase(failing);
    return Error("java.lang.NoSuchMethodError: " + method);
}

// Creates a default entry on first use. The reference stays valid when other permissions are
// added, because a std::map does not move its elements.
FakeAndroidPlatform::PermissionState& FakeAndroidPlatform::State(std::string_view permission)
{
    auto found = _permissions.find(permission);
    if (found == _permissions.end())
        found = _permissions.emplace(std::string(permission), PermissionState{}).first;
    return found->second;
}

// Deny sets the rationale, so the status becomes 1. A following DenyDontAskAgain clears it and
// sets neverAsk, so the status becomes 2, and from then on even a scripted Grant has no effect
// here.
void FakeAndroidPlatform::Ask(PermissionState& state)
{
    if (state.granted || state.neverAsk)
        return;
    switch (state.reply)
    {
    case UserReply::Grant:
        state.granted = true;
        state.rationale = false;
        break;
    case UserReply::Deny:
        state.rationale = true;
        break;
    case UserReply::DenyDontAskAgain:
        state.rationale = false;
        state.neverAsk = true;
        break;
    }
}

Result<int> FakeAndroidPlatform::GetPermissionStatus(std::string_view permission)
{
    VH_TRY(Record("getPermissionStatus", {std::string(permission)}));
    const PermissionState& state = State(permission);
    // A scripted status wins over everything, and a grant wins over a rationale.
    if (state.statusAnswer)
        return *state.statusAnswer;
    if (state.granted)
        return kStatusGranted;
    return state.rationale ? kStatusProvideRationale : kStatusCanRequest;
}

Result<void> FakeAndroidPlatform::RequestPermission(const std::vector<std::string>& permissions)
{
    VH_TRY(Record("requestPermission", permissions));
    std::string answer;
    for (const std::string& permission : permissions)
    {
        PermissionState& state = State(permission);
        Ask(state);
        // For A granted and B denied the text is
        // {"Permission":"A","RawStatus":0}|{"Permission":"B","RawStatus":-1}. An empty list gives
        // an empty answer, which is still recorded and sent.
        if (!answer.empty())
            answer += '|';
        answer += nlohmann::json{{"Permission", permission}, {"RawStatus", state.granted ? 0 : -1}}.dump();
    }
    _answers.push_back(answer);
    if (!_answerObject.empty())
        PostPlatformMessage(_answerObject, _answerMethod, answer);
    return {};
}

Result<bool> FakeAndroidPlatform::ShouldShowRequestPermissionRationale(std::string_view permission)
{
    VH_TRY(Record("shouldShowRequestPermissionRationale", {std::string(permission)}));
    return State(permission).rationale;
}

Result<void> FakeAndroidPlatform::GotoAppSettings()
{
    return Record("gotoAppSettings", {});
}

Result<void> FakeAndroidPlatform::ShowToast(std::string_view message, int duration)
{
    return Record("showToast", {std::string(message), std::to_string(duration)});
}

Result<void> FakeAndroidPlatform::Share(std::string_view handline, std::string_view subject,
                                        std::string_view text)
{
    return Record("share", {std::string(handline), std::string(subject), std::string(text)});
}

// A bool has no room for an error, so a failure scripted for this name is used up and the stored
// grant is answered anyway.
bool FakeAndroidPlatform::HasUserAuthorizedPermission(std::string_view permission)
{
    (void)Record("HasUserAuthorizedPermission", {std::string(permission)});
    return State(permission).granted;
}

void FakeAndroidPlatform::RequestUserPermission(std::string_view permission)
{
    (void)Record("RequestUserPermission", {std::string(permission)});
    PermissionState& state = State(permission);
    // Only a request that would show a dialog is held. For a granted or never-ask permission Ask
    // returns at once, and the focus stays where it is.
    if (!_holdDialogs || state.granted || state.neverAsk)
    {
        Ask(state);
        return;
    }
    _heldDialogs.emplace_back(permission);
    Runtime::Instance().SetApplicationFocus(false);
}

Result<std::string> FakeAndroidPlatform::UriFromFile(std::string_view path)
{
    VH_TRY(Record("Uri.fromFile", {std::string(path)}));
    return "file://" + std::string(path);
}

Result<std::string> FakeAndroidPlatform::UriForFileProvider(std::string_view authority, std::string_view path)
{
    VH_TRY(Record("FileProvider.getUriForFile", {std::string(authority), std::string(path)}));
    return "content://" + std::string(authority) + "/files" + std::string(path);
}

Result<void> FakeAndroidPlatform::StartChooser(const AndroidIntent& intent, std::string_view title)
{
    // Recorded as "startActivity", which is the name to give CallsOf and FailCall.
    return Record("startActivity", {IntentText(intent), std::string(title)});
}

Result<void> FakeAndroidPlatform::SendBroadcast(const AndroidIntent& intent)
{
    return Record("sendBroadcast", {IntentText(intent)});
}

// The three separators are there even for empty parts: action "SEND" with type "text/plain" alone
// gives "SEND|text/plain||". An absent stream and an empty one look the same.
std::string FakeAndroidPlatform::IntentText(const AndroidIntent& intent)
{
    return intent.action + "|" + intent.type + "|" + intent.data + "|" + intent.extraStream.value_or("");
}

// The previous platform is fetched before the fake is installed; the other way round, the
// destructor would put the fake back.
ScopedFakeAndroidPlatform::ScopedFakeAndroidPlatform()
    : _previous(AndroidPlatform::Get()), _fake(std::make_shared<FakeAndroidPlatform>())
{
    AndroidPlatform::Install(_fake);
}

// Nested scopes must end in reverse order, or an outer fake is installed again after its own scope
// has ended.
ScopedFakeAndroidPlatform::~ScopedFakeAndroidPlatform()
{
    AndroidPlatform::Install(_previous);
}

} // namespace engine
