#include "model/records/TaskSummary.h"

#include "engine/json/Record.h"

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(TaskSummary)

} // namespace Varnholt::Model
