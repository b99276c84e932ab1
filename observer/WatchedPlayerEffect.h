#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <functional>
#include <string>

class ExpEffect;
class LanternFX_PlayControl;
class SpectatorFieldEffect;
namespace engine
{
class SceneObject;
}

// The effects around the watched figure: the search lantern (made from the template
// "Basic_Lantern" under "LanternRoot" on the first Reset), the experience coin (the ExpEffect under
// "Exp") and the trap picture ("Attack_Trap", whose model masks give back their render textures
// when this component goes). Main thread only; the trap runs as a routine of this component.
class SpectatePlayerEffect : public engine::Component
{
public:
    static constexpr const char* kLanternTemplate = "Basic_Lantern";

    engine::Ref<engine::SceneObject> lanternRoot;
    engine::Ref<ExpEffect> expEffect;
    engine::Ref<LanternFX_PlayControl> lantern;
    engine::Ref<engine::SceneObject> Attack_Trap;
    engine::Ref<SpectatorFieldEffect> fieldEffect;

    // Makes the lantern when missing and stops it; stops the coin; hides the trap picture.
    void Reset();
    // Nothing until the lantern has been made.
    void PlayLantern(float lanternTimeScale, std::function<void()> callback, bool trap);
    void PlayeExp();
    void OnStartTrapEffect();
    engine::Routine ShowTrapEffect();

    [[nodiscard]] bool p_isTrapShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void MakeLantern();
};
