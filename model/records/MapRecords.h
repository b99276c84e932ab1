#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/FieldCharacter.h"
#include "model/records/FieldType.h"
#include "model/records/ItemKinds.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Varnholt::Model
{

// The records of the match map: which areas are restricted now or next, the statuses lying on
// areas, what the location request found, and the area notifications; with the mini-map state the
// game context keeps per area (FieldInformation, MiniMapData), which never travels. The skill and
// item rows they name are read by MapRecordsLookups. Main thread only.

// The restriction state of an area.
VH_ENUM(FieldStatus, int32_t, None = 0, Normal = 1, Ban = 2, PreBan = 3, ForeverBan = 4)

// The filming state of an area.
VH_ENUM(TimeTrailStatus, int32_t, NONE = 0, FILMING = 1, FILMING_READY = 2, FILMING_COMPLETE = 3)

// The kind of a status lying on an area.
VH_ENUM(QeFieldStatus, int32_t, NONE = 0, RESTRICT_AREA = 1, PEACE_ZONE = 2, SMOKE_SCREEN = 3,
        NO_SEARCH_ITEM = 4, BURN = 5, FILMING = 6, COMPLETE_FILIMING = 7, ADAPTATION = 8, OCTAGON = 9)

// The kind of thing the location request asks for.
VH_ENUM(VarietyLocation, int32_t, None = 0, InstalledRobot = 1, Corpse = 2, Monster = 3, PublicMark = 4,
        TimeTrail = 5, ArtisticMaterial = 6, AI = 10, Seeker = 12, Install_Doll = 13)

// A status lying on an area, named by the skill that carries it.
struct FieldStatusSet
{
    // Carried; the client does not read it.
    bool activeNow = false;
    QeFieldStatus fieldType = QeFieldStatus::NONE;
    int32_t skillId = 0;
    // Seconds.
    float duration = 0.0f;
    bool isShowSkillIcon = false;
};
VH_JSON_RECORD(FieldStatusSet, (activeNow), (fieldType, "ftp"), (skillId, "ski"), (duration, "tml"),
               (isShowSkillIcon, "isi"))
VH_JSON_RECORD_EXTERN(FieldStatusSet)

// The mini-map state of one area, made by the client.
struct MiniMapData
{
    static constexpr int32_t kPeaceZoneSkill = 13501;
    static constexpr int32_t kNoItemSearchSkill = 13502;
    static constexpr int32_t kBurnSkill = 13503;
    static constexpr int32_t kFilmingSkill = 13504;
    static constexpr int32_t kFilmingCompleteSkill = 13506;
    static constexpr int32_t kOctagonSkill = 13528;

    FieldStatus status = FieldStatus::None;
    int32_t userCount = 0;
    std::vector<int32_t> mob;
    int32_t mob_team = 0;
    bool seekPlace = false;
    bool peaceZone = false;
    bool noItemSearchZone = false;
    bool burnZone = false;
    bool octagon = false;
    bool dolls = false;
    std::vector<int64_t> corpse;
    // With status Ban, 0 means the area stays restricted for good. Not serialised.
    int32_t restrictionRemainCount = 0;
    TimeTrailStatus trailStatus = TimeTrailStatus::NONE;
    std::vector<int64_t> slayers;
    bool torsoPlace = false;

    MiniMapData() = default;
    MiniMapData(FieldStatus status_, int32_t remainCount)
        : status(status_), restrictionRemainCount(remainCount)
    {
    }

    void SetRestrictionRemianCount(int32_t count) { restrictionRemainCount = count; }
    bool IsForeverRestriction() const { return status == FieldStatus::Ban && restrictionRemainCount == 0; }
    bool IsReservedForeverRestriction() const
    {
        return status == FieldStatus::PreBan && restrictionRemainCount == 0;
    }
    // Sets the mark of the status's skill (peace zone, no item search, burning, filming, filming
    // complete, octagon); any other skill changes nothing. Marks are never cleared here.
    void InitFieldStatusSet(const FieldStatusSet& fieldStatus);
    // Nothing to draw on the area beyond its player count.
    bool IsEmpty() const;
};
VH_JSON_RECORD(MiniMapData, (status), (userCount), (mob), (mob_team), (seekPlace), (peaceZone),
               (noItemSearchZone), (burnZone), (octagon), (dolls), (corpse), (trailStatus), (slayers),
               (torsoPlace))
VH_JSON_RECORD_EXTERN(MiniMapData)

// The mini-map state of every area the game context has heard of. Client-side, never serialised.
class FieldInformation
{
public:
    const engine::OrderedMap<int32_t, MiniMapData>& fieldInfos() const { return fieldInfomations; }
    int32_t remainSec() const { return remainSecond; }
    bool isRader() const { return useRader; }
    void UseRader(bool enabled) { useRader = enabled; }

    // A new entry for an area not seen yet; otherwise the entry's status and remaining count change
    // and its marks stay.
    void SetFieldInfo(int32_t area, FieldStatus status, int32_t remainCount);
    // The entry, or null; valid until the next SetFieldInfo.
    MiniMapData* GetFieldData(int32_t area);
    const MiniMapData* GetFieldData(int32_t area) const;
    // False, with a log line, for an area without an entry.
    bool IsForeverRestriction(int32_t area) const;
    bool IsReservedForeverRestriction(int32_t area) const;

private:
    engine::OrderedMap<int32_t, MiniMapData> fieldInfomations;
    int32_t remainSecond = 180;
    bool useRader = false;
};

// The body of the area-status notifications ("fieldControlActivated", "fieldControlDeactivated").
struct FieldStatusNoti
{
    int32_t fieldType = 0;
    std::optional<FieldStatusSet> fieldStatusSet;

    FieldStatusNoti() = default;
    // The status on the area the player stands in (the match contexts' current area).
    explicit FieldStatusNoti(const FieldStatusSet& status);
};
VH_JSON_RECORD(FieldStatusNoti, (fieldType), (fieldStatusSet))
VH_JSON_RECORD_EXTERN(FieldStatusNoti)

// A public mark on an area.
struct FieldTypeStatus
{
    int32_t fieldType = 0;
    int32_t skillId = 0;
};
VH_JSON_RECORD(FieldTypeStatus, (fieldType, "ftp"), (skillId, "ski"))
VH_JSON_RECORD_EXTERN(FieldTypeStatus)

// The body of the restriction and hacking notifications ("restrictField", "hacked").
struct RestrictFieldInfo
{
    std::optional<std::vector<int32_t>> restrictedFieldTypes;
    std::optional<std::vector<int32_t>> willRestrictFieldTypes;
    // Area -> restriction steps left before it reopens.
    engine::OrderedMap<int32_t, int32_t> remainRestrictionCounts;
    // Carried; the client does not read them.
    int32_t randomBoxField = 0;
    std::optional<int32_t> wicklineField;
    int32_t fieldRestrictRemainSec = 0;
    // The step just applied; the announcement counts from step 2 as the first.
    int32_t restrictionFieldStep = 0;
    std::optional<CharacterAbility> characterAbility;
    std::optional<CharacterStatUpdate> characterStatUpdate;
    bool isNight = false;
    // The weapon type whose familiarity changed; NONE when none did.
    QeE_WEAPON_TYPE weaponType = QeE_WEAPON_TYPE::NONE;
    // Carried; the client does not read it.
    float weaponIncreaseValue = 0.0f;
    float weaponValue = 0.0f;
    float characterOffence = 0.0f;
    float characterDefence = 0.0f;
};
VH_JSON_RECORD(RestrictFieldInfo, (restrictedFieldTypes), (willRestrictFieldTypes), (remainRestrictionCounts),
               (randomBoxField), (wicklineField), (fieldRestrictRemainSec), (restrictionFieldStep),
               (characterAbility), (characterStatUpdate), (isNight), (weaponType), (weaponIncreaseValue),
               (weaponValue), (characterOffence), (characterDefence))
VH_JSON_RECORD_EXTERN(RestrictFieldInfo)

// A trap set in an area.
struct InstalledTrap
{
    std::string installerNickname;
    // The trap's item code.
    int32_t trap = 0;
    int32_t installerSkinType = 0;
};
VH_JSON_RECORD(InstalledTrap, (installerNickname, "isn"), (trap, "trp"), (installerSkinType, "ist"))
VH_JSON_RECORD_EXTERN(InstalledTrap)

struct InstalledRobot
{
    std::string installerNickname;
};
VH_JSON_RECORD(InstalledRobot, (installerNickname, "isn"))
VH_JSON_RECORD_EXTERN(InstalledRobot)

struct InstalledDoll
{
    std::string installerNickname;
};
VH_JSON_RECORD(InstalledDoll, (installerNickname, "isn"))
VH_JSON_RECORD_EXTERN(InstalledDoll)

// The reply to the location request.
struct EverythingLocation
{
    std::optional<FieldCharacter> fieldCharacter;
    int64_t restrictRemainSec = 0;
    FieldType meLocation = FieldType::NONE;
    // Animal key -> area.
    engine::OrderedMap<int32_t, int32_t> monsterLocation;
    // Corpse key -> area.
    engine::OrderedMap<int64_t, int32_t> corpseLocation;
    engine::OrderedMap<int32_t, InstalledRobot> installedRobots;
    std::optional<std::vector<FieldTypeStatus>> publicLocation;
    // Area -> player count (radar).
    engine::OrderedMap<int32_t, int32_t> fieldTypeAndCharacterCount;
    // Computer-controlled players shown on the mini-map.
    std::optional<std::vector<EnemyInfomation>> enemyInformations;
    engine::OrderedMap<int32_t, TimeTrailStatus> fieldTypeAndTimeTrailStatus;
    // Areas with the torso mark.
    std::optional<std::vector<int32_t>> artisticMaterial;
    std::optional<std::vector<int32_t>> hideAndSeekPlaces;
    engine::OrderedMap<int32_t, InstalledDoll> installedDoll;
    // Animal class -> area, for team views.
    engine::OrderedMap<int32_t, int32_t> monsterClassAndFieldType;
};
VH_JSON_RECORD(EverythingLocation, (fieldCharacter), (restrictRemainSec), (meLocation), (monsterLocation),
               (corpseLocation), (installedRobots), (publicLocation), (fieldTypeAndCharacterCount),
               (enemyInformations), (fieldTypeAndTimeTrailStatus), (artisticMaterial), (hideAndSeekPlaces),
               (installedDoll), (monsterClassAndFieldType))
VH_JSON_RECORD_EXTERN(EverythingLocation)

// The body of the noise, scream and gunshot notifications: the area the sound came from.
struct NoticeSound
{
    int32_t fieldType = 0;
};
VH_JSON_RECORD(NoticeSound, (fieldType))
VH_JSON_RECORD_EXTERN(NoticeSound)

// A trap went off on the player.
struct TrapBombNoti
{
    int32_t fieldType = 0;
    float damage = 0.0f;
    int32_t trap = 0;
    HealthStatus healthStatus = HealthStatus::NONE;
};
VH_JSON_RECORD(TrapBombNoti, (fieldType), (damage), (trap), (healthStatus))
VH_JSON_RECORD_EXTERN(TrapBombNoti)

// No path of the client decodes it; kept for the protocol's completeness.
struct DisappearedSupplyItemResult
{
    int32_t fieldType = 0;
};
VH_JSON_RECORD(DisappearedSupplyItemResult, (fieldType))
VH_JSON_RECORD_EXTERN(DisappearedSupplyItemResult)

// The reply to the staying-too-long check.
struct CheckNoMoveResult
{
    int32_t remainCount = 0;
};
VH_JSON_RECORD(CheckNoMoveResult, (remainCount))
VH_JSON_RECORD_EXTERN(CheckNoMoveResult)

} // namespace Varnholt::Model
