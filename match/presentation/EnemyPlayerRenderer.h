#pragma once

#include "observer/PlayerRenderer.h"

#include <string>

// The observer's view of the opposing player: the picture plays the observer's motions
// (IngameSkinRenderer::SpectatorMode_Play) and the view's animator the state they name.
class EnemyPlayerRenderer : public PlayerRenderer
{
public:
    static constexpr const char* kTargetCounterParameter = "me";

    // Not used by the view; kept for the layouts that name it.
    engine::Ref<engine::SceneObject> Target;

    void Play(bool isMonster, int32_t code, const std::string& anim, std::function<void()> callback) override;
    void Play(const std::string& anim, std::function<void()> callback) override;
    // TARGET_COUNTER sets only the bool "me"; any other trigger as the base does.
    void SetTrigger(Varnholt::Spectator::Enum::Trigger trigger) override;
    void SetName(const std::string& name);
};
