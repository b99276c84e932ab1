// The tutorial methods that set up and steer a scripted match, on the match screen as it ships.
#include "scenario/methods/TutorialMatchMethods.h"

#include "../TutorialMatchFixture.h"
#include "core/TouchGesture.h"
#include "data/tables/ItemDB.h"
#include "engine/ui/UIBasicSprite.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIWidget.h"
#include "match/hud/InventoryRotate.h"
#include "match/items/Ingame_MakeItem.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "match/items/NavigatorTargetList.h"
#include "match/presentation/EffectManager.h"
#include "match/state/IngameEventManager.h"
#include "model/state/QePlayerInfo.h"

#include <gtest/gtest.h>

namespace
{

namespace M = Varnholt::Model;
using Scenario::ScenarioMethods::Tutorial::ClickBlock;
using Scenario::ScenarioMethods::Tutorial::IngameLoad;

// Match fixture with two readers for the state of a HUD button. A control can lose its touch
// without turning grey, so the tests check the two separately.
class TutorialMatchMethods : public vhtest::TutorialMatchFixture
{
protected:
    // The gesture lock is static and outlives a test. A test that stops early while the blocker is
    // shown would hand a locked screen to the next one, so it is released here in any case.
    void TearDown() override
    {
        TouchGesture::gestureLock = false;
        TutorialMatchFixture::TearDown();
    }
    // Reads the component without a null check: the control must exist and carry the sprite, so
    // callers assert the lookup first. Touchable asks the same of the box collider.
    static bool Grey(const engine::SceneObject* control)
    {
        return control->GetComponent<engine::ui::UIBasicSprite>()->IsGrey();
    }
    static bool Touchable(const engine::SceneObject* control)
    {
        return control->GetComponent<engine::ui::UIBoxCollider>()->Enabled();
    }
};

TEST_F(TutorialMatchMethods, TheLoadedMatchHasThePreparedCharacterInTheCamp)
{
    // Set ahead of the registration, because registering already constructs the methods and they
    // may look at the mode then.
    QePlayerInfo::Instance().p_PlayMode = PlayMode::TUTORIAL;
    LoadTutorialMethods();
    Run("<ingameLoad/>");

    ASSERT_TRUE(Player().fieldCharacter.has_value());
    // Refers to the value inside the player's optional and is valid while that value stands; the
    // assertion above must therefore come first.
    const M::FieldCharacter& me = *Player().fieldCharacter;
    EXPECT_EQ(me.characterClass, IngameLoad::kCharacterClass);
    EXPECT_EQ(me.activeCharacterSkinType, 401);
    EXPECT_EQ(me.userNickname, "Wren");
    ASSERT_TRUE(me.characterAbility.has_value());
    EXPECT_EQ(me.characterAbility->level, 1);
    EXPECT_EQ(me.characterAbility->maxHealth, kClassHealth);
    // The offence of 11 is the base on which the bonus test further down adds its numbers.
    EXPECT_EQ(me.characterAbility->offence, 11.0f);
    ASSERT_TRUE(me.inventory.has_value());
    EXPECT_EQ(me.inventory->capacity, 6);
    EXPECT_TRUE(me.inventory->FieldItems.empty());
    ASSERT_TRUE(me.perkIdList.has_value());
    EXPECT_EQ(*me.perkIdList, (std::vector<int32_t>{10001, 10101, 10201}));
    ASSERT_TRUE(me.weaponVeteranGrades.has_value());
    // The size is asserted, not just expected, because front() and at(3) below need the entries.
    // Index 3 is the fourth grade.
    ASSERT_EQ(me.weaponVeteranGrades->size(), 7u);
    EXPECT_EQ(me.weaponVeteranGrades->front().weaponType, QeE_WEAPON_TYPE::GUN);
    EXPECT_EQ(me.weaponVeteranGrades->at(3).baseFamiliarity, 55.0f) << "punch, fourth";

    EXPECT_EQ(Player().currentFieldType, IngameLoad::kField);
    EXPECT_TRUE(Game().GetWarningFieldTypes().empty()) << "the refresh drops the load's own warning";
    EXPECT_EQ(Game().gameStatus, IngameStatus::Idle);
    EXPECT_EQ(Ingame_Basic::Instance()->p_inventorySlots().size(), 6u);
    EXPECT_TRUE(Ingame_Basic::Instance()->Owner()->ActiveInHierarchy());
}

TEST_F(TutorialMatchMethods, OnlyALowerCaseTrueShowsTheBlocker)
{
    LoadTutorialMethods();
    struct Case
    {
        const char* enable;
        bool shown;
    };
    const Case cases[] = {{"true", true}, {"True", false}, {"TRUE", false}, {"false", false}, {"", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.enable);
        // Shows the blocker before every case. Without it a rejected spelling would find it
        // already hidden, and the check could not tell hiding from doing nothing.
        Run(R"(<clickBlock enable="true"/>)");
        Run(std::string(R"(<clickBlock enable=")") + c.enable + "\"/>");
        engine::SceneObject* blocker = ClickBlock::SharedObject();
        ASSERT_NE(blocker, nullptr);
        EXPECT_EQ(blocker->Parent(), scenarioObject);
        EXPECT_EQ(blocker->Name(), "ClickBlock");
        // Hiding sets the panel's alpha to 0 and keeps the object, so the blocker is found in
        // every case.
        EXPECT_EQ(blocker->GetComponent<engine::ui::UIPanel>()->Alpha(), c.shown ? 1.0f : 0.0f);
        EXPECT_EQ(TouchGesture::gestureLock, c.shown);
        if (InventoryRotate* strip = InventoryRotate::Instance())
        {
            // Rotation runs opposite to the blocker: shown means gestures locked and rotation off,
            // hidden means unlocked and on. The check is skipped if there is no inventory strip.
            EXPECT_EQ(strip->p_isRotateOn(), !c.shown);
        }
    }
    // One blocker for every job, destroyed with the scenario's objects.
    EXPECT_EQ(scenarioObject->FindDescendants("ClickBlock").size(), 1u);
    manager->ClearContext();
    // A step of zero length gives the cleared objects a frame in which to go without moving the
    // clock.
    Step(0.0);
    EXPECT_EQ(ClickBlock::SharedObject(), nullptr);
}

TEST_F(TutorialMatchMethods, AFieldWarningOfTheCurrentAreaSwitchesTheAlertOn)
{
    LoadTutorialMethods();
    Run("<ingameLoad/>");
    // Must follow the load, which puts the player in its own start area. "cur" then stands for 5,
    // and the alert goes on because the warned area is the one the player is in.
    Player().currentFieldType = 5;
    Run(R"(<ingameContextControl type="fieldWill" num="cur"/>)");
    EXPECT_EQ(Game().GetWarningFieldTypes(), (std::vector<int32_t>{5}));
    ASSERT_NE(EffectManager::Instance(), nullptr);
    EXPECT_TRUE(EffectManager::Instance()->p_restrictionAlertOn());

    // Restricted and warned areas are separate lists: 7 enters this one while 5 stays in the
    // other, as the check after the failed job confirms.
    Run(R"(<ingameContextControl type="fieldRestricted" num="7"/>)");
    EXPECT_EQ(Game().GetRestrictedFieldTypes(), (std::vector<int32_t>{7}));
    // A number that does not convert fails the job and changes nothing.
    Run(R"(<ingameContextControl type="fieldWill" num="five"/>)");
    EXPECT_EQ(Game().GetWarningFieldTypes(), (std::vector<int32_t>{5}));
    EXPECT_TRUE(logs->Contains("five"));
}

TEST_F(TutorialMatchMethods, TheCharacterUpdatesAnnounceTheBonusesOnTopOfTheCharactersOwn)
{
    LoadTutorialMethods();
    Run("<ingameLoad/>");
    std::vector<std::pair<float, float>> announced;
    // Subscribed after the load, so announcements made while loading are not counted. The vector
    // is declared before the handle and so outlives it when the test ends.
    auto watch = Ingame::inst->eventManager().OnUpdateBattleAbility.Subscribe(
        [&](float offence, float defence) { announced.emplace_back(offence, defence); });
    Run(R"(<ingameContextControl type="characterUpdateOffence" value="4"/>)");
    Run(R"(<ingameContextControl type="characterUpdateDefence" value="2.5"/>)");
    // The job reads its defence from an attribute spelled "deffence"; the 20 in the third
    // announcement comes from there.
    Run(R"(<ingameContextControl type="characterUpdate" offence="30" deffence="20"/>)");
    // Class 4's own offence 11 and defence 5.
    ASSERT_EQ(announced.size(), 3u);
    // The first bonus gives 11 + 4 = 15 beside the plain 5. The second keeps it and adds 5 + 2.5 =
    // 7.5. The last pair is passed on as given, with neither base nor bonus added.
    EXPECT_EQ(announced[0], (std::pair<float, float>{15.0f, 5.0f}));
    EXPECT_EQ(announced[1], (std::pair<float, float>{15.0f, 7.5f}));
    EXPECT_EQ(announced[2], (std::pair<float, float>{30.0f, 20.0f})) << "the plain update stores nothing";
    // The stored bonuses are members of the scripted context, hence the cast. It is unchecked and
    // relies on the fixture's player being of that type.
    auto& scripted = static_cast<ScenarioPlayerContext&>(Player());
    EXPECT_EQ(scripted.addOffence, 4.0f);
    EXPECT_EQ(scripted.addDefence, 2.5f);
    Run(R"(<ingameContextControl type="makeWeapon" value="9"/>)");
    EXPECT_EQ(announced.size(), 3u) << "another type does nothing";
}

TEST_F(TutorialMatchMethods, ATakenItemFillsTheBagUntilItHoldsSix)
{
    LoadTutorialMethods();
    Run("<ingameLoad/>");
    // Six takes of the same code give six entries, not one stack, which is what fills the capacity
    // of 6 from the load.
    for (int i = 0; i < 6; ++i)
        Run(R"(<ingameContextControl type="takeItem" itemCode="11000" quantity="1"/>)");
    ASSERT_TRUE(Player().inventory.has_value());
    ASSERT_EQ(Player().inventory->FieldItems.size(), 6u);

    int updates = 0;
    // Subscribed once the bag is full, so a count of 0 speaks for the seventh take alone.
    auto watch =
        Ingame::inst->eventManager().OnUpdateInventory.Subscribe([&](const M::Inventory*) { ++updates; });
    Run(R"(<ingameContextControl type="takeItem" itemCode="11000" quantity="3"/>)");
    EXPECT_EQ(Player().inventory->FieldItems.size(), 6u);
    EXPECT_EQ(updates, 0) << "a full bag raises nothing";
}

TEST_F(TutorialMatchMethods, AControlSwitchGreysAndLocksItsButton)
{
    LoadTutorialMethods();
    engine::SceneObject* button = Hud("FieldCommand/Button_02");
    ASSERT_NE(button, nullptr);
    Run(R"(<ingameUIControl target="fieldBtn2" enable="false"/>)");
    EXPECT_TRUE(Grey(button));
    EXPECT_FALSE(Touchable(button));

    // The button is already off when these arrive, so staying grey and locked shows that a value
    // other than the exact words is refused, not read as "true".
    for (const char* bad : {"False", "0", ""})
    {
        SCOPED_TRACE(bad);
        // Needed for the empty value above all: its expected message is the beginning of the other
        // two, so an older line would match it.
        logs->Clear();
        Run(std::string(R"(<ingameUIControl target="fieldBtn2" enable=")") + bad + "\"/>");
        EXPECT_TRUE(logs->Contains(std::string("[IngameUIContext] 적합하지 않은 enable ") + bad));
        EXPECT_TRUE(Grey(button)) << "a bad value leaves it as it was";
        EXPECT_FALSE(Touchable(button));
    }
    Run(R"(<ingameUIControl target="fieldBtn2" enable="true"/>)");
    EXPECT_FALSE(Grey(button));
    EXPECT_TRUE(Touchable(button));
}

TEST_F(TutorialMatchMethods, EachTargetSwitchesItsOwnControl)
{
    LoadTutorialMethods();
    // "greys" tells the two kinds of control apart: the field and run buttons turn grey when
    // switched off, while chat, alive and emoji lose their touch and look the same.
    struct Case
    {
        const char* target;
        const char* path;
        bool greys;
    };
    const Case cases[] = {
        {"fieldBtn1", "FieldCommand/Button_01", true},
        {"fieldBtn3", "FieldCommand/Button_03", true},
        {"runBtn", "CombatCommand/Button_03", true},
        {"chatBtn", "InfoCommand/Buttons/Btn_Chat", false},
        {"aliveBtn", "InfoCommand/Buttons/Btn_Alive", false},
        {"emoji", "InfoCommand/Buttons/Emoji/Btn_Emoji", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.target);
        engine::SceneObject* control = Hud(c.path);
        ASSERT_NE(control, nullptr);
        Run(std::string(R"(<ingameUIControl target=")") + c.target + R"(" enable="false"/>)");
        EXPECT_FALSE(Touchable(control));
        EXPECT_EQ(Grey(control), c.greys) << "a touch switch changes nothing to see";
        // Each control is switched back on, which shows that one job undoes the other and leaves
        // the next case an untouched HUD.
        Run(std::string(R"(<ingameUIControl target=")") + c.target + R"(" enable="true"/>)");
        EXPECT_TRUE(Touchable(control));
        EXPECT_FALSE(Grey(control));
    }
}

TEST_F(TutorialMatchMethods, VisibilityTargetsFadeOrHideTheirAreas)
{
    LoadTutorialMethods();
    const auto alpha = [](const engine::SceneObject* object)
    { return object->GetComponent<engine::ui::UIRect>()->Alpha(); };
    engine::SceneObject* fieldCommand = Hud("FieldCommand");
    ASSERT_NE(fieldCommand, nullptr);
    Run(R"(<ingameUIControl target="fieldBtnVisible" enable="false"/>)");
    // Twenty steps of 0.05 s make 1 s, well past the 0.3 s fade. The same wait after the bad value
    // below would let an unwanted fade-in show itself.
    for (int i = 0; i < 20; ++i)
        Step(0.05);
    EXPECT_EQ(alpha(fieldCommand), 0.0f) << "faded out over 0.3 s";

    logs->Clear();
    Run(R"(<ingameUIControl target="fieldBtnVisible" enable="yes"/>)");
    for (int i = 0; i < 20; ++i)
        Step(0.05);
    EXPECT_TRUE(logs->Contains("[IngameUIContext] 적합하지 않은 enable yes"));
    EXPECT_EQ(alpha(fieldCommand), 0.0f) << "a bad value changes nothing";

    ASSERT_NE(InventoryRotate::Instance(), nullptr);
    Run(R"(<ingameUIControl target="invenVisible" enable="false"/>)");
    // Read right after the job, without the stepping the field row needs: the inventory strip is
    // hidden at once.
    EXPECT_EQ(alpha(InventoryRotate::Instance()->Owner()), 0.0f);
    Run(R"(<ingameUIControl target="invenRotate" enable="false"/>)");
    EXPECT_FALSE(InventoryRotate::Instance()->p_isRotateOn());

    engine::SceneObject* potential = Hud("FieldCommand/Potential/Button");
    ASSERT_NE(potential, nullptr);
    Run(R"(<ingameUIControl target="potentialBtnVisible" enable="false"/>)");
    // This target switches the object itself off and on instead of changing its alpha, so its
    // active flag is what is checked.
    EXPECT_FALSE(potential->ActiveSelf());
    Run(R"(<ingameUIControl target="potentialBtnVisible" enable="true"/>)");
    EXPECT_TRUE(potential->ActiveSelf());
}

TEST_F(TutorialMatchMethods, AnUnknownTargetIsLoggedAndTheRememberButtonIsQuiet)
{
    LoadTutorialMethods();
    Run(R"(<ingameUIControl target="mapBtn" enable="true"/><switch id="after" value="true"/>)");
    EXPECT_TRUE(logs->Contains("[IngameUIContext] 적합하지 않은 target mapBtn"));
    EXPECT_EQ(Switch("after"), "true") << "the job still ends";
    // The line about mapBtn carries the same prefix that must be absent below. The remember job
    // has no enable attribute at all and still logs nothing.
    logs->Clear();
    Run(R"(<ingameUIControl target="rememberBtn"/>)");
    EXPECT_FALSE(logs->Contains("[IngameUIContext]"));
}

TEST_F(TutorialMatchMethods, TheFieldCommandRowIsNarrowedOncePerMatch)
{
    QePlayerInfo::Instance().p_PlayMode = PlayMode::TUTORIAL;
    engine::SceneObject* row = Hud("FieldCommand/Buttons");
    ASSERT_NE(row, nullptr);
    auto* widget = row->GetComponent<engine::ui::UIWidget>();
    ASSERT_NE(widget, nullptr);
    // Read before the registration, since constructing the method is what narrows the row; read
    // later, the width would already be halved.
    const int width = widget->Width();
    // Registration constructs the method once, and each job again.
    LoadTutorialMethods();
    // With the registration this makes three constructions. Halving on each would turn a width of
    // 400 into 50; the expected result is a single halving, 200.
    Run(R"(<ingameUIControl target="rememberBtn"/><ingameUIControl target="rememberBtn"/>)");
    EXPECT_EQ(widget->Width(), width / 2);
    EXPECT_FALSE(Hud("FieldCommand/Buttons/Button_Quick")->ActiveSelf());
    EXPECT_TRUE(Hud("FieldCommand/Buttons/Button_Remember")->ActiveSelf());
}

TEST_F(TutorialMatchMethods, WithoutASocketTheDropMoveButtonsAreGrey)
{
    LoadTutorialMethods();
    ASSERT_NE(Ingame_MakeItem::Instance(), nullptr);
    // No job is run here: registering the methods is enough to grey and lock both buttons.
    for (const char* path : {"MakeParent/DropInfo/Place_1/Btn_Move", "MakeParent/DropInfo/Place_2/Btn_Move"})
    {
        SCOPED_TRACE(path);
        const engine::SceneObject* button = Ingame_MakeItem::Instance()->Owner()->Find(path);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(Grey(button));
        EXPECT_FALSE(Touchable(button));
    }
}

TEST_F(TutorialMatchMethods, TheBloodOverlayReadsItsHealthNameInCapitals)
{
    LoadTutorialMethods();
    // "serious" is accepted in lower case, and the refused word below is reported as "BLEEDING",
    // so the name is put into capitals before it is looked up.
    Run(R"(<ingameUIControl target="bloodEffect" health="serious"/><switch id="read" value="true"/>)");
    EXPECT_EQ(Switch("read"), "true");
    EXPECT_FALSE(logs->Contains("is no health status"));
    Run(R"(<ingameUIControl target="bloodEffect" health="bleeding"/>)");
    EXPECT_TRUE(logs->Contains("\"BLEEDING\" is no health status"));
}

} // namespace

namespace
{

// Match tests that look at the item navigator and the clock. The item table is replaced by a small
// one where the position in the list has to be known.
class TutorialMatchNavigator : public vhtest::TutorialMatchFixture
{
protected:
    // Ten blades of one category: the list shows them in descending code order, eight a page.
    static void UseTenBlades()
    {
        ItemDB::Model model;
        for (int32_t code = 1001; code <= 1010; ++code)
        {
            // The reference is good until the next emplace_back, which may move the rows, so a row
            // is filled completely within its own round.
            ItemData& row = model.items.emplace_back();
            row.code = code;
            row.itemTypeCode = static_cast<int32_t>(ItemType::WEAPON);
            row.itemGrade = ItemGrade::COMMON;
            row.mapType = MapType::ALL;
            row.weaponType = QeE_WEAPON_TYPE::BLADE;
        }
        // Replaces the shared item table as a whole. The test calls this before the methods are
        // registered and the navigator opened, so the list is built from these ten rows.
        GameDB::item = std::make_shared<const ItemDB>(std::move(model));
    }
};

TEST_F(TutorialMatchNavigator, TheTenthItemOpensTheSecondPageAndStoresItsSlot)
{
    UseTenBlades();
    LoadTutorialMethods();
    Run(R"(<ingameContextControl type="navigator"/>)");
    EXPECT_EQ(Switch("index"), std::nullopt) << "without an item code nothing happens";
    Run(R"(<ingameContextControl type="navigator" itemCode="1001"/>)");
    // In descending order 1010 to 1003 fill the first page, leaving 1002 and 1001 for the second.
    // Counted from 0, the code 1001 is slot 1 on page 1, and the job stores that slot in the
    // switch "index".
    EXPECT_EQ(Switch("index"), "1");
    ASSERT_NE(Ingame_TreeNavigator::Instance(), nullptr);
    EXPECT_EQ(Ingame_TreeNavigator::Instance()->p_targetSelectList()->p_currentPage(), 1);
}

TEST_F(TutorialMatchNavigator, TheFakeClockStopsAtItsStartWhenAskedTo)
{
    LoadTutorialMethods();
    engine::SceneObject* clock = Hud("InfoCommand/LeftTime/Label_Time");
    ASSERT_NE(clock, nullptr);
    Run(R"(<fieldTimer timer="600" type="stop"/>)");
    // Sixty steps of 0.05 s are 3 s, enough for a running clock to leave 10:00.
    for (int i = 0; i < 60; ++i)
        Step(0.05);
    EXPECT_EQ(clock->GetComponent<engine::ui::UILabel>()->Text(), "10:00");
    Run(R"(<fieldTimer timer="90"/>)");
    // Fifty steps of 0.05 s are 2.5 s. Of 90 s about 87.5 remain, and the label still reads 1:28,
    // that is 88 s, because the third second is not yet over.
    for (int i = 0; i < 50; ++i)
        Step(0.05);
    EXPECT_EQ(clock->GetComponent<engine::ui::UILabel>()->Text(), "1:28") << "a running clock counts down";
}

} // namespace
