#include "net/api/RestApi.h"

#include "engine/json/Record.h"

// The one reading and writing of the records the header declares.
namespace Varnholt::Net::REST
{
namespace Tutorial
{

VH_JSON_RECORD_INSTANTIATE(Tutorial_Start)
VH_JSON_RECORD_INSTANTIATE(Tutorial_Clear)

} // namespace Tutorial
} // namespace Varnholt::Net::REST
namespace Varnholt::Net::REST
{

VH_JSON_RECORD_INSTANTIATE(Tutorial_List)

} // namespace Varnholt::Net::REST
