/*
 * Writes a warning into a panel's title and shakes the panel, using a tween that the caller keeps
 * between calls.
 */
#include "match/hud/Ingame_VibratingPanel.h"

#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"

namespace vibration
{

std::string FormatWarning(const VibrationStyle& style, const std::string& text)
{
    // If the format cannot be applied, the bare text is used, so the message is not lost.
    return engine::TryFormat(style.format, text).value_or(text);
}

void Show(engine::ui::UILabel* title, engine::SceneObject* target, const VibrationStyle& style,
          const std::string& warning, engine::Tween& shake)
{
    if (title != nullptr)
    {
        title->SetText(warning);
        if (style.effectColor)
            title->SetEffectColor(*style.effectColor);
    }
    // The title is already written here, so a missing target costs only the shake.
    if (target == nullptr)
        return;
    shake.Complete();
    shake = engine::Tweens::ShakePosition(target, kShakeSeconds,
                                          engine::Vector3(kShakeStrength, kShakeStrength, kShakeStrength),
                                          kShakeVibrato, kShakeRandomness, false, true);
}

} // namespace vibration
