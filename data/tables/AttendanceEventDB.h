#pragma once

#include "core/QeSingleton.h"
#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"
#include "model/records/Goods.h"

#include <cstdint>
#include <map>
#include <vector>

VH_ENUM(GameEventType, int32_t, NONE = 0, DAILY = 1, PURCHASE_BONUS = 2)

// An attendance event: how long it lasts for a player, its reward per attendance day, and when it
// ends.
struct AttendanceEvent
{
    int32_t eventId = 0;
    int32_t daysToExpiration = 0;
    std::map<int32_t, Varnholt::Model::Goods> rewards;
    GameEventType gameEventType = GameEventType::NONE;
    engine::json::Instant eventExpiration{};
    int32_t maxSize = 0;
};
VH_JSON_RECORD(AttendanceEvent, (eventId, "eid"), (daysToExpiration, "exp"), (rewards, "rwd"),
               (gameEventType, "get"), (eventExpiration, "evex"), (maxSize, "mxs"))
VH_JSON_RECORD_EXTERN(AttendanceEvent)

// The attendance events ("attendanceEvent"). The singleton base is not used: callers read the table
// the loader stored in GameDB. Read-only once built; main thread only.
class AttendanceEventDB : public QeSingleton<AttendanceEventDB>
{
public:
    struct Model
    {
        std::vector<AttendanceEvent> attendanceEvent;
        VH_JSON_FRIEND_RECORD(Model, (attendanceEvent))
        VH_JSON_FRIEND_RECORD_EXTERN(Model)
    };

    std::vector<AttendanceEvent> attendanceEvent;

    AttendanceEventDB() = default;
    explicit AttendanceEventDB(Model model) : attendanceEvent(std::move(model.attendanceEvent)) {}

    // The first event with the id, or null.
    const AttendanceEvent* Find(int32_t eventId) const;
};
