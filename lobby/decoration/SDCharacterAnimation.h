#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{
class Animator;
} // namespace engine

// The animation state of an avatar's model, which the avatar's per-frame behaviour switches on.
// The model's motions move it on at their marks (StateIdle, StateSpecial, StateWalk, Interact).
VH_ENUM(SDState, int32_t, LANDING_IDLE = 0, LANDING_SPECIAL = 1, LANDING_WALK = 2, PICKED_UP = 3, FALLING = 4,
        INTERACTING = 5)

// Sits on an avatar's model: plays its motions on the model's animator and holds the animation
// state. The model's animator definition calls the marks by name (the allow-list below). The
// lines an avatar says are found here: "Interact_{code:00000}_{n:00}_" + emotion for an idle line,
// "Interact_talk_{from:00000}_{to:00000}_{n:00}_" + emotion for a talk line. Main thread only.
class SDCharacterAnimation : public engine::Component
{
public:
    static constexpr std::string_view MOTION_IDLE = "idle";
    static constexpr std::string_view MOTION_SPECIAL = "special";
    static constexpr std::string_view MOTION_WALK = "walk";
    static constexpr std::string_view MOTION_PICK = "choice";

    // Shows a line over the avatar: the text, and whether it is said to a partner.
    using MessageCallback = std::function<void(const std::string& message, bool isTalk)>;

    SDCharacterAnimation() = default;
    SDCharacterAnimation(const SDCharacterAnimation& other) : engine::Component(other) {}

    [[nodiscard]] SDState State() const { return _state; }
    [[nodiscard]] engine::Animator* GetAnimator() const;

    void PlayMotion(std::string_view motion, float speed);
    void emotion_default();
    void FirstStart();
    void Pick();
    void Release(const std::string& motion);
    void Walk(float speed);
    // A stop: the special motion (by the config's chance), else standing, maybe with an idle line.
    void Idle(int32_t skinCode, const MessageCallback& callback);
    // The avatar stops and says its talk line to the other avatar.
    void Talk(int32_t fromSkinCode, int32_t toSkinCode, int32_t num, const MessageCallback& callback);

    // The marks the model's motions call.
    void StateIdle();
    void StateSpecial();
    void StateWalk();
    void Interact();
    void FinishFall(const std::string& motion);
    // The end of a landing motion shared by the floor and furniture ("landing" is both the floor's
    // and the stool's): INTERACTING when the avatar landed on a furniture's interaction, else
    // LANDING_IDLE.
    void Landed();
    void emotionlock(float value);

    const engine::NamedCallTable* NamedCalls() const override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<SDCharacterAnimation>(*this);
    }

protected:
    void OnEnable() override;

private:
    SDState _state = SDState::LANDING_IDLE;
    mutable engine::Ref<engine::Animator> animator;
};
