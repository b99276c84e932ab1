/*
 * Declares plain value records for match traffic, each paired with a field list that drives its
 * JSON form. Field defaults stand until decoding or client code sets a value; the few methods here
 * only compare fields or give one a clearer name. Shared types such as FieldCharacter,
 * EnemyInfomation and TeamPlayer carry the larger state, inside optionals that must be tested
 * before use. A struct and its list have to change together, since a field left out of the list
 * does not travel, and a field listed without a key uses its own name as the key.
 */
#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"
#include "model/records/Character.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchEnums.h"
#include "model/records/TeamPlayer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Varnholt::Model
{

// The small records of the match socket: the notifications of team modes, of revival, of the
// player's own skills and effects, and the replies to a few actions. They travel under their field
// names, except where a record says otherwise. Main thread only.

// The kind of a team alert (6 and the values between 21 and 40 are not used).
VH_ENUM(TeamAlertType, int32_t, None = 0, Enemy = 1, Monster = 2, RunAway = 3, Help = 4, Attack = 5,
        Disperse = 7, PressOn = 8, FallowMe = 9, OK = 10, MadeItem = 11, KIll_Monster = 12, Kill_Player = 13,
        Installed_Trap = 14, Damaged = 15, CorpseItem = 16, RequestItem = 17, Assist = 18, GetBuff = 19,
        UsePotentialSkill = 20, DeadTeamPlayer = 21, ReviveStart = 30, SkillUse = 40)

// ---- Team modes ----

// "alertTeam".
struct AlertTeamNoti
{
    // A TeamAlertType number.
    int32_t alertType = 0;
    // Alerts identify the member by nickname, the same key the team game context uses for its
    // TeamPlayer entries; no user number comes with them.
    std::string nickName;
    int32_t activeSkinType = 0;
    int32_t fieldType = 0;
    // The two options are generic slots, one number and one text, so they can be read only
    // together with `alertType`.
    int32_t option1 = 0;
    std::string option2;
};
VH_JSON_RECORD(AlertTeamNoti, (alertType), (nickName), (activeSkinType), (fieldType), (option1), (option2))
VH_JSON_RECORD_EXTERN(AlertTeamNoti)

// "appearNewSlayer".
struct AppearNewSlayerNoti
{
    std::string newSlayerNickName;
};
VH_JSON_RECORD(AppearNewSlayerNoti, (newSlayerNickName))
VH_JSON_RECORD_EXTERN(AppearNewSlayerNoti)

// "disappearSlayers".
struct DisappearSlayerNoti
{
    // One name per message, although the event's name is plural.
    std::string disableSlayerNickName;
};
VH_JSON_RECORD(DisappearSlayerNoti, (disableSlayerNickName))
VH_JSON_RECORD_EXTERN(DisappearSlayerNoti)

// The reply to changing team in a room.
struct ChangeTeamResult
{
    // Being an optional list, it can tell "no list sent" from "a list with nobody in it"; test it
    // before reading.
    std::optional<std::vector<Character>> characters;
    // The observer is kept apart from `characters`. An empty name and number 0 are the state
    // before anything is filled in.
    std::string observerNickName;
    int64_t observerUserNum = 0;
};
VH_JSON_RECORD(ChangeTeamResult, (characters), (observerNickName), (observerUserNum))
VH_JSON_RECORD_EXTERN(ChangeTeamResult)

// "changeTeamUser".
struct ChangeTeamUserNoti
{
    std::optional<std::vector<Character>> characters;
};
VH_JSON_RECORD(ChangeTeamUserNoti, (characters))
VH_JSON_RECORD_EXTERN(ChangeTeamUserNoti)

// "changedTeamCharacter".
struct ChangedTeamCharacterNoti
{
    // Names the member whose choice changed. The class, skin and grade below are plain numbers, so
    // a value unknown to the client's enums can still be held.
    int64_t userNumber = 0;
    int32_t characterClass = 0;
    int32_t skinType = 0;
    int32_t grade = 0;
    int32_t potentialSkillId = 0;
    bool isActiveLive2d = false;
    // Optional, so a message without perks differs from one with an empty perk list.
    std::optional<std::vector<int32_t>> perkList;
};
VH_JSON_RECORD(ChangedTeamCharacterNoti, (userNumber), (characterClass), (skinType), (grade),
               (potentialSkillId), (isActiveLive2d), (perkList))
VH_JSON_RECORD_EXTERN(ChangedTeamCharacterNoti)

// "damagedTeamPlayer".
struct DamagedTeamPlayerNoti
{
    std::string attackerNickName;
    int32_t attackTeamNumber = 0;
    // A list, so one message can carry several amounts; 12.5 and 8.0 stay two entries and are not
    // summed here.
    std::optional<std::vector<float>> damages;
    // The hurt team member.
    std::optional<EnemyInfomation> enemyInformation;

    // Gives the generically named field its meaning in this message. It returns a reference into
    // the record, not a copy, so the result must not outlive the notification, and it may hold no
    // value.
    const std::optional<EnemyInfomation>& damagedTeamPlayer() const { return enemyInformation; }
};
VH_JSON_RECORD(DamagedTeamPlayerNoti, (attackerNickName), (attackTeamNumber), (damages), (enemyInformation))
VH_JSON_RECORD_EXTERN(DamagedTeamPlayerNoti)

// "updateTeamEquipments".
struct UpdateTeamEquipmentsNoti
{
    // The key for finding the team-mate; unlike the ready and character changes, this message has
    // no user number.
    std::string nickName;
    std::optional<Equipments> equipments;
    int32_t weaponType = 0;
    // Held as the enum here, while VeteranNoti carries its grade as a plain number.
    VeteranGrade veteranGrade = VeteranGrade::NONE;
};
VH_JSON_RECORD(UpdateTeamEquipmentsNoti, (nickName), (equipments), (weaponType), (veteranGrade))
VH_JSON_RECORD_EXTERN(UpdateTeamEquipmentsNoti)

// "updateTeamExp".
struct UpdateTeamExpNoti
{
    // The single character and the team list are separate optionals, so either can be present
    // without the other.
    std::optional<FieldCharacter> fieldCharacter;
    std::optional<std::vector<TeamPlayer>> teamPlayers;
};
VH_JSON_RECORD(UpdateTeamExpNoti, (fieldCharacter), (teamPlayers))
VH_JSON_RECORD_EXTERN(UpdateTeamExpNoti)

// "infraredDetectPlaces": the areas where infrared detection found players.
struct UpdateTeamInfraredDetectNoti
{
    // Area numbers only: the message does not say who or how many were found in each.
    std::optional<std::vector<int32_t>> infraredDetectPlaces;
};
VH_JSON_RECORD(UpdateTeamInfraredDetectNoti, (infraredDetectPlaces))
VH_JSON_RECORD_EXTERN(UpdateTeamInfraredDetectNoti)

// "updateTeamInventory".
struct UpdateTeamInventoryResultNoti
{
    std::optional<TeamInventory> teamInventory;
};
VH_JSON_RECORD(UpdateTeamInventoryResultNoti, (teamInventory))
VH_JSON_RECORD_EXTERN(UpdateTeamInventoryResultNoti)

// "updateTeamPlayer".
struct UpdateTeamPlayerNoti
{
    // Whole TeamPlayer records, not changes to single fields, under the same key as the list in
    // UpdateTeamExpNoti.
    std::optional<std::vector<TeamPlayer>> teamPlayers;
};
VH_JSON_RECORD(UpdateTeamPlayerNoti, (teamPlayers))
VH_JSON_RECORD_EXTERN(UpdateTeamPlayerNoti)

// "updateTeamReady".
struct UpdateTeamReadyNoti
{
    // Members are matched by number here, not by nickname as in the equipment update.
    int64_t userNumber = 0;
    bool isReady = false;
};
VH_JSON_RECORD(UpdateTeamReadyNoti, (userNumber), (isReady))
VH_JSON_RECORD_EXTERN(UpdateTeamReadyNoti)

// "updateTeamScore".
struct UpdateTeamScoreNoti
{
    int32_t scoreRed = 0;
    int32_t scoreBlue = 0;
};
VH_JSON_RECORD(UpdateTeamScoreNoti, (scoreRed), (scoreBlue))
VH_JSON_RECORD_EXTERN(UpdateTeamScoreNoti)

// "winTeam".
struct WinTeamNoti
{
    int32_t winTeamNumber = 0;
    // The result brings both scores itself, so showing it does not depend on an earlier
    // UpdateTeamScoreNoti.
    int32_t scoreRed = 0;
    int32_t scoreBlue = 0;
};
VH_JSON_RECORD(WinTeamNoti, (winTeamNumber), (scoreRed), (scoreBlue))
VH_JSON_RECORD_EXTERN(WinTeamNoti)

// One line of the alert views of team modes; made by the client, never received.
struct TeamPlayerLog
{
    TeamAlertType alertType = TeamAlertType::None;
    std::string desc;
    std::string nickName;
    // The spelling is also the JSON key, as the field is listed without one; renaming it changes
    // the written form.
    int32_t actvieSkinType = 0;
    int32_t fieldType = 0;

    bool IsSameAlert(TeamAlertType type, std::string_view nickname) const
    {
        // Only kind and sender count; text, skin and area are ignored. Two Help alerts from "Ann"
        // in areas 3 and 5 are the same alert, while Help and Attack from "Ann" are not. The names
        // must match exactly, including case.
        return alertType == type && nickName == nickname;
    }
};
VH_JSON_RECORD(TeamPlayerLog, (alertType), (desc), (nickName), (actvieSkinType), (fieldType))
VH_JSON_RECORD_EXTERN(TeamPlayerLog)

// No path of the client decodes the next two.
struct ReviveProgressNoti
{
    int32_t helperUserNumber = 0;
    int32_t deaderUserNumber = 0;
    int32_t progress = 0;
};
VH_JSON_RECORD(ReviveProgressNoti, (helperUserNumber), (deaderUserNumber), (progress))
VH_JSON_RECORD_EXTERN(ReviveProgressNoti)

struct TeamLoseNoti
{
    int32_t teamNumber = 0;
    int32_t aliveTeamCount = 0;
};
VH_JSON_RECORD(TeamLoseNoti, (teamNumber), (aliveTeamCount))
VH_JSON_RECORD_EXTERN(TeamLoseNoti)

// ---- Revival ----

// "revive": the player was revived.
struct ReviveNoti
{
    std::optional<FieldCharacter> me;
    std::string helperNickName;
    int32_t fieldType = 0;
    // Areas already closed and areas about to close are separate lists. Each may be absent, which
    // is not the same as empty.
    std::optional<std::vector<int32_t>> restrictedFieldTypes;
    std::optional<std::vector<int32_t>> willRestrictFieldTypes;
    // Not optional, unlike the two lists above, so an absent map cannot be told from an empty one.
    engine::OrderedMap<int32_t, int32_t> remainRestrictionCounts;
    int32_t fieldRestrictRemainSec = 0;
    bool isNight = false;
    int32_t restrictionFieldStep = 0;
    // Seconds of the revival effect.
    float reviveTime = 0.0f;
    // Effects that come with the revival. The practice reply has no such list, and neither a
    // helper nor a revival time.
    std::optional<std::vector<StatusEffect>> skillEffects;
};
VH_JSON_RECORD(ReviveNoti, (me), (helperNickName), (fieldType), (restrictedFieldTypes),
               (willRestrictFieldTypes), (remainRestrictionCounts), (fieldRestrictRemainSec), (isNight),
               (restrictionFieldStep), (reviveTime), (skillEffects))
VH_JSON_RECORD_EXTERN(ReviveNoti)

// "reviveTeamPlayer".
struct ReviveTeamPlayerNoti
{
    std::optional<EnemyInfomation> enemyInformation;
    int32_t teamNumber = 0;

    // Names the revived member, as damagedTeamPlayer() does for the hurt one. The reference points
    // into this record and may hold no value.
    const std::optional<EnemyInfomation>& revivePlayer() const { return enemyInformation; }
};
VH_JSON_RECORD(ReviveTeamPlayerNoti, (enemyInformation), (teamNumber))
VH_JSON_RECORD_EXTERN(ReviveTeamPlayerNoti)

// The reply to reviving a team member.
struct ReviveTeamPlayerReusult
{
    // Starts false, so the revival counts as failed until a decoded value says otherwise.
    bool isSuccess = false;
};
VH_JSON_RECORD(ReviveTeamPlayerReusult, (isSuccess))
VH_JSON_RECORD_EXTERN(ReviveTeamPlayerReusult)

// The reply to the practice-mode revival.
struct ReviveForPracticeResult
{
    std::optional<FieldCharacter> me;
    int32_t fieldType = 0;
    // The area fields from here down to `restrictionFieldStep` repeat those of ReviveNoti, with
    // the same names and types. A change to one set usually belongs in the other as well.
    std::optional<std::vector<int32_t>> restrictedFieldTypes;
    std::optional<std::vector<int32_t>> willRestrictFieldTypes;
    engine::OrderedMap<int32_t, int32_t> remainRestrictionCounts;
    int32_t fieldRestrictRemainSec = 0;
    bool isNight = false;
    int32_t restrictionFieldStep = 0;
};
VH_JSON_RECORD(ReviveForPracticeResult, (me), (fieldType), (restrictedFieldTypes), (willRestrictFieldTypes),
               (remainRestrictionCounts), (fieldRestrictRemainSec), (isNight), (restrictionFieldStep))
VH_JSON_RECORD_EXTERN(ReviveForPracticeResult)

// ---- Skills and effects ----

// "specialtyActivated" and "specialtyUpdated".
struct SkillStatusNoti
{
    // Optional, so item 0 can be told from no item at all.
    std::optional<int32_t> item;
    // One enemy and a list of enemies travel under different keys, so a reader has to look at
    // both.
    std::optional<EnemyInfomation> enemyInformation;
    std::optional<std::vector<EnemyInfomation>> enemyInformations;
    std::optional<SkillStatus> skillStatus;
    std::optional<FieldItem> resultItem;
    int32_t resultItemAddCount = 0;
};
VH_JSON_RECORD(SkillStatusNoti, (item), (enemyInformation), (enemyInformations), (skillStatus), (resultItem),
               (resultItemAddCount))
VH_JSON_RECORD_EXTERN(SkillStatusNoti)

// "specialtyDeactivated".
struct DeactivatedSkillResult
{
    std::optional<SkillStatus> skillStatus;
    // Stands outside the optional status, so the ended skill can still be identified when no
    // status came.
    int32_t skillId = 0;
};
VH_JSON_RECORD(DeactivatedSkillResult, (skillStatus), (skillId))
VH_JSON_RECORD_EXTERN(DeactivatedSkillResult)

// The reply to ending a skill's duration.
struct FinishSkillDuration
{
    std::optional<FieldCharacter> me;
    std::optional<SkillStatus> skillStatus;
};
VH_JSON_RECORD(FinishSkillDuration, (me), (skillStatus))
VH_JSON_RECORD_EXTERN(FinishSkillDuration)

// "statusEffectActivated" and "statusEffectUpdated".
struct StatusEffectStatus
{
    std::optional<StatusEffect> statusEffect;
};
// The key given equals the field's name, so the wire form is that of a plain `(statusEffect)`;
// with the key spelled out, renaming the field would leave the wire unchanged.
VH_JSON_RECORD(StatusEffectStatus, (statusEffect, "statusEffect"))
VH_JSON_RECORD_EXTERN(StatusEffectStatus)

// "statusEffectDeactivated".
struct DeactivateStatusEffect
{
    // Only the number arrives, not the effect, so whoever keeps the active effects must find the
    // entry to remove by it.
    int32_t skillId = 0;
};
VH_JSON_RECORD(DeactivateStatusEffect, (skillId))
VH_JSON_RECORD_EXTERN(DeactivateStatusEffect)

// "statUpdated".
struct BuffStatNoti
{
    int32_t totalAttackPoint = 0;
    int32_t totalDefencePoint = 0;
    int32_t maxStamina = 0;
    int32_t maxHealth = 0;
};
VH_JSON_RECORD(BuffStatNoti, (totalAttackPoint), (totalDefencePoint), (maxStamina), (maxHealth))
VH_JSON_RECORD_EXTERN(BuffStatNoti)

// "characterAbilityUpdated"; its keys differ from the field names.
struct CharacterAbilityUpdated
{
    // The two parts are independent optionals; test each one, as the presence of one says nothing
    // about the other.
    std::optional<CharacterAbility> characterAbility;
    std::optional<CharacterStatUpdate> characterStatUpdate;
};
// The quoted keys are the wire contract: a field may be renamed, but its key must stay as the
// server sends it.
VH_JSON_RECORD(CharacterAbilityUpdated, (characterAbility, "setCharacterAbility"),
               (characterStatUpdate, "setCharacterStatUpdate"))
VH_JSON_RECORD_EXTERN(CharacterAbilityUpdated)

// "forceChangeStance".
struct ChangeStanceNoti
{
    CharacterStance stance = CharacterStance::NONE;
};
VH_JSON_RECORD(ChangeStanceNoti, (stance))
VH_JSON_RECORD_EXTERN(ChangeStanceNoti)

// "veteranUpdated".
struct VeteranNoti
{
    int32_t weaponType = 0;
    // A VeteranGrade number.
    int32_t veteranGrade = 0;
};
VH_JSON_RECORD(VeteranNoti, (weaponType), (veteranGrade))
VH_JSON_RECORD_EXTERN(VeteranNoti)

// No path of the client decodes the next four.
struct SkillEffectResult
{
    // 0 means no skill; skillData() then gives null.
    int32_t specialty = 0;
    // skillData() does not look at this number, only at `specialty`.
    int32_t itemSpecialty = 0;
    float plusDamageValue = 0.0f;
    float minusDamageValue = 0.0f;
    float minusStaminaValue = 0.0f;
    float plusHealthValue = 0.0f;
    int32_t plusItemType = 0;
    int32_t plusItemQuantity = 0;
    float plusStatAttackValue = 0.0f;
    float plusStatDefenseValue = 0.0f;
};
VH_JSON_RECORD(SkillEffectResult, (specialty, "csp"), (itemSpecialty, "isp"), (plusDamageValue, "pdv"),
               (minusDamageValue, "mdv"), (minusStaminaValue, "msv"), (plusHealthValue, "phv"),
               (plusItemType, "pit"), (plusItemQuantity, "piq"), (plusStatAttackValue, "psa"),
               (plusStatDefenseValue, "psd"))
VH_JSON_RECORD_EXTERN(SkillEffectResult)

struct StartResetResult
{
    float incrPerTime = 0.0f;
    float needTime = 0.0f;
    // Not serialised.
    std::optional<FieldCharacter> me;
};
// `me` is not in this list, so it stays without a value after decoding unless other code sets it,
// and writing the record drops it.
VH_JSON_RECORD(StartResetResult, (incrPerTime), (needTime))
VH_JSON_RECORD_EXTERN(StartResetResult)

struct HotComboResult
{
    int32_t stack = 0;
};
VH_JSON_RECORD(HotComboResult, (stack))
VH_JSON_RECORD_EXTERN(HotComboResult)

struct RefreshStatus
{
    float CharacterOffence = 0.0f;
    float CharacterDefence = 0.0f;
};
// With explicit short keys, the capitalised field names never reach the wire.
VH_JSON_RECORD(RefreshStatus, (CharacterOffence, "cto"), (CharacterDefence, "ctd"))
VH_JSON_RECORD_EXTERN(RefreshStatus)

// ---- Replies to other actions ----

// Starting a rest, and asking for rest data.
struct RestResult
{
    float healthTic = 0.0f;
    float staminaTic = 0.0f;
    float cureTime = 0.0f;
    // Carried; the client does not read them.
    int32_t restType = 0;
    std::string targetName;
};
VH_JSON_RECORD(RestResult, (healthTic), (staminaTic), (cureTime), (restType), (targetName))
VH_JSON_RECORD_EXTERN(RestResult)

// Checking (possible) and performing (happened) an item evolution.
struct EvolutionFieldItemResult
{
    // The same true means "can evolve" after a check and "has evolved" after performing, and
    // nothing in the record says which. The caller must know the request it answers.
    bool isEvolution = false;
    std::optional<FieldCharacter> me;
};
VH_JSON_RECORD(EvolutionFieldItemResult, (isEvolution), (me))
VH_JSON_RECORD_EXTERN(EvolutionFieldItemResult)

struct UseItemForSkillResult
{
    // Optional and separate from the flag below, so a true `upgradeEquipment` does not promise a
    // character here.
    std::optional<FieldCharacter> me;
    bool upgradeEquipment = false;
};
VH_JSON_RECORD(UseItemForSkillResult, (me), (upgradeEquipment))
VH_JSON_RECORD_EXTERN(UseItemForSkillResult)

struct SelectRobotFieldResult
{
    std::optional<FieldCharacter> me;
};
VH_JSON_RECORD(SelectRobotFieldResult, (me))
VH_JSON_RECORD_EXTERN(SelectRobotFieldResult)

// "fishingSuccess".
struct FishingResult
{
    // A plain number, so an absent item and item 0 look alike, unlike the optional `item` of
    // SkillStatusNoti.
    int32_t item = 0;
};
VH_JSON_RECORD(FishingResult, (item))
VH_JSON_RECORD_EXTERN(FishingResult)

// "timeTrailExp": experience gained by filming.
struct TimeTrailResult
{
    // A float like TeamPlayer's `exp`, so fractions of a point are kept; storing 0.5 in an integer
    // would lose it.
    float exp = 0.0f;
};
VH_JSON_RECORD(TimeTrailResult, (exp))
VH_JSON_RECORD_EXTERN(TimeTrailResult)

} // namespace Varnholt::Model
