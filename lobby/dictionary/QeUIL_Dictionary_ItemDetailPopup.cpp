/*
 * Fills an item page from one ItemData row and keeps the trail of items the user has left. _Awake
 * binds the widgets by name once; after that, data enters through _SetData or one of the SetUI
 * overloads and ends in SetPopupUI, which redraws the info, high-rank and tree sections from
 * _curItemData. Taps on tree nodes and material rows come back through OpenOnPopup to SetUI with a
 * push, so following a link and returning share _stackSelectItem. Items are handled as raw
 * ItemData pointers and compared by address, so the rows must outlive the page.
 */
#include "lobby/dictionary/QeUIL_Dictionary_ItemDetailPopup.h"

#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/KoreanParticles.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "match/items/Item_Properties.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"

#include <algorithm>

namespace
{

// Passed to the recipe, rank and place lookups alike, so the tree, the "more" marks and the find
// text agree on one map.
constexpr MapType kIsland = MapType::TARSK;

// The order is a contract with SetTreeUI, which addresses nodes by position: 0 is the shown item,
// 1 and 2 its materials, 3 and 4 the materials of node 1, 5 and 6 those of node 2.
constexpr const char* kTreeNodes[] = {"Top_ItemSet",      "Middle_ItemSet_1", "Middle_ItemSet_2",
                                      "Bottom_ItemSet_1", "Bottom_ItemSet_2", "Bottom_ItemSet_3",
                                      "Bottom_ItemSet_4"};

// A label that was not found in the layout is skipped, so callers need no check of their own.
void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* widget = label.Get())
        widget->SetText(text);
}

// Shared tap action of nodes and rows. Passing true puts the item now on the page on the return
// stack before the tapped one replaces it.
void OpenOnPopup(const ItemData* item)
{
    if (item == nullptr)
        return;
    if (QeUIL_Dictionary_ItemDetailPopup* popup = QeUIPopupManager::Instance().p_itemDetail())
        popup->SetUI(item, true);
}

// Null counts as not high rank, which lets SetTreeUI and SetData ask about a missing material
// without testing it first.
bool IsHighRank(const ItemData* item)
{
    return item != nullptr && item->IsHighRankItem(kIsland);
}

} // namespace

// ---- Tree node ----

void QeUIL_Dictionary_EquipmentPopup_TreeItem::Init()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Texture_MakeTreeIcon", _texIcon);
    (void)QeOverlayChildren::Find(root, "Label_MakeTreeName", _lblName);
    (void)QeOverlayChildren::Find(root, "Label_MakeTreePoint", _lblDesc);
    // The count and the mark are optional parts of a node.
    if (QeObjectFinder::FindChild(root, "Label_MakeCount") != nullptr)
        (void)QeOverlayChildren::Find(root, "Label_MakeCount", _lblCount);
    _goMore = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(root, "More"));
    // Only a node whose object carries a button gets a click handler; the others are display only.
    if (root->GetComponent<QeUIButton>() != nullptr)
    {
        // The handler keeps a Ref and resolves it at tap time; when that gives null the tap is
        // dropped.
        const engine::Ref<QeUIL_Dictionary_EquipmentPopup_TreeItem> self(this);
        (void)QeUIButton::EventClick(root,
                                     [self]
                                     {
                                         if (auto* node = self.Get())
                                             node->OnClick_Btn_Info();
                                     });
    }
}

void QeUIL_Dictionary_EquipmentPopup_TreeItem::SetData(const ItemData* data)
{
    // Stored before the null check, so a node given no item also forgets the previous one and a
    // tap on it opens nothing.
    _data = data;
    if (data == nullptr)
        return;
    SetText(_lblName, "[" + data->GetGradeColor(false) + "]" + data->GetItemName());
    SetText(_lblDesc, data->GetCompletePoint());
    if (engine::ui::UITexture* icon = _texIcon.Get())
        icon->SetMainTexture(data->GetIconTexture());
    SetText(_lblCount, LocalizationDB::StringFormat("{0}개", data->initialBundleQty));
    QeOverlayChildren::SetActive(_goMore.Get(), IsHighRank(data));
    // This is the only place a node is switched on. SetTreeUI hides the nodes first, and the early
    // return above leaves a node without an item hidden.
    Owner()->SetActive(true);
}

void QeUIL_Dictionary_EquipmentPopup_TreeItem::OnClick_Btn_Info()
{
    OpenOnPopup(_data);
}

// ---- Material-of row ----

std::unique_ptr<engine::Component> QeUIL_Dictionary_EquipmentPopup_HighRankItem::Clone() const
{
    // The clone is a blank component, not a copy: _wired is false and the widget refs are empty,
    // so its first SetData binds the widgets under its own object instead of sharing those of the
    // source row.
    return std::make_unique<QeUIL_Dictionary_EquipmentPopup_HighRankItem>();
}

void QeUIL_Dictionary_EquipmentPopup_HighRankItem::_Init()
{
    // SetData calls _Init on each binding; the flag limits the lookups and the click registration
    // to the first one.
    if (_wired)
        return;
    _wired = true;
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Texture_EquipmentItemIcon", _texIcon);
    (void)QeOverlayChildren::Find(root, "Label_EquipmentItemName", _lblName);
    (void)QeOverlayChildren::Find(root, "Label_EquipmentItemDesc", _lblDesc);
    const engine::Ref<QeUIL_Dictionary_EquipmentPopup_HighRankItem> self(this);
    (void)QeUIButton::EventClick(root,
                                 [self]
                                 {
                                     if (auto* row = self.Get())
                                         row->OnClick_Btn_Info();
                                 });
}

void QeUIL_Dictionary_EquipmentPopup_HighRankItem::SetData(const std::any& data)
{
    _Init();
    // The list elements are pointers, so DataAs yields a pointer to a pointer. A null result is
    // turned into a null item, and OpenOnPopup then ignores taps on the row.
    const ItemData* const* item = DataAs<const ItemData*>(data);
    _data = item != nullptr ? *item : nullptr;
    if (_data == nullptr)
        return;
    SetText(_lblName, _data->GetItemColorName());
    SetText(_lblDesc, _data->GetCompletePoint());
    if (engine::ui::UITexture* icon = _texIcon.Get())
        icon->SetMainTexture(_data->GetIconTexture());
}

void QeUIL_Dictionary_EquipmentPopup_HighRankItem::OnClick_Btn_Info()
{
    OpenOnPopup(_data);
}

// ---- The popup ----

void QeUIL_Dictionary_ItemDetailPopup::_Awake()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Properties", _statInfo);
    (void)QeOverlayChildren::Find(root, "Texture_CurrentItemItem", _texIcon);
    (void)QeOverlayChildren::Find(root, "Sprite_Sklill", _sprSkillIcon);
    (void)QeOverlayChildren::Find(root, "Label_CurrentItemName", _lblName);
    (void)QeOverlayChildren::Find(root, "Label_CurrentItemMastery", _lblMastery);
    (void)QeOverlayChildren::Find(root, "Label_CurrentItemDesc", _lblDesc);
    (void)QeOverlayChildren::Find(root, "Label_SkillName", _lblSkillName);
    (void)QeOverlayChildren::Find(root, "Label_SkillDesc", _lblSkillDesc);
    (void)QeOverlayChildren::Find(root, "Label_FindDescTitle", _lblFindTitle);
    (void)QeOverlayChildren::Find(root, "Label_FindDescDetail", _lblFindDetail);
    (void)QeOverlayChildren::Find(root, "Label_HighRank", _lblHighRank);
    (void)QeOverlayChildren::Find(root, "Label_Bullet", _lblBullet);
    (void)QeOverlayChildren::Find(root, "ScrollView_Skill", _scrSkill);
    (void)QeOverlayChildren::Find(root, "ScrollView_HighRank", _scrHighRank);
    (void)QeOverlayChildren::Find(root, "Table_Info", _tbInfo);
    // Resolves parts that are only shown or hidden, for which the plain scene object is enough and
    // no component is looked up.
    const auto object = [root](engine::Ref<engine::SceneObject>& ref, std::string_view name)
    { ref = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, name)); };
    object(_lblNoHighRank, "Label_NoHighRank");
    object(_lblNoMake, "Label_NoMake");
    object(_goItemInfo, "ItemDesc");
    object(_goSkillInfo, "ItemSkill");
    object(_goLineTop, "LineTop");
    object(_goLineLeft, "LineLeft");
    object(_goLineRight, "LineRight");
    if (engine::SceneObject* row = QeOverlayChildren::Child(root, "EquipmentItem"))
    {
        // The row must carry its component before it becomes the prefab. It is hidden as well,
        // since it serves as the template and not as an entry of the list.
        if (row->GetComponent<QeUIL_Dictionary_EquipmentPopup_HighRankItem>() == nullptr)
            (void)row->AddComponent<QeUIL_Dictionary_EquipmentPopup_HighRankItem>();
        row->SetActive(false);
        if (QeUIScrollView* view = _scrHighRank.Get())
            view->SetPrefab(row);
    }
    for (const char* name : kTreeNodes)
    {
        engine::SceneObject* node = QeOverlayChildren::Child(root, name);
        if (node == nullptr)
        {
            // An empty ref holds the place of a missing node. Without it the later nodes would
            // shift: with "Middle_ItemSet_1" absent, "Bottom_ItemSet_1" would land at index 2
            // instead of 3 and show the wrong material.
            _listTreeItem.emplace_back();
            continue;
        }
        auto* tree = node->GetComponent<QeUIL_Dictionary_EquipmentPopup_TreeItem>();
        if (tree == nullptr)
            tree = node->AddComponent<QeUIL_Dictionary_EquipmentPopup_TreeItem>();
        tree->Init();
        _listTreeItem.emplace_back(tree);
    }
    const engine::Ref<QeUIL_Dictionary_ItemDetailPopup> self(this);
    // Binds a named button to a member function and returns what EventClick gives back, so the
    // buttons whose visibility changes later can be kept as refs.
    const auto wire = [&](const char* name, void (QeUIL_Dictionary_ItemDetailPopup::*action)())
    {
        return QeUIButton::EventClick(root, name,
                                      [self, action]
                                      {
                                          if (auto* popup = self.Get())
                                              (popup->*action)();
                                      });
    };
    (void)wire("Btn_ItemDesc", &QeUIL_Dictionary_ItemDetailPopup::OnClick_Btn_Info);
    (void)wire("Btn_DescClose", &QeUIL_Dictionary_ItemDetailPopup::OnClick_Btn_InfoClose);
    _goBtnRigth = engine::Ref<engine::SceneObject>(
        wire("Btn_Right", &QeUIL_Dictionary_ItemDetailPopup::OnClick_Btn_Rigth));
    _goBtnLeft = engine::Ref<engine::SceneObject>(
        wire("Btn_Left", &QeUIL_Dictionary_ItemDetailPopup::OnClick_Btn_Left));
    _goBtntReverse = engine::Ref<engine::SceneObject>(
        wire("Btn_Return", &QeUIL_Dictionary_ItemDetailPopup::OnClick_Btn_Reverse));
    // The stack is empty at this point, so there is nothing to go back to; SetPopupUI shows the
    // button once an item has been pushed.
    QeOverlayChildren::SetActive(_goBtntReverse.Get(), false);
    QeUIManager& ui = QeUIManager::Instance();
    (void)ui.SetUILabel(root, "Label_PropertiesTitle", std::string("아이템정보"), true);
    (void)ui.SetUILabel(root, "Label_SkillTitle", std::string("스킬"), true);
    (void)ui.SetUILabel(root, "Label_NoHighRank", std::string("[ffc938]만들 수 있는 아이템이 없습니다"),
                        true);
    (void)ui.SetUILabel(root, "Label_NoMake", std::string("[ffc938]만들 수 없는 아이템 입니다"), true);
}

void QeUIL_Dictionary_ItemDetailPopup::_SetData(const std::any& data)
{
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing. _data is then reset, which makes the index overload of SetUI and both arrows do
    // nothing.
    const QeDataInfo* info = std::any_cast<QeDataInfo>(&data);
    if (info == nullptr)
    {
        _data.reset();
        return;
    }
    _data = *info;
    // Both arrows follow this one flag. They stay visible at the ends of the list too, where their
    // handlers stop at the bounds.
    const bool stepping = !_data->p_listData.empty();
    QeOverlayChildren::SetActive(_goBtnRigth.Get(), stepping);
    QeOverlayChildren::SetActive(_goBtnLeft.Get(), stepping);
    if (!stepping)
    {
        SetPopupUI(_data->p_curItem);
        return;
    }
    const auto& list = _data->p_listData;
    // Compares addresses, so the current item has to be the same table row as the list entry, not
    // merely one with equal contents.
    const auto found = std::find(list.begin(), list.end(), _data->p_curItem);
    if (found != list.end())
        SetUI(static_cast<int>(found - list.begin()));
}

void QeUIL_Dictionary_ItemDetailPopup::_Close()
{
    // Runs before the state is cleared, so the callback can still read the current item and the
    // stack size.
    if (_data && _data->p_closeCall)
        _data->p_closeCall();
    // With no current item and an empty stack, the next opening starts a new trail: SetUI pushes
    // only when an item is shown.
    _curItemData = nullptr;
    _stackSelectItem.clear();
    QeOverlayChildren::SetActive(_goBtntReverse.Get(), false);
}

void QeUIL_Dictionary_ItemDetailPopup::SetUI(int index)
{
    if (!_data || index < 0 || index >= static_cast<int>(_data->p_listData.size()))
        return;
    // Changes only after the range check, so a refused index leaves both the position and the page
    // as they were.
    _index = index;
    SetPopupUI(_data->p_listData[static_cast<size_t>(index)]);
}

void QeUIL_Dictionary_ItemDetailPopup::SetUI(const ItemData* data, bool pushStact)
{
    if (data == nullptr)
        return;
    // Has to happen before _SetData, which ends in SetPopupUI overwriting _curItemData.
    if (pushStact && _curItemData != nullptr)
        _stackSelectItem.push_back(_curItemData);
    // A separate value is built because _SetData replaces _data as a whole, while the fields below
    // still read the old one.
    QeDataInfo next;
    next.p_curItem = data;
    // Whether the page can step is inherited. A page opened with a list gets the new item's own
    // category as its list; one opened without a list stays without arrows.
    if (_data && !_data->p_listData.empty())
        next.p_listData = data->GetFindItemsByTypes();
    // Carried over to each following item, otherwise the opener's callback would be lost after the
    // first link followed.
    if (_data)
        next.p_closeCall = _data->p_closeCall;
    _SetData(next);
}

void QeUIL_Dictionary_ItemDetailPopup::OnClick_Btn_Left()
{
    // Stops at the first entry without wrapping and before anything is pushed, so a tap there
    // leaves no trace on the stack.
    if (!_data || _index - 1 < 0)
        return;
    // A step counts as a visit. With index 2 showing C, this pushes C and shows index 1; Return
    // then leads back to C.
    if (_curItemData != nullptr)
        _stackSelectItem.push_back(_curItemData);
    SetUI(_index - 1);
}

void QeUIL_Dictionary_ItemDetailPopup::OnClick_Btn_Rigth()
{
    // With 5 entries the last step is from 3 to 4; at 4 the sum is 5 and the tap is ignored.
    if (!_data || _index + 1 >= static_cast<int>(_data->p_listData.size()))
        return;
    if (_curItemData != nullptr)
        _stackSelectItem.push_back(_curItemData);
    SetUI(_index + 1);
}

void QeUIL_Dictionary_ItemDetailPopup::OnClick_Btn_Reverse()
{
    if (_stackSelectItem.empty())
        return;
    const ItemData* item = _stackSelectItem.back();
    // Popped before the redraw, which sets the button from what remains, and reopened without a
    // push so the item being left is not added again. After A, B, C the stack is [A, B]: the first
    // Return shows B and leaves [A], the second shows A and hides the button.
    _stackSelectItem.pop_back();
    SetUI(item, false);
}

void QeUIL_Dictionary_ItemDetailPopup::OnClick_Btn_Info()
{
    QeOverlayChildren::SetActive(_goItemInfo.Get(), true);
}

void QeUIL_Dictionary_ItemDetailPopup::OnClick_Btn_InfoClose()
{
    QeOverlayChildren::SetActive(_goItemInfo.Get(), false);
}

void QeUIL_Dictionary_ItemDetailPopup::SetPopupUI(const ItemData* data)
{
    // The section methods take no argument and dereference this field, so it is set before them,
    // and they run only when it is not null.
    _curItemData = data;
    if (data == nullptr)
        return;
    SetItemInfoUI();
    SetHighRankUI();
    SetTreeUI();
    // Each route to a new item passes here after its push or pop, so the button matches the stack.
    QeOverlayChildren::SetActive(_goBtntReverse.Get(), !_stackSelectItem.empty());
}

void QeUIL_Dictionary_ItemDetailPopup::SetItemInfoUI()
{
    const ItemData& item = *_curItemData;
    // The description overlay closes on each item change and opens again only through its button.
    QeOverlayChildren::SetActive(_goItemInfo.Get(), false);
    SetText(_lblName, "[" + item.GetGradeColor(false) + "]" + item.GetItemName() + "[-]");
    SetText(_lblMastery, item.GetItemTypeName());
    SetText(_lblDesc, item.GetItemDesc());
    if (engine::ui::UITexture* icon = _texIcon.Get())
        icon->SetMainTexture(item.GetIconTexture());

    // Stays empty for an item of none of these kinds, which clears the text left by the previous
    // item. The first matching kind decides the wording.
    std::string loading;
    if (item.IsProjectileWeapon())
        loading = LocalizationDB::StringFormat("최대장전수", item.loadingCapacity);
    else if (item.IsQuiverItem())
        loading = LocalizationDB::StringFormat("추가화살장전수", item.loadingCapacity);
    else if (item.IsMagazineItem())
        loading = LocalizationDB::StringFormat("추가탄환장전수", item.loadingCapacity);
    SetText(_lblBullet, loading);

    if (Item_Properties* stats = _statInfo.Get())
    {
        stats->ResetProperty();
        stats->UpdateProperty(item.properties);
    }

    const SkillData* skill = item.skillData();
    if (engine::ui::UISprite* icon = _sprSkillIcon.Get())
        icon->SetSpriteName(skill != nullptr ? item.GetItemSkillIcon() : std::string());
    if (skill != nullptr)
    {
        SetText(_lblSkillName, skill->GetName() + item.GetItemSpecialtyCooltime());
        const std::string desc = skill->GetDesc();
        // The line break is added only after a non-empty description, so the additional text never
        // starts with a blank line.
        SetText(_lblSkillDesc, desc.empty() ? desc + skill->GetDescAdd() : desc + "\n" + skill->GetDescAdd());
    }
    else
    {
        SetText(_lblSkillName, std::string());
        SetText(_lblSkillDesc, std::string());
    }
    // Brings the skill text back to its start, as the previous item may have left it scrolled.
    if (engine::ui::UIScrollView* scroll = _scrSkill.Get())
        scroll->ResetPosition();
    QeOverlayChildren::SetActive(_goSkillInfo.Get(), skill != nullptr);

    // Collects the named places first and then, if the item is also scattered at random, one
    // general entry. The placed data may be null, and null entries in it are skipped.
    std::vector<std::string> places;
    if (const std::shared_ptr<PlacedItemData> placed =
            GameDB::TableOf(GameDB::fieldType).FindPlacedItemData(kIsland, item.code))
        for (int32_t i = 0; i < placed->Count(); ++i)
            if (const PlacedItemData::Entry* entry = placed->AtIndex(i))
                places.push_back(entry->GetFieldName());
    if (item.randomQuantity > 0)
        places.push_back(LocalizationDB::Dynamic("무작위위치"));
    std::string detail;
    if (!places.empty())
    {
        std::string joined;
        for (const std::string& place : places)
            joined += (joined.empty() ? "" : ", ") + place;
        // Places "X" and "Y" are joined to "X, Y" and put into one sentence. Without places no
        // sentence is built.
        detail = LocalizationDB::StringFormat("에 등장합니다.", joined);
    }
    // The crafting note goes on a line of its own after the places, or stands alone when there are
    // none. With neither, the empty detail clears the label.
    if (IsHighRank(&item))
        detail += (detail.empty() ? "" : "\n") + LocalizationDB::Dynamic("제작으로만 만들 수 있습니다");
    SetText(_lblFindDetail, detail);
    // The particles are fixed after the name is filled in, since the choice between 을 and 를
    // depends on how the name ends.
    SetText(_lblFindTitle, engine::FixKoreanParticles(LocalizationDB::StringFormat(
                               "탐색: {0}(을)를 찾으려면...", item.GetItemName())));
    // Comes last because the texts and the visibility of the skill part set above affect the
    // layout.
    if (engine::ui::UITable* table = _tbInfo.Get())
        table->Reposition();
}

void QeUIL_Dictionary_ItemDetailPopup::SetHighRankUI()
{
    const ItemData& item = *_curItemData;
    SetText(_lblHighRank, engine::FixKoreanParticles(
                              LocalizationDB::StringFormat("제작 : {0}(으)로 만들기", item.GetItemName())));
    // Held by shared_ptr so the view can share ownership of the list beyond this call.
    auto list = std::make_shared<std::vector<const ItemData*>>(item.GetSynthesizableItems());
    // The notice is visible exactly when the list is empty. The view receives the list in that
    // case too.
    QeOverlayChildren::SetActive(_lblNoHighRank.Get(), list->empty());
    if (QeUIScrollView* view = _scrHighRank.Get())
        view->SetData(std::shared_ptr<const std::vector<const ItemData*>>(list), false);
}

void QeUIL_Dictionary_ItemDetailPopup::SetTreeUI()
{
    const ItemData* item = _curItemData;
    const bool high = IsHighRank(item);
    QeOverlayChildren::SetActive(_lblNoMake.Get(), !high);
    // Nodes switch themselves on but never off, so the previous item's materials would remain
    // without this pass. The lines are reset for the same reason.
    for (const auto& node : _listTreeItem)
        if (node)
            QeOverlayChildren::SetActive(node->Owner(), false);
    QeOverlayChildren::SetActive(_goLineTop.Get(), false);
    QeOverlayChildren::SetActive(_goLineLeft.Get(), false);
    QeOverlayChildren::SetActive(_goLineRight.Get(), false);
    // Tolerates an absent node as well as a null item, so the calls below need no checks.
    const auto show = [this](size_t index, const ItemData* data)
    {
        if (index < _listTreeItem.size())
            if (QeUIL_Dictionary_EquipmentPopup_TreeItem* node = _listTreeItem[index].Get())
                node->SetData(data);
    };
    // The top node is filled even for an item that cannot be made; such a tree consists of this
    // node alone.
    show(0, item);
    if (!high)
        return;
    const ItemData* first = item->GetMaterialData1(kIsland);
    const ItemData* second = item->GetMaterialData2(kIsland);
    show(1, first);
    show(2, second);
    QeOverlayChildren::SetActive(_goLineTop.Get(), true);
    // The two branches are independent: if only the second material can be made, nodes 5 and 6
    // appear with the right line while 3 and 4 stay hidden. Nothing is expanded below this level;
    // a bottom item that can be made shows just its mark.
    if (IsHighRank(first))
    {
        show(3, first->GetMaterialData1(kIsland));
        show(4, first->GetMaterialData2(kIsland));
        QeOverlayChildren::SetActive(_goLineLeft.Get(), true);
    }
    if (IsHighRank(second))
    {
        show(5, second->GetMaterialData1(kIsland));
        show(6, second->GetMaterialData2(kIsland));
        QeOverlayChildren::SetActive(_goLineRight.Get(), true);
    }
}
