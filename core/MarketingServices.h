#pragma once

#include "engine/runtime/Subscription.h"
#include "engine/ui/EventList.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The outside marketing SDKs the game reports to: install attribution, push messaging, rewarded
// video ads and a social platform's analytics. None exists on this platform; each is an interface
// whose default is a recording stand-in that answers as this platform does (push not available,
// ads not supported) and keeps every call for tests to read, which may also script the answers.
// Main thread only: the SDKs call their listeners on the main thread.

using EventParams = std::vector<std::pair<std::string, std::string>>;

// The attribution service's own standard event and parameter names.
namespace AttributionNames
{
inline constexpr const char* kLogin = "std_login";
inline constexpr const char* kCompleteRegistration = "std_complete_registration";
inline constexpr const char* kTutorialCompletion = "std_tutorial_completion";
inline constexpr const char* kAchievementUnlocked = "std_achievement_unlocked";
inline constexpr const char* kPurchase = "std_purchase";
inline constexpr const char* kSuccess = "std_success";
inline constexpr const char* kRegistrationMethod = "std_registration_method";
inline constexpr const char* kContentId = "std_content_id";
inline constexpr const char* kDescription = "std_description";
inline constexpr const char* kRevenue = "std_revenue";
inline constexpr const char* kCurrency = "std_currency";
inline constexpr const char* kContentType = "std_content_type";
} // namespace AttributionNames

class IAttributionSdk
{
public:
    virtual ~IAttributionSdk() = default;
    virtual void SetDebugMode(bool on) = 0;
    virtual void Init(const std::string& devKey, const std::string& appId) = 0;
    virtual void Start() = 0;
    virtual void SendEvent(const std::string& name, const EventParams& params) = 0;
    // The push token, for the uninstall measurement.
    virtual void UpdateUninstallToken(const std::string& token) = 0;
};

// The push client's dependency status; the first value is the only usable one.
enum class PushDependencyStatus
{
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

// One push message as the push-messaging service delivers it: its sender and, when the message
// carries one, its data map (text keys and values).
struct PushMessage
{
    std::string from;
    std::optional<std::map<std::string, std::string>> data;
};

class IPushClient
{
public:
    virtual ~IPushClient() = default;
    // Checks and, where it can, repairs the client's dependencies; the answer comes later.
    virtual void CheckAndFixDependencies(std::function<void(PushDependencyStatus)> answer) = 0;
    [[nodiscard]] virtual engine::Subscription
    AddTokenReceived(std::function<void(const std::string&)> handler) = 0;
    [[nodiscard]] virtual engine::Subscription
    AddMessageReceived(std::function<void(const std::string&)> handler) = 0;
    // The same messages whole, with their data.
    [[nodiscard]] virtual engine::Subscription
    AddPushMessageReceived(std::function<void(const PushMessage&)> handler) = 0;
    // Whether the client asks for a token by itself when the app starts.
    virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;
};

enum class AdShowResult
{
    Failed,
    Skipped,
    Finished,
};

// What the ads service tells the game.
class IAdListener
{
public:
    virtual ~IAdListener() = default;
    virtual void OnReady(const std::string& placementId) = 0;
    virtual void OnError(const std::string& message) = 0;
    virtual void OnStart(const std::string& placementId) = 0;
    virtual void OnFinish(const std::string& placementId, AdShowResult result) = 0;
};

class IAdService
{
public:
    virtual ~IAdService() = default;
    [[nodiscard]] virtual bool IsSupported() const = 0;
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual void AddListener(std::shared_ptr<IAdListener> listener) = 0;
    [[nodiscard]] virtual bool IsReady(const std::string& placementId) const = 0;
    // An empty placement is the service's default one.
    virtual void Show(const std::string& placementId) = 0;
};

class ISocialAnalytics
{
public:
    virtual ~ISocialAnalytics() = default;
    virtual void LogPurchase(double amount, const std::string& currency, const EventParams& params) = 0;
};

// ---- Recording stand-ins (the defaults) ----

class RecordingAttributionSdk final : public IAttributionSdk
{
public:
    struct Event
    {
        std::string name;
        EventParams params;
    };
    std::vector<std::string> calls;
    std::vector<Event> events;
    std::vector<std::string> uninstallTokens;

    void SetDebugMode(bool on) override { calls.push_back(on ? "SetDebugMode true" : "SetDebugMode false"); }
    void Init(const std::string&, const std::string& appId) override { calls.push_back("Init " + appId); }
    void Start() override { calls.push_back("Start"); }
    void SendEvent(const std::string& name, const EventParams& params) override
    {
        events.push_back({name, params});
    }
    void UpdateUninstallToken(const std::string& token) override { uninstallTokens.push_back(token); }
};

// Answers every dependency check with `status` at once, or keeps the answers for Complete when
// `deferred` is set.
class RecordingPushClient final : public IPushClient
{
public:
    PushDependencyStatus status = PushDependencyStatus::UnavailableOther;
    bool deferred = false;
    int checks = 0;
    // Every SetTokenRegistrationOnInitEnabled value, in order.
    std::vector<bool> tokenRegistrationOnInit;

    void CheckAndFixDependencies(std::function<void(PushDependencyStatus)> answer) override;
    engine::Subscription AddTokenReceived(std::function<void(const std::string&)> handler) override
    {
        return _tokens.Add(std::move(handler));
    }
    engine::Subscription AddMessageReceived(std::function<void(const std::string&)> handler) override
    {
        return _messages.Add(std::move(handler));
    }
    engine::Subscription AddPushMessageReceived(std::function<void(const PushMessage&)> handler) override
    {
        return _pushMessages.Add(std::move(handler));
    }
    void SetTokenRegistrationOnInitEnabled(bool enabled) override { tokenRegistrationOnInit.push_back(enabled); }
    // Answers the kept checks with `answer`.
    void Complete(PushDependencyStatus answer);
    void ReceiveToken(const std::string& token) { _tokens.Raise(token); }
    // A message without data from that sender, to both kinds of listener.
    void ReceiveMessage(const std::string& message) { ReceivePushMessage(PushMessage{message, std::nullopt}); }
    void ReceivePushMessage(const PushMessage& message)
    {
        _messages.Raise(message.from);
        _pushMessages.Raise(message);
    }
    [[nodiscard]] size_t TokenListeners() const { return _tokens.Count(); }
    [[nodiscard]] size_t PushMessageListeners() const { return _pushMessages.Count(); }

private:
    std::vector<std::function<void(PushDependencyStatus)>> _pending;
    engine::ui::EventList<const std::string&> _tokens;
    engine::ui::EventList<const std::string&> _messages;
    engine::ui::EventList<const PushMessage&> _pushMessages;
};

// Not supported unless a test says so; a supported one initialises at once unless
// `initializeLater` is set (then MarkInitialized does), and has the placements in `readyPlacements`.
class RecordingAdService final : public IAdService
{
public:
    bool supported = false;
    bool initializeLater = false;
    bool initialized = false;
    std::vector<std::string> readyPlacements;
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<IAdListener>> listeners;

    bool IsSupported() const override { return supported; }
    bool IsInitialized() const override { return initialized; }
    void Initialize(const std::string& gameId, bool testMode) override;
    void AddListener(std::shared_ptr<IAdListener> listener) override
    {
        listeners.push_back(std::move(listener));
    }
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId) override { calls.push_back("Show " + placementId); }

    void MarkInitialized() { initialized = true; }
    // The service's finish callback to every listener.
    void Finish(const std::string& placementId, AdShowResult result);
};

class RecordingSocialAnalytics final : public ISocialAnalytics
{
public:
    struct Purchase
    {
        double amount = 0;
        std::string currency;
        EventParams params;
    };
    std::vector<Purchase> purchases;

    void LogPurchase(double amount, const std::string& currency, const EventParams& params) override
    {
        purchases.push_back({amount, currency, params});
    }
};

// The build's identifiers at the services: settings, empty unless the build sets them.
struct MarketingSettings
{
    // The attribution SDK's developer key and the app's number in the app store.
    std::string attributionDevKey;
    std::string appStoreId;
    // The game's identifiers at the ads service.
    std::string androidGameId;
    std::string iosGameId;
};

// Where the SDKs are found. Each accessor makes its recording stand-in on first use; tests install
// their own or read the stand-in through the Recording... accessors (null when another is
// installed).
class MarketingServices
{
public:
    static void Configure(MarketingSettings settings);
    [[nodiscard]] static const MarketingSettings& Settings();

    static IAttributionSdk& Attribution();
    static IPushClient& Push();
    static IAdService& Ads();
    static ISocialAnalytics& SocialAnalytics();

    static void InstallAttribution(std::shared_ptr<IAttributionSdk> sdk);
    static void InstallPush(std::shared_ptr<IPushClient> client);
    static void InstallAds(std::shared_ptr<IAdService> service);
    static void InstallSocialAnalytics(std::shared_ptr<ISocialAnalytics> analytics);

    [[nodiscard]] static RecordingAttributionSdk* RecordingAttribution();
    [[nodiscard]] static RecordingPushClient* RecordingPush();
    [[nodiscard]] static RecordingAdService* RecordingAds();
    [[nodiscard]] static RecordingSocialAnalytics* RecordingSocial();

    // Fresh stand-ins and empty settings.
    static void Reset();
};
