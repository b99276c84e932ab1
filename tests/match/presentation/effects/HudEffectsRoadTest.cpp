// The skill and status effects of a team match against the test server: the server's pushed area
// status and an animal's debuff on the player play their effects on the match screen.
#include "../../session/MatchRoadFixture.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/room/QeUIL_GameWaitingPart_TeamRoom.h"
#include "lobby/room/QeUIL_GameWaiting_TeamRoom_Player_Item.h"
#include "match/Ingame.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/effects/FieldSkillEffect.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/TeamGameContext.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

using Debuff = Varnholt::Model::MonsterDebuffResult::MonsterDebuff;

// Takes a player from the lobby through the matching queue and the team room into a running match,
// since the effects under test are triggered by server messages.
class HudEffectsOnTheRoad : public match_test::MatchRoadFixture
{
protected:
    // The play mode is set after entering the lobby and before queueing, so the road starts in
    // team mode.
    void SetUp() override
    {
        MatchRoadFixture::SetUp();
        EnterLobby();
        QePlayerInfo::Instance().p_PlayMode = PlayMode::TEAM;
    }
    // The queued team road into the running match.
    void QueueIntoTheMatch()
    {
        indicatorObject = engine::SceneObject::Create("Lobby_WaitingMatch");
        indicatorObject->AddComponent<QeUIL_MatchingUI>()->StartWaiting(PlayMode::TEAM);
        // Created before joining, because JoinMatchedRoom is a static call and the match needs
        // this socket in place.
        socket = engine::Ref<Ingame_Socket>(QeNetworkManager::Instance().CreateSocket("Ingame_Socket_Matched"));
        ASSERT_TRUE(socket);
        const std::string url = "ws://127.0.0.1:" + std::to_string(server->port()) + "/match/room";
        ASSERT_TRUE(Ingame_Socket::JoinMatchedRoom(false, kMe, "ROOM-T", url, "seat-team"));
        // Waits for the other player's slot to show as ready before pressing the button. Pick() is
        // asked anew on each pump, as it gives null until the room is open.
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                return Pick() != nullptr && Pick()->p_teamPlayer(2) != nullptr &&
                       Pick()->p_teamPlayer(2)->p_isReadyShown();
            }));
        Pick()->OnClick_Btn_Ready();
        ASSERT_TRUE(PumpUntil([&] { return Waiting()->p_waitRoomStatus() == QeE_STATE::COUNT_DOWN; }));
        // An ASSERT inside a helper leaves only that helper, so the wrapper is needed to stop here
        // as well.
        ASSERT_NO_FATAL_FAILURE(PlayIntoTheMatch());
        ASSERT_NE(Ingame::inst->game().Casting<TeamGameContext>(), nullptr);
    }
    static QeUIL_GameWaitingPart_TeamRoom* Pick()
    {
        // Null while no waiting room is open; the conditions above rely on that instead of
        // failing.
        QeUIL_GameWaiting* room = Waiting();
        return room != nullptr ? room->p_partTeamRoom() : nullptr;
    }

    engine::SceneObject* indicatorObject = nullptr;
    engine::Ref<Ingame_Socket> socket;
};

// The two scenario files cover the two halves of the road: queueing, then the match with its
// effects.
TEST_F(HudEffectsOnTheRoad, ThePushedAreaStatusAndAnAnimalsDebuffPlayTheirEffectsOnTheMatchScreen)
{
    UseScenarios({"team-queued.json", "hud-effects.json"});
    ASSERT_NO_FATAL_FAILURE(QueueIntoTheMatch());
    EffectManager* effects = EffectManager::Instance();
    ASSERT_NE(effects, nullptr);
    FieldSkillEffect* field = effects->Owner()->GetComponentInChildren<FieldSkillEffect>(true);
    ASSERT_NE(field, nullptr) << "the match screen's effect layer carries the field effects";

    // Waits for the debuff, which comes after the area status. Once it is there, the area status
    // can be looked up below without a wait of its own.
    ASSERT_TRUE(PlayUntil([&] { return field->Find(Debuff::BEAR_70) != nullptr; })) << AllLogs();
    FieldSkillEffect::EffObject* claw = field->Find(Debuff::BEAR_70);
    ASSERT_NE(claw->p_root(), nullptr) << "made from the content's template";
    EXPECT_EQ(claw->p_root()->Name(), "Mon_Claw");
    EXPECT_TRUE(claw->GetActiveEffect());
    EXPECT_TRUE(claw->p_particle() != nullptr && claw->p_particle()->IsPlaying());

    // Find takes a plain number for an area status as well as a debuff value.
    FieldSkillEffect::EffObject* burning = field->Find(13503);
    ASSERT_NE(burning, nullptr) << "the area status pushed before the debuff";
    EXPECT_TRUE(burning->GetActiveEffect());
}

} // namespace
