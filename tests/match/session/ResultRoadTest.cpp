#include "MatchRoadFixture.h"
#include "data/text/LocalizationDB.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "match/Ingame.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/session/Ingame_Socket.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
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

} // namespace
