/*
 * Maps the player's health status to an animator state and keeps one heartbeat sound in step with
 * it. Statuses arrive through the event subscribed in OnInit or by direct call, and SetStatus
 * handles both. The _heartbeat flag remembers a started sound until StopHeartbeat clears it.
 */
#include "match/presentation/effects/BloodEffect.h"

#include "core/QeLogger.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/state/IngameEventManager.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"

using Varnholt::Model::HealthStatus;

void BloodEffect::_Awake()
{
    AddOption(PanelOptions::Static);
    animator = engine::Ref<engine::Animator>(Owner()->GetComponent<engine::Animator>());
    if (!animator)
        QeLogger::LogWarning("[BloodEffect] no animator on {0}", Owner()->Name());
}

void BloodEffect::OnInit()
{
    if (Ingame::inst == nullptr)
        return;
    // The handler captures this, so the subscription must not outlive the panel.
    _statusEvent = Ingame::inst->eventManager().OnUpdateHealthStatus.Subscribe(
        [this](HealthStatus status) { SetStatus(status); });
}

void BloodEffect::_OnDestroy()
{
    // The token forgets a bus that went with the match root.
    _statusEvent = engine::Subscription();
}

void BloodEffect::OnClose()
{
    StopHeartbeat();
}

void BloodEffect::StopHeartbeat()
{
    if (_heartbeat)
        QeSoundManager::Instance().StopHeartBeatFx();
    _heartbeat = false;
}

void BloodEffect::SetStatus(HealthStatus status)
{
    // Returns before currentStatus is written, so the last status and look stay.
    if (QeGameManager::Instance().p_modeStatus() == QeE_GAME_MODE::PLAYEND)
    {
        StopHeartbeat();
        return;
    }
    currentStatus = status;
    const char* state = nullptr;
    switch (status)
    {
    case HealthStatus::NORMAL:
    case HealthStatus::SCRATCHED: state = State_Scratched; break;
    case HealthStatus::SLIGHT: state = State_Slight; break;
    case HealthStatus::SERIOUS: state = State_Serious; break;
    case HealthStatus::CRITICAL: state = State_Critical; break;
    // Other values, such as NONE, keep the animator's state but still end the heartbeat below.
    default: break;
    }
    if (state != nullptr)
        if (engine::Animator* look = animator.Get())
            look->Play(state);
    if (status == HealthStatus::CRITICAL)
    {
        // Repeated critical events must not restart the sound: CRITICAL, CRITICAL, SLIGHT gives
        // one PlayFx and one stop.
        if (!_heartbeat)
            QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::EFFECT_HEARTBEAT);
        _heartbeat = true;
    }
    else
    {
        StopHeartbeat();
    }
}
