/*
 * Gives a battle action error code as text: the enum member's name, or the decimal number when
 * there is none.
 */
#include "model/records/BattleActionErrorType.h"

namespace Varnholt::Model
{

std::string BattleActionErrorName(int32_t code)
{
    if (auto name = engine::Enum<BattleActionErrorType>::NameOf(static_cast<BattleActionErrorType>(code)))
        return std::string(*name);
    return std::to_string(code);
}

} // namespace Varnholt::Model
