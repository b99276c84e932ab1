#pragma once

#include <cstdint>
#include <string>

// Holder of the platform game service's identity proof, which the game-services sign-in token
// reports to the server.
class TessIosGameCenter
{
public:
    struct VerificationSignature
    {
        std::string publicKeyUrl;
        std::string signature;
        std::string salt;
        std::string playerId;
        int64_t timestamp = 0;
        // The application's bundle identifier (a build setting, QeBuildIdentity).
        std::string bundleId;

        VerificationSignature() = default;
        VerificationSignature(std::string publicKeyUrl, std::string signature, std::string salt,
                              std::string playerId, int64_t timestamp);
    };
};
