/*
 * Each wheel item binds its label and highlight when it wakes, and the panel turns a chosen item
 * into one alert request on the match socket. The two classes share only the item's alert type,
 * which is read from the template and used for both the label and the request.
 */
#include "match/hud/PanelSelectTeamAlert.h"

#include "core/QeLogger.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "match/Ingame.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/PlayerContext.h"

namespace M = Varnholt::Model;

void SelectTeamAlertEntry::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    read.Enum("alertType", alertType);
}

void SelectTeamAlertEntry::Awake()
{
    if (engine::SceneObject* label = Owner()->Find("Label_Desc"))
        desc = label->GetComponent<engine::ui::UILabel>();
    _select = Owner()->Find("Select");
    // The name is written only here, so a later change of alertType alters what is sent but not
    // the label.
    if (engine::ui::UILabel* label = desc.Get())
        label->SetText(std::string(engine::Enum<M::TeamAlertType>::Name(alertType)));
    SetSelected(false);
}

void SelectTeamAlertEntry::SetSelected(bool selected)
{
    if (engine::SceneObject* select = _select.Get())
        select->SetActive(selected);
}

// The highlight object's own active flag is the only record of selection, so an item without a
// "Select" child always reports unselected.
bool SelectTeamAlertEntry::IsSelected() const
{
    const engine::SceneObject* select = _select.Get();
    return select != nullptr && select->ActiveSelf();
}

void PanelSelectTeamAlert::OnClickAlertEnrty(const SelectTeamAlertEntry* entry)
{
    if (entry == nullptr)
    {
        QeLogger::LogError("[PanelrMacroAlert.OnClickAlertEntry] entry is null");
        return;
    }
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
        return;
    // The area falls back to 0 when no match instance exists, even for FallowMe.
    const int32_t option1 = entry->alertType == M::TeamAlertType::FallowMe && Ingame::inst != nullptr
                                ? Ingame::inst->player().currentFieldType
                                : 0;
    socket->SendTeamAlert(entry->alertType, option1, "");
}
