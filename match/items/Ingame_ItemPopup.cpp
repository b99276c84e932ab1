/*
 * Runs the item popup of a match: it shows one item in detail or a row of found items, offers up
 * to four action buttons, and turns a tap into a server request or, without a socket, a local
 * action for a scripted player. A caller fills it with SetItems or SetItemBasic and picks the
 * buttons with SetItemBtnStatus; a tap then goes through OnClickExcute to the handler for the type
 * stored at that place. The handlers work on two shared holdings, the list _handItems for found
 * items and the single _handOneItem for the detailed one. A small state machine in _status lets
 * most requests start only from OPENED and marks them as CALL until an answer arrives. Closing has
 * a side effect: a find popup that is still OPENED gives up its first found item.
 */
#include "match/items/Ingame_ItemPopup.h"

#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/lookups/MatchEnumLookups.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "match/Ingame.h"
#include "match/LobbySeams.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_CharInfo.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/PanelHacking.h"
#include "match/items/FindedItemFrame.h"
#include "match/items/Ingame_MakeItem.h"
#include "match/items/ItemViewTags.h"
#include "match/items/Item_Properties.h"
#include "match/items/Item_VeteranAlertPopup.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/TeamGameContext.h"
#include "model/records/MatchEnumExtensions.h"
#include "model/records/PlayMode.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"
#include "ui/kit/ButtonProperty.h"
#include "ui/kit/TessTweenButton.h"

#include <algorithm>
#include <cmath>

namespace
{
// Gives the log lines a readable state. The switch has no default, so the question mark after it
// catches a number cast to Status that matches none of the names.
const char* NameOf(Ingame_ItemPopup::Status status)
{
    switch (status)
    {
    case Ingame_ItemPopup::Status::NONE:
        return "NONE";
    case Ingame_ItemPopup::Status::OPENED:
        return "OPENED";
    case Ingame_ItemPopup::Status::CALL:
        return "CALL";
    case Ingame_ItemPopup::Status::SUCCESS:
        return "SUCCESS";
    case Ingame_ItemPopup::Status::FAILED:
        return "FAILED";
    }
    return "?";
}

namespace M = Varnholt::Model;

// Compared both with the table row's code and with the item's own item field, so the two must keep
// using the same numbering. It drives three special cases: the team-mode use button, the field
// restriction in OnClickUseItem and the drop refusal during hacking.
constexpr int32_t kNetworkPc = 53009;
constexpr int32_t kPowCampField = 23;
constexpr int32_t kHackerClass = 8;
// These texts are lookup keys for LocalizationDB::Dynamic, not the final wording. Changing a
// character here changes which entry is looked up, so the key and its localization entry have to
// move together.
constexpr const char* kInventoryFull = "인벤토리가 가득 찼어";
constexpr const char* kTitleFound = "아이템을 발견했다";
constexpr const char* kTitleHeld = "가지고 있는 아이템을...";
constexpr const char* kTitleAlmostBroken = "무기가 부서질지도 모르겠어...";
constexpr const char* kTitleLowVeteran = "팝업타이틀_\"이건 써먹을 수 없어.\"";

// Null while no match exists. The callers test for that and pick their own fallback, for instance
// no inventory, no worn item or a disabled button.
PlayerContext* Player()
{
    return Ingame::inst != nullptr ? &Ingame::inst->player() : nullptr;
}

// False without a match. A true result therefore also proves that Ingame::inst is set, which
// OnClickUploadItem relies on.
bool IsTeamMode()
{
    return Ingame::inst != nullptr && PlayModeExtension::IsTeamMode(Ingame::inst->game().p_PlayMode());
}

void MakeActionLog(const std::string& text)
{
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().MakeActionLog(AllLogType::LOG, text);
}

void PlayDropSound()
{
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::ITEM_DUMP);
}

bool IsCharInfoOpen()
{
    const Ingame_CharInfo* charInfo = Ingame_CharInfo::Instance();
    return charInfo != nullptr && charInfo->IsOpened();
}
} // namespace

// Moves _status along NONE, OPENED, CALL, SUCCESS and back to OPENED, and refuses other steps by
// logging them and keeping the old state. FAILED is a request rather than a resting state: from
// CALL it leads straight back to OPENED. A late second SUCCESS, for example, finds SUCCESS instead
// of CALL and only produces the two log lines. NONE is accepted from any state and works as a
// reset.
void Ingame_ItemPopup::SetItemPopUpStatus(Status status)
{
    using S = Status;
    // Logs before any change, so _status in the second line is still the state that was left in
    // place or is about to be replaced.
    const auto refuse = [this, status]
    {
        QeLogger::Debug("[ItemPopUp= STATUS]{0} 비정상", NameOf(status));
        QeLogger::Debug("[ItemPopUp= STATUS] {0} ---> {1}", NameOf(_status), NameOf(status));
    };
    switch (status)
    {
    case S::NONE:
        _status = S::NONE;
        return;
    case S::OPENED:
        if (_status == S::NONE || _status == S::SUCCESS)
            _status = S::OPENED;
        else if (_status == S::CALL)
        {
            // Opening while a request is pending is logged as an error but still goes through.
            // Otherwise a popup whose answer never came would stay in CALL, and the handlers that
            // demand OPENED would ignore taps from then on.
            QeLogger::LogError("[Ingame_ItemPopup.SetItemPopUpStatus] set open status : current status is call");
            refuse();
            _status = S::OPENED;
        }
        else
            refuse();
        return;
    case S::CALL:
        if (_status == S::OPENED)
            _status = S::CALL;
        else
            refuse();
        return;
    case S::SUCCESS:
        if (_status == S::CALL)
            _status = S::SUCCESS;
        else
            refuse();
        return;
    case S::FAILED:
        // A failed request makes the popup usable again.
        if (_status == S::CALL)
            _status = S::OPENED;
        else
            refuse();
        return;
    }
    // Values outside the list are ignored.
}

// Fills the single-item view. With hand set the item also becomes _handOneItem, the one that the
// use, drop, upload and similar handlers send; without it the view changes while those handlers
// keep acting on the earlier item.
void Ingame_ItemPopup::SetItemBasic(const std::optional<Varnholt::Model::FieldItem>& item, bool hand)
{
    BindTemplate();
    // The old property rows go before the null check, so a missing item leaves no figures of the
    // previous one behind.
    if (Item_Properties* properties = _properties.Get())
        properties->ResetProperty();
    if (!item)
    {
        QeLogger::Log("[ItemPopUp.SetItemBasic] item is null");
        return;
    }
    // The held copy is taken before the row is checked: the item stays what the popup acts on
    // even when this client's table does not know it.
    if (hand)
        _handOneItem = item->DeepCopy();
    // A code of 0 marks an item without a table row. Name, icon and tags then keep their earlier
    // content, because nothing past this point can be worked out without the row.
    if (M::FieldItemLookups::ItemData(*item).code == 0)
    {
        QeLogger::Log("[ItemPopUp.SetItemBasic] itemData is null");
        return;
    }
    _basicItem = item;
    _showsFoundFrames = false;
    ShowBasicFrame(true);
    if (engine::ui::UILabel* name = _nameLabel.Get())
        name->SetText(M::FieldItemLookups::GetFieldCompleteName(*item));
    const ItemData& row = M::FieldItemLookups::ItemData(*item);
    if (engine::ui::UILabel* type = _typeLabel.Get())
        type->SetText(row.GetItemTypeName());
    if (Item_Properties* properties = _properties.Get())
    {
        properties->UpdateProperty(row.properties);
        // The level-growing offence of sub-type 2 has no row to show it on.
        if (M::FieldItemLookups::GetItemSubType(*item) != M::ItemSubType::EVOLUTION)
            properties->AddProperty(static_cast<int32_t>(std::floor(item->offenceAdd)), ItemBaseAbility::ITEM_AP);
        // Only whole points are shown, and a bonus that floors to 0 gets no row: 0.6 adds nothing,
        // 2.7 adds 2. Since floor rounds downwards, -0.5 becomes -1 and does get a row.
        if (const auto defence = static_cast<int32_t>(std::floor(item->defenceAdd)); defence != 0)
            properties->AddProperty(defence, ItemBaseAbility::ITEM_DP);
    }
    SetItemIcon(&row);
    SetTags(*item);
}

// Rebuilds the tags from scratch. AddOption fills the first free place, so the order of the checks
// is also the order on screen and the priority when places run out: navigator, then equipment
// state, then food advice, then "have".
void Ingame_ItemPopup::SetTags(const Varnholt::Model::FieldItem& item)
{
    RefreshOption();
    const ItemData& row = M::FieldItemLookups::ItemData(item);
    const PlayerContext* player = Player();
    if (const ItemOption navigator = ItemViewTags::NavigatorTag(row); navigator != ItemOption::NONE)
        AddOption(navigator);
    if (row.IsEquipable())
    {
        // The three equipment outcomes exclude one another: low grade hides the broken tag, and
        // either of them hides the recommendation. The call also rewrites LowVeteran, which
        // CheckVeteranAlertOpen reads later.
        if (!IsVeteranGrade(item))
            AddOption(ItemOption::LOW_VETERAN_GRADE);
        else if (row.itemType() == ItemType::WEAPON && item.weaponAlmostBroken)
            AddOption(ItemOption::BROKEN);
        else
        {
            // Recommended when nothing of this type is worn or the worn piece scores strictly
            // lower; an equal score gives no tag. Without a player the worn piece counts as
            // absent, so the tag appears.
            const M::FieldItem* worn = player != nullptr ? player->GetEquipedFieldItem(row.itemType()) : nullptr;
            if (worn == nullptr || M::FieldItemLookups::ItemData(*worn).valueScore < row.valueScore)
                AddOption(ItemOption::RECOMMAND);
        }
    }
    if (row.IsFoodItem())
    {
        // Holds the best score among carried food of the same type but a different item number. It
        // stays 0 without an inventory or a rival, so a food with a positive score is then
        // recommended.
        int32_t best = 0;
        if (const M::Inventory* inventory = player != nullptr ? player->GetInventory() : nullptr)
        {
            for (const M::FieldItem& other : inventory->FieldItems)
            {
                const ItemData& otherRow = M::FieldItemLookups::ItemData(other);
                // Stacks of the very same item are left out, since otherwise carrying some of it
                // would count against picking up more.
                if (otherRow.itemType() != row.itemType() || other.item == item.item)
                    continue;
                // Scales the row's score by how much of a bundle is left, so a half-used stack
                // counts for half. The multiplication comes first because this is integer
                // arithmetic: 1 piece of a bundle of 4 with score 10 gives 10 / 4 = 2, whereas
                // dividing first would give 0. A bundle size of 0 is caught beforehand to avoid
                // dividing by zero.
                const int32_t value = otherRow.initialBundleQty == 0
                                          ? 0
                                          : other.quantity * otherRow.valueScore / otherRow.initialBundleQty;
                best = std::max(best, value);
            }
        }
        if (best < row.valueScore)
            AddOption(ItemOption::RECOMMAND);
    }
    // Ammunition is loaded, not held twice: it never gets the "have" tag here.
    if (!row.IsLoadableItem() && Ingame_Basic::HaveItemAll(item.item))
        AddOption(ItemOption::HAVE);
}

// Takes the first place still at NONE. When all places are taken the tag is dropped without a log,
// so callers should add the more important tags first.
void Ingame_ItemPopup::AddOption(ItemOption option)
{
    for (int32_t place = 0; place < kTagPlaces; ++place)
    {
        if (itemPopup_Options[static_cast<size_t>(place)].option == ItemOption::NONE)
        {
            SetTag(place, option);
            return;
        }
    }
}

// Writes one tag place, both the stored option and what is visible. NONE hides the object and
// empties the label, which is how RefreshOption clears the row. The option is stored even if the
// template lacks the object or the label, so AddOption and p_tag work without them.
void Ingame_ItemPopup::SetTag(int32_t index, ItemOption option)
{
    if (index < 0 || index >= kTagPlaces)
    {
        QeLogger::LogError("[Ingame_ItemPopup.SetTag] no tag place {0}", index);
        return;
    }
    TagPlace& place = itemPopup_Options[static_cast<size_t>(index)];
    place.option = option;
    if (engine::SceneObject* object = place.object.Get())
        object->SetActive(option != ItemOption::NONE);
    if (engine::ui::UILabel* label = place.label.Get())
    {
        label->SetText(option != ItemOption::NONE ? ItemOptionLookups::GetDesc(option) : std::string());
        label->SetColor(ItemOptionExtension::GetColor(option));
    }
}

void Ingame_ItemPopup::RefreshOption()
{
    for (int32_t place = 0; place < kTagPlaces; ++place)
        SetTag(place, ItemOption::NONE);
}

ItemOption Ingame_ItemPopup::p_tag(int32_t index) const
{
    return index >= 0 && index < kTagPlaces ? itemPopup_Options[static_cast<size_t>(index)].option
                                            : ItemOption::NONE;
}

// Chooses title and buttons for one kind of popup. It doesn't set the item that the handlers send:
// those read _handOneItem or _handItems, so the caller has to fill these through SetItemBasic or
// SetItems as well.
void Ingame_ItemPopup::SetItemBtnStatus(PopupType popupType, const std::optional<Varnholt::Model::FieldItem>& selectedItem)
{
    BindTemplate();
    _popupType = popupType;
    // Makes the popup accept taps again after a finished request. OnOpen asks for the same state;
    // coming second, that call finds OPENED, logs a refusal and changes nothing.
    SetItemPopUpStatus(Status::OPENED);
    // Only these types act on the item given (the buttons it offers).
    _selectedItem = popupType == PopupType::Inventory || popupType == PopupType::TeamInventory
                        ? selectedItem
                        : std::nullopt;
    if (engine::ui::UILabel* title = _title.Get())
        title->SetEffectColor({0.42f, 0.21f, 0.15f, 1.0f});

    // The four places are zero-based and are filled anew for each type except None, which leaves
    // the buttons and title of the previous type standing.
    switch (popupType)
    {
    case PopupType::FindItem:
    case PopupType::FindMultipleItem:
        SetTitle(kTitleFound);
        SetButton(0, ItemUseType::Get, true);
        SetButton(1, ItemUseType::Mix, false);
        SetButton(2, ItemUseType::Abandon, true);
        SetButton(3, ItemUseType::Upload, false);
        return;
    case PopupType::Inventory:
    {
        // The first button follows the item: gear is equipped, traps are installed and the rest is
        // used. With no item given it stays an enabled use button.
        ItemUseType use = ItemUseType::Use;
        bool enabled = true;
        if (_selectedItem)
        {
            const ItemData& row = M::FieldItemLookups::ItemData(*_selectedItem);
            if (row.IsEquipable())
                use = ItemUseType::Equip;
            else if (row.itemType() == ItemType::TRAP)
                use = ItemUseType::Install;
            enabled = IsUseButtonEnabled(*_selectedItem);
            // A weapon about to break takes the title before the grade is looked at, so
            // IsVeteranGrade isn't called on that path and LowVeteran keeps the value from its
            // last call.
            if (_selectedItem->weaponAlmostBroken)
                SetTitle(kTitleAlmostBroken);
            else
                SetTitle(IsVeteranGrade(*_selectedItem) ? kTitleHeld : kTitleLowVeteran);
        }
        else
            SetTitle(kTitleHeld);
        SetButton(0, use, enabled);
        SetButton(1, ItemUseType::Mix, true);
        SetButton(2, ItemUseType::Drop, true);
        SetButton(3, ItemUseType::Upload, true);
        return;
    }
    case PopupType::TeamInventory:
        SetTitle(_selectedItem && _selectedItem->weaponAlmostBroken ? kTitleAlmostBroken : kTitleHeld);
        SetButton(0, ItemUseType::Download, true);
        SetButton(1, ItemUseType::None, false);
        SetButton(2, ItemUseType::None, false);
        SetButton(3, ItemUseType::None, false);
        return;
    case PopupType::CharacterEquipment:
        SetTitle(kTitleHeld);
        SetButton(0, ItemUseType::UnEquip, true);
        SetButton(1, ItemUseType::Mix, true);
        SetButton(2, ItemUseType::Abandon, false);
        SetButton(3, ItemUseType::Upload, false);
        return;
    case PopupType::None:
        return;
    }
}

// Decides whether the first inventory button can be pressed. Types outside IsCheckItemPopupButton
// pass by default. The others need to be a special item, and those meant for the waterside also
// need a current field that allows fishing; a missing player or field counts as not allowed.
bool Ingame_ItemPopup::IsUseButtonEnabled(const Varnholt::Model::FieldItem& item) const
{
    const ItemData& row = M::FieldItemLookups::ItemData(item);
    bool enabled = true;
    if (ItemTypeExtension::IsCheckItemPopupButton(row.itemType()))
    {
        const auto special = static_cast<QeE_Item>(row.code);
        enabled = SpecialItemExtension::IsSpecialItem(special);
        if (enabled && SpecialItemExtension::IsUsableWaterSide(special))
        {
            const PlayerContext* player = Player();
            const FieldTypeData* field = player != nullptr ? player->CurrentfieldData() : nullptr;
            enabled = field != nullptr && field->EnableFishing();
        }
    }
    // In team modes this item is reserved for one character class. The rule can only take
    // permission away: a button already disabled above stays disabled even for the right class.
    // Outside team modes the class isn't looked at.
    if (row.code == kNetworkPc && IsTeamMode())
    {
        const PlayerContext* player = Player();
        const bool hacker = player != nullptr && player->fieldCharacter &&
                            player->fieldCharacter->characterClass == kHackerClass;
        enabled = enabled && hacker;
    }
    return enabled;
}

// Answers for one item and also records the opposite in LowVeteran. The field therefore describes
// the last item asked about, and a call made only to look at another item would change whether the
// next equip tap brings up the alert. Anything but a weapon passes, as does a weapon while no
// player exists.
bool Ingame_ItemPopup::IsVeteranGrade(const Varnholt::Model::FieldItem& item)
{
    LowVeteran = false;
    const ItemData& row = M::FieldItemLookups::ItemData(item);
    if (row.itemType() != ItemType::WEAPON)
        return true;
    const PlayerContext* player = Player();
    if (player == nullptr)
        return true;
    if (static_cast<int32_t>(std::floor(player->GetFamiliarity(row.weaponType))) != 55)
        return true;
    LowVeteran = true;
    return false;
}

void Ingame_ItemPopup::SetTitle(const std::string& key)
{
    if (engine::ui::UILabel* title = _title.Get())
        title->SetText(LocalizationDB::Dynamic(key));
}

// Stores the action of one place and shows its button accordingly. Places outside the range are
// ignored.
void Ingame_ItemPopup::SetButton(int32_t index, ItemUseType type, bool enabled)
{
    if (index < 0 || index >= kButtonCount)
        return;
    // The stored type is what a tap runs. Outside team modes place 3 is stored as None whatever
    // the caller asked for, so the button is hidden and OnClickExcute(3) does nothing.
    const auto slot = static_cast<size_t>(index);
    // The fourth button belongs to the team modes only.
    const bool exists = index < kButtonCount - 1 || IsTeamMode();
    ItemBtnType[slot] = exists ? type : ItemUseType::None;
    ActionButton& button = buttons[slot];
    const bool shown = exists && type != ItemUseType::None;
    if (engine::SceneObject* object = button.object.Get())
        object->SetActive(shown);
    if (!shown)
        return;
    if (engine::ui::UILabel* label = button.label.Get())
        label->SetText(ItemUseTypeExtension::GetButtonName(type));
    // The enabled state lives only in the button component. ItemBtnType keeps the type of a
    // disabled button, and OnClickExcute goes by the type alone.
    if (TessTweenButton* tween = button.button.Get())
        tween->isEnable(enabled, true);
}

// Replaces the found items and picks the view. Exactly one item without isOpenPopUp gets the
// detailed view and becomes _handOneItem; any other combination uses the found frames. An empty
// list also goes to the frames, which then hides them all, so front() is reached only with one
// item present.
void Ingame_ItemPopup::SetItems(const std::vector<Varnholt::Model::FieldItem>& items, bool isOpenPopUp)
{
    BindTemplate();
    _handItems = items;
    _showsFoundFrames = isOpenPopUp || items.size() != 1;
    if (!_showsFoundFrames)
    {
        SetItemBasic(items.front(), true);
        return;
    }
    LayoutFoundFrames();
}

// Switches the detailed view. Showing it also unfocuses and hides the found frames so that the two
// views never overlap; hiding it leaves the frames as they are.
void Ingame_ItemPopup::ShowBasicFrame(bool show)
{
    if (engine::SceneObject* basic = _basicFrame.Get())
        basic->SetActive(show);
    if (!show)
        return;
    for (FoundFrame& frame : FindedItemInfoObj)
    {
        if (FindedItemFrame* view = frame.view.Get())
            view->SetFocus(false);
        if (engine::SceneObject* object = frame.object.Get())
            object->SetActive(false);
    }
}

// Deals the held items out to the frames in list order, so frame i always stands for
// _handItems[i], the link GetFocusItem depends on. If the second of three items is removed, the
// third moves up to the second frame and the last frame goes dark. Items beyond the last frame
// stay in the list without being shown.
void Ingame_ItemPopup::LayoutFoundFrames()
{
    if (engine::SceneObject* basic = _basicFrame.Get())
        basic->SetActive(false);
    for (size_t i = 0; i < FindedItemInfoObj.size(); ++i)
    {
        FoundFrame& frame = FindedItemInfoObj[i];
        const bool filled = i < _handItems.size();
        if (engine::SceneObject* object = frame.object.Get())
            object->SetActive(filled);
        // Every fill unfocuses the frame.
        if (FindedItemFrame* view = frame.view.Get())
            view->SetItemInfo(filled ? std::optional<M::FieldItem>(_handItems[i]) : std::nullopt);
    }
}

void Ingame_ItemPopup::SetPreviewItemData(const std::optional<std::vector<Varnholt::Model::FieldItem>>& itemList)
{
    // Only a single find is prepared in advance. A missing, empty or longer list returns here and
    // leaves an earlier preview untouched.
    if (!itemList || itemList->size() != 1)
        return;
    BindTemplate();
    _previewItem = itemList->front();
    // The craft list of the single find is ready before the walk ends; the next icon setting of
    // this row uses it once.
    const ItemData& row = M::FieldItemLookups::ItemData(*_previewItem);
    if (row.code == 0)
        return;
    (void)SetSItemAdditionalInfo(row);
    // The code is stored with the flag so that the prepared list can be matched to its own row and
    // isn't taken for that of a different item.
    preApply = true;
    _preAppliedCode = row.code;
}

// Removes a found item by its code and lays out the rest again. Should the last one go, the view
// isn't redrawn. The code is passed by reference, so it must not point into _handItems: erasing
// would move or destroy the string while the comparison is still using it.
void Ingame_ItemPopup::ClearHandItem(const std::string& fieldItemCode)
{
    if (fieldItemCode.empty())
    {
        QeLogger::Log("[ItemPopUp.ClearHandItem] code is empty.");
        return;
    }
    std::erase_if(_handItems, [&](const Varnholt::Model::FieldItem& item) { return item.fieldItemCode == fieldItemCode; });
    // Passing true keeps the remaining items in the frames even when just one is left, instead of
    // jumping to the detailed view. SetItems gets a temporary copy because it assigns its argument
    // to _handItems.
    if (!_handItems.empty())
        SetItems(std::vector<Varnholt::Model::FieldItem>(_handItems), true);
}

void Ingame_ItemPopup::ClearOneHandItem()
{
    _handOneItem.reset();
    SetItemIcon(nullptr);
}

void Ingame_ItemPopup::ClearAllHandItem()
{
    if (_handItems.empty())
        return;
    _handItems.clear();
    _handOneItem.reset();
}

bool Ingame_ItemPopup::IsEmptyHandItems() const
{
    const bool empty = _handItems.empty();
    QeLogger::Debug(empty ? "[ItemPopUp.IsEmptyHandItems] IsEmptyHandItems = true"
                          : "[ItemPopUp.IsEmptyHandItems] IsEmptyHandItems = false");
    return empty;
}

// An empty code means "the single held item". A real code is looked up in the found list first,
// and _handOneItem is consulted only when that list is empty. While other found items are held, a
// code that isn't among them therefore gives nothing, even if it matches the single item.
std::optional<Varnholt::Model::FieldItem> Ingame_ItemPopup::GetHandItem(const std::string& fieldItemCode) const
{
    if (fieldItemCode.empty())
        return _handOneItem;
    const auto found = std::find_if(_handItems.begin(), _handItems.end(),
                                    [&](const Varnholt::Model::FieldItem& item) { return item.fieldItemCode == fieldItemCode; });
    if (found != _handItems.end())
        return *found;
    if (_handItems.empty() && _handOneItem && _handOneItem->fieldItemCode == fieldItemCode)
        return _handOneItem;
    return std::nullopt;
}

void Ingame_ItemPopup::_Awake()
{
    SetOption(PanelOptions::Closable);
    // Remembered before binding, because the popup may have been filled, and its shade set, before
    // it woke. The shade is hidden only when this very call does the binding.
    const bool wasBound = _bound;
    BindTemplate();
    if (engine::SceneObject* shade = _shade.Get(); shade != nullptr && !wasBound)
        shade->SetActive(false);
    // The popup wakes with the screen, so that the screen can find it, and waits hidden: its first
    // showing then runs the opening hook.
    if (!IsOpened())
        Owner()->SetActive(false);
}

// Looks up the template's parts once and wires the taps. Parts that are absent leave empty
// references, which the rest of the class tests before use.
void Ingame_ItemPopup::BindTemplate()
{
    // The template's root starts hidden, so the popup is filled before it ever woke: whichever
    // comes first binds.
    engine::SceneObject* root = Owner();
    // Without a root the popup stays unbound and a later call tries again. Once a root exists the
    // flag is set before the lookups, so parts missing at that moment aren't searched for a second
    // time.
    if (_bound || root == nullptr)
        return;
    _bound = true;
    const auto labelAt = [root](const std::string& path) -> engine::ui::UILabel*
    {
        engine::SceneObject* object = root->Find(path);
        return object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
    };
    _basicFrame = engine::Ref<engine::SceneObject>(root->Find("ItemFrameBasic/BasicInfo"));
    _shade = engine::Ref<engine::SceneObject>(root->Find("Spr_Shade"));
    _title = engine::Ref<engine::ui::UILabel>(labelAt("ItemFrameBasic/Label_Title"));
    _nameLabel = engine::Ref<engine::ui::UILabel>(labelAt("ItemFrameBasic/BasicInfo/Label_Name"));
    _typeLabel = engine::Ref<engine::ui::UILabel>(labelAt("ItemFrameBasic/BasicInfo/Label_Type"));

    // The tap callbacks hold this reference and test it at the time of the tap instead of
    // capturing a bare pointer, since the button could outlive the popup.
    engine::Ref<Ingame_ItemPopup> self(this);
    for (int32_t i = 0; i < kButtonCount; ++i)
    {
        ActionButton& button = buttons[static_cast<size_t>(i)];
        // Template names count from 1 with two digits while the arrays count from 0: place 0 is
        // Btn_01 and place 3 is Btn_04.
        const std::string path = engine::Format("ItemFrameBasic/Btn_{0:00}", i + 1);
        engine::SceneObject* object = root->Find(path);
        button.object = engine::Ref<engine::SceneObject>(object);
        button.label = engine::Ref<engine::ui::UILabel>(labelAt(path + "/Label"));
        if (object == nullptr)
        {
            QeLogger::LogWarning("[Ingame_ItemPopup] no button '" + path + "'");
            continue;
        }
        TessTweenButton* tween = object->GetComponent<TessTweenButton>();
        button.button = engine::Ref<TessTweenButton>(tween);
        const ButtonProperty* property = object->GetComponent<ButtonProperty>();
        // The number in the template wins over the position in the loop. SetButton fills by
        // position and the tap reads by this number, so both must agree, with Btn_01 carrying 0.
        // The found frames differ here, as their numbers start at 1.
        const int32_t index = property != nullptr ? property->optionNumber : i;
        if (tween != nullptr)
            tween->SetClickCallback(
                [self, index]
                {
                    if (Ingame_ItemPopup* popup = self.Get())
                        popup->OnClickExcute(index);
                });
    }
    for (int32_t i = 0; i < kFoundFrameCount; ++i)
    {
        FoundFrame& frame = FindedItemInfoObj[static_cast<size_t>(i)];
        const std::string path = engine::Format("ItemFrameBasic/FindedItems/Item_{0:00}", i + 1);
        engine::SceneObject* object = root->Find(path);
        frame.object = engine::Ref<engine::SceneObject>(object);
        if (object == nullptr)
            continue;
        frame.view = engine::Ref<FindedItemFrame>(object->GetComponent<FindedItemFrame>());
        object->SetActive(false);
        // The frame's tap focuses it and its take button takes it; both carry the frame's number
        // (1 to 3) in their template.
        BindFrameButton(object, &Ingame_ItemPopup::OnClickFocusItem);
        BindFrameButton(object->Find("BtnGetItem"), &Ingame_ItemPopup::OnClickGetFocusItem);
    }
    for (int32_t i = 0; i < kTagPlaces; ++i)
    {
        TagPlace& place = itemPopup_Options[static_cast<size_t>(i)];
        const std::string path = engine::Format("ItemFrameBasic/BasicInfo/Tags/Tag_{0:00}", i + 1);
        place.object = engine::Ref<engine::SceneObject>(root->Find(path));
        place.label = engine::Ref<engine::ui::UILabel>(labelAt(path + "/Label"));
    }
    BindDetailParts(root);
    engine::SceneObject* close = root->Find("ItemFrameBasic/Btn_Close");
    _closeButton = engine::Ref<engine::SceneObject>(close);
    if (close != nullptr)
    {
        if (TessTweenButton* tween = close->GetComponent<TessTweenButton>())
            tween->SetClickCallback(
                [self]
                {
                    if (Ingame_ItemPopup* popup = self.Get())
                        popup->OnClickClosePopup();
                });
    }
}

// Wires a frame's tap or its take button to a member function. The number is read from the
// property when the tap happens, not now, so a later change of the property takes effect. A
// missing object is skipped silently, while one without a button or a number is logged and stays
// unwired.
void Ingame_ItemPopup::BindFrameButton(engine::SceneObject* object,
                                       void (Ingame_ItemPopup::*handler)(const ButtonProperty&))
{
    if (object == nullptr)
        return;
    TessTweenButton* tween = object->GetComponent<TessTweenButton>();
    engine::Ref<ButtonProperty> property(object->GetComponent<ButtonProperty>());
    if (tween == nullptr || !property)
    {
        QeLogger::LogWarning("[Ingame_ItemPopup] '" + object->Name() + "' has no button or no number");
        return;
    }
    engine::Ref<Ingame_ItemPopup> self(this);
    tween->SetClickCallback(
        [self, property, handler]
        {
            Ingame_ItemPopup* popup = self.Get();
            const ButtonProperty* number = property.Get();
            if (popup != nullptr && number != nullptr)
                (popup->*handler)(*number);
        });
}

// Prepares each showing. Next to the character panel the popup drops its fade and turns on its own
// shade, which OnClickClosePopup switches off again.
void Ingame_ItemPopup::OnOpen()
{
    int32_t options = PanelOptions::Closable;
    const bool besideCharInfo = IsCharInfoOpen();
    if (besideCharInfo)
        options |= PanelOptions::FadeOff;
    SetOption(options);
    if (engine::SceneObject* shade = _shade.Get())
        shade->SetActive(besideCharInfo);
    SetItemPopUpStatus(Status::OPENED);
    AttachBackdropTap();
    if (engine::ui::UIScrollView* scroll = _makeListScroll.Get())
    {
        scroll->SetRestrictWithinPanel(true);
        scroll->ResetPosition();
    }
}

void Ingame_ItemPopup::OnClose()
{
    // The popup closes at once: no fade-out.
    AddOption(PanelOptions::FadeOff);
    // Runs on closing, so a handler that closes after sending a request must leave OPENED first.
    // Otherwise the item just requested could be given up as well.
    AutoAbandon();
    if (engine::ui::UIScrollView* scroll = _makeListScroll.Get())
        scroll->ResetPosition();
}

// Tells the server that a find was left behind when its popup closes unused. It stays silent when
// a request is pending or done, when the game is won or over, and for popups that don't show a
// find.
void Ingame_ItemPopup::AutoAbandon()
{
    QeLogger::Debug("[Ingame_ItemPopup.AutoAbandon] ItemPopupStatus = {0}", NameOf(_status));
    if (_status != Status::OPENED)
        return;
    if (LobbySeams::Lobby().IsGameWon())
        return;
    if (QeGameManager::Instance().p_modeStatus() == QeE_GAME_MODE::PLAYEND)
        return;
    if (_popupType != PopupType::FindItem && _popupType != PopupType::FindMultipleItem)
        return;
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
        return;
    if (_handItems.empty())
    {
        QeLogger::Log("[Ingame_ItemPopup.AutoAbandon] no hand items");
        return;
    }
    // Only the first remaining found item is left behind.
    SetItemPopUpStatus(Status::CALL);
    socket->DumpFindItem(_handItems.front().DeepCopy().fieldItemCode);
}

// While the backdrop is shown, the close goes through its own handler, the same route as a tap on
// it. The popup closes itself directly only when there is no visible backdrop.
void Ingame_ItemPopup::CloseByBackdrop()
{
    Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance();
    if (backdrop != nullptr && backdrop->IsShown())
        backdrop->OnClickCloseCollider();
    else
        close();
}

void Ingame_ItemPopup::LogStatus(const char* action) const
{
    QeLogger::Debug("[{0}] ItemPopupStatus = {1}", action, NameOf(_status));
}

// Asks whether the inventory has room for this item. A missing player or inventory also gives
// false, so the callers then react as they do to a full inventory.
bool Ingame_ItemPopup::InventoryTakes(const Varnholt::Model::FieldItem& item) const
{
    const PlayerContext* player = Player();
    const M::Inventory* inventory = player != nullptr ? player->GetInventory() : nullptr;
    return inventory != nullptr && M::InventoryLookups::IsAddableItem(*inventory, item);
}

// ---- What the key and cursor control reads ----

engine::SceneObject* Ingame_ItemPopup::GetItemButton(int32_t index) const
{
    if (index < 0)
    {
        QeLogger::LogError("[Ingame_ItemPopup.GetItemButton] negative index {0}", index);
        return nullptr;
    }
    if (index >= kButtonCount)
        return nullptr;
    return buttons[static_cast<size_t>(index)].object.Get();
}

// Returns a position counted from 0, or -1 when no frame has the focus. FocusControl counts from
// 1, so passing the result back needs one added.
int32_t Ingame_ItemPopup::GetFocusIndex() const
{
    for (size_t i = 0; i < FindedItemInfoObj.size(); ++i)
    {
        const FindedItemFrame* view = FindedItemInfoObj[i].view.Get();
        if (view != nullptr && view->IsFocused())
            return static_cast<int32_t>(i);
    }
    return -1;
}

// The detailed view counts as one item. Otherwise the filled frames come first without gaps, so
// the position of the first hidden frame is the count: shown, shown, hidden gives 2. Where a frame
// has no object in the template, the length of the held list decides instead.
int32_t Ingame_ItemPopup::GetFindItemCount() const
{
    if (!_showsFoundFrames)
        return 1;
    for (size_t i = 0; i < FindedItemInfoObj.size(); ++i)
    {
        const engine::SceneObject* object = FindedItemInfoObj[i].object.Get();
        if (object != nullptr ? !object->ActiveSelf() : i >= _handItems.size())
            return static_cast<int32_t>(i);
    }
    return kFoundFrameCount;
}

// ---- Buttons ----

void Ingame_ItemPopup::OnClickExcute(const ButtonProperty& property)
{
    OnClickExcute(property.optionNumber);
}

// Runs the action stored for a place. Use and Install share a handler, and Equip ends in the same
// one after the veteran check. The switch has no default, so a newly added ItemUseType does
// nothing until it gets a case here.
void Ingame_ItemPopup::OnClickExcute(int32_t index)
{
    if (index < 0 || index >= kButtonCount)
        return;
    switch (ItemBtnType[static_cast<size_t>(index)])
    {
    case ItemUseType::None: return;
    case ItemUseType::Get: OnClickGetNewItem(); return;
    case ItemUseType::Mix: OnClickMakeItemPopup(); return;
    case ItemUseType::Abandon: OnClickDumpItem(); return;
    case ItemUseType::Use:
    case ItemUseType::Install: OnClickUseItem(); return;
    case ItemUseType::Drop: OnClickDropItem(); return;
    case ItemUseType::UnEquip: OnClickUnEquipItem(); return;
    case ItemUseType::Equip: CheckVeteranAlertOpen(); return;
    case ItemUseType::CastingToGet: OnClickCastingToGet(); return;
    case ItemUseType::DropSupplyItem: OnCickDropSupplyItem(); return;
    case ItemUseType::Upload: OnClickUploadItem(); return;
    case ItemUseType::Download: OnClickDownloadItem(); return;
    }
}

void Ingame_ItemPopup::OnClickFocusItem(const ButtonProperty& property)
{
    FocusControl(property.optionNumber);
}

void Ingame_ItemPopup::OnClickGetFocusItem(const ButtonProperty& property)
{
    GetFocusItem(property.optionNumber);
}

// Focuses one frame and unfocuses the others. The number counts from 1, and 0 is valid and clears
// the focus: 2 matches i = 1, while 0 would need i = -1 and so matches none.
void Ingame_ItemPopup::FocusControl(int32_t select)
{
    QeLogger::Debug("FocustControl = _Select = {0}", select);
    if (select < 0 || select > kFoundFrameCount)
    {
        QeLogger::LogError("[Ingame_ItemPopup.FocusControl] no frame {0}", select);
        return;
    }
    for (int32_t i = 0; i < kFoundFrameCount; ++i)
    {
        if (FindedItemFrame* view = FindedItemInfoObj[static_cast<size_t>(i)].view.Get())
            view->SetFocus(i == select - 1);
    }
}

// Requests one item out of several finds, numbered from 1 like the frames. The item stays in the
// list and the popup stays open; unlike OnClickGetNewItem, nothing is removed here in advance of
// the answer.
void Ingame_ItemPopup::GetFocusItem(int32_t select)
{
    QeLogger::Debug("[OnClickGetFocusItem] ItemPopupStatus = {0}, select = {1}, handItems = {2}", NameOf(_status),
                    select, _handItems.size());
    if (select < 1 || select > static_cast<int32_t>(_handItems.size()))
    {
        QeLogger::Log("[OnClickGetFocusItem] error index");
        return;
    }
    const M::FieldItem& item = _handItems[static_cast<size_t>(select - 1)];
    // Room is checked before the state, so a full inventory is reported even while another request
    // is pending, whereas a repeated tap on a fitting item is dropped silently.
    if (!InventoryTakes(item))
    {
        Vibration(LocalizationDB::Dynamic(kInventoryFull));
        return;
    }
    if (_status != Status::OPENED)
        return;
    FocusControl(0);
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
    {
        QeLogger::Log("[OnClickGetFocusItem] Ingame_Socket.Instance is null");
        return;
    }
    SetItemPopUpStatus(Status::CALL);
    socket->GetItemInFoundItems(item.DeepCopy());
}

void Ingame_ItemPopup::OnClickClosePopup()
{
    // The ordinary close leads through OnClose, where an untouched find may be given up.
    if (!IsCharInfoOpen())
    {
        close();
        return;
    }
    // Beside the character panel the popup goes at once and leaves the found items alone.
    onfinishedFadeOut();
    if (engine::SceneObject* shade = _shade.Get())
        shade->SetActive(false);
}

// ---- Actions ----

void Ingame_ItemPopup::OnClickGetNewItem()
{
    LogStatus("OnClickGetNewItem");
    if (_handItems.empty())
        return;
    Ingame_Socket* socket = Ingame_Socket::Instance();
    // Without a socket a scripted player takes the item locally, ahead of the room and state
    // checks below. Without either, the method runs on through those checks and ends at the log
    // line.
    if (socket == nullptr)
    {
        if (ScenarioPlayerContext* scripted = ScriptedPlayer())
            return GetNewItemLocally(*scripted, _handItems.front());
    }
    // A separate copy is needed because ClearHandItem below erases the original from _handItems,
    // and its code is still being compared during that erase.
    const M::FieldItem item = _handItems.front().DeepCopy();
    if (!InventoryTakes(item))
    {
        Vibration(LocalizationDB::Dynamic(kInventoryFull));
        return;
    }
    if (_status != Status::OPENED)
        return;
    if (socket == nullptr)
    {
        QeLogger::Log("[OnClickGetNewItem] Ingame_Socket.Instance is null");
        return;
    }
    // The order matters: CALL has to be set before closing so that AutoAbandon doesn't give up the
    // item or the next one in the list, and it also blocks a second tap.
    SetItemPopUpStatus(Status::CALL);
    socket->GetFindItem(item);
    ClearHandItem(item.fieldItemCode);
    CloseByBackdrop();
}

// Opens the craft book on the held item. For a find the popup stays open underneath, since closing
// it while OPENED would give the find up; the other listed types close first. That close happens
// before the item is checked, so it takes place even when no book can be opened.
void Ingame_ItemPopup::OnClickMakeItemPopup()
{
    LogStatus("OnClickMakeItemPopup");
    if (_status != Status::OPENED)
        return;
    if (_popupType == PopupType::None || _popupType == PopupType::Inventory ||
        _popupType == PopupType::CharacterEquipment)
        CloseByBackdrop();
    if (!_handOneItem)
    {
        QeLogger::Log("[OnClickMakeItemPopup] handItem is null");
        return;
    }
    // The row is looked up afresh for the code: the held copy carries no row of its own.
    const ItemData& row = M::FieldItemLookups::ItemData(*_handOneItem);
    if (row.code == 0)
    {
        QeLogger::LogError("[OnClickMakeItemPopup] itemData is null / item = {0}", _handOneItem->item);
        return;
    }
    Ingame_MakeItem* book = Ingame_MakeItem::Instance();
    if (book == nullptr)
    {
        QeLogger::LogError("[OnClickMakeItemPopup] Ingame_MakeItem.Instance is null");
        return;
    }
    // The book is filled before it is opened, so it comes up with this item's entries already set.
    book->SetupAllMakeInfo(row);
    book->SetActiveMakeOrSearch(false);
    book->openPopup();
}

// Sends nothing itself. Giving up a find is left to AutoAbandon, which needs the state to be
// OPENED still when the popup closes.
void Ingame_ItemPopup::OnClickDumpItem()
{
    LogStatus("OnClickDumpItem");
    if (_status == Status::OPENED)
        CloseByBackdrop();
}

// Uses, installs or equips the held item. The refusals are all tested before the state changes, so
// a refused tap leaves the popup OPENED and usable. They also apply to a scripted player, because
// the socket is looked at only afterwards.
void Ingame_ItemPopup::OnClickUseItem()
{
    LogStatus("OnClickUseItem");
    if (_status != Status::OPENED)
        return;
    if (!_handOneItem)
    {
        QeLogger::Log("[Ingame_ItemPopup.OnClickUseItem] handOneItem is null");
        return;
    }
    const ItemData& row = M::FieldItemLookups::ItemData(*_handOneItem);
    const PlayerContext* player = Player();
    const M::Equipments* equipments = player != nullptr ? player->GetEquipments() : nullptr;
    const auto refuse = [this](const char* key) { Vibration(LocalizationDB::Dynamic(key)); };

    if (row.code == M::Equipments::kSilencer || row.code == M::Equipments::kSilencerKit)
    {
        // The weapon has to accept the item first; missing equipment counts as not accepting.
        // After that, a true answer from UseSilencer is taken to mean that one is already fitted.
        if (equipments == nullptr || !M::EquipmentsLookups::IsUsableSilencer(*equipments))
            return refuse("소음기는 총에만 장착할 수 있어.");
        if (equipments->UseSilencer(row.code))
            return refuse("이미 소음기가 부착돼있어.");
    }
    if (row.code == kNetworkPc && player != nullptr && player->currentFieldType == kPowCampField)
        return refuse("지금 그 아이템은 사용할 수 없어");
    // Loading is refused only at or above the limit, so 29 of 30 still goes through. The food
    // checks below work the same way: health or stamina one point under its maximum is enough.
    // When the player or the equipment is missing these checks are passed over.
    if (row.itemType() == ItemType::AMMO && equipments != nullptr &&
        M::EquipmentsLookups::GetProjectileQuantity(*equipments) >= M::EquipmentsLookups::LoadableProjectileQuantity(*equipments))
        return refuse("장전할 수 없어");
    if (row.itemType() == ItemType::HEALTH_FOOD && player != nullptr && player->GetHealth() >= player->GetMaxHealth())
        return refuse("배불러서 더 먹을수 없어");
    if (row.itemType() == ItemType::STAMINA_FOOD && player != nullptr &&
        player->GetStamina() >= player->GetMaxStamina())
        return refuse("목마르지 않아");

    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
    {
        if (ScenarioPlayerContext* scripted = ScriptedPlayer())
            return UseItemLocally(*scripted);
        QeLogger::Log("[Ingame_ItemPopup.OnClickUseItem] Ingame_Socket.Instance is null");
        return;
    }
    SetItemPopUpStatus(Status::CALL);
    socket->UseMyItem(&row, _handOneItem->fieldItemCode);
}

// Puts a confirmation in front of equipping a weapon of low grade. If the mark isn't set, no item
// is held, the template has no alert or the user turned the option off, equipping goes ahead at
// once.
void Ingame_ItemPopup::CheckVeteranAlertOpen()
{
    Item_VeteranAlertPopup* alert = _veteranAlert.Get();
    if (!LowVeteran || !_handOneItem || alert == nullptr || !QeUserConfig::Instance().GetIngameVeteranPopupOption())
    {
        OnClickUseItem();
        return;
    }
    engine::Ref<Ingame_ItemPopup> self(this);
    alert->SetupPopup(
        [self]
        {
            // Confirming runs the full use handler, which tests the state and the held item again,
            // as both may have changed while the alert was open.
            if (Ingame_ItemPopup* popup = self.Get())
                popup->OnClickUseItem();
        },
        M::FieldItemLookups::ItemData(*_handOneItem));
}

void Ingame_ItemPopup::OnClickDropItem()
{
    LogStatus("OnClickDropItem");
    if (_status != Status::OPENED)
        return;
    if (!_handOneItem)
    {
        QeLogger::Log("[OnClickDropItem] handItem is null");
        return;
    }
    const PanelHacking* hacking = PanelHacking::Instance();
    // The device can't be dropped while its hacking panel is open and enabled. The player gets a
    // log entry instead of a request, and the popup still closes at the end.
    if (_handOneItem->item == kNetworkPc && hacking != nullptr && hacking->IsOpened() && hacking->isEnable())
        MakeActionLog(LocalizationDB::Dynamic("해킹중에는 네트워크PC를 버릴 수 없습니다."));
    else if (Ingame_Socket* socket = Ingame_Socket::Instance())
    {
        SetItemPopUpStatus(Status::CALL);
        PlayDropSound();
        // The copy is handed over before the held item is cleared, as clearing empties the very
        // optional that it is taken from.
        socket->DropMyItem(_handOneItem->DeepCopy());
        ClearOneHandItem();
    }
    else if (ScenarioPlayerContext* scripted = ScriptedPlayer())
        DropItemLocally(*scripted);
    else
        QeLogger::Log("[OnClickDropItem] Ingame_Socket.Instance is null");
    CloseByBackdrop();
}

void Ingame_ItemPopup::OnClickUnEquipItem()
{
    LogStatus("OnClickUnEquipItem");
    // No status check: taking off is never doubled by the server.
    if (!_handOneItem)
        return;
    // A scripted player without a socket is served before the room check, as in OnClickGetNewItem.
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
    {
        if (ScenarioPlayerContext* scripted = ScriptedPlayer())
            return UnEquipItemLocally(*scripted);
    }
    // Gear that is taken off has to go into the inventory, so it needs room there like a new item.
    if (!InventoryTakes(*_handOneItem))
    {
        Vibration(LocalizationDB::Dynamic(kInventoryFull));
        return;
    }
    if (socket == nullptr)
    {
        QeLogger::Log("[OnClickUnEquipItem] Ingame_Socket.Instance is null");
        return;
    }
    socket->UnEquipMyItem(_handOneItem->fieldItemCode);
    CloseByBackdrop();
    // The character panel is closed along with the popup once the request is out; a refusal for
    // lack of room leaves both open.
    if (Ingame_CharInfo* charInfo = Ingame_CharInfo::Instance())
        charInfo->close();
}

void Ingame_ItemPopup::OnClickUploadItem()
{
    LogStatus("OnClickUploadItem");
    if (_status != Status::OPENED)
        return;
    if (!IsTeamMode())
    {
        QeLogger::Log("[OnClickUploadItem] PlayMode is Not Team");
        return;
    }
    if (!_handOneItem)
    {
        QeLogger::LogError("[OnClickUploadItem] handItem is null");
        return;
    }
    // Ingame::inst is used without a test because IsTeamMode above is false when it is null.
    TeamGameContext* team = Ingame::inst->game().Casting<TeamGameContext>();
    if (team == nullptr || !team->IsAddableTeamItem(_handOneItem->item))
    {
        Vibration(LocalizationDB::Dynamic("더 이상 공유할 수 없어"));
        // After a refusal the team inventory display is refreshed from the current context, so the
        // player sees the contents the refusal was based on.
        if (team != nullptr)
            Ingame::inst->eventManager().UpdateTeamInventory(team->GetTeamInventory());
        return;
    }
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
    {
        QeLogger::Log("[Ingame_ItemPopup.OnClickUploadItem] Ingame_Socket.Instance is null");
        return;
    }
    // The popup isn't closed here, nor in OnClickDownloadItem, and the held item is kept. Until
    // the state leaves CALL, further upload and download taps are ignored.
    SetItemPopUpStatus(Status::CALL);
    PlayDropSound();
    socket->UploadTeamItem(_handOneItem->DeepCopy());
}

void Ingame_ItemPopup::OnClickDownloadItem()
{
    LogStatus("OnClickDownloadItem");
    if (_status != Status::OPENED)
    {
        QeLogger::Log("[Ingame_ItemPopup.OnClickDownloadItem] not opended");
        return;
    }
    if (!_handOneItem)
    {
        QeLogger::Log("[Ingame_ItemPopup.OnClickDownloadItem] handItem is null");
        return;
    }
    // Room in the player's own inventory is what counts for a download; OnClickUploadItem asks the
    // team context instead.
    if (!InventoryTakes(*_handOneItem))
    {
        Vibration(LocalizationDB::Dynamic(kInventoryFull));
        return;
    }
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
    {
        QeLogger::Log("[Ingame_ItemPopup.OnClickDownloadItem] Ingame_Socket.Instance is null");
        return;
    }
    SetItemPopUpStatus(Status::CALL);
    socket->DownloadTeamItem(_handOneItem->DeepCopy());
}

void Ingame_ItemPopup::OnClickCastingToGet()
{
    LogStatus("OnClickCastingToGet");
    // No status check: the pick-up is a casting first.
    if (!_handOneItem)
    {
        QeLogger::Log("[Ingame_ItemPopup.OnCickCastinToGet] handItem is null");
        return;
    }
    if (!InventoryTakes(*_handOneItem))
    {
        Vibration(LocalizationDB::Dynamic(kInventoryFull));
        return;
    }
    // Written directly because SetItemPopUpStatus accepts SUCCESS only from CALL, and no request
    // has been sent yet. It has to come before the close so that the popup isn't OPENED when
    // AutoAbandon runs.
    _status = Status::SUCCESS;
    CloseByBackdrop();
    engine::Ref<Ingame_ItemPopup> self(this);
    if (IngameUIManager* ui = IngameUIManager::Instance())
        ui->ShowCastingUI(0, 5.0f, "Ingame_Skill_Icon_06002", LocalizationDB::Dynamic("보급아이템 줍기! 두근두근.."),
                          [self]
                          {
                              // Runs when the casting calls back, after the popup has closed. It
                              // reads _handOneItem at that moment, not at the tap, so the held
                              // item must not be cleared or replaced during the casting. The
                              // inventory isn't checked again here.
                              Ingame_ItemPopup* popup = self.Get();
                              if (popup == nullptr || !popup->_handOneItem)
                              {
                                  QeLogger::Log("[Ingame_ItemPopup.ShowCastingUI.Callback] handItem is null");
                                  return;
                              }
                              if (Ingame_Socket* socket = Ingame_Socket::Instance())
                                  socket->GetSupplyItem(popup->_handOneItem->DeepCopy());
                          },
                          false);
}

// Leaves the supply item where it is: no request goes out, only the sound and the close. The state
// is set directly for the same reason as in OnClickCastingToGet.
void Ingame_ItemPopup::OnCickDropSupplyItem()
{
    LogStatus("OnCickDropSupplyItem");
    PlayDropSound();
    _status = Status::SUCCESS;
    CloseByBackdrop();
}

// ---- What a button and a frame show ----

ItemUseType Ingame_ItemPopup::p_buttonType(int32_t index) const
{
    return index >= 0 && index < kButtonCount ? ItemBtnType[static_cast<size_t>(index)] : ItemUseType::None;
}

// Reports whether the button's own object is switched on, not whether its parents are. A negative
// index gives false too, but GetItemButton logs it as an error.
bool Ingame_ItemPopup::p_buttonShown(int32_t index) const
{
    const engine::SceneObject* object = GetItemButton(index);
    return object != nullptr && object->ActiveSelf();
}

// Reads the state from the button's collider. A place without a button component counts as
// disabled.
bool Ingame_ItemPopup::p_buttonEnabled(int32_t index) const
{
    if (index < 0 || index >= kButtonCount)
        return false;
    const TessTweenButton* tween = buttons[static_cast<size_t>(index)].button.Get();
    return tween != nullptr && tween->isColliderEnabled();
}

std::string Ingame_ItemPopup::p_buttonLabel(int32_t index) const
{
    if (index < 0 || index >= kButtonCount)
        return {};
    const engine::ui::UILabel* label = buttons[static_cast<size_t>(index)].label.Get();
    return label != nullptr ? label->Text() : std::string();
}

std::string Ingame_ItemPopup::p_title() const
{
    const engine::ui::UILabel* title = _title.Get();
    return title != nullptr ? title->Text() : std::string();
}

// Empty for a hidden frame, even if its label still holds an old name. The range check inside
// p_foundFrameShown also covers the indexing below.
std::string Ingame_ItemPopup::p_foundFrameName(int32_t index) const
{
    if (!p_foundFrameShown(index))
        return {};
    const FindedItemFrame* view = FindedItemInfoObj[static_cast<size_t>(index)].view.Get();
    const engine::ui::UILabel* name = view != nullptr ? view->p_name() : nullptr;
    return name != nullptr ? name->Text() : std::string();
}

bool Ingame_ItemPopup::p_foundFrameShown(int32_t index) const
{
    if (index < 0 || index >= kFoundFrameCount)
        return false;
    const engine::SceneObject* object = FindedItemInfoObj[static_cast<size_t>(index)].object.Get();
    return object != nullptr && object->ActiveSelf();
}
