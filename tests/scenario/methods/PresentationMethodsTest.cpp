/*
 * Binds short scenario markup, steps frames, and then reads the widgets that the jobs drove:
 * pictures from the pool, the choice, dialogue and conversation windows, and the scenario layer
 * itself. Textures come from an in-memory bundle, so a picture's source is proved by the width of
 * the texture that arrives. A switch job placed after the job under test serves as the probe for
 * "has it ended", because it runs once the blocking job lets go. Some tests skip the markup and
 * call a widget directly, to pin down behaviour that no job shows by itself.
 */
#include "../ScenarioWidgetsFixture.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/assets/MemoryAssetSource.h"
#include "resources/QeResourceManager.h"

#include <gtest/gtest.h>

namespace
{

// Pictures of distinct sizes, so that a test can tell which one a widget shows.
class PresentationMethodsTest : public vhtest::ScenarioWidgetsFixture
{
protected:
    // The resource manager is emptied, initialised and given its bundle before the base fixture
    // comes up, so the textures can be found from the first frame. TearDown goes the other way
    // round: the widgets go first, then the manager that holds their textures. Resetting at both
    // ends keeps one test's bundle out of the next.
    void SetUp() override
    {
        QeResourceManager::ResetInstanceForTests();
        QeResourceManager::Instance().Init();
        auto bundle = std::make_shared<engine::MemoryAssetSource>("scenario");
        for (const auto& [name, width] : std::vector<std::pair<std::string, int>>{
                 {"ClassRoom", 40}, {"MobFull_7", 70}, {"MobFull_007", 700}, {"Scenario_Cut_Door", 30}})
        {
            // Four bytes a pixel, all 255: the 40-wide picture takes 40 * 20 * 4 = 3200 bytes. The
            // height is 20 for all four pictures, so only the width identifies one.
            engine::Texture2D texture{name + ".png", width, 20,
                                      std::vector<uint8_t>(static_cast<size_t>(width) * 20 * 4, 255)};
            bundle->AddAsset("Textures/" + name + ".png",
                             std::make_shared<engine::TextureAsset>(std::move(texture)));
        }
        QeResourceManager::Instance().AddBundle(bundle);
        ScenarioWidgetsFixture::SetUp();
    }
    void TearDown() override
    {
        ScenarioWidgetsFixture::TearDown();
        QeResourceManager::ResetInstanceForTests();
    }
    engine::ui::UITexture* Picture(const std::string& id) { return pool->GetTexture(id); }
};

TEST_F(PresentationMethodsTest, PicturesLoadByTheirSourcesFields)
{
    // The texture name is built from the fields of src, not taken whole. "Background_ClassRoom"
    // shows the asset ClassRoom, and "Scenario_x_Door" shows Scenario_Cut_Door, so the middle
    // field does not reach the name. "MobFull_7" must give the 70-wide picture; the 700-wide
    // MobFull_007 is there to catch a number that gets padded with zeros.
    struct Case
    {
        const char* src;
        int width; // of the texture shown; 0 for none
    };
    const Case cases[] = {
        {"Background_ClassRoom", 40}, {"MobFull_7", 70}, {"Scenario_x_Door", 30}, {"Unknown_Thing", 0}};
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.src);
        // A fresh id for each case gives it a widget of its own, so a texture left by the case
        // before cannot pass for this one's.
        const std::string id = "p" + std::to_string(n++);
        Bind(R"(<contents><img id=")" + id + R"(" src=")" + c.src +
             R"(" target="Left" x="10" y="20" z="5" a="1" ms="0"/></contents>)");
        Step();
        engine::ui::UITexture* widget = Picture(id);
        // A source that matches no asset still yields a widget. It has no texture, but its
        // position and depth are set like the others, which is why those two checks below run for
        // all the cases.
        if (c.width == 0)
            EXPECT_EQ(widget->MainTexture(), nullptr);
        else
        {
            ASSERT_NE(widget->MainTexture(), nullptr);
            EXPECT_EQ(widget->MainTexture()->Width(), c.width);
        }
        // Without absolute, width and height read as 0 percent of the picture.
        if (c.width != 0)
        {
            EXPECT_EQ(widget->Width(), 0);
            EXPECT_EQ(widget->Height(), 0);
        }
        // An x of 10 comes out at -290, 300 to the left of the written value. As y counts
        // downwards, 20 lands at 30, which puts the zero of y at 50.
        EXPECT_EQ(widget->Owner()->LocalPosition(), (engine::Vector3{-290.0f, 30.0f, 0.0f}))
            << "y counts downwards";
        EXPECT_EQ(widget->Depth(), 5);
    }
}

TEST_F(PresentationMethodsTest, AScenarioPictureNeedsThreeFields)
{
    // "Scenario_Door" has two fields, so the job logs the problem rather than looking for a
    // picture.
    Bind(R"(<contents><img id="cut" src="Scenario_Door" ms="0"/></contents>)");
    Step();
    EXPECT_TRUE(logs->Contains("a Scenario picture needs three fields"));
}

TEST_F(PresentationMethodsTest, PercentagesAndAbsoluteSizes)
{
    Bind(R"(<contents><img id="a" src="Background_ClassRoom" width="50" height="200" ms="0"/>
                      <img id="b" src="Background_ClassRoom" absolute="true" width="33" height="44" ms="0"/></contents>)");
    Step();
    // Percentages are taken of the texture's own 40 by 20: 50 percent of 40 is 20, and 200 percent
    // of 20 is 40. With absolute="true" the numbers are used as they stand.
    EXPECT_EQ(Picture("a")->Width(), 20);
    EXPECT_EQ(Picture("a")->Height(), 40);
    EXPECT_EQ(Picture("b")->Width(), 33);
    EXPECT_EQ(Picture("b")->Height(), 44);
}

TEST_F(PresentationMethodsTest, ScreenPicturesAreCapturesShownAtOnce)
{
    // "Screen" alone is one field: no capture, the ordinary fade over ms.
    Bind(
        R"(<contents><img id="alone" src="Screen" a="0.5" ms="500" block="true"/><switch id="alone" value="true"/></contents>)");
    // Two frames would be enough for the switch if the picture did not block; the 500 ms fade
    // holds it back.
    Step();
    Step();
    EXPECT_FALSE(Switch("alone")) << "the img job still runs its fade";
    EXPECT_EQ(Picture("alone")->MainTexture(), nullptr);

    Bind(
        R"(<contents><img id="shot" src="Screen_Now" a="0.3" z="9" ms="5000" block="true"/><switch id="shot" value="true"/></contents>)");
    // The same two frames now suffice although ms is 5000, so the duration plays no part in a
    // capture.
    Step();
    Step();
    EXPECT_EQ(Switch("shot"), "true") << "a capture ends in the frame it starts";
    engine::ui::UITexture* shot = Picture("shot");
    EXPECT_FLOAT_EQ(shot->Alpha(), 1.0f) << "fully opaque whatever a says";
    EXPECT_EQ(shot->Depth(), 9);
    ASSERT_NE(shot->MainTexture(), nullptr) << "the capture came at the end of the frame";
    EXPECT_EQ(shot->MainTexture()->Width(), capture->width);
}

TEST_F(PresentationMethodsTest, ACaptureWithoutAUIRootIs1280Wide)
{
    capture->width = 1920;
    capture->height = 1080;
    engine::ui::UITexture* widget = Picture("shot");
    // Called directly, without a job or a UI root. The texture keeps the captured 1920 by 1080
    // while the widget becomes 1280 by 720, which is the same proportion: 1280 * 1080 / 1920 =
    // 720.
    capture->CaptureNow(*widget);
    EXPECT_EQ(widget->MainTexture()->Width(), 1920);
    EXPECT_EQ(widget->MainTexture()->Height(), 1080);
    EXPECT_EQ(widget->Width(), 1280);
    EXPECT_EQ(widget->Height(), 720);
    ASSERT_NE(widget->GetMaterial(), nullptr);
    EXPECT_EQ(widget->GetMaterial()->ShaderName(), "Shader/Tess_Noise");
}

TEST_F(PresentationMethodsTest, ImgSizeGrowsBySecondsNotByItsShareOfMs)
{
    Bind(R"(<contents><img id="p" src="Background_ClassRoom" absolute="true" width="100" height="100" ms="0"/>
                      <sync/>
                      <imgSize id="p" absolute="true" width="200" height="300" ms="500"/></contents>)");
    // One second outlasts the 500 ms job, so the size read is the one it stopped at. Width: 100 +
    // (200 - 100) * 0.5 = 150; height: 100 + (300 - 100) * 0.5 = 200. The height's way is twice as
    // long, so a frame more or less shifts it twice as far, hence the wider tolerance.
    RunFor(1.0);
    // Half a second of a one-second way: halfway, and the last frame's size stays.
    EXPECT_NEAR(Picture("p")->Width(), 150, 2);
    EXPECT_NEAR(Picture("p")->Height(), 200, 4);
}

TEST_F(PresentationMethodsTest, ImgColorLeavesThePictureOpaque)
{
    Bind(
        R"(<contents><img id="p" src="Background_ClassRoom" a="0.5" ms="0"/><sync/><imgColor id="p" r="255" g="0" b="0" ms="100"/></contents>)");
    RunFor(0.5);
    // The picture starts at alpha 0.5 and the colour job names no alpha, yet it ends at 1: the job
    // replaces the whole colour, not just r, g and b.
    EXPECT_FLOAT_EQ(Picture("p")->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(Picture("p")->GetColor().g, 0.0f);
}

TEST_F(PresentationMethodsTest, ChoicesAreTakenByPosition)
{
    // The ids skip from 1 to 3 on purpose. The window counts two texts and fills its first two
    // options, while the answer is looked up by the number of the option taken. Option 2 therefore
    // asks for id2, which is absent: no switch is set, but the job still ends and frees its slot.
    Bind(R"(<contents><choice id1="left" text1="Go left" id3="right" text3="Go right"/></contents>)");
    Step();
    // Two options: the first at -80 and the second at -200, the third hidden.
    EXPECT_TRUE(choices->Owner()->Find("Select_02")->ActiveSelf());
    EXPECT_FALSE(choices->Owner()->Find("Select_03")->ActiveSelf());
    EXPECT_FLOAT_EQ(choices->Owner()->Find("Select_02")->LocalPosition().y, -200.0f);
    choices->Select2();
    Step();
    EXPECT_FALSE(Switch("left"));
    EXPECT_FALSE(Switch("right")) << "the second option finds no id2";
    EXPECT_EQ(RunningSlots(), 0u);

    Bind(R"(<contents><choice id1="left" text1="Go left" id2="right" text2="Go right"/></contents>)");
    Step();
    choices->Select1();
    Step();
    EXPECT_EQ(Switch("left"), "true");
}

TEST_F(PresentationMethodsTest, ADialogueEndsOnTheTapThatMakesItIdle)
{
    Bind(
        R"(<contents><dialogue x="10" y="-200" name="Mira" text="Hello there"/><switch id="after" value="true"/></contents>)");
    Step();
    EXPECT_EQ(dialogue->GetState(), ScenarioUI::DialogueUI::State::Typing);
    EXPECT_FLOAT_EQ(dialogue->Owner()->LocalPosition().x, 10.0f);
    dialogue->OnClick();
    EXPECT_EQ(DialogueText(), "Hello there") << "the first tap shows the whole text";
    RunFor(0.5);
    dialogue->OnClick();
    EXPECT_EQ(dialogue->GetState(), ScenarioUI::DialogueUI::State::TypeFinished)
        << "a tap 0.5 s later is ignored";
    // This tap comes 1 s after the first one and is accepted, though only 0.5 s after the ignored
    // one. An ignored tap therefore does not start the wait again.
    RunFor(0.5);
    dialogue->OnClick();
    EXPECT_EQ(dialogue->GetState(), ScenarioUI::DialogueUI::State::Idle);
    Step();
    Step();
    EXPECT_EQ(Switch("after"), "true");
}

TEST_F(PresentationMethodsTest, ConversationTapsHaveNoGuard)
{
    Bind(R"(<contents><conversation name="" text="Psst"/><switch id="after" value="true"/></contents>)");
    Step();
    // Two taps with a single frame between them are enough here, where the dialogue would have
    // ignored the second. The first completes the text and the second ends the job.
    conversation->OnClick();
    Step();
    EXPECT_TRUE(conversation->Owner()->Find("Spr_Arrow")->ActiveSelf()) << "the arrow shows the next frame";
    EXPECT_FALSE(conversation->Owner()->Find("Label_Name")->ActiveSelf()) << "a blank name hides the name";
    conversation->OnClick();
    Step();
    Step();
    EXPECT_EQ(Switch("after"), "true");
}

TEST_F(PresentationMethodsTest, AForcedEndClearsTheDialogueUntilItIsTakenAgain)
{
    Bind(R"(<contents><dialogue name="Mira" text="Hello"/></contents>)");
    Step();
    // Ending the context by force while the text is still typing leaves the window in Died, a
    // state that SetDialogue alone cannot leave.
    manager->ClearContext();
    EXPECT_EQ(dialogue->GetState(), ScenarioUI::DialogueUI::State::Died);
    dialogue->SetDialogue("Mira", "Again", nullptr);
    EXPECT_EQ(dialogue->GetState(), ScenarioUI::DialogueUI::State::Died) << "ignored until Init";
    dialogue->Init();
    dialogue->SetDialogue("Mira", "Again", nullptr);
    EXPECT_EQ(dialogue->GetState(), ScenarioUI::DialogueUI::State::Typing);
}

TEST_F(PresentationMethodsTest, ShowWithoutAnswersChangesNothing)
{
    // A leftover answer is planted first, so the 0 afterwards shows that Show clears the result
    // even when it has nothing to offer.
    choices->result = 2;
    choices->Show(0);
    EXPECT_EQ(choices->result, 0);
    // The pointer is turned into a number: 0 when the window has no TweenAlpha component, 1 when
    // it has one.
    EXPECT_FLOAT_EQ(choices->Owner()->GetComponent<engine::TweenAlpha>() == nullptr ? 0.0f : 1.0f, 0.0f)
        << "no fade was started";
    choices->SetText("x", 3);
    EXPECT_EQ(choices->Owner()->Find("Select_03/Label_Name")->GetComponent<engine::ui::UILabel>()->Text(),
              "");
}

TEST_F(PresentationMethodsTest, ShakeKeepsItsLastOffset)
{
    Bind(R"(<contents><shake ms="300" fq="10" speed="0" level="2"/></contents>)");
    // Longer than the 300 ms shake, so the offset read is what its last frame left behind.
    RunFor(0.5);
    EXPECT_NE(scenarioObject->LocalPosition().y, 0.0f) << "the layer is not put back";
}

} // namespace
