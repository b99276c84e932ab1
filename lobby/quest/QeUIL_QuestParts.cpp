/*
 * Draws the four tabs' content and the growth help popup. Each part takes its rows through
 * SetData, sorts and stores them, writes its reward flag to QeLobbyQuestManager and then calls its
 * UpdateData. That draws only while the part is visible and has rows, and ends by asking the quest
 * screen to redraw the title, button and countdown around it. Rows are records shared with the
 * manager, so a field written here is seen there too. Receiving a reward goes to the manager,
 * whose update event brings new rows back through SetData.
 */
#include "lobby/quest/QeUIL_QuestParts.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/lookups/GoodsLookups.h"
#include "data/lookups/LeagueLookups.h"
#include "data/tables/IlvennePassDB.h"
#include "data/tables/LeagueDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/QuestDB.h"
#include "data/text/LocalizationDB.h"
#include "data/text/lookups/LeagueTextLookups.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/pass/QeE_ILVENNE_PASS_STATUS.h"
#include "lobby/pass/QeIlvennePassManager.h"
#include "lobby/pass/QeUIL_IlvennePassDetail.h"
#include "lobby/quest/QeLobbyQuestManager.h"
#include "lobby/quest/QeUIL_Quest.h"
#include "model/records/LeagueExtension.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeUIG_ToolTipBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIL_ExpiredTimeLabel.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/QeUISlider.h"

#include <algorithm>

namespace
{

using Varnholt::Model::League;
using Varnholt::Model::LeagueTypeDetail;
using Varnholt::Model::QuestProgress;
using Varnholt::Model::QuestTarget;

// Leaves an object alone when it already has the wanted state, and accepts null for widgets the
// layout lacks.
void SetActive(engine::SceneObject* object, bool active)
{
    if (object != nullptr && object->ActiveSelf() != active)
        object->SetActive(active);
}

void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* shown = label.Get())
        shown->SetText(text);
}

void SetLabel(engine::SceneObject* root, std::string_view name, const std::string& text)
{
    if (auto* label = QeObjectFinder::FindComponent<engine::ui::UILabel>(root, name, false))
        label->SetText(text);
}

// Needs the whole parent chain to be active, so a part on a tab that is not open counts as hidden
// even if its own object is switched on.
bool IsShown(const QeUIPart& part)
{
    return part.Enabled() && part.Owner() != nullptr && part.Owner()->ActiveInHierarchy();
}

// Null when the part sits in a scene other than the quest screen; callers then skip the redraw of
// the frame.
QeUIL_Quest* Screen(const QeUIPart& part)
{
    return dynamic_cast<QeUIL_Quest*>(part.p_scene());
}

bool IsWaiting()
{
    QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
    return matching != nullptr && matching->IsWaiting(true);
}

// The comparator dereferences both pointers, so the rows must not contain null; QeUIL_Quest drops
// null entries when it gathers them.
void SortRows(QuestRows& rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const std::shared_ptr<QuestProgress>& a, const std::shared_ptr<QuestProgress>& b)
                     { return QeUIL_Quest::SortQuestProgressCompare(*a, *b); });
}

// May be null, as the server can name a quest the local table does not have. Each caller decides
// what that means: an award is hidden, a growth row sits on no card.
const QuestData* RowOf(int32_t questId)
{
    return GameDB::TableOf(GameDB::quest).Find(questId);
}

// A pass row without its quest-table row sorts as unpaid with group 0; logged once per sort.
QuestTarget TargetOf(const QuestData* row)
{
    return row != nullptr ? row->questTarget : QuestTarget::NONE;
}

// Wraps a lookup in a Ref and accepts a null root, so lookups can be chained without testing every
// level.
template <class T> engine::Ref<T> Find(engine::SceneObject* root, std::string_view name)
{
    return engine::Ref<T>(root != nullptr ? QeObjectFinder::FindComponent<T>(root, name, false) : nullptr);
}

} // namespace

// ---- Daily ----

void QeUIL_QuestPart_Daily::SetData(QuestRows list)
{
    // Sorting works on the part's own vector, which was passed by value; the manager's list keeps
    // its order.
    SortRows(list);
    _questProgressList = std::move(list);
    // Written before UpdateData, because the screen's redraw reads this flag to enable the
    // receive-all button. It is also written while the part is hidden, which keeps the tab's red
    // dot current.
    QeLobbyQuestManager::Instance().p_DailyQuestClear =
        QeUIL_Quest::GetQuestClearCount(QeE_UI_PART::L_Quest_Daily, &_questProgressList) > 0;
    UpdateData();
}

// The daily part draws nothing itself: the screen shows its rows in the shared list. With no rows
// it returns early and the screen keeps what it showed.
void QeUIL_QuestPart_Daily::UpdateData()
{
    if (!IsShown(*this) || _questProgressList.empty())
        return;
    if (QeUIL_Quest* screen = Screen(*this))
        screen->UpdateData();
}

// ---- Weekly ----

void QeUIL_QuestWeekly_Award_Item::Awake()
{
    engine::SceneObject* root = Owner();
    _receiveBtnObj = QeObjectFinder::FindChild(root, "Btn_Receive");
    _awardIconSprite = Find<engine::ui::UISprite>(root, "Sprite_Item");
    _awardCountLabel = Find<engine::ui::UILabel>(root, "Label");
    _clearObj = QeObjectFinder::FindChild(root, "Sprite_Clear");
    const engine::Ref<QeUIL_QuestWeekly_Award_Item> self(this);
    (void)QeUIButton::EventClick(root, "Btn_Receive",
                                 [self]
                                 {
                                     if (QeUIL_QuestWeekly_Award_Item* award = self.Get())
                                         award->OnClick_Btn_Receive();
                                 });
}

void QeUIL_QuestWeekly_Award_Item::SetData(const std::shared_ptr<QuestProgress>& record,
                                           int weeklyQuestRewardedCount)
{
    // A null record changes nothing: the widget goes on showing its former award.
    if (!record)
        return;
    _questProgress = record;
    // The goal and the reward come from the quest table, so without that row there is nothing to
    // draw and the widget is hidden. It is switched on again as soon as a later record has its
    // row.
    const QuestData* row = RowOf(record->questId);
    if (row == nullptr)
    {
        QeLogger::LogError(engine::Format("퀘스트아이디가 {0}인 퀘스트데이터가 없습니다", record->questId));
        SetActive(Owner(), false);
        return;
    }
    SetActive(Owner(), true);
    // An award counts as cleared by the number of weekly rewards already received, not by the
    // record's own progress. With a goal of 5, four received rewards give false and five give
    // true. The record is shared, so this overwrites the flag for its other holders, and the click
    // handler below relies on it.
    record->cleared = weeklyQuestRewardedCount >= row->count;
    if (engine::ui::UISprite* icon = _awardIconSprite.Get(); icon != nullptr && row->rewardGoods)
        icon->SetSpriteName(Varnholt::Model::GoodsLookups::GetSpriteName(*row->rewardGoods));
    SetText(_awardCountLabel, std::to_string(row->rewardGoods ? row->rewardGoods->amount : 0));
    // The receive button and the clear mark never show together: the button needs an unrewarded
    // record, the mark a rewarded one. An award still short of its goal shows neither.
    SetActive(_receiveBtnObj.Get(), record->cleared && !record->rewarded);
    SetActive(_clearObj.Get(), record->rewarded);
}

// Checks the state again at click time, because the shared record may have changed since the
// widget was drawn.
void QeUIL_QuestWeekly_Award_Item::OnClick_Btn_Receive()
{
    if (_questProgress && _questProgress->cleared && !_questProgress->rewarded)
        QeLobbyQuestManager::Instance().Clear(*_questProgress);
}

void QeUIL_QuestPart_Weekly::Awake()
{
    engine::SceneObject* root = Owner();
    _progressSlider = Find<QeUISlider>(root, "Slider_Progress");
    if (QeUISlider* slider = _progressSlider.Get())
        slider->FlowGradientColorTopToBottomAccordingValue();
    // The widgets are collected in child order, and UpdateData pairs them with the awards by
    // index. The children must therefore stand in ascending order of their awards' questId.
    if (engine::SceneObject* award = QeObjectFinder::FindChild(root, "Award"))
        for (engine::SceneObject* child : award->Children())
        {
            auto* item = child->GetComponent<QeUIL_QuestWeekly_Award_Item>();
            if (item == nullptr)
                item = child->AddComponent<QeUIL_QuestWeekly_Award_Item>();
            _awardItemList.emplace_back(item);
        }
    else
        QeLogger::LogError("Not found child in " + root->Name() + " : Award");
}

// Splits the weekly rows in two: quests 1001 to 1003 are the award track, the rest are the
// ordinary rows of the list. Quest 1000 or 1004 would be listed as an ordinary row.
void QeUIL_QuestPart_Weekly::SetData(QuestRows list)
{
    _awardQuestProgressList.clear();
    for (const std::shared_ptr<QuestProgress>& row : list)
        if (row && row->questId >= 1001 && row->questId <= 1003)
            _awardQuestProgressList.push_back(row);
    // Ascending ids give each award its fixed widget and make back() the one whose goal sets the
    // length of the progress bar.
    std::sort(_awardQuestProgressList.begin(), _awardQuestProgressList.end(),
              [](const auto& a, const auto& b) { return a->questId < b->questId; });
    // Compares pointers, not ids, so exactly the records moved to the award track leave the list.
    std::erase_if(list,
                  [this](const std::shared_ptr<QuestProgress>& row)
                  {
                      return std::find(_awardQuestProgressList.begin(), _awardQuestProgressList.end(), row) !=
                             _awardQuestProgressList.end();
                  });
    SortRows(list);
    _questProgressList = std::move(list);
    // Counts only the ordinary rows, since the award rows were taken out above.
    QeLobbyQuestManager::Instance().p_WeeklyQuestClear =
        QeUIL_Quest::GetQuestClearCount(QeE_UI_PART::L_Quest_Weekly, &_questProgressList) > 0;
    UpdateData();
}

void QeUIL_QuestPart_Weekly::UpdateData()
{
    // Looks at the ordinary rows only: if none are left, the award track is not drawn either.
    if (!IsShown(*this) || _questProgressList.empty())
        return;
    if (!_awardQuestProgressList.empty())
    {
        // Rewards received on ordinary rows drive the whole track. With 3 of 8 rows rewarded,
        // received is 3; awards with a goal of 3 or less become cleared, and with a last goal of 6
        // the bar stands at 0.5.
        const int received =
            static_cast<int>(std::count_if(_questProgressList.begin(), _questProgressList.end(),
                                           [](const auto& row) { return row->rewarded; }));
        for (size_t i = 0; i < _awardQuestProgressList.size(); ++i)
        {
            // More awards than widgets is logged and the surplus skipped, so the other awards and
            // the bar are still drawn.
            if (i >= _awardItemList.size() || !_awardItemList[i])
            {
                QeLogger::LogError("[QeUIL_QuestPart_Weekly] no award widget for quest " +
                                   std::to_string(_awardQuestProgressList[i]->questId));
                continue;
            }
            _awardItemList[i]->SetData(_awardQuestProgressList[i], received);
        }
        // Without the last award's row the bar keeps its value; a goal of 0 fills it.
        if (const QuestData* last = RowOf(_awardQuestProgressList.back()->questId))
        {
            if (QeUISlider* slider = _progressSlider.Get())
                slider->SetValue(last->count <= 0 ? 1.0f
                                                  : std::clamp(static_cast<float>(received) /
                                                                   static_cast<float>(last->count),
                                                               0.0f, 1.0f));
        }
    }
    if (QeUIL_Quest* screen = Screen(*this))
        screen->UpdateData();
}

// ---- Pass ----

void QeUIL_QuestPart_Ilvenne::Awake()
{
    // Wires two alternative views: Info for an active pass and NoData without one. Everything
    // below Info is looked up only if it exists, so the Refs of a missing branch stay empty and
    // are skipped when drawing.
    engine::SceneObject* root = Owner();
    _infoObj = QeObjectFinder::FindChild(root, "Info");
    _emptyObj = QeObjectFinder::FindChild(root, "NoData");
    engine::SceneObject* info = _infoObj.Get();
    engine::SceneObject* infoBtn =
        info != nullptr ? QeObjectFinder::FindChild(info, "Btn_IpassInfo") : nullptr;
    if (infoBtn != nullptr)
    {
        _levelBgSprite = Find<engine::ui::UISprite>(infoBtn, "Sprite_Condition");
        if (engine::ui::UISprite* level = _levelBgSprite.Get())
            _levelLabel = Find<engine::ui::UILabel>(level->Owner(), "Label_Lv");
        _progressSlider = Find<QeUISlider>(infoBtn, "Slider_Progress");
        _progressLabel = Find<engine::ui::UILabel>(infoBtn, "Label_Progress");
        SetLabel(infoBtn, "Label_Desc", LocalizationDB::Dynamic("QUEST_IPASS_BTN_01"));
    }
    if (info != nullptr)
    {
        if (engine::SceneObject* card = QeObjectFinder::FindChild(info, "Texture_EPCard"))
        {
            _episodTexture = card->GetComponent<engine::ui::UITexture>();
            _episodTitleLabel = Find<engine::ui::UILabel>(card, "Label_Title");
            // Uses the timer component on the label or adds it, so UpdateData can start the pass's
            // countdown there.
            if (engine::SceneObject* time = QeObjectFinder::FindChild(card, "Label_Time"))
                _episodTimeLabel = time->GetComponent<QeUIL_ExpiredTimeLabel>() != nullptr
                                       ? time->GetComponent<QeUIL_ExpiredTimeLabel>()
                                       : time->AddComponent<QeUIL_ExpiredTimeLabel>();
        }
        _scrollView = Find<QeUIScrollView>(info, "ScrollView");
        if (engine::SceneObject* vhPass = QeObjectFinder::FindChild(info, "VHPass"))
        {
            _vhPassLabel = Find<engine::ui::UILabel>(vhPass, "Label_VHPass");
            _vhPassTipBtnObj = QeObjectFinder::FindChild(vhPass, "Btn_Tip");
            _vhPassArrowBtnObj = QeObjectFinder::FindChild(vhPass, "Btn_Arrow");
        }
    }
    if (engine::SceneObject* empty = _emptyObj.Get())
    {
        SetLabel(empty, "Label", LocalizationDB::Dynamic("QUEST_IPASS_BTN_01"));
        SetLabel(empty, "Label_NoData", LocalizationDB::Dynamic("QUEST_IPASS_NOT_EPISODE_01"));
    }
    if (QeUIScrollView* view = _scrollView.Get())
    {
        if (auto row =
                QeResourceManager::Instance().LoadPrefab("UIL_Quest_Ilvenne_Item", QeE_PRELOAD_TYPE::None))
            view->SetPrefab(std::shared_ptr<const engine::ObjectTemplate>(std::move(row)));
        else
            QeLogger::LogError(
                "[QeUIL_QuestPart_Ilvenne] the row template UIL_Quest_Ilvenne_Item is missing");
    }
    if (QeUISlider* slider = _progressSlider.Get())
        slider->FlowGradientColorTopToBottomAccordingValue();
    const engine::Ref<QeUIL_QuestPart_Ilvenne> self(this);
    // Turns an action on the part into a click handler that first looks the part up through its
    // Ref, so a click after the part is gone does nothing.
    const auto on = [self](auto action)
    {
        return [self, action]
        {
            if (QeUIL_QuestPart_Ilvenne* part = self.Get())
                action(*part);
        };
    };
    if (infoBtn != nullptr)
        (void)QeUIButton::EventClick(
            infoBtn, on([](QeUIL_QuestPart_Ilvenne& p) { p.OnClick_Btn_GoToIPassDetail(false); }));
    if (engine::ui::UITexture* card = _episodTexture.Get())
        (void)QeUIButton::EventClick(
            card->Owner(), on([](QeUIL_QuestPart_Ilvenne& p) { p.OnClick_Btn_GoToIPassDetail(false); }));
    if (engine::SceneObject* empty = _emptyObj.Get())
        (void)QeUIButton::EventClick(empty, "Button_NoData",
                                     on([](QeUIL_QuestPart_Ilvenne& p) { p.OnClick_Btn_GoToIPass(); }));
    if (engine::SceneObject* tip = _vhPassTipBtnObj.Get())
        (void)QeUIButton::EventClick(tip, on([](QeUIL_QuestPart_Ilvenne& p) { p.OnClick_Btn_VHPass_Tip(); }));
    // Opens the same detail screen as the info button and the card, but with true, which also asks
    // for the VH pass popup there.
    if (engine::SceneObject* arrow = _vhPassArrowBtnObj.Get())
        (void)QeUIButton::EventClick(
            arrow, on([](QeUIL_QuestPart_Ilvenne& p) { p.OnClick_Btn_GoToIPassDetail(true); }));
}

// Sorts by pass rules instead of the common row order: paid quests first, then compare factor,
// group and id. A paid row with factor 2 therefore stands before an unpaid one with factor 0.
void QeUIL_QuestPart_Ilvenne::SetData(QuestRows list)
{
    // The comparator asks for the same row many times during a sort. This flag lets only the first
    // missing row be logged.
    bool reported = false;
    const auto rowOf = [&reported](int32_t questId)
    {
        const QuestData* row = RowOf(questId);
        if (row == nullptr && !reported)
        {
            reported = true;
            QeLogger::LogError("[QeUIL_QuestPart_Ilvenne] no quest data for pass quest " +
                               std::to_string(questId));
        }
        return row;
    };
    std::stable_sort(
        list.begin(), list.end(),
        [&rowOf](const std::shared_ptr<QuestProgress>& a, const std::shared_ptr<QuestProgress>& b)
        {
            const QuestData* ra = rowOf(a->questId);
            const QuestData* rb = rowOf(b->questId);
            const bool pa = TargetOf(ra) == QuestTarget::ILVENNE_PAID;
            const bool pb = TargetOf(rb) == QuestTarget::ILVENNE_PAID;
            // Only a difference decides here. Returning false on equal values would hide the
            // remaining keys, and returning true would break the strict order the sort needs.
            if (pa != pb)
                return pa;
            if (a->GetCompareFactor() != b->GetCompareFactor())
                return a->GetCompareFactor() < b->GetCompareFactor();
            const int32_t ga = ra != nullptr ? ra->groupId : 0;
            const int32_t gb = rb != nullptr ? rb->groupId : 0;
            if (ga != gb)
                return ga < gb;
            return a->questId < b->questId;
        });
    _questProgressList = std::move(list);
    // The count depends on the pass progress this part holds: an active unpaid pass counts fewer
    // rows. A change of the progress alone does not renew the flag; it takes another SetData.
    QeLobbyQuestManager::Instance().p_IPassQuestClear =
        QeUIL_Quest::GetQuestClearCount(QeE_UI_PART::L_Quest_Ilvenne, &_questProgressList) > 0;
    UpdateData();
}

// Multiplies the first row's bonus by the number of rows, so it takes the bonus to be equal on all
// of them. A bonus of 10 over 8 rows gives "80". No rows, no table row or no bonus gives an empty
// text.
std::string QeUIL_QuestPart_Ilvenne::BonusText() const
{
    if (_questProgressList.empty())
        return {};
    const QuestData* first = RowOf(_questProgressList.front()->questId);
    if (first == nullptr || !first->bonusGoods)
        return {};
    return std::to_string(first->bonusGoods->amount * static_cast<int32_t>(_questProgressList.size()));
}

// Adds to the local progress only, up to the cap: with the cap at 6000, 5950 plus 100 gives 6000.
// Without a held progress the points are ignored. Nothing is redrawn; the next UpdateData shows
// the new value.
void QeUIL_QuestPart_Ilvenne::AddPassPoint(int32_t amount)
{
    if (_iPassProgress)
        _iPassProgress->point = std::min(QeIlvennePassManager::kMaxPoint, _iPassProgress->point + amount);
}

void QeUIL_QuestPart_Ilvenne::UpdateData()
{
    // Returns before the choice between the two views, so without rows whichever view was visible
    // last stays.
    if (!IsShown(*this) || _questProgressList.empty())
        return;
    // Both conditions matter: the flag chooses the view, and the progress is dereferenced in the
    // block below.
    const bool active = _isActiveIpass && _iPassProgress.has_value();
    SetActive(_emptyObj.Get(), !active);
    SetActive(_infoObj.Get(), active);
    if (active)
    {
        const IlvennePassProgress& pass = *_iPassProgress;
        // The texture name carries the episode with two digits: episode 3 loads IlvennePass_03.
        if (engine::ui::UITexture* card = _episodTexture.Get())
            card->SetMainTexture(QeResourceManager::Instance().LoadTexture(
                engine::Format("IlvennePass_{0:00}", pass.episode), true));
        const Varnholt::Model::Product* ticket = ProductDB::GetIlvennePassTicket(pass.episode);
        SetText(_episodTitleLabel,
                ticket != nullptr ? Varnholt::Model::GoodsLookups::GetName(ticket->goods) : "");
        // Without an expiry the timer is not touched and keeps what it was set to before.
        if (QeUIL_ExpiredTimeLabel* time = _episodTimeLabel.Get(); time != nullptr && pass.expireDtm)
            time->SetTimer(*pass.expireDtm, true, false);
        if (engine::ui::UISprite* level = _levelBgSprite.Get())
            level->SetSpriteName(pass.paid ? "AP_VHBg" : "AP_FreeBg");
        const int32_t step = GameDB::ilvennePass ? GameDB::ilvennePass->GetStep(pass.episode, pass.point) : 0;
        SetText(_levelLabel, std::to_string(step));
        // Points within the current step of 100, kept at 0 to 99 even for a negative total: 250
        // gives 50, and -30 gives 70. For 50 the bar stands at 0.5 and the label reads 50/100.
        const int32_t inStep = ((pass.point % 100) + 100) % 100;
        if (QeUISlider* slider = _progressSlider.Get())
            slider->SetValue(static_cast<float>(inStep) / 100.0f);
        SetText(_progressLabel, engine::Format("{0}/100", inStep));
        // A paid pass gets a fixed text here, with the bonus sum left to the tooltip; an unpaid
        // one shows the sum directly.
        SetText(_vhPassLabel, pass.paid ? LocalizationDB::Dynamic("ILVENNEPASS_MAIN_05")
                                        : LocalizationDB::StringFormat("ILVENNEPASS_MAIN_04", BonusText()));
        if (QeUIScrollView* view = _scrollView.Get())
            view->SetData(std::make_shared<const QuestRows>(_questProgressList), true);
        // The two buttons share the line and exclude each other: the tip for a paid pass, the
        // arrow to the detail screen for an unpaid one.
        SetActive(_vhPassTipBtnObj.Get(), pass.paid);
        SetActive(_vhPassArrowBtnObj.Get(), !pass.paid);
    }
    // Also called in the NoData view, where the screen hides the title bar and the receive-all
    // button.
    if (QeUIL_Quest* screen = Screen(*this))
        screen->UpdateData();
}

void QeUIL_QuestPart_Ilvenne::OnClick_Btn_GoToIPassDetail(bool isShowVHPassPopup)
{
    if (IsWaiting() || !_iPassProgress)
        return;
    // Copied before the scene changes, so the detail screen gets the episode that was shown at the
    // click whatever happens to this part meanwhile.
    const int32_t episode = _iPassProgress->episode;
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_IlvennePass_Detail, QeE_UI_PART::None);
    if (QeUIL_IlvennePassDetail* detail = QeUIManager::Instance().p_ilvennePassDetail())
        detail->SetData(episode, QeE_ILVENNE_PASS_STATUS::ACTIVE, false, isShowVHPassPopup, true);
}

void QeUIL_QuestPart_Ilvenne::OnClick_Btn_GoToIPass()
{
    if (IsWaiting())
        return;
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_IlvennePass_Archive, QeE_UI_PART::None);
}

void QeUIL_QuestPart_Ilvenne::OnClick_Btn_VHPass_Tip()
{
    // The text is built from the rows, so without rows there is no bonus to name and no tooltip.
    if (!IsShown(*this) || _questProgressList.empty())
        return;
    if (QeUIG_ToolTipBox* box = QeUIManager::Instance().p_tooltipBox())
        box->ShowMessage("", LocalizationDB::StringFormat("ILVENNEPASS_MAIN_05_TOOLTIP", BonusText()),
                         _vhPassTipBtnObj.Get(), E_DIRECTION::BottomLeft);
}

// ---- Growth ----

void QeUIL_QuestGrowth_Item::_Init()
{
    engine::SceneObject* root = Owner();
    _leagueIconSprite = Find<engine::ui::UISprite>(root, "Sprite_Rank");
    _leagueLabel = Find<engine::ui::UILabel>(root, "Label_Rank");
    _progressSlider = Find<QeUISlider>(root, "Slider_Progress");
    _progressLabel = Find<engine::ui::UILabel>(root, "Label_Progress");
    _clearObj = QeObjectFinder::FindChild(root, "Sprite_Clear");
    _redDotObj = QeObjectFinder::FindChild(root, "Sprite_RedDot");
    // The lookups above run on every initialisation, but the click is wired only the first time.
    if (_wired)
        return;
    _wired = true;
    const engine::Ref<QeUIL_QuestGrowth_Item> self(this);
    (void)QeUIButton::EventClick(root,
                                 [self]
                                 {
                                     if (QeUIL_QuestGrowth_Item* card = self.Get())
                                         card->OnClick_Btn();
                                 });
    if (QeUISlider* slider = _progressSlider.Get())
        slider->FlowGradientColorTopToBottomAccordingValue();
}

// Entry for callers that pass the card's data as std::any. Data of another type is ignored and the
// card keeps its content.
void QeUIL_QuestGrowth_Item::SetData(const std::any& data)
{
    if (const ItemInfo* info = DataAs<ItemInfo>(data))
        SetInfo(*info);
}

void QeUIL_QuestGrowth_Item::SetInfo(const ItemInfo& info)
{
    // Stored first because the card is also the memory of its league: the detail view, its arrows
    // and the help button read it back through p_itemInfo().
    _itemInfo = info;
    if (engine::ui::UISprite* icon = _leagueIconSprite.Get())
        icon->SetSpriteName(Varnholt::Model::LeagueTypeDetailExtension::GetIconName(info.league));
    SetText(_leagueLabel, Varnholt::Model::LeagueTypeDetailLookups::GetLocalizationName(info.league));
    int total = 0;
    int cleared = 0;
    bool allReceived = true;
    bool waiting = false;
    // A missing list and an empty one differ. Missing is logged and shows both the clear mark and
    // the red dot; empty shows neither, with "0/0" and an empty bar.
    if (!info.questProgresses)
    {
        // Counted as all received and as waiting, as a card without its rows always was.
        QeLogger::LogError("[TutorialQuestEntry.IsAllRewarded] quests is null");
        QeLogger::LogError("[TutorialQuestEntry.IsActveNewIcon] quests is null");
        waiting = true;
    }
    else
    {
        for (const std::shared_ptr<QuestProgress>& row : *info.questProgresses)
        {
            ++total;
            cleared += row->cleared ? 1 : 0;
            // A row counts as received only when it is both cleared and rewarded; one that is
            // cleared but not rewarded lights the red dot instead. With 3 of 4 rows cleared the
            // bar stands at 0.75 and the label reads 3/4.
            allReceived = allReceived && row->cleared && row->rewarded;
            waiting = waiting || (row->cleared && !row->rewarded);
        }
        // Over no rows the "all received" flag would still be true, so an empty card would carry
        // the clear mark without this test.
        allReceived = allReceived && total > 0;
    }
    if (QeUISlider* slider = _progressSlider.Get())
        slider->SetValue(total > 0 ? static_cast<float>(cleared) / static_cast<float>(total) : 0.0f);
    SetText(_progressLabel, engine::Format("{0}/{1}", cleared, total));
    SetActive(_clearObj.Get(), allReceived);
    SetActive(_redDotObj.Get(), waiting);
}

void QeUIL_QuestGrowth_Item::OnClick_Btn()
{
    // Climbs to the nearest growth part instead of holding a pointer to it, so home cards and the
    // detail card work alike. A click on the detail card hands in its own info and shows the same
    // league again.
    for (engine::SceneObject* up = Owner(); up != nullptr; up = up->Parent())
        if (auto* part = up->GetComponent<QeUIL_QuestPart_Growth>())
        {
            part->SetData_Detail(_itemInfo);
            return;
        }
}

void QeUIL_QuestPart_Growth::Awake()
{
    engine::SceneObject* root = Owner();
    _homeObj = QeObjectFinder::FindChild(root, "Home");
    _detailObj = QeObjectFinder::FindChild(root, "Detail");
    if (engine::SceneObject* home = _homeObj.Get())
    {
        SetLabel(home, "Label", LocalizationDB::Dynamic("QUEST_GROWTH_TITLE_01"));
        if (engine::SceneObject* table = QeObjectFinder::FindChild(home, "Table"))
            for (engine::SceneObject* child : table->Children())
            {
                // Only children that already carry the card component are taken, so a decorative
                // child does not shift the order. Card 0 stands for league 1, card 5 for league 6.
                auto* card = child->GetComponent<QeUIL_QuestGrowth_Item>();
                if (card == nullptr)
                    continue;
                card->Init();
                _homeLeagueGrowthItemList.emplace_back(card);
            }
    }
    if (engine::SceneObject* detail = _detailObj.Get())
    {
        SetLabel(detail, "Label_Help", LocalizationDB::Dynamic("QUEST_GROWTH_BTN_01"));
        if (engine::SceneObject* item = QeObjectFinder::FindChild(detail, "Item"))
        {
            auto* card = item->GetComponent<QeUIL_QuestGrowth_Item>();
            // Unlike the home cards, the detail card is created if the component is missing,
            // because the arrows, the help button and a refresh of the detail view read the shown
            // league from it.
            if (card == nullptr)
                card = item->AddComponent<QeUIL_QuestGrowth_Item>();
            card->Init();
            _detailGrowthItem = card;
        }
        _detailLeagueTitleLabel = Find<engine::ui::UILabel>(detail, "Label_Title");
        _detailQuestScrollView = Find<QeUIScrollView>(detail, "ScrollView");
        _prevBtnObj = QeObjectFinder::FindChild(detail, "Btn_Prev");
        _nextBtnObj = QeObjectFinder::FindChild(detail, "Btn_Next");
        const engine::Ref<QeUIL_QuestPart_Growth> self(this);
        // Wraps a member function in a click handler guarded by the Ref, so the four buttons below
        // need no lambda of their own.
        const auto on = [self](void (QeUIL_QuestPart_Growth::*action)())
        {
            return [self, action]
            {
                if (QeUIL_QuestPart_Growth* part = self.Get())
                    (part->*action)();
            };
        };
        (void)QeUIButton::EventClick(detail, "Btn_Help", on(&QeUIL_QuestPart_Growth::OnClick_Btn_Help));
        (void)QeUIButton::EventClick(detail, "Btn_Close",
                                     on(&QeUIL_QuestPart_Growth::OnClick_Btn_DetailClose));
        (void)QeUIButton::EventClick(detail, "Btn_Prev", on(&QeUIL_QuestPart_Growth::OnClick_Btn_Prev));
        (void)QeUIButton::EventClick(detail, "Btn_Next", on(&QeUIL_QuestPart_Growth::OnClick_Btn_Next));
    }
    if (QeUIScrollView* view = _detailQuestScrollView.Get())
    {
        if (auto row = QeResourceManager::Instance().LoadPrefab("UIL_Quest_Item", QeE_PRELOAD_TYPE::None))
            view->SetPrefab(std::shared_ptr<const engine::ObjectTemplate>(std::move(row)));
        else
            QeLogger::LogError("[QeUIL_QuestPart_Growth] the row template UIL_Quest_Item is missing");
    }
}

void QeUIL_QuestPart_Growth::SetData(QuestRows list)
{
    SortRows(list);
    _questProgressList = std::move(list);
    // Set before UpdateData and also while another tab is open, since the red dot of the growth
    // tab reads it. The growth tab itself shows no receive-all button.
    QeLobbyQuestManager::Instance().p_TutorialQuestClear =
        QeUIL_Quest::GetQuestClearCount(QeE_UI_PART::L_Quest_Growth, &_questProgressList) > 0;
    UpdateData();
}

void QeUIL_QuestPart_Growth::UpdateData()
{
    if (!IsShown(*this) || _questProgressList.empty())
        return;
    // Builds one card per league, 1 to 6, by filtering all rows through the quest table's target.
    // League 3 fills the card at index 2; if that card is missing, only its league is left out.
    for (int league = 1; league <= 6; ++league)
    {
        QeUIL_QuestGrowth_Item::ItemInfo info;
        info.league = static_cast<LeagueTypeDetail>(league);
        // Makes the list present but empty, so a league without quests is drawn as 0/0 and not
        // treated as a missing list.
        info.questProgresses.emplace();
        for (const std::shared_ptr<QuestProgress>& row : _questProgressList)
        {
            // A row without its quest-table row sits on no card.
            const QuestData* data = RowOf(row->questId);
            if (data != nullptr &&
                Varnholt::Model::QuestTargetExt::getLeagueType(data->questTarget) == info.league)
                info.questProgresses->push_back(row);
        }
        const size_t index = static_cast<size_t>(league - 1);
        if (index < _homeLeagueGrowthItemList.size() && _homeLeagueGrowthItemList[index])
            _homeLeagueGrowthItemList[index]->SetInfo(info);
    }
    // Has to come before the view is restored: the screen's redraw shows the title bar again, and
    // SetData_Detail below hides it for the detail view. In the other order the title would
    // reappear over the detail.
    if (QeUIL_Quest* screen = Screen(*this))
        screen->UpdateData();
    if (_isShowingHomeView)
    {
        // Home was showing, so its state is applied again: home on, detail off, title on.
        OnClick_Btn_DetailClose();
        return;
    }
    if (QeUIL_QuestGrowth_Item* shown = _detailGrowthItem.Get())
    {
        // The open detail is refilled from the home card of the same league, which has just
        // received the new rows. This way a reward taken inside the detail view shows up there at
        // once.
        const int league = static_cast<int>(shown->p_itemInfo().league);
        const size_t index = static_cast<size_t>(league - 1);
        if (league >= 1 && index < _homeLeagueGrowthItemList.size() && _homeLeagueGrowthItemList[index])
            SetData_Detail(_homeLeagueGrowthItemList[index]->p_itemInfo());
    }
}

// Opens the detail view for one league, or refreshes it when it is already open. The info is
// copied into the detail card, so StepDetail can later work out the neighbour from that card.
void QeUIL_QuestPart_Growth::SetData_Detail(const QeUIL_QuestGrowth_Item::ItemInfo& info)
{
    _isShowingHomeView = false;
    SetActive(_homeObj.Get(), false);
    SetActive(_detailObj.Get(), true);
    if (QeUIL_QuestGrowth_Item* card = _detailGrowthItem.Get())
        card->SetInfo(info);
    const int league = static_cast<int>(info.league);
    // The title key has the league in two digits, so league 3 reads QUEST_GROWTH_LEAGUE_03.
    SetText(_detailLeagueTitleLabel,
            LocalizationDB::Dynamic(engine::Format("QUEST_GROWTH_LEAGUE_{0:00}", league)));
    // A missing list becomes an empty one here, which clears the rows of the league shown before.
    if (QeUIScrollView* view = _detailQuestScrollView.Get())
        view->SetData(std::make_shared<const QuestRows>(info.questProgresses.value_or(QuestRows{})), true);
    // The first and last leagues lose the arrow that would lead outside 1 to 6.
    SetActive(_prevBtnObj.Get(), league != 1);
    SetActive(_nextBtnObj.Get(), league != 6);
    if (QeUIL_Quest* screen = Screen(*this))
        screen->ActiveTitleObj(false);
}

void QeUIL_QuestPart_Growth::OnClick_Btn_DetailClose()
{
    SetActive(_homeObj.Get(), true);
    SetActive(_detailObj.Get(), false);
    if (QeUIL_Quest* screen = Screen(*this))
        screen->ActiveTitleObj(true);
    // UpdateData reads this flag to decide which view to restore after new rows arrive.
    _isShowingHomeView = true;
}

// Moves the detail view by delta leagues through the home cards' stored data. From league 1 a step
// of -1 gives 0 and is refused; from league 6 a step of 1 gives index 6, which lies past a list of
// six cards. In both cases the view stays as it is.
void QeUIL_QuestPart_Growth::StepDetail(int delta)
{
    QeUIL_QuestGrowth_Item* shown = _detailGrowthItem.Get();
    if (shown == nullptr)
        return;
    const int league = static_cast<int>(shown->p_itemInfo().league) + delta;
    const size_t index = static_cast<size_t>(league - 1);
    if (league >= 1 && index < _homeLeagueGrowthItemList.size() && _homeLeagueGrowthItemList[index])
        SetData_Detail(_homeLeagueGrowthItemList[index]->p_itemInfo());
}

void QeUIL_QuestPart_Growth::OnClick_Btn_Prev()
{
    StepDetail(-1);
}

void QeUIL_QuestPart_Growth::OnClick_Btn_Next()
{
    StepDetail(1);
}

void QeUIL_QuestPart_Growth::OnClick_Btn_Help()
{
    QeUIL_QuestGrowth_Item* shown = _detailGrowthItem.Get();
    if (shown == nullptr)
        return;
    if (QeUIL_Quest_Help_Popup* popup = QeUIPopupManager::Instance().p_questHelp())
        popup->SetData(shown->p_itemInfo().league);
    else
        QeLogger::LogError("[QeUIL_QuestPart_Growth] no help popup");
}

// Uses up the back action only while the detail view is open, closing it; otherwise false leaves
// the action to others.
bool QeUIL_QuestPart_Growth::_OnBack()
{
    engine::SceneObject* detail = _detailObj.Get();
    if (detail == nullptr || !detail->ActiveSelf())
        return false;
    OnClick_Btn_DetailClose();
    return true;
}

// ---- Help popup ----

void QeUIL_Quest_Help_Popup::_Awake()
{
    engine::SceneObject* root = Owner();
    // Collects the three widgets of one league icon. Missing ones stay empty and ShowLeague skips
    // them.
    const auto iconOf = [](engine::SceneObject* child, std::string_view sprite)
    {
        LeagueIcon icon;
        icon.iconSprite = Find<engine::ui::UISprite>(child, sprite);
        icon.iconNumSprite = Find<engine::ui::UISprite>(child, "Sprite_Number");
        icon.leagueLabel = Find<engine::ui::UILabel>(child, "Label");
        return icon;
    };
    if (engine::SceneObject* promotion = QeObjectFinder::FindChild(root, "Promotion"))
    {
        SetLabel(promotion, "Label_Title", LocalizationDB::Dynamic("QUEST_GROWTH_HELP_01"));
        _promotionTable = Find<engine::ui::UITable>(promotion, "Table");
        _promotionGoldLabel = Find<engine::ui::UILabel>(promotion, "Label_Gold");
        if (engine::SceneObject* grid = QeObjectFinder::FindChild(promotion, "Grid"))
            for (engine::SceneObject* child : grid->Children())
            {
                LeagueIcon icon = iconOf(child, child->Name());
                // If no sprite is found under the child's own name, the sprite on the child itself
                // is used. The icons keep the grid's order, which _SetData pairs with the leagues
                // by index.
                if (!icon.iconSprite)
                    icon.iconSprite =
                        engine::Ref<engine::ui::UISprite>(child->GetComponent<engine::ui::UISprite>());
                _curPromotionLeagueIcons.push_back(icon);
            }
    }
    if (engine::SceneObject* entry = QeObjectFinder::FindChild(root, "Entry"))
    {
        _entryTitleLabel = Find<engine::ui::UILabel>(entry, "Label_Title");
        SetText(_entryTitleLabel, LocalizationDB::Dynamic("QUEST_GROWTH_HELP_02"));
        _entryTable = Find<engine::ui::UITable>(entry, "Table");
        _entryGoldLabel = Find<engine::ui::UILabel>(entry, "Label_Gold");
        if (engine::SceneObject* grid = QeObjectFinder::FindChild(entry, "Grid"))
        {
            const auto& children = grid->Children();
            // The entry row shows a step from one league to the next, so it needs both icons. With
            // fewer children both stay empty and only the texts and tables are filled.
            if (children.size() >= 2)
            {
                _curEntryLeagueIcon = iconOf(children[0], "Sprite_Rank_01");
                _nextEntryLeagueIcon = iconOf(children[1], "Sprite_Rank_02");
            }
            else
                QeLogger::LogError("[QeUIL_Quest_Help_Popup] the entry grid needs two icons");
        }
    }
    SetCloseButton("Btn_Close");
}

void QeUIL_Quest_Help_Popup::ShowLeague(const LeagueIcon& icon, League league)
{
    if (engine::ui::UISprite* sprite = icon.iconSprite.Get())
        sprite->SetSpriteName(Varnholt::Model::LeagueExtension::GetIconName(league));
    if (engine::ui::UISprite* number = icon.iconNumSprite.Get())
    {
        // Switched on every time, because the placement case in _SetData hides the number of the
        // next icon, and the popup may be filled again for another league type.
        SetActive(number->Owner(), true);
        number->SetSpriteName(Varnholt::Model::LeagueLookups::GetLevelMarkSpriteName(league));
    }
    SetText(icon.leagueLabel, Varnholt::Model::LeagueLookups::GetLocalizationName(league));
}

// Fills the popup for one league type: its promotion leagues above, and below the step from the
// last of them to the league that follows. Data of another type or an empty league list leaves the
// popup unchanged.
void QeUIL_Quest_Help_Popup::_SetData(const std::any& data)
{
    const LeagueTypeDetail* type = std::any_cast<LeagueTypeDetail>(&data);
    if (type == nullptr)
        return;
    const std::vector<League> leagues =
        Varnholt::Model::LeagueTypeDetailExtension::GetPromotionLeagues(*type);
    if (leagues.empty())
        return;
    const League last = leagues.back();
    const auto bonusOf = [](League league)
    {
        const LeagueData* row = GameDB::TableOf(GameDB::league).Find(league);
        // A league without a table row shows a bonus of 0.
        return std::to_string(row != nullptr ? row->p_leagueUpBonus() : 0);
    };
    SetText(_promotionGoldLabel, bonusOf(last));
    // Laid out again after the text is set, because the new amount can change the label's width.
    if (engine::ui::UITable* table = _promotionTable.Get())
        table->Reposition();
    // Stops at the shorter of the two lists, so 5 icons and 3 leagues fill the first 3 icons; the
    // other two keep their former look.
    for (size_t i = 0; i < _curPromotionLeagueIcons.size() && i < leagues.size(); ++i)
        ShowLeague(_curPromotionLeagueIcons[i], leagues[i]);
    ShowLeague(_curEntryLeagueIcon, last);
    const League next = Varnholt::Model::LeagueExtension::NextLeague(last);
    // This result gets a placement icon, no number and a text of its own in place of a league's
    // name and mark. The bonus below is still looked up for it like for any other league.
    if (next == League::FOX5)
    {
        if (engine::ui::UISprite* sprite = _nextEntryLeagueIcon.iconSprite.Get())
            sprite->SetSpriteName("Common_Main_League_Loading_Result_Icon_Placement");
        if (engine::ui::UISprite* number = _nextEntryLeagueIcon.iconNumSprite.Get())
            SetActive(number->Owner(), false);
        SetText(_nextEntryLeagueIcon.leagueLabel, LocalizationDB::Dynamic("QUEST_GROWTH_HELP_03"));
    }
    else
        ShowLeague(_nextEntryLeagueIcon, next);
    SetText(_entryGoldLabel, bonusOf(next));
    if (engine::ui::UITable* table = _entryTable.Get())
        table->Reposition();
}
