#include "ApiFixture.h"
#include "engine/json/Json.h"
#include "net/api/ApiConstants.h"
#include "net/api/ApiRequestHandler.h"
#include "net/api/BattleApi.h"
#include "net/api/QeAuthToken.h"
#include "net/api/UserApi.h"
#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace
{

class Token final : public QeAuthToken
{
public:
    explicit Token(engine::json::Value attributes) : _attributes(std::move(attributes)) {}
    std::string GetPlayerId() const override { return ""; }
    engine::json::Value GetAttributesMap() const override { return _attributes; }

private:
    engine::json::Value _attributes;
};

Token Guest(const std::string& deviceId)
{
    engine::json::Value attributes = engine::json::Value::object();
    attributes["authorizationCode"] = deviceId;
    return Token(std::move(attributes));
}

Token Partner(const std::string& pid, const std::string& accessToken)
{
    engine::json::Value attributes = engine::json::Value::object();
    attributes["authorizationCode"] = pid;
    attributes["authorizationParam"] = engine::json::Value::object();
    attributes["authorizationParam"]["id"] = pid;
    attributes["authorizationParam"]["access_token"] = accessToken;
    return Token(std::move(attributes));
}

// The game server's sign-in API on the test server, driven through the client's own request road:
// the endpoint builders, and ApiRequestHandler::Process, which also installs each sign-in's session.
class SignInServer : public api_test::ApiFixture
{
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        services.Device().SetDeviceUniqueId("device-a");
        Configure({});
    }

    static void Configure(nlohmann::json definition) { server().Control("POST", "game/signin", definition); }

    std::shared_ptr<Morwick::Http::HttpRequest> Done(std::shared_ptr<Morwick::Http::HttpRequest> req)
    {
        EXPECT_NE(req, nullptr);
        if (req)
        {
            EXPECT_TRUE(PumpUntil([&] { return req->IsDone(); }));
        }
        return req;
    }
    // The answer through the waiting road; a server error leaves its code in `code`.
    template <typename T>
    std::shared_ptr<T> Process(std::shared_ptr<Morwick::Http::HttpRequest> req, int* code = nullptr)
    {
        Done(req);
        if (!req)
            return nullptr;
        std::shared_ptr<T> result = ApiRequestHandler::Process<T>(*req, [] {});
        if (code != nullptr)
            *code = req->Tag().has_value() ? std::any_cast<ApiException>(req->Tag()).Code() : 200;
        return result;
    }
    std::shared_ptr<UserApi::LoginResult> Authenticate(AuthProvider provider, const Token& token,
                                                       int* code = nullptr)
    {
        return Process<UserApi::LoginResult>(UserApi::authenticate(provider, token, 0), code);
    }
    int RunningCode()
    {
        int code = 0;
        Process<BattleApi::BattleRunningResult>(BattleApi::BattleRunning(), &code);
        return code;
    }
};

TEST_F(SignInServer, ANewPlayerGetsAnAccountAndASession)
{
    int code = 0;
    auto result = Authenticate(AuthProvider::NONE, Guest("device-a"), &code);
    ASSERT_TRUE(result);
    EXPECT_EQ(code, 200);
    ASSERT_TRUE(result->user && result->userIdentity);
    EXPECT_GT(result->user->userNum, 0);
    EXPECT_EQ(result->userIdentity->userNum, result->user->userNum);
    EXPECT_EQ(result->userIdentity->authProvider, AuthProvider::NONE);
    EXPECT_FALSE(result->user->nickname.empty()) << "new accounts get a nickname by default";
    EXPECT_FALSE(result->encryptedUserNum.empty());
    EXPECT_FALSE(result->serverCheck);
    ASSERT_TRUE(result->session.sessionKey);

    // The session came into force: a route that needs a player now answers for this one.
    EXPECT_EQ(RunningCode(), 10006);
    const auto sessions = Sessions();
    EXPECT_EQ(sessions.back().at("session").at("snk"), *result->session.sessionKey);
}

TEST_F(SignInServer, AKnownPlayerSignsInAgainByTokenOrByItsSealedNumber)
{
    auto first = Authenticate(AuthProvider::NONE, Guest("device-a"));
    ASSERT_TRUE(first && first->user);
    auto again = Authenticate(AuthProvider::NONE, Guest("device-a"));
    ASSERT_TRUE(again && again->user);
    EXPECT_EQ(again->user->userNum, first->user->userNum);
    EXPECT_NE(again->session.sessionKey, first->session.sessionKey);

    auto sealed = Process<UserApi::LoginResult>(UserApi::login(first->encryptedUserNum));
    ASSERT_TRUE(sealed && sealed->user);
    EXPECT_EQ(sealed->user->userNum, first->user->userNum);

    // Another device, or a key the server never issued.
    services.Device().SetDeviceUniqueId("device-b");
    int code = 0;
    EXPECT_FALSE(Process<UserApi::LoginResult>(UserApi::login(first->encryptedUserNum), &code));
    EXPECT_EQ(code, 9022);
    EXPECT_FALSE(Process<UserApi::LoginResult>(UserApi::login("never-issued"), &code));
    EXPECT_EQ(code, 9064);

    // The legacy check finds the account by number, and nothing for an unknown one.
    auto check = Process<UserApi::LoginResult>(UserApi::checkUserNum(int32_t(first->user->userNum)));
    ASSERT_TRUE(check && check->userIdentity);
    EXPECT_EQ(check->userIdentity->authProvider, AuthProvider::NONE);
    check = Process<UserApi::LoginResult>(UserApi::checkUserNum(7));
    ASSERT_TRUE(check);
    EXPECT_FALSE(check->userIdentity);
}

TEST_F(SignInServer, AMissingOrStaleSessionAnswers9061)
{
    // Before any sign-in the header carries no session key.
    EXPECT_EQ(RunningCode(), 9061);

    auto first = Authenticate(AuthProvider::NONE, Guest("device-a"));
    ASSERT_TRUE(first);
    auto second = Authenticate(AuthProvider::NONE, Guest("device-a"));
    ASSERT_TRUE(second);
    EXPECT_EQ(RunningCode(), 10006);
    // The first sign-in's session went stale with the second.
    ApiRequestHandler::InitSessionHeader(first->session.shardNum, first->session.sessionKey);
    EXPECT_EQ(RunningCode(), 9061);
}

TEST_F(SignInServer, ThePartnerTokenMustMatchTheFirstOneSeen)
{
    int code = 0;
    auto first = Authenticate(AuthProvider::HALVANE_ANDROID, Partner("pid-1", "tok-1"), &code);
    ASSERT_TRUE(first && first->userIdentity);
    EXPECT_EQ(first->userIdentity->authProvider, AuthProvider::HALVANE_ANDROID);
    EXPECT_EQ(first->userIdentity->id, "pid-1");
    ASSERT_TRUE(Authenticate(AuthProvider::HALVANE_ANDROID, Partner("pid-1", "tok-1")));
    EXPECT_FALSE(Authenticate(AuthProvider::HALVANE_ANDROID, Partner("pid-1", "tok-2"), &code));
    EXPECT_EQ(code, 9062);
    // The same identity under another provider is another account.
    auto guest = Authenticate(AuthProvider::NONE, Guest("pid-1"));
    ASSERT_TRUE(guest && guest->user);
    EXPECT_NE(guest->user->userNum, first->userIdentity->userNum);
    // A body without the identity is refused.
    EXPECT_FALSE(Authenticate(AuthProvider::NONE, Token(engine::json::Value::object()), &code));
    EXPECT_EQ(code, 9011);
}

TEST_F(SignInServer, OptionsMaintenanceAndBlocks)
{
    Configure({{"nickname", false}});
    auto fresh = Authenticate(AuthProvider::NONE, Guest("device-a"));
    ASSERT_TRUE(fresh && fresh->user);
    EXPECT_EQ(fresh->user->nickname, "");

    server().Control("POST", "game/signin/maintenance", {{"begin", 1589243400000}, {"end", 1589248800000}});
    server().Control("POST", "game/signin/account",
                     {{"userNum", fresh->user->userNum},
                      {"userStatus", "BLOCK"},
                      {"userRestrictionEndDtm", 1700000000000}});
    auto later = Authenticate(AuthProvider::NONE, Guest("device-a"));
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->serverCheck);
    EXPECT_EQ(later->serverCheckEnd, engine::json::Instant(std::chrono::milliseconds(1589248800000)));
    EXPECT_EQ(later->userStatus, "BLOCK");
    EXPECT_EQ(later->userRestrictionEndDtm, engine::json::Instant(std::chrono::milliseconds(1700000000000)));
}

TEST_F(SignInServer, AccountsOutliveTheServerInTheStateFile)
{
    vh_test::TempFolder folder;
    const std::string file = folder.Path() + "/signin.json";
    Configure({{"stateFile", file}});
    auto first = Authenticate(AuthProvider::NONE, Guest("device-a"));
    ASSERT_TRUE(first && first->user);

    // A fresh state from the same file: the same account, the old session unknown.
    Configure({{"stateFile", file}});
    EXPECT_EQ(RunningCode(), 9061);
    auto again = Process<UserApi::LoginResult>(UserApi::login(first->encryptedUserNum));
    ASSERT_TRUE(again && again->user);
    EXPECT_EQ(again->user->userNum, first->user->userNum);

    // A state file that cannot be read is refused and left untouched.
    const std::string corrupt = folder.Path() + "/corrupt.json";
    {
        std::ofstream out(corrupt);
        out << R"({"accounts": [ trunc)";
    }
    EXPECT_ANY_THROW(Configure({{"stateFile", corrupt}}));
    ASSERT_TRUE(Authenticate(AuthProvider::NONE, Guest("device-b")));
    std::ifstream in(corrupt);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"accounts": [ trunc)");

    // Without the file a fresh state knows nobody.
    Configure({});
    int code = 0;
    EXPECT_FALSE(Process<UserApi::LoginResult>(UserApi::login(first->encryptedUserNum), &code));
    EXPECT_EQ(code, 9064);
}

// The server that scripts/run starts: sign-in on from the command line, accounts in a file that
// outlives the process, and a reset that keeps the command line's set-up.
TEST_F(SignInServer, TheCommandLineSetUpSurvivesARestart)
{
    vh_test::TempFolder folder;
    const std::string file = folder.Path() + "/state/signin.json";
    vhtest::TestServerOptions options;
    options.extraArgs = {"--signin-state", file, "--signin-no-nickname"};
    std::shared_ptr<UserApi::LoginResult> first;
    {
        vhtest::TestServer own(options);
        ApiConstants::SetServerUrl(own.baseUrl() + "/api");
        own.Reset();
        first = Authenticate(AuthProvider::NONE, Guest("device-a"));
        ASSERT_TRUE(first && first->user);
        EXPECT_EQ(first->user->nickname, "");
    }
    vhtest::TestServer restarted(options);
    ApiConstants::SetServerUrl(restarted.baseUrl() + "/api");
    auto again = Process<UserApi::LoginResult>(UserApi::login(first->encryptedUserNum));
    ASSERT_TRUE(again && again->user);
    EXPECT_EQ(again->user->userNum, first->user->userNum);
}

} // namespace
