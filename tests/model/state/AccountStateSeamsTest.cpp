/*
 * Tests the account interface that the API layer uses to reach the player, product and inventory
 * state. Calls go in through IApiAccount, and the results are read back from QePlayerInfo,
 * QeProductManager or the recording screens. All of these are process-wide, so the fixture resets
 * them around each test and puts the normal installation back at the end. Sign-in matters to the
 * order of calls: goods can be replaced only after it.
 */
#include "model/state/AccountStateSeams.h"

#include "core/QeGameConfig.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "model/records/Character.h"
#include "model/records/Goods.h"
#include "model/records/PlayMode.h"
#include "model/records/User.h"
#include "model/state/AccountSeams.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/IApiAccount.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Varnholt::Model;

namespace
{

// Stands in for the account screens and keeps a line of text for each box, so a test can compare
// kinds, titles and messages in order.
class RecordingScreens final : public IAccountScreens
{
public:
    std::vector<std::string> boxes;
    void ShowGameTextBox(const std::string& key, std::function<void()>) override
    {
        boxes.push_back("game " + key);
    }
    void ShowTextBox(const std::string& message, const std::string& title, QeE_MESSAGE_BOX_TYPE type,
                     std::function<void()> onClose) override
    {
        // Format is kind, space, title, bar, message. An empty title leaves the space directly
        // before the bar, as in "ERROR_OK |...".
        boxes.push_back(std::string(engine::Enum<QeE_MESSAGE_BOX_TYPE>::Name(type)) + " " + title + "|" +
                        message);
        // The box counts as closed at once, so a caller's follow-up runs inside this call. A null
        // callback is allowed and skipped.
        if (onClose)
            onClose();
    }
    bool IsLobbyScreenShown() const override { return false; }
    void UpdateLobbyEventPopup() override {}
    void RefreshLobbyRedDots() override {}
};

// Leaving out the seconds leaves the date unset, which is a different case from a date at second
// zero.
FriendInformation Friend(int64_t num, std::optional<int64_t> addedSeconds)
{
    FriendInformation info;
    info.friendUserNum = num;
    if (addedSeconds)
        info.addDtm = engine::json::Instant(std::chrono::seconds(*addedSeconds));
    return info;
}

class AccountStateSeamsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Removes an interface left by an earlier test, so that the one found by the tests was
        // installed afterwards.
        IApiAccount::Install(nullptr);
        QePlayerInfo::ResetInstanceForTests();
        QeProductManager::ResetInstanceForTests();
        AccountSeams::Reset();
        AccountSeams::InstallScreens(screens);
    }
    void TearDown() override
    {
        AccountSeams::Reset();
        QePlayerInfo::ResetInstanceForTests();
        QeProductManager::ResetInstanceForTests();
        // Comes last, after the resets, so that later tests in the same process find the account
        // interface installed again.
        InstallAccountStateSeams();
    }

    // The same number goes into both the identity and the user record. The returned pointer lets a
    // test check that the account hands back this very object.
    static std::shared_ptr<User> SignIn(int64_t userNum)
    {
        auto user = std::make_shared<User>();
        user->userNum = userNum;
        UserApi::UserIdentity identity;
        identity.userNum = userNum;
        QePlayerInfo::Instance().Initialize(identity, user);
        return user;
    }

    engine::ScopedFakeServices services;
    engine::ScopedLogCapture logs;
    // Shared with the installed seams, so the recorded boxes stay readable from the test.
    std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>();
};

TEST_F(AccountStateSeamsTest, TheStateInstallsItselfAndEveryCallReadsTheStateOfTheMoment)
{
    QePlayerInfo& player = QePlayerInfo::Instance();
    IApiAccount& account = IApiAccount::Current();
    EXPECT_EQ(account.SignedInUser(), nullptr);
    EXPECT_FALSE(account.ReplaceOwnedGoods({})) << "no inventory before sign-in";

    const std::shared_ptr<User> user = SignIn(42);
    // These fields change after the account reference was taken, so an interface that had copied
    // the state earlier would fail the checks below.
    player.p_isAdmin = true;
    player.p_PlayMode = PlayMode::TEAM;
    EXPECT_EQ(account.SignedInUser(), user);
    EXPECT_TRUE(account.IsAdmin());
    EXPECT_EQ(account.CurrentPlayMode(), PlayMode::TEAM);
    std::string key = "Setting";
    // The key is rewritten in place with the user number added, which is why it is set to
    // "Setting" again before the second call. With nobody signed in the number is 0.
    QeGameConfig::ConvertKey(key, true);
    EXPECT_EQ(key, "Setting_42");

    // A state made afresh is the one read; nothing kept a pointer to the old one.
    QePlayerInfo::ResetInstanceForTests();
    EXPECT_EQ(IApiAccount::Current().SignedInUser(), nullptr);
    EXPECT_FALSE(IApiAccount::Current().IsAdmin());
    key = "Setting";
    QeGameConfig::ConvertKey(key, true);
    EXPECT_EQ(key, "Setting_0");

    // Installing again changes nothing.
    IApiAccount* installed = &IApiAccount::Current();
    InstallAccountStateSeams();
    // Compares addresses, so replacing the interface with an equal new one would also fail.
    EXPECT_EQ(&IApiAccount::Current(), installed);
    EXPECT_FALSE(logs->Contains("[ApiAccount]"));
}

TEST_F(AccountStateSeamsTest, AnswersHandedOverLandInTheAccount)
{
    // Without this sign-in there would be no inventory, and ReplaceOwnedGoods further down would
    // return false.
    SignIn(7);
    IApiAccount& account = IApiAccount::Current();
    QePlayerInfo& player = QePlayerInfo::Instance();

    // Friend 1 is there beforehand to show that the new list replaces the old one instead of being
    // merged into it.
    player.p_listFriends = {Friend(1, 1)};
    // The dates are 10, none and 20 seconds, given out of order on purpose: 20 puts friend 4
    // first, 10 puts friend 2 next, and friend 3 has no date.
    account.SetFriends(std::vector<FriendInformation>{Friend(2, 10), Friend(3, std::nullopt), Friend(4, 20)});
    std::vector<int64_t> order;
    for (const FriendInformation& info : player.p_listFriends)
        order.push_back(info.friendUserNum);
    EXPECT_EQ(order, (std::vector<int64_t>{4, 2, 3})) << "newest first, a missing date last";
    account.SetFriends(std::nullopt);
    EXPECT_TRUE(player.p_listFriends.empty()) << "an answer without a list empties it";

    // Both fields are filled first, since clearing must reset the flag and also empty the optional
    // region.
    player.p_Invited = true;
    player.p_invitationRegion = "SG";
    account.ClearInvitation();
    EXPECT_FALSE(player.p_Invited);
    EXPECT_FALSE(player.p_invitationRegion.has_value());

    Character character;
    character.characterClass = 3;
    account.SetCharacters({character});
    ASSERT_TRUE(player.p_characters.has_value());
    EXPECT_EQ(player.p_characters->size(), 1u);

    PerkApi::PerkPreset preset(5, 7, "P", 1, 2, 3);
    account.SetPerkPresets({preset});
    ASSERT_TRUE(player.p_perkPresetList.has_value());
    EXPECT_EQ(player.p_perkPresetList->front().num, 5);
    account.SetPotentialSkills({UserPotentialSkill{}});
    ASSERT_TRUE(player.p_potentialList.has_value());
    EXPECT_EQ(player.p_potentialList->size(), 1u);

    CharacterSkin skin;
    skin.characterSkinType = 301;
    account.SetAllSkinList({skin});
    ASSERT_TRUE(QeProductManager::Instance().GetAllSkinList().has_value());
    EXPECT_EQ(QeProductManager::Instance().GetAllSkinList()->size(), 1u);

    InvenGoods goods;
    goods.num = 77;
    EXPECT_TRUE(account.ReplaceOwnedGoods({goods}));
    const auto& held = player.p_invenManager()->GetInvenGoodsList();
    // Searches for number 77 instead of comparing the whole list, so the check does not depend on
    // what else the inventory holds.
    EXPECT_TRUE(std::any_of(held.begin(), held.end(), [](const InvenGoods& g) { return g.num == 77; }));

    // The API's box kinds are a separate enum from the screens' own. The recorded names show that
    // each is translated to its counterpart.
    account.ShowTextBox("방이 존재하지 않습니다.", "", ApiBoxKind::ERROR_OK, nullptr);
    account.ShowTextBox("URL", "T", ApiBoxKind::OK, nullptr);
    EXPECT_EQ(screens->boxes, (std::vector<std::string>{"ERROR_OK |방이 존재하지 않습니다.", "OK T|URL"}))
        << "through the account state's screens, in the box's own kinds";
    EXPECT_FALSE(logs->Contains("[ApiAccount]"));
}

} // namespace
