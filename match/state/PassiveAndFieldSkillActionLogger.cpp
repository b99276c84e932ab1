/*
 * Turns skill results into action-log text: the Make methods fill an ActionLog_Param, choose a
 * text key and either send the line at once or keep it in actionLogs. Kept lines are looked up,
 * formatted and coloured when they are added, not when they are flushed. They stay unseen until
 * FlushAll joins them into one entry, and until then they block further lines of the same
 * sequence.
 */
#include "match/state/PassiveAndFieldSkillActionLogger.h"

#include "core/QeLogger.h"
#include "core/Skill.h"
#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "match/Ingame.h"
#include "match/presentation/ActionLog_Param.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/ActionResult.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/FieldType.h"
#include "model/records/FightInfo.h"

#include <exception>
#include <optional>
#include <span>
#include <vector>

namespace M = Varnholt::Model;

namespace
{
// The text formatted with the arguments; a text that does not format is logged and used as it is.
std::string FormatLine(const std::string& format, std::span<const engine::FormatArg> args,
                       std::string_view key)
{
    try
    {
        return engine::FormatList(format, args);
    }
    catch (const std::exception& failure)
    {
        QeLogger::LogError("[PassiveAndFieldSkillActionLogger] the line of {0} does not format: {1}", key,
                           failure.what());
        // The raw text goes on to the log with its placeholders unfilled, so the entry is not
        // lost.
        return format;
    }
}

// Without a match root there is no event manager to take the text, and it is dropped silently.
void SendLine(const std::string& text)
{
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().MakeActionLog(AllLogType::LOG, text, "");
}

// Area 0 gives an empty name without a table lookup.
std::string AreaName(int32_t area)
{
    return area == 0 ? std::string() : LocalizationDB::FieldName(static_cast<FieldType>(area));
}

std::string CurrentAreaName()
{
    if (Ingame::inst == nullptr)
        return std::string();
    return AreaName(Ingame::inst->player().currentFieldType);
}

// The names of the areas in their order, each through `dress`, joined by the separator.
template <typename Dress>
std::string AreaNames(const std::vector<int32_t>& areas, std::string_view separator, Dress dress)
{
    std::string names;
    for (size_t index = 0; index < areas.size(); ++index)
    {
        // The separator follows the position, not whether names is still empty, so an unnamed area
        // keeps its place: "" and "B" joined by "," give ",B".
        if (index > 0)
            names += separator;
        names += dress(AreaName(areas[index]));
    }
    return names;
}

// Skill 12 with Ended gives "12_Ended". The enumerator's name is part of the text key, so renaming
// one cuts it off from its texts.
std::string KeyOf(int32_t skillId, SkillResultType result)
{
    return std::to_string(skillId) + "_" + std::string(engine::Enum<SkillResultType>::Name(result));
}
} // namespace

void PassiveAndFieldSkillActionLogger::MakeFieldSkillLog(const M::UseFieldSkillResult& result,
                                                         int32_t activeSkillId, bool /*isRobotInstalled*/)
{
    const SkillData* data = GameDB::TableOf(GameDB::skill).Find(activeSkillId);
    if (data == nullptr)
    {
        QeLogger::LogError("[PassiveAndFieldSkillActionLogger] no skill {0}: its use has no line",
                           activeSkillId);
        return;
    }
    ActionLog_Param param;
    param.param0 = data->GetName();
    // The text keys use this id; activeSkillId serves to find the row and to report a missing one.
    const int32_t uiSkillId = data->UISkillId();

    // An empty enemy list means the skill looked and found nobody, whatever else it did.
    const bool acted = result.openMap || result.trapExists || result.fieldSkillResult;
    const bool foundSomeone = !result.enemyInformations || !result.enemyInformations->empty();
    // Success needs a reported effect and no empty enemy list. With trapExists set, an absent list
    // gives "_Success" and an empty one "_Failed".
    const std::string key =
        KeyOf(uiSkillId, acted && foundSomeone ? SkillResultType::Success : SkillResultType::Failed);

    // The area names ({3}); none set by the traps' and the enemies' cases.
    std::optional<std::string> areas;
    // The first case that applies wins: a reply with both traps and enemies names the traps and
    // leaves {6} unfilled.
    if (result.trapList && !result.trapList->empty())
    {
        const ItemDB& items = GameDB::TableOf(GameDB::item);
        std::string traps;
        for (int32_t trap : *result.trapList)
        {
            if (!traps.empty())
                traps += ", ";
            traps += items.GetColorItemName(trap);
        }
        param.param2 = std::move(traps);
    }
    else if (!result.superEyeResult.Empty())
    {
        // Areas are taken in the map's order without removing repeats, so two entries in one area
        // name it twice.
        std::vector<int32_t> seen;
        seen.reserve(result.superEyeResult.Size());
        for (const auto& [entry, area] : result.superEyeResult)
            seen.push_back(area);
        areas = AreaNames(seen, ",", [](const std::string& name) { return name; });
    }
    else if (result.enemyInformations)
    {
        if (result.enemyCount)
            param.param6 = *result.enemyCount;
    }
    else
    {
        areas = CurrentAreaName();
    }
    if (!areas)
        QeLogger::LogWarning("BattleActionLogger.UseSkillLog :: fieldData is null");
    param.param3 = areas.value_or(std::string());

    const std::string ownKey = std::to_string(uiSkillId);
    const std::string text = LocalizationDB::FindProgressiveData("actionlog", "skill_field", ownKey);
    // Tested before the empty-text fallback, so this skill keeps no line under UseField from here
    // and its outcome key goes unused.
    if (result.skillStatus &&
        result.skillStatus->skillId == static_cast<int32_t>(Skill::INFRARED_DETECT_TEAM))
    {
        const std::string areaList =
            AreaNames(result.fieldType.value_or(std::vector<int32_t>()), ", ",
                      [](const std::string& name)
                      { return M::ActionLog::MakeLogColor(M::ColorType::CharacterSkillName, name); });
        // The list is the line's only argument: without a text of its own the line is empty.
        const engine::FormatArg list[] = {engine::FormatArg(areaList)};
        SendLine(FormatLine(text, list, ownKey));
        return;
    }
    // Only now does the outcome key matter. If UseField already holds a line, this use adds
    // nothing.
    if (text.empty())
    {
        addUseSkillLog(M::FlushActionLogSequence::UseField, key, param);
        return;
    }
    SendLine(FormatLine(text, param.GetParams(), ownKey));
}

// The single enemy takes precedence over the list, so {1} and {6} are not filled together. Failed
// remains when there is no single enemy and the list is absent or empty.
void PassiveAndFieldSkillActionLogger::MakeDetectionLog(const M::EnemyInformationNoti& noti, const SkillData& data)
{
    ActionLog_Param param;
    param.param0 = data.GetName();
    SkillResultType result = SkillResultType::Failed;
    if (noti.enemyInformation)
    {
        param.param1 = noti.enemyInformation->userNickname;
        result = SkillResultType::Ended;
    }
    else if (noti.enemyInformations && !noti.enemyInformations->empty())
    {
        param.param6 = noti.enemyInformations->size();
        result = SkillResultType::Success;
    }
    param.param3 = CurrentAreaName();
    // The line waits for the flush in every case, and its key is built from the row's own id, not
    // from the UI id.
    addUseSkillLog(M::FlushActionLogSequence::UseField, KeyOf(data.id, result), param);
}

void PassiveAndFieldSkillActionLogger::addUseSkillLog(M::FlushActionLogSequence seq, std::string_view key,
                                                      const ActionLog_Param& param)
{
    // Leaving here also spares the table lookup and the formatting.
    if (actionLogs.Contains(seq))
        return;
    // UsePassive alone has its own group of texts; the other sequences share skill_field, which is
    // also where a passive without a text falls back to.
    const std::string subpath = seq == M::FlushActionLogSequence::UsePassive ? "skill_passive" : "skill_field";
    std::string format = LocalizationDB::FindProgressiveData("actionlog", subpath, key);
    if (format.empty())
    {
        // The general line; its key stands in when the table lacks it too.
        format = LocalizationDB::LoadText("actionlog/skill_field");
        if (format.empty())
            format = "actionlog/skill_field";
    }
    actionLogs.Set(
        seq, M::ActionLog::MakeLogColor(M::ColorType::Normal, FormatLine(format, param.GetParams(), key)));
}

void PassiveAndFieldSkillActionLogger::FlushAll()
{
    if (actionLogs.Empty())
        return;
    std::string joined;
    for (const auto& [seq, line] : actionLogs)
    {
        // Skipped before the separator is added, so an empty line leaves no blank row in the
        // entry.
        if (line.empty())
            continue;
        if (!joined.empty())
            joined += "\n";
        joined += line;
    }
    // Emptied before sending, so a line added while the entry is being written is kept for the
    // next flush instead of being wiped.
    actionLogs.Clear();
    SendLine(joined);
}
