#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/json/RecordInfo.h"
#include "model/records/Character.h"
#include "model/records/ChatType.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/FieldCharacter.h"
#include "model/records/League.h"
#include "model/records/MapRecords.h"
#include "model/records/PlayerInformation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Varnholt::Model
{

// The records of a match's start, its rooms and its end: the start-of-match state, the room
// replies with the players' characters, readiness, and the end and failure notifications. Main
// thread only.

// The start-of-match state: the body of "startGame", of the rejoin reply and of the observer's
// start. User numbers are 64-bit like everywhere else (the same wire for values that fit 32 bits).
struct MyInfoData
{
    League avgLeague = League::NONE;
    int64_t userNum = 0;
    std::optional<std::vector<EnemyInfomation>> allInformations;
    std::string userNick;
    std::optional<FieldCharacter> fieldCharacter;
    int32_t fieldType = 0;
    int64_t fieldRestrictRemainSec = 0;
    std::optional<std::vector<int32_t>> restrictedFieldTypes;
    std::optional<std::vector<int32_t>> willRestrictFieldTypes;
    engine::OrderedMap<int32_t, int32_t> remainRestrictionCounts;
    std::optional<std::vector<StatusEffect>> statusEffects;
    std::optional<std::vector<FieldStatusSet>> fieldStatusSet;
    engine::OrderedMap<int32_t, int32_t> monsterLocation;
    int32_t restrictionFieldStep = 0;
    bool isNight = false;
    // The play mode's number (PlayMode).
    int32_t mode = 0;
    // How many items the remember box holds at most.
    int32_t memoryItemSize = 0;
    // Carried; the client does not read it.
    int32_t maxTeamReviveCount = 0;
    bool isObserverMode = false;
    // An observer is in the room.
    bool observerRoom = false;
    std::optional<std::vector<Spectator::PlayerInformation>> observerPlayers;
    int32_t teamNumber = 0;
    // Absent outside team matches.
    std::optional<TeamInventory> teamInventory;
    int32_t scoreRed = 0;
    int32_t scoreBlue = 0;
    // Carried; the client does not read it.
    engine::OrderedMap<int32_t, int32_t> prizeMap;
    int32_t tutorialNum = 0;
    bool tutorialCleared = false;
    int32_t tutorialStep = 0;

    // Chat restriction of the player: set by the client (start and rejoin), never read from or
    // written to JSON. Each call writes a highlighted debug line.
    void SetChatRestricted(bool flag);
    bool GetChatRestricted() const;

private:
    bool isChatRestricted = false;
};
VH_JSON_RECORD(MyInfoData, (avgLeague, "averageLeague"), (userNum), (allInformations), (userNick),
               (fieldCharacter), (fieldType), (fieldRestrictRemainSec), (restrictedFieldTypes),
               (willRestrictFieldTypes), (remainRestrictionCounts), (statusEffects, "skillEffects"),
               (fieldStatusSet), (monsterLocation), (restrictionFieldStep), (isNight), (mode),
               (memoryItemSize), (maxTeamReviveCount), (isObserverMode, "observer"), (observerRoom),
               (observerPlayers), (teamNumber), (teamInventory, "teamInven"), (scoreRed), (scoreBlue),
               (prizeMap, "pzm"), (tutorialNum), (tutorialCleared), (tutorialStep))
VH_JSON_RECORD_EXTERN(MyInfoData)

// The reply to the battle-status request: one line per player.
struct BattleStatusResult
{
    std::optional<std::vector<FieldCharacterStatus>> fieldCharacterStatus;
};
VH_JSON_RECORD(BattleStatusResult, (fieldCharacterStatus))
VH_JSON_RECORD_EXTERN(BattleStatusResult)

// ---- Rooms ----

// What every room reply lists: the players' characters and, by user number, their perks, titles
// and matching cards.
struct BaseRoomResult
{
    std::optional<std::vector<Character>> characters;
    engine::OrderedMap<int64_t, std::vector<int32_t>> userPerkListMap;
    engine::OrderedMap<int64_t, int32_t> userTitleListMap;
    engine::OrderedMap<int64_t, int32_t> userMatchingCardListMap;
};
VH_JSON_RECORD(BaseRoomResult, (characters), (userPerkListMap), (userTitleListMap), (userMatchingCardListMap))
VH_JSON_RECORD_EXTERN(BaseRoomResult)

// Creating a room or a tutorial room, and entering a scenario.
struct CreatePrivateRoomResult : BaseRoomResult
{
    std::string roomKey;
    std::string observerNickName;
    int64_t observerUserNum = 0;
};
VH_JSON_RECORD_DERIVED(CreatePrivateRoomResult, BaseRoomResult, (roomKey), (observerNickName),
                       (observerUserNum))
VH_JSON_RECORD_EXTERN(CreatePrivateRoomResult)

// Creating a broadcast ready room.
struct CreateReadyRoomResult : BaseRoomResult
{
    std::string roomKey;
    std::string observerNickName;
    int64_t observerUserNum = 0;
};
VH_JSON_RECORD_DERIVED(CreateReadyRoomResult, BaseRoomResult, (roomKey), (observerNickName),
                       (observerUserNum))
VH_JSON_RECORD_EXTERN(CreateReadyRoomResult)

// No path of the client decodes it.
struct CreateTeamRoomResult : BaseRoomResult
{
    std::string roomKey;
    std::string observerNickName;
    int64_t observerUserNum = 0;
};
VH_JSON_RECORD_DERIVED(CreateTeamRoomResult, BaseRoomResult, (roomKey), (observerNickName), (observerUserNum))
VH_JSON_RECORD_EXTERN(CreateTeamRoomResult)

// Joining the room match-making found.
struct JoinMatchedRoomResult : BaseRoomResult
{
    int32_t battleMode = 0;
    int32_t myTeamNumber = 0;

    int32_t GetBattleMode() const { return battleMode; }
};
VH_JSON_RECORD_DERIVED(JoinMatchedRoomResult, BaseRoomResult, (battleMode), (myTeamNumber))
VH_JSON_RECORD_EXTERN(JoinMatchedRoomResult)

struct JoinPrivateRoomResult : BaseRoomResult
{
    std::string observerNickName;
    int64_t observerUserNum = 0;
};
VH_JSON_RECORD_DERIVED(JoinPrivateRoomResult, BaseRoomResult, (observerNickName), (observerUserNum))
VH_JSON_RECORD_EXTERN(JoinPrivateRoomResult)

struct JoinReadyRoomResult : BaseRoomResult
{
    std::string observerNickName;
    int64_t observerUserNum = 0;
};
VH_JSON_RECORD_DERIVED(JoinReadyRoomResult, BaseRoomResult, (observerNickName), (observerUserNum))
VH_JSON_RECORD_EXTERN(JoinReadyRoomResult)

// Reloading the characters of the player's team.
struct ReloadTeamResult : BaseRoomResult
{
    int32_t myTeamNumber = 0;
};
VH_JSON_RECORD_DERIVED(ReloadTeamResult, BaseRoomResult, (myTeamNumber))
VH_JSON_RECORD_EXTERN(ReloadTeamResult)

// No path of the client decodes the next three.
struct JoinRoomResult
{
    bool isObserver = false;
    std::optional<Character> observer;
    std::optional<std::vector<Character>> characters;
    std::string roomKey;
};
VH_JSON_RECORD(JoinRoomResult, (isObserver), (observer), (characters), (roomKey))
VH_JSON_RECORD_EXTERN(JoinRoomResult)

struct JoinRankUsers
{
    std::optional<std::vector<Character>> joinCharacters;
};
VH_JSON_RECORD(JoinRankUsers, (joinCharacters))
VH_JSON_RECORD_EXTERN(JoinRankUsers)

// An entry window.
struct BattleTime
{
    std::optional<engine::json::Instant> startTime;
    std::optional<engine::json::Instant> expireTime;
    bool isEnterable = false;
};
VH_JSON_RECORD(BattleTime, (startTime, "stm", engine::json::MillisecondDate{}),
               (expireTime, "etm", engine::json::MillisecondDate{}), (isEnterable, "csm"))
VH_JSON_RECORD_EXTERN(BattleTime)

// ---- Players and readiness ----

// The body of "userJoin" and "userLeft".
struct ChangeCharacter
{
    std::optional<Character> character;
    std::optional<std::vector<int32_t>> perkIdList;
    int32_t titleCode = 0;
    int32_t matchingCardCode = 0;
};
VH_JSON_RECORD(ChangeCharacter, (character), (perkIdList), (titleCode), (matchingCardCode))
VH_JSON_RECORD_EXTERN(ChangeCharacter)

// The reply to changing the character in the waiting room.
struct ChangeEnterCharacter
{
    bool isChanged = false;
};
VH_JSON_RECORD(ChangeEnterCharacter, (isChanged))
VH_JSON_RECORD_EXTERN(ChangeEnterCharacter)

// The reply to ready and team ready.
struct ReadyResult
{
    bool wasStarted = false;
};
VH_JSON_RECORD(ReadyResult, (wasStarted))
VH_JSON_RECORD_EXTERN(ReadyResult)

// The reply to a team readiness request: user number -> ready.
struct ReadyStatusResult
{
    engine::OrderedMap<int64_t, bool> teamReadyStatus;
};
VH_JSON_RECORD(ReadyStatusResult, (teamReadyStatus))
VH_JSON_RECORD_EXTERN(ReadyStatusResult)

// ---- Chat ----

// The body of "userChat": a chat line of a room or match.
struct ChatModel
{
    std::string message;
    std::string userNick;
    ChatType chatType = ChatType::NONE;
    int32_t chatSubType = 0;
};
VH_JSON_RECORD(ChatModel, (message), (userNick), (chatType), (chatSubType))
VH_JSON_RECORD_EXTERN(ChatModel)

// ---- End and failure ----

// The body of "win".
struct GameEndNotice
{
    std::string userNick;
};
VH_JSON_RECORD(GameEndNotice, (userNick))
VH_JSON_RECORD_EXTERN(GameEndNotice)

// The body of "systemShutdown".
struct SystemShutDownInfo
{
    // Shown as the killer of a SystemShutdown death.
    std::string enemyNickname;
    // Carried; the client does not read it.
    int32_t enemySkinType = 0;
};
VH_JSON_RECORD(SystemShutDownInfo, (enemyNickname), (enemySkinType))
VH_JSON_RECORD_EXTERN(SystemShutDownInfo)

// The body of "exception".
struct ExceptionResult
{
    std::string msg;
};
VH_JSON_RECORD(ExceptionResult, (msg))
VH_JSON_RECORD_EXTERN(ExceptionResult)

} // namespace Varnholt::Model
