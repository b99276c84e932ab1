/*
 * Builds the announcement lines for two kinds of match result. Both pick a text key from the
 * message, gather names from the item, monster, field and other sources, and fill the localised
 * text. SpecialtyEffects formats seven arguments itself so that it can log failures and fix Korean
 * particles, whereas GameInfoResult chooses one argument by type and leaves formatting to
 * LocalizationDB.
 */
#include "data/lookups/MatchAnnouncementsLookups.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/MonsterDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/KoreanParticles.h"
#include "model/records/MatchEnumExtensions.h"
#include "model/records/MatchSeams.h"

#include <array>
#include <cmath>

namespace Varnholt::Model
{

namespace
{

// Puts the separator before every name but the first: "A" and "B" give "A, B", one name stands
// alone, and an empty list gives the empty string.
std::string JoinNames(const std::vector<std::string>& names)
{
    std::string joined;
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (i > 0)
            joined += ", ";
        joined += names[i];
    }
    return joined;
}

} // namespace

// ---- SpecialtyEffects ----

std::string SpecialtyEffectsLookups::GetActionLog(const SpecialtyEffects& effects)
{
    if (effects.skipLog)
    {
        QeLogger::Debug("[SpecialtyEffects.GetActionLog] skipLog is true || skillId = {0}", effects.skillId);
        return std::string();
    }

    // Code 0 means no item and skips the table, so {4} is blank instead of the empty row's
    // coloured name.
    const std::string itemName =
        effects.itemCode == 0 ? std::string()
                              : GameDB::TableOf(GameDB::item).Find(effects.itemCode).GetItemColorName();
    const SkillData* row = GameDB::TableOf(GameDB::skill).Find(effects.skillId);
    // The key uses the id stored in the found row, and falls back to the id in the message when
    // the skill has no row, so a text can still be found for it.
    const int32_t shownSkillId = row != nullptr ? row->skillId : effects.skillId;

    // An extension is told apart by its parameter as well: skill 12 with parameter 3 looks up
    // "ExtensionActionLog_12_3".
    std::string key;
    if (effects.extension)
        key = engine::Format("ExtensionActionLog_{0}_{1}", shownSkillId, effects.extensionParam);
    else
        key = engine::Format("외부스킬발동_{0}", shownSkillId);
    const std::string text = LocalizationDB::IgnoreDynamic(key);
    if (text.empty())
    {
        if (effects.extension)
            QeLogger::Debug(
                "[StatusEffectStatus.GetExtensionActionLog] extensionKey is Null. Failed Localization "
                "|| Missing Key = {0}",
                key);
        else
            QeLogger::Debug(
                "[StatusEffectStatus.GetActionLog] Key is Null. Failed Localization || Missing Key = {0}",
                key);
        return std::string();
    }

    // The order is a contract with the localised texts, whose placeholders refer to these
    // positions. A new argument belongs at the end, because inserting one earlier would shift what
    // existing texts show.
    const std::array<engine::FormatArg, 7> args{
        effects.enemyNickname,
        static_cast<int64_t>(std::floor(effects.damage)),
        GameDB::TableOf(GameDB::fieldType).GetFieldName(effects.fieldType),
        effects.percent,
        itemName,
        effects.stackCount,
        GameDB::TableOf(GameDB::monster).GetName(effects.monsterClass),
    };
    std::string reason;
    // A malformed text is reported through the empty optional and the reason, so the line can
    // still be shown raw.
    std::optional<std::string> formatted = engine::TryFormatList(text, args, &reason);
    if (!formatted)
    {
        QeLogger::LogError("[SpecialtyEffects.GetActionLog] the text \"{0}\" does not format: {1}", text,
                           reason);
        return text;
    }
    // Particles can only be settled now, because the right form depends on the final sound of the
    // name just inserted.
    return engine::FixKoreanParticles(*formatted);
}

// ---- GameInfoResult ----

std::string GameInfoResultLookups::GetLabel(const GameInfoResult& result)
{
    // Types without a key leave here, before any table or match context is touched.
    const std::string key = GameInfoResult::GetTextKey(result.gameInfoType);
    if (key.empty())
        return std::string();

    engine::FormatArg argument;
    switch (result.gameInfoType)
    {
    case GameInfoType::RANDOM_ITEM_DROP:
    {
        std::vector<std::string> names;
        const ItemDB& items = GameDB::TableOf(GameDB::item);
        // An absent list counts as an empty one, leaving an empty argument; the announcement is
        // still produced.
        for (int32_t code : result.itemIDList.value_or(std::vector<int32_t>{}))
            names.push_back(items.Find(code).GetItemColorName());
        argument = JoinNames(names);
        break;
    }
    case GameInfoType::MONSTER_APPEAR:
    case GameInfoType::MONSTER_DEAD:
    case GameInfoType::MONSTER_REGEN:
    {
        std::vector<std::string> names;
        const MonsterDB& monsters = GameDB::TableOf(GameDB::monster);
        const PlayMode playMode = MatchSeams::Contexts().GetPlayMode();
        for (int32_t monsterClass : result.monsterList.value_or(std::vector<int32_t>{}))
        {
            // The row depends on the play mode as well as the class, so the same class may resolve
            // differently between modes. If every class is skipped, the argument is the empty
            // string.
            if (const MonsterData* row = monsters.Find(monsterClass, playMode))
                names.push_back(row->GetName());
        }
        argument = JoinNames(names);
        break;
    }
    case GameInfoType::MASTERY_ARRIVE:
        argument = VeteranGradeExtension::GetColorName(result.veteranGrade);
        break;
    // Every remaining type that has a key receives the level, so a new type needing another
    // argument must get its own case.
    default:
        argument = result.level;
        break;
    }
    // StringFormat logs a text that does not format and answers it unformatted.
    return LocalizationDB::StringFormat(key, argument);
}

} // namespace Varnholt::Model
