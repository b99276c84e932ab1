/*
 * Checks event reporting, push and ads by calling the production classes and reading what the
 * recording services kept: events, calls, tokens and message boxes. The Marketing fixture resets
 * the service and player singletons around each test, so nothing recorded carries over. Answers
 * that come late, such as a push check or the end of a video, are delivered by the test itself
 * through Complete or Finish. AdsTest adds an ads game id, and a test that wants ads to run must
 * call Supported before AdManager::Init.
 */
#include "core/MarketingServices.h"
#include "core/QePushInit.h"
#include "engine/platform/FakeServices.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "services/AdManager.h"
#include "services/QeAttribution.h"
#include "services/QePluginLogManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace
{

using Type = QePluginLogManager::QeE_EVENT_LOG_TYPE;
using namespace AttributionNames;

// Collects the text of both kinds of box in one list, in the order they were asked for. The
// callbacks are not run, so closing a box has no effect in these tests.
class RecordingScreens final : public IAccountScreens
{
public:
    std::vector<std::string> boxes;
    void ShowGameTextBox(const std::string& messageKey, std::function<void()>) override
    {
        boxes.push_back(messageKey);
    }
    void ShowTextBox(const std::string& message, const std::string&, QeE_MESSAGE_BOX_TYPE,
                     std::function<void()>) override
    {
        boxes.push_back(message);
    }
    bool IsLobbyScreenShown() const override { return false; }
    void UpdateLobbyEventPopup() override {}
    void RefreshLobbyRedDots() override {}
};

class Marketing : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        // Services and player are reset before the recorder is installed, so each test starts with
        // no settings, no events and nobody signed in.
        MarketingServices::Reset();
        QePlayerInfo::ResetInstanceForTests();
        AccountSeams::InstallScreens(screens);
    }
    void TearDown() override
    {
        // The base fixture goes down while the recorder and the services are still in place, so
        // calls made by its objects on their way out still have somewhere to go.
        EngineFixture::TearDown();
        AccountSeams::Reset();
        MarketingServices::Reset();
        QePlayerInfo::ResetInstanceForTests();
    }

    static RecordingAttributionSdk& Sdk() { return *MarketingServices::RecordingAttribution(); }
    // An empty nickname gives a player who has signed in but not chosen a name yet. It may be
    // called again within a test to replace the user.
    void SignInWithNickname(std::string nickname)
    {
        auto user = std::make_shared<Varnholt::Model::User>();
        user->userNum = 5;
        user->nickname = std::move(nickname);
        QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{5, AuthProvider::NONE, "", ""}, user);
    }

    // A member of the fixture, so it is alive before SetUp runs and until after TearDown, around
    // both resets.
    engine::ScopedFakeServices services;
    // Shared with AccountSeams, so the test can still read the boxes that the production code
    // asked for.
    std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>();
};

// Milestones fall into groups: one sends nothing, some use a service event with a parameter, and
// the rest go out under their own name.
TEST_F(Marketing, MilestonesBecomeTheServiceEvents)
{
    struct Case
    {
        Type type;
        const char* name; // nullptr: nothing is sent
        EventParams params;
    };
    // Tutorial and league milestones share an event, so the milestone's own name travels as the
    // parameter. Events without parameters carry one pair of empty strings, not an empty map.
    const std::vector<Case> cases{
        {Type::Launch, nullptr, {}},
        {Type::CompleteAuthentication, kLogin, {{kSuccess, "true"}}},
        {Type::CompleteNickname, kCompleteRegistration, {{kRegistrationMethod, "true"}}},
        {Type::TutorialGetLighter, kTutorialCompletion, {{kContentId, "TutorialGetLighter"}}},
        {Type::CompleteTutorial, kTutorialCompletion, {{kContentId, "CompleteTutorial"}}},
        {Type::Complete1Game, "Complete1Game", {{"", ""}}},
        {Type::LeagueUpRabbit, kAchievementUnlocked, {{kDescription, "LeagueUpRabbit"}}},
        {Type::LeagueUpFox, kAchievementUnlocked, {{kDescription, "LeagueUpFox"}}},
        {Type::Purchase, "Purchase", {{"", ""}}},
        {Type::CreatNick, "CreatNick", {{"", ""}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(engine::Enum<Type>::Name(c.type, "?"));
        // Cleared for each case, so the count of 1 below speaks for this milestone alone.
        Sdk().events.clear();
        QePluginLogManager::Instance().TrackEvent(c.type);
        if (c.name == nullptr)
        {
            EXPECT_TRUE(Sdk().events.empty());
            continue;
        }
        ASSERT_EQ(Sdk().events.size(), 1u);
        EXPECT_EQ(Sdk().events[0].name, c.name);
        EXPECT_EQ(Sdk().events[0].params, c.params);
    }

    Sdk().events.clear();
    // The overload for free names must send the same single empty pair as the milestones without
    // parameters.
    QePluginLogManager::Instance().TrackEvent("scenario_end");
    ASSERT_EQ(Sdk().events.size(), 1u);
    EXPECT_EQ(Sdk().events[0].params, (EventParams{{"", ""}}));
}

// The same milestone is tracked twice, and only the nickname of the signed-in player decides
// whether it is sent.
TEST_F(Marketing, NewUserMilestonesComeOnlyFromPlayersWithoutANickname)
{
    SignInWithNickname("Mira");
    QePluginLogManager::Instance().TrackEvent_NewUser(Type::TutorialPrologue);
    EXPECT_TRUE(Sdk().events.empty());

    SignInWithNickname("");
    QePluginLogManager::Instance().TrackEvent_NewUser(Type::TutorialPrologue);
    ASSERT_EQ(Sdk().events.size(), 1u);
    EXPECT_EQ(Sdk().events[0].name, "TutorialPrologue");
}

// One call reports to two services, and each gets the product and the price in its own form.
TEST_F(Marketing, APurchaseGoesToBothServices)
{
    QePluginLogManager::Instance().TrackEvent_Purchase("gem_250", 4.99, "USD");
    ASSERT_EQ(Sdk().events.size(), 1u);
    EXPECT_EQ(Sdk().events[0].name, kPurchase);
    // Attribution takes the price as text, \"4.99\", next to the currency and the product.
    EXPECT_EQ(Sdk().events[0].params,
              (EventParams{{kContentId, "gem_250"}, {kCurrency, "USD"}, {kRevenue, "4.99"}}));
    // The social service takes the amount as a number and the currency apart. The product is filed
    // under kContentType here, not under kContentId.
    const auto& purchases = MarketingServices::RecordingSocial()->purchases;
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_DOUBLE_EQ(purchases[0].amount, 4.99);
    EXPECT_EQ(purchases[0].currency, "USD");
    EXPECT_EQ(purchases[0].params, (EventParams{{kContentType, "gem_250"}}));
}

TEST_F(Marketing, AttributionStartsTheSdkAndForwardsPushTokens)
{
    MarketingSettings settings;
    settings.attributionDevKey = "k";
    settings.appStoreId = "1234";
    // The settings must be in place before Instance makes the component, which reads the app id
    // for its Init call when it starts.
    MarketingServices::Configure(settings);
    QeAttribution* attribution = QeAttribution::Instance();
    ASSERT_NE(attribution, nullptr);
    RunFrames(1);
    // The order counts: the debug mode is set before Init, and Start comes last.
    EXPECT_EQ(Sdk().calls, (std::vector<std::string>{"SetDebugMode false", "Init 1234", "Start"}));
    MarketingServices::RecordingPush()->ReceiveToken("push-token");
    EXPECT_EQ(Sdk().uninstallTokens, (std::vector<std::string>{"push-token"}));
    EXPECT_TRUE(attribution->Owner()->IsKeptAcrossLoads());
    // Answers the SDK sends back are only logged, whatever they hold.
    attribution->onConversionDataSuccess("not json");
    // The answer before this one is not JSON at all, and this one mixes a string with a number.
    // Neither may make the handler throw.
    attribution->onAppOpenAttribution(R"({"media":"x","n":1})");
}

// Three components go through the same check: one is refused, one is answered late and one is gone
// before its answer comes.
TEST_F(Marketing, PushSubscribesOnlyWhenAvailable)
{
    RecordingPushClient& push = *MarketingServices::RecordingPush();
    engine::SceneObject* object = engine::SceneObject::Create("QePushInit");
    QePushInit* unavailable = object->AddComponent<QePushInit>();
    RunFrames(1);
    EXPECT_EQ(push.checks, 1);
    EXPECT_FALSE(unavailable->IsSubscribed());
    EXPECT_EQ(push.TokenListeners(), 0u);

    // From here on the push client keeps its answers back until Complete is called, so the state
    // in between can be looked at.
    push.deferred = true;
    QePushInit* later = engine::SceneObject::Create("QePushInit2")->AddComponent<QePushInit>();
    RunFrames(1);
    EXPECT_FALSE(later->IsSubscribed());
    push.Complete(PushDependencyStatus::Available);
    EXPECT_TRUE(later->IsSubscribed());
    // The refused component added no listener, so the only one belongs to `later`.
    EXPECT_EQ(push.TokenListeners(), 1u);
    push.ReceiveMessage("sender");

    // An answer after the component is gone reaches nothing.
    QePushInit* gone = engine::SceneObject::Create("QePushInit3")->AddComponent<QePushInit>();
    // One frame lets the component start its check, so an answer is still open when its object is
    // destroyed.
    RunFrames(1);
    engine::Destroy(gone->Owner());
    RunFrames(1);
    // The late answer must not subscribe the destroyed component, so the count stays at the one
    // listener from before.
    push.Complete(PushDependencyStatus::Available);
    EXPECT_EQ(push.TokenListeners(), 1u);
}

// Settings with a game id but no platform support are the starting point, so each test chooses for
// itself whether ads can run.
class AdsTest : public Marketing
{
protected:
    void SetUp() override
    {
        Marketing::SetUp();
        MarketingSettings settings;
        settings.androidGameId = "5550001";
        MarketingServices::Configure(settings);
    }
    RecordingAdService& Ads() { return *MarketingServices::RecordingAds(); }
    // Must come before Init, which looks at the support flag and fails without it.
    void Supported()
    {
        Ads().supported = true;
        Ads().readyPlacements = {AdManager::zoneId};
    }
};

// Init can fail for two reasons, a platform without ads or an empty game id, and each has its own
// log line.
TEST_F(AdsTest, OnThisPlatformInitFailsAndPlayDoesNothing)
{
    AdManager* ads = AdManager::inst();
    EXPECT_FALSE(ads->Init());
    EXPECT_EQ(ads->gameId, "5550001");
    // Without a successful Init an attempt must not reach the ad service, even after a few frames.
    ads->Play();
    RunFrames(3);
    EXPECT_TRUE(Ads().calls.empty());
    EXPECT_TRUE(logs->Contains("[AdManager] ads are not supported on this platform"));
    EXPECT_TRUE(ads->Owner()->IsKeptAcrossLoads());

    // The platform is still not supported, yet the log now names the empty id as well, so that
    // case is reported too.
    MarketingServices::Configure({});
    EXPECT_FALSE(ads->Init());
    EXPECT_TRUE(logs->Contains("[AdManager] the ads game id is empty"));
}

// The second Init returns false even though the first one worked. That keeps a second listener
// from being added, which would handle each result twice.
TEST_F(AdsTest, InitRegistersOneListenerPerRun)
{
    Supported();
    AdManager* ads = AdManager::inst();
    EXPECT_TRUE(ads->Init());
    EXPECT_FALSE(ads->Init());
    EXPECT_EQ(Ads().listeners.size(), 1u);
    ads->Play();
    RunFrames(2);
    EXPECT_EQ(Ads().calls.back(), std::string("Show ") + AdManager::zoneId);
}

// Skipped and failed videos give no revival, and only a failed one tells the player so. After each
// result the next attempt must be possible.
TEST_F(AdsTest, OneAttemptAtATimeAndTheRevivalOnlyForAFinishedVideo)
{
    Supported();
    AdManager* ads = AdManager::inst();
    int revivals = 0;
    ads->SetRecoverHandler([&] { ++revivals; });
    ASSERT_TRUE(ads->Init());

    struct Case
    {
        AdShowResult result;
        int revivals;
        size_t boxes;
    };
    // The counts are running totals. Revivals go 1, 1, 1, 2 because only the two finished videos
    // add one, and boxes go 0, 0, 1, 1 because only the failure adds one.
    const std::vector<Case> cases{
        {AdShowResult::Finished, 1, 0},
        {AdShowResult::Skipped, 1, 0},
        {AdShowResult::Failed, 1, 1},
        {AdShowResult::Finished, 2, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.result));
        Ads().calls.clear();
        ads->Play();
        ads->Play(); // while the attempt runs: nothing
        RunFrames(3);
        // Two calls to Play leave a single Show, so the second was dropped and not queued.
        EXPECT_EQ(Ads().calls, (std::vector<std::string>{std::string("Show ") + AdManager::zoneId}));
        Ads().Finish(AdManager::zoneId, c.result);
        RunFrames(2);
        EXPECT_EQ(revivals, c.revivals);
        EXPECT_EQ(screens->boxes.size(), c.boxes);
        // Both flags must be down again after each result, or the next attempt would begin with
        // the outcome of the last one.
        EXPECT_FALSE(ads->isCompleteAd);
        EXPECT_FALSE(ads->isFinishedAd);
    }
    // The line break in this text is a backslash followed by an n, two characters, and not a real
    // newline.
    EXPECT_EQ(screens->boxes.at(0), "죄송합니다.\\n동영상 시청을 할 수 없습니다.");
}

// Waiting for a placement has a limit in frames. When it runs out, the player sees the same box as
// after a failed video.
TEST_F(AdsTest, APlacementThatNeverBecomesReadyEndsAsNotReady)
{
    Supported();
    // Only the placement is taken away. The platform stays supported, so Init still succeeds and
    // Play begins to wait.
    Ads().readyPlacements.clear();
    AdManager* ads = AdManager::inst();
    ASSERT_TRUE(ads->Init());
    ads->Play();
    // Five frames beyond the limit leave room for the attempt to begin and to end.
    RunFrames(AdManager::kReadyWaitFrames + 5);
    EXPECT_EQ(screens->boxes, (std::vector<std::string>{"죄송합니다.\\n동영상 시청을 할 수 없습니다."}));
    // This flag lets the next Play through, so it must be raised again when the wait ends without
    // a video.
    EXPECT_TRUE(ads->callable_playAdCoroutine);
    // Another attempt is allowed, and this time the placement is there.
    Ads().readyPlacements = {AdManager::zoneId};
    ads->Play();
    RunFrames(3);
    EXPECT_EQ(Ads().calls.back(), std::string("Show ") + AdManager::zoneId);
}

} // namespace
