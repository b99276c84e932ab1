#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Color.h"

#include <cstdint>
#include <memory>

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// The banner that warns that the player's area will soon be restricted: its background "BG"
// flickers red on a repeating cycle, faster once fewer than 30 s are left on the HUD's restriction
// clock, and its text "Label_Desc" fades in and out with it. The clock is read afresh at each hold
// and each step. The colour steps run on fixed steps. Main thread only.
class RestrictionAlertControl : public engine::Component
{
public:
    float durationRed = 0.05f;
    float durationOriginal = 1.5f;
    float durationWaitAtRed = 0.5f;
    float durationWaitAtWhite = 2.0f;
    engine::Color targetColor{1.0f, 0.0f, 0.0f, 200.0f / 255.0f};
    float Classic_Pos_Y = -40.0f;
    float Team_Pos_Y = -75.0f;

    // Below this many seconds on the clock the cycle runs fast.
    static constexpr int32_t kFastBelowSeconds = 30;

    // Starts the flicker (nothing while one runs): the text says whether the area closes for good.
    void begin(bool isForeverRestriction);
    // Stops the flicker and puts the background's colour back.
    void end();

    // Finds the background and the text and, in the match scene, places the text for the mode.
    void Init();

    [[nodiscard]] bool p_isPlaying() const { return isPlaying; }
    [[nodiscard]] const engine::Color& p_originColor() const { return originColor; }

    // Reads "durationRed", "durationOriginal", "durationWaitAtRed", "durationWaitAtWhite",
    // "targetColor", "classicPosY", "teamPosY".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override { Init(); }
    // The clock is below 30 s: the shortened cycle. The match reads its HUD's restriction clock; a
    // label with a clock of its own answers from that.
    [[nodiscard]] virtual bool IsFast() const;

private:
    engine::Routine Flicker();

    engine::Ref<engine::ui::UISprite> bg;
    engine::Ref<engine::ui::UILabel> label;
    engine::Color originColor = engine::Color::White();
    engine::Routine _flicker;
    bool _flickerMade = false;
    bool isPlaying = false;
};
