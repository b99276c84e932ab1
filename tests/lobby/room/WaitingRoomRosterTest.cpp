// The waiting room's roster on its real template: the players and their tables, the cells of the
// shown part with their join effects, the join and stamp sounds, and the team pick's own team.
#include "../../match/session/MatchStartFixture.h"
#include "data/text/lookups/PlayModeLookups.h"

#include "engine/ui/UILabel.h"
#include "lobby/room/QeUIL_GameWaitingPart_TeamRoom.h"
#include "lobby/room/QeUIL_GameWaiting_Item.h"
#include "lobby/room/QeUIL_GameWaiting_TeamRoom_Player_Item.h"
#include "model/records/Character.h"
#include "support/SoundRig.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

// Feeds the waiting room hand-built characters and reads the result back from three places: the
// cells of the shown part, the perk, title and card tables, and the log of started sounds. Set-up
// leaves a test in the lobby with no room open, so a test first opens one in the play mode and
// part it needs. Since opening may start sounds too, tests that count sounds clear the log right
// before the step they measure.
class WaitingRoomRoster : public match_test::MatchStartFixture
{
protected:
    void SetUp() override
    {
        MatchStartFixture::SetUp();
        EnterLobby();
        sound = std::make_unique<SoundRig>(world);
        // A herbivore league with 0 placement games lets the join sounds through; a carnivore
        // league with so few games would mute them, as the league case table further down shows.
        SetMyLeague(M::League::RABBIT5, 0);
    }
    void TearDown() override
    {
        // The rig was built on the base fixture's world, so it goes before the base takes that
        // world down.
        sound.reset();
        MatchStartFixture::TearDown();
    }
    // Writes straight into the shared QePlayerInfo and its user record, which must already exist
    // because it is dereferenced here. The values stay until something else overwrites them.
    static void SetMyLeague(M::League league, int32_t placementPlayed)
    {
        QePlayerInfo& info = QePlayerInfo::Instance();
        info.p_user()->league = league;
        info.p_carnivorousTenPlay = placementPlayed;
    }
    // Fills in the four fields these tests rely on and leaves the rest at their defaults. A test
    // that names no league gets MOUSE3, and one that names no side gets team 0.
    static M::Character Player(int64_t userNum, const std::string& nickname, M::League league = M::League::MOUSE3,
                               int32_t team = 0)
    {
        M::Character character;
        character.userNum = userNum;
        character.userNickname = nickname;
        character.league = league;
        character.teamNumber = team;
        return character;
    }
    // Returns borrowed pointers to the part's cells, hidden ones included, so an index is a place
    // on the screen and the size is the part's capacity, not the number of players. Later roster
    // changes refill the same cells, which is why a test can take this list once and go on reading
    // it.
    static std::vector<QeUIL_GameWaiting_Item*> Cells(QeUIL_GameWaitingPart* part)
    {
        std::vector<QeUIL_GameWaiting_Item*> cells;
        for (const auto& cell : part->p_joinedUserItems())
            cells.push_back(cell);
        return cells;
    }
    static bool Shown(const QeUIL_GameWaiting_Item* cell) { return cell->Owner()->ActiveSelf(); }
    // Reads x alone as the measure of the join effect: 2.0 for a card that has just been enlarged,
    // 1.0 for one at rest.
    static float Scale(const QeUIL_GameWaiting_Item* cell) { return cell->Owner()->LocalScale().x; }
    // Keeps repeats, so the size of the result is the number of times the effect started since the
    // log was last cleared.
    std::vector<QeE_SOUND_FX_TYPE> Sounds(QeE_SOUND_FX_TYPE only) const
    {
        std::vector<QeE_SOUND_FX_TYPE> kept;
        for (QeE_SOUND_FX_TYPE played : sound->StartedEffects())
            if (played == only)
                kept.push_back(played);
        return kept;
    }
    size_t Count(QeE_SOUND_FX_TYPE type) const { return Sounds(type).size(); }

    std::unique_ptr<SoundRig> sound;
};

// ---- Rooms ----

TEST_F(WaitingRoomRoster, ARoomOfFourShowsFourCardsTheLastEnlargedWithItsPlayersLeagueSound)
{
    OpenWaitingRoom(PlayMode::HIDDEN);
    QeUIL_GameWaiting* room = Waiting();
    sound->ClearLog();
    // Odo is last and the one player with a FOX league; the others are MOUSE3 and the local player
    // is RABBIT5. A FOX sound can therefore come from no one but the last entry.
    room->SetData_UserList(std::vector<M::Character>{Player(kMe, "Wren"), Player(7, "Bram"), Player(8, "Ilse"),
                                                     Player(9, "Odo", M::League::FOX2)},
                           0, {}, {}, {});
    const std::vector<QeUIL_GameWaiting_Item*> cells = Cells(room->p_partNormal());
    // Ten cells exist for four players. The check is an ASSERT because the lines below index into
    // the list.
    ASSERT_EQ(cells.size(), 10u);
    for (size_t index = 0; index < cells.size(); ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(Shown(cells[index]), index < 4);
        // With four players the last card is index 3. Cards 0 to 2 and the hidden cells 4 to 9
        // must stay at 1.0.
        EXPECT_FLOAT_EQ(Scale(cells[index]), index == 3 ? 2.0f : 1.0f);
    }
    EXPECT_EQ(cells[3]->p_character().userNickname, "Odo");
    // The cell and the room's own list must agree on who sits in the fourth place.
    EXPECT_EQ(cells[3]->p_character().userNum, room->p_joinedUserCharacters()[3]->userNum);
    EXPECT_EQ(Sounds(QeE_SOUND_FX_TYPE::WAITROOM_READY_FOX).size(), 1u);

    // The enlarged card shrinks back over 0.3 s and stamps once.
    RunFor(0.4);
    EXPECT_FLOAT_EQ(Scale(cells[3]), 1.0f);
    // The log has not been cleared since the fill, so a count of one also shows that the three
    // cards that were not enlarged did not stamp.
    EXPECT_EQ(Count(QeE_SOUND_FX_TYPE::WAITROOM_STAMP), 1u);

    // A fifth player: the cells are refilled, only the fifth card enlarges, no league sound.
    sound->ClearLog();
    room->JoinUser(Player(10, "Tamsin", M::League::DRAGON1), {}, 0, 0);
    EXPECT_TRUE(Shown(cells[4]));
    EXPECT_EQ(cells[4]->p_character().userNickname, "Tamsin");
    // Refilling must not replay the effect on cards that were already there.
    for (size_t index = 0; index < 4; ++index)
        EXPECT_FLOAT_EQ(Scale(cells[index]), 1.0f) << index;
    EXPECT_FLOAT_EQ(Scale(cells[4]), 2.0f);
    EXPECT_FALSE(Shown(cells[5]));
    // Tamsin's DRAGON league appears nowhere else in this room, so a league sound for her join
    // could not be mistaken for an earlier one. A single join enlarges the card without it; the
    // sound belongs to filling the whole list.
    EXPECT_EQ(Count(QeE_SOUND_FX_TYPE::WAITROOM_READY_DRAGON), 0u);
}

TEST_F(WaitingRoomRoster, TheJoinSoundFollowsTheLeagueAndIsSilentWhileThePlayerIsPlaced)
{
    struct Case
    {
        const char* name;
        M::League myLeague;
        int32_t placementPlayed;
        M::League lastLeague;
        QeE_SOUND_FX_TYPE expected;
    };
    // The two HORSE2 rows give the last player the same league and differ in the local player: 10
    // placement games let the sound through, 3 silence it. The final row is silent for another
    // reason, as the last player has no league to pick a sound by.
    const Case cases[] = {
        {"herbivore player, mouse", M::League::RABBIT5, 0, M::League::MOUSE1, QeE_SOUND_FX_TYPE::WAITROOM_READY_MOUSE},
        {"herbivore player, dragon", M::League::RABBIT5, 0, M::League::DRAGON5, QeE_SOUND_FX_TYPE::WAITROOM_READY_DRAGON},
        {"placed carnivore", M::League::WOLF3, 10, M::League::HORSE2, QeE_SOUND_FX_TYPE::WAITROOM_READY_HORSE},
        {"carnivore in placement", M::League::FOX5, 3, M::League::HORSE2, QeE_SOUND_FX_TYPE::NONE},
        {"league none", M::League::RABBIT5, 0, M::League::NONE, QeE_SOUND_FX_TYPE::NONE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Returning to the lobby gives every row a newly opened room, so one row's roster does not
        // carry over to the next.
        EnterLobby();
        SetMyLeague(c.myLeague, c.placementPlayed);
        OpenWaitingRoom(PlayMode::AI);
        // A tenth of a second is longer than the 50 ms in which the room drops a repeated sound,
        // and the log is cleared after it, so the list below holds what the fill itself started.
        RunFor(0.1);
        sound->ClearLog();
        Waiting()->SetData_UserList(std::vector<M::Character>{Player(kMe, "Wren"), Player(7, "Bram", c.lastLeague)}, 0,
                                    {}, {}, {});
        std::vector<QeE_SOUND_FX_TYPE> joins;
        // Collects by name prefix instead of by the expected value, so a sound for the wrong
        // league, or a second one beside the right one, also fails the row.
        for (QeE_SOUND_FX_TYPE played : sound->StartedEffects())
            if (engine::Enum<QeE_SOUND_FX_TYPE>::Name(played).starts_with("WAITROOM_READY_"))
                joins.push_back(played);
        // NONE stands for silence. It has to be compared with an empty list, because no effect
        // called NONE is expected in the log.
        if (c.expected == QeE_SOUND_FX_TYPE::NONE)
            EXPECT_TRUE(joins.empty());
        else
            EXPECT_EQ(joins, std::vector<QeE_SOUND_FX_TYPE>{c.expected});
    }
}

TEST_F(WaitingRoomRoster, TwoSoundsWithinFiftyMillisecondsOfGameTimePlayOnce)
{
    OpenWaitingRoom(PlayMode::HIDDEN);
    QeUIL_GameWaiting* room = Waiting();
    sound->ClearLog();
    room->PlaySound(QeE_SOUND_FX_TYPE::WAITROOM_STAMP);
    // Game time moves on by 0.03 s, which is inside the 0.05 s window, so the second request is
    // dropped.
    Step(0.03);
    room->PlaySound(QeE_SOUND_FX_TYPE::WAITROOM_STAMP);
    EXPECT_EQ(Count(QeE_SOUND_FX_TYPE::WAITROOM_STAMP), 1u);
    Step(0.03);
    room->PlaySound(QeE_SOUND_FX_TYPE::WAITROOM_STAMP);
    // The third request comes 0.03 s after the dropped one but 0.06 s after the one that played.
    // That it plays shows the window runs from the last sound started; a dropped request does not
    // extend it.
    EXPECT_EQ(Count(QeE_SOUND_FX_TYPE::WAITROOM_STAMP), 2u) << "0.06 s after the first";
}

TEST_F(WaitingRoomRoster, TheTablesTakeTheGivenEntriesAndKeepTheRest)
{
    OpenWaitingRoom(PlayMode::HIDDEN);
    QeUIL_GameWaiting* room = Waiting();
    engine::OrderedMap<int64_t, std::vector<int32_t>> perks;
    perks.Set(7, {1, 2, 3});
    perks.Set(8, {4, 5, 6});
    // The local player is not in the list passed below, yet gets a perk entry here. The chosen set
    // at the end of the test replaces this entry.
    perks.Set(kMe, {0, 0, 0});
    engine::OrderedMap<int64_t, int32_t> titles;
    titles.Set(7, 11);
    engine::OrderedMap<int64_t, int32_t> cards;
    cards.Set(7, 21);
    room->SetData_UserList(std::vector<M::Character>{Player(7, "Bram"), Player(8, "Ilse")}, 0, perks, titles, cards);

    engine::OrderedMap<int64_t, std::vector<int32_t>> again;
    again.Set(8, {9});
    // The second fill names Ilse alone and passes empty title and card tables. Bram leaves the
    // list but keeps his entries in all three tables, while Ilse's {4, 5, 6} is replaced as a
    // whole by {9}, not merged with it.
    room->SetData_UserList(std::vector<M::Character>{Player(8, "Ilse")}, 0, again, {}, {});
    EXPECT_EQ(*room->p_perkDic().Find(7), (std::vector<int32_t>{1, 2, 3})) << "users not named keep their entries";
    EXPECT_EQ(*room->p_perkDic().Find(8), (std::vector<int32_t>{9}));
    EXPECT_EQ(*room->p_titleDic().Find(7), 11);
    EXPECT_EQ(*room->p_matchingCardDic().Find(7), 21);

    // A cell shows the tables' perks for its user.
    const std::vector<QeUIL_GameWaiting_Item*> cells = Cells(room->p_partNormal());
    // After the second fill the first cell belongs to Ilse, whose perk entry is {9}.
    EXPECT_TRUE(cells[0]->Owner()->FindDescendant("Perk")->ActiveSelf());

    // The perk entry of a known user is replaced; an unknown user is not added.
    room->SetPerk(8, {4, 4, 4});
    room->SetPerk(99, {1});
    EXPECT_EQ(*room->p_perkDic().Find(8), (std::vector<int32_t>{4, 4, 4}));
    // Find gives null for a missing key, which is how the ignored user 99 shows.
    EXPECT_EQ(room->p_perkDic().Find(99), nullptr);

    // The player's chosen set becomes the player's entry: [main, first, second].
    const PerkApi::PerkPreset preset(1, kMe, "mine", 30, 31, 32);
    room->SetPerk(preset);
    EXPECT_EQ(*room->p_perkDic().Find(kMe), (std::vector<int32_t>{30, 31, 32}));
}

TEST_F(WaitingRoomRoster, ATeamPrivateRoomLaysItsSidesOutAndPlaysNoLeagueSound)
{
    OpenWaitingRoom(PlayMode::TEAM_PRIVATE, QeE_UI_PART::L_GameWaiting_Team);
    QeUIL_GameWaiting* room = Waiting();
    sound->ClearLog();
    room->SetData_UserList(std::vector<M::Character>{Player(kMe, "Wren", M::League::FOX1, 1),
                                                     Player(7, "Bram", M::League::FOX1, 2),
                                                     Player(8, "Ilse", M::League::FOX1, 1)},
                           0, {}, {}, {});
    const std::vector<QeUIL_GameWaiting_Item*> cells = Cells(room->p_partTeam());
    // The team part has six cells against the normal part's ten.
    ASSERT_EQ(cells.size(), 6u);
    // The sides in list order. The cells keep that order and carry the side as a number; players
    // are not regrouped by team.
    const int32_t sides[] = {1, 2, 1};
    for (size_t index = 0; index < cells.size(); ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(Shown(cells[index]), index < 3);
        if (index < 3)
        {
            EXPECT_EQ(cells[index]->p_teamNumber(), sides[index]);
        }
    }
    // All three players are FOX1 and the local player's league would allow a sound, so the silence
    // comes from the room being a team private one.
    EXPECT_EQ(Count(QeE_SOUND_FX_TYPE::WAITROOM_READY_FOX), 0u);

    // The server's sides change the shared records and the cells follow.
    room->UpdateTeamPrivate(std::vector<M::Character>{Player(8, "Ilse", M::League::FOX1, 2)});
    // The update carries one record, matched by user number: Ilse is third in the room's list and
    // moves from side 1 to side 2. Her cell, fetched before the update, must show the change
    // without another fill.
    EXPECT_EQ(room->p_joinedUserCharacters()[2]->teamNumber, 2);
    EXPECT_EQ(cells[2]->p_teamNumber(), 2);
}

// ---- Queued matches ----

TEST_F(WaitingRoomRoster, AQueuedMatchShowsItsCellsWithoutEffectsAndSaysWhatItLooksFor)
{
    OpenWaitingRoom(PlayMode::NORMAL);
    // The selected matching mode is set before the fill, because the room is asked for its state
    // text afterwards.
    QePlayerInfo::Instance().p_SelectedNormalMatching = M::NormalMatchingMode::Normal2;
    QeUIL_GameWaiting* room = Waiting();
    sound->ClearLog();
    room->SetData_UserList(std::vector<M::Character>{Player(kMe, "Wren"), Player(7, "Bram"), Player(8, "Ilse")}, 0,
                           {}, {}, {});
    const std::vector<QeUIL_GameWaiting_Item*> cells = Cells(room->p_partNormal());
    for (size_t index = 0; index < cells.size(); ++index)
    {
        EXPECT_EQ(Shown(cells[index]), index < 3) << index;
        // Index 2 is the last player and would be at 2.0 in a private room; in a queue it stays at
        // 1.0.
        EXPECT_FLOAT_EQ(Scale(cells[index]), 1.0f) << index;
    }
    EXPECT_TRUE(sound->StartedEffects().empty()) << "no join effect, no sound";
    EXPECT_TRUE(room->p_isStateLineShown());
    // Looks for the mode's name inside the text and takes it from the lookup, so the surrounding
    // wording is left open.
    EXPECT_NE(room->p_stateText().find(PlayModeLookups::GetName(PlayMode::NORMAL)), std::string::npos)
        << room->p_stateText();

    struct Case
    {
        PlayMode mode;
        bool named;
    };
    for (const Case c : {Case{PlayMode::RANK, true}, Case{PlayMode::TOURNURMENT, true}, Case{PlayMode::TEAM, false}})
    {
        SCOPED_TRACE(engine::Enum<PlayMode>::Name(c.mode));
        // The mode has to be set before InitWaitRoomStatus, which writes the text for the current
        // mode. For TEAM the line is still shown, but its text is empty.
        room->SetPlayMode(c.mode);
        room->InitWaitRoomStatus();
        EXPECT_TRUE(room->p_isStateLineShown());
        EXPECT_EQ(room->p_stateText().empty(), !c.named);
    }
}

TEST_F(WaitingRoomRoster, TheTeamPickGetsThePlayersTeamThePlayerFirstInTheServersOrder)
{
    OpenWaitingRoom(PlayMode::TEAM, QeE_UI_PART::L_GameWaiting_TeamRoom);
    QeUIL_GameWaiting* room = Waiting();
    room->SetData_UserList(std::vector<M::Character>{Player(7, "Bram", M::League::MOUSE3, 2),
                                                     Player(8, "Ilse", M::League::MOUSE3, 1),
                                                     Player(kMe, "Wren", M::League::MOUSE3, 1),
                                                     Player(9, "Odo", M::League::MOUSE3, 1)},
                           1, {}, {}, {});
    const auto& slots = room->p_partTeamRoom()->p_teamPlayers();
    // An empty slot, or one without player data, reads as an empty name, so a missing player fails
    // the comparison instead of dereferencing null.
    const auto nickname = [&](size_t slot)
    {
        const auto* item = slots[slot].Get();
        return item != nullptr && item->p_playerData() ? item->p_playerData()->nickname : std::string();
    };
    // Bram is on side 2 and drops out. Side 1 arrives as Ilse, Wren, Odo; moving the local player
    // to the front gives Wren, Ilse, Odo.
    EXPECT_EQ(nickname(0), "Wren");
    EXPECT_EQ(nickname(1), "Ilse");
    EXPECT_EQ(nickname(2), "Odo");
    EXPECT_EQ(room->p_partTeamRoom()->p_myTeamNumber(), 1);
    EXPECT_EQ(room->p_stateText(), "");
    room->StopAllRoutines();
}

TEST_F(WaitingRoomRoster, TheFinalTeamsPutRedBeforeBlueKeepingTheServersOrderWithinASide)
{
    OpenWaitingRoom(PlayMode::TEAM, QeE_UI_PART::L_GameWaiting_TeamRoom);
    QeUIL_GameWaiting* room = Waiting();
    engine::OrderedMap<int64_t, int32_t> titles;
    titles.Set(7, 11);
    engine::OrderedMap<int64_t, std::vector<int32_t>> oldPerks;
    oldPerks.Set(7, {1});
    room->SetData_UserList(std::vector<M::Character>{Player(7, "Bram")}, 0, oldPerks, titles, {});
    engine::OrderedMap<int64_t, std::vector<int32_t>> perks;
    perks.Set(8, {5});
    // Side 1 goes before side 2, and the given order holds within a side: B1, R1, B2, R2 becomes
    // R1, R2, B1, B2.
    room->UpdateListByTeam(std::vector<M::Character>{Player(7, "B1", M::League::MOUSE3, 2),
                                                     Player(8, "R1", M::League::MOUSE3, 1),
                                                     Player(9, "B2", M::League::MOUSE3, 2),
                                                     Player(10, "R2", M::League::MOUSE3, 1)},
                           1, perks);
    std::vector<std::string> order;
    for (const auto& player : room->p_joinedUserCharacters())
        order.push_back(player->userNickname);
    EXPECT_EQ(order, (std::vector<std::string>{"R1", "R2", "B1", "B2"}));
    // User 7 is still in the room but not in the new perk table, so the old {1} is gone. This
    // differs from SetData_UserList, which keeps the entries of users it is not given.
    EXPECT_EQ(room->p_perkDic().Find(7), nullptr) << "the perk table is the given one";
    EXPECT_EQ(*room->p_titleDic().Find(7), 11) << "titles stay";
    // Ends the routines the room has started, so that none of them runs on into the tear-down.
    room->StopAllRoutines();
}

} // namespace
