#include "match/state/NotificationsQueueMananger.h"

#include "core/QeGameManager.h"
#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "match/presentation/BattleManager.h"
#include "match/state/SearchManager.h"

#include <exception>
#include <stdexcept>

bool NotificationsQueueMananger::IsHolding()
{
    if (!QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::Ingame))
        return false;
    const SearchManager* search = SearchManager::Instance();
    const BattleManager* battle = BattleManager::Instance();
    return (search != nullptr && search->GetSequence() == SearchManager::Sequence::Searching) ||
           (battle != nullptr && battle->HoldsNotifications());
}

void NotificationsQueueMananger::Deliver(const Entry& entry)
{
    if (engine::SceneObject* target = entry.target.Get())
        target->SendNamedCall(entry.handlerName, entry.payload);
}

void NotificationsQueueMananger::EnqueueNoti(Entry entry)
{
    if (IsHolding())
    {
        _queue.push_back(std::move(entry));
        return;
    }
    Deliver(entry);
}

void NotificationsQueueMananger::ExecuteNotification()
{
    if (_replay.IsRunning() || _queue.empty())
        return;
    _replay = StartRoutine(Replay());
}

engine::Routine NotificationsQueueMananger::Replay()
{
    engine::Ref<NotificationsQueueMananger> self(this);
    while (self.Get() != nullptr && !self->_queue.empty())
    {
        Entry entry = std::move(self->_queue.front());
        self->_queue.pop_front();
        try
        {
            if (entry.target.Get() == nullptr)
                throw std::runtime_error("the target of " + entry.handlerName + " is gone");
            Deliver(entry);
        }
        catch (const std::exception& error)
        {
            QeLogger::LogError("[NotificationsQueueMananger] {0}", error.what());
            co_return;
        }
        co_await engine::WaitForFixedUpdate{1};
    }
}
