/*
 * Runs the frame-time components through frames of chosen length and checks the smoothed time, the
 * figures and texts made from it, and where they are drawn. A fake 1280 by 720 screen fixes the
 * layout numbers. The draw-call counter is static and shared by the components, so the fixture
 * removes it after each test.
 */
#include "core/FrameTimeOverlay.h"

#include "core/DebugInfo.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/UILabel.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

class FrameTimeOverlayTest : public engine::EngineFixture
{
protected:
    // The size must be set before a component is added, because its width and height are read
    // straight after creation.
    void SetUp() override { services.Device().SetScreenSize(1280, 720); }
    void TearDown() override
    {
        // A test may install a lambda that refers to its own local variable, so the counter must
        // not outlive that test.
        FrameTimeOverlay::SetDrawCallCounter(nullptr);
        engine::EngineFixture::TearDown();
    }

    engine::ScopedFakeServices services;
};

TEST_F(FrameTimeOverlayTest, TheFirstFigureComesFromAFrameTimeSmoothedOnce)
{
    auto* display = engine::SceneObject::Create("Fps")->AddComponent<FPSDisplay>();
    EXPECT_EQ(display->w, 1280);
    EXPECT_EQ(display->h, 720);
    EXPECT_EQ(display->deltaTime, 0.0f);

    // Each frame moves the smoothed time a tenth of the way to the real one: 0 + (0.25 - 0) * 0.1
    // = 0.025 s, which is 25 ms and 1 / 0.025 = 40 fps.
    Step(0.25);
    EXPECT_FLOAT_EQ(display->deltaTime, 0.025f);
    EXPECT_FLOAT_EQ(display->msec, 25.0f);
    EXPECT_FLOAT_EQ(display->fps, 40.0f);
    EXPECT_EQ(display->FrameText(), "25.0 ms (40 fps)");
    EXPECT_EQ(display->DrawCallText(), "DrawCalls = 0");

    Step(0.25);
    // The second frame starts from the smoothed value: 0.025 + 0.225 * 0.1 = 0.0475 s.
    EXPECT_FLOAT_EQ(display->deltaTime, 0.025f + (0.25f - 0.025f) * 0.1f);
}

TEST_F(FrameTimeOverlayTest, LayoutFollowsTheScreenAndTheDrawCallsComeFromTheToolkit)
{
    int drawCalls = 17;
    // Captured by reference, so the later change to 3 shows that the counter is asked again and
    // not remembered.
    FrameTimeOverlay::SetDrawCallCounter([&drawCalls] { return drawCalls; });
    auto* checker = engine::SceneObject::Create("Check")->AddComponent<FrameChecker>();
    Step(1.0 / 64);
    EXPECT_EQ(checker->style.fontSize, 14); // 720 * 2 / 100 in whole numbers
    EXPECT_EQ(checker->rect_Frame.width, 1280.0f);
    EXPECT_EQ(checker->rect_Frame.height, 14.0f);
    EXPECT_EQ(checker->rect_DrawCall.y, 10.0f);
    EXPECT_EQ(checker->style.textColor.b, 0.5f);
    EXPECT_EQ(checker->DrawCallText(), "DrawCalls = 17");
    EXPECT_FLOAT_EQ(checker->deltaTime, 0.1f / 64);
    drawCalls = 3;
    Step(1.0 / 64);
    EXPECT_EQ(checker->DrawCallText(), "DrawCalls = 3");
}

TEST_F(FrameTimeOverlayTest, OnlyTheDisplaySurvivesASceneLoad)
{
    ASSERT_TRUE(engine::SceneManager::RegisterScene(0, "A", [] {}));
    ASSERT_TRUE(engine::SceneManager::RegisterScene(1, "B", [] {}));
    engine::SceneManager::LoadScene(0);
    Step();
    // Held by Ref, which turns false once its object is destroyed; a plain pointer could not be
    // tested after the scene change.
    engine::Ref<FPSDisplay> display = engine::SceneObject::Create("Fps")->AddComponent<FPSDisplay>();
    engine::Ref<FrameChecker> checker = engine::SceneObject::Create("Check")->AddComponent<FrameChecker>();
    engine::Ref<DebugInfo> info = engine::SceneObject::Create("Info")->AddComponent<DebugInfo>();
    EXPECT_EQ(info->id, "anonymous");
    EXPECT_EQ(info->address, "DebugEmailAdress");
    engine::SceneManager::LoadScene(1);
    Step();
    Step();
    EXPECT_TRUE(display);
    EXPECT_FALSE(checker);
    EXPECT_FALSE(info);
}

TEST_F(FrameTimeOverlayTest, TheTwoLinesAreDrawnAsLabelsInTheirRectangles)
{
    FrameTimeOverlay::SetDrawCallCounter([] { return 4; });
    auto* display = engine::SceneObject::Create("Fps")->AddComponent<FPSDisplay>();
    Step(0.25);
    auto* frame = display->FrameLabel();
    auto* drawCalls = display->DrawCallLabel();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(drawCalls, nullptr);
    EXPECT_EQ(frame->Text(), "25.0 ms (40 fps)");
    EXPECT_EQ(drawCalls->Text(), "DrawCalls = 4");
    // Upper-left corners of the rectangles, in units from the screen's centre.
    EXPECT_EQ(frame->Owner()->LocalPosition(), (engine::Vector3{-640, 360, 0}));
    // The origin is the screen's centre with y upwards, so the left edge is -1280 / 2 = -640 and
    // the top is 720 / 2 = 360. The second rectangle starts 10 lower, at 350.
    EXPECT_EQ(drawCalls->Owner()->LocalPosition(), (engine::Vector3{-640, 350, 0}));
    EXPECT_EQ(frame->Width(), 1280);
    EXPECT_EQ(frame->FontSize(), 14);
    EXPECT_EQ(frame->GetColor(), (engine::Color{0, 0, 0.5f, 1}));
    EXPECT_TRUE(frame->IsVisible());

    Step(0.25);
    // The label fetched after the first frame must show the new text too, so it is updated in
    // place.
    EXPECT_EQ(frame->Text(), display->FrameText());
}
