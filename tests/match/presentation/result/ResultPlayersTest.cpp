// The result screen's player list from its shipped templates: the order of the rows, what each row
// shows, the two views, players who left, the observer's list and the add-friend request against
// the test server.
#include "input/KeyFrames.h"
#include "match/hud/StateKeyControllers.h"
#include "../../hud/MatchTemplateFixture.h"
#include "data/GameDB.h"
#include "data/GlobalConfig.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/Ingame.h"
#include "match/hud/IngameUIManager.h"
#include "match/presentation/result/Ingame_Result_Players.h"
#include "match/presentation/result/MasteryUI.h"
#include "match/presentation/result/PlayerInformation.h"
#include "match/presentation/result/ResultDetailItem.h"
#include "match/presentation/result/ResultPlayerItem.h"
#include "match/presentation/result/Result_Tooltip.h"
#include "match/state/TeamGameContext.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/http/HttpRequestFactory.h"
#include "observer/session/Spectator.h"
#include "support/ApiOnTestServer.h"
#include "support/BoxRecorder.h"
#include "support/Pump.h"
#include "support/TestServer.h"
#include "ui/kit/ButtonProperty.h"
#include "ui/kit/DisplayKitComponents.h"
#include "ui/kit/TessTooltip.h"
#include "ui/kit/TessTweenButton.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;
using engine::Color;

// These codes also name the icon textures: 1001 becomes ItemIcon_01001.png.
constexpr int32_t kSword = 1001;
constexpr int32_t kHelmet = 3001;
// The match's own player and, in the add-friend tests, the signed-in user share this number; a row
// that carries it gets no add button.
constexpr int64_t kMe = 501;

// The defaults matter to the tests: team 0 and user number 0 mean no team and no account, and
// without a dead reason a solo row counts the player as still in the match.
M::FieldCharacterStatus Entry(const std::string& nickname, int32_t rank, int32_t team = 0,
                              int64_t userNum = 0)
{
    M::FieldCharacterStatus entry;
    entry.userNickname = nickname;
    entry.rank = rank;
    entry.teamNumber = team;
    entry.userNum = userNum;
    entry.level = 3;
    return entry;
}

// An unbound label gives a text of its own, so a comparison with an empty string fails too instead
// of passing by accident.
std::string Text(const engine::Ref<engine::ui::UILabel>& label)
{
    return label.Get() != nullptr ? label.Get()->Text() : std::string("<no label>");
}

// Looks at the label's own object only. A label can count as shown while an object above it is
// closed.
bool Shown(const engine::Ref<engine::ui::UILabel>& label)
{
    return label.Get() != nullptr && label.Get()->Owner()->ActiveSelf();
}

// Fixture for the list: SetUp loads texts, items and icons, StartMatch creates the match the rows
// read their mode and team from, and MakeList builds the list. A test calls them in that order,
// then fills the list with UpdatePlayerStatus and reads the rows back.
class ResultPlayersTest : public match_test::MatchTemplateFixture
{
protected:
    void SetUp() override
    {
        MatchTemplateFixture::SetUp();
        RegisterDisplayKitComponents();
        // The shipped text table in Korean: the rows' words and the friend messages are looked up in it.
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/common"));
        // The table is static, so whatever an earlier test loaded is dropped first. The language
        // is set before the load, and the expected strings in the tests are Korean.
        LocalizationDB::ResetForTests();
        LocalizationDB::language = SupportLanguage::Korean;
        LocalizationDB::GameTextLoad();
        InstallItems();
        // Every item in the table needs a texture under its icon name, or the equipment slots
        // would have nothing to show.
        for (const int32_t code : {kSword, kHelmet})
            AddTexture("Icon/ItemIcon_0" + std::to_string(code) + ".png");
        Register();
    }
    void TearDown() override
    {
        // Text table, spectator, signed-in user and item table are all shared statics. Clearing
        // them here keeps the observer's match or the user of one test out of the next.
        LocalizationDB::ResetForTests();
        Spectator::Destroy();
        QePlayerInfo::ResetInstanceForTests();
        GameDB::Clear();
        MatchTemplateFixture::TearDown();
    }

    static void InstallItems()
    {
        // Holds just a weapon and a head protector, so a lookup in the tests has to use one of
        // these two codes.
        ItemDB::Model items;
        for (const auto& [code, type] :
             {std::pair{kSword, ItemType::WEAPON}, {kHelmet, ItemType::HEAD_PROTECTOR}})
        {
            ItemData item;
            item.code = code;
            item.itemTypeCode = static_cast<int32_t>(type);
            item.itemName = code == kSword ? "Sword" : "Helmet";
            items.items.push_back(item);
        }
        GameDB::item = std::make_shared<const ItemDB>(std::move(items));
    }

    // A match of that mode with the player "Wren" (kMe) on team 1.
    static void StartMatch(PlayMode mode)
    {
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        data.userNum = kMe;
        data.userNick = "Wren";
        // Team 1 is the own team in all team tests: it plays as red and leads the list when it
        // wins or when the match is a draw.
        data.teamNumber = 1;
        M::FieldCharacter me;
        // Name and number repeat those of the match data, so the own character and the own user
        // agree.
        me.userNickname = "Wren";
        me.userNum = kMe;
        data.fieldCharacter = me;
        Ingame::Init(data);
    }
    // The cast result is dereferenced unchecked, so this is for tests that called StartMatch with
    // PlayMode::TEAM.
    static TeamGameContext& Teams() { return *Ingame::inst->game().Casting<TeamGameContext>(); }

    // The list made from its template; shown unless `shown` is false (then it fills while closed).
    Ingame_Result_Players* MakeList(bool shown = true)
    {
        auto source = Resources().LoadPrefab("UIB_ResultPlayers", QeE_PRELOAD_TYPE::None);
        // Fatal assertions need a function that returns void, so this helper records the failure
        // and returns null; callers follow up with ASSERT_NE on the list.
        EXPECT_NE(source, nullptr);
        if (source == nullptr)
            return nullptr;
        // Kept in the fixture so tests can reach objects beside the list component, such as the
        // scroll panel and the detail button.
        root = source->Instantiate(nullptr);
        if (shown)
            root->SetActive(true);
        auto* list = root->GetComponent<Ingame_Result_Players>();
        EXPECT_NE(list, nullptr);
        return list;
    }
    ResultPlayerItem& Row(Ingame_Result_Players& list, size_t index)
    {
        // The index has to stay below kRowCount. The message prints it, because the dereference
        // that follows can't survive a null row.
        ResultPlayerItem* row = list.p_row(index);
        EXPECT_NE(row, nullptr) << index;
        return *row;
    }
    std::vector<std::string> ShownNames(Ingame_Result_Players& list)
    {
        std::vector<std::string> names;
        // Walks every row, not just the filled ones, so a row left over from a longer fill shows
        // up as an extra name. Hidden rows are skipped, so a gap between shown rows would not be
        // visible in the result.
        for (size_t i = 0; i < Ingame_Result_Players::kRowCount; ++i)
        {
            ResultPlayerItem& row = Row(list, i);
            if (row.Owner()->ActiveSelf())
                names.push_back(row.GetNickName());
        }
        return names;
    }

    engine::SceneObject* root = nullptr;
};

TEST_F(ResultPlayersTest, SoloListsAreInRankOrderUpToTenRows)
{
    StartMatch(PlayMode::NORMAL);
    Ingame_Result_Players* list = MakeList();
    ASSERT_NE(list, nullptr);
    struct Case
    {
        const char* name;
        std::vector<M::FieldCharacterStatus> statuses;
        std::vector<std::string> shown;
    };
    std::vector<M::FieldCharacterStatus> twelve;
    // Shuffled on purpose, so the expected P1 to P10 can only come from sorting. P11 and P12 fall
    // off the end.
    for (int32_t rank : {12, 3, 1, 7, 2, 11, 5, 4, 10, 6, 9, 8})
        twelve.push_back(Entry("P" + std::to_string(rank), rank));
    // All cases fill the same list one after the other. The order counts: three entries after
    // twelve show that rows 4 to 10 are hidden again, and the empty list comes after a filled one.
    const Case cases[] = {
        {"twelve entries fill ten rows",
         twelve,
         {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10"}},
        {"three entries hide rows 4 to 10", {Entry("C", 3), Entry("A", 1), Entry("B", 2)}, {"A", "B", "C"}},
        {"equal ranks keep the server's order",
         {Entry("Late", 2), Entry("Tie1", 1), Entry("Tie2", 1), Entry("Tie3", 1)},
         {"Tie1", "Tie2", "Tie3", "Late"}},
        {"an empty list hides every row", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        list->UpdatePlayerStatus(c.statuses);
        EXPECT_EQ(ShownNames(*list), c.shown);
        // The count is that of the entries received and not of the rows shown: twelve entries give
        // 12 with ten rows on screen.
        EXPECT_EQ(list->FieldCharacterCount(), static_cast<int32_t>(c.statuses.size()));
    }
}

// The result's scroll key moves the list only once it holds five characters or more.
TEST_F(ResultPlayersTest, TheResultsScrollKeyMovesTheListFromFiveCharacters)
{
    StartMatch(PlayMode::NORMAL);
    Ingame_Result_Players* list = MakeList();
    ASSERT_NE(list, nullptr);
    // Binds the scroll action to the arrow keys, with the up arrow as its positive direction, so
    // the key press below reaches the controller.
    ASSERT_TRUE(TessInputManager::Instance()->ParseSettingFile("ALIVELIST_SCROLL_VERTICAL=-DownArrow,+UpArrow,\n"));
    ResultStateKeyController keys;
    engine::SceneObject* view = root->Find("Panel_Rank");
    ASSERT_NE(view, nullptr);
    // Four and five lie on either side of limitScrollCount, so the pair pins the limit itself.
    for (const int32_t count : {4, 5})
    {
        SCOPED_TRACE(count);
        std::vector<M::FieldCharacterStatus> statuses;
        for (int32_t rank = 1; rank <= count; ++rank)
            statuses.push_back(Entry("P" + std::to_string(rank), rank));
        list->UpdatePlayerStatus(statuses);
        // Read after the fill, so that a shift caused by filling the list isn't mistaken for
        // scrolling.
        const float before = view->LocalPosition().y;
        key_frames::Press(engine::KeyCode::UpArrow);
        keys.ProcessInput();
        // Released before the next round, so the second pass starts with a fresh press.
        key_frames::Release(engine::KeyCode::UpArrow);
        // Compares two booleans: with four entries the view must not have moved, with five it must
        // have.
        EXPECT_EQ(view->LocalPosition().y != before, count >= ResultStateKeyController::limitScrollCount);
    }
}

TEST_F(ResultPlayersTest, TeamListsPutTheWinnersOrTheOwnTeamFirstAndKeepTiesInOrder)
{
    StartMatch(PlayMode::TEAM);
    Ingame_Result_Players* list = MakeList();
    ASSERT_NE(list, nullptr);
    // The ranks contradict the expected orders on purpose: Red1 has rank 4 and Red2 rank 2, yet
    // Red1 stays ahead. Team lists only decide which team comes first and leave the order within a
    // team as received.
    const std::vector<M::FieldCharacterStatus> statuses = {Entry("Red1", 4, 1), Entry("Blue1", 1, 2),
                                                           Entry("Red2", 2, 1), Entry("Blue2", 3, 2),
                                                           Entry("Red3", 5, 1)};
    struct Case
    {
        const char* name;
        std::optional<int32_t> winTeam; // none: the match has no result yet
        std::vector<std::string> shown;
    };
    // The case without a winner has to run first. A winning team number, once set, stays in the
    // match's team state for the cases after it.
    const Case cases[] = {
        // No winner yet and no draw: nobody sorts first, the server's order stands.
        {"playing", std::nullopt, {"Red1", "Blue1", "Red2", "Blue2", "Red3"}},
        {"the other team won", 2, {"Blue1", "Blue2", "Red1", "Red2", "Red3"}},
        {"the own team won", 1, {"Red1", "Red2", "Red3", "Blue1", "Blue2"}},
        // A winning team number outside the two teams is a draw: the own team (red) first.
        {"a draw", 3, {"Red1", "Red2", "Red3", "Blue1", "Blue2"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // With no value the team state is left as it is, which is the untouched state of a new
        // match for the first case.
        if (c.winTeam)
            Teams().SetWinTeamNumber(*c.winTeam);
        list->UpdatePlayerStatus(statuses);
        EXPECT_EQ(ShownNames(*list), c.shown);
    }

    // Without a team state nothing reorders the list: every entry stays where the server put it.
    std::vector<M::FieldCharacterStatus> stateless = statuses;
    // Sorts the vector in place, hence the copy; the null stands for a match that has no team
    // state.
    Ingame_Result_Players::SortByTeam(stateless, nullptr);
    std::vector<std::string> order;
    for (const auto& entry : stateless)
        order.push_back(entry.userNickname);
    EXPECT_EQ(order, (std::vector<std::string>{"Red1", "Blue1", "Red2", "Blue2", "Red3"}));
}

TEST_F(ResultPlayersTest, SoloRowsShowRankDeadReasonCountsAndDamage)
{
    StartMatch(PlayMode::NORMAL);
    Ingame_Result_Players* list = MakeList();
    ASSERT_NE(list, nullptr);
    const M::DeadReasonResult killed(M::DeadReasonResult::Type::Damage, "Bram");
    std::vector<M::FieldCharacterStatus> statuses;
    for (int32_t rank = 1; rank <= 5; ++rank)
    {
        // User numbers run from 601 to 605, so the number found in a row's property tells which
        // entry filled it.
        M::FieldCharacterStatus entry = Entry("P" + std::to_string(rank), rank, 0, 600 + rank);
        // Rank 4 alone has no dead reason and therefore reads as still playing, in place of its
        // rank.
        if (rank != 4)
            entry.deadReasonResult = killed;
        statuses.push_back(entry);
    }
    statuses[0].playerKillCount = 4;
    statuses[0].monsterKillCount = 2;
    // The fractions tell truncation from rounding: 120.9 has to appear as 120. Attack and defence
    // keep their decimals instead, so 21.5 stays and 12.0 becomes 12.
    statuses[0].damageToPlayer = 120.9f;
    statuses[0].damageToMonster = 33.2f;
    statuses[0].seasonTopPoint = 3;
    statuses[0].lastOffence = 21.5f;
    statuses[0].lastDefence = 12.0f;
    // Level 0 stands for an unknown level and shows as a question mark.
    statuses[1].level = 0;
    list->UpdatePlayerStatus(statuses);

    // A missing gradient means that it isn't checked. The colour is read without a test, so each
    // case has to give one.
    struct Case
    {
        size_t row;
        std::string win;
        std::string lose;
        bool reason;
        std::optional<Color> loseColor;
        std::optional<Color> loseGradient;
    };
    const Color plain = Color::White();
    // The winner's text goes to one label and all other ranks to the other. Rank 1 has a dead
    // reason in its record as well, but the row of a winner leaves it out.
    const Case cases[] = {
        {0, "1위", "", false, plain, std::nullopt},
        {1, "", "2위", true, ResultPlayerItem::second_color, ResultPlayerItem::second_gradient},
        {2, "", "3위", true, ResultPlayerItem::third_color, ResultPlayerItem::third_gradient},
        // Still in the match: no dead reason.
        {3, "", "게임중", false, plain, ResultPlayerItem::playing_gradient},
        {4, "", "5위", true, plain, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        ResultPlayerItem& row = Row(*list, c.row);
        EXPECT_EQ(Text(row.win), c.win);
        EXPECT_EQ(Text(row.lose), c.lose);
        EXPECT_EQ(Text(row.deadReason), c.reason ? "Bram에게 쓰러짐" : "");
        EXPECT_EQ(row.lose.Get()->GetColor(), *c.loseColor);
        if (c.loseGradient)
        {
            EXPECT_EQ(row.lose.Get()->GradientBottom(), *c.loseGradient);
        }
        EXPECT_EQ(row.myTeamMark.Get()->GetColor(), PlayerListItem::GRAY_COLOR)
            << "no team outside team modes";
        EXPECT_FALSE(row.addButton.Get()->Owner()->ActiveSelf()) << "no add-friend outside team modes";
        EXPECT_EQ(Text(row.deadCount), "");
        EXPECT_EQ(Text(row.assistCount), "");
    }
    ResultPlayerItem& first = Row(*list, 0);
    EXPECT_EQ(Text(first.KillCount), "플레이어 킬: 4");
    // The solo wording is longer than the team one, and the label gets a width of its own for it.
    EXPECT_EQ(first.KillCount.Get()->Width(), PlayerListItem::kKillLabelWidth);
    EXPECT_EQ(Text(first.monsterKillLabel), "몬스터 킬 2");
    EXPECT_EQ(Text(first.playerDamage), "플레이어 데미지 120");
    EXPECT_EQ(Text(first.monsterDamage), "몬스터 데미지 33");
    EXPECT_EQ(Text(first.offence), "21.5");
    EXPECT_EQ(Text(first.defence), "12");
    EXPECT_EQ(Text(first.UserLevel), "Lv. 3");
    EXPECT_EQ(Text(Row(*list, 1).UserLevel), "?");
    EXPECT_TRUE(first.seasonIcon.Get()->Owner()->ActiveSelf());
    EXPECT_EQ(first.seasonIcon.Get()->SpriteName(), "Ingame_Result_Icon_Season_3");
    // Entry leaves seasonTopPoint alone, so this row has no season rank to show and its icon is
    // hidden.
    EXPECT_FALSE(Row(*list, 1).seasonIcon.Get()->Owner()->ActiveSelf());
    EXPECT_EQ(first.potentialIcon.Get()->SpriteName(), PlayerListItem::kNoPotentialSprite);
    // The row's button property carries the user number and nickname of the entry: 600 plus rank 1
    // gives 601.
    EXPECT_EQ(first.property.Get()->optionLongNumber, 601);
    EXPECT_EQ(first.property.Get()->optionText, "P1");

    // A reused row loses the colours of the rank it showed before.
    std::vector<M::FieldCharacterStatus> later = {statuses[4], statuses[0]};
    // With ranks 2 and 6, P5 sorts into row 0 and P1 into row 1. Row 1 had the colours of second
    // place before, so plain white there proves the reset.
    later[0].rank = 2;
    later[1].rank = 6;
    list->UpdatePlayerStatus(later);
    EXPECT_EQ(Text(Row(*list, 1).lose), "6위");
    EXPECT_EQ(Row(*list, 1).lose.Get()->GetColor(), plain);
}

TEST_F(ResultPlayersTest, TeamRowsShowTheOutcomeTeamMarksCountsAndTheAddButton)
{
    StartMatch(PlayMode::TEAM);
    Ingame_Result_Players* list = MakeList();
    ASSERT_NE(list, nullptr);
    // One entry for each kind of row: the player, a team mate, an opponent and a character without
    // a user number.
    std::vector<M::FieldCharacterStatus> statuses = {Entry("Wren", 1, 1, kMe), Entry("Ally", 2, 1, 502),
                                                     Entry("Foe", 3, 2, 601), Entry("Bot", 4, 2, 0)};
    statuses[2].playerKillCount = 3;
    statuses[2].deadCount = 1;
    statuses[2].assistCount = 2;

    struct Case
    {
        const char* name;
        int32_t winTeam;
        // Per row in list order (own team first unless blue won): win shown, lose text shown.
        std::vector<std::string> outcome;
    };
    // The first two cases expect the same texts because the winning team moves to the top either
    // way. When blue wins, rows 0 and 1 are Foe and Bot instead of Wren and Ally.
    const Case cases[] = {
        {"red won", 1, {"승리", "승리", "패배", "패배"}},
        {"blue won", 2, {"승리", "승리", "패배", "패배"}},
        {"a draw", 3, {"무승부", "무승부", "무승부", "무승부"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Teams().SetWinTeamNumber(c.winTeam);
        list->UpdatePlayerStatus(statuses);
        for (size_t i = 0; i < statuses.size(); ++i)
        {
            SCOPED_TRACE(i);
            ResultPlayerItem& row = Row(*list, i);
            // Only a victory uses the win label. Defeat and draw both go through the other one, so
            // a draw counts as not won here.
            const bool won = c.outcome[i] == "승리";
            EXPECT_EQ(Shown(row.win), won);
            EXPECT_EQ(Shown(row.lose), !won);
            EXPECT_EQ(Text(won ? row.win : row.lose), c.outcome[i]);
            EXPECT_EQ(Text(row.deadReason), "");
        }
    }

    // Rows in the order of the last (draw) fill: the own team first.
    const std::vector<std::string> names = ShownNames(*list);
    // The row cases below address rows by index, so this order has to hold before they mean
    // anything.
    ASSERT_EQ(names, (std::vector<std::string>{"Wren", "Ally", "Foe", "Bot"}));
    struct RowCase
    {
        size_t row;
        Color mark;
        bool addButton;
    };
    // The add button doesn't depend on the team: the opponent in row 2 has one too. It is missing
    // for the player's own row and for a user number of 0.
    const RowCase rows[] = {
        {0, PlayerListItem::RED_TEAM_COLOR, false}, // the player's own character
        {1, PlayerListItem::RED_TEAM_COLOR, true},
        {2, PlayerListItem::BLUE_TEAM_COLOR, true},
        {3, PlayerListItem::BLUE_TEAM_COLOR, false}, // no user number
    };
    for (const RowCase& c : rows)
    {
        SCOPED_TRACE(c.row);
        ResultPlayerItem& row = Row(*list, c.row);
        EXPECT_EQ(row.myTeamMark.Get()->GetColor(), c.mark);
        EXPECT_EQ(row.addButton.Get()->Owner()->ActiveSelf(), c.addButton);
    }
    ResultPlayerItem& foe = Row(*list, 2);
    // Team rows use a shorter wording for the kills and also fill the death and assist labels,
    // which stay empty in solo lists.
    EXPECT_EQ(Text(foe.KillCount), "처치: 3");
    EXPECT_EQ(Text(foe.deadCount), "사망: 1");
    EXPECT_EQ(Text(foe.assistCount), "도움: 2");
}

TEST_F(ResultPlayersTest, EquipmentSlotsShowTheItemsAndTheirTooltips)
{
    StartMatch(PlayMode::NORMAL);
    Ingame_Result_Players* list = MakeList();
    ASSERT_NE(list, nullptr);
    M::FieldCharacterStatus entry = Entry("Bram", 1);
    M::Equipments equipped;
    M::EquipmentsLookups::AddEquipItem(equipped, static_cast<int32_t>(ItemType::WEAPON), kSword);
    // The bonus is written to the item already stored in the set, so the item has to be added
    // first.
    equipped.GetEquipItem(static_cast<int32_t>(ItemType::WEAPON))->offenceAdd = 3.7f;
    M::EquipmentsLookups::AddEquipItem(equipped, static_cast<int32_t>(ItemType::HEAD_PROTECTOR), kHelmet);
    // A negative fraction shows the direction of the rounding: -2.2 becomes -2, towards zero,
    // where rounding down would give -3.
    equipped.GetEquipItem(static_cast<int32_t>(ItemType::HEAD_PROTECTOR))->defenceAdd = -2.2f;
    entry.equipments = equipped;
    list->UpdatePlayerStatus({entry});

    ResultPlayerItem& row = Row(*list, 0);
    const ItemDB& items = GameDB::TableOf(GameDB::item);
    struct Case
    {
        size_t slot;
        int32_t code;
        int32_t bonus;
    };
    // Slots in the order weapon, head, chest, arm, leg, trinket.
    const Case cases[] = {{0, kSword, 3}, {1, kHelmet, -2}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.slot);
        ResultDetailItem* slot = row.equipments[c.slot].Get();
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->GetItemCode(), c.code);
        ASSERT_NE(slot->tooltip.Get(), nullptr);
        // An empty slot has to have no text and no texture. It is skipped before the item lookup,
        // since the table has no item 0.
        if (c.code == 0)
        {
            EXPECT_EQ(slot->tooltip.Get()->Text(), "");
            EXPECT_EQ(slot->icon.Get()->MainTexture(), nullptr);
            continue;
        }
        EXPECT_EQ(slot->addPoint, c.bonus);
        const ItemData& data = items.Find(c.code);
        // The tooltip is the coloured name on the first line and the short stat text with the
        // truncated bonus on the second.
        EXPECT_EQ(slot->tooltip.Get()->Text(), data.GetItemColorName() + "\n" + data.StatDescBrief(c.bonus));
        ASSERT_NE(slot->icon.Get()->MainTexture(), nullptr);
        EXPECT_EQ(slot->icon.Get()->MainTexture()->Name(), "ItemIcon_0" + std::to_string(c.code) + ".png");
    }
    // Checks the colour markup literally, since the comparison above builds its expected text with
    // the same function the slot may use.
    EXPECT_NE(row.equipments[1].Get()->tooltip.Get()->Text().find("[F22613]-2[-]"), std::string::npos);

    // A later fill without equipment empties every slot.
    entry.equipments.reset();
    list->UpdatePlayerStatus({entry});
    for (size_t slot = 0; slot < PlayerListItem::kEquipmentCount; ++slot)
        EXPECT_EQ(row.equipments[slot].Get()->GetItemCode(), 0) << slot;

    // The stand-alone tooltip: a protector with a bonus of -2 in red after its active points.
    Result_Tooltip* tooltip = list->p_tooltip();
    ASSERT_NE(tooltip, nullptr);
    // The template brings the tooltip along closed; Show is what opens it.
    EXPECT_FALSE(tooltip->Owner()->ActiveSelf());
    const ItemData& helmet = items.Find(kHelmet);
    tooltip->Show(&helmet, -2);
    EXPECT_TRUE(tooltip->Owner()->ActiveSelf());
    EXPECT_EQ(tooltip->itemName.Get()->Text(), helmet.GetItemColorName());
    EXPECT_EQ(tooltip->itemDesc.Get()->Text(),
              "방어력 +" + std::to_string(helmet.GetActivePoint()) + "([F22613]-2[-])");
    ASSERT_NE(tooltip->tween.Get(), nullptr);
    // The opening animation has to be running once the tooltip is shown.
    EXPECT_TRUE(tooltip->tween.Get()->Enabled());
    // A bonus of 0 drops the bracketed part altogether, so the text ends after the active points.
    tooltip->Show(&items.Find(kSword), 0);
    EXPECT_EQ(tooltip->itemDesc.Get()->Text(),
              "공격력 +" + std::to_string(items.Find(kSword).GetActivePoint()));
}

TEST_F(ResultPlayersTest, TheToggleSwitchesEveryRowBetweenTheResultAndTheEquipmentView)
{
    StartMatch(PlayMode::NORMAL);
    Ingame_Result_Players* list = MakeList();
    ASSERT_NE(list, nullptr);
    list->UpdatePlayerStatus({Entry("A", 1), Entry("B", 2)});
    // Looks the label up anew at every call, so each check reads the text as it is after the
    // latest toggle.
    const auto label = [&]
    { return root->Find("Btn_Detail/Label")->GetComponent<engine::ui::UILabel>()->Text(); };
    const auto equipmentShown = [&](size_t i)
    {
        // Requires one view on and the other off, so a row that shows both at once doesn't pass as
        // switched.
        ResultPlayerItem& row = Row(*list, i);
        return row.parentView1.Get()->ActiveSelf() && !row.parentView2.Get()->ActiveSelf();
    };

    list->OnClickDetail();
    EXPECT_TRUE(list->p_isWeaponePanel());
    // The button names the view that the next tap leads to: the result while the equipment is up,
    // and the equipment while the result is up.
    EXPECT_EQ(label(), "결과조회");
    EXPECT_TRUE(equipmentShown(0));
    EXPECT_TRUE(equipmentShown(1));
    EXPECT_TRUE(Shown(Row(*list, 0).offence));

    // A refill while the equipment view is up keeps that view in the rows.
    list->UpdatePlayerStatus({Entry("A", 1), Entry("B", 2)});
    EXPECT_TRUE(equipmentShown(0));

    list->OnClickDetail();
    EXPECT_FALSE(list->p_isWeaponePanel());
    EXPECT_EQ(label(), "장비조회");
    EXPECT_FALSE(equipmentShown(0));
    // The negated check before this would also pass with both views closed, so the result view is
    // checked by itself, here on another row.
    EXPECT_TRUE(Row(*list, 1).parentView2.Get()->ActiveSelf());
}

TEST_F(ResultPlayersTest, PlayersWhoLeftShowGreyFromTheNextFillOn)
{
    StartMatch(PlayMode::NORMAL);
    Ingame_Result_Players* list = MakeList(false);
    ASSERT_NE(list, nullptr);
    // Filled while the list is still closed: its rows bind on first use.
    list->UpdatePlayerStatus({Entry("Bram", 1), Entry("Wren", 2)});
    ASSERT_EQ(ShownNames(*list), (std::vector<std::string>{"Bram", "Wren"}));
    const Color normal = Color::FromRgba32(GlobalConfig::color32_AliveList_Init);
    EXPECT_EQ(Row(*list, 0).UserName.Get()->GetColor(), normal);

    list->UserLeft("Bram");
    // The second call for the same name must not add a second entry, as the list of players who
    // left holds each name once.
    list->UserLeft("Bram");
    EXPECT_EQ(list->p_left(), (std::vector<std::string>{"Bram"}));
    EXPECT_EQ(Row(*list, 0).UserName.Get()->GetColor(), normal) << "greyed at the next fill";

    // The entries come in the opposite order this time, and sorting by rank still puts Bram in row
    // 0. The grey goes with the player's name, while Wren keeps the normal colour.
    list->UpdatePlayerStatus({Entry("Wren", 2), Entry("Bram", 1)});
    EXPECT_EQ(Row(*list, 0).GetNickName(), "Bram");
    EXPECT_EQ(Row(*list, 0).UserName.Get()->GetColor(), GlobalConfig::color_Half);
    EXPECT_EQ(Row(*list, 1).UserName.Get()->GetColor(), normal);
}

TEST_F(ResultPlayersTest, TheObserversListGoesByRankAndLeavesOutTheSignedInUser)
{
    M::MyInfoData watched;
    // The watched match is a team match, which is what lets the rows offer add buttons; the list
    // is still ordered by rank and not by team.
    watched.mode = static_cast<int32_t>(PlayMode::TEAM);
    Spectator::Update(watched, false);
    auto viewer = std::make_shared<M::User>();
    // No match is started here, so the user to leave without a button comes from the signed-in
    // account.
    viewer->userNum = 777;
    QePlayerInfo::Instance().UpdateUserData(viewer);
    Ingame_Result_Players* list = MakeList();
    ASSERT_NE(list, nullptr);

    // The received ranks are 2, 3 and 1, so the expected order again needs a sort. The viewer
    // keeps a row in the list and loses only the add button.
    list->UpdatePlayerStatusObserver(
        {Entry("Blue", 2, 2, 601), Entry("Viewer", 3, 1, 777), Entry("Red", 1, 1, 502)});
    EXPECT_TRUE(list->p_forObserver());
    EXPECT_EQ(ShownNames(*list), (std::vector<std::string>{"Red", "Blue", "Viewer"}));
    EXPECT_TRUE(Row(*list, 0).addButton.Get()->Owner()->ActiveSelf());
    EXPECT_TRUE(Row(*list, 1).addButton.Get()->Owner()->ActiveSelf());
    EXPECT_FALSE(Row(*list, 2).addButton.Get()->Owner()->ActiveSelf()) << "the signed-in user";
    // No team state in a watched match: the outcome labels stay hidden.
    EXPECT_FALSE(Shown(Row(*list, 0).win));
    EXPECT_FALSE(Shown(Row(*list, 0).lose));
}

// The base row's own fills, for the HUD's alive list and the observer: dead and alive colours,
// the team mark and the mastery grade.
TEST_F(ResultPlayersTest, TheBaseRowFillsFromTheMatchAndTheObserverRecords)
{
    StartMatch(PlayMode::TEAM);
    Ingame_Result_Players* list = MakeList();
    ASSERT_NE(list, nullptr);
    // Taken as the base type, so the calls below go to the fills of PlayerListItem, without the
    // rank and outcome texts of the result row.
    PlayerListItem& row = Row(*list, 0);
    const Color deadText = Color::FromRgba32(GlobalConfig::color32_AliveList_1);
    const Color deadBack = Color::FromRgba32(GlobalConfig::color32_AliveList_2);
    const Color normal = Color::FromRgba32(GlobalConfig::color32_AliveList_Init);

    M::EnemyInfomation enemy;
    enemy.userNickname = "Foe";
    enemy.level = 7;
    enemy.teamNumber = 2;
    enemy.characterKillCount = 2;
    enemy.veteranGrade = VeteranGrade::B;
    struct Case
    {
        bool dead;
        Color text;
        Color picture;
        Color back;
    };
    // Dead comes first and alive second on the same row, so the second pass also shows that every
    // dead colour is taken back.
    for (const Case& c :
         {Case{true, deadText, deadText, deadBack}, Case{false, normal, Color::White(), normal}})
    {
        SCOPED_TRACE(c.dead);
        enemy.Dead = c.dead;
        row.SetInfo(&enemy);
        EXPECT_TRUE(row.Owner()->ActiveSelf());
        EXPECT_EQ(row.UserName.Get()->GetColor(), c.text);
        EXPECT_EQ(row.UserLevel.Get()->GetColor(), c.text);
        EXPECT_EQ(row.KillCount.Get()->GetColor(), c.text);
        // The picture alone goes to white when alive; the texts and the background share the
        // normal list colour.
        EXPECT_EQ(row.Img.Get()->GetColor(), c.picture);
        EXPECT_EQ(row.Img_BG.Get()->GetColor(), c.back);
        EXPECT_EQ(row.potentialIcon.Get()->IsGrey(), c.dead);
    }
    EXPECT_EQ(row.GetNickName(), "Foe");
    EXPECT_EQ(Text(row.UserLevel), "Lv. 7");
    EXPECT_EQ(row.myTeamMark.Get()->GetColor(), PlayerListItem::BLUE_TEAM_COLOR);
    EXPECT_EQ(row.masteryUI.Get()->currentGrade, VeteranGrade::B);
    EXPECT_EQ(row.masteryUI.Get()->currentWeaponType, QeE_WEAPON_TYPE::PUNCH) << "no weapon equipped";
    // Filling from an enemy record also notes the time of the meeting.
    EXPECT_TRUE(row.MeetTime.has_value());

    // The observer's record: the team mark always neutral, the grade from the familiarity when the
    // record has none.
    PlayerInformation player;
    player.userNickname = "Watched";
    player.teamNumber = 1;
    player.isDead = true;
    player.weaponType = QeE_WEAPON_TYPE::BLADE;
    player.weaponVeteranGrades = std::vector<M::FamiliarityStatus>{{QeE_WEAPON_TYPE::BLADE, 10.0f, 0.0f, 0}};
    row.SetInfo(&player);
    EXPECT_EQ(row.GetNickName(), "Watched");
    EXPECT_EQ(Text(row.UserLevel), "?");
    // The record says team 1, but the mark stays grey all the same.
    EXPECT_EQ(row.myTeamMark.Get()->GetColor(), PlayerListItem::GRAY_COLOR);
    EXPECT_EQ(row.UserName.Get()->GetColor(), deadText);
    EXPECT_EQ(row.potentialIcon.Get()->SpriteName(), "SkillIcon_6001");
    EXPECT_EQ(row.masteryUI.Get()->currentWeaponType, QeE_WEAPON_TYPE::BLADE);

    // Absent records hide the row.
    row.SetInfo(static_cast<const M::EnemyInfomation*>(nullptr));
    EXPECT_FALSE(row.Owner()->ActiveSelf());
    // Shown again in between, so the second absent record has to hide the row by itself.
    row.Owner()->SetActive(true);
    row.SetInfo(static_cast<const PlayerInformation*>(nullptr));
    EXPECT_FALSE(row.Owner()->ActiveSelf());
}

// The add-friend button against the test server's friend route, through the real API.
class ResultAddFriendTest : public ResultPlayersTest
{
protected:
    // One server serves the whole suite, which spares each test the start. SetUp resets it, so
    // answer codes and logged requests don't carry over.
    static void SetUpTestSuite() { server = std::make_unique<vhtest::TestServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        ResultPlayersTest::SetUp();
        server->Reset();
        // Request factory and API constants are static as well and are reset before UseApiOn
        // points the API at this server; the other way round the reset would undo the setting.
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        vhtest::UseApiOn(*server);
        // From here on, message boxes end up in the recorder, where a test can count and read
        // them.
        IApiErrorPresenter::Install(presenter);
        auto me = std::make_shared<M::User>();
        // The request sends this number as its sender, which the request log is checked for.
        me->userNum = kMe;
        QePlayerInfo::Instance().UpdateUserData(me);
        // The row reports its loading state to this manager, so it has to exist before the first
        // tap.
        loading = engine::SceneObject::Create("IngameUIManager")->AddComponent<IngameUIManager>();
    }
    void TearDown() override
    {
        // Uninstalled first, so no box can reach this test's recorder after the test.
        IApiErrorPresenter::Install(nullptr);
        ResultPlayersTest::TearDown();
    }
    bool PumpUntil(const std::function<bool()>& condition)
    {
        // Each round runs a frame of zero length: answers get handled while no game time passes,
        // so tweens and timers stand still during the wait.
        return vhtest::PumpUntil(condition, [this] { Step(0.0); });
    }

    // Static because it outlives the single tests; inline so that it can be defined inside the
    // class.
    static inline std::unique_ptr<vhtest::TestServer> server;
    std::shared_ptr<vhtest::BoxRecorder> presenter = std::make_shared<vhtest::BoxRecorder>();
    IngameUIManager* loading = nullptr;
};

TEST_F(ResultAddFriendTest, EachAnswerCodeShowsItsMessageAndOnlySuccessDisablesTheButton)
{
    StartMatch(PlayMode::TEAM);
    Ingame_Result_Players* list = MakeList();
    ASSERT_NE(list, nullptr);
    struct Case
    {
        int32_t code;
        std::optional<std::string> message; // none: no box
        std::optional<std::string> title;
        ApiBoxKind kind;
    };
    // 200 is the success, and 10158 is the only code with a title and the error kind. 10157 has no
    // message of its own: it must neither open a box nor disable the button.
    const Case cases[] = {
        {200, std::nullopt, std::nullopt, ApiBoxKind::OK},
        {10152, "HV_CM_059", std::nullopt, ApiBoxKind::OK},
        {10155, "HV_CM_065", std::nullopt, ApiBoxKind::OK},
        {10156, "HV_CM_013", std::nullopt, ApiBoxKind::OK},
        {10158, "HV_CM_045", "HV_CM_048", ApiBoxKind::ERROR_OK},
        {10159, "HV_CM_043", std::nullopt, ApiBoxKind::OK},
        {10162, "HV_CM_058", std::nullopt, ApiBoxKind::OK},
        {10157, std::nullopt, std::nullopt, ApiBoxKind::OK},
    };
    nlohmann::json codes = nlohmann::json::object();
    std::vector<M::FieldCharacterStatus> statuses;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // Each friend gets a number of their own, 900 for the first case and 907 for the last, and
        // the server looks its answer up by that number. Row i therefore always gets the code of
        // case i.
        const int64_t friendNum = 900 + static_cast<int64_t>(i);
        codes[std::to_string(friendNum)] = cases[i].code;
        statuses.push_back(Entry("Friend" + std::to_string(i), static_cast<int32_t>(i) + 1, 2, friendNum));
    }
    server->Control("POST", "game/friend", {{"codes", codes}});
    // All friends are on team 2, so this winner keeps them in one group and their order equals
    // that of the cases, which the row index below relies on.
    Teams().SetWinTeamNumber(2);
    list->UpdatePlayerStatus(statuses);

    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.code);
        ResultPlayerItem& row = Row(*list, i);
        // Makes sure the row belongs to this case; otherwise a wrong order would look like a wrong
        // answer.
        ASSERT_EQ(row.GetNickName(), "Friend" + std::to_string(i));
        TessTweenButton* button = row.addButton.Get();
        ASSERT_TRUE(button->Owner()->ActiveSelf());
        // Drops the boxes of the previous case, so the size check below counts this answer alone.
        presenter->boxes.clear();
        row.OnClickAdd();
        // Both flags are set within the tap itself, before any frame runs, which is how the second
        // tap can be turned away.
        EXPECT_TRUE(row.p_isRequesting());
        EXPECT_TRUE(loading->p_loading());
        row.OnClickAdd(); // a second tap while the request is out sends nothing
        ASSERT_TRUE(PumpUntil([&] { return !row.p_isRequesting(); }));
        // The loading display has to go after every answer, failures included.
        EXPECT_FALSE(loading->p_loading());
        // After a failure the button stays usable, so the player can try again.
        EXPECT_EQ(button->isColliderEnabled(), c.code != 200) << "only a success disables the button";
        // Covers the success and the code without a message: no box at all, so nothing further to
        // compare.
        if (!c.message)
        {
            EXPECT_TRUE(presenter->boxes.empty());
            continue;
        }
        ASSERT_EQ(presenter->boxes.size(), 1u);
        const ApiBox& box = presenter->boxes.front();
        // This message alone has a placeholder, filled with the nickname; the other texts are
        // formatted without arguments.
        if (c.code == 10155)
        {
            EXPECT_EQ(box.message, LocalizationDB::StringFormat(*c.message, row.GetNickName()));
        }
        else
        {
            EXPECT_EQ(box.message, LocalizationDB::StringFormat(*c.message));
        }
        // Without this, a message missing from the table could go unnoticed, because the expected
        // text comes from the same lookup.
        EXPECT_NE(box.message, *c.message) << "the text table has the message";
        EXPECT_EQ(box.title, c.title ? std::optional<std::string>(LocalizationDB::StringFormat(*c.title))
                                     : std::nullopt);
        EXPECT_EQ(box.kind, c.kind);
        if (c.code == 10155)
        {
            EXPECT_NE(box.message.find(row.GetNickName()), std::string::npos)
                << "formatted with the nickname";
        }
    }

    // A later fill, in another order, keeps the button of the befriended player disabled and the
    // others enabled.
    std::vector<M::FieldCharacterStatus> reordered(statuses.rbegin(), statuses.rend());
    list->UpdatePlayerStatus(reordered);
    for (size_t i = 0; i < reordered.size(); ++i)
    {
        ResultPlayerItem& row = Row(*list, i);
        EXPECT_EQ(row.addButton.Get()->isColliderEnabled(), row.GetNickName() != "Friend0")
            << row.GetNickName();
    }

    const nlohmann::json requests = server->Control("GET", "game/friend").at("requests");
    // Every row was tapped twice, yet eight cases leave eight requests: the tap during the request
    // was dropped before it reached the server.
    ASSERT_EQ(requests.size(), std::size(cases)) << "one request per tap while none is out";
    for (size_t i = 0; i < requests.size(); ++i)
    {
        // Both numbers arrive as strings, and the log keeps the order in which the taps were made.
        EXPECT_EQ(requests[i].at("userNum"), std::to_string(kMe));
        EXPECT_EQ(requests[i].at("friendNum"), std::to_string(900 + i));
    }
}

TEST_F(ResultAddFriendTest, ARowWithoutAUserNumberSendsNothing)
{
    StartMatch(PlayMode::TEAM);
    Ingame_Result_Players* list = MakeList();
    ASSERT_NE(list, nullptr);
    server->Control("POST", "game/friend", {{"codes", nlohmann::json::object()}});
    // User number 0, as for a character without an account.
    list->UpdatePlayerStatus({Entry("Bot", 1, 2, 0)});
    ResultPlayerItem& row = Row(*list, 0);
    // A fill hides the button of such a row, so the handler is called directly to show that it
    // refuses on its own.
    row.OnClickAdd();
    EXPECT_FALSE(row.p_isRequesting());
    EXPECT_FALSE(loading->p_loading());
    // Runs some frames with time passing, so that a request sent by mistake gets a chance to reach
    // the log before it is read.
    for (int i = 0; i < 5; ++i)
        Step(0.1);
    EXPECT_TRUE(server->Control("GET", "game/friend").at("requests").empty());
}

} // namespace
