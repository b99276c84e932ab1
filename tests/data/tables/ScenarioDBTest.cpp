#include "data/tables/ScenarioDB.h"

#include "core/QeXmlNode.h"
#include "engine/assets/MemoryAssetSource.h"
#include "model/TextRows.h"
#include "model/records/TaskSummary.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiFixture.h"
#include "resources/QeResourceManager.h"
#include "ui/popup/PopUpControl.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <thread>

using namespace Varnholt::Model;

namespace
{

// The three elements stand anywhere, the first of each name counts, and an attribute carries a
// backslash-n pair between two letters.
constexpr std::string_view kScenario = R"(<?xml version="1.0" encoding="utf-8"?>
<root>
  <meta><scene id="00101" name="Scene/Name"/></meta>
  <scene id="99999" name="Other"/>
  <summary goal="Scene/Goal" desc="Scene/De\nsc"/>
  <contents><!-- first --><wait ms="10"/><img id="a\nb" block="true"/></contents>
  <contents><end/></contents>
</root>
)";

std::string Scenario(std::string_view id)
{
    return "<s><scene id=\"" + std::string(id) +
        "\" name=\"n\"/><summary goal=\"g\" desc=\"d\"/><contents/></s>";
}

TEST(ScenarioParse, ReadsTheFirstElementsAndResolvesTheKeys)
{
    engine::ScopedFakeServices services;
    ScopedTextRows texts{{"Scene/Name", "The lab"}, {"Scene/Desc", "Wake up"}};
    const ScenarioInfo info = ScenarioDB::Parse(kScenario);
    EXPECT_EQ(info.id, "00101");
    EXPECT_EQ(info.sceneName, "The lab");
    EXPECT_EQ(info.goal, "Scene/Goal") << "a key the store lacks stays as written";
    EXPECT_EQ(info.desc, "Wake up") << "the backslash-n pair is gone before the key is looked up";
    EXPECT_EQ(info.data, R"(<contents><!-- first --><wait ms="10"/><img id="ab" block="true"/></contents>)");
}

TEST(ScenarioParse, ALackingElementOrAttributeFailsTheFile)
{
    engine::ScopedFakeServices services;
    const std::string_view broken[] = {
        "<s><summary goal=\"g\" desc=\"d\"/><contents/></s>",
        "<s><scene id=\"1\" name=\"n\"/><contents/></s>",
        "<s><scene id=\"1\" name=\"n\"/><summary goal=\"g\" desc=\"d\"/></s>",
        "<s><scene name=\"n\"/><summary goal=\"g\" desc=\"d\"/><contents/></s>",
        "<s><scene id=\"1\"/><summary goal=\"g\" desc=\"d\"/><contents/></s>",
        "<s><scene id=\"1\" name=\"n\"/><summary desc=\"d\"/><contents/></s>",
        "<s><scene id=\"1\" name=\"n\"/><summary goal=\"g\"/><contents/></s>",
        "<s><scene id=\"1\" name=\"n\"/><summary goal=\"g\" desc=\"d\"/><contents>",
        "",
    };
    for (std::string_view text : broken)
        EXPECT_ANY_THROW((void)ScenarioDB::Parse(text)) << text;
    EXPECT_NO_THROW((void)ScenarioDB::Parse(Scenario("1")));
}

class ScenarioDBTest : public api_test::ApiFixture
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

    // Registers the shipped scenario files (but `leaveOut`) and the extra ones.
    void Register(std::string_view leaveOut = {},
                  std::initializer_list<std::pair<std::string, std::string>> extra = {})
    {
        auto bundle = std::make_shared<engine::MemoryAssetSource>("scenarios");
        for (std::string_view file : ScenarioDB::kFiles)
        {
            if (file == leaveOut)
                continue;
            const std::string path = std::string(VH_SOURCE_DIR) + "/assets/Scenario/" + std::string(file) + ".xml";
            std::ifstream in(path, std::ios::binary);
            ASSERT_TRUE(in) << path;
            bundle->AddText("Scenario/" + std::string(file) + ".xml", std::string(std::istreambuf_iterator<char>(in), {}));
        }
        for (const auto& [name, text] : extra)
            bundle->AddText(name, text);
        QeResourceManager::Instance().AddBundle(bundle);
    }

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
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        while (std::chrono::steady_clock::now() < end)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step(0.0);
        }
    }
    static std::optional<std::vector<TaskSummary>>& Tasks() { return QePlayerInfo::Instance().p_tasksSummaries; }
    static int TaskListRequests()
    {
        int count = 0;
        for (const vhtest::ReceivedRequest& request : server().Requests())
            count += request.url == "/api/scenario/clearedScenario";
        return count;
    }
};

TEST_F(ScenarioDBTest, TheShippedFilesLoadInTheirOrderAndAreFoundById)
{
    Register();
    const ScenarioDB table = ScenarioDB::LoadBuiltIn();
    ASSERT_EQ(table.Scenarios().size(), 4u);
    EXPECT_EQ(table.Scenarios()[0].id, "00101");
    EXPECT_EQ(table.Scenarios()[2].id, "10101") << "the tutorial's end marker";
    for (const ScenarioInfo& info : table.Scenarios())
    {
        EXPECT_FALSE(info.sceneName.empty());
        EXPECT_TRUE(info.data.starts_with("<contents>")) << info.id;
    }
    ASSERT_NE(table.GetScenario(101), nullptr);
    EXPECT_EQ(table.GetScenario(101)->id, "00101") << "the number form pads to five digits";
    EXPECT_EQ(table.GetScenario(10101), table.GetScenario("10101"));
    EXPECT_EQ(table.GetScenario("101"), nullptr);
    EXPECT_EQ(table.GetScenario(7), nullptr);
}

TEST_F(ScenarioDBTest, TheNumberFormDoesNotFindAnIdWrittenShort)
{
    Register({}, {{"Short.xml", Scenario("101")}});
    const ScenarioInfo info = ScenarioDB::Load("Short");
    EXPECT_EQ(info.id, "101");
}

TEST_F(ScenarioDBTest, AMissingFileIsLoggedAndFailsTheTable)
{
    Register("Tutorial_1");
    EXPECT_THROW((void)ScenarioDB::LoadBuiltIn(), std::runtime_error);
    EXPECT_TRUE(logs->Contains("[ScenarioDB.Load] Tutorial_1 File is not Exist!!"));
}

TEST_F(ScenarioDBTest, ClearingMarksTheHeldSummaryWithoutARequest)
{
    Tasks() = std::vector<TaskSummary>{Task(101), Task(10101)};
    Info("00101").SetClear();
    EXPECT_TRUE((*Tasks())[0].cleared) << "the id read as a number";
    EXPECT_FALSE(logs->Contains("TutorialEnd"));
    Info("10101").SetClear();
    EXPECT_TRUE((*Tasks())[1].cleared);
    EXPECT_TRUE(logs->Contains("[EventLogger] NewUserEvent type=TutorialEnd"));
    PumpBriefly();
    EXPECT_EQ(TaskListRequests(), 0);
    EXPECT_TRUE(Info("10101").IsClearedScenario());
}

TEST_F(ScenarioDBTest, WithoutAMatchingSummaryTheListIsFetchedFirst)
{
    Envelope("/scenario/clearedScenario",
             {{"cod", 200}, {"rst", {{"tasks", {{{"tnm", 3}, {"crd", false}}, {{"tnm", 10101}, {"crd", false}}}}}}});
    Tasks() = std::vector<TaskSummary>{Task(5)};
    Info("10101").SetClear();
    ASSERT_TRUE(PumpUntil([] { return Tasks()->size() == 2u; }));
    EXPECT_EQ((*Tasks())[0].taskNum, 3) << "the answer replaces the held list";
    EXPECT_FALSE((*Tasks())[0].cleared);
    EXPECT_TRUE((*Tasks())[1].cleared);
    EXPECT_TRUE(logs->Contains("[EventLogger] NewUserEvent type=TutorialEnd"));
    EXPECT_EQ(TaskListRequests(), 1);
}

TEST_F(ScenarioDBTest, ARefreshedListWithoutTheScenarioMarksNothing)
{
    Envelope("/scenario/clearedScenario", {{"cod", 200}, {"rst", {{"tasks", {{{"tnm", 3}}}}}}});
    Tasks().reset();
    Info("00007").SetClear();
    ASSERT_TRUE(PumpUntil([] { return Tasks().has_value(); }));
    ASSERT_EQ(Tasks()->size(), 1u);
    EXPECT_FALSE((*Tasks())[0].cleared);
    EXPECT_FALSE(Info("00007").IsClearedScenario());
    EXPECT_TRUE(logs->Contains("not in the task list: 3"));
    EXPECT_TRUE(presenter->boxes.empty());
}

TEST_F(ScenarioDBTest, AFailedListRequestShowsTheScenesPopup)
{
    Envelope("/scenario/clearedScenario", {{"cod", 9999}, {"msg", "down"}});
    auto* popup = engine::SceneObject::Create("PopUp")->AddComponent<PopUpControl>();
    PopUpControl::inst(popup);
    Tasks().reset();
    Info("10101").SetClear();
    ASSERT_TRUE(PumpUntil([popup] { return popup->IsOpen(); }));
    const PopupBuilder* content = popup->Builder();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->buttonCount, ButtonCountType::ONE);
    ASSERT_TRUE(content->popup.Title().has_value());
    EXPECT_EQ(content->popup.Title()->TitleType(), PopupTitleType::ERROR);
    EXPECT_EQ(content->title, "[ERROR]server");
    ASSERT_EQ(content->popup.Substances().size(), 1u);
    EXPECT_EQ(content->popup.Substances()[0].text(), "서버 요청이 실패했습니다.\\n네트워크 상태를 점검해주세요.");
    EXPECT_EQ(content->confirm, "확인");
    EXPECT_EQ(content->cancel, "취소");
    EXPECT_TRUE(presenter->boxes.empty());
    EXPECT_FALSE(Tasks().has_value()) << "nothing is marked or replaced";
    PopUpControl::inst(nullptr);
}

TEST_F(ScenarioDBTest, WithoutAPopupTheFailureGoesToAMessageBox)
{
    Envelope("/scenario/clearedScenario", {{"cod", 9999}, {"msg", "down"}});
    Tasks() = std::vector<TaskSummary>{Task(5)};
    Info("10101").SetClear();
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
