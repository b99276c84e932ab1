#include "model/records/PlayMode.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextAsset.h"
#include "match/Ingame.h"
#include "model/records/PlayMode.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PassiveAndFieldSkillActionLogger.h"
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
        data.fieldType = 2;
        Ingame::Init(data);
        token = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [this](AllLogType, std::string line, std::string) { lines.push_back(std::move(line)); });
        detection.id = 2009;
        detection.skillId = 2009;
    }
    void TearDown() override
    {
        token = engine::Subscription();
        Ingame::inst.reset();
        LocalizationDB::ResetForTests();
        EngineFixture::TearDown();
    }
    static void LoadTexts(const std::vector<std::pair<std::string, std::string>>& rows)
    {
        LocalizationDB::ResetForTests();
        std::string table;
        for (const auto& [key, text] : rows)
        {
            table += key;
            for (int column = 0; column < 15; ++column)
                table += "\xE2\x94\x83" + text;
            table += "\n";
        }
        LocalizationDB::StartTextLoad(
            std::make_shared<engine::TextAsset>("StartText.txt", std::vector<uint8_t>(table.begin(), table.end())));
    }
    static std::string Grey(const std::string& text) { return "[C9C9C9]" + text + "[-]"; }

    SkillData detection;
    std::vector<std::string> lines;
    engine::Subscription token;
};

TEST_F(SkillActionLoggerTest, ADetectionLineByWhatWasFound)
{
    M::EnemyInformationNoti one;
    one.enemyInformation.emplace();
    one.enemyInformation->userNickname = "Ash";
    M::EnemyInformationNoti many;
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
        logger.FlushAll();
        EXPECT_EQ(lines.size(), 1u) << "nothing kept, nothing written";
    }
}

TEST_F(SkillActionLoggerTest, TheFirstLineOfASequenceWinsAndLinesJoinInOneEntry)
{
    PassiveAndFieldSkillActionLogger logger;
    PassiveAndFieldSkillActionLogger::Params first;
    first[0] = "A";
    PassiveAndFieldSkillActionLogger::Params second;
    second[0] = "B";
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

} // namespace
