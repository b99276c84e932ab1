#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/Goods.h"
#include "model/records/IlvennePassRecords.h"
#include "ui/screens/QeUIPopup.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UITexture;
} // namespace ui
} // namespace engine

class QeUIL_IlvennePassRewardItem;

// The offer of an episode's paid pass (popup IlvennePassVHPass): two cards, VHPass and VHPass+,
// each showing the skins, animated-skin tickets and music of the episode's VHPass rows and their
// currencies summed per currency, each with its own buy button. Created once and reused.
class QeUIL_IlvennePassVHPassPopup : public QeUIPopup
{
public:
    using IlvennePassProgress = Varnholt::Model::IlvennePassProgress;

    void _Awake() override;
    // Takes an IlvennePassProgress; anything else is ignored. A reopening for the episode already
    // shown keeps the cells of the first fill and binds the newer progress.
    void _SetData(const std::any& data) override;
    void _Close() override {}

    void OnClickVhPassButton();
    void OnClickPremiumVhPassButton();

    [[nodiscard]] const std::optional<IlvennePassProgress>& p_bindProgress() const { return _bindProgress; }
    [[nodiscard]] const std::vector<Varnholt::Model::Goods>& p_goodsList() const { return _goodsList; }
    [[nodiscard]] const std::vector<Varnholt::Model::Goods>& p_assetList() const { return _assetList; }
    [[nodiscard]] const std::vector<engine::Ref<QeUIL_IlvennePassRewardItem>>& p_goodsItemList() const
    {
        return _goodsItemList;
    }
    [[nodiscard]] const std::vector<engine::Ref<QeUIL_IlvennePassRewardItem>>& p_assetItemList() const
    {
        return _assetItemList;
    }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_IlvennePassVHPassPopup>();
    }

private:
    using CellList = std::vector<engine::Ref<QeUIL_IlvennePassRewardItem>>;
    void SetCard(std::string_view cardName, std::string_view titleKey, std::string_view desc1Key,
                 std::string_view desc3Key, CellList& goodsCells, CellList& assetCells, bool isPremium);
    static void FillCells(const std::vector<Varnholt::Model::Goods>& list, const CellList& cells);
    void Purchase(bool isPremium);

    CellList _goodsItemList;
    CellList _assetItemList;
    CellList _premiumGoodsItemList;
    CellList _premiumAssetItemList;
    std::vector<Varnholt::Model::Goods> _goodsList;
    std::vector<Varnholt::Model::Goods> _assetList;
    std::optional<IlvennePassProgress> _bindProgress;
};

// A close-up of one pass reward (popup IlvennePassItemReview): the full picture of a character or
// skin, or a music track's cover, with its name and description.
class QeUIL_IlvennePassItemReviewPopup : public QeUIPopup
{
public:
    void _Awake() override;
    // Takes a Goods; anything else is ignored.
    void _SetData(const std::any& data) override;
    void _Close() override {}

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_IlvennePassItemReviewPopup>();
    }

private:
    engine::Ref<engine::ui::UITexture> _skinTexture;
    engine::Ref<engine::SceneObject> _bgmObject;
    engine::Ref<engine::ui::UITexture> _bgmTexture;
    engine::Ref<engine::ui::UILabel> _nameLabel;
    engine::Ref<engine::ui::UILabel> _descLabel;
};
