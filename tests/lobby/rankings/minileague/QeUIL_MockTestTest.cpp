// The mini league: its rules (standings by the tier's borders, inclusive reward bands, step lines,
// a group of id 0, the end instant) and its screen on the virtual clock against the test server's
// "community" content: the three states, the one countdown, the blocks per standing with their
// lines reused, the reward table of a chosen tier, joining, and rewards with and without goods.

#include "lobby/rankings/minileague/QeUIL_MockTest.h"

#include "core/QeObjectFinder.h"
#include "core/QeTimer.h"
#include "core/SupportLanguage.h"
#include "data/GameDB.h"
#include "data/lookups/MiniLeagueLookups.h"
#include "data/tables/MiniLeagueDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "lobby/LobbyOnServerFixture.h"
#include "lobby/rankings/RankingComponents.h"
#include "model/TextRows.h"
#include "model/state/QePlayerInfo.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIL_RewardPopup.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIScrollView.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{
using json = nlohmann::json;
namespace M = Varnholt::Model;
using Tier = M::MiniLeagueTier;
using Status = M::MiniLeagueStatus;

constexpr const char* kDevice = "8c4e2a1f-3b5d-4f60-9e7a-1d2c3b4a5f60";

// Builds one reward band with both ranks included. A null goods code leaves the goods at their
// default, which makes a band that exists but pays nothing. That is not the same as a rank outside
// every band.
MiniLeagueReward Band(Tier tier, int32_t start, int32_t end, const char* goods, int32_t amount)
{
    MiniLeagueReward band;
    band.tier = tier;
    band.startRank = start;
    band.endRank = end;
    if (goods != nullptr)
        band.rewardGoods.goodsCode = goods;
    band.rewardGoods.amount = amount;
    return band;
}

// The shipped READY and STABLE borders; ANXIOUS's bands come out of order, MAD's one band covers
// twelve places.
std::shared_ptr<const MiniLeagueDB> Table()
{
    MiniLeagueDB::Model model;
    // Each tier is followed by its last promoted rank and its first relegated rank. For READY, 3
    // and 8 mean that 1 to 3 go up, 4 to 7 stay and 8 onwards go down.
    model.tier = {{Tier::READY, 3, 8}, {Tier::STABLE, 2, 9}, {Tier::ANXIOUS, 2, 9}, {Tier::MAD, 12, 20}};
    // STABLE is left without bands for the lookup that finds nothing. READY's bands end at 10, so
    // rank 11 earns nothing there.
    model.rewards = {Band(Tier::READY, 1, 1, "1-GEM", 100),    Band(Tier::READY, 2, 3, "1-GEM", 50),
                     Band(Tier::READY, 4, 10, "1-GOLD", 1000), Band(Tier::ANXIOUS, 4, 10, "1-GOLD", 2500),
                     Band(Tier::ANXIOUS, 1, 1, "1-GEM", 200),  Band(Tier::ANXIOUS, 2, 3, "1-GEM", 100),
                     Band(Tier::MAD, 13, 20, nullptr, 0)};
    return std::make_shared<const MiniLeagueDB>(std::move(model));
}

TEST(MiniLeagueRules, StandingsFollowTheTiersBordersAndBandsAreInclusive)
{
    const auto table = Table();
    struct Case
    {
        int32_t rank;
        // The ranks sit on both sides of each border: 3 and 4 around promotion, 7 and 8 around
        // relegation. 15 shows that relegation has no lower limit.
        Status status;
    } cases[] = {{1, Status::PROMOTION}, {3, Status::PROMOTION},  {4, Status::KEEP},
                 {7, Status::KEEP},      {8, Status::RELEGATION}, {15, Status::RELEGATION}};
    for (const Case& c : cases)
    {
        M::MiniLeagueEntry entry;
        entry.rank = c.rank;
        EXPECT_EQ(M::MiniLeagueLookups::GetMiniLeagueStatus(*table, entry, Tier::READY), c.status) << c.rank;
    }
    const MiniLeagueReward one = Band(Tier::READY, 1, 1, "1-GEM", 100);
    EXPECT_TRUE(one.IsInnerRank(1));
    EXPECT_FALSE(one.IsInnerRank(0));
    EXPECT_FALSE(one.IsInnerRank(2));
    const MiniLeagueReward band = Band(Tier::READY, 4, 10, "1-GOLD", 1000);
    EXPECT_TRUE(band.IsInnerRank(4));
    EXPECT_TRUE(band.IsInnerRank(10));
    EXPECT_FALSE(band.IsInnerRank(11));
    EXPECT_EQ(table->FindMiniLeagueReward(Tier::READY, 3)->rewardGoods.amount, 50);
    // A rank outside the bands gives a null pointer, so a caller has to check the result before
    // reading the goods.
    EXPECT_EQ(table->FindMiniLeagueReward(Tier::READY, 11), nullptr);
}

TEST(MiniLeagueRules, StepsCountFromZeroAndColoursAndNamesFollowTheStanding)
{
    engine::ScopedFakeServices services;
    ScopedTextRows texts{{"단계", "단계"},
                         {"MiniLeagueTier_1", "준비"},
                         {"MiniLeagueTier_6", "광기"},
                         {"MiniLeagueStatus_200", "유지"}};
    // The language is shared by the whole process, so it is saved here and put back below. The
    // checks in between are EXPECTs, which carry on after a failure. A failing ASSERT would return
    // early and leave English set for later tests.
    const SupportLanguage before = LocalizationDB::language;
    LocalizationDB::language = SupportLanguage::Korean;
    // The text key counts tiers from 1 and the step from 0, so MiniLeagueTier_1 is step 0 and
    // MiniLeagueTier_6 is step 5.
    EXPECT_EQ(MiniLeagueTierExtension::GetStepDesc(Tier::READY), "0단계 : 준비");
    EXPECT_EQ(MiniLeagueTierExtension::GetStepDesc(Tier::MAD), "5단계 : 광기");
    EXPECT_EQ(MiniLeagueTierExtension::GetSpriteName(Tier::RAGE), "Common_MiniLeague_Icon_5");
    EXPECT_EQ(MiniLeagueStatusExtension::GetName(Status::KEEP), "유지");
    LocalizationDB::language = SupportLanguage::English;
    EXPECT_EQ(MiniLeagueTierExtension::GetStepDesc(Tier::MAD), "단계5 : 광기")
        << "the step word first in English";
    LocalizationDB::language = before;
    // Compared with a tolerance because the values are rounded to four places: 0.7216 stands for
    // 184/255 and 0.3608 for 92/255. White, below, can be compared exactly.
    EXPECT_TRUE(
        MiniLeagueStatusExtension::GetColor(Status::PROMOTION).ApproxEquals({1.0f, 0.7216f, 0.3608f, 1}));
    EXPECT_TRUE(
        MiniLeagueStatusExtension::GetColor(Status::RELEGATION).ApproxEquals({0.8902f, 0.4235f, 0.4235f, 1}));
    EXPECT_EQ(MiniLeagueStatusExtension::GetColor(Status::NONE), engine::Color::White());
}

TEST(MiniLeagueRules, AGroupOfIdZeroIsAGroupAndItsRewardOpensOnlyAfterTheEnd)
{
    engine::ScopedFakeServices services;
    M::MiniLeague league;
    EXPECT_FALSE(league.IsInGroup());
    // Being in a group depends on an id having been set, not on its being non-zero. A plain truth
    // test on the number would lose group 0.
    league.leagueUser.groupId = 0;
    EXPECT_TRUE(league.IsInGroup());
    const auto end = services.WallClock().UtcNow() + std::chrono::seconds(5);
    league.group.expireDtm = end;
    EXPECT_FALSE(league.group.IsExistReward());
    // The fake clock is put exactly on the end and then a millisecond past it, which pins the
    // comparison as strictly later than the end.
    services.WallClock().SetUtcNow(end);
    EXPECT_FALSE(league.group.IsExistReward()) << "not at the end itself";
    services.WallClock().SetUtcNow(end + std::chrono::milliseconds(1));
    EXPECT_TRUE(league.group.IsExistReward());
}

// Drives the screen in two ways: through the server's scripted account with Live, Open and Join,
// or by handing a league straight to UpdateMiniLeague. Two clocks matter here, the frame time that
// runs the countdown and the calendar that decides whether a group has ended.
class MockTestScreenTest : public vhtest::LobbyOnServerFixture
{
protected:
    void SetUp() override
    {
        SetUpLobby();
        RegisterRankingComponents();
        for (const char* name : {"UIL_MockTest", "UIL_MockTest_RankingCategory", "UIL_MockTest_RankingItem"})
            AddTemplate(std::string(name) + ".prefab", ReadTemplate(std::string("content/lobby/UI/") + name));
        AddTemplate("UIL_RewardPopup.prefab", ReadTemplate("content/lobby/UI/UIL_RewardPopup"));
        // Set before the lobby is entered, so the tiers and bands are there for the first screen
        // that asks. It is shared state and is emptied again in TearDown.
        GameDB::miniLeague = Table();
        // The server's group ends are its own clock's: the calendar starts there and then moves
        // only with the frames.
        services.WallClock().SetUtcNow(std::chrono::system_clock::now());
        ASSERT_TRUE(EnterLobbyAtServer({{"fromAccounts", true}, {"content", {"community"}}}, kDevice))
            << logs->Text();
    }
    void TearDown() override
    {
        GameDB::miniLeague.reset();
        LobbyOnServerFixture::TearDown();
    }

    // The account's live mini league: a group of `seconds` with the player at `ownRank`.
    void Live(double seconds, int ownRank = 3)
    {
        // Must be called before joining, as the group gets its length when it is made. The null
        // group and the zero joins put the account back to not having joined, so a test can call
        // this again for its next case.
        server->Control("POST", "game/lobby/account",
                        {{"userNum", me},
                         {"miniLeagueLive",
                          {{"groupSeconds", seconds},
                           {"ownRank", ownRank},
                           {"tier", 1},
                           {"group", nullptr},
                           {"joins", 0}}}});
    }
    // Frames over `seconds` of the run, the calendar clock moving with them.
    void Run(double seconds)
    {
        // The small tolerance keeps rounding errors in the summed frame times from adding one
        // frame too many, which could push a countdown over a second's edge.
        for (double done = 0; done < seconds - 1e-9; done += kFrame)
        {
            // The calendar moves before the frame, so code that runs in that frame already reads
            // the new time.
            services.WallClock().SetUtcNow(services.WallClock().UtcNow() +
                                           std::chrono::microseconds(static_cast<int64_t>(kFrame * 1e6)));
            Step();
        }
    }
    QeUIL_MockTest* Open()
    {
        UI().ChangeScene(QeE_UI_SCENE::L_MockTest);
        Step();
        QeUIL_MockTest* screen = UI().p_mockTest();
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    QeUIL_MockTest* Join(QeUIL_MockTest* screen)
    {
        // The same button joins a group and, after the group's end, collects its reward. What it
        // does depends on the screen's state, so this helper is for a screen that can be entered.
        // It waits for the loading cover too, since the state alone could change first.
        screen->OnClick_Btn_Reward();
        EXPECT_TRUE(PumpUntil([&] { return !screen->p_isEnterable() && !presenter->LoadingShown(); }))
            << logs->Text();
        return screen;
    }
    static std::string Text(engine::SceneObject* root, std::string_view name)
    {
        // Searches by name below the given root. Names such as Label occur many times, so callers
        // narrow the root first, for example to Btn_Reward.
        auto* label = QeObjectFinder::FindComponent<engine::ui::UILabel>(root, name, false);
        return label != nullptr ? label->Text() : "<no label " + std::string(name) + ">";
    }
    static bool Shown(engine::SceneObject* root, std::string_view name)
    {
        engine::SceneObject* found = QeObjectFinder::FindChild(root, name);
        return found != nullptr && found->ActiveInHierarchy();
    }
    static std::string BoxMessage()
    {
        QeUIG_MessageBox* box = UI().p_messageBox();
        // No box and a closed box both give an empty text, so an expected "" means that no message
        // is shown.
        if (box == nullptr || !box->IsShown())
            return {};
        return box->Owner()->FindDescendant("Label_Message")->GetComponent<engine::ui::UILabel>()->Text();
    }
    // Turns the list into the ranks a player would see, one inner list for each standing block.
    // Hidden blocks and lines are skipped because the screen keeps them for reuse, and they still
    // hold entries from an earlier drawing.
    static std::vector<std::vector<int32_t>> Blocks(QeUIL_MockTest* screen)
    {
        std::vector<std::vector<int32_t>> blocks;
        const auto rows = screen->p_rankItemScrollView()->GetItemList<QeUIL_MockTest_RankingCategoryItem>();
        // Not a loop over rows.value_or(an empty list): g++ 12 at -O3 inlines the copy's release
        // and reports it as freeing a pointer at an offset (-Wfree-nonheap-object), a false
        // positive of its optimiser.
        if (!rows)
            return blocks;
        for (QeUIL_MockTest_RankingCategoryItem* block : *rows)
        {
            if (!block->Owner()->ActiveSelf())
                continue;
            std::vector<int32_t> ranks;
            for (const auto& line : block->p_itemList())
                if (line.Get() != nullptr && line->Owner()->ActiveSelf())
                    ranks.push_back(line->p_entry().rank);
            blocks.push_back(ranks);
        }
        return blocks;
    }
};

TEST_F(MockTestScreenTest, AFreePlayerJoinsAGroupOfTenInThreeStandingBlocks)
{
    QeUIL_MockTest* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->p_isEnterable());
    // No text rows are loaded in this test, so each label shows its key, and here the keys are the
    // Korean phrases.
    EXPECT_EQ(Text(screen->Owner(), "Label_MyStep"), "실험체 소집중");
    EXPECT_EQ(Text(screen->Owner(), "Label_UserRank"), "순위권 외");
    EXPECT_EQ(Text(screen->Owner()->FindDescendant("Btn_Reward"), "Label"), "참가하기");
    EXPECT_FALSE(Shown(screen->Owner(), "Label_Time"));
    EXPECT_TRUE(Blocks(screen).empty());

    Join(screen);
    EXPECT_EQ(BoxMessage(), "모의실험에 참가하였습니다.");
    ASSERT_TRUE(QePlayerInfo::Instance().p_miniLeague);
    EXPECT_TRUE(QePlayerInfo::Instance().p_miniLeague->IsInGroup());
    // READY's borders of 3 and 8 cut ten places into blocks of three, four and three.
    EXPECT_EQ(Blocks(screen), (std::vector<std::vector<int32_t>>{{1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10}}));
    const auto rows = screen->p_rankItemScrollView()->GetItemList<QeUIL_MockTest_RankingCategoryItem>();
    ASSERT_TRUE(rows);
    EXPECT_EQ(Text((*rows)[0]->Owner(), "Label"), "MiniLeagueStatus_100") << "the key: no rows are loaded";
    engine::SceneObject* first = (*rows)[0]->p_itemList()[0]->Owner();
    EXPECT_TRUE(Shown(first, "Sprite_Rank")) << "a medal for first place";
    EXPECT_FALSE(Shown(first, "Label_Rank"));
    // The second block starts at rank 4, so its second line is rank 5.
    engine::SceneObject* fifth = (*rows)[1]->p_itemList()[1]->Owner();
    EXPECT_EQ(Text(fifth, "Label_Rank"), "5");
    EXPECT_FALSE(Shown(fifth, "Sprite_Rank"));
    engine::SceneObject* mine = screen->Owner()->FindDescendant("MyInfo");
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(Shown(mine, "Label_GRP")) << "third place earns the READY band of 2-3";
    EXPECT_EQ(Text(mine, "Label_GRP"), "50");
    EXPECT_FALSE(screen->p_isExistReward());
}

TEST_F(MockTestScreenTest, AGroupOfNinetySecondsCountsDownASecondPerWaitToExpired)
{
    ScopedTextRows texts{{"{0} 남음", "{0} left"}, {"만료", "expired"}, {"{0}위", "#{0}"}, {"내 순위", "me"}};
    Live(90);
    QeUIL_MockTest* screen = Join(Open());
    EXPECT_EQ(Text(screen->Owner(), "Label_UserRank"), "me : #3 (160)");
    // The calendar set to 90 s before the server's end, and the screen drawn again from the state,
    // which starts the one countdown afresh.
    const auto& league = QePlayerInfo::Instance().p_miniLeague;
    ASSERT_TRUE(league && league->group.expireDtm);
    // Joining takes some time of its own, so the span left by now is not a round number. Moving
    // the calendar makes it exactly 90 seconds again.
    services.WallClock().SetUtcNow(*league->group.expireDtm - std::chrono::seconds(90));
    screen->UpdateMiniLeague(league);
    EXPECT_TRUE(screen->p_isCountingDown());
    const std::string first = Text(screen->Owner(), "Label_Time");
    EXPECT_EQ(first, QeTimer::GetTimeToString_AutoUseTwoUnit(int64_t{90}, false) + " left");
    // The span drops by each wait, not by the calendar: a jump of the clock changes no reading.
    services.WallClock().SetUtcNow(services.WallClock().UtcNow() + std::chrono::seconds(40));
    Run(1.0);
    // Had the label followed the calendar, the jump of 40 seconds would show here as 49 and not
    // 89.
    EXPECT_EQ(Text(screen->Owner(), "Label_Time"),
              QeTimer::GetTimeToString_AutoUseTwoUnit(int64_t{89}, false) + " left");
    Run(88.0);
    EXPECT_EQ(Text(screen->Owner(), "Label_Time"),
              QeTimer::GetTimeToString_AutoUseTwoUnit(int64_t{1}, false) + " left");
    // The calendar is now 40 + 89 = 129 seconds on and so past the group's end, yet the screen
    // still waits for its own count to run out before it offers the reward.
    EXPECT_FALSE(screen->p_isExistReward());
    Run(1.0);
    EXPECT_EQ(Text(screen->Owner(), "Label_Time"), "expired");
    EXPECT_TRUE(screen->p_isExistReward());
    EXPECT_FALSE(screen->p_isCountingDown());
    // Leaving the screen stops no more than the ended routine; coming back shows the ended group.
    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    Step();
    // Opening the screen again works out the state from the calendar, which is long past the end,
    // and not from the earlier count.
    screen = Open();
    EXPECT_TRUE(screen->p_isExistReward()) << "the end has passed";
    Run(1.0);
    EXPECT_EQ(Text(screen->Owner(), "Label_Time"), "expired");
}

TEST_F(MockTestScreenTest, RewardTablesSortTheirBandsAndFollowTheChosenStep)
{
    ScopedTextRows texts{{"{0}위", "#{0}"}, {"〜", "~"}, {"순위권 외", "out"}};
    QeUIL_MockTest* screen = Open();
    const auto& steps = screen->p_stepItemList();
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_TRUE(steps[0]->p_isSelected()) << "READY without a group";
    // Each visible cell becomes "ranks=amount". Hidden cells are skipped, since a tier with fewer
    // bands than the one before leaves some unused: MAD shows one where ANXIOUS showed three.
    const auto cells = [&]
    {
        std::vector<std::string> shown;
        for (const auto& cell : screen->p_rewardItemList())
            if (cell->Owner()->ActiveSelf())
                shown.push_back(Text(cell->Owner(), "Label_Ranking") + "=" +
                                Text(cell->Owner(), "Label_GRP"));
        return shown;
    };
    EXPECT_EQ(cells(), (std::vector<std::string>{"#1=100", "#2~#3=50", "#4~#10=1,000"}));

    steps[2]->OnClick();
    EXPECT_EQ(steps[2]->p_tier(), Tier::ANXIOUS);
    EXPECT_TRUE(steps[2]->p_isSelected());
    EXPECT_FALSE(steps[0]->p_isSelected());
    // ANXIOUS's bands stand in the table as 4 to 10, 1, then 2 to 3, so this order proves that
    // they are sorted by rank before being shown.
    EXPECT_EQ(cells(), (std::vector<std::string>{"#1=200", "#2~#3=100", "#4~#10=2,500"}));

    steps[5]->OnClick();
    EXPECT_EQ(cells(), (std::vector<std::string>{"out="})) << "a band without goods";
    // Emptied first, so that the message looked for below can only come from the click on STABLE.
    logs->Clear();
    steps[1]->OnClick();
    EXPECT_TRUE(cells().empty()) << "STABLE has no bands";
    EXPECT_TRUE(logs->Contains("[MiniLeague.FindMiniLeagueRewards] rewards is not found = STABLE"));
}

TEST_F(MockTestScreenTest, ABlockOfFiveAfterABlockOfTwelveReusesFiveOfItsLines)
{
    QeUIL_MockTest* screen = Open();
    M::MiniLeague league;
    league.leagueUser.groupId = 7;
    // MAD promotes down to rank 12, so all twelve entries fall into one block and the block's
    // lines are what is reused. The league is handed to the screen directly, without the server.
    league.group.tier = Tier::MAD;
    league.group.expireDtm = services.WallClock().UtcNow() + std::chrono::hours(1);
    for (int32_t rank = 1; rank <= 12; ++rank)
        league.entries.push_back({"M" + std::to_string(rank), 100 - rank, rank, 0});
    league.myEntry = league.entries[0];
    screen->UpdateMiniLeague(league);
    EXPECT_EQ(Blocks(screen), (std::vector<std::vector<int32_t>>{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}));
    // Keeps the first five entries. The block then hides seven of its lines and keeps them, which
    // is why Blocks reports 5 and p_itemList still 12.
    league.entries.resize(5);
    screen->UpdateMiniLeague(league);
    EXPECT_EQ(Blocks(screen), (std::vector<std::vector<int32_t>>{{1, 2, 3, 4, 5}}));
    const auto rows = screen->p_rankItemScrollView()->GetItemList<QeUIL_MockTest_RankingCategoryItem>();
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[0]->p_itemList().size(), 12u) << "no line is made again";
    // No league at all clears the list and makes the screen one that can be joined again.
    screen->UpdateMiniLeague(std::nullopt);
    EXPECT_TRUE(Blocks(screen).empty());
    EXPECT_TRUE(screen->p_isEnterable());
}

TEST_F(MockTestScreenTest, AnEndedGroupsRewardOpensThePopupOrSaysThereIsNone)
{
    ScopedTextRows texts{{"상품을받았습니다", "got {0}"}, {"MOC_TEST_EXCEPTION_NOT_REWARD", "no reward"}};
    struct Case
    {
        const char* what;
        int ownRank;
        const char* box;
        // Third place falls into READY's band of 2 to 3. Eleventh is beyond the last band, which
        // ends at 10, so a message takes the place of the popup.
        bool popup;
    } cases[] = {{"third place earns gems", 3, "", true},
                 {"eleventh place earns nothing", 11, "no reward", false}};
    for (const Case& c : cases)
    {
        // A group that ends as it is made.
        Live(0, c.ownRank);
        QeUIL_MockTest* screen = Join(Open());
        // Joining leaves its own message open. Closed here, it cannot be mistaken for the answer
        // to the reward request that BoxMessage reads further down.
        if (QeUIG_MessageBox* box = UI().p_messageBox())
            box->OnClick_Btn_Close();
        // What is left of the group when the answer arrives runs out within the first wait.
        Run(1.1);
        ASSERT_TRUE(screen->p_isExistReward()) << c.what;
        screen->OnClick_Btn_Reward();
        // Collecting the reward also takes the player out of the group, so the screen becoming
        // enterable again marks the end of the request.
        ASSERT_TRUE(PumpUntil([&] { return screen->p_isEnterable() && !presenter->LoadingShown(); }))
            << c.what;
        Step();
        EXPECT_EQ(BoxMessage(), c.box) << c.what;
        QeUIL_RewardPopup* popup = Popups().p_reward();
        const bool shown = popup != nullptr && popup->Owner()->ActiveSelf();
        EXPECT_EQ(shown, c.popup) << c.what;
        if (shown)
        {
            // The popup has to be gone before the next case, which expects none. The half second
            // gives it time to close.
            popup->Close();
            Step(0.5);
        }
        if (QeUIG_MessageBox* box = UI().p_messageBox())
            box->OnClick_Btn_Close();
        EXPECT_FALSE(QePlayerInfo::Instance().p_miniLeague->IsInGroup()) << c.what;
        // Leaves the screen so that the next case opens it afresh on the new group.
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step();
    }
}

TEST_F(MockTestScreenTest, AFailedJoinKeepsTheScreenAsItWas)
{
    QeUIL_MockTest* screen = Open();
    server->Control("POST", "game/lobby/fail", {{"route", "/miniLeague/join"}, {"cod", 500}, {"msg", ""}});
    // Pressed directly and not through Join, whose wait for the screen to stop being enterable
    // would not be met here. The wait below is for the request to have been sent and the cover to
    // be down.
    screen->OnClick_Btn_Reward();
    ASSERT_TRUE(
        PumpUntil([&] { return Sent("GET", "/miniLeague/join") == 1 && !presenter->LoadingShown(); }));
    Step();
    EXPECT_TRUE(screen->p_isEnterable());
    // Only the success message is ruled out. Whether another message is shown for the failure is
    // left open.
    EXPECT_NE(BoxMessage(), "모의실험에 참가하였습니다.");
    EXPECT_TRUE(Blocks(screen).empty());
}

} // namespace
