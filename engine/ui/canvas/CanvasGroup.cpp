/*
 * Combines the settings of nested groups for one object. The three static queries share a walk
 * from the object towards the root and fold each live group into a running value: alphas multiply,
 * while the two flags hold only if every visited group agrees. Nothing is cached, so a changed
 * group counts from the next query on.
 */
#include "engine/ui/canvas/CanvasGroup.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"

#include <algorithm>

namespace engine::ui::canvas
{

namespace
{
// Visits the live groups from the object up, until one ignores its parents.
template <class Visit> void ForEachGroup(const SceneObject& object, Visit visit)
{
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent())
    {
        bool stop = false;
        for (CanvasGroup* group : at->GetComponents<CanvasGroup>())
        {
            // A disabled group is passed over entirely, so its ignore flag does not end the walk
            // either.
            if (!group->IsActiveAndEnabled())
                continue;
            visit(*group);
            // The walk ends only after this object's groups are all visited, and the ignoring
            // group itself counts. Alphas of 0.5 here, 0.5 on an ignoring parent and 0.2 above
            // that give 0.25.
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop)
            return;
    }
}
} // namespace

void CanvasGroup::SetAlpha(float alpha)
{
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::GroupAlpha(const SceneObject& object)
{
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= group.Alpha(); });
    return alpha;
}

bool CanvasGroup::GroupInteractable(const SceneObject& object)
{
    bool interactable = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { interactable = interactable && group.Interactable(); });
    return interactable;
}

bool CanvasGroup::GroupBlocksRaycasts(const SceneObject& object)
{
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { blocks = blocks && group.BlocksRaycasts(); });
    return blocks;
}

void CanvasGroup::ReadProperties(const PropertyReader& read)
{
    Component::ReadProperties(read);
    if (float alpha = _alpha; read.Float("alpha", alpha))
        SetAlpha(alpha);
    read.Bool("interactable", _interactable);
    read.Bool("blocksRaycasts", _blocksRaycasts);
    read.Bool("ignoreParentGroups", _ignoreParentGroups);
}

} // namespace engine::ui::canvas
