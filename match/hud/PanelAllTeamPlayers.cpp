#include "match/hud/PanelAllTeamPlayers.h"

#include "match/Ingame.h"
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
            _entries.push_back(std::move(entry));
        }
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
        entry->logs.push_back(log);
}

void TeamViewParent::ShowReviveTime(const M::TeamPlayerLog& log)
{
    SyncEntries();
    if (Entry* entry = EntryOf(log.nickName))
        entry->reviveTimes.push_back(log);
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
