/*
 * Plain record of strings and user data whose member names are also its JSON keys.
 */
#pragma once

#include "engine/json/RecordInfo.h"
#include "net/api/UserApi.h"

#include <string>
#include <vector>

// The answer of the account-transfer step's old-account check.
struct OldAuthCheckResult
{
    UserApi::UserIdentity userIdentity;
    std::vector<UserApi::WholeNickname> wholeNicknameList;
    std::string halvaneDetail;
    std::string halvaneDownloadIos;
    std::string halvaneDownloadAndroid;
    std::string halvaneCs;
};
// Stands outside the struct and lists its members by hand: a new member must be added here too, or
// it is not read.
VH_JSON_RECORD(OldAuthCheckResult, (userIdentity), (wholeNicknameList), (halvaneDetail), (halvaneDownloadIos),
               (halvaneDownloadAndroid), (halvaneCs))
VH_JSON_RECORD_EXTERN(OldAuthCheckResult)
