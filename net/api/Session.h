#pragma once

#include "core/BuildPlatform.h"
#include "core/OsType.h"
#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"
#include "net/api/AuthProvider.h"

#include <cstdint>
#include <optional>
#include <string>

// The store a build sells through; 10 is a web payment service's market.
VH_ENUM(Market, int32_t, NONE = 0, APP_STORE = 1, GOOGLE = 2, STEAM = 6, VEXA = 8, WEB_PAYMENT = 10)

// Who is calling: the record behind the session header (Base64 of its JSON, keys in this order).
struct Session
{
    int32_t shardNum = 0;
    AuthProvider authProvider = AuthProvider::NONE;
    BuildPlatform buildPlatform = BuildPlatform::PELLOMAR;
    OsType osType = OsType::NONE;
    std::string osVersion = "1.0.0";
    std::string appVersion;
    bool guest = false;
    std::optional<std::string> sessionKey;
    std::string deviceLanguageCode;
    std::string appLanguageCode;
    Market market = Market::GOOGLE;
    std::string attribution = "GOOGLE";
    std::string deviceLocationCode;

    // A session of this build and device with the given shard and key; the provider stays NONE.
    [[nodiscard]] static Session Create(int32_t shardNum, std::optional<std::string> sessionKey);
    // Stores the provider; WECHAT and QQ sign in through the web payment market.
    void setAuthProvider(AuthProvider provider);
    // The third blank-separated word of an operating-system description of more than two words,
    // else "1.0.0".
    [[nodiscard]] static std::string OsVersionOf(const std::string& description);
};
VH_JSON_RECORD(Session, (shardNum, "snm"), (authProvider, "atp"), (buildPlatform, "bpf"), (osType, "otp"),
               (osVersion, "ovs"), (appVersion, "avs"), (guest, "gst"), (sessionKey, "snk"),
               (deviceLanguageCode, "dlc"), (appLanguageCode, "alc"), (market, "mkt"), (attribution, "atb"),
               (deviceLocationCode, "dloc"))
VH_JSON_RECORD_EXTERN(Session)
