#pragma once

#include "engine/runtime/Ref.h"
#include "match/hud/Ingame_Panel.h"
#include "match/hud/TeamAlertWheel.h"
#include "model/records/TeamRecords.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PanelTeamAlert;

// The all-team view: one entry per team-mate (the team context's, in its order), each with the
// alerts shown on it and whether the team-mate is in the player's area. Main thread only.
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

    // The alert panels of the layout's entries, in order: the n-th team-mate listed takes the n-th.
    void SetEntryAlerts(std::vector<engine::Ref<PanelTeamAlert>> alerts);

    // Marks which team-mates are in that area (the player's, after a move); the entries follow the
    // match's team-mates first.
    void UpdateTeamSameField(int32_t fieldType);
    // The alert goes to the alert lines of its sender's entry; nothing without one.
    void ShowTeamPlayerLog(const Varnholt::Model::TeamPlayerLog& log);
    // A team-mate's revival: the log's text read as seconds starts the countdown on their entry.
    // The player's own revival, and a text that is no time (logged), start none.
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
    std::vector<engine::Ref<PanelTeamAlert>> _entryAlerts;
};

// The team panel of team modes: the all-team view and the player's own alerts.
class PanelAllTeamPlayers : public Ingame_Panel<PanelAllTeamPlayers>
{
public:
    // A team-mate's alert: ReviveStart shows the revive time on the sender's entry; every other
    // kind shows on that entry, and an Assist by the player also plays the assist effect.
    void ShowLog(const Varnholt::Model::TeamPlayerLog& log);
    // The player's own alert after the server accepted it, on the panel's own alert lines
    // ("MyTeamAlert"); ReviveStart is not shown here.
    void ShowMyLog(const Varnholt::Model::TeamPlayerLog& log);
    // Clears the player's own alert lines (the HUD leaves the team tab).
    void ClearLog();
    // The alert wheel's toggle: pressed, and released.
    void OnClickDownToggle() { _wheel.OnClickDownToggle(); }
    void OnClickUpToggle() { _wheel.OnClickUpToggle(); }
    [[nodiscard]] TeamViewParent& GetView() { return _view; }
    [[nodiscard]] PanelTeamAlert* p_myTeamAlert() const { return myTeamAlert.Get(); }
    [[nodiscard]] TeamAlertWheel& p_wheel() { return _wheel; }

    engine::Ref<PanelTeamAlert> myTeamAlert;

protected:
    // Binds the own alert lines, the entries' alert lines ("Entries/<entry>/Alert") and the wheel.
    void _Awake() override;

private:
    TeamViewParent _view;
    TeamAlertWheel _wheel;
};
