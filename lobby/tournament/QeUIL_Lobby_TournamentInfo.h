#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>

namespace engine::ui
{
class UILabel;
}

// The lobby's strip shown while the player waits in tournament match-making (child
// "TournamentInfo" of the lobby screen). This form keeps the entrant count and the prize pool
// that the match-making socket passes on ("Label_Participant_Count", "Label_PrizeMoney_Count");
// the mode, title and player-state lines come with the tournament screens. Main thread only.
class QeUIL_Lobby_TournamentInfo : public engine::Component
{
public:
    // Both numbers with thousands separators, "0" for zero; a missing label is skipped.
    void UpdateTournamentInfo(int32_t count, int64_t totalReward);

protected:
    void Awake() override;

private:
    void Bind();

    bool _bound = false;
    engine::Ref<engine::ui::UILabel> _participantLabel;
    engine::Ref<engine::ui::UILabel> _prizeLabel;
};
