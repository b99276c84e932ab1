#include "model/records/UpdateInfoSet.h"

#include "engine/json/Record.h"

// The one reading and writing of the records the header declares.
namespace Varnholt::Model::Spectator
{

VH_JSON_RECORD_INSTANTIATE(UpdateInfoSet)

} // namespace Varnholt::Model::Spectator
