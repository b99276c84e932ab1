#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <string>

namespace engine
{
class Animator;
namespace ui
{
class UILabel;
class UIRect;
} // namespace ui
} // namespace engine

// The door that covers the match, observer and scripted scenes until play starts: its caption
// (two labels carrying the same text) and its animations, the triggers "Close" and "Idle" and the
// state "open" of the door's animator. The door's object is the root of its template; it binds
// "Door" (the animated object with the animator) and the labels "Door/Label_Door" and
// "Door/Label_DoorEffect" when created, and the root's panel is the widget whose alpha shows the
// door. A missing part is logged once and the operations that need it skip it; without an
// animator the door hides itself where it would open or close. Not the UI framework's door over
// scene changes. Main thread only.
class DoorAnimationManager : public engine::Component
{
public:
    // The current door of the scene, or null: set by the intro, the scripted-match interpreter and
    // the spectator's screen. A destroyed door reads as null.
    [[nodiscard]] static DoorAnimationManager* inst() { return instance.Get(); }
    static void inst(DoorAnimationManager* door) { instance = engine::Ref<DoorAnimationManager>(door); }

    // Both labels show `text`.
    void ChangeLabel(const std::string& text);
    // The idle door, shown.
    void PlayIdle();
    // Opens the door ("open"); nothing in the lobby or the start scene.
    void PlayEnd();
    // Closes the door, only in the lobby.
    void PlayStart();
    // Hides the door's object.
    void Delete();
    // After `ms` milliseconds of game time, shows the door and plays the state `key`; several may
    // wait at once.
    void PlayAnimation(const std::string& key, float ms);

    [[nodiscard]] engine::Animator* p_animator() const { return animator.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_doorLabel() const { return doorLabel.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_doorEffectLabel() const { return doorEffectLabel.Get(); }
    [[nodiscard]] engine::ui::UIRect* p_animPanel() const { return animPanel.Get(); }

protected:
    void Awake() override;
    // The door's pictures are released with it.
    void OnDestroy() override;

private:
    engine::Routine DelayedAnimation(std::string key, float ms);
    void ShowPanel();

    static inline engine::Ref<DoorAnimationManager> instance;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ui::UIRect> animPanel;
    engine::Ref<engine::ui::UILabel> doorLabel;
    engine::Ref<engine::ui::UILabel> doorEffectLabel;
};
