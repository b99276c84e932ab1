#pragma once

#include "engine/json/Record.h"
#include "net/api/AuthProvider.h"

#include <cstdint>
#include <optional>
#include <string>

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
};
