/*
 * Keeps the team panel's widgets and a separate list of per-team-mate records in step with the
 * match's team context. The widgets are filled by position in InitPlayer and afterwards matched by
 * nickname, while the records are appended by SyncEntries as team-mates are first seen. The two
 * lists can differ in order and length, so an index into one must not be used in the other. Alerts
 * and revive times go through the records; AllTeamView additionally starts the countdown on the
 * matching widget.
 */
#include "match/hud/TeamViewParent.h"

#include "data/lookups/TeamPlayerLookups.h"
#include "match/Ingame.h"
#include "match/hud/PanelTeamAlert.h"
#include "match/hud/TeamAlertTypeExtension.h"
#include "match/hud/TeamPlayerViewEntry.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "match/state/TeamGameContext.h"
#include "model/records/EnemyInfomation.h"

#include <algorithm>

namespace M = Varnholt::Model;

namespace
{
const TeamGameContext* TeamContext()
{
    // Looked up afresh on each call and possibly null, so callers have to check it before use.
    return Ingame::inst != nullptr ? Ingame::inst->game().Casting<TeamGameContext>() : nullptr;
}

} // namespace

TeamViewParent::TeamViewParent(std::vector<engine::Ref<TeamPlayerStatusViewEntry>> entries,
                               const std::vector<const TeamPlayer*>& players)
    : playerViewEntries(std::move(entries))
{
    InitPlayer(players);
}

void TeamViewParent::InitPlayer(const std::vector<const TeamPlayer*>& players)
{
    // Old contents go first, because the loop below may not reach every entry. With five entries
    // and three team-mates, the last two would otherwise keep showing earlier players.
    Clear();
    const size_t count = std::min(playerViewEntries.size(), players.size());
    for (size_t i = 0; i < count; ++i)
    {
        TeamPlayerStatusViewEntry* entry = playerViewEntries[i].Get();
        const TeamPlayer* player = players[i];
        // A null on either side skips that position only; later team-mates do not move up to fill
        // it.
        if (entry == nullptr || player == nullptr)
            continue;
        entry->SetLastHP(player->hp);
        entry->Init(player->userNumber, player->nickName, TeamPlayerLookups::eventTexture(*player), player->level, player->weaponType,
                    player->veteranGrade, player->isSlayer, player->equipments);
        entry->UpdateStatus(player->hp, player->totalHp, player->level, player->fieldType, player->weaponType,
                            player->veteranGrade, player->equipments);
    }
}

void TeamViewParent::Clear()
{
    for (const auto& ref : playerViewEntries)
        if (TeamPlayerStatusViewEntry* entry = ref.Get(); entry != nullptr && entry->p_isdirty())
            entry->Clear();
}

void TeamViewParent::UpdateTeamPlayerStatus()
{
    const TeamGameContext* team = TeamContext();
    if (team == nullptr)
        return;
    for (const auto& ref : playerViewEntries)
    {
        TeamPlayerStatusViewEntry* entry = ref.Get();
        // Entries without a team-mate are skipped, and one whose player has left the team keeps
        // its last values.
        if (entry == nullptr || !entry->p_isdirty() || !team->IsMyTeamPlayer(entry->p_userNickName()))
            continue;
        if (const TeamPlayer* player = team->GetTeamPlayer(entry->p_userNickName()))
            entry->UpdateStatus(player->hp, player->totalHp, player->level, player->fieldType, player->weaponType,
                                player->veteranGrade, player->equipments);
    }
}

void TeamViewParent::UpdateSlayer()
{
    const TeamGameContext* team = TeamContext();
    if (team == nullptr)
        return;
    for (const auto& ref : playerViewEntries)
    {
        TeamPlayerStatusViewEntry* entry = ref.Get();
        if (entry == nullptr || !entry->p_isdirty() || !team->IsMyTeamPlayer(entry->p_userNickName()))
            continue;
        // The slayer flag is taken from the match's player record, not from the TeamPlayer that
        // InitPlayer used.
        if (const M::EnemyInfomation* info = team->GetEnemyInfomation(entry->p_userNickName()))
            entry->SetSlayer(info->isSlayer);
    }
}

void TeamViewParent::SyncEntries()
{
    const TeamGameContext* team = TeamContext();
    if (team == nullptr)
        return;
    // Records are only ever added, never removed or reordered, so a team-mate keeps the same index
    // and with it the same alert panel.
    for (const TeamPlayer* member : team->GetTeamPlayers())
        if (EntryOf(member->nickName) == nullptr)
        {
            Entry entry;
            entry.nickName = member->nickName;
            // The size before the push is the new record's index: with two records listed, the
            // next takes panel 2, counted from zero. If there is no such panel, the alert stays
            // empty.
            if (_entries.size() < _entryAlerts.size())
                entry.alert = _entryAlerts[_entries.size()];
            _entries.push_back(std::move(entry));
        }
}

void TeamViewParent::SetEntryAlerts(std::vector<engine::Ref<PanelTeamAlert>> alerts)
{
    _entryAlerts = std::move(alerts);
    // Pairs existing records again, since team-mates may have been listed before the panels
    // arrived. Records beyond the last panel lose any alert they had.
    for (size_t i = 0; i < _entries.size(); ++i)
        _entries[i].alert = i < _entryAlerts.size() ? _entryAlerts[i] : engine::Ref<PanelTeamAlert>();
}

TeamViewParent::Entry* TeamViewParent::EntryOf(std::string_view nickname)
{
    // The pointer returned points into the vector, so a later SyncEntries that adds a record can
    // invalidate it. Callers sync first and search afterwards.
    auto found = std::find_if(_entries.begin(), _entries.end(),
                              [&](const Entry& entry) { return entry.nickName == nickname; });
    return found != _entries.end() ? &*found : nullptr;
}

const TeamViewParent::Entry* TeamViewParent::FindEntry(std::string_view nickname) const
{
    // The cast only lets both versions share one search, which modifies nothing. No sync happens
    // here, so a team-mate not yet listed gives null.
    return const_cast<TeamViewParent*>(this)->EntryOf(nickname);
}

void TeamViewParent::UpdateTeamSameField(int32_t fieldType)
{
    _sameField = fieldType;
    SyncEntries();
    const TeamGameContext* team = TeamContext();
    for (Entry& entry : _entries)
    {
        // Without a team context, or for a player who has left, the flag becomes false instead of
        // keeping an old value.
        const TeamPlayer* member = team != nullptr ? team->GetTeamPlayer(entry.nickName) : nullptr;
        entry.isSameField = member != nullptr && member->fieldType == fieldType;
    }
    for (const auto& ref : playerViewEntries)
        if (TeamPlayerStatusViewEntry* entry = ref.Get(); entry != nullptr && entry->p_isdirty())
            entry->UpdateSameField(fieldType);
}

void TeamViewParent::ShowTeamPlayerLog(const M::TeamPlayerLog& log)
{
    SyncEntries();
    if (Entry* entry = EntryOf(log.nickName))
        if (PanelTeamAlert* alert = entry->alert.Get())
            alert->ShowLog(log);
}

std::optional<float> TeamViewParent::RecordReviveTime(const M::TeamPlayerLog& log)
{
    SyncEntries();
    Entry* entry = EntryOf(log.nickName);
    // The player's own revival is turned away before the text is parsed, so it leaves no time
    // behind.
    if (entry == nullptr || (Ingame::inst != nullptr && log.nickName == Ingame::inst->player().GetMyNickname()))
        return std::nullopt;
    const std::optional<float> seconds = TeamAlertTypeExtension::ParseReviveSeconds(log.desc);
    // Tests whether a time was parsed, not whether it is above zero, so a revival of 0 seconds is
    // recorded too.
    if (seconds)
        entry->reviveTimes.push_back(*seconds);
    return seconds;
}

void TeamViewParent::ShowReviveTime(const M::TeamPlayerLog& log)
{
    (void)RecordReviveTime(log);
}

// ---- AllTeamView ----

AllTeamView::AllTeamView(std::vector<engine::Ref<TeamPlayerViewEntry>> entries,
                         const std::vector<const TeamPlayer*>& players, PanelTooltip* tooltip)
    : _viewEntries(std::move(entries))
{
    // The base class works on playerViewEntries, so this has to be filled before InitPlayer or no
    // team-mate would be shown. Both lists refer to the same widgets in the same order.
    for (const auto& entry : _viewEntries)
        playerViewEntries.emplace_back(entry.Get());
    InitPlayer(players);
    isVertical = true;
    InitPlayer(players);
    InitItemTooltip(tooltip);
}

void AllTeamView::InitItemTooltip(PanelTooltip* tooltip)
{
    for (const auto& ref : _viewEntries)
        if (TeamPlayerViewEntry* entry = ref.Get())
            entry->SetItemTooltip(tooltip);
}

TeamPlayerViewEntry* AllTeamView::EntryOf(std::string_view nickname) const
{
    // Searches the widgets, unlike the base class's search of the records, and passes over entries
    // that hold no team-mate.
    for (const auto& ref : _viewEntries)
        if (TeamPlayerViewEntry* entry = ref.Get(); entry != nullptr && entry->p_isdirty() && entry->IsSamePlayer(nickname))
            return entry;
    return nullptr;
}

void AllTeamView::ShowReviveTime(const M::TeamPlayerLog& log)
{
    const std::optional<float> seconds = RecordReviveTime(log);
    if (!seconds)
        return;
    // A team-mate can have a record without a widget, when the team is larger than the panel. The
    // time is then recorded but no countdown is shown.
    if (TeamPlayerViewEntry* entry = EntryOf(log.nickName))
        entry->ShowReviveTime(*seconds);
}

void AllTeamView::ClearTeamPlayerLog()
{
    // Only the widgets are cleared; the base class's records keep their alerts and revive times.
    for (const auto& ref : _viewEntries)
        if (TeamPlayerViewEntry* entry = ref.Get())
            entry->Clear();
}
