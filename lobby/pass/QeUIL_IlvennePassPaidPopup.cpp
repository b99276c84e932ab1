/*
 * Sells steps of a pass episode, either a number chosen with plus and minus or a fixed package,
 * and previews the rewards within reach. _SetData copies the episode's rows and progress, and
 * EntriesWithin builds both previews from that copy. A press changes the labels at once but leaves
 * the list to the RunDelay routine, which gathers quick presses into one rebuild. StopPending ends
 * that routine and must run before the data changes or the popup closes. Both purchase buttons ask
 * through the message box and close the popup without waiting for the answer.
 */
#include "lobby/pass/QeUIL_IlvennePassPaidPopup.h"

#include "data/GameDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/Waitable.h"
#include "engine/ui/UILabel.h"
#include "lobby/pass/PassFind.h"
#include "lobby/pass/QeIlvennePassManager.h"
#include "ui/screens/QeE_MESSAGE_BOX_TYPE.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"

namespace
{

// Logs and returns an empty Ref if the panel or the child is missing. SetText skips an empty Ref,
// so a missing label costs a log line and its text, nothing more.
engine::Ref<engine::ui::UILabel> DirectLabel(engine::SceneObject* panel, std::string_view name)
{
    engine::SceneObject* object = panel != nullptr ? panel->Find(name) : nullptr;
    if (object == nullptr)
    {
        QeLogger::LogError("Not found child in " + (panel != nullptr ? panel->Name() : std::string("?")) +
                           " : " + std::string(name));
        return {};
    }
    return engine::Ref<engine::ui::UILabel>(object->GetComponent<engine::ui::UILabel>());
}

void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* target = label.Get())
        target->SetText(text);
}

} // namespace

void QeUIL_IlvennePassPaidPopup::_Awake()
{
    engine::SceneObject* root = Owner();
    const engine::Ref<QeUIL_IlvennePassPaidPopup> self(this);
    // The two panels are set up independently: if one is not found, the other still gets its texts
    // and buttons.
    if (engine::SceneObject* panel = pass_ui::Find(root, "LevelPurchase"))
    {
        _customPaidScrollView = pass_ui::ComponentUnder<QeUIScrollView>(panel, "ScrollView");
        _countLabel = DirectLabel(panel, "Label_Count");
        _assetPriceLabel = DirectLabel(panel, "Label");
        _descLabel = DirectLabel(panel, "Label_Desc");
        // Sets the text without a count; SetCustomPaidLabel replaces it with the counted form from
        // the first _SetData on.
        SetText(_descLabel, LocalizationDB::Dynamic("ILVENNEPASS_LEVELUP_DESC_01"));
        SetText(DirectLabel(panel, "Label_LevelPurchase"),
                LocalizationDB::Dynamic("ILVENNEPASS_LEVELUP_TITLE_01"));
        SetText(DirectLabel(panel, "Label_Shadow"), LocalizationDB::Dynamic("ILVENNEPASS_LEVELUP_TITLE_01"));
        (void)QeUIButton::EventPress(panel, "Btn_Plus",
                                     [self](bool isPress)
                                     {
                                         if (QeUIL_IlvennePassPaidPopup* popup = self.Get())
                                             popup->OnPressPlusButton(isPress);
                                     });
        (void)QeUIButton::EventPress(panel, "Btn_Minus",
                                     [self](bool isPress)
                                     {
                                         if (QeUIL_IlvennePassPaidPopup* popup = self.Get())
                                             popup->OnPressMinusButton(isPress);
                                     });
        (void)QeUIButton::EventClick(panel, "Btn_Purchase",
                                     [self]
                                     {
                                         if (QeUIL_IlvennePassPaidPopup* popup = self.Get())
                                             popup->OnClickCustomPaidButton();
                                     });
    }
    if (engine::SceneObject* panel = pass_ui::Find(root, "15LevelPurchase"))
    {
        _packageScrollView = pass_ui::ComponentUnder<QeUIScrollView>(panel, "ScrollView");
        SetText(DirectLabel(panel, "Label_LevelPurchase"),
                LocalizationDB::Dynamic("ILVENNEPASS_LEVELUP_TITLE_02"));
        SetText(DirectLabel(panel, "Label_Shadow"), LocalizationDB::Dynamic("ILVENNEPASS_LEVELUP_TITLE_02"));
        SetText(DirectLabel(panel, "Label_Desc"), LocalizationDB::Dynamic("ILVENNEPASS_LEVELUP_DESC_02"));
        (void)QeUIButton::EventClick(panel, "Btn_Purchase",
                                     [self]
                                     {
                                         if (QeUIL_IlvennePassPaidPopup* popup = self.Get())
                                             popup->OnClickPackagePaidButton();
                                     });
    }
    SetCloseButton("Btn_Close");
}

// Both bounds are measured from the bound points. With 1200 points and a range of 300, a row at
// 1200 is left out as already reached, while rows at 1300 and 1500 are taken. Without bound
// progress the result is empty.
std::vector<QeIlvennePassRewardEntry> QeUIL_IlvennePassPaidPopup::EntriesWithin(int32_t range) const
{
    std::vector<QeIlvennePassRewardEntry> entries;
    if (!_bindProgress)
        return entries;
    const int32_t point = _bindProgress->point;
    // Points into _cachingDataList, so that list must not change while these pointers are in use;
    // they don't outlive this call.
    std::vector<const IlvennePassData*> rows;
    for (const IlvennePassData& row : _cachingDataList)
        if (row.point > point && row.point <= point + range)
            rows.push_back(&row);
    for (const Varnholt::Model::Goods& goods :
         QeIlvennePassManager::Instance().GetIlvennePassRewardList(rows))
        entries.push_back(QeIlvennePassRewardEntry::Of(goods));
    return entries;
}

void QeUIL_IlvennePassPaidPopup::_SetData(const std::any& data)
{
    // The pointer form of any_cast gives null for another type instead of throwing, and the popup
    // then keeps what it had.
    const IlvennePassProgress* progress = std::any_cast<IlvennePassProgress>(&data);
    if (progress == nullptr)
        return;
    // Ends a delayed rebuild that was started for the earlier data before the rows and the count
    // are replaced.
    StopPending();
    _cachingDataList.clear();
    if (const std::shared_ptr<const IlvennePassDB> table = GameDB::ilvennePass)
        for (const IlvennePassData* row : table->GetEpisodeData(progress->episode))
            if (row != nullptr)
                _cachingDataList.push_back(*row);
    // Must be set, like the rows above, before EntriesWithin is called, since that reads both.
    _bindProgress = *progress;
    *_packageRewardInfoList = EntriesWithin(PACKAGE_ADD_POINT);
    if (QeUIScrollView* view = _packageScrollView.Get())
        view->SetData(_packageRewardInfoList, true);
    _currentCount = 0;
    SetCustomPaidLabel();
    _delayRun = false;
    SetCustomPaidScrollView();
}

void QeUIL_IlvennePassPaidPopup::Close()
{
    StopPending();
    QeUIPopup::Close();
}

void QeUIL_IlvennePassPaidPopup::_Close()
{
    StopPending();
    // The vectors are emptied in place and the same shared lists handed over again, so the views
    // are refreshed to show nothing.
    _customRewardList->clear();
    _packageRewardInfoList->clear();
    if (QeUIScrollView* view = _customPaidScrollView.Get())
        view->SetData(_customRewardList, true);
    if (QeUIScrollView* view = _packageScrollView.Get())
        view->SetData(_packageRewardInfoList, true);
}

void QeUIL_IlvennePassPaidPopup::StopPending()
{
    if (_scrollViewCoroutine)
        StopRoutine(_scrollViewCoroutine);
    _scrollViewCoroutine = {};
    // A stopped RunDelay never reaches its own reset of this flag. Left true, it would make the
    // next press only ask for a longer wait, and no routine would be there to rebuild the preview.
    _isPending = false;
    _delayRun = false;
}

void QeUIL_IlvennePassPaidPopup::SetCustomPaidLabel()
{
    SetText(_descLabel, LocalizationDB::StringFormat("ILVENNEPASS_LEVELUP_DESC_01", _currentCount));
    SetText(_countLabel, std::to_string(_currentCount));
    // PAID_PRICE is both the amount shown for a step and the points it adds: a count of 3 shows
    // 300 here, previews a range of 300 and sends 300 points. Changing the constant changes all
    // three, and the limit in OnPressPlusButton.
    SetText(_assetPriceLabel, std::to_string(_currentCount * PAID_PRICE));
}

void QeUIL_IlvennePassPaidPopup::SetCustomPaidScrollView()
{
    ++_previewBuildCount;
    _customRewardList->clear();
    // At a count of 0 the cleared list is shown as it is.
    if (_currentCount > 0)
        *_customRewardList = EntriesWithin(_currentCount * PAID_PRICE);
    if (QeUIScrollView* view = _customPaidScrollView.Get())
        view->SetData(_customRewardList, true);
}

void QeUIL_IlvennePassPaidPopup::DelaySetScrollView(double delay)
{
    // A press while one is pending only extends it by one more wait.
    if (_isPending)
    {
        // The delay passed with this press is not used; the running routine repeats the one it was
        // started with.
        _delayRun = true;
        return;
    }
    _isPending = true;
    _scrollViewCoroutine = StartRoutine(RunDelay(delay));
}

engine::Routine QeUIL_IlvennePassPaidPopup::RunDelay(double delay)
{
    // With presses at 0, 0.1 and 0.2 s, the first wait ends at about 0.3 s and finds _delayRun
    // set. It clears the flag and waits until about 0.6 s, and the list is rebuilt once. Presses
    // that keep falling into each wait put the rebuild off further.
    for (;;)
    {
        const engine::WaitForSeconds wait{delay};
        co_await wait;
        if (!_delayRun)
            break;
        _delayRun = false;
    }
    _isPending = false;
    SetCustomPaidScrollView();
}

void QeUIL_IlvennePassPaidPopup::OnPressPlusButton(bool isPress)
{
    // Only the pressing half of the event counts, so letting go of the button adds nothing.
    if (!isPress || !_bindProgress)
        return;
    // The count never takes the points past the last step.
    if (_currentCount + 1 > MAX_ADD_COUNT - _bindProgress->point / PAID_PRICE)
        return;
    ++_currentCount;
    SetCustomPaidLabel();
    DelaySetScrollView(SET_SCROLL_VIEW_DELAY);
}

void QeUIL_IlvennePassPaidPopup::OnPressMinusButton(bool isPress)
{
    if (!isPress)
        return;
    // The count never falls below 0. No test for bound progress is needed, since only the plus
    // button raises the count and it requires one.
    if (_currentCount > 0)
    {
        --_currentCount;
        SetCustomPaidLabel();
    }
    DelaySetScrollView(SET_SCROLL_VIEW_DELAY);
}

void QeUIL_IlvennePassPaidPopup::OnClickCustomPaidButton()
{
    if (!_bindProgress || _currentCount == 0)
        return;
    // Progress and points are copied into the handler because the popup closes while the question
    // is still open, and its members may belong to another episode by the time of the answer.
    const IlvennePassProgress progress = *_bindProgress;
    const int32_t point = _currentCount * PAID_PRICE;
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessage(LocalizationDB::StringFormat("ILVENNEPASS_LEVELUP_PURCHASE_SP_01", _currentCount),
                         QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
                         [progress, point](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
                         {
                             if (answer == QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                                 QeIlvennePassManager::Instance().RequestPaidPoint(progress, point, false,
                                                                                   nullptr);
                         });
    Close();
}

void QeUIL_IlvennePassPaidPopup::OnClickPackagePaidButton()
{
    if (!_bindProgress)
        return;
    const IlvennePassProgress progress = *_bindProgress;
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessage(LocalizationDB::Dynamic("ILVENNEPASS_LEVELUP_PURCHASE_SP_02"),
                         QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
                         [progress](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
                         {
                             // Sends the fixed package points with true where the chosen steps
                             // send false. As there, no completion handler is passed, so the popup
                             // doesn't learn how the request ended.
                             if (answer == QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                                 QeIlvennePassManager::Instance().RequestPaidPoint(
                                     progress, PACKAGE_ADD_POINT, true, nullptr);
                         });
    Close();
}
