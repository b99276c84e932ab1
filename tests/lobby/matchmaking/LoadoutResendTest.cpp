// A loadout choice made in the team pick of a queued team match is sent again over the match
// socket ("changeCharacter") and redraws the player's own slot, against the test server.
#include "ui/screens/QeUIManager.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "lobby/room/QeUIL_GameWaiting_TeamRoom_Player_Item.h"
#include "engine/ui/UISprite.h"
#include "data/tables/SkillDB.h"
#include "data/GameDB.h"
#include "match/session/MatchRoadFixture.h"

#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_GameReadySetting_Popups.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/room/QeUIL_GameWaitingPart_TeamRoom.h"
#include "match/session/Ingame_Socket.h"
#include "model/records/Character.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

// The player's own pick slot shows that potential skill's icon.
bool SlotShowsPotential(int32_t skillId)
{
    // Each link in the chain is checked for null, so the function can be polled while frames run
    // and answers false until the room, its team part, the slot and the icon exist.
    auto* room = QeUIManager::Instance().p_gameWaitingUI<QeUIL_GameWaiting>();
    QeUIL_GameWaitingPart_TeamRoom* pick = room != nullptr ? room->p_partTeamRoom() : nullptr;
    QeUIL_GameWaiting_TeamRoom_Player_Item* slot = pick != nullptr ? pick->p_teamPlayer(0) : nullptr;
    const SkillData* skill = GameDB::TableOf(GameDB::skill).Find(skillId);
    engine::ui::UISprite* icon = slot != nullptr ? slot->p_potentialIconSprite() : nullptr;
    return skill != nullptr && icon != nullptr && icon->SpriteName() == skill->GetIconSprite();
}

using nlohmann::json;
namespace M = Varnholt::Model;

// Puts the matchmaking fixture in the lobby in team mode with a two-row skill table. The tests
// open the waiting room themselves, because the scenario has to be chosen before the join.
class LoadoutResendTest : public match_test::MatchRoadFixture
{
protected:
    void SetUp() override
    {
        MatchRoadFixture::SetUp();
        EnterLobby();
        QePlayerInfo::Instance().p_PlayMode = PlayMode::TEAM;
        // The two potentials the tests choose, so that the slot can show their icons.
        auto skills = std::make_shared<SkillDB>();
        // SlotShowsPotential looks its skill up in this table and answers false for an id without
        // a row, so a test that chooses another potential needs its id added here.
        for (int32_t id : {6001, 14090})
        {
            SkillData row;
            row.id = id;
            row.skillId = id;
            skills->skillData.push_back(row);
        }
        GameDB::skill = skills;
    }
    void TearDown() override
    {
        // The table hangs on a static of GameDB and would outlive the test, so it is dropped here.
        GameDB::skill.reset();
        MatchRoadFixture::TearDown();
    }
    // Null while no waiting room is open. The wait conditions call it afresh on each try and keep
    // no pointer, since the room appears during the pumping.
    static QeUIL_GameWaitingPart_TeamRoom* Pick()
    {
        QeUIL_GameWaiting* room = Waiting();
        return room != nullptr ? room->p_partTeamRoom() : nullptr;
    }
};

TEST_F(LoadoutResendTest, AChoiceInTheTeamPickIsSentAgainAndRedrawsTheSlot)
{
    UseScenario("team-queued.json");
    engine::SceneObject* indicator = engine::SceneObject::Create("Lobby_WaitingMatch");
    indicator->AddComponent<QeUIL_MatchingUI>()->StartWaiting(PlayMode::TEAM);
    // JoinMatchedRoom is static and is not handed this socket, so the socket object has to be
    // created before the join and is held until the test ends.
    const engine::Ref<Ingame_Socket> socket(QeNetworkManager::Instance().CreateSocket("Ingame_Socket_Matched"));
    ASSERT_TRUE(socket);
    const std::string url = "ws://127.0.0.1:" + std::to_string(server->port()) + "/match/room";
    ASSERT_TRUE(Ingame_Socket::JoinMatchedRoom(false, kMe, "ROOM-T", url, "seat-team"));
    // The test goes on once slot 0 holds player data, not merely once the slot exists. The checks
    // run left to right, so a missing room or slot ends the condition before it is dereferenced.
    ASSERT_TRUE(PumpUntil([&] { return Pick() != nullptr && Pick()->p_teamPlayer(0) != nullptr && Pick()->p_teamPlayer(0)->p_playerData().has_value(); }));

    QePlayerInfo& player = QePlayerInfo::Instance();
    M::Character character;
    character.characterClass = 3;
    character.activeCharacterSkinType = 30101;
    character.characterGrade = M::CharacterGrade::TWO_STAR;
    player.p_enterCharacter = character;
    M::CharacterSkin skin;
    skin.characterClass = 3;
    skin.characterSkinType = 30101;
    skin.owned = true;
    skin.activeLive2D = true;
    QeProductManager::Instance().SetOwnSkinList({skin});
    // The choice is put in the player info while the character's own potentialSkillId stays unset.
    // The last check of the test can therefore pass only if the choice was carried over to the
    // entered character.
    player.p_selectPotentialSkillId = 14090;

    loadout_choice::Apply(loadout_choice::Path::Potential);
    ASSERT_TRUE(PumpUntil([] { return Received("changeCharacter"); }));
    // back() takes the latest request. The fallbacks (0 and false) differ from every expected
    // value, so a field missing from the request fails its check instead of throwing.
    const json param = ReceivedOf("changeCharacter").back().value("param", json::object());
    EXPECT_EQ(param.value("characterClass", 0), 3);
    EXPECT_EQ(param.value("skinType", 0), 30101);
    EXPECT_EQ(param.value("grade", 0), 2);
    EXPECT_EQ(param.value("potentialSkillId", 0), 14090);
    EXPECT_EQ(param.value("isActiveLive2d", false), true);

    // The request reaching the server says nothing about the slot yet, so the redraw gets its own
    // wait.
    ASSERT_TRUE(PumpUntil([] { return SlotShowsPotential(14090); }));
    EXPECT_EQ(player.p_enterCharacter->potentialSkillId, 14090) << "the entered character keeps the choice";
}

TEST_F(LoadoutResendTest, ARefusedChangeStillRedrawsTheSlot)
{
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/tools/testserver/scenarios/team-queued.json");
    json scenario = json::parse(in);
    // Replaces the answer to this one method in the parsed copy. The other methods keep the
    // answers of the scenario file, so the join still works as in the first test, and the file on
    // disk is untouched.
    scenario["methods"]["changeCharacter"] = {{"code", 4001}, {"msg", "refused"}};
    server->Control("POST", "match/scenario", {{"methods", scenario["methods"]}});
    engine::SceneObject* indicator = engine::SceneObject::Create("Lobby_WaitingMatch");
    indicator->AddComponent<QeUIL_MatchingUI>()->StartWaiting(PlayMode::TEAM);
    const engine::Ref<Ingame_Socket> socket(QeNetworkManager::Instance().CreateSocket("Ingame_Socket_Matched"));
    const std::string url = "ws://127.0.0.1:" + std::to_string(server->port()) + "/match/room";
    ASSERT_TRUE(Ingame_Socket::JoinMatchedRoom(false, kMe, "ROOM-T", url, "seat-team"));
    ASSERT_TRUE(PumpUntil([&] { return Pick() != nullptr && Pick()->p_teamPlayer(0) != nullptr && Pick()->p_teamPlayer(0)->p_playerData().has_value(); }));

    QePlayerInfo& player = QePlayerInfo::Instance();
    M::Character character;
    // Grade and Live2D stay at their defaults, because this test does not look at the request's
    // parameters.
    character.characterClass = 3;
    character.activeCharacterSkinType = 30101;
    player.p_enterCharacter = character;
    M::CharacterSkin skin;
    skin.characterClass = 3;
    skin.characterSkinType = 30101;
    QeProductManager::Instance().SetOwnSkinList({skin});
    player.p_selectPotentialSkillId = 6001;
    loadout_choice::Apply(loadout_choice::Path::Potential);
    // The icon of 6001 must appear although the server answers with code 4001. The check after it
    // makes sure that the request was really sent, so the redraw did not simply take its place.
    ASSERT_TRUE(PumpUntil([] { return SlotShowsPotential(6001); }));
    EXPECT_TRUE(Received("changeCharacter"));
}

} // namespace
