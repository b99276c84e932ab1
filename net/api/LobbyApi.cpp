#include "net/api/LobbyApi.h"

#include "engine/json/Record.h"

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(LobbyApi::LobbyInitResult)
VH_JSON_RECORD_INSTANTIATE(LobbyApi::LobbyTutorialClearResult)
