#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

namespace Varnholt::Model
{
struct UserAsset;
}

// One currency cell of the lobby navigation bar: the signed-in player's amount of one currency,
// its icon, and a corner button that leads to the shop or shows a tooltip. A cell may show a
// pending change on top of the stored amount (a cost being previewed) until its next full refresh.
// Found by child name: "Label_Count", "Sprite_Icon", "Sprite_Icon_Plus", "Btn_Purchase". Main
// thread only.
class QeUIL_LobbyGlobalUI_GoodsItem : public engine::Component
{
public:
    enum class QeE_GOODS_TYPE : int32_t
    {
        None = 0,
        Gem = 1,
        Gold = 2,
        GorrinPoint = 3,
        Memory = 4,
        Credit = 5,
        Mileage = 6,
        Tournament_Point = 7,
        Tournament_Tiket = 8,
    };
    // Every kind but None, in enumeration order.
    static constexpr std::array<QeE_GOODS_TYPE, 8> kAllGoods = {QeE_GOODS_TYPE::Gem,
                                                                QeE_GOODS_TYPE::Gold,
                                                                QeE_GOODS_TYPE::GorrinPoint,
                                                                QeE_GOODS_TYPE::Memory,
                                                                QeE_GOODS_TYPE::Credit,
                                                                QeE_GOODS_TYPE::Mileage,
                                                                QeE_GOODS_TYPE::Tournament_Point,
                                                                QeE_GOODS_TYPE::Tournament_Tiket};

    // The kind's amount in the asset record (0 for None).
    [[nodiscard]] static int32_t Amount(const Varnholt::Model::UserAsset& asset, QeE_GOODS_TYPE type);

    // Finds the children, wires the corner button, takes the kind, shows the cell and SetUI.
    void SetData(QeE_GOODS_TYPE type);
    void SetActive(bool active);
    // Drops the pending change and shows the kind's amount, icon and corner button.
    void SetUI();
    void SetGoodsUI(int32_t count, const char* icon, const char* plus, std::function<void()> call);
    // The count label shows the number with thousands separators.
    void SetCount(int64_t count);
    // Adds to the pending change and shows the stored amount plus it. Nothing for None.
    void UpdateGoods(int32_t goodsCount);
    // Shows the stored amount plus the pending change, which stays. Nothing for None.
    void ShowCount();
    // Drops the pending change and shows the stored amount. Nothing for None.
    void RefreshUI();
    // Runs the corner action when there is one.
    void OnClick_Btn_Info();

    // The drop-down list copies its template cell: a copy starts unassigned and finds its own
    // children.
    [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

    [[nodiscard]] QeE_GOODS_TYPE p_type() const { return _type; }
    [[nodiscard]] int32_t p_changedGoodsCount() const { return _changedGoodsCount; }

private:
    void FindChildren();
    // The signed-in player's stored amount of this cell's kind; 0 without a user.
    [[nodiscard]] int32_t StoredAmount() const;

    engine::Ref<engine::ui::UILabel> _lblCount;
    engine::Ref<engine::ui::UISprite> _sprIcon;
    engine::Ref<engine::ui::UISprite> _sprPlus;
    engine::Ref<engine::SceneObject> _goBtnPurchase;
    bool _isFound = false;
    QeE_GOODS_TYPE _type = QeE_GOODS_TYPE::None;
    std::function<void()> _callback;
    int32_t _changedGoodsCount = 0;
};
