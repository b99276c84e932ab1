#include "engine/runtime/SceneObject.h"
#include "match/hud/CastingUI.h"
#include "match/hud/Ingame_Rest.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace
{

class IngameRestTest : public engine::EngineFixture
{
};

// The gauge asks for the rates whether or not the panel exists; the panel's own (the server's,
// once a rest reply gave them) win over the defaults, which come back when it is gone.
TEST_F(IngameRestTest, TheRatesAreThePanelsOrTheDefaultsWithoutOne)
{
    EXPECT_EQ(Ingame_Rest::GetHealthTick(), 2.0f);
    EXPECT_EQ(Ingame_Rest::GetStaminaTick(), 4.0f);
    EXPECT_EQ(Ingame_Rest::GetCureTime(), 12.0f);

    engine::SceneObject* panel = engine::SceneObject::Create("Ingame_Rest");
    auto* rest = panel->AddComponent<Ingame_Rest>();
    EXPECT_EQ(Ingame_Rest::GetHealthTick(), 2.0f) << "a new panel starts from the defaults";
    rest->healthTic = 3.5f;
    rest->staminaTic = 6.0f;
    rest->cureTime = 9.0f;
    EXPECT_EQ(Ingame_Rest::GetHealthTick(), 3.5f);
    EXPECT_EQ(Ingame_Rest::GetStaminaTick(), 6.0f);
    EXPECT_EQ(Ingame_Rest::GetCureTime(), 9.0f);

    engine::DestroyImmediate(panel);
    EXPECT_EQ(Ingame_Rest::GetCureTime(), 12.0f);
}

// Without a match connection (scripted play) a rest starts on the circle at once, at the panel's
// own rates.
TEST_F(IngameRestTest, WithoutAConnectionARestStartsAtOnceAtThePanelsRates)
{
    engine::SceneObject* screen = engine::SceneObject::Create("Screen");
    auto* casting = engine::SceneObject::Create("CastingUI", screen)->AddComponent<CastingUI>();
    auto* rest = engine::SceneObject::Create("Ingame_Rest", screen)->AddComponent<Ingame_Rest>();
    rest->cureTime = 9.0f;
    Step(0.0);
    rest->StartRest(CastingType::BANDAGE);
    EXPECT_EQ(casting->getCastingType(), CastingType::BANDAGE);
    EXPECT_FLOAT_EQ(casting->p_remainRestTime(), 9.0f);
    engine::DestroyImmediate(screen);
}

} // namespace
