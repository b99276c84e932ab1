#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/TeamRecords.h"

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
}
} // namespace engine

// One item of the team alert wheel: the alert it sends ("alertType" in the template, by name or
// number), its label "Label_Desc", which shows the alert's name, and its highlight "Select".
class SelectTeamAlertEntry : public engine::Component
{
public:
    void SetSelected(bool selected);
    [[nodiscard]] bool IsSelected() const;

    engine::Ref<engine::ui::UILabel> desc;
    Varnholt::Model::TeamAlertType alertType = Varnholt::Model::TeamAlertType::None;

    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::SceneObject> _select;
};

// The wheel's sender: a chosen item's alert goes to the server, which answers before the player's
// own line shows (Ingame_Socket::SendTeamAlert).
class PanelSelectTeamAlert : public engine::Component
{
public:
    // FallowMe carries the player's area; every other alert 0. Nothing without a match socket.
    void OnClickAlertEnrty(const SelectTeamAlertEntry* entry);
};
