#pragma once

#include "engine/runtime/Ref.h"
#include "match/hud/Ingame_Panel.h"
#include "model/records/BattleResult.h"

#include <optional>
#include <string>

namespace engine
{
class Animator;
namespace ui
{
class UILabel;
}
} // namespace engine

// The celebration over the result screen when the player has won a tournament stage (ranks 1 to 3
// of a final, rank 1 of a preliminary): a text in two layers and an emblem whose animation marks
// the tournament winner. The panel closes itself when its own animation has run two and a half
// times, and leaves a popup behind: the tournament-point reward of a final, or a notice that the
// preliminary was passed. The animations' sound events reach sfx_play by name. Main thread only.
//
// Layout (UIB_Tournament_Win_Panel): an Animator on the panel, the child "tournament_win" with the
// emblem's Animator (triggers "Win" and "NextRound"), and the labels "Text/Label_Win" and
// "Text/Label_Shadow".
class QeUIB_Tournament_Win_Panel : public Ingame_Panel<QeUIB_Tournament_Win_Panel>
{
public:
    static constexpr float CLOSE_AFTER_PLAYS = 2.5f;

    // Fills and starts the panel; the result screen calls it right after open.
    void SetData(const Varnholt::Model::BattleResult& result);
    // The animations' sound event: the effect of that number.
    void sfx_play(int sfxtype);

    // The text key both labels show for a result.
    [[nodiscard]] static std::string TextKey(const Varnholt::Model::BattleResult& result);
    [[nodiscard]] const std::optional<Varnholt::Model::BattleResult>& p_result() const
    {
        return _battleResult;
    }
    // Seconds from SetData to the scheduled close; 0 before SetData.
    [[nodiscard]] float p_closeDelay() const { return _closeDelay; }

    const engine::NamedCallTable* NamedCalls() const override;

protected:
    void _Awake() override;
    void OnClosed() override;

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Animator> _emblemAnimator;
    engine::Ref<engine::ui::UILabel> _stateLabel;
    engine::Ref<engine::ui::UILabel> _stateShadowLabel;
    std::optional<Varnholt::Model::BattleResult> _battleResult;
    engine::TimedCallId _closeCall = 0;
    float _closeDelay = 0.0f;
};
