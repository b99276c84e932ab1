/*
 * Turns a press, drag and release on the toggle into one team alert. Bind looks up the objects and
 * subscribes to the toggle's trigger; a press shows the wheel and starts Follow, which calls
 * Select once per frame. The wheel's active flag is the only signal between release and routine:
 * hiding it ends the loop, and Follow then sends the last choice held in _chosen.
 */
#include "match/hud/TeamAlertWheel.h"

#include "core/QeLogger.h"
#include "engine/camera/Camera.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Services.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIEventTrigger.h"
#include "match/hud/PanelSelectTeamAlert.h"

#include <cmath>

namespace M = Varnholt::Model;

// The signs of y - x and x + y tell which side of each diagonal v lies on. For (0.1, 0.3) they are
// 0.2 and 0.4, both positive, so Monster. Both tests are strict, so (1, 1), exactly on a diagonal,
// gives Help.
M::TeamAlertType TeamAlertWheel::ChooseType(engine::Vector2 v)
{
    if (std::sqrt(v.x * v.x + v.y * v.y) < kDeadZone)
        return M::TeamAlertType::None;
    const bool aboveRising = v.y - v.x > 0.0f;
    const bool aboveFalling = v.x + v.y > 0.0f;
    if (aboveRising)
        return aboveFalling ? M::TeamAlertType::Monster : M::TeamAlertType::Enemy;
    return aboveFalling ? M::TeamAlertType::Help : M::TeamAlertType::RunAway;
}

void TeamAlertWheel::Bind(engine::Component& host, engine::SceneObject* panel)
{
    _host = &host;
    if (panel == nullptr)
        return;
    teamMassgae = panel->Find("TeamMessage");
    toggle = panel->Find("Toggle");
    // Emptied first so that a second Bind does not list the same items twice.
    alertEntryList.clear();
    if (engine::SceneObject* wheel = teamMassgae.Get())
    {
        selectedCancel = wheel->Find("SelectedCancel");
        alert = wheel->GetComponent<PanelSelectTeamAlert>();
        for (SelectTeamAlertEntry* item : wheel->GetComponentsInChildren<SelectTeamAlertEntry>(true))
            alertEntryList.emplace_back(item);
        if (engine::SceneObject* button = toggle.Get())
            wheel->SetLocalPosition(button->LocalPosition());
        wheel->SetActive(false);
    }
    if (engine::ui::UIEventTrigger* trigger = engine::ui::UIEventTrigger::Get(toggle.Get()))
    {
        _press = trigger->onPress.Add([this] { OnClickDownToggle(); });
        _release = trigger->onRelease.Add([this] { OnClickUpToggle(); });
    }
}

void TeamAlertWheel::OnClickDownToggle()
{
    engine::SceneObject* wheel = teamMassgae.Get();
    engine::Component* host = _host.Get();
    if (wheel == nullptr || host == nullptr)
        return;
    // Shown before the routine starts, because Follow leaves its loop as soon as it finds the
    // wheel inactive.
    wheel->SetActive(true);
    // A quick second press can come before the old routine has noticed the release. With the wheel
    // active again it would go on looping beside the new one, so it is stopped, and its alert is
    // not sent.
    host->StopRoutine(_routine);
    _routine = host->StartRoutine(Follow());
}

void TeamAlertWheel::OnClickUpToggle()
{
    if (engine::SceneObject* wheel = teamMassgae.Get())
        wheel->SetActive(false);
}

void TeamAlertWheel::Select()
{
    engine::Camera* camera = engine::Camera::Main();
    const engine::SceneObject* button = toggle.Get();
    const std::shared_ptr<engine::InputState> input = engine::Services::Input();
    if (camera == nullptr || button == nullptr || input == nullptr)
    {
        // Without a camera, toggle or input there is no direction to measure, so the choice falls
        // back to None and no item is lit.
        _chosen = M::TeamAlertType::None;
    }
    else
    {
        const engine::Point2 screen =
            !input->Touches().empty() ? input->Touches().front().position : input->MousePosition();
        const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 0.0f));
        const engine::Vector3 centre = button->Position();
        _chosen = ChooseType(engine::Vector2(world.x - centre.x, world.y - centre.y));
    }
    const bool none = _chosen == M::TeamAlertType::None;
    if (engine::SceneObject* centre = selectedCancel.Get())
        centre->SetActive(none);
    for (const engine::Ref<SelectTeamAlertEntry>& item : alertEntryList)
        if (SelectTeamAlertEntry* entry = item.Get())
            entry->SetSelected(!none && entry->alertType == _chosen);
}

engine::Routine TeamAlertWheel::Follow()
{
    // Cleared so that a choice from the previous press cannot be sent if the wheel is hidden
    // before the first Select.
    _chosen = M::TeamAlertType::None;
    while (teamMassgae.Get() != nullptr && teamMassgae->ActiveSelf())
    {
        Select();
        co_await engine::NextFrame{};
    }
    for (const engine::Ref<SelectTeamAlertEntry>& item : alertEntryList)
    {
        SelectTeamAlertEntry* entry = item.Get();
        if (entry == nullptr || entry->alertType != _chosen)
            continue;
        if (PanelSelectTeamAlert* sender = alert.Get())
            sender->OnClickAlertEnrty(entry);
        // At most one alert goes out per press, even if several items share the type.
        break;
    }
}
