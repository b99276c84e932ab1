#pragma once

#include "engine/reflect/Enum.h"
#include "model/records/MatchStartRecords.h"
#include "model/records/PlayMode.h"

#include <cstdint>
#include <memory>

class IngameEventManager;

// What the player's match is doing at the moment; the actions read and move it.
VH_ENUM(IngameStatus, int32_t, None = 0, Idle = 1, Searching = 2, Battle = 3, FieldCasting = 4,
        WaitingResponse = 5)

// The match as a whole, built by the match root on its event bus.
class GameContext
{
public:
    // `data` is the start-of-match data; null for local scripted play.
    GameContext(std::shared_ptr<IngameEventManager> eventManager, const Varnholt::Model::MyInfoData* data);
    virtual ~GameContext() = default;

    IngameStatus gameStatus = IngameStatus::None;

    [[nodiscard]] PlayMode p_PlayMode() const { return _playMode; }
    [[nodiscard]] IngameEventManager& p_eventManager() const { return *_eventManager; }
    [[nodiscard]] const std::shared_ptr<IngameEventManager>& p_eventManagerPtr() const { return _eventManager; }

    // Refreshes the context from fresh server data (a rejoin).
    virtual void Update(const Varnholt::Model::MyInfoData& data);

protected:
    std::shared_ptr<IngameEventManager> _eventManager;
    PlayMode _playMode = PlayMode::NONE;
};

// The team modes' match.
class TeamGameContext : public GameContext
{
public:
    using GameContext::GameContext;
};

// Local scripted play: no server data.
class ScenarioGameContext : public GameContext
{
public:
    explicit ScenarioGameContext(std::shared_ptr<IngameEventManager> eventManager)
        : GameContext(std::move(eventManager), nullptr)
    {
    }
};
