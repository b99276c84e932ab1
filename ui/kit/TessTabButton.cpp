/*
 * Keeps tabs in a static map of named groups and moves each between selected and deselected.
 * Enabling registers a tab; disabling deselects and removes it. A click passes through OnClick to
 * PushButton or PopButton, which run the click handlers and the observer and leave the state
 * change to PushInternal or PopInternal. Those set the state, call the subclass hook and then run
 * the select or deselect handlers.
 */
#include "ui/kit/TessTabButton.h"

#include "core/QeLogger.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UICamera.h"
#include "resources/sound/QeSoundManager.h"

#include <algorithm>

namespace
{
void RunHandlers(const std::vector<TessTabButton::Handler>& handlers)
{
    // A snapshot: a handler may change the list.
    const std::vector<TessTabButton::Handler> snapshot = handlers;
    for (const auto& handler : snapshot)
    {
        // Calling an empty std::function throws, so empty entries are passed over.
        if (handler)
            handler();
    }
}
} // namespace

// ---- Registry ----

void TessTabButton::Register(TessTabButton* tab)
{
    if (tab == nullptr || tab->_groupName.empty())
        return;
    auto& list = groupMap[tab->_groupName];
    if (std::none_of(list.begin(), list.end(), [tab](const auto& ref) { return ref.Get() == tab; }))
        list.emplace_back(tab);
}

void TessTabButton::Unregister(TessTabButton* tab)
{
    if (tab == nullptr)
        return;
    auto found = groupMap.find(tab->_groupName);
    if (found == groupMap.end())
        return;
    // Dead references go too, so destroyed tabs do not pile up in the list.
    std::erase_if(found->second, [tab](const auto& ref) { return ref.Get() == tab || !ref; });
}

std::vector<TessTabButton*> TessTabButton::GroupTabs(const std::string& name)
{
    std::vector<TessTabButton*> tabs;
    auto found = groupMap.find(name);
    if (found == groupMap.end())
        return tabs;
    for (const auto& ref : found->second)
    {
        if (TessTabButton* tab = ref.Get())
            tabs.push_back(tab);
    }
    return tabs;
}

// ---- Construction ----

TessTabButton::TessTabButton(const TessTabButton& other)
    : TessTweenButton(other), _groupName(other._groupName), buttonExcutePushOnly(other.buttonExcutePushOnly),
      startSelection(other.startSelection)
{
}

std::unique_ptr<engine::Component> TessTabButton::Clone() const
{
    // The copy starts in state None, without the select and deselect handlers, and joins its group
    // when it is enabled.
    return std::make_unique<TessTabButton>(*this);
}

void TessTabButton::ReadProperties(const engine::PropertyReader& read)
{
    TessTweenButton::ReadProperties(read);
    read.String("groupName", _groupName);
    read.Bool("buttonExcutePushOnly", buttonExcutePushOnly);
    read.Bool("startSelection", startSelection);
}

void TessTabButton::groupName(std::string name)
{
    // Unregister finds the list by the current name, so it must run before the name changes.
    Unregister(this);
    _groupName = std::move(name);
    Register(this);
}

// ---- Lifecycle ----

void TessTabButton::OnEnable()
{
    TessTweenButton::OnEnable();
    Register(this);
    if (startSelection)
        PushButton();
}

void TessTabButton::OnDisable()
{
    PopInternal();
    Unregister(this);
}

void TessTabButton::OnDestroy()
{
    Unregister(this);
}

// ---- States ----

void TessTabButton::PushInternal()
{
    if (buttonState == ButtonState::Selected)
        return;
    buttonState = ButtonState::Selected;
    SelectEvent();
    RunHandlers(onSelect);
}

void TessTabButton::PopInternal()
{
    // A tab in state None goes on to Deselected here, so the first push in a group also runs the
    // deselect hook and handlers of tabs that were never selected.
    if (buttonState == ButtonState::Deselected)
        return;
    buttonState = ButtonState::Deselected;
    DeselectEvent();
    RunHandlers(onDeselect);
}

void TessTabButton::PushButton()
{
    if (buttonState == ButtonState::Selected)
        return;
    if (!_groupName.empty())
    {
        // GroupTabs returns a new vector, so handlers that register or unregister tabs do not
        // disturb this loop. The others are deselected before this tab's own hook runs.
        for (TessTabButton* tab : GroupTabs(_groupName))
        {
            if (tab != this)
                tab->PopInternal();
        }
    }
    PushInternal();
    RunHandlers(onClick);
    if (handler)
        handler->Excute(current.Get());
}

void TessTabButton::PopButton()
{
    if (buttonState == ButtonState::Deselected)
        return;
    // Click handlers run before the state change here but after it in PushButton, so in both cases
    // they start with IsPushed() true.
    RunHandlers(onClick);
    if (handler)
        handler->Excute(current.Get());
    PopInternal();
}

void TessTabButton::CallOnClick()
{
    current.Reset();
    OnClick();
}

void TessTabButton::OnClick()
{
    // While current is set a further click is dropped; CallOnClick clears it first to get past
    // this.
    if (current)
        return;
    const int pointer = engine::ui::UICamera::CurrentTouchId();
    if (pointer == engine::ui::UICamera::kRightMouse || pointer == engine::ui::UICamera::kMiddleMouse)
        return;
    FiringScope firing(*this, false);
    if (enabledFx)
        QeSoundManager::Instance().PlayFx(onclickFXType);
    if (buttonState == ButtonState::None || buttonState == ButtonState::Deselected)
        PushButton();
    else if (!buttonExcutePushOnly)
        PopButton();
}

engine::SceneObject* TessTabButton::FindChildLogged(engine::SceneObject* from, const std::string& path)
{
    if (from == nullptr)
        return nullptr;
    engine::SceneObject* found =
        path.find('/') != std::string::npos ? from->Find(path) : from->FindDescendant(path);
    if (found == nullptr)
        QeLogger::LogError("Not found child in " + from->Name() + " : " + path);
    return found;
}
