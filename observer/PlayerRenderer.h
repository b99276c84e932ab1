#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "observer/ObserverTrigger.h"

#include <cstdint>
#include <functional>
#include <string>

class IngameSkinRenderer;
class PlayerActionUI;
namespace engine
{
class Animator;
class SceneObject;
} // namespace engine

// A watched player's view: the animator on its object plays the view's states ("Attack",
// "Damage", "Encounter", "Return", or the model variants the picture names), the picture is the
// IngameSkinRenderer under it, the action panel the child "ActionUI" (path "actionUI"). When the
// state played has run to its end the end callback runs once and "Return" plays. Main thread only.
class PlayerRenderer : public engine::Component
{
public:
    static constexpr const char* kReturnState = "Return";

    engine::Ref<engine::Animator> animator;
    engine::Ref<IngameSkinRenderer> skinRenderer;
    engine::Ref<engine::SceneObject> fx;
    engine::Ref<PlayerActionUI> actionUI;
    bool isAttack = false;

    // Plays `anim` on the view and its sound; `callback` runs once when it has played.
    virtual void Play(bool isMonster, int32_t code, const std::string& anim, std::function<void()> callback);
    virtual void Play(const std::string& anim, std::function<void()> callback);
    // Every bool parameter of the animator, true only for the trigger's (TriggerExtension).
    virtual void SetTrigger(Varnholt::Spectator::Enum::Trigger trigger);
    // For "Attack", "Damage" and "Encounter": the monster sound of class `code`, or the line of
    // the player's skin `code`, for ATTACK, HIT and MEET.
    static void PlaySound(bool isMonster, int32_t code, const std::string& anim);
    // While an animation is under way: the animator restarts and the action panel is reset.
    void Reset();

    [[nodiscard]] const std::string& p_aniName() const { return _aniName; }

    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;
    void Update() override;
    // Keeps what is played; `state` is the animator's state for it.
    void Begin(const std::string& anim, std::function<void()> callback);
    void PlayState(const std::string& state);
    // Sets each bool parameter of the animator, `name` true and the others false.
    void SetOnlyBool(const std::string& name);

    std::string _aniName;
    std::function<void()> _endCallback;

private:
    std::string _actionUIPath = "ActionUI";
    // The state the animator was asked to play for _aniName (a model may play another name).
    std::string _playedState;
};
