#include "match/state/GameContext.h"

GameContext::GameContext(std::shared_ptr<IngameEventManager> eventManager, const Varnholt::Model::MyInfoData* data)
    : _eventManager(std::move(eventManager))
{
    if (data != nullptr)
    {
        _playMode = static_cast<PlayMode>(data->mode);
        InitAreaFromStartData(*data);
    }
}

void GameContext::Update(const Varnholt::Model::MyInfoData& data)
{
    _playMode = static_cast<PlayMode>(data.mode);
    InitAreaFromStartData(data);
}
