// The character panel: what it shows when it opens and while it follows the event bus, its stat
// list, research perks and give-up button, and its six equipment slots with their taps and
// take-offs.
#include "CharInfoFixture.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/lookups/ItemBaseStatLookups.h"

#include "data/text/LocalizationDB.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Services.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWrapContent.h"
#include "match/hud/CharInfo_ItemPopup.h"
#include "match/hud/CharacterStateKeyController.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_CharInfo_Research.h"
#include "match/hud/Ingame_CharInfo_Stat.h"
#include "match/items/Item_PropertyItem.h"
#include "match/presentation/result/MasteryUI.h"
#include "model/TextRows.h"
#include "ui/kit/TessTweenButton.h"

#include <gtest/gtest.h>
#include <optional>

namespace
{

using match_test::CharInfoFixture;
namespace M = Varnholt::Model;

// The colour expected on the highlighted mastery row. OrangeRows compares it with ==, so all four
// channels have to match the colour the panel sets.
const engine::Color kOrange = engine::Color::FromRgba32({221, 88, 23, 255});

// Adds two readers to the shared fixture. Both take their data from the panel as it stands at the
// call, so a test calls them again after a change instead of keeping the earlier result.
class CharInfoTest : public CharInfoFixture
{
protected:
    // The rows whose labels are orange, as row numbers.
    std::vector<int> OrangeRows() const
    {
        // Checks as well as collects: a row has to be either orange or kRowGrey, so a third colour
        // fails the test even when the returned list looks right. EXPECT is used because a fatal
        // ASSERT returns without a value, which does not compile in a function that returns a
        // vector.
        std::vector<int> rows;
        for (int row = 0; row < Ingame_CharInfo::kMasteryRows; ++row)
        {
            const engine::Color color = panel->p_rowColor(row);
            if (color == kOrange)
                rows.push_back(row);
            else
                EXPECT_EQ(color, Ingame_CharInfo::kRowGrey) << "row " << row;
        }
        return rows;
    }
    // Text and visibility of one stat row, copied out so that the values can still be compared
    // after the list changes.
    struct Row
    {
        std::string name;
        std::string value;
        // The row object's own active flag. It says nothing about the parents, so it can be true
        // while the panel around the row is hidden.
        bool shown;
    };
    // Returns the list's row objects in their stored order, hidden ones included. The size is
    // therefore the number of row objects, not the number of stats; callers look at the shown flag
    // to see which rows are in use.
    std::vector<Row> StatRows() const
    {
        std::vector<Row> rows;
        for (const auto& ref : panel->p_stat()->p_items())
        {
            // The reference is followed without a check, so the row has to be alive and carry an
            // Item_PropertyItem when this is called.
            engine::SceneObject* row = ref.Get();
            auto* property = row->GetComponent<Item_PropertyItem>();
            rows.push_back({property->p_nameLabel()->Text(), property->p_valueLabel()->Text(), row->ActiveSelf()});
        }
        return rows;
    }
};

TEST_F(CharInfoTest, OpeningShowsTheCharacterWithItsFiguresCutToWholeNumbers)
{
    OpenPanel();
    EXPECT_EQ(panel->p_title(), LocalizationDB::Dynamic("내 상태를 살펴볼까"));
    EXPECT_EQ(panel->p_text("attack"), "123");
    EXPECT_EQ(panel->p_text("defence"), "45");
    EXPECT_EQ(panel->p_text("level"), "Lv.7");
    EXPECT_EQ(panel->p_text("nickname"), "Ansel");
    EXPECT_EQ(panel->p_text("stance"), LocalizationDB::Dynamic("회피"));
    // Punch 70 reaches E; gun 1200 the top grade; the rows without an entry show no grade.
    EXPECT_EQ(panel->p_text("grade0"), "E");
    EXPECT_EQ(panel->p_text("grade5"), "SS");
    EXPECT_TRUE(panel->p_isInitSkin());

    // The bus follows while open, and not after the close.
    Ingame::inst->eventManager().UpdateCharacterOffenceAndDeffence(-7.9f, 200.2f);
    // -7.9 must give -7, where rounding or flooring would give -8. The 200.2 below cannot tell
    // cutting from rounding, so the negative figure is the one that matters here.
    EXPECT_EQ(panel->p_text("attack"), "-7") << "cut towards zero";
    EXPECT_EQ(panel->p_text("defence"), "200");
    Ingame::inst->eventManager().OnUpdateCharacterLevelAndExp.Invoke(8, 0.0f, true);
    EXPECT_EQ(panel->p_text("level"), "Lv.8");
    panel->close();
    // Gives the close time to finish before the next event. Level 9 is then sent, and the label
    // has to stay at the Lv.8 of the last event received while open.
    Advance(0.2);
    Ingame::inst->eventManager().OnUpdateCharacterLevelAndExp.Invoke(9, 0.0f, true);
    EXPECT_EQ(panel->p_text("level"), "Lv.8");

    // A later opening takes the new figures and resets a red title.
    player().fieldCharacter->characterAbility->offence = 10.5f;
    // The new offence was written straight into the record without an event, so only the opening
    // itself can bring it into the label.
    OpenPanel();
    panel->Vibration("full");
    EXPECT_EQ(panel->p_title(), "[FF0000]full[-]");
    panel->close();
    Advance(0.2);
    OpenPanel();
    // 10.5 is cut to 10. The title check after it shows that the red markup left by Vibration does
    // not survive a close and a new opening.
    EXPECT_EQ(panel->p_text("attack"), "10");
    EXPECT_EQ(panel->p_title(), LocalizationDB::Dynamic("내 상태를 살펴볼까"));
}

TEST_F(CharInfoTest, TheMasteryBoxShowsTheWeaponInUseAndAnEmptyNextRankAtTheTop)
{
    // Fists: punch E, next E+, a ninth of the way from 60 to 150.
    OpenPanel();
    EXPECT_EQ(panel->p_currentMastery()->currentGrade, VeteranGrade::E);
    EXPECT_EQ(panel->p_nextMastery()->currentGrade, VeteranGrade::E_PLUS);
    EXPECT_EQ(panel->p_text("current"), LocalizationDB::Dynamic("rank_option/702"));
    EXPECT_EQ(panel->p_text("next"), LocalizationDB::Dynamic("rank_option/703"));
    // Progress is the part of the current rank's span already covered: (70 - 60) / (150 - 60) = 10
    // / 90, about 0.111.
    EXPECT_NEAR(panel->p_progress(), 10.0f / 90.0f, 1e-4f);

    // A pistol: gun SS, the highest, has no next rank and no progress.
    Wear({{ItemType::WEAPON, Item("w-1", kPistol)}}, QeE_WEAPON_TYPE::GUN);
    // At the highest grade there is no following rank to measure against, so the next rank is NONE
    // with an empty text, and the bar is expected at 0, not at full.
    EXPECT_EQ(panel->p_currentMastery()->currentGrade, VeteranGrade::SS);
    EXPECT_EQ(panel->p_nextMastery()->currentGrade, VeteranGrade::NONE);
    EXPECT_EQ(panel->p_text("next"), "");
    EXPECT_EQ(panel->p_text("current"), LocalizationDB::Dynamic("rank_option/513"));
    EXPECT_EQ(panel->p_progress(), 0.0f);

    // The familiarity of the weapon in use refreshes the box even while closed; another kind not.
    panel->close();
    Advance(0.2);
    // Back to fists while the panel is closed. The change alone does not redraw the box, which is
    // why the pistol's SS can still be expected below.
    Wear({}, QeE_WEAPON_TYPE::NONE);
    (*player().fieldCharacter->weaponVeteranGrades)[0].baseFamiliarity = 105.0f;
    Ingame::inst->eventManager().OnUpdateEquipFamiliarity.Invoke(QeE_WEAPON_TYPE::GUN, 5.0f);
    // SS is left over from the pistol. The record already holds 105 for the fists, so a redraw
    // caused by the GUN event would show up here as E.
    EXPECT_EQ(panel->p_currentMastery()->currentGrade, VeteranGrade::SS);
    Ingame::inst->eventManager().OnUpdateEquipFamiliarity.Invoke(QeE_WEAPON_TYPE::PUNCH, 105.0f);
    EXPECT_EQ(panel->p_currentMastery()->currentGrade, VeteranGrade::E);
    // (105 - 60) / (150 - 60) = 45 / 90 = 0.5. The record and the event both carry 105, so this
    // does not tell which of the two the box reads.
    EXPECT_NEAR(panel->p_progress(), 0.5f, 1e-4f);
}

TEST_F(CharInfoTest, TheOrangeRowFollowsTheWeaponInUse)
{
    OpenPanel();
    // The whole list is compared, so this demands that row 0 is orange and that no other row is.
    EXPECT_EQ(OrangeRows(), std::vector<int>{0}) << "fists: the punch row";
    Wear({{ItemType::WEAPON, Item("w-1", kPistol)}}, QeE_WEAPON_TYPE::GUN);
    EXPECT_EQ(OrangeRows(), std::vector<int>{5}) << "the gun row after the change";
    // A kind without a row of its own highlights none.
    Wear({{ItemType::WEAPON, Item("w-1", kPistol)}}, QeE_WEAPON_TYPE::Random);
    // An empty list also means that the gun row went back to grey, since OrangeRows fails on any
    // colour other than the two.
    EXPECT_EQ(OrangeRows(), std::vector<int>{});
    Wear({}, QeE_WEAPON_TYPE::NONE);
    EXPECT_EQ(OrangeRows(), std::vector<int>{0});
}

TEST_F(CharInfoTest, TheGiveUpButtonGoesByTheMode)
{
    // Solo: enabled, and a tap asks the HUD's give-up question. The layout's label holds the
    // key; the opening shows the player's language.
    ScopedTextRows texts({{"포기", "Give up"}});
    // The text rows have to be in place before this call, because the label is translated during
    // the opening.
    OpenPanel();
    EXPECT_EQ(panel->p_text("giveup"), "Give up");
    TessTweenButton* button = panel->p_giveupButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isColliderEnabled());
    EXPECT_FALSE(panel->p_blockShown());
    panel->OnClickGiveUp();
    // The question is recognised by its log warning. The count runs on through the test, which is
    // why the team half below expects 1 again and not 0.
    EXPECT_EQ(WarningsWith("[Ingame_Basic.OnPopupGiveup]"), 1);

    // Team: grey, covered, and a tap only brings the refusal.
    M::MyInfoData data;
    // The match is set up again in team mode with a copy of the current character. The order
    // matters: copy the character, Init with the new mode, then make and open a panel that reads
    // that mode.
    data.mode = static_cast<int32_t>(PlayMode::TEAM);
    data.fieldCharacter = *player().fieldCharacter;
    Ingame::Init(data);
    MakePanel();
    OpenPanel();
    // Fetched again, because the earlier pointer came from the panel that was opened in solo mode.
    button = panel->p_giveupButton();
    EXPECT_FALSE(button->isColliderEnabled());
    EXPECT_TRUE(button->mGray);
    EXPECT_TRUE(panel->p_blockShown());
    // Calls the handler directly, past the disabled collider. The handler itself therefore has to
    // refuse in team mode; a grey button alone would not pass this test.
    panel->OnClickGiveUp();
    EXPECT_EQ(WarningsWith("[Ingame_Basic.OnPopupGiveup]"), 1) << "no give-up question in a team match";
    EXPECT_EQ(WarningsWith("team give-up refusal"), 1);
}

TEST_F(CharInfoTest, TheStatListShowsOneOrMoreStatsSortedAndKeepsTheGrowingRow)
{
    using A = ItemBaseAbility;
    // One character record and the list expected from it. The shown flags cover only the first
    // rows, and scrolls is left empty where the scrolling state is not to be checked.
    struct Case
    {
        const char* name;
        std::vector<ItemBaseStat> stats;
        std::vector<bool> shown;
        std::optional<bool> scrolls;
    };
    // The flags run at least one row past the stats, so the first spare row is proved hidden: one
    // stat gives {true, false}, two give {true, true, false}. Scrolling is off for one stat and on
    // from two.
    const std::vector<Case> cases = {
        {"one stat", {ItemBaseStat(A::ITEM_DP, 3.0f)}, {true, false}, false},
        {"two stats", {ItemBaseStat(A::ITEM_DP, 3.0f), ItemBaseStat(A::ITEM_AP, 5.0f)}, {true, true, false}, true},
        // An empty list hides the rows and leaves the scrolling as it was.
        {"none", {}, {false, false}, std::nullopt},
    };
    // The cases share one panel and run in order, so rows filled by one case are still there for
    // the next. That is what makes the empty list's hiding of rows a real check.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set before the opening, since that is when the list takes its stats from the record.
        player().fieldCharacter->properties = c.stats;
        OpenPanel();
        const std::vector<Row> rows = StatRows();
        // Guards the indexing below: with fewer row objects than flags, rows[i] would read past
        // the end.
        ASSERT_GE(rows.size(), c.shown.size());
        for (size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(rows[i].shown, c.shown[i]) << "row " << i;
        if (c.scrolls)
        {
            EXPECT_EQ(panel->p_stat()->p_scrollEnabled(), *c.scrolls);
        }
        if (c.stats.size() == 2)
        {
            // Sorted by ability: attack (101) before defence (103); the list runs downwards.
            EXPECT_EQ(rows[0].name, ItemBaseStatLookups::GetItemOptionLable(ItemBaseStat(A::ITEM_AP, 5.0f)).first);
            EXPECT_EQ(rows[1].name, ItemBaseStatLookups::GetItemOptionLable(ItemBaseStat(A::ITEM_DP, 3.0f)).first);
            // The indices run downwards from 0, so n rows cover -(n - 1) to 0. Two stats give -1
            // to 0.
            EXPECT_EQ(panel->p_stat()->p_wrapContent()->minIndex, -1);
            EXPECT_EQ(panel->p_stat()->p_wrapContent()->maxIndex, 0);
            // The record was filled defence first and must stay so. The list therefore has to sort
            // a copy and not the player's own vector.
            EXPECT_EQ((*player().fieldCharacter->properties)[0].baseAbility, A::ITEM_DP)
                << "the player's record keeps its order";
        }
        panel->close();
        // Lets the close finish, so that the next case starts with a real opening.
        Advance(0.2);
    }

    // A stat that grows with the level leaves its row as it was; a stat without an option row
    // is an error and also leaves it.
    engine::SceneObject* row = panel->p_stat()->p_items()[0].Get();
    // Puts a known stat into the row first, because the last case of the loop had no stats. The
    // two calls further down are compared with this text.
    panel->p_stat()->SetStat(row, ItemBaseStat(A::ITEM_AP, 4.0f));
    const std::string before = row->GetComponent<Item_PropertyItem>()->p_valueLabel()->Text();
    // Without this check, an empty label would equal itself later and the test would pass without
    // proving anything.
    ASSERT_FALSE(before.empty());
    panel->p_stat()->SetStat(row, ItemBaseStat(A::ITEM_AP_GROWING_BY_CHR_LV, 9.0f));
    panel->p_stat()->SetStat(row, ItemBaseStat(A::ITEM_AP_RATE, 9.0f));
    EXPECT_EQ(row->GetComponent<Item_PropertyItem>()->p_valueLabel()->Text(), before);
    // Exactly one warning for two ignored stats: the growing stat is skipped silently, and only
    // the one without an option row is reported.
    EXPECT_EQ(WarningsWith("ItemOptionData is NULL!"), 1);
}

TEST_F(CharInfoTest, PerkIconsShowTheirTooltipAndAShortListKeepsTheRest)
{
    // Three perk rows whose skill_id equals their id, so an icon's expected name can be read off
    // the perk id: 10101 gives SkillIcon_10101.
    auto perks = std::make_shared<PerkDB>();
    for (int32_t id : {10000, 10101, 10201})
    {
        PerkData perk;
        perk.id = id;
        perk.category = 10000;
        perk.skill_id = id;
        perks->data_list.push_back(perk);
    }
    // The table has to be in place before the panel opens and before SetData looks the ids up.
    GameDB::perk = perks;
    OpenPanel();
    Ingame_CharInfo_Research* research = panel->p_research();
    ASSERT_NE(research, nullptr);
    // Takes a zero-based index, while the objects are numbered from 01: icon(1) reads
    // Achievement_02.
    auto icon = [&](int i)
    {
        return panel->Owner()
            ->Find("Research/Achievement_0" + std::to_string(i + 1) + "/Sprite_Icon")
            ->GetComponent<engine::ui::UISprite>()
            ->SpriteName();
    };

    // A list shorter than three, or an id without a row, leaves those icons as they were.
    research->SetData(std::vector<int32_t>{10000, 10101, 10201});
    EXPECT_EQ(icon(1), "SkillIcon_10101");
    EXPECT_EQ(icon(2), "SkillIcon_10201");
    // Two ways to miss at once: index 1 has an id without a row in the table, and index 2 lies
    // beyond the end of the list. Both icons keep the sprites of the previous call.
    research->SetData(std::vector<int32_t>{10000, 555});
    EXPECT_EQ(icon(1), "SkillIcon_10101");
    EXPECT_EQ(icon(2), "SkillIcon_10201");
    // The list now holds two perks, so index 2 is out of range and the box has to stay hidden.
    research->ShowToolTip(2);
    EXPECT_FALSE(research->p_infoShown()) << "no perk 2 in the list";

    // Tapping icon 1 shows the box with the normal title in orange; again only resets the index.
    research->SetData(std::vector<int32_t>{10000, 10101, 10201});
    TessTweenButton* button =
        panel->Owner()->Find("Research/Achievement_02")->GetComponent<TessTweenButton>();
    // Demands exactly one handler, so that onClick[0] exists and stands for the whole tap.
    ASSERT_EQ(button->onClick.size(), 1u);
    button->onClick[0]();
    EXPECT_TRUE(research->p_infoShown());
    EXPECT_EQ(research->p_showingIndex(), 1);
    EXPECT_EQ(research->p_title()->Text(), "[E46820FF]" + perks->GetPerkData(10101)->GetPerkTitle_Normal() + "[-]");
    // The second tap on the same icon sets the index back to -1 but leaves the box on screen.
    // Hiding it is the work of the mouse press tested below.
    button->onClick[0]();
    EXPECT_EQ(research->p_showingIndex(), -1);
    EXPECT_TRUE(research->p_infoShown());

    // A tap anywhere hides the box.
    button->onClick[0]();
    auto input = std::make_shared<engine::InputState>();
    // The input service and the step hook are shared by the whole process, so the old service is
    // kept here and both are put back at the end. The checks in between are EXPECTs, so a failure
    // still reaches that clean-up.
    const auto saved = engine::Services::Input();
    engine::Services::SetInput(input);
    // Starts a new input frame through the hook, so that presses made on this input object are
    // seen as the steps run.
    engine::Runtime::Instance().SetInputHook([] { engine::Services::BeginInputFrame(); });
    // A step without a mouse press comes first, to show that the box does not vanish by itself
    // right after the tap.
    Step(0.02);
    EXPECT_TRUE(research->p_infoShown()) << "not by the tap that opened it";
    input->PressMouseButton(0);
    Step(0.02);
    Step(0.02);
    EXPECT_FALSE(research->p_infoShown());
    engine::Runtime::Instance().SetInputHook({});
    engine::Services::SetInput(saved);
}

TEST_F(CharInfoTest, TheBackKeyClosesTheTooltipFirst)
{
    OpenPanel();
    panel->OnClickVeteranTooltip();
    EXPECT_TRUE(panel->p_tooltipShown());
    // The first press is used up by the tooltip and leaves the panel open; only the second one
    // closes the panel.
    panel->OnClickBackKey();
    EXPECT_FALSE(panel->p_tooltipShown());
    EXPECT_TRUE(panel->IsOpened());
    panel->OnClickBackKey();
    Advance(0.2);
    EXPECT_FALSE(panel->IsOpened());
}

// ---- Slots ----

TEST_F(CharInfoTest, TheBrokenMarkShowsOnTheWeaponSlotOnly)
{
    OpenPanel();
    // Both items are made broken, so the missing mark on the chest slot comes from the slot and
    // not from the item.
    Wear({{ItemType::WEAPON, Item("w-1", kKnife, true)}, {ItemType::CHEST_PROTECTOR, Item("c-1", kVest, true)}},
         QeE_WEAPON_TYPE::BLADE);
    EXPECT_TRUE(panel->p_slot(ItemType::WEAPON)->p_brokenShown());
    EXPECT_FALSE(panel->p_slot(ItemType::CHEST_PROTECTOR)->p_brokenShown());
    // The same item code comes back unbroken, so the mark has to follow the item's state and not
    // just a change of item.
    Wear({{ItemType::WEAPON, Item("w-1", kKnife, false)}}, QeE_WEAPON_TYPE::BLADE);
    EXPECT_FALSE(panel->p_slot(ItemType::WEAPON)->p_brokenShown());
}

TEST_F(CharInfoTest, ASlotTurnsBetweenTheItemAndTheEmptyPicture)
{
    OpenPanel();
    CharInfoEquipItem* trinket = panel->p_slot(ItemType::TRINKET);
    ASSERT_NE(trinket, nullptr);
    EXPECT_TRUE(trinket->p_emptyShown());
    Wear({{ItemType::TRINKET, Item("t-1", kCharm)}});
    EXPECT_FALSE(trinket->p_emptyShown());
    EXPECT_TRUE(trinket->p_releaseShown());
    EXPECT_EQ(trinket->p_name(), M::FieldItemLookups::GetFieldCompleteName(Item("t-1", kCharm)));
    EXPECT_EQ(trinket->GetEquipedItemCode(), "t-1");
    // Empties the slot again. The checks below go through every part that the item had filled, so
    // that nothing of it stays visible or readable.
    Wear({});
    EXPECT_TRUE(trinket->p_emptyShown());
    EXPECT_FALSE(trinket->p_releaseShown());
    EXPECT_EQ(trinket->p_name(), "");
    EXPECT_EQ(trinket->p_point(), "");
    EXPECT_FALSE(trinket->p_hasIcon());
    EXPECT_FALSE(trinket->IsEquip());

    // An update without an equipment record empties the filled slots.
    Wear({{ItemType::TRINKET, Item("t-1", kCharm)}});
    // The slot was filled again just before, so a null record that was simply ignored would leave
    // the charm showing and fail here.
    Ingame::inst->eventManager().EquipmentsUpdated(nullptr);
    EXPECT_TRUE(trinket->p_emptyShown());
}

TEST_F(CharInfoTest, TappingAFilledSlotOpensTheSharedItemPopupForTakingOff)
{
    OpenPanel();
    Wear({{ItemType::HEAD_PROTECTOR, Item("h-1", kCap)}});
    // Empty slot 5, an unknown option and no property: nothing.
    ButtonProperty chest;
    // The option number picks the slot. In these tests 1 is the weapon, 4 the head and 5 the
    // chest; 7 belongs to no slot.
    chest.optionNumber = 5;
    panel->OnClickEquipedItem(&chest);
    ButtonProperty stray;
    stray.optionNumber = 7;
    panel->OnClickEquipedItem(&stray);
    panel->OnClickEquipedItem(nullptr);
    // Time has to pass before the check, or a popup that was wrongly asked to open might not yet
    // count as opened.
    Advance(0.3);
    EXPECT_FALSE(popup->IsOpened());

    Tap(Slot(4));
    Advance(0.3);
    EXPECT_TRUE(popup->IsOpened());
    EXPECT_EQ(popup->GetItemPopupType(), Ingame_ItemPopup::PopupType::CharacterEquipment);
    ASSERT_TRUE(popup->p_handOneItem());
    EXPECT_EQ(popup->p_handOneItem()->fieldItemCode, "h-1");
    EXPECT_EQ(popup->p_buttonType(0), ItemUseType::UnEquip);
    EXPECT_EQ(popup->p_buttonType(1), ItemUseType::Mix);
    EXPECT_TRUE(panel->IsOpened()) << "the popup opens over the panel";
}

TEST_F(CharInfoTest, TakingOffGoesByTheSlotOrTheKeyNode)
{
    // Prepares an answer with an empty result for the take-off request, so that the requests below
    // can complete.
    Scenario({{"unequip", {{"result", nlohmann::json::object()}}}});
    OpenPanel();
    Wear({{ItemType::CHEST_PROTECTOR, Item("c-1", kVest)}, {ItemType::LEG_PROTECTOR, Item("l-1", kBoots)}});
    struct Case
    {
        const char* node;
        std::vector<std::string> sent;
    };
    // The first two nodes name filled slots and expect one request with that slot's item. The head
    // slot is empty, and the last two names are no equipment slots, so nothing may be sent for
    // them.
    const std::vector<Case> cases = {{"cloth", {"c-1"}}, {"leg", {"l-1"}}, {"head", {}}, {"defaultNode", {}},
                                     {"inven", {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.node);
        // The request record keeps growing over the cases, so each case counts only what was added
        // after this point.
        const size_t before = ParamsOf("unequip").size();
        // Made anew for each case, because the GIVEUP_POPUP state set further down would otherwise
        // block the next one.
        CharacterStateKeyController keys;
        EXPECT_TRUE(keys.OnCharacterUnEquip(false, c.node)) << "a key not pressed passes on";
        // A pressed key returns false, meaning it is used up, even for a node that has nothing to
        // take off.
        EXPECT_FALSE(keys.OnCharacterUnEquip(true, c.node));
        // Behind the give-up question the key takes nothing off.
        keys.state = CharacterStateKeyController::InnerState::GIVEUP_POPUP;
        EXPECT_FALSE(keys.OnCharacterUnEquip(true, c.node));
        // Pending requests are finished before counting. For "cloth" exactly one may be found,
        // although the key handler was called three times.
        ASSERT_TRUE(Settle());
        const auto params = ParamsOf("unequip");
        ASSERT_EQ(params.size() - before, c.sent.size());
        for (size_t i = 0; i < c.sent.size(); ++i)
            EXPECT_EQ(params[before + i].value("fieldItemCode", ""), c.sent[i]);
    }
    // The slot's own release button: slot 5 again.
    const size_t before = ParamsOf("unequip").size();
    // The empty answer took nothing out of the record, so the vest is still in slot 5 and can be
    // sent once more.
    Tap(ReleaseButton(5));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ParamsOf("unequip").size(), before + 1);
    // 0 and 7 lie just outside the slot numbers 1 to 6. Settling before the count gives a wrongly
    // sent request time to appear.
    panel->ReleaseItem(0);
    panel->ReleaseItem(7);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ParamsOf("unequip").size(), before + 1);
}

TEST_F(CharInfoTest, InScriptedPlayARefusedTakeOffStillClosesThePanel)
{
    // Without this object there is no match socket, as the assertion below confirms. The pointer
    // is cleared at once because it would otherwise point to a destroyed component.
    engine::DestroyImmediate(facade->Owner());
    facade = nullptr;
    Ingame::InitScenario();
    ASSERT_EQ(Ingame_Socket::Instance(), nullptr);
    auto* scripted = dynamic_cast<ScenarioPlayerContext*>(&player());
    ASSERT_NE(scripted, nullptr);
    MakePanel();
    Wear({{ItemType::CHEST_PROTECTOR, Item("", kVest)}});
    struct Case
    {
        const char* name;
        int held;
        bool takenOff;
    };
    // The order matters: the refused case leaves the vest on, and the second case needs it still
    // worn. The limit lies between the two: with five held the vest becomes the sixth item, with
    // six there is no room.
    for (const Case& c : std::vector<Case>{{"six held: refused", 6, false}, {"five held: taken off", 5, true}})
    {
        SCOPED_TRACE(c.name);
        std::vector<M::FieldItem> bag;
        for (int i = 0; i < c.held; ++i)
            bag.push_back(Item("", kCharm));
        // The capacity is 0 in both cases, yet one take-off succeeds, so the outcome depends on
        // the number of items held and not on this field.
        player().UpdateInventory(M::Inventory{.capacity = 0, .FieldItems = bag});
        OpenPanel();
        CharacterStateKeyController keys;
        (void)keys.OnCharacterUnEquip(true, "cloth");
        Advance(0.2);
        EXPECT_FALSE(panel->IsOpened());
        // An empty slot reads as null, so the comparison is true exactly when the vest came off.
        EXPECT_EQ(player().GetEquipedFieldItem(ItemType::CHEST_PROTECTOR) == nullptr, c.takenOff);
    }
}

TEST_F(CharInfoTest, TheHudsInfoControlLeadsToTheWeaponsTakeOffOnTheMatchSocket)
{
    ScenarioFile("items-popup.json");
    // The HUD's info control opens the panel through this manager, so it has to exist before the
    // click below.
    engine::SceneObject::Create("UIManager")->AddComponent<IngameUIManager>();
    player().fieldCharacter->properties = std::vector<ItemBaseStat>{ItemBaseStat(ItemBaseAbility::ITEM_AP, 5.0f)};
    Wear({{ItemType::WEAPON, Item("w-9", kKnife)}}, QeE_WEAPON_TYPE::BLADE);
    ASSERT_TRUE(basic->IsReadySearch());

    basic->OnClickMyInfo();
    Advance(0.3);
    ASSERT_TRUE(panel->IsOpened());
    EXPECT_EQ(panel->p_text("attack"), "123");
    EXPECT_EQ(panel->p_text("defence"), "45");
    EXPECT_TRUE(StatRows()[0].shown);
    EXPECT_EQ(panel->p_slot(ItemType::WEAPON)->GetEquipedItemCode(), "w-9");

    Tap(Slot(1));
    Advance(0.3);
    ASSERT_TRUE(popup->IsOpened());
    ASSERT_EQ(popup->p_buttonType(0), ItemUseType::UnEquip);
    // Presses the first button, which the assertion above has just confirmed to be the take-off.
    popup->OnClickExcute(0);
    ASSERT_TRUE(Settle());
    Advance(0.3);
    const auto sent = ParamsOf("unequip");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("fieldItemCode", ""), "w-9");
    // A successful take-off closes both windows, the popup and the panel beneath it.
    EXPECT_FALSE(panel->IsOpened());
    EXPECT_FALSE(popup->IsOpened());
}

} // namespace

namespace
{

using match_test::CharInfoFixture;

class CharInfoItemPopupTest : public CharInfoFixture
{
};

TEST_F(CharInfoItemPopupTest, TheSmallPopupFadesInAndIgnoresASecondPressWhileItFadesOut)
{
    auto* small = panel->Owner()->GetComponentInChildren<CharInfo_ItemPopup>(true);
    ASSERT_NE(small, nullptr);
    ASSERT_TRUE(Settle());
    // Activates the panel object directly instead of opening the panel, so the small popup is
    // tested without the opening steps.
    panel->Owner()->SetActive(true);
    small->SetupPopup(Item("w-3", kKnife, true), ItemType::WEAPON);
    Advance(0.3);
    EXPECT_TRUE(small->visiblePopup());
    EXPECT_EQ(small->p_selectedItem()->fieldItemCode, "w-3");
    EXPECT_TRUE(small->Owner()->Find("Broken_Mark")->ActiveSelf());
    // Index 2 is the last button; one past it gives null instead of reading beyond the list.
    EXPECT_NE(small->GetItemButton(2), nullptr);
    EXPECT_EQ(small->GetItemButton(3), nullptr);

    Scenario({{"unequip", {{"result", nlohmann::json::object()}}}});
    // Both presses come before any time passes, so the second meets the guard set by the first.
    // Without that guard the item would be sent twice.
    small->OnClickUnEquipItem();
    small->OnClickUnEquipItem();
    EXPECT_TRUE(small->CheckPushedButton());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ParamsOf("unequip").size(), 1u) << "the second press while fading out is ignored";
    Advance(0.3);
    EXPECT_FALSE(small->visiblePopup());
    EXPECT_FALSE(small->CheckPushedButton()) << "the fade's end clears the guard";
}

} // namespace
