#include "MatchRoadFixture.h"
#include "data/text/LocalizationDB.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "match/Ingame.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/presentation/result/IngameRewardEntry.h"
#include "match/presentation/result/IngameRewardWidget.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/presentation/result/Ingame_Result_Players.h"
#include "match/presentation/result/RankUpEffect.h"
#include "match/session/Ingame_Socket.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace
{

using nlohmann::json;

// A solo match against the test server from the player's death to the result screen and out of
// it: the defeat fetches the result, its end button opens the result screen, which plays its
// sequence and leaves through the match socket.
class ResultRoad : public match_test::MatchRoadFixture
{
protected:
    void Answer(const json& battleResult)
    {
        server->Control("POST", "game/result", {{"answers", json::array({{{"battleResult", battleResult}}})}});
    }

    // Dies in the scripted fight and waits for the defeat and the fetched result.
    void DieAndFetch()
    {
        UseScenario("solo-death.json");
        ASSERT_NO_FATAL_FAILURE(JoinSoloMatch("seat-solo"));
        Ingame_Socket::Instance()->StartAttack(0, "Bram", QeE_WEAPON_TYPE::BLADE);
        ASSERT_TRUE(PumpUntil([] { return BattleManager::Instance()->IsBattle(); }));
        ASSERT_TRUE(PlayUntil([] { return GameOverEffect::Instance()->IsOpened(); })) << AllLogs();
        ASSERT_TRUE(PlayUntil([] { return Ingame_Result::Instance()->p_result().has_value(); })) << AllLogs();
    }

    // The defeat's end button, then the result's presentation up to its buttons.
    Ingame_Result* OpenTheResult()
    {
        GameOverEffect::Instance()->OnClickEnd();
        Ingame_Result* screen = Ingame_Result::Instance();
        EXPECT_TRUE(screen->IsOpened() || screen->IsFading());
        screen->Show();
        EXPECT_TRUE(PlayUntil([&] { return EndButton(screen)->ActiveSelf(); })) << AllLogs();
        return screen;
    }
    static engine::SceneObject* EndButton(Ingame_Result* screen) { return screen->Owner()->Find("Buttons/End"); }
    static std::string TitleOf(Ingame_Result* screen)
    {
        return screen->Owner()->Find("Title")->GetComponent<engine::ui::UILabel>()->Text();
    }
};

TEST_F(ResultRoad, ASoloDefeatShowsTheRankAndItsEndButtonLeavesOnceForTheLobby)
{
    Answer({{"rnk", 4}, {"srk", 4}, {"alg", 7}});
    ASSERT_NO_FATAL_FAILURE(DieAndFetch());
    Ingame_Result* screen = OpenTheResult();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TitleOf(screen), LocalizationDB::StringFormat("{0}위", 4));
    EXPECT_FALSE(screen->GetServerClose());
    RunFor(0.3);
    const std::string dump = engine::ui::DumpUI();
    EXPECT_NE(dump.find("Ingame_Result/Title depth"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Buttons/End"), std::string::npos) << dump;

    // The end button, pressed twice.
    engine::ui::UIEventTrigger* end = engine::ui::UIEventTrigger::Get(EndButton(screen));
    end->OnClick();
    end->OnClick();
    EXPECT_TRUE(screen->p_isClickedGoToLobby());
    ASSERT_TRUE(PlayUntil([] { return IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene); })) << AllLogs();
    EXPECT_EQ(ReceivedOf("leftRoom").size(), 1u);
    EXPECT_EQ(ResultRequests(), 1u);
    EXPECT_EQ(Ingame::inst, nullptr);
}

TEST_F(ResultRoad, AServerAboutToCloseSendsTheLeaverToTheStartScene)
{
    Answer({{"rnk", 1}, {"srk", 1}, {"sct", true}});
    ASSERT_NO_FATAL_FAILURE(DieAndFetch());
    Ingame_Result* screen = OpenTheResult();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->GetServerClose());
    EXPECT_EQ(TitleOf(screen), LocalizationDB::Dynamic("승리"));

    screen->OnClickLeft();
    ASSERT_TRUE(PlayUntil([] { return IsLoaded(QeE_GAMESCENE_TYPE::StartScene); })) << AllLogs();
    EXPECT_EQ(ReceivedOf("leftRoom").size(), 1u);
}

// The whole road of a ranked death: the broadcast ending plays to its end button, the result
// screen shows the rank, rolls the rewards the server gave, plays the promotion it decided and
// lists the players' final status, and its end button leaves for the lobby.
TEST_F(ResultRoad, ADeathPlaysTheEndingTheRewardsTheRankUpAndThePlayerListThenLeaves)
{
    server->Control("POST", "game/result", {{"answers", json::array({{{"preset", "normal"}}})}});
    UseScenarios({"solo-death.json", "result-players.json"});
    ASSERT_NO_FATAL_FAILURE(JoinSoloMatch("seat-solo"));
    Ingame_Socket::Instance()->StartAttack(0, "Bram", QeE_WEAPON_TYPE::BLADE);
    ASSERT_TRUE(PumpUntil([] { return BattleManager::Instance()->IsBattle(); }));
    GameOverEffect* defeat = GameOverEffect::Instance();
    ASSERT_TRUE(PlayUntil([&] { return defeat->IsOpened(); })) << AllLogs();
    Ingame_Result* screen = Ingame_Result::Instance();
    ASSERT_TRUE(PlayUntil([&] { return screen->p_result().has_value(); })) << AllLogs();

    // The broadcast's lines type out to the end button; its press plays the close, whose last
    // event opens the result screen and starts its sequence.
    ASSERT_TRUE(PlayUntil([&] { return defeat->EnabledButton(); })) << AllLogs();
    defeat->OnBackKey();
    ASSERT_TRUE(PlayUntil([&] { return screen->IsOpened(); })) << AllLogs();
    EXPECT_EQ(TitleOf(screen), LocalizationDB::StringFormat("{0}위", screen->p_result()->showRank));

    // The gold total rolls through other numbers before it settles on the server's figure.
    IngameRewardRight* right = screen->Owner()->GetComponentInChildren<IngameRewardRight>();
    ASSERT_NE(right, nullptr);
    IngameRewardEntry* gold = nullptr;
    for (const auto& row : right->rewards())
        if (row.Get() != nullptr && row->IsDirty() && row->IsGroubTitle() && row->GetGroupNumber() == 0)
            gold = row.Get();
    ASSERT_NE(gold, nullptr) << "the gold group's title row";
    std::set<std::string> shown;
    ASSERT_TRUE(PlayUntil([&]
                          {
                              if (gold->desc)
                                  shown.insert(gold->desc->Text());
                              return !screen->IsRewardEffectRunning();
                          }))
        << AllLogs();
    ASSERT_TRUE(gold->desc);
    const std::string settled = gold->desc->Text();
    EXPECT_GT(shown.size(), 2u) << "the total rolled";
    EXPECT_EQ(gold->reward, screen->p_result()->gainedGold)
        << "the title row holds the group's total";

    // The promotion the server decided plays over the result and closes itself.
    RankUpEffect* rankUp = RankUpEffect::Instance();
    ASSERT_NE(rankUp, nullptr);
    ASSERT_TRUE(PlayUntil([&] { return rankUp->Alpha() == 1.0f; })) << AllLogs();
    ASSERT_TRUE(PlayUntil([&] { return rankUp->p_closeCount() > 0 && rankUp->Alpha() == 0.0f; })) << AllLogs();

    // The players' final status fills the list behind the player-list button.
    Ingame_Result_Players* players = Ingame_Result_Players::Instance();
    EXPECT_EQ(players->FieldCharacterCount(), 10);
    ASSERT_TRUE(PlayUntil([&] { return EndButton(screen)->ActiveSelf(); })) << AllLogs();
    const std::string dump = engine::ui::DumpUI({.under = screen->Owner()});
    EXPECT_NE(dump.find(settled), std::string::npos) << dump;

    engine::ui::UIEventTrigger::Get(EndButton(screen))->OnClick();
    ASSERT_TRUE(PlayUntil([] { return IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene); })) << AllLogs();
    EXPECT_EQ(ReceivedOf("leftRoom").size(), 1u);
    EXPECT_EQ(ResultRequests(), 1u);
}

} // namespace
