#include "match/hud/PanelAllTeamPlayers.h"

#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/hud/PanelTeamAlert.h"
#include "match/hud/TeamAlertTypeExtension.h"
#include "match/presentation/EffectManager.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "match/state/TeamGameContext.h"

#include <algorithm>

namespace M = Varnholt::Model;

namespace
{
const TeamGameContext* TeamContext()
{
    return Ingame::inst != nullptr ? Ingame::inst->game().Casting<TeamGameContext>() : nullptr;
}
} // namespace

void TeamViewParent::SyncEntries()
{
    const TeamGameContext* team = TeamContext();
    if (team == nullptr)
        return;
    for (const TeamPlayer* member : team->GetTeamPlayers())
        if (EntryOf(member->nickName) == nullptr)
        {
            Entry entry;
            entry.nickName = member->nickName;
            if (_entries.size() < _entryAlerts.size())
                entry.alert = _entryAlerts[_entries.size()];
            _entries.push_back(std::move(entry));
        }
}

void TeamViewParent::SetEntryAlerts(std::vector<engine::Ref<PanelTeamAlert>> alerts)
{
    _entryAlerts = std::move(alerts);
    for (size_t i = 0; i < _entries.size(); ++i)
        _entries[i].alert = i < _entryAlerts.size() ? _entryAlerts[i] : engine::Ref<PanelTeamAlert>();
}

TeamViewParent::Entry* TeamViewParent::EntryOf(std::string_view nickname)
{
    auto found = std::find_if(_entries.begin(), _entries.end(),
                              [&](const Entry& entry) { return entry.nickName == nickname; });
    return found != _entries.end() ? &*found : nullptr;
}

const TeamViewParent::Entry* TeamViewParent::FindEntry(std::string_view nickname) const
{
    return const_cast<TeamViewParent*>(this)->EntryOf(nickname);
}

void TeamViewParent::UpdateTeamSameField(int32_t fieldType)
{
    _sameField = fieldType;
    SyncEntries();
    const TeamGameContext* team = TeamContext();
    for (Entry& entry : _entries)
    {
        const TeamPlayer* member = team != nullptr ? team->GetTeamPlayer(entry.nickName) : nullptr;
        entry.isSameField = member != nullptr && member->fieldType == fieldType;
    }
}

void TeamViewParent::ShowTeamPlayerLog(const M::TeamPlayerLog& log)
{
    SyncEntries();
    if (Entry* entry = EntryOf(log.nickName))
        if (PanelTeamAlert* alert = entry->alert.Get())
            alert->ShowLog(log);
}

void TeamViewParent::ShowReviveTime(const M::TeamPlayerLog& log)
{
    SyncEntries();
    Entry* entry = EntryOf(log.nickName);
    if (entry == nullptr || (Ingame::inst != nullptr && log.nickName == Ingame::inst->player().GetMyNickname()))
        return;
    if (const std::optional<float> seconds = TeamAlertTypeExtension::ParseReviveSeconds(log.desc))
        entry->reviveTimes.push_back(*seconds);
}

void PanelAllTeamPlayers::_Awake()
{
    engine::SceneObject* self = Owner();
    if (engine::SceneObject* own = self->Find("MyTeamAlert"))
        myTeamAlert = own->GetComponent<PanelTeamAlert>();
    std::vector<engine::Ref<PanelTeamAlert>> entryAlerts;
    if (engine::SceneObject* entries = self->Find("Entries"))
        for (engine::SceneObject* entry : entries->Children())
            if (engine::SceneObject* alert = entry->Find("Alert"))
                entryAlerts.emplace_back(alert->GetComponent<PanelTeamAlert>());
    _view.SetEntryAlerts(std::move(entryAlerts));
    _wheel.Bind(*this, self);
}

void PanelAllTeamPlayers::ShowMyLog(const M::TeamPlayerLog& log)
{
    if (log.alertType == M::TeamAlertType::ReviveStart)
        return;
    if (PanelTeamAlert* alert = myTeamAlert.Get())
        alert->ShowLog(log);
}

void PanelAllTeamPlayers::ClearLog()
{
    if (PanelTeamAlert* alert = myTeamAlert.Get())
        alert->Clear();
}

void PanelAllTeamPlayers::ShowLog(const M::TeamPlayerLog& log)
{
    if (log.alertType == M::TeamAlertType::ReviveStart)
    {
        _view.ShowReviveTime(log);
        return;
    }
    _view.ShowTeamPlayerLog(log);
    if (log.alertType == M::TeamAlertType::Assist && Ingame::inst != nullptr &&
        log.nickName == Ingame::inst->player().GetMyNickname())
    {
        if (EffectManager* effects = EffectManager::Instance())
            effects->ShowAssist();
    }
}
