/*
 * Builds the POST requests for the old-account check and for creating a transfer code; the
 * header's endpoints supply path, answer type and masked names.
 */
#include "net/api/TransferAccountApi.h"

#include "engine/json/Record.h"
#include "net/http/HttpRequestData.h"

std::shared_ptr<Morwick::Http::HttpRequest>
TransferAccountApi::oldAuthCheckLogin(const std::string& encryptedUserNum, const std::string& machineNum)
{
    engine::json::Value body = engine::json::Value::object();
    // These key names also stand in kOldAuthSecrets. Renaming one here alone would leave its value
    // out of the masked names.
    body["encryptedUserNum"] = encryptedUserNum;
    body["machineNum"] = machineNum;
    return kOldAuthCheckLogin.Send({}, std::move(body));
}

std::shared_ptr<Morwick::Http::HttpRequest> TransferAccountApi::oldAuthCheck(AuthProvider authProvider,
                                                                             const QeAuthToken& token)
{
    // The 0 is sent as the user number.
    return kOldAuthCheck.Send({}, UserApi::AuthenticateBody(authProvider, token, 0));
}

std::shared_ptr<Morwick::Http::HttpRequest> TransferAccountApi::create(const UserApi::UserIdentity& identity)
{
    // The user number goes out twice, in the path and inside the identity body, both from the same
    // record.
    return kCreate.Send({identity.userNum}, engine::json::Write(identity));
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(TransferAccountApi::CreateCodeNumberResult)
VH_JSON_RECORD_INSTANTIATE(TransferAccountApi::EnterCodeRequestResult)
VH_JSON_RECORD_INSTANTIATE(TransferAccountApi::SelectAccountRequestResult)
