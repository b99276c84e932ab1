// The waiting room's player card on its real template: what it shows of a player, its picture's own
// masked material, the join effect on game time with its debounced stamp, the kick rule and the
// side arrow.
#include "WaitingRoomCardsFixture.h"

#include "data/tables/CharacterDB.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIGrid.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"

#include <gtest/gtest.h>

namespace
{

using room_test::M::Character;

// Tests of the filled screen call Room; the others feed a card directly with Card(index)->SetData,
// so the room's own player list plays no part in them. The arrow test fills the list itself,
// because it needs the team part opened.
class WaitingRoomCard : public room_test::WaitingRoomCardsFixture
{
protected:
    // A room of the mode with the players, each on a card.
    void Room(PlayMode mode, const std::vector<Character>& players)
    {
        OpenWaitingRoom(mode);
        // List order decides the cards: with the local player first and Bram second, Card(0) shows
        // the local player and Card(1) shows Bram.
        Waiting()->SetData_UserList(players, 0, {}, {}, {});
    }
};

// The season's number is the leading number of the client version, and the border picks the
// picture: "12.0.0" with border 3 gives Season12_Frame_3. Borders 1 to 5 have a frame, 0 and 6 lie
// outside the range, and a tournament hides the season even for border 4. The glow appears from
// border 3 upwards; an empty version counts as season 8.
TEST_F(WaitingRoomCard, TheSeasonFrameFollowsTheBorderAndTheClientVersion)
{
    struct Case
    {
        const char* version;
        PlayMode mode;
        int32_t border;
        bool shown;
        const char* frame;
        float glowAlpha;
        // Null where the glow is invisible: with an alpha of 0 its sprite name doesn't matter and
        // isn't compared.
        const char* glow;
    };
    const Case cases[] = {
        {"8.3.1", PlayMode::HIDDEN, 4, true, "Season08_Frame_4", 1.0f, "Season08_Bg_4"},
        {"8.3.1", PlayMode::HIDDEN, 5, true, "Season08_Frame_5", 1.0f, "Season08_Bg_5"},
        {"8.3.1", PlayMode::HIDDEN, 2, true, "Season08_Frame_2", 0.0f, nullptr},
        {"12.0.0", PlayMode::AI, 3, true, "Season12_Frame_3", 1.0f, "Season12_Bg_3"},
        {"", PlayMode::HIDDEN, 1, true, "Season08_Frame_1", 0.0f, nullptr},
        {"8.3.1", PlayMode::HIDDEN, 0, false, nullptr, 0.0f, nullptr},
        {"8.3.1", PlayMode::HIDDEN, 6, false, nullptr, 0.0f, nullptr},
        {"8.3.1", PlayMode::TOURNURMENT, 4, false, nullptr, 0.0f, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.version) + " border " + std::to_string(c.border));
        SetClientVersion(c.version);
        // Version and mode are set before SetData because the frame is read straight after that
        // call, with no game step in between.
        Waiting()->SetPlayMode(c.mode);
        Character player = Player(7, "Bram");
        player.leagueBorder = c.border;
        // One card serves all the rows, so a hidden row also shows that the season of the row
        // before is taken away: border 0 follows a row that left Season08_Frame_1 on the card.
        QeUIL_GameWaiting_Item* card = Card(0);
        card->SetData(player);
        EXPECT_EQ(Shown(card, "Season"), c.shown);
        // The hidden rows hold a null frame name, so there is nothing to compare beyond this
        // point.
        if (!c.shown)
            continue;
        EXPECT_EQ(SpriteName(card, "Sprite_SeasonFrame"), c.frame);
        auto* glow = Widget<engine::ui::UISprite>(card, "Sprite_SeasonEffect");
        EXPECT_FLOAT_EQ(glow->Alpha(), c.glowAlpha);
        if (c.glow != nullptr)
        {
            EXPECT_EQ(glow->SpriteName(), c.glow);
        }
    }
    // A version without dots is read whole, and 0 is accepted as a season of its own. The fallback
    // to 8 is for text that doesn't begin with a number.
    EXPECT_EQ(QeUIL_GameWaiting_Item::SeasonOf("10"), 10);
    EXPECT_EQ(QeUIL_GameWaiting_Item::SeasonOf("0.0.0"), 0);
    EXPECT_EQ(QeUIL_GameWaiting_Item::SeasonOf("beta.2"), 8) << "a version without a season";
    EXPECT_TRUE(logs->Contains("no season in the client version"));
}

TEST_F(WaitingRoomCard, TheBackgroundComesFromTheMatchingCardOrFallsBackToTheLobbyRoom)
{
    struct Case
    {
        int32_t cardCode;
        const char* texture;
    };
    // Card 2's background is not in the table; card 9 does not exist; code 0 is no card.
    const Case cases[] = {{1, "GoodsTex_Thum_Harbour.png"},
                          {2, "GoodsTex_Thum_LobbyRoom.png"},
                          {9, "GoodsTex_Thum_LobbyRoom.png"},
                          {0, "GoodsTex_Thum_LobbyRoom.png"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cardCode);
        Character player = Player(7, "Bram");
        player.matchingCardCode = c.cardCode;
        // The first row leaves the harbour picture on the card, so the second passes only if the
        // fallback is really written over it and not merely skipped.
        Card(0)->SetData(player);
        EXPECT_EQ(TextureName(Card(0), "Texture_Bg"), c.texture);
    }
}

// One card goes through three states in turn: a player with everything set, a plain newcomer, then
// hidden. Each state must undo what the one before it showed, so the order of the blocks matters.
TEST_F(WaitingRoomCard, APlayerShowsWithTitleSkinAndPotentialAndOneWithoutAPotentialGetsTheDefault)
{
    Character player = Player(7, "Bram");
    player.researcherTitleCode = 3;
    player.potentialSkillId = 6100;
    player.teamNumber = 2;
    player.host = true;
    QeUIL_GameWaiting_Item* card = Card(0);
    card->SetData(player);
    EXPECT_EQ(Text(card, "Label_UserName"), "Bram");
    EXPECT_TRUE(Shown(card, "TournamentTitle"));
    EXPECT_EQ(SpriteName(card, "Sprite_TournamentTitle"), "Title_Master");
    EXPECT_EQ(SpriteName(card, "Sprite_TournamentTitle_Name"), "Title_Master_KR");
    EXPECT_TRUE(Shown(card, "Potential"));
    EXPECT_EQ(SpriteName(card, "Sprite_PotentialIcon"), GameDB::skill->Find(6100)->GetIconSprite());
    EXPECT_TRUE(Shown(card, "Team")) << "a player with a side shows the side marker";
    EXPECT_FALSE(Shown(card, "Sprite_Live2D"));
    // The flag follows the shown player's host field, not the local user: it is true for Bram, who
    // is marked as host, and false for the newcomer.
    EXPECT_TRUE(card->p_isOwner());

    Character newcomer = Player(8, "Ilse");
    card->SetData(newcomer);
    // The default is written into the character the card holds, not just used to pick the icon, so
    // later readers of p_character() see a usable skill id.
    EXPECT_EQ(card->p_character().potentialSkillId, QeUIL_GameWaiting_Item::kDefaultPotentialSkillId);
    EXPECT_EQ(SpriteName(card, "Sprite_PotentialIcon"), GameDB::skill->Find(6001)->GetIconSprite());
    EXPECT_FALSE(Shown(card, "TournamentTitle"));
    EXPECT_FALSE(Shown(card, "Team"));
    EXPECT_FALSE(card->p_isOwner());

    // Perks: the main perk's icon, none for an empty list or an unknown perk's icon kept as it was.
    card->SetPerkIcon(std::vector<int32_t>{10101, 20202});
    EXPECT_TRUE(Shown(card, "Perk"));
    // The icon belongs to the first id of the list, the main perk 10101; the second id adds
    // nothing to the card.
    EXPECT_EQ(SpriteName(card, "Sprite_PerkIcon"), "PerkIcon_01");
    card->SetPerkIcon(std::vector<int32_t>{});
    EXPECT_FALSE(Shown(card, "Perk"));
    card->SetPerkIcon(nullptr);
    EXPECT_FALSE(Shown(card, "Perk"));

    // Hidden, the card forgets the player.
    card->Owner()->SetActive(true);
    // The card was switched on just before, so its inactive state below can come only from
    // HideItem.
    QeUIL_GameWaitingPart::HideItem(*card);
    EXPECT_FALSE(card->Owner()->ActiveSelf());
    EXPECT_EQ(Text(card, "Label_UserName"), "");
    EXPECT_EQ(Text(card, "Label_SkinName"), "");
    EXPECT_FALSE(Shown(card, "Potential"));
    EXPECT_FALSE(Shown(card, "Season"));
    EXPECT_EQ(TextureName(card, "Texture_Character"), "<none>");
    EXPECT_FALSE(card->p_hasCharacter());
}

TEST_F(WaitingRoomCard, EveryCardDrawsItsPictureThroughAMaskedMaterialOfItsOwn)
{
    Room(PlayMode::HIDDEN, Players(2));
    auto* first = Widget<engine::ui::UITexture>(Card(0), "Texture_Character");
    auto* second = Widget<engine::ui::UITexture>(Card(1), "Texture_Character");
    ASSERT_NE(first->GetMaterial(), nullptr);
    ASSERT_NE(second->GetMaterial(), nullptr);
    // The crop is stored in the material's parameters, so a material shared by two cards would
    // move both pictures whenever one player changed.
    EXPECT_NE(first->GetMaterial().get(), second->GetMaterial().get());
    EXPECT_EQ(first->ShaderName(), "Unlit/Transparent Masked");
    ASSERT_NE(first->GetMaterial()->GetTexture("_Mask"), nullptr);
    EXPECT_EQ(first->GetMaterial()->GetTexture("_Mask")->Name(), "256.png");
    EXPECT_EQ(first->MainTexture()->Name(), "CharFull_00101.png");

    // The expected crop is read from the character table for skin 101, the one in the picture's
    // name, so the checks hold when the table's numbers change.
    const CharacterCropRect crop = CharacterDB::GetMatchingCharacterRect(101);
    const engine::Material& material = *first->GetMaterial();
    EXPECT_FLOAT_EQ(material.GetFloat("_UVRectX"), crop.x);
    EXPECT_FLOAT_EQ(material.GetFloat("_UVRectY"), crop.y);
    EXPECT_FLOAT_EQ(material.GetFloat("_UVRectWidth"), crop.width);
    EXPECT_FLOAT_EQ(material.GetFloat("_UVRectHeight"), crop.height);
    // The crop is kept in two places, the material and the widget's own UV rectangle, and the two
    // must agree.
    EXPECT_FLOAT_EQ(first->UVRect().Width(), crop.width);

    // Another player's crop changes only that card's material.
    Character other = Player(9, "Ilse");
    // Skin 0 isn't refused: the card takes whatever rectangle the table returns for code 0, which
    // is the value expected below.
    other.activeCharacterSkinType = 0;
    Card(1)->SetData(other);
    const CharacterCropRect none = CharacterDB::GetMatchingCharacterRect(0);
    EXPECT_FLOAT_EQ(second->GetMaterial()->GetFloat("_UVRectX"), none.x);
    EXPECT_FLOAT_EQ(first->GetMaterial()->GetFloat("_UVRectX"), crop.x);
}

// The scale runs evenly from 2 to 1 in 0.3 s. Until it ends the join flag stays up, the tap isn't
// wired and no stamp sounds; the end changes all three together.
TEST_F(WaitingRoomCard, TheLastJoinGrowsInOverThreeTenthsOfASecondThenStampsOnce)
{
    OpenWaitingRoom(PlayMode::HIDDEN);
    QeUIL_GameWaiting_Item* card = Card(0);
    card->Owner()->SetActive(true);
    card->SetData(Player(7, "Bram"));
    // Sounds made while the room opened are dropped, so the stamp counts below start from zero.
    sound->ClearLog();
    card->ShowJoinEffect(true);
    EXPECT_FLOAT_EQ(card->Owner()->LocalScale().x, 2.0f);
    EXPECT_FALSE(card->p_isTapWired()) << "the tap waits for the effect";
    // 0.15 s is half of the effect: 2 - 0.15 / 0.3 = 1.5. The tolerance leaves room for the length
    // of a frame.
    RunFor(0.15);
    EXPECT_NEAR(card->Owner()->LocalScale().x, 1.5f, 0.05f);
    EXPECT_TRUE(card->p_needJoinEffect());
    EXPECT_EQ(StampsPlayed(), 0u);
    // Now 0.35 s have passed in all, just beyond the end at 0.3 s.
    RunFor(0.2);
    EXPECT_FLOAT_EQ(card->Owner()->LocalScale().x, 1.0f);
    EXPECT_FALSE(card->p_needJoinEffect());
    EXPECT_TRUE(card->p_isTapWired());
    EXPECT_EQ(StampsPlayed(), 1u);

    // Any other join wires the tap at once, without growing or stamping.
    QeUIL_GameWaiting_Item* quiet = Card(1);
    quiet->Owner()->SetActive(true);
    quiet->SetData(Player(8, "Ilse"));
    quiet->ShowJoinEffect(false);
    EXPECT_TRUE(quiet->p_isTapWired());
    EXPECT_FLOAT_EQ(quiet->Owner()->LocalScale().x, 1.0f);
    // Longer than a whole effect, so a stamp that was merely delayed would still be counted. The
    // total stays at the first card's one.
    RunFor(0.5);
    EXPECT_EQ(StampsPlayed(), 1u);
}

// The debounce is shared by the cards: both effects start in the same frame and end together, and
// the second stamp falls inside the 0.05 s window of the first.
TEST_F(WaitingRoomCard, TwoCardsEndingTheirEffectsInOneFrameStampOnce)
{
    OpenWaitingRoom(PlayMode::HIDDEN);
    sound->ClearLog();
    for (size_t index : {0u, 1u})
    {
        Card(index)->Owner()->SetActive(true);
        Card(index)->SetData(Player(7 + static_cast<int64_t>(index), "P"));
        Card(index)->ShowJoinEffect(true);
    }
    RunFor(0.5);
    EXPECT_EQ(StampsPlayed(), 1u);
    // The swallowed stamp doesn't hold up its card: both effects still finish.
    EXPECT_FALSE(Card(0)->p_needJoinEffect());
    EXPECT_FALSE(Card(1)->p_needJoinEffect());

    // A stamp later than 0.05 s after the last one plays.
    Card(2)->Owner()->SetActive(true);
    Card(2)->SetData(Player(9, "P"));
    Card(2)->ShowJoinEffect(true);
    // The third effect starts at 0.5 s and ends near 0.8 s, about half a second after the first
    // stamp near 0.3 s and so well outside the window.
    RunFor(0.5);
    EXPECT_EQ(StampsPlayed(), 2u);
}

// Against the AI anyone may be removed except the local player, owner or not. Hidden and private
// team rooms need the local player to own the room; normal and tutorial rooms refuse even the
// owner. A clicked start, the countdown and the start close the rule, while EXIT_BAN leaves it
// open.
TEST_F(WaitingRoomCard, TheKickRuleFollowsModeOwnerNicknameStartAndState)
{
    struct Case
    {
        PlayMode mode;
        bool owner;
        const char* nickname;
        bool clickedStart;
        QeE_STATE state;
        bool allowed;
    };
    const Case cases[] = {
        {PlayMode::AI, false, "Bram", false, QeE_STATE::WAIT, true},
        {PlayMode::AI, false, "Wren", false, QeE_STATE::WAIT, false},
        {PlayMode::HIDDEN, true, "Bram", false, QeE_STATE::WAIT, true},
        {PlayMode::HIDDEN, false, "Bram", false, QeE_STATE::WAIT, false},
        {PlayMode::TEAM_PRIVATE, true, "Bram", false, QeE_STATE::WAIT, true},
        {PlayMode::TEAM_PRIVATE, false, "Bram", false, QeE_STATE::WAIT, false},
        {PlayMode::HIDDEN, true, "Bram", true, QeE_STATE::WAIT, false},
        {PlayMode::HIDDEN, true, "Bram", false, QeE_STATE::COUNT_DOWN, false},
        {PlayMode::HIDDEN, true, "Bram", false, QeE_STATE::EXIT_BAN, true},
        {PlayMode::NORMAL, true, "Bram", false, QeE_STATE::WAIT, false},
        {PlayMode::TUTORIAL, true, "Bram", false, QeE_STATE::WAIT, false},
        // Last: the start hands the room over to the match scene.
        {PlayMode::AI, true, "Bram", false, QeE_STATE::START, false},
    };
    QeUIL_GameWaiting* room = Waiting();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " " + c.nickname);
        // The same room serves every row, so mode, owner, start click and state are all set anew
        // each time; otherwise the clicked start of one row would refuse the next.
        room->SetPlayMode(c.mode);
        room->SetOwner(true, c.owner ? "Wren" : "Ilse", c.owner ? kMe : 8);
        room->EnableBtnsForMatchingStart(c.clickedStart);
        room->p_waitRoomStatus(c.state);
        // The card is given no player here: the answer comes from the nickname passed in and the
        // state of the room.
        EXPECT_EQ(Card(0)->IsAvailableBan(c.nickname), c.allowed);
    }
}

TEST_F(WaitingRoomCard, TheArrowMovesThePlayerAcrossUnlessThatSideHoldsFiveAlready)
{
    OpenWaitingRoom(PlayMode::TEAM_PRIVATE, QeE_UI_PART::L_GameWaiting_Team);
    // Five players on side 2 and then one on side 1, so the lone one has index 5. Cards keep the
    // order of the list, whatever the side.
    std::vector<Character> players = Players(5, 2);
    players.push_back(Player(200, "Red", 1));
    Waiting()->SetData_UserList(players, 0, {}, {}, {});
    QeUIL_GameWaitingPart_Team* sides = Waiting()->p_teamPart();
    ASSERT_NE(sides, nullptr);
    QeUIL_GameWaiting_Item* red = sides->p_joinedUserItems()[5];
    ASSERT_EQ(red->p_character().userNum, 200);
    EXPECT_EQ(red->p_teamNumber(), 1);
    EXPECT_EQ(Widget<engine::ui::UISprite>(red, "Sprite_Triangle")->GetFlip(), engine::ui::Flip::Vertically);

    // Side 2 is full, so the tap must leave the room's record of the player untouched.
    red->OnClick_Btn_ChangeTeam();
    EXPECT_EQ(Waiting()->p_joinedUserCharacters()[5]->teamNumber, 1) << "blue already holds five";

    QeUIL_GameWaiting_Item* blue = sides->p_joinedUserItems()[0];
    EXPECT_EQ(Widget<engine::ui::UISprite>(blue, "Sprite_Triangle")->GetFlip(), engine::ui::Flip::Nothing);
    // Side 1 holds one player, so this move is allowed. It has to reach the room's record, the
    // card's side number and the grid the card hangs under.
    blue->OnClick_Btn_ChangeTeam();
    EXPECT_EQ(Waiting()->p_joinedUserCharacters()[0]->teamNumber, 1);
    EXPECT_EQ(sides->p_joinedUserItems()[0]->p_teamNumber(), 1) << "the sides are laid out again";
    EXPECT_EQ(sides->p_joinedUserItems()[0]->Owner()->Parent(), sides->p_redTeamGrid()->Owner());
}

TEST_F(WaitingRoomCard, ATapOfTheOwnerAsksBeforeTheKickAndAnotherPlayersTapDoesNothing)
{
    Room(PlayMode::HIDDEN, {Player(kMe, "Wren"), Player(7, "Bram")});
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    ASSERT_NE(box, nullptr);
    // The room now belongs to somebody else, and in this mode only the owner may kick, so the tap
    // on Bram must not open the box.
    Waiting()->SetOwner(true, "Ilse", 8);
    Card(1)->OnClick_Btn();
    EXPECT_FALSE(box->IsShown()) << "only the owner kicks";

    Waiting()->SetOwner(true, "Wren", kMe);
    Card(0)->OnClick_Btn();
    EXPECT_FALSE(box->IsShown()) << "nobody kicks themselves";
    Card(1)->OnClick_Btn();
    ASSERT_TRUE(box->IsShown());
    // Without a match socket the OK sends nothing and breaks nothing.
    box->_OnClick_OK();
    // One frame without game time lets the closing of the box take effect before it is read.
    Step(0.0);
    EXPECT_FALSE(box->IsShown());
}

} // namespace
