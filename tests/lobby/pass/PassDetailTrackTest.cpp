// The pass detail screen and its reward track on the virtual clock against the test server: the
// columns and what each cell shows, the points bar, the receive-all count, the views the statuses
// come down to, the bought-pass and first-open effects, the step-up cycles, receiving a reward,
// a locked paid cell's preview, the refresh while closed, and a table that breaks its pairing.

#include "PassScreensFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/UIProgressBar.h"
#include "lobby/pass/QeUIL_IlvennePassCompensation.h"
#include "lobby/pass/QeUIL_IlvennePassRewardCells.h"
#include "lobby/pass/QeUIL_IlvennePassVHPassPopup.h"
#include "lobby/widgets/PassOpeningEffect.h"
#include "ui/screens/QeUIL_RewardPopup.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIScrollView.h"

#include <gtest/gtest.h>

namespace
{

using namespace vhtest;
using json = nlohmann::json;

// The tests work on episode 1 of the fixture's table: 60 steps of 100 points each, full at 6000.
// Most of them set a record with Pass, open the screen on it and read the scene objects.
class PassDetailTrackTest : public PassScreensFixture
{
protected:
    void SetUp() override
    {
        SetUpPass();
        ASSERT_TRUE(Enter("7c1d2e3f-4a5b-4c6d-8e9f-0a1b2c3d4e5f")) << logs->Text();
    }
    // Null is passed through, so Column can be called on a screen that did not open and the test's
    // own ASSERT reports it.
    static QeUIL_IlvennePassCompensation* Track(QeUIL_IlvennePassDetail* detail)
    {
        return detail != nullptr ? detail->p_compensation() : nullptr;
    }
    // The column of the step among the rows the track made (only the visible ones exist).
    static QeUIL_IlvennePassStepItem* Column(QeUIL_IlvennePassDetail* detail, int32_t step)
    {
        QeUIScrollView* view = Track(detail) != nullptr ? Track(detail)->p_scrollView() : nullptr;
        if (view == nullptr)
            return nullptr;
        // An item counts only while it is active in the hierarchy, so a hidden one that still
        // carries the step number is passed over. Look the column up again after a refresh or a
        // scroll instead of keeping the pointer.
        for (QeUIL_IlvennePassStepItem* item :
             view->Owner()->GetComponentsInChildren<QeUIL_IlvennePassStepItem>())
            if (item->p_step() == step && item->Owner()->ActiveInHierarchy())
                return item;
        return nullptr;
    }
    // The detail screen is not checked for null here, so a test must assert it before asking for
    // the panel.
    engine::SceneObject* Info(QeUIL_IlvennePassDetail* detail)
    {
        return detail->Owner()->FindDescendant("IpassInfo");
    }
    ScopedTextRows texts{{"ILVENNEPASS_MAIN_POINT_01", "{0} to go"},
                         {"ILVENNEPASS_SP_07", "The episode has ended."},
                         {"ILVENNEPASS_CONDITION_SUB_02", "Every step is reached."}};
};

TEST_F(PassDetailTrackTest, TheTrackShowsEachCellsMarksTheBarAndWhatIsLeftToReceive)
{
    // 250 points reach steps 1 and 2 and leave 50 towards step 3. The pass is not bought, and the
    // free reward of step 1 is already received.
    Pass(json::array({Record(1, 250, 1, false)}), json::array({Reward(1, 1, false)}));
    QeUIL_IlvennePassDetail* detail = OpenDetail(1);
    ASSERT_NE(detail, nullptr) << logs->Text();
    EXPECT_EQ(TextAt(detail->Owner(), "Label_Ep"), "Ep. 1");
    QeUIL_IlvennePassCompensation* track = Track(detail);
    ASSERT_NE(track, nullptr);
    const auto& columns = track->p_itemInfoList();
    ASSERT_EQ(columns.size(), 60u);
    // The columns are indexed from 0, so columns[0] is step 1. normalReward and paidReward hold
    // the received records, which is why the paid one is empty here.
    EXPECT_TRUE(columns[0].normalReward.has_value());
    EXPECT_FALSE(columns[0].paidReward.has_value());
    EXPECT_TRUE(columns[1].isRewardOpen);
    EXPECT_FALSE(columns[2].isRewardOpen);
    EXPECT_TRUE(columns[2].isSelected) << "the next step to reach";

    QeUIL_IlvennePassStepItem* first = Column(detail, 1);
    QeUIL_IlvennePassStepItem* second = Column(detail, 2);
    QeUIL_IlvennePassStepItem* third = Column(detail, 3);
    ASSERT_TRUE(first && second && third);
    // A received cell is checked and can no longer be taken, although its step is reached. The two
    // marks exclude each other.
    EXPECT_TRUE(first->p_normalReward()->IsChecked());
    EXPECT_FALSE(first->p_normalReward()->IsGettable());
    EXPECT_TRUE(second->p_normalReward()->IsGettable()) << "reached, free, not received";
    EXPECT_FALSE(second->p_paidReward()->IsGettable()) << "the paid pass is not bought";
    EXPECT_TRUE(second->p_paidReward()->IsLocked());
    // The casts to the common base give the braced list one element type, which the range loop
    // needs. Step 3 starts at 300 points, so at 250 both of its cells are dimmed.
    for (QeUIL_IlvennePassReward* cell : {static_cast<QeUIL_IlvennePassReward*>(third->p_normalReward()),
                                          static_cast<QeUIL_IlvennePassReward*>(third->p_paidReward())})
    {
        EXPECT_TRUE(cell->IsDimmed());
        EXPECT_FALSE(cell->IsGettable());
    }
    // The free rows give ten gold times the step number, so step 2 shows 20.
    EXPECT_EQ(second->p_normalReward()->Caption(), "20");

    engine::SceneObject* info = Info(detail);
    // Step 3 is reached at 300 points, and 300 - 250 leaves 50. The bar shows the part of the
    // current step already done, 50 of 100, hence 0.5.
    EXPECT_EQ(TextAt(info, "Label_Desc"), "50 to go");
    EXPECT_FLOAT_EQ(info->Find("Slider_Progress")->GetComponent<engine::ui::UISlider>()->Value(), 0.5f);
    // One left to receive (step 2's free row): the short panel without receive-all.
    EXPECT_TRUE(ShownAt(info, "Bg_01"));
    EXPECT_FALSE(ShownAt(info, "Bg_02"));
    EXPECT_FALSE(ShownAt(info, "Btn_ReceiveAll"));
}

TEST_F(PassDetailTrackTest, TwoLeftToReceiveShowTheLongPanelAndReceiveAll)
{
    // The points are the same as in the test before, but no reward is received. The free rows of
    // steps 1 and 2 are both open, and two is enough to switch the panel.
    Pass(json::array({Record(1, 250, 1, false)}));
    QeUIL_IlvennePassDetail* detail = OpenDetail(1);
    ASSERT_NE(detail, nullptr) << logs->Text();
    engine::SceneObject* info = Info(detail);
    EXPECT_FALSE(ShownAt(info, "Bg_01"));
    EXPECT_TRUE(ShownAt(info, "Bg_02"));
    EXPECT_TRUE(ShownAt(info, "Btn_ReceiveAll"));
    // A full episode: the bar is empty and a whole step is still named.
    Pass(json::array({Record(1, 6000, 1, false)}));
    detail = OpenDetail(1);
    ASSERT_NE(detail, nullptr);
    // 6000 points leave no remainder of a step, so the bar reads 0 and the label names the full
    // 100. The label does not drop to 0 at the last step.
    EXPECT_EQ(TextAt(Info(detail), "Label_Desc"), "100 to go");
    EXPECT_FLOAT_EQ(Info(detail)->Find("Slider_Progress")->GetComponent<engine::ui::UISlider>()->Value(),
                    0.0f);
}

TEST_F(PassDetailTrackTest, AnExpiredEpisodeKeepsTheVHPassButtonUntilItIsFull)
{
    struct Case
    {
        int32_t point;
        bool vhShown;
    };
    // The two cases sit on either side of the limit: 60 steps of 100 points make 6000, and 5999 is
    // one point short of it.
    for (const Case c : {Case{6000, false}, Case{5999, true}})
    {
        SCOPED_TRACE(c.point);
        // Each round replaces the server's record. The end lies one hour back in both cases, so
        // the points are the only thing that differs.
        Pass(json::array({Record(1, c.point, 1, false, std::chrono::hours(-1))}));
        QeUIL_IlvennePassDetail* detail = OpenDetail(1, PassStatus::EXPIRED);
        ASSERT_NE(detail, nullptr) << logs->Text();
        EXPECT_EQ(Track(detail)->p_currentStatus(), PassStatus::EXPIRED);
        EXPECT_EQ(ShownAt(Info(detail), "Button_VH"), c.vhShown);
        EXPECT_TRUE(ShownAt(detail->Owner(), "Notice/Table_Expiration"));
        // The points button is grey: it says why instead of leaving for the quests.
        Track(detail)->OnClickIlvenneQuestButton();
        Step();
        EXPECT_EQ(BoxText(), "The episode has ended.");
        // The box is closed before the next round, since its text would otherwise still be there
        // and satisfy that round's check.
        Box()->_OnClick_OK();
        Step();
    }
}

TEST_F(PassDetailTrackTest, ABoughtPassAtTheFullEpisodeClearsItWithoutUnlocking)
{
    struct Case
    {
        PassStatus status;
        int32_t point;
        const char* effect;
        bool cleared;
    };
    // The first four cases are full and must end up as CLEAR whichever status they were opened
    // with. The last two lack one point and keep playing the unlock. The premium statuses show
    // GRP_OpenTopSecret, the others GRP_OpenSecret.
    const Case cases[] = {{PassStatus::DISABLE_PAID_EPISODE, 6000, "GRP_OpenSecret", true},
                          {PassStatus::PAID_EPISODE, 6000, "GRP_OpenSecret", true},
                          {PassStatus::DISABLE_PREMIUM_PAID_EPISODE, 6000, "GRP_OpenTopSecret", true},
                          {PassStatus::PREMIUM_PAID_EPISODE, 6000, "GRP_OpenTopSecret", true},
                          {PassStatus::PAID_EPISODE, 5999, "GRP_OpenSecret", false},
                          {PassStatus::PREMIUM_PAID_EPISODE, 5999, "GRP_OpenTopSecret", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.status) << " at " << c.point);
        Pass(json::array({Record(1, c.point, 1, true)}));
        QeUIL_IlvennePassDetail* detail = OpenDetail(1, c.status);
        ASSERT_NE(detail, nullptr) << logs->Text();
        EXPECT_TRUE(ShownAt(detail->Owner(), c.effect));
        // Notice is the parent of Table_Clear. Both are checked, so a table switched on inside a
        // hidden parent, or a bare parent without its table, would show up.
        EXPECT_EQ(ShownAt(detail->Owner(), "Notice"), c.cleared);
        EXPECT_EQ(ShownAt(detail->Owner(), "Notice/Table_Clear"), c.cleared);
        EXPECT_EQ(Track(detail)->p_currentStatus() == PassStatus::CLEAR, c.cleared);
        // The columns play the paid cells' unlock only while the episode is not cleared.
        for (const auto& column : Track(detail)->p_itemInfoList())
            ASSERT_EQ(column.isUnlock, !c.cleared);
        // The loop below runs over the items that exist at that moment. Without this count it
        // would also pass if there were none.
        size_t shown = 0;
        for (QeUIL_IlvennePassStepItem* column :
             Track(detail)->p_scrollView()->Owner()->GetComponentsInChildren<QeUIL_IlvennePassStepItem>())
        {
            engine::Animator* unlock = column->p_paidReward()->p_unLockAnimator();
            ASSERT_NE(unlock, nullptr);
            // The unlock counts as playing when its object is active and its animator is in the
            // state. For a cleared episode it is enough that one of the two is missing.
            EXPECT_EQ(unlock->Owner()->ActiveSelf() && unlock->IsInState("Unlock"), !c.cleared);
            ++shown;
        }
        EXPECT_GT(shown, 0u);
        // The back key hides the bought-pass effect first and then goes back.
        EXPECT_TRUE(detail->_OnBack());
        EXPECT_FALSE(ShownAt(detail->Owner(), c.effect));
        // _OnBack returns true when it used the key itself. With the effect gone there is nothing
        // left to hide, so the second press returns false and the screen may be left.
        EXPECT_FALSE(detail->_OnBack());
    }
}

TEST_F(PassDetailTrackTest, TheFirstOpeningWithoutADateShowsTheEffectAndKeepsItsDigits)
{
    std::vector<IlvennePassData> rows = EpisodeOne();
    // The dates are cleared in a copy of the rows, and a new table takes the place of the one
    // SetUp loaded. This has to happen before the detail screen opens and reads it.
    for (IlvennePassData& row : rows)
        row.date.clear();
    IlvennePassDB::Model model;
    model.ilvennePass = rows;
    GameDB::ilvennePass = std::make_shared<IlvennePassDB>(std::move(model));
    Pass(json::array({Record(1, 0, 1, false)}));
    QeUIL_IlvennePassDetail* detail = OpenDetail(1, PassStatus::FIRST);
    ASSERT_NE(detail, nullptr) << logs->Text();
    ASSERT_NE(detail->p_openFirstEffect(), nullptr);
    EXPECT_TRUE(detail->p_openFirstEffect()->Owner()->ActiveSelf());
    // The effect must appear even without a date. The missing log line shows that an empty date is
    // not passed on, where it would be reported as a failed set.
    EXPECT_FALSE(logs->Contains("Set is Failed")) << "no date is handed to the digits";
    // With the bought-pass effect shown too, the back key hides the opening first.
    detail->p_openPaidEffect()->SetActive(true);
    // One press takes away one effect. The opening goes first and the bought-pass effect is still
    // shown afterwards, so a second press would be needed for it.
    EXPECT_TRUE(detail->_OnBack());
    EXPECT_FALSE(detail->p_openFirstEffect()->Owner()->ActiveSelf());
    EXPECT_TRUE(detail->p_openPaidEffect()->ActiveSelf());
}

TEST_F(PassDetailTrackTest, EpisodeZeroOrBelowAsksNothing)
{
    Pass(json::array({Record(1, 250, 1, false)}));
    UI().ChangeScene(QeE_UI_SCENE::L_IlvennePass_Detail);
    Step();
    QeUIL_IlvennePassDetail* detail = UI().p_ilvennePassDetail();
    ASSERT_NE(detail, nullptr);
    // The route stops before the player and the episode, so the count takes in a progress request
    // for any episode. It is read after the scene change to leave out what the opening itself
    // asked.
    const size_t before = Sent("GET", "/ilvenne/pass/progress/");
    // Both the zero and a negative number are tried. The server does hold a record for episode 1,
    // so the empty progress at the end means that nothing was asked or filled in.
    detail->SetData(0, PassStatus::ACTIVE, true, false, true);
    detail->SetData(-3, PassStatus::ACTIVE, true, false, true);
    RunFor(0.5);
    EXPECT_EQ(Sent("GET", "/ilvenne/pass/progress/"), before);
    EXPECT_FALSE(detail->GetCurrentProgress().has_value());
}

TEST_F(PassDetailTrackTest, BoughtStepsCountUpOneCycleAStepFromTheProgressShown)
{
    // 180 points is step 1 reached. The step-up is counted in whole steps: 199 is still step 1,
    // while 420 is step 4, which makes three cycles.
    Pass(json::array({Record(1, 180, 1, true)}));
    QeUIL_IlvennePassDetail* detail = OpenDetail(1);
    ASSERT_NE(detail, nullptr) << logs->Text();
    QeUIL_IlvennePassCompensation* track = Track(detail);
    engine::Animator* level = track->p_stepAnimator();
    ASSERT_NE(level, nullptr);
    engine::SceneObject* panel = level->Owner();
    // The animator keeps a record of its requests. Each cycle begins with a Play of DefaultStart,
    // so counting those gives the number of cycles begun; other requests add 0.
    const auto starts = [&]
    {
        size_t count = 0;
        for (const engine::AnimatorRequest& request : level->Requests())
            count += request.kind == engine::AnimatorRequest::Kind::Play && request.name == "DefaultStart";
        return count;
    };
    Varnholt::Model::IlvennePassProgress within;
    within.episode = 1;
    within.point = 199;
    track->SetStepUp(within);
    EXPECT_FALSE(track->p_isStepUpRunning()) << "180 to 199 gains no step";

    // The record is emptied so that plays from opening the screen do not count towards the cycles.
    level->ClearRecord();
    Varnholt::Model::IlvennePassProgress bought = within;
    bought.point = 420;
    track->SetStepUp(bought);
    // The first cycle starts within SetStepUp itself, before any time passes, and the labels
    // already read 1 and 2.
    EXPECT_EQ(starts(), 1u);
    EXPECT_EQ(TextAt(panel, "Label_CurrentLv"), "1");
    EXPECT_EQ(TextAt(panel, "Label_NextLv"), "2");
    // A cycle lasts about 1.5 seconds. The extra 0.05 puts the checks just after a start, at 1.55
    // and 3.05 seconds, where the second and the third cycle have begun.
    RunFor(1.55);
    EXPECT_EQ(starts(), 2u);
    EXPECT_EQ(TextAt(panel, "Label_NextLv"), "3");
    RunFor(1.5);
    EXPECT_EQ(starts(), 3u);
    EXPECT_EQ(TextAt(panel, "Label_CurrentLv"), "3");
    EXPECT_EQ(TextAt(panel, "Label_NextLv"), "4");
    // This is time enough for two more cycles, so a count that ran on past step 4 would be seen
    // here.
    RunFor(3.0);
    EXPECT_EQ(starts(), 3u) << "three steps, three cycles";
    EXPECT_FALSE(track->p_isStepUpRunning());
}

TEST_F(PassDetailTrackTest, AReachedFreeCellIsReceivedOnceAndALockedSkinIsOnlyPreviewed)
{
    ScopedTextRows rows{{"상품을받았습니다", "You received {0}."}};
    // 1250 points reach step 12. The paid skin there is thus locked because the pass is not
    // bought, not because the step is missing.
    Pass(json::array({Record(1, 1250, 1, false)}));
    QeUIL_IlvennePassDetail* detail = OpenDetail(1);
    ASSERT_NE(detail, nullptr) << logs->Text();
    QeUIL_IlvennePassStepItem* second = Column(detail, 2);
    ASSERT_NE(second, nullptr);
    second->p_normalReward()->OnClickReward();
    // The route names the episode, the step and whether the paid row is meant: episode 1, step 2,
    // free row.
    ASSERT_TRUE(PumpUntil([] { return Sent("GET", "/ilvenne/pass/reward/add/1/2/False") == 1; }));
    // The refresh may rebuild the rows, so the column is looked up anew at each poll, with a null
    // check for the moment it is missing.
    ASSERT_TRUE(PumpUntil(
        [&] { return Column(detail, 2) != nullptr && Column(detail, 2)->p_normalReward()->IsChecked(); }))
        << "the manager's refresh binds the received record";
    QeUIL_RewardPopup* popup = QeUIPopupManager::Instance().p_reward();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Owner()->ActiveSelf());
    // Received: a tap shows the amount again and asks nothing.
    Column(detail, 2)->p_normalReward()->OnClickReward();
    RunFor(0.5);
    EXPECT_EQ(Sent("GET", "/ilvenne/pass/reward/add/1/2/False"), 1u);

    // The locked paid skin of step 12 is shown close up; nothing is sent.
    QeUIL_IlvennePassStepItem* twelfth = Column(detail, 12);
    // Step 12 may lie outside the visible part of the track, where it has no item. The track then
    // scrolls to step 10 and gets a second to settle before the column is looked up again.
    if (twelfth == nullptr)
    {
        detail->p_compensation()->GoStep(10);
        RunFor(1.0);
        twelfth = Column(detail, 12);
    }
    ASSERT_NE(twelfth, nullptr);
    ASSERT_TRUE(twelfth->p_paidReward()->IsLocked());
    twelfth->p_paidReward()->OnClickReward();
    Step();
    EXPECT_NE(QeUIPopupManager::Instance().p_ilvennePassItemReview(), nullptr);
    EXPECT_TRUE(QeUIPopupManager::Instance().p_ilvennePassItemReview()->Owner()->ActiveSelf());
    // The route stops before the last part, so a request for either row of step 12 would be
    // counted.
    EXPECT_EQ(Sent("GET", "/ilvenne/pass/reward/add/1/12/"), 0u);
}

TEST_F(PassDetailTrackTest, ARefreshWhileTheScreenIsClosedAsksNothing)
{
    Pass(json::array({Record(1, 1250, 1, false)}));
    QeUIL_IlvennePassDetail* detail = OpenDetail(1);
    ASSERT_NE(detail, nullptr) << logs->Text();
    const std::string episodeRoute = "/ilvenne/pass/progress/" + std::to_string(me) + "/1";
    const size_t shown = Sent("GET", episodeRoute);
    // The reward is requested through the manager and not through a cell, as it will be once the
    // screen is closed. Steps 3 and 4 are both reached at 1250 points, so each half has a fresh
    // reward to take.
    QeIlvennePassManager::Instance().RequestReward(1, 3, false, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Sent("GET", episodeRoute) > shown; })) << "shown: the refresh refills";
    // The refresh has to finish before the screen is left, or a late request of this half would be
    // counted in the next one.
    RunFor(0.5);

    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    Step();
    // Leaving the screen has to drop its connection to the manager's refresh. The object itself
    // lives on, so detail can still be read here.
    EXPECT_FALSE(detail->p_isRefreshConnected());
    const size_t closed = Sent("GET", episodeRoute);
    QeIlvennePassManager::Instance().RequestReward(1, 4, false, nullptr);
    // The reward request itself must still go out. Without this wait the unchanged count below
    // could also mean that the manager did nothing.
    ASSERT_TRUE(PumpUntil([] { return Sent("GET", "/ilvenne/pass/reward/add/1/4/False") == 1; }));
    RunFor(0.5);
    EXPECT_EQ(Sent("GET", episodeRoute), closed);
}

TEST(PassTrackColumns, AFreeRowWithoutItsVHPassRowHasNoPaidCellAndSurplusVHPassRowsAreLeftOut)
{
    // This test runs without the fixture, so it captures the log itself and fills the table by
    // hand. BuildColumns and ClaimableCount are static and need no screen.
    engine::ScopedLogCapture logs;
    IlvennePassDB::Model model;
    const Goods gold(GoodsType::ASSET, "GOLD", 10);
    // Episode 1 has free rows for steps 1 to 3 and a VHPass row for step 1 only, so two free rows
    // stay without a partner. Episode 2 has one free row but VHPass rows for steps 1 and 2, so one
    // is left over.
    model.ilvennePass = {PassRow(1, 1, false, gold), PassRow(1, 1, true, gold),  PassRow(1, 2, false, gold),
                         PassRow(1, 3, false, gold), PassRow(2, 1, false, gold), PassRow(2, 1, true, gold),
                         PassRow(2, 2, true, gold)};
    GameDB::ilvennePass = std::make_shared<IlvennePassDB>(std::move(model));
    Varnholt::Model::IlvennePassProgress progress;
    progress.episode = 1;
    progress.point = 300;
    auto columns = QeUIL_IlvennePassCompensation::BuildColumns(GameDB::ilvennePass->GetEpisodeData(1),
                                                               progress, {}, PassStatus::ACTIVE);
    ASSERT_EQ(columns.size(), 3u);
    // paidData is the table's VHPass row of the column, unlike paidReward, which is the received
    // record.
    EXPECT_TRUE(columns[0].paidData.has_value());
    EXPECT_FALSE(columns[1].paidData.has_value());
    EXPECT_FALSE(columns[2].paidData.has_value());
    EXPECT_TRUE(logs->Contains("2 free rows have no VHPass row"));
    progress.episode = 2;
    columns = QeUIL_IlvennePassCompensation::BuildColumns(GameDB::ilvennePass->GetEpisodeData(2), progress,
                                                          {}, PassStatus::ACTIVE);
    // The free rows decide the number of columns, so the VHPass row of step 2 gets none.
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_TRUE(logs->Contains("1 VHPass rows have no free row"));
    // Only the rows reached and open to the progress count, each without its record.
    std::vector<Varnholt::Model::IlvennePassReward> received(1);
    received[0].episode = 2;
    received[0].step = 1;
    received[0].paid = false;
    // Episode 2 has three rows, all reached at 300 points. The free one is received, which leaves
    // the two VHPass rows, the one without a column included. Without the pass those two drop out
    // and nothing is left.
    progress.paid = true;
    EXPECT_EQ(QeUIL_IlvennePassCompensation::ClaimableCount(GameDB::ilvennePass->GetEpisodeData(2), progress,
                                                            received),
              2);
    progress.paid = false;
    EXPECT_EQ(QeUIL_IlvennePassCompensation::ClaimableCount(GameDB::ilvennePass->GetEpisodeData(2), progress,
                                                            received),
              0);
    // GameDB is shared by the whole test program, so the small table is taken out again before
    // another test can read it.
    GameDB::ilvennePass.reset();
}

} // namespace
