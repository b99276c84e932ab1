#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/reflect/Enum.h"

#include <cstdint>
#include <string>
#include <string_view>

class ActionLog_Param;
class SkillData;

namespace Varnholt::Model
{
struct EnemyInformationNoti;
struct UseFieldSkillResult;

// The slots of the skill logger: one line each until the next flush.
VH_ENUM(FlushActionLogSequence, int32_t, None = 0, Encounter = 1, Counter = 2, Status = 3, UsePassive = 4,
        UseField = 5, FieldResult = 6)
} // namespace Varnholt::Model

// How a skill's use turned out, as written into the log's text keys.
VH_ENUM(SkillResultType, int32_t, Success = 0, Failed = 1, Ended = 2)

// Collects the action-log lines of passive and area skills, at most one per sequence (the first
// wins until the flush), and writes them as one entry. Main thread only.
class PassiveAndFieldSkillActionLogger
{
public:
    // The line of one use of the field skill of that id (a row of the skill table), filed under the
    // skill's UI id: the traps found ({2}), else the areas an eye saw ({3}), else the number of
    // enemies found ({6}), else the player's area ({3}). The skill's own text is written at once;
    // without one the line is kept under UseField for the flush. The team infrared detection
    // writes its own text with the reply's areas at once (an empty line without that text).
    // isRobotInstalled is not read. A skill the table lacks is logged as an error and gives no line.
    void MakeFieldSkillLog(const Varnholt::Model::UseFieldSkillResult& result, int32_t activeSkillId,
                           bool isRobotInstalled);
    // The line of one detection by that skill row: the row's name, the one enemy found ({1},
    // Ended), the number found ({6}, Success) or none (Failed), and the player's area ({3}).
    void MakeDetectionLog(const Varnholt::Model::EnemyInformationNoti& noti, const SkillData& data);
    // Keeps the line of "actionlog/skill_field/{key}" ("skill_passive" for UsePassive), or of the
    // general "actionlog/skill_field" when that is missing, formatted and in the grey of ordinary
    // log text; nothing when the sequence holds a line already.
    void addUseSkillLog(Varnholt::Model::FlushActionLogSequence seq, std::string_view key,
                        const ActionLog_Param& param);
    // Writes the kept lines, in the order kept and empty ones left out, as one action-log entry
    // (one per line) and forgets them; nothing when none are kept.
    void FlushAll();

    [[nodiscard]] const engine::OrderedMap<Varnholt::Model::FlushActionLogSequence, std::string>& p_actionLogs() const
    {
        return actionLogs;
    }

private:
    engine::OrderedMap<Varnholt::Model::FlushActionLogSequence, std::string> actionLogs;
};
