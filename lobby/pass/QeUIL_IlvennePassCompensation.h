#pragma once

#include "data/tables/IlvennePassDB.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "lobby/pass/QeE_ILVENNE_PASS_STATUS.h"
#include "lobby/pass/QeUIL_IlvennePassRewardCells.h"
#include "model/records/IlvennePassRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine
{
class Animator;
class SceneObject;
namespace ui
{
class UILabel;
class UISlider;
class UISprite;
} // namespace ui
} // namespace engine
class QeUIButton;
class QeUIScrollView;
class QeUIL_ExpiredTimeLabel;

// The reward track of the pass detail screen ("Compensation"): one pooled column per step with
// the free reward above and the VHPass reward below, the level panel with its step-up animation,
// the preview of the next special reward at the right edge of the visible columns (looked up
// every 0.7 s while the track is shown), and the information panel: the points bar, the time
// left, and the buttons to the pass quests, to receive everything and to the pass offer or the
// level purchase. The screen calls Init once, SetData on every fill and SetStepUp before the fill
// that brings bought steps. Main thread only.
class QeUIL_IlvennePassCompensation final : public engine::Component
{
public:
    using IlvennePassProgress = Varnholt::Model::IlvennePassProgress;
    using IlvennePassReward = Varnholt::Model::IlvennePassReward;

    static constexpr const char* STEP_ITEM_PREFABS = "UIL_IlvennePass_Item";
    static constexpr const char* POINT_UP_ANIMATION_PREFABS = "UIL_IlvennePass_StepUpEffect";
    static constexpr const char* STEP_UP_ANIMATION_STATUS = "DefaultStart";
    static constexpr int32_t PAID_PRICE = 100;
    static constexpr double STEP_UP_ANIMATION_TIME = 1.5;
    static constexpr double POINT_UP_ANIMATION_TIME = 0.3;
    static constexpr double SLIDER_TWEEN_TIME = 0.5;
    static constexpr int32_t MIN_AVAILABLE_REWARD_COUNT = 2;
    static constexpr double CURRENT_STEP_CHECK_TIME = 0.7;

    // Once; later calls do nothing.
    void Init();
    void SetData(const IlvennePassProgress& progress, const std::vector<IlvennePassReward>& rewardList,
                 QeE_ILVENNE_PASS_STATUS status, bool isGoLastStep);
    // Must come before the SetData that brings `progress`: the steps gained are counted from the
    // progress shown now.
    void SetStepUp(const IlvennePassProgress& progress);
    void GoStep(int32_t step);
    void OnClickBuyPassButton();
    void ShowVHPassPopup() { OnClickBuyPassButton(); }
    void OnClickIlvenneQuestButton();
    void OnClickAllRewardButton();

    // The column records of a fill: one per free row, paired by position with the VHPass rows.
    // A free row without its VHPass partner gets no paid row (and is logged); surplus VHPass rows
    // are left out.
    static std::vector<QeIlvennePassItemInfo> BuildColumns(const std::vector<const IlvennePassData*>& rows,
                                                           const IlvennePassProgress& progress,
                                                           const std::vector<IlvennePassReward>& rewardList,
                                                           QeE_ILVENNE_PASS_STATUS status);
    // Rows reached, free or of a paid progress, and not yet received.
    static int32_t ClaimableCount(const std::vector<const IlvennePassData*>& rows,
                                  const IlvennePassProgress& progress,
                                  const std::vector<IlvennePassReward>& rewardList);
    // The three views the incoming statuses come down to: CLEAR, EXPIRED, or the status itself.
    static QeE_ILVENNE_PASS_STATUS ViewStatus(QeE_ILVENNE_PASS_STATUS status);

    // For the screen and tests.
    [[nodiscard]] QeE_ILVENNE_PASS_STATUS p_currentStatus() const { return _currentStatus; }
    [[nodiscard]] const std::vector<QeIlvennePassItemInfo>& p_itemInfoList() const { return *_itemInfoList; }
    [[nodiscard]] const std::optional<IlvennePassProgress>& p_bindProgress() const { return _bindProgress; }
    [[nodiscard]] int32_t p_currentShowStep() const { return _currentShowStep; }
    [[nodiscard]] bool p_isStepUpRunning() const { return _isStepUpRunning; }
    [[nodiscard]] bool p_isCheckRunning() const { return _isCheckRunning; }
    [[nodiscard]] bool p_isPointButtonGrey() const { return _isPointButtonGrey; }
    QeUIScrollView* p_scrollView() const { return _scrollView.Get(); }
    engine::Animator* p_stepAnimator() const { return _stepAnimator.Get(); }
    // One pass of the special-preview check at the scroll position now (the routine's body).
    void CheckCurrentStep();

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_IlvennePassCompensation>();
    }

protected:
    void OnDisable() override;

private:
    struct SpecialEntry
    {
        int32_t step = 0;
        std::optional<IlvennePassData> freeRow;
        std::optional<IlvennePassData> paidRow;
    };
    engine::Routine RunCheckCurrentStep();
    engine::Routine RunStepUp(int32_t startValue, int32_t count);
    engine::Routine RunSliderTween();
    void SetSpecialStep(int32_t currentStep);
    void SetProgressPoint(int32_t remainder, bool isPaid);
    void StopRoutines();
    static std::optional<IlvennePassReward> RecordOf(const std::vector<IlvennePassReward>& rewardList,
                                                     int32_t step, bool paid);

    engine::Ref<engine::Animator> _stepAnimator;
    engine::Ref<engine::ui::UILabel> _currentLevelLabel;
    engine::Ref<engine::ui::UILabel> _nextLevelLabel;
    engine::Ref<engine::ui::UILabel> _specialLevelLabel;
    engine::Ref<QeUIL_IlvennePassReward> _specialReward;
    engine::Ref<QeUIL_IlvennePassPaidReward> _specialPaidReward;
    engine::Ref<engine::ui::UISprite> _conditionSprite;
    engine::Ref<QeUIL_ExpiredTimeLabel> _expiredTimeLabel;
    engine::Ref<engine::ui::UILabel> _timeLabel;
    engine::Ref<engine::ui::UILabel> _descLabel;
    engine::Ref<engine::ui::UISlider> _progressSlider;
    engine::Ref<engine::SceneObject> _infoObject;
    engine::Ref<engine::SceneObject> _shortBackground;
    engine::Ref<engine::SceneObject> _longBackground;
    engine::Ref<QeUIButton> _paidPointButton;
    engine::Ref<QeUIButton> _receiveAllButton;
    engine::Ref<engine::SceneObject> _vhPassButton;
    engine::Ref<engine::ui::UILabel> _vhPassButtonLabel;
    engine::Ref<engine::SceneObject> _pointSliderEffect;
    engine::Ref<QeUIScrollView> _scrollView;
    engine::Ref<engine::SceneObject> _uiGrid;
    std::shared_ptr<std::vector<QeIlvennePassItemInfo>> _itemInfoList =
        std::make_shared<std::vector<QeIlvennePassItemInfo>>();
    std::optional<IlvennePassProgress> _bindProgress;
    QeE_ILVENNE_PASS_STATUS _currentStatus = QeE_ILVENNE_PASS_STATUS::NONE;
    float _itemWidth = 0.0f;
    float _scrollViewMinX = 0.0f;
    engine::Routine _checkStepCoroutine;
    bool _isCheckRunning = false;
    int32_t _currentShowStep = 0;
    engine::Routine _runStepUpCoroutine;
    bool _isStepUpRunning = false;
    engine::Routine _sliderTween;
    bool _isPointButtonGrey = false;
    bool _isInit = false;
    // What the running check previews: the episode's special rewards by step, and the records.
    std::vector<SpecialEntry> _specialItems;
    std::vector<IlvennePassReward> _checkRewardList;
};
