#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_Panel.h"

#include <vector>

class AllPlayerUI;
class SpectatorFieldEffect;
namespace Varnholt::Model::Spectator
{
struct BattleActionSet;
}

// The one-player view's centre stage. This form resets nothing yet: the figures come later.
class SpectateDetailCenterUI : public engine::Component
{
public:
    void AniReset() {}
    void Init() {}
};

// The observer's one-player view: the row of player faces, the centre stage and the field
// effects of the watched player's area. Children: "AllPlayerUI", "Center" (SpectateDetailCenterUI)
// with "Center/FieldEffect" (SpectatorFieldEffect). Its subscriptions live while it is open.
// Main thread only.
class SpectatorDetailPanel : public Ingame_Panel<SpectatorDetailPanel>
{
public:
    void UpdateAll();
    void ReceiveMessage(const Varnholt::Model::Spectator::BattleActionSet& set);
    // The centre stage back to its rest (the frame calls it when the overview returns).
    void CenterReset();

    [[nodiscard]] AllPlayerUI* p_allPlayerUI() const { return allPlayerUI.Get(); }
    [[nodiscard]] SpectatorFieldEffect* p_fieldEffect() const { return fieldEffect.Get(); }

protected:
    void _Awake() override;
    void OnOpen() override;
    void OnClose() override;

private:
    engine::Ref<AllPlayerUI> allPlayerUI;
    engine::Ref<SpectateDetailCenterUI> center;
    engine::Ref<SpectatorFieldEffect> fieldEffect;
    std::vector<engine::Subscription> _subscriptions;
};
