#include "match/state/PassiveAndFieldSkillActionLogger.h"

#include "core/QeLogger.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "match/Ingame.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/FieldType.h"
#include "model/records/FightInfo.h"

#include <exception>
#include <vector>

namespace M = Varnholt::Model;

namespace
{
std::vector<engine::FormatArg> ArgsOf(const PassiveAndFieldSkillActionLogger::Params& param)
{
    std::vector<engine::FormatArg> args;
    args.reserve(param.size());
    for (const std::string& value : param)
        args.emplace_back(value);
    return args;
}

std::string CurrentAreaName()
{
    if (Ingame::inst == nullptr)
        return std::string();
    const int32_t area = Ingame::inst->player().currentFieldType;
    return area == 0 ? std::string() : LocalizationDB::FieldName(static_cast<FieldType>(area));
}
} // namespace

void PassiveAndFieldSkillActionLogger::MakeDetectionLog(const M::EnemyInformationNoti& noti, const SkillData& data)
{
    Params param;
    param[0] = data.GetName();
    SkillResultType result = SkillResultType::Failed;
    if (noti.enemyInformation)
    {
        param[1] = noti.enemyInformation->userNickname;
        result = SkillResultType::Ended;
    }
    else if (noti.enemyInformations && !noti.enemyInformations->empty())
    {
        param[6] = std::to_string(noti.enemyInformations->size());
        result = SkillResultType::Success;
    }
    param[3] = CurrentAreaName();
    const std::string key = std::to_string(data.id) + "_" + std::string(engine::Enum<SkillResultType>::Name(result));
    addUseSkillLog(M::FlushActionLogSequence::UseField, key, param);
}

void PassiveAndFieldSkillActionLogger::addUseSkillLog(M::FlushActionLogSequence seq, std::string_view key,
                                                      const Params& param)
{
    if (actionLogs.Contains(seq))
        return;
    const std::string subpath = seq == M::FlushActionLogSequence::UsePassive ? "skill_passive" : "skill_field";
    std::string format = LocalizationDB::FindProgressiveData("actionlog", subpath, key);
    if (format.empty())
    {
        // The general line; its key stands in when the table lacks it too.
        format = LocalizationDB::LoadText("actionlog/skill_field");
        if (format.empty())
            format = "actionlog/skill_field";
    }
    const std::vector<engine::FormatArg> args = ArgsOf(param);
    std::string text;
    try
    {
        text = engine::FormatList(format, args);
    }
    catch (const std::exception& failure)
    {
        QeLogger::LogError("[PassiveAndFieldSkillActionLogger] the line of {0} does not format: {1}", key,
                           failure.what());
        text = format;
    }
    actionLogs.Set(seq, M::ActionLog::MakeLogColor(M::ColorType::Normal, text));
}

void PassiveAndFieldSkillActionLogger::FlushAll()
{
    if (actionLogs.Empty())
        return;
    std::string joined;
    for (const auto& [seq, line] : actionLogs)
    {
        if (line.empty())
            continue;
        if (!joined.empty())
            joined += "\n";
        joined += line;
    }
    actionLogs.Clear();
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().MakeActionLog(AllLogType::LOG, joined, "");
}
