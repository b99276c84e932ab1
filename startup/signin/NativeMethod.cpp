#include "startup/signin/NativeMethod.h"

#include "engine/json/Record.h"

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(NativeData_Serializable)
VH_JSON_RECORD_INSTANTIATE(NativeMethod_Serializable)
VH_JSON_RECORD_INSTANTIATE(NativeData)
VH_JSON_RECORD_INSTANTIATE(NativeMethod)
