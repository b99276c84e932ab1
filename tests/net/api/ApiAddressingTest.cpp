/*
 * Checks how the client forms its addresses and identifies itself: escaped path segments, the
 * server base for each type and location, the debug email and the session header. ApiConstants
 * holds the base that Url and MetaUrl build on, and ApiRequestHandler supplies the header that
 * goes out with requests to it. Both keep global state, so tests set the base, build identity and
 * language before the requests that depend on them. The later tests send real requests to the test
 * server and compare what arrived.
 */
#include "ApiFixture.h"
#include "core/QeBuildIdentity.h"
#include "data/text/LocalizationDB.h"
#include "engine/crypto/Bytes.h"
#include "engine/crypto/Encoding.h"
#include "engine/json/Json.h"
#include "engine/platform/SystemLanguage.h"
#include "net/api/ApiConstants.h"
#include "net/api/ApiRequestHandler.h"
#include "net/api/LobbyApi.h"
#include "net/api/MailApi.h"
#include "net/api/NoticeApi.h"
#include "net/http/HttpRequestFactory.h"
#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"

#include <fstream>
#include <gtest/gtest.h>

namespace
{

using namespace api_test;

// A sign-in answer: its session becomes the header.
struct LoginLike
{
    Session session;
    // Reads only the key session from the result; encryptedUserNum in the scripted answer has no
    // field here.
    VH_JSON_FRIEND_RECORD(LoginLike, (session))
};

TEST(ApiPathArg, TextsBecomeOneSegmentThatCannotClimb)
{
    struct Case
    {
        std::string text;
        std::string segment;
    };
    // Dots are escaped only when the whole text is "." or "..", which a path would resolve as a
    // step; "a.b" stays as it is, and in "../x" escaping the slash is enough. A percent sign is
    // escaped too, so text that already looks escaped, such as %2E%2E, arrives as that text and
    // not as two dots.
    const Case cases[] = {
        {"..", "%2E%2E"},
        {".", "%2E"},
        {"a.b", "a.b"},
        {"../x", "..%2Fx"},
        {"/", "%2F"},
        {"%", "%25"},
        {"%2E%2E", "%252E%252E"},
        {"a b?c#d&e", "a%20b%3Fc%23d%26e"},
        {"한글", "%ED%95%9C%EA%B8%80"},
        {"Nick-_~9", "Nick-_~9"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApiPathArg(c.text).Text(), c.segment) << c.text;
    EXPECT_EQ(ApiPathArg(int64_t{-42}).Text(), "-42");
    EXPECT_EQ(ApiPathArg(true).Text(), "True");
    // An enum is written by its name unless Number is asked for, so the choice of constructor
    // decides between HL_QA and 7 in the path.
    EXPECT_EQ(ApiPathArg(ServerType::HL_QA).Text(), "HL_QA");
    EXPECT_EQ(ApiPathArg::Number(ServerType::HL_QA).Text(), "7");
}

class ApiAddressing : public ApiFixture
{
};

TEST_F(ApiAddressing, UrlJoinsFormatsAndEncodes)
{
    ApiConstants::SetServerUrl("https://api.test/api");
    EXPECT_EQ(ApiConstants::Url("/lobby"), "https://api.test/api/lobby");
    EXPECT_EQ(ApiConstants::Url("/mails/{0}/read", {42}), "https://api.test/api/mails/42/read");
    // Without arguments the text is not formatted at all, and the placeholder stays in the
    // address.
    EXPECT_EQ(ApiConstants::Url("/mails/{0}/read"), "https://api.test/api/mails/{0}/read");
    EXPECT_EQ(ApiConstants::Url("/users/{0}/name/{1}", {7, ".."}),
              "https://api.test/api/users/7/name/%2E%2E");
    // A base with a closing slash gives the same address as one without, so no double slash
    // arises.
    ApiConstants::SetServerUrl("https://api.test/api/");
    EXPECT_EQ(ApiConstants::Url("/lobby"), "https://api.test/api/lobby");
}

TEST_F(ApiAddressing, ServerAddressesFollowTypeAndLocation)
{
    const ApiHostSettings& h = ApiConstants::Hosts();
    // The location matters as well as the type: REAL in KR uses https on port 10443, while REAL in
    // CN has a host of its own with http on port 10080.
    EXPECT_EQ(ServerTypeExtansion::GetServerURL(ServerType::REAL, "KR"),
              "https://" + h.liveHost + ":10443/api");
    EXPECT_EQ(ServerTypeExtansion::GetServerURL(ServerType::REAL, "CN"),
              "http://" + h.chinaLiveHost + ":10080/api");
    EXPECT_EQ(ServerTypeExtansion::GetServerURL(ServerType::KELVO, "CN"),
              "http://" + h.kelvoChinaPrefix + h.kelvoHost + ":10080/api");
    EXPECT_EQ(ServerTypeExtansion::GetServerURL(ServerType::LOCAL, ""),
              "http://" + h.localHost + ":8080/api");
    EXPECT_EQ(ServerTypeExtansion::GetServerURL(ServerType::HL_REAL, ""),
              "https://" + h.halvaneLiveHost + ":10443/api");
    // An unknown type doesn't throw; it yields an address with an empty host.
    EXPECT_EQ(ServerTypeExtansion::GetServerURL(static_cast<ServerType>(42), ""), "http://:10080/api");
    EXPECT_TRUE(logs->Contains("[ConnectTo] https://" + h.liveHost + ":10443/api"));

    ApiConstants::SetServerType(ServerType::DEV);
    // A value that is refused leaves the earlier type in place, so DEV is still in force below.
    ApiConstants::SetServerType(static_cast<ServerType>(9));
    EXPECT_EQ(ApiConstants::GetServerType(), ServerType::DEV);
    EXPECT_EQ(ApiConstants::GetServerCode(), "DEV");
}

TEST_F(ApiAddressing, FirstUseOnALiveBuildOutsideChinaUsesTheDataCopyUntilTheBaseChanges)
{
    // Forgets the base that the fixture chose, so that the next call has to work it out from the
    // build and the location callback.
    ApiConstants::ResetForTests();
    ApiConstants::Configure(ApiHostSettings{}, [] { return std::string("KR"); });
    EXPECT_EQ(ApiConstants::RootHttpsUrl(), "https://" + ApiConstants::Hosts().liveHost + ":10443/api");
    // On this first base, metadata comes from metaBase. Once SetServerUrl has changed the base,
    // the same call points to the new server instead.
    EXPECT_EQ(ApiConstants::MetaUrl("/metaData/{0}/", {"item"}),
              ApiConstants::Hosts().metaBase + "/metaData/item/");
    EXPECT_TRUE(Morwick::Http::HttpRequestFactory::HasHeaderFor(ApiConstants::RootHttpsUrl(), "X-Vh-Session"))
        << "the first session header exists before any request";
    ApiConstants::SetServerUrl("http://fallback.test/api");
    EXPECT_EQ(ApiConstants::MetaUrl("/metaData/{0}/", {"item"}), "http://fallback.test/api/metaData/item/");
    EXPECT_TRUE(
        Morwick::Http::HttpRequestFactory::HasHeaderFor("http://fallback.test/api/x", "X-Vh-Session"));
}

TEST_F(ApiAddressing, DebugEmailFileIsReadOnlyInDevelopmentBuilds)
{
    const std::string fallback = ApiConstants::Hosts().anonymousEmail;
    const std::filesystem::path file =
        std::filesystem::path(services.Folders().DataPath()) / std::string(ApiConstants::DebugEmailFile);
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before connectEmail reads the file.
    std::ofstream(file) << "dev@example.test";

    services.Device().SetDevelopmentBuild(true);
    EXPECT_EQ(ApiConstants::connectEmail(), "dev@example.test");
    // The file still exists here and is ignored because of the build flag alone. The step after it
    // tests the opposite: the flag is on but the file is gone.
    services.Device().SetDevelopmentBuild(false);
    EXPECT_EQ(ApiConstants::connectEmail(), fallback);
    std::filesystem::remove(file);
    services.Device().SetDevelopmentBuild(true);
    EXPECT_EQ(ApiConstants::connectEmail(), fallback);

    ApiHostSettings hosts;
    hosts.anonymousEmail = "someone@else.test";
    ApiConstants::Configure(hosts, [] { return std::string("KR"); });
    EXPECT_EQ(ApiConstants::connectEmail(), "someone@else.test") << "the fallback is a setting";

    // Length 0 gives an empty text without even the suffix; length 8 gives eight characters
    // followed by the suffix.
    EXPECT_EQ(ApiConstants::CreateRandomEmail(0), "");
    const std::string random = ApiConstants::CreateRandomEmail(8);
    EXPECT_EQ(random.size(), 8 + hosts.randomEmailSuffix.size());
}

// The exact session header, decoded by the server, before sign-in and after a sign-in answer.
TEST_F(ApiAddressing, SessionHeaderBytesBeforeAndAfterSignIn)
{
    QeBuildIdentity::Set({OsType::ANDROID, BuildPlatform::HALVANE});
    services.Device().SetOperatingSystem("Android OS 14 / API-34");
    // The device speaks Korean and the game Japanese, so dlc and alc differ and a mix-up of the
    // two would show.
    services.Device().SetLanguage(engine::SystemLanguage::Korean);
    LocalizationDB::language = SupportLanguage::Japanese;
    // Setting the base also puts the session header in place for it, which is why the identity,
    // system and languages are set first.
    ApiConstants::SetServerUrl(server().baseUrl() + "/api");

    const std::string before =
        R"({"snm":0,"atp":0,"bpf":2,"otp":1,"ovs":"14","avs":"9.2.00","gst":false,"snk":null,"dlc":"ko",)"
        R"("alc":"ja","mkt":2,"atb":"GOOGLE","dloc":"KR"})";
    // Compared as exact text, since the header is the encoded form of these very bytes. Before
    // sign-in the number snm is 0 and the key snk is null.
    EXPECT_EQ(ApiRequestHandler::SessionJson(0, std::nullopt), before);

    Envelope("/lobby", {{"cod", 200}, {"rst", nlohmann::json::object()}});
    Finish(RequestDelegate::request<LobbyApi::LobbyInitResult>(LobbyApi::lobby(), {}));

    // A sign-in answer of the self-waited road carries the session that becomes the header.
    Envelope("/login",
             {{"cod", 200},
              {"rst", {{"session", {{"snm", 3}, {"snk", "S3CR3T-KEY"}}}, {"encryptedUserNum", "EUN-77"}}}});
    // This request is driven by hand instead of through RequestDelegate: the test waits until it
    // is done and then passes it to Process. It still leaves with the header from before sign-in.
    auto login = Morwick::Http::HttpRequestFactory::Post(ApiConstants::Url("/login"),
                                                         engine::json::Value{{"encryptedUserNum", "EUN-77"}});
    ASSERT_TRUE(PumpUntil([&] { return login->IsDone(); }));
    ASSERT_TRUE(ApiRequestHandler::Process<LoginLike>(*login));

    // Set before the header is built again, because the provider decides two of its fields: atp
    // goes from 0 to 12 and mkt from 2 to 10.
    QeAuthTokenAcquirer_Halvane_Handler::p_authProvider = AuthProvider::WECHAT;
    ApiRequestHandler::InitSessionHeader(3, "S3CR3T-KEY");
    Envelope("/lobby", {{"cod", 200}});
    Finish(RequestDelegate::request<LobbyApi::LobbyInitResult>(LobbyApi::lobby(), {}));

    const std::vector<nlohmann::json> sessions = Sessions();
    // The three are the first lobby call, the login and the second lobby call, so index 2 is the
    // one sent after sign-in.
    ASSERT_EQ(sessions.size(), 3u);
    EXPECT_EQ(sessions[0]["header"].get<std::string>(),
              engine::crypto::Base64Encode(engine::crypto::AsBytes(before)));
    const std::string after =
        R"({"snm":3,"atp":12,"bpf":2,"otp":1,"ovs":"14","avs":"9.2.00","gst":false,"snk":"S3CR3T-KEY","dlc":"ko",)"
        R"("alc":"ja","mkt":10,"atb":"GOOGLE","dloc":"KR"})";
    EXPECT_EQ(sessions[2]["header"].get<std::string>(),
              engine::crypto::Base64Encode(engine::crypto::AsBytes(after)));

    // The Process road's own sign-in also replaced the header (provider NONE then: market 2).
    EXPECT_EQ(ApiRequestHandler::SessionJson(3, "S3CR3T-KEY"), after);
    for (const auto& got : server().Requests())
        EXPECT_EQ(got.Header("User-Agent"), "Varnholt/9.2.00");

    // Secrets never reach a log line.
    for (const auto& record : logs->Records())
    {
        EXPECT_EQ(record.text.find("S3CR3T-KEY"), std::string::npos) << record.text;
        EXPECT_EQ(record.text.find("EUN-77"), std::string::npos) << record.text;
    }
    // The build identity is global and would otherwise carry over into later tests.
    QeBuildIdentity::Set({});
}

TEST_F(ApiAddressing, OperatingSystemVersionIsTheThirdWord)
{
    // Split at the spaces, the third word of "Android OS 14 / API-34" is 14. With fewer than three
    // words the version falls back to 1.0.0.
    EXPECT_EQ(Session::OsVersionOf("Android OS 14 / API-34"), "14");
    EXPECT_EQ(Session::OsVersionOf("Linux 6.1"), "1.0.0");
    EXPECT_EQ(Session::OsVersionOf(""), "1.0.0");
}

TEST_F(ApiAddressing, EndpointPathsOverHttp)
{
    // The notice type and the language go into the path by name, but the platform by number:
    // HALVANE is 2.
    Envelope("/notices/NORMAL/locale/English/2",
             {{"cod", 200}, {"rst", {{"notices", nlohmann::json::array()}}}});
    Finish(RequestDelegate::request<NoticeApi::NoticeResult>(
        NoticeApi::notice(Varnholt::Model::NoticeType::NORMAL, SupportLanguage::English,
                          BuildPlatform::HALVANE),
        {}));
    // 2^53 + 1 again guards against a detour through a double, which would address mail
    // 9007199254740992. Each Finish waits for its request, so the three arrive in the order they
    // were made.
    Finish(RequestDelegate::request<MailApi::MailsResult>(MailApi::read(9007199254740993), {}));
    Finish(RequestDelegate::request<MailApi::MailsResult>(MailApi::delete_(5), {}));
    const auto got = server().Requests();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].method, "GET");
    EXPECT_EQ(got[0].url, "/api/notices/NORMAL/locale/English/2");
    EXPECT_EQ(got[1].method, "PUT");
    EXPECT_EQ(got[1].url, "/api/mails/9007199254740993/read");
    EXPECT_EQ(got[2].method, "DELETE");
    EXPECT_EQ(got[2].url, "/api/mails/5");
}

} // namespace
