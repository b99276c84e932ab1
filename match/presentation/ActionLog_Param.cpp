/*
 * Packs the eight separate fields into one array for formatting.
 */
#include "match/presentation/ActionLog_Param.h"

std::array<engine::FormatArg, ActionLog_Param::kCount> ActionLog_Param::GetParams() const
{
    return {param0, param1, param2, param3, param4, param5, param6, param7};
}
