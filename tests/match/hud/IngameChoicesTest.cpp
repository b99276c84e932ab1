/*
 * Drives the answer panel of a match from its template, with no connection behind it. SetUp loads
 * the template and keeps the panel; the test then fills the answers, presses them through their
 * buttons' own handlers and reads the outcome from the log and the panel state. Time moves only
 * through Step and RunFor, so each opening and closing needs a run before it is checked.
 */
#include "MatchTemplates.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "match/hud/Ingame_Choices.h"
#include "resources/QeResourceManager.h"
#include "services/QeGameManager.h"
#include "support/TestWorld.h"
#include "ui/kit/TessTweenButton.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// The choices panel from its template, without a match connection.
class IngameChoicesTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        match_test::UseMatchTemplates();
        // The template names the panel by text, so its kind has to be known before the layout is
        // instantiated.
        if (!engine::ComponentFactory::Contains("Ingame_Choices"))
            (void)engine::ComponentFactory::Register<Ingame_Choices>("Ingame_Choices");
        screen = engine::SceneObject::Create("Screen");
        auto layout = QeResourceManager::Instance().LoadPrefab("UIB_Choices", QeE_PRELOAD_TYPE::None);
        ASSERT_NE(layout, nullptr);
        choices = layout->Instantiate(screen)->GetComponent<Ingame_Choices>();
        ASSERT_NE(choices, nullptr);
        Step(0.0);
    }
    void TearDown() override
    {
        // The step lets the destruction happen while the resource manager and the button statics
        // are still in place; they are reset afterwards.
        engine::Destroy(screen);
        Step(0.0);
        QeResourceManager::ResetInstanceForTests();
        TessTweenButton::ResetStaticsForTests();
        EngineFixture::TearDown();
    }

    engine::SceneObject* Answer(int index) const
    {
        // Answers count from 0 in the code and from 1 in the template: index 2 is "Select_03".
        return choices->Owner()->Find("Select_0" + std::to_string(index + 1));
    }
    void Tap(int index) const
    {
        auto* button = Answer(index)->GetComponent<TessTweenButton>();
        ASSERT_EQ(button->onClick.size(), 1u) << "each answer is bound once";
        // The loop runs over a copy, so a handler that changes the button's list cannot upset it.
        for (const auto& handler : std::vector<TessTweenButton::ClickHandler>(button->onClick))
            handler();
    }

    engine::ScopedFakeServices services;
    engine::SceneObject* screen = nullptr;
    Ingame_Choices* choices = nullptr;
};

// An empty text hides its answer and a later text shows it again; any answer's button runs its
// own answer and closes the panel.
TEST_F(IngameChoicesTest, AnEmptyAnswerHidesAndATextShowsItAgainAndAnyAnswerCloses)
{
    choices->openPopup();
    choices->SetupClueQuestion(0, "Use the code", ClueType::PASSCODE);
    choices->SetupClueQuestion(1, "Do nothing", ClueType::NONE);
    choices->SetupClueQuestion(2, "", ClueType::NONE);
    RunFor(0.3);
    EXPECT_TRUE(Answer(0)->ActiveSelf());
    EXPECT_EQ(Answer(1)->Find("Label_Name")->GetComponent<engine::ui::UILabel>()->Text(), "Do nothing");
    EXPECT_FALSE(Answer(2)->ActiveSelf());
    choices->SetupClueQuestion(2, "Wait", ClueType::GET_EXP);
    EXPECT_TRUE(Answer(2)->ActiveSelf());
    EXPECT_EQ(Answer(2)->Find("Label_Name")->GetComponent<engine::ui::UILabel>()->Text(), "Wait");

    // Without a match connection the pass code opens nothing; the panel still closes.
    Tap(0);
    EXPECT_TRUE(logs->Contains("USE PASSCODE"));
    EXPECT_EQ(choices->p_passCodeCount(), 0);
    RunFor(0.3);
    EXPECT_FALSE(choices->IsOpened());

    // The panel is opened a second time, so the check in Tap also proves that reopening does not
    // bind an answer again.
    choices->openPopup();
    RunFor(0.3);
    Tap(1);
    EXPECT_TRUE(logs->Contains("NOTHING HAPPEN"));
    RunFor(0.3);
    EXPECT_FALSE(choices->IsOpened());
}

} // namespace
