/*
 * Runs fade, skip and back-key jobs against a small hand-built set of widgets and checks the state
 * they leave. Jobs are bound as markup and stepped by frames or seconds, while the tests play the
 * user by calling the skip button directly. The skip button keeps its confirmation between jobs,
 * so the order of binds, resets and forced ends within its test matters.
 */
#include "../ScenarioFixture.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "input/BackKeyControl.h"
#include "match/scenario/ScenarioScreenWidgets.h"
#include "match/scenario/SkipUI.h"

#include <gtest/gtest.h>

namespace
{

// The layer's fade, with its dark layer and eyelids, the skip button's panel and the back key.
class ScreenMethodsTest : public vhtest::ScenarioFixture
{
protected:
    // The three sprites are in place under the fade object before FadeUI is added, so it can find
    // them by name whenever it looks. The back key control is created outside the scenario object.
    void BuildWidgets(engine::SceneObject& scenario) override
    {
        engine::SceneObject* fadeObject = engine::SceneObject::Create("Fade", &scenario);
        fadeObject->AddComponent<engine::ui::UIPanel>();
        for (const char* part : {"Spr_Fade", "Spr_EyeUpper", "Spr_EyeLower"})
            engine::SceneObject::Create(part, fadeObject)->AddComponent<engine::ui::UISprite>();
        fade = fadeObject->AddComponent<ScenarioUI::FadeUI>();
        engine::SceneObject* skipObject = engine::SceneObject::Create("Skip", &scenario);
        skipObject->AddComponent<engine::ui::UIPanel>();
        skip = skipObject->AddComponent<SkipUI>();
        backKey = engine::SceneObject::Create("BackKeyControl")->AddComponent<BackKeyControl>();
    }
    // 0 is clear and 1 is fully dark. The eyelid sprites are not part of this value.
    float Dark() const
    {
        return fade->Owner()->Find("Spr_Fade")->GetComponent<engine::ui::UISprite>()->Alpha();
    }

    ScenarioUI::FadeUI* fade = nullptr;
    SkipUI* skip = nullptr;
    BackKeyControl* backKey = nullptr;
};

TEST_F(ScreenMethodsTest, KeyControlIgnoresTheBackKeyUnlessEnabled)
{
    struct Case
    {
        const char* job;
        bool ignored;
    };
    // The match is exact: "true" alone lets the back key through. A missing enable, "false" and
    // even "TRUE" leave it ignored.
    const Case cases[] = {{R"(<keyControl key="back"/>)", true},
                          {R"(<keyControl key="back" enable="true"/>)", false},
                          {R"(<keyControl key="back" enable="TRUE"/>)", true},
                          {R"(<keyControl key="back" enable="false"/>)", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.job);
        // Starts from the opposite of the expected value, so a job that does nothing fails the
        // case.
        backKey->ignoreBackKey = !c.ignored;
        Bind(std::string("<contents>") + c.job + "</contents>");
        Step();
        EXPECT_EQ(backKey->ignoreBackKey, c.ignored);
    }
    Bind(R"(<contents><keyControl key="home"/></contents>)");
    Step();
    EXPECT_TRUE(logs->Contains("[IngameUIContext] 적합하지 않은 key : home"));
}

TEST_F(ScreenMethodsTest, ASkipWaitsForTheConfirmationThatAForcedEndResets)
{
    Bind(
        R"(<contents><skip type="show" desc="Skip the lesson?"/><switch id="after" value="true"/></contents>)");
    RunFrames(3);
    EXPECT_TRUE(skip->IsSkipable());
    EXPECT_EQ(skip->desc, "Skip the lesson?");
    EXPECT_FALSE(Switch("after"));
    skip->DoSkip();
    RunFrames(2);
    EXPECT_EQ(Switch("after"), "true");

    // Still confirmed: a later skip passes at once, until a forced end resets the button.
    Bind(R"(<contents><skip type="other"/><switch id="second" value="true"/></contents>)");
    RunFrames(2);
    EXPECT_EQ(Switch("second"), "true");
    // Clears the confirmation left by the first skip; otherwise the next job would pass at once
    // and no skip would be running to end by force.
    skip->Reset();
    Bind(R"(<contents><skip type="show" desc="Again?"/></contents>)");
    Step();
    skip->DoSkip();
    // No frame runs between the confirmation and this call, so the job is still active and its
    // forced end does the resetting.
    manager->ClearContext();
    EXPECT_FALSE(skip->GetSkipFlag()) << "a forced end of a running skip job resets the button";
    EXPECT_FALSE(skip->IsSkipable());

    Bind(R"(<contents><skip type="hide"/><switch id="hidden" value="true"/></contents>)");
    RunFrames(2);
    EXPECT_EQ(Switch("hidden"), "true") << "a hide job ends at once";
}

TEST_F(ScreenMethodsTest, FadeOutEndsDarkWhateverItsType)
{
    // Puts the dark layer at 0 first, so the value read during the eye fade is known.
    fade->Fade(0.0f, 0.0f);
    Step();
    Bind(R"(<contents><fadeOut ms="200" type="eye"/></contents>)");
    RunFor(0.1);
    EXPECT_FLOAT_EQ(Dark(), 0.0f) << "an eye fade leaves the dark layer while it runs";
    // Now 0.3 s in total, past the 200 ms fade: its end sets the dark layer to full even though
    // the eyelids did the closing.
    RunFor(0.2);
    EXPECT_FLOAT_EQ(Dark(), 1.0f);

    Bind(R"(<contents><fadeIn ms="0"/></contents>)");
    RunFrames(3);
    EXPECT_FLOAT_EQ(Dark(), 0.0f);
}

} // namespace
