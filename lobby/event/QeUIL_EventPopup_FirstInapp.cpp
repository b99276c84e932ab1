/*
 * Fills the first-purchase tab by joining three sources: the data held by the base class, the
 * account's own attendance record and the event's table row. Bind collects the cells and connects
 * the store button once, and _UpdateData then gives each cell its reward and chooses between the
 * complete overlay and a running countdown. A claim made in a cell writes the new record into the
 * account's list before it refills this panel, which is why the record is looked up again on each
 * fill.
 */
#include "lobby/event/QeUIL_EventPopup_FirstInapp.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/AttendanceEventDB.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/event/QeUIL_EventPopup.h"
#include "lobby/event/QeUIL_EventPopup_FirstInapp_Item.h"
#include "model/state/QePlayerInfo.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIL_ExpiredTimeLabel.h"

void QeUIL_EventPopup_FirstInapp::Bind()
{
    // Running the rest twice would append the same cells to _itemList again.
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* root = Owner();
    QeUIManager& ui = QeUIManager::Instance();
    if (!_timeLabel)
        _timeLabel = QeObjectFinder::FindComponent<QeUIL_ExpiredTimeLabel>(root, "Label_Time", false);
    std::vector<QeUIL_EventPopup_FirstInapp_Item*> cells;
    QeObjectFinder::FindComponentsInchild(root, cells);
    for (QeUIL_EventPopup_FirstInapp_Item* cell : cells)
    {
        // The cell needs the panel to refill it after a claim.
        cell->SetPanel(this);
        _itemList.emplace_back(cell);
    }
    // Only a warning, since the loop in _UpdateData stops at the shorter of the cell list and the
    // code list.
    if (_itemList.size() != 3)
        QeLogger::LogWarning("[QeUIL_EventPopup_FirstInapp] {0} character cells, 3 expected",
                             _itemList.size());
    _endObj = QeObjectFinder::FindChild(root, "Clear");
    if (engine::SceneObject* end = _endObj.Get())
        (void)ui.SetUILabel(end, "Label_Clear", "이벤트 달성 완료", true);
    (void)ui.SetUILabel(root, "Label_Title", "HV_FP_001", true);
    (void)ui.SetUILabel(root, "Label_TipTitle", "HV_FP_002_TITLE", true);
    (void)ui.SetUILabel(root, "Label_Tip", "HV_FP_002_DESC", true);
    // The click handler holds a reference, so a click after the panel is gone does nothing.
    engine::Ref<QeUIL_EventPopup_FirstInapp> self(this);
    if (engine::SceneObject* main = QeUIButton::EventClick(root, "Btn_Main",
                                                           [self]
                                                           {
                                                               if (auto* panel = self.Get())
                                                                   panel->OnClick_Btn_Charging();
                                                           }))
        (void)ui.SetUILabel(main, "Label", "HV_FP_004", true);
}

void QeUIL_EventPopup_FirstInapp::_SetData(const AttendanceEventRecord& data)
{
    (void)data;
    // The argument is not needed, because _UpdateData works from p_data() and the account's
    // records.
    _UpdateData();
}

void QeUIL_EventPopup_FirstInapp::_UpdateData()
{
    Bind();
    if (!p_data())
        return;
    const auto& records = QePlayerInfo::Instance().p_attendanceEventRecords;
    const AttendanceEventRecord* current = nullptr;
    if (records)
        for (const AttendanceEventRecord& record : *records)
            if (record.eventId == p_data()->eventId)
            {
                current = &record;
                break;
            }
    if (current == nullptr)
    {
        QeLogger::LogError("[QeUIL_EventPopup_FirstInapp] the account holds no record of event {0}",
                           p_data()->eventId);
        return;
    }
    const AttendanceEvent* row = GameDB::TableOf(GameDB::attendanceEvent).Find(current->eventId);
    if (row == nullptr)
    {
        QeLogger::LogError("[QeUIL_EventPopup_FirstInapp] no attendance event {0} in the table",
                           current->eventId);
        return;
    }
    // One answer for the whole event, so the cells offer their claim together or not at all.
    const bool rewardable = current->IsGetRewardable();
    for (size_t cell = 0; cell < _itemList.size() && cell < std::size(kCellCharacters); ++cell)
    {
        std::optional<Varnholt::Model::Goods> goods;
        // The reward is matched by character code and not by its place in the map. The second cell
        // takes the first entry with code 33, whatever its day; without a match goods stays empty
        // and the cell clears its texts.
        for (const auto& entry : row->rewards)
            if (entry.second.GetIntSubType() == kCellCharacters[cell])
            {
                goods = entry.second;
                break;
            }
        if (QeUIL_EventPopup_FirstInapp_Item* item = _itemList[cell].Get())
            item->SetData(goods, rewardable);
    }

    const engine::json::Instant end = current->expireDtm.value_or(engine::json::Instant{});
    QeUIL_ExpiredTimeLabel* timer = _timeLabel.Get();
    // The claimed state comes from p_data(), while the claim buttons follow the account's record.
    if (p_data()->rewarded)
    {
        ShowComplete(true);
        if (timer != nullptr)
            timer->SetTimer(end, false, true);
        return;
    }
    // Removes an overlay left by an earlier fill. It comes before the timer starts, so the timer's
    // callback has the last word.
    ShowComplete(false);
    if (timer != nullptr)
    {
        engine::Ref<QeUIL_EventPopup_FirstInapp> self(this);
        timer->SetTimer(end, false, true,
                        [self]
                        {
                            if (auto* panel = self.Get())
                                panel->ShowComplete(true);
                        });
    }
}

void QeUIL_EventPopup_FirstInapp::ShowComplete(bool shown)
{
    // SetActive is called only on a real change, so repeated fills do not switch the object
    // needlessly.
    if (engine::SceneObject* end = _endObj.Get(); end != nullptr && end->ActiveSelf() != shown)
        end->SetActive(shown);
}

bool QeUIL_EventPopup_FirstInapp::IsCompleteShown() const
{
    return _endObj && _endObj->ActiveSelf();
}

void QeUIL_EventPopup_FirstInapp::OnClick_Btn_Charging()
{
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_IAP);
    // The scene change is requested first and does not depend on finding the enclosing popup.
    if (auto* popup = Owner()->GetComponentInParent<QeUIL_EventPopup>(true))
        popup->Close();
}
