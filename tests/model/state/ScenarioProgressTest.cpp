/*
 * Checks how clearing a scenario marks its summary in the player's held task list. If the list has
 * a matching entry it is marked on the spot; otherwise the list is fetched from the server,
 * replaces the held one, and the mark is tried on the new list. A failed fetch leaves the held
 * list alone and is reported in the scene's popup, or in a message box when no popup is
 * registered. Tests set the list through Tasks(), prepare the server's answer with Envelope, call
 * SetClear and pump frames until the effect shows.
 */
#include "model/state/ScenarioProgress.h"

#include "data/tables/ScenarioDB.h"
#include "model/records/TaskSummary.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiFixture.h"
#include "resources/QeResourceManager.h"
#include "ui/popup/PopUpControl.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace Varnholt::Model;

namespace
{

class ScenarioProgressTest : public api_test::ApiFixture
{
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        QeResourceManager::ResetInstanceForTests();
        QeResourceManager::Instance().Init();
    }
    void TearDown() override
    {
        ApiFixture::TearDown();
        QeResourceManager::ResetInstanceForTests();
    }

    // The id is text with leading zeros, while summaries carry numbers, so "00101" has to find
    // task 101.
    static ScenarioInfo Info(std::string id)
    {
        ScenarioInfo info;
        info.id = std::move(id);
        return info;
    }
    static TaskSummary Task(int32_t taskNum, bool cleared = false)
    {
        TaskSummary task;
        task.taskNum = taskNum;
        task.cleared = cleared;
        return task;
    }
    // Frames for a little real time, for checks that no request goes out.
    void PumpBriefly()
    {
        // Measured on the real clock, because a request travels in real time; the frames
        // themselves are stepped by zero seconds.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        while (std::chrono::steady_clock::now() < end)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step(0.0);
        }
    }
    // Returns a reference to the player's own list, so tests can assign or reset it in place. An
    // empty optional means that no list is held, which is not the same as an empty list.
    static std::optional<std::vector<TaskSummary>>& Tasks()
    {
        return QePlayerInfo::Instance().p_tasksSummaries;
    }
    // Counts what the server received, so a request that was wrongly sent shows up even if its
    // answer changed nothing.
    static int TaskListRequests()
    {
        int count = 0;
        for (const vhtest::ReceivedRequest& request : server().Requests())
            count += request.url == "/api/scenario/clearedScenario";
        return count;
    }
};

TEST_F(ScenarioProgressTest, ClearingMarksTheHeldSummaryWithoutARequest)
{
    Tasks() = std::vector<TaskSummary>{Task(101), Task(10101)};
    ScenarioProgress::SetClear(Info("00101"));
    EXPECT_TRUE((*Tasks())[0].cleared) << "the id read as a number";
    // Clearing 101 logs no tutorial end; clearing 10101 does.
    EXPECT_FALSE(logs->Contains("TutorialEnd"));
    ScenarioProgress::SetClear(Info("10101"));
    EXPECT_TRUE((*Tasks())[1].cleared);
    EXPECT_TRUE(logs->Contains("[EventLogger] NewUserEvent type=TutorialEnd"));
    PumpBriefly();
    EXPECT_EQ(TaskListRequests(), 0);
    EXPECT_TRUE(ScenarioProgress::IsClearedScenario(Info("10101")));
}

TEST_F(ScenarioProgressTest, WithoutAMatchingSummaryTheListIsFetchedFirst)
{
    Envelope("/scenario/clearedScenario",
             {{"cod", 200},
              {"rst", {{"tasks", {{{"tnm", 3}, {"crd", false}}, {{"tnm", 10101}, {"crd", false}}}}}}});
    Tasks() = std::vector<TaskSummary>{Task(5)};
    ScenarioProgress::SetClear(Info("10101"));
    // The held list has one entry and the answer two, so the size shows when the replacement has
    // happened.
    ASSERT_TRUE(PumpUntil([] { return Tasks()->size() == 2u; }));
    EXPECT_EQ((*Tasks())[0].taskNum, 3) << "the answer replaces the held list";
    EXPECT_FALSE((*Tasks())[0].cleared);
    EXPECT_TRUE((*Tasks())[1].cleared);
    EXPECT_TRUE(logs->Contains("[EventLogger] NewUserEvent type=TutorialEnd"));
    EXPECT_EQ(TaskListRequests(), 1);
}

TEST_F(ScenarioProgressTest, ARefreshedListWithoutTheScenarioMarksNothing)
{
    // The entry comes without crd and reads as not cleared.
    Envelope("/scenario/clearedScenario", {{"cod", 200}, {"rst", {{"tasks", {{{"tnm", 3}}}}}}});
    // Having no list leads to a fetch just as a list without the scenario does. The fresh list
    // lacks task 7 too, which ends in a log line naming the tasks it has, not in a popup.
    Tasks().reset();
    ScenarioProgress::SetClear(Info("00007"));
    ASSERT_TRUE(PumpUntil([] { return Tasks().has_value(); }));
    ASSERT_EQ(Tasks()->size(), 1u);
    EXPECT_FALSE((*Tasks())[0].cleared);
    EXPECT_FALSE(ScenarioProgress::IsClearedScenario(Info("00007")));
    EXPECT_TRUE(logs->Contains("not in the task list: 3"));
    EXPECT_TRUE(presenter->boxes.empty());
}

TEST_F(ScenarioProgressTest, AFailedListRequestShowsTheScenesPopup)
{
    Envelope("/scenario/clearedScenario", {{"cod", 9999}, {"msg", "down"}});
    auto* popup = engine::SceneObject::Create("PopUp")->AddComponent<PopUpControl>();
    // Registers the popup as the one failures are shown in. It is a process-wide pointer and is
    // cleared at the end, since the message box test depends on none being registered.
    PopUpControl::inst(popup);
    Tasks().reset();
    ScenarioProgress::SetClear(Info("10101"));
    ASSERT_TRUE(PumpUntil([popup] { return popup->IsOpen(); }));
    const PopupBuilder* content = popup->Builder();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->buttonCount, ButtonCountType::ONE);
    ASSERT_TRUE(content->popup.Title().has_value());
    EXPECT_EQ(content->popup.Title()->TitleType(), PopupTitleType::ERROR);
    EXPECT_EQ(content->title, "[ERROR]server");
    ASSERT_EQ(content->popup.Substances().size(), 1u);
    EXPECT_EQ(content->popup.Substances()[0].text(),
              "서버 요청이 실패했습니다.\\n네트워크 상태를 점검해주세요.");
    EXPECT_EQ(content->confirm, "확인");
    EXPECT_EQ(content->cancel, "취소");
    EXPECT_TRUE(presenter->boxes.empty());
    // The list was reset before the call, so it being still absent shows that the failed answer
    // stored nothing.
    EXPECT_FALSE(Tasks().has_value()) << "nothing is marked or replaced";
    PopUpControl::inst(nullptr);
}

TEST_F(ScenarioProgressTest, WithoutAPopupTheFailureGoesToAMessageBox)
{
    // The same failing answer as in the popup test; what differs is that no popup is registered,
    // so the same texts arrive through the presenter.
    Envelope("/scenario/clearedScenario", {{"cod", 9999}, {"msg", "down"}});
    Tasks() = std::vector<TaskSummary>{Task(5)};
    ScenarioProgress::SetClear(Info("10101"));
    // A code the central handling does not take reaches the record's own popup alone.
    ASSERT_TRUE(PumpUntil([this] { return !presenter->boxes.empty(); }));
    ASSERT_EQ(presenter->boxes.size(), 1u);
    const ApiBox& box = presenter->boxes.back();
    EXPECT_EQ(box.title, "[ERROR]server");
    EXPECT_EQ(box.message, "서버 요청이 실패했습니다.\\n네트워크 상태를 점검해주세요.");
    EXPECT_EQ(box.kind, ApiBoxKind::ERROR_OK);
    EXPECT_EQ(box.textOK, "확인");
    EXPECT_EQ(box.textCancel, "취소");
    EXPECT_EQ(Tasks()->size(), 1u) << "the held list stays";
    EXPECT_FALSE((*Tasks())[0].cleared);
}

} // namespace
