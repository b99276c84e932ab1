#pragma once

#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Varnholt::Model
{

// The cause of a death, as fight sides, characters, action replies and the death notification
// carry it. DeadReasonResultLookups tells the sentence. Main thread only.
struct DeadReasonResult
{
    VH_NESTED_ENUM(Type, int32_t, Unknown = 0, BurnOut = 1, Trap = 2, Damage = 3, RestrictedField = 4,
                   Wound = 5, HackingFailed = 6, NoAction = 7, GiveUp = 8, SystemShutdown = 9,
                   SkillDamage = 10, Monster = 11, Team_Lose = 12, Hacking = 13, Observer = 99)

    // Who reads the sentence: it picks the text group.
    VH_NESTED_ENUM(MsgType, int32_t, EnemyDied = 0, PlayerDied = 1, GameOverMessage = 2)

    Type type = Type::Unknown;
    // The weapon or trap; 0 for fists.
    int32_t item = 0;
    std::string killerNickName;
    int32_t killerMonsterClass = 0;
    int32_t skillId = 0;

    DeadReasonResult() = default;
    explicit DeadReasonResult(Type type_) : type(type_) {}
    DeadReasonResult(Type type_, std::string killer) : type(type_), killerNickName(std::move(killer)) {}

    // The observer's text key of the type; the empty text for the types without one. Not looked up.
    static std::string GetDeadReasonObserver(Type type);
    // The death needs no other player: every type up to GiveUp except Damage.
    bool IsDeadAlone() const;
};
VH_JSON_RECORD(DeadReasonResult, (type, "drt"), (item, "kwi"), (killerNickName, "knn"),
               (killerMonsterClass, "klm"), (skillId, "dsi"))
VH_JSON_RECORD_EXTERN(DeadReasonResult)

// One death of the death notification.
struct DeathInformation
{
    std::optional<DeadReasonResult> deadReasonResult;
    std::string nickname;
    std::string killerNickname;
    int32_t monsterClass = 0;
    int32_t characterSkinType = 0;
};
VH_JSON_RECORD(DeathInformation, (deadReasonResult, "drr"), (nickname, "nnm"), (killerNickname, "knn"),
               (monsterClass, "klm"), (characterSkinType, "cst"))
VH_JSON_RECORD_EXTERN(DeathInformation)

// The body of the death notification ("dead"): the players still alive, the cause of the death it
// announces and the deaths in order.
struct DeathInfoClass
{
    int32_t leftUserCount = 0;
    std::optional<DeadReasonResult> deadReasonResult;
    std::optional<std::vector<DeathInformation>> deathInformations;
};
VH_JSON_RECORD(DeathInfoClass, (leftUserCount), (deadReasonResult), (deathInformations))
VH_JSON_RECORD_EXTERN(DeathInfoClass)

} // namespace Varnholt::Model
