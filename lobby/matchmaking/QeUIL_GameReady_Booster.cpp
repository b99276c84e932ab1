/*
 * Fills the booster and supply-box lists of the game-ready screen, keeps a tick on each row, and
 * turns the ticks into product ids in the player state. UpdateData empties the stored ids and
 * builds a select-all row followed by the rows of the sub types; a click then travels from the row
 * through the setting screen to the matching picker, which checks lock and gems before ticking.
 * Ticks live in the rows alone until Register writes them out, so Register has to follow the last
 * click. The two concrete pickers differ in sub types, lock rule, id list and select-all
 * behaviour.
 */
#include "lobby/matchmaking/QeUIL_GameReady_Booster.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/matchmaking/PartChildren.h"
#include "lobby/matchmaking/QeUIL_GameReadySetting.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "model/records/PlayMode.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "resources/IAtlas.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"

#include <cmath>
#include <sstream>

namespace M = Varnholt::Model;

namespace
{

using part_children::Child;
using part_children::ComponentIn;

// A reference that resolves to nothing is skipped, so a row whose layout lacks the label still
// works.
void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* target = label.Get())
        target->SetText(text);
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* target = object.Get())
        target->SetActive(active);
}

// Takes a localization key, not display text. No handler is set, so the answer has no effect here.
void ShowOkBox(const std::string& key)
{
    ApiBox box;
    box.message = LocalizationDB::Dynamic(key);
    box.kind = ApiBoxKind::OK;
    IApiErrorPresenter::Current().ShowBox(std::move(box));
}

// The float price as a number: whole prices without decimals.
std::string PriceText(float price)
{
    // The 1e9 bound keeps the cast well inside int64_t. 30.0 becomes "30", while 2.5 and
    // non-finite values fall through to the stream.
    if (std::isfinite(price) && price == std::floor(price) && std::fabs(price) < 1e9f)
        return std::to_string(static_cast<int64_t>(price));
    std::ostringstream out;
    out << price;
    return out.str();
}

// Null when the global lobby UI is not found or is of another type; Select then still ticks the
// row and just leaves the gem display alone.
QeUIL_LobbyGlobalUI_NaviBar* NaviBar()
{
    auto* overlay =
        dynamic_cast<QeUIL_LobbyGlobalUI*>(QeUIManager::Instance().FindGlobalUI(QeE_UI_SCENE::G_LobbyGlobalUI));
    return overlay != nullptr ? overlay->p_lobbyNaviBar() : nullptr;
}

// Without a user this counts as 0 gems, so a row with a price above 0 leads to the shortage box,
// while a price of 0 still passes.
int32_t Gems()
{
    const auto& user = QePlayerInfo::Instance().p_user();
    return user != nullptr ? user->gem : 0;
}

} // namespace

// ---- Row ----

void QeUIL_GameReady_Booster_Item::_Init()
{
    engine::SceneObject* root = Owner();
    // The handler holds a reference that it resolves at click time, not a bare pointer, so a click
    // that arrives when the row no longer resolves does nothing.
    engine::Ref<QeUIL_GameReady_Booster_Item> self(this);
    (void)QeUIButton::EventClick(root,
                                 [self]
                                 {
                                     if (QeUIL_GameReady_Booster_Item* row = self.Get())
                                         row->OnClick_Btn();
                                 });
    _checkObj = QeObjectFinder::FindChild(root, "Sprite_Check");
    _iconSprite = ComponentIn<engine::ui::UISprite>(root, "Sprite_Item");
    _onlyLabelObj = QeObjectFinder::FindChild(root, "OnlyLabel");
    _onlyLabel = ComponentIn<engine::ui::UILabel>(_onlyLabelObj.Get(), "Label");
    _priceObj = QeObjectFinder::FindChild(root, "Table_Price");
    _priceLabel = ComponentIn<engine::ui::UILabel>(_priceObj.Get(), "Label");
}

// Resets the tick directly instead of through Select, so the navigation bar's gem display is not
// moved. With the item data gone, Rows() passes over the row and OnClick_Btn ignores it until
// SetData fills it again.
void QeUIL_GameReady_Booster_Item::Clear()
{
    _itemData.reset();
    _selected = false;
    _stateType = QeE_STATE_TYPE::HasInven;
    SetActive(_checkObj, false);
    SetActive(_onlyLabelObj, false);
    SetActive(_priceObj, true);
}

// The league is read on each call and not stored with the row. The select-all row of the supply
// boxes is excluded, as it has its own label and icon.
bool QeUIL_GameReady_Booster_Item::IsFreeSupplyBox() const
{
    return _itemData && !_itemData->isSelectableAllProduct && _itemData->goodsType == M::GoodsType::SUPPLY_BOX &&
           QePlayerInfo::Instance().IsHerbivoreLeague();
}

void QeUIL_GameReady_Booster_Item::SetData(const std::any& data)
{
    // Clearing comes before the type check, so data of another type leaves an empty row instead of
    // the previous item.
    Clear();
    const ItemData* item = DataAs<ItemData>(data);
    if (item == nullptr)
        return;
    // Must be stored before the calls below: UpdateItemIcon, IsFreeSupplyBox and UpdateItemCount
    // all read the member, not the argument.
    _itemData = *item;
    UpdateItemIcon();
    if (item->isSelectableAllProduct)
    {
        // The order of these cases matters. Select-all and free boxes take HasInven although
        // nothing may be owned, which keeps them out of the gem sums and the gem display. An
        // inventory entry with amount 0 falls through to Purchase and shows the price.
        _stateType = QeE_STATE_TYPE::HasInven;
        SetOnlyLabel(LocalizationDB::Dynamic("전체"));
    }
    else if (IsFreeSupplyBox())
    {
        _stateType = QeE_STATE_TYPE::HasInven;
        SetOnlyLabel(LocalizationDB::Dynamic("무료"));
    }
    else if (item->invenGoods && item->invenGoods->amount > 0)
    {
        _stateType = QeE_STATE_TYPE::HasInven;
        UpdateItemCount();
    }
    else
    {
        _stateType = QeE_STATE_TYPE::Purchase;
        SetPrice(PriceText(item->product ? item->product->price : 0.0f));
    }
}

void QeUIL_GameReady_Booster_Item::UpdateItemIcon()
{
    engine::ui::UISprite* sprite = _iconSprite.Get();
    if (sprite == nullptr || !_itemData)
        return;
    if (_itemData->isSelectableAllProduct)
    {
        IAtlas* atlas = QeResourceManager::Instance().LoadAtlas(QeE_ATLAS_TYPE::LobbyUI_4th);
        sprite->SetAtlas(atlas != nullptr ? atlas->Atlas() : nullptr);
        // The select-all row has no product to take a picture from, so its sprite is picked by
        // goods type from the lobby atlas.
        sprite->SetSpriteName(_itemData->goodsType == M::GoodsType::SUPPLY_BOX ? "Lobby_StartOpt_Icon_item"
                                                                              : "Booster_All");
        return;
    }
    if (!_itemData->product)
        return;
    IAtlas* atlas = M::GoodsLookups::GetSpriteAtlas(_itemData->product->goods);
    sprite->SetAtlas(atlas != nullptr ? atlas->Atlas() : nullptr);
    sprite->SetSpriteName(M::GoodsLookups::GetSpriteName(_itemData->product->goods));
}

void QeUIL_GameReady_Booster_Item::SetOnlyLabel(const std::string& text)
{
    SetActive(_priceObj, false);
    SetActive(_onlyLabelObj, true);
    SetText(_onlyLabel, text);
}

void QeUIL_GameReady_Booster_Item::SetPrice(const std::string& text)
{
    SetActive(_onlyLabelObj, false);
    SetActive(_priceObj, true);
    SetText(_priceLabel, text);
}

// The price used for gem sums and the gem display. Fractions are cut off, negative prices count as
// 0, and a row without a product costs 0.
int32_t QeUIL_GameReady_Booster_Item::WholePrice() const
{
    if (!_itemData || !_itemData->product)
        return 0;
    const float price = _itemData->product->price;
    // Prices are small gem amounts; a value out of range counts as unpayable rather than wrapping.
    if (!std::isfinite(price) || price >= 2147483520.0f)
        return INT32_MAX;
    return price <= 0.0f ? 0 : static_cast<int32_t>(price);
}

std::string QeUIL_GameReady_Booster_Item::SubType() const
{
    return _itemData && _itemData->product ? _itemData->product->goods.subType() : std::string();
}

// Sets the tick and, for a Purchase row, moves the gem display: a price of 30 sends -30 when
// ticked and +30 when unticked. Gems are not checked here, so callers compare the cost first. The
// count label is not refreshed either; for owned rows the caller follows up with UpdateItemCount.
void QeUIL_GameReady_Booster_Item::Select(bool isSelect)
{
    const bool changed = _selected != isSelect;
    _selected = isSelect;
    SetActive(_checkObj, isSelect);
    // Only a change of the tick moves the preview: unticking a row that was never ticked must not
    // give gems back.
    if (!changed || _stateType != QeE_STATE_TYPE::Purchase)
        return;
    if (QeUIL_LobbyGlobalUI_NaviBar* bar = NaviBar())
    {
        const int32_t price = WholePrice();
        bar->UpdateGoods(QeUIL_LobbyGlobalUI_NaviBar::GoodsType::Gem, isSelect ? -price : price);
    }
}

void QeUIL_GameReady_Booster_Item::UpdateItemCount()
{
    // Select-all and free rows keep their fixed label. Call this for HasInven rows only, since
    // SetOnlyLabel hides the price of a Purchase row.
    if (!_itemData || _itemData->isSelectableAllProduct || IsFreeSupplyBox() || !_itemData->invenGoods)
        return;
    // A ticked row shows one unit as already used: 3 owned reads 2 once ticked, and 1 reads 0.
    // HasInven rows with inventory goods start from at least 1, so the figure does not drop below
    // 0.
    const int32_t amount = _itemData->invenGoods->amount - (_selected ? 1 : 0);
    SetOnlyLabel(LocalizationDB::StringFormat("보유 {0}", amount));
}

// The row knows the setting screen but not its picker, so the goods type selects which one handles
// the click. Other goods types, or a screen that no longer resolves, make the click do nothing.
void QeUIL_GameReady_Booster_Item::OnClick_Btn()
{
    if (!_itemData)
        return;
    QeUIL_GameReadySetting* setting = _itemData->readySetting.Get();
    if (setting == nullptr)
        return;
    QeUIL_GameReady_ItemPicker* picker = nullptr;
    if (_itemData->goodsType == M::GoodsType::BOOSTER)
        picker = setting->p_booster();
    else if (_itemData->goodsType == M::GoodsType::SUPPLY_BOX)
        picker = setting->p_supplyBox();
    if (picker == nullptr)
        return;
    if (_itemData->isSelectableAllProduct)
        picker->OnClick_Btn_AllItem(this);
    else
        picker->OnClick_Btn_Item(this);
}

// ---- Picker ----

void QeUIL_GameReady_ItemPicker::Init()
{
    engine::SceneObject* root = Owner();
    engine::Ref<QeUIL_GameReady_ItemPicker> self(this);
    (void)QeUIButton::EventClick(root, "Btn_Help",
                                 [self]
                                 {
                                     if (QeUIL_GameReady_ItemPicker* picker = self.Get())
                                         picker->OnClick_Btn_Help();
                                 });
    _lockObj = QeUIButton::EventClick(root, "Btn_Lock",
                                      [self]
                                      {
                                          if (QeUIL_GameReady_ItemPicker* picker = self.Get())
                                              picker->OnClick_Btn_Lock();
                                      });
    if (engine::ui::UILabel* title = ComponentIn<engine::ui::UILabel>(root, "Label_Name"))
        title->SetText(LocalizationDB::Dynamic(TitleKey()));
    // The row template "UIL_GameReady_Booster_Item" is named by the view in the layout and copied
    // from the resource manager on first need.
    _scrollView = ComponentIn<QeUIScrollView>(root, "ScrollView");
}

// Rebuilds the list from the inventory, the product table and the play mode. Earlier ticks and
// stored ids are dropped, so it has to run again after the league, mode or inventory changes, and
// Register again after that.
void QeUIL_GameReady_ItemPicker::UpdateData(QeUIL_GameReadySetting* gameReadySetting)
{
    std::optional<std::vector<std::string>>& ids = IdList();
    if (!ids)
        ids.emplace();
    // Emptied at once, so ids chosen for an earlier list cannot survive if Register is not
    // reached.
    ids->clear();

    const M::GoodsType goodsType = PickerGoodsType();
    std::vector<M::InvenGoods> owned;
    if (const auto& inven = QePlayerInfo::Instance().p_invenManager())
        owned = inven->GetInvenGoodsList(goodsType);

    auto rows = std::make_shared<std::vector<Row::ItemData>>();
    Row::ItemData selectAll;
    selectAll.isSelectableAllProduct = true;
    selectAll.goodsType = goodsType;
    selectAll.readySetting = gameReadySetting;
    rows->push_back(std::move(selectAll));

    const ProductDB& products = GameDB::TableOf(GameDB::product);
    // The order of SubTypes() is the order of the rows below select-all.
    for (const std::string& subType : SubTypes())
    {
        const M::Product* product = nullptr;
        for (const M::Product* candidate : products.FindAllByType(goodsType))
        {
            // Only the single-unit product counts, because a tick stands for one unit; a bundle of
            // the same sub type is passed over. The first match in table order wins.
            if (candidate != nullptr && candidate->goods.amount == 1 && candidate->goods.subType() == subType)
            {
                product = candidate;
                break;
            }
        }
        if (product == nullptr)
        {
            // A catalogue without the product leaves its row out.
            QeLogger::LogWarning("[QeUIL_GameReady_ItemPicker] no product for {0}-{1}; its row is left out",
                                 engine::Enum<M::GoodsType>::ToUnderlying(goodsType), subType);
            continue;
        }
        Row::ItemData item;
        item.goodsType = goodsType;
        item.product = *product;
        item.readySetting = gameReadySetting;
        for (const M::InvenGoods& goods : owned)
        {
            if (goods.IsHaveGoods(subType))
            {
                item.invenGoods = goods;
                break;
            }
        }
        rows->push_back(std::move(item));
    }

    if (QeUIScrollView* view = _scrollView.Get())
    {
        // Rows kept from the previous list start unticked, as the new ones do.
        if (auto existing = view->GetItemList<Row>())
            for (Row* row : *existing)
                row->Clear();
        view->SetData(std::shared_ptr<const std::vector<Row::ItemData>>(rows), true);
    }
    // The lock is worked out here and then read back from the object's active state by IsLocked,
    // so a change of play mode has no effect on clicks until the next UpdateData.
    SetActive(_lockObj, LockShown());
}

// Returns just the rows in use: inactive ones and those without item data are left out. Callers
// rely on this when they dereference p_itemData() without a check.
std::vector<QeUIL_GameReady_Booster_Item*> QeUIL_GameReady_ItemPicker::Rows() const
{
    std::vector<Row*> rows;
    QeUIScrollView* view = _scrollView.Get();
    if (view == nullptr)
        return rows;
    if (auto items = view->GetItemList<Row>())
        for (Row* row : *items)
            if (row->Owner()->ActiveSelf() && row->p_itemData())
                rows.push_back(row);
    return rows;
}

QeUIL_GameReady_Booster_Item* QeUIL_GameReady_ItemPicker::SelectAllRow() const
{
    for (Row* row : Rows())
        if (row->p_itemData()->isSelectableAllProduct)
            return row;
    return nullptr;
}

// A layout without the lock object counts as unlocked.
bool QeUIL_GameReady_ItemPicker::IsLocked() const
{
    const engine::SceneObject* lock = _lockObj.Get();
    return lock != nullptr && lock->ActiveSelf();
}

// The box is answered after this call has returned, so the handler keeps a reference and resolves
// it then. Only OK leads to the shop; any other answer leaves the ticks as they are.
void QeUIL_GameReady_ItemPicker::ShowGemShortage(engine::Ref<QeUIL_GameReady_ItemPicker> picker)
{
    ApiBox box;
    box.message = LocalizationDB::Dynamic("보석부족");
    box.title = LocalizationDB::Dynamic("알림");
    box.kind = ApiBoxKind::YES_NO;
    box.textOK = LocalizationDB::Dynamic("구매하기");
    box.textCancel = LocalizationDB::Dynamic("취소");
    box.handler = [picker](ApiBoxAnswer answer)
    {
        if (answer != ApiBoxAnswer::OK)
            return;
        if (QeUIL_GameReady_ItemPicker* target = picker.Get())
            target->GoToShop(0);
    };
    IApiErrorPresenter::Current().ShowBox(std::move(box));
}

void QeUIL_GameReady_ItemPicker::OnClick_Btn_Item(Row* clickedItem)
{
    // The lock covers the list: nothing under it can be ticked.
    if (clickedItem == nullptr || IsLocked())
        return;
    // Checked before the tick changes, so a blocked row stays as it was and the player is told
    // why.
    if (IsBlockedRow(*clickedItem))
    {
        ShowOkBox("적응도 게이지가 가득 찼습니다.");
        return;
    }
    if (clickedItem->p_stateType() == Row::QeE_STATE_TYPE::HasInven)
    {
        clickedItem->Select();
        clickedItem->UpdateItemCount();
    }
    else if (clickedItem->IsSelected())
    {
        // Unticking a purchase needs no gem check; Select gives the price back to the display.
        clickedItem->Select(false);
    }
    else
    {
        // The gems must cover every row already ticked for purchase plus this one; owned rows and
        // the select-all row cost nothing.
        int64_t cost = clickedItem->WholePrice();
        for (Row* row : Rows())
            if (row != clickedItem && row->IsSelected() && row->p_stateType() == Row::QeE_STATE_TYPE::Purchase)
                cost += row->WholePrice();
        // With 100 gems, a ticked row of 60 and a click on one of 50, the cost is 110, so the box
        // opens and the clicked row stays unticked. The sum is 64-bit because WholePrice can
        // return INT32_MAX, which would overflow 32 bits when added to another price.
        if (Gems() < cost)
        {
            ShowGemShortage(engine::Ref<QeUIL_GameReady_ItemPicker>(this));
            return;
        }
        clickedItem->Select(true);
    }
    // Unticking one row means the list is no longer fully chosen, so select-all loses its tick
    // too. The reverse is not done: ticking the last open row leaves select-all unticked.
    if (!clickedItem->IsSelected())
    {
        if (Row* selectAll = SelectAllRow())
            selectAll->Select(false);
    }
}

// Ticks all rows that are not blocked, or returns false when the gems fall short. Owned rows are
// ticked in the first pass, before the gem check, and stay ticked on failure; no Purchase row is
// newly ticked in that case.
bool QeUIL_GameReady_ItemPicker::TickEverything(Row* selectAll)
{
    std::vector<Row*> rows;
    for (Row* row : Rows())
        if (row != selectAll && !IsBlockedRow(*row))
            rows.push_back(row);
    int64_t sum = 0;
    for (Row* row : rows)
    {
        if (row->p_stateType() == Row::QeE_STATE_TYPE::HasInven)
        {
            row->Select(true);
            row->UpdateItemCount();
        }
        else
        {
            // Purchase rows already ticked are summed as well, so the total is the price of the
            // whole choice. With 50 gems and two rows of 30, the sum of 60 fails even if one of
            // them was ticked before.
            sum += row->WholePrice();
        }
    }
    if (Gems() < sum)
    {
        selectAll->Select(false);
        ShowGemShortage(engine::Ref<QeUIL_GameReady_ItemPicker>(this));
        return false;
    }
    selectAll->Select(true);
    for (Row* row : rows)
        if (row->p_stateType() == Row::QeE_STATE_TYPE::Purchase && !row->IsSelected())
            row->Select(true);
    return true;
}

// Select returns gems to the display only for rows whose tick really changes, so this can run over
// a partly ticked list.
void QeUIL_GameReady_ItemPicker::UntickEverything(Row* selectAll)
{
    selectAll->Select(false);
    for (Row* row : Rows())
    {
        if (row == selectAll)
            continue;
        row->Select(false);
        if (row->p_stateType() == Row::QeE_STATE_TYPE::HasInven)
            row->UpdateItemCount();
    }
}

// Writes the ticked rows' product ids in list order, replacing what was stored. The select-all row
// is only a control and adds no id; with nothing ticked the list ends up present but empty.
void QeUIL_GameReady_ItemPicker::Register()
{
    std::optional<std::vector<std::string>>& ids = IdList();
    if (!ids)
        ids.emplace();
    ids->clear();
    for (Row* row : Rows())
    {
        const auto& data = row->p_itemData();
        if (row->IsSelected() && !data->isSelectableAllProduct && data->product)
            ids->push_back(data->product->productId);
    }
}

void QeUIL_GameReady_ItemPicker::GoToShop(int type)
{
    (void)type;
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_IAP);
}

void QeUIL_GameReady_ItemPicker::OnClick_Btn_Help()
{
    if (auto* popup = QeUIPopupManager::Instance().p_gameReadyHelp())
        popup->SetData();
    else
        QeLogger::LogError("[QeUIL_GameReady_ItemPicker] the help popup cannot be made");
}

// ---- Boosters ----

std::vector<std::string> QeUIL_GameReady_Booster::SubTypes() const
{
    // UpdateData asks for this list each time, so the fourth row comes and goes with the league.
    std::vector<std::string> subTypes{"GOLD", "GORRINPOINT", "CHARACTER_EXP"};
    if (QePlayerInfo::Instance().IsHerbivoreLeague())
        subTypes.emplace_back("RANKPOINT");
    return subTypes;
}

bool QeUIL_GameReady_Booster::LockShown() const
{
    const PlayMode mode = QePlayerInfo::Instance().p_PlayMode;
    return mode != PlayMode::NORMAL && mode != PlayMode::RANK && mode != PlayMode::TEAM;
}

std::optional<std::vector<std::string>>& QeUIL_GameReady_Booster::IdList() const
{
    return QePlayerInfo::Instance().p_BoosterIdList;
}

// False when no character is entered or its grade has no data, so the experience booster stays
// available in those cases.
bool QeUIL_GameReady_Booster::IsMaxExp() const
{
    const auto& character = QePlayerInfo::Instance().p_enterCharacter;
    if (!character)
        return false;
    const CharacterGradeData* grade = GameDB::TableOf(GameDB::character).GetCharacterGradeData(character->characterGrade);
    return grade != nullptr && character->enhanceExp >= grade->p_maxExp();
}

// The select-all row carries no product and so is never blocked itself; TickEverything skips the
// blocked row instead of failing.
bool QeUIL_GameReady_Booster::IsBlockedRow(const Row& row) const
{
    return row.SubType() == "CHARACTER_EXP" && IsMaxExp();
}

void QeUIL_GameReady_Booster::OnClick_Btn_AllItem(Row* clickedItem)
{
    if (clickedItem == nullptr || IsLocked())
        return;
    // Decided by the select-all row's own tick, not by the other rows. If they were all ticked one
    // by one, this click ticks select-all and leaves them ticked.
    if (clickedItem->IsSelected())
        UntickEverything(clickedItem);
    else
        (void)TickEverything(clickedItem);
}

void QeUIL_GameReady_Booster::OnClick_Btn_Lock()
{
    switch (QePlayerInfo::Instance().p_PlayMode)
    {
    case PlayMode::AI:
        ShowOkBox("LOBBY_START_READY_SINGLE_SP_BOOSTER");
        break;
    case PlayMode::HIDDEN:
    case PlayMode::TEAM_PRIVATE:
        ShowOkBox("LOBBY_START_READY_PRIVATE_SP_BOOSTER");
        break;
    // Modes without a text of their own show no box, even if the lock is visible.
    default:
        break;
    }
}

// ---- Supply boxes ----

std::vector<std::string> QeUIL_GameReady_SupplyBox::SubTypes() const
{
    return {"OFFENSIVE_BOX", "DEFENSIVE_BOX", "ICE_BOX"};
}

bool QeUIL_GameReady_SupplyBox::LockShown() const
{
    return PlayModeExtension::IsTeamMode(QePlayerInfo::Instance().p_PlayMode);
}

std::optional<std::vector<std::string>>& QeUIL_GameReady_SupplyBox::IdList() const
{
    return QePlayerInfo::Instance().p_SupplyIdList;
}

void QeUIL_GameReady_SupplyBox::OnClick_Btn_AllItem(Row* clickedItem)
{
    if (clickedItem == nullptr || IsLocked())
        return;
    // Unlike the boosters, the other rows decide here. With two of three boxes ticked the click
    // goes for the third; with all three ticked it unticks them, even if select-all itself was not
    // ticked.
    bool tickAll = false;
    for (Row* row : Rows())
        if (row != clickedItem && !row->IsSelected())
            tickAll = true;
    if (QePlayerInfo::Instance().IsHerbivoreLeague())
    {
        // The boxes are free here: no gem check.
        clickedItem->Select(tickAll);
        for (Row* row : Rows())
            if (row != clickedItem)
                row->Select(tickAll);
        return;
    }
    if (tickAll)
        (void)TickEverything(clickedItem);
    else
        UntickEverything(clickedItem);
}

void QeUIL_GameReady_SupplyBox::OnClick_Btn_Lock() { ShowOkBox("LOBBY_START_READY_TEAM_SP_SUPPLYBOX"); }

// ---- Help ----

void QeUIL_GameReady_Help_Popup::_Awake()
{
    engine::SceneObject* root = Owner();
    SetCloseButton("Btn_Close");
    if (engine::ui::UILabel* title = ComponentIn<engine::ui::UILabel>(root, "Label_Title"))
        title->SetText(LocalizationDB::Dynamic("LOBBY_START_READY_HELP_TITLE_01"));
    // Pairs a layout child with the tail of its text keys: "BOOSTER/GOLD" is looked up as
    // "GoodsName/BOOSTER/GOLD" and "GoodsDesc/BOOSTER/GOLD". A new help entry needs the child in
    // the layout and both texts.
    static constexpr std::pair<const char*, const char*> kEntries[] = {
        {"Item_Booster_Gold", "BOOSTER/GOLD"},
        {"Item_Booster_Exp", "BOOSTER/CHARACTER_EXP"},
        {"Item_Booster_GorrinPoint", "BOOSTER/GORRINPOINT"},
        {"Item_Booster_RankPoint", "BOOSTER/RANKPOINT"},
        {"Item_SupplyBox_A", "SUPPLY_BOX/OFFENSIVE_BOX"},
        {"Item_SupplyBox_D", "SUPPLY_BOX/DEFENSIVE_BOX"},
        {"Item_SupplyBox_IceBox", "SUPPLY_BOX/ICE_BOX"},
    };
    for (const auto& [entryName, goods] : kEntries)
    {
        engine::SceneObject* entry = QeObjectFinder::FindChild(root, entryName);
        if (entry == nullptr)
        {
            QeLogger::LogError("Not found child in " + root->Name() + " : " + entryName);
            // One missing child is logged and skipped, so the remaining entries still get their
            // texts.
            continue;
        }
        if (auto* label = ComponentIn<engine::ui::UILabel>(entry, "Label_Title"))
            label->SetText(LocalizationDB::Dynamic(std::string("GoodsName/") + goods));
        if (auto* label = ComponentIn<engine::ui::UILabel>(entry, "Label_Info"))
            label->SetText(LocalizationDB::Dynamic(std::string("GoodsDesc/") + goods));
    }
}
