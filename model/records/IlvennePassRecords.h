#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/Character.h"

#include <cstdint>
#include <optional>

namespace Varnholt::Model
{

// The player's progress in one pass episode. The keys are the field names.
struct IlvennePassProgress
{
    int64_t userNum = 0;
    int32_t episode = 0;
    // Pass points of the episode, 0 to 6000.
    int32_t point = 0;
    // A pass status number: 0 is a stopped episode, any other value a running one.
    int32_t status = 0;
    // The episode's paid pass was bought; its paid rows can be claimed.
    bool paid = false;
    std::optional<engine::json::Instant> createDtm;
    std::optional<engine::json::Instant> updateDtm;
    std::optional<engine::json::Instant> expireDtm;
};
VH_JSON_RECORD(IlvennePassProgress, (userNum), (episode), (point), (status), (paid), (createDtm), (updateDtm),
               (expireDtm))
VH_JSON_RECORD_EXTERN(IlvennePassProgress)

// One received reward slot of an episode (episode, step, free or paid row).
struct IlvennePassReward
{
    int64_t userNum = 0;
    int32_t episode = 0;
    int32_t step = 0;
    bool paid = false;
    bool rewarded = false;
    std::optional<engine::json::Instant> createDtm;
    // The player's skin record after the grant, when the reward gave a skin.
    std::optional<CharacterSkin> rewardSkin;
};
VH_JSON_RECORD(IlvennePassReward, (userNum), (episode), (step), (paid), (rewarded), (createDtm), (rewardSkin))
VH_JSON_RECORD_EXTERN(IlvennePassReward)

} // namespace Varnholt::Model
