/*
 * Drives the skin collection manager through its list request against the test server and checks
 * the list it keeps, its red dot answer and how often it has the screens redrawn. The tests share
 * one path: Serve sets the reply, Request sends and pumps until a callback has run, and the checks
 * then read the manager. Much of the state is global (screens, player info, collection table,
 * current scene), so SetUp installs it before each test and TearDown takes it down again.
 */
#include "lobby/characters/QeSkinCollectionManager.h"

#include "data/GameDB.h"
#include "data/tables/CollectionDB.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiFixture.h"
#include "services/QeGameManager.h"
#include "support/JsonList.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

namespace
{

using api_test::ApiFixture;

// Larger than 32 bits can hold (2^32 + 5), so a user number cut to 32 bits anywhere on the way
// would come out as 5 and fail the comparison.
constexpr int64_t kUserNum = 4294967301;

// Counts red dot redraws and ignores the rest. The text boxes drop their callbacks, so code that
// waits for a box to be confirmed does not go on in these tests.
class CountingScreens final : public IAccountScreens
{
public:
    int redDots = 0;
    void ShowGameTextBox(const std::string&, std::function<void()>) override {}
    void ShowTextBox(const std::string&, const std::string&, QeE_MESSAGE_BOX_TYPE,
                     std::function<void()>) override
    {
    }
    bool IsLobbyScreenShown() const override { return false; }
    void UpdateLobbyEventPopup() override {}
    void RefreshLobbyRedDots() override { ++redDots; }
};

// Builds one reply entry: Collection(4, 1, false) becomes scd 4, vl 1, rwd false.
nlohmann::json Collection(int code, int value, bool rewarded)
{
    return {{"scd", code}, {"vl", value}, {"rwd", rewarded}};
}

class QeSkinCollectionManagerTest : public ApiFixture
{
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        AccountSeams::InstallScreens(screens);
        // Comes before Initialize, because the sign-in there is expected to make the manager that
        // was installed.
        QeSkinCollectionManager::Install();
        auto user = std::make_shared<Varnholt::Model::User>();
        user->userNum = kUserNum;
        QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{kUserNum, AuthProvider::NONE, "", ""},
                                            user);
        // The cast gives null if the sign-in made some other kind of manager; the first test
        // asserts on that.
        manager = std::dynamic_pointer_cast<QeSkinCollectionManager>(
            QePlayerInfo::Instance().p_skinCollectinoManager());

        CollectionDB::Model model;
        // The table's only row: collection 4, made of two skins. Codes 9, 12 and 77, used below,
        // have no row on purpose of the tests that send them.
        SkinCollectionData four;
        four.code = 4;
        four.characterSkinTypes = {101, 102};
        model.skinCollectionList.push_back(four);
        GameDB::collection = std::make_shared<const CollectionDB>(std::move(model));
        // Replies redraw the red dots only in the lobby scene, so the fixture starts there; the
        // first test leaves it to check the other side.
        QeGameManager::Instance().p_currnetGameScene(QeE_GAMESCENE_TYPE::LobbyScene);
    }
    void TearDown() override
    {
        ApiFixture::TearDown();
        GameDB::collection.reset();
        AccountSeams::Reset();
        QeGameManager::ResetInstanceForTests();
    }
    void Serve(nlohmann::json collections)
    {
        server().Control("POST", "game/pass",
                         {{"userNum", kUserNum}, {"collections", vhtest::List(std::move(collections))}});
    }
    // Runs the request; true when `call` ran, false when the failure action ran.
    std::optional<bool> Request()
    {
        // Stays empty if neither callback ran, which equals neither true nor false in the tests. A
        // success callback with a null result also counts as false. Both callbacks write to this
        // local by reference, so they must run before the function returns.
        std::optional<bool> outcome;
        manager->RequestSkinCollection([&](auto result) { outcome = result != nullptr; },
                                       [&] { outcome = false; });
        PumpUntil([&] { return outcome.has_value(); });
        return outcome;
    }
    std::vector<int32_t> Codes() const
    {
        std::vector<int32_t> codes;
        for (const auto& entry : manager->p_listProgress())
            codes.push_back(entry.collection);
        return codes;
    }

    std::shared_ptr<CountingScreens> screens = std::make_shared<CountingScreens>();
    std::shared_ptr<QeSkinCollectionManager> manager;
};

TEST_F(QeSkinCollectionManagerTest, TheSignInMakesThisManagerAndAReplyKeepsTheUnrewardedCollections)
{
    ASSERT_NE(manager, nullptr);
    // Code 9 is already rewarded and is dropped. Code 12 stays although its value is 0 and the
    // table has no row for it: only the rewarded flag decides what is kept.
    Serve({Collection(4, 1, false), Collection(9, 2, true), Collection(12, 0, false)});
    EXPECT_EQ(Request(), std::optional<bool>(true));
    EXPECT_EQ(OnlyRequest(), (std::pair<std::string, std::string>{"GET", "/colletions/list"}));
    EXPECT_EQ(Codes(), (std::vector<int32_t>{4, 12}));
    EXPECT_EQ(manager->p_listProgress()[0].userNum, kUserNum);
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"HideLoading"}));
    EXPECT_EQ(screens->redDots, 1);

    // An empty reply keeps what was there; outside the lobby no red dot is redrawn.
    QeGameManager::Instance().p_currnetGameScene(QeE_GAMESCENE_TYPE::StartScene);
    Serve(nlohmann::json::array());
    EXPECT_EQ(Request(), std::optional<bool>(true));
    EXPECT_EQ(Codes(), (std::vector<int32_t>{4, 12}));
    EXPECT_EQ(screens->redDots, 1);
}

TEST_F(QeSkinCollectionManagerTest, AnErrorReplyKeepsTheListAndRunsOnlyTheFailureAction)
{
    // Fills the list first, so that keeping it can be told apart from never having had one.
    Serve({Collection(4, 1, false)});
    ASSERT_EQ(Request(), std::optional<bool>(true));

    for (const nlohmann::json& failure : {nlohmann::json{{"route", "collections"}, {"cod", 9300}},
                                          nlohmann::json{{"route", "collections"}, {"status", 503}}})
    {
        SCOPED_TRACE(failure.dump());
        server().Control("POST", "game/pass/fail", failure);
        // Emptied on each pass, so that the check below sees only the boxes of this failure.
        presenter->boxes.clear();
        EXPECT_EQ(Request(), std::optional<bool>(false));
        EXPECT_EQ(Codes(), (std::vector<int32_t>{4}));
        // Transport failures come here instead of the central box.
        EXPECT_TRUE(presenter->boxes.empty());
    }
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[QeSkinCollectionManager.RequestSkinCollection]"));
}

TEST_F(QeSkinCollectionManagerTest, TheRedDotShowsForACompleteUnclaimedCollectionAndARemovalRedrawsIt)
{
    struct Case
    {
        nlohmann::json collections;
        bool redDot;
    };
    const std::vector<Case> cases = {
        {{Collection(4, 1, false)}, false},                          // one of its two skins, neither owned
        {{Collection(4, 2, false)}, true},                           // the server counts both
        {{Collection(4, 2, true), Collection(77, 5, false)}, false}, // rewarded, and a code without a row
    };
    for (const Case& c : cases)
    {
        // Each reply replaces the list of the case before. With two skins in row 4, a value of 1
        // is incomplete and 2 is complete; code 77 has value 5 but no row to measure it against,
        // so it raises no dot.
        SCOPED_TRACE(c.collections.dump());
        Serve(c.collections);
        ASSERT_EQ(Request(), std::optional<bool>(true));
        EXPECT_EQ(manager->GetSkinCollectionReward(), c.redDot);
    }

    Serve({Collection(4, 2, false), Collection(12, 0, false)});
    ASSERT_EQ(Request(), std::optional<bool>(true));
    const int before = screens->redDots;
    // Code 99 is not in the list, so nothing changes and no redraw is asked for.
    manager->RemoveSkinCollectionList(99);
    EXPECT_EQ(screens->redDots, before);
    // Removing 4 leaves only 12, which has no row. The redraw count rises by exactly one and the
    // reward answer turns false.
    manager->RemoveSkinCollectionList(4);
    EXPECT_EQ(Codes(), (std::vector<int32_t>{12}));
    EXPECT_EQ(screens->redDots, before + 1);
    EXPECT_FALSE(manager->GetSkinCollectionReward());
}

} // namespace
