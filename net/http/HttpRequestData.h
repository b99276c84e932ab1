#pragma once

#include "engine/json/Json.h"
#include "net/http/HttpFwd.h"
#include "net/http/KeyValueList.h"

// HttpRequestData (HttpFwd.h) with the definitions of its alternatives, for the units that build
// a body or look into one.
