/*
 * Looks up the animator, render controller, banner, fade tween and sorting group once in Awake and
 * keeps them as refs. StartAnim and FinishAnim test each ref before use, so a missing piece skips
 * only the step that needs it. FinishAnim hides the banner when the reversed fade ends, or at once
 * when there is no tween to play. OnDestroy gives back the mask's render texture.
 */
#include "lobby/characters/MatchingAnimaton.h"

#include "engine/anim/Animator.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/model2d/ModelRuntimes.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "resources/sound/QeSoundManager.h"

void MatchingAnimaton::ReadProperties(const engine::PropertyReader& read)
{
    read.Accept({"animPanel"});
    (void)read.String("animPanel", _animPanelName);
}

const engine::NamedCallTable* MatchingAnimaton::NamedCalls() const
{
    static const engine::NamedCallTable table{{engine::NamedCall("StartAnim", &MatchingAnimaton::StartAnim),
                                               engine::NamedCall("FinishAnim", &MatchingAnimaton::FinishAnim)}};
    return &table;
}

std::unique_ptr<engine::Component> MatchingAnimaton::Clone() const
{
    auto copy = std::make_unique<MatchingAnimaton>();
    // Only the configured name is copied; the refs point into this object's own hierarchy, and
    // Awake finds the copy's.
    copy->_animPanelName = _animPanelName;
    return copy;
}

void MatchingAnimaton::Awake()
{
    _animator = GetComponent<engine::Animator>();
    _renderController = GetComponent<engine::model2d::DeformableRenderController>();
    // The walk starts at the owner itself, so an owner with that name is its own banner. Without a
    // match both the banner and the tween stay empty.
    for (engine::SceneObject* up = Owner(); up != nullptr; up = up->Parent())
        if (up->Name() == _animPanelName)
        {
            _animPanel = up;
            break;
        }
    if (engine::SceneObject* panel = _animPanel.Get())
        _panelTween = panel->GetComponent<engine::TweenAlpha>();
    _sortingGroup = GetComponentInParent<engine::model2d::SortingGroup>(true);
}

void MatchingAnimaton::StartAnim()
{
    if (engine::Animator* animator = _animator.Get())
        animator->Play("StartAnim");
    if (engine::model2d::DeformableRenderController* controller = _renderController.Get())
    {
        if (engine::model2d::SortingGroup* group = _sortingGroup.Get())
            controller->SetSortingOrder(group->sortingOrder);
        controller->SetSortingMode(engine::model2d::SortingMode::BackToFrontOrder);
    }
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::MATCHING_ICON);
}

void MatchingAnimaton::FinishAnim()
{
    engine::TweenAlpha* tween = _panelTween.Get();
    if (tween == nullptr)
    {
        if (engine::SceneObject* panel = _animPanel.Get())
            panel->SetActive(false);
        return;
    }
    // The finish handler keeps a copy of the ref instead of `this`, so it does not depend on this
    // component when the fade ends.
    engine::Ref<engine::SceneObject> panel = _animPanel;
    // Earlier finish handlers are dropped first, otherwise each call would add one more to the
    // same tween.
    tween->ClearOnFinished();
    tween->AddOnFinished(engine::TweenFinish::Call(
        [panel]
        {
            if (engine::SceneObject* object = panel.Get())
                object->SetActive(false);
        }));
    tween->PlayReverse();
}

void MatchingAnimaton::OnDestroy()
{
    // The model's mask keeps a render texture of its own, given back with the model.
    if (!_renderController)
        return;
    if (auto* mask = GetComponent<engine::model2d::DeformableMaskController>())
        mask->ReleaseRenderTexture();
}
