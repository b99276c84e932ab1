/*
 * Checks how the logger turns a detection notice or a field skill's result into action-log lines:
 * which text it picks, which arguments it fills in, and whether the line waits for FlushAll or is
 * written at once. The first fixture makes a match root and gathers the text of each OnActionLog
 * event in one vector, so the tests see the logger's output as a listener would. The second
 * fixture adds the skill and item tables that field skill lines are made from. Match root, texts
 * and tables are reached through static state, so a fixture's TearDown clears what its SetUp put
 * there.
 */
#include "match/state/PassiveAndFieldSkillActionLogger.h"
#include "model/TextRows.h"

#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextAsset.h"
#include "match/Ingame.h"
#include "match/presentation/ActionLog_Param.h"
#include "match/state/IngameEventManager.h"
#include "model/records/ActionResult.h"
#include "model/records/PlayMode.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

// Runs the logger in a solo match, with the loaded texts as the one source of wording. Expected
// lines are full sentences, so a wrong key or a wrong argument slot changes the line and fails the
// test.
class SkillActionLoggerTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        LoadTexts({{"Skill_Name/2009", "적외선 탐지"},
                   {"Concept/Map_Name/FACTORY", "공장"},
                   {"actionlog/skill_field/2009_Ended", "{0}: {1} 발견."},
                   {"actionlog/skill_field/2009_Success", "{0}: {3}에서 {6}명을 찾았다."},
                   {"actionlog/skill_field", "{0} 사용"}});
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(PlayMode::NORMAL);
        // Area 2 is the one named by the FACTORY text, so {3} reads 공장 in the list case below.
        data.fieldType = 2;
        Ingame::Init(data);
        // Subscribed after Init, because the event manager belongs to the match root that Init
        // makes. The log type and the second string are dropped; the tests compare the line alone.
        token = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [this](AllLogType, std::string line, std::string) { lines.push_back(std::move(line)); });
        detection.id = 2009;
        detection.skillId = 2009;
    }
    void TearDown() override
    {
        // The handler writes into this fixture, so it is unsubscribed while the event manager
        // still exists, before the match root is let go.
        token = engine::Subscription();
        Ingame::inst.reset();
        LocalizationDB::ResetForTests();
        EngineFixture::TearDown();
    }
    // Each load replaces the whole set of texts and adds nothing to the earlier one. A test that
    // loads again must repeat the rows it still needs, and an empty load removes even the general
    // line.
    static void LoadTexts(const std::vector<std::pair<std::string, std::string>>& rows) { LoadTextRows(rows); }
    // The colour a kept line is expected in. Lines written at once are compared without it.
    static std::string Grey(const std::string& text) { return "[C9C9C9]" + text + "[-]"; }

    SkillData detection;
    std::vector<std::string> lines;
    engine::Subscription token;
};

// The notice's content picks the text: a single enemy gives 2009_Ended with the nickname in {1}, a
// list gives 2009_Success with its size in {6}, and neither gives the general line.
TEST_F(SkillActionLoggerTest, ADetectionLineByWhatWasFound)
{
    M::EnemyInformationNoti one;
    one.enemyInformation.emplace();
    one.enemyInformation->userNickname = "Ash";
    M::EnemyInformationNoti many;
    // Three default entries without names: of the list only its size reaches the line, as 3명.
    many.enemyInformations = std::vector<M::EnemyInfomation>(3);
    const struct Case
    {
        const char* label;
        M::EnemyInformationNoti noti;
        std::string line;
    } cases[] = {
        {"one enemy", one, Grey("적외선 탐지: Ash 발견.")},
        {"a list", many, Grey("적외선 탐지: 공장에서 3명을 찾았다.")},
        // Nothing found has no text of its own: the general line stands in.
        {"nobody", M::EnemyInformationNoti{}, Grey("적외선 탐지 사용")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        lines.clear();
        PassiveAndFieldSkillActionLogger logger;
        logger.MakeDetectionLog(c.noti, detection);
        EXPECT_TRUE(lines.empty()) << "kept until the flush";
        logger.FlushAll();
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
        EXPECT_TRUE(logger.p_actionLogs().Empty());
        // A flush that wrote its lines without removing them would write this one a second time.
        logger.FlushAll();
        EXPECT_EQ(lines.size(), 1u) << "nothing kept, nothing written";
    }
}

// Kept lines are filed by sequence. UseField already holds A when B arrives, so that B is dropped;
// the B under Encounter has a place of its own. FlushAll then raises one event with both lines
// joined by a newline, not one event per line.
TEST_F(SkillActionLoggerTest, TheFirstLineOfASequenceWinsAndLinesJoinInOneEntry)
{
    PassiveAndFieldSkillActionLogger logger;
    logger.FlushAll();
    EXPECT_TRUE(lines.empty()) << "a fresh logger writes nothing";
    ActionLog_Param first;
    first.param0 = "A";
    ActionLog_Param second;
    second.param0 = "B";
    // No text exists for this key, so the general line is filled with param0 instead and reads "A
    // 사용".
    logger.addUseSkillLog(M::FlushActionLogSequence::UseField, "none_of_these", first);
    logger.addUseSkillLog(M::FlushActionLogSequence::UseField, "none_of_these", second);
    logger.addUseSkillLog(M::FlushActionLogSequence::Encounter, "none_of_these", second);
    logger.FlushAll();
    EXPECT_EQ(lines, std::vector<std::string>{Grey("A 사용") + "\n" + Grey("B 사용")});

    // Without the general line its key is the text.
    LoadTexts({});
    lines.clear();
    logger.addUseSkillLog(M::FlushActionLogSequence::UsePassive, "x", first);
    logger.FlushAll();
    EXPECT_EQ(lines, std::vector<std::string>{Grey("actionlog/skill_field")});
}

// ---- The line of a field skill's use ----

constexpr int32_t kTrapScan = 2504;     // filed under 2004, the skill it is the team form of
constexpr int32_t kNoise = 2001;        // has a text of its own
constexpr int32_t kTeamInfrared = 2509; // lists the areas of the reply
constexpr int32_t kSnare = 50002;
constexpr int32_t kSpikes = 50003;

// Adds the tables behind a field skill's line: the skill must have a row or no line is made, and
// an item's grade colours its name in the list of traps.
class FieldSkillLogTest : public SkillActionLoggerTest
{
protected:
    void SetUp() override
    {
        // The base comes first, since it makes the match root and the subscription. The texts
        // loaded after it replace the ones it loaded.
        SkillActionLoggerTest::SetUp();
        // Each deferred text shows every argument the line may carry, so a case shows which it set.
        LoadTexts({{"Skill_Name/2504", "함정 탐지"},
                   {"Skill_Name/2001", "소음"},
                   {"Skill_Name/2509", "팀 적외선 탐지"},
                   {"Concept/Map_Name/HARBOR", "항구"},
                   {"Concept/Map_Name/FACTORY", "공장"},
                   {"Item/Name/50002", "올가미"},
                   {"Item/Name/50003", "가시"},
                   {"actionlog/skill_field/2004_Success", "{0} 성공 2=[{2}] 3=[{3}] 6=[{6}]"},
                   {"actionlog/skill_field/2004_Failed", "{0} 실패 2=[{2}] 3=[{3}] 6=[{6}]"},
                   {"actionlog/skill_field/2001", "{0}: {3}에 소리가 울렸다."},
                   {"actionlog/skill_field", "{0} 사용"}});
        SkillDB::Model skills;
        for (int32_t id : {kTrapScan, kNoise, kTeamInfrared})
        {
            SkillData row;
            row.id = id;
            row.skillId = id;
            row.skillType = SkillType::FIELD;
            skills.skillData.push_back(row);
        }
        GameDB::skill = std::make_shared<const SkillDB>(std::move(skills));
        ItemDB::Model items;
        // The grade decides the colour round a trap's name: the COMMON snare is expected in
        // [C4C4C4], the RARE spikes in [2ac0ff].
        items.items.resize(2);
        items.items[0].code = kSnare;
        items.items[0].itemGrade = ItemGrade::COMMON;
        items.items[1].code = kSpikes;
        items.items[1].itemGrade = ItemGrade::RARE;
        GameDB::item = std::make_shared<const ItemDB>(std::move(items));
    }
    void TearDown() override
    {
        // The tables sit in static members and would otherwise still be there for the next test.
        GameDB::Clear();
        SkillActionLoggerTest::TearDown();
    }
    // A successful reply that names kTeamInfrared in its own status. Passing nullopt makes a reply
    // without an area list.
    static M::UseFieldSkillResult TeamInfrared(std::optional<std::vector<int32_t>> areas)
    {
        M::UseFieldSkillResult result;
        result.fieldSkillResult = true;
        result.skillStatus.emplace();
        result.skillStatus->skillId = kTeamInfrared;
        result.fieldType = std::move(areas);
        // Found nothing by the other measures, so only the area list can fill the line.
        result.enemyInformations = std::vector<M::EnemyInfomation>();
        return result;
    }
};

// Each case ends in 2004_Success or 2004_Failed, and the bracketed slots show which arguments were
// set. The text is filed under 2004 while {0} still shows the name of 2504, the skill that was
// sent.
TEST_F(FieldSkillLogTest, AKeptLineByWhatTheSkillFound)
{
    M::UseFieldSkillResult mapOnly;
    mapOnly.openMap = true;
    // Copied from mapOnly, so the map is still opened here. The empty enemy list and the zero
    // count are the one difference, and they turn success into failure and leave {3} empty.
    M::UseFieldSkillResult nobody = mapOnly;
    nobody.enemyInformations = std::vector<M::EnemyInfomation>();
    nobody.enemyCount = 0;
    M::UseFieldSkillResult enemies;
    enemies.fieldSkillResult = true;
    enemies.enemyInformations = std::vector<M::EnemyInfomation>(2);
    // The list has 2 entries and the count says 6. The line shows 6, so {6} is taken from the
    // count.
    enemies.enemyCount = 6;
    M::UseFieldSkillResult uncounted = enemies;
    // With the count gone {6} stays empty; the list's size of 2 does not stand in for it.
    uncounted.enemyCount.reset();
    M::UseFieldSkillResult traps;
    traps.trapExists = true;
    traps.trapList = std::vector<int32_t>{kSpikes, kSnare};
    // The eyes report an area as well, yet {3} is expected empty: once traps are listed, the areas
    // are left out.
    traps.superEyeResult.Set(1, 1);
    M::UseFieldSkillResult eyes;
    eyes.fieldSkillResult = true;
    // The second argument is the area: 2 is 공장 and 1 is 항구. They are shown in the order set here,
    // which is neither the order of the keys (4 before 9) nor that of the areas (1 before 2).
    eyes.superEyeResult.Set(9, 2);
    eyes.superEyeResult.Set(4, 1);
    // Nothing is set, so the line is a failure, but the match's own area still fills {3}.
    M::UseFieldSkillResult idle;
    const struct Case
    {
        const char* label;
        M::UseFieldSkillResult result;
        std::string line;
    } cases[] = {
        {"a map opened, no enemy list", mapOnly, "함정 탐지 성공 2=[] 3=[공장] 6=[]"},
        {"an empty enemy list fails whatever opened", nobody, "함정 탐지 실패 2=[] 3=[] 6=[0]"},
        {"enemies found: the count sent", enemies, "함정 탐지 성공 2=[] 3=[] 6=[6]"},
        {"enemies without a count", uncounted, "함정 탐지 성공 2=[] 3=[] 6=[]"},
        {"traps, in list order, before the eyes", traps,
         "함정 탐지 성공 2=[[2ac0ff]가시[-], [C4C4C4]올가미[-]] 3=[] 6=[]"},
        {"the eyes' areas in the map's order", eyes, "함정 탐지 성공 2=[] 3=[공장,항구] 6=[]"},
        {"nothing done", idle, "함정 탐지 실패 2=[] 3=[공장] 6=[]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        lines.clear();
        PassiveAndFieldSkillActionLogger logger;
        logger.MakeFieldSkillLog(c.result, kTrapScan, false);
        EXPECT_TRUE(lines.empty()) << "kept until the flush";
        logger.FlushAll();
        EXPECT_EQ(lines, std::vector<std::string>{Grey(c.line)});
    }
}

// kNoise has a text under its own id, which takes the line past the store: it is raised during the
// call, and FlushAll finds nothing left to write.
TEST_F(FieldSkillLogTest, ASkillsOwnTextIsWrittenAtOnceWithoutTheGrey)
{
    M::UseFieldSkillResult result;
    result.fieldSkillResult = true;
    PassiveAndFieldSkillActionLogger logger;
    logger.MakeFieldSkillLog(result, kNoise, false);
    EXPECT_EQ(lines, std::vector<std::string>{"소음: 공장에 소리가 울렸다."});
    EXPECT_TRUE(logger.p_actionLogs().Empty());
    logger.FlushAll();
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(FieldSkillLogTest, TheTeamInfraredDetectionListsTheAreasOfTheReply)
{
    const std::string areas = "[EE82EE]항구[-], [EE82EE]공장[-]";
    const M::UseFieldSkillResult result = TeamInfrared(std::vector<int32_t>{1, 2});

    // Without its own text the list has nothing to go into: the line is empty.
    PassiveAndFieldSkillActionLogger logger;
    // The texts of SetUp hold no 2509 row. The general line does not stand in here as it does
    // elsewhere; an event with an empty line is still raised.
    logger.MakeFieldSkillLog(result, kTeamInfrared, false);
    EXPECT_EQ(lines, std::vector<std::string>{""});
    EXPECT_TRUE(logger.p_actionLogs().Empty()) << "never kept for the flush";

    LoadTexts({{"Skill_Name/2509", "팀 적외선 탐지"},
               {"Concept/Map_Name/HARBOR", "항구"},
               {"Concept/Map_Name/FACTORY", "공장"},
               {"actionlog/skill_field/2509", "적외선 탐지: {0}에서 열이 감지되었습니다."}});
    lines.clear();
    logger.MakeFieldSkillLog(result, kTeamInfrared, false);
    // A reply without an area list is no failure: {0} becomes empty and the sentence is written
    // all the same.
    logger.MakeFieldSkillLog(TeamInfrared(std::nullopt), kTeamInfrared, false);
    EXPECT_EQ(lines, (std::vector<std::string>{"적외선 탐지: " + areas + "에서 열이 감지되었습니다.",
                                               "적외선 탐지: 에서 열이 감지되었습니다."}));

    // The reply's status decides, not the skill sent; the text is still the sent skill's own.
    LoadTexts({{"Skill_Name/2504", "함정 탐지"},
               {"Concept/Map_Name/HARBOR", "항구"},
               {"Concept/Map_Name/FACTORY", "공장"},
               {"actionlog/skill_field/2004", "탐지 {0}"}});
    lines.clear();
    logger.MakeFieldSkillLog(result, kTrapScan, false);
    EXPECT_EQ(lines, std::vector<std::string>{"탐지 " + areas});
    EXPECT_TRUE(logger.p_actionLogs().Empty());
}

// An opened map gives kTrapScan a success line, but 9999 has no row in the skill table, so nothing
// is written at once and nothing is kept for the flush.
TEST_F(FieldSkillLogTest, ASkillTheTableLacksGivesNoLine)
{
    M::UseFieldSkillResult result;
    result.openMap = true;
    PassiveAndFieldSkillActionLogger logger;
    logger.MakeFieldSkillLog(result, 9999, false);
    logger.FlushAll();
    EXPECT_TRUE(lines.empty());
}

} // namespace
