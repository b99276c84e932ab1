/*
 * Builds text keys for league groups and borders from their enumeration names and looks them up
 * under the lobby's league texts.
 */
#include "data/text/lookups/LeagueTextLookups.h"

#include "data/text/LocalizationControl.h"
#include "data/text/LocalizationDB.h"

namespace Varnholt::Model
{

namespace
{

// The member name, or the number for a value that is no member.
template <typename E> std::string NameOrNumber(E value)
{
    if (std::optional<std::string_view> name = engine::Enum<E>::NameOf(value))
        return std::string(*name);
    return std::to_string(engine::Enum<E>::ToUnderlying(value));
}

} // namespace

std::string LeagueTypeDetailLookups::GetLocalizationName(LeagueTypeDetail detail)
{
    // NONE is answered with this fixed word, without a lookup, so it reads the same in every
    // language.
    if (detail == LeagueTypeDetail::NONE)
        return "NONE";
    return LocalizationControl::GetTextData(eTextPath_01::Lobby_LUI, eTextPath_02::League,
                                            NameOrNumber(detail));
}

std::string LeagueBorderLookups::GetName(LeagueBorder border)
{
    return LocalizationDB::Dynamic("Lobby_LUI/League/" + NameOrNumber(border));
}

} // namespace Varnholt::Model
