#include "model/records/ActionResult.h"

#include "engine/json/Record.h"

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(ActionResult)
VH_JSON_RECORD_INSTANTIATE(SearchResult)
VH_JSON_RECORD_INSTANTIATE(UseInventoryItemResult)
VH_JSON_RECORD_INSTANTIATE(UseFieldSkillResult)
VH_JSON_RECORD_INSTANTIATE(DamagedByUserAttack)

} // namespace Varnholt::Model
