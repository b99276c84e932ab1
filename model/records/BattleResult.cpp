#include "model/records/BattleResult.h"

#include "engine/json/Record.h"

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(BattleResult)

} // namespace Varnholt::Model
