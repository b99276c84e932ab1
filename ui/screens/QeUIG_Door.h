#pragma once

#include "engine/runtime/Ref.h"
#include "ui/screens/QeUIGlobal.h"

#include <functional>
#include <string>

namespace engine
{
class Animator;
}
namespace engine::ui
{
class UILabel;
class UIWidget;
} // namespace engine::ui

// The door: a closing and opening door animation shown while a match-type scene loads. The scene
// switch closes it with a callback that loads the scene after a delay; the match and observer
// screens take it away when they start. The animation states ("Close" and "Idle" triggers, the
// "open" state) come from the template's animator on its child "DoorAnimation". Created hidden.
class QeUIG_Door : public QeUIGlobal
{
public:
    using Callback = std::function<void()>;

    // Shows the door and plays its closing; after `delayCallTime` seconds (game time) runs the
    // callback stored last, once. A second call within the delay replaces the stored callback: the
    // new one runs when the first delay ends and the replaced one never runs. A template without
    // its animator cannot show the door, so it stays hidden, but the callback still runs after the
    // delay: the scene switch relies on it to load the scene.
    void PlayStart(float delayCallTime = 0.0f, Callback delayCb = nullptr);
    // Plays the opening; without an animator the door is hidden at once.
    void PlayEnd();
    void PlayIdle();
    // Hides the door at once.
    void Close();
    bool IsActiveDoor() const;
    // After `ms` milliseconds shows the door's widget and plays the state `key`.
    void PlayAnimation(std::string key, int ms);
    void ChangeLabel(const std::string& text);

    void ChangeScene(int type, int part) override;
    // Swallows the key while the door is shown.
    [[nodiscard]] bool OnBack() override;

    // Runs the stored callback once and forgets it; nothing when none is stored.
    void ExecuteAnimEndCallback();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetWidgetAlpha(float alpha);

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::UIWidget> _animWidget;
    engine::Ref<engine::ui::UILabel> _lblDoor;
    engine::Ref<engine::ui::UILabel> _lblDoorEffect;
    Callback _animEndcallback;
};
