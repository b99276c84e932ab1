/*
 * Lets a warning box run by itself and samples its scale over time, since the pulse begins without
 * a call from the test. MakeBox builds the box with its two label children and the effect, and
 * Scale reads the size back. The remaining checks cover hiding, showing again and the texts of the
 * two labels.
 */
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "match/hud/WarningNotiBoxEffect.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{

class WarningNotiBoxEffectTest : public engine::EngineFixture
{
protected:
    engine::SceneObject* MakeBox()
    {
        engine::SceneObject* box = engine::SceneObject::Create("WarningBox");
        // The labels are in place before the effect is added, so they can be found by name however
        // early it looks.
        for (const char* name : {"Label1", "Label2"})
            engine::SceneObject::Create(name, box)->AddComponent<engine::ui::UILabel>();
        box->AddComponent<WarningNotiBoxEffect>();
        return box;
    }
    float Scale(engine::SceneObject* box) const { return box->LocalScale().x; }
};

// Shrink to 0.8 in 0.3 s; hold 0.5 s; grow to 0.86 in 0.8 s; and again, for as long as it shows.
TEST_F(WarningNotiBoxEffectTest, AShownBoxPulsesBetweenItsTwoSizes)
{
    engine::SceneObject* box = MakeBox();
    RunFor(0.35);
    EXPECT_NEAR(Scale(box), 0.8f, 1e-3f);
    // Now 0.75 s in, still inside the hold, which lasts until 0.3 + 0.5 = 0.8 s.
    RunFor(0.4);
    EXPECT_NEAR(Scale(box), 0.8f, 1e-3f) << "the pause before growing";

    float smallest = 1.0f;
    float largest = 0.0f;
    // Sampling starts after the first shrink, so the size the box began with cannot count as the
    // largest.
    for (int frame = 0; frame < 4 * 64; ++frame)
    {
        Step();
        smallest = std::min(smallest, Scale(box));
        largest = std::max(largest, Scale(box));
    }
    EXPECT_NEAR(largest, 0.86f, 1e-3f);
    EXPECT_NEAR(smallest, 0.8f, 1e-3f);
    EXPECT_NEAR(box->LocalScale().y, box->LocalScale().x, 1e-6f);
}

TEST_F(WarningNotiBoxEffectTest, AHiddenBoxStopsPulsingAndStartsAgainWhenShown)
{
    engine::SceneObject* box = MakeBox();
    // Halfway through the 0.3 s shrink, so a pulse that kept running would change the size.
    RunFor(0.15);
    box->SetActive(false);
    const float hiddenAt = Scale(box);
    RunFor(2.0);
    EXPECT_FLOAT_EQ(Scale(box), hiddenAt);

    box->SetActive(true);
    RunFor(3.0);
    // The phase after 3 s is left open; the size just has to lie between the two ends.
    EXPECT_GE(Scale(box), 0.8f - 1e-3f);
    EXPECT_LE(Scale(box), 0.86f + 1e-3f);
}

TEST_F(WarningNotiBoxEffectTest, TheTwoLinesAreFoundByTheirNames)
{
    engine::SceneObject* box = MakeBox();
    auto* effect = box->GetComponent<WarningNotiBoxEffect>();
    effect->SetNotiMapInfoLabel("The eastern docks close next.");
    effect->SetNotiMapInfoLabel2("Move before the siren.");
    EXPECT_EQ(box->Find("Label1")->GetComponent<engine::ui::UILabel>()->Text(), "The eastern docks close next.");
    EXPECT_EQ(box->Find("Label2")->GetComponent<engine::ui::UILabel>()->Text(), "Move before the siren.");
    EXPECT_EQ(WarningNotiBoxEffect::Instance(), effect);
}

} // namespace
