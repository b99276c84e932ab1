#pragma once

#include "match/hud/Ingame_Panel.h"
#include "model/records/TeamRecords.h"

#include <cstdint>
#include <vector>

// The all-team view: which teammates share the player's area. This form keeps the area it marked.
class TeamViewParent
{
public:
    void UpdateTeamSameField(int32_t fieldType) { _sameField = fieldType; }
    [[nodiscard]] int32_t p_sameField() const { return _sameField; }

private:
    int32_t _sameField = 0;
};

// The team panel of team modes. This form keeps the player's own alerts it showed.
class PanelAllTeamPlayers : public Ingame_Panel<PanelAllTeamPlayers>
{
public:
    // The player's own alert after the server accepted it; ReviveStart is not shown here.
    void ShowMyLog(const Varnholt::Model::TeamPlayerLog& log)
    {
        if (log.alertType != Varnholt::Model::TeamAlertType::ReviveStart)
            _myLogs.push_back(log);
    }
    [[nodiscard]] TeamViewParent& GetView() { return _view; }
    [[nodiscard]] const std::vector<Varnholt::Model::TeamPlayerLog>& p_myLogs() const { return _myLogs; }

private:
    TeamViewParent _view;
    std::vector<Varnholt::Model::TeamPlayerLog> _myLogs;
};
