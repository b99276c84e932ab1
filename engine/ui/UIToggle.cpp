/*
 * Holds an on/off state and keeps the toggles of a group exclusive. Clicks go through SetValue,
 * which applies the group's rule, and then Set, which asks the validator, turns the others off,
 * changes its own state and raises onChange. Toggles find each other through a registry they join
 * on enabling and leave on disabling. Until Start has run, the value lives in _startsActive and
 * Set changes only that.
 */
#include "engine/ui/UIToggle.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/ui/LiveList.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>

namespace engine::ui
{

namespace
{
// Holds enabled toggles only: a disabled one is neither turned off by its group nor found by
// GetActiveToggle.
LiveList<UIToggle>& Registry()
{
    static LiveList<UIToggle> toggles;
    return toggles;
}
Ref<UIToggle> g_current;
} // namespace

// The copy has not started, so it begins with the original's starting state, not its current one.
// The validator is copied, the onChange listeners are not.
UIToggle::UIToggle(const UIToggle& other)
    : Component(other), IUIEventHandler(other), validator(other.validator), _group(other._group),
      _startsActive(other._startsActive), _optionCanBeNone(other._optionCanBeNone),
      _activeWidget(other._activeWidget), _activeWidgetPath(other._activeWidgetPath)
{
}

UIToggle* UIToggle::Current()
{
    return g_current.Get();
}

UIToggle* UIToggle::GetActiveToggle(int group)
{
    for (UIToggle* toggle : Registry().Live())
    {
        if (toggle->_group == group && toggle->Value())
            return toggle;
    }
    return nullptr;
}

void UIToggle::SetActiveWidget(UIWidget* widget)
{
    _activeWidget = Ref<UIWidget>(widget);
    _activeWidgetPath.clear();
    ShowActiveWidget();
}

void UIToggle::ShowActiveWidget()
{
    // The path is looked up on first use, when the toggle has an owner, and tried only once: it is
    // cleared whether or not an object was found.
    if (_activeWidget.Get() == nullptr && !_activeWidgetPath.empty() && Owner() != nullptr)
    {
        if (SceneObject* found = ResolveObjectPath(*Owner(), _activeWidgetPath))
            _activeWidget = Ref<UIWidget>(found->GetComponent<UIWidget>());
        _activeWidgetPath.clear();
    }
    if (UIWidget* widget = _activeWidget.Get())
        widget->SetAlpha(Value() ? 1.0f : 0.0f);
}

void UIToggle::SetValue(bool value)
{
    if (!_started)
    {
        _startsActive = value;
        ShowActiveWidget();
        return;
    }
    if (_group == 0 || value || _optionCanBeNone)
        Set(value);
}

void UIToggle::Set(bool state, bool notify)
{
    if (validator && !validator(state))
        return;
    if (!_started)
    {
        _startsActive = state;
        ShowActiveWidget();
        return;
    }
    if (_active == state)
        return;
    if (_group != 0 && state)
    {
        // Snapshot: a listener may enable or disable toggles while the others are turned off.
        std::vector<Ref<UIToggle>> others;
        for (UIToggle* other : Registry().Live())
            others.emplace_back(other);
        for (const Ref<UIToggle>& ref : others)
        {
            UIToggle* other = ref.Get();
            // Uses Set because SetValue would refuse to turn off a toggle in a group. The others
            // go off before this one goes on, so their listeners still see this one as off.
            if (other != nullptr && other != this && other->_group == _group)
                other->Set(false, notify);
        }
    }
    _active = state;
    ShowActiveWidget();
    if (notify)
    {
        // Restored afterwards because listeners may change other toggles: Current() names the
        // inner toggle during its own call and this one again after it.
        Ref<UIToggle> previous = g_current;
        g_current = Ref<UIToggle>(this);
        onChange.Raise(state);
        g_current = previous;
    }
}

void UIToggle::OnClick()
{
    if (UICamera::CurrentTouchId() == UICamera::kRightMouse)
        return;
    // Only a disabled collider blocks the click; a toggle without a collider accepts it.
    if (auto* collider = GetComponent<UIBoxCollider>(); collider != nullptr && !collider->Enabled())
        return;
    SetValue(!Value());
}

void UIToggle::Start()
{
    if (_started)
        return;
    // Set before the call to Set below, which would otherwise just store the starting state.
    _started = true;
    _active = _startsActive;
    if (_active && _group != 0)
    {
        // Two toggles of a group starting active: the later one wins, as if it had been clicked.
        _active = false;
        // _active is cleared first because Set returns early when the state stays the same.
        // Passing false keeps the start silent for this toggle and for those it turns off.
        Set(true, false);
    }
    ShowActiveWidget();
}

void UIToggle::OnEnable()
{
    Registry().Add(this);
}

void UIToggle::OnDisable()
{
    Registry().Remove(this);
}

void UIToggle::RemapReferences(const CloneMap& map)
{
    // Only the reference needs mapping; a path still pending is resolved from the new owner.
    _activeWidget = map.Map(_activeWidget);
}

void UIToggle::ReadProperties(const engine::PropertyReader& read)
{
    read.Int("group", _group);
    read.Bool("startsActive", _startsActive);
    read.Bool("optionCanBeNone", _optionCanBeNone);
    read.String("activeWidget", _activeWidgetPath);
}

} // namespace engine::ui
