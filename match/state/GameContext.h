#pragma once

#include "engine/reflect/Enum.h"
#include "engine/core/OrderedMap.h"
#include "model/records/MapRecords.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MatchStartRecords.h"
#include "model/records/PlayMode.h"

#include <cstdint>
#include <memory>
#include <vector>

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

    // ---- Scouting: what the mini-map shows of the objects in the match ----
public:
    // The last answer of each kind the server sent; a kind an answer leaves out keeps its data.
    struct MiniMapData
    {
        std::vector<Varnholt::Model::FieldTypeStatus> publicLocation;
        engine::OrderedMap<int64_t, int32_t> corpseLocation;
        engine::OrderedMap<int32_t, int32_t> monsterLocation;
        std::vector<Varnholt::Model::EnemyInfomation> aiLocations;
        engine::OrderedMap<int32_t, Varnholt::Model::TimeTrailStatus> timeTrails;
        engine::OrderedMap<int32_t, int32_t> characterCounts;
        engine::OrderedMap<int32_t, int32_t> monsterClassAndFieldType;
        std::vector<int32_t> artisticMaterial;
        std::vector<int32_t> hideAndSeekPlaces;
        engine::OrderedMap<int32_t, Varnholt::Model::InstalledDoll> installedDoll;
        engine::OrderedMap<int32_t, Varnholt::Model::InstalledRobot> installedRobots;
    };
    // Applies a location answer to the mini-map data and raises the field-icon update.
    void UpdateEverythingLocations(const Varnholt::Model::EverythingLocation& locations);
    // The radar: each area's player count; the radar is on from now and the field update raised.
    void UseFieldRader(const engine::OrderedMap<int32_t, int32_t>& areaToCount);
    [[nodiscard]] const MiniMapData& p_miniMap() const { return _miniMap; }
    [[nodiscard]] bool p_isRaderOn() const { return _isRaderOn; }
    [[nodiscard]] const engine::OrderedMap<int32_t, int32_t>& p_raderCounts() const { return _raderCounts; }

private:
    MiniMapData _miniMap;
    bool _isRaderOn = false;
    engine::OrderedMap<int32_t, int32_t> _raderCounts;

    // ---- Field skills: the mini-map's slayers ----
public:
    // Adds each user to that area's slayer list on the mini-map and raises the field-icon update.
    void EnableMinimapAzaelTeam(const engine::OrderedMap<int64_t, int32_t>& userToArea);
    // The sightings filed by EnemyFindUpdated, in the order they came.
    [[nodiscard]] const std::vector<Varnholt::Model::EnemyInfomation>& p_sightings() const { return _sightings; }
    // The slayers' user numbers of each area, in the order they were seen.
    [[nodiscard]] const engine::OrderedMap<int32_t, std::vector<int64_t>>& p_slayersByArea() const
    {
        return _slayersByArea;
    }

private:
    engine::OrderedMap<int32_t, std::vector<int64_t>> _slayersByArea;
    std::vector<Varnholt::Model::EnemyInfomation> _sightings;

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
