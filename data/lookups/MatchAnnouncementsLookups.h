#pragma once

#include "model/records/MatchAnnouncements.h"

#include <string>

namespace Varnholt::Model
{

// The lines of text two match messages become. The texts are keys of the localised table; item,
// animal and map-area rows are looked up on every call, a missing row gives an empty name. A text
// that does not format is logged and answered unformatted. Main thread only.

struct SpecialtyEffectsLookups
{
    // The action-log line: the text of "외부스킬발동_{id}" (or the extension key) looked up without
    // the missing-key fallback, with {0} the nickname, {1} the damage rounded down, {2} the area's
    // name, {3} the percentage, {4} the item's coloured name, {5} the stacks, {6} the animal's name;
    // the empty text when skipLog is set or the key has no text.
    static std::string GetActionLog(const SpecialtyEffects& effects);
};

struct GameInfoResultLookups
{
    // The announcement: the key's text with one argument, through the Korean particle fixer. The
    // argument is the coloured item names (a code without a row gives the empty row's coloured
    // name), the animal names under the match's play mode (classes without a row skipped), each
    // joined by ", "; the coloured grade name; or the level. The empty text for NONE and any other
    // type.
    static std::string GetLabel(const GameInfoResult& result);
};

} // namespace Varnholt::Model
