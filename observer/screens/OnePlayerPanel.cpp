#include "observer/screens/OnePlayerPanel.h"

#include "match/hud/HudChildren.h"
#include "model/records/BattleActionSet.h"
#include "observer/screens/AreaFieldEffect.h"
#include "observer/screens/WatchingFrame.h"
#include "observer/session/SpectateEventManager.h"
#include "observer/session/Spectator.h"

namespace S = Varnholt::Model::Spectator;

void SpectatorDetailPanel::_Awake()
{
    SetOption(PanelOptions::Closable);
    const hud_children::Binder parts(*this, "SpectatorDetailPanel");
    allPlayerUI = parts.Get<AllPlayerUI>("AllPlayerUI");
    center = parts.Get<SpectateDetailCenterUI>("Center");
    fieldEffect = parts.Get<SpectatorFieldEffect>("Center/FieldEffect");
}

void SpectatorDetailPanel::OnOpen()
{
    _subscriptions.clear();
    if (SpectateEventManager* events = Spectator::Events())
    {
        engine::Ref<SpectatorDetailPanel> self(this);
        _subscriptions.push_back(events->OnUpdate.Subscribe(
            [self]
            {
                if (SpectatorDetailPanel* panel = self.Get())
                    panel->UpdateAll();
            }));
        _subscriptions.push_back(events->OnReceiveLog.Subscribe(
            [self](const S::BattleActionSet& set)
            {
                if (SpectatorDetailPanel* panel = self.Get())
                    panel->ReceiveMessage(set);
            }));
    }
    UpdateAll();
    if (Spectator::inst != nullptr)
        Spectator::inst->SceneType = SpectatorSceneType::DetailView;
}

void SpectatorDetailPanel::OnClose()
{
    _subscriptions.clear();
}

void SpectatorDetailPanel::UpdateAll()
{
    if (!IsOpened() && !IsFading())
        return;
    if (AllPlayerUI* icons = allPlayerUI.Get())
        icons->Init();
    if (SpectateDetailCenterUI* stage = center.Get())
        stage->Init();
}

void SpectatorDetailPanel::ReceiveMessage(const S::BattleActionSet& set)
{
    if (set.battleActionType == S::BattleActionType::FIELD_EFFECT)
        if (SpectatorFieldEffect* effects = fieldEffect.Get())
            effects->AddEffect(set.fieldType, set.skillId, set.Param1Float());
}

void SpectatorDetailPanel::CenterReset()
{
    if (SpectateDetailCenterUI* stage = center.Get())
        stage->AniReset();
}
