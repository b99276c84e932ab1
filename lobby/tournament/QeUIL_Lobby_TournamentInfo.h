#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <array>
#include <cstdint>
#include <string>

// Declared with its members in lobby/tournament/QeTournamentManager.h.
enum class QeE_TOURNAMENT_MODE : int32_t;

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
}
} // namespace engine

// The lobby's panel shown while the player waits in tournament match-making (child
// "TournamentInfo" of the lobby screen): the tournament's title, the chosen mode with its picture
// and reward, how the player came through the previous stage, and the entrant count and prize pool
// that the match-making socket passes on. The tooltip button ("Btn_Tooltip") explains the
// player's standing. Everything is read from the tournament manager when asked. Main thread only.
class QeUIL_Lobby_TournamentInfo : public engine::Component
{
public:
    // Empties the panel, then fills it for the mode.
    void SetData(QeE_TOURNAMENT_MODE mode);
    // Both numbers with thousands separators, "0" for zero; a missing label is skipped.
    void UpdateTournamentInfo(int32_t count, int64_t totalReward);
    // The tooltip of the player's standing; nothing for a participant without a ranking of 1 to 3
    // in the previous stage.
    void OnClickTooltip();

    [[nodiscard]] QeE_TOURNAMENT_MODE p_mode() const { return _mode; }
    // The text key of the player's standing ("TOURNAMENT_USER_STATE_0n"), or empty.
    [[nodiscard]] static std::string UserStateKey();

protected:
    void Awake() override;

private:
    void Bind();
    void Clear();

    bool _bound = false;
    engine::Ref<engine::ui::UILabel> _titleLabel;
    engine::Ref<engine::ui::UILabel> _modeLabel;
    engine::Ref<engine::ui::UILabel> _rewardLabel;
    engine::Ref<engine::ui::UILabel> _userStateLabel;
    engine::Ref<engine::ui::UILabel> _participantLabel;
    engine::Ref<engine::ui::UILabel> _prizeLabel;
    // The pictures of modes 1 to 4, each a child named after its mode.
    std::array<engine::Ref<engine::SceneObject>, 4> _modeObjects;
    engine::Ref<engine::SceneObject> _tooltipBtnObj;
    // None until SetData.
    QeE_TOURNAMENT_MODE _mode{};
};
