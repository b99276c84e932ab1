#include "match/state/PlayerContext.h"

#include "match/state/IngameEventManager.h"

PlayerContext::PlayerContext(std::shared_ptr<IngameEventManager> eventManager, const Varnholt::Model::MyInfoData*)
    : _eventManager(std::move(eventManager))
{
}

void PlayerContext::Init()
{
    _initialized = true;
}

void PlayerContext::Update(const Varnholt::Model::MyInfoData&)
{
    ++_updateCount;
}

void PlayerContext::UpdateCharacterHealth(float health, float max)
{
    const float delta = health - _health;
    _health = health;
    _maxHealth = max;
    _eventManager->OnUpdateCharacterHealth.Invoke(delta, health, max);
}

void PlayerContext::UpdateLevelAndExp(int32_t level, float expPercent)
{
    const bool isLevelUp = level > _level;
    _level = level;
    _eventManager->OnUpdateCharacterLevelAndExp.Invoke(level, expPercent, isLevelUp);
}
