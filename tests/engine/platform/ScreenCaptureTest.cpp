#include "engine/platform/ScreenCapture.h"

#include "engine/platform/Files.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/SceneObject.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using engine::ScreenCapture;

class ScreenCaptureTest : public engine::EngineFixture
{
protected:
    void SetUp() override { ScreenCapture::ResetForTests(); }
    void TearDown() override
    {
        ScreenCapture::ResetForTests();
        engine::EngineFixture::TearDown();
    }
    vh_test::TempFolder folder;
};

// Asks for a capture from a routine at the end of a frame, as the share card does.
class EndOfFrameAsker : public engine::Component
{
public:
    std::string path;
    std::vector<bool> seenAfterRequest;
    engine::Routine Ask()
    {
        co_await engine::WaitForEndOfFrame{};
        ScreenCapture::CaptureScreenshot(path);
        seenAfterRequest.push_back(engine::Files::Exists(path));
    }
};

TEST_F(ScreenCaptureTest, AFileAppearsAtTheEndOfTheFrameOfTheRequest)
{
    auto* asker = engine::SceneObject::Create("Asker")->AddComponent<EndOfFrameAsker>();
    asker->path = folder / "shot.jpg";
    asker->StartRoutine(asker->Ask());
    EXPECT_FALSE(engine::Files::Exists(asker->path));
    Step();
    EXPECT_EQ(asker->seenAfterRequest, std::vector<bool>{false}) << "not inside the request";
    ASSERT_TRUE(engine::Files::Exists(asker->path)) << "written in the same frame end";
    const auto bytes = engine::Files::Read(asker->path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes.Value().substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(ScreenCapture::Requests(), std::vector<std::string>{asker->path});
}

TEST_F(ScreenCaptureTest, LateNeverAndDroppedByReset)
{
    ScreenCapture::SetTiming(ScreenCapture::Timing::Late, 2);
    const std::string late = folder / "late.jpg";
    ScreenCapture::CaptureScreenshot(late);
    Step();
    Step();
    EXPECT_FALSE(engine::Files::Exists(late));
    Step();
    EXPECT_TRUE(engine::Files::Exists(late)) << "two frame ends after the first";

    ScreenCapture::SetTiming(ScreenCapture::Timing::Never);
    const std::string never = folder / "never.jpg";
    ScreenCapture::CaptureScreenshot(never);
    RunFrames(10);
    EXPECT_FALSE(engine::Files::Exists(never));
    EXPECT_EQ(ScreenCapture::Requests().size(), 2u);

    ScreenCapture::SetTiming(ScreenCapture::Timing::Late, 1);
    const std::string dropped = folder / "dropped.jpg";
    ScreenCapture::CaptureScreenshot(dropped);
    ScreenCapture::ResetForTests();
    RunFrames(3);
    EXPECT_FALSE(engine::Files::Exists(dropped));
    EXPECT_TRUE(ScreenCapture::Requests().empty());
}

TEST_F(ScreenCaptureTest, AnUnwritableFolderIsLogged)
{
    ScreenCapture::CaptureScreenshot(folder / "missing/shot.jpg");
    Step();
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[ScreenCapture] cannot write"));
}

} // namespace
