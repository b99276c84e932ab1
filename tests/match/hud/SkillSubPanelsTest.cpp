// The three skill sub-panels inside the field-skill frame, against the test server's match socket:
// what each lists, when its choice can be confirmed, what it sends and what it leaves in the frame.
#include "FieldSkillPanelFixture.h"

#include "match/hud/CallOfVirovoSubPanel.h"
#include "match/hud/CallOfVirovoSubPanelItem.h"
#include "match/hud/ConsecrationSubPanel.h"
#include "match/hud/ConsecrationSubPanelItem.h"
#include "match/hud/FieldSkillPanelField.h"
#include "match/hud/FieldSkillPanelMinimap.h"
#include "match/hud/RobotSubPanel.h"
#include "match/hud/RobotSubPanelItem.h"
#include "ui/widgets/QeUIButton.h"

#include <gtest/gtest.h>

namespace
{

using namespace match_test;
using nlohmann::json;

// Each test fills the bag or equips a weapon, opens the field-skill frame for one skill code, and
// asks the frame for the sub-panel it now shows, by type. It then drives that panel with screen
// taps or direct handler calls, and compares the panel's own state with the requests the test
// server recorded. Bag items are numbered by position, so the first one put in is "bag-1", and
// those codes are what the requests carry. What a panel lists is settled as it opens, so the bag,
// the equipment and the server's scenario have to be in place before OpenFor.
class SkillSubPanelsTest : public FieldSkillPanelFixture
{
protected:
    void SetUp() override
    {
        FieldSkillPanelFixture::SetUp();
        // Sets the server's usual answers for the tests. A test that needs a silent or refusing
        // server replaces them with Scenario before it opens the frame.
        ScenarioFile("hud-fieldskill.json");
    }
    std::vector<std::string> Names(const std::vector<ConsecrationSubPanelItem*>& rows) const
    {
        std::vector<std::string> names;
        for (ConsecrationSubPanelItem* row : rows)
            names.push_back(row->p_name());
        return names;
    }
};

// ---- Consecration ----

TEST_F(SkillSubPanelsTest, ConsecrationListsWeaponsAndProtectorsAndLeavesTheCategory)
{
    struct Case
    {
        const char* name;
        int row;
        std::string fieldItemCode;
        int32_t category;
    };
    // Rows keep the bag's order: the gun is row 0 and "bag-1", the helmet row 1 and "bag-2". The
    // categories differ too, so a confirm that took the wrong row would fail on both the stored
    // option and the sent code.
    const Case cases[] = {{"the helmet", 1, "bag-2", 0}, {"the weapon", 0, "bag-1", 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bag({kGun, kHelmet, kBread});
        OpenFor(kConsecration);
        auto* consecration = Current<ConsecrationSubPanel>();
        ASSERT_NE(consecration, nullptr) << AllLogs();
        const auto rows = consecration->p_rows();
        ASSERT_EQ(rows.size(), 2u) << "the bread is no weapon or protector\n" << AllLogs();
        EXPECT_EQ(rows[1]->p_name(), Row(kHelmet)->GetItemColorName());
        EXPECT_EQ(rows[1]->p_point(), "방어력 12");
        EXPECT_FALSE(consecration->p_confirmUsable());

        // The tap goes through the row's object on the screen, so it covers the way from the touch
        // to the selection as well as the selection itself.
        TapOn(rows[c.row]->Owner());
        EXPECT_TRUE(rows[c.row]->p_selected());
        EXPECT_TRUE(consecration->p_confirmUsable());
        consecration->OnClickConfirmButton();
        // Read before Settle: the confirm stores the category itself, without waiting for the
        // reply. The upgrade flag below comes with the reply and is read after it.
        EXPECT_EQ(FieldSkillPanel::GetOptionInt(kConsecration), c.category);
        // Either state passes, since a frame that is closing may still count as opened.
        EXPECT_FALSE(panel->IsOpened() && !panel->p_isClosing()) << "the confirm closes the frame";
        ASSERT_TRUE(Settle());
        const auto sent = ParamsOf("selectUseItemForSkill");
        ASSERT_FALSE(sent.empty());
        // Both cases run against one server, whose record still holds the first case's request, so
        // the last entry is the one to compare.
        EXPECT_EQ(sent.back(), (json{{"typeCode", 0}, {"skillCode", kConsecration}, {"itemCode", c.fieldItemCode}}));
        EXPECT_TRUE(FieldSkillPanel::GetOptionBool(kConsecration)) << "the reply's upgrade flag";
        // Gives the closing frame time to finish before the next case opens it again.
        RunFor(0.2);
    }
}

TEST_F(SkillSubPanelsTest, AConsecrationRowWithoutAPropertyShowsNoPoint)
{
    Bag({kPlainArmour});
    OpenFor(kConsecration);
    auto* consecration = Current<ConsecrationSubPanel>();
    ASSERT_NE(consecration, nullptr);
    ASSERT_EQ(consecration->p_rows().size(), 1u);
    // The missing property blanks the point text but does not drop the row: the armour is still
    // listed with its code.
    EXPECT_EQ(consecration->p_rows()[0]->p_point(), "");
    EXPECT_EQ(consecration->p_rows()[0]->GetItemCode(), kPlainArmour);
}

TEST_F(SkillSubPanelsTest, AConfirmedItemThatLeftTheBagSendsNothingAndRelists)
{
    Bag({kGun, kHelmet});
    OpenFor(kConsecration);
    auto* consecration = Current<ConsecrationSubPanel>();
    ASSERT_NE(consecration, nullptr);
    // Selects the helmet, row 1, while it is still in the bag; the confirm below has to look the
    // item up again instead of relying on this selection.
    consecration->OnClickItem(*consecration->p_rows()[1]);
    // The helmet was dropped meanwhile.
    Bag({kGun});
    consecration->OnClickConfirmButton();
    EXPECT_TRUE(LogHas("is no longer in the inventory"));
    EXPECT_TRUE(panel->IsOpened()) << "the player may choose again";
    // The list is rebuilt from the new bag, which leaves the gun, and the old selection goes with
    // the old rows.
    EXPECT_EQ(consecration->p_rows().size(), 1u);
    EXPECT_EQ(consecration->p_selectItem(), nullptr);
    EXPECT_FALSE(consecration->p_confirmUsable());
    EXPECT_EQ(FieldSkillPanel::GetOptionInt(kConsecration), 0);
    // Flushing first lets a request sent by mistake reach the record before the record is expected
    // to be empty.
    Flush();
    EXPECT_TRUE(ParamsOf("selectUseItemForSkill").empty());
}

TEST_F(SkillSubPanelsTest, ConsecrationOutsideIdleClosesTheFrame)
{
    Bag({kGun});
    // The status must change before the frame opens, because the sub-panel turns the skill down
    // while opening. The frame then closes without any tap.
    game().gameStatus = IngameStatus::Searching;
    OpenFor(kConsecration);
    RunFor(0.2);
    EXPECT_FALSE(panel->IsOpened());
    EXPECT_FALSE(SubPanelShown());
}

// ---- Call of Virovo ----

TEST_F(SkillSubPanelsTest, AVirovoTargetIsChoosableOnlyAfterTheServersCheck)
{
    Equip(kOneTargetBlade, 0);
    // The check goes unanswered at first.
    Scenario({{"checkEvolutionCondition", {{"noReply", true}}}});
    OpenFor(kVirovo);
    auto* virovo = Current<CallOfVirovoSubPanel>();
    ASSERT_NE(virovo, nullptr) << AllLogs();
    // These pointers are used again after the frame is closed and reopened, so the test also
    // relies on the panel keeping its entries and not building new ones.
    auto entries = virovo->p_itemList();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0]->Owner()->ActiveSelf());
    EXPECT_FALSE(entries[1]->Owner()->ActiveSelf()) << "one target, one entry";
    EXPECT_EQ(entries[0]->p_name(), Row(kGreatBlade)->GetItemName());
    EXPECT_EQ(entries[0]->p_info(), "공격력 [FFFFFF]+42.7[-]\n방어력 [FFFFFF]+3[-]") << "one line per property";
    RunFor(0.5);
    EXPECT_FALSE(entries[0]->p_selectUsable()) << "not without the check's answer";
    panel->close();
    RunFor(0.2);

    // Answered this time.
    ScenarioFile("hud-fieldskill.json");
    OpenFor(kVirovo);
    EXPECT_TRUE(PumpUntil([&] { return entries[0]->p_selectUsable(); }));
    // One check per opening: the unanswered one of the first opening counts too, which makes two.
    const auto checks = ParamsOf("checkEvolutionCondition");
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks.back(), (json{{"motherItemCode", kOneTargetBlade}, {"childItemCode", kGreatBlade}}));

    TapOn(entries[0]->p_selectButton()->Owner());
    EXPECT_EQ(FieldSkillPanel::GetOptionParam(), (std::vector<std::string>{"11002"}));
    EXPECT_TRUE(panel->p_isClosing()) << "closed before the evolution is answered";
    // The first check is still unanswered: wait for the evolution's own answer.
    EXPECT_TRUE(PumpUntil([&] { return ActionLogHas("Actionlog1_11002"); }));
    // Comparing the whole list also shows that one tap sends exactly one evolution.
    EXPECT_EQ(ParamsOf("evolutionFieldItem"),
              (std::vector<json>{{{"motherItemCode", kOneTargetBlade}, {"childItemCode", kGreatBlade}}}));
}

TEST_F(SkillSubPanelsTest, ARefusedVirovoTargetNeverBecomesChoosable)
{
    Scenario({{"checkEvolutionCondition", {{"result", {{"isEvolution", false}}}}}});
    Equip(kTwoTargetBlade, 0);
    OpenFor(kVirovo);
    auto* virovo = Current<CallOfVirovoSubPanel>();
    ASSERT_NE(virovo, nullptr);
    // Waits until the refusals have arrived, so that the entries stay locked because of the answer
    // and not for want of one.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ParamsOf("checkEvolutionCondition").size(), 2u) << "each listed target is checked";
    for (CallOfVirovoSubPanelItem* entry : virovo->p_itemList())
    {
        EXPECT_TRUE(entry->Owner()->ActiveSelf());
        EXPECT_FALSE(entry->p_selectUsable());
    }
}

TEST_F(SkillSubPanelsTest, AWeaponThatEvolvesNoFurtherClosesTheFrame)
{
    for (int32_t weapon : {kLastBlade, 0})
    {
        SCOPED_TRACE(weapon);
        Equip(weapon, 0);
        OpenFor(kVirovo);
        RunFor(0.2);
        EXPECT_FALSE(panel->IsOpened());
        EXPECT_FALSE(SubPanelShown());
    }
    // Looked up after both passes, so it is enough that one of them logged it.
    EXPECT_TRUE(LogHas("[EvolutionSubPanel.OnInit] motherItem is Null"));
    Flush();
    EXPECT_TRUE(ParamsOf("checkEvolutionCondition").empty());
}

// ---- The turret ----

class TurretSubPanelTest : public SkillSubPanelsTest
{
protected:
    // Fills the bag before opening, since the panel lists the guns as it opens. Callers check the
    // result for null before using it.
    RobotSubPanel* OpenTurret(const std::vector<int32_t>& bag)
    {
        Bag(bag);
        OpenFor(kTurret);
        return Current<RobotSubPanel>();
    }
    // Codes of the entries in use, in entry order. The entries are fixed widgets and some may be
    // hidden or hold no item, so both are tested before the item is read.
    std::vector<std::string> Listed(const RobotSubPanel& robot) const
    {
        std::vector<std::string> listed;
        for (RobotSubPanelItem* entry : robot.p_items())
            if (entry->Owner()->ActiveSelf() && entry->Item())
                listed.push_back(entry->Item()->fieldItemCode);
        return listed;
    }
};

TEST_F(TurretSubPanelTest, TheConfirmNeedsAnItemAndAnAreaAndLosesARestrictedArea)
{
    RobotSubPanel* robot = OpenTurret({kBread, kGun});
    ASSERT_NE(robot, nullptr) << AllLogs();
    // The bread takes "bag-1", so the gun keeps "bag-2" although it fills the first entry.
    EXPECT_EQ(Listed(*robot), (std::vector<std::string>{"bag-2"})) << "guns only";
    EXPECT_FALSE(robot->p_confirmUsable());

    // The entry's own button, tapped on the screen.
    TapOn(robot->p_items()[0]->Owner());
    ASSERT_TRUE(robot->p_selectedFieldItem().has_value());
    EXPECT_TRUE(robot->p_items()[0]->p_selected());
    EXPECT_FALSE(robot->p_confirmUsable()) << "no area yet";

    TapOn(robot->p_minimap()->p_field(3)->Owner());
    EXPECT_EQ(robot->p_selectedFieldType(), 3);
    EXPECT_TRUE(robot->p_confirmUsable());

    Restrict(3, false);
    // 0 means no area. The restriction undoes the area's choice everywhere it shows: the stored
    // type, the confirm, the select icon and the field's own mark.
    EXPECT_EQ(robot->p_selectedFieldType(), 0);
    EXPECT_FALSE(robot->p_confirmUsable());
    EXPECT_FALSE(robot->p_minimap()->p_selectIcon()->Owner()->ActiveSelf());
    EXPECT_FALSE(robot->p_minimap()->p_field(3)->IsSelected());
    Flush();
    EXPECT_TRUE(ParamsOf("selectRobotField").empty());
}

TEST_F(TurretSubPanelTest, AChosenItemAndAreaSendTheTurretsChoice)
{
    RobotSubPanel* robot = OpenTurret({kGun});
    ASSERT_NE(robot, nullptr);
    TapOn(robot->p_items()[0]->Owner());
    TapOn(robot->p_minimap()->p_field(5)->Owner());
    TapOn(robot->p_confirmButton()->Owner());
    ASSERT_TRUE(Settle());
    // typeCode is the number of the tapped area, 5, and itemCode is the gun's place in the bag.
    EXPECT_EQ(ParamsOf("selectRobotField"), (std::vector<json>{{{"typeCode", 5}, {"itemCode", "bag-1"}}}));
    EXPECT_TRUE(panel->p_isClosing());
    RunFor(0.2);
    EXPECT_FALSE(panel->IsOpened());
    // The frame hides the sub-panel without destroying it, so the pointer still serves and a
    // leftover choice would turn up at the next opening.
    EXPECT_FALSE(robot->p_selectedFieldItem().has_value()) << "hiding resets the choice";
}

TEST_F(TurretSubPanelTest, AcceptedItemsBeyondTheEntriesAreNotListed)
{
    RobotSubPanel* robot = OpenTurret({kGun, kGun, kBlankGun, kGun, kGun, kGun});
    ASSERT_NE(robot, nullptr);
    // Six guns are accepted but there are four entries, so "bag-5" and "bag-6" fall away. The
    // blank gun, third in the bag, still takes an entry.
    EXPECT_EQ(Listed(*robot), (std::vector<std::string>{"bag-1", "bag-2", "bag-3", "bag-4"}));
    EXPECT_EQ(robot->p_items()[0]->p_point(), "공격력 30");
    EXPECT_EQ(robot->p_items()[2]->p_point(), "") << "a first property of 0 shows no point";
}

TEST_F(TurretSubPanelTest, ABagWithoutGunsListsNothingAndCannotConfirm)
{
    RobotSubPanel* robot = OpenTurret({kBread, kBow});
    ASSERT_NE(robot, nullptr);
    EXPECT_TRUE(Listed(*robot).empty());
    // The counterpart of the first turret test: here the area is chosen and the item is missing,
    // and the confirm stays locked.
    TapOn(robot->p_minimap()->p_field(3)->Owner());
    EXPECT_FALSE(robot->p_confirmUsable());
}

} // namespace
