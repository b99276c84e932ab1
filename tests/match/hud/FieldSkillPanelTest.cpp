// The field-skill frame on its shipped template: which sub-panel a skill gets, its reuse, the
// refusals after the fade-in, the options of a choice, and the area-choice map.
#include "FieldSkillPanelFixture.h"

#include "match/hud/ConsecrationSubPanel.h"
#include "match/hud/FieldSkillPanelField.h"
#include "match/hud/FieldSkillPanelMinimap.h"
#include "match/hud/RobotSubPanel.h"
#include "match/hud/RobotSubPanelItem.h"
#include "ui/kit/ButtonProperty.h"

#include <gtest/gtest.h>
#include <set>

namespace
{

using namespace match_test;

// Adds nothing to the fixture. Having a class of its own gives these tests a suite name apart from
// the map tests further down, while both run the same SetUp with a new frame and cleared options.
class FieldSkillPanelTest : public FieldSkillPanelFixture
{
};

TEST_F(FieldSkillPanelTest, TheTemplateGivesTheFrameItsParts)
{
    for (const char* path : {"Anchor", "TitleLabel", "Spr_Tooltip"})
        EXPECT_NE(panel->Owner()->Find(path), nullptr) << path;
    // SetUp has already run a frame of zero length, so the frame has hidden itself by now; no
    // skill has been bound yet.
    EXPECT_FALSE(panel->Owner()->ActiveSelf()) << "hidden until a skill opens it";
}

TEST_F(FieldSkillPanelTest, OpeningAgainForTheSameSkillReusesTheSubPanel)
{
    // The bag is filled before the frame opens, because the sub-panel lists its guns at opening.
    Bag({kGun});
    OpenFor(kTurret);
    auto* robot = Current<RobotSubPanel>();
    ASSERT_NE(robot, nullptr) << AllLogs();
    EXPECT_TRUE(SubPanelShown());
    EXPECT_EQ(robot->Owner()->Parent(), panel->Owner()->Find("Anchor"));
    EXPECT_EQ(robot->Owner()->Name(), "RobotSubPanel");
    // The number of entries does not follow the bag: four exist for one gun, the first holds
    // "bag-1" and the second is switched off.
    ASSERT_EQ(robot->p_items().size(), 4u);
    EXPECT_EQ(robot->p_items()[0]->Item()->fieldItemCode, "bag-1");
    EXPECT_FALSE(robot->p_items()[1]->Owner()->ActiveSelf());

    panel->close();
    RunFor(0.2);
    EXPECT_FALSE(SubPanelShown()) << "closing hides the sub-panel";

    // A second gun since: SetData lists it; OnInit did not bind the entries' taps a second time.
    Bag({kGun, kGun});
    OpenFor(kTurret);
    // Comparing the pointers proves the reuse. A sub-panel made anew would also list both guns
    // correctly, so the list alone would not show it.
    EXPECT_EQ(Current<RobotSubPanel>(), robot);
    EXPECT_EQ(robot->p_items()[1]->Item()->fieldItemCode, "bag-2");
    // One handler after two openings. With a second binding, a single tap on an entry would run
    // its action twice.
    EXPECT_EQ(robot->p_items()[0]->p_button()->onClick.size(), 1u);

    // Another skill replaces it.
    panel->close();
    RunFor(0.2);
    OpenFor(kConsecration);
    EXPECT_NE(Current<ConsecrationSubPanel>(), nullptr);
    // The extra frame lets the replaced sub-panel's destruction take effect before the children of
    // the anchor are counted.
    Step();
    EXPECT_EQ(panel->Owner()->Find("Anchor")->ChildCount(), 1u) << "the turret's sub-panel was destroyed";
}

TEST_F(FieldSkillPanelTest, AFrameThatCannotServeTheSkillClosesAfterItsFadeIn)
{
    struct Case
    {
        const char* name;
        int32_t skill;
        const char* logged;
    };
    // Each case gets one check further than the one before: 0 binds nothing, the team turret is a
    // defined skill for which SetUp added no context, and the transfusion has a context but no
    // sub-panel.
    const Case cases[] = {
        {"no skill bound", 0, "bindSkillId is default"},
        {"no context of the skill", static_cast<int32_t>(Skill::ACTIVATE_TURRET_TEAM), "skillContext is Null"},
        {"no sub-panel for the skill", kBloodTransfusion, "currentOpenSubPanel is Null"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one frame and one log, so the log is emptied to make sure the message
        // found below belongs to this case.
        logs->Clear();
        OpenFor(c.skill);
        // OpenFor has already run past the fade-in, where the refusal happens; this second wait
        // covers the fade-out that the refusal starts.
        RunFor(0.2);
        EXPECT_FALSE(panel->IsOpened());
        EXPECT_EQ(panel->p_currentOpenSubPanel(), nullptr);
        EXPECT_TRUE(LogHas(c.logged)) << AllLogs();
        // A refused opening must stay on the client: the test server has received no request.
        EXPECT_TRUE(Received().empty());
    }
}

TEST_F(FieldSkillPanelTest, AnUndefinedSkillNumberKeepsTheBinding)
{
    panel->SetSkillId(kTurret);
    // 4242 is no defined skill, so the call leaves 2013 bound instead of falling back to 0.
    panel->SetSkillId(4242);
    EXPECT_EQ(panel->p_skillId(), kTurret);
}

TEST_F(FieldSkillPanelTest, OnlyConsecrationHidesTheTooltipSprite)
{
    // The bag and the worn blade give the sub-panels something to list, so their entries are built
    // from real rows as well.
    Bag({kGun, kHelmet});
    Equip(kOneTargetBlade, 0);
    for (const auto& [skill, shown] : {std::pair{kConsecration, false}, {kTurret, true}, {kVirovo, true}})
    {
        SCOPED_TRACE(skill);
        OpenFor(skill);
        // Read while the frame is still open. The order hidden, shown, shown also proves that the
        // sprite comes back after Consecration had hidden it.
        EXPECT_EQ(panel->p_tooltipShown(), shown);
        panel->close();
        RunFor(0.2);
    }
    // Every part the three templates name is known to the factory.
    EXPECT_FALSE(logs->Contains("[ObjectTemplate]")) << AllLogs();
}

TEST_F(FieldSkillPanelTest, ATextOptionReachesTheFrameOnlyWhileItListens)
{
    // The argument's type picks the kind of option: a number, a yes/no or a text. All three are
    // set before any frame opens, to see which of them survive the opening.
    FieldSkillPanel::AddOptionParam(kConsecration, 3);
    FieldSkillPanel::AddOptionParam(kConsecration, true);
    FieldSkillPanel::AddOptionParam("stale");
    Bag({kGun});
    OpenFor(kTurret);
    // Opening a sub-panel starts a new choice; the yes/no options stay for the match.
    EXPECT_TRUE(FieldSkillPanel::GetOptionParam().empty());
    // The 3 stored for Consecration is gone although the turret was opened, so the reset is not
    // limited to the skill being opened.
    EXPECT_EQ(FieldSkillPanel::GetOptionInt(kConsecration), 0);
    EXPECT_TRUE(FieldSkillPanel::GetOptionBool(kConsecration));

    FieldSkillSubPanel* sub = panel->p_currentOpenSubPanel();
    ASSERT_NE(sub, nullptr);
    sub->AddOptionParam("while open");
    panel->close();
    // No frame runs between close() and this call, so the frame stops listening at the close
    // itself and not at the end of its fade-out. The text added before it stays readable.
    sub->AddOptionParam("after close");
    EXPECT_EQ(FieldSkillPanel::GetOptionParam(), (std::vector<std::string>{"while open"}));
}

TEST_F(FieldSkillPanelTest, OptionsOfACodeThatNamesNoSkillAreSkillZeros)
{
    FieldSkillPanel::ClearOptions();
    EXPECT_EQ(FieldSkillPanel::GetOptionInt(kConsecration), 0) << "none set";
    EXPECT_FALSE(FieldSkillPanel::GetOptionBool(kConsecration)) << "none set";

    // Neither code names a skill, so the number and the yes/no both land under skill 0. Reading
    // with 9999 or -1 falls back to the same place and finds them there.
    FieldSkillPanel::AddOptionParam(4242, 7);
    FieldSkillPanel::AddOptionParam(4243, true);
    EXPECT_EQ(FieldSkillPanel::GetOptionInt(0), 7);
    EXPECT_TRUE(FieldSkillPanel::GetOptionBool(0));
    EXPECT_EQ(FieldSkillPanel::GetOptionInt(9999), 7);
    EXPECT_TRUE(FieldSkillPanel::GetOptionBool(-1));
    EXPECT_EQ(FieldSkillPanel::GetOptionInt(kConsecration), 0) << "a real skill keeps its own";
    FieldSkillPanel::ClearOptions();
}

// ---- The area-choice map ----

class FieldSkillMapTest : public FieldSkillPanelFixture
{
protected:
    // The map belongs to the turret's sub-panel, so it is reached by opening that skill. Returns
    // null when another sub-panel or none is open; callers must check before using it.
    FieldSkillPanelMinimap* OpenMap()
    {
        Bag({kGun});
        OpenFor(kTurret);
        RobotSubPanel* robot = Current<RobotSubPanel>();
        return robot != nullptr ? robot->p_minimap() : nullptr;
    }
};

TEST_F(FieldSkillMapTest, OnlyTheOwnAreaAndItsNeighboursAreShown)
{
    FieldSkillPanelMinimap* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->p_mapTransform()->Name(), "Tarsk") << "a solo match plays TARSK";
    std::set<int32_t> shown;
    // A button outside the neighbourhood is switched off, not removed, so the shown areas are
    // collected from the active buttons.
    for (const auto& field : map->p_fields())
        if (field->Owner()->ActiveSelf())
            shown.insert(field->FieldType());
    EXPECT_EQ(shown, (std::set<int32_t>{1, 3, 5, 11}));
    EXPECT_EQ(map->p_fields().size(), 4u) << "one button per TARSK area of the table";

    // From area 3 the laboratory (11) is not near.
    player().currentFieldType = 3;
    // The new area is set first and the event sent second: the open map redraws itself from the
    // player's state when the event arrives.
    Ingame::inst->eventManager().UpdateField();
    shown.clear();
    for (const auto& field : map->p_fields())
        if (field->Owner()->ActiveSelf())
            shown.insert(field->FieldType());
    EXPECT_EQ(shown, (std::set<int32_t>{1, 3, 5}));
    // Without a tap, the map's target follows the player's own area.
    EXPECT_EQ(map->p_currentTargetFieldType(), 3);
    EXPECT_FLOAT_EQ(map->Owner()->Find("MapAll")->LocalPosition().x, 60.0f) << "the table's panel offset";
}

TEST_F(FieldSkillMapTest, RestrictedAreasAreGreyAndCannotBeTouched)
{
    FieldSkillPanelMinimap* map = OpenMap();
    ASSERT_NE(map, nullptr);
    // This change sends no event itself; the UpdateField inside Restrict below delivers it along
    // with the others.
    game().fieldInformation.SetFieldInfo(3, M::FieldStatus::PreBan, 1);
    Restrict(5, false);
    Restrict(11, true);

    struct Expect
    {
        int32_t area;
        bool touchable, gray, warning, ban;
        engine::Color color;
    };
    const engine::Color white = engine::Color::White();
    // A coming restriction warns but leaves the area open to taps. Both restricted areas turn grey
    // and refuse taps, yet only the permanent one, where no restriction is left to count down,
    // gets the ban mark and its own colour.
    const Expect expected[] = {
        {1, true, false, false, false, white},
        {3, true, false, true, false, white},
        {5, false, true, false, false, white},
        {11, false, true, false, true, FieldSkillPanelField::kForeverBanColor},
    };
    for (const Expect& e : expected)
    {
        SCOPED_TRACE(e.area);
        FieldSkillPanelField* field = map->p_field(e.area);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->p_touchable(), e.touchable);
        EXPECT_EQ(field->p_gray(), e.gray);
        EXPECT_EQ(field->p_warningShown(), e.warning);
        EXPECT_EQ(field->p_banShown(), e.ban);
        EXPECT_EQ(field->p_color(), e.color);
    }
}

TEST_F(FieldSkillMapTest, ChoosingAnotherAreaAfterAnUpdateLeavesOnlyItTinted)
{
    FieldSkillPanelMinimap* map = OpenMap();
    ASSERT_NE(map, nullptr);
    TapOn(map->p_field(3)->Owner());
    EXPECT_EQ(map->p_field(3)->p_color(), FieldSkillPanelField::selected_color);
    EXPECT_TRUE(map->p_selectIcon()->Owner()->ActiveSelf());
    // The update falls between the two taps on purpose: redrawing must not make area 3 keep its
    // tint once 5 is chosen. A coming restriction leaves 5 touchable, so the second tap still gets
    // through.
    game().fieldInformation.SetFieldInfo(5, M::FieldStatus::PreBan, 1);
    Ingame::inst->eventManager().UpdateField();
    TapOn(map->p_field(5)->Owner());
    for (const auto& field : map->p_fields())
    {
        SCOPED_TRACE(field->FieldType());
        EXPECT_EQ(field->p_color(), field->FieldType() == 5 ? FieldSkillPanelField::selected_color
                                                             : engine::Color::White());
        EXPECT_EQ(field->IsSelected(), field->FieldType() == 5);
    }
    // The choice has to reach the sub-panel too, not just the tint of the button.
    EXPECT_EQ(Current<RobotSubPanel>()->p_selectedFieldType(), 5);
}

TEST_F(FieldSkillMapTest, ALongAreaNameWidensItsPlate)
{
    // The name must be in place before the map opens, as the plate takes its width from the
    // printed text. The fixture's own rows are dropped first.
    texts.reset();
    texts.emplace(std::initializer_list<std::pair<std::string, std::string>>{
        {"Concept/Map_Name/HARBOR", "A very long harbour name for the plate"}});
    FieldSkillPanelMinimap* map = OpenMap();
    ASSERT_NE(map, nullptr);
    FieldSkillPanelField* field = map->p_field(1);
    ASSERT_NE(field, nullptr);
    engine::SceneObject* plate = field->Owner()->Find("Nameback");
    const auto* label = field->Owner()->Find("Nameback/Label_MapName")->GetComponent<engine::ui::UILabel>();
    // Half the printed width, cut to a whole number. A text 181 wide gives 90, so the plate is
    // extended by 90 - 40 = 50 on either side and becomes 40 + 2 * 50 = 140 wide.
    const int32_t half = static_cast<int32_t>(label->PrintedSize().x / 2.0f);
    if (half > 50)
    {
        EXPECT_EQ(field->p_panelAppend(), half - 40);
        EXPECT_EQ(plate->GetComponent<engine::ui::UISprite>()->Width(), 40 + 2 * (half - 40));
    }
    else
        ADD_FAILURE() << "the long name measured only " << half;
}

} // namespace
