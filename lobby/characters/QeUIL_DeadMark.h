#pragma once

#include "engine/json/Instant.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <functional>

namespace engine::ui
{
class UILabel;
}

// The revival countdown laid over a dead character's picture: a fixed "dead" label ("Label_Dead")
// and the time left until the character revives ("Label_Time", "hh:mm:ss"). When the time is up
// it hides itself and calls its owner back, once. Hidden and idle until started. Main thread only.
//
// Only a start with the revival instant is offered: the time left is read from the wall clock each
// frame, so a countdown needs no duration of its own.
class QeUIL_DeadMark : public engine::Component
{
public:
    using ExpireCallback = std::function<void()>;

    // Shows the mark and counts down to expireUTCTime; a new start while counting replaces the
    // instant and the callback. An instant already past shows the mark for at most one frame and
    // calls back on the next one.
    void StartDeadMark(engine::json::Instant expireUTCTime, ExpireCallback expireCallback);
    // Stops the countdown and hides the mark; the callback is dropped.
    void Reset();
    // Writes the time left as "{0:00}:{1:00}:{2:00}" (hours within the day, minutes, seconds).
    void UpdateLabel();
    // Disables both labels.
    void hideLabel();

    [[nodiscard]] bool p_isStart() const { return _isStart; }
    [[nodiscard]] engine::json::Instant p_expireUTCTime() const { return _expireUTCTime; }

protected:
    void Awake() override;
    // Left out of the frame while idle.
    void Update() final;
    // The owner's callback is forgotten while the mark is hidden: an owner that hid it no longer
    // expects the call. The countdown itself goes on, so a mark shown again after its instant
    // hides on its next frame without calling anyone.
    void OnDisable() override;

private:
    void Init();

    bool _isInit = false;
    engine::Ref<engine::ui::UILabel> _lblTime;
    engine::Ref<engine::ui::UILabel> _lblDead;
    bool _isStart = false;
    engine::json::Instant _expireUTCTime = engine::json::Instant::min();
    ExpireCallback _expireCallback;
};
