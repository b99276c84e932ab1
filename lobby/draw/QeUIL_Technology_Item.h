#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/Product.h"
#include "model/records/RouletteRecords.h"
#include "model/state/QePurchaseManager.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <memory>
#include <optional>

namespace engine::ui
{
class UILabel;
class UISprite;
class UITexture;
} // namespace engine::ui

// A goods cell of the draw screen: an exchange product with its price or owned mark, or a draw's
// goods in the preview with its limit text. A tap opens the buy dialog. Main thread only.
class QeUIL_Technology_Item : public QeUIScrollViewItem
{
public:
    enum class State
    {
        NONE = 0,
        PURCHASE_ABLE = 1,
        ALREADY_HAVE = 2,
        NO_PERMISSION = 3,
    };

    void _Init() override;
    // A product, a RouletteGoods, or anything else (the cell is left cleared).
    void SetData(const std::any& data) override;
    // A tap on the cell (its own object is its button): the buy dialog of its product, if any.
    void OnClickCell();
    void OnPurchased(const QePurchaseManager::PurchaseResultPtr& result);

    State p_state() const { return _state; }
    static State CheckPurchaseAble(const Varnholt::Model::Goods& goods);
    // The texture names of goods pictures drawn smaller than the cell.
    static float TextureScale(const std::string& textureName);

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_Technology_Item>();
    }

private:
    void Clear();
    void RenderGoods(const Varnholt::Model::Goods& goods);
    void ShowLiveTag(const Varnholt::Model::Goods& goods);

    engine::Ref<engine::ui::UISprite> _productSprite;
    engine::Ref<engine::ui::UITexture> _productTexture;
    engine::Ref<engine::ui::UITexture> _skinProductTexture;
    engine::Ref<engine::SceneObject> _riggedTicketBgObj;
    engine::Ref<engine::SceneObject> _riggedSkinTagObj;
    engine::Ref<engine::ui::UITexture> _riggedSkinTexture;
    engine::Ref<engine::SceneObject> _liveTagObj;
    engine::Ref<engine::ui::UILabel> _nameLabel;
    engine::Ref<engine::ui::UILabel> _descLabel;
    engine::Ref<engine::ui::UISprite> _priceIconSprite;
    engine::Ref<engine::ui::UILabel> _priceLabel;
    engine::Ref<engine::ui::UISprite> _skinGradeBgSprite;
    engine::Ref<engine::ui::UISprite> _skinGradeLineSprite;
    State _state = State::NONE;
    std::optional<RouletteGoods> _rouletteGoods;
    std::optional<Varnholt::Model::Product> _product;
    bool _wired = false;
};
