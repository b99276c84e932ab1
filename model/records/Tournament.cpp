#include "model/records/Tournament.h"

#include "engine/json/Record.h"

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(TournamentEnter)
VH_JSON_RECORD_INSTANTIATE(TournamentEntry)
VH_JSON_RECORD_INSTANTIATE(TournamentState)

} // namespace Varnholt::Model
