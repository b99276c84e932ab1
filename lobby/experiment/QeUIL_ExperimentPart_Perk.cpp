/*
 * Fills the perk-set tab from the player's list, shows the chosen set and sells further ones.
 * SetData makes the cells and clicks one itself, so the first display takes the same path as a
 * player's click: the cell's OnClick, then ShowInfo, then the three PerkInfo icons. ShowInfo keeps
 * the set in _selectedPerk, which the edit button opens. An empty cell starts the chain
 * OnClick_BuyItem, ConfirmPurchase, OnPurchased, which ends in a refill and the editor. The
 * class-wide _curDataCount decides whether _ChangePart fills the tab and which product is sold
 * next.
 */
#include "lobby/experiment/QeUIL_ExperimentPart_Perk.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/PerkPresetTables.h"
#include "data/tables/PerkDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "lobby/experiment/ExperimentWidgets.h"
#include "lobby/experiment/QeUIL_Experiment_Perk_Edit.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "lobby/shop/QeUIL_Simple_Purchase_Popup.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

#include <cmath>
#include <cstdio>

namespace ew = experiment_widgets;
using PerkType = PerkDB::QeE_PERK_TYPE;

namespace
{

// Editing and buying both do nothing while this is true. Without a matchmaking UI it is false.
bool IsMatchingWaiting()
{
    QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
    return matching != nullptr && matching->IsWaiting(true);
}

void SetSpriteName(const engine::Ref<engine::ui::UISprite>& sprite, std::string name)
{
    if (engine::ui::UISprite* target = sprite.Get())
        target->SetSpriteName(std::move(name));
}

void ShowSprite(const engine::Ref<engine::ui::UISprite>& sprite, bool show)
{
    if (engine::ui::UISprite* target = sprite.Get())
        target->Owner()->SetActive(show);
}

const PerkData* PerkRow(std::optional<int32_t> id)
{
    return id ? GameDB::TableOf(GameDB::perk).GetPerkData(*id) : nullptr;
}

} // namespace

// ---- PerkInfo ----

void PerkInfo::Init(QeUIL_ExperimentPart_Perk* part, engine::SceneObject* obj)
{
    _part = engine::Ref<QeUIL_ExperimentPart_Perk>(part);
    if (obj == nullptr)
        return;
    PerkInfo* self = this; // owned by the part, which the click handler checks first
    engine::Ref<QeUIL_ExperimentPart_Perk> owner(part);
    QeUIButton::EventClick(obj,
                           [owner, self]
                           {
                               if (owner.Get() != nullptr)
                                   self->OnClick();
                           });
    _icon = engine::Ref<engine::ui::UISprite>(ew::Sprite(obj, "Sprite_Icon"));
    _focus = engine::Ref<engine::SceneObject>(ew::Find(obj, "Sprite_Focus"));
    ShowFocus(false);
}

// Keeps the perk's id rather than its row; OnClick looks the row up again. Null data hides the
// icon and leaves no id, so a later click only empties the description.
void PerkInfo::SetData(bool is_special, const PerkData* data)
{
    _perkId = data != nullptr ? std::optional<int32_t>(data->id) : std::nullopt;
    ShowSprite(_icon, data != nullptr);
    if (data != nullptr)
        SetSpriteName(_icon, is_special ? data->GetPerkIconName_Speical() : data->GetPerkIconName_Normal());
    ShowFocus(false);
}

void PerkInfo::ShowFocus(bool show)
{
    ew::SetActive(_focus.Get(), show);
}

void PerkInfo::OnClick()
{
    // This call takes the focus off all three icons, so the icon's own focus has to be set after
    // it. The other way round no icon would be marked.
    if (QeUIL_ExperimentPart_Perk* part = _part.Get())
        part->SetInfoDesc_SelectedPerkIcon(PerkRow(_perkId));
    ShowFocus(true);
}

// ---- Cell ----

void QeUIL_Experiment_PerkItem::Init(QeUIL_ExperimentPart_Perk* part)
{
    _part = engine::Ref<QeUIL_ExperimentPart_Perk>(part);
    engine::SceneObject* root = Owner();
    _empty = engine::Ref<engine::SceneObject>(ew::Find(root, "Empty"));
    _info = engine::Ref<engine::SceneObject>(ew::Find(root, "Info"));
    _shadowEffect = engine::Ref<engine::ui::UISprite>(ew::Sprite(root, "Sprite_ShadowEffect"));
    _name = engine::Ref<engine::ui::UILabel>(ew::Label(root, "Label_Name"));
    _iconMain = engine::Ref<engine::ui::UISprite>(ew::Sprite(root, "Sprite_PerkIcon_Main"));
    _iconSpecial = engine::Ref<engine::ui::UISprite>(ew::Sprite(root, "Sprite_PerkIcon_Special"));
    _iconNormal1 = engine::Ref<engine::ui::UISprite>(ew::Sprite(root, "Sprite_PerkIcon_Normal_1"));
    _iconNormal2 = engine::Ref<engine::ui::UISprite>(ew::Sprite(root, "Sprite_PerkIcon_Normal_2"));
    _selectFrame = engine::Ref<engine::SceneObject>(ew::Find(root, "Sprite_SelectFrame"));
    engine::Ref<QeUIL_Experiment_PerkItem> self(this);
    QeUIButton::EventClick(root,
                           [self]
                           {
                               if (QeUIL_Experiment_PerkItem* cell = self.Get())
                                   cell->OnClick();
                           });
}

// Puts the cell in its empty state. Having no _perk is what OnClick reads as an offer to buy.
void QeUIL_Experiment_PerkItem::Clear()
{
    ew::SetActive(_empty.Get(), true);
    ew::SetActive(_info.Get(), false);
    ew::SetActive(_selectFrame.Get(), false);
    _perk.reset();
}

void QeUIL_Experiment_PerkItem::SetData(const PerkApi::PerkPreset& perk)
{
    Clear();
    _perk = perk;
    ew::SetText(_name.Get(), perk.GetName());
    // Three rows serve four icons: the main perk's row gives both the main and the special one.
    const PerkData* main = PerkPresetTables::GetPerkData(perk);
    const PerkData* first = PerkPresetTables::GetPerkData_NormalFirst(perk);
    const PerkData* second = PerkPresetTables::GetPerkData_NormalSecond(perk);
    // A set bought but not edited yet has no perks: its icons stay empty.
    SetSpriteName(_iconMain, main != nullptr ? main->GetPerkIconName_Main() : std::string());
    SetSpriteName(_iconSpecial, main != nullptr ? main->GetPerkIconName_Speical() : std::string());
    SetSpriteName(_iconNormal1, first != nullptr ? first->GetPerkIconName_Normal() : std::string());
    SetSpriteName(_iconNormal2, second != nullptr ? second->GetPerkIconName_Normal() : std::string());
    // Without a main perk the shadow gets opaque white, as "ffffffff" reads in RRGGBBAA.
    if (engine::ui::UISprite* shadow = _shadowEffect.Get())
        shadow->SetColor(ew::HexColor(main != nullptr ? main->GetLobbyExperimentPerkItemEffectColor() : "ffffffff"));
    ew::SetActive(_empty.Get(), false);
    ew::SetActive(_info.Get(), true);
}

void QeUIL_Experiment_PerkItem::Select(bool is_select)
{
    ew::SetActive(_selectFrame.Get(), is_select);
}

bool QeUIL_Experiment_PerkItem::IsSelected() const
{
    // The frame's own active flag is the record of the selection; there is no second one to keep
    // in step.
    return _selectFrame && _selectFrame->ActiveSelf();
}

void QeUIL_Experiment_PerkItem::OnClick()
{
    QeUIL_ExperimentPart_Perk* part = _part.Get();
    if (part == nullptr)
        return;
    if (!_perk)
    {
        part->OnClick_BuyItem();
        return;
    }
    // The frames of all cells go off first, this one's included, so Select(true) at the end leaves
    // just this cell framed.
    part->AllUnSelectItem();
    part->ShowInfo(*_perk);
    Select(true);
}

// ---- Part ----

void QeUIL_ExperimentPart_Perk::Awake()
{
    // The count is class-wide; a part made afresh (a new lobby scene) has no cells to keep.
    _curDataCount = 0;
    FindWidgets();
}

void QeUIL_ExperimentPart_Perk::FindWidgets()
{
    // Awake and SetData both come here. The flag lets whichever runs first do the look-ups and
    // attach the click handlers, and keeps the other from doing so again.
    if (_found)
        return;
    _found = true;
    engine::SceneObject* root = Owner();
    if (engine::SceneObject* grid = ew::Find(root, "Grid_Item"))
        _grid = engine::Ref<engine::ui::UIGrid>(grid->GetComponent<engine::ui::UIGrid>());
    _customName = engine::Ref<engine::ui::UILabel>(ew::Label(root, "Label_CustomName"));
    _mainIcon = engine::Ref<engine::ui::UISprite>(ew::Sprite(root, "Sprite_PerkIcon_Main"));
    _mainName = engine::Ref<engine::ui::UILabel>(ew::Label(root, "Label_PerkName_Main"));
    _focusName = engine::Ref<engine::ui::UILabel>(ew::Label(root, "Label_Name"));
    if (engine::SceneObject* scroll = ew::Find(root, "ScrollView"))
        _scrollView = engine::Ref<engine::ui::UIScrollView>(scroll->GetComponent<engine::ui::UIScrollView>());
    _desc = engine::Ref<engine::ui::UILabel>(ew::Label(root, "Label_Desc"));
    engine::Ref<QeUIL_ExperimentPart_Perk> self(this);
    if (engine::SceneObject* edit = QeUIButton::EventClick(root, "Button_Edit",
                                                           [self]
                                                           {
                                                               if (QeUIL_ExperimentPart_Perk* part = self.Get())
                                                                   part->OnClick_Btn_Edit();
                                                           }))
        ew::SetText(ew::Label(edit, "Label_Edit"), LocalizationDB::Dynamic("HV_PERK_08"));
    _special.Init(this, ew::Find(root, "Perk_Special"));
    _normal1.Init(this, ew::Find(root, "Perk_Normal_1"));
    _normal2.Init(this, ew::Find(root, "Perk_Normal_2"));
}

void QeUIL_ExperimentPart_Perk::_ChangePart()
{
    // A count above zero means the cells are already filled, and the player's selection stays as
    // it is. With no sets the count remains 0, so the tab is filled again on each call.
    if (_curDataCount == 0)
        SetData(QePlayerInfo::Instance().p_perkPresetList, std::nullopt);
}

void QeUIL_ExperimentPart_Perk::_ClosePart()
{
    // Makes the next _ChangePart read the player's list again. The cells stay in _items and are
    // reused.
    _curDataCount = 0;
}

// A list that is absent counts as no sets. wantSelectPerk is matched by its num alone; without it
// the first set is selected.
void QeUIL_ExperimentPart_Perk::SetData(const std::optional<std::vector<PerkApi::PerkPreset>>& perkList,
                                        const std::optional<PerkApi::PerkPreset>& wantSelectPerk)
{
    FindWidgets();
    const int count = perkList ? static_cast<int>(perkList->size()) : 0;
    _curDataCount = count;
    // One cell more than there are sets, to sell the next one, held between 1 and
    // LIMIT_ITEM_COUNT. Three sets ask for 4 cells if the limit allows; once the sets reach the
    // limit there is no spare cell.
    const int wanted = std::clamp(count + 1, 1, LIMIT_ITEM_COUNT);
    // Cells are only added here, and a shorter list leaves the surplus ones to be cleared below.
    // CreateItem gives null when it is full or has no template, and without the break this loop
    // would then never end.
    while (static_cast<int>(_items.size()) < wanted)
    {
        if (CreateItem(false) == nullptr)
            break;
    }
    if (count > 0)
    {
        for (int index = 0; index < static_cast<int>(_items.size()); ++index)
        {
            QeUIL_Experiment_PerkItem* cell = _items[index].Get();
            if (cell == nullptr)
                continue;
            // With 3 sets and 4 cells, indexes 0 to 2 are filled and index 3 becomes the empty
            // cell that sells.
            if (index >= count)
            {
                cell->Clear();
                continue;
            }
            const PerkApi::PerkPreset& perk = (*perkList)[index];
            cell->SetData(perk);
            const bool select = wantSelectPerk ? perk.num == wantSelectPerk->num : index == 0;
            // Does the whole selection, frame and details together. The cell must hold its set by
            // now, because OnClick on an empty cell would start a purchase instead.
            if (select)
                cell->OnClick();
        }
    }
    else
    {
        // No set: the one cell sells the first.
        for (const auto& cell : _items)
            if (cell)
                cell->Clear();
        // Clear leaves the selection alone, so it is dropped here; the edit button then finds no
        // set to open.
        _selectedPerk.reset();
        Clear();
    }
    // One layout pass for the whole list, as the cells above were made with CreateItem(false).
    if (engine::ui::UIGrid* grid = _grid.Get())
        grid->Reposition();
}

QeUIL_Experiment_PerkItem* QeUIL_ExperimentPart_Perk::CreateItem(bool executeReposition)
{
    // Holds the cells to 8: with 7 present one more is made and named Item_07, with 8 present the
    // answer is null. Names count from Item_00, so the number is the cell's index in _items.
    if (_items.size() > 7)
        return nullptr;
    engine::SceneObject* parent = _grid ? _grid->Owner() : Owner();
    auto* cell = QeUIManager::Instance().CreateUI<QeUIL_Experiment_PerkItem>(parent, "UIL_Experiment_PerkItem");
    if (cell == nullptr)
    {
        QeLogger::LogError("[QeUIL_ExperimentPart_Perk.CreateItem] no template UIL_Experiment_PerkItem");
        return nullptr;
    }
    char name[16];
    std::snprintf(name, sizeof(name), "Item_%02d", static_cast<int>(_items.size()));
    cell->Owner()->SetName(name);
    // Init finds the widgets that Clear writes to, so it has to come first; a Clear before it
    // would change nothing on screen.
    cell->Init(this);
    cell->Clear();
    _items.emplace_back(cell);
    if (executeReposition && _grid)
        _grid->Reposition();
    return cell;
}

engine::SceneObject* QeUIL_ExperimentPart_Perk::GetIndexResearchItem(int index) const
{
    // The range is tested before the index is used, and a cell whose object is gone answers null
    // as well.
    if (index < 0 || index >= static_cast<int>(_items.size()) || !_items[index])
        return nullptr;
    return _items[index]->Owner();
}

void QeUIL_ExperimentPart_Perk::ShowInfo(const PerkApi::PerkPreset& perk)
{
    // Remembered for the edit button, which opens this set and not whatever the cells show later.
    _selectedPerk = perk;
    ew::SetText(_customName.Get(), perk.GetName());
    const PerkData* main = PerkPresetTables::GetPerkData(perk);
    ShowSprite(_mainIcon, main != nullptr);
    if (main != nullptr)
        SetSpriteName(_mainIcon, main->GetPerkIconName_Main());
    if (engine::ui::UILabel* name = _mainName.Get())
    {
        name->SetText(main != nullptr ? main->GetPerkTitle_Main() : std::string());
        name->SetColor(ew::HexColor(main != nullptr ? main->GetPerkTitleColor() : "ffffffff"));
    }
    ew::SetText(_focusName.Get(), std::string());
    _special.SetData(true, main);
    // Shows the special perk's description at once. It needs the id stored by the line before.
    // Filling the normal icons afterwards only takes off their own focus, so the special icon
    // stays marked.
    _special.OnClick();
    _normal1.SetData(false, PerkPresetTables::GetPerkData_NormalFirst(perk));
    _normal2.SetData(false, PerkPresetTables::GetPerkData_NormalSecond(perk));
}

void QeUIL_ExperimentPart_Perk::SetInfoDesc_SelectedPerkIcon(const PerkData* data)
{
    // Runs for null data too, so an icon without a perk empties the description instead of leaving
    // the last perk's text.
    Clear_PerkInfo();
    if (data == nullptr)
        return;
    // The row's level gives the perk's type, and the type picks the texts. A main row shows its
    // special texts, because it is the special icon that stands for it here. Other types leave
    // both labels empty.
    switch (PerkDB::GetPerkType(data->level))
    {
    case PerkType::Main:
        ew::SetText(_focusName.Get(), data->GetPerkTitle_Special());
        ew::SetText(_desc.Get(), data->GetPerkDesc_Special());
        break;
    case PerkType::Normal_1:
    case PerkType::Normal_2:
        ew::SetText(_focusName.Get(), data->GetPerkTitle_Normal());
        ew::SetText(_desc.Get(), data->GetPerkDesc_Normal());
        break;
    default:
        break;
    }
}

void QeUIL_ExperimentPart_Perk::Clear_PerkInfo()
{
    _special.ShowFocus(false);
    _normal1.ShowFocus(false);
    _normal2.ShowFocus(false);
    ew::SetText(_focusName.Get(), std::string());
    ew::SetText(_desc.Get(), std::string());
    // The next description starts at its top, not where the last one was scrolled to.
    if (engine::ui::UIScrollView* scroll = _scrollView.Get())
        scroll->ResetPosition();
}

// Empties the details only. The cells and _selectedPerk are left to the caller.
void QeUIL_ExperimentPart_Perk::Clear()
{
    Clear_PerkInfo();
    ew::SetText(_customName.Get(), std::string());
    ew::SetText(_mainName.Get(), std::string());
    ShowSprite(_mainIcon, false);
    _special.SetData(true, nullptr);
    _normal1.SetData(false, nullptr);
    _normal2.SetData(false, nullptr);
}

void QeUIL_ExperimentPart_Perk::AllUnSelectItem()
{
    for (const auto& cell : _items)
        if (cell)
            cell->Select(false);
}

void QeUIL_ExperimentPart_Perk::OnClick_Btn_Edit()
{
    OnClick_Btn_Edit(false);
}

void QeUIL_ExperimentPart_Perk::OnClick_Btn_Edit(bool is_new)
{
    if (IsMatchingWaiting())
        return;
    if (!_selectedPerk)
    {
        QeLogger::LogWarning("[QeUIL_ExperimentPart_Perk.OnClick_Btn_Edit] no set is selected");
        return;
    }
    // A new set goes to the editor with its num, userNum and name and the other three values at 0;
    // otherwise the selected set goes as it is. It is put in a local before the scene changes, so
    // what the change does to this part can't alter what the editor gets.
    const PerkApi::PerkPreset perk =
        is_new ? PerkApi::PerkPreset(_selectedPerk->num, _selectedPerk->userNum, _selectedPerk->name, 0, 0, 0)
               : *_selectedPerk;
    QeUIManager& ui = QeUIManager::Instance();
    ui.ChangeScene(QeE_UI_SCENE::L_Experiment_Perk_Edit);
    if (QeUIL_Experiment_Perk_Edit* editor = ui.p_experimentPerkEditUI())
        editor->SetData(is_new, perk);
    else
        QeLogger::LogError("[QeUIL_ExperimentPart_Perk.OnClick_Btn_Edit] the editor screen is missing");
}

// The id follows from how many sets the player has, padded to three digits: 2 gives "PPE002". The
// prefix and the longest int take 14 characters, which fits the buffer with its terminator.
std::string QeUIL_ExperimentPart_Perk::NextPerkProductId(int setCount)
{
    char id[16];
    std::snprintf(id, sizeof(id), "PPE%03d", setCount);
    return id;
}

// 2.5 becomes 2 and 3.5 becomes 4, where std::round would give 3 and 4.
int64_t QeUIL_ExperimentPart_Perk::RoundPrice(float price)
{
    // Ties go to the even neighbour, as the shop rounds; nearbyint follows the default
    // round-to-nearest-even mode, which nothing in the client changes.
    return static_cast<int64_t>(std::nearbyint(static_cast<double>(price)));
}

void QeUIL_ExperimentPart_Perk::OnClick_BuyItem()
{
    if (IsMatchingWaiting())
        return;
    // The count is the one SetData last stored, so the tab must have been filled from the current
    // list for the right product to be found. No product under that id means that there is nothing
    // to sell, and the click ends quietly.
    const Varnholt::Model::Product* product =
        GameDB::TableOf(GameDB::product).Find(NextPerkProductId(_curDataCount));
    if (product == nullptr)
        return;
    auto* popup = QeUIPopupManager::Instance().p_simplePurchase();
    if (popup == nullptr)
    {
        QeLogger::LogError("[QeUIL_ExperimentPart_Perk.OnClick_BuyItem] no purchase popup");
        return;
    }
    // Rounded once and used both for the popup's text and for the gold check, so the player is
    // measured against the amount shown.
    const int64_t price = RoundPrice(product->price);
    QeUIL_Simple_Purchase_Popup::PopupData data;
    data.message = LocalizationDB::Dynamic("HV_PERK_20");
    data.purchaseMethod = product->purchaseMethod;
    data.price = std::to_string(price);
    engine::Ref<QeUIL_ExperimentPart_Perk> self(this);
    data.callback = [self, price]
    {
        if (QeUIL_ExperimentPart_Perk* part = self.Get())
            part->ConfirmPurchase(price);
    };
    popup->SetData(std::move(data));
}

void QeUIL_ExperimentPart_Perk::ConfirmPurchase(int64_t price)
{
    const auto& user = QePlayerInfo::Instance().p_user();
    // Without a user record the gold counts as 0, so a price above 0 leads to the box below.
    const int64_t gold = user ? user->gold : 0;
    engine::Ref<QeUIL_ExperimentPart_Perk> self(this);
    // Having exactly the price is enough: at a price of 500, 500 gold goes on to the request and
    // 499 gets the offer to visit the shop.
    if (gold < price)
    {
        ApiBox box;
        box.message = LocalizationDB::Dynamic("금화부족");
        box.title = LocalizationDB::Dynamic("알림");
        box.kind = ApiBoxKind::OK_CANCEL;
        box.textOK = LocalizationDB::Dynamic("구매하기");
        box.textCancel = LocalizationDB::Dynamic("취소");
        box.handler = [self](ApiBoxAnswer answer)
        {
            if (answer != ApiBoxAnswer::OK)
                return;
            if (QeUIL_ExperimentPart_Perk* part = self.Get())
                part->OpenShopForGold();
        };
        IApiErrorPresenter::Current().ShowBox(std::move(box));
        return;
    }
    // The request is given neither price nor product; the check above only decides whether it is
    // sent. The result isn't read here either, as OnPurchased works from QePlayerInfo.
    PerkApi::RequestAddNewPerk(
        [self](std::shared_ptr<PerkApi::PerkResult>)
        {
            if (QeUIL_ExperimentPart_Perk* part = self.Get())
                part->OnPurchased();
        });
}

void QeUIL_ExperimentPart_Perk::OpenShopForGold()
{
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_IAP);
}

void QeUIL_ExperimentPart_Perk::OnPurchased()
{
    // The answer carried the new gold balance; the bar shows it now.
    if (QeUIL_LobbyGlobalUI* overlay = QeUIManager::Instance().p_lobbyGlobalUI())
        if (QeUIL_LobbyGlobalUI_NaviBar* bar = overlay->p_lobbyNaviBar())
            bar->GoodsListRefresh();
    ApiBox box;
    box.message = LocalizationDB::Dynamic("상품 구매 성공");
    box.kind = ApiBoxKind::OK;
    engine::Ref<QeUIL_ExperimentPart_Perk> self(this);
    // Refilling the tab and opening the editor wait until the player has answered the box. The
    // answer itself makes no difference.
    box.handler = [self](ApiBoxAnswer)
    {
        QeUIL_ExperimentPart_Perk* part = self.Get();
        if (part == nullptr)
            return;
        const auto& list = QePlayerInfo::Instance().p_perkPresetList;
        std::optional<PerkApi::PerkPreset> last;
        // The last set of the list is the one to select and edit; with 3 sets after the purchase,
        // that is the third. An empty list leaves this unset.
        if (list && !list->empty())
            last = list->back();
        // Has to come before the edit call: the click it makes on the cell puts the last set in
        // _selectedPerk, which OnClick_Btn_Edit reads. In the other order the editor would get the
        // set that was selected before the purchase.
        part->SetData(list, last);
        part->OnClick_Btn_Edit(true);
    };
    IApiErrorPresenter::Current().ShowBox(std::move(box));
}
