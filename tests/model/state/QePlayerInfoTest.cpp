/*
 * Checks the player state that lives in one shared instance: what a sign-in creates, clears and
 * keeps, how changes to the user, characters, skins and perks are applied, and the questions asked
 * about league, currency and events. The second theme is the opening chain of the lobby, which
 * shows reward and dormancy boxes, updates the event popup and tells the tutorial, then clears
 * isFirstLobby. Because the state is shared between tests, the fixture resets the instances before
 * and after each one, and scripted screens let a test decide when a box closes.
 */
#include "model/state/QePlayerInfo.h"

#include "core/QeUserConfig.h"
#include "data/GameDB.h"
#include "data/tables/PerkDB.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "model/state/AccountSeams.h"
#include "model/state/ClientGoods.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QeProductManager.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace Varnholt::Model;
using namespace std::chrono_literals;

namespace
{

// The screens as the chain sees them: boxes are recorded and closed by the test.
class ScriptedScreens final : public IAccountScreens
{
public:
    struct Box
    {
        std::string key;
        std::function<void()> onClose;
    };
    // The callback is kept, not run, so a chain that waits for the box stands still until
    // CloseFirst.
    void ShowGameTextBox(const std::string& messageKey, std::function<void()> onClose) override
    {
        boxes.push_back({messageKey, std::move(onClose)});
    }
    void ShowTextBox(const std::string& message, const std::string&, QeE_MESSAGE_BOX_TYPE,
                     std::function<void()> onClose) override
    {
        boxes.push_back({message, std::move(onClose)});
    }
    bool IsLobbyScreenShown() const override { return lobbyShown; }
    void UpdateLobbyEventPopup() override { ++eventPopupUpdates; }
    void RefreshLobbyRedDots() override { ++redDotRefreshes; }

    // Plays the player closing the oldest box. It has to return void, because a failing ASSERT
    // leaves the function with a plain return; the calling test then goes on.
    void CloseFirst()
    {
        ASSERT_FALSE(boxes.empty());
        // The box is moved out and erased before its callback runs, since the callback may open
        // another box and change the vector.
        Box box = std::move(boxes.front());
        boxes.erase(boxes.begin());
        if (box.onClose)
            box.onClose();
    }

    std::vector<Box> boxes;
    bool lobbyShown = false;
    int eventPopupUpdates = 0;
    int redDotRefreshes = 0;
};

class ScriptedTutorial final : public IAccountTutorial
{
public:
    // Records each value, so both the number of calls and the flag passed can be compared.
    void SetFinishLoginOpenEvent(bool finished) override { finishedCalls.push_back(finished); }
    std::vector<bool> finishedCalls;
};

class QePlayerInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reset first, so that no state of an earlier test survives; the doubles go in after
        // AccountSeams::Reset, which would otherwise remove them again.
        QePlayerInfo::ResetInstanceForTests();
        QeProductManager::ResetInstanceForTests();
        QeUserConfig::ResetInstanceForTests();
        GameDB::Clear();
        AccountSeams::Reset();
        AccountSeams::InstallScreens(screens);
        AccountSeams::InstallTutorial(tutorial);
    }
    void TearDown() override
    {
        AccountSeams::Reset();
        GameDB::Clear();
        QePlayerInfo::ResetInstanceForTests();
        QeProductManager::ResetInstanceForTests();
        QeUserConfig::ResetInstanceForTests();
    }

    QePlayerInfo& Info() { return QePlayerInfo::Instance(); }

    // Returns the same user object that the player info holds, so a test can change fields such as
    // gem or league directly and see the effect without another update.
    std::shared_ptr<User> SignIn(League league = League::NONE)
    {
        auto user = std::make_shared<User>();
        user->userNum = 42;
        user->league = league;
        UserApi::UserIdentity identity;
        identity.userNum = 42;
        Info().Initialize(identity, user);
        return user;
    }

    static void LoadPerks(std::vector<int32_t> ids)
    {
        PerkDB::Model model;
        for (int32_t id : ids)
        {
            PerkData row;
            row.id = id;
            row.category = id;
            model.perkData.push_back(row);
        }
        // The table is built completely and then published as const; a test that wants other perks
        // loads a new table.
        GameDB::perk = std::make_shared<const PerkDB>(std::move(model));
    }

    // Declared first, so the fake clock and services exist before the doubles are made and outlive
    // them.
    engine::ScopedFakeServices services;
    std::shared_ptr<ScriptedScreens> screens = std::make_shared<ScriptedScreens>();
    std::shared_ptr<ScriptedTutorial> tutorial = std::make_shared<ScriptedTutorial>();
};

} // namespace

// Before the first sign-in there is no inventory manager at all, so code that runs that early has
// to expect null.
TEST_F(QePlayerInfoTest, ConstructionAndSignIn)
{
    EXPECT_TRUE(Info().isFirstLobby);
    EXPECT_TRUE(Info().p_perkList().empty());
    EXPECT_EQ(Info().p_invitationRegion, std::string());
    EXPECT_EQ(Info().p_PlayMode, static_cast<PlayMode>(0));
    EXPECT_EQ(Info().p_invenManager(), nullptr);
    EXPECT_FALSE(Info().p_characters);

    // These values are set before signing in to show which ones Initialize clears: the notices and
    // banner flags go, the lobby flag and the placement count stay.
    Info().p_gachaNotices.push_back(Notice{});
    Info().p_needShowEventBannerPopup[12] = true;
    Info().isFirstLobby = false;
    Info().p_carnivorousTenPlay = 4;
    auto user = SignIn();
    EXPECT_EQ(Info().p_user(), user);
    ASSERT_TRUE(Info().p_userIdentity());
    EXPECT_EQ(Info().p_userIdentity()->userNum, 42);
    ASSERT_NE(Info().p_invenManager(), nullptr);
    ASSERT_NE(Info().p_furnitureManager(), nullptr);
    EXPECT_TRUE(Info().p_furnitureManager()->IsEmpty());
    ASSERT_NE(Info().p_skinCollectinoManager(), nullptr);
    EXPECT_TRUE(Info().p_skinCollectinoManager()->CollectionProgress().empty());
    EXPECT_TRUE(Info().p_gachaNotices.empty());
    EXPECT_TRUE(Info().p_needShowEventBannerPopup.empty());
    // What Initialize does not reset survives the new sign-in.
    EXPECT_FALSE(Info().isFirstLobby);
    EXPECT_EQ(Info().p_carnivorousTenPlay, 4);
}

TEST_F(QePlayerInfoTest, EachSignInMakesNewManagersAndSilencesTheOldListeners)
{
    int furnitureMade = 0;
    // The factory is asked once for each sign-in, hence the count of 2 at the end, and its null
    // result must not reach p_furnitureManager.
    AccountSeams::InstallFurnitureFactory(
        [&]() -> std::shared_ptr<IFurnitureManager>
        {
            ++furnitureMade;
            return nullptr; // a factory that gives none falls back to the empty manager
        });
    SignIn();
    // Holding the pointer keeps the first manager alive past the second sign-in, so the pointer
    // comparison below cannot be fooled by a reused address.
    std::shared_ptr<QeInvenManager> first = Info().p_invenManager();
    int updates = 0;
    engine::Subscription listening = first->AddOnUpdateInven([&] { ++updates; });
    first->Replace({ClientGoods::MakeInvenGoods(GoodsType::TICKET, "T", 1)});
    EXPECT_EQ(updates, 1);

    SignIn();
    EXPECT_NE(Info().p_invenManager(), first);
    // A new manager starts with no goods, not even the defaults; those are added by Replace.
    EXPECT_TRUE(Info().p_invenManager()->GetInvenGoodsList().empty());
    Info().p_invenManager()->Replace({});
    // The listener was added to the first manager and does not move over. Whoever listens to the
    // inventory has to subscribe again after a sign-in.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(furnitureMade, 2);
    EXPECT_NE(Info().p_furnitureManager(), nullptr);
}

TEST_F(QePlayerInfoTest, UpdateUserDataWithAndWithoutAUser)
{
    // Each update of a present user is told to the screens that show it; none without one.
    int told = 0;
    const engine::Subscription listener = Info().AddOnUpdateUserData([&told] { ++told; });
    // With no user present, neither form creates one or raises the event.
    Info().UpdateUserData(nullptr);
    EXPECT_EQ(Info().p_user(), nullptr);
    Info().UpdateUserData();
    EXPECT_EQ(Info().p_user(), nullptr);
    EXPECT_EQ(told, 0);

    auto user = SignIn();
    // Starts the count afresh, so whatever the sign-in raised does not matter below.
    told = 0;
    // A null user means no new data, not a sign-out: the present user stays and listeners are not
    // told.
    Info().UpdateUserData(nullptr);
    EXPECT_EQ(Info().p_user(), user);
    auto replacement = std::make_shared<User>(*user);
    replacement->gem = 30;
    Info().UpdateUserData(replacement);
    EXPECT_EQ(Info().p_user()->gem, 30);
    // Changing the object directly raises nothing by itself; the call without an argument is what
    // tells the listeners.
    Info().p_user()->gem = 31; // in place, then the no-argument form
    Info().UpdateUserData();
    EXPECT_EQ(Info().p_user()->gem, 31);
    EXPECT_EQ(told, 2) << "the replacement and the change in place; a null user is ignored";

    Info().SetNewPostArrived(true);
    Info().UpdateDailyMissions(true, false);
    EXPECT_TRUE(Info().p_user()->newPostArrived);
    EXPECT_TRUE(Info().p_user()->todayWin);
}

// Characters are matched by characterClass and skins by characterSkinType. A change for an unknown
// class is dropped, while an unknown skin is added.
TEST_F(QePlayerInfoTest, CharactersAndSkins)
{
    Character knight;
    knight.characterClass = 3;
    knight.characterNum = 300;
    // The list is still absent, which is not the same as empty: the change is ignored and must not
    // create a list holding one character.
    Info().ChangeCharacterData(knight); // no list yet
    EXPECT_FALSE(Info().p_characters);

    Character other;
    other.characterClass = 4;
    // Class 3 is in the list twice, so the test can show that a change stops at the first match.
    Info().p_characters = std::vector<Character>{knight, other, knight};
    Character changed = knight;
    changed.enhanceExp = 9;
    Character stranger;
    stranger.characterClass = 7;
    Info().ChangeCharacterData(std::vector<Character>{changed, stranger});
    // Still three entries: the stranger of class 7 was not appended.
    ASSERT_EQ(Info().p_characters->size(), 3u);
    EXPECT_EQ((*Info().p_characters)[0].enhanceExp, 9);
    EXPECT_EQ((*Info().p_characters)[2].enhanceExp, 0); // only the first of the class

    (*Info().p_characters)[0].characterStatus = CharacterStatus::DEAD;
    // The argument is the class, 3, and not the character number, 300.
    Info().RevivalCharacter(3);
    EXPECT_EQ((*Info().p_characters)[0].characterStatus, CharacterStatus::NORMAL);

    auto user = SignIn();
    Info().UpdateEnterCharacter(knight);
    EXPECT_EQ(Info().p_enterCharacter->characterNum, 300);
    // Entering a character also writes its number into the user, here seen through the pointer
    // that SignIn returned.
    EXPECT_EQ(user->activeCharacterNum, 300);

    CharacterSkin skin;
    skin.characterSkinType = 301;
    Info().ChangeCharacterSkinData(skin); // owned skins not here yet
    // While the owned skins are absent, the product manager's catalogue is left alone as well.
    EXPECT_FALSE(QeProductManager::Instance().GetAllSkinList());
    Info().p_characterSkins = std::vector<CharacterSkin>{};
    Info().ChangeCharacterSkinData(skin);
    skin.owned = true;
    Info().ChangeCharacterSkinData(skin);
    // The first call added the skin to the empty list, the second replaced it, so one entry
    // remains and it is the owned one.
    ASSERT_EQ(Info().p_characterSkins->size(), 1u);
    EXPECT_TRUE(Info().p_characterSkins->front().owned);
    // The same change also reaches the list of all skins in the product manager; the two have to
    // agree on what is owned.
    const CharacterSkin* catalogued = QeProductManager::Instance().GetCharacterSkinFromAllskinList(301);
    ASSERT_NE(catalogued, nullptr);
    EXPECT_TRUE(catalogued->owned);
    EXPECT_EQ(screens->redDotRefreshes, 0); // the lobby scene is not loaded
}

TEST_F(QePlayerInfoTest, LeagueGroupAndPlacement)
{
    // Without a user the answer is the herbivore group, so callers may ask before sign-in.
    EXPECT_TRUE(Info().IsHerbivoreLeague()); // no user
    auto user = SignIn(League::ELEPHANT1);
    EXPECT_TRUE(Info().IsHerbivoreLeague());
    Info().p_carnivorousTenPlay = 0;
    // A count of 0 alone does not mean placement: in a herbivore league the count is not
    // considered.
    EXPECT_FALSE(Info().IsAssigningLeague());
    user->league = League::FOX5;
    EXPECT_FALSE(Info().IsHerbivoreLeague());
    // Placement lasts for ten plays: with 9 it is still running, with 10 it is over.
    Info().p_carnivorousTenPlay = 9;
    EXPECT_TRUE(Info().IsAssigningLeague());
    Info().p_carnivorousTenPlay = 10;
    EXPECT_FALSE(Info().IsAssigningLeague());
    EXPECT_TRUE(Info().IsPreCarnivorous());
}

TEST_F(QePlayerInfoTest, CurrencyTest)
{
    // Without a user even an amount of 0 is not affordable.
    EXPECT_FALSE(Info().IsEnoughCurrency(PurchaseMethod::GEM, 0));
    auto user = SignIn();
    user->gem = 100;
    user->gold = 99;
    user->credit = 99;
    // The amounts show how fractions are handled. A gem price of 100.5 is too much for 100 and a
    // gold price of 99.5 too much for 99, but a credit or mileage price loses its fraction first:
    // 99.5 becomes 99, which 99 credits cover, and 0.9 mileage becomes 0. The last two rows lie
    // outside the 32-bit range and must still compare as very large and very small.
    const struct
    {
        PurchaseMethod method;
        float amount;
        bool enough;
    } cases[] = {
        {PurchaseMethod::GEM, 100, true},      {PurchaseMethod::GEM, 100.5f, false},
        {PurchaseMethod::GOLD, 99.5f, false},  {PurchaseMethod::CREDIT, 99.5f, true},
        {PurchaseMethod::CREDIT, 0.9f, true},  {PurchaseMethod::MILEAGE, 0.9f, true},
        {PurchaseMethod::MILEAGE, 1, false},   {PurchaseMethod::IAP, 0, false},
        {PurchaseMethod::NONE, 0, false},      {static_cast<PurchaseMethod>(5), 0, false},
        {PurchaseMethod::CREDIT, 3e9f, false}, {PurchaseMethod::CREDIT, -3e9f, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Info().IsEnoughCurrency(c.method, c.amount), c.enough)
            << static_cast<int>(c.method) << " " << c.amount;
}

// The answer needs two conditions, each of which may be met by a different record: one that is
// activated and part of the event view, and one that has not expired and is not a first purchase
// already rewarded.
TEST_F(QePlayerInfoTest, AttendanceEventActivity)
{
    EXPECT_FALSE(Info().IsActiveAttendanceEvent());
    const auto now = services.WallClock().UtcNow();
    AttendanceEventRecord shownActive;
    shownActive.eventId = 1;
    shownActive.isActivatedNow = true;
    shownActive.expireDtm = now - 1s; // expired, but the second test may find another one
    AttendanceEventRecord vote;
    vote.eventId = 4;
    vote.isActivatedNow = true;
    vote.expireDtm = now + 1h;
    AttendanceEventRecord firstPurchase;
    firstPurchase.eventId = 3;
    firstPurchase.expireDtm = now + 1h;
    firstPurchase.rewarded = true;

    Info().p_attendanceEventRecords = std::vector<AttendanceEventRecord>{shownActive, firstPurchase};
    // The first record meets the activation test although it expired a second ago; the other is
    // running, but its reward has been taken, so the second test finds nothing.
    EXPECT_FALSE(Info().IsActiveAttendanceEvent()); // the running one is a rewarded first purchase
    Info().p_attendanceEventRecords = std::vector<AttendanceEventRecord>{shownActive, vote};
    EXPECT_TRUE(Info().IsActiveAttendanceEvent()); // two different records answer the two tests
    Info().p_attendanceEventRecords = std::vector<AttendanceEventRecord>{vote};
    EXPECT_FALSE(Info().IsActiveAttendanceEvent()); // the vote is not in the event view
    firstPurchase.rewarded = false;
    Info().p_attendanceEventRecords = std::vector<AttendanceEventRecord>{shownActive, firstPurchase};
    // The same pair as at the start with the reward not yet taken, which is enough to turn the
    // answer.
    EXPECT_TRUE(Info().IsActiveAttendanceEvent());
}

// An absent list, an empty list and a first entry that has ended all give false. A running event
// further back is not looked at, so the order of the list matters.
TEST_F(QePlayerInfoTest, PickUpEventIsTheFirstEntry)
{
    EXPECT_FALSE(Info().IsActiveConfirmedPickUpEvent());
    Info().p_pickUpEvents = std::vector<PickUpApi::PickUpEvent>{};
    EXPECT_FALSE(Info().IsActiveConfirmedPickUpEvent());
    PickUpApi::PickUpEvent ended;
    ended.endDtm = services.WallClock().UtcNow() - 1s;
    PickUpApi::PickUpEvent running;
    running.endDtm = services.WallClock().UtcNow() + 1h;
    Info().p_pickUpEvents = std::vector<PickUpApi::PickUpEvent>{ended, running};
    EXPECT_FALSE(Info().IsActiveConfirmedPickUpEvent());
    Info().p_pickUpEvents = std::vector<PickUpApi::PickUpEvent>{running, ended};
    EXPECT_TRUE(Info().IsActiveConfirmedPickUpEvent());
}

TEST_F(QePlayerInfoTest, PerkSelectionReadsThePerkTable)
{
    engine::ScopedLogCapture logs;
    LoadPerks({10000, 10101, 10102, 20000});
    // The arguments are the preset's number, the user, a name and three perks; the selection
    // copies the perks into p_perkList in this order.
    PerkApi::PerkPreset preset(1, 42, "DEFAULT", 10000, 10101, 10102);
    EXPECT_TRUE(Info().SetSelectPerkPreset(preset));
    EXPECT_EQ(Info().p_perkList(), (std::vector<int32_t>{10000, 10101, 10102}));

    // A preset naming a perk the table lacks, or no preset, keeps the previous selection.
    PerkApi::PerkPreset broken(2, 42, "Broken", 20000, 99999, 10102);
    EXPECT_FALSE(Info().SetSelectPerkPreset(broken));
    EXPECT_FALSE(Info().SetSelectPerkPreset(std::nullopt));
    ASSERT_TRUE(Info().p_selectPerkPreset());
    EXPECT_EQ(Info().p_selectPerkPreset()->num, 1);
    EXPECT_EQ(Info().p_perkList(), (std::vector<int32_t>{10000, 10101, 10102}));
    // The log names the missing perk, which makes a mismatch between preset and table traceable.
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "99999"));

    // Before the table has loaded no preset can be taken.
    GameDB::Clear();
    EXPECT_FALSE(Info().SetSelectPerkPreset(preset));
}

TEST_F(QePlayerInfoTest, ChangeActivatedPerkMarksTheSelectedPreset)
{
    LoadPerks({10000, 10101, 10102});
    // Both presets have the same three perks, so the right one cannot be found by its perks.
    PerkApi::PerkPreset a(1, 42, "A", 10000, 10101, 10102);
    PerkApi::PerkPreset b(2, 42, "B", 10000, 10101, 10102);
    b.activated = true;
    Info().p_perkPresetList = std::vector<PerkApi::PerkPreset>{a, b};
    Info().ChangeActivatedPerk(); // nothing selected: unchanged
    EXPECT_TRUE((*Info().p_perkPresetList)[1].activated);

    ASSERT_TRUE(Info().SetSelectPerkPreset(a));
    Info().ChangeActivatedPerk();
    // The flag moves: the selected preset gets it and the other one loses it, leaving one active
    // preset.
    EXPECT_TRUE((*Info().p_perkPresetList)[0].activated);
    EXPECT_FALSE((*Info().p_perkPresetList)[1].activated);
}

TEST_F(QePlayerInfoTest, OpeningChainRunsOncePerRun)
{
    // The event popup is updated only while the lobby is shown, so the flag has to be set before
    // the chain starts.
    screens->lobbyShown = true;
    Info().p_isExistExpiredReward = true;
    Info().CheckRewardAsset();
    ASSERT_EQ(screens->boxes.size(), 1u);
    EXPECT_EQ(screens->boxes[0].key, "미수령 보상을 획득했습니다.");
    // Clearing the flag before the box closes keeps a second check from announcing the same reward
    // again.
    EXPECT_FALSE(Info().p_isExistExpiredReward); // cleared at once
    EXPECT_TRUE(Info().isFirstLobby);            // the chain waits for the box
    EXPECT_EQ(screens->eventPopupUpdates, 0);

    screens->CloseFirst();
    // Closing the box is what lets the chain go on: popup update, first-lobby flag and tutorial
    // follow from its callback.
    EXPECT_EQ(screens->eventPopupUpdates, 1);
    EXPECT_FALSE(Info().isFirstLobby);
    EXPECT_EQ(tutorial->finishedCalls, std::vector<bool>{true});

    // A later close of the notice popup shows the reward message again, but no event popups.
    Info().p_isExistExpiredReward = true;
    Info().CheckRewardAsset();
    screens->CloseFirst();
    // With isFirstLobby already false the second run ends after the reward box; the counts from
    // the first run stay as they were.
    EXPECT_EQ(screens->eventPopupUpdates, 1);
    EXPECT_EQ(tutorial->finishedCalls.size(), 1u);
}

// With no reward flag set no box opens, so the chain runs through within the call. Not being in
// the lobby skips the popup update but does not keep the chain from finishing.
TEST_F(QePlayerInfoTest, OpeningChainSkipsThePopupUpdateOffTheLobby)
{
    Info().CheckRewardAsset();
    EXPECT_TRUE(screens->boxes.empty());
    EXPECT_EQ(screens->eventPopupUpdates, 0);
    EXPECT_FALSE(Info().isFirstLobby);
}

// The last announced count is kept in the user configuration and compared with the current one, so
// a box appears when the count differs from the stored value.
TEST_F(QePlayerInfoTest, DormancyDaysAreAnnouncedOncePerCount)
{
    QeUserConfig& config = QeUserConfig::Instance();
    // Starts from a stored count that the first step has to reset to 0.
    config.SetDormantAccountDays(7);
    const struct
    {
        bool dormant;
        int days;
        const char* box; // nullptr: no box
        int stored;
    } steps[] = {
        {false, 25, nullptr, 0},  {false, 26, "Dormancy_RP_Update_Warning_Txt", 26},
        {false, 26, nullptr, 26}, {false, 27, "Dormancy_RP_Update_Warning_Txt", 27},
        {false, 30, nullptr, 0},  {true, 30, "Dormancy_RP_Update_Result_Txt", 30},
        {true, 30, nullptr, 30},  {true, 3, "Dormancy_RP_Update_Result_Txt", 3},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.days);
        // Boxes and the lobby flag are set back for each step; the configuration is not, since its
        // stored count is what the steps test.
        screens->boxes.clear();
        Info().isFirstLobby = true;
        Info().p_dormantAccount = step.dormant;
        Info().p_dormantAccountDays = step.days;
        Info().CheckDormancyRP();
        if (step.box == nullptr)
            EXPECT_TRUE(screens->boxes.empty());
        else
        {
            ASSERT_EQ(screens->boxes.size(), 1u);
            EXPECT_EQ(screens->boxes[0].key, step.box);
        }
        EXPECT_EQ(config.GetDormantAccountDays(), step.stored);
        EXPECT_FALSE(Info().isFirstLobby); // the chain went on without waiting
    }
}

TEST_F(QePlayerInfoTest, SortsNewestFirstAndRaisesTheVoteIcon)
{
    FriendInformation older;
    older.addDtm = engine::json::FromEpochMilliseconds(1000);
    FriendInformation newer;
    newer.addDtm = engine::json::FromEpochMilliseconds(2000);
    FriendInformation undated;
    // The result is 1 when the first argument is the older one, so sorting with it puts the newest
    // in front. 1000 ms against 2000 ms gives 1, the reverse gives -1.
    EXPECT_EQ(QePlayerInfo::SortByDateTime(older, newer), 1);
    EXPECT_EQ(QePlayerInfo::SortByDateTime(newer, older), -1);
    EXPECT_EQ(QePlayerInfo::SortByDateTime(newer, newer), 0);
    // An entry without a date counts as older than a dated one and so sorts behind it. The
    // requests below follow the same rule, even against a date of 5 ms.
    EXPECT_EQ(QePlayerInfo::SortByDateTime(undated, older), 1);
    RequestInformation a, b;
    b.addDtm = engine::json::FromEpochMilliseconds(5);
    EXPECT_EQ(QePlayerInfo::SortByDateTime(a, b), 1);

    Info().UpdateVoteIcon(true); // no subscriber
    std::vector<bool> seen;
    {
        // Both the update and the raise call reach the subscriber with their value. The
        // subscription ends with this block, so the call after it is not recorded.
        engine::Subscription icon = Info().AddOnUpdateVoteIcon([&](bool on) { seen.push_back(on); });
        Info().UpdateVoteIcon(true);
        Info().RaiseUpdateVoteIcon(false);
    }
    Info().UpdateVoteIcon(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// Runs without the fixture, so it resets the instances itself at both ends. It shows that the
// chain cannot get stuck when no screens were installed.
TEST(AccountSeams, DefaultsLetTheChainGoOnWithoutScreens)
{
    engine::ScopedFakeServices services;
    engine::ScopedLogCapture logs;
    QePlayerInfo::ResetInstanceForTests();
    QeUserConfig::ResetInstanceForTests();
    AccountSeams::Reset();
    bool closed = false;
    // The default screens run the close callback at once and log a warning; without that a caller
    // waiting for the box would never go on.
    AccountSeams::Screens().ShowGameTextBox("미수령 보상을 획득했습니다.", [&] { closed = true; });
    EXPECT_TRUE(closed); // no message box exists: nothing to wait for
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "no message box"));
    EXPECT_FALSE(AccountSeams::Screens().IsLobbyScreenShown());

    QePlayerInfo::Instance().p_isExistExpiredReward = true;
    QePlayerInfo::Instance().CheckRewardAsset();
    // With a reward pending and no box to show, the chain still reaches its end within this one
    // call.
    EXPECT_FALSE(QePlayerInfo::Instance().isFirstLobby);
    // The default factories give usable empty managers, not null, so a sign-in works with nothing
    // installed.
    EXPECT_TRUE(AccountSeams::NewFurnitureManager()->IsEmpty());
    EXPECT_TRUE(AccountSeams::NewSkinCollectionManager()->CollectionProgress().empty());
    QePlayerInfo::ResetInstanceForTests();
    QeUserConfig::ResetInstanceForTests();
}
