#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/reflect/Enum.h"
#include "match/state/MapIconType.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MapRecords.h"
#include "model/records/MatchStartRecords.h"
#include "model/records/PlayMode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Varnholt::Model
{
struct ActionResult;
}

class IngameEventManager;
class ItemData;
class PlayerContext;

// What the player's match is doing at the moment; the actions read and move it.
VH_ENUM(IngameStatus, int32_t, None = 0, Idle = 1, Searching = 2, Battle = 3, FieldCasting = 4,
        WaitingResponse = 5)

// The match as a whole, apart from the player's own character: the play mode and map, the status
// that gates the player's actions, every area's restriction state and mini-map marks, night and
// the laboratory, and the other players as last seen. The match session feeds it and it raises
// the bus events that the panels follow; it decides nothing. Built by the match root on its event
// bus, before the player context. Main thread only.
class GameContext
{
public:
    static constexpr int32_t kLaboratory = 11;
    static constexpr int32_t kPowCamp = 23;
    // The remember box's size until the start data tells it.
    static constexpr int32_t kDefaultMemoryItemCount = 15;

    // `data` is the start-of-match data; null for local scripted play, which fills the areas and
    // players itself.
    GameContext(std::shared_ptr<IngameEventManager> eventManager, const Varnholt::Model::MyInfoData* data);
    virtual ~GameContext() = default;

    // The whole match state again from start data: the constructor's and a rejoin's. Solo
    // matches play the TARSK map and take night from the data.
    virtual void Update(const Varnholt::Model::MyInfoData& data);

    IngameStatus gameStatus = IngameStatus::None;
    // An observer watches this room; the run-away request is sent only then.
    bool ExistObserver = false;

    [[nodiscard]] PlayMode p_PlayMode() const { return _playMode; }
    [[nodiscard]] MapType GetMapType() const { return mapType; }
    [[nodiscard]] int32_t MaxMemoryItemCount() const { return maxMemoryItemCount; }
    [[nodiscard]] bool IsChatRestricted() const { return isChatRestricted; }
    [[nodiscard]] IngameEventManager& p_eventManager() const { return *_eventManager; }
    [[nodiscard]] const std::shared_ptr<IngameEventManager>& p_eventManagerPtr() const { return _eventManager; }

    // This context as the subclass T (TeamGameContext, in match/state/TeamGameContext.h), or null
    // with a warning: callers reach team operations through it only in team matches.
    template <class T> [[nodiscard]] T* Casting()
    {
        T* cast = dynamic_cast<T*>(this);
        if (cast == nullptr)
            LogCastingFailed(typeid(T));
        return cast;
    }
    template <class T> [[nodiscard]] const T* Casting() const { return const_cast<GameContext*>(this)->Casting<T>(); }

protected:
    // For subclasses that read the start data through their own Update.
    explicit GameContext(std::shared_ptr<IngameEventManager> eventManager);
    // The steps every Update shares; the subclasses differ in the map and in night.
    void ApplyStartData(const Varnholt::Model::MyInfoData& data, MapType map, bool night);
    // The player context of the match root that owns this context, or null (a context built
    // alone, or one whose root was replaced).
    [[nodiscard]] const PlayerContext* OwnPlayer() const;
    [[nodiscard]] std::string MyNickname() const;

    std::shared_ptr<IngameEventManager> _eventManager;
    PlayMode _playMode = PlayMode::NONE;
    int32_t maxMemoryItemCount = kDefaultMemoryItemCount;
    bool isChatRestricted = false;

private:
    static void LogCastingFailed(const std::type_info& type);

    // ---- Areas: restrictions, area effects, night and the laboratory ----
public:
    // One mini-map entry per area: its status, remaining restriction count and marks; plus the
    // radar flag.
    Varnholt::Model::FieldInformation fieldInformation;

    [[nodiscard]] bool IsNight() const { return isNight; }
    // Stores day or night and raises the day-and-night event.
    void SetNight(bool night);
    [[nodiscard]] bool IsOpenLab() const { return isOpenLab; }
    // Stores whether the laboratory is open and plays the laboratory announcement (1: closed,
    // 0: opened).
    void SetIsOpenLab(bool isOpen);

    // Clears both lists and marks every area of the map, and the POW camp, Normal with count 0.
    // Entries already there keep their marks.
    void ResetFieldInformation();
    // Takes the restriction state: the step, the lists that are given (a missing list keeps the
    // old one), raises the restricted-area event, re-marks every known area (Ban when restricted,
    // else PreBan when announced, else Normal, with its remaining count or 0) and raises the field
    // update.
    void SetFieldInfo(const std::optional<std::vector<int32_t>>& restricted,
                      const std::optional<std::vector<int32_t>>& willRestrict,
                      const engine::OrderedMap<int32_t, int32_t>& remainCounts, int32_t step);
    // One area's status, for scripted play; the server's matches never call it.
    virtual void SetFieldInfo(int32_t type, int32_t status);
    // Puts the area control effects (peace, no search, burning, octagon, filming) on the area's
    // entry; an unknown area is skipped with a warning.
    void SetFieldStatus(int32_t fieldType, const std::vector<Varnholt::Model::FieldStatusSet>& statuses);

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
    // The area has an entry with that status.
    [[nodiscard]] bool IsSameFieldStatus(int32_t area, Varnholt::Model::FieldStatus status) const;
    // How many areas are restricted (status Ban).
    [[nodiscard]] int32_t GetRestrictFieldCount() const;
    // Restricted for good (Ban with no restriction left). The reserved form answers for an area
    // announced with none left (PreBan, count 0): only such an area is about to be restricted for
    // good, which is what its warning tells the player. Both are false, with a log line, for an
    // area without an entry.
    [[nodiscard]] bool IsForeverRestriction(int32_t area) const;
    [[nodiscard]] bool IsReservedForeverRestriction(int32_t area) const;
    // The area's mini-map entry, or null; valid until an area is first marked.
    [[nodiscard]] const Varnholt::Model::MiniMapData* GetFieldData(int32_t area) const;
    // The entry of the player's own area, or null.
    [[nodiscard]] const Varnholt::Model::MiniMapData* GetCurrentFieldData() const;

    // ---- Where an item lies (the crafting navigator's questions), in the table's order ----

    // Every area of the map holding the item, with PreBan when announced, else Ban when
    // restricted, else Normal; none when the item lies nowhere.
    [[nodiscard]] std::optional<engine::OrderedMap<int32_t, Varnholt::Model::FieldStatus>>
    GetPlacedFields(MapType map, const ItemData& item) const;
    // The same over the areas not restricted; none when no such area remains.
    [[nodiscard]] std::optional<engine::OrderedMap<int32_t, Varnholt::Model::FieldStatus>>
    GetAcquirableAllFieldType(MapType map, const ItemData& item) const;
    // The first area holding the item that is not restricted; 0 when none.
    [[nodiscard]] int32_t GetAcquirableFieldType(MapType map, const ItemData& item) const;

protected:
    // The area part of Update.
    void InitField(const Varnholt::Model::MyInfoData& data);

    std::vector<int32_t> restrictedFieldTypes;
    std::vector<int32_t> reservedRestrictFieldTypes;
    int32_t restrictionFieldStep = 0;
    bool isNight = false;
    bool isOpenLab = false;
    MapType mapType = MapType::TARSK;

    // ---- The other players ----
public:
    // The other players (and the player's own record, in team matches) by nickname.
    Varnholt::Model::AllEnemyInfomation allEnemyInfomation;

    // Files every player of the start data: first a bare record of each (name and death only,
    // so that the lists can show them at once, with one enemy update), then the full records one
    // by one. Nothing without a list.
    void InitAllEnemy(const Varnholt::Model::MyInfoData& data);
    void InitAllEnemy(const std::vector<Varnholt::Model::EnemyInfomation>& records);
    // Files the record under its nickname (replacing an older one) and raises the enemy update.
    void EnemyFindUpdated(const Varnholt::Model::EnemyInfomation& record);
    // Files every record, then raises the enemy update once.
    virtual void EnemyUpdated(const std::vector<Varnholt::Model::EnemyInfomation>& records);
    // For each record of an already known nickname, files it keeping the old meeting time and
    // area; unknown nicknames are skipped. Raises the enemy update once.
    void EnemyUpdatedbyRecon(const std::vector<Varnholt::Model::EnemyInfomation>& records);
    // Marks the filed record dead and raises the enemy update; an unknown nickname is logged.
    void SetEnemyDie(std::string_view nickname);
    // The filed record, or null (valid until the next record is filed).
    [[nodiscard]] const Varnholt::Model::EnemyInfomation* GetEnemyInfomation(std::string_view nickname) const;
    // The living players last met in the area; none when there are none.
    [[nodiscard]] std::optional<std::vector<const Varnholt::Model::EnemyInfomation*>>
    GetEnemyInfosInField(int32_t area) const;
    // The filed record's mute flag; false for an empty or unknown name.
    [[nodiscard]] bool IsEnemyMute(std::string_view nickname) const;
    // Sets the skin of the filed record, filing a bare one (alive, level 0, met now) first when
    // there is none. An empty nickname files nothing.
    void SetEnemySkinType(std::string_view nickname, int32_t skin);
    // The filed record's skin; 0 for the player's own nickname and for an unknown one.
    [[nodiscard]] int32_t GetEnemySkinType(std::string_view nickname) const;
    // The filed players other than the player who are not marked dead.
    [[nodiscard]] int32_t GetAliveCount() const;
    // The player's own record as the others' lists show it; only team matches keep one.
    virtual void UpdateMe(const Varnholt::Model::FieldCharacter& me);

    // ---- Mini-map marks of the reveal skills ----
    //
    // The marks live in the areas' entries; positions in areas without an entry are skipped.
    // Hiding places, own dolls and team slayers last until RemoveMapskill, radar counts until
    // UseFieldRader without counts (both when the map closes); zone flags, monsters, team
    // monsters and artistic material until the next reveal of their kind; corpses and filming
    // states for the whole match.
public:
    // A location reply: each part that is present goes to its reveal below (the computer players
    // to the mini-map panel, when there is one); then the icon update is raised once.
    void UpdateEverythingLocations(const Varnholt::Model::EverythingLocation& locations);
    // Clears the four zone flags of every area and sets the flag of each (area, skill) pair whose
    // skill is a zone's; a missing list changes nothing.
    void EnablePublicIcon(const std::optional<std::vector<Varnholt::Model::FieldTypeStatus>>& marks);
    // Adds each corpse to its area's list unless it is there already.
    void EnableMinimapAzael(const engine::OrderedMap<int64_t, int32_t>& corpseToArea);
    // Adds each slayer to its area's list (a slayer seen twice is listed twice) and raises the
    // icon update, also for no slayers.
    void EnableMinimapAzaelTeam(const engine::OrderedMap<int64_t, int32_t>& userToArea);
    // Replaces every area's monster list with the monsters given.
    void EnableMinimapSuperEye(const engine::OrderedMap<int32_t, int32_t>& monsterToArea);
    // As EnableMinimapSuperEye, then raises the icon update and lets the mini-map panel grey the
    // monsters of areas not in `aliveList`.
    void EnableMonsterObserve(const engine::OrderedMap<int32_t, int32_t>& monsterToArea,
                              const std::vector<int32_t>& aliveList);
    // Replaces every area's team monster with the class given for it (the last class written
    // for an area stays).
    void ViewMonsterLocationByTeam(const engine::OrderedMap<int32_t, int32_t>& classToArea);
    // The radar: with counts, the radar flag is set and each named area takes its count (the
    // others keep theirs); without, the flag is cleared and every count goes back to 0. The
    // field update is raised either way.
    void UseFieldRader(const engine::OrderedMap<int32_t, int32_t>* areaToCount);
    void UseFieldRader(const engine::OrderedMap<int32_t, int32_t>& areaToCount) { UseFieldRader(&areaToCount); }
    // Each named area's filming state; without a map only an error is logged.
    void SetMinimapTimeTrail(const engine::OrderedMap<int32_t, Varnholt::Model::TimeTrailStatus>* trails);
    // SetMinimapTimeTrail, then the icon update.
    void UpdateTimeTrail(const engine::OrderedMap<int32_t, Varnholt::Model::TimeTrailStatus>* trails);
    // Replaces the artistic-material marks with the areas given.
    void EnableTorso(const std::vector<int32_t>& areas);
    // Marks the hiding places given (earlier ones stay).
    void EnableMinimapHideAndSeek(const std::vector<int32_t>& areas);
    // Marks the areas holding a doll the player installed; the others' dolls are not shown.
    void EnabledMinimapInstalledDoll(const engine::OrderedMap<int32_t, Varnholt::Model::InstalledDoll>& dolls);
    // Clears the hiding places, dolls and slayers of every area (the map closed).
    void RemoveMapskill();
    // Whether the entry shows a mark of that kind; false for the kinds never shown, and false
    // with an error for no entry.
    [[nodiscard]] bool IsEnableIcon(MapIconType type, const Varnholt::Model::MiniMapData* data) const;

private:
    // The codes of every area with an entry, in entry order; the reveals walk them and mark
    // through GetFieldData.
    [[nodiscard]] std::vector<int32_t> KnownAreas() const;
    Varnholt::Model::MiniMapData* MutableFieldData(int32_t area) { return fieldInformation.GetFieldData(area); }
};

// Local scripted play: no server data. A refresh from match information (the scripted load of a
// scene) overwrites the mode, map and restrictions the constructor sets.
class ScenarioGameContext : public GameContext
{
public:
    // The tutorial mode, no map yet, no players, and the areas reset; nothing is raised.
    explicit ScenarioGameContext(std::shared_ptr<IngameEventManager> eventManager);

    // Sets the status of one known area, for scripted play; an unknown area changes nothing.
    // Nothing is raised: the scenario redraws what it changes.
    void SetFieldInfo(int32_t type, int32_t status) override;
    using GameContext::SetFieldInfo;

    // The results a scenario reserved for its local fights; the last one is the top, taken by the
    // next fight.
    std::vector<std::shared_ptr<Varnholt::Model::ActionResult>> actionResultStack;
};
