// The waiting room's list and two-team parts on the real templates: their cards, the layout by
// side with the grids' offsets, the owner's side edit and its interruption, and the versus emblem.
#include "WaitingRoomCardsFixture.h"

#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIGrid.h"

#include <gtest/gtest.h>

namespace
{

using room_test::M::Character;

// The helpers reach the two-team part through the waiting room, so a room change and its effect on
// the cards can be checked side by side. Team number 1 stands for the red side and 2 for the blue.
class WaitingRoomParts : public room_test::WaitingRoomCardsFixture
{
protected:
    QeUIL_GameWaitingPart_Team* Sides() const { return Waiting()->p_teamPart(); }
    // The index is the player's place in the room's list, not a seat on a side. A card keeps its
    // index when it moves to the other grid: with teams 1, 2, 1 card 1 goes to blue while card 2
    // stays on red.
    QeUIL_GameWaiting_Item* SideCard(size_t index) const { return Sides()->p_joinedUserItems()[index]; }
    engine::SceneObject* RedGrid() const { return Sides()->p_redTeamGrid()->Owner(); }
    engine::SceneObject* BlueGrid() const { return Sides()->p_blueTeamGrid()->Owner(); }
    // The near offset of the red grid: one cell to the left, less what the grid's scale takes.
    float NearOffset() const
    {
        const float width = Sides()->p_redTeamGrid()->CellWidth();
        const float scale = RedGrid()->LocalScale().x;
        // This comes to minus width times scale. With a width of 100 and a scale of 0.8 it is 100
        // * 0.2 - 100 = -80. The blue grid is checked against the same value, so both grids are
        // expected to share cell width and scale.
        return width * (1.0f - scale) - width;
    }
    // The room must be open before it is filled, because the players are laid out on the part
    // chosen here.
    void TeamRoom(const std::vector<Character>& players)
    {
        OpenWaitingRoom(PlayMode::TEAM_PRIVATE, QeE_UI_PART::L_GameWaiting_Team);
        Waiting()->SetData_UserList(players, 0, {}, {}, {});
    }
    // Reads the collider's own switch, which is separate from whether the card is shown. It can
    // therefore be asked of cards without a player as well.
    bool Tappable(QeUIL_GameWaiting_Item* card) const
    {
        return card->Owner()->GetComponent<engine::ui::UIBoxCollider>()->Enabled();
    }
};

TEST_F(WaitingRoomParts, TheListPartHoldsTenHiddenCardsAndTheTwoTeamPartThreePerSide)
{
    QeUIL_GameWaitingPart* list = Waiting()->p_partNormal();
    // A copy of the card pointers, used again after the list is filled. The checks below thus show
    // that the part reuses its ten cards instead of making new ones.
    const auto cards = list->p_joinedUserItems();
    ASSERT_EQ(cards.size(), 10u);
    engine::SceneObject* grid = list->Owner()->FindDescendant("Grid_User");
    for (QeUIL_GameWaiting_Item* card : cards)
    {
        EXPECT_FALSE(card->Owner()->ActiveSelf());
        EXPECT_EQ(card->Owner()->Parent(), grid);
    }
    EXPECT_FALSE(grid->GetComponent<engine::ui::UIGrid>()->HideInactive()) << "empty seats keep their place";

    const auto sides = Sides()->p_joinedUserItems();
    ASSERT_EQ(sides.size(), 6u);
    for (size_t index = 0; index < sides.size(); ++index)
        EXPECT_EQ(sides[index]->Owner()->Parent(), index < 3 ? RedGrid() : BlueGrid()) << index;
    EXPECT_FALSE(Sides()->Owner()->FindDescendant("Sprite_Versus")->ActiveSelf());
    EXPECT_EQ(Sides()->Owner()->FindDescendant("Button_TeamSwapComplete")->FindDescendant("Label")
                  ->GetComponent<engine::ui::UILabel>()->Text(),
              "완료");

    // A list shows as many cards as it has players.
    list->SetData(Records(Players(3)));
    EXPECT_TRUE(cards[2]->Owner()->ActiveSelf());
    EXPECT_FALSE(cards[3]->Owner()->ActiveSelf());
    // A null list leaves the three cards standing, so emptying the part takes a call to Clear.
    list->SetData(nullptr);
    EXPECT_TRUE(cards[2]->Owner()->ActiveSelf()) << "no list changes nothing";
    list->Clear();
    EXPECT_FALSE(cards[0]->Owner()->ActiveSelf());
}

TEST_F(WaitingRoomParts, TwoRedAndOneBluePlayerShowOnTheirSidesGrids)
{
    // Card 1 starts under the red grid and card 2 does too. The second player is blue, so card 1
    // has to change grids while card 2 stays.
    TeamRoom({Player(1, "A", 1), Player(2, "B", 2), Player(3, "C", 1)});
    EXPECT_EQ(SideCard(0)->Owner()->Parent(), RedGrid());
    EXPECT_EQ(SideCard(1)->Owner()->Parent(), BlueGrid());
    EXPECT_EQ(SideCard(2)->Owner()->Parent(), RedGrid());
    for (size_t index = 0; index < 3; ++index)
    {
        EXPECT_TRUE(SideCard(index)->Owner()->ActiveSelf()) << index;
        EXPECT_EQ(SideCard(index)->p_character().userNum, static_cast<int64_t>(index + 1));
    }
    for (size_t index = 3; index < 6; ++index)
        EXPECT_FALSE(SideCard(index)->Owner()->ActiveSelf()) << index;
    // With no more than three players on a side, both grids stay at the near offset.
    EXPECT_FLOAT_EQ(RedGrid()->LocalPosition().x, NearOffset());
    EXPECT_FLOAT_EQ(BlueGrid()->LocalPosition().x, NearOffset());
    EXPECT_EQ(SideCard(1)->p_teamNumber(), 2);
}

TEST_F(WaitingRoomParts, AFourthPlayerOnOneSideMovesItsGridOutAndComesFirst)
{
    TeamRoom({Player(1, "A", 1), Player(2, "B", 1), Player(3, "C", 1), Player(4, "D", 1), Player(5, "E", 2)});
    // Four red players push their grid out by twice the near offset: with a width of 100 and a
    // scale of 0.8, -160 instead of -80. The blue grid, with one player, does not move.
    EXPECT_FLOAT_EQ(RedGrid()->LocalPosition().x, 2.0f * NearOffset());
    EXPECT_FLOAT_EQ(BlueGrid()->LocalPosition().x, NearOffset());
    const auto reds = RedGrid()->Children();
    // Card 3 starts under the blue grid, so a fourth child means it was moved over. It goes to the
    // front, and card 2 is left as the last child.
    ASSERT_EQ(reds.size(), 4u) << "a card moved from the blue grid";
    EXPECT_EQ(reds.front(), SideCard(3)->Owner()) << "the fourth player comes first";
    EXPECT_EQ(reds.back(), SideCard(2)->Owner());
    EXPECT_EQ(SideCard(4)->Owner()->Parent(), BlueGrid());
}

TEST_F(WaitingRoomParts, TheSideEditHidesTheControlsShowsTheArrowsAndItsEndGivesThemBack)
{
    TeamRoom({Player(kMe, "Wren", 1), Player(2, "B", 2)});
    // The button is turned on first, so that finding it hidden during the edit shows a real
    // change.
    Sides()->ActiveTeamSwapBtn(true);
    Sides()->OnClick_Btn_TeamSwap();
    EXPECT_TRUE(Sides()->p_isEditing());
    EXPECT_FALSE(Sides()->p_isSwapButtonShown());
    EXPECT_TRUE(Sides()->Owner()->FindDescendant("Button_TeamSwapComplete")->ActiveSelf());
    // The cache keeps one entry for each of the two players for the length of the edit.
    EXPECT_EQ(Sides()->p_cachedJoinedUserList().Size(), 2u);
    EXPECT_FALSE(Waiting()->p_isCloseButtonShown());
    EXPECT_FALSE(Waiting()->p_isChatShown());
    EXPECT_FALSE(Waiting()->p_isRoomButtonsShown());
    // The edit covers all six cards, including the four without a player. Each shows its arrow and
    // stops answering taps.
    for (QeUIL_GameWaiting_Item* card : Sides()->p_joinedUserItems())
    {
        EXPECT_TRUE(card->Owner()->FindDescendant("Btn_ChangeTeam")->ActiveSelf());
        EXPECT_FALSE(Tappable(card));
    }

    SideCard(0)->OnClick_Btn_ChangeTeam();
    // The arrow writes the new side straight into the room's own record, from 1 to 2, before
    // anything is sent.
    EXPECT_EQ(Waiting()->p_joinedUserCharacters()[0]->teamNumber, 2);
    // Without a match socket the formation stays unsent (logged); the edit still ends.
    Sides()->OnClick_Btn_TeamSwapComplete();
    EXPECT_TRUE(logs->Contains("the sides are not sent"));
    EXPECT_FALSE(Sides()->p_isEditing());
    EXPECT_TRUE(Sides()->p_isSwapButtonShown());
    // A completed edit empties the cache, unlike one cut short by a join.
    EXPECT_EQ(Sides()->p_cachedJoinedUserList().Size(), 0u);
    EXPECT_TRUE(Waiting()->p_isCloseButtonShown());
    EXPECT_TRUE(Waiting()->p_isChatShown());
    EXPECT_TRUE(Waiting()->p_isRoomButtonsShown());
    for (QeUIL_GameWaiting_Item* card : Sides()->p_joinedUserItems())
    {
        EXPECT_FALSE(card->Owner()->FindDescendant("Btn_ChangeTeam")->ActiveSelf());
        EXPECT_TRUE(Tappable(card));
    }
}

TEST_F(WaitingRoomParts, AJoinDuringAnEditPutsTheSidesBackAndGivesTheControlsAndTapsBack)
{
    TeamRoom({Player(kMe, "Wren", 1), Player(2, "B", 2)});
    Sides()->OnClick_Btn_TeamSwap();
    SideCard(0)->OnClick_Btn_ChangeTeam();
    // Makes sure the edit has reached the room's record. Otherwise the check that it is undone
    // could pass without anything being undone.
    ASSERT_EQ(Waiting()->p_joinedUserCharacters()[0]->teamNumber, 2);

    // The match socket's handler covers the edit before it adds the newcomer.
    Sides()->CoveringJoinUserList();
    // The cache was taken with two players, so the sides are put back while the room still holds
    // just those two. The newcomer is then laid out among the restored sides.
    Waiting()->JoinUser(Player(3, "C", 1), {}, 0, 0);
    EXPECT_EQ(Waiting()->p_joinedUserCharacters()[0]->teamNumber, 1) << "the unsent edit is dropped";
    EXPECT_FALSE(Sides()->p_isEditing());
    EXPECT_TRUE(Sides()->p_isSwapButtonShown());
    EXPECT_EQ(Sides()->p_cachedJoinedUserList().Size(), 2u) << "the cache stays until the next edit";
    EXPECT_TRUE(Waiting()->p_isCloseButtonShown());
    EXPECT_TRUE(Waiting()->p_isChatShown());
    for (QeUIL_GameWaiting_Item* card : Sides()->p_joinedUserItems())
    {
        EXPECT_FALSE(card->Owner()->FindDescendant("Btn_ChangeTeam")->ActiveSelf());
        EXPECT_TRUE(Tappable(card));
    }
    EXPECT_EQ(SideCard(0)->Owner()->Parent(), RedGrid());
    // The newcomer joins at the end of the list and so gets card 2, though on the red side.
    EXPECT_EQ(SideCard(2)->p_character().userNum, 3);

    // Outside a team private room there is nothing to cover.
    Waiting()->SetPlayMode(PlayMode::HIDDEN);
    // The cache from the earlier edit still has two entries. Should the next call put the sides
    // back in this mode too, the 2 written here would be lost.
    Waiting()->p_joinedUserCharacters()[0]->teamNumber = 2;
    Sides()->CoveringJoinUserList();
    EXPECT_EQ(Waiting()->p_joinedUserCharacters()[0]->teamNumber, 2);
}

TEST_F(WaitingRoomParts, TheVersusEmblemShrinksToSizeAndStamps)
{
    TeamRoom({Player(1, "A", 1), Player(2, "B", 2)});
    // Leaves just the sounds of the effect to be counted.
    sound->ClearLog();
    Sides()->ShowMatchingEffect();
    engine::SceneObject* emblem = Sides()->Owner()->FindDescendant("Sprite_Versus");
    EXPECT_TRUE(emblem->ActiveSelf());
    EXPECT_TRUE(Sides()->Owner()->FindDescendant("Sprite_VersusLine")->ActiveSelf());
    // The emblem starts at twice its size. No stamp has sounded after 0.1 s; by 0.3 s it is at
    // normal size and has stamped once.
    EXPECT_FLOAT_EQ(emblem->LocalScale().x, 2.0f);
    RunFor(0.1);
    EXPECT_EQ(StampsPlayed(), 0u);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(emblem->LocalScale().x, 1.0f);
    EXPECT_EQ(StampsPlayed(), 1u);

    Sides()->Clear();
    EXPECT_FALSE(emblem->ActiveSelf());
    EXPECT_FALSE(SideCard(0)->Owner()->ActiveSelf());
}

TEST_F(WaitingRoomParts, ARoomOfFourPlaysTheEnlargedEffectOnTheFourthAndAFifthJoinOnlyOnItsOwn)
{
    OpenWaitingRoom(PlayMode::HIDDEN);
    Waiting()->SetData_UserList(Players(4), 0, {}, {}, {});
    for (size_t index = 0; index < 4; ++index)
        EXPECT_EQ(Card(index)->p_needJoinEffect(), index == 3) << index;
    EXPECT_TRUE(Card(0)->p_isTapWired()) << "the others answer taps at once";
    for (size_t index = 4; index < 10; ++index)
        EXPECT_FALSE(Card(index)->Owner()->ActiveSelf());
    RunFor(0.5);

    Waiting()->JoinUser(Player(200, "E"), {}, 0, 0);
    EXPECT_TRUE(Card(4)->p_needJoinEffect());
    EXPECT_EQ(Text(Card(4), "Label_UserName"), "E");
    for (size_t index = 0; index < 4; ++index)
        EXPECT_FALSE(Card(index)->p_needJoinEffect()) << index;

    // A leave refills the cards without effects.
    RunFor(0.5);
    // Players are numbered from 100, so 101 is P1 on card 1. Once he leaves, P2 moves up from card
    // 2 to card 1, and four players remain, which leaves card 4 hidden.
    Waiting()->DeleteLastLeftUser(Player(101, "P1"));
    EXPECT_EQ(Text(Card(1), "Label_UserName"), "P2");
    EXPECT_FALSE(Card(4)->Owner()->ActiveSelf());
    for (size_t index = 0; index < 4; ++index)
        EXPECT_FALSE(Card(index)->p_needJoinEffect()) << index;
}

TEST_F(WaitingRoomParts, AQueuedMatchShowsItsCardsEmptyUntilTheArrivalFillsThem)
{
    OpenWaitingRoom(PlayMode::NORMAL);
    // In a queued match the list decides how many cards show, here three, but their players are
    // held back. In the HIDDEN room above they appear at once.
    Waiting()->SetData_UserList(Players(3), 0, {}, {}, {});
    EXPECT_TRUE(Card(2)->Owner()->ActiveSelf());
    EXPECT_FALSE(Card(2)->p_hasCharacter()) << "no player yet";
    EXPECT_FALSE(Card(0)->p_needJoinEffect());
    EXPECT_FALSE(Card(3)->Owner()->ActiveSelf());

    // This change of state starts the arrival. The first card fills at once, the others are hidden
    // until their turn, and the second has come within 0.25 s.
    Waiting()->p_waitRoomStatus(QeE_STATE::COUNT_DOWN);
    EXPECT_TRUE(Card(0)->p_hasCharacter());
    EXPECT_TRUE(Card(0)->p_needJoinEffect());
    EXPECT_FALSE(Card(1)->Owner()->ActiveSelf()) << "the others wait their turn";
    RunFor(0.25);
    EXPECT_TRUE(Card(1)->p_needJoinEffect());
    EXPECT_EQ(Text(Card(1), "Label_UserName"), "P1");
}

} // namespace
