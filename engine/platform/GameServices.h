#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine
{

// What the game asks the client to prepare at initialisation.
struct GameServicesConfig
{
    bool requestServerAuthCode = false;
    bool forceRefreshAuthCode = false;
    bool requestIdToken = false;
};

// The platform's game-services client. Main thread; answers arrive on the main thread, possibly
// before the asking call returns.
class IGameServices
{
public:
    using SignInCallback = std::function<void(bool success, const std::string& message)>;
    // Whether the service took an achievement report.
    using AchievementCallback = std::function<void(bool success)>;

    virtual ~IGameServices() = default;

    // (Re)initialises the client with the configuration; later sign-ins use it.
    virtual void Initialize(const GameServicesConfig& config) = 0;
    virtual void SetDebugLog(bool enabled) = 0;
    // Makes the client the active social platform of the app.
    virtual void Activate() = 0;
    [[nodiscard]] virtual bool IsSignedIn() const = 0;
    // Asks the player to sign in; the callback gets the outcome and the client's message.
    virtual void SignIn(SignInCallback callback) = 0;
    // The signed-in player's ID token; empty when there is none.
    [[nodiscard]] virtual std::string IdToken() const = 0;
    virtual void SignOut() = 0;

    // Adds `steps` to an incremental achievement of the signed-in player.
    virtual void IncrementAchievement(const std::string& achievementId, int32_t steps,
                                      AchievementCallback callback) = 0;
    // Reports an achievement's progress in percent (100 unlocks it).
    virtual void ReportProgress(const std::string& achievementId, double percent,
                                AchievementCallback callback) = 0;
    // Opens the service's own achievements view over the app.
    virtual void ShowAchievementsUI() = 0;
};

// This platform has no game services: nobody is signed in, and a sign-in fails at once.
class UnavailableGameServices final : public IGameServices
{
public:
    static constexpr const char* kNotAvailable = "game services are not available on this platform";

    void Initialize(const GameServicesConfig&) override {}
    void SetDebugLog(bool) override {}
    void Activate() override {}
    bool IsSignedIn() const override { return false; }
    void SignIn(SignInCallback callback) override;
    std::string IdToken() const override { return {}; }
    void SignOut() override {}
    // Nobody is signed in: every report fails at once.
    void IncrementAchievement(const std::string&, int32_t, AchievementCallback callback) override;
    void ReportProgress(const std::string&, double, AchievementCallback callback) override;
    // There is no view to open.
    void ShowAchievementsUI() override {}
};

// Records what the game asked and answers as scripted. A sign-in answers at once unless
// `holdSignIn` is set; held sign-ins wait for CompleteSignIn.
class FakeGameServices final : public IGameServices
{
public:
    void Initialize(const GameServicesConfig& config) override;
    void SetDebugLog(bool enabled) override;
    void Activate() override;
    bool IsSignedIn() const override { return signedIn; }
    void SignIn(SignInCallback callback) override;
    std::string IdToken() const override { return idToken; }
    void SignOut() override;
    // Recorded; they answer `achievementsSucceed` while signed in, failure otherwise.
    void IncrementAchievement(const std::string& achievementId, int32_t steps,
                              AchievementCallback callback) override;
    void ReportProgress(const std::string& achievementId, double percent, AchievementCallback callback) override;
    // Recorded.
    void ShowAchievementsUI() override { calls.emplace_back("ShowAchievementsUI"); }

    // Answers every held sign-in (in order); a success signs the player in.
    void CompleteSignIn(bool success, const std::string& message);

    // ---- Script ----
    bool signedIn = false;
    bool signInSucceeds = false;
    std::string signInMessage;
    std::string idToken;
    bool holdSignIn = false;
    bool achievementsSucceed = true;

    // ---- Record ----
    // "Initialize", "SetDebugLog", "Activate", "SignIn", "SignOut", "IncrementAchievement",
    // "ReportProgress", "ShowAchievementsUI", in call order.
    std::vector<std::string> calls;
    std::vector<GameServicesConfig> configs;
    bool debugLog = false;
    struct AchievementReport
    {
        std::string id;
        // "Increment" (amount: the steps) or "Progress" (amount: the percent).
        std::string kind;
        double amount = 0.0;
        // Whether the player was signed in when it came.
        bool signedIn = false;
    };
    std::vector<AchievementReport> achievementReports;
    size_t HeldSignIns() const { return _held.size(); }

private:
    std::vector<SignInCallback> _held;
};

} // namespace engine
