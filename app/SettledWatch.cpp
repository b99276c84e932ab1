#include "app/SettledWatch.h"

#include "app/ObjectPaths.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tweener.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRect.h"

namespace
{
// Full alpha, allowing for the rounding of a fade that ended on 1.
constexpr float kOpaque = 0.999f;

// The tween on the object (a tween component, or one of the tween library on the object or on
// one of its rectangles) that has yet to run or end, or null. A tween that loops for ever never
// ends: what it moves is seen by the pose.
const engine::Object* TweenOn(engine::SceneObject& object)
{
    for (const engine::Tweener* tweener : object.GetComponents<engine::Tweener>())
        if (tweener->IsActiveAndEnabled() && tweener->Style() == engine::TweenStyle::Once)
            return tweener;
    if (engine::Tweens::IsTweening(&object))
        return &object;
    for (const engine::ui::UIRect* rect : object.GetComponents<engine::ui::UIRect>())
        if (engine::Tweens::IsTweening(rect))
            return rect;
    return nullptr;
}

// The same below the object: a panel inside it that still fades in, a list whose rows still slide.
const engine::Object* TweenWithin(engine::SceneObject& object)
{
    for (const engine::Tweener* tweener : object.GetComponentsInChildren<engine::Tweener>())
        if (tweener->IsActiveAndEnabled() && tweener->Style() == engine::TweenStyle::Once)
            return tweener;
    return engine::Tweens::IsTweeningWithin(&object) ? &object : nullptr;
}

std::string NameOf(const engine::Object& tweened)
{
    if (const auto* component = dynamic_cast<const engine::Component*>(&tweened))
        return component->TypeName() + " on " +
               (component->Owner() != nullptr ? engine::ui::ObjectPath(*component->Owner()) : "?");
    if (const auto* object = dynamic_cast<const engine::SceneObject*>(&tweened))
        return "a tween in " + engine::ui::ObjectPath(*object);
    return "a tween";
}
} // namespace

SettledWatch::SettledWatch(std::string path, std::function<bool(const std::string&)> shown)
    : _path(std::move(path)), _shown(std::move(shown))
{
}

bool SettledWatch::Look()
{
    engine::SceneObject* object = FindObjectByPath(_path);
    if (object == nullptr || !_shown(_path))
    {
        _last.reset();
        _unsettled = "not shown";
        return false;
    }
    // The panels it is drawn in, its own and those above it, at full alpha: a screen or a popup
    // fades in by its panel. A widget's own alpha is its look (a dimmer at 0.7): only a change of
    // it counts, below.
    float panelAlpha = 1.0f;
    std::string faded;
    for (const engine::SceneObject* at = object; at != nullptr && faded.empty(); at = at->Parent())
        if (const auto* panel = at->GetComponent<engine::ui::UIPanel>();
            panel != nullptr && panel->Alpha() < kOpaque)
        {
            panelAlpha = panel->Alpha();
            faded = engine::ui::ObjectPath(*at);
        }
    float alpha = 1.0f;
    if (const auto* rect = object->GetComponent<engine::ui::UIRect>())
        alpha = rect->FinalAlpha();
    const engine::Object* tween = TweenWithin(*object);
    for (engine::SceneObject* at = object->Parent(); at != nullptr && tween == nullptr; at = at->Parent())
        tween = TweenOn(*at);
    const engine::Vector3 position = object->Position();
    const engine::Vector3 scale = object->LossyScale();
    const engine::Quaternion rotation = object->Rotation();
    const Pose pose{position.x, position.y, position.z, scale.x,    scale.y, scale.z,
                    rotation.x, rotation.y, rotation.z, rotation.w, alpha};
    const bool still = _last && *_last == pose;
    _last = pose;
    if (tween != nullptr)
        _unsettled = NameOf(*tween) + " runs";
    else if (!faded.empty())
        _unsettled = "the panel " + faded + " at alpha " + std::to_string(panelAlpha);
    else if (!still)
        _unsettled = "it moved";
    else
        _unsettled.clear();
    return _unsettled.empty();
}
