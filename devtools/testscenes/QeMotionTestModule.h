#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <string>

namespace engine
{
class Animator;
}

// Steps through a character model's animation states: each test operation stops the one still
// waiting and, half a second later, plays its state on the model's animator; the animation
// events of the model's clips reach the twelve receivers by name and only leave a trace line.
// The animator is this object's or the first one below it. Nothing happens when it is created.
class QeMotionTestModule : public engine::Component
{
public:
    static constexpr double kDelaySeconds = 0.5;

    // ---- The animation events' receivers ----
    void attack() { Trace("attack"); }
    void damage() { Trace("damage"); }
    void failed() { Trace(" failed"); }
    void idle() { Trace("idle"); }
    void low_hp() { Trace("low_hp"); }
    void rest() { Trace("rest"); }
    void success() { Trace("success"); }
    void surprise() { Trace("surprise"); }
    void touch() { Trace("touch"); }
    void victory() { Trace("victory"); }
    void victory_idle() { Trace("victory_idle"); }
    void enemy_damage() { Trace("enemy_danage"); }

    // ---- The test operations ----
    void attackTest() { PlayLater("attack"); }
    void damageTest() { PlayLater("damage"); }
    void failedTest() { PlayLater("failed"); }
    void idleTest() { PlayLater("idle"); }
    void low_hpTest() { PlayLater("low_hp"); }
    void restTest() { PlayLater("rest"); }
    void successTest() { PlayLater("success"); }
    void surpriseTest() { PlayLater("surprise"); }
    void touchTest() { PlayLater("touch"); }
    void victoryTest() { PlayLater("victory"); }
    void victory_idleTest() { PlayLater("victory_idle"); }
    void enemy_damageTest() { PlayLater("enemy_damage"); }

    // An empty name logs "animation is Null or Empty" and plays nothing.
    void PlayLater(const std::string& state);

    const engine::NamedCallTable* NamedCalls() const override;

private:
    static void Trace(const char* line);
    engine::Routine PlayAfterDelay(std::string state);
    engine::Animator* ModelAnimator();

    engine::Ref<engine::Animator> _animator;
};
