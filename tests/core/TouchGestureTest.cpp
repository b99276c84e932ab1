#include "core/TouchGesture.h"

#include "engine/platform/FakeServices.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIRoot.h"
#include "support/TestWorld.h"
#include "support/UITestRoot.h"

#include <cmath>
#include <gtest/gtest.h>

class TouchGestureTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        ui = std::make_unique<engine::UITestRoot>(services);
        host = engine::SceneObject::Create("TouchGesture");
        gesture = host->AddComponent<TouchGesture>();
    }
    void TearDown() override
    {
        TouchGesture::gestureLock = false;
        engine::EngineFixture::TearDown();
    }

    void Start(const std::string* objectName = nullptr)
    {
        auto left = [this] { ++lefts; };
        auto right = [this] { ++rights; };
        gesture->StartRoutine(objectName != nullptr
                                  ? gesture->CheckHorizontalSwipes(*objectName, left, right, true)
                                  : gesture->CheckHorizontalSwipes(left, right));
        Step();
    }

    // A finger from `from` to `to`, resting `restFrames` frames before it lifts.
    void Swipe(engine::Point2 from, engine::Point2 to, int restFrames = 0)
    {
        auto& input = services.Input();
        input.InjectTouch(0, engine::TouchPhase::Began, from, 0);
        Step();
        for (int i = 0; i < restFrames; ++i)
            Step();
        input.InjectTouch(0, engine::TouchPhase::Ended, to, 0);
        Step();
        Step();
    }

    engine::ScopedFakeServices services;
    std::unique_ptr<engine::UITestRoot> ui;
    engine::SceneObject* host = nullptr;
    TouchGesture* gesture = nullptr;
    int lefts = 0;
    int rights = 0;
};

TEST_F(TouchGestureTest, HorizontalDistanceMustExceedTheMinimum)
{
    Start();
    Swipe({300, 300}, {400, 300});
    EXPECT_EQ(rights, 0);
    Swipe({300, 300}, {401, 300});
    EXPECT_EQ(rights, 1);
    Swipe({500, 300}, {300, 300});
    EXPECT_EQ(lefts, 1);
}

TEST_F(TouchGestureTest, DirectionFollowsTheAngle)
{
    Start();
    struct Case
    {
        double degrees;
        int rights;
        int lefts;
    };
    for (Case c : {Case{45, 1, 0}, Case{70, 0, 0}, Case{180 - 30, 0, 1}})
    {
        lefts = rights = 0;
        const float length = 300;
        const float dx = length * static_cast<float>(std::cos(c.degrees * M_PI / 180));
        const float dy = length * static_cast<float>(std::sin(c.degrees * M_PI / 180));
        Swipe({640, 100}, {640 + dx, 100 + dy});
        EXPECT_EQ(rights, c.rights) << c.degrees;
        EXPECT_EQ(lefts, c.lefts) << c.degrees;
    }
}

TEST_F(TouchGestureTest, ARestingFingerAndTheLockStopSwipes)
{
    Start();
    Swipe({300, 300}, {600, 300}, 8);
    EXPECT_EQ(rights, 0);
    TouchGesture::gestureLock = true;
    Swipe({300, 300}, {600, 300});
    EXPECT_EQ(rights, 0);
    EXPECT_FALSE(gesture->couldBeSwipe);
    TouchGesture::gestureLock = false;
    gesture->SetEnabled(false);
    Swipe({300, 300}, {600, 300});
    EXPECT_EQ(rights, 0);
}

TEST_F(TouchGestureTest, TheNamedVariantCountsOnlySwipesEndingOnThatObject)
{
    ui->CameraObject()->SetTag("MainCamera");
    auto* target = engine::SceneObject::Create("Banner", ui->Root());
    target->AddComponent<engine::ui::UIBoxCollider>()->SetSize({400, 200});
    const std::string name = "Banner";
    Start(&name);
    const engine::Vector2 centre = ui->ScreenPoint({0, 0});
    Swipe({centre.x - 150, centre.y}, {centre.x + 150, centre.y});
    EXPECT_EQ(rights, 1);
    Swipe({centre.x - 150, centre.y + 300}, {centre.x + 150, centre.y + 300});
    EXPECT_EQ(rights, 1);
}
