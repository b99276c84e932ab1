/*
 * Runs the loading steps of the start-up on a virtual clock and checks how long they take, what
 * they ask the server for and what they leave behind. A test names the steps to run for real with
 * Ship; Enter then loads the start scene, where scripted steps end one a frame until the wanted
 * step starts. A subscription to the step events fills two maps of times, and Took subtracts one
 * from the other. The derived fixtures prepare tables, notices or push and ship their own step, so
 * their tests begin with Enter.
 */
#include "core/ExpansionFiles.h"
#include "core/InternetReachabilityVerifier.h"
#include "core/NetworkReachability.h"
#include "core/QePushInit.h"
#include "data/GameDB.h"
#include "data/GameDBLoader.h"
#include "data/text/LocalizationDB.h"
#include "data/text/SwearWordManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "lobby/settings/IPushHandler.h"
#include "lobby/settings/QePushHandler.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "resources/QeResourceManager.h"
#include "resources/ResourceComponents.h"
#include "resources/sound/QeSoundManager.h"
#include "services/SupportObject.h"
#include "startup/StartSceneFixture.h"
#include "startup/steps/QeUIS_Step_InitalizePlugin.h"
#include "startup/steps/QeUIS_Step_Push.h"
#include "startup/steps/StartStepEvents.h"
#include "ui/screens/QeUIG_BoxBase.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace
{

std::string ContentFolder(const std::string& sub)
{
    return std::string(VH_SOURCE_DIR) + "/content/" + sub;
}

// The start scene with the shipped objects of the steps under test and scripted stand-ins for
// every other step; the times each step started and ended on the virtual clock.
class LoadingStepsTest : public StartSceneFixture
{
protected:
    void SetUp() override
    {
        StartSceneFixture::SetUp();
        RegisterResourceComponents();
        RegisterPushComponents();
        // No expansion file platform unless a test installs one, which it has to do before Enter.
        ExpansionFiles::Install(nullptr);
        // The support service starts only on a phone: the device is one, with a recording SDK.
        services.Device().SetMobilePlatform(true);
        CustomerSupportSdk::Install(sdk);
        SupportObject::ResetInstanceForTests();
    }
    void TearDown() override
    {
        ExpansionFiles::Install(nullptr);
        CustomerSupportSdk::Reset();
        SupportObject::ResetInstanceForTests();
        StartSceneFixture::TearDown();
    }

    // Runs the shipped objects of these steps; the other steps are scripted and end at once.
    void Ship(std::initializer_list<std::string> real)
    {
        shippedSteps = real;
        // The scripted steps are kFreshSteps without the real ones, kept in that order; Ship({})
        // scripts them all. The lists must be complete before Enter, which loads the scene.
        layoutSteps.clear();
        for (std::string_view name : QeUIS_StartSceneUI::kFreshSteps)
            if (std::find(real.begin(), real.end(), name) == real.end())
                layoutSteps.emplace_back(name);
    }

    // Loads the start scene and runs frames until the step has started (the scripted steps
    // before it end one a frame).
    void Enter(const std::string& step)
    {
        // Times and log lines of an earlier run go first. Otherwise Started could answer from the
        // old run, and FailuresSeen would count its failures too.
        started.clear();
        ended.clear();
        logs->Clear();
        // Subscribed before the scene loads, so that the very first step's start is not missed. A
        // step that reports the same phase again overwrites its earlier time.
        watch = StartStepEvents::Subscribe(
            [this](const StartStepEvent& e)
            { (e.phase == StartStepPhase::Started ? started : ended)[e.step] = engine::Time::GameTime(); });
        EnterStartScene();
        // At most 100 frames: a step that never comes up fails the assertion below instead of
        // hanging the run.
        for (int frame = 0; frame < 100 && !Started(step); ++frame)
            Step();
        ASSERT_TRUE(Started(step)) << step;
    }

    std::optional<double> Started(const std::string& step) const { return Find(started, step); }
    std::optional<double> Ended(const std::string& step) const { return Find(ended, step); }
    // Seconds from the step's start to its end; none while it runs.
    std::optional<double> Took(const std::string& step) const
    {
        if (!Started(step) || !Ended(step))
            return std::nullopt;
        // Both times come from the virtual clock. A step that ends in the frame in which it
        // started gives exactly 0.0, which several tests compare without a tolerance.
        return *Ended(step) - *Started(step);
    }
    engine::SceneObject* StepObject(std::string_view name) const
    {
        return Screen()->Owner()->FindDescendant(name);
    }
    std::string StateLabel() const
    {
        return Screen()->Owner()->FindDescendant("State_Label")->GetComponent<engine::ui::UILabel>()->Text();
    }

    // Runs frames of clock time, a moment of real time between them for the loopback server,
    // until the condition holds; false after ten real seconds.
    bool RunUntil(const std::function<bool()>& condition)
    {
        // The limit is on the real clock because the server answers in real time, while the
        // virtual clock moves only as fast as the loop steps it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the first frame, so one that already holds lets no
        // virtual time pass.
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
        return true;
    }

    // How many failed exchanges the client has taken in.
    size_t FailuresSeen() const
    {
        size_t count = 0;
        // rfind with position 0 matches only at the start of the line, so a line that merely
        // quotes the text is not counted. The count covers the time since Enter, which clears the
        // log.
        for (const engine::LogRecord& record : logs->Records())
            count += record.text.rfind("HttpRequest Error [", 0) == 0 ? 1 : 0;
        return count;
    }

    // The requests the server received whose target starts with the prefix.
    static std::vector<std::string> Asked(const std::string& prefix)
    {
        std::vector<std::string> urls;
        // A prefix match, so the rest of the path and a query may vary. Repeated requests stay in
        // the list, which lets tests count retries.
        for (const vhtest::ReceivedRequest& request : server().Requests())
            if (request.url.rfind(prefix, 0) == 0)
                urls.push_back(request.url);
        return urls;
    }

    std::map<std::string, double> started;
    std::map<std::string, double> ended;
    // Declared after the two maps that its callback writes to, and so destroyed before them. Each
    // Enter replaces the subscription with a new one.
    engine::Subscription watch;
    // Made once with the test object, not in SetUp: calls recorded in one case of a loop are still
    // there in the next unless they are cleared, as PushStepTest::SetUp does.
    std::shared_ptr<RecordingCustomerSupportSdk> sdk = std::make_shared<RecordingCustomerSupportSdk>();

private:
    static std::optional<double> Find(const std::map<std::string, double>& times, const std::string& step)
    {
        // find and not operator[], which would need a non-const map and would add a time of 0.0
        // for a step that never reported, making it look as if it had.
        auto found = times.find(step);
        return found == times.end() ? std::nullopt : std::optional<double>(found->second);
    }
};

// ---- Expansion files ----

TEST_F(LoadingStepsTest, TheExpansionFileStepWaitsForTheMainFileOnlyWhereThereIsOne)
{
    struct Case
    {
        const char* name;
        bool android;
        std::optional<std::string> folder;
        bool present;
        std::optional<double> arrivesAfter; // the fetched file shows up after these seconds
        std::optional<double> ends;         // seconds after the start; none: it never ends
        int fetches;
    };
    const Case cases[] = {
        {"a platform without expansion files", false, "/storage/obb", false, std::nullopt, 0.0, 0},
        {"the main file already there", true, "/storage/obb", true, std::nullopt, 0.0, 0},
        // Looked for once a second: the file that arrives at 2.5 s is seen at the third look.
        {"the main file fetched", true, "/storage/obb", false, 2.5, 3.0, 1},
        {"no external storage", true, std::nullopt, false, std::nullopt, std::nullopt, 0},
        {"a fetch that never completes", true, "/storage/obb", false, std::nullopt, std::nullopt, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A loop inside one test gets no new fixture per case, so the world is emptied and
        // TearDown and SetUp are called by hand. The first case is therefore set up twice, which
        // the fixtures must bear.
        world.Reset();
        TearDown();
        SetUp();
        auto platform = std::make_shared<RecordingExpansionFiles>();
        platform->usesExpansionFiles = c.android;
        platform->folder = c.folder;
        if (c.present)
            platform->mainFile = "/storage/obb/main.obb";
        // Without Android the null from SetUp stays installed. The recorder is then never asked,
        // which is why that case expects 0 fetches.
        if (c.android)
            ExpansionFiles::Install(platform);
        Ship({"Step_OBB"});
        Enter("Step_OBB");
        if (c.arrivesAfter)
        {
            // The file turns up between two looks. With looks at about 1, 2 and 3 s, one set at
            // 2.5 s is found by the third, hence the expected 3.0.
            RunFor(*c.arrivesAfter);
            platform->mainFile = "/storage/obb/main.obb";
        }
        // Twelve more seconds cover the slowest ending, 3.0 s, and give the cases that must not
        // end about a dozen chances to do so wrongly.
        RunFor(12.0);

        if (c.ends)
        {
            ASSERT_TRUE(Took("Step_OBB"));
            // Each look comes once the second has run out, a frame after it.
            EXPECT_NEAR(*Took("Step_OBB"), *c.ends, 0.1);
            // The journal begins with the logo step: ending the expansion file step has handed
            // control to the next one.
            EXPECT_EQ(StepJournal().front(), "Step_Logo");
        }
        else
        {
            EXPECT_FALSE(Ended("Step_OBB"));
            EXPECT_EQ(Screen()->p_curStep()->Name(), "Step_OBB");
        }
        // The fetch is asked for once and not repeated by the later looks, even when the file
        // never arrives. Without a folder there is nowhere to fetch to, so the count stays 0.
        EXPECT_EQ(platform->Count("FetchOBB /storage/obb"), c.fetches);
        EXPECT_TRUE(logs->Contains("<===========================> OBB Step 1"));
        EXPECT_EQ(logs->Contains("External storage is not available!"), c.android && !c.folder);
    }
}

TEST_F(LoadingStepsTest, AFetchedExpansionFileIsLookedForAboutOnceASecond)
{
    auto platform = std::make_shared<RecordingExpansionFiles>();
    ExpansionFiles::Install(platform);
    Ship({"Step_OBB"});
    Enter("Step_OBB");
    // Looks made while the step was starting are taken off, so that only those of the ten seconds
    // count.
    const int before = platform->Count("GetMainOBBPath /storage/obb");
    RunFor(10.0);
    const int looks = platform->Count("GetMainOBBPath /storage/obb") - before;
    // Each look falls slightly later than a full second after the last. Over ten seconds the
    // delays add up and can push the tenth look out of the window, so nine is right as well.
    EXPECT_GE(looks, 9);
    EXPECT_LE(looks, 10);
    EXPECT_TRUE(logs->Contains("<===========================> OBB Step 3-1"));
}

// ---- Logos ----

TEST_F(LoadingStepsTest, TheLogosShowInTurnOnTheirBackgroundsThenTheStepEnds)
{
    Ship({"Step_Logo"});
    Enter("Step_Logo");
    engine::SceneObject* step = StepObject("Step_Logo");
    ASSERT_NE(step, nullptr);
    engine::SceneObject* pello = step->FindDescendant("PelloTitle");
    engine::SceneObject* halvane = step->FindDescendant("HalVaneTitle");
    auto* background = step->FindDescendant("BlackBG")->GetComponent<engine::ui::UISprite>();
    const double start = *Started("Step_Logo");
    // Runs on to a moment counted from the step's start. With a start at 0.2 and the clock at 1.2,
    // at(3.4) runs 0.2 + 3.4 - 1.2 = 2.4 s. The moments must rise from call to call, as the clock
    // cannot go back.
    auto at = [&](double seconds) { RunFor(start + seconds - engine::Time::GameTime()); };

    at(1.0);
    EXPECT_TRUE(pello->ActiveInHierarchy());
    EXPECT_FALSE(halvane->ActiveSelf());
    EXPECT_TRUE(background->Owner()->ActiveInHierarchy());
    // Colours are compared as packed 32-bit values, so tiny differences between the floats do not
    // matter.
    EXPECT_EQ(background->GetColor().ToRgba32(), engine::Color(0, 0, 0, 1).ToRgba32());
    const auto& requests = pello->GetComponent<engine::Animator>()->Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().kind, engine::AnimatorRequest::Kind::Play);
    EXPECT_EQ(requests.back().name, "LogoTitle");

    // 3.4 and 3.6 lie on either side of the change at 3.5 s, far enough from it that a frame more
    // or less does not matter.
    at(3.4);
    EXPECT_TRUE(pello->ActiveSelf()) << "the first logo shows for 3.5 s";
    at(3.6);
    EXPECT_FALSE(pello->ActiveSelf());
    EXPECT_TRUE(halvane->ActiveInHierarchy());
    EXPECT_EQ(background->GetColor().ToRgba32(), engine::Color(1, 1, 1, 1).ToRgba32());
    EXPECT_FALSE(Ended("Step_Logo"));

    // The first logo takes 3.5 s and the second 2.5 s, so the step ends at 6.0 and has been over
    // for half a second here.
    at(6.5);
    ASSERT_TRUE(Took("Step_Logo"));
    EXPECT_NEAR(*Took("Step_Logo"), 6.0, 2 * kFrame);
    // The second logo had turned the background white; the step sets it back to black before it
    // ends.
    EXPECT_EQ(background->GetColor().ToRgba32(), engine::Color(0, 0, 0, 1).ToRgba32());
    EXPECT_FALSE(step->ActiveSelf()) << "ending hides the logos with their step";
}

TEST_F(LoadingStepsTest, AMissingLogoIsPassedOverWithoutAWait)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> missing;
        double takes;
    };
    // A missing logo costs no time, so each total is the time of the logos left: 2.5 s for the
    // second alone, 3.5 s for the first alone.
    const Case cases[] = {
        {"both missing", {"PelloTitle", "HalVaneTitle"}, 0.0},
        {"the first missing", {"PelloTitle"}, 2.5},
        {"the second missing", {"HalVaneTitle"}, 3.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        world.Reset();
        TearDown();
        SetUp();
        // Step_OBB must stay out of this list: the script below runs only if that step is a
        // scripted one.
        Ship({"Step_Logo"});
        // The step before takes the logos out of the layout.
        ScriptedStep::Scripts()["Step_OBB"] = [&](ScriptedStep& before)
        {
            for (const std::string& name : c.missing)
            {
                engine::SceneObject* logo = StepObject("Step_Logo")->FindDescendant(name);
                // The new name hides the logo from a lookup by its old name at once, whenever the
                // destruction itself takes effect.
                logo->SetName(name + " (gone)");
                engine::Destroy(logo);
            }
            // The script has to end its step itself; the logo step starts only after that and so
            // finds the changed layout.
            before.End();
        };
        Enter("Step_Logo");
        RunFor(8.0);
        ASSERT_TRUE(Took("Step_Logo"));
        EXPECT_NEAR(*Took("Step_Logo"), c.takes, 2 * kFrame);
    }
}

// ---- Server determination, game text ----

TEST_F(LoadingStepsTest, TheServerDeterminationEndsWhereItStarts)
{
    Ship({"Step_DetermineServer"});
    Enter("Step_DetermineServer");
    RunFor(0.5);
    ASSERT_TRUE(Took("Step_DetermineServer"));
    // Exactly zero: the step ends in the frame in which it starts and waits for nothing.
    EXPECT_EQ(*Took("Step_DetermineServer"), 0.0);
}

TEST_F(LoadingStepsTest, TheGameTextStepAddsTheBundlesTextAndEndsHalfASecondLater)
{
    for (const bool bundled : {true, false})
    {
        SCOPED_TRACE(bundled ? "game text in the bundles" : "no game text");
        world.Reset();
        TearDown();
        SetUp();
        // Without the bundle there is no template to read. The step logs that, adds no text and
        // still ends after the same half second, so missing text does not stop the start-up.
        if (bundled)
            QeResourceManager::Instance().AddBundle(
                std::make_shared<engine::DirectoryAssetSource>(ContentFolder("common")));
        Ship({"Step_GameTextLoad"});
        Enter("Step_GameTextLoad");
        EXPECT_EQ(StateLabel(), "Doing load gametext.");
        // A key of the game text only (the boot table does not have it).
        ASSERT_FALSE(LocalizationDB::IsBootKey("Lobby_LUI/Common/None"));
        RunFor(1.0);
        ASSERT_TRUE(Took("Step_GameTextLoad"));
        EXPECT_NEAR(*Took("Step_GameTextLoad"), 0.5, 2 * kFrame);
        EXPECT_EQ(LocalizationDB::Contains("Lobby_LUI/Common/None"), bundled);
        EXPECT_EQ(logs->Contains("GameTextLoad: LocalizationData.prefab is not a template"), !bundled);
    }
}

// ---- Game tables ----

class GameDBStepTest : public LoadingStepsTest
{
protected:
    void SetUp() override
    {
        // The base SetUp has to run first; the bundles and the server's tables are added on top of
        // the world it prepares.
        LoadingStepsTest::SetUp();
        // The tables' own XML assets and the sound banks, as the downloaded bundles bring them.
        for (const char* bundle : {"tables", "sound"})
            QeResourceManager::Instance().AddBundle(
                std::make_shared<engine::DirectoryAssetSource>(ContentFolder(bundle)));
        // The version map has one entry per file in the folder, keyed by the file name without its
        // extension. Every table gets version 1.
        nlohmann::json versions = nlohmann::json::object();
        for (const auto& entry : std::filesystem::directory_iterator(ContentFolder("server/metaData")))
            versions[entry.path().stem().string()] = 1;
        (void)server().Control(
            "POST", "game/meta",
            {{"prefix", "/api"}, {"versions", versions}, {"tablesDir", ContentFolder("server/metaData")}});
        Ship({"Step_GameDBLoad"});
    }
    static engine::ui::UIProgressBar* Bar() { return Screen()->p_pro(); }
};

TEST_F(GameDBStepTest, TheTablesLoadWithTheSoundBanksAndTheBarFollowsTheLoader)
{
    std::vector<float> shown;
    Enter("Step_GameDBLoad");
    EXPECT_EQ(StateLabel(), "Doing load game data.");
    EXPECT_TRUE(QeSoundManager::Instance().IsInit()) << "the banks of the voice language are loaded first";
    // The bar is sampled inside the condition, which runs before each frame. There is thus at
    // least one sample, and the last is taken when the step is found to have ended, so
    // shown.back() is valid below.
    ASSERT_TRUE(RunUntil(
        [&]
        {
            shown.push_back(Bar()->Value());
            return Ended("Step_GameDBLoad").has_value();
        }));
    Step();
    EXPECT_TRUE(GameDBLoader::Instance()->isInitialized);
    EXPECT_NE(GameDB::item, nullptr);
    EXPECT_NE(GameDB::scenario, nullptr);
    EXPECT_EQ(Screen()->p_lblDownMessage()->Text(),
              LocalizationDB::Dynamic("게임 정보를 불러오고 있습니다."));
    EXPECT_EQ(Screen()->p_lblProgess()->Text(), "");
    // The bar moved forward and stayed within 0..1.
    for (float value : shown)
    {
        // Tested on its own because comparisons with NaN are false, and is_sorted below could let
        // one through.
        EXPECT_FALSE(std::isnan(value));
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
    }
    // Equal neighbours count as sorted: the bar may stand still for some frames but must not go
    // back.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GT(shown.back(), 0.0f);
}

TEST_F(GameDBStepTest, ALoaderThatHasQueuedNothingKeepsTheBarAtZeroUntilItFinishes)
{
    // The version map is held: the loader has no job yet and a total count of 0.
    (void)server().Control("POST", "game/meta/fail", {{"route", "hash"}, {"hold", true}});
    Enter("Step_GameDBLoad");
    for (int frame = 0; frame < 200; ++frame)
    {
        Step();
        // With a total of 0 a plain done-by-total division would be 0/0, which is NaN. The bar has
        // to show 0 instead.
        ASSERT_FALSE(std::isnan(Bar()->Value()));
        ASSERT_EQ(Bar()->Value(), 0.0f);
    }
    // Shows that the hold worked: had the loader queued a job, the frames above would have tested
    // nothing.
    EXPECT_EQ(GameDBLoader::Instance()->totalCount, 0.0f);
    EXPECT_FALSE(Ended("Step_GameDBLoad"));
    (void)server().Control("POST", "game/meta/release", nlohmann::json::object());
    // Once the version map is released the same load runs to its end, so a long wait is not taken
    // for a failure.
    EXPECT_TRUE(RunUntil([&] { return Ended("Step_GameDBLoad").has_value(); }));
}

// ---- Promotion notices ----

class PromotionStepTest : public LoadingStepsTest
{
protected:
    void SetUp() override
    {
        LoadingStepsTest::SetUp();
        ApiConstants::ResetForTests();
        ApiHostSettings hosts;
        // Names under .invalid do not resolve, so a request sent to the live host by mistake fails
        // instead of leaving the machine.
        hosts.liveHost = "live.invalid";
        hosts.webResourceGlobal = server().baseUrl() + "/web";
        ApiConstants::Configure(hosts, [] { return std::string("KR"); });
        // Set after Configure, so that API calls go to the test server under /api while pictures
        // come from /web on the same server.
        ApiConstants::SetServerUrl(server().baseUrl() + "/api");
        (void)server().Control("POST", "game/pictures",
                               {{"base", "/web"}, {"dir", ContentFolder("server/Promotion")}});
        Ship({"Step_PromotionInfoLoad"});
    }

    // Serves these notices for every language.
    static void Serve(const nlohmann::json& notices)
    {
        // The same list goes under both names, so a test gets its notices whether the client runs
        // in Korean or in English.
        nlohmann::json byLanguage = nlohmann::json::object();
        for (std::string_view language : {"Korean", "English"})
            byLanguage[std::string(language)] = notices;
        (void)server().Control("POST", "game/startup", {{"notices", byLanguage}});
    }
    // The picture is a bare file name. The client puts the folder and the language in front:
    // supply_week.png is asked for as /web/Promotion/, the language, then /supply_week.png.
    static nlohmann::json Notice(int id, const std::string& picture)
    {
        return {
            {"id", id}, {"typ", 3}, {"loc", "en"}, {"tit", "Notice " + std::to_string(id)}, {"bsi", picture}};
    }
    static std::string Language()
    {
        return std::string(engine::Enum<SupportLanguage>::Name(LocalizationDB::language, "English"));
    }
};

TEST_F(PromotionStepTest, ThreeNoticesAreNumberedAndOnlyTheFirstPictureIsLoaded)
{
    Serve(nlohmann::json::array(
        {Notice(40, "supply_week.png"), Notice(41, "new_area.png"), Notice(42, "new_area.png")}));
    Enter("Step_PromotionInfoLoad");
    EXPECT_EQ(StateLabel(), "Doing down promotion info and resources");
    ASSERT_TRUE(PumpUntil([&] { return Ended("Step_PromotionInfoLoad").has_value(); }));

    const auto& notices = QePlayerInfo::Instance().p_promotionNotice;
    ASSERT_TRUE(notices);
    ASSERT_EQ(notices->size(), 3u);
    // The ids sent were 40, 41 and 42; the client replaces them with the position in the list, 0,
    // 1 and 2.
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ((*notices)[index].id, index);
    const std::vector<std::string> asked = Asked("/api/notices/");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].rfind("/api/notices/PROMOTION/locale/" + Language() + "/", 0), 0u) << asked[0];
    // The exact list is compared, so a request for the second or third notice's picture would fail
    // here.
    EXPECT_EQ(Asked("/web/Promotion/"),
              std::vector<std::string>{"/web/Promotion/" + Language() + "/supply_week.png"});
}

TEST_F(PromotionStepTest, WithoutNoticesOrPictureTheStepStillEnds)
{
    struct Case
    {
        const char* name;
        nlohmann::json notices;
        size_t kept;
        size_t pictures;
    };
    const Case cases[] = {
        {"no notices", nlohmann::json::array(), 0, 0},
        // The picture's request fails (404): the step ends without it.
        {"a missing picture", nlohmann::json::array({Notice(7, "nowhere.png")}), 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        world.Reset();
        TearDown();
        SetUp();
        Serve(c.notices);
        Enter("Step_PromotionInfoLoad");
        ASSERT_TRUE(PumpUntil([&] { return Ended("Step_PromotionInfoLoad").has_value(); }));
        ASSERT_TRUE(QePlayerInfo::Instance().p_promotionNotice);
        // The notice whose picture is missing is kept all the same: one notice, one failed picture
        // request.
        EXPECT_EQ(QePlayerInfo::Instance().p_promotionNotice->size(), c.kept);
        EXPECT_EQ(Asked("/web/Promotion/").size(), c.pictures);
    }
}

TEST_F(PromotionStepTest, AFailedRequestStartsTheStepAgainAfterTheDelayRule)
{
    Serve(nlohmann::json::array({Notice(1, "new_area.png")}));
    (void)server().Control("POST", "game/startup/fail",
                           {{"route", "notices"}, {"status", 500}, {"times", 2}});
    Enter("Step_PromotionInfoLoad");
    // The server refuses the first two requests and answers the third. Round 1 waits for failure 1
    // and then request 2, round 2 for failure 2 and then request 3.
    for (size_t attempt = 1; attempt <= 2; ++attempt)
    {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(PumpUntil([&] { return FailuresSeen() == attempt; }));
        // The delay rule: 1 s, 1 s, the input focus (held), 1 s.
        const double failedAt = engine::Time::GameTime();
        ASSERT_TRUE(RunUntil([&] { return Asked("/api/notices/").size() == attempt + 1; }));
        // The three one-second waits add up to 3.0; the input focus adds nothing here. The
        // tolerance covers the frames that pass until the request reaches the server.
        EXPECT_NEAR(engine::Time::GameTime() - failedAt, 3.0, 0.2);
    }
    ASSERT_TRUE(PumpUntil([&] { return Ended("Step_PromotionInfoLoad").has_value(); }));
    // Two refused requests and one answered: after the success nothing is asked again.
    EXPECT_EQ(Asked("/api/notices/").size(), 3u);
    EXPECT_EQ(QePlayerInfo::Instance().p_promotionNotice->size(), 1u);
}

// ---- Cleared scenarios ----

TEST_F(LoadingStepsTest, TheClearedScenariosAreStoredAndAFailureIsAskedAgain)
{
    for (const int failures : {0, 1})
    {
        SCOPED_TRACE(failures);
        world.Reset();
        TearDown();
        SetUp();
        (void)server().Control("POST", "game/startup", {{"dir", ContentFolder("server")}});
        if (failures > 0)
            (void)server().Control("POST", "game/startup/fail",
                                   {{"route", "clearedScenario"}, {"status", 503}, {"times", failures}});
        Ship({"Step_ScenarioRequest"});
        Enter("Step_ScenarioRequest");
        EXPECT_EQ(StateLabel(), "Doing request scenario info");
        ASSERT_TRUE(PumpUntil([&] { return Asked("/api/scenario/clearedScenario").size() == 1; }));
        if (failures > 0)
        {
            // The delay is timed from when the client has taken in the failure, not from when the
            // server received the request.
            ASSERT_TRUE(PumpUntil([&] { return FailuresSeen() == 1; }));
            const double failedAt = engine::Time::GameTime();
            ASSERT_TRUE(RunUntil([&] { return Asked("/api/scenario/clearedScenario").size() == 2; }));
            EXPECT_NEAR(engine::Time::GameTime() - failedAt, 3.0, 0.2) << "the delay rule";
            EXPECT_EQ(UI().p_messageBox<QeUIG_BoxBase>()->IsShown(), false) << "the retry is the answer";
        }
        ASSERT_TRUE(PumpUntil([&] { return Ended("Step_ScenarioRequest").has_value(); }));
        const auto& tasks = QePlayerInfo::Instance().p_tasksSummaries;
        ASSERT_TRUE(tasks);
        // The size is asserted because both entries are read below. It is 2 with and without the
        // failure, so the retry adds nothing twice.
        ASSERT_EQ(tasks->size(), 2u);
        EXPECT_TRUE((*tasks)[0].cleared);
        EXPECT_EQ((*tasks)[1].taskNum, 2);
    }
}

// ---- Plug-in objects ----

TEST_F(LoadingStepsTest, ThePlugInStepMakesEachObjectOnceAndStartsTheSupportService)
{
    // The scene has a word filter already: it is kept, not made a second time.
    engine::SceneObject* ownFilter = nullptr;
    // Runs before the plug-in step, so the filter already exists when that step looks for one. The
    // pointer is kept to tell this filter from one made later.
    ScriptedStep::Scripts()["Step_ResourceDown"] = [&](ScriptedStep& before)
    {
        ownFilter = engine::SceneObject::Create("SwearWordManager");
        ownFilter->AddComponent<SwearWordManager>();
        before.End();
    };
    Ship({"Step_IntializePlugin"});
    Enter("Step_IntializePlugin");
    RunFor(0.2);
    ASSERT_TRUE(Took("Step_IntializePlugin"));
    EXPECT_EQ(*Took("Step_IntializePlugin"), 0.0);

    EXPECT_EQ(engine::FindActiveObject("SwearWordManager"), ownFilter);
    EXPECT_EQ(engine::FindObjectsOfType<SwearWordManager>().size(), 1u);
    engine::SceneObject* verifier = engine::FindActiveObject("InternetReachabilityVerifier");
    ASSERT_NE(verifier, nullptr);
    // The name alone would not prove enough, since an empty object could bear it; the component is
    // what does the work.
    ASSERT_NE(verifier->GetComponent<InternetReachabilityVerifier>(), nullptr);
    engine::SceneObject* push = engine::FindActiveObject("QePushInit");
    ASSERT_NE(push, nullptr);
    EXPECT_NE(push->GetComponent<QePushInit>(), nullptr);
    EXPECT_TRUE(SupportObject::Instance().IsStarted());
    // What the step made outlives the start scene; the scene's own filter does not.
    EXPECT_TRUE(verifier->IsKeptAcrossLoads());
    EXPECT_TRUE(push->IsKeptAcrossLoads());
    EXPECT_FALSE(ownFilter->IsKeptAcrossLoads());
    ASSERT_FALSE(sdk->calls.empty());
    // Installing has to be the first call the support SDK gets, ahead of whatever else the service
    // sends it.
    EXPECT_EQ(sdk->calls.front().rfind("Install", 0), 0u) << sdk->calls.front();
}

TEST_F(LoadingStepsTest, BindFindsOrMakesTheObjectAndTellsWhichItWas)
{
    // All steps are scripted, so none of them creates plug-in objects and Bind alone accounts for
    // what the cases find.
    Ship({});
    Enter("Step_OBB");
    engine::SceneObject* existing = engine::SceneObject::Create("Existing");
    struct Case
    {
        const char* name;
        bool existed;
        bool made;
    };
    // Covers the three outcomes: found, made from a template, and neither. The last still runs the
    // callback, with false and a null object, so a caller has to check the pointer.
    const Case cases[] = {
        {"Existing", true, true},
        {"SwearWordManager", false, true},
        {"NoSuchPlugin", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An optional, so that a callback that never ran differs from one that reported false.
        std::optional<bool> existed;
        engine::SceneObject* object = nullptr;
        QeUIS_Step_InitalizePlugin::Bind(c.name,
                                         [&](bool was, engine::SceneObject* bound)
                                         {
                                             existed = was;
                                             object = bound;
                                         });
        ASSERT_TRUE(existed);
        EXPECT_EQ(*existed, c.existed);
        EXPECT_EQ(object != nullptr, c.made);
        if (object != nullptr)
        {
            EXPECT_EQ(object->Name(), c.name);
            // A made object lives for the run; a found one keeps the lifetime it has.
            EXPECT_EQ(object->IsKeptAcrossLoads(), !c.existed);
        }
    }
    EXPECT_TRUE(logs->Contains("no template NoSuchPlugin"));
    EXPECT_EQ(engine::FindActiveObject("Existing"), existing);
}

TEST(InternetReachabilityVerifierTest, VerifiedWhileTheDeviceReachesItsNetwork)
{
    engine::TestWorld world;
    auto* verifier = engine::SceneObject::Create("Verifier")->AddComponent<InternetReachabilityVerifier>();
    const std::pair<NetworkReachability, InternetReachabilityStatus> cases[] = {
        {NetworkReachability::ReachableViaLocalAreaNetwork, InternetReachabilityStatus::Verified},
        {NetworkReachability::ReachableViaCarrierDataNetwork, InternetReachabilityStatus::Verified},
        {NetworkReachability::NotReachable, InternetReachabilityStatus::Offline},
    };
    for (const auto& [reachability, status] : cases)
    {
        // The value is copied into the lambda under its own name, because C++17 does not let a
        // lambda capture a structured binding directly.
        InternetReachability::SetSource([reachability = reachability] { return reachability; });
        // No frame runs between the change and the question, so Status has to follow the source at
        // once.
        EXPECT_EQ(verifier->Status(), status);
    }
    // The source is static and would outlive this test, so the scripted one is taken out again.
    InternetReachability::SetSource({});
}

// ---- Push registration ----

class PushStepTest : public LoadingStepsTest
{
protected:
    void SetUp() override
    {
        LoadingStepsTest::SetUp();
        // The plug-in step is only scripted in these tests, so the support service is started by
        // hand. Its own calls are then cleared, leaving just those of the push step in the record.
        SupportObject::Instance().Init();
        sdk->calls.clear();
        Ship({"Step_Push"});
    }
    static void SignInWithPush(bool receivePushMsg)
    {
        // Signing in comes first, as the flag is set on the user it puts in place.
        SignIn("Ranger");
        QePlayerInfo::Instance().p_user()->receivePushMsg = receivePushMsg;
    }
    static IPushHandler* Handler()
    {
        // Looks the step up in the loaded scene, so it can be used only after Enter. It gives null
        // when the step has no such component or no handler.
        auto* step = Screen()->Owner()->FindDescendant("Step_Push")->GetComponent<QeUIS_Step_Push>();
        return step != nullptr ? step->PushHandler() : nullptr;
    }
};

TEST_F(PushStepTest, PushMessagesOffOrOnPassTheStepAtOnceOnThisPlatform)
{
    for (const bool on : {false, true})
    {
        SCOPED_TRACE(on ? "push on" : "push off");
        world.Reset();
        TearDown();
        SetUp();
        // Has to come before Enter: the step ends in the frame in which it starts, so a later
        // change of the flag would not reach it.
        SignInWithPush(on);
        Enter("Step_Push");
        // The last step: its state text stays while the start-up fades out.
        EXPECT_EQ(StateLabel(), "Doing setting push info");
        ASSERT_TRUE(Took("Step_Push"));
        EXPECT_EQ(*Took("Step_Push"), 0.0) << "the Android handler is done as soon as it registers";
        ASSERT_NE(Handler(), nullptr);
        // With push off the step passes without registering, so its handler stays not done. With
        // push on, registering makes it done and sets EnablePush at the SDK.
        EXPECT_EQ(Handler()->IsDone(), on);
        const bool registered = std::find(sdk->calls.begin(), sdk->calls.end(),
                                          "AddProperty EnablePush true") != sdk->calls.end();
        EXPECT_EQ(registered, on);
    }
}

TEST_F(PushStepTest, WithoutItsHandlerTheStepLogsAndGoesOn)
{
    SignInWithPush(true);
    // The child the handler goes on is missing from the layout.
    engine::SceneObject* child = nullptr;
    ScriptedStep::Scripts()["Step_OBB"] = [&](ScriptedStep& before)
    {
        child = Screen()->Owner()->FindDescendant("Step_Push")->FindDescendant("IPushHandler");
        // Takes away just the component; the child object stays. The immediate form makes sure it
        // is gone before the push step looks for it.
        engine::DestroyImmediate(child->GetComponent<QePushHandler_Android>());
        before.End();
    };
    Enter("Step_Push");
    ASSERT_TRUE(Took("Step_Push"));
    EXPECT_EQ(*Took("Step_Push"), 0.0);
    EXPECT_TRUE(logs->Contains("[GameInitializeEntry_Push.Start] pushHandler is null"));
    // Push is on for this user, yet without a handler nothing is registered.
    EXPECT_TRUE(std::find(sdk->calls.begin(), sdk->calls.end(), "AddProperty EnablePush true") ==
                sdk->calls.end());
}

TEST_F(PushStepTest, TheStepsHandlerStaysUsableWhenAStateChangeFails)
{
    SignInWithPush(true);
    Enter("Step_Push");
    ASSERT_TRUE(Ended("Step_Push"));
    (void)server().Control("POST", "game/envelope",
                           {{"method", "POST"}, {"path", "/api/users/77"}, {"status", 500}});
    bool changed = false;
    Handler()->UpdatePushState(false, [&] { changed = true; });
    // Registering had left the handler done; starting a change turns that off until the server has
    // answered.
    EXPECT_FALSE(Handler()->IsDone()) << "a state change runs";
    // The refused request must make the handler done again, or anything waiting on it would hang.
    ASSERT_TRUE(RunUntil([&] { return Handler()->IsDone(); }));
    // The callback reports success only, so it does not run after the 500.
    EXPECT_FALSE(changed);
    EXPECT_TRUE(QePlayerInfo::Instance().p_user()->receivePushMsg) << "a failed change changes nothing";
}

} // namespace
