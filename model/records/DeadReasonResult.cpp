#include "model/records/DeadReasonResult.h"

#include "engine/json/Record.h"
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

std::string_view TextGroup(DeadReasonResult::MsgType msgType)
{
    switch (msgType)
    {
    case DeadReasonResult::MsgType::EnemyDied:
        return "enemy_dead";
    case DeadReasonResult::MsgType::PlayerDied:
        return "player_dead";
    case DeadReasonResult::MsgType::GameOverMessage:
        return "gameover";
    }
    return {};
}

// The member name in lower case ("BurnOut" is "burnout"); the number of a value without a name.
std::string TypeKey(DeadReasonResult::Type type)
{
    std::string key;
    if (std::optional<std::string_view> name = engine::Enum<DeadReasonResult::Type>::NameOf(type))
        key = std::string(*name);
    else
        key = std::to_string(engine::Enum<DeadReasonResult::Type>::ToUnderlying(type));
    for (char& c : key)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return key;
}

} // namespace

std::string DeadReasonResult::GetDeadReasonString(MsgType msgType, std::string_view deadPlayer) const
{
    const std::string_view group = TextGroup(msgType);
    const std::string deadName =
        msgType == MsgType::PlayerDied ? MatchSeams::Contexts().GetMyNickname() : std::string(deadPlayer);

    const std::string key = TypeKey(type);
    std::string text = LocalizationDB::DeadReason(group, key);
    // Deaths by a skill or an animal may have a sentence of their own for that skill or animal.
    if (type == Type::SkillDamage || type == Type::Monster)
    {
        const int32_t which = type == Type::SkillDamage ? skillId : killerMonsterClass;
        std::string specific = LocalizationDB::DeadReason(group, key + "_" + std::to_string(which));
        if (!specific.empty())
            text = std::move(specific);
    }

    std::string killer;
    if (killerMonsterClass != 0)
        killer = GameDB::TableOf(GameDB::monster).GetName(killerMonsterClass);
    else if (!killerNickName.empty())
        killer = killerNickName;
    else
        killer = LocalizationDB::Dynamic("누군가");

    const std::string weapon =
        item != 0 ? GameDB::TableOf(GameDB::item).GetItemName(item) : LocalizationDB::Dynamic("주먹");

    std::string skill;
    if (skillId != 0)
    {
        const SkillData* row = GameDB::TableOf(GameDB::skill).Find(skillId);
        skill = row != nullptr ? row->GetName() : LocalizationDB::Dynamic("알 수 없는 스킬");
    }

    const std::array<engine::FormatArg, 4> args{deadName, killer, weapon, skill};
    std::string reason;
    std::optional<std::string> formatted = engine::TryFormatList(text, args, &reason);
    if (!formatted)
    {
        QeLogger::LogError("[DeadReasonResult.GetDeadReasonString] the text \"{0}\" does not format: {1}",
                           text, reason);
        return text;
    }
    return engine::FixKoreanParticles(*formatted);
}

std::string DeadReasonResult::GetDeadReasonObserver(Type type)
{
    switch (type)
    {
    case Type::BurnOut:
        return "observer_log_002";
    case Type::Trap:
        return "observer_log_015";
    case Type::RestrictedField:
        return "observer_log_004";
    case Type::Wound:
        return "observer_log_016";
    case Type::HackingFailed:
        return "observer_log_017";
    case Type::NoAction:
        return "observer_log_018";
    case Type::GiveUp:
        return "observer_log_003";
    default:
        return std::string();
    }
}

bool DeadReasonResult::IsDeadAlone() const
{
    const int32_t value = engine::Enum<Type>::ToUnderlying(type);
    return value >= 0 && value <= 8 && type != Type::Damage;
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(DeadReasonResult)
VH_JSON_RECORD_INSTANTIATE(DeathInformation)
VH_JSON_RECORD_INSTANTIATE(DeathInfoClass)

} // namespace Varnholt::Model
