#pragma once

#include "net/api/ApiEndpoint.h"
#include "net/api/OldAuthCheckResult.h"
#include "net/api/UserApi.h"

#include <cstdint>
#include <memory>
#include <string>

// The check for an account of the older sign-in system, and the moving of an account between
// editions (builders only). The old-account bodies carry the device identifier, the sealed user
// number and token values, and a typed transfer code is a credential: all are masked in logs.
class TransferAccountApi
{
public:
    struct CreateCodeNumberResult
    {
        std::string validationCode;
        float validTimeLeft = 0; // seconds the code stays valid
        VH_JSON_FRIEND_RECORD(CreateCodeNumberResult, (validationCode), (validTimeLeft))
        VH_JSON_FRIEND_RECORD_EXTERN(CreateCodeNumberResult)
    };
    struct EnterCodeRequestResult
    {
        bool success = false;
        VH_JSON_FRIEND_RECORD(EnterCodeRequestResult, (success))
        VH_JSON_FRIEND_RECORD_EXTERN(EnterCodeRequestResult)
    };
    struct SelectAccountRequestResult
    {
        bool transferSuccess = false;
        VH_JSON_FRIEND_RECORD(SelectAccountRequestResult, (transferSuccess))
        VH_JSON_FRIEND_RECORD_EXTERN(SelectAccountRequestResult)
    };

    static constexpr std::string_view kOldAuthSecrets =
        "encryptedUserNum,machineNum,authorizationCode,authorizationParam,access_token,token,onetimeToken,"
        "signature,salt,publicKeyUrl,playerId,mobileinfo,account,accountid,id";

    static constexpr ApiEndpoint<OldAuthCheckResult> kOldAuthCheckLogin{
        ApiMethod::POST, "/oldAuthCheck/login", 0, kOldAuthSecrets};
    static constexpr ApiEndpoint<OldAuthCheckResult> kOldAuthCheck{ApiMethod::POST, "/oldAuthCheck", 0,
                                                                   kOldAuthSecrets};
    static constexpr ApiEndpoint<CreateCodeNumberResult> kCreate{
        ApiMethod::POST, "/transferAccount/create/{0}", 0, "id,email"};
    static constexpr ApiEndpoint<EnterCodeRequestResult> kEnter{ApiMethod::GET,
                                                                "/transferAccount/enter/{0}/{1}", 0b10};
    static constexpr ApiEndpoint<SelectAccountRequestResult> kConfirm{ApiMethod::GET,
                                                                      "/transferAccount/confirm/{0}/{1}"};

    // {"encryptedUserNum", "machineNum"}.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    oldAuthCheckLogin(const std::string& encryptedUserNum, const std::string& machineNum);
    // "authProvider" (its number), "userNum" 0, "machineNum", then every attribute of the token.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> oldAuthCheck(AuthProvider authProvider,
                                                                                  const QeAuthToken& token);
    // The identity record as the body: {"userNum", "authProvider" (number), "id", "email"}.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    create(const UserApi::UserIdentity& identity);
    // The typed code travels as one path segment.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> enter(int64_t userNum,
                                                                           const std::string& code)
    {
        return kEnter.Send({userNum, code});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> confirm(int64_t chosenUserNum,
                                                                             int64_t userNum)
    {
        return kConfirm.Send({chosenUserNum, userNum});
    }
};
