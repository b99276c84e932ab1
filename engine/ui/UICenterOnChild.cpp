/*
 * Works out which child lies nearest the middle of the scroll view's panel and starts a spring
 * that moves the panel's object until that child sits there. Enabling, recentring and clicks all
 * end in the private CenterOn, which needs the panel's centre in world space first. The scroll
 * view is looked up on demand and kept in _scroll. onCenter is called as the spring starts,
 * onFinished later from the spring's own callback.
 */
#include "engine/ui/UICenterOnChild.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

#include <limits>

namespace engine::ui
{

UIScrollView* UICenterOnChild::ScrollView() const
{
    if (_scroll.Get() == nullptr && Owner() != nullptr)
        _scroll = Ref<UIScrollView>(Owner()->GetComponentInParent<UIScrollView>(true));
    return _scroll.Get();
}

bool UICenterOnChild::PanelCenter(Vector3& out) const
{
    UIScrollView* view = ScrollView();
    UIPanel* panel = view != nullptr ? view->Panel() : nullptr;
    if (panel == nullptr)
        return false;
    const auto corners = panel->WorldCorners();
    out = (corners[0] + corners[2]) * 0.5f;
    return true;
}

void UICenterOnChild::Recenter()
{
    UIScrollView* view = ScrollView();
    Vector3 center;
    if (view == nullptr || !PanelCenter(center))
        return;
    view->SetCenterOnChild(this);
    SceneObject* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (SceneObject* child : Owner()->Children())
    {
        if (!child->ActiveInHierarchy())
            continue;
        const Vector3 d = child->Position() - center;
        // Squared lengths sort like lengths, so no root is needed: offsets (3,4) and (6,0) give 25
        // and 36, and the first wins. On a tie the earlier child stays.
        const float distance = Vector3::Dot(d, d);
        if (distance < best)
        {
            best = distance;
            closest = child;
        }
    }
    // With no active child this passes null, which clears _centered and still reports to onCenter.
    CenterOn(closest, center);
}

void UICenterOnChild::CenterOn(SceneObject* target)
{
    Vector3 center;
    if (PanelCenter(center))
        CenterOn(target, center);
}

void UICenterOnChild::CenterOn(SceneObject* target, const Vector3& panelCenter)
{
    UIScrollView* view = ScrollView();
    SceneObject* panelObject = view != nullptr ? view->Owner() : nullptr;
    if (target != nullptr && panelObject != nullptr)
    {
        _centered = Ref<SceneObject>(target);
        // Both points go into the panel object's space, so their difference is how far the target
        // is off centre. At scale 1, a target at x 300 with the centre at 100 gives 200, and a
        // panel at x 50 springs to -150.
        Vector3 offset = panelObject->InverseTransformPoint(target->Position()) -
                         panelObject->InverseTransformPoint(panelCenter);
        if (!view->CanMoveHorizontally())
            offset.x = 0.0f;
        if (!view->CanMoveVertically())
            offset.y = 0.0f;
        offset.z = 0.0f;
        SpringPanel* spring =
            SpringPanel::Begin(panelObject, panelObject->LocalPosition() - offset, springStrength);
        // The spring may outlive this component, so its callback holds a Ref and checks it instead
        // of capturing this.
        Ref<UICenterOnChild> self(this);
        spring->onFinished = [self]
        {
            if (UICenterOnChild* center = self.Get(); center != nullptr && center->onFinished)
                center->onFinished();
        };
    }
    else
        _centered.Reset();
    if (onCenter)
        onCenter(_centered.Get());
}

void UICenterOnChild::OnEnable()
{
    Recenter();
}

void UICenterOnChild::ReadProperties(const engine::PropertyReader& read)
{
    read.Float("springStrength", springStrength);
}

void UICenterOnClick::OnClick()
{
    if (Owner() == nullptr || Owner()->Parent() == nullptr)
        return;
    // The search starts at the parent, so a UICenterOnChild on the clicked object itself is not
    // used.
    if (auto* center = Owner()->Parent()->GetComponentInParent<UICenterOnChild>(true))
    {
        if (center->IsActiveAndEnabled())
            center->CenterOn(Owner());
    }
}

} // namespace engine::ui
