#pragma once

#include "ui/kit/TessTweenButton.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// A tween button in a named group where at most one tab is selected. A tab with an empty group
// name belongs to no group. Groups live for the whole run; a tab is in its group while enabled.
// Right- and middle-mouse clicks (pointers -2 and -3) are ignored.
class TessTabButton : public TessTweenButton
{
public:
    enum class ButtonState
    {
        None = 0,
        Deselected = 1,
        Selected = 2,
    };

    using Handler = std::function<void()>;

    // Group name -> its tabs; empty lists stay.
    static inline std::map<std::string, std::vector<engine::Ref<TessTabButton>>> groupMap;
    // Adds the tab once to its group's list (nothing for an empty group name).
    static void Register(TessTabButton* tab);
    static void Unregister(TessTabButton* tab);
    // The live tabs of a group, in registration order.
    static std::vector<TessTabButton*> GroupTabs(const std::string& name);

    TessTabButton() = default;
    TessTabButton(const TessTabButton& other);

    std::string _groupName;
    std::vector<Handler> onSelect;
    std::vector<Handler> onDeselect;
    ButtonState buttonState = ButtonState::None;
    // A click on the selected tab does nothing (false: it deselects the tab).
    bool buttonExcutePushOnly = true;
    // Select the tab whenever it is enabled.
    bool startSelection = false;

    const std::string& groupName() const { return _groupName; }
    // Unregisters, stores, registers.
    void groupName(std::string name);

    // Selects the tab, deselecting the others of its group; runs onClick and the observer.
    void PushButton();
    // Deselects the tab (unless already deselected); runs onClick and the observer.
    void PopButton();
    bool IsPushed() const { return buttonState == ButtonState::Selected; }
    // Clears `current`, then handles a click as if the tab were clicked.
    void CallOnClick();

    void OnClick() override;

    // Reads "groupName", "buttonExcutePushOnly", "startSelection" and the button's keys.
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override;

protected:
    // The look of the selected and the deselected tab (nothing here).
    virtual void SelectEvent() {}
    virtual void DeselectEvent() {}

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void PushInternal();
    void PopInternal();

    // The object at a child path below `from` (a single name is searched in the whole subtree);
    // a miss logs "Not found child in <from> : <path>" and gives null.
    static engine::SceneObject* FindChildLogged(engine::SceneObject* from, const std::string& path);
};
