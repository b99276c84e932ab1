#include "startup/signin/AuthTokenAcquirer.h"

#include "engine/json/Json.h"
#include "engine/platform/Files.h"
#include "net/api/UserApi.h"
#include "startup/signin/AccountTokenAcquirers.h"
#include "startup/signin/AuthTokenAcquirer_GooglePlayServerAuth.h"
#include "startup/signin/AuthTokenAcquirer_Halvane.h"
#include "startup/signin/AuthTokenAcquirer_Steam.h"
#include "startup/signin/SignInFixture.h"

#include <array>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using engine::FakeGameServices;
using engine::FakePcStoreClient;
using engine::json::Value;
using ::testing::ElementsAre;

using AuthTokenAcquirerTest = SignInFixture;

template <typename T> bool Is(const std::shared_ptr<AuthTokenAcquirer>& acquirer)
{
    return dynamic_cast<T*>(acquirer.get()) != nullptr;
}

TEST_F(AuthTokenAcquirerTest, CreateMakesEachProvidersAcquirerAndAGuestForEveryOtherNumber)
{
    struct Case
    {
        int32_t number;
        bool (*is)(const std::shared_ptr<AuthTokenAcquirer>&);
        AuthProvider provider;
    };
    const Case cases[] = {
        {0, Is<AuthTokenAcquirer_Guest>, AuthProvider::NONE},
        {1, Is<AuthTokenAcquirer_GooglePlayServerAuth>, AuthProvider::GOOGLE},
        {2, Is<AuthTokenAcquirer_AppleGameCenter>, AuthProvider::APPLE},
        {6, Is<AuthTokenAcquirer_Email>, AuthProvider::EMAIL},
        {8, Is<AuthTokenAcquirer_Steam>, AuthProvider::STEAM},
        {10, Is<AuthTokenAcquirer_VEXA>, AuthProvider::VEXA},
        {11, Is<AuthTokenAcquirer_Kelvo>, AuthProvider::KELVO},
        {12, Is<AuthTokenAcquirer_WeChat>, AuthProvider::WECHAT},
        {13, Is<AuthTokenAcquirer_QQ>, AuthProvider::QQ},
        {17, Is<AuthTokenAcquirer_Halvane_iOS>, AuthProvider::HALVANE_IOS},
        {18, Is<AuthTokenAcquirer_Halvane_Android>, AuthProvider::HALVANE_ANDROID},
        // No acquirer of their own: a guest, whose provider is NONE whatever was asked for.
        {3, Is<AuthTokenAcquirer_Guest>, AuthProvider::NONE},
        {4, Is<AuthTokenAcquirer_Guest>, AuthProvider::NONE},
        {5, Is<AuthTokenAcquirer_Guest>, AuthProvider::NONE},
        {7, Is<AuthTokenAcquirer_Guest>, AuthProvider::NONE},
        {9, Is<AuthTokenAcquirer_Guest>, AuthProvider::NONE},
        {14, Is<AuthTokenAcquirer_Guest>, AuthProvider::NONE},
        {15, Is<AuthTokenAcquirer_Guest>, AuthProvider::NONE},
        {16, Is<AuthTokenAcquirer_Guest>, AuthProvider::NONE},
        {19, Is<AuthTokenAcquirer_Guest>, AuthProvider::NONE},
        {20, Is<AuthTokenAcquirer_Guest>, AuthProvider::NONE},
        {-1, Is<AuthTokenAcquirer_Guest>, AuthProvider::NONE},
    };
    for (const Case& c : cases)
    {
        auto acquirer = AuthTokenAcquirer::Create(static_cast<AuthProvider>(c.number));
        ASSERT_TRUE(acquirer) << c.number;
        EXPECT_TRUE(c.is(acquirer)) << c.number;
        EXPECT_EQ(acquirer->authProvider(), c.provider) << c.number;
    }

    // The guests of 3, 9, 19 and -1 report NONE and a token carrying the device identifier.
    for (int32_t number : {3, 9, 19, -1})
    {
        reports.clear();
        AuthTokenAcquirer::Create(static_cast<AuthProvider>(number))->FetchToken(Recorder());
        ASSERT_EQ(reports.size(), 1u) << number;
        EXPECT_FALSE(reports[0].error);
        EXPECT_EQ(reports[0].provider, AuthProvider::NONE);
        ASSERT_TRUE(reports[0].token);
        EXPECT_EQ(reports[0].token->GetPlayerId(), kDeviceId);
        EXPECT_EQ(reports[0].token->GetAttributesMap(), (Value{{"authorizationCode", kDeviceId}}));
    }
    EXPECT_TRUE(logs->Contains("[AuthTokenAcquirer] created for"));
}

// A test-only token with the attributes given.
class FixedToken final : public QeAuthToken
{
public:
    FixedToken(std::string playerId, Value attributes)
        : _playerId(std::move(playerId)), _attributes(std::move(attributes))
    {
    }
    std::string GetPlayerId() const override { return _playerId; }
    Value GetAttributesMap() const override { return _attributes; }

private:
    std::string _playerId;
    Value _attributes;
};

TEST_F(AuthTokenAcquirerTest, EachTokenCarriesItsAttributesInOrder)
{
    NativeData partner{.uniqueNum = "chan-user-9",
                       .token = "tk-partner",
                       .userName = "Mira",
                       .appId = "vh-desktop",
                       .channelId = "device"};
    TessIosGameCenter::VerificationSignature signature("https://keys.example/k.cer", "c2ln",
                                                       "c2FsdA==", "G:123", 1700000000123);

    struct Case
    {
        const char* name;
        std::shared_ptr<const QeAuthToken> token;
        std::string playerId;
        Value attributes;
    };
    const Case cases[] = {
        {"guest", std::make_shared<AuthToken_Guest>(), kDeviceId, {{"authorizationCode", kDeviceId}}},
        {"empty", std::make_shared<AuthToken_Empty>(), kDeviceId, Value::object()},
        {"google",
         std::make_shared<AuthTokenAcquirer_GooglePlayServerAuth::AuthToken_GooglePlayServerAuth>("id.tk"),
         "",
         {{"authorizationCode", "id.tk"}}},
        {"game center",
         std::make_shared<AuthTokenAcquirer_AppleGameCenter::AuthToken_AppleGameCenter>(signature),
         "G:123",
         {{"authorizationCode", "G:123"},
          {"publicKeyUrl", "https://keys.example/k.cer"},
          {"signature", "c2ln"},
          {"salt", "c2FsdA=="},
          {"timestamp", 1700000000123},
          {"playerId", "G:123"}}},
        {"email",
         std::make_shared<AuthTokenAcquirer_Email::AuthToken_Email>("a@b.test"),
         "a@b.test",
         {{"authorizationCode", "a@b.test"}}},
        {"kelvo",
         std::make_shared<AuthTokenAcquirer_Kelvo::AuthToken_Kelvo>("k@b.test"),
         "k@b.test",
         {{"mobileinfo", "k@b.test"},
          {"account", "k@b.test"},
          {"accountid", "k@b.test"},
          {"logintype", "k@b.test"},
          {"token", "k@b.test"}}},
        {"steam",
         std::make_shared<AuthTokenAcquirer_Steam::AuthToken_Steam>(std::array<uint8_t, 2>{0x0A, 0xFF}),
         "",
         {{"authorizationCode", "0AFF"}}},
        {"vexa",
         std::make_shared<AuthTokenAcquirer_VEXA::AuthToken_VEXA>("v-12", "ot-ab"),
         "v-12",
         {{"authorizationCode", "v-12"}, {"authorizationParam", {{"onetimeToken", "ot-ab"}}}}},
        {"wechat",
         std::make_shared<AuthTokenAcquirer_WeChat::AuthToken_WeChat>("w-id", "m-1", "acc"),
         "w-id",
         {{"authorizationCode", "m-1"},
          {"authorizationParam", {{"id", "w-id"}, {"authorizationCode", "m-1"}, {"token", "acc"}}}}},
        {"qq",
         std::make_shared<AuthTokenAcquirer_QQ::AuthToken_QQ>("q-id", "m-2", "acc2"),
         "q-id",
         {{"authorizationCode", "m-2"},
          {"authorizationParam", {{"id", "q-id"}, {"authorizationCode", "m-2"}, {"token", "acc2"}}}}},
        {"partner",
         std::make_shared<AuthTokenAcquirer_Halvane_Android::AuthToken_Halvane_Android>(partner),
         "chan-user-9",
         {{"authorizationCode", "chan-user-9"},
          {"authorizationParam",
           {{"id", "chan-user-9"},
            {"access_token", "tk-partner"},
            {"userName", "Mira"},
            {"appId", "vh-desktop"},
            {"channelId", "device"}}}}},
        {"partner, other platform",
         std::make_shared<AuthTokenAcquirer_Halvane_iOS::AuthToken_Halvane_iOS>(partner),
         "chan-user-9",
         {{"authorizationCode", "chan-user-9"},
          {"authorizationParam",
           {{"id", "chan-user-9"},
            {"access_token", "tk-partner"},
            {"userName", nullptr},
            {"appId", nullptr},
            {"channelId", nullptr}}}}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.token->GetPlayerId(), c.playerId) << c.name;
        const Value attributes = c.token->GetAttributesMap();
        // Equal as ordered JSON: the same keys in the same order, numbers as numbers.
        EXPECT_EQ(engine::json::Dump(attributes), engine::json::Dump(c.attributes)) << c.name;
    }

    // The store's persona name is the ticket token's player id while its client is initialised.
    signIn.PcStore().personaName = "Persona";
    AuthTokenAcquirer_Steam::AuthToken_Steam ticket(std::array<uint8_t, 1>{0x01});
    EXPECT_EQ(ticket.GetPlayerId(), "");
    signIn.PcStore().initialized = true;
    EXPECT_EQ(ticket.GetPlayerId(), "Persona");
}

TEST_F(AuthTokenAcquirerTest, TheSignInBodyCarriesTheTokensAttributesAfterTheFixedKeys)
{
    const NativeData partner{.uniqueNum = "chan-user-9",
                             .token = "tk-partner",
                             .userName = "",
                             .appId = "vh-desktop",
                             .channelId = "device"};
    TessIosGameCenter::VerificationSignature signature("https://keys.example/k.cer", "c2ln",
                                                       "c2FsdA==", "G:1", 17);
    struct Case
    {
        AuthProvider provider;
        std::shared_ptr<const QeAuthToken> token;
        int64_t userNum;
        std::string body;
    };
    const std::string id = kDeviceId;
    const Case cases[] = {
        {AuthProvider::NONE, std::make_shared<AuthToken_Guest>(), 0,
         R"({"authProvider":0,"userNum":0,"machineNum":")" + id + R"(","authorizationCode":")" + id +
             R"("})"},
        {AuthProvider::HALVANE_ANDROID,
         std::make_shared<AuthTokenAcquirer_Halvane_Android::AuthToken_Halvane_Android>(partner), 0,
         R"({"authProvider":18,"userNum":0,"machineNum":")" + id +
             R"(","authorizationCode":"chan-user-9","authorizationParam":{"id":"chan-user-9","access_token":"tk-partner",)"
             R"("userName":"","appId":"vh-desktop","channelId":"device"}})"},
        {AuthProvider::VEXA, std::make_shared<AuthTokenAcquirer_VEXA::AuthToken_VEXA>("v-12", "ot"), 31,
         R"({"authProvider":10,"userNum":31,"machineNum":")" + id +
             R"(","authorizationCode":"v-12","authorizationParam":{"onetimeToken":"ot"}})"},
        {AuthProvider::APPLE,
         std::make_shared<AuthTokenAcquirer_AppleGameCenter::AuthToken_AppleGameCenter>(signature), 0,
         R"({"authProvider":2,"userNum":0,"machineNum":")" + id +
             R"(","authorizationCode":"G:1","publicKeyUrl":"https://keys.example/k.cer","signature":"c2ln",)"
             R"("salt":"c2FsdA==","timestamp":17,"playerId":"G:1"})"},
        {AuthProvider::EMAIL, std::make_shared<AuthToken_Empty>(), 0,
         R"({"authProvider":6,"userNum":0,"machineNum":")" + id + R"("})"},
        // A token that repeats a fixed key: the member becomes a list, the fixed value first.
        {AuthProvider::NONE,
         std::make_shared<FixedToken>("x", Value{{"userNum", 77}, {"authorizationCode", "c"}}), 5,
         R"({"authProvider":0,"userNum":[5,77],"machineNum":")" + id + R"(","authorizationCode":"c"})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::json::Dump(UserApi::AuthenticateBody(c.provider, *c.token, c.userNum)), c.body);
}

TEST_F(AuthTokenAcquirerTest, AuthenticateRunsTheProvidersSignInOnlyWhenItIsNeeded)
{
    FakeGameServices& games = signIn.GameServices();
    auto google = AuthTokenAcquirer::Create(AuthProvider::GOOGLE);
    // Each construction prepares the client afresh: server auth code without refresh, ID token, debug log.
    auto again = AuthTokenAcquirer::Create(AuthProvider::GOOGLE);
    EXPECT_THAT(games.calls, ElementsAre("Initialize", "SetDebugLog", "Activate", "Initialize", "SetDebugLog",
                                         "Activate"));
    ASSERT_EQ(games.configs.size(), 2u);
    EXPECT_TRUE(games.configs[0].requestServerAuthCode);
    EXPECT_FALSE(games.configs[0].forceRefreshAuthCode);
    EXPECT_TRUE(games.configs[0].requestIdToken);
    EXPECT_TRUE(games.debugLog);
    games.calls.clear();

    std::vector<std::pair<bool, std::string>> answers;
    auto record = [&answers](bool success, const std::string& error)
    { answers.emplace_back(success, error); };

    google->Authenticate(nullptr);
    EXPECT_TRUE(games.calls.empty()) << "no callback, nothing done";

    games.signInSucceeds = false;
    google->Authenticate(record);
    EXPECT_THAT(games.calls, ElementsAre("SignIn"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::make_pair(false, std::string("failed to authenticate")));

    games.signedIn = true;
    games.calls.clear();
    google->Authenticate(record);
    EXPECT_TRUE(games.calls.empty()) << "authenticated already: no sign-in";
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], std::make_pair(true, std::string()));

    // The always-authenticated acquirers answer at once; the unsupported ones refuse and log why.
    for (AuthProvider provider :
         {AuthProvider::NONE, AuthProvider::EMAIL, AuthProvider::STEAM, AuthProvider::VEXA,
          AuthProvider::KELVO, AuthProvider::WECHAT, AuthProvider::QQ})
    {
        answers.clear();
        AuthTokenAcquirer::Create(provider)->Authenticate(record);
        EXPECT_EQ(answers, (std::vector<std::pair<bool, std::string>>{{true, ""}}))
            << static_cast<int>(provider);
    }
    for (AuthProvider provider : {AuthProvider::APPLE, AuthProvider::HALVANE_IOS})
    {
        logs->Clear();
        answers.clear();
        AuthTokenAcquirer::Create(provider)->Authenticate(record);
        EXPECT_EQ(answers, (std::vector<std::pair<bool, std::string>>{{false, "Not supported platform"}}));
        EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "Not supported platform"));
        reports.clear();
        AuthTokenAcquirer::Create(provider)->FetchToken(Recorder());
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].error, "Not supported platform");
        EXPECT_EQ(reports[0].provider, provider);
        EXPECT_FALSE(reports[0].token);
    }

    auto& client = dynamic_cast<AuthTokenAcquirer_GooglePlayServerAuth&>(*google);
    client.WaitForSignOut(nullptr);
    EXPECT_FALSE(games.signedIn);
    bool signedOut = false;
    client.WaitForSignOut([&signedOut] { signedOut = true; });
    EXPECT_TRUE(signedOut);
}

TEST_F(AuthTokenAcquirerTest, TheGameServicesTokenIsTheIdTokenOfASuccessfulSignIn)
{
    FakeGameServices& games = signIn.GameServices();
    auto google = AuthTokenAcquirer::Create(AuthProvider::GOOGLE);

    games.signInSucceeds = false;
    google->FetchToken(Recorder());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].error, "failed to authenticate");
    EXPECT_FALSE(reports[0].token);
    EXPECT_EQ(reports[0].provider, AuthProvider::GOOGLE);

    games.signInSucceeds = true;
    games.idToken = "";
    google->FetchToken(Recorder());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].error, "idToken Empty");
    EXPECT_FALSE(reports[1].token);
    EXPECT_TRUE(logs->Contains("[AuthTokenAcquirer_GooglePlayServerAuth] idToken is empty"));

    games.idToken = "eyJ.secret-id-token";
    google->FetchToken(Recorder());
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_FALSE(reports[2].error);
    ASSERT_TRUE(reports[2].token);
    EXPECT_EQ(reports[2].token->GetAttributesMap().at("authorizationCode"), "eyJ.secret-id-token");
    EXPECT_TRUE(NeverLogged("secret-id-token"));

    // The platform's own default has no game services: the provider's fetch fails to authenticate.
    engine::SignInServices::SetGameServices(nullptr);
    reports.clear();
    AuthTokenAcquirer::Create(AuthProvider::GOOGLE)->FetchToken(Recorder());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].error, "failed to authenticate");
}

TEST_F(AuthTokenAcquirerTest, ALateSignInAnswerForADroppedAcquirerIsDropped)
{
    FakeGameServices& games = signIn.GameServices();
    games.holdSignIn = true;
    games.idToken = "late";
    auto google = AuthTokenAcquirer::Create(AuthProvider::GOOGLE);
    google->FetchToken(Recorder());
    ASSERT_EQ(games.HeldSignIns(), 1u);
    google.reset();
    games.CompleteSignIn(true, "");
    EXPECT_TRUE(reports.empty());

    // A held answer reaches the acquirer that is still there.
    google = AuthTokenAcquirer::Create(AuthProvider::GOOGLE);
    games.signedIn = false;
    google->FetchToken(Recorder());
    games.CompleteSignIn(true, "");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].token);
}

TEST_F(AuthTokenAcquirerTest, TheStoreTicketBecomesUpperCaseHexWhenItsResponseIsGood)
{
    FakePcStoreClient& store = signIn.PcStore();
    auto steam = AuthTokenAcquirer::Create(AuthProvider::STEAM);
    EXPECT_EQ(store.HandlerCount(), 1u);

    steam->FetchToken(Recorder());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].error, "Steam client is not initialized");

    store.initialized = true;
    store.ticket.assign(AuthTokenAcquirer_Steam::SESSION_TICKET_MAX_LEN + 1, 0x11);
    steam->FetchToken(Recorder());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].error, "SessionTicket is not valid! I think session ticket array overflow.");

    store.ticket = {0x0A, 0xFF};
    steam->FetchToken(Recorder());
    EXPECT_EQ(reports.size(), 2u) << "waits for the ticket's response";
    store.SendTicketResponse({store.tickets.back(), 5});
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2].error, "SessionTicket is not valid!");

    // Any good response completes the fetch, whichever ticket it names.
    store.SendTicketResponse({999, engine::IPcStoreClient::kResultOk});
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_FALSE(reports[3].error);
    ASSERT_TRUE(reports[3].token);
    EXPECT_EQ(reports[3].token->GetAttributesMap().at("authorizationCode"), "0AFF");
    EXPECT_EQ(reports[3].provider, AuthProvider::STEAM);

    // A fetch replaces the earlier callback; the handler goes with the acquirer.
    std::vector<std::string> second;
    steam->FetchToken([&second](const std::optional<std::string>& error, AuthProvider,
                                const std::shared_ptr<const QeAuthToken>&)
                      { second.push_back(error.value_or("ok")); });
    store.SendTicketResponse({store.tickets.back(), engine::IPcStoreClient::kResultOk});
    EXPECT_EQ(reports.size(), 4u);
    EXPECT_EQ(second, std::vector<std::string>{"ok"});
    steam.reset();
    EXPECT_EQ(store.HandlerCount(), 0u);
    store.SendTicketResponse({1, engine::IPcStoreClient::kResultOk});
    EXPECT_TRUE(NeverLogged("0AFF"));
}

TEST_F(AuthTokenAcquirerTest, LaunchArgumentsAndTheConnectEmailAreReadAtEachFetch)
{
    auto vexa = AuthTokenAcquirer::Create(AuthProvider::VEXA);
    QeVexaManager& launch = QeVexaManager::Instance();
    const std::vector<std::string> viewerOnly{"game.exe", "/viewer_id=12"};
    launch.Init(viewerOnly);
    vexa->FetchToken(Recorder());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].error, "VEXA args err");
    EXPECT_FALSE(reports[0].token);

    const std::vector<std::string> both{" /viewer_id= 12 ", "/onetime_token=ab"};
    launch.Init(both);
    EXPECT_EQ(launch.GetViewerId(), "12");
    EXPECT_EQ(launch.GetOnetimeToken(), "ab");
    vexa->FetchToken(Recorder());
    ASSERT_EQ(reports.size(), 2u);
    ASSERT_TRUE(reports[1].token);
    EXPECT_EQ(reports[1].token->GetPlayerId(), "12");

    // A release build always signs in with the configured address; a development build reads the
    // debug file, anew at each fetch.
    auto email = AuthTokenAcquirer::Create(AuthProvider::EMAIL);
    auto kelvo = AuthTokenAcquirer::Create(AuthProvider::KELVO);
    const std::string file = services.Folders().DataPath() + "/" + std::string(ApiConstants::DebugEmailFile);
    ASSERT_TRUE(engine::Files::CreateDirectories(services.Folders().DataPath() + "/ResourcesExternal"));
    ASSERT_TRUE(engine::Files::WriteAtomically(file, "dev@example.test"));
    reports.clear();
    email->FetchToken(Recorder());
    services.Device().SetDevelopmentBuild(true);
    email->FetchToken(Recorder());
    ASSERT_TRUE(engine::Files::WriteAtomically(file, "other@example.test"));
    email->FetchToken(Recorder());
    kelvo->FetchToken(Recorder());
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0].token->GetPlayerId(), "nobody@example.test");
    EXPECT_EQ(reports[1].token->GetPlayerId(), "dev@example.test");
    EXPECT_EQ(reports[2].token->GetPlayerId(), "other@example.test");
    EXPECT_EQ(reports[3].provider, AuthProvider::KELVO);
    EXPECT_EQ(reports[3].token->GetAttributesMap().at("logintype"), "other@example.test");
}

TEST_F(AuthTokenAcquirerTest, WeChatAndQqNeverCallBackAndAReportWithoutCallbackIsDropped)
{
    for (AuthProvider provider : {AuthProvider::WECHAT, AuthProvider::QQ})
    {
        auto acquirer = AuthTokenAcquirer::Create(provider);
        acquirer->FetchToken(Recorder());
        EXPECT_TRUE(reports.empty());
        EXPECT_TRUE(acquirer->IsAuthenticated());
    }
    auto guest = AuthTokenAcquirer::Create(AuthProvider::NONE);
    EXPECT_FALSE(guest->HasCallback());
    guest->Finish(std::nullopt, std::make_shared<AuthToken_Empty>());
    guest->FetchToken(nullptr);
    EXPECT_TRUE(reports.empty());
}

} // namespace
