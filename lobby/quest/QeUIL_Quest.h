#pragma once

#include "engine/json/RecordInfo.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "lobby/quest/QeUIL_QuestParts.h"
#include "model/records/Goods.h"
#include "ui/screens/QeUIScene.h"

#include <optional>

class QeUIButton;
class QeUIScrollView;
class QeUIL_Tab;
namespace engine::ui
{
class UILabel;
}

// The quest screen (L_Quest): four tabs (daily, weekly with its award track, pass, growth) over a
// title bar with the period's countdown, one shared list for the daily and weekly rows, and
// receive-all for the shown tab's family. Each entry loads the quest list, the reward flags and
// the pass progress side by side and then hands each part its rows; every change of the quest
// list redraws all four. Rewards the quest manager reports are shown here while the screen
// exists. Main thread only.
class QeUIL_Quest : public QeUIScene
{
public:
    using QuestProgress = Varnholt::Model::QuestProgress;

    static void Register();

    void _Awake() override;
    void _Start() override;
    void _ChangeScene(QeE_UI_PART partType) override;
    void _CloseScene() override { Clear(); }
    bool _OnBack() override { return false; }

    void Clear();
    void RequestData(bool needUpdateData);
    void Update_PartData();
    void UpdateData();
    void ActiveAllReceiveBtn(bool isActive, bool isEnable);
    void ActiveTitleObj(bool isActive);
    void ReceiveReward(bool expiredReward, const std::optional<Varnholt::Model::Goods>& reward);
    void OnClick_Btn_Tip();
    void OnClick_Btn_AllReceive();

    // Rows of different families: the higher family first; then ascending GetCompareFactor, then
    // questId.
    static bool SortQuestProgressCompare(const QuestProgress& a, const QuestProgress& b);
    // Rows that can be received. An active unpaid pass counts 0 when no receivable row's quest
    // lies above 20600, else the receivable rows minus one.
    static int GetQuestClearCount(QeE_UI_PART uiPart, const QuestRows* rows);

    QeUIL_QuestPart_Daily* p_partDaily() const { return _partDaily.Get(); }
    QeUIL_QuestPart_Weekly* p_partWeekly() const { return _partWeekly.Get(); }
    QeUIL_QuestPart_Ilvenne* p_partIlvenne() const { return _partIlvenne.Get(); }
    QeUIL_QuestPart_Growth* p_partGrowth() const { return _partGrowth.Get(); }
    QeUIScrollView* p_scrollView() const { return _scrollView.Get(); }
    // The countdown's target, when one runs.
    const std::optional<engine::json::Instant>& CountdownTarget() const { return _countdownTarget; }
    // How many times the three loads (quests, flags, pass) have all answered and been shown. The
    // loading cover only spans the quest list, so it going away does not mean the rest is shown.
    int LoadsShown() const { return _loadsShown; }

private:
    engine::Routine UpdateExpiredTime(engine::json::Instant utcTime);

    engine::Ref<engine::SceneObject> _titleObj;
    engine::Ref<engine::ui::UILabel> _expiredTimeLabel;
    engine::Ref<engine::ui::UILabel> _titleLabel;
    engine::Ref<engine::SceneObject> _tooltipObj;
    engine::Ref<QeUIScrollView> _scrollView;
    engine::Ref<engine::SceneObject> _dragScrollViewObj;
    engine::Ref<QeUIButton> _allReceiveBtn;
    engine::Ref<QeUIL_QuestPart_Daily> _partDaily;
    engine::Ref<QeUIL_QuestPart_Weekly> _partWeekly;
    engine::Ref<QeUIL_QuestPart_Ilvenne> _partIlvenne;
    engine::Ref<QeUIL_QuestPart_Growth> _partGrowth;
    engine::Ref<QeUIL_Tab> _dailyTab;
    engine::Ref<QeUIL_Tab> _weeklyTab;
    engine::Ref<QeUIL_Tab> _ilvenneTab;
    engine::Ref<QeUIL_Tab> _growthTab;
    engine::Subscription _onGetRewards;
    engine::Subscription _onUpdateQuest;
    engine::Routine _countdown;
    std::optional<engine::json::Instant> _countdownTarget;
    int _loadsShown = 0;
    // Shared with the list, so the rows bound stay the ones shown.
    std::shared_ptr<QuestRows> _shownRows;
};
