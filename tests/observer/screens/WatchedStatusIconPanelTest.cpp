// The watched player's status-icon row: stacks and countdowns on the icons, the order of the
// groups, the row rebuilt for another player, the weapon about to break and the field effects,
// whose destroyed icons stay in the list as handles that read as none. On the virtual clock.
#include "observer/screens/WatchedStatusIconPanel.h"

#include "WatchedPanelLayout.h"
#include "data/GameDB.h"
#include "data/tables/SkillDB.h"
#include "model/records/FieldCharacter.h"
#include "observer/screens/WatchedStatusIcon.h"
#include "observer/session/WatchContext.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

namespace M = Varnholt::Model;
using observer_test::Build;
using Group = SpectatorStatusIconPanel::IconGroup;

// The ids of the rows SetUp files in the skill table. Between them they cover item, buff, field
// and plain effect groups, so a test picks a group by picking a constant.
constexpr int32_t kItemSkill = 2501;
constexpr int32_t kEffect = 13541;  // red EFFECT skill
constexpr int32_t kBuff = 13540;    // green EFFECT skill
constexpr int32_t kFieldRow = 2601; // a field skill that leaves the status effect 13502
constexpr int32_t kFog = 13502;

// Fills the fields that tell the rows here apart. id and skillId get the same number, so one
// constant serves both the table lookup and the icon lookup. The colour matters for grouping:
// kBuff differs from kEffect by id and GREEN and sorts as StatusBuff.
SkillData Row(int32_t id, SkillType type, SkillHolder holder, SkillColor colour = SkillColor::RED)
{
    SkillData row;
    row.id = id;
    row.skillId = id;
    row.skillType = type;
    row.holder = holder;
    row.skillColor = colour;
    return row;
}

// Gives each test a small skill table, a panel built from the layout JSON and a place to keep
// skill contexts alive. The tests drive the panel directly, without a session, and read back its
// icons by skill id, by wound or in row order.
class WatchedStatusIconPanelTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        auto skills = std::make_shared<SkillDB>();
        skills->skillData = {Row(kItemSkill, SkillType::FIELD, SkillHolder::ITEM),
                             Row(kEffect, SkillType::EFFECT, SkillHolder::NONE),
                             Row(kBuff, SkillType::EFFECT, SkillHolder::NONE, SkillColor::GREEN),
                             Row(kFog, SkillType::EFFECT, SkillHolder::NONE),
                             Row(10008, SkillType::EFFECT, SkillHolder::NONE)};
        // Built apart from the others because it needs a status effect. AddFieldSkill with this
        // row ends in an icon for kFog, so the kFog row has to be in the table as well.
        SkillData field = Row(kFieldRow, SkillType::FIELD, SkillHolder::CHARACTER);
        field.statusEffects = {kFog};
        skills->skillData.push_back(field);
        // GameDB::skill is shared by the whole program, so the table is set before the panel is
        // built and dropped again in TearDown. Left in place, it would leak these rows into later
        // tests.
        GameDB::skill = skills;
        row = Build("StatusIcon", observer_test::StatusRowJson())->GetComponent<SpectatorStatusIconPanel>();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // with a null row.
        ASSERT_NE(row, nullptr);
    }
    void TearDown() override
    {
        GameDB::skill.reset();
        engine::EngineFixture::TearDown();
    }
    // Makes a context for player 11 and files it in contexts before returning. Callers pass on the
    // raw pointer from get() and drop the returned pointer in the same statement; without the
    // stored copy the context would be freed right there.
    std::shared_ptr<PlayerSkillContext> Context(int32_t id)
    {
        auto context = std::make_shared<PlayerSkillContext>(11, GameDB::skill->Find(id));
        contexts.push_back(context);
        return context;
    }
    // Gives the sorting group of each icon from the front of the row to the back. Comparing the
    // whole vector checks the order and the number of icons at once.
    std::vector<int32_t> Order() const
    {
        std::vector<int32_t> groups;
        for (Spectator_StatusIcon* icon : row->IconsInOrder())
            groups.push_back(icon->p_sortingGroup());
        return groups;
    }

    SpectatorStatusIconPanel* row = nullptr;
    std::vector<std::shared_ptr<PlayerSkillContext>> contexts;
};

TEST_F(WatchedStatusIconPanelTest, TheLabelShowsTheStackAsItsMaximumAllows)
{
    struct Case
    {
        int32_t stack;
        int32_t max;
        const char* label;
    };
    // 99999 hides the maximum, while 99998 still shows it, so the switch lies exactly at 99999.
    // With neither stack nor maximum the label is empty.
    for (const Case& c : {Case{0, 0, ""}, Case{2, 5, "2/5"}, Case{2, 99999, "2"}, Case{7, 99998, "7/99998"}})
    {
        SCOPED_TRACE(c.label);
        // All cases use the same skill id, so the row is cleared for each one to start with a new
        // icon instead of renewing the last.
        row->Clear();
        auto context = Context(kEffect);
        context->stackCount = c.stack;
        context->maxStackCount = c.max;
        row->UpdateSkillStatus(context.get());
        ASSERT_NE(row->StatusIcon(kEffect), nullptr);
        EXPECT_EQ(row->StatusIcon(kEffect)->p_label(), c.label);
    }
}

TEST_F(WatchedStatusIconPanelTest, ADurationCountsDownAndFillsTheMaskThenCallsBackOnce)
{
    auto context = Context(kEffect);
    row->UpdateSkillStatus(context.get());
    Spectator_StatusIcon* icon = row->StatusIcon(kEffect);
    ASSERT_NE(icon, nullptr);
    int calls = 0;
    // 4 seconds are left of 10. The mask shows the share that has passed, (10 - 4) / 10 = 0.6, and
    // the label the seconds left.
    icon->StartDuration(4.0f, 10.0f, [&calls] { ++calls; });
    EXPECT_EQ(icon->p_label(), "4");
    Step();
    EXPECT_NEAR(icon->p_maskFill(), 0.6f, 0.01f) << "six of ten seconds have gone";
    // Two seconds later 2 are left: the label reads 2 and the mask (10 - 2) / 10 = 0.8.
    RunFor(2.0);
    EXPECT_EQ(icon->p_label(), "2");
    EXPECT_NEAR(icon->p_maskFill(), 0.8f, 0.01f);
    EXPECT_EQ(calls, 0);
    // 2.1 seconds are just more than the 2 left, so this run crosses the end. The second after it
    // checks that the callback does not come again.
    RunFor(2.1);
    EXPECT_FLOAT_EQ(icon->p_maskFill(), 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(icon->p_isProgress());
    RunFor(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(icon->p_label(), "") << "without a stack the label empties at the end";

    // A cooldown starts full and empties; a run of no length shows its end at once.
    icon->StartCooltime(2.0f, 2.0f);
    // Read without a frame in between: StartCooltime itself sets the mask. A cooldown fills the
    // opposite way to a duration, with the share still left: 2/2, then 1/2, then 0.
    EXPECT_FLOAT_EQ(icon->p_maskFill(), 1.0f);
    RunFor(1.0);
    EXPECT_NEAR(icon->p_maskFill(), 0.5f, 0.02f);
    RunFor(1.1);
    EXPECT_FLOAT_EQ(icon->p_maskFill(), 0.0f);
    icon->StartDuration(3.0f, 0.0f);
    EXPECT_FALSE(icon->p_isProgress()) << "a maximum of 0 starts nothing";
    EXPECT_FLOAT_EQ(icon->p_maskFill(), 1.0f);
}

TEST_F(WatchedStatusIconPanelTest, GroupsSortBeforeCreationOrder)
{
    // The holder decides here: this row and kFieldRow are both FIELD skills, yet the one held by
    // an ITEM sorts as ItemSkill and the one held by a CHARACTER as StatusEffect.
    EXPECT_EQ(SpectatorStatusIconPanel::GetGroup(*GameDB::skill->Find(kItemSkill)), Group::ItemSkill);
    EXPECT_EQ(SpectatorStatusIconPanel::GetGroup(*GameDB::skill->Find(kBuff)), Group::StatusBuff);
    // kFog and 10008 have the same type, holder and colour as kEffect, so the id alone can put
    // them in other groups.
    EXPECT_EQ(SpectatorStatusIconPanel::GetGroup(*GameDB::skill->Find(kFog)), Group::FieldEffect);
    EXPECT_EQ(SpectatorStatusIconPanel::GetGroup(*GameDB::skill->Find(10008)), Group::EdibleStatus);
    EXPECT_EQ(SpectatorStatusIconPanel::GetGroup(*GameDB::skill->Find(kFieldRow)), Group::StatusEffect);

    // Added in the order wound, item skill, effect, but expected as item skill, wound, effect. A
    // row that merely kept creation order would fail.
    row->AddWound(WoundType::ARM);
    row->UpdateSkillStatus(Context(kItemSkill).get());
    row->UpdateSkillStatus(Context(kEffect).get());
    EXPECT_EQ(Order(), (std::vector<int32_t>{static_cast<int32_t>(Group::ItemSkill),
                                             static_cast<int32_t>(Group::Wound),
                                             static_cast<int32_t>(Group::StatusEffect)}));
    Spectator_StatusIcon* wound = row->WoundIcon(WoundType::ARM);
    ASSERT_NE(wound, nullptr);
    EXPECT_EQ(wound->p_spriteName(), "S300050");
    row->AddWound(WoundType::ARM);
    EXPECT_EQ(row->IconsInOrder().size(), 3u) << "one icon per wound";
    // The recovery debuffs never get an icon here.
    row->UpdateSkillStatus(Context(10008).get());
    EXPECT_EQ(row->StatusIcon(10008), nullptr);
}

TEST_F(WatchedStatusIconPanelTest, AnotherPlayerWatchedReplacesEveryIcon)
{
    row->UpdateSkillStatus(Context(kEffect).get());
    row->AddWound(WoundType::HEAD);
    Spectator_StatusIcon* before = row->StatusIcon(kEffect);
    ASSERT_NE(before, nullptr);
    // The raw pointer cannot tell whether its icon still exists. The Ref can: it turns false once
    // the icon is destroyed.
    engine::Ref<Spectator_StatusIcon> old(before);

    std::vector<std::shared_ptr<PlayerSkillContext>> next = {Context(kBuff), Context(kItemSkill)};
    // Takes the new player's contexts, the skill ids to leave out of this row, and the wounds.
    // Three entries go in and kItemSkill is left out, so two icons remain: kBuff and LEG.
    row->Reset(next, {kItemSkill}, {WoundType::LEG});
    Step();
    EXPECT_FALSE(old) << "the previous player's icon is gone";
    EXPECT_EQ(row->StatusIcon(kEffect), nullptr);
    EXPECT_EQ(row->WoundIcon(WoundType::HEAD), nullptr);
    EXPECT_NE(row->StatusIcon(kBuff), nullptr);
    EXPECT_EQ(row->StatusIcon(kItemSkill), nullptr) << "the main-skill row shows it";
    EXPECT_NE(row->WoundIcon(WoundType::LEG), nullptr);
    EXPECT_EQ(row->IconsInOrder().size(), 2u);

    // The empty list names no wound and yet LEG goes: the argument holds the wounds the player
    // still has, not the ones to take off.
    row->RemoveWound({});
    Step();
    EXPECT_EQ(row->WoundIcon(WoundType::LEG), nullptr);
}

TEST_F(WatchedStatusIconPanelTest, AWeaponNoLongerAboutToBreakLosesItsIcon)
{
    M::Equipments equipments;
    M::FieldItem weapon;
    weapon.item = 10001;
    weapon.weaponAlmostBroken = true;
    equipments.equips.Set(static_cast<int32_t>(ItemType::WEAPON), weapon);
    row->UpdateWeaponStatus(&equipments);
    // The weapon warning has no skill context behind it, but it is found through StatusIcon like a
    // skill, under the id banpa.
    Spectator_StatusIcon* icon = row->StatusIcon(SpectatorStatusIconPanel::banpa);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->p_spriteName(), "S300080");
    EXPECT_EQ(icon->p_sortingGroup(), static_cast<int32_t>(Group::EdibleStatus));
    // A second update with the same state must keep the icon it has, not add another.
    row->UpdateWeaponStatus(&equipments);
    EXPECT_EQ(row->IconsInOrder().size(), 1u);

    // Changes the record inside equipments, since that is what the next update reads.
    equipments.equips.Find(static_cast<int32_t>(ItemType::WEAPON))->weaponAlmostBroken = false;
    row->UpdateWeaponStatus(&equipments);
    Step();
    EXPECT_EQ(row->StatusIcon(SpectatorStatusIconPanel::banpa), nullptr);
    EXPECT_TRUE(row->IconsInOrder().empty());

    // Without an equipment record no weapon is about to break.
    weapon.weaponAlmostBroken = true;
    equipments.equips.Set(static_cast<int32_t>(ItemType::WEAPON), weapon);
    row->UpdateWeaponStatus(&equipments);
    ASSERT_NE(row->StatusIcon(SpectatorStatusIconPanel::banpa), nullptr);
    row->UpdateWeaponStatus(nullptr);
    // No frame has run since the update: the lookup stops finding the icon at once.
    EXPECT_EQ(row->StatusIcon(SpectatorStatusIconPanel::banpa), nullptr);
}

TEST_F(WatchedStatusIconPanelTest, FieldEffectIconsComeAFrameLaterAndTheirRemovedEntriesAreSkipped)
{
    row->AddFieldSkill(kFieldRow, 5.0f, 5.0f);
    row->AddFieldSkill(99999, 5.0f, 5.0f);
    // AddFieldSkill only takes the request; the icons are made in a later frame. Reading the list
    // straight after the call finds nothing.
    EXPECT_TRUE(row->FieldIcons().empty());
    Step();
    Step();
    ASSERT_EQ(row->FieldIcons().size(), 1u) << "an id the table lacks gives no icon";
    Spectator_StatusIcon* fog = row->FieldIcons().front();
    EXPECT_EQ(fog->p_skillId(), kFog) << "the row of the skill's first status effect";
    EXPECT_EQ(fog->p_sortingGroup(), static_cast<int32_t>(Group::FieldEffect));
    EXPECT_TRUE(fog->p_isProgress());
    // The id without a row is not dropped silently: the log names it.
    EXPECT_TRUE(logs->Contains("99999"));

    // Icons are removed by the id of the status effect they show, 13502, not by the field skill
    // 2601 that was added.
    row->RemoveFieldSkill(kFog);
    EXPECT_TRUE(row->FieldIcons().empty()) << "a destroyed icon reads as none at once";
    Step();
    // Removing, clearing and changing the area again skip the destroyed entry.
    row->RemoveFieldSkill(kFog);
    // The list still holds the entry of the destroyed icon here, so ChangeField and Clear both
    // have to pass over a handle that reads as none.
    row->ChangeField(3);
    row->Clear();
    Step();
    EXPECT_TRUE(row->IconsInOrder().empty());
}

} // namespace
