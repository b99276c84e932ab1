/*
 * Runs the lobby start against the test server and checks which calls it makes, in which order,
 * and what it leaves in the account state. The fixture installs a recording fake behind each lobby
 * interface, and those that record write to one shared CallLog, so order can be compared across
 * screens and managers. A test changes the server's state or a fake first, then starts the lobby
 * and pumps frames until an expected entry or number of task reports is reached. Only then does it
 * read the log and the singletons. The last test uses no fixture and checks the interfaces with
 * nothing installed.
 */
#include "lobby/shell/QeLobbySceneObject.h"

#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/SceneReadiness.h"
#include "core/TouchGesture.h"
#include "data/GameDB.h"
#include "data/tables/PerkDB.h"
#include "engine/json/Json.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/ApiFixture.h"
#include "services/QeGameManager.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/screens/QeUIManager.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace
{

using api_test::ApiFixture;

constexpr int64_t kUserNum = 100042;

// One log of every call the lobby start makes through its interfaces, in call order. Some entries
// carry what the account state held at the moment of the call, which shows the summary's order.
struct CallLog
{
    std::vector<std::string> calls;
    void Add(std::string call) { calls.push_back(std::move(call)); }
    // Gives the position of the first entry whose whole text equals the argument, or -1 when there
    // is none. The order checks rely on that -1: an absent call can never compare greater than an
    // earlier position.
    [[nodiscard]] long IndexOf(const std::string& call) const
    {
        const auto found = std::find(calls.begin(), calls.end(), call);
        return found == calls.end() ? -1 : static_cast<long>(found - calls.begin());
    }
    // Compares whole entries, so the text must include the arguments a fake appends:
    // "RequestBroadcastListAll" alone counts 0 where the log holds "RequestBroadcastListAll 0".
    [[nodiscard]] long Count(const std::string& call) const
    {
        return static_cast<long>(std::count(calls.begin(), calls.end(), call));
    }
};

class FakeLobbyScreen final : public ILobbyScreen
{
public:
    explicit FakeLobbyScreen(CallLog& log) : _log(log) {}
    void UpdateMockTestBtn() override { _log.Add("UpdateMockTestBtn"); }
    void UpdateTournament() override { _log.Add("UpdateTournament"); }
    void UpdateEventBanner() override { _log.Add("UpdateEventBanner"); }
    void LobbyOpenEvent() override
    {
        // As the lobby screen does: the tutorials may start now.
        QeTutorialManager::Instance().p_finishLobbyLoad = true;
        _log.Add("LobbyOpenEvent");
    }
    void UpdateRedDot() override { _log.Add("UpdateRedDot"); }
    void ShowVHLive() override { _log.Add("ShowVHLive"); }

private:
    CallLog& _log;
};

class FakeGlobalUI final : public ILobbyGlobalUI
{
public:
    explicit FakeGlobalUI(CallLog& log) : _log(log) {}
    void Show(bool show) override { _log.Add(show ? "Show true" : "Show false"); }
    void SetPlayerProfile() override
    {
        // Step 4 (the user's league points and potential skill) comes before the profile.
        const auto& user = QePlayerInfo::Instance().p_user();
        // Two entries are written for one call, the name first and the values seen second. The
        // summary test expects them side by side, so nothing may be logged between them. Without a
        // user the second entry reads "profile -1 -1".
        _log.Add("SetPlayerProfile");
        _log.Add("profile " + std::to_string(user ? user->leaguePoint : -1) + " " +
                 std::to_string(user ? user->activatedPotentialSkillId : -1));
    }
    void GoodsListRefresh(const Varnholt::Model::UserAsset* asset) override
    {
        const auto& user = QePlayerInfo::Instance().p_user();
        // The counters read the user's assets: the answer of the user task must not be older than
        // the summary here, so the gold seen is recorded.
        _log.Add(std::string("GoodsListRefresh ") + (asset == nullptr ? "none" : "asset") + " gold " +
                 std::to_string(user ? user->gold : -1));
    }
    void RefreshRedDot() override { _log.Add("RefreshRedDot"); }

private:
    CallLog& _log;
};

class FakeCharacter final : public ILobbyCharacter
{
public:
    explicit FakeCharacter(CallLog& log) : _log(log) {}
    void RequestActiveCharacter() override { _log.Add("RequestActiveCharacter"); }

private:
    CallLog& _log;
};

class FakePassDetail final : public IIlvennePassDetail
{
public:
    explicit FakePassDetail(CallLog& log) : _log(log) {}
    void SetData(int32_t episode, QeE_ILVENNE_PASS_STATUS status, bool isForce, bool isShowVHPassPopup,
                 bool isGoLastStep) override
    {
        // Only the flags that are set add a word, so episode 4 with status NONE and just
        // isGoLastStep set gives "SetData 4 NONE last", the text the pass story tests look for.
        _log.Add("SetData " + std::to_string(episode) + " " +
                 std::string(engine::Enum<QeE_ILVENNE_PASS_STATUS>::Name(status)) +
                 (isForce ? " force" : "") + (isShowVHPassPopup ? " popup" : "") +
                 (isGoLastStep ? " last" : ""));
    }

private:
    CallLog& _log;
};

// Answers its requests at once, with an error when told to.
class FakePassManager final : public IIlvennePassManager
{
public:
    explicit FakePassManager(CallLog& log) : _log(log) {}
    // Read at each request, so a test can switch it after SetUp has installed the object, as long
    // as it does so before the lobby starts.
    bool answerWithError = false;
    void RequestIlvennePassProgress(Answer action, bool isForce) override
    {
        _log.Add(std::string("RequestIlvennePassProgress") + (isForce ? " forced" : ""));
        // The answer is given inside the request call, before it returns, so the caller must be
        // ready for its callback while it is still making the request.
        action(Error());
    }
    void RequestIlvennePassNotice(Answer action, bool isForce) override
    {
        _log.Add(std::string("RequestIlvennePassNotice") + (isForce ? " forced" : ""));
        action(Error());
    }
    void ClearCaching() override { _log.Add("pass.ClearCaching"); }
    void p_activeIlvennePass(const engine::json::Value& value) override
    {
        _log.Add("p_activeIlvennePass " + value.dump());
    }

private:
    // An empty optional means success; otherwise both requests answer with the same http error.
    std::optional<RequestDelegateError> Error() const
    {
        if (!answerWithError)
            return std::nullopt;
        return RequestDelegateError(RequestDelegateError::Type::http, "HttpTimeOut");
    }
    CallLog& _log;
};

class FakeStoryManager final : public IIlvenneStoryManager
{
public:
    // The episode number 4 here is where the 4 in "SetData 4 NONE last" comes from.
    IlvenneStoryScriptInfo GetIlvenneStoryScriptInfo() const override { return {"Ilvenne_0004_02", 4, 2}; }
};

// Keeps the story type as plain state instead of logging it: a test sets it before the start and
// reads afterwards whether the lobby has put it back to NONE.
class FakeStoryHost final : public IStoryHost
{
public:
    QeE_StoryType type = QeE_StoryType::NONE;
    QeE_StoryType p_currentStoryType() const override { return type; }
    void p_currentStoryType(QeE_StoryType storyType) override { type = storyType; }
};

class FakeQuests final : public ILobbyQuestManager
{
public:
    explicit FakeQuests(CallLog& log) : _log(log) {}
    void UpdateQuest(bool daily, bool weekly, bool tutorial, bool dailyEvent, bool pass,
                     bool expired) override
    {
        // Step 2 (the account flags) comes before the quests.
        _log.Add(std::string("UpdateQuest ") + (daily ? "1" : "0") + (weekly ? "1" : "0") +
                 (tutorial ? "1" : "0") + (dailyEvent ? "1" : "0") + (pass ? "1" : "0") +
                 (expired ? "1" : "0") +
                 (QePlayerInfo::Instance().p_isAdmin ? " admin-set" : " admin-unset"));
    }
    void ClearQuestList() override { _log.Add("ClearQuestList"); }
    void Refresh(const std::vector<Varnholt::Model::QuestProgress>& list) override
    {
        _log.Add("Refresh " + std::to_string(list.size()));
    }

private:
    CallLog& _log;
};

class FakeStatistics final : public IStatisticsManager
{
public:
    explicit FakeStatistics(CallLog& log) : _log(log) {}
    void ClearCaching() override { _log.Add("statistics.ClearCaching"); }

private:
    CallLog& _log;
};

class FakeBroadcast final : public ILobbyBroadcast
{
public:
    explicit FakeBroadcast(CallLog& log) : _log(log) {}
    void LoadMyBroadcastRoom(std::function<void()> action, std::function<void()>) override
    {
        // Success is reported within the call, and the failure callback is left unnamed because
        // this fake never uses it.
        _log.Add("LoadMyBroadcastRoom");
        action();
    }
    void RequestBroadcastListAll(float delayTime, std::function<void()> action,
                                 std::function<void()>) override
    {
        // The delay is cut to whole seconds to keep the entry's text simple: 0.0f is logged as
        // "RequestBroadcastListAll 0".
        _log.Add("RequestBroadcastListAll " + std::to_string(static_cast<int>(delayTime)));
        action();
    }

private:
    CallLog& _log;
};

// Both broadcast loads fail, as a request the central handling does not take does.
class FailingBroadcast final : public ILobbyBroadcast
{
public:
    explicit FailingBroadcast(CallLog& log) : _log(log) {}
    void LoadMyBroadcastRoom(std::function<void()>, std::function<void()> failed) override
    {
        _log.Add("LoadMyBroadcastRoom failed");
        // The failure callback may be empty, and calling an empty std::function throws, so it is
        // tested first. The success callback is never called here.
        if (failed)
            failed();
    }
    void RequestBroadcastListAll(float, std::function<void()>, std::function<void()> failed) override
    {
        _log.Add("RequestBroadcastListAll failed");
        if (failed)
            failed();
    }

private:
    CallLog& _log;
};

class FakeDecoration final : public ILobbyDecoration
{
public:
    explicit FakeDecoration(CallLog& log) : _log(log) {}
    void InitThemeFurniture() override { _log.Add("InitThemeFurniture"); }
    void InitBackground() override
    {
        // Step 10 (the product manager's own skins) comes before the background.
        const auto& skins = QeProductManager::Instance().GetOwnSkinList();
        // The count is taken when the background is set up, and a null list counts as 0.
        // LobbyState gives one own skin, hence the "InitBackground skins 1" in the summary test.
        _log.Add("InitBackground skins " + std::to_string(skins ? skins->size() : 0));
    }

private:
    CallLog& _log;
};

class FakeSkinCollection final : public ILobbySkinCollection
{
public:
    explicit FakeSkinCollection(CallLog& log) : _log(log) {}
    void RequestSkinCollection(std::function<void()> action) override
    {
        _log.Add("RequestSkinCollection");
        action();
    }

private:
    CallLog& _log;
};

nlohmann::json CharacterJson(int64_t num, int32_t cls)
{
    return {{"cnm", num}, {"unm", kUserNum}, {"cls", cls}, {"crd", 1}};
}

// The lobby start against the test server's lobby routes, with recording objects behind every
// interface; the player is signed in with a user that has no currencies yet.
class LobbySceneObjectTest : public ApiFixture
{
protected:
    // Prepares the base fixture, the singletons, the perk table, the signed-in user, the fakes and
    // the server state, in that order. Nothing of the lobby runs yet, so a test can still replace
    // any of these before it starts the lobby.
    void SetUp() override
    {
        ApiFixture::SetUp();
        QeProductManager::ResetInstanceForTests();
        QeTutorialManager::ResetForTests();
        QeUIManager::ResetInstanceForTests();
        // The perks the presets name.
        PerkDB::Model perks;
        // These ids cover the categories (10000, 30000) and the perks (30101, 30102) used by the
        // server's presets and by the preset that the summary test selects beforehand.
        for (int32_t id : {10000, 30000, 30101, 30102})
        {
            PerkData row;
            row.id = id;
            row.category = id;
            perks.perkData.push_back(row);
        }
        // The table is filled first and then published as a const object, so it can't be changed
        // through GameDB afterwards.
        GameDB::perk = std::make_shared<const PerkDB>(std::move(perks));
        // No gold is set on this user, so the 1500 that the summary test expects has to come from
        // the server's answer.
        auto user = std::make_shared<Varnholt::Model::User>();
        user->userNum = kUserNum;
        user->nickname = "Ottar";
        QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{kUserNum, AuthProvider::NONE, "", ""},
                                            user);
        LobbyStartSeams::InstallLobbyScreen(std::make_shared<FakeLobbyScreen>(log));
        LobbyStartSeams::InstallLobbyGlobalUI(std::make_shared<FakeGlobalUI>(log));
        LobbyStartSeams::InstallLobbyCharacter(std::make_shared<FakeCharacter>(log));
        LobbyStartSeams::InstallIlvennePassDetail(std::make_shared<FakePassDetail>(log));
        // The pass manager and the story host are installed from fixture members instead of being
        // created in place, because tests change them after this point.
        LobbyStartSeams::InstallIlvennePassManager(pass);
        LobbyStartSeams::InstallIlvenneStoryManager(std::make_shared<FakeStoryManager>());
        LobbyStartSeams::InstallStoryHost(story);
        LobbyStartSeams::InstallLobbyQuestManager(std::make_shared<FakeQuests>(log));
        LobbyStartSeams::InstallStatisticsManager(std::make_shared<FakeStatistics>(log));
        LobbyStartSeams::InstallLobbyBroadcast(std::make_shared<FakeBroadcast>(log));
        LobbyStartSeams::InstallLobbyDecoration(std::make_shared<FakeDecoration>(log));
        LobbyStartSeams::InstallLobbySkinCollection(std::make_shared<FakeSkinCollection>(log));
        // Sets the default state for every test. A test that needs another one posts it again
        // before starting the lobby, as the activated preset test does.
        server().Control("POST", "game/lobby", LobbyState());
    }
    // The singletons, the installed interfaces and the static fields outlive a test, so each is
    // put back here. The fakes hold a reference to this fixture's log, which is why the seams are
    // reset before the fixture is destroyed.
    void TearDown() override
    {
        ApiFixture::TearDown();
        LobbyStartSeams::Reset();
        QeProductManager::ResetInstanceForTests();
        QeTutorialManager::ResetForTests();
        QeUIManager::ResetInstanceForTests();
        SceneReadiness::ResetForTests();
        GameDB::perk.reset();
        TouchGesture::gestureLock = false;
    }

    // Builds a fresh value on each call, so a test can take it, change one key and post the
    // result. The "lobby" part is the summary's own content; the other keys feed the separate
    // requests.
    static nlohmann::json LobbyState()
    {
        // The number of braces matters to nlohmann: a list of name and value pairs becomes an
        // object, and one more pair of braces around it makes an array with that object in it.
        // "skins" is therefore an array of one entry, while "user" is an object.
        return {
            {"prefix", "/api"},
            {"characters", {CharacterJson(31, 1), CharacterJson(32, 9)}},
            {"skins", {{{"unm", kUserNum}, {"cls", 1}, {"ckt", 101}, {"own", true}}}},
            {"activeCharacterNum", 32},
            {"miniLeague", {{"u", {{"tier", 2}, {"groupId", 7}}}}},
            // The server's own league points differ from the summary's: whichever answer comes
            // first, the profile shows the summary's.
            {"user", {{"unm", kUserNum}, {"nnm", "Ottar"}, {"gld", 1500}, {"gem", 120}, {"lrp", 5}}},
            {"invenGoodsList", {{{"c", "10-ICE_BOX"}, {"a", 2}, {"n", 1}, {"un", kUserNum}}}},
            {"potentialSkills", nlohmann::json::array()},
            {"perkPresets",
             {{{"pnm", 5},
               {"pnn", "DEFAULT"},
               {"cat", 30000},
               {"fst", 30101},
               {"snd", 30102},
               {"act", false}}}},
            {"userTutorialList", {{{"unm", kUserNum}, {"ttn", 1}, {"clr", true}}}},
            {"lobby",
             {{"rankPoint", 77},
              {"isAdmin", true},
              {"dormantAccount", true},
              {"dormantAccountDays", 40},
              {"activatedPotentialSkillId", 12},
              {"newPostArrived", true},
              {"dailyQuestClear", true},
              {"iPassQuestClear", true},
              {"progressList", {{{"qpid", 1}}, {{"qpid", 2}}}},
              {"ownSkins", {{{"unm", kUserNum}, {"cls", 1}, {"ckt", 101}, {"own", true}}}},
              {"activeIlvennePass", {{"episode", 3}}}}},
        };
    }

    // Takes the description by value so the route can be added to it without touching the caller's
    // copy. Tests pass either "cod" and "msg" for an error answer, or "hold" to leave the request
    // unanswered.
    void Fail(const std::string& route, nlohmann::json how)
    {
        how["route"] = route;
        server().Control("POST", "game/lobby/fail", how);
    }

    // The lobby start as the scene runs it, until the completion step's last call.
    void RunLobbyStart()
    {
        QeLobbySceneObject::LobbyDataRequest();
        // ShowVHLive is the last call of the completion step, so waiting for it covers all the
        // calls before it. A failed ASSERT leaves only this helper; the calling test goes on with
        // its next line.
        ASSERT_TRUE(PumpUntil([&] { return log.Count("ShowVHLive") == 1; }));
    }
    // The lobby's tasks and completion step on a runner whose reports are counted, so that a test
    // can wait for the reports it expects and then see that nothing more happens.
    void RunCountedUntil(int expectedReports)
    {
        std::vector<TessAsync::Task> tasks;
        // Each task is copied into a wrapper that passes everything through and only counts the
        // report on its way to the runner.
        for (const TessAsync::Task& task : QeLobbySceneObject::Tasks())
            tasks.push_back(
                [this, task](TessAsync::Completion done)
                {
                    task(
                        [this, done](bool success)
                        {
                            // Counted before the report is passed on, since done may run the
                            // completion step at once. Failed reports count as well as successful
                            // ones.
                            ++reports;
                            done(success);
                        });
                });
        // The completion step is attached as it is and runs only when the parallel run succeeds. A
        // task that never reports keeps it from running.
        TessAsync::Parallel(std::move(tasks))
            .OnSuccess(&QeLobbySceneObject::OnLobbyDataLoaded)
            .Excute(nullptr);
        // Several reports can arrive within one frame, so the wait accepts more than the expected
        // number; the exact comparison comes after the extra frames.
        ASSERT_TRUE(PumpUntil([&] { return reports >= expectedReports; }));
        // Late answers would come within these frames.
        for (int i = 0; i < 20; ++i)
            Step(0.0);
        // Catches a report too many, for example a task that reports twice or one that was
        // expected to stay silent.
        EXPECT_EQ(reports, expectedReports);
    }

    int reports = 0;
    // Stands before pass, whose initializer refers to it. Members are destroyed in reverse order,
    // so the log also outlives that fake.
    CallLog log;
    std::shared_ptr<FakePassManager> pass = std::make_shared<FakePassManager>(log);
    std::shared_ptr<FakeStoryHost> story = std::make_shared<FakeStoryHost>();
};

// The lobby starts without the rooms when the broadcast loads fail, as it does for its other loads.
TEST_F(LobbySceneObjectTest, FailedBroadcastLoadsDoNotHoldTheLobby)
{
    // Replaces the broadcast that SetUp installed, and has to happen before the lobby starts.
    LobbyStartSeams::InstallLobbyBroadcast(std::make_shared<FailingBroadcast>(log));
    RunLobbyStart();
    // Exactly one entry for each load also shows that a failure does not lead to another attempt
    // during the start.
    EXPECT_EQ(log.Count("LoadMyBroadcastRoom failed"), 1);
    EXPECT_EQ(log.Count("RequestBroadcastListAll failed"), 1);
}

TEST_F(LobbySceneObjectTest, SummaryIsAppliedInOrderAndTheCompletionStepRunsOnce)
{
    // The perk preset on the server is not activated: the previous selection stays.
    ASSERT_TRUE(QePlayerInfo::Instance().SetSelectPerkPreset(
        PerkApi::PerkPreset(9, kUserNum, "Mine", 10000, 30101, 30102)));

    RunLobbyStart();

    // The requests the server saw, once each, besides the ones behind the recording managers.
    std::vector<std::string> paths;
    // The test looks for each expected request by itself and does not compare the whole list, so
    // further requests the server saw do not disturb it. Method and address are joined so that a
    // GET and a POST to one path stay apart.
    for (const auto& request : server().Requests())
        paths.push_back(request.method + " " + request.url);
    const std::vector<std::string> expected = {"GET /api/lobby",
                                               "POST /api/users/100042",
                                               "GET /api/characters",
                                               "GET /api/characters/skins",
                                               "GET /api/inven",
                                               "GET /api/users/100042/potentialSkillList",
                                               "GET /api/miniLeague/current",
                                               "GET /api/tutorial/list"};
    for (const std::string& path : expected)
        EXPECT_EQ(std::count(paths.begin(), paths.end(), path), 1) << path;

    // The summary's calls, in its order, each seeing what the earlier steps stored.
    const std::vector<std::string> summary = {"UpdateQuest 100010 admin-set",
                                              "InitThemeFurniture",
                                              "ClearQuestList",
                                              "Refresh 2",
                                              "InitBackground skins 1",
                                              "RequestActiveCharacter",
                                              "SetPlayerProfile",
                                              "pass.ClearCaching",
                                              "p_activeIlvennePass {\"episode\":3}",
                                              "statistics.ClearCaching"};
    // Starting at -1 makes the first call pass at position 0. A call that was never logged also
    // gives -1 and fails, and std::max then keeps the last good position, so the remaining calls
    // are still judged correctly.
    long previous = -1;
    for (const std::string& call : summary)
    {
        const long at = log.IndexOf(call);
        EXPECT_GT(at, previous) << call;
        previous = std::max(previous, at);
    }
    EXPECT_EQ(log.IndexOf("profile 77 12"), log.IndexOf("SetPlayerProfile") + 1);
    // The profile call takes two entries, so the counters' refresh is expected two places after
    // it. The bound is asserted next because the position is used as an index.
    const long refresh = log.IndexOf("SetPlayerProfile") + 2;
    ASSERT_LT(refresh, static_cast<long>(log.calls.size()));
    // rfind with position 0 is a test for a prefix. The gold is left out of the comparison because
    // the user task's answer may come before or after the summary.
    EXPECT_EQ(log.calls[refresh].rfind("GoodsListRefresh none", 0), 0u);
    // Whichever of the summary and the user answer came last, the counters end with the user's.
    std::string lastRefresh;
    for (const std::string& call : log.calls)
        if (call.rfind("GoodsListRefresh", 0) == 0)
            lastRefresh = call;
    EXPECT_EQ(lastRefresh, "GoodsListRefresh none gold 1500");

    // The completion step, once, in its order, after every other call.
    const std::vector<std::string> completion = {"UpdateMockTestBtn", "UpdateTournament", "UpdateEventBanner",
                                                 "LobbyOpenEvent",    "UpdateRedDot",     "ShowVHLive"};
    // Must be a real position before it is used: with -1, begin() + first would point before the
    // log.
    const long first = log.IndexOf("UpdateMockTestBtn");
    ASSERT_GE(first, 0);
    // Comparing everything from the first completion call to the end checks the order of the six
    // calls and also that nothing is logged after them.
    EXPECT_EQ(std::vector<std::string>(log.calls.begin() + first, log.calls.end()), completion);
    EXPECT_EQ(log.Count("UpdateMockTestBtn"), 1);
    EXPECT_TRUE(QeTutorialManager::Instance().p_finishLobbyLoad);
    // The story host starts with type NONE, so the lobby has no episode to open.
    EXPECT_EQ(log.Count("SetData 4 NONE last"), 0) << "no pass story was played";
    EXPECT_GE(log.IndexOf("RequestIlvennePassProgress forced"), 0);
    EXPECT_GE(log.IndexOf("RequestIlvennePassNotice forced"), 0);
    EXPECT_GE(log.IndexOf("RequestBroadcastListAll 0"), 0);

    QePlayerInfo& player = QePlayerInfo::Instance();
    EXPECT_TRUE(player.p_isAdmin);
    EXPECT_TRUE(player.p_dormantAccount);
    EXPECT_EQ(player.p_dormantAccountDays, 40);
    ASSERT_TRUE(player.p_user());
    EXPECT_EQ(player.p_user()->gold, 1500) << "the user task's answer is the current user";
    ASSERT_TRUE(player.p_miniLeague);
    EXPECT_EQ(static_cast<int>(player.p_miniLeague->leagueUser.tier), 2);
    ASSERT_TRUE(player.p_selectPerkPreset());
    EXPECT_EQ(player.p_selectPerkPreset()->num, 9) << "no activated preset: the previous selection stays";
    ASSERT_TRUE(player.p_characters);
    EXPECT_EQ(player.p_characters->size(), 2u);
    EXPECT_FALSE(QeNetworkManager::Instance().isGameWin);
}

// The scene's script: its wake opens the lobby behind the overlay and holds the tutorials back; its
// start loads the data, after which the scene counts as loaded.
TEST_F(LobbySceneObjectTest, TheScriptWakesTheLobbyThenLoadsItsData)
{
    // Set to true on purpose, so that finding it false after the wake shows that the wake cleared
    // it.
    QeTutorialManager::Instance().p_finishLobbyLoad = true;
    const int lobbyScene = static_cast<int>(QeE_GAMESCENE_TYPE::LobbyScene);

    // Adding the component runs its wake at once, as the checks below see its effects before any
    // frame is pumped. The start, with its requests, comes only with the frames.
    engine::SceneObject::Create("QeLobbySceneObject")->AddComponent<QeLobbySceneObject>();
    EXPECT_EQ(log.calls, std::vector<std::string>{"Show true"}) << "nothing is requested before the start";
    EXPECT_FALSE(QeTutorialManager::Instance().p_finishLobbyLoad);
    EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_Lobby);
    EXPECT_FALSE(SceneReadiness::IsReady(lobbyScene));

    ASSERT_TRUE(PumpUntil([&] { return log.Count("ShowVHLive") == 1; }));
    EXPECT_TRUE(SceneReadiness::IsReady(lobbyScene));
    EXPECT_TRUE(QeTutorialManager::Instance().p_finishLobbyLoad);
}

// Presets 6 and 7 are both activated, and the selection becomes 6: the first activated one in the
// list is taken, and the inactive 5 before it is passed over.
TEST_F(LobbySceneObjectTest, AnActivatedPresetBecomesTheSelection)
{
    nlohmann::json state = LobbyState();
    state["perkPresets"] = {
        {{"pnm", 5}, {"pnn", "A"}, {"cat", 30000}, {"fst", 30101}, {"snd", 30102}, {"act", false}},
        {{"pnm", 6}, {"pnn", "B"}, {"cat", 30000}, {"fst", 30102}, {"snd", 30101}, {"act", true}},
        {{"pnm", 7}, {"pnn", "C"}, {"cat", 30000}, {"fst", 30101}, {"snd", 30102}, {"act", true}}};
    server().Control("POST", "game/lobby", state);

    RunLobbyStart();
    ASSERT_TRUE(QePlayerInfo::Instance().p_selectPerkPreset());
    EXPECT_EQ(QePlayerInfo::Instance().p_selectPerkPreset()->num, 6);
}

TEST_F(LobbySceneObjectTest, AnErrorAnswerToTheSummaryLeavesTheLobbyWithoutTheCompletionStep)
{
    QeTutorialManager::Instance().p_finishLobbyLoad = false;
    Fail("/lobby", {{"cod", 7001}, {"msg", "lobby down"}});

    // With an error the summary does not report at all, so 12 of the 13 tasks are counted and the
    // parallel run stays open.
    RunCountedUntil(12);

    // The other twelve tasks answered, the summary applied nothing.
    EXPECT_GE(log.IndexOf("RequestSkinCollection"), 0);
    EXPECT_EQ(log.IndexOf("InitThemeFurniture"), -1);
    EXPECT_EQ(log.IndexOf("SetPlayerProfile"), -1);
    // LobbyState gives isAdmin as true, so false here means the summary's flags were not stored.
    EXPECT_FALSE(QePlayerInfo::Instance().p_isAdmin);
    EXPECT_EQ(log.Count("UpdateMockTestBtn"), 0);
    EXPECT_EQ(log.Count("LobbyOpenEvent"), 0);
    EXPECT_FALSE(QeTutorialManager::Instance().p_finishLobbyLoad);
    EXPECT_TRUE(presenter->boxes.empty()) << "a code the central handling does not take shows nothing";
}

// Lets both pass requests and the tutorial list fail together. All 13 tasks must still report, and
// the completion step must run, so these failures cannot stop the lobby from opening.
TEST_F(LobbySceneObjectTest, PassAndTutorialTasksReportSuccessAlsoWithAnError)
{
    pass->answerWithError = true;
    Fail("/tutorial/list", {{"cod", 7002}, {"msg", "no list"}});

    RunCountedUntil(13);
    EXPECT_EQ(log.Count("UpdateMockTestBtn"), 1);
    EXPECT_EQ(log.Count("ShowVHLive"), 1);
}

TEST_F(LobbySceneObjectTest, AnUnansweredTaskKeepsTheRunOpen)
{
    // The server holds this request back, so the skins task neither succeeds nor fails. The other
    // 12 report, the summary among them, yet the completion step must wait for the last one.
    Fail("/characters/skins", {{"hold", true}});

    RunCountedUntil(12);
    EXPECT_GE(log.IndexOf("SetPlayerProfile"), 0) << "the summary was applied";
    EXPECT_EQ(log.Count("UpdateMockTestBtn"), 0);
}

TEST_F(LobbySceneObjectTest, BackFromAPassStoryTheLobbyOpensThatEpisode)
{
    story->type = QeE_StoryType::ILVENNE_STORY;

    RunLobbyStart();
    EXPECT_EQ(log.Count("SetData 4 NONE last"), 1);
    // The episode is opened after the last completion call, so the pass screen comes on top of a
    // lobby that has finished opening.
    EXPECT_GT(log.IndexOf("SetData 4 NONE last"), log.IndexOf("ShowVHLive"));
    // The type is used up by the start, so a later lobby start would not open the episode again.
    EXPECT_EQ(story->type, QeE_StoryType::NONE);
}

TEST_F(LobbySceneObjectTest, WithoutAPassDetailScreenTheLobbyKeepsItsScreen)
{
    // Installing nullptr counts as having no such screen. The story type must still be put back to
    // NONE, and the current UI scene must not become the pass detail.
    LobbyStartSeams::InstallIlvennePassDetail(nullptr);
    story->type = QeE_StoryType::ILVENNE_STORY;
    EXPECT_FALSE(LobbyStartSeams::HasIlvennePassDetail());

    RunLobbyStart();
    EXPECT_EQ(story->type, QeE_StoryType::NONE);
    EXPECT_NE(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_IlvennePass_Detail);
}

// Without anything installed every interface answers: the requests of the managers answer at once
// (so the lobby completes without them) and the screens' calls do nothing.
TEST(LobbyStartSeams, NullObjectsAnswer)
{
    LobbyStartSeams::Reset();
    int answered = 0;
    // An answer without an error adds 1 and one with an error adds 100, so the final 5 means that
    // five requests answered and none failed; a single error would give 104.
    LobbyStartSeams::IlvennePassManager().RequestIlvennePassProgress(
        [&](const std::optional<RequestDelegateError>& error) { answered += error ? 100 : 1; }, true);
    LobbyStartSeams::IlvennePassManager().RequestIlvennePassNotice(
        [&](const std::optional<RequestDelegateError>& error) { answered += error ? 100 : 1; }, true);
    // Only the success callback is passed. The local counter is captured by reference, which works
    // here because the answers come before the calls return.
    LobbyStartSeams::LobbyBroadcast().LoadMyBroadcastRoom([&] { ++answered; });
    LobbyStartSeams::LobbyBroadcast().RequestBroadcastListAll(0.0f, [&] { ++answered; });
    LobbyStartSeams::LobbySkinCollection().RequestSkinCollection([&] { ++answered; });
    EXPECT_EQ(answered, 5);
    EXPECT_EQ(LobbyStartSeams::StoryHost().p_currentStoryType(), QeE_StoryType::NONE);
    EXPECT_EQ(LobbyStartSeams::IlvenneStoryManager().GetIlvenneStoryScriptInfo().episode, 0);
    EXPECT_FALSE(LobbyStartSeams::HasIlvennePassDetail());
    // These two have no result to compare: the test only needs them to return, the second one also
    // with a null asset.
    LobbyStartSeams::LobbyScreen().LobbyOpenEvent();
    LobbyStartSeams::LobbyGlobalUI().GoodsListRefresh(nullptr);
}

} // namespace
