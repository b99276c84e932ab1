#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/TeamRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PanelTeamAlert;
class PanelTooltip;
class TeamPlayerStatusViewEntry;
class TeamPlayerViewEntry;
struct TeamPlayer;

// Drives a team view's entries (the layout's, in its order) from the team-mates: the first
// entries' worth of team-mates are shown, the rest of the entries stay hidden. Beside the widgets
// it keeps, per team-mate, the alerts routed to them and whether they share the player's area.
// Main thread only.
class TeamViewParent
{
public:
    struct Entry
    {
        std::string nickName;
        bool isSameField = false;
        // The entry's alert lines; none when the layout has no place for this entry.
        engine::Ref<PanelTeamAlert> alert;
        // The revive countdowns started, in seconds (ReviveStart alerts).
        std::vector<float> reviveTimes;
    };

    TeamViewParent() = default;
    TeamViewParent(std::vector<engine::Ref<TeamPlayerStatusViewEntry>> entries,
                   const std::vector<const TeamPlayer*>& players);
    virtual ~TeamViewParent() = default;
    TeamViewParent(const TeamViewParent&) = delete;
    TeamViewParent& operator=(const TeamViewParent&) = delete;
    TeamViewParent(TeamViewParent&&) = default;
    TeamViewParent& operator=(TeamViewParent&&) = default;

    void InitPlayer(const std::vector<const TeamPlayer*>& players);
    // Clears every entry that holds a team-mate.
    void Clear();
    // Refreshes every entry whose team-mate is still on the team from the team context.
    void UpdateTeamPlayerStatus();
    // The slayer tags from the match's player records.
    void UpdateSlayer();
    // Marks which team-mates are in that area (the player's, after a move).
    void UpdateTeamSameField(int32_t fieldType);
    // The alert panels of the layout's entries, in order: the n-th team-mate listed takes the n-th.
    void SetEntryAlerts(std::vector<engine::Ref<PanelTeamAlert>> alerts);
    // The alert goes to the alert lines of its sender's entry; nothing without one.
    virtual void ShowTeamPlayerLog(const Varnholt::Model::TeamPlayerLog& log);
    // A team-mate's revival: the log's text read as seconds starts the countdown on their entry.
    // The player's own revival, and a text that is no time (logged), start none.
    virtual void ShowReviveTime(const Varnholt::Model::TeamPlayerLog& log);

    [[nodiscard]] int32_t p_sameField() const { return _sameField; }
    [[nodiscard]] const std::vector<Entry>& p_entries() const { return _entries; }
    [[nodiscard]] const Entry* FindEntry(std::string_view nickname) const;
    [[nodiscard]] const std::vector<engine::Ref<TeamPlayerStatusViewEntry>>& p_playerViewEntries() const
    {
        return playerViewEntries;
    }

protected:
    // Records a team-mate's revive time and answers it; nothing for the player's own revival or
    // for a text that is no time.
    std::optional<float> RecordReviveTime(const Varnholt::Model::TeamPlayerLog& log);

    std::vector<engine::Ref<TeamPlayerStatusViewEntry>> playerViewEntries;
    bool isVertical = false;

private:
    // Adds an alert record for every team-mate of the match not listed yet.
    void SyncEntries();
    Entry* EntryOf(std::string_view nickname);

    int32_t _sameField = 0;
    std::vector<Entry> _entries;
    std::vector<engine::Ref<PanelTeamAlert>> _entryAlerts;
};

// The team panel's view: entries with the revive countdown, the move tap and the item tooltip.
class AllTeamView : public TeamViewParent
{
public:
    AllTeamView() = default;
    AllTeamView(std::vector<engine::Ref<TeamPlayerViewEntry>> entries, const std::vector<const TeamPlayer*>& players,
                PanelTooltip* tooltip);

    void InitPlayers(const std::vector<const TeamPlayer*>& players) { InitPlayer(players); }
    void InitItemTooltip(PanelTooltip* tooltip);
    // The revive time, the alert's text read as a decimal number of seconds, starts the sender's
    // countdown; a text that is not a finite number of zero or more is logged and starts none.
    void ShowReviveTime(const Varnholt::Model::TeamPlayerLog& log) override;
    // Clears every entry, whether or not it holds a team-mate.
    void ClearTeamPlayerLog();
    [[nodiscard]] TeamPlayerViewEntry* EntryOf(std::string_view nickname) const;

private:
    std::vector<engine::Ref<TeamPlayerViewEntry>> _viewEntries;
};
