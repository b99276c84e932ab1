// The story screen's controller: the x2 speed from the speed at creation, the auto button and the
// backlog behind the log button, each blocked for a second after a click, and the skip question
// with its back key, cancel and accepted skip that fades the stage and ends the story.
#include "StoryScreenFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/canvas/Image.h"
#include "resources/sound/QeSoundManager.h"

#include <gtest/gtest.h>

namespace
{

constexpr const char* kScript = "@back B3 time:0\n"
                                "@char Arden.default pos:25,45 time:0\n"
                                "Arden: The first line.\n"
                                "Arden: The second line.\n"
                                "Arden: The third line.\n";

class StoryController : public StoryScreenFixture
{
protected:
    static void Continue()
    {
        engine::vn::Engine::GetService<engine::vn::InputManager>()->Activate(
            engine::vn::InputManager::kContinue);
    }
    static void BackKey()
    {
        engine::vn::Engine::GetService<engine::vn::InputManager>()->Activate(
            engine::vn::InputManager::kReturnBack);
    }
    static double Speed()
    {
        return engine::vn::Engine::GetService<engine::vn::TextPrinterManager>()->PrintSpeed();
    }
    static bool LogShown() { return engine::vn::Engine::GetService<engine::vn::Backlog>()->IsShown(); }
    // The picture's name without its file extension.
    static std::string Picture(const engine::ui::canvas::RawImage* image)
    {
        std::string name = image != nullptr ? image->TextureName() : std::string();
        if (const size_t dot = name.rfind('.'); dot != std::string::npos)
            name.resize(dot);
        return name;
    }
    static std::string ButtonPicture(QuilCustomUIButton* button) { return Picture(button->OwnImage()); }
    void UntilWaiting()
    {
        ASSERT_TRUE(RunUntil([] { return Player() != nullptr && Player()->IsWaitingForInput(); }, 3.0));
    }
};

TEST_F(StoryController, TheButtonsAreDressedAndTheirHighlightsHidden)
{
    Play("Dress", kScript);
    QuilCustomUIController* controller = Controller();
    const std::pair<QuilCustomUIButton*, const char*> buttons[] = {{controller->p_logButton(), "Log"},
                                                                   {controller->p_x2Button(), "Speed"},
                                                                   {controller->p_autoButton(), "Auto"},
                                                                   {controller->p_skipButton(), "Skip"}};
    for (const auto& [button, picture] : buttons)
    {
        SCOPED_TRACE(picture);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(ButtonPicture(button), std::string("IlvenneStory_") + picture);
        EXPECT_FALSE(button->IsFocusActive());
        EXPECT_EQ(Picture(button->FocusObject()->GetComponent<engine::ui::canvas::RawImage>()),
                  "IlvenneStory_Button_Active");
    }
    EXPECT_FALSE(controller->p_popup()->IsShown());
    EXPECT_FALSE(controller->p_backPanel()->ActiveSelf());
    EXPECT_FALSE(SimplePopup()->IsShown());
    EXPECT_FALSE(NickPopup()->IsShown());
    EXPECT_FALSE(logs->Contains("is Null")) << logs->Text();
}

// x2 is ×1.5 of the speed the controller saw at creation and back, whatever a story set since; a
// speed of 0.8 and more makes the line appear whole.
TEST_F(StoryController, X2SpeedsUpFromTheSpeedAtCreation)
{
    struct Case
    {
        double atCreation;
        double setByTheStory;
        double sped;
        double back;
    };
    const Case cases[] = {
        {0.5, 0.5, 0.75, 0.5},
        // ×1.5 is 1.2: the engine's speed tops out at 1, a reveal delay of nothing.
        {0.8, 0.8, 1.0, 0.8},
        // A tutorial story that set its own speed.
        {0.5, 0.8, 0.75, 0.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.atCreation);
        engine::vn::Engine::Configuration().printSpeed = c.atCreation;
        Play("Speed", kScript);
        Host().SetPrintSpeed(c.setByTheStory);
        QuilCustomUIButton* x2 = Controller()->p_x2Button();
        Tap(x2);
        EXPECT_DOUBLE_EQ(Speed(), c.sped);
        EXPECT_TRUE(x2->IsFocusActive());
        EXPECT_TRUE(x2->ButtonAnimator()->IsInState("FocusOn"));
        if (c.sped >= 1.0)
        {
            EXPECT_DOUBLE_EQ(
                engine::vn::Engine::GetService<engine::vn::TextPrinterManager>()->BaseRevealDelay(), 0.0);
        }
        RunFor(1.1);
        Tap(x2);
        EXPECT_DOUBLE_EQ(Speed(), c.back);
        EXPECT_FALSE(x2->IsFocusActive());
        EXPECT_TRUE(x2->ButtonAnimator()->IsInState("FocusOff"));
        engine::vn::Engine::Destroy();
        Step();
    }
}

TEST_F(StoryController, ASecondClickWithinASecondIsIgnored)
{
    Play("Log", kScript);
    QuilCustomUIButton* log = Controller()->p_logButton();
    Tap(log);
    EXPECT_TRUE(LogShown());
    EXPECT_EQ(ButtonPicture(log), "IlvenneStory_Close");
    RunFor(0.5);
    Tap(log);
    EXPECT_TRUE(LogShown()) << "the double tap does not close it again";
    RunFor(0.6);
    Tap(log);
    EXPECT_FALSE(LogShown());
    EXPECT_EQ(ButtonPicture(log), "IlvenneStory_Log");

    // Auto the same: one toggle per second; the player's change sets the highlight.
    QuilCustomUIButton* autoPlay = Controller()->p_autoButton();
    Tap(autoPlay);
    Tap(autoPlay);
    EXPECT_TRUE(Player()->IsAutoPlayActive());
    EXPECT_TRUE(autoPlay->IsFocusActive());
    Player()->SetAutoPlay(false);
    EXPECT_FALSE(autoPlay->IsFocusActive()) << "the auto state follows the player";
}

TEST_F(StoryController, WhileTheBacklogIsOpenX2AutoAndSkipAreIgnoredAndTheBackKeyClosesIt)
{
    Play("Open", kScript);
    Tap(Controller()->p_logButton());
    ASSERT_TRUE(LogShown());
    Tap(Controller()->p_x2Button());
    Tap(Controller()->p_autoButton());
    Tap(Controller()->p_skipButton());
    EXPECT_FALSE(Controller()->p_x2Button()->IsFocusActive());
    EXPECT_FALSE(Player()->IsAutoPlayActive());
    EXPECT_FALSE(Controller()->p_popup()->IsShown());
    RunFor(1.1);
    BackKey();
    EXPECT_FALSE(LogShown());
    EXPECT_FALSE(Controller()->p_popup()->IsShown()) << "the back key only closed the backlog";
}

TEST_F(StoryController, Tutorial3CannotBeSkipped)
{
    Play("Tutorial_3", kScript);
    Tap(Controller()->p_skipButton());
    EXPECT_FALSE(Controller()->p_popup()->IsShown());
    EXPECT_TRUE(logs->Contains("Current Scrip is Tutotirla_3. Disable Skip Button."));
    BackKey();
    EXPECT_FALSE(Controller()->p_popup()->IsShown());
    EXPECT_FALSE(Controller()->p_isSkip());
    Tap(Controller()->p_logButton());
    RunFor(1.1);
    BackKey();
    EXPECT_FALSE(LogShown()) << "the back key still closes the backlog";
}

TEST_F(StoryController, TheSkipQuestionCancelledLetsTheStoryGoOn)
{
    // The story hides the skip button; the back key still asks.
    Play("Skip", std::string("@activeSkipButton false\n") + kScript);
    UntilWaiting();
    EXPECT_FALSE(Controller()->p_skipButton()->Owner()->ActiveSelf());
    BackKey();
    QuilCustomPopup* popup = Controller()->p_popup();
    ASSERT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->p_message(), "Skip the story? You can watch a skipped story again from the archive.");
    EXPECT_TRUE(Controller()->p_isSkip());
    EXPECT_TRUE(Controller()->p_backPanel()->ActiveSelf());
    EXPECT_TRUE(Controller()->p_skipButton()->IsFocusActive());

    // Asked once: neither the back key nor the button asks again.
    BackKey();
    Host().ActiveSkipButton(true);
    Tap(Controller()->p_skipButton());
    EXPECT_TRUE(Controller()->p_isSkip());
    EXPECT_TRUE(Controller()->p_skipButton()->IsFocusActive()) << "switched over once only";

    TapChild(popup, "CancelButton");
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(Controller()->p_isSkip());
    EXPECT_FALSE(Controller()->p_backPanel()->ActiveSelf());
    EXPECT_FALSE(Controller()->p_skipButton()->IsFocusActive());
    Continue();
    EXPECT_TRUE(RunUntil([] { return PrintedText() == "The second line."; }, 2.0));

    // The catcher behind the question closes it too.
    Tap(Controller()->p_skipButton());
    ASSERT_TRUE(popup->IsShown());
    Tap(Controller()->p_backPanel());
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(Controller()->p_isSkip());
    EXPECT_TRUE(Host().p_isInitialized());
}

// Accepted: the script stops at once, characters fade over 1.5 s, backgrounds over 2 s, the text
// over 3 s, and the story ends with the music playing on; the end finds no script player.
TEST_F(StoryController, TheSkipAcceptedFadesTheStageAndEndsTheStory)
{
    Play("Skip", kScript);
    UntilWaiting();
    QeSoundManager::Instance().PlayBgm(QeE_LobbyBgmType::LOBBY);
    Step();
    ASSERT_TRUE(LobbyMusicPlays());
    Tap(Controller()->p_skipButton());
    TapChild(Controller()->p_popup(), "ApplyButton");
    EXPECT_TRUE(Controller()->p_popup()->IsShown()) << "the question stays until the end";
    Step();
    EXPECT_EQ(Player(), nullptr) << "the script player is gone at once";
    Continue();

    RunFor(1.5 + engine::TestWorld::kFrame);
    EXPECT_FALSE(Character("Arden")->IsVisible());
    EXPECT_GT(Background("MainBackground")->Opacity(), 0.0f);
    RunFor(0.5 + engine::TestWorld::kFrame);
    EXPECT_FLOAT_EQ(Background("MainBackground")->Opacity(), 0.0f);
    EXPECT_GT(Printer()->Opacity(), 0.0f);
    EXPECT_TRUE(Host().p_isInitialized()) << "the text still fades";
    EXPECT_EQ(PrintedText(), "The first line.") << "no line after the skip";
    RunFor(1.0 + 2 * engine::TestWorld::kFrame);
    EXPECT_FALSE(Host().p_isInitialized());
    Step();
    EXPECT_TRUE(LobbyMusicPlays());
    EXPECT_EQ(Controller(), nullptr) << "the controller went with the engine";
}

} // namespace
