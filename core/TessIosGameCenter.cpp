/*
 * Builds the identity record by moving the caller's strings in and reading the bundle identifier
 * from the current build; a default-constructed record leaves that identifier empty.
 */
#include "core/TessIosGameCenter.h"

#include "core/QeBuildIdentity.h"

TessIosGameCenter::VerificationSignature::VerificationSignature(std::string publicKeyUrl,
                                                                std::string signature, std::string salt,
                                                                std::string playerId, int64_t timestamp)
    : publicKeyUrl(std::move(publicKeyUrl)), signature(std::move(signature)), salt(std::move(salt)),
      playerId(std::move(playerId)), timestamp(timestamp), bundleId(QeBuildIdentity::Current().bundleId)
{
}
