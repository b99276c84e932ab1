#pragma once

#include "data/tables/IlvennePassDB.h"
#include "engine/runtime/Ref.h"
#include "model/records/Goods.h"
#include "model/records/IlvennePassRecords.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine
{
class Animator;
class SceneObject;
class TextureAsset;
namespace ui
{
class UIAtlas;
class UILabel;
class UIScrollView;
class UISprite;
class UITexture;
} // namespace ui
} // namespace engine

// One step column of the reward track: the step, its free and paid rows and their received
// records, and how the column shows them.
struct QeIlvennePassItemInfo
{
    int32_t step = 0;
    // The received record of the free row; none while not received.
    std::optional<Varnholt::Model::IlvennePassReward> normalReward;
    std::optional<Varnholt::Model::IlvennePassReward> paidReward;
    std::optional<IlvennePassData> normalData;
    // None when the table lacks the step's paid row: the column then shows no paid cell.
    std::optional<IlvennePassData> paidData;
    // The step is reached.
    bool isRewardOpen = false;
    // The step the track marks as the next to reach.
    bool isSelected = false;
    // The episode's paid pass is bought.
    bool isProgressPaid = false;
    // The paid cell plays its unlock animation now (a pass was just bought).
    bool isUnlock = false;
};

// One goods of a reward preview, with the picture or the sprite it is shown with (exactly one of
// them is meant to be shown: an empty sprite name means the picture).
struct QeIlvennePassRewardEntry
{
    std::string spriteName;
    std::shared_ptr<const engine::ui::UIAtlas> atlas;
    std::shared_ptr<const engine::TextureAsset> texture;
    Varnholt::Model::Goods goods;

    // The entry of a goods, from the pass manager's reward icon.
    static QeIlvennePassRewardEntry Of(const Varnholt::Model::Goods& goods);
};

// What a tap on a reward shows of its goods, without receiving anything.
namespace QeIlvennePassGoodsPreview
{
// Characters, skins, animated-skin tickets and music: the pass's item review popup; potential
// skills, boosters and supply boxes: their description in a message box; currencies: the reward
// popup with amount and name; anything else: nothing.
void Show(const Varnholt::Model::Goods& goods);
// The same for a reward already received, except that an animated-skin ticket shows nothing.
void ShowReceived(const Varnholt::Model::Goods& goods);
} // namespace QeIlvennePassGoodsPreview

// The free-row cell of a step column ("Btn_FreeItem"): the goods with its pass caption, dimmed
// out of reach, checked once received, marked while it can be received. A tap receives the reward,
// starts a story chapter, or previews the goods.
class QeUIL_IlvennePassReward : public engine::Component
{
public:
    using IlvennePassReward = Varnholt::Model::IlvennePassReward;

    // Finds the cell's objects once; `scrollView` (may be null) takes the cell's drags.
    virtual void Init(engine::ui::UIScrollView* scrollView);
    // Without a row nothing changes.
    virtual void SetData(const std::optional<IlvennePassReward>& reward, const IlvennePassData* data,
                         bool isRewardOpen, bool isProgressPaid);
    virtual void SetRewardIcon(const Varnholt::Model::Goods& goods);
    virtual void OnClickReward();
    void ShowBlockPopup(const Varnholt::Model::Goods& goods) { QeIlvennePassGoodsPreview::Show(goods); }
    void OnClickIlvenneStoryItem();
    void OnClickDefaultItem();

    // For the screens and tests: what the cell shows now.
    [[nodiscard]] bool IsChecked() const;
    [[nodiscard]] bool IsDimmed() const;
    [[nodiscard]] bool IsGettable() const;
    [[nodiscard]] const std::optional<IlvennePassData>& p_bindPassData() const { return _bindPassData; }
    [[nodiscard]] std::string Caption() const;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_IlvennePassReward>();
    }

protected:
    void ShowSprite(const std::string& spriteName, const std::shared_ptr<const engine::ui::UIAtlas>& atlas);

    engine::Ref<engine::ui::UISprite> _rewardSprite;
    engine::Ref<engine::ui::UILabel> _nameLabel;
    engine::Ref<engine::SceneObject> _checkObject;
    engine::Ref<engine::SceneObject> _dimmedObject;
    engine::Ref<engine::SceneObject> _getObject;
    std::optional<IlvennePassReward> _bindPassReward;
    std::optional<IlvennePassData> _bindPassData;
    bool _isRewardOpen = false;
    bool _isInit = false;
};

// The paid-row cell ("Btn_VHItem"): a lock until the paid pass is bought (a tap on it previews the
// goods), an unlock animation, the goods' picture and, for a skin above the common grade, the
// grade's frame.
class QeUIL_IlvennePassPaidReward final : public QeUIL_IlvennePassReward
{
public:
    void Init(engine::ui::UIScrollView* scrollView) override;
    void SetData(const std::optional<IlvennePassReward>& reward, const IlvennePassData* data,
                 bool isRewardOpen, bool isProgressPaid) override;
    void SetRewardIcon(const Varnholt::Model::Goods& goods) override;
    void OnClickReward() override;
    void SetSkinGradeSprite(int32_t skinCode, Varnholt::Model::GoodsType goodsType);
    // Activates the animator and plays "Unlock".
    void PlayUnLockAnimation();

    [[nodiscard]] bool IsLocked() const;
    engine::Animator* p_unLockAnimator() const;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_IlvennePassPaidReward>();
    }

private:
    engine::Ref<engine::ui::UITexture> _rewardTexture;
    engine::Ref<engine::SceneObject> _lockObject;
    engine::Ref<engine::Animator> _unLockAnimator;
    engine::Ref<engine::ui::UISprite> _skinGradeBgSprite;
    engine::Ref<engine::ui::UISprite> _skinGradeLineSprite;
};

// One step column of the reward track (template "UIL_IlvennePass_Item"): the step number (in the
// selection mark for the next step to reach) and the two cells.
class QeUIL_IlvennePassStepItem final : public QeUIScrollViewItem
{
public:
    void _Init() override;
    // Takes a QeIlvennePassItemInfo; anything else is ignored.
    void SetData(const std::any& data) override;
    void SetData(const QeIlvennePassItemInfo& info);
    void Clear();
    void PlayUnLockAnimation();

    [[nodiscard]] int32_t p_step() const { return _step; }
    QeUIL_IlvennePassReward* p_normalReward() const { return _normalReward.Get(); }
    QeUIL_IlvennePassPaidReward* p_paidReward() const { return _paidReward.Get(); }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_IlvennePassStepItem>();
    }

private:
    engine::Ref<engine::ui::UILabel> _levelLabel;
    engine::Ref<engine::SceneObject> _selectedObject;
    engine::Ref<engine::ui::UILabel> _selectedLevelLabel;
    engine::Ref<QeUIL_IlvennePassReward> _normalReward;
    engine::Ref<QeUIL_IlvennePassPaidReward> _paidReward;
    int32_t _step = 0;
    bool _isInit = false;
};

// A plain goods cell of the reward previews (template "UIL_IlvennePass_LevelPurchase_Item", or a
// fixed cell of a popup through the standalone forms). A tap previews the bound goods.
class QeUIL_IlvennePassRewardItem final : public QeUIScrollViewItem
{
public:
    void _Init() override { StandaloneInit(); }
    void StandaloneInit();
    // Takes a QeIlvennePassRewardEntry; anything else is ignored.
    void SetData(const std::any& data) override;
    void StandaloneSetData(const QeIlvennePassRewardEntry& entry);
    void Clear();
    void OnClickItem();

    [[nodiscard]] const std::optional<Varnholt::Model::Goods>& p_bindGoods() const { return _bindGoods; }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_IlvennePassRewardItem>();
    }

private:
    engine::Ref<engine::ui::UILabel> _descLabel;
    engine::Ref<engine::ui::UITexture> _goodsTexture;
    engine::Ref<engine::ui::UISprite> _goodsSprite;
    std::optional<Varnholt::Model::Goods> _bindGoods;
    bool _isInit = false;
};
