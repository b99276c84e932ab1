// The out-of-line work of the API tests' fixture (net/api/ApiFixture.h). It lives with the shared
// test helpers because tests of several folders derive from the fixture.
#include "net/api/ApiFixture.h"

#include "data/text/LocalizationDB.h"
#include "engine/net/HttpTransport.h"
#include "lobby/matchmaking/NetworkSessionSeam.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/INetworkSession.h"
#include "net/http/HttpRequestFactory.h"
#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"
#include "support/ApiOnTestServer.h"

namespace api_test
{

void ApiFixture::SetUp()
{
    // Must come before UseApiOn: Forget resets ApiConstants, which would wipe the server address
    // set there.
    Forget();
    server().Reset();
    LocalizationDB::language = SupportLanguage::English;
    IApiErrorPresenter::Install(presenter);
    InstallNetworkSessionSeam();
    vhtest::UseApiOn(server());
}
void ApiFixture::TearDown()
{
    // The engine's teardown runs first, so whatever it destroys goes before the singletons are
    // reset.
    EngineFixture::TearDown();
    Forget();
    // Both are installed statically and would otherwise outlast the test.
    IApiErrorPresenter::Install(nullptr);
    INetworkSession::Install(nullptr);
}

int ApiFixture::Envelope(const std::string& path, nlohmann::json definition)
{
    // UseApiOn ends the server address in "/api", so a test passes "/shop" and the server is told
    // "/api/shop". A "path" already in the definition is overwritten; the caller's copy is
    // untouched, as it is taken by value.
    definition["path"] = "/api" + path;
    return server().Control("POST", "game/envelope", definition).at("id").get<int>();
}
std::vector<nlohmann::json> ApiFixture::Sessions()
{
    std::vector<nlohmann::json> out;
    const nlohmann::json answer = server().Control("GET", "game/sessions");
    for (const auto& entry : answer.at("sessions"))
        out.push_back(entry);
    return out;
}

// Runs on both sides of a test, so state left by tests outside this fixture is cleared too. Pooled
// connections are closed so that the next test opens its own.
void ApiFixture::Forget()
{
    Morwick::Http::HttpRequestFactory::ResetForTests();
    ApiConstants::ResetForTests();
    QePlayerInfo::ResetInstanceForTests();
    QeNetworkManager::ResetInstanceForTests();
    QeAuthTokenAcquirer_Halvane_Handler::p_authProvider = AuthProvider::NONE;
    engine::HttpTransport::ClosePooledConnections();
}

} // namespace api_test
