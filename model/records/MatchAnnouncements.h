#pragma once

#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Varnholt::Model
{

// Two match messages that become lines of text (MatchAnnouncementsLookups): a skill that fired by
// itself (written to the action log) and a server announcement shown to every player. Main thread
// only.

// A passive or an item's skill fired by itself ("specialtyLogActivated").
struct SpecialtyEffects
{
    int32_t skillId = 0;
    std::string enemyNickname;
    float damage = 0.0f;
    int32_t fieldType = 0;
    int32_t percent = 0;
    int32_t itemCode = 0;
    int32_t stackCount = 0;
    int32_t monsterClass = 0;
    // Play the skill's effect, with activateCount.
    bool enableEffect = false;
    int32_t activateCount = 0;
    // Carried; the client does not read it.
    float duration = 0.0f;
    bool skipLog = false;
    // Use the key "ExtensionActionLog_{shown id}_{extensionParam}".
    bool extension = false;
    int32_t extensionParam = 0;
};
VH_JSON_RECORD(SpecialtyEffects, (skillId), (enemyNickname), (damage), (fieldType), (percent), (itemCode),
               (stackCount), (monsterClass), (enableEffect), (activateCount), (duration), (skipLog),
               (extension), (extensionParam))
VH_JSON_RECORD_EXTERN(SpecialtyEffects)

VH_ENUM(GameInfoType, int32_t, NONE = 0, RANDOM_ITEM_DROP = 11, MONSTER_APPEAR = 21, MONSTER_DEAD = 22,
        MONSTER_REGEN = 23, MASTERY_ARRIVE = 31, ARRIVE_LEVEL = 32)

// A server announcement ("gameInfo").
struct GameInfoResult
{
    GameInfoType gameInfoType = GameInfoType::NONE;
    std::optional<std::vector<int32_t>> itemIDList;
    std::optional<std::vector<int32_t>> monsterList;
    VeteranGrade veteranGrade = VeteranGrade::NONE;
    int32_t level = 0;

    // The text key of the type; empty for NONE and any other value.
    static std::string GetTextKey(GameInfoType type);
};
VH_JSON_RECORD(GameInfoResult, (gameInfoType), (itemIDList), (monsterList), (veteranGrade), (level))
VH_JSON_RECORD_EXTERN(GameInfoResult)

} // namespace Varnholt::Model
