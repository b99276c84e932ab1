/*
 * Composes the sentence that explains a death. The message type and death type select a text
 * template, which a more specific one for the skill or animal may replace. The names of the dead,
 * the killer, the weapon and the skill are then filled in, and Korean particles are adjusted last.
 * The work happens in GetDeadReasonString; the helpers above it just build the two parts of the
 * text key.
 */
#include "data/lookups/DeadReasonResultLookups.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/MonsterDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/KoreanParticles.h"
#include "model/records/MatchSeams.h"

#include <array>

namespace Varnholt::Model
{

namespace
{

using MsgType = DeadReasonResult::MsgType;
using Type = DeadReasonResult::Type;

// First part of the text key. A value outside the three cases gives an empty group.
std::string_view TextGroup(MsgType msgType)
{
    switch (msgType)
    {
    case MsgType::EnemyDied:
        return "enemy_dead";
    case MsgType::PlayerDied:
        return "player_dead";
    case MsgType::GameOverMessage:
        return "gameover";
    }
    return {};
}

// The member name in lower case ("BurnOut" is "burnout"); the number of a value without a name.
std::string TypeKey(Type type)
{
    std::string key;
    if (std::optional<std::string_view> name = engine::Enum<Type>::NameOf(type))
        key = std::string(*name);
    else
        key = std::to_string(engine::Enum<Type>::ToUnderlying(type));
    for (char& c : key)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return key;
}

} // namespace

std::string DeadReasonResultLookups::GetDeadReasonString(const DeadReasonResult& result, MsgType msgType,
                                                         std::string_view deadPlayer)
{
    const std::string_view group = TextGroup(msgType);
    // For the player's own death the name comes from the match contexts, and the deadPlayer
    // argument is ignored.
    const std::string deadName =
        msgType == MsgType::PlayerDied ? MatchSeams::Contexts().GetMyNickname() : std::string(deadPlayer);

    const std::string key = TypeKey(result.type);
    std::string text = LocalizationDB::DeadReason(group, key);
    // Deaths by a skill or an animal may have a sentence of their own for that skill or animal.
    if (result.type == Type::SkillDamage || result.type == Type::Monster)
    {
        const int32_t which = result.type == Type::SkillDamage ? result.skillId : result.killerMonsterClass;
        // Extends the general key with the id, so skill 15 looks up "skilldamage_15". An empty
        // result means there is no such sentence, and the general one stays.
        std::string specific = LocalizationDB::DeadReason(group, key + "_" + std::to_string(which));
        if (!specific.empty())
            text = std::move(specific);
    }

    // A monster class takes precedence over a nickname; with neither, a localized placeholder
    // stands in so the sentence still has a killer.
    std::string killer;
    if (result.killerMonsterClass != 0)
        killer = GameDB::TableOf(GameDB::monster).GetName(result.killerMonsterClass);
    else if (!result.killerNickName.empty())
        killer = result.killerNickName;
    else
        killer = LocalizationDB::Dynamic("누군가");

    const std::string weapon = result.item != 0 ? GameDB::TableOf(GameDB::item).GetItemName(result.item)
                                                : LocalizationDB::Dynamic("주먹");

    // Stays empty when no skill was involved; an id the table lacks gets a localized "unknown
    // skill" text instead.
    std::string skill;
    if (result.skillId != 0)
    {
        const SkillData* row = GameDB::TableOf(GameDB::skill).Find(result.skillId);
        skill = row != nullptr ? row->GetName() : LocalizationDB::Dynamic("알 수 없는 스킬");
    }

    // The order is a contract with the text table: {0} is the dead, {1} the killer, {2} the
    // weapon, {3} the skill. Reordering would swap names in the sentences.
    const std::array<engine::FormatArg, 4> args{deadName, killer, weapon, skill};
    std::string reason;
    std::optional<std::string> formatted = engine::TryFormatList(text, args, &reason);
    if (!formatted)
    {
        QeLogger::LogError("[DeadReasonResult.GetDeadReasonString] the text \"{0}\" does not format: {1}",
                           text, reason);
        // The raw template is returned so that a faulty text still shows something.
        return text;
    }
    // Must follow the formatting, because the right particle depends on the final sound of the
    // name inserted before it.
    return engine::FixKoreanParticles(*formatted);
}

} // namespace Varnholt::Model
