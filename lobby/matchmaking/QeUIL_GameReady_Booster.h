#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/Goods.h"
#include "model/records/Product.h"
#include "ui/screens/QeUIPopup.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UISprite;
} // namespace ui
} // namespace engine
class QeUIScrollView;
class QeUIL_GameReadySetting;
class QeUIL_GameReady_ItemPicker;

// One row of the booster and supply-box pickers: the select-all row, or one product that is either
// owned (used from the inventory) or bought with gems when the match starts. The whole row is the
// button; its click goes to the picker of its goods type.
class QeUIL_GameReady_Booster_Item : public QeUIScrollViewItem
{
public:
    VH_NESTED_ENUM(QeE_STATE_TYPE, int32_t, Purchase = 0, HasInven = 1)

    // What the picker binds to a row. Copied into the row, so it outlives the bound list.
    struct ItemData
    {
        bool isSelectableAllProduct = false;
        Varnholt::Model::GoodsType goodsType = Varnholt::Model::GoodsType::NONE;
        std::optional<Varnholt::Model::Product> product;
        std::optional<Varnholt::Model::InvenGoods> invenGoods;
        engine::Ref<QeUIL_GameReadySetting> readySetting;
    };

    void _Init() override;
    void SetData(const std::any& data) override;

    // Tick off, text block hidden, price block shown, no data.
    void Clear();
    // Shows or hides the tick. A Purchase row whose tick changes moves the bar's gem counter by
    // its price in whole gems (down when ticked), so the counter previews the spending.
    void Select(bool isSelect);
    void Select() { Select(!IsSelected()); }
    [[nodiscard]] bool IsSelected() const { return _selected; }
    // "보유 {0}" with the stock left after this match (the owned amount, one less while ticked);
    // a free supply box keeps "무료" and the select-all row "전체".
    void UpdateItemCount();
    void UpdateItemIcon();
    void SetOnlyLabel(const std::string& text);
    void SetPrice(const std::string& text);
    void OnClick_Btn();

    [[nodiscard]] const std::optional<ItemData>& p_itemData() const { return _itemData; }
    [[nodiscard]] QeE_STATE_TYPE p_stateType() const { return _stateType; }
    // The product's price cut to whole gems; 0 for the select-all row.
    [[nodiscard]] int32_t WholePrice() const;
    // The product's subtype ("GOLD", "ICE_BOX"...); empty for the select-all row.
    [[nodiscard]] std::string SubType() const;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_GameReady_Booster_Item>(*this);
    }

private:
    [[nodiscard]] bool IsFreeSupplyBox() const;

    engine::Ref<engine::SceneObject> _checkObj;
    engine::Ref<engine::ui::UISprite> _iconSprite;
    engine::Ref<engine::SceneObject> _onlyLabelObj;
    engine::Ref<engine::ui::UILabel> _onlyLabel;
    engine::Ref<engine::SceneObject> _priceObj;
    engine::Ref<engine::ui::UILabel> _priceLabel;
    std::optional<ItemData> _itemData;
    QeE_STATE_TYPE _stateType = QeE_STATE_TYPE::HasInven;
    bool _selected = false;
};

// What the two pickers share: one scroll list of products of one goods type with a first
// select-all row, a lock over the list for modes that take no such goods, the single-row tick with
// its gem check, and the registration of the ticked ids into the player state. Main thread only.
class QeUIL_GameReady_ItemPicker : public engine::Component
{
public:
    using Row = QeUIL_GameReady_Booster_Item;

    // Once, by the loadout panel: help and lock buttons, the title, the row list.
    void Init();
    // Rebuilds the rows (every one unticked) and the lock, and empties the picker's id list.
    void UpdateData(QeUIL_GameReadySetting* gameReadySetting);
    // A product row was clicked.
    void OnClick_Btn_Item(Row* clickedItem);
    // The select-all row was clicked.
    virtual void OnClick_Btn_AllItem(Row* clickedItem) = 0;
    // The gem shortage box's answer: the shop's gem part.
    void GoToShop(int type);
    void OnClick_Btn_Help();
    virtual void OnClick_Btn_Lock() = 0;

    // The rows in list order, the select-all row first; rows the view keeps from a longer list
    // (hidden) are left out.
    [[nodiscard]] std::vector<Row*> Rows() const;
    [[nodiscard]] Row* SelectAllRow() const;
    [[nodiscard]] bool IsLocked() const;
    [[nodiscard]] QeUIScrollView* p_scrollView() const { return _scrollView.Get(); }

protected:
    [[nodiscard]] virtual Varnholt::Model::GoodsType PickerGoodsType() const = 0;
    [[nodiscard]] virtual const char* TitleKey() const = 0;
    // The subtypes listed, in row order, for the player's league.
    [[nodiscard]] virtual std::vector<std::string> SubTypes() const = 0;
    [[nodiscard]] virtual bool LockShown() const = 0;
    // The player state's id list of this picker.
    [[nodiscard]] virtual std::optional<std::vector<std::string>>& IdList() const = 0;
    // A row the experience rule keeps out of ticking; none for supply boxes.
    [[nodiscard]] virtual bool IsBlockedRow(const Row& row) const
    {
        (void)row;
        return false;
    }
    // Writes the ticked product ids, in row order, into the id list.
    void Register();
    // Ticks every row but the select-all row when the gems cover the unticked ones to buy; owned
    // rows are ticked in any case. True when everything was ticked.
    bool TickEverything(Row* selectAll);
    void UntickEverything(Row* selectAll);
    static void ShowGemShortage(engine::Ref<QeUIL_GameReady_ItemPicker> picker);

    engine::Ref<QeUIScrollView> _scrollView;
    engine::Ref<engine::SceneObject> _lockObj;
};

// The booster picker: gold, point currency, character experience, and in herbivore leagues rank
// points. Boosters are taken in the normal, rank and team matches only.
class QeUIL_GameReady_Booster : public QeUIL_GameReady_ItemPicker
{
public:
    // Puts the product ids of the ticked boosters into QePlayerInfo::p_BoosterIdList.
    void RegisterBoosters() { Register(); }
    void OnClick_Btn_AllItem(Row* clickedItem) override;
    void OnClick_Btn_Lock() override;
    // The selected character's experience is at its grade's cap; false without a character or
    // without the grade's data.
    [[nodiscard]] bool IsMaxExp() const;

protected:
    Varnholt::Model::GoodsType PickerGoodsType() const override { return Varnholt::Model::GoodsType::BOOSTER; }
    const char* TitleKey() const override { return "부스터 및 아이템"; }
    std::vector<std::string> SubTypes() const override;
    bool LockShown() const override;
    std::optional<std::vector<std::string>>& IdList() const override;
    bool IsBlockedRow(const Row& row) const override;
};

// The supply-box picker: offensive, defensive and ice boxes, free in herbivore leagues and not
// taken into team matches.
class QeUIL_GameReady_SupplyBox : public QeUIL_GameReady_ItemPicker
{
public:
    // Puts the product ids of the ticked supply boxes into QePlayerInfo::p_SupplyIdList.
    void RegisterSupplyBoxs() { Register(); }
    void OnClick_Btn_AllItem(Row* clickedItem) override;
    void OnClick_Btn_Lock() override;

protected:
    Varnholt::Model::GoodsType PickerGoodsType() const override
    {
        return Varnholt::Model::GoodsType::SUPPLY_BOX;
    }
    const char* TitleKey() const override { return "보급상자"; }
    std::vector<std::string> SubTypes() const override;
    bool LockShown() const override;
    std::optional<std::vector<std::string>>& IdList() const override;
};

// What the seven booster and supply-box kinds do. Filled once when it is made; takes no data.
class QeUIL_GameReady_Help_Popup : public QeUIPopup
{
public:
    void _Awake() override;
    bool _OnBack() override { return false; }
    void _SetData(const std::any& data) override { (void)data; }
    void _Close() override {}
};
