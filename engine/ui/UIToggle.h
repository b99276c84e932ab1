#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/EventList.h"
#include "engine/ui/UIEventHandler.h"

#include <functional>
#include <vector>

namespace engine::ui
{

class UIWidget;

// An on/off control. A click flips it; in a group (Group() != 0) turning one on turns the
// others of the group off, and a click cannot turn the last one off unless OptionCanBeNone.
// The active widget (a check mark) shows at alpha 1 when on and 0 when off. Before it starts,
// setting the value only sets the starting state (no notification). Main thread only.
class UIToggle : public Component, public IUIEventHandler
{
public:
    UIToggle() = default;
    UIToggle(const UIToggle& other);

    bool Value() const { return _started ? _active : _startsActive; }
    // As a click would: refused in a group when it would leave none on (unless OptionCanBeNone).
    void SetValue(bool value);
    // Sets the state, notifying onChange only when `notify` and the state changes. Other toggles
    // of the group are turned off (with notification) when this one turns on.
    void Set(bool state, bool notify = true);

    int Group() const { return _group; }
    void SetGroup(int group) { _group = group; }
    bool OptionCanBeNone() const { return _optionCanBeNone; }
    void SetOptionCanBeNone(bool value) { _optionCanBeNone = value; }
    bool StartsActive() const { return _startsActive; }
    void SetStartsActive(bool value) { _startsActive = value; }
    UIWidget* ActiveWidget() const { return _activeWidget.Get(); }
    void SetActiveWidget(UIWidget* widget);

    // Asked before every change; false refuses it.
    std::function<bool(bool)> validator;
    EventList<bool> onChange;

    // The toggle of the group that is on, or null.
    static UIToggle* GetActiveToggle(int group);
    // The toggle whose onChange is being raised, or null.
    static UIToggle* Current();

    void OnClick() override;

    // Reads "group", "startsActive", "optionCanBeNone", "activeWidget" (a layout path).
    void ReadProperties(const engine::PropertyReader& read) override;
    void RemapReferences(const CloneMap& map) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIToggle>(*this); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowActiveWidget();

    int _group = 0;
    bool _startsActive = false;
    bool _optionCanBeNone = false;
    bool _active = false;
    bool _started = false;
    Ref<UIWidget> _activeWidget;
    std::string _activeWidgetPath;
};

} // namespace engine::ui
