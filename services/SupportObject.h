#pragma once

#include "core/QeSingleton.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What the customer-support SDK tells its campaign delegate.
class ISupportCampaignsDelegate
{
public:
    virtual ~ISupportCampaignsDelegate() = default;
    virtual void didReceiveUnreadMessagesCount(int32_t count) = 0;
    virtual void sessionBegan() = 0;
    virtual void sessionEnded() = 0;
};

// The outside customer-support SDK (help articles, conversations with support staff, unread
// counts, support pushes). Its screens, counting and push handling are its own; the game relies
// only on these calls. Main thread only; the SDK answers its delegate on the main thread.
class ICustomerSupportSdk
{
public:
    using Config = std::map<std::string, std::string>;

    virtual ~ICustomerSupportSdk() = default;
    virtual void Install(const std::string& apiKey, const std::string& domain, const std::string& appId,
                         const Config& config) = 0;
    virtual void Login(const std::string& id, const std::string& name, const std::string& email) = 0;
    // The answer, if any, goes to the registered campaign delegate.
    virtual void RequestUnreadMessagesCount(bool isAsync) = 0;
    // The delegate is held weakly: a destroyed delegate hears nothing.
    virtual void SetCampaignsDelegate(std::weak_ptr<ISupportCampaignsDelegate> campaignsDelegate) = 0;
    virtual void AddProperty(const std::string& key, bool value) = 0;
    virtual void RegisterDeviceToken(const std::string& token) = 0;
    // The support push's data, each text value as one JSON value.
    virtual void HandlePush(const std::map<std::string, std::string>& data) = 0;
    virtual void ShowFAQs() = 0;
    // An empty tag list is the empty configuration.
    virtual void ShowConversation(const std::vector<std::string>& tags) = 0;
    virtual void ShowFAQSection(const std::string& sectionPublishId) = 0;
    virtual void ShowSingleFAQ(const std::string& publishId) = 0;
    virtual void ShowAlertToRateApp(const std::string& storePage) = 0;
    virtual void LogDebug(const std::string& tag, const std::string& message) = 0;
    virtual void LogError(const std::string& tag, const std::string& message) = 0;
};

// The SDK of a platform that has none: every call is accepted and nothing ever answers.
class NullCustomerSupportSdk final : public ICustomerSupportSdk
{
public:
    void Install(const std::string&, const std::string&, const std::string&, const Config&) override {}
    void Login(const std::string&, const std::string&, const std::string&) override {}
    void RequestUnreadMessagesCount(bool) override {}
    void SetCampaignsDelegate(std::weak_ptr<ISupportCampaignsDelegate>) override {}
    void AddProperty(const std::string&, bool) override {}
    void RegisterDeviceToken(const std::string&) override {}
    void HandlePush(const std::map<std::string, std::string>&) override {}
    void ShowFAQs() override {}
    void ShowConversation(const std::vector<std::string>&) override {}
    void ShowFAQSection(const std::string&) override {}
    void ShowSingleFAQ(const std::string&) override {}
    void ShowAlertToRateApp(const std::string&) override {}
    void LogDebug(const std::string&, const std::string&) override {}
    void LogError(const std::string&, const std::string&) override {}
};

// Keeps every call as one line ("AddProperty EnablePush true") for tests to read; the unread
// count answers only when a test calls AnswerUnreadCount. `failLog` makes its log calls throw.
class RecordingCustomerSupportSdk final : public ICustomerSupportSdk
{
public:
    std::vector<std::string> calls;
    std::vector<std::map<std::string, std::string>> pushes;
    std::map<std::string, bool> properties;
    bool failLog = false;

    void Install(const std::string& apiKey, const std::string& domain, const std::string& appId,
                 const Config& config) override;
    void Login(const std::string& id, const std::string& name, const std::string& email) override;
    void RequestUnreadMessagesCount(bool isAsync) override;
    void SetCampaignsDelegate(std::weak_ptr<ISupportCampaignsDelegate> campaignsDelegate) override;
    void AddProperty(const std::string& key, bool value) override;
    void RegisterDeviceToken(const std::string& token) override;
    void HandlePush(const std::map<std::string, std::string>& data) override;
    void ShowFAQs() override { calls.emplace_back("ShowFAQs"); }
    void ShowConversation(const std::vector<std::string>& tags) override;
    void ShowFAQSection(const std::string& sectionPublishId) override;
    void ShowSingleFAQ(const std::string& publishId) override;
    void ShowAlertToRateApp(const std::string& storePage) override;
    void LogDebug(const std::string& tag, const std::string& message) override;
    void LogError(const std::string& tag, const std::string& message) override;

    // The SDK's answer to the delegate, when one is registered and alive.
    void AnswerUnreadCount(int32_t count);

private:
    std::weak_ptr<ISupportCampaignsDelegate> _delegate;
};

// Where the SDK is found. `SharedInstance` is the SDK's shared instance, reached whether or not
// the SDK was started (the null SDK until a platform or a test installs one); `Instance` is what
// starting the SDK asks for and is null when the platform gives none.
class CustomerSupportSdk
{
public:
    static void Install(std::shared_ptr<ICustomerSupportSdk> sdk);
    [[nodiscard]] static std::shared_ptr<ICustomerSupportSdk> Instance();
    [[nodiscard]] static ICustomerSupportSdk& SharedInstance();
    static void Reset();
};

// The game's one wrapper around the customer-support SDK. The SDK starts at most once per run and
// only on a mobile platform; elsewhere every operation that needs the started SDK does nothing.
// Made on first use; main thread only.
class SupportObject : public QeSingleton<SupportObject>, public ISupportCampaignsDelegate
{
public:
    // Settings of the build: the SDK's API key (32 hexadecimal digits), the support domain and the
    // app's identifier at the service, the origin value the service writes into its pushes, and
    // the app's store page for the rate-the-app prompt.
    struct Settings
    {
        std::string apiKey;
        std::string domain = "support.varnholt.example";
        std::string appId;
        std::string pushOrigin = "helpdesk";
        std::string storePage = "https://store.varnholt.example/android";
    };
    static void Configure(Settings settings);
    [[nodiscard]] static const Settings& GetSettings();
    // The configuration map handed to the SDK when it starts.
    [[nodiscard]] static ICustomerSupportSdk::Config InstallConfig();

    void Init();
    [[nodiscard]] bool IsStarted() const { return _sdk != nullptr; }

    void SetUserInfo(const std::string& id, const std::string& name, const std::string& email);
    void RequestUnreadMessagesCount(bool isAsync);
    void SetCampaignsDelegate();
    void AddProperty(const std::string& key, bool value);
    void RegisterDeviceToken(const std::string& token);
    void RegisterForPush();
    // Passes the data on only when its "origin" names the support service.
    void HandlePushNotification(const std::map<std::string, std::string>& data);

    void onShowFAQsClick();
    void onShowConversationClick();
    void onShowConversationClick(const std::string& tag);
    void onShowFAQSection(const std::string& sectionPublishId);
    void OnShowSingleFAQ(const std::string& publishId);
    // Read the text input tagged "faq_section_id" ("faq_id") and open that section (article) when
    // the text is a whole number that fits in 16 bits.
    void onShowFAQSectionClick();
    void onShowFAQClick();
    void onShowReviewReminderClick();

    // Log types as the engine's log callback names them.
    enum class LogType
    {
        Error,
        Assert,
        Warning,
        Log,
        Exception,
    };
    void logCallback(const std::string& condition, const std::string& stackTrace, LogType logType);

    // Stores the count as the player's unread support messages and redraws the lobby's red dots.
    void didReceiveUnreadMessagesCount(int32_t count) override;
    void sessionBegan() override {}
    void sessionEnded() override {}

private:
    friend class QeSingleton<SupportObject>;
    SupportObject() = default;

    // Starts the SDK when needed; true when it is started.
    bool EnsureStarted();
    // A whole number within 16 bits, else none (logged with the caller's name).
    static bool ReadShortId(const std::string& text, const char* caller, std::string& id);

    std::shared_ptr<ICustomerSupportSdk> _sdk;
    // The SDK holds its delegate weakly; this handle keeps the singleton reachable as one.
    std::shared_ptr<ISupportCampaignsDelegate> _delegateHandle;
};
