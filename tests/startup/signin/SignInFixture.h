#pragma once

#include "core/QeUserConfig.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/SignInServices.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "net/api/ApiConstants.h"
#include "services/QeGameManager.h"
#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"
#include "startup/signin/QeVexaManager.h"
#include "support/TestWorld.h"

#include <optional>
#include <string>

// A fresh world on the virtual clock with fake platform and sign-in services, a captured log, and
// the sign-in state of a new run: no partner sign-in, no network session, no launch arguments.
class SignInFixture : public engine::EngineFixture
{
protected:
    static constexpr const char* kDeviceId = "5f0c2a4e-9b1d-4e77-8a3c-2d6b1e9f4a70";

    SignInFixture()
    {
        Forget();
        services.Device().SetDeviceUniqueId(kDeviceId);
        ApiHostSettings hosts;
        hosts.anonymousEmail = "nobody@example.test";
        ApiConstants::Configure(hosts, [] { return std::string("KR"); });
    }
    ~SignInFixture() override { Forget(); }

    // What a token callback reported.
    struct Report
    {
        std::optional<std::string> error;
        AuthProvider provider = AuthProvider::NONE;
        std::shared_ptr<const QeAuthToken> token;
    };
    // A callback that keeps every report in `reports`.
    AuthTokenAcquirer::AuthTokenCallback Recorder()
    {
        return [this](const std::optional<std::string>& error, AuthProvider provider,
                      const std::shared_ptr<const QeAuthToken>& token) {
            reports.push_back({error, provider, token});
        };
    }

    // True when no captured log line contains the text.
    bool NeverLogged(const std::string& secret) const
    {
        for (const engine::LogRecord& record : logs->Records())
            if (record.text.find(secret) != std::string::npos)
                return false;
        return true;
    }

    engine::ScopedFakeServices services{3};
    engine::ScopedFakeSignInServices signIn;
    std::vector<Report> reports;

private:
    static void Forget()
    {
        ApiConstants::ResetForTests();
        QeNetworkManager::ResetInstanceForTests();
        QeVexaManager::ResetInstanceForTests();
        QeUserConfig::ResetInstanceForTests();
        QeGameManager::ResetInstanceForTests();
        QeAuthTokenAcquirer_Halvane_Handler::ResetStaticsForTests();
    }
};
