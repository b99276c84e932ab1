/*
 * Guides a new player over a row of buttons with an arrow. Awake resolves the layout's paths to
 * buttons and hooks into two signals: a click on a listed button goes to OnClick, which advances
 * index and moves the arrow, and the shared press handler goes to Remove, which ends the guide for
 * a button outside the list. Both routes close through Finish, and Play has to be called to show
 * the arrow.
 */
#include "lobby/widgets/Lobby_Indicator.h"

#include "core/QeUserConfig.h"
#include "engine/log/Log.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"
#include "ui/kit/TessButtonHandler.h"
#include "ui/kit/TessTweenButton.h"

#include <algorithm>

// The copy takes the paths alone; its buttons, callbacks and press subscription are made in its
// own Awake.
Lobby_Indicator::Lobby_Indicator(const Lobby_Indicator& other)
    : engine::Component(other), transformPaths(other.transformPaths)
{
}

Lobby_Indicator::~Lobby_Indicator() = default;

void Lobby_Indicator::ReadProperties(const engine::PropertyReader& read)
{
    read.Strings("transformPaths", transformPaths);
}

void Lobby_Indicator::Awake()
{
    uiCamera = engine::ui::UICamera::First();
    arrow = Owner()->Find("Arrow");
    index = 0;
    if (engine::ui::UICamera* camera = uiCamera.Get())
    {
        for (const std::string& path : transformPaths)
        {
            engine::SceneObject* found = camera->Owner()->Find(path);
            // A path that leads nowhere, or to an object without a widget or tween button, is left
            // out, so the guide becomes shorter instead of stopping at a gap.
            if (found == nullptr)
                continue;
            if (auto* widget = found->GetComponent<engine::ui::UIWidget>())
                arrowTransformList.emplace_back(widget);
        }
    }
    else
        engine::Logger::Write(engine::LogLevel::Warning, "[Lobby_Indicator] there is no UI camera to guide over");
    for (const auto& widget : arrowTransformList)
    {
        auto* button = widget ? widget->Owner()->GetComponent<TessTweenButton>() : nullptr;
        if (button == nullptr)
            continue;
        // The button may hold this callback longer than the guide lives, so it captures a
        // reference that is checked on each click, not a bare pointer.
        engine::Ref<Lobby_Indicator> self(this);
        button->AddClickCallback(
            [self]
            {
                if (Lobby_Indicator* guide = self.Get())
                    guide->OnClick();
            });
        buttonsList.emplace_back(button);
    }
    engine::Ref<Lobby_Indicator> self(this);
    _pressToken = TessTweenButton::EnsureHandler().Add(
        [self](TessTweenButton* button)
        {
            if (Lobby_Indicator* guide = self.Get())
                guide->Remove(button);
        });
}

void Lobby_Indicator::OnDisable()
{
    // Drops the press subscription, so presses elsewhere no longer reach Remove. Awake is the one
    // place that subscribes.
    _pressToken = {};
}

void Lobby_Indicator::Play()
{
    if (buttonsList.empty())
        return;
    if (engine::SceneObject* shown = arrow.Get())
        shown->SetActive(true);
    LocateArrow(buttonsList.front().Get());
}

void Lobby_Indicator::LocateArrow(TessTweenButton* button)
{
    engine::SceneObject* pointer = arrow.Get();
    if (pointer == nullptr || button == nullptr)
        return;
    const engine::Vector3 at = button->Owner()->Position();
    const auto* widget = button->Owner()->GetComponent<engine::ui::UIWidget>();
    // The arrow is raised by the button's width over 360: a width of 180 lifts it by 0.5, and a
    // button without a widget by 0. The arrow keeps its own z.
    const float lift = widget != nullptr ? static_cast<float>(widget->Width()) / 360.0f : 0.0f;
    pointer->SetPosition({at.x, at.y + lift, pointer->Position().z});
}

void Lobby_Indicator::OnClick()
{
    // index counts clicks, whichever listed button they came from. With three buttons the first
    // two clicks move the arrow to entries 1 and 2, and the third makes index 3 and finishes.
    ++index;
    if (index < static_cast<int>(buttonsList.size()))
        LocateArrow(buttonsList[static_cast<size_t>(index)].Get());
    else
        Finish();
}

void Lobby_Indicator::Finish()
{
    // The click callbacks stay on the buttons after the guide has ended, so later clicks still
    // arrive here; the active check keeps them from storing the setting again.
    if (Owner() == nullptr || !Owner()->ActiveInHierarchy())
        return;
    QeUserConfig::Instance().SetOldUser(true);
    Owner()->SetActive(false);
}

void Lobby_Indicator::Remove(TessTweenButton* button)
{
    // Compares the owning objects, not the button pointers, so another tween button on a listed
    // object counts as listed. A null button counts as unlisted and ends the guide.
    const bool listed = button != nullptr &&
                        std::any_of(buttonsList.begin(), buttonsList.end(),
                                    [button](const engine::Ref<TessTweenButton>& own)
                                    { return own && own->Owner() == button->Owner(); });
    if (!listed)
        Finish();
}

const engine::NamedCallTable* Lobby_Indicator::NamedCalls() const
{
    static const engine::NamedCallTable table{
        {engine::NamedCall("Play", &Lobby_Indicator::Play), engine::NamedCall("Finish", &Lobby_Indicator::Finish)}};
    return &table;
}
