#pragma once

#include "engine/json/Instant.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <chrono>
#include <functional>
#include <string>

namespace engine::ui
{
class UILabel;
}

// A label that counts down to a date in its two largest units ("2일 3시간", "49분 59초"),
// rewritten only when what it shows changes: per hour while a day or more is left, per minute
// while an hour or more is left, every frame end in the last hour. The main label sits on the
// component's own object (added when missing); the first label below it, when there is one, is
// an optional shadow copy. "Now" is the platform's wall clock. The countdown runs while the
// object is active and stops when it is disabled, cleared or re-armed. Main thread only.
class QeUIL_ExpiredTimeLabel : public engine::Component
{
public:
    using Callback = std::function<void()>;
    using Span = std::chrono::system_clock::duration;

    // Shows the object and counts down to expireTime; the end callback runs once the time is up.
    // A date that has come already clears and hides the label and calls nothing.
    void SetTimer(engine::json::Instant expireTime, bool isShadow, bool isAddRemainText,
                  Callback endCallback = {});
    // The same for now + timeSpan.
    void SetTimer(Span timeSpan, bool isShadow, bool isAddRemainText, Callback endCallback = {});
    // Stops the countdown; the label keeps its text.
    void StopTimer();
    // Stops the countdown and hides the object, emptying both labels when isLabelClear.
    void Clear(bool isLabelClear);
    // Shows the object with a fixed text; a running countdown overwrites it at its next rewrite.
    void SetLabel(const std::string& text);
    // Writes the remaining time (negative reads as none) to the main label, and to the shadow
    // label with isShadow; with isAddRemainText wrapped as "{0} 남음".
    void SetTimeLabel(Span remainTime, bool isShadow, bool isAddRemainText);

    bool IsCounting() const { return _timerCoroutine.IsRunning(); }
    engine::ui::UILabel* TimeLabel() const { return _timeLabel.Get(); }
    engine::ui::UILabel* ShadowLabel() const { return _timeShadowLabel.Get(); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void FindLabels();
    engine::ui::UILabel* FindShadowLabel() const;
    engine::Routine Countdown(engine::json::Instant expireTime, bool isShadow, bool isAddRemainText,
                              Callback endCallback);

    engine::Ref<engine::ui::UILabel> _timeLabel;
    engine::Ref<engine::ui::UILabel> _timeShadowLabel;
    engine::Routine _timerCoroutine;
};
