/*
 * Checks how account settings travel from the signed-in player to the server and back. The fixture
 * seeds one account on the test server under short keys, and SignIn gives the client a matching
 * copy. The tests then send the settings through RequestModify, or through a UserModifyModel and
 * RequestDelegate, and pump frames until the callback delivers the answer. OnlyBody reads back the
 * single recorded request, so both the bytes sent and the account returned can be compared. The
 * last test skips SignIn and expects silence.
 */
#include "ApiFixture.h"
#include "engine/json/Json.h"
#include "model/records/UserModifyModel.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/UserApi.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace
{

using api_test::ApiFixture;

// Above 32 bits (the server module keeps numbers as doubles, exact up to 2^53).
constexpr int64_t kUserNum = 4294967301;

class UserApiModify : public ApiFixture
{
protected:
    // The base set-up comes first, so the account is seeded on top of whatever state it leaves.
    void SetUp() override
    {
        ApiFixture::SetUp();
        // The server's copy of the account, with its short keys; lastword null.
        server().Control("POST", "game/users",
                         {{"prefix", "/api"},
                          {"users",
                           {{std::to_string(kUserNum),
                             {{"unm", kUserNum},
                              {"nnm", "Mira"},
                              {"rpm", true},
                              {"tag", true},
                              {"bgm", false},
                              {"sef", true},
                              {"lwd", nullptr},
                              {"wwd", "Run!"},
                              {"alc", "en"},
                              {"vlc", "ko"}}}}}});
    }

    // Mirrors the seeded account field by field. lastword is not assigned, which matches the null
    // "lwd" on the server. Tests that need a signed-in player must call this before sending; the
    // returned pointer also lets them build a model from the same user.
    std::shared_ptr<Varnholt::Model::User> SignIn()
    {
        auto user = std::make_shared<Varnholt::Model::User>();
        user->userNum = kUserNum;
        user->nickname = "Mira";
        user->receivePushMsg = true;
        user->termsAgree = true;
        user->bgm = false;
        user->soundEffect = true;
        user->watchword = "Run!";
        user->appLanguageCode = "en";
        user->voiceLanguageCode = "ko";
        QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{kUserNum, AuthProvider::NONE, "", ""},
                                            user);
        return user;
    }

    // The one request the server received, its body parsed with its key order.
    engine::json::Value OnlyBody(std::string& url)
    {
        // ASSERT macros cannot be used in a function that returns a value, so the count is only an
        // EXPECT and the empty case needs its own return before requests[0] is read.
        const auto requests = server().Requests();
        EXPECT_EQ(requests.size(), 1u);
        if (requests.empty())
            return nullptr;
        url = requests[0].method + " " + requests[0].url;
        auto parsed = engine::json::Parse(requests[0].body);
        EXPECT_TRUE(parsed) << parsed.ErrorMessage();
        return parsed ? parsed.Value() : engine::json::Value();
    }
};

TEST_F(UserApiModify, RequestModifySendsTheSignedInSettingsUnchanged)
{
    SignIn();
    std::shared_ptr<UserApi::ModifyResult> answer;
    UserApi::RequestModify([&](std::shared_ptr<UserApi::ModifyResult> result)
                           { answer = std::move(result); });
    ASSERT_TRUE(PumpUntil([&] { return answer != nullptr; }));

    std::string url;
    const engine::json::Value body = OnlyBody(url);
    // The number is 2^32 + 5, so an id cut to 32 bits anywhere on the way would show up here as 5.
    EXPECT_EQ(url, "POST /api/users/4294967301");
    // Exactly the eight long keys in order, booleans as JSON booleans and a null text as null.
    EXPECT_EQ(body.dump(),
              R"({"receivePushMsg":true,"termsAgree":true,"bgm":false,"soundEffect":true,)"
              R"("lastword":null,"watchword":"Run!","appLanguageCode":"en","voiceLanguageCode":"ko"})");
    EXPECT_EQ(answer->user.userNum, kUserNum);
    EXPECT_EQ(answer->user.lastword, std::nullopt);
    EXPECT_EQ(answer->user.watchword, "Run!");
    // Comparing the whole list catches an extra, absent or swapped call as well as a wrong
    // argument.
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"ShowLoading 10", "HideLoading"}));
    EXPECT_TRUE(logs->Contains("modify [watchWord] = Run!"));
}

TEST_F(UserApiModify, AChangedSnapshotReachesTheServer)
{
    std::shared_ptr<Varnholt::Model::User> user = SignIn();
    UserModifyModel model(*user);
    ASSERT_TRUE(model.SetProperty(UserSettingType::LastWord, "See you"));
    // Values are set as text whatever their type; the body must still carry this one as a JSON
    // boolean.
    ASSERT_TRUE(model.SetProperty(UserSettingType::Bgm, "true"));
    auto request = UserApi::modify(user->userNum, model);
    ASSERT_NE(request, nullptr);
    std::shared_ptr<UserApi::ModifyResult> answer;
    RequestDelegate::request<UserApi::ModifyResult>(
        request, true,
        [&](const std::optional<RequestDelegateError>& error, std::shared_ptr<UserApi::ModifyResult> result)
        {
            EXPECT_FALSE(error);
            answer = std::move(result);
        });
    ASSERT_TRUE(PumpUntil([&] { return answer != nullptr; }));
    std::string url;
    const engine::json::Value body = OnlyBody(url);
    EXPECT_EQ(body.at("lastword"), "See you");
    EXPECT_EQ(body.at("bgm"), true);
    // The server took them: its answer is the account after the change.
    EXPECT_EQ(answer->user.lastword, "See you");
    // bgm was changed and soundEffect was not, so the pair shows both that the change arrived and
    // that an untouched setting kept its value.
    EXPECT_TRUE(answer->user.bgm);
    EXPECT_TRUE(answer->user.soundEffect);
}

TEST_F(UserApiModify, WithoutASignedInUserNothingIsSent)
{
    bool called = false;
    UserApi::RequestModify([&](std::shared_ptr<UserApi::ModifyResult>) { called = true; });
    // A few frames give a deferred send or callback the chance to appear before its absence is
    // checked.
    RunFrames(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(server().Requests().empty());
    EXPECT_TRUE(logs->Contains("[UserApi.RequestModify] no signed-in user"));
}

} // namespace
