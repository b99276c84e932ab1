/*
 * Drives the match facade's skill requests through scripted server replies and checks what was
 * sent, what the match state became and which action-log lines appeared. A test lays out its
 * replies with Scenario or ScenarioFile, calls the facade, lets the exchange finish with Settle,
 * and then reads the received parameters, the game status, the HUD and the log. Casting tests also
 * move the clock with RunFor, because a cast holds back its callback or request until its time is
 * up. The text rows and skill contexts that the tests rely on are installed before each one and
 * the rows are removed after it.
 */
#include "UseActionFixture.h"
#include "match/hud/FieldSkillPanel.h"
#include "match/state/CharacterSkillContext.h"
#include "model/TextRows.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace
{

using namespace match_test;
using nlohmann::json;

// The entries of the HUD's strip that hold an item.
size_t FilledSlots(const Ingame_Basic& basic)
{
    // The strip also keeps entries that are empty, so its size alone would not give the number of
    // items held.
    const auto& slots = basic.p_inventorySlots();
    return static_cast<size_t>(std::count_if(slots.begin(), slots.end(), [](const auto& item) { return !item.IsEmpty(); }));
}

// Adds text rows and three known skills to the shared fixture. The expected log strings below are
// these rows with their placeholders filled in, so changing a row changes the expectations too.
class IngameSocketSkillsTest : public UseActionFixture
{
protected:
    void SetUp() override
    {
        UseActionFixture::SetUp();
        // In the _Success row {0} takes the skill's name and {6} the number found; the plain
        // skill_field row has no number and serves when nothing was found.
        texts.emplace(std::initializer_list<std::pair<std::string, std::string>>{
            {"release_suicide", "해제 폭발로 {0}의 피해를 입고 쓰러졌다."},
            {"release_damage", "해제 폭발로 {0}의 피해를 입었다. 남은 피해 {1}"},
            {"Skill_Name/2101", "탐지 드론"},
            {"actionlog/skill_field/2101_Success", "{0}: {6}명 발견"},
            {"actionlog/skill_field", "{0} 사용"},
            {"weapon_promotion", "{0}이(가) {1}(으)로 바뀌었다"}});
        // The contexts exist before any reply arrives, and a test below reads the stack of one
        // without a null check.
        for (int32_t id : {kQuickSkill, kCastSkill, kPotentialSkill})
            (void)player().AddSkillContext(SkillRow(id));
    }
    void TearDown() override
    {
        // The rows go before the base fixture is taken down. The panel's options are reached
        // through static calls, so without the clearing an option set in one test would still be
        // set in the next.
        texts.reset();
        FieldSkillPanel::ClearOptions();
        UseActionFixture::TearDown();
    }
    // Optional, so that the rows live from SetUp to TearDown instead of as long as the fixture
    // object.
    std::optional<ScopedTextRows> texts;
};

// ---- Casting ----

TEST_F(IngameSocketSkillsTest, ASkillWithoutCastingTimeCallsBackAtOnce)
{
    int called = 0;
    // No frame runs between this call and the checks, so a count of 1 means the callback ran
    // inside StartCasting itself.
    facade->StartCasting(
        SkillRow(kQuickSkill), [&] { ++called; }, false);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(game().gameStatus, IngameStatus::Idle);
    EXPECT_FALSE(skillCasting->IsOpened());
}

TEST_F(IngameSocketSkillsTest, ACastRunsTheSkillCastingBarAndKeepsAFightsStatus)
{
    // The three arrays are read by the same index: case 0 goes Idle, FieldCasting, Idle, while
    // case 1 stays in Battle throughout.
    const IngameStatus before[] = {IngameStatus::Idle, IngameStatus::Battle};
    const IngameStatus during[] = {IngameStatus::FieldCasting, IngameStatus::Battle};
    const IngameStatus after[] = {IngameStatus::Idle, IngameStatus::Battle};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        game().gameStatus = before[i];
        int called = 0;
        facade->StartCasting(
            SkillRow(kCastSkill), [&] { ++called; }, false);
        EXPECT_TRUE(skillCasting->IsOpened());
        EXPECT_FLOAT_EQ(skillCasting->p_duration(), 2.0f);
        EXPECT_EQ(game().gameStatus, during[i]);
        // Stops one frame short of the 2 second cast, then runs two frames more. The callback must
        // fall inside that narrow window, and exactly once.
        RunFor(2.0 - kFrame);
        EXPECT_EQ(called, 0);
        RunFor(2 * kFrame);
        EXPECT_EQ(called, 1);
        EXPECT_EQ(game().gameStatus, after[i]);
    }
}

// ---- The use reply ----

TEST_F(IngameSocketSkillsTest, AFieldSkillReplyRevealsUpdatesAndLogsInOrder)
{
    ScenarioFile("use-skills.json");
    // Each sighting as it is stored, with the HUD's inventory slots and the action-log lines at
    // that moment.
    std::vector<std::pair<std::string, size_t>> sightings;
    std::vector<size_t> linesAtSighting;
    auto token = Ingame::inst->eventManager().OnEnemyUpdated.Subscribe(
        [&]
        {
            // The newest record is the last one in the container; the check for an empty container
            // keeps end() - 1 valid.
            const auto& known = game().allEnemyInfomation.enemyInfos();
            if (!known.Empty())
                sightings.emplace_back((known.end() - 1)->second.userNickname, FilledSlots(*basic));
            // Counted even when no record is known, so the expected {1, 1, 1} also proves that
            // there were exactly three notifications.
            linesAtSighting.push_back(actionLog.size());
        });

    // The radar counts land on the areas the match knows.
    game().fieldInformation.SetFieldInfo(3, Varnholt::Model::FieldStatus::Normal, 0);
    // The status is checked before Settle as well, since the wait begins with the call and not
    // with the reply.
    facade->RequestUseFieldSkill(&SkillRow(kQuickSkill));
    EXPECT_EQ(game().gameStatus, IngameStatus::WaitingResponse);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(game().gameStatus, IngameStatus::Idle);
    EXPECT_EQ(ParamsOf("useFieldSkill"), (std::vector<json>{{{"skillId", kQuickSkill}}}));
    ASSERT_EQ(basic->p_mapViews(), 1) << AllLogs();

    // Three records in list order, all before the reply's inventory reached the HUD.
    EXPECT_EQ(sightings,
              (std::vector<std::pair<std::string, size_t>>{{"Brisk", 0}, {"Corvin", 0}, {"Dalla", 0}}));
    ASSERT_EQ(FilledSlots(*basic), 1u);
    EXPECT_EQ(basic->p_inventorySlots()[0].fieldItemCode, "ivn-1");
    EXPECT_EQ(basic->p_mapViews(), 1);
    EXPECT_TRUE(game().fieldInformation.isRader());
    // The area was set up with no radar count, so the 2 can only come from the reply.
    EXPECT_EQ(game().GetFieldData(3)->userCount, 2);
    // The skill's state came from the reply's own record of it.
    EXPECT_EQ(player().FindSkillContext(kQuickSkill)->stack, 2);
    // 12.7 on a character who died of it: the suicide line with the damage cut toward zero.
    EXPECT_NE(
        std::find(actionLog.begin(), actionLog.end(), "[C9C9C9]해제 폭발로 12의 피해를 입고 쓰러졌다.[-]"),
        actionLog.end())
        << ::testing::PrintToString(actionLog);
    // The skill's own line, with the count the server sent, comes first: before the sightings
    // were stored and before the release line.
    ASSERT_FALSE(actionLog.empty());
    EXPECT_EQ(actionLog[0], "[C9C9C9]탐지 드론: 3명 발견[-]");
    EXPECT_EQ(linesAtSighting, (std::vector<size_t>{1, 1, 1}));
}

TEST_F(IngameSocketSkillsTest, AReleaseOnALivingCharacterLogsBothFigures)
{
    // The figures are cut, not rounded: 8.99 is logged as 8 and 20.5 as 20. The character here has
    // health left, which selects the line with two figures.
    Scenario({{"useFieldSkill",
               {{"result",
                 {{"releaseDamage", 8.99},
                  {"releaseResultDamage", 20.5},
                  {"me", {{"unn", "Ansel"}, {"cha", {{"hea", 40}}}}}}}}}});
    facade->RequestUseFieldSkill(&SkillRow(kQuickSkill));
    ASSERT_TRUE(Settle());
    // Nothing opened or found: the skill's line is the general one.
    EXPECT_EQ(actionLog, (std::vector<std::string>{"[C9C9C9]탐지 드론 사용[-]",
                                                   "[C9C9C9]해제 폭발로 8의 피해를 입었다. 남은 피해 20[-]"}));
}

// The reply's equipment is keyed by item kind, as every record of the character is: a weapon the
// skill exchanged is found in the weapon slot and logged.
TEST_F(IngameSocketSkillsTest, AWeaponTheSkillExchangedIsLogged)
{
    // The gun must be in place first, because the log line names the old weapon before the new
    // one.
    Equip(kGun, 0);
    Scenario({{"useFieldSkill",
               {{"result", {{"equipments", {{"eqp", {{"8", {{"itm", kBow}}}}}}}}}}}});
    facade->RequestUseFieldSkill(&SkillRow(kQuickSkill));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(actionLog.size(), 2u);
    // No text rows exist for the two items, so their keys stand in for the names. The row's (으)로
    // comes out as 로, while 이(가) stays as written.
    EXPECT_EQ(actionLog[1], "[C9C9C9][FFFFFF]Item/Name/10001[-]이(가) [FFFFFF]Item/Name/10002[-]로 바뀌었다[-]");
}

TEST_F(IngameSocketSkillsTest, AFailedUseStillReturnsToIdle)
{
    // A reply with a code and no result is a failure; the waiting status must end on this path
    // too, or the player would stay locked in it.
    Scenario({{"useFieldSkill", {{"code", 4104}}}});
    facade->RequestUseFieldSkill(&SkillRow(kQuickSkill));
    EXPECT_EQ(game().gameStatus, IngameStatus::WaitingResponse);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(game().gameStatus, IngameStatus::Idle);
}

TEST_F(IngameSocketSkillsTest, APotentialWithTimeLeftShowsItsDurationOnTheCastingCircle)
{
    Scenario({{"useFieldSkill", {{"result", {{"skillStatus", {{"ski", kPotentialSkill}, {"rdu", 30}}}}}}}});
    facade->RequestUseFieldSkill(&SkillRow(kPotentialSkill));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(casting->getCastingType(), CastingType::DURATION_POTENTIAL);
    // A little of the 30 seconds may pass while the reply is handled, so the check allows up to
    // one second less.
    EXPECT_GT(casting->RemainingPotential(), 29.0f);
}

TEST_F(IngameSocketSkillsTest, SkillsOtherThanFieldOrPotentialAreNotSent)
{
    const SkillData effect = SkillRow(kHealthDebuff);
    facade->RequestUseFieldSkill(&effect);
    facade->RequestUseFieldSkill(nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Received().empty());
}

// ---- Variants ----

TEST_F(IngameSocketSkillsTest, ARobotSkillWithoutCastingTimeOnlyAppliesTheCharacter)
{
    Scenario({{"selectRobotField", {{"result", {{"me", {{"unn", "Ansel"}}}}}}}});
    facade->UseRobotFieldSkill(SkillRow(kQuickSkill), 4, "robot-1");
    ASSERT_TRUE(Settle());
    // The extra second would let a delayed use request show up in the list of received methods.
    RunFor(1.0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ReceivedMethods(), (std::vector<std::string>{"selectRobotField"}));
    EXPECT_EQ(ParamsOf("selectRobotField"), (std::vector<json>{{{"typeCode", 4}, {"itemCode", "robot-1"}}}));
    EXPECT_EQ(player().p_fieldCharacterUpdates(), 1);
}

TEST_F(IngameSocketSkillsTest, ARobotSkillWithCastingTimeCastsThenUses)
{
    // json::object() gives the second reply a result that is present but has no fields.
    Scenario({{"selectRobotField", {{"result", {{"me", {{"unn", "Ansel"}}}}}}},
              {"useFieldSkill", {{"result", json::object()}}}});
    facade->UseRobotFieldSkill(SkillRow(kCastSkill), 4, "robot-1");
    // The cast opens only once the selection has been answered, so the reply has to be handled
    // before the bar is checked.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(skillCasting->IsOpened());
    RunFor(2.0 + 2 * kFrame);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ReceivedMethods(), (std::vector<std::string>{"selectRobotField", "useFieldSkill"}));
}

TEST_F(IngameSocketSkillsTest, SpendingAnItemForASkillCastsSendsRecordsTheOptionAndUsesTheSkill)
{
    Scenario(
        {{"selectUseItemForSkill", {{"result", {{"upgradeEquipment", true}, {"me", {{"unn", "Ansel"}}}}}}},
         {"useFieldSkill", {{"result", json::object()}}}});
    int called = 0;
    // Here the cast comes before the selection, the reverse of the robot skill: after 1 of the 2
    // seconds nothing has been sent yet.
    facade->SelectUseItemForSkill(3, kCastSkill, "sacrifice", [&] { ++called; });
    RunFor(1.0);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Received().empty());
    RunFor(1.0 + 2 * kFrame);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ReceivedMethods(), (std::vector<std::string>{"selectUseItemForSkill", "useFieldSkill"}));
    EXPECT_EQ(ParamsOf("selectUseItemForSkill"),
              (std::vector<json>{{{"typeCode", 3}, {"skillCode", kCastSkill}, {"itemCode", "sacrifice"}}}));
    // The reply's upgradeEquipment value is stored under the skill's own id.
    EXPECT_TRUE(FieldSkillPanel::GetOptionBool(kCastSkill));
    EXPECT_EQ(called, 1);
}

TEST_F(IngameSocketSkillsTest, ADeadCharactersItemForSkillReplyIsNotApplied)
{
    // The reply succeeds and carries upgradeEquipment, yet the ded flag stops everything after it:
    // no option, no use request, no callback and no character update.
    Scenario({{"selectUseItemForSkill",
               {{"result", {{"upgradeEquipment", true}, {"me", {{"unn", "Ansel"}, {"ded", true}}}}}}}});
    int called = 0;
    facade->SelectUseItemForSkill(3, kQuickSkill, "sacrifice", [&] { ++called; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ReceivedMethods(), (std::vector<std::string>{"selectUseItemForSkill"}));
    EXPECT_FALSE(FieldSkillPanel::GetOptionBool(kQuickSkill));
    EXPECT_EQ(called, 0);
    EXPECT_EQ(player().p_fieldCharacterUpdates(), 0);
}

// ---- Durations ----

TEST_F(IngameSocketSkillsTest, TheEndOfADurationIsSentOnlyWhileTheMatchPlays)
{
    // The two replies are given out in turn: the first call gets the skill's status, the second a
    // failure code.
    Scenario(
        {{"finishSkillDuration",
          {{{"result", {{"skillStatus", {{"ski", kQuickSkill}, {"stc", 1}}}, {"me", {{"unn", "Ansel"}}}}}},
           {{"code", 4000}}}}});
    std::vector<std::optional<int32_t>> answers;
    // Keeps an empty status as nullopt, so a callback that reports failure can be told from one
    // that was never called.
    const auto record = [&](const std::optional<M::SkillStatus>& status)
    { answers.push_back(status ? std::optional<int32_t>(status->skillId) : std::nullopt); };

    for (QeE_GAME_MODE mode : {QeE_GAME_MODE::PASSCODE, QeE_GAME_MODE::PLAYEND})
    {
        QeGameManager::Instance().p_modeStatus(mode);
        facade->FinishSkillDuration(kQuickSkill, record);
    }
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Received().empty());
    // Outside play the callback is not run at all, not even with an empty status.
    EXPECT_TRUE(answers.empty());

    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
    facade->FinishSkillDuration(kQuickSkill, record);
    // Settling between the calls ties each answer to its own request.
    ASSERT_TRUE(Settle());
    facade->FinishSkillDuration(kQuickSkill, record);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ParamsOf("finishSkillDuration"),
              (std::vector<json>{{{"skillId", kQuickSkill}}, {{"skillId", kQuickSkill}}}));
    EXPECT_EQ(answers, (std::vector<std::optional<int32_t>>{kQuickSkill, std::nullopt}));
    // Only the first reply carries a character, so two calls lead to one update.
    EXPECT_EQ(player().p_fieldCharacterUpdates(), 1);
}

} // namespace
