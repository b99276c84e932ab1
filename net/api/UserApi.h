#pragma once

#include "engine/json/Record.h"
#include "model/records/User.h"
#include "net/api/ApiEndpoint.h"
#include "net/api/AuthProvider.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class UserModifyModel;

// The user account endpoints.
class UserApi
{
public:
    // The account's identity: its number, the provider it is bound to (NONE for a guest), the
    // provider's account id and the e-mail address.
    struct UserIdentity
    {
        int64_t userNum = 0;
        AuthProvider authProvider = AuthProvider::NONE;
        std::string id;
        std::string email;
        VH_JSON_FRIEND_RECORD(UserIdentity, (userNum), (authProvider), (id), (email))
    };

    // One account found for an old sign-in.
    struct WholeNickname
    {
        std::string nickname;
        int64_t userNum = 0;
        std::optional<engine::json::Instant> lastLogin;
        VH_JSON_FRIEND_RECORD(WholeNickname, (nickname), (userNum), (lastLogin))
    };

    // The account after a change.
    struct ModifyResult
    {
        Varnholt::Model::User user;
        VH_JSON_FRIEND_RECORD(ModifyResult, (user))
    };

    static constexpr ApiEndpoint<ModifyResult> kModify{ApiMethod::POST, "/users/{0}"};

    // Sends the snapshot's eight settings under their long names ("receivePushMsg", "termsAgree",
    // "bgm", "soundEffect" as booleans; "lastword", "watchword", "appLanguageCode",
    // "voiceLanguageCode" as texts, null where the snapshot holds none).
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> modify(int64_t userNum,
                                                                            const UserModifyModel& user);
    // The body modify sends.
    [[nodiscard]] static engine::json::Value ModifyBody(const UserModifyModel& user);
    // Sends the signed-in player's settings unchanged, in the family's usual form; without a
    // signed-in player it logs and sends nothing.
    static void RequestModify(std::function<void(std::shared_ptr<ModifyResult>)> resCallback);
};
