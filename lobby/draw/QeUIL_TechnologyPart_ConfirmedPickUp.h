#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "lobby/draw/QeUIL_Technology.h"
#include "net/api/PickUpApi.h"

#include <optional>
#include <string>
#include <vector>

class QeUISlider;
class QeUIL_ExpiredTimeLabel;
class QeUIL_Technology_GachaInfo_Item;
namespace engine::ui
{
class UILabel;
class UISprite;
class UITexture;
} // namespace engine::ui

// One slot of the pick-up board: the goods' picture, name and amount, the won mark and the
// roulette's highlight. A tap on a goods that has a detail view opens the buy dialog on it.
class QeUIL_Tecgnology_ConfirmedPickUp_SubItem : public engine::Component
{
public:
    // The probability is not shown on the slot; it is taken as the board passes it.
    void SetData(const PickUpApi::PickUpEventGoods& goods, bool isGet, double probability);
    void Select(bool selected);
    void OnClick_Goods();

    const std::optional<PickUpApi::PickUpEventGoods>& p_pickUpEventGoods() const { return _pickUpEventGoods; }
    bool IsSelected() const;
    bool IsClear() const;

protected:
    void Awake() override;

private:
    void Init();

    engine::Ref<engine::ui::UISprite> _goodsSprite;
    engine::Ref<engine::ui::UITexture> _goodsTexture;
    engine::Ref<engine::ui::UILabel> _goodsNameLabel;
    engine::Ref<engine::ui::UILabel> _quantityLabel;
    engine::Ref<engine::SceneObject> _clearObj;
    engine::Ref<engine::SceneObject> _selectedObj;
    std::optional<PickUpApi::PickUpEventGoods> _pickUpEventGoods;
    bool _isInit = false;
};

// The main prize's panel: its name, the gauge toward it and whether it is won.
class QeUIL_Tecgnology_ConfirmedPickUp_MainItem : public engine::Component
{
public:
    void SetData(const PickUpApi::PickUpEventGoods& goods, bool isGet, double gauge);
    QeUISlider* p_progressSlider() const { return _progressSlider.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    void Init();

    engine::Ref<engine::ui::UILabel> _skinNameLabel;
    engine::Ref<QeUISlider> _progressSlider;
    engine::Ref<engine::ui::UILabel> _descLabel;
    engine::Ref<engine::SceneObject> _clearObj;
    bool _isInit = false;
};

// The information panel: the price of every pull and the current chance of every goods, from
// the player's first event and progress, and the rules of the draw.
class QeUIL_Tecgnology_ConfirmedPickUp_Info : public engine::Component
{
public:
    struct InfoPriceItem
    {
        engine::Ref<engine::ui::UILabel> titleLabel;
        engine::Ref<engine::ui::UILabel> gemLabel;
        void Clear();
    };

    // Once; later calls do nothing.
    void InitComponent();
    void UpdatePriceInfos();
    void UpdateProbabilitys();
    void UpdateData();
    void Close();

    const std::vector<InfoPriceItem>& p_infoPriceItems() const { return _infoPriceItems; }
    const std::vector<engine::Ref<QeUIL_Technology_GachaInfo_Item>>& p_probItems() const
    {
        return _prob_gachaInfo_itemList;
    }

private:
    bool _isInit = false;
    std::vector<InfoPriceItem> _infoPriceItems;
    engine::Ref<QeUIL_Technology_GachaInfo_Item> _prob_title_gachaInfo_item;
    std::vector<engine::Ref<QeUIL_Technology_GachaInfo_Item>> _prob_gachaInfo_itemList;
};

// The confirmed pick-up tab of the draw screen: a board of ten goods pulled one per press until
// the main prize is won. The server decides every pull and keeps the progress; the tab reads the
// player's first event and progress record on every opening and after every pull, plays a
// roulette over the goods left (picked from the seeded game random, timed on game time) and
// shows the won goods in the result popup. Main thread only.
class QeUIL_TechnologyPart_ConfirmedPickUp final : public QeUIL_TechnologyPart
{
public:
    // The roulette runs at least this long before it settles on the won slot.
    static constexpr double kRouletteSeconds = 4.0;
    static constexpr double kSettleSeconds = 0.5;

    void _ChangePart() override;
    void _ClosePart() override {}
    bool _OnBack() override;

    void SetPrice();
    void SetData_MainItem();
    void SetData_SubItems();
    static bool IsExistPickUpEvent();
    static bool IsGetItem(const PickUpApi::PickUpEventGoods& goods);
    static double GetProbability(const PickUpApi::PickUpEventGoods& goods);

    void OnClick_Btn_Tip();
    void OnClick_Btn_Gacha_One();
    // A pull's reply: the player's lists and inventory updated, then the roulette and result.
    void OnPickUp(const PickUpApi::PickUpResult& res);
    // The reply applied to the player's lists, inventory, potential skills and skins; answers the
    // won list from before the pull.
    static std::vector<int32_t> ApplyToAccount(const PickUpApi::PickUpResult& res);

    bool p_isPlayEffect() const { return _isPlayEffect; }
    const std::vector<engine::Ref<QeUIL_Tecgnology_ConfirmedPickUp_SubItem>>& p_subItems() const
    {
        return _subItems;
    }
    QeUIL_Tecgnology_ConfirmedPickUp_MainItem* p_mainItem() const { return _mainItem.Get(); }
    QeUIL_Tecgnology_ConfirmedPickUp_Info* p_info() const { return _info.Get(); }
    engine::SceneObject* p_blockObj() const { return _blockObj.Get(); }
    // The slot numbers the last roulette highlighted, in order (the settling one last).
    const std::vector<int32_t>& p_rouletteTrail() const { return _rouletteTrail; }

protected:
    void Awake() override;
    void Start() override;
    QeE_UI_PART PartNumber() const override { return QeE_UI_PART::L_Technology_ConfirmedPickUp; }

private:
    void Init();
    void Highlight(int32_t slotNumber);
    engine::Routine PlayEffect(bool isLast, std::vector<int32_t> beforeList, int32_t lastIndex,
                               Varnholt::Model::ProvideResult won);
    void AfterResult(bool isLast);

    engine::Ref<engine::SceneObject> _tipBtnObj;
    engine::Ref<engine::ui::UILabel> _gachaOneMoneyLabel;
    engine::Ref<engine::ui::UITexture> _bgTexture;
    engine::Ref<QeUIL_Tecgnology_ConfirmedPickUp_MainItem> _mainItem;
    std::vector<engine::Ref<QeUIL_Tecgnology_ConfirmedPickUp_SubItem>> _subItems;
    engine::Ref<QeUIL_ExpiredTimeLabel> _expiredTimeLabel;
    engine::Ref<QeUIL_Tecgnology_ConfirmedPickUp_Info> _info;
    engine::Ref<engine::SceneObject> _blockObj;
    engine::Routine _effect;
    engine::Routine _loading;
    std::vector<int32_t> _rouletteTrail;
    bool _isPlayEffect = false;
    bool _isInit = false;
    bool _started = false;
};
