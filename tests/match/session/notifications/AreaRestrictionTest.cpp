/*
 * Hands restriction records straight to RestrictField and Hacked and checks what the match shows
 * for them: written lines, announcements, area status, clock, night, alert and laboratory.
 * Restriction builds the record, the call applies it, and RunFor lets time pass before lines and
 * sounds are read back. Area status, clock and alert are checked right after the call, with no
 * time run.
 */
#include "AreaNotificationFixture.h"

#include <gtest/gtest.h>
#include <optional>

namespace
{

namespace M = Varnholt::Model;
using Areas = std::optional<std::vector<int32_t>>;

class AreaRestrictionTest : public match_test::AreaNotificationFixture
{
protected:
    // Tests below compare against the countdown of 95, the night flag and the ability level 4 set
    // here, so they change together. The areas are optionals: an empty list, as the hack test
    // passes, is not the same as no list.
    static M::RestrictFieldInfo Restriction(int32_t step, Areas restricted, Areas warned, bool withAbility)
    {
        M::RestrictFieldInfo info;
        info.restrictionFieldStep = step;
        info.restrictedFieldTypes = std::move(restricted);
        info.willRestrictFieldTypes = std::move(warned);
        info.fieldRestrictRemainSec = 95;
        info.isNight = true;
        if (withAbility)
        {
            info.characterAbility.emplace();
            info.characterAbility->level = 4;
            info.characterAbility->exp = 30.0f;
        }
        return info;
    }
};

TEST_F(AreaRestrictionTest, EachStepWritesItsRoundAndAnnouncesIt)
{
    // Step 6 expects round 6 - 1 = 5 and megaphone count 6 - 2 = 4; step 12 would give count 10
    // and expects no announcement. The ability flag decides whether the line about new areas is
    // expected.
    const struct Case
    {
        const char* label;
        int32_t step;
        bool ability;
        std::vector<std::string> lines;
        std::vector<int> megaphone;
    } cases[] = {
        // The first notification sets the map up: an empty line and no announcement.
        {"step 1, no ability", 1, false, {""}, {}},
        {"step 1 with ability", 1, true, {"\n새로운 금지구역"}, {}},
        // The round is the step less one; the megaphone's count value is the step less two.
        {"step 3", 3, true, {"2회차 금지구역이 지정되었다.\n새로운 금지구역"}, {1}},
        {"step 3, no ability", 3, false, {"2회차 금지구역이 지정되었다."}, {1}},
        // From the map's reopening step on, restricted areas stay closed.
        {"step 6", 6, true, {"5회차 금지구역이 지정되었다.\n새로운 금지구역", "지금부터 금지구역은 재개방되지 않는다."}, {4}},
        // Counts beyond the megaphone's keys play nothing.
        {"step 12", 12, false, {"11회차 금지구역이 지정되었다."}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        StartMatch(PlayMode::NORMAL, kFactory);
        // Clearing comes after StartMatch so that nothing the start played or logged counts for
        // the case. The null ability message is also checked for absence, so one left from an
        // earlier case would fail the next.
        sound->ClearLog();
        logs->Clear();
        // The record dies at the end of this statement, so whatever is written or played during
        // the twelve seconds below must not read it through the pointer.
        notification->RestrictField(
            std::make_shared<M::RestrictFieldInfo>(Restriction(c.step, Areas{{1}}, Areas{{kFactory}}, c.ability)).get());
        RunFor(12.0);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(AnnouncementCounts("alarm_megaphone_ban"), c.megaphone);
        EXPECT_EQ(LogHas("[SceneState.RestrictField] characterAbility is null"), !c.ability);
        if (c.ability)
        {
            EXPECT_EQ(Player().GetLevel(), 4);
        }
    }
}

TEST_F(AreaRestrictionTest, ARestrictionSetsTheMapTheClockTheNightAndTheAlert)
{
    engine::OrderedMap<int32_t, int32_t> counts;
    counts.Set(1, 3);
    M::RestrictFieldInfo info = Restriction(2, Areas{{1}}, Areas{{kFactory}}, false);
    info.remainRestrictionCounts = counts;
    notification->RestrictField(&info);

    EXPECT_TRUE(Game().IsNight());
    EXPECT_EQ(facade->p_fieldRestrictRemainSec(), 95);
    EXPECT_EQ(Game().GetRestrictionFieldStep(), 2);
    EXPECT_EQ(Game().GetFieldData(1)->status, M::FieldStatus::Ban);
    EXPECT_EQ(Game().GetFieldData(1)->restrictionRemainCount, 3);
    EXPECT_EQ(Game().GetFieldData(kFactory)->status, M::FieldStatus::PreBan);
    // The player stands in the area announced next, which will stay restricted for good.
    EXPECT_TRUE(effects->p_restrictionAlertOn());
    EXPECT_TRUE(effects->p_restrictionAlertForever());

    // A negative countdown leaves the clock alone.
    info.fieldRestrictRemainSec = -1;
    // The warning moves from the player's area to area 1, so the same call must also switch the
    // alert off.
    info.willRestrictFieldTypes = Areas{{1}};
    notification->RestrictField(&info);
    EXPECT_EQ(facade->p_fieldRestrictRemainSec(), 95);
    EXPECT_FALSE(effects->p_restrictionAlertOn());
}

TEST_F(AreaRestrictionTest, TheLaboratoryClosesUnlessThePlayerIsInThePowCamp)
{
    const struct Case
    {
        const char* label;
        int32_t playerArea;
        bool open;
        std::vector<int> announced;
    } cases[] = {
        {"outside the camp", kFactory, false, {1}},
        {"in the camp", kCamp, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        StartMatch(PlayMode::NORMAL, c.playerArea);
        // Both cases must begin with an open laboratory; otherwise finding it closed afterwards
        // would not show that the restriction closed it.
        ASSERT_TRUE(Game().IsOpenLab());
        sound->ClearLog();
        M::RestrictFieldInfo info = Restriction(3, Areas{{kLab}}, Areas{{1}}, false);
        notification->RestrictField(&info);
        RunFor(3.0);
        EXPECT_EQ(Game().IsOpenLab(), c.open);
        EXPECT_EQ(AnnouncementCounts("alarm_lab"), c.announced);
    }
}

TEST_F(AreaRestrictionTest, AHackWritesItsLineFirstAndOpensTheLaboratory)
{
    std::vector<std::string> clips;
    auto token = Ingame::inst->eventManager().OnAnimationUpdate.Subscribe([&](std::string clip) { clips.push_back(clip); });
    // The hack's restriction still names the laboratory: the hack keeps it open anyway.
    M::RestrictFieldInfo info = Restriction(3, Areas{{kLab}}, Areas{std::vector<int32_t>{}}, true);
    // The warned list is present but empty, yet the line about new areas is still expected, since
    // the record carries an ability.
    notification->Hacked(&info);
    RunFor(12.0);
    EXPECT_EQ(lines, (std::vector<std::string>{"누군가 해킹에 성공했습니다. 일정시간동안 모든 금지구역이 해제됩니다.",
                                               "2회차 금지구역이 지정되었다.\n새로운 금지구역"}));
    EXPECT_TRUE(Game().IsOpenLab());
    EXPECT_EQ(clips, (std::vector<std::string>{"E_surprise"}));
    // The restriction closed it and the hack opened it again, in that order.
    EXPECT_EQ(AnnouncementCounts("alarm_lab"), (std::vector<int>{1, 0}));
}

TEST_F(AreaRestrictionTest, MissingPayloadsAndAMissingMatchAreLoggedAndIgnored)
{
    notification->RestrictField(nullptr);
    notification->Hacked(nullptr);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "[Notification.RestrictField] null parameter"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[Ingame_Socket.Notifications.Hacked] result is null"));

    // The record passed next is not null, so the handlers get past a missing payload and meet the
    // missing match. Only RestrictField's message is checked for this; for Hacked it is enough
    // that no line is written.
    Ingame::inst.reset();
    M::RestrictFieldInfo info = Restriction(3, Areas{{1}}, Areas{{2}}, true);
    notification->RestrictField(&info);
    notification->Hacked(&info);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "[Notification.RestrictField] null Ingame.inst"));
    EXPECT_TRUE(lines.empty());
}

} // namespace
