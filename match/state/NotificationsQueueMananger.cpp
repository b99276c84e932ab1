#include "match/state/NotificationsQueueMananger.h"

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/presentation/BattleManager.h"
#include "match/state/GameContext.h"
#include "services/QeGameManager.h"

#include <exception>
#include <string>

bool NotificationsQueueMananger::IsHolding()
{
    if (!QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::Ingame))
        return false;
    // Without a match root there is no status to wait on.
    if (Ingame::inst == nullptr)
        return false;
    switch (Ingame::inst->game().gameStatus)
    {
    case IngameStatus::Battle:
    {
        // A fight the player opens rests at Encounter and may be cut off; what decides it may not.
        const BattleManager* battle = BattleManager::Instance();
        return battle != nullptr && (battle->GetBattleMode() == BattleMode::SurpriseAttack ||
                                     battle->GetSequence() == BattleManager::Sequence::Fighting);
    }
    case IngameStatus::Searching:
        return true;
    default:
        return false;
    }
}

void NotificationsQueueMananger::Deliver(const Model& model)
{
    engine::SceneObject* target = model.target.Get();
    if (target == nullptr)
    {
        QeLogger::LogWarning("[Noti_Que] {0} is dropped: its target is gone", model.method);
        return;
    }
    target->SendNamedCall(model.method, model.param);
}

void NotificationsQueueMananger::EnqueueNoti(Model model)
{
    if (IsHolding())
    {
        notiQue.push_back(std::move(model));
        return;
    }
    Deliver(model);
}

void NotificationsQueueMananger::ExecuteNotification()
{
    // A replay stopped from outside (its flag left up) does not block the next one.
    if (isRunningDeque && _replay.IsRunning())
        return;
    // Kept before it starts: its first delivery runs inside StartRoutine, and a handler asking
    // for a replay there must find this one running.
    _replay = Replay();
    StartRoutine(_replay);
}

engine::Routine NotificationsQueueMananger::Replay()
{
    engine::Ref<NotificationsQueueMananger> self(this);
    isRunningDeque = true;
    while (self.Get() != nullptr && !self->notiQue.empty())
    {
        const Model model = std::move(self->notiQue.front());
        self->notiQue.pop_front();
        // The by-name dispatch logs and holds a handler's own error; what is caught here failed
        // around it. Either way the next notice still follows.
        try
        {
            Deliver(model);
        }
        catch (const std::exception& error)
        {
            QeLogger::LogError(std::string("[Noti_Que] Dequeue.Exception = ") + error.what());
        }
        catch (...)
        {
            QeLogger::LogError(std::string("[Noti_Que] Dequeue.Exception = ") +
                               "an exception of unknown type");
        }
        co_await engine::WaitForFixedUpdate{1};
    }
    if (self.Get() != nullptr)
        self->isRunningDeque = false;
}
