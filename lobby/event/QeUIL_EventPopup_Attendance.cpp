/*
 * Fills one attendance tab from its record and the event's reward table. _SetData makes a cell for
 * each day before the last, uses the template's large cell for the last one, and sets the texts
 * and the countdown. TodayItem then finds the cell of the current count for three users: _SetData,
 * OnDisable and the delayed mark the event popup starts through SetComplete. They share
 * _isActivatedNow, which holds back today's mark only while the panel is being filled.
 */
#include "lobby/event/QeUIL_EventPopup_Attendance.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/QeTimer.h"
#include "data/GameDB.h"
#include "data/GoodsResource.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/AttendanceEventDB.h"
#include "data/tables/CharacterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "lobby/event/QeUIL_EventPopup_Attendance_Item.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIL_ExpiredTimeLabel.h"

#include <chrono>

namespace
{
using Varnholt::Model::Goods;
using Varnholt::Model::GoodsLookups;
using Varnholt::Model::GoodsType;

constexpr const char* kItemTemplate = "UIL_EventPopup_Attendance_Item";

// A reference that is already set is kept and not searched for again.
template <class T> void Find(engine::SceneObject* root, std::string_view name, engine::Ref<T>& cache)
{
    if (!cache)
        cache = QeObjectFinder::FindComponent<T>(root, name, false);
}

std::string DayTitle(std::string_view key, int32_t day)
{
    return LocalizationDB::StringFormat(key, day);
}
} // namespace

QeUIL_EventPopup_Attendance_Item*
QeUIL_EventPopup_Attendance::CreateAttendanceItem(engine::SceneObject* parent, int32_t day,
                                                  const Goods& goods, bool isCompleted)
{
    auto* item = QeUIManager::Instance().CreateUI<QeUIL_EventPopup_Attendance_Item>(parent, kItemTemplate);
    if (item == nullptr)
        return nullptr;
    // Countable goods show their amount and an atlas sprite. A character shows its name and a
    // texture, found by way of the character's default skin.
    switch (goods.goodsType())
    {
    case GoodsType::ASSET:
    case GoodsType::POTENTIAL_SKILL:
    case GoodsType::BOOSTER:
    case GoodsType::BOOSTER_DURATION:
    case GoodsType::SUPPLY_BOX:
    case GoodsType::TICKET:
        item->Init(day, DayTitle("{0}회차", day), GoodsLookups::GetAmount(goods));
        item->SetItemSprite(goods.GetSpriteAtlasType(), GoodsLookups::GetSpriteName(goods));
        break;
    case GoodsType::CHARACTER:
    {
        item->Init(day, DayTitle("{0}회차", day), GoodsLookups::GetName(goods));
        const CharacterDB& characters = GameDB::TableOf(GameDB::character);
        item->SetItemTexture(
            CharacterDB::GetEventStatTexture(characters.GetDefaultSkinType(goods.GetIntSubType())));
        break;
    }
    default:
        // Other kinds keep the template's texts and picture.
        break;
    }
    // Marked last, after the cell has its content, and for every kind of goods.
    item->SetComplete(isCompleted);
    return item;
}

std::string QeUIL_EventPopup_Attendance::PeriodText(const AttendanceEventRecord& record)
{
    std::string date;
    // A record without an expiry leaves the date empty, so only the caption and the colon are
    // shown.
    if (record.expireDtm)
    {
        // The zone can move the date: 16:00 UTC on 4 January 2026 is already 5 January in a zone
        // nine hours ahead and gives "2026.01.05". Flooring to days drops the time of day, and the
        // 00 formats pad month and day.
        const engine::LocalTime local = engine::Services::WallClock()->Zone().ToLocal(*record.expireDtm);
        const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(local)};
        date =
            engine::Format("{0}.{1:00}.{2:00}", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
    }
    return engine::Format("{0} : {1}", LocalizationDB::Dynamic("만료일"), date);
}

// The flag is set before the search, so the search runs once per panel. A part not found then
// stays empty, which is why every use checks its reference.
void QeUIL_EventPopup_Attendance::Bind()
{
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* root = Owner();
    Find(root, "Table_Item", _tb);
    Find(root, "Label_Priod", _lblPriod);
    Find(root, "Label_Desc", _lblDesc);
    Find(root, "Label_ResetTimer", _resetTimer);
    Find(root, "LastAttendanceItem", _lastItem);
}

void QeUIL_EventPopup_Attendance::_SetData(const AttendanceEventRecord& data)
{
    Bind();
    _attendanceEventRecord = data;
    _isActivatedNow = data.isActivatedNow;
    const AttendanceEvent* row = GameDB::TableOf(GameDB::attendanceEvent).Find(data.eventId);
    // With no row the panel gets no cells and _rewardCount stays 0, so TodayItem finds nothing to
    // mark.
    if (row == nullptr)
    {
        QeLogger::LogError("[EventAttendanceTypeA.Init] attendanceEvent is null");
        return;
    }
    // The number of rewards serves as the last day, which relies on days numbered from 1 without
    // gaps: 7 rewards make day 7 the large cell.
    const int32_t lastDay = static_cast<int32_t>(row->rewards.size());
    const int32_t count = data.attendanceCount;
    _rewardCount = lastDay;
    engine::SceneObject* table = _tb ? _tb->Owner() : Owner();
    for (const auto& [day, goods] : row->rewards)
    {
        if (day == lastDay)
        {
            QeUIL_EventPopup_Attendance_Item* last = _lastItem.Get();
            if (last == nullptr)
                continue;
            last->Init(day, DayTitle("{0}회차 보상", day), GoodsLookups::GetName(goods));
            if (goods.goodsType() == GoodsType::CHARACTER_SKIN)
                last->SetSkinTexture(goods.GetIntSubType());
            else if (goods.goodsType() == GoodsType::LANTERN)
            {
                // A lantern shows its thumbnail; without a resource the picture is set to null.
                // Kinds other than skin and lantern keep the template's picture.
                const auto resource =
                    GoodsExtend::ResourceMeta<Varnholt::Resource::QeThumbnailGoodsResource>(goods);
                last->SetLastItemTexture(resource ? resource->GetThumTexture() : nullptr);
            }
            last->SetComplete(day < count);
            continue;
        }
        // Only days before the count are marked here: a count of 3 marks days 1 and 2 and leaves
        // day 3 to the step on today's cell below.
        if (QeUIL_EventPopup_Attendance_Item* item = CreateAttendanceItem(table, day, goods, day < count))
            _listItem.emplace_back(item);
    }
    if (engine::ui::UITable* grid = _tb.Get())
        grid->Reposition();
    if (engine::ui::UILabel* label = _lblPriod.Get())
        label->SetText(PeriodText(data));

    // Clearing the flag leaves the cell unmarked for now but lets OnDisable mark it, since
    // OnDisable passes the negated flag. If the flag stayed true, hiding the panel would take the
    // mark off.
    if (QeUIL_EventPopup_Attendance_Item* today = TodayItem())
    {
        // Counted at this visit: the popup's announcement marks it.
        if (_isActivatedNow)
            _isActivatedNow = false;
        else
            today->SetComplete(true);
    }
    if (engine::ui::UILabel* label = _lblDesc.Get())
        label->SetText(LocalizationDB::Dynamic(engine::Format("AttendanceEvent/Desc/{0}", data.eventId)));
    SetResetTimer();
}

QeUIL_EventPopup_Attendance_Item* QeUIL_EventPopup_Attendance::TodayItem() const
{
    if (!_attendanceEventRecord)
        return nullptr;
    const int32_t count = _attendanceEventRecord->attendanceCount;
    for (const auto& entry : _listItem)
        if (QeUIL_EventPopup_Attendance_Item* item = entry.Get(); item != nullptr && item->p_Count() == count)
            return item;
    // The large cell is not in _listItem, so it is checked apart. The test for more than 0 keeps a
    // count of 0 from matching a panel whose reward table was not found.
    if (_rewardCount > 0 && count == _rewardCount)
        return _lastItem.Get();
    return nullptr;
}

void QeUIL_EventPopup_Attendance::SetResetTimer()
{
    // Also reached from _UpdateData, so the countdown is set anew each time the tab is chosen.
    // Midnight in Korea is 15:00 UTC: at 13:30 UTC, 90 minutes remain.
    Bind();
    if (QeUIL_ExpiredTimeLabel* timer = _resetTimer.Get())
        timer->SetTimer(QeTimer::GetRemainingTimeUntilMidnightInKst(), false, true);
}

void QeUIL_EventPopup_Attendance::OnDisable()
{
    // Leaving the tab before the announcement's mark marks today at once.
    if (QeUIL_EventPopup_Attendance_Item* today = TodayItem())
        today->SetComplete(!_isActivatedNow);
}

// Not a coroutine itself: it takes the Ref at the time of the call and gives it to the static
// routine, which therefore never keeps a raw this pointer across the wait.
engine::Routine QeUIL_EventPopup_Attendance::SetComplete(bool value, float waitForSec)
{
    return CompleteAfter(engine::Ref<QeUIL_EventPopup_Attendance>(this), value, waitForSec);
}

engine::Routine QeUIL_EventPopup_Attendance::CompleteAfter(engine::Ref<QeUIL_EventPopup_Attendance> panel,
                                                           bool value, float waitForSec)
{
    co_await engine::WaitForSeconds{waitForSec};
    QeUIL_EventPopup_Attendance* self = panel.Get();
    if (self == nullptr)
        co_return;
    // Today's cell is looked up after the wait. If hiding the panel has already marked it, marking
    // it again changes nothing, but the tween still plays.
    if (QeUIL_EventPopup_Attendance_Item* today = self->TodayItem())
    {
        today->SetComplete(value);
        today->PlayTweenScale();
    }
}
