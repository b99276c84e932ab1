#include "match/state/GameContext.h"

#include "match/state/IngameEventManager.h"

GameContext::GameContext(std::shared_ptr<IngameEventManager> eventManager, const Varnholt::Model::MyInfoData* data)
    : _eventManager(std::move(eventManager))
{
    if (data != nullptr)
        _playMode = static_cast<PlayMode>(data->mode);
}

void GameContext::Update(const Varnholt::Model::MyInfoData& data)
{
    _playMode = static_cast<PlayMode>(data.mode);
}

// ---- Enemy knowledge, least form ----

void GameContext::EnemyFindUpdated(const Varnholt::Model::EnemyInfomation& info)
{
    allEnemyInfomation.SetEnemyInfomation(&info);
    _sightings.push_back(info);
    EnemyUpdated();
}
void GameContext::EnemyUpdated()
{
    _eventManager->OnEnemyUpdated.Invoke();
}
