#pragma once

#include "observer/PlayerRenderer.h"

#include <string>

// The opponent's figure on the observer's centre stage: the base figure whose plays ask the
// picture as the other side (target false: a model skin's "Damage" plays "Live2D_Damage"), whose
// action panel shows the opponent's name, and whose TARGET_COUNTER sets only "me".
class EnemyPlayerRenderer : public PlayerRenderer
{
public:
    static constexpr const char* kTargetCounterParameter = "me";

    // Not used by the figure; kept for the layouts that name it.
    engine::Ref<engine::SceneObject> Target;

    void Play(bool isMonster, int64_t code, const std::string& anim, std::function<void()> callback) override;
    void Play(const std::string& anim, std::function<void()> callback) override;
    // TARGET_COUNTER sets only the bool "me"; any other trigger as the base does.
    void SetTrigger(Varnholt::Spectator::Enum::Trigger trigger) override;
    void SetName(const std::string& name);
};
