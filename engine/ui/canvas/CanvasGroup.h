#pragma once

#include "engine/runtime/Component.h"

namespace engine::ui::canvas
{

// Fades, locks or lets pointers through a whole subtree of canvas elements: its alpha multiplies
// the alpha of every graphic below it, a group that is not interactable makes the buttons and
// inputs below it refuse the pointer, and one that blocks no raycasts lets the pointer through
// to what lies beneath. Groups nest (their alphas multiply) until one ignores the parent groups.
// Only enabled groups on objects active in the hierarchy count. Main thread only.
class CanvasGroup final : public Component
{
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup& other) = default;

    float Alpha() const { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    // What the groups at and above the object add up to for it.
    static float GroupAlpha(const SceneObject& object);
    static bool GroupInteractable(const SceneObject& object);
    static bool GroupBlocksRaycasts(const SceneObject& object);

    void ReadProperties(const PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasGroup>(*this); }

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace engine::ui::canvas
