/*
 * Runs a click: the configured calls go out in order, then onClick is raised for listeners in
 * code. ReadProperties fills the list of calls, and Press looks up each target by name at click
 * time, so targets may appear or change between clicks.
 */
#include "engine/ui/canvas/Button.h"

#include "engine/log/Log.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/canvas/CanvasGroup.h"

namespace engine::ui::canvas
{

// Listeners of onClick are not carried over to the copy; the configured calls are.
Button::Button(const Button& other)
    : Component(other), ICanvasPointerHandler(other), _interactable(other._interactable), _calls(other._calls)
{
}

bool Button::IsInteractable() const
{
    return IsActiveAndEnabled() && _interactable && Owner() != nullptr &&
           CanvasGroup::GroupInteractable(*Owner());
}

void Button::Press()
{
    // Asked once per press, so a call that disables the button does not stop the calls after it.
    if (!IsInteractable())
        return;
    // Held weakly: a call may destroy the button or its object.
    Ref<Button> self(this);
    // A copy, since a call may destroy the button and its list with it.
    const std::vector<PersistentCall> calls = _calls;
    for (const PersistentCall& call : calls)
    {
        if (self.Get() == nullptr)
            return;
        SceneObject* root = Owner()->Root();
        SceneObject* target = call.target.empty() ? Owner() : root->Find(call.target);
        // The search from the root comes first; the button's own object is searched only when that
        // finds nothing.
        if (target == nullptr)
            target = Owner()->Find(call.target);
        if (target == nullptr)
        {
            Logger::Write(LogLevel::Warning, "[Button] " + Owner()->Name() + ": no object \"" + call.target +
                                                 "\" for the click's call " +
                       call.call);
            continue;
        }
        target->SendNamedCall(call.call, call.argument, MissingCall::Log);
    }
    if (self.Get() != nullptr)
        onClick.Raise();
}

void Button::ReadProperties(const PropertyReader& read)
{
    Component::ReadProperties(read);
    read.Bool("interactable", _interactable);
    std::vector<PropertyReader> entries;
    if (!read.Objects("onClick", entries))
        return;
    for (const PropertyReader& entry : entries)
    {
        PersistentCall call;
        entry.String("target", call.target);
        if (!entry.String("call", call.call) || call.call.empty())
        {
            entry.Warn("call", "is needed; the entry is left out");
            continue;
        }
        int number = 0;
        float real = 0.0f;
        std::string text;
        // The first kind that reads wins: an entry with both "int" and "float" passes the int.
        if (entry.Int("int", number))
            call.argument = number;
        else if (entry.Float("float", real))
            call.argument = real;
        else if (entry.String("string", text))
            call.argument = text;
        // Added after the calls already held, which are kept.
        _calls.push_back(std::move(call));
    }
}

} // namespace engine::ui::canvas
