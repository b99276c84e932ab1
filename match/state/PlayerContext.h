#pragma once

#include "model/records/MatchStartRecords.h"

#include <cstdint>
#include <memory>

class IngameEventManager;

// The player's character in the match, built by the match root on its event bus. Updates raise
// the events of what they change.
class PlayerContext
{
public:
    // `data` is the start-of-match data; null for local scripted play.
    PlayerContext(std::shared_ptr<IngameEventManager> eventManager, const Varnholt::Model::MyInfoData* data);
    virtual ~PlayerContext() = default;

    // Builds what the context derives from its data (the skill contexts); once per root.
    virtual void Init();
    // Refreshes the context from fresh server data (a rejoin).
    virtual void Update(const Varnholt::Model::MyInfoData& data);

    void UpdateCharacterHealth(float health, float max);
    // Raises the level event with the level-up flag set when the level grew.
    void UpdateLevelAndExp(int32_t level, float expPercent);

    [[nodiscard]] float GetHealth() const { return _health; }
    [[nodiscard]] float GetMaxHealth() const { return _maxHealth; }
    [[nodiscard]] int32_t GetLevel() const { return _level; }
    [[nodiscard]] bool p_isInitialized() const { return _initialized; }
    [[nodiscard]] int32_t p_updateCount() const { return _updateCount; }

protected:
    std::shared_ptr<IngameEventManager> _eventManager;
    float _health = 0.0f;
    float _maxHealth = 0.0f;
    int32_t _level = 0;
    bool _initialized = false;
    int32_t _updateCount = 0;
};

class TeamPlayerContext : public PlayerContext
{
public:
    using PlayerContext::PlayerContext;
};

class ScenarioPlayerContext : public PlayerContext
{
public:
    explicit ScenarioPlayerContext(std::shared_ptr<IngameEventManager> eventManager)
        : PlayerContext(std::move(eventManager), nullptr)
    {
    }
};
