/*
 * Checks a mask that shapes a texture through its UV rect and the "_CutOff" value of its material,
 * either held still or pulsing. Build makes a panel with a texture below it and adds the mask
 * last; tests then call SetMask, Play, Stop or Close and read the texture back. The pulse runs as
 * a routine over game time, so the tests move time with Step and RunFor and count running routines
 * to see that there is a single pulse. A material without the property is covered by building the
 * objects again.
 */
#include "ui/kit/AlphaMask.h"

#include "engine/ui/Material.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace
{

class AlphaMaskTest : public engine::EngineFixture
{
protected:
    void SetUp() override { Build(true); }

    // The order matters: the texture object must exist when the mask is added, because the mask
    // finds it below its own object. It is switched off by then, so the search has to reach
    // inactive children as well.
    void Build(bool withCutOff)
    {
        engine::SceneObject* holder = engine::SceneObject::Create("AlphaMask");
        holder->AddComponent<engine::ui::UIPanel>();
        engine::SceneObject* textureObject = engine::SceneObject::Create("Texture", holder);
        texture = textureObject->AddComponent<engine::ui::UITexture>();
        texture->SetDimensions(1280, 720);
        auto material = std::make_shared<engine::Material>("Mask", "Custom/AlphaMask");
        // A start value of 0.5 is neither the full 1.0 nor the low point 0.7 of the pulse, so a
        // material that was never written can be told from one that was.
        if (withCutOff)
            material->SetFloat("_CutOff", 0.5f);
        texture->SetMaterial(material);
        textureObject->SetActive(false);
        mask = holder->AddComponent<AlphaMask>();
    }

    // Goes through the texture on each call, so the value read is that of the material the texture
    // holds at that moment.
    float CutOff() const { return texture->GetMaterial()->GetFloat("_CutOff"); }

    // Both pointers belong to objects of the test world. Resetting the world ends them, and Build
    // sets them anew.
    AlphaMask* mask = nullptr;
    engine::ui::UITexture* texture = nullptr;
};

TEST_F(AlphaMaskTest, RecordMaskHoldsStillOverTheRecordArea)
{
    ASSERT_EQ(mask->texture.Get(), texture) << "found below the mask";
    mask->SetMask(MaskScale::Record, MaskPosition::Record, false);
    // The rect reaches from -0.57 to 0.68 across and from -2.2 to 0.7 upwards, so it runs past the
    // 0 to 1 range of the texture on the lower sides.
    const engine::Rect uv = texture->UVRect();
    EXPECT_FLOAT_EQ(uv.xMin, -0.57f);
    EXPECT_FLOAT_EQ(uv.yMin, -2.2f);
    EXPECT_FLOAT_EQ(uv.Width(), 1.25f);
    EXPECT_FLOAT_EQ(uv.Height(), 2.9f);
    EXPECT_FLOAT_EQ(CutOff(), 1.0f);
    EXPECT_TRUE(texture->Owner()->ActiveSelf());
    EXPECT_TRUE(texture->Enabled());
    EXPECT_FALSE(mask->isPlaying);
    // With the last argument false no pulse may be running, so a whole second must leave the value
    // untouched.
    RunFor(1.0);
    EXPECT_FLOAT_EQ(CutOff(), 1.0f);
}

TEST_F(AlphaMaskTest, ValuesOutsideTheTablesGiveNoHole)
{
    EXPECT_EQ(MaskExtension::GetWidth(MaskScale::None), 0.0f);
    EXPECT_EQ(MaskExtension::GetHight(MaskScale::LargeButton), 0.0f);
    // A cast gives the lookup a number outside its table, which must end in 0 just like None does.
    EXPECT_EQ(MaskExtension::GetWidth(static_cast<MaskScale>(42)), 0.0f);
    EXPECT_EQ(MaskExtension::GetRextX(MaskPosition::None), 0.0f);
    EXPECT_EQ(MaskExtension::GetRextY(static_cast<MaskPosition>(-1)), 0.0f);
}

TEST_F(AlphaMaskTest, FrameMaskTurnsAndEnlargesTheTextureAndCloseUndoesIt)
{
    mask->SetMask(MaskScale::Frame, MaskPosition::Frame, false);
    EXPECT_EQ(texture->Width(), 1500);
    EXPECT_EQ(texture->Height(), 900);
    // A turn of -2.32 degrees reads back as 357.68, since the angle is given in the range from 0
    // to 360.
    EXPECT_NEAR(texture->Owner()->LocalEulerAngles().z, 360.0f - 2.32f, 1e-3);
    EXPECT_FLOAT_EQ(texture->UVRect().xMin, -0.056f);
    EXPECT_FLOAT_EQ(texture->UVRect().Height(), 0.545f);

    mask->SetDepth(12);
    EXPECT_EQ(mask->uiPanel->Depth(), 12);

    // Close has to restore the size and the turn that the frame mask changed, or the next mask
    // shown on this texture would inherit them.
    mask->Close();
    EXPECT_EQ(texture->Width(), 1280);
    EXPECT_EQ(texture->Height(), 720);
    EXPECT_NEAR(texture->Owner()->LocalEulerAngles().z, 0.0f, 1e-3);
    EXPECT_FALSE(texture->Owner()->ActiveSelf());
    EXPECT_FALSE(texture->Enabled());
}

TEST_F(AlphaMaskTest, PulseDipsToSevenTenthsAndBackOncePerSecondUntilStopped)
{
    mask->SetMask(MaskScale::PopUp, MaskPosition::PopUp, true);
    EXPECT_TRUE(mask->isPlaying);

    // Sample each frame for three cycles.
    std::vector<std::pair<double, float>> samples;
    // The time is noted after the step, so a sample stands for the end of its frame.
    for (double t = 0.0; t < 3.0; t += kFrame)
    {
        Step();
        samples.emplace_back(t + kFrame, CutOff());
    }
    auto valueAt = [&](double time)
    {
        // Takes the first sample at or after the time. The latest time asked for is 2.99 and the
        // samples run to about 3.0, so one is found for each call.
        auto found =
            std::find_if(samples.begin(), samples.end(), [&](const auto& s) { return s.first >= time; });
        return found->second;
    };
    for (int cycle = 0; cycle < 3; ++cycle)
    {
        // The low point lies in the middle of the one-second cycle. A quarter into it the value is
        // 0.85, halfway between 1.0 and 0.7, and just before the end it is back near 1.0.
        EXPECT_NEAR(valueAt(cycle + 0.5), 0.7f, 0.02f) << cycle;
        EXPECT_NEAR(valueAt(cycle + 0.25), 0.85f, 0.03f) << cycle;
        EXPECT_NEAR(valueAt(cycle + 0.99), 1.0f, 0.02f) << cycle;
    }
    float lowest = 1.0f;
    for (const auto& sample : samples)
    {
        if (sample.first > 0.1) // the material's own value shows until the first fixed step
            lowest = std::min(lowest, sample.second);
    }
    EXPECT_NEAR(lowest, 0.7f, 0.005f);

    // Stop freezes the value where it happens to be and turns the texture off. Nothing writes it
    // afterwards, so the comparison can be exact.
    mask->Stop();
    const float stopped = CutOff();
    RunFor(1.0);
    EXPECT_EQ(CutOff(), stopped);
    EXPECT_FALSE(texture->Enabled());
    EXPECT_FALSE(mask->isPlaying);
}

TEST_F(AlphaMaskTest, ShowingStillEndsThePulseAtTheEndOfItsCycleAndPlayingAgainKeepsOnePulse)
{
    mask->SetMask(MaskScale::Profile, MaskPosition::MainCharacter, true);
    RunFor(0.3);
    // Showing the still mask puts 1.0 in at once and clears the flag, while the pulse routine
    // already under way is left to finish its cycle.
    mask->SetMask(MaskScale::Profile, MaskPosition::MainCharacter, false);
    EXPECT_FLOAT_EQ(CutOff(), 1.0f);
    EXPECT_FALSE(mask->isPlaying);
    RunFor(1.0);
    EXPECT_NEAR(CutOff(), 1.0f, 1e-4f) << "the cycle ended where it began";
    // The number of routines with the pulse ended serves as the base for seeing that Play adds
    // one.
    const size_t idle = world.World().RunningRoutineCount();
    RunFor(1.0);
    EXPECT_NEAR(CutOff(), 1.0f, 1e-4f) << "and did not start again";

    mask->Play();
    const size_t pulsing = world.World().RunningRoutineCount();
    EXPECT_GT(pulsing, idle);
    RunFor(0.3);
    // Stopping and playing again within one cycle finds the old routine still alive. Play must
    // take it over, as two routines would both write the same value.
    mask->SetMask(MaskScale::Profile, MaskPosition::MainCharacter, false);
    mask->Play();
    EXPECT_EQ(world.World().RunningRoutineCount(), pulsing) << "the running pulse goes on; no second one";
    // 0.3 and 0.2 seconds make 0.5, the low point of 0.7. A pulse started afresh would be only 0.2
    // seconds in and still above 0.75.
    RunFor(0.2);
    EXPECT_LT(CutOff(), 0.75f);
}

TEST_F(AlphaMaskTest, MaterialWithoutCutOffIsLoggedAndLeftAlone)
{
    // Drops the objects that SetUp built with the property; Build(false) then makes the same set
    // without it and renews both pointers.
    world.Reset();
    Build(false);
    mask->SetMask(MaskScale::Record, MaskPosition::Record, false);
    EXPECT_FALSE(texture->GetMaterial()->HasProperty("_CutOff"));
    EXPECT_TRUE(
        logs->Contains(engine::LogLevel::Error, "no float property '_CutOff' (shader 'Custom/AlphaMask')"));

    // Without the property there is nothing to pulse, so Play must neither set the flag nor create
    // the property by writing it.
    mask->Play();
    RunFor(1.0);
    EXPECT_FALSE(mask->isPlaying);
    EXPECT_FALSE(texture->GetMaterial()->HasProperty("_CutOff"));
}

TEST_F(AlphaMaskTest, SetPropertyWritesOnlyAPropertyTheMaterialHas)
{
    // Material::SetFloat adds a property that is not there yet, so the test can create "_Soft"
    // itself. The mask's SetProperty refuses to do that, returns false and logs the name.
    texture->GetMaterial()->SetFloat("_Soft", 0.0f);
    EXPECT_TRUE(mask->SetProperty("_Soft", 0.25f));
    EXPECT_FLOAT_EQ(texture->GetMaterial()->GetFloat("_Soft"), 0.25f);
    EXPECT_FALSE(mask->SetProperty("_Hard", 1.0f));
    EXPECT_FALSE(texture->GetMaterial()->HasProperty("_Hard"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "'_Hard'"));
}

} // namespace
