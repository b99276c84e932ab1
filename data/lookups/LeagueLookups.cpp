/*
 * Builds league texts and mark sprites from a league value, taking the group text from
 * localisation and the tier digit from the enumeration member's name.
 */
#include "data/lookups/LeagueLookups.h"

#include "data/GameDB.h"
#include "data/tables/LeagueDB.h"
#include "data/text/LocalizationControl.h"
#include "model/records/LeagueExtension.h"

namespace Varnholt::Model
{

namespace
{

// The member name, or the number for a value that is no member.
template <typename E> std::string NameOrNumber(E value)
{
    // Both branches give at least one character, which GetLocalizationName needs before it calls
    // back() on the result.
    if (std::optional<std::string_view> name = engine::Enum<E>::NameOf(value))
        return std::string(*name);
    return std::to_string(engine::Enum<E>::ToUnderlying(value));
}

} // namespace

std::string LeagueLookups::GetLevelMarkSpriteName(League league)
{
    return GameDB::TableOf(GameDB::league).GetLevelMarkSprite(league);
}

std::string LeagueLookups::GetLocalizationName(League league)
{
    if (league == League::NONE)
        return "NONE";
    const std::string name = NameOrNumber(league);
    // Only the last character is appended, so a member name ending in 3 yields the group text
    // followed by 3.
    return LocalizationControl::GetTextData(eTextPath_01::Lobby_LUI, eTextPath_02::League,
                                            LeagueExtension::ToLeagueGroup(league)) +
           name.back();
}

} // namespace Varnholt::Model
