#pragma once

#include "match/hud/Ingame_Panel.h"
#include "model/records/FieldCharacter.h"

#include <cstdint>
#include <string>
#include <vector>

// The end screen's list of players. This form keeps the last statuses it was given and the
// players marked as gone.
class Ingame_Result_Players : public Ingame_Panel<Ingame_Result_Players>
{
public:
    void UpdatePlayerStatus(const std::vector<Varnholt::Model::FieldCharacterStatus>& statuses)
    {
        _statuses = statuses;
        _forObserver = false;
        ++_updates;
    }
    // The same list as the room observer sees it.
    void UpdatePlayerStatusObserver(const std::vector<Varnholt::Model::FieldCharacterStatus>& statuses)
    {
        _statuses = statuses;
        _forObserver = true;
        ++_updates;
    }
    void UserLeft(const std::string& nickname) { _left.push_back(nickname); }

    [[nodiscard]] const std::vector<Varnholt::Model::FieldCharacterStatus>& p_statuses() const
    {
        return _statuses;
    }
    [[nodiscard]] bool p_forObserver() const { return _forObserver; }
    [[nodiscard]] int32_t p_updates() const { return _updates; }
    [[nodiscard]] const std::vector<std::string>& p_left() const { return _left; }

private:
    std::vector<Varnholt::Model::FieldCharacterStatus> _statuses;
    std::vector<std::string> _left;
    bool _forObserver = false;
    int32_t _updates = 0;
};
