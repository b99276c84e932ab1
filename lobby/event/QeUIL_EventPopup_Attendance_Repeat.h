#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "lobby/event/QeEventPopupBase.h"
#include "model/records/Goods.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class QeUIL_EventPopup_Attendance_Item;
class QeUIL_ExpiredTimeLabel;

namespace engine::ui
{
class UILabel;
class UITable;
} // namespace engine::ui

// The tab of the repeat attendance event (REPEAT; template "UIL_EventPopup_Attendance_Repeat"):
// every day of the reward table as an ordinary cell, the days before the current count marked,
// today's cell marked unless it was counted at this visit, and the countdown to the next daily
// reset. Display only. Main thread only.
class QeUIL_EventPopup_Attendance_Repeat : public QeEventPopupBase
{
public:
    std::optional<AttendanceEventRecord> p_attendanceEvtRecord;

    [[nodiscard]] EventID p_eventID() const;
    [[nodiscard]] int32_t p_attendanceCount() const;
    [[nodiscard]] bool p_isActive() const;
    [[nodiscard]] std::optional<engine::json::Instant> p_firstDtm() const;
    [[nodiscard]] std::optional<engine::json::Instant> p_lastDtm() const;
    [[nodiscard]] std::optional<engine::json::Instant> p_expireDtm() const;
    [[nodiscard]] bool p_receivedReward() const;
    [[nodiscard]] bool p_expired() const;

    // One cell per (day, goods), in day order; a missing map is logged.
    void SetListItem(const std::map<int32_t, Varnholt::Model::Goods>* rewards);
    // The first cell of that day, or null.
    [[nodiscard]] QeUIL_EventPopup_Attendance_Item* Find_AttendanceItem(int32_t attendCount) const;
    // Waits waitForSec, then marks today's cell, if any, and plays its scale tween.
    [[nodiscard]] engine::Routine SetComplete(bool value, float waitForSec);

    [[nodiscard]] const std::vector<engine::Ref<QeUIL_EventPopup_Attendance_Item>>& p_items() const
    {
        return _lstAttendanceItems;
    }

protected:
    void _SetData(const AttendanceEventRecord& data) override;
    void _OnBack() override { Close(); }

private:
    void Bind();
    static engine::Routine CompleteAfter(engine::Ref<QeUIL_EventPopup_Attendance_Repeat> panel, bool value,
                                         float waitForSec);

    bool _bound = false;
    engine::Ref<engine::ui::UITable> _table;
    engine::Ref<engine::ui::UILabel> _labelPriod;
    engine::Ref<engine::ui::UILabel> _labelDesc;
    engine::Ref<QeUIL_ExpiredTimeLabel> _labelExpiredTimer;
    std::vector<engine::Ref<QeUIL_EventPopup_Attendance_Item>> _lstAttendanceItems;
};
