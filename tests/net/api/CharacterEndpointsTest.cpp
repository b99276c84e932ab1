/*
 * Runs the CharacterApi requests against the lobby of the test server and checks the paths they
 * ask for, what they store and in which order callbacks and stores happen. SetUp seeds two
 * characters, number 31 of class 3 and number 32 of class 17, with one skin each, and the numbers
 * expected by the tests follow from that seed. The server's request list, the presenter's calls
 * and the recording tournament show the effects. Requests finish only while frames are pumped, so
 * a test waits before it looks at a result.
 */
#include "ApiFixture.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/CharacterApi.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace
{

using api_test::ApiFixture;

// Equals 2^32 + 5, so a path that cut the number to 32 bits would carry 5 and fail the comparison.
constexpr int64_t kUserNum = 4294967301;

// Keeps each tournament start handed on, and what the screen saw when it was called back.
class RecordingTournament final : public IAccountTournament
{
public:
    std::optional<engine::json::Instant> startDtm;
    // Counted separately because startDtm is empty both before a store and after a store of an
    // empty value.
    int stores = 0;
    void SetStartDtm(std::optional<engine::json::Instant> value) override
    {
        startDtm = value;
        ++stores;
    }
};

// The character belongs to kUserNum, the same user that SetUp signs in; crd carries the grade.
nlohmann::json CharacterJson(int64_t num, int32_t cls, int32_t grade)
{
    return {{"cnm", num}, {"unm", kUserNum}, {"cls", cls}, {"crd", grade}};
}

class CharacterEndpointsTest : public ApiFixture
{
protected:
    // The base SetUp comes first because it resets the singletons and installs the session; the
    // user and the tournament set here have to come after that.
    void SetUp() override
    {
        ApiFixture::SetUp();
        QeProductManager::ResetInstanceForTests();
        AccountSeams::InstallTournament(tournament);
        auto user = std::make_shared<Varnholt::Model::User>();
        user->userNum = kUserNum;
        QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{kUserNum, AuthProvider::NONE, "", ""},
                                            user);
        // The active character starts as 31, so the 32 expected after the activation is a visible
        // change.
        server().Control("POST", "game/lobby",
                         {{"prefix", "/api"},
                          {"characters", {CharacterJson(31, 3, 1), CharacterJson(32, 17, 2)}},
                          {"skins",
                           {{{"unm", kUserNum}, {"cls", 3}, {"ckt", 301}, {"own", true}},
                            {{"unm", kUserNum}, {"cls", 17}, {"ckt", 1701}, {"own", false}}}},
                          {"productIds", {"P1"}},
                          {"tournamentStartDtm", 1700000000000},
                          {"activeCharacterNum", 31},
                          {"deadCharacterText", "dead: 3"},
                          // The grade edit and the kill are operator requests.
                          {"operator", true}});
    }
    void TearDown() override
    {
        ApiFixture::TearDown();
        // Takes the recording tournament out of the seam, so that it does not stay installed after
        // this test.
        AccountSeams::Reset();
        QeProductManager::ResetInstanceForTests();
    }

    // The latest request the server received, as "METHOD url".
    std::string LastRequest()
    {
        const auto requests = server().Requests();
        return requests.empty() ? std::string() : requests.back().method + " " + requests.back().url;
    }

    // Created with the fixture object, before SetUp runs, and shared with the seam so that tests
    // can read what was stored.
    std::shared_ptr<RecordingTournament> tournament = std::make_shared<RecordingTournament>();
};

TEST_F(CharacterEndpointsTest, BuildersAskTheirPathsAndTheEditNamesTheClassFirst)
{
    // build is a function so that the request is created inside the loop, after the number of
    // earlier requests has been read.
    struct Case
    {
        std::function<std::shared_ptr<Morwick::Http::HttpRequest>()> build;
        std::string expected;
    };
    const std::string user = std::to_string(kUserNum);
    // CharacterEdit(3, 17) must become /17/characterEdit/3, with the arguments swapped in the
    // path. Enhance picks its path by overload: two arguments go to purchaseExp, one goes to
    // enhance.
    const Case cases[] = {
        {[] { return CharacterApi::CharacterEdit(3, 17); }, "GET /api/characters/17/characterEdit/3"},
        {[] { return CharacterApi::characters(40); }, "GET /api/characters/mode/40"},
        {[] { return CharacterApi::skins(17); }, "GET /api/characters/17/skins"},
        {[] { return CharacterApi::Recover(3); }, "GET /api/characters/recover/3"},
        {[] { return CharacterApi::Enhance(3, 250); }, "GET /api/characters/purchaseExp/3/250"},
        {[] { return CharacterApi::Enhance(17); }, "GET /api/characters/enhance/17"},
        {[] { return CharacterApi::SelectCharacterRecord(17); },
         "GET /api/users/" + user + "/selectDairyCharacter/17"},
        {[] { return CharacterApi::characterBanList(); }, "GET /api/characters/banList"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        const size_t before = server().Requests().size();
        const auto request = c.build();
        ASSERT_NE(request, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return request->IsDone(); }));
        // Together with the count taken before, this shows that building the request sent it
        // exactly once.
        EXPECT_EQ(server().Requests().size(), before + 1);
        EXPECT_EQ(LastRequest(), c.expected);
    }

    // The operator's edit comes back with the grade it set.
    const auto edited = Await<CharacterApi::CharacterEditResult>(CharacterApi::CharacterEdit(3, 17));
    ASSERT_TRUE(edited && edited->character);
    EXPECT_EQ(edited->character->characterClass, 17);
    // Class 17 is seeded with grade 2, so THREE_STAR shows that an edit and not the seed set it.
    EXPECT_EQ(edited->character->characterGrade, Varnholt::Model::CharacterGrade::THREE_STAR);

    // The dead-character answer is one text, passed on unread.
    const auto dead = Await<std::string>(CharacterApi::deadCharacter(kUserNum));
    ASSERT_TRUE(dead);
    EXPECT_EQ(*dead, "dead: 3");
}

TEST_F(CharacterEndpointsTest, ActivateIsAPutWithoutABody)
{
    std::shared_ptr<CharacterApi::ActivateResult> answer;
    CharacterApi::RequestCharacterActivate(1701, [&](auto result) { answer = std::move(result); });
    ASSERT_TRUE(PumpUntil([&] { return answer != nullptr; }));
    // Skin 1701 is seeded for class 17, whose character is number 32.
    EXPECT_EQ(answer->activeCharacterNum, 32);

    const auto requests = server().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method + " " + requests[0].url, "PUT /api/characters/activeSkin/1701");
    EXPECT_TRUE(requests[0].body.empty());
    // A missing Content-Length header is accepted as well as an explicit 0.
    EXPECT_EQ(requests[0].Header("Content-Length").value_or("0"), "0");
    EXPECT_FALSE(requests[0].Header("Content-Type").has_value());
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"ShowLoading 10", "HideLoading"}));
}

TEST_F(CharacterEndpointsTest, TheSkinCallbackRunsBeforeTheTournamentStartIsStored)
{
    std::optional<engine::json::Instant> seenStart;
    // Starts at -1, a value stores cannot have, so the 0 expected below must have been read inside
    // the callback.
    int seenStores = -1;
    std::shared_ptr<CharacterApi::SkinsResult> answer;
    CharacterApi::RequestAllCharacterSkinList(
        [&](auto result)
        {
            seenStores = tournament->stores;
            seenStart = tournament->startDtm;
            // The catalogue is already stored when the screen hears of it.
            EXPECT_EQ(QeProductManager::Instance()
                          .GetAllSkinList()
                          .value_or(std::vector<Varnholt::Model::CharacterSkin>{})
                          .size(),
                      2u);
            answer = std::move(result);
        });
    ASSERT_TRUE(PumpUntil([&] { return answer != nullptr; }));
    EXPECT_EQ(seenStores, 0);
    EXPECT_FALSE(seenStart.has_value());
    // No frame is pumped between the end of the wait and this check, so the store has to follow
    // the callback without needing a later wait.
    EXPECT_EQ(tournament->stores, 1);
    ASSERT_TRUE(tournament->startDtm.has_value());
    // Converted back to milliseconds, the unit of the seeded tournamentStartDtm, so the whole
    // value is compared.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(tournament->startDtm->time_since_epoch())
                  .count(),
              1700000000000);
}

TEST_F(CharacterEndpointsTest, TheListsAreStoredOnSuccessAndKeptAfterAnError)
{
    std::shared_ptr<CharacterApi::CharactersResult> answer;
    CharacterApi::RequestAllCharacterList([&](auto result) { answer = std::move(result); });
    ASSERT_TRUE(PumpUntil([&] { return answer != nullptr; }));
    ASSERT_TRUE(QePlayerInfo::Instance().p_characters.has_value());
    EXPECT_EQ(QePlayerInfo::Instance().p_characters->size(), 2u);

    // A refused request: logged, no callback, the stored list stays.
    server().Control("POST", "game/lobby/fail", {{"route", "/characters"}, {"cod", 9300}});
    bool called = false;
    // The wait below counts calls from zero, so those of the first request must not be in the
    // list.
    presenter->calls.clear();
    CharacterApi::RequestAllCharacterList([&](auto) { called = true; });
    // No callback is expected, so the end of the refused request is recognised by its two
    // presenter calls instead.
    ASSERT_TRUE(PumpUntil([&] { return presenter->calls.size() == 2; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(QePlayerInfo::Instance().p_characters->size(), 2u);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "9300"));

    // A character's skins go without the loading overlay and store nothing.
    presenter->calls.clear();
    std::shared_ptr<CharacterApi::SkinsResult> skins;
    CharacterApi::RequestCharacterSkinList(17, [&](auto result) { skins = std::move(result); });
    ASSERT_TRUE(PumpUntil([&] { return skins != nullptr; }));
    // Two skins are seeded, but just one belongs to class 17.
    ASSERT_EQ(skins->skins.size(), 1u);
    EXPECT_EQ(skins->skins[0].characterSkinType, 1701);
    EXPECT_TRUE(presenter->calls.empty());
    // Counts from the start of the test, so neither the character list requests nor this one
    // stored a tournament start.
    EXPECT_EQ(tournament->stores, 0);
}

} // namespace
