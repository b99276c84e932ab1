#pragma once

#include "engine/anim/Tween.h"
#include "engine/runtime/SceneObject.h"
#include "match/hud/Ingame_Panel.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine::ui
{
class UILabel;
}

// How a panel's title shows a warning: the markup around the text ("{0}" marks the text) and the
// label's outline colour, when the panel sets one.
struct VibrationStyle
{
    const char* format = "[DD5817FF]{0}[-]";
    std::optional<engine::Color> effectColor;

    // The item popup's: orange with a dark red outline.
    static VibrationStyle ItemPopup() { return {"[DD5817FF]{0}[-]", engine::Color(0.28f, 0.08f, 0.02f, 1.0f)}; }
    // The plain red warning of the corpse panel and the crafting book.
    static VibrationStyle Red() { return {"[FF0000]{0}[-]", std::nullopt}; }
};

namespace vibration
{
// The shake every warning plays: half a second, strength 5, 10 shakes, randomness 90, fading out.
constexpr double kShakeSeconds = 0.5;
constexpr float kShakeStrength = 5.0f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;

std::string FormatWarning(const VibrationStyle& style, const std::string& text);
// Writes the warning into `title` (when there is one) and shakes `target`. A shake still running
// is completed first, so that repeated warnings never leave the panel off its place.
void Show(engine::ui::UILabel* title, engine::SceneObject* target, const VibrationStyle& style,
          const std::string& warning, engine::Tween& shake);
} // namespace vibration

// A match panel that takes requests and shows a refused one as a warning in its title while it
// shakes. The warning shows only while the panel is fully visible (alpha exactly 1): a panel
// fading in or out, or hidden (whatever alpha its template left it at), shows nothing. Every call is still counted and kept in
// p_lastWarning, so that the match error handler's choice of panels can be read whatever is
// open. Main thread only.
template <class T> class Ingame_VibratingPanel : public Ingame_Panel<T>
{
public:
    void Vibration(const std::string& text)
    {
        const VibrationStyle style = GetVibrationStyle();
        _lastWarning = vibration::FormatWarning(style, text);
        ++_warningCount;
        const engine::SceneObject* owner = this->Owner();
        if (owner == nullptr || !owner->ActiveInHierarchy() || this->getAlpha() != 1.0f)
            return;
        ++_shownCount;
        vibration::Show(VibrationTitle(), this->Owner(), style, _lastWarning, _shake);
        OnVibrated();
    }
    // The last warning asked for, in this panel's markup, and how many were asked for.
    [[nodiscard]] const std::string& p_lastWarning() const { return _lastWarning; }
    [[nodiscard]] int32_t p_warningCount() const { return _warningCount; }
    // How many warnings were shown (asked for while the panel was fully visible).
    [[nodiscard]] int32_t p_shownWarningCount() const { return _shownCount; }
    [[nodiscard]] bool p_isShaking() const { return _shake.IsActive(); }

protected:
    // The panel's markup for warnings; the item popup's unless the panel says otherwise.
    virtual VibrationStyle GetVibrationStyle() const { return VibrationStyle::ItemPopup(); }
    // The title label the warning replaces; null leaves the texts alone (the shake still plays).
    virtual engine::ui::UILabel* VibrationTitle() { return nullptr; }
    // After a shown warning.
    virtual void OnVibrated() {}

private:
    std::string _lastWarning;
    int32_t _warningCount = 0;
    int32_t _shownCount = 0;
    engine::Tween _shake;
};
