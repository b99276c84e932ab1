#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/NamedCall.h"
#include "engine/ui/EventList.h"
#include "engine/ui/canvas/CanvasPointer.h"

#include <string>
#include <vector>

namespace engine::ui::canvas
{

// A call a template lists for a button's click: the named call `call` (with its argument) on the
// object at `target`, a path below the button's root ("" for the button's own object), as
// SceneObject::SendNamedCall makes it.
struct PersistentCall
{
    std::string target;
    std::string call;
    CallArg argument;
};

// A button on a canvas: a click (press and release on it) while it is interactable raises
// onClick, after the template's persistent calls, in their order.
class Button : public Component, public ICanvasPointerHandler
{
public:
    Button() = default;
    Button(const Button& other);

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // Enabled, active in the hierarchy, interactable, and its canvas groups interactable.
    bool IsInteractable() const;

    EventList<> onClick;
    const std::vector<PersistentCall>& PersistentCalls() const { return _calls; }
    void AddPersistentCall(PersistentCall call) { _calls.push_back(std::move(call)); }

    // What a click does, from code: the persistent calls and onClick, when interactable.
    void Press();
    // Whether it was pressed and not released yet.
    bool IsPressed() const { return _pressed; }

    bool TakesPointer() const override { return IsInteractable(); }
    void OnPointerDown() override { _pressed = true; }
    void OnPointerUp() override { _pressed = false; }
    void OnPointerClick() override { Press(); }

    // Reads "interactable" and "onClick": a list of { "target": path, "call": name, "int" |
    // "float" | "string": argument }.
    void ReadProperties(const PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }

protected:
    void OnDisable() override { _pressed = false; }

private:
    bool _interactable = true;
    bool _pressed = false;
    std::vector<PersistentCall> _calls;
};

} // namespace engine::ui::canvas
