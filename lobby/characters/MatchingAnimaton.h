#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <string>

namespace engine
{
class Animator;
class TweenAlpha;
namespace model2d
{
class DeformableRenderController;
class SortingGroup;
} // namespace model2d
} // namespace engine

// The animated model inside the match-making indicator's banner. It sits on the model's object
// beside its animator and render controller; `animPanel` is the banner it belongs to (the nearest
// ancestor of that name, "Anim_Panel" unless the template says otherwise) and `sortingGroup` the
// sorting group above it. StartAnim and FinishAnim are also named calls for tween finish lists.
// Main thread only.
class MatchingAnimaton : public engine::Component
{
public:
    // Plays "StartAnim", puts the model in its sorting group's order drawn back to front, and
    // plays the matching-icon sound.
    void StartAnim();
    // Fades the banner out (its alpha tween in reverse) and hides it once faded.
    void FinishAnim();

    void ReadProperties(const engine::PropertyReader& read) override;
    [[nodiscard]] const engine::NamedCallTable* NamedCalls() const override;
    [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

    [[nodiscard]] engine::SceneObject* animPanel() const { return _animPanel.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string _animPanelName = "Anim_Panel";
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::model2d::DeformableRenderController> _renderController;
    engine::Ref<engine::SceneObject> _animPanel;
    engine::Ref<engine::TweenAlpha> _panelTween;
    engine::Ref<engine::model2d::SortingGroup> _sortingGroup;
};
