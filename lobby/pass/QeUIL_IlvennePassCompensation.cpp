/*
 * Fills and animates a pass reward track from table rows, the player's progress and the list of
 * received rewards. Init looks up the widgets and must come before SetData, which rebuilds the
 * columns, information panel, buttons and time text and then keeps the progress for the click
 * handlers and for SetStepUp. Two independent routines run beside it: a repeating check that
 * chooses the special reward to preview from the scroll position, and a step-up animation that
 * drives the level labels and the slider. OnDisable stops both, and the next SetData starts the
 * check again.
 */
#include "lobby/pass/QeUIL_IlvennePassCompensation.h"

#include "core/QeColorUtil.h"
#include "data/GameDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Waitable.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "lobby/pass/PassFind.h"
#include "lobby/pass/QeIlvennePassManager.h"
#include "lobby/pass/QeUIL_IlvennePassPaidPopup.h"
#include "lobby/pass/QeUIL_IlvennePassVHPassPopup.h"
#include "ui/screens/QeE_MESSAGE_BOX_TYPE.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIL_ExpiredTimeLabel.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/QeUIWrapContent.h"

#include <algorithm>
#include <cmath>

namespace
{

using Status = QeE_ILVENNE_PASS_STATUS;

// Does nothing when the reference is empty, so callers can pass labels that the prefab lacks or
// that Init never found.
void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* target = label.Get())
        target->SetText(text);
}

// Maps byte channels to the 0 to 1 range: 255 gives 1.0 and 51 gives 0.2. The float divisor keeps
// the division from truncating to 0 or 1.
engine::Color ToColor(engine::Rgba32 rgba)
{
    return {rgba.r / 255.0f, rgba.g / 255.0f, rgba.b / 255.0f, rgba.a / 255.0f};
}

// A missing row or a row without goods counts as not special, so callers need no check of their
// own.
bool IsSpecial(const std::optional<IlvennePassData>& row)
{
    return row && row->goods && row->goods->IsIlvennePassSpecialReward();
}

// Gives an empty list while the table is not loaded; SetData then shows no columns and nothing to
// claim.
std::vector<const IlvennePassData*> EpisodeRows(int32_t episode)
{
    if (const std::shared_ptr<const IlvennePassDB> table = GameDB::ilvennePass)
        return table->GetEpisodeData(episode);
    return {};
}

} // namespace

// Folds the finished statuses into CLEAR and the disabled or expired ones into EXPIRED. Any other
// value, PAID_STEP_LEVEL for example, passes through and is treated as a running episode by the
// code that compares the result. A newly added status lands in that group too unless it gets a
// case here.
QeE_ILVENNE_PASS_STATUS QeUIL_IlvennePassCompensation::ViewStatus(QeE_ILVENNE_PASS_STATUS status)
{
    switch (status)
    {
    case Status::CLEAR:
    case Status::CLEAR_PAID_STEP_LABEL:
        return Status::CLEAR;
    case Status::DISABLE:
    case Status::EXPIRED:
    case Status::DISABLE_PAID_STEP_LEVEL:
    case Status::DISABLE_PAID_EPISODE:
    case Status::DISABLE_PREMIUM_PAID_EPISODE:
        return Status::EXPIRED;
    default:
        return status;
    }
}

// A slot is a step together with its free or paid side. An empty result means that no record
// exists for the slot, which ClaimableCount would count as not yet received.
std::optional<Varnholt::Model::IlvennePassReward>
QeUIL_IlvennePassCompensation::RecordOf(const std::vector<IlvennePassReward>& rewardList, int32_t step,
                                        bool paid)
{
    // The last record of the slot counts.
    std::optional<IlvennePassReward> found;
    for (const IlvennePassReward& reward : rewardList)
        if (reward.step == step && reward.paid == paid)
            found = reward;
    return found;
}

// Splits the rows into free and paid lists, keeping their order, and makes one column per free
// row. Pairing goes by position, not by step number, so both lists must be in the same step order.
// With 3 free and 2 paid rows, the third column has no paid data and the mismatch is logged.
std::vector<QeIlvennePassItemInfo> QeUIL_IlvennePassCompensation::BuildColumns(
    const std::vector<const IlvennePassData*>& rows, const IlvennePassProgress& progress,
    const std::vector<IlvennePassReward>& rewardList, QeE_ILVENNE_PASS_STATUS status)
{
    std::vector<const IlvennePassData*> freeRows;
    std::vector<const IlvennePassData*> paidRows;
    for (const IlvennePassData* row : rows)
        if (row != nullptr)
            (row->paid ? paidRows : freeRows).push_back(row);
    const std::shared_ptr<const IlvennePassDB> table = GameDB::ilvennePass;
    // Without a table the reached step is 0: only a CLEAR status opens rewards then, and step 1 is
    // the selected one.
    const int32_t reached = table ? table->GetStep(progress.episode, progress.point) : 0;
    // This needs the incoming status, not the result of ViewStatus, which would turn both DISABLE
    // values into EXPIRED and lose the unlock.
    const bool isUnlock = status == Status::DISABLE_PAID_EPISODE || status == Status::PAID_EPISODE ||
                          status == Status::DISABLE_PREMIUM_PAID_EPISODE ||
                          status == Status::PREMIUM_PAID_EPISODE;
    std::vector<QeIlvennePassItemInfo> columns;
    columns.reserve(freeRows.size());
    for (size_t i = 0; i < freeRows.size(); ++i)
    {
        const IlvennePassData& free = *freeRows[i];
        QeIlvennePassItemInfo info;
        info.step = free.step;
        info.normalData = free;
        if (i < paidRows.size())
            info.paidData = *paidRows[i];
        info.normalReward = RecordOf(rewardList, free.step, false);
        // The paid record is looked up by the free row's step, so it is right only when the paired
        // paid row has that same step.
        info.paidReward = RecordOf(rewardList, free.step, true);
        // With step 4 reached, steps 1 to 4 are open and step 5 is the selected one, the next to
        // earn. At the last step no column is selected.
        info.isRewardOpen = status == Status::CLEAR || reached >= free.step;
        info.isSelected = free.step == reached + 1;
        info.isProgressPaid = progress.paid;
        info.isUnlock = isUnlock;
        columns.push_back(std::move(info));
    }
    // Every step should have one free and one VHPass row; a table that breaks this is shown as
    // far as it pairs, and said.
    if (paidRows.size() < freeRows.size())
        QeLogger::LogError("[QeUIL_IlvennePassCompensation.SetData] episode " +
                           std::to_string(progress.episode) + ": " +
                           std::to_string(freeRows.size() - paidRows.size()) +
                           " free rows have no VHPass row; their columns show no paid cell");
    else if (paidRows.size() > freeRows.size())
        QeLogger::LogError("[QeUIL_IlvennePassCompensation.SetData] episode " +
                           std::to_string(progress.episode) + ": " +
                           std::to_string(paidRows.size() - freeRows.size()) +
                           " VHPass rows have no free row and are left out");
    return columns;
}

// Compares points row by row instead of using the reached step. With 200 points, an unpaid
// progress, free rows at 100, 200 and 300 points and a record for the first, the result is 1: the
// second row. Paid rows count only once the progress is paid.
int32_t QeUIL_IlvennePassCompensation::ClaimableCount(const std::vector<const IlvennePassData*>& rows,
                                                      const IlvennePassProgress& progress,
                                                      const std::vector<IlvennePassReward>& rewardList)
{
    int32_t count = 0;
    for (const IlvennePassData* row : rows)
    {
        if (row == nullptr || row->point > progress.point || (row->paid && !progress.paid))
            continue;
        const bool received = std::any_of(rewardList.begin(), rewardList.end(),
                                          [row](const IlvennePassReward& reward)
                                          { return reward.step == row->step && reward.paid == row->paid; });
        if (!received)
            ++count;
    }
    return count;
}

void QeUIL_IlvennePassCompensation::Init()
{
    if (_isInit)
        return;
    // Set before the lookups, so a widget that is missing now is not searched for again; its
    // reference stays empty and later code skips it.
    _isInit = true;
    engine::SceneObject* root = Owner();
    if (engine::SceneObject* panel = pass_ui::Find(root, "Panel_Level"))
    {
        _stepAnimator = engine::Ref<engine::Animator>(panel->GetComponent<engine::Animator>());
        _currentLevelLabel = pass_ui::ComponentUnder<engine::ui::UILabel>(panel, "Label_CurrentLv");
        _nextLevelLabel = pass_ui::ComponentUnder<engine::ui::UILabel>(panel, "Label_NextLv");
    }
    if (engine::SceneObject* special = pass_ui::Find(root, "Special"))
    {
        _specialLevelLabel = pass_ui::ComponentUnder<engine::ui::UILabel>(special, "Label_Lv");
        _specialReward = pass_ui::ComponentUnder<QeUIL_IlvennePassReward>(special, "Btn_FreeItem");
        _specialPaidReward = pass_ui::ComponentUnder<QeUIL_IlvennePassPaidReward>(special, "Btn_VHItem");
        if (QeUIL_IlvennePassReward* cell = _specialReward.Get())
            cell->Init(nullptr);
        if (QeUIL_IlvennePassPaidReward* cell = _specialPaidReward.Get())
            cell->Init(nullptr);
    }
    // The click handlers hold a Ref rather than a bare this and test it at each click, so a click
    // that comes after the track is gone does nothing.
    const engine::Ref<QeUIL_IlvennePassCompensation> self(this);
    const auto wire = [self](void (QeUIL_IlvennePassCompensation::*action)())
    {
        return [self, action]
        {
            if (QeUIL_IlvennePassCompensation* track = self.Get())
                (track->*action)();
        };
    };
    _infoObject = pass_ui::ObjectUnder(root, "IpassInfo");
    if (engine::SceneObject* info = _infoObject.Get())
    {
        _conditionSprite = pass_ui::ComponentUnder<engine::ui::UISprite>(info, "Sprite_Condition");
        // The timer and the plain label below sit on the same Label_Time object, which is why
        // SetData must choose between a countdown and a fixed text.
        _expiredTimeLabel = pass_ui::ComponentUnder<QeUIL_ExpiredTimeLabel>(info, "Label_Time");
        _timeLabel = pass_ui::ComponentUnder<engine::ui::UILabel>(info, "Label_Time");
        _descLabel = pass_ui::ComponentUnder<engine::ui::UILabel>(info, "Label_Desc");
        _progressSlider = pass_ui::ComponentUnder<engine::ui::UISlider>(info, "Slider_Progress");
        _shortBackground = pass_ui::ObjectUnder(info, "Bg_01");
        _longBackground = pass_ui::ObjectUnder(info, "Bg_02");
        _pointSliderEffect = pass_ui::ObjectUnder(info, POINT_UP_ANIMATION_PREFABS);
        if (engine::SceneObject* button = QeUIButton::EventClick(
                info, "Btn_Point", wire(&QeUIL_IlvennePassCompensation::OnClickIlvenneQuestButton)))
        {
            _paidPointButton = engine::Ref<QeUIButton>(button->GetComponent<QeUIButton>());
            if (engine::SceneObject* label = button->FindDescendant("Label"))
                if (auto* text = label->GetComponent<engine::ui::UILabel>())
                    text->SetText(LocalizationDB::Dynamic("HV_AP_12"));
        }
        if (engine::SceneObject* button = QeUIButton::EventClick(
                info, "Btn_ReceiveAll", wire(&QeUIL_IlvennePassCompensation::OnClickAllRewardButton)))
        {
            _receiveAllButton = engine::Ref<QeUIButton>(button->GetComponent<QeUIButton>());
            if (engine::SceneObject* label = button->FindDescendant("Label"))
                if (auto* text = label->GetComponent<engine::ui::UILabel>())
                    text->SetText(LocalizationDB::Dynamic("Clear All"));
        }
        if (engine::SceneObject* button = QeUIButton::EventClick(
                info, "Button_VH", wire(&QeUIL_IlvennePassCompensation::OnClickBuyPassButton)))
        {
            _vhPassButton = engine::Ref<engine::SceneObject>(button);
            _vhPassButtonLabel = pass_ui::ComponentUnder<engine::ui::UILabel>(button, "Label");
        }
    }
    _scrollView = pass_ui::ComponentUnder<QeUIScrollView>(root, "ScrollView");
    if (QeUIScrollView* view = _scrollView.Get())
    {
        // The column width comes from the view's own wrap component or, failing that, from a child
        // named WrapContent. If neither gives a width it stays 0, and CheckCurrentStep then
        // returns early.
        if (QeUIWrapContent* wrap = view->WrapContents())
        {
            _uiGrid = engine::Ref<engine::SceneObject>(wrap->Owner());
            _itemWidth = static_cast<float>(wrap->itemSize);
        }
        else if (engine::SceneObject* wrapObject = pass_ui::Find(view->Owner(), "WrapContent"))
        {
            _uiGrid = engine::Ref<engine::SceneObject>(wrapObject);
            if (auto* wrap = wrapObject->GetComponent<engine::ui::UIWrapContent>())
                _itemWidth = static_cast<float>(wrap->itemSize);
        }
        // Taken as the unscrolled position: CheckCurrentStep measures scrolling as the distance
        // from this x, so Init has to run before the list is moved.
        _scrollViewMinX = view->Owner()->LocalPosition().x;
    }
    if (engine::SceneObject* bg = pass_ui::Find(root, "Sprite_FreeBg"))
        SetText(pass_ui::ComponentUnder<engine::ui::UILabel>(bg, "Label"),
                LocalizationDB::Dynamic("ILVENNEPASS_FREE_01"));
    if (engine::SceneObject* bg = pass_ui::Find(root, "Sprite_VHBg"))
        SetText(pass_ui::ComponentUnder<engine::ui::UILabel>(bg, "Label"),
                LocalizationDB::Dynamic("ILVENNEPASS_PURCHASE_VHPASS_01"));
}

// Takes a complete state, not a change, and can be called again while the track is shown. The
// order matters in places: the button text is chosen from the incoming status, the panel and timer
// from the reduced one, and the progress is stored near the end.
void QeUIL_IlvennePassCompensation::SetData(const IlvennePassProgress& progress,
                                            const std::vector<IlvennePassReward>& rewardList,
                                            QeE_ILVENNE_PASS_STATUS status, bool isGoLastStep)
{
    const std::vector<const IlvennePassData*> rows = EpisodeRows(progress.episode);
    const std::shared_ptr<const IlvennePassDB> table = GameDB::ilvennePass;
    const int32_t reached = table ? table->GetStep(progress.episode, progress.point) : 0;
    // Holds the incoming status only until the button text is chosen; the reduced view status
    // replaces it below, and that is what the click handlers read.
    _currentStatus = status;
    *_itemInfoList = BuildColumns(rows, progress, rewardList, status);
    if (QeUIScrollView* view = _scrollView.Get())
        view->SetData(_itemInfoList, isGoLastStep);

    const int32_t claimable = ClaimableCount(rows, progress, rewardList);
    // Shown again on every fill, because an earlier CLEAR fill with nothing to claim may have
    // hidden it.
    pass_ui::SetActive(_infoObject, true);
    // The long panel and its receive-all button need at least two claimable rewards; a single one
    // leaves the short panel.
    const bool isLong = claimable >= MIN_AVAILABLE_REWARD_COUNT;
    pass_ui::SetActive(_longBackground, isLong);
    pass_ui::SetActive(_shortBackground, !isLong);
    pass_ui::SetActiveOf(_receiveAllButton, isLong);
    bool isGrey = false;

    if (!progress.paid)
        SetText(_vhPassButtonLabel, LocalizationDB::Dynamic("ILVENNEPASS_MAIN_01"));
    else if (_currentStatus != Status::CLEAR)
        SetText(_vhPassButtonLabel, LocalizationDB::Dynamic("ILVENNEPASS_MAIN_02"));
    // Bought steps: the step-up animation counts the level labels up itself.
    if (status != Status::DISABLE_PAID_STEP_LEVEL && status != Status::PAID_STEP_LEVEL)
        SetText(_currentLevelLabel, std::to_string(reached));
    if (engine::Animator* animator = _stepAnimator.Get())
        animator->Play("DefaultStop");

    _currentStatus = ViewStatus(status);
    // The pass button stays visible for a running episode. On CLEAR it is kept only for an unpaid
    // progress, and on EXPIRED only while the points are below the maximum.
    bool isVhPassShown = true;
    if (_currentStatus == Status::CLEAR)
    {
        isGrey = true;
        isVhPassShown = !progress.paid;
        pass_ui::SetActive(_infoObject, claimable > 0);
    }
    else if (_currentStatus == Status::EXPIRED)
    {
        isGrey = true;
        isVhPassShown = progress.point < QeIlvennePassManager::kMaxPoint;
    }
    pass_ui::SetActive(_vhPassButton, isVhPassShown);
    // Only the sprite turns grey; the click handler stays connected and reads this flag to show a
    // message instead of opening the quests.
    _isPointButtonGrey = isGrey;
    if (QeUIButton* button = _paidPointButton.Get())
        if (auto* sprite = button->Owner()->GetComponent<engine::ui::UISprite>())
            sprite->SetGrey(isGrey);

    if (engine::ui::UISprite* sprite = _conditionSprite.Get())
        sprite->SetSpriteName(progress.paid ? "AP_VHBg" : "AP_FreeBg");

    if (engine::ui::UILabel* label = _timeLabel.Get())
        label->Owner()->SetActive(true);
    if (_currentStatus == Status::EXPIRED)
    {
        // The timer is stopped before the fixed text is set, as both use the same label object.
        if (QeUIL_ExpiredTimeLabel* timer = _expiredTimeLabel.Get())
            timer->StopTimer();
        SetText(_timeLabel, LocalizationDB::Dynamic("ILVENNEPASS_MAIN_EXPIRE_02"));
    }
    else if (progress.expireDtm && engine::Services::WallClock()->UtcNow() < *progress.expireDtm)
    {
        if (QeUIL_ExpiredTimeLabel* timer = _expiredTimeLabel.Get())
            timer->SetTimer(*progress.expireDtm, false, true);
    }

    // Only the points within the current step go to the bar: 250 points give a remainder of 50.
    SetProgressPoint(progress.point % PAID_PRICE, progress.paid);

    // While the check runs, a new fill leaves its rows and records alone. StopRoutines clears the
    // flag, so the first fill after the track was disabled collects them afresh.
    if (!_isCheckRunning)
    {
        // The check keeps the rows and records of this fill until it stops.
        _specialItems.clear();
        for (const IlvennePassData* row : rows)
        {
            // A row gets an entry only if its goods are a special reward; step 1 is left out even
            // then.
            if (row == nullptr || row->step == 1 || !row->goods || !row->goods->IsIlvennePassSpecialReward())
                continue;
            // The entry copies its rows, because the routine goes on using them after this call
            // and its list of pointers have ended.
            SpecialEntry entry;
            entry.step = row->step;
            (row->paid ? entry.paidRow : entry.freeRow) = *row;
            // Adds the other side of the same step, special or not, since the preview shows the
            // free and the paid cell together.
            for (const IlvennePassData* other : rows)
                if (other != nullptr && other->step == row->step && other->paid != row->paid)
                {
                    (other->paid ? entry.paidRow : entry.freeRow) = *other;
                    break;
                }
            // When both sides of a step are special, the step comes up twice. The later entry
            // replaces the earlier one in its place, so each step is listed once and the row order
            // is kept.
            const auto same = std::find_if(_specialItems.begin(), _specialItems.end(),
                                           [&entry](const SpecialEntry& e) { return e.step == entry.step; });
            if (same != _specialItems.end())
                *same = std::move(entry);
            else
                _specialItems.push_back(std::move(entry));
        }
        _checkRewardList = rewardList;
        if (_specialItems.empty())
            QeLogger::Log("[QeUIL_IlvennePassCompensation.RunCheckCurrentStep] specialItemDic Count is Zero");
        else
        {
            // Set only when there is something to preview; with an empty list the flag stays false
            // and the next fill tries again.
            _isCheckRunning = true;
            _checkStepCoroutine = StartRoutine(RunCheckCurrentStep());
        }
    }

    // Replaced only here, so a SetStepUp called before this fill still finds the old points to
    // count from.
    _bindProgress = progress;
    if (isGoLastStep)
        GoStep(reached);
}

// Takes the points inside the current step, 0 to 99. A remainder of 30 shows 70 points to go and
// fills the bar to 0.3; a remainder of 0 shows 100 to go and an empty bar.
void QeUIL_IlvennePassCompensation::SetProgressPoint(int32_t remainder, bool isPaid)
{
    if (engine::ui::UILabel* label = _descLabel.Get())
    {
        label->SetColor(
            ToColor(isPaid ? QeColorUtil::ILVENNE_PAID_PROGRESS : QeColorUtil::ILVENNE_DEFAULT_PROGRESS));
        label->SetText(LocalizationDB::StringFormat("ILVENNEPASS_MAIN_POINT_01", PAID_PRICE - remainder));
    }
    if (engine::ui::UISlider* slider = _progressSlider.Get())
        slider->SetValue(static_cast<float>(remainder) / PAID_PRICE);
}

// Turns the scroll offset into the step at the right edge. With a start x of 0, a width of 100, 8
// pooled columns and the view at x = -250, the result is (800 + 250) / 100 = 10.5, rounded up to
// 11. Unscrolled, it is the number of columns, 8.
void QeUIL_IlvennePassCompensation::CheckCurrentStep()
{
    QeUIScrollView* view = _scrollView.Get();
    // The width is the divisor below, so an unknown width has to end the check here.
    if (view == nullptr || _itemWidth <= 0.0f)
        return;
    const size_t columns = _uiGrid ? _uiGrid->Children().size() : 0;
    const float checkPoint = _scrollViewMinX + _itemWidth * static_cast<float>(columns);
    const float x = view->Owner()->LocalPosition().x;
    SetSpecialStep(static_cast<int32_t>(std::ceil((checkPoint - x) / _itemWidth)));
}

// Checks once at the start and then after each wait. The loop has no end of its own; it runs until
// StopRoutines stops it.
engine::Routine QeUIL_IlvennePassCompensation::RunCheckCurrentStep()
{
    for (;;)
    {
        CheckCurrentStep();
        const engine::WaitForSeconds wait{CURRENT_STEP_CHECK_TIME};
        co_await wait;
    }
}

void QeUIL_IlvennePassCompensation::SetSpecialStep(int32_t currentStep)
{
    // Takes the first entry at or beyond the right edge in list order, which is the nearest one
    // only if the table rows ascend by step. Past the last special step nothing matches and the
    // preview keeps what it shows.
    const auto found = std::find_if(_specialItems.begin(), _specialItems.end(),
                                    [currentStep](const SpecialEntry& entry) {
                                        return entry.step >= currentStep &&
                                               (IsSpecial(entry.freeRow) || IsSpecial(entry.paidRow));
                                    });
    if (found == _specialItems.end())
        return;
    const SpecialEntry& entry = *found;
    // Both cells are filled together, so a step lacking either row is passed over. A step already
    // on show is not filled again, which spares the cells a refill at every check.
    if (!entry.paidRow || !entry.freeRow || entry.step == _currentShowStep)
        return;
    const bool open = entry.step < currentStep;
    if (QeUIL_IlvennePassReward* cell = _specialReward.Get())
        cell->SetData(RecordOf(_checkRewardList, entry.step, false), &*entry.freeRow, open, false);
    if (QeUIL_IlvennePassPaidReward* cell = _specialPaidReward.Get())
        cell->SetData(RecordOf(_checkRewardList, entry.step, true), &*entry.paidRow, open, true);
    SetText(_specialLevelLabel, LocalizationDB::StringFormat("ILVENNEPASS_MAIN_03", entry.step));
    _currentShowStep = entry.step;
}

// Counts whole steps, not points: going from 250 to 480 gives start 2 and gained 2, while 250 to
// 290 gains none and plays nothing. Without an earlier fill there is no start value, so nothing
// plays either.
void QeUIL_IlvennePassCompensation::SetStepUp(const IlvennePassProgress& progress)
{
    if (!_bindProgress)
        return;
    const int32_t start = _bindProgress->point / PAID_PRICE;
    const int32_t gained = progress.point / PAID_PRICE - start;
    if (gained < 1)
        return;
    // A second gain during the animation replaces the running one; two routines would write to the
    // same labels and slider.
    if (_runStepUpCoroutine)
        StopRoutine(_runStepUpCoroutine);
    _isStepUpRunning = true;
    _runStepUpCoroutine = StartRoutine(RunStepUp(start, gained));
}

// Plays one cycle per gained step. With start 2 and count 2 the labels read 2 and 3, then 3 and 4.
// Without an animator the cycles only wait, so the running flag still lasts as long.
engine::Routine QeUIL_IlvennePassCompensation::RunStepUp(int32_t startValue, int32_t count)
{
    for (int32_t cycle = 0; cycle < count; ++cycle)
    {
        if (_stepAnimator)
        {
            // Restarting from a stopped tween keeps two of them from moving the slider at once.
            if (_sliderTween)
                StopRoutine(_sliderTween);
            _sliderTween = StartRoutine(RunSliderTween());
            SetText(_currentLevelLabel, std::to_string(startValue));
            if (engine::Animator* animator = _stepAnimator.Get())
                animator->Play(STEP_UP_ANIMATION_STATUS, -1, 0.0f);
            SetText(_nextLevelLabel, std::to_string(startValue + 1));
            ++startValue;
        }
        const engine::WaitForSeconds wait{STEP_UP_ANIMATION_TIME};
        co_await wait;
    }
    // Reached only when all cycles have run; a routine stopped earlier leaves the flag to
    // StopRoutines.
    _isStepUpRunning = false;
}

engine::Routine QeUIL_IlvennePassCompensation::RunSliderTween()
{
    // The bar fills in half a second; the effect then flashes and the bar starts empty again.
    const float from = _progressSlider ? _progressSlider->Value() : 0.0f;
    for (double elapsed = 0.0; elapsed < SLIDER_TWEEN_TIME;)
    {
        const engine::NextFrame frame;
        co_await frame;
        elapsed += engine::Time::DeltaTime();
        // The cap at 1.0 matters on the last frame, where the elapsed time usually overshoots the
        // tween time.
        if (engine::ui::UISlider* slider = _progressSlider.Get())
            slider->SetValue(from +
                             (1.0f - from) * static_cast<float>(std::min(1.0, elapsed / SLIDER_TWEEN_TIME)));
    }
    pass_ui::SetActive(_pointSliderEffect, true);
    if (engine::ui::UISlider* slider = _progressSlider.Get())
        slider->SetValue(0.0f);
    const engine::WaitForSeconds flash{POINT_UP_ANIMATION_TIME};
    co_await flash;
    pass_ui::SetActive(_pointSliderEffect, false);
}

// Steps count from 1 and list items from 0: step 5 moves to item 4. Step 0, with nothing reached
// yet, stays at item 0.
void QeUIL_IlvennePassCompensation::GoStep(int32_t step)
{
    if (QeUIScrollView* view = _scrollView.Get())
        view->MoveToItemPos(std::max(0, step - 1), true, 4.0f);
}

void QeUIL_IlvennePassCompensation::OnClickBuyPassButton()
{
    if (!_bindProgress)
        return;
    // A paid pass that is not cleared leads to the level purchase. An unpaid one goes on to the
    // pass offer below, even when the episode is cleared.
    if (_bindProgress->paid && _currentStatus != Status::CLEAR)
    {
        if (QeUIL_IlvennePassPaidPopup* popup = QeUIPopupManager::Instance().p_ilvennePassPaid())
            popup->SetData(*_bindProgress);
        else
            QeLogger::LogError("[QeUIL_IlvennePassCompensation] no level purchase popup");
        return;
    }
    if (QeUIL_IlvennePassVHPassPopup* popup = QeUIPopupManager::Instance().p_ilvennePassVHPass())
        popup->SetData(*_bindProgress);
    else
        QeLogger::LogError("[QeUIL_IlvennePassCompensation] no VHPass popup");
}

void QeUIL_IlvennePassCompensation::OnClickIlvenneQuestButton()
{
    // SetData sets the flag only for EXPIRED and CLEAR, which have a message each. Either way the
    // click ends here without a scene change.
    if (_isPointButtonGrey)
    {
        const char* key = _currentStatus == Status::EXPIRED ? "ILVENNEPASS_SP_07"
                          : _currentStatus == Status::CLEAR ? "ILVENNEPASS_SP_08"
                                                            : nullptr;
        if (key != nullptr)
            if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
                box->ShowMessageFromGameText(key, QeE_MESSAGE_BOX_TYPE::OK);
        return;
    }
    QeUIManager::Instance().SetReservationScene();
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Quest, QeE_UI_PART::L_Quest_Ilvenne);
}

void QeUIL_IlvennePassCompensation::OnClickAllRewardButton()
{
    if (!_bindProgress)
        return;
    // The callback captures nothing from the track, so it can still run after the track has gone.
    // The columns are not touched here; received rewards appear with the next SetData.
    QeIlvennePassManager::Instance().RequestRewardAvailable(
        _bindProgress->episode, *_bindProgress,
        [](std::optional<std::vector<IlvennePassReward>>, std::optional<RequestDelegateError>)
        {
            if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
                box->ShowMessageFromGameText("ILVENNEPASS_SP_05", QeE_MESSAGE_BOX_TYPE::OK);
        });
}

void QeUIL_IlvennePassCompensation::StopRoutines()
{
    if (_checkStepCoroutine)
        StopRoutine(_checkStepCoroutine);
    if (_runStepUpCoroutine)
        StopRoutine(_runStepUpCoroutine);
    if (_sliderTween)
        StopRoutine(_sliderTween);
    // The handles are emptied and the flags reset by hand, because stopped routines never get to
    // do it. A check flag left true would keep the next SetData from starting the check.
    _checkStepCoroutine = {};
    _runStepUpCoroutine = {};
    _sliderTween = {};
    _isCheckRunning = false;
    _isStepUpRunning = false;
}

void QeUIL_IlvennePassCompensation::OnDisable()
{
    StopRoutines();
    // The tween may have been stopped in the middle of its flash, before the line that hides the
    // effect, so it is hidden here.
    pass_ui::SetActive(_pointSliderEffect, false);
    if (engine::Animator* animator = _stepAnimator.Get())
        animator->Play("Default");
}
