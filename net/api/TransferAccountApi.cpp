#include "net/api/TransferAccountApi.h"

#include "engine/json/Record.h"

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(TransferAccountApi::CreateCodeNumberResult)
VH_JSON_RECORD_INSTANTIATE(TransferAccountApi::EnterCodeRequestResult)
VH_JSON_RECORD_INSTANTIATE(TransferAccountApi::SelectAccountRequestResult)
