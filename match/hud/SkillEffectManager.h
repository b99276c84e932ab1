#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{
class KeyframeAnimation;
namespace ui
{
class UILabel;
class UITexture;
} // namespace ui
} // namespace engine

// The cut-in shown when the player uses a skill: the skill's name in bold over a portrait of the
// player's character, played by the keyframe animation on its own object. A second skill
// restarts it from the start with the new name. The main HUD calls Init once (the object may be
// hidden, so nothing is bound before), SetCharacter with the player's skin, and Play for each
// skill effect. The children: "border/Label" and "cutscene/render". Main thread only.
class SkillEffectManager : public engine::Component
{
public:
    engine::Ref<engine::KeyframeAnimation> effect;
    engine::Ref<engine::ui::UILabel> skillLabel;
    engine::Ref<engine::ui::UITexture> charRenderer;

    void Init();
    // A skin missing from the character table leaves the portrait as it was (the table logs).
    void SetCharacter(int32_t skinType);
    void Play(const std::string& skillName);
    void Play(int32_t skinType, const std::string& skillName);
    void PlayAnimation();

protected:
    void OnDestroy() override;
};
