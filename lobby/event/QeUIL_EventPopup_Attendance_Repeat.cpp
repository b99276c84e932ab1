/*
 * Fills the repeat attendance tab from one attendance record. _SetData stores the record first,
 * because the getters and SetListItem read their values from it, then looks up the event's row,
 * builds the day cells, and sets the period text and the countdown. A caller that wants today's
 * mark to appear with an animation runs the routine from SetComplete afterwards. Child objects are
 * held as references that may be empty, so they are tested before use.
 */
#include "lobby/event/QeUIL_EventPopup_Attendance_Repeat.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/QeTimer.h"
#include "data/GameDB.h"
#include "data/tables/AttendanceEventDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "lobby/event/QeUIL_EventPopup_Attendance.h"
#include "lobby/event/QeUIL_EventPopup_Attendance_Item.h"
#include "ui/widgets/QeUIL_ExpiredTimeLabel.h"

namespace
{
template <class T> void Find(engine::SceneObject* root, std::string_view name, engine::Ref<T>& cache)
{
    // A reference that is already set is kept, and the name search runs only for an empty one.
    if (!cache)
        cache = QeObjectFinder::FindComponent<T>(root, name, false);
}
} // namespace

QeEventPopupBase::EventID QeUIL_EventPopup_Attendance_Repeat::p_eventID() const
{
    return p_attendanceEvtRecord ? p_attendanceEvtRecord->GetEventID() : EventID::NONE;
}
int32_t QeUIL_EventPopup_Attendance_Repeat::p_attendanceCount() const
{
    return p_attendanceEvtRecord ? p_attendanceEvtRecord->attendanceCount : 0;
}
bool QeUIL_EventPopup_Attendance_Repeat::p_isActive() const
{
    return p_attendanceEvtRecord && p_attendanceEvtRecord->isActivatedNow;
}
std::optional<engine::json::Instant> QeUIL_EventPopup_Attendance_Repeat::p_firstDtm() const
{
    return p_attendanceEvtRecord ? p_attendanceEvtRecord->startDtm : std::nullopt;
}
std::optional<engine::json::Instant> QeUIL_EventPopup_Attendance_Repeat::p_lastDtm() const
{
    return p_attendanceEvtRecord ? p_attendanceEvtRecord->lastAttendDtm : std::nullopt;
}
std::optional<engine::json::Instant> QeUIL_EventPopup_Attendance_Repeat::p_expireDtm() const
{
    return p_attendanceEvtRecord ? p_attendanceEvtRecord->expireDtm : std::nullopt;
}
bool QeUIL_EventPopup_Attendance_Repeat::p_receivedReward() const
{
    return p_attendanceEvtRecord && p_attendanceEvtRecord->rewarded;
}
bool QeUIL_EventPopup_Attendance_Repeat::p_expired() const
{
    // Without a record the event counts as expired, whereas the other getters fall back to zero,
    // false or an empty value.
    return !p_attendanceEvtRecord || p_attendanceEvtRecord->IsExpired();
}

void QeUIL_EventPopup_Attendance_Repeat::Bind()
{
    if (_bound)
        return;
    // Set before the lookups, so a child that is not found is not searched for again.
    _bound = true;
    engine::SceneObject* root = Owner();
    Find(root, "Table_Item", _table);
    Find(root, "Label_Priod", _labelPriod);
    // Looked up and left as the template has it.
    Find(root, "Label_Desc", _labelDesc);
    Find(root, "Label_ResetTimer", _labelExpiredTimer);
}

void QeUIL_EventPopup_Attendance_Repeat::_SetData(const AttendanceEventRecord& data)
{
    Bind();
    p_attendanceEvtRecord = data;
    const AttendanceEvent* row = GameDB::TableOf(GameDB::attendanceEvent).Find(data.eventId);
    if (row == nullptr)
    {
        // The new record stays stored, but no cells are built and the period and timer keep what
        // they showed.
        QeLogger::LogError("AttendanceEvent is null");
        return;
    }
    SetListItem(&row->rewards);
    // With a count of 3, SetListItem has marked days 1 and 2, and this line decides day 3. It
    // stays unmarked while isActivatedNow is set, which leaves the mark to CompleteAfter.
    if (QeUIL_EventPopup_Attendance_Item* today = Find_AttendanceItem(data.attendanceCount))
        today->SetComplete(!data.isActivatedNow);
    if (engine::ui::UILabel* label = _labelPriod.Get())
        label->SetText(QeUIL_EventPopup_Attendance::PeriodText(data));
    // The countdown runs to midnight in KST and does not depend on the record's expireDtm.
    if (QeUIL_ExpiredTimeLabel* timer = _labelExpiredTimer.Get())
        timer->SetTimer(QeTimer::GetRemainingTimeUntilMidnightInKst(), false, true);
}

void QeUIL_EventPopup_Attendance_Repeat::SetListItem(const std::map<int32_t, Varnholt::Model::Goods>* rewards)
{
    if (rewards == nullptr)
    {
        QeLogger::LogError("Attendance rewards is null.");
        return;
    }
    // Zero before a record is stored, in which case no day from 0 upwards would be marked.
    const int32_t count = p_attendanceCount();
    // If the template has no table, the cells go under the panel's own object and no layout pass
    // follows.
    engine::SceneObject* table = _table ? _table->Owner() : Owner();
    for (const auto& [day, goods] : *rewards)
        if (QeUIL_EventPopup_Attendance_Item* item =
                QeUIL_EventPopup_Attendance::CreateAttendanceItem(table, day, goods, day < count))
            _lstAttendanceItems.emplace_back(item);
    // One layout pass after the loop, when all cells exist.
    if (engine::ui::UITable* grid = _table.Get())
        grid->Reposition();
}

QeUIL_EventPopup_Attendance_Item*
QeUIL_EventPopup_Attendance_Repeat::Find_AttendanceItem(int32_t attendCount) const
{
    for (const auto& entry : _lstAttendanceItems)
        if (QeUIL_EventPopup_Attendance_Item* item = entry.Get();
            item != nullptr && item->p_Count() == attendCount)
            return item;
    return nullptr;
}

engine::Routine QeUIL_EventPopup_Attendance_Repeat::SetComplete(bool value, float waitForSec)
{
    // Hands over a reference instead of the bare pointer, as the panel may be destroyed during the
    // wait.
    return CompleteAfter(engine::Ref<QeUIL_EventPopup_Attendance_Repeat>(this), value, waitForSec);
}

engine::Routine
QeUIL_EventPopup_Attendance_Repeat::CompleteAfter(engine::Ref<QeUIL_EventPopup_Attendance_Repeat> panel,
                                                  bool value, float waitForSec)
{
    co_await engine::WaitForSeconds{waitForSec};
    QeUIL_EventPopup_Attendance_Repeat* self = panel.Get();
    if (self == nullptr)
        co_return;
    // The count is read after the wait, so a record stored meanwhile decides which cell is marked.
    if (QeUIL_EventPopup_Attendance_Item* today = self->Find_AttendanceItem(self->p_attendanceCount()))
    {
        today->SetComplete(value);
        today->PlayTweenScale();
    }
}
