#pragma once

#include "match/hud/Ingame_Panel.h"
#include "model/records/TeamRecords.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The all-team view: one entry per team-mate (the team context's, in its order), each with the
// alerts shown on it and whether the team-mate is in the player's area. Main thread only.
class TeamViewParent
{
public:
    struct Entry
    {
        std::string nickName;
        bool isSameField = false;
        std::vector<Varnholt::Model::TeamPlayerLog> logs;
        // The revive times shown (ReviveStart alerts).
        std::vector<Varnholt::Model::TeamPlayerLog> reviveTimes;
    };

    // Marks which team-mates are in that area (the player's, after a move); the entries follow the
    // match's team-mates first.
    void UpdateTeamSameField(int32_t fieldType);
    // The alert goes to the entry of its sender; nothing without one.
    void ShowTeamPlayerLog(const Varnholt::Model::TeamPlayerLog& log);
    // A team-mate's revival time shows on their entry.
    void ShowReviveTime(const Varnholt::Model::TeamPlayerLog& log);

    [[nodiscard]] int32_t p_sameField() const { return _sameField; }
    [[nodiscard]] const std::vector<Entry>& p_entries() const { return _entries; }
    [[nodiscard]] const Entry* FindEntry(std::string_view nickname) const;

private:
    // Adds an entry for every team-mate of the match not listed yet.
    void SyncEntries();
    Entry* EntryOf(std::string_view nickname);

    int32_t _sameField = 0;
    std::vector<Entry> _entries;
};

// The team panel of team modes: the all-team view and the player's own alerts.
class PanelAllTeamPlayers : public Ingame_Panel<PanelAllTeamPlayers>
{
public:
    // A team-mate's alert: ReviveStart shows the revive time on the sender's entry; every other
    // kind shows on that entry, and an Assist by the player also plays the assist effect.
    void ShowLog(const Varnholt::Model::TeamPlayerLog& log);
    // The player's own alert after the server accepted it; ReviveStart is not shown here.
    void ShowMyLog(const Varnholt::Model::TeamPlayerLog& log)
    {
        if (log.alertType != Varnholt::Model::TeamAlertType::ReviveStart)
            _myLogs.push_back(log);
    }
    // Forgets the player's own alerts shown (the HUD leaves the team tab).
    void ClearLog() { _myLogs.clear(); }
    [[nodiscard]] TeamViewParent& GetView() { return _view; }
    [[nodiscard]] const std::vector<Varnholt::Model::TeamPlayerLog>& p_myLogs() const { return _myLogs; }

private:
    TeamViewParent _view;
    std::vector<Varnholt::Model::TeamPlayerLog> _myLogs;
};
