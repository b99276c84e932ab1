#pragma once

#include "model/records/DeadReasonResult.h"

#include <string>
#include <string_view>

namespace Varnholt::Model
{

// The sentence that tells a death. The sentences are texts of the localised table under
// "dead_reason/{group}/{type}"; item, skill and animal rows are looked up on every call, and a
// missing row gives a fallback name, never a failure. Main thread only.
struct DeadReasonResultLookups
{
    // The sentence for the reader: "{0}" the dead player (for PlayerDied always the player's own
    // nickname from the match contexts, whatever is passed), "{1}" the killer, "{2}" the weapon,
    // "{3}" the skill, then the Korean particles fitted. A text that does not format is logged and
    // answered as it is; a message type outside the enumeration reads the group "".
    static std::string GetDeadReasonString(const DeadReasonResult& result, DeadReasonResult::MsgType msgType,
                                           std::string_view deadPlayer);
};

} // namespace Varnholt::Model
