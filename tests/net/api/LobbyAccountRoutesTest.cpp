/*
 * Signs guests in against the fixture's server and checks that the lobby, character and user
 * routes answer from the signed-in player's own data. SetUp hands the server one set of defaults;
 * SignIn then switches the session to a player chosen by device id. What a later call returns
 * therefore depends on which SignIn ran last. One test compares two players and tries to cross
 * between them, the other calls a route with no sign-in at all.
 */
#include "ApiFixture.h"
#include "engine/json/Json.h"
#include "model/records/UserModifyModel.h"
#include "net/api/ApiRequestHandler.h"
#include "net/api/CharacterApi.h"
#include "net/api/LobbyApi.h"
#include "net/api/QeAuthToken.h"
#include "net/api/UserApi.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace
{

// A sign-in token without a player id: the device id, sent as authorizationCode, is what tells one
// guest from another.
class Guest final : public QeAuthToken
{
public:
    explicit Guest(std::string deviceId) : _deviceId(std::move(deviceId)) {}
    std::string GetPlayerId() const override { return ""; }
    engine::json::Value GetAttributesMap() const override
    {
        engine::json::Value attributes = engine::json::Value::object();
        attributes["authorizationCode"] = _deviceId;
        return attributes;
    }

private:
    std::string _deviceId;
};

// The lobby routes answering each signed-in player from a lobby of their own, made from the
// defaults the test hands the server.
class LobbyAccountRoutes : public api_test::ApiFixture
{
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        server().Control("POST", "game/signin", nlohmann::json::object());
        // The defaults hold contrasts for the test to find: two characters, so that being first
        // matters, and one owned skin (101) beside one not owned (102), so that a list of owned
        // skins must have size 1.
        server().Control(
            "POST", "game/lobby",
            {{"fromAccounts", true},
             {"defaults",
              {{"user", {{"gld", 700}, {"gem", 9}}},
               {"characters", {{{"cls", 1}, {"crd", 1}}, {{"cls", 9}, {"crd", 2}}}},
               {"skins",
                {{{"cls", 1}, {"ckt", 101}, {"own", true}}, {{"cls", 1}, {"ckt", 102}, {"own", false}}}},
               {"lobby", {{"rankPoint", 15}, {"dailyQuestClear", true}}}}}});
    }

    // Signs a guest in; the session header is then that player's.
    int64_t SignIn(const std::string& deviceId)
    {
        // The device service and the token are given the same id, so both sources name the same
        // guest.
        services.Device().SetDeviceUniqueId(deviceId);
        std::shared_ptr<Morwick::Http::HttpRequest> req =
            UserApi::authenticate(AuthProvider::NONE, Guest(deviceId), 0);
        EXPECT_TRUE(PumpUntil([&] { return req->IsDone(); }));
        std::shared_ptr<UserApi::LoginResult> login =
            ApiRequestHandler::Process<UserApi::LoginResult>(*req, [] {});
        EXPECT_TRUE(login);
        // The EXPECTs above do not stop the function, and ASSERT cannot be used in one that
        // returns a value, so a failed login still gets here and yields 0 instead of a null
        // dereference.
        return login && login->user ? login->user->userNum : 0;
    }
};

TEST_F(LobbyAccountRoutes, EachPlayerGetsALobbyOfTheirOwn)
{
    const int64_t first = SignIn("device-a");
    auto summary = Await<LobbyApi::LobbyInitResult>(LobbyApi::lobby());
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->rankPoint, 15);
    EXPECT_TRUE(summary->dailyQuestClear);
    ASSERT_TRUE(summary->activeCharacter);
    EXPECT_EQ(summary->activeCharacter->userNum, first);
    EXPECT_EQ(summary->activeCharacter->characterClass, 1) << "the first character is active";
    ASSERT_EQ(summary->ownSkins.size(), 1u) << "only the owned skins";
    EXPECT_EQ(summary->ownSkins[0].characterSkinType, 101);

    // The user's settings change in this player's lobby; the currencies come from the defaults.
    Varnholt::Model::User settings;
    // Only bgm is set. The 700 gold expected back was never put into settings, which shows that
    // the answer is not an echo of the request.
    settings.bgm = true;
    auto modified = Await<UserApi::ModifyResult>(UserApi::modify(first, UserModifyModel(settings)));
    ASSERT_TRUE(modified);
    EXPECT_EQ(modified->user.userNum, first);
    EXPECT_EQ(modified->user.gold, 700);
    EXPECT_TRUE(modified->user.bgm);

    // From here on the session is the second player's; summary still holds the first player's
    // lobby for the comparison below.
    const int64_t second = SignIn("device-b");
    ASSERT_NE(second, first);
    auto characters = Await<CharacterApi::CharactersResult>(CharacterApi::characters());
    ASSERT_TRUE(characters);
    ASSERT_EQ(characters->characters.size(), 2u);
    EXPECT_EQ(characters->characters[0].userNum, second);
    EXPECT_NE(characters->characters[0].characterNum, summary->activeCharacter->characterNum)
        << "character numbers are the account's own";
    settings.bgm = false;
    auto other = Await<UserApi::ModifyResult>(UserApi::modify(second, UserModifyModel(settings)));
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->user.bgm);

    // Another player's number is refused.
    std::shared_ptr<Morwick::Http::HttpRequest> foreign = UserApi::modify(first, UserModifyModel(settings));
    // The session belongs to device-b while the path names device-a's number. Process reports the
    // refusal as a null result.
    ASSERT_TRUE(PumpUntil([&] { return foreign->IsDone(); }));
    EXPECT_FALSE(ApiRequestHandler::Process<UserApi::ModifyResult>(*foreign, [] {}));
}

TEST_F(LobbyAccountRoutes, WithoutASessionTheRoutesAnswer9061)
{
    // No SignIn comes first, so the request goes out without a player's session.
    std::shared_ptr<Morwick::Http::HttpRequest> req = LobbyApi::lobby();
    ASSERT_TRUE(PumpUntil([&] { return req->IsDone(); }));
    EXPECT_FALSE(ApiRequestHandler::Process<LobbyApi::LobbyInitResult>(*req, [] {}));
    // The failure's code is kept in the request's tag as a std::any. It is checked for a value
    // first because any_cast throws on an empty one.
    ASSERT_TRUE(req->Tag().has_value());
    EXPECT_EQ(std::any_cast<ApiException>(req->Tag()).Code(), 9061);
}

} // namespace
