#pragma once

#include "data/tables/IlvennePassDB.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "lobby/pass/QeUIL_IlvennePassRewardCells.h"
#include "model/records/IlvennePassRecords.h"
#include "ui/screens/QeUIPopup.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine::ui
{
class UILabel;
}
class QeUIScrollView;

// The level purchase of a paid episode (popup IlvennePassPaid): a chosen number of steps at 100
// points each, or the package of 1500 points, each with a preview of the rewards it would reach.
// Plus and minus change the three labels at once; the chosen-steps preview, which rebuilds a
// scroll list, follows once, 0.3 to 0.6 s after the last press. Main thread only.
class QeUIL_IlvennePassPaidPopup : public QeUIPopup
{
public:
    using IlvennePassProgress = Varnholt::Model::IlvennePassProgress;

    static constexpr int32_t MAX_ADD_COUNT = 60;
    static constexpr int32_t PAID_PRICE = 100;
    static constexpr int32_t PACKAGE_ADD_POINT = 1500;
    static constexpr double SET_SCROLL_VIEW_DELAY = 0.3;

    void _Awake() override;
    // Takes an IlvennePassProgress; anything else is ignored.
    void _SetData(const std::any& data) override;
    // Cancels a pending preview at once: it must not rebuild during the closing fade.
    void Close() override;
    // Cancels a pending preview and empties both previews; the count and the progress stay.
    void _Close() override;

    void SetCustomPaidLabel();
    void SetCustomPaidScrollView();
    void DelaySetScrollView(double delay);
    void OnPressPlusButton(bool isPress);
    void OnPressMinusButton(bool isPress);
    void OnClickCustomPaidButton();
    void OnClickPackagePaidButton();

    [[nodiscard]] int32_t p_currentCount() const { return _currentCount; }
    [[nodiscard]] bool p_isPreviewPending() const { return _isPending; }
    // How often the chosen-steps preview was rebuilt: the delay is what keeps this low.
    [[nodiscard]] int32_t p_previewBuildCount() const { return _previewBuildCount; }
    [[nodiscard]] const std::vector<QeIlvennePassRewardEntry>& p_customRewardList() const
    {
        return *_customRewardList;
    }
    [[nodiscard]] const std::vector<QeIlvennePassRewardEntry>& p_packageRewardInfoList() const
    {
        return *_packageRewardInfoList;
    }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_IlvennePassPaidPopup>();
    }

private:
    engine::Routine RunDelay(double delay);
    // The preview entries of the rows whose threshold lies above the bound points and at most
    // `range` points above them.
    std::vector<QeIlvennePassRewardEntry> EntriesWithin(int32_t range) const;
    void StopPending();

    engine::Ref<engine::ui::UILabel> _descLabel;
    engine::Ref<engine::ui::UILabel> _countLabel;
    engine::Ref<engine::ui::UILabel> _assetPriceLabel;
    engine::Ref<QeUIScrollView> _customPaidScrollView;
    engine::Ref<QeUIScrollView> _packageScrollView;
    std::vector<IlvennePassData> _cachingDataList;
    std::shared_ptr<std::vector<QeIlvennePassRewardEntry>> _customRewardList =
        std::make_shared<std::vector<QeIlvennePassRewardEntry>>();
    std::shared_ptr<std::vector<QeIlvennePassRewardEntry>> _packageRewardInfoList =
        std::make_shared<std::vector<QeIlvennePassRewardEntry>>();
    std::optional<IlvennePassProgress> _bindProgress;
    int32_t _currentCount = 0;
    engine::Routine _scrollViewCoroutine;
    bool _isPending = false;
    bool _delayRun = false;
    int32_t _previewBuildCount = 0;
};
