#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/text/ColorText.h"
#include "model/records/Goods.h"
#include "model/records/RouletteRecords.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

enum class QeE_ROULETTE_TYPE : int32_t;
class QeUIScrollView;
class QeUIL_Technology_Item;
namespace Varnholt::Model
{
struct Product;
}
namespace engine::ui
{
class UIGrid;
class UILabel;
class UITable;
class UITexture;
} // namespace engine::ui

// The texts the draw views write for chances: a band row in the shortest form ("3.12%", "5%"),
// a goods row with two fixed decimals ("5.00%"); both first take the fraction to the nearest
// hundredth of a percent, a half to the even neighbour.
namespace DrawPercentText
{
std::string Shortest(double fraction);
std::string TwoDecimals(double fraction);
} // namespace DrawPercentText

// A three-column row of the probability panel (and of the pick-up draw's information panel).
class QeUIL_Technology_GachaInfo_Item : public QeUIScrollViewItem
{
public:
    struct GachaInfoData
    {
        RouletteGoods rouletteGoods;
        double percent = 0.0;
    };

    void _Init() override;
    void SetData(const std::any& data) override;
    // The three texts, all in one colour (the header rows).
    void SetData(const std::string& firstText, const std::string& secondText, const std::string& thirdText,
                 engine::Rgba32 color);
    // A band row: the grade's name in white, its chance and credit in the grade's colour.
    void SetData(const RouletteGoodsGradeData& grade, double percent, const std::string& credit);

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_Technology_GachaInfo_Item>();
    }

private:
    engine::Ref<engine::ui::UILabel> _first;
    engine::Ref<engine::ui::UILabel> _second;
    engine::Ref<engine::ui::UILabel> _third;
};

// One group of the preview: a kind of goods and its cells, made as needed and never destroyed.
class QeUIL_Technology_Item_Group : public QeUIScrollViewItem
{
public:
    struct GroupData
    {
        Varnholt::Model::GoodsType goodsType = Varnholt::Model::GoodsType::NONE;
        std::vector<RouletteGoods> rouletteGoods;
    };

    void _Init() override;
    void SetData(const std::any& data) override;
    const std::vector<engine::Ref<QeUIL_Technology_Item>>& Cells() const { return _items; }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_Technology_Item_Group>();
    }

private:
    engine::Ref<engine::ui::UITable> _table;
    engine::Ref<engine::ui::UILabel> _label;
    engine::Ref<engine::ui::UILabel> _warnLabel;
    engine::Ref<engine::ui::UIGrid> _grid;
    std::vector<engine::Ref<QeUIL_Technology_Item>> _items;
};

// The season and pass draws' view on the draw screen: the promotion picture, the two prices, the
// buy buttons leading to the reveal, and the probability and preview panels. One object serves
// both draw kinds and is refilled by every UpdateData. Main thread only.
class QeUIL_Technology_SeasonAndIlvenne : public engine::Component
{
public:
    enum class Size : int32_t
    {
        ONCE = 1,
        ELEVEN = 11,
    };

    void UpdateData(QeE_ROULETTE_TYPE rouletteType);
    // Closes the open panel: true when one was.
    bool CheckOnBack();

    void OnClick_Btn_Info();
    void OnClick_Btn_Preview();
    void OnClick_Btn_Back() { (void)CheckOnBack(); }
    void OnClick_Btn_Gacha_One() { OnClickGacha(Size::ONCE); }
    void OnClick_Btn_Gacha_Eleven() { OnClickGacha(Size::ELEVEN); }

    bool p_availableTime() const { return _availableTime; }
    QeE_ROULETTE_TYPE p_rouletteType() const { return _rouletteType; }
    // The product of that size on sale for the draw kind, or null.
    static const Varnholt::Model::Product* AvailableProduct(QeE_ROULETTE_TYPE rouletteType, Size size);
    // The preview's groups of a table, in their fixed order, empty groups left out.
    static std::vector<QeUIL_Technology_Item_Group::GroupData>
    PreviewGroups(const std::vector<RoulettePmf>& pmf);
    // The goods list's order: better grade, then goods type, then limited goods first.
    static void SortPmf(std::vector<RoulettePmf>& pmf);

protected:
    void Awake() override;
    void Start() override;

private:
    void OnClickGacha(Size size);
    // The draw's table, or null after the "sold out" box.
    std::vector<RoulettePmf>* FindPmf();
    void UpdateDetailInfo(std::vector<RoulettePmf>& pmf);

    engine::Ref<engine::ui::UITexture> _promotionTexture;
    engine::Ref<engine::SceneObject> _backBtnObj;
    engine::Ref<engine::ui::UILabel> _gachaOneMoneyLabel;
    engine::Ref<engine::ui::UILabel> _gachaElevenMoneyLabel;
    engine::Ref<engine::SceneObject> _infoObj;
    std::array<engine::Ref<QeUIL_Technology_GachaInfo_Item>, 2> _info_gachaInfoItems;
    engine::Ref<QeUIL_Technology_GachaInfo_Item> _legend_gachaInfoItem;
    engine::Ref<QeUIL_Technology_GachaInfo_Item> _epic_gachaInfoItem;
    engine::Ref<QeUIL_Technology_GachaInfo_Item> _rare_gachaInfoItem;
    engine::Ref<QeUIScrollView> _infoScrollView;
    engine::Ref<engine::SceneObject> _previewObj;
    engine::Ref<QeUIScrollView> _previewScrollView;
    QeE_ROULETTE_TYPE _rouletteType{};
    bool _availableTime = true;
    bool _started = false;
};
