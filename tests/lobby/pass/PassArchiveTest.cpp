// The pass archive against the test server: rows from the notices and the pass table with the
// closing placeholder, what a row shows, where a row's tap leads (the popup's start and take-up
// forms, the detail screen of an expired episode), and the one-running-episode guard.

#include "PassScreensFixture.h"
#include "lobby/pass/QeUIL_IlvennePassArchive.h"
#include "lobby/pass/QeUIL_IlvennePassCompensation.h"
#include "lobby/widgets/PassOpeningEffect.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIScrollView.h"

#include <gtest/gtest.h>

namespace
{

using namespace vhtest;
using json = nlohmann::json;

// Only the id and the title vary. The other keys hold fixed values, so the three notices below
// share one type, one language and one time.
json Notice(int id, const std::string& title)
{
    return {{"id", id},  {"typ", 6}, {"loc", "en"}, {"tit", title},      {"ctt", ""},
            {"bsi", ""}, {"bvl", 0}, {"ihs", ""},   {"styp", "episode"}, {"cdt", 1798761600000}};
}

// Each test puts its own records and notices on the server with Pass and then opens the archive.
// The table and the texts are the same for all of them.
class PassArchiveTest : public PassScreensFixture
{
protected:
    // A failed ASSERT in here makes gtest skip the test body, so the tests can rely on an entered
    // player and a filled table.
    void SetUp() override
    {
        // Episodes 1 and 3 in the table, 2 not.
        std::vector<IlvennePassData> rows = EpisodeOne();
        // One step with its free row and its VHPass row is enough for episode 3 to exist in the
        // table. Episode 2 gets no row at all, which leaves the second notice without an episode.
        rows.push_back(PassRow(3, 1, false, Goods(GoodsType::ASSET, "GOLD", 10)));
        rows.push_back(PassRow(3, 1, true, Goods(GoodsType::ASSET, "GEM", 10)));
        SetUpPass(rows);
        ASSERT_TRUE(Enter("9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d")) << logs->Text();
    }
    // The archive shown, once the rows of this showing's answers are in.
    QeUIL_IlvennePassArchive* OpenArchive()
    {
        // The count is taken before the scene changes, so the wait below is met by this showing's
        // own request. One test opens the archive twice, and a fixed count would already be met by
        // the first opening.
        const size_t asked = Sent("GET", "/ilvenne/pass/progress/all/");
        UI().ChangeScene(QeE_UI_SCENE::L_IlvennePass_Archive);
        QeUIL_IlvennePassArchive* archive = UI().p_ilvennePassArchive();
        // The null check has to come first because the last wait reads the archive. That wait
        // needs both conditions: rows from an earlier showing may still be in the list, and the
        // loading sign alone says nothing about rows.
        if (archive == nullptr ||
            !PumpUntil([&] { return Sent("GET", "/ilvenne/pass/progress/all/") > asked; }) ||
            !PumpUntil([&] { return !presenter->LoadingShown() && !archive->p_itemInfoList().empty(); }))
            return nullptr;
        Step();
        return archive;
    }
    static QeUIL_IlvennePassArchiveItem* Row(QeUIL_IlvennePassArchive* archive, int32_t episode)
    {
        // A row with no bound info is taken as episode 0, the number BuildRows gives the
        // placeholder, so Row(archive, 0) finds the placeholder whether or not it carries info.
        for (auto* row : archive->Owner()->GetComponentsInChildren<QeUIL_IlvennePassArchiveItem>())
            if (row->p_bindItemInfo() ? row->p_bindItemInfo()->episode == episode : episode == 0)
                return row;
        return nullptr;
    }
    static QeUIL_IlvennePassArchivePopup* Popup()
    {
        return QeUIPopupManager::Instance().p_ilvennePassArchive();
    }
    const json notices = json::array({Notice(601, "One"), Notice(602, "Two"), Notice(603, "Three")});
    ScopedTextRows texts{{"HV_AP_26", "Take it up again?"},
                         {"HV_AP_08", "Start it?"},
                         {"HV_AP_32", "Another episode runs."},
                         {"HV_AP_56", "Still to come."}};
};

TEST_F(PassArchiveTest, NoticesGiveTheRowsOfTheEpisodesTheTableHoldsAndAPlaceholder)
{
    // BuildRows is static and takes its notices and progress as arguments, so this test opens no
    // screen and only needs the table from SetUp.
    std::vector<Varnholt::Model::Notice> list(3);
    for (int i = 0; i < 3; ++i)
        list[i].id = 601 + i;
    Varnholt::Model::IlvennePassProgress cleared;
    cleared.episode = 1;
    // Episode 1 has 60 steps of 100 points, so 6000 points is the full episode and its row must
    // come out as cleared.
    cleared.point = 6000;
    const std::vector<QeArchiveItemInfo> rows = QeUIL_IlvennePassArchive::BuildRows(list, {cleared});
    // Three notices give three rows, but not one for one: two episodes are in the table and the
    // placeholder is added at the end. The checks below therefore look at each row.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].episode, 1);
    EXPECT_TRUE(rows[0].ticket.has_value());
    EXPECT_TRUE(rows[0].isClear);
    EXPECT_EQ(rows[1].episode, 3);
    ASSERT_TRUE(rows[1].notice.has_value());
    EXPECT_EQ(rows[1].notice->id, 603) << "the third notice belongs to episode 3";
    EXPECT_FALSE(rows[1].progress.has_value());
    EXPECT_EQ(rows[2].episode, 0);
    EXPECT_FALSE(rows[2].notice.has_value() || rows[2].ticket.has_value());
    EXPECT_EQ(QeUIL_IlvennePassArchive::BuildRows({}, {}).size(), 1u) << "no notices: the placeholder alone";
}

TEST_F(PassArchiveTest, AStoppedEpisodeIsTakenUpBeforeItsEndAndShownExpiredAfter)
{
    // Status 0 is a stopped episode, here with 48 hours left. The end time decides where the tap
    // leads: the popup now, the detail screen in the second half.
    Pass(json::array({Record(1, 700, 0, false, std::chrono::hours(48))}), json::array(), notices);
    QeUIL_IlvennePassArchive* archive = OpenArchive();
    ASSERT_NE(archive, nullptr) << logs->Text();
    ASSERT_EQ(archive->p_itemInfoList().size(), 3u);
    QeUIL_IlvennePassArchiveItem* row = Row(archive, 1);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->IsExpirationBackgroundShown());
    EXPECT_FALSE(row->IsExpirationMarkShown());
    EXPECT_TRUE(row->IsCounting());
    row->OnClickItem();
    Step();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(Popup()->Owner()->ActiveSelf());
    // The popup has two forms. An episode that already has a record gets the one asking to take it
    // up again, and p_isFirst is false.
    EXPECT_FALSE(Popup()->p_isFirst());
    EXPECT_EQ(TextAt(Popup()->Owner(), "Label_Info"), "Take it up again?");
    Popup()->OnClickButton();
    ASSERT_TRUE(PumpUntil([] { return Sent("POST", "/ilvenne/pass/progress/status/1") == 1; }));
    ASSERT_TRUE(PumpUntil(
        []
        {
            return UI().p_ilvennePassDetail() != nullptr &&
                   UI().p_ilvennePassDetail()->GetCurrentProgress().has_value();
        }))
        << logs->Text();
    // The record went in with status 0, so a 1 here shows that the screen holds the state after
    // the request.
    EXPECT_EQ(UI().p_ilvennePassDetail()->GetCurrentProgress()->status, 1);

    // The same episode stopped and ended: its detail screen, expired.
    QeIlvennePassManager::Instance().p_activeIlvennePass.reset();
    // This is the same record except that its end lies two hours back, so any difference in the
    // row comes from the time alone.
    Pass(json::array({Record(1, 700, 0, false, std::chrono::hours(-2))}), json::array(), notices);
    archive = OpenArchive();
    ASSERT_NE(archive, nullptr);
    row = Row(archive, 1);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->IsExpirationMarkShown());
    row->OnClickItem();
    // The detail screen already exists from the first half, so a null check would pass at once.
    // Waiting for EXPIRED makes sure that this tap's data has arrived.
    ASSERT_TRUE(PumpUntil(
        []
        {
            return UI().p_ilvennePassDetail() != nullptr &&
                   UI().p_ilvennePassDetail()->p_compensation()->p_currentStatus() == PassStatus::EXPIRED;
        }))
        << logs->Text();
    EXPECT_TRUE(ShownAt(UI().p_ilvennePassDetail()->Owner(), "Notice/Table_Expiration"));
}

TEST_F(PassArchiveTest, StartingAnEpisodeWhileAnotherRunsIsRefusedBeforeAnyRequest)
{
    // With no record on the server, episode 1 counts as not yet started, and the tap opens the
    // popup in its start form.
    Pass(json::array(), json::array(), notices);
    QeUIL_IlvennePassArchive* archive = OpenArchive();
    ASSERT_NE(archive, nullptr) << logs->Text();
    QeUIL_IlvennePassArchiveItem* row = Row(archive, 1);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->IsClearBackgroundShown());
    row->OnClickItem();
    Step();
    ASSERT_TRUE(Popup()->p_isFirst());
    EXPECT_EQ(TextAt(Popup()->Owner(), "Label_Info"), "Start it?");
    // The running episode is put straight into the manager while the popup is open. The server
    // still has no record, so the refusal below can only come from the client's own state.
    Varnholt::Model::IlvennePassProgress running;
    running.episode = 1;
    running.status = 1;
    QeIlvennePassManager::Instance().p_activeIlvennePass = running;
    Popup()->OnClickButton();
    Step();
    EXPECT_EQ(BoxText(), "Another episode runs.");
    EXPECT_TRUE(Popup()->Owner()->ActiveSelf()) << "the popup stays";
    // A request sent late would slip past an immediate check, so half a second passes before the
    // count is read.
    RunFor(0.5);
    EXPECT_EQ(Sent("GET", "/ilvenne/pass/progress/add/"), 0u);
    Box()->_OnClick_OK();
    Step();

    // Without a running one, the episode opens and its detail screen greets it.
    QeIlvennePassManager::Instance().p_activeIlvennePass.reset();
    // The popup stayed open after the refusal and is pressed a second time. A count of exactly one
    // below also confirms that the refused press sent nothing.
    Popup()->OnClickButton();
    ASSERT_TRUE(PumpUntil([] { return Sent("GET", "/ilvenne/pass/progress/add/") == 1; }));
    ASSERT_TRUE(PumpUntil(
        []
        {
            return UI().p_ilvennePassDetail() != nullptr &&
                   UI().p_ilvennePassDetail()->GetCurrentProgress().has_value();
        }))
        << logs->Text();
    EXPECT_EQ(UI().p_ilvennePassDetail()->GetCurrentProgress()->episode, 1);
    EXPECT_TRUE(UI().p_ilvennePassDetail()->p_openFirstEffect()->Owner()->ActiveSelf());
}

TEST_F(PassArchiveTest, ThePlaceholderRowSaysTheEpisodeIsStillToCome)
{
    // Without notices the list holds the placeholder alone, which still satisfies OpenArchive's
    // wait for a list that is not empty.
    Pass(json::array(), json::array(), json::array());
    QeUIL_IlvennePassArchive* archive = OpenArchive();
    ASSERT_NE(archive, nullptr) << logs->Text();
    ASSERT_EQ(archive->p_itemInfoList().size(), 1u);
    QeUIL_IlvennePassArchiveItem* row = Row(archive, 0);
    ASSERT_NE(row, nullptr);
    row->OnClickItem();
    Step();
    EXPECT_EQ(BoxText(), "Still to come.");
}

} // namespace
