#include "model/records/MatchingRecords.h"

#include "engine/json/Record.h"

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(MatchingParam)
VH_JSON_RECORD_INSTANTIATE(MatchingUser)
VH_JSON_RECORD_INSTANTIATE(MatchingResult)
VH_JSON_RECORD_INSTANTIATE(PrepareMatchingResult)
VH_JSON_RECORD_INSTANTIATE(MatchingBreakResult)

} // namespace Varnholt::Model
