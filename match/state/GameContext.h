#pragma once

#include "engine/reflect/Enum.h"
#include "model/records/EnemyInfomation.h"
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

public:
    // ---- Team modes ----

    // The context as that subclass (TeamGameContext, in match/state/TeamGameContext.h), or null.
    template <class T> [[nodiscard]] T* Casting() { return dynamic_cast<T*>(this); }
    template <class T> [[nodiscard]] const T* Casting() const { return dynamic_cast<const T*>(this); }

    // ---- Enemy knowledge, least form (the area block's full form takes its place) ----
    // The other players as last seen, by nickname.
    Varnholt::Model::AllEnemyInfomation allEnemyInfomation;
    // Files a known player's record and raises the enemy update.
    void EnemyFindUpdated(const Varnholt::Model::EnemyInfomation& info);
    // Raises the enemy update only.
    void EnemyUpdated();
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
