// The story button on a bare canvas: its chained setters, the highlight it switches with its clips,
// the child "Text", and the parts it may lack (logged, the click still working).
#include "story/ui/QuilCustomUIButton.h"

#include "../StoryFixture.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasComponents.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/Text.h"
#include "story/ui/StoryUIComponents.h"

#include <gtest/gtest.h>

namespace
{

// The picture's name without a file extension (the bundles name their files with one).
std::string Picture(const engine::ui::canvas::RawImage* image)
{
    // A null image reads as an empty name, so a missing picture fails the comparison instead of
    // crashing the test.
    std::string name = image != nullptr ? image->TextureName() : std::string();
    // Cuts at the last dot only: "a.b.png" becomes "a.b", and a name without a dot stays whole.
    if (const size_t dot = name.rfind('.'); dot != std::string::npos)
        name.resize(dot);
    return name;
}

class StoryButton : public StoryFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, as the steps below build on its world. The component types
        // must be registered before Make, whose layout names QuilCustomUIButton by a string.
        StoryFixture::SetUp();
        RegisterStoryUIComponents();
        // The full names under which the setters look: "Log" is found as "IlvenneStory_Log".
        for (const char* picture : {"IlvenneStory_Log", "IlvenneStory_Button_Active"})
            AddPicture(picture);
        canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::ui::canvas::Canvas>();
    }

    // A button from a layout: with or without its highlight, picture, animator and text.
    QuilCustomUIButton* Make(bool whole)
    {
        // The braces matter: the inner pair forms an object with a type, and array() keeps the
        // list an array even while it has one entry.
        nlohmann::json components = nlohmann::json::array({{{"type", "QuilCustomUIButton"}}});
        nlohmann::json children = nlohmann::json::array();
        if (whole)
        {
            components.push_back({{"type", "RawImage"}});
            // The state names are the ones the button plays and the tests ask for. Idle is the
            // default, so being in FocusOn or FocusOff shows that the button switched the
            // animator.
            components.push_back({{"type", "Animator"},
                                  {"layers",
                                   {{{"name", "Base Layer"},
                                     {"default", "Idle"},
                                     {"states",
                                      {{{"name", "Idle"}, {"length", 0}},
                                       {{"name", "FocusOn"}, {"length", 0.2}},
                                       {{"name", "FocusOff"}, {"length", 0.2}}}}}}}});
            // Starts inactive, so the highlight is hidden until a setter shows it. The button
            // reaches it by the name "Focus".
            children.push_back(
                {{"name", "Focus"}, {"active", false}, {"components", {{{"type", "RawImage"}}}}});
            children.push_back({{"name", "Text"}, {"components", {{{"type", "Text"}}}}});
        }
        auto layout = engine::ObjectTemplateFromJson(
            "Button.prefab", {{"name", "Button"}, {"components", components}, {"children", children}});
        // The component sits on the root of the new object, and the tests get at its children
        // through Owner().
        return layout->Instantiate(canvas)->GetComponent<QuilCustomUIButton>();
    }

    engine::SceneObject* canvas = nullptr;
};

TEST_F(StoryButton, TheSettersChainAndTheHighlightSwitchesWithItsClips)
{
    QuilCustomUIButton* button = Make(true);
    int clicks = 0;
    QuilCustomUIButton& same = button->SetButtonTexture("Log")
                                   .SetFocusTexture("Button_Active")
                                   .SetFocusActive(false)
                                   .SetText("Prologue")
                                   .AddClickListener([&] { ++clicks; });
    // The chain must end at the button itself; a copy returned by one setter would leave the later
    // calls without effect on it.
    EXPECT_EQ(&same, button);
    EXPECT_EQ(Picture(button->OwnImage()), "IlvenneStory_Log");
    EXPECT_EQ(Picture(button->FocusObject()->GetComponent<engine::ui::canvas::RawImage>()),
              "IlvenneStory_Button_Active");
    EXPECT_EQ(button->Owner()->Find("Text")->GetComponent<engine::ui::canvas::Text>()->GetText(), "Prologue");

    // Switched over: shown with "FocusOn", hidden with "FocusOff"; the plain form plays nothing.
    button->SetFocusActive();
    EXPECT_TRUE(button->IsFocusActive());
    EXPECT_TRUE(button->ButtonAnimator()->IsInState("FocusOn"));
    button->SetFocusActive();
    EXPECT_FALSE(button->IsFocusActive());
    EXPECT_TRUE(button->ButtonAnimator()->IsInState("FocusOff"));
    // With an argument the state is set directly. The animator stays in FocusOff from the flip
    // before, which shows that no clip was started.
    button->SetFocusActive(true);
    EXPECT_TRUE(button->IsFocusActive());
    EXPECT_TRUE(button->ButtonAnimator()->IsInState("FocusOff"));

    // The count goes 1 for the first press, stays 1 while disabled, reaches 2 once enabled again
    // and stays 2 after the listeners are removed. So disabling keeps the listener, and removing
    // drops it.
    button->Press();
    EXPECT_EQ(clicks, 1);
    button->SetEnable(false);
    button->Press();
    EXPECT_EQ(clicks, 1) << "a disabled button takes no click";
    button->SetEnable(true).Press();
    EXPECT_EQ(clicks, 2);
    button->RemoveAllClickListeners().Press();
    EXPECT_EQ(clicks, 2);
    // A missing picture is no texture, not a stale one.
    button->SetButtonTexture("Nothing");
    // "Log" was set earlier in this test, so null here shows that the old texture was taken away.
    EXPECT_EQ(button->OwnImage()->Texture(), nullptr);
}

TEST_F(StoryButton, ABareButtonLogsWhatItLacksAndStillClicks)
{
    QuilCustomUIButton* button = Make(false);
    int clicks = 0;
    // The listener goes in first, and each setter after it lacks the part it works on. All of them
    // must still return the button, or the chain would break off before the end.
    button->AddClickListener([&] { ++clicks; })
        .SetButtonTexture("Log")
        .SetFocusTexture("Button_Active")
        .SetFocusActive()
        .SetFocusActive(true)
        .SetText("ignored");
    EXPECT_TRUE(logs->Contains("RawImage Component is Null"));
    EXPECT_TRUE(logs->Contains("[IlvenneUIButton.SetFocusTexture] focusObject is Null"));
    EXPECT_TRUE(logs->Contains("[IlvenneUIButton.SetFocusAcive] focusObject is Null"));
    // Still false after SetFocusActive(true): without a highlight object no active state is
    // remembered.
    EXPECT_FALSE(button->IsFocusActive());
    button->Press();
    EXPECT_EQ(clicks, 1);
}

} // namespace
