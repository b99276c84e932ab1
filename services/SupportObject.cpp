/*
 * Connects the game to the customer-support SDK and supplies the recording SDK used by tests.
 * CustomerSupportSdk holds the installed SDK in one shared slot; SupportObject takes its own
 * pointer from there when Init succeeds. Operations that need a started SDK use that pointer, and
 * most of them start it on demand through EnsureStarted. Unread counts, the delegate and
 * properties go through SharedInstance instead, so they work without a start. Unread answers come
 * back through the delegate into QePlayerInfo and the lobby's red dots.
 */
#include "services/SupportObject.h"

#include "core/QeLogger.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIInput.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"

#include <charconv>
#include <exception>
#include <optional>
#include <stdexcept>

// ---- Recording SDK ----

void RecordingCustomerSupportSdk::Install(const std::string& apiKey, const std::string& domain,
                                          const std::string& appId, const Config& config)
{
    std::string line = "Install " + apiKey + " " + domain + " " + appId;
    // Config is an ordered map, so the pairs come out sorted by key whatever order they were added
    // in, and a test can compare the whole line.
    for (const auto& [key, value] : config)
        line += " " + key + "=" + value;
    calls.push_back(std::move(line));
}

void RecordingCustomerSupportSdk::Login(const std::string& id, const std::string& name,
                                        const std::string& email)
{
    calls.push_back("Login " + id + " " + name + " " + email);
}

void RecordingCustomerSupportSdk::RequestUnreadMessagesCount(bool isAsync)
{
    calls.push_back(isAsync ? "RequestUnreadMessagesCount true" : "RequestUnreadMessagesCount false");
}

void RecordingCustomerSupportSdk::SetCampaignsDelegate(
    std::weak_ptr<ISupportCampaignsDelegate> campaignsDelegate)
{
    calls.emplace_back("SetCampaignsDelegate");
    _delegate = std::move(campaignsDelegate);
}

void RecordingCustomerSupportSdk::AddProperty(const std::string& key, bool value)
{
    calls.push_back("AddProperty " + key + (value ? " true" : " false"));
    // The map keeps only the last value for a key, while the call list keeps one line for each
    // call.
    properties[key] = value;
}

void RecordingCustomerSupportSdk::RegisterDeviceToken(const std::string& token)
{
    calls.push_back("RegisterDeviceToken " + token);
}

void RecordingCustomerSupportSdk::HandlePush(const std::map<std::string, std::string>& data)
{
    // The line holds only the call's name; the data itself goes to `pushes`, in the same order as
    // the HandlePush lines.
    calls.emplace_back("HandlePush");
    pushes.push_back(data);
}

void RecordingCustomerSupportSdk::ShowConversation(const std::vector<std::string>& tags)
{
    std::string line = "ShowConversation";
    for (const std::string& tag : tags)
        line += " " + tag;
    calls.push_back(std::move(line));
}

void RecordingCustomerSupportSdk::ShowFAQSection(const std::string& sectionPublishId)
{
    calls.push_back("ShowFAQSection " + sectionPublishId);
}

void RecordingCustomerSupportSdk::ShowSingleFAQ(const std::string& publishId)
{
    calls.push_back("ShowSingleFAQ " + publishId);
}

void RecordingCustomerSupportSdk::ShowAlertToRateApp(const std::string& storePage)
{
    calls.push_back("ShowAlertToRateApp " + storePage);
}

void RecordingCustomerSupportSdk::LogDebug(const std::string& tag, const std::string& message)
{
    // The throw comes before the line is added, so a failed log call leaves no trace in `calls`.
    if (failLog)
        throw std::runtime_error("support log unavailable");
    calls.push_back("LogDebug " + tag + " " + message);
}

void RecordingCustomerSupportSdk::LogError(const std::string& tag, const std::string& message)
{
    if (failLog)
        throw std::runtime_error("support log unavailable");
    calls.push_back("LogError " + tag + " " + message);
}

void RecordingCustomerSupportSdk::AnswerUnreadCount(int32_t count)
{
    // The locked pointer keeps the delegate's handle alive during the call; with no delegate, or
    // an expired one, the count is dropped.
    if (std::shared_ptr<ISupportCampaignsDelegate> target = _delegate.lock())
        target->didReceiveUnreadMessagesCount(count);
}

// ---- Where the SDK is found ----

namespace
{

// The slot is a function-local static, created on first use, so code that runs during static
// initialisation can already use it. It is returned by reference because Install and Reset write
// through it.
std::shared_ptr<ICustomerSupportSdk>& InstalledSdk()
{
    static std::shared_ptr<ICustomerSupportSdk> sdk;
    return sdk;
}

SupportObject::Settings& CurrentSettings()
{
    static SupportObject::Settings settings;
    return settings;
}

const char* LogTypeName(SupportObject::LogType type)
{
    switch (type)
    {
    case SupportObject::LogType::Error:
        return "Error";
    case SupportObject::LogType::Assert:
        return "Assert";
    case SupportObject::LogType::Warning:
        return "Warning";
    case SupportObject::LogType::Log:
        return "Log";
    case SupportObject::LogType::Exception:
        return "Exception";
    }
    // Reached only for a number cast to LogType that matches no enumerator.
    return "Log";
}

// The text of the first text input whose object carries the tag; none when there is no such input.
std::optional<std::string> TaggedInputText(const std::string& tag)
{
    // Inputs without an owner are skipped. If several inputs carry the tag, the first one in the
    // engine's search order wins.
    for (engine::ui::UIInput* input : engine::FindObjectsOfType<engine::ui::UIInput>())
        if (input->Owner() != nullptr && input->Owner()->Tag() == tag)
            return input->Value();
    return std::nullopt;
}

} // namespace

void CustomerSupportSdk::Install(std::shared_ptr<ICustomerSupportSdk> sdk)
{
    InstalledSdk() = std::move(sdk);
}

std::shared_ptr<ICustomerSupportSdk> CustomerSupportSdk::Instance()
{
    return InstalledSdk();
}

// The reference does not keep the SDK alive: Install or Reset may destroy the object behind it, so
// use it at once and do not store it.
ICustomerSupportSdk& CustomerSupportSdk::SharedInstance()
{
    static NullCustomerSupportSdk none;
    return InstalledSdk() ? *InstalledSdk() : none;
}

void CustomerSupportSdk::Reset()
{
    InstalledSdk().reset();
}

// ---- SupportObject ----

void SupportObject::Configure(Settings settings)
{
    // Call this before the SDK starts: the key, domain and app id are read once, in Init. The push
    // origin and the store page are read at each use, so later changes to those two do take
    // effect.
    CurrentSettings() = std::move(settings);
}

const SupportObject::Settings& SupportObject::GetSettings()
{
    return CurrentSettings();
}

ICustomerSupportSdk::Config SupportObject::InstallConfig()
{
    return {{"notificationIcon", "vh_noti_icon"},
            {"largeNotificationIcon", "vh_large_noti_icon"},
            {"enableInAppNotification", "yes"}};
}

// Each early return leaves `_sdk` as it was. After a failed attempt it is still null, so the next
// operation that needs the SDK tries again; after a success the second check prevents another
// Install.
void SupportObject::Init()
{
    QeLogger::Debug("[SupportObject.Init] start");
    const std::shared_ptr<engine::IDevice> device = engine::Services::Device();
    if (device == nullptr || !device->IsMobilePlatform())
    {
        QeLogger::Debug("[SupportObject.Init] not a mobile platform");
        return;
    }
    if (_sdk != nullptr)
    {
        QeLogger::Debug("[SupportObject.Init] already started");
        return;
    }
    std::shared_ptr<ICustomerSupportSdk> sdk = CustomerSupportSdk::Instance();
    if (sdk == nullptr)
    {
        QeLogger::LogError("[SupportObject.Init] the support SDK gave no instance");
        return;
    }
    const Settings& settings = GetSettings();
    sdk->Install(settings.apiKey, settings.domain, settings.appId, InstallConfig());
    // Set only after Install has returned, so an Install that throws leaves the object unstarted.
    _sdk = std::move(sdk);
    QeLogger::Debug("[SupportObject.Init] installed");
}

// Init reports nothing itself, so success is read from `_sdk` afterwards. On a non-mobile platform
// this runs Init's checks again on each call and returns false.
bool SupportObject::EnsureStarted()
{
    if (_sdk == nullptr)
        Init();
    return _sdk != nullptr;
}

void SupportObject::SetUserInfo(const std::string& id, const std::string& name, const std::string& email)
{
    if (!EnsureStarted())
        return;
    QeLogger::Debug("[SupportObject.SetUserInfo] id = {0}, name = {1}, email = {2}", id, name, email);
    _sdk->Login(id, name, email);
}

// Does not start the SDK. With none installed the null SDK takes the request and no answer
// follows.
void SupportObject::RequestUnreadMessagesCount(bool isAsync)
{
    CustomerSupportSdk::SharedInstance().RequestUnreadMessagesCount(isAsync);
}

void SupportObject::SetCampaignsDelegate()
{
    // The empty deleter matters: a plain shared_ptr would delete the singleton when the handle
    // goes. The handle is a member because the SDK keeps only a weak pointer, and a local one
    // would expire as soon as this method returned.
    if (_delegateHandle == nullptr)
        // Not an owner: the singleton outlives every use the SDK makes of the handle.
        _delegateHandle = std::shared_ptr<ISupportCampaignsDelegate>(this, [](ISupportCampaignsDelegate*) {});
    CustomerSupportSdk::SharedInstance().SetCampaignsDelegate(_delegateHandle);
}

void SupportObject::AddProperty(const std::string& key, bool value)
{
    CustomerSupportSdk::SharedInstance().AddProperty(key, value);
}

void SupportObject::RegisterDeviceToken(const std::string& token)
{
    // A token that arrives before the start is not kept, and this call does not start the SDK.
    // Call RegisterForPush, or another operation that starts it, first.
    if (_sdk != nullptr)
        _sdk->RegisterDeviceToken(token);
}

void SupportObject::RegisterForPush()
{
    (void)EnsureStarted();
}

void SupportObject::HandlePushNotification(const std::map<std::string, std::string>& data)
{
    if (_sdk == nullptr)
        return;
    // A push without an origin, or with a different one, is ignored. The comparison is exact: with
    // the default setting "helpdesk" passes and "Helpdesk" does not.
    const auto origin = data.find("origin");
    if (origin == data.end() || origin->second != GetSettings().pushOrigin)
        return;
    std::map<std::string, std::string> copy;
    for (const auto& [key, value] : data)
        copy.emplace(key, value);
    _sdk->HandlePush(copy);
}

void SupportObject::onShowFAQsClick()
{
    if (EnsureStarted())
        _sdk->ShowFAQs();
}

void SupportObject::onShowConversationClick()
{
    if (EnsureStarted())
        _sdk->ShowConversation({});
}

void SupportObject::onShowConversationClick(const std::string& tag)
{
    if (EnsureStarted())
        _sdk->ShowConversation({tag});
}

void SupportObject::onShowFAQSection(const std::string& sectionPublishId)
{
    if (!EnsureStarted())
        return;
    // An unknown or malformed id may make the SDK throw; the error is logged here so that it does
    // not reach the button's handler.
    try
    {
        _sdk->ShowFAQSection(sectionPublishId);
    }
    catch (const std::exception& error)
    {
        QeLogger::LogError("[SupportObject.onShowFAQSection] " + std::string(error.what()));
    }
}

void SupportObject::OnShowSingleFAQ(const std::string& publishId)
{
    if (!EnsureStarted())
        return;
    try
    {
        _sdk->ShowSingleFAQ(publishId);
    }
    catch (const std::exception& error)
    {
        QeLogger::LogError("[SupportObject.OnShowSingleFAQ] " + std::string(error.what()));
    }
}

// Writes `id` only on success, so callers must check the result before using it.
bool SupportObject::ReadShortId(const std::string& text, const char* caller, std::string& id)
{
    int16_t number = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and accepts no plus sign, and `last` must reach the end of the
    // text. "42" and "-7" pass; "12a" stops at the "a", " 5" and "+5" do not parse, and "32768" is
    // out of range for int16_t.
    const auto [last, status] = std::from_chars(text.data(), end, number);
    if (text.empty() || status != std::errc() || last != end)
    {
        QeLogger::LogError(std::string("[SupportObject.") + caller + "] not a 16-bit whole number: " + text);
        return false;
    }
    // The id is rebuilt from the number, which drops leading zeros: "007" becomes "7".
    id = std::to_string(number);
    return true;
}

void SupportObject::onShowFAQSectionClick()
{
    std::string id;
    // A missing input is treated as empty text, which ReadShortId refuses and logs, so nothing
    // opens.
    if (ReadShortId(TaggedInputText("faq_section_id").value_or(""), "onShowFAQSectionClick", id))
        onShowFAQSection(id);
}

void SupportObject::onShowFAQClick()
{
    std::string id;
    if (ReadShortId(TaggedInputText("faq_id").value_or(""), "onShowFAQClick", id))
        OnShowSingleFAQ(id);
}

void SupportObject::onShowReviewReminderClick()
{
    // The prompt appears only if the SDK is already running; unlike the help screens, it does not
    // start it.
    if (_sdk != nullptr)
        _sdk->ShowAlertToRateApp(GetSettings().storePage);
}

// Forwards an engine log entry to the support SDK, starting it if needed. A failure of the SDK's
// log is caught and reported to the game's log, so it does not escape into the code that was
// logging.
void SupportObject::logCallback(const std::string& condition, const std::string& stackTrace, LogType logType)
{
    if (!EnsureStarted())
        return;
    try
    {
        // An exception becomes two error lines, the message and then the call stack. Other types,
        // Error included, become one debug line tagged with the type's name, and their stack trace
        // is not sent.
        if (logType == LogType::Exception)
        {
            _sdk->LogError("Exception", condition);
            _sdk->LogError("Callstack", stackTrace);
        }
        else
        {
            _sdk->LogDebug(LogTypeName(logType), condition);
        }
    }
    catch (const std::exception& error)
    {
        QeLogger::LogError("[SupportObject.logCallback] " + std::string(error.what()));
    }
}

void SupportObject::didReceiveUnreadMessagesCount(int32_t count)
{
    // The count is stored before the redraw, so the refreshed dots can already read the new value.
    QePlayerInfo::Instance().p_supportNotiCount = count;
    AccountSeams::Screens().RefreshLobbyRedDots();
}
