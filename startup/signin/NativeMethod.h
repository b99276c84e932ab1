#pragma once

#include "engine/json/RecordInfo.h"

#include <string>

// The records in which the partner's sign-in messages travel: the short-keyed twins are what the
// partner bridge writes, the long-named records what it reads back (each field from the short key
// in the same place of its twin).

struct NativeData_Serializable
{
    std::string uin; // the partner's channel user id
    std::string tkn; // the partner's access token
    std::string unm; // user name
    std::string aid; // product code
    std::string cid; // channel id
};
VH_JSON_RECORD(NativeData_Serializable, (uin), (tkn), (unm), (aid), (cid))
VH_JSON_RECORD_EXTERN(NativeData_Serializable)

struct NativeMethod_Serializable
{
    // The message name: "LoginSuccess" or "SwitchSuccess".
    std::string mtd;
    NativeData_Serializable dt;
};
VH_JSON_RECORD(NativeMethod_Serializable, (mtd), (dt))
VH_JSON_RECORD_EXTERN(NativeMethod_Serializable)

struct NativeData
{
    std::string uniqueNum;
    std::string token;
    std::string userName;
    std::string appId;
    std::string channelId;
};
VH_JSON_RECORD(NativeData, (uniqueNum, "uin"), (token, "tkn"), (userName, "unm"), (appId, "aid"),
               (channelId, "cid"))
VH_JSON_RECORD_EXTERN(NativeData)

struct NativeMethod
{
    std::string method;
    NativeData data;
};
VH_JSON_RECORD(NativeMethod, (method, "mtd"), (data, "dt"))
VH_JSON_RECORD_EXTERN(NativeMethod)
