/*
 * Turns the type of a server announcement into a text key by a fixed table, without looking at the
 * items, monsters, grade or level the record carries.
 */
#include "model/records/MatchAnnouncements.h"

#include "engine/json/Record.h"

namespace Varnholt::Model
{

// ---- GameInfoResult ----

std::string GameInfoResult::GetTextKey(GameInfoType type)
{
    switch (type)
    {
    case GameInfoType::RANDOM_ITEM_DROP:
        return "announce_item_drop";
    case GameInfoType::MONSTER_APPEAR:
        return "announce_monster_appear";
    case GameInfoType::MONSTER_DEAD:
        return "announce_monster_dead";
    case GameInfoType::MONSTER_REGEN:
        return "announce_monster_regen";
    case GameInfoType::MASTERY_ARRIVE:
        return "announce_mastery_arrive";
    case GameInfoType::ARRIVE_LEVEL:
        return "announce_arrive_level";
    // A new GameInfoType member lands here and yields an empty key until it gets a case of its
    // own.
    default:
        return std::string();
    }
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(SpecialtyEffects)
VH_JSON_RECORD_INSTANTIATE(GameInfoResult)

} // namespace Varnholt::Model
