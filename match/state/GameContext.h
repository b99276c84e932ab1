#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/reflect/Enum.h"
#include "engine/core/OrderedMap.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MapRecords.h"
#include "model/records/MatchStartRecords.h"
#include "model/records/PlayMode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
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

    // ---- Area: restrictions, night, the laboratory and what the player knows of the others ----
public:
    static constexpr int32_t kLaboratory = 11;
    static constexpr int32_t kPowCamp = 23;

    // The other players (and the player's own record) by nickname.
    Varnholt::Model::AllEnemyInfomation allEnemyInfomation;
    // One mini-map entry per area: its status and remaining restriction count.
    Varnholt::Model::FieldInformation fieldInformation;

    [[nodiscard]] bool IsNight() const { return isNight; }
    // Stores day or night and raises the day-and-night event.
    void SetNight(bool night);
    // Solo matches play on TARSK, the team modes on ROVEV.
    [[nodiscard]] MapType GetMapType() const { return mapType; }

    // Takes the restriction state: the step, the lists that are given (a missing list keeps the
    // old one), raises the restricted-area event, re-marks every known area (Ban when restricted,
    // else PreBan when announced, else Normal, with its remaining count or 0) and raises the field
    // update.
    void SetFieldInfo(const std::optional<std::vector<int32_t>>& restricted,
                      const std::optional<std::vector<int32_t>>& willRestrict,
                      const engine::OrderedMap<int32_t, int32_t>& remainCounts, int32_t step);
    // Clears both lists and marks every area of the map, and the POW camp, Normal with count 0.
    void ResetFieldInformation();
    [[nodiscard]] int32_t GetRestrictionFieldStep() const { return restrictionFieldStep; }
    // The step from which restricted areas no longer reopen: 4 on ROVEV, else 6.
    [[nodiscard]] int32_t GetReopenFieldStep() const;
    // Seconds of the current restriction step for the play mode; 120 when the table lacks it.
    [[nodiscard]] int32_t GetRestrictFieldDuration() const;
    [[nodiscard]] bool IsRestrictedField(int32_t area) const;
    // The area is announced for the next restriction.
    [[nodiscard]] bool IsWarningField(int32_t area) const;
    [[nodiscard]] const std::vector<int32_t>& GetRestrictedFieldTypes() const { return restrictedFieldTypes; }
    [[nodiscard]] const std::vector<int32_t>& GetWarningFieldTypes() const { return reservedRestrictFieldTypes; }
    // Restricted for good (Ban with no restriction left), and announced to be so (PreBan with
    // none left); false with a warning for an area without an entry.
    [[nodiscard]] bool IsForeverRestriction(int32_t area) const;
    [[nodiscard]] bool IsReservedForeverRestriction(int32_t area) const;
    // The area's mini-map entry, or null; valid until areas are marked again.
    [[nodiscard]] const Varnholt::Model::MiniMapData* GetFieldData(int32_t area) const;

    [[nodiscard]] bool IsOpenLab() const { return isOpenLab; }
    // Stores whether the laboratory is open and plays the laboratory announcement (1: closed,
    // 0: opened).
    void SetIsOpenLab(bool isOpen);

    // Files the record under its nickname (replacing an older one) and raises the enemy update.
    void EnemyFindUpdated(const Varnholt::Model::EnemyInfomation& record);
    // Raises the enemy update after records were changed in place.
    void EnemyUpdated();
    // For each record of an already known nickname, files it keeping the old meeting time and
    // area; unknown nicknames are skipped. Raises the enemy update once.
    void EnemyUpdatedbyRecon(const std::vector<Varnholt::Model::EnemyInfomation>& records);
    // The filed record, or null (valid until the next record is filed).
    [[nodiscard]] const Varnholt::Model::EnemyInfomation* GetEnemyInfomation(std::string_view nickname) const;
    // Marks the filed record dead and raises the enemy update; an unknown nickname is logged.
    void SetEnemyDie(std::string_view nickname);
    // The filed players other than the player who are not marked dead.
    [[nodiscard]] int32_t GetAliveCount() const;

protected:
    // The area and enemy state from start-of-match data (the constructor and Update).
    void InitAreaFromStartData(const Varnholt::Model::MyInfoData& data);

    std::vector<int32_t> restrictedFieldTypes;
    std::vector<int32_t> reservedRestrictFieldTypes;
    int32_t restrictionFieldStep = 0;
    bool isNight = false;
    bool isOpenLab = false;
    MapType mapType = MapType::TARSK;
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
