/*
 * Holds the one instantiation of the JSON record code that the header declares extern.
 */
#include "devtools/OperatorRequests.h"

#include "engine/json/Record.h"

VH_JSON_RECORD_INSTANTIATE(OperatorRequests::OnClickAdminLeagueResult)
VH_JSON_RECORD_INSTANTIATE(OperatorRequests::OnClickAdminHideLeagueResult)
VH_JSON_RECORD_INSTANTIATE(OperatorRequests::OnClickAdminResult)
