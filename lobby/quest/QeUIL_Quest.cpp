/*
 * Drives the quest screen: it wires the tabs and buttons, loads data on each entry and draws the
 * shown tab. Entering a tab starts three loads side by side; once they have answered, the rows are
 * split by family and handed to the tab parts. A part stores its rows, rewrites its reward flag
 * and, when it is shown and has rows, calls back into the screen to draw title, list, receive-all
 * button and countdown. The flags live in QeLobbyQuestManager, so a part has to write its flag
 * before the screen reads it.
 */
#include "lobby/quest/QeUIL_Quest.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/QeTimer.h"
#include "data/GameDB.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/QuestDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/pass/QeE_ILVENNE_PASS_STATUS.h"
#include "lobby/quest/QeLobbyQuestManager.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "lobby/shell/QeUIL_Tab.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/IlvennePassApi.h"
#include "net/api/QuestApi.h"
#include "resources/QeResourceManager.h"
#include "services/TessAsync.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIG_ToolTipBox.h"
#include "ui/screens/QeUIL_RewardPopup.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/QeUITabButton.h"

#include <algorithm>
#include <chrono>

namespace
{

using Varnholt::Model::QuestProgress;
using Varnholt::Model::QuestRenewalType;

// Ties a part to the rest of its tab: the tab's object name, its text keys and the quest family
// that receive-all asks for.
struct TabInfo
{
    QeE_UI_PART part;
    const char* tab;
    const char* textKey;
    const char* titleKey;
    const char* tipKey;
    QuestRenewalType family;
};

// The order counts: _Awake pairs entry i with the i-th marker field (daily, weekly, pass, growth),
// so a reordered table would put the red dots on the wrong tabs.
constexpr TabInfo kTabs[] = {
    {QeE_UI_PART::L_Quest_Daily, "Tab_Daily", "QUEST_TAB_01", "QUEST_TITLE_01", "QUEST_APPLY_TOOLTIP_DAILY",
     QuestRenewalType::DAILY},
    {QeE_UI_PART::L_Quest_Weekly, "Tab_Weekly", "QUEST_TAB_02", "QUEST_TITLE_02",
     "QUEST_APPLY_TOOLTIP_WEEKLY", QuestRenewalType::WEEKLY},
    {QeE_UI_PART::L_Quest_Ilvenne, "Tab_Ilvenne", "QUEST_TAB_03", "QUEST_TITLE_03",
     "QUEST_APPLY_TOOLTIP_IPASS", QuestRenewalType::ILVENNE_PASS},
    {QeE_UI_PART::L_Quest_Growth, "Tab_Growth", "QUEST_TAB_04", "QUEST_TITLE_04",
     "QUEST_APPLY_TOOLTIP_GROWTH", QuestRenewalType::TUTORIAL},
};

// Gives null for a part without a tab. _ChangeScene then lights the daily tab button, UpdateData
// stops after its reset, and the two click handlers do nothing.
const TabInfo* TabOf(QeE_UI_PART part)
{
    for (const TabInfo& tab : kTabs)
        if (tab.part == part)
            return &tab;
    return nullptr;
}

// Pass quests above this id are the free tier's; the rule of the receivable count reads it.
constexpr int32_t kFreePassQuestFloor = 20600;

// Touches the object only when its own state differs, so the many redraws of this screen don't
// switch an object that is already right. Null is ignored.
void SetActive(engine::SceneObject* object, bool active)
{
    if (object != nullptr && object->ActiveSelf() != active)
        object->SetActive(active);
}

void SetLabel(engine::SceneObject* root, std::string_view name, const std::string& text)
{
    if (auto* label = QeObjectFinder::FindComponent<engine::ui::UILabel>(root, name, false))
        label->SetText(text);
}

// Picks the rows of the given families in list order. The result shares the manager's records and
// copies only the pointers. A list that was never filled gives no rows, just like a list without a
// match.
QuestRows RowsOf(std::initializer_list<QuestRenewalType> families)
{
    QuestRows rows;
    const auto& list = QeLobbyQuestManager::Instance().questProgresses();
    if (!list)
        return rows;
    // Null entries are dropped here, which lets the parts' sort comparators and loops dereference
    // their rows without a check.
    for (const std::shared_ptr<QuestProgress>& quest : *list)
        if (quest && std::find(families.begin(), families.end(), quest->renewalType) != families.end())
            rows.push_back(quest);
    return rows;
}

void ShowRedDot(const engine::Ref<QeUIL_Tab>& tab, bool show)
{
    if (QeUIL_Tab* marker = tab.Get())
        marker->ShowRedDot(show);
}

} // namespace

void QeUIL_Quest::Register()
{
    QeUIManager::Instance().RegisterSceneUI<QeUIL_Quest>(QeE_UI_SCENE::L_Quest, "UIL_Quest");
}

// Looks up the widgets, then the parts, then wires the clicks. A missing widget leaves its Ref
// empty, and the later methods test each Ref before use, so an incomplete layout loses a feature
// but not the screen.
void QeUIL_Quest::_Awake()
{
    engine::SceneObject* root = Owner();
    _titleObj = QeObjectFinder::FindChild(root, "Title");
    engine::SceneObject* title = _titleObj.Get();
    if (title == nullptr)
        QeLogger::LogError("Not found child in " + root->Name() + " : Title");
    else
    {
        _expiredTimeLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(title, "Label_Time", false);
        _titleLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(title, "Label_Title", false);
        // The tip button is searched below the title label's object, so without that label there
        // is no tooltip button to wire later.
        if (engine::ui::UILabel* label = _titleLabel.Get())
            _tooltipObj = QeObjectFinder::FindChild(label->Owner(), "Btn_Tip");
    }
    _scrollView = QeObjectFinder::FindComponent<QeUIScrollView>(root, "ScrollView", false);
    _dragScrollViewObj = QeObjectFinder::FindChild(root, "DragScrollView");
    if (engine::SceneObject* all = QeObjectFinder::FindChild(root, "Button_AllReceive"))
    {
        SetLabel(all, "Label", LocalizationDB::Dynamic("Clear All"));
    }
    FindPart<QeUIL_QuestPart_Daily>(QeE_UI_PART::L_Quest_Daily, "Part_Daily");
    FindPart<QeUIL_QuestPart_Weekly>(QeE_UI_PART::L_Quest_Weekly, "Part_Weekly");
    FindPart<QeUIL_QuestPart_Ilvenne>(QeE_UI_PART::L_Quest_Ilvenne, "Part_Ilvenne");
    FindPart<QeUIL_QuestPart_Growth>(QeE_UI_PART::L_Quest_Growth, "Part_Growth");
    // Reads the parts back from UIPartList and narrows them to their own types; a slot that holds
    // nothing or another type becomes an empty Ref.
    const auto partOf = [this](QeE_UI_PART key) { return UIPartList[static_cast<int>(key)].Get(); };
    _partDaily = dynamic_cast<QeUIL_QuestPart_Daily*>(partOf(QeE_UI_PART::L_Quest_Daily));
    _partWeekly = dynamic_cast<QeUIL_QuestPart_Weekly*>(partOf(QeE_UI_PART::L_Quest_Weekly));
    _partIlvenne = dynamic_cast<QeUIL_QuestPart_Ilvenne*>(partOf(QeE_UI_PART::L_Quest_Ilvenne));
    _partGrowth = dynamic_cast<QeUIL_QuestPart_Growth*>(partOf(QeE_UI_PART::L_Quest_Growth));

    // The click handlers hold a Ref instead of this, so a click that arrives after the screen is
    // gone finds null and does nothing.
    const engine::Ref<QeUIL_Quest> self(this);
    if (engine::SceneObject* tip = _tooltipObj.Get())
        (void)QeUIButton::EventClick(tip,
                                     [self]
                                     {
                                         if (QeUIL_Quest* screen = self.Get())
                                             screen->OnClick_Btn_Tip();
                                     });
    // The button component exists once the click is wired.
    if (engine::SceneObject* all = QeUIButton::EventClick(root, "Button_AllReceive",
                                                          [self]
                                                          {
                                                              if (QeUIL_Quest* screen = self.Get())
                                                                  screen->OnClick_Btn_AllReceive();
                                                          }))
        _allReceiveBtn = all->GetComponent<QeUIButton>();
    // Same order as kTabs; the loop below fills tabs[i] from kTabs[i].
    engine::Ref<QeUIL_Tab>* tabs[] = {&_dailyTab, &_weeklyTab, &_ilvenneTab, &_growthTab};
    for (size_t i = 0; i < std::size(kTabs); ++i)
    {
        const QeE_UI_PART part = kTabs[i].part;
        // A tab click only asks for a scene change to its part. Lighting the button and loading
        // the data follow in _ChangeScene, so changing tab by any other route ends in the same
        // state.
        engine::SceneObject* tab = QeUITabButton::EventClick(
            QeE_TOOGLE_GROUP::L_Quest, root, kTabs[i].tab,
            [part] { QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Quest, part); });
        if (tab == nullptr)
            continue;
        *tabs[i] = QeObjectFinder::FindComponent<QeUIL_Tab>(tab, kTabs[i].tab, true);
        // Uses the marker already on the tab object or adds one, so that a tab that was found has
        // a marker for Update_PartData to switch.
        if (!tabs[i]->Get())
            *tabs[i] = tab->GetComponent<QeUIL_Tab>() != nullptr ? tab->GetComponent<QeUIL_Tab>()
                                                                 : tab->AddComponent<QeUIL_Tab>();
        // The selected and unselected looks have a label each, so both get the same text.
        const std::string text = LocalizationDB::Dynamic(kTabs[i].textKey);
        SetLabel(tab, "Label_Selected", text);
        SetLabel(tab, "Label_UnSelected", text);
    }
}

void QeUIL_Quest::_Start()
{
    if (QeUIScrollView* view = _scrollView.Get())
    {
        if (auto row = QeResourceManager::Instance().LoadPrefab("UIL_Quest_Item", QeE_PRELOAD_TYPE::None))
            view->SetPrefab(std::shared_ptr<const engine::ObjectTemplate>(std::move(row)));
        else
            QeLogger::LogError("[QeUIL_Quest] the row template UIL_Quest_Item is missing");
    }
    // Both events can arrive at times the screen did not choose, for example after a single quest
    // is received from a row, so the handlers also go through a Ref. The subscriptions are kept in
    // fields of the screen.
    const engine::Ref<QeUIL_Quest> self(this);
    QeLobbyQuestManager& quests = QeLobbyQuestManager::Instance();
    _onGetRewards = quests.AddOnGetRewards(
        [self](bool expiredReward, const std::optional<Varnholt::Model::Goods>& reward)
        {
            if (QeUIL_Quest* screen = self.Get())
                screen->ReceiveReward(expiredReward, reward);
        });
    _onUpdateQuest = quests.AddOnUpdateQuest(
        [self]
        {
            if (QeUIL_Quest* screen = self.Get())
                screen->Update_PartData();
        });
    Clear();
}

// Runs on entry and on each tab change. The rows already held are not drawn from here: drawing
// follows when the loads answer, through Update_PartData and the shown part.
void QeUIL_Quest::_ChangeScene(QeE_UI_PART partType)
{
    const TabInfo* tab = TabOf(partType);
    (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Quest,
                                           tab != nullptr ? tab->tab : "Tab_Daily");
    RequestData(false);
}

// Puts the screen back to its neutral state: everything a tab may have hidden is visible again and
// no countdown runs. UpdateData starts with it, so each tab only has to hide what it does not
// want, and two countdowns never write the same label.
void QeUIL_Quest::Clear()
{
    SetActive(_titleObj.Get(), true);
    if (engine::ui::UILabel* label = _expiredTimeLabel.Get())
        SetActive(label->Owner(), true);
    SetActive(_tooltipObj.Get(), true);
    if (QeUIScrollView* view = _scrollView.Get())
        SetActive(view->Owner(), true);
    SetActive(_dragScrollViewObj.Get(), true);
    if (QeUIButton* all = _allReceiveBtn.Get())
        SetActive(all->Owner(), true);
    StopAllRoutines();
    _countdown = {};
    _countdownTarget.reset();
}

// Starts the three loads together and redraws when they have reported. The quest load also raises
// OnUpdateQuest by itself, so rows may be drawn before the pass state is known; the final
// Update_PartData draws them again with everything in place. Pass needUpdateData as true when the
// screen must be redrawn even if the shown part has no rows, because an empty part does not call
// UpdateData.
void QeUIL_Quest::RequestData(bool needUpdateData)
{
    const engine::Ref<QeUIL_Quest> self(this);
    TessAsync::Parallel(
        {[](TessAsync::Completion done) { QeLobbyQuestManager::Instance().RequestQuest(done); },
         [](TessAsync::Completion done)
         {
             // A failed check is only logged by the request; the task then never reports.
             QuestApi::RequestClearCheck(
                 [done](std::shared_ptr<QuestApi::clearCheckResult> result)
                 {
                     // These flags are a first value for the red dots. Update_PartData then
                     // recomputes the daily, weekly, pass and tutorial ones from the rows, while
                     // the daily-event flag keeps the answer's value. The last argument hands the
                     // player info its own present value back.
                     if (result)
                         QeLobbyQuestManager::Instance().UpdateQuest(
                             result->dailyQuestClear, result->weeklyQuestClear, result->tutorialQuestClear,
                             result->dailyEventQuestClear, result->iPassQuestClear,
                             QePlayerInfo::Instance().p_isExistExpiredReward);
                     done(true);
                 });
         },
         [self](TessAsync::Completion done)
         {
             IlvennePassApi::RequestGetProgressList(
                 [self, done](std::shared_ptr<IlvennePassApi::ProgressListResult> result)
                 {
                     // The first ACTIVE entry wins. A null result or a list without one leaves
                     // this empty, and the pass part is then told that there is no active pass.
                     std::optional<Varnholt::Model::IlvennePassProgress> active;
                     if (result)
                         for (const auto& progress : result->ilvennePassProgressList)
                             if (progress.status == static_cast<int32_t>(QeE_ILVENNE_PASS_STATUS::ACTIVE))
                             {
                                 active = progress;
                                 break;
                             }
                     if (QeUIL_Quest* screen = self.Get())
                         if (QeUIL_QuestPart_Ilvenne* part = screen->p_partIlvenne())
                         {
                             // Both values are set as a pair because the part shows its pass view
                             // only when the flag is true and a progress is held.
                             part->p_isActiveIpass(active.has_value());
                             part->p_iPassProgress(active);
                         }
                     done(true);
                 });
         }})
        .OnSuccess(
            [self, needUpdateData]
            {
                // The loads can outlast the screen, so it is looked up again instead of being
                // captured by pointer.
                QeUIL_Quest* screen = self.Get();
                if (screen == nullptr)
                    return;
                screen->Update_PartData();
                if (needUpdateData)
                    screen->UpdateData();
                // Raised last, so whoever sees a higher count also sees the finished drawing.
                ++screen->_loadsShown;
            })
        .Excute(nullptr);
}

// Hands each part its families and then sets that tab's dot. All four parts are served, whichever
// is shown, because the dots of the other tabs need their flags too; hidden parts store rows and
// flag but draw nothing.
void QeUIL_Quest::Update_PartData()
{
    QeLobbyQuestManager& quests = QeLobbyQuestManager::Instance();
    // Each part rewrites its family's flag before its dot is read.
    if (QeUIL_QuestPart_Daily* part = _partDaily.Get())
        part->SetData(RowsOf({QuestRenewalType::DAILY, QuestRenewalType::DAILY_EVENT}));
    ShowRedDot(_dailyTab, quests.p_DailyQuestClear);
    if (QeUIL_QuestPart_Weekly* part = _partWeekly.Get())
        part->SetData(RowsOf({QuestRenewalType::WEEKLY}));
    ShowRedDot(_weeklyTab, quests.p_WeeklyQuestClear);
    // Both pass families share one list. Whether a row counts as receivable also depends on the
    // pass progress the part holds at this moment.
    if (QeUIL_QuestPart_Ilvenne* part = _partIlvenne.Get())
        part->SetData(RowsOf({QuestRenewalType::ILVENNE_PASS, QuestRenewalType::ILVENNE_PASS_DAILY}));
    ShowRedDot(_ilvenneTab, quests.p_IPassQuestClear);
    if (QeUIL_QuestPart_Growth* part = _partGrowth.Get())
        part->SetData(RowsOf({QuestRenewalType::TUTORIAL}));
    ShowRedDot(_growthTab, quests.p_TutorialQuestClear);
}

// Redraws the frame around the shown part from scratch. It reads the part's rows and the manager's
// flag, so both must be stored before the call; the parts' SetData methods keep that order.
void QeUIL_Quest::UpdateData()
{
    Clear();
    QeLobbyQuestManager& quests = QeLobbyQuestManager::Instance();
    const QeE_UI_PART part = p_curPart();
    const TabInfo* tab = TabOf(part);
    if (tab == nullptr)
        return;
    if (engine::ui::UILabel* title = _titleLabel.Get())
        title->SetText(LocalizationDB::Dynamic(tab->titleKey));
    const auto showList = [this](const QuestRows& rows)
    {
        // The list gets its own copy of the row pointers, so a part that replaces its vector later
        // does not change what is bound. The records themselves stay shared.
        _shownRows = std::make_shared<QuestRows>(rows);
        if (QeUIScrollView* view = _scrollView.Get())
            view->SetData(std::shared_ptr<const QuestRows>(_shownRows), true);
    };
    const auto hideList = [this]
    {
        if (QeUIScrollView* view = _scrollView.Get())
            SetActive(view->Owner(), false);
        SetActive(_dragScrollViewObj.Get(), false);
    };
    // Stays null where nothing is to be counted down: on the growth tab, without an active pass,
    // or when the part is missing.
    const QuestRows* countdownRows = nullptr;
    switch (part)
    {
    case QeE_UI_PART::L_Quest_Daily:
        if (QeUIL_QuestPart_Daily* daily = _partDaily.Get())
        {
            showList(daily->p_questProgressList());
            countdownRows = &daily->p_questProgressList();
        }
        ActiveAllReceiveBtn(true, quests.p_DailyQuestClear);
        break;
    case QeE_UI_PART::L_Quest_Weekly:
        if (QeUIL_QuestPart_Weekly* weekly = _partWeekly.Get())
        {
            showList(weekly->p_questProgressList());
            countdownRows = &weekly->p_questProgressList();
        }
        ActiveAllReceiveBtn(true, quests.p_WeeklyQuestClear);
        break;
    case QeE_UI_PART::L_Quest_Ilvenne:
        // The pass part has a scroll view of its own, so the shared one is hidden with or without
        // a pass.
        hideList();
        if (QeUIL_QuestPart_Ilvenne* pass = _partIlvenne.Get(); pass != nullptr && pass->p_isActiveIpass())
        {
            countdownRows = &pass->p_questProgressList();
            ActiveAllReceiveBtn(true, quests.p_IPassQuestClear);
        }
        else
        {
            // Without an active pass the title bar goes away as a whole, and the countdown label
            // and tooltip button below it go too.
            ActiveTitleObj(false);
            ActiveAllReceiveBtn(false, false);
        }
        break;
    case QeE_UI_PART::L_Quest_Growth:
        if (engine::ui::UILabel* label = _expiredTimeLabel.Get())
            SetActive(label->Owner(), false);
        hideList();
        ActiveAllReceiveBtn(false, false);
        break;
    default:
        break;
    }
    if (countdownRows == nullptr)
        return;
    // The first row whose expiry is ahead: an expired row first in order would ask for a reload
    // after every answer.
    const auto now = engine::Services::WallClock()->UtcNow();
    // With rows expiring at 10:00 and 12:00 and the clock at 11:00, the first is passed over and
    // the countdown runs to 12:00. If all rows have expired, no countdown starts.
    for (const std::shared_ptr<QuestProgress>& row : *countdownRows)
        if (row && row->getExpireDtmInUTC() > now)
        {
            _countdownTarget = row->getExpireDtmInUTC();
            _countdown = StartRoutine(UpdateExpiredTime(*_countdownTarget));
            break;
        }
}

// Writes the remaining time once a second and reloads the data at the end. The clock is read only
// at the start; after that each wait takes one second off. With 2.5 seconds left the label gets 2,
// 1 and 0, and the next pass, at -0.5, starts the reload.
engine::Routine QeUIL_Quest::UpdateExpiredTime(engine::json::Instant utcTime)
{
    auto span = utcTime - engine::Services::WallClock()->UtcNow();
    const engine::Ref<QeUIL_Quest> self(this);
    while (true)
    {
        // Looked up anew after every wait, since the screen may have gone while the routine slept.
        QeUIL_Quest* screen = self.Get();
        if (screen == nullptr)
            co_return;
        if (span <= decltype(span)::zero())
        {
            // Cleared before the reload, so CountdownTarget() no longer names a moment that has
            // passed while the loads run.
            screen->_countdownTarget.reset();
            // True forces a redraw even if the new list has no rows for this tab; otherwise the
            // expired rows would stay on screen.
            screen->RequestData(true);
            co_return;
        }
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(span).count();
        if (engine::ui::UILabel* label = screen->_expiredTimeLabel.Get())
            label->SetText(LocalizationDB::StringFormat(
                "{0} 남음", QeTimer::GetTimeToString_AutoUseTwoUnit(static_cast<int64_t>(seconds), false)));
        co_await engine::WaitForSeconds{1.0f};
        span -= std::chrono::seconds(1);
    }
}

// Visibility and usability are separate: a tab with nothing to receive still shows the button, but
// disabled and grey.
void QeUIL_Quest::ActiveAllReceiveBtn(bool isActive, bool isEnable)
{
    QeUIButton* button = _allReceiveBtn.Get();
    if (button == nullptr)
        return;
    SetActive(button->Owner(), isActive);
    button->Enable(isEnable);
    button->GrayScale(!isEnable);
}

void QeUIL_Quest::ActiveTitleObj(bool isActive)
{
    SetActive(_titleObj.Get(), isActive);
}

// A strict order as std::stable_sort needs it: equal rows compare false both ways, and questId
// decides the last tie. A row of family 2 comes before one of family 1 whatever their factors are.
bool QeUIL_Quest::SortQuestProgressCompare(const QuestProgress& a, const QuestProgress& b)
{
    if (a.renewalType != b.renewalType)
        return static_cast<int32_t>(a.renewalType) > static_cast<int32_t>(b.renewalType);
    const int32_t fa = a.GetCompareFactor();
    const int32_t fb = b.GetCompareFactor();
    if (fa != fb)
        return fa < fb;
    return a.questId < b.questId;
}

// Counts rows that are cleared but not yet rewarded; the parts turn a count above 0 into their
// red-dot flag. Only the pass tab goes on to the rule for unpaid passes, and without a known
// active pass it returns the plain count.
int QeUIL_Quest::GetQuestClearCount(QeE_UI_PART uiPart, const QuestRows* rows)
{
    if (rows == nullptr)
        return 0;
    int count = 0;
    bool freeRowReceivable = false;
    for (const std::shared_ptr<QuestProgress>& row : *rows)
        if (row && row->cleared && !row->rewarded)
        {
            ++count;
            freeRowReceivable = freeRowReceivable || row->questId > kFreePassQuestFloor;
        }
    if (uiPart != QeE_UI_PART::L_Quest_Ilvenne)
        return count;
    // Being static, it reaches the pass progress through the screen registered in the UI manager.
    // The part must hold the current progress before the count is taken.
    QeUIL_Quest* screen = QeUIManager::Instance().p_quest();
    QeUIL_QuestPart_Ilvenne* part = screen != nullptr ? screen->p_partIlvenne() : nullptr;
    if (part == nullptr || !part->p_iPassProgress())
        return count;
    const auto& progress = *part->p_iPassProgress();
    if (progress.status != static_cast<int32_t>(QeE_ILVENNE_PASS_STATUS::ACTIVE) || progress.paid)
        return count;
    // An unpaid pass can take every receivable row but the paid one, as the quest data has it.
    return freeRowReceivable ? count - 1 : 0;
}

// Chooses one of three displays: the notice for rewards left unreceived, the popup for a reward
// that arrived, or the receive-all text when neither is given. The expired case comes first, so a
// reward passed along with it is not shown.
void QeUIL_Quest::ReceiveReward(bool expiredReward, const std::optional<Varnholt::Model::Goods>& reward)
{
    if (expiredReward)
    {
        if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
            box->ShowMessageFromGameText("미수령 보상을 획득했습니다.", QeE_MESSAGE_BOX_TYPE::OK);
    }
    else if (reward)
    {
        if (QeUIL_RewardPopup* popup = QeUIPopupManager::Instance().p_reward())
            popup->SetData(QeUIL_RewardPopup::QeRewardInfo(
                LocalizationDB::StringFormat("{0}개_를 얻었습니다.", reward->amount),
                Varnholt::Model::GoodsLookups::GetSpriteName(*reward), reward->GetSpriteAtlasType()));
        else
            QeLogger::LogError("[QeUIL_Quest] no reward popup");
    }
    else if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessageFromGameText("QUEST_ALL_BTN_SP_01", QeE_MESSAGE_BOX_TYPE::OK);
    // Runs after every branch, because goods may have changed even when no single reward was
    // named.
    if (QeUIL_LobbyGlobalUI* global = QeUIManager::Instance().p_lobbyGlobalUI())
        if (QeUIL_LobbyGlobalUI_NaviBar* bar = global->p_lobbyNaviBar())
            bar->GoodsListRefresh();
    if (const std::shared_ptr<QeInvenManager>& inventory = QePlayerInfo::Instance().p_invenManager())
        inventory->SetInstantForceRefresh(true);
}

void QeUIL_Quest::OnClick_Btn_Tip()
{
    const TabInfo* tab = TabOf(p_curPart());
    if (tab == nullptr)
        return;
    if (QeUIG_ToolTipBox* box = QeUIManager::Instance().p_tooltipBox())
        box->ShowMessageFromGameText(tab->tipKey, _tooltipObj.Get(), E_DIRECTION::BottomLeft);
}

// Ignored while matchmaking is waiting. The request's result comes back through the events
// subscribed in _Start, so nothing is redrawn here.
void QeUIL_Quest::OnClick_Btn_AllReceive()
{
    QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
    if (matching != nullptr && matching->IsWaiting(true))
        return;
    const TabInfo* tab = TabOf(p_curPart());
    if (tab == nullptr)
        return;
    // The daily tab names its own family only, also when daily-event rows are receivable.
    QeLobbyQuestManager::Instance().AllClear(tab->family);
}
