#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/Product.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <memory>
#include <optional>

namespace engine::ui
{
class UILabel;
class UISprite;
class UITexture;
} // namespace engine::ui

// A product cell of the tournament shop (template "UIL_TournamentShop_Item"): the goods' name, its
// price in tournament points or the owned mark, and the picture or row of its kind (a skin in its
// grade frame, a title's icon and label, a monologue's character, a skin ticket, an art book).
// A tap opens the buy dialog for the kinds the dialog can sell, and a purchase fills the cell
// again, so it shows as owned. Main thread only.
class QeUIL_TournamentShop_Item : public QeUIScrollViewItem
{
public:
    void _Init() override;
    // A Product, or anything else (the cell is left cleared).
    void SetData(const std::any& data) override;
    void OnClick_Btn();

    // Whether the player holds the goods: skins and live skins by the owned skin list, anything
    // else by the inventory.
    [[nodiscard]] static bool IsHaveGoods(const Varnholt::Model::Goods& goods);

    [[nodiscard]] const std::optional<Varnholt::Model::Product>& p_product() const { return _product; }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_TournamentShop_Item>();
    }

private:
    void Clear();
    void SetSkin(const Varnholt::Model::Goods& goods);

    engine::Ref<engine::SceneObject> _skinObj;
    engine::Ref<engine::ui::UITexture> _skinTexture;
    engine::Ref<engine::SceneObject> _skinLiveTagSpriteObj;
    engine::Ref<engine::ui::UISprite> _skinGradeBgSprite;
    engine::Ref<engine::ui::UISprite> _skinGradeLineSprite;
    engine::Ref<engine::ui::UILabel> _nameLabel;
    engine::Ref<engine::SceneObject> _haveLabelObj;
    engine::Ref<engine::SceneObject> _tpObj;
    engine::Ref<engine::ui::UILabel> _tpLabel;
    engine::Ref<engine::SceneObject> _subGoodsObj;
    engine::Ref<engine::ui::UISprite> _subGoodsIconSprite;
    engine::Ref<engine::ui::UISprite> _subGoodsNameSprite;
    engine::Ref<engine::SceneObject> _monologueObj;
    engine::Ref<engine::ui::UITexture> _monologueChatacterTexture;
    engine::Ref<engine::SceneObject> _riggedTicketObj;
    engine::Ref<engine::ui::UITexture> _riggedTicketTexture;
    engine::Ref<engine::SceneObject> _offlineGoodsObj;
    std::optional<Varnholt::Model::Product> _product;
    bool _wired = false;
};
