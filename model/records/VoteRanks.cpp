#include "model/records/VoteRanks.h"

#include "engine/json/Record.h"

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(VoteCharacterRank)
VH_JSON_RECORD_INSTANTIATE(VoteCountRank)
VH_JSON_RECORD_INSTANTIATE(VoteStatistics)
VH_JSON_RECORD_INSTANTIATE(VoteUserRank)
VH_JSON_RECORD_INSTANTIATE(VoteResult)

} // namespace Varnholt::Model
