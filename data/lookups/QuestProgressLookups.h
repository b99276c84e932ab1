#pragma once

#include "model/records/QuestProgress.h"

namespace Varnholt::Model
{

struct QuestProgressLookups
{
    // A pass quest (renewal type 100 or 101) that only a paid pass may receive, by its row of the
    // quest table; a quest without a row is not one.
    static bool IsPaidIpassQuest(const QuestProgress& quest);
};

} // namespace Varnholt::Model
