#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "lobby/event/QeEventPopupBase.h"
#include "model/records/Goods.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QeUIL_EventPopup_Attendance_Item;
class QeUIL_ExpiredTimeLabel;

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UITable;
} // namespace ui
} // namespace engine

// The tab of a daily attendance event (NEW_USER, X_MAS; template "UIL_EventPopup_Attendance"): one
// cell per day of the event's reward table, the final day in the large cell "LastAttendanceItem",
// the days before the current count marked attended, and a countdown to the next daily reset
// (15:00 UTC). The day counted at this visit stays unmarked until the event popup has announced its
// reward (SetComplete) or the panel is hidden. Display only. Main thread only.
class QeUIL_EventPopup_Attendance : public QeEventPopupBase
{
public:
    // A cell from "UIL_EventPopup_Attendance_Item" under parent, filled by the goods' kind and
    // marked attended when isCompleted; null when the template is missing.
    static QeUIL_EventPopup_Attendance_Item* CreateAttendanceItem(engine::SceneObject* parent, int32_t day,
                                                                  const Varnholt::Model::Goods& goods,
                                                                  bool isCompleted);
    // "만료일 : 2026.01.05", the expiry as a date of the wall clock's zone.
    static std::string PeriodText(const AttendanceEventRecord& record);

    // Waits waitForSec, then marks today's cell (or the large cell) and plays its scale tween. The
    // routine holds the panel weakly; it is started on the event popup.
    [[nodiscard]] engine::Routine SetComplete(bool value, float waitForSec);
    // Restarts the countdown to the next 15:00 UTC.
    void SetResetTimer();

    [[nodiscard]] const std::vector<engine::Ref<QeUIL_EventPopup_Attendance_Item>>& p_listItem() const
    {
        return _listItem;
    }
    [[nodiscard]] QeUIL_EventPopup_Attendance_Item* p_lastItem() const { return _lastItem.Get(); }

protected:
    void _SetData(const AttendanceEventRecord& data) override;
    void _UpdateData() override { SetResetTimer(); }
    void _OnBack() override { Close(); }
    void OnDisable() override;

private:
    void Bind();
    // Today's cell: the ordinary cell of the current count, else the large cell when the count is
    // the last day; null otherwise.
    QeUIL_EventPopup_Attendance_Item* TodayItem() const;
    static engine::Routine CompleteAfter(engine::Ref<QeUIL_EventPopup_Attendance> panel, bool value,
                                         float waitForSec);

    bool _bound = false;
    engine::Ref<engine::ui::UITable> _tb;
    engine::Ref<engine::ui::UILabel> _lblPriod;
    engine::Ref<engine::ui::UILabel> _lblDesc;
    engine::Ref<QeUIL_ExpiredTimeLabel> _resetTimer;
    std::optional<AttendanceEventRecord> _attendanceEventRecord;
    bool _isActivatedNow = false;
    int32_t _rewardCount = 0;
    engine::Ref<QeUIL_EventPopup_Attendance_Item> _lastItem;
    std::vector<engine::Ref<QeUIL_EventPopup_Attendance_Item>> _listItem;
};
