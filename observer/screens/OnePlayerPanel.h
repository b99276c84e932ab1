#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_Panel.h"

#include <vector>

class AllPlayerUI;
class SpectateDetailCenterUI;
class SpectatorFieldEffect;
class Spectator_PlayerUI;
namespace Varnholt::Model::Spectator
{
struct BattleActionSet;
}

// The observer's one-player view: the row of player faces ("AllPlayerUI"), the watched player's
// panel ("PlayerUI", Spectator_PlayerUI), the centre stage ("Center", SpectateDetailCenterUI) and
// the field effects of the watched player's area ("Center/FieldEffect"). While open it follows
// the session's update, skill-status, log and area events and routes each replayed action to the
// stage and the panel. Main thread only.
class SpectatorDetailPanel : public Ingame_Panel<SpectatorDetailPanel>
{
public:
    void UpdateAll();
    void ReceiveMessage(const Varnholt::Model::Spectator::BattleActionSet& set);
    // The centre stage back to its rest (the frame calls it when the overview returns).
    void CenterReset();

    [[nodiscard]] AllPlayerUI* p_allPlayerUI() const { return allPlayerUI.Get(); }
    [[nodiscard]] SpectatorFieldEffect* p_fieldEffect() const { return fieldEffect.Get(); }
    [[nodiscard]] Spectator_PlayerUI* p_playerUI() const { return playerUI.Get(); }
    [[nodiscard]] SpectateDetailCenterUI* p_center() const { return center.Get(); }

protected:
    void _Awake() override;
    void OnOpen() override;
    void OnClose() override;

private:
    engine::Ref<Spectator_PlayerUI> playerUI;
    engine::Ref<AllPlayerUI> allPlayerUI;
    engine::Ref<SpectateDetailCenterUI> center;
    engine::Ref<SpectatorFieldEffect> fieldEffect;
    std::vector<engine::Subscription> _subscriptions;
};
