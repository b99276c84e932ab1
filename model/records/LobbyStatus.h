#pragma once

#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Varnholt::Model
{

// The player's settings as the server stores them.
struct Setting
{
    bool bgm = false;
    bool soundEffect = false;
    bool recvPush = false;
};
VH_JSON_RECORD(Setting, (bgm, "bgm"), (soundEffect, "sef"), (recvPush, "rvp"))
VH_JSON_RECORD_EXTERN(Setting)

// A device model that has a display cut-out.
struct DisplayCutoutInfo
{
    std::string deviceModel;
};
VH_JSON_RECORD(DisplayCutoutInfo, (deviceModel, "dvm"))
VH_JSON_RECORD_EXTERN(DisplayCutoutInfo)

VH_ENUM(GameStatus, int32_t, NONE = 0, PREPARE_MAINTENANCE = 1, MAINTENANCE = 2, BAN = 11, BETA = 12,
        RELEASE = 13)

// The state of one game mode over a period.
struct GameModeStatus
{
    int32_t mode = 0;
    GameStatus status = GameStatus::NONE;
    std::optional<engine::json::Instant> beginDtm;
    std::optional<engine::json::Instant> endDtm;

    // Outside [beginDtm, endDtm); a mode missing either end has no period and counts as expired.
    bool IsExpired() const;
};
VH_JSON_RECORD(GameModeStatus, (mode, "bmd"), (status, "gst"), (beginDtm, "bdtm"), (endDtm, "edtm"))
VH_JSON_RECORD_EXTERN(GameModeStatus)

} // namespace Varnholt::Model
