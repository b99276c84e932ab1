/*
 * Sends the requests of a waiting room through the facade to a match socket on the test server and
 * checks both directions. Scenario sets the reply for a method, the facade call sends the request,
 * and Settle lets the exchange finish before anything is checked. Received then shows what went
 * out, while callbacks, log lines and the recording presenter show what came back. Methods differ
 * in how they treat a refusal, a closed connection or an absent client, so those paths are tested
 * apart from the good replies.
 */
#include "MatchActionFixture.h"
#include "match/session/IngameAction.h"
#include "model/records/ObserverActionResult.h"
#include "model/records/TeamFormationInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "support/QuietApiErrorPresenter.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace
{

using match_test::MatchActionFixture;
namespace M = Varnholt::Model;
using nlohmann::json;

class BoxRecorder final : public vhtest::QuietApiErrorPresenter
{
public:
    std::vector<ApiBox> boxes;
    int loadingShown = 0;
    int loadingHidden = 0;

    void ShowBox(ApiBox box) override { boxes.push_back(std::move(box)); }
    void ShowLoading(double) override { ++loadingShown; }
    void HideLoading() override { ++loadingHidden; }
    // Answers from the real game manager, so code that asks the presenter about a scene sees the
    // lobby scene this fixture starts in.
    bool IsSceneLoaded(QeE_GAMESCENE_TYPE scene) const override
    {
        return QeGameManager::Instance().IsLoadedScene(scene);
    }
};

// The socket connected to the match socket while a waiting room would be shown: the lobby scene.
class InRoomRequestsTest : public MatchActionFixture
{
protected:
    QeE_GAMESCENE_TYPE SceneAtStart() const override { return QeE_GAMESCENE_TYPE::LobbyScene; }
    void SetUp() override
    {
        MatchActionFixture::SetUp();
        // Installed before connecting, so that whatever the connection raises already reaches this
        // recorder.
        IApiErrorPresenter::Install(presenter);
        ConnectMatch();
    }
    void TearDown() override
    {
        MatchActionFixture::TearDown();
        IApiErrorPresenter::Install(nullptr);
    }
    static std::vector<json> ParamsOf(const std::string& method)
    {
        std::vector<json> params;
        for (const auto& envelope : Received())
            if (envelope.value("method", "") == method)
                params.push_back(envelope.value("param", json::object()));
        return params;
    }

    std::shared_ptr<BoxRecorder> presenter = std::make_shared<BoxRecorder>();
};

// No replies are scripted and most callbacks are empty; only the outgoing envelopes matter here.
TEST_F(InRoomRequestsTest, EachRequestGoesOutUnderItsMethodWithItsParameters)
{
    M::TeamFormationInfo formation;
    formation.redUserNum = {11, 12};
    formation.blueUserNum = {21};
    facade->ChangeTeam(formation);
    facade->StartMatching("room-7");
    facade->JoinAi({});
    facade->UserBan("Brisk");
    facade->ChangeEnterCharacter(3, 30101, 2, 9001, true, 501, 502, 503, {});
    facade->ReloadMathingTeamCharacters({});
    facade->TeamReady({});
    facade->TeamReadyStatus({});
    // User numbers beyond 32 bits, so a narrowed value would show in the parameters.
    facade->Ready2Find(900000000001, {});
    facade->UseSiren(900000000002, {});
    facade->SaveTutorialStep(201, 4, {});
    facade->RequestObserverLog({});
    ASSERT_TRUE(Settle());

    // Listed in the order of the calls above, since the comparison goes by position. Names on the
    // wire can differ from the facade's: JoinAi sends requestAi, TeamReady sends ready2Start and
    // RequestObserverLog sends observerInfo. Case counts too, as in StartMatching.
    const std::vector<std::pair<std::string, json>> expected{
        {"changeTeam", {{"teamFormationInfo", {{"runm", {11, 12}}, {"bunm", {21}}}}}},
        {"StartMatching", {{"roomKey", "room-7"}}},
        {"requestAi", json::object()},
        {"userBan", {{"banUserNick", "Brisk"}}},
        {"changeCharacter",
         {{"characterClass", 3},
          {"skinType", 30101},
          {"grade", 2},
          {"potentialSkillId", 9001},
          {"isActiveLive2d", true},
          {"perkMain", 501},
          {"perkFirst", 502},
          {"perkSecond", 503}}},
        {"reloadMatchingTeams", json::object()},
        {"ready2Start", json::object()},
        {"teamReadyStatus", json::object()},
        {"ready2Find", {{"userNum", 900000000001}}},
        {"useSiren", {{"userNum", 900000000002}}},
        {"saveTutorialStep", {{"tutorialNum", 201}, {"tutorialStep", 4}}},
        {"observerInfo", json::object()},
    };
    const auto received = Received();
    // Has to be fatal, because the loop indexes the received list by the expected size.
    ASSERT_EQ(received.size(), expected.size()) << AllLogs();
    for (size_t index = 0; index < expected.size(); ++index)
    {
        EXPECT_EQ(received[index].value("method", ""), expected[index].first);
        // A request without a param entry is treated as one with an empty object, so both forms
        // satisfy the rows without parameters.
        EXPECT_EQ(received[index].value("param", json::object()), expected[index].second)
            << expected[index].first;
    }
}

TEST_F(InRoomRequestsTest, GoodRepliesReachTheCallbacksWithWhatTheyCarry)
{
    // Methods not named here, such as requestAi, ready2Find, useSiren and saveTutorialStep, are
    // still answered with success, which their callbacks below depend on.
    Scenario({{"ready2Start", {{"result", {{"wasStarted", true}}}}},
              {"teamReadyStatus", {{"result", {{"teamReadyStatus", {{"11", true}, {"12", false}}}}}}},
              {"reloadMatchingTeams",
               {{"result",
                 {{"myTeamNumber", 2},
                  {"characters", json::array({{{"unm", 11}, {"unn", "Ansel"}, {"tnm", 2}}})}}}}},
              {"observerInfo", {{"result", {{"moreData", true}}}}},
              {"changeCharacter", {{"result", {{"isChanged", true}}}}}});
    // Empty until the callback runs, so a callback that was not called can be told from one that
    // delivered false.
    std::optional<bool> wasStarted;
    std::optional<engine::OrderedMap<int64_t, bool>> marks;
    std::shared_ptr<M::ReloadTeamResult> teams;
    std::optional<bool> moreData;
    std::optional<bool> aiJoined;
    int changed = 0, found = 0, siren = 0, saved = 0;
    facade->TeamReady([&](bool started) { wasStarted = started; });
    facade->TeamReadyStatus([&](const engine::OrderedMap<int64_t, bool>& status) { marks = status; });
    facade->ReloadMathingTeamCharacters([&](std::shared_ptr<M::ReloadTeamResult> result) { teams = result; });
    facade->RequestObserverLog([&](const M::Spectator::ObserverActionResult& log) { moreData = log.moreData; });
    facade->JoinAi([&](bool ok) { aiJoined = ok; });
    facade->ChangeEnterCharacter(1, 10101, 1, 0, false, 0, 0, 0, [&] { ++changed; });
    facade->Ready2Find(7, [&] { ++found; });
    facade->UseSiren(7, [&] { ++siren; });
    facade->SaveTutorialStep(202, 1, [&] { ++saved; });
    ASSERT_TRUE(Settle());

    EXPECT_EQ(wasStarted, true);
    ASSERT_TRUE(marks.has_value());
    // The reply's keys are the strings "11" and "12"; the client turns them into numbers, and the
    // lookup is made by number.
    ASSERT_NE(marks->Find(11), nullptr);
    EXPECT_TRUE(*marks->Find(11));
    EXPECT_FALSE(*marks->Find(12));
    ASSERT_NE(teams, nullptr);
    EXPECT_EQ(teams->myTeamNumber, 2);
    ASSERT_TRUE(teams->characters.has_value());
    EXPECT_EQ(teams->characters->at(0).userNickname, "Ansel");
    EXPECT_EQ(moreData, true);
    EXPECT_EQ(aiJoined, true);
    EXPECT_TRUE(LogHas("LogInviteAI")) << AllLogs();
    // Exact counts: a callback that ran twice for one reply would fail as well.
    EXPECT_EQ((std::vector<int>{changed, found, siren, saved}), (std::vector<int>{1, 1, 1, 1}));
    // A team change succeeds silently: the sides arrive as a notification.
    EXPECT_TRUE(presenter->boxes.empty());
}

TEST_F(InRoomRequestsTest, RefusalsTakeTheirOwnPaths)
{
    // Every method gets a code of its own, so an error line in the log can be traced to the
    // request that caused it.
    Scenario({{"requestAi", {{"code", 4000}, {"msg", "no ai"}}},
              {"changeCharacter", {{"code", 4002}, {"msg", "no change"}}},
              {"reloadMatchingTeams", {{"code", 4003}, {"msg", "no teams"}}},
              {"ready2Start", {{"code", 4004}, {"msg", "no ready"}}},
              {"teamReadyStatus", {{"code", 4005}, {"msg", "no marks"}}},
              {"observerInfo", {{"code", 4007}, {"msg", "no log"}}},
              {"useSiren", {{"code", 4008}, {"msg", "no siren"}}}});
    std::optional<bool> aiJoined;
    int changed = 0, readyHeard = 0, marksHeard = 0, logsHeard = 0, sirenHeard = 0;
    bool reloadAnswered = false;
    // Begins with an object, so the null checked below must have come through the callback.
    std::shared_ptr<M::ReloadTeamResult> teams = std::make_shared<M::ReloadTeamResult>();
    facade->JoinAi([&](bool ok) { aiJoined = ok; });
    facade->ChangeEnterCharacter(1, 10101, 1, 0, false, 0, 0, 0, [&] { ++changed; });
    facade->ReloadMathingTeamCharacters(
        [&](std::shared_ptr<M::ReloadTeamResult> result)
        {
            reloadAnswered = true;
            teams = result;
        });
    facade->TeamReady([&](bool) { ++readyHeard; });
    facade->TeamReadyStatus([&](const engine::OrderedMap<int64_t, bool>&) { ++marksHeard; });
    facade->RequestObserverLog([&](const M::Spectator::ObserverActionResult&) { ++logsHeard; });
    facade->UseSiren(7, [&] { ++sirenHeard; });
    ASSERT_TRUE(Settle());

    // JoinAi: the analytics hook hears the code, the refusal is reported, the callback says no.
    EXPECT_TRUE(LogHas("failReason=4000")) << AllLogs();
    EXPECT_TRUE(LogHas("[Ingame_Socket.JoinAI] result is null"));
    EXPECT_EQ(aiJoined, false);
    // The character change shows its own box and still calls back.
    const auto own = std::find_if(presenter->boxes.begin(), presenter->boxes.end(),
                                  [](const ApiBox& box) { return box.message == "캐릭터 변경에 실패했습니다."; });
    ASSERT_NE(own, presenter->boxes.end());
    EXPECT_EQ(own->kind, ApiBoxKind::OK);
    EXPECT_FALSE(own->title.has_value());
    EXPECT_EQ(changed, 1);
    // The reload answers with nothing.
    EXPECT_TRUE(reloadAnswered);
    EXPECT_EQ(teams, nullptr);
    // The others call nothing back.
    EXPECT_EQ((std::vector<int>{readyHeard, marksHeard, logsHeard, sirenHeard}), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(LogHas("[RequestObserverLog] Result is null"));
    // Only the rows with a failure handler reach it, each code once.
    for (const int32_t reported : {4000, 4004, 4008})
        EXPECT_TRUE(LogHas("ErrorCode: " + std::to_string(reported))) << reported;
    // These belong to the character change, the team reload, the ready marks and the observer log.
    // Their absence can be judged only because Settle has already let the replies in.
    for (const int32_t silent : {4002, 4003, 4005, 4007})
        EXPECT_FALSE(LogHas("ErrorCode: " + std::to_string(silent))) << silent;
}

TEST_F(InRoomRequestsTest, AnInvitationThatCouldNotBeSentHasNoCodeToReport)
{
    client->Close();
    // Closing takes some frames to finish, so the state is awaited; a request made earlier could
    // still find the connection open.
    ASSERT_TRUE(PumpUntil([&] { return client->State() == IngameClientStates::Closed; }));
    std::optional<bool> aiJoined;
    facade->JoinAi([&](bool ok) { aiJoined = ok; });
    // No frame has run since the call, so the answer is given on the spot. The reason in the log
    // is a text where a refused invitation has its numeric code.
    EXPECT_EQ(aiJoined, false);
    EXPECT_TRUE(LogHas("failReason=InviteAI Invalid")) << AllLogs();
}

TEST_F(InRoomRequestsTest, GuardsThatSendNothing)
{
    // A ban needs a nickname and an open connection.
    facade->UserBan("");
    // Only the tutorials that keep their steps.
    int saved = 0;
    // 201 and 202 are accepted in the tests above; 301 is not, and its callback is not run either.
    facade->SaveTutorialStep(301, 2, [&] { ++saved; });
    EXPECT_TRUE(LogHas("Invalid tutorial code : 301"));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Received().empty());

    client->Close();
    ASSERT_TRUE(PumpUntil([&] { return client->State() == IngameClientStates::Closed; }));
    facade->UserBan("Brisk");
    EXPECT_FALSE(LogHas("UserBan")) << "nothing is tried on a closed connection";

    // Without a match client the team pick's requests neither send nor call back.
    facade->CloseSocket();
    int heard = 0;
    facade->TeamReady([&](bool) { ++heard; });
    facade->TeamReadyStatus([&](const engine::OrderedMap<int64_t, bool>&) { ++heard; });
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(saved, 0);
}

TEST_F(InRoomRequestsTest, StartingAMatchingHidesTheLoadingOverlayWhateverTheAnswer)
{
    // Two replies for the same method, used in order: the first start is refused and the second
    // succeeds.
    Scenario({{"StartMatching", json::array({{{"code", 4001}, {"msg", "not yet"}}, {{"code", 200}}})}});
    facade->StartMatching("room-1");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(presenter->loadingShown, 1);
    EXPECT_EQ(presenter->loadingHidden, 1);
    EXPECT_TRUE(LogHas("ErrorCode: 4001"));
    facade->StartMatching("room-1");
    ASSERT_TRUE(Settle());
    // The counter runs on from the first attempt, so 2 means one more hide for the successful
    // start.
    EXPECT_EQ(presenter->loadingHidden, 2);
    EXPECT_TRUE(LogHas("[StartMatching] Success"));
}

} // namespace
