#include "model/records/PlayerInformation.h"

#include "engine/json/Record.h"

// The one reading and writing of the records the header declares.
namespace Varnholt::Model::Spectator
{

VH_JSON_RECORD_INSTANTIATE(PlayerInformation)

} // namespace Varnholt::Model::Spectator
