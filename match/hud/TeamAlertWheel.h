#pragma once

#include "engine/math/Vector2.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "model/records/TeamRecords.h"

#include <vector>

namespace engine
{
class Component;
class SceneObject;
} // namespace engine

class PanelSelectTeamAlert;
class SelectTeamAlertEntry;

// The press-and-drag wheel of the team panel. Pressing its toggle shows the wheel; while it is
// shown, the first touch (the mouse on a desktop without touches), in world units through the
// main camera, picks the quarter the pointer lies in from the toggle's centre, or nothing within
// the dead zone; releasing hides the wheel and, at the routine's next step, sends the chosen alert.
// The routine runs on the panel's component and dies with it. Main thread only.
class TeamAlertWheel
{
public:
    static constexpr float kDeadZone = 0.11f;

    // The quarter of v, split by the diagonals: up Monster, left Enemy, right Help, down RunAway;
    // None within the dead zone.
    [[nodiscard]] static Varnholt::Model::TeamAlertType ChooseType(engine::Vector2 v);

    // Binds the wheel's objects under the panel: the wheel "TeamMessage" with its items
    // (SelectTeamAlertEntry), its centre "TeamMessage/SelectedCancel" and its sender
    // (PanelSelectTeamAlert), and the toggle "Toggle", whose press and release drive the wheel on
    // `host`. The wheel is put at the toggle's place and hidden.
    void Bind(engine::Component& host, engine::SceneObject* panel);
    void OnClickDownToggle();
    void OnClickUpToggle();

    [[nodiscard]] Varnholt::Model::TeamAlertType p_chosen() const { return _chosen; }
    [[nodiscard]] engine::SceneObject* p_wheel() const { return teamMassgae.Get(); }
    [[nodiscard]] engine::SceneObject* p_toggle() const { return toggle.Get(); }

    engine::Ref<engine::SceneObject> teamMassgae;
    engine::Ref<engine::SceneObject> toggle;
    engine::Ref<engine::SceneObject> selectedCancel;
    engine::Ref<PanelSelectTeamAlert> alert;
    std::vector<engine::Ref<SelectTeamAlertEntry>> alertEntryList;

private:
    engine::Routine Follow();
    // Chooses from the pointer and lights the centre or the chosen items.
    void Select();

    engine::Ref<engine::Component> _host;
    engine::Routine _routine;
    Varnholt::Model::TeamAlertType _chosen = Varnholt::Model::TeamAlertType::None;
    engine::Subscription _press;
    engine::Subscription _release;
};
