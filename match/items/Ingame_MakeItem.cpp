/*
 * Shows one item at a time with its recipe tree, details and drop areas, and crafts it from its
 * two materials. One item feeds the tree, the details, the high-rank list and the drop areas, each
 * step reading a copy of the table row. CurrentItem is the shared state: SetupMainItem replaces
 * it, EnqueueItem saves it in SelectedList for the return button, and the craft, target and team
 * request actions read it. BindChildren has to run before widgets are filled, so the setup steps
 * call it themselves. Crafting goes to the match socket when there is one, else to the scripted
 * player on the device.
 */
#include "match/items/Ingame_MakeItem.h"

#include "core/QeLogger.h"
#include "core/TouchGesture.h"
#include "data/GameDB.h"
#include "data/GlobalConfig.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/text/KoreanParticles.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/hud/InventoryRotate.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "match/items/Item_Properties.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/PlayMode.h"
#include "model/records/TeamRecords.h"
#include "resources/sound/QeSoundEnums.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/kit/ButtonProperty.h"
#include "ui/kit/TessTweenButton.h"

#include <algorithm>

namespace M = Varnholt::Model;

namespace
{
// At a hundredth of a second the change between the crafting and search faces looks immediate,
// though it still runs through the alpha tweens.
constexpr double kFaceTweenSeconds = 0.01;

// A null root, a missing child and a missing component all end in an empty reference. Binding
// therefore goes on when the template lacks a part, and the users of a reference test Get() before
// touching it.
template <class T> engine::Ref<T> ComponentAt(engine::SceneObject* root, const std::string& path)
{
    engine::SceneObject* child = root != nullptr ? root->Find(path) : nullptr;
    return engine::Ref<T>(child != nullptr ? child->GetComponent<T>() : nullptr);
}

// Follows the same rule as ComponentAt: a null root or an unknown path gives an empty reference.
engine::Ref<engine::SceneObject> ObjectAt(engine::SceneObject* root, const std::string& path)
{
    return engine::Ref<engine::SceneObject>(root != nullptr ? root->Find(path) : nullptr);
}

// Does nothing for an unbound label, so callers can write texts without testing each label first.
void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* shown = label.Get())
        shown->SetText(text);
}

// The current row of a code in the item table; null for 0 or a code the table lacks. Rows are
// looked up afresh rather than through a kept row's links, which a reload of the table drops.
const ItemData* Row(int32_t code)
{
    if (code == 0 || GameDB::item == nullptr)
        return nullptr;
    const ItemData& row = GameDB::item->Find(code);
    // Find returns a reference even when the code is unknown, so a miss can be told only by
    // comparing the row's own code with the one asked for.
    return row.code == code ? &row : nullptr;
}

// Gives the book a row it owns, which outlives a reload of the item table. Null passes through as
// null, so a missing material stays an empty node.
std::shared_ptr<const ItemData> Copy(const ItemData* row)
{
    return row != nullptr ? std::make_shared<const ItemData>(*row) : nullptr;
}

// Without a running match this is false, so the caller falls back to the non-team case.
bool InTeamMode()
{
    return Ingame::inst != nullptr && PlayModeExtension::IsTeamMode(Ingame::inst->game().p_PlayMode());
}

// The cast gives null when the match's player is of another context type as well as when there is
// no match, so callers need one test for both.
ScenarioPlayerContext* ScriptedPlayer()
{
    return Ingame::inst != nullptr ? dynamic_cast<ScenarioPlayerContext*>(&Ingame::inst->player()) : nullptr;
}

// Binds a control of the template to an action: a tween button's click list, else a tap on the
// object.
void OnTap(engine::SceneObject* object, std::vector<engine::Subscription>& taps, std::function<void()> action)
{
    if (object == nullptr)
        return;
    if (auto* button = object->GetComponent<TessTweenButton>())
    {
        // The action is moved into the click list here, and the return after it keeps the same tap
        // from also being bound through the event trigger.
        button->AddClickCallback(std::move(action));
        return;
    }
    taps.push_back(engine::ui::UIEventTrigger::Get(object)->onClick.Add(std::move(action)));
}
} // namespace

// ---- Creation ----

void Ingame_MakeItem::_Awake()
{
    SetOption(PanelOptions::Closable);
    BindChildren();
}

// Runs its body once; _bound turns later calls into no-ops. That lets the setup steps call it
// freely, so the book can be filled before OnOpen has run, and keeps the taps in BindButtons from
// being bound twice.
void Ingame_MakeItem::BindChildren()
{
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* owner = Owner();
    if (owner == nullptr)
        return;
    TitleLabel = ComponentAt<engine::ui::UILabel>(owner, "TitleLabel");
    MakeParentObject = ObjectAt(owner, "MakeParent");
    SearchParentObject = ObjectAt(owner, "SearchParent");
    MakeParentTween = ComponentAt<engine::TweenAlpha>(owner, "MakeParent");
    SearchParentTween = ComponentAt<engine::TweenAlpha>(owner, "SearchParent");
    // Replaces whatever duration the template gave the two tweens, so both faces change at the
    // same pace.
    for (engine::TweenAlpha* tween : {MakeParentTween.Get(), SearchParentTween.Get()})
        if (tween != nullptr)
            tween->SetDuration(kFaceTweenSeconds);

    MakeTree = ObjectAt(owner, "MakeParent/MakeTree");
    engine::SceneObject* tree = MakeTree.Get();
    TopItemSet = ItemSetObj(tree, "Top_ItemSet");
    // Template nodes are numbered from 1 and the arrays from 0: Middle_ItemSet_1 is
    // MiddleItemSet[0], and further down Bottom_ItemSet_4 is BottomItemSet[3] with More_04 as its
    // BotMore[3].
    for (int i = 0; i < 2; ++i)
        MiddleItemSet[static_cast<size_t>(i)] = ItemSetObj(tree, "Middle_ItemSet_" + std::to_string(i + 1));
    for (int i = 0; i < 4; ++i)
    {
        BottomItemSet[static_cast<size_t>(i)] = ItemSetObj(tree, "Bottom_ItemSet_" + std::to_string(i + 1));
        BotMore[static_cast<size_t>(i)] = ObjectAt(tree, "More/More_0" + std::to_string(i + 1));
    }
    const auto line = [tree](const std::string& path) { return Line{ComponentAt<engine::ui::UISprite>(tree, path)}; };
    LineTop.group = ObjectAt(tree, "LineSet/Top");
    LineTop.top = line("LineSet/Top/Line_Top");
    LineTop.leftMid = line("LineSet/Top/Line_Left");
    LineTop.rightMid = line("LineSet/Top/Line_Right");
    // The two lower groups have five segments each: a shared top one, and a middle and a bottom
    // one on each side. The top group has just three, one shared and one for each middle node.
    for (auto [group, name] : {std::pair{&LineLeft, "LineSet/Left"}, std::pair{&LineRight, "LineSet/Right"}})
    {
        const std::string base = name;
        group->group = ObjectAt(tree, base);
        group->top = line(base + "/Line_Top");
        group->leftMid = line(base + "/Line_LeftMid");
        group->leftBot = line(base + "/Line_LeftBot");
        group->rightMid = line(base + "/Line_RightMid");
        group->rightBot = line(base + "/Line_RightBot");
    }
    NoMakeLabel = ObjectAt(tree, "Label_NoMake");

    ReturnBtn = ComponentAt<engine::ui::UISprite>(owner, "MakeParent/Return");
    returnBtnCol = ComponentAt<engine::ui::UIBoxCollider>(owner, "MakeParent/Return");

    // This may be null when the template lacks the object; the lookups below then leave empty
    // references instead of failing.
    engine::SceneObject* details = owner->Find("MakeParent/CurrentItem");
    CurrentItemName = ComponentAt<engine::ui::UILabel>(details, "Label_Name");
    CurrentItemPoint = ComponentAt<engine::ui::UILabel>(details, "Label_Point");
    CurrentItemCompare = ComponentAt<engine::ui::UILabel>(details, "Label_Compare");
    CurrentItemDesc = ObjectAt(details, "Desc");
    CurrentItemDescLabel = ComponentAt<engine::ui::UILabel>(details, "Desc/Label_Desc");
    CurrentItemAbility = ObjectAt(details, "Ability");
    CurrentItemAbilityLabel = ComponentAt<engine::ui::UILabel>(details, "Ability/Label_Ability");
    CurrentItemAbilityIcon = ObjectAt(details, "Spr_Ability");
    CurrentItemAbilitySprite = ComponentAt<engine::ui::UISprite>(details, "Spr_Ability");
    CurrentItemIcon = ComponentAt<engine::ui::UITexture>(details, "Tx_Icon");
    loadingCapacity = ComponentAt<engine::ui::UILabel>(details, "Label_LoadingCapacity");
    properties = ComponentAt<Item_Properties>(details, "Properties");
    makeButton = ComponentAt<TessTweenButton>(details, "Btn_Make");
    spriteBtnTarget = ComponentAt<engine::ui::UISprite>(details, "Btn_Target");
    targetButton = ComponentAt<TessTweenButton>(details, "Btn_Target");
    labelTarget = ComponentAt<engine::ui::UILabel>(details, "Btn_Target/Label");
    requestButton = ObjectAt(details, "Btn_Request");
    // Starts hidden, whatever state the template was saved in.
    Show(requestButton, false);

    engine::SceneObject* drops = owner->Find("MakeParent/DropInfo");
    DropTitleLabel = ComponentAt<engine::ui::UILabel>(drops, "Label_Title");
    DropDetailLabel = ComponentAt<engine::ui::UILabel>(drops, "Label_Detail");
    // The same object as DropDetailLabel, bound a second time as a scene object because
    // PlaceDropDetail moves it while the label reference writes its text.
    DropDetailTransform = ObjectAt(drops, "Label_Detail");
    for (int i = 0; i < 2; ++i)
    {
        const std::string place = "Place_" + std::to_string(i + 1);
        DropBtn[static_cast<size_t>(i)] = ObjectAt(drops, place);
        lbDropPlace[static_cast<size_t>(i)] = ComponentAt<engine::ui::UILabel>(drops, place + "/Label_Place");
        lbDropCount[static_cast<size_t>(i)] = ComponentAt<engine::ui::UILabel>(drops, place + "/Label_Count");
    }

    BindSearchFace(owner);
    BindHighRank(owner);
    BindButtons(owner);
}

// All tree nodes share one handler. The node's ButtonProperty says which row and number was
// tapped, so it is captured as a reference and read at the time of the tap; a node without that
// component ignores taps.
void Ingame_MakeItem::BindButtons(engine::SceneObject* owner)
{
    const auto node = [&](const ItemSetObj& set)
    {
        engine::SceneObject* object = set.p_parent();
        if (object == nullptr)
            return;
        engine::Ref<ButtonProperty> property(object->GetComponent<ButtonProperty>());
        OnTap(object, _taps,
              [this, property]
              {
                  if (const ButtonProperty* tapped = property.Get())
                      OnClickTreeItem(*tapped);
              });
    };
    node(TopItemSet);
    for (const ItemSetObj& set : MiddleItemSet)
        node(set);
    for (const ItemSetObj& set : BottomItemSet)
        node(set);
    for (const auto& more : BotMore)
    {
        engine::SceneObject* object = more.Get();
        if (object == nullptr)
            continue;
        engine::Ref<ButtonProperty> property(object->GetComponent<ButtonProperty>());
        OnTap(object, _taps,
              [this, property]
              {
                  if (const ButtonProperty* tapped = property.Get())
                      OnClickLowItem(*tapped);
              });
    }
    OnTap(owner->Find("MakeParent/Return"), _taps, [this] { OnClickBeforeItem(); });
    OnTap(owner->Find("MakeParent/CurrentItem/Btn_Make"), _taps,
          [this]
          {
              // A disabled button takes no taps: the key controllers follow the same rule.
              if (p_makeEnabled())
                  OnClickMakeSelectItem();
          });
    OnTap(owner->Find("MakeParent/CurrentItem/Btn_Target"), _taps, [this] { OnClickSelectTarget(); });
    OnTap(requestButton.Get(), _taps, [this] { OnClickRequestTeamItem(); });
    OnTap(owner->Find("MakeParent/CurrentItem/Btn_Desc"), _taps, [this] { ChangeActiveItemDesc(); });
    OnTap(CurrentItemAbilityIcon.Get(), _taps, [this] { ChangeActiveAbilityDesc(); });
    OnTap(owner->Find("MakeParent/DropInfo/Place_1/Btn_Move"), _taps, [this] { OnClickMoveFirstMap(); });
    OnTap(owner->Find("MakeParent/DropInfo/Place_2/Btn_Move"), _taps, [this] { OnClickMoveSecondMap(); });
    OnTap(owner->Find("MakeParent/Btn_Search"), _taps, [this] { OnClickSearchPanel(); });
    OnTap(owner->Find("SearchParent/Btn_Back"), _taps, [this] { OnClickBack2MakePanel(); });
}

// ---- Opening and closing ----

void Ingame_MakeItem::OnOpen()
{
    // OnClose has emptied the history, so the return button starts off to match it.
    BindChildren();
    SetReturnButton(false);
    StartSwipeWatch();
}

void Ingame_MakeItem::OnClose()
{
    // Clearing here keeps a reopened book from stepping back to items looked at during the
    // previous opening.
    OnClearSelectedList();
}

void Ingame_MakeItem::OnClosed()
{
    // The handle is reset after the stop, so StartSwipeWatch does not try to stop a finished
    // routine at the next opening.
    if (_swipeWatch)
        StopRoutine(_swipeWatch);
    _swipeWatch = {};
}

void Ingame_MakeItem::StartSwipeWatch()
{
    engine::SceneObject* owner = Owner();
    if (owner == nullptr)
        return;
    // The gesture object is created once as a child of the panel and reused at later openings;
    // just the routine is started anew.
    if (!touch)
    {
        engine::SceneObject* host = engine::SceneObject::Create("TouchGesture", owner);
        touch = engine::Ref<TouchGesture>(host->AddComponent<TouchGesture>());
    }
    // A watch still running is stopped first. With two of them alive, one swipe would turn two
    // pages.
    if (_swipeWatch)
        StopRoutine(_swipeWatch);
    if (TouchGesture* gesture = touch.Get())
        _swipeWatch = StartRoutine(
            gesture->CheckHorizontalSwipes([this] { SearchNextPage(); }, [this] { SearchBeforePage(); }));
}

// ---- Faces ----

void Ingame_MakeItem::SetupAllMakeInfo(const ItemData& item)
{
    // Does not push the item being left onto the history. OnClickBeforeItem relies on this: going
    // back through here must not add an entry for the page it leaves.
    BindChildren();
    // The book keeps its own copy: the steps below and every later tap read that copy.
    const std::shared_ptr<const ItemData> shown = std::make_shared<const ItemData>(item);
    SetupMainItem(shown.get());
    SetupTree(shown.get());
    SetupHighRankList(shown.get());
    SetupDropInfo(shown.get());
}

// Both tweens get the same direction, reverse for the search face and forward for the crafting
// face. Which face appears and which fades is therefore decided by the end values of each tween.
void Ingame_MakeItem::SetActiveMakeOrSearch(bool isSearchPanel)
{
    BindChildren();
    _isSearchPanel = isSearchPanel;
    if (isSearchPanel)
    {
        SetSelectedCategory();
        for (engine::TweenAlpha* tween : {MakeParentTween.Get(), SearchParentTween.Get()})
            if (tween != nullptr)
                tween->PlayReverse();
        return;
    }
    for (engine::TweenAlpha* tween : {MakeParentTween.Get(), SearchParentTween.Get()})
        if (tween != nullptr)
            tween->PlayForward();
    SetTitleText(LocalizationDB::Dynamic("뭔가 만들어 볼 수 있을 것 같은데..."));
}

// ---- The recipe tree ----

MapType Ingame_MakeItem::CurrentMapType()
{
    // Recipes are read per map, so this value decides which materials an item has and whether it
    // counts as craftable in the tree. NONE is used when no match is running.
    return Ingame::inst != nullptr ? Ingame::inst->game().GetMapType() : MapType::NONE;
}

bool Ingame_MakeItem::IsMakeableNow(const ItemData& item)
{
    return Ingame_Basic::HaveItemMaterialInInventory(item, true);
}

bool Ingame_MakeItem::IsHeld(int32_t code)
{
    // Code 0 stands for no item, so an absent material does not count as held.
    return code != 0 && Ingame_Basic::HaveItemAll(code);
}

void Ingame_MakeItem::Line::Set(bool on) const
{
    // A segment is recoloured rather than hidden; hiding is done for a whole line group at once
    // through its group object.
    if (engine::ui::UISprite* segment = sprite.Get())
        segment->SetColor(
            engine::Color::FromRgba32(on ? GlobalConfig::color32_MakeLineOn : GlobalConfig::color32_MakeLineOff));
}

void Ingame_MakeItem::Show(const engine::Ref<engine::SceneObject>& object, bool flag)
{
    if (engine::SceneObject* found = object.Get())
        found->SetActive(flag);
}

// Rebuilds all three levels with the given item at the top. The details and drop areas are left
// alone, so callers fill those separately. A null item leaves a visible tree with cleared nodes.
void Ingame_MakeItem::SetupTree(const ItemData* item)
{
    BindChildren();
    TopItemSet.ClearItem();
    for (ItemSetObj& set : MiddleItemSet)
        set.ClearItem();
    for (ItemSetObj& set : BottomItemSet)
        set.ClearItem();
    // Hidden while the nodes are refilled. Each way out of the method has to show it again, or the
    // tree would stay invisible.
    Show(MakeTree, false);
    if (item == nullptr)
    {
        Show(MakeTree, true);
        return;
    }
    const MapType map = CurrentMapType();

    TopItemSet.SetupInfo(item);
    // The top node's mark tells whether the bag holds the item; what is worn does not count.
    const M::Inventory* bag = Ingame::inst != nullptr ? Ingame::inst->player().GetInventory() : nullptr;
    TopItemSet.SetActiveHave(bag != nullptr && bag->HaveItem(item->code));
    // A new tree puts the focus on its top node, which drops any focus left on a node of the
    // previous tree.
    TreeFocus(1);

    // An item without a recipe on this map keeps just its top node, in grey, with the label saying
    // so. Nodes, marks and lines below are switched off explicitly because they may still be on
    // from the item shown before.
    if (!item->IsHighRankItem(map))
    {
        TopItemSet.SetGray(true);
        Show(NoMakeLabel, true);
        for (ItemSetObj& set : BottomItemSet)
        {
            set.SetActive(false);
            set.SetActiveHave(false);
        }
        for (ItemSetObj& set : MiddleItemSet)
        {
            set.SetActive(false);
            set.SetActiveHave(false);
        }
        for (const LineGroup* group : {&LineTop, &LineLeft, &LineRight})
            Show(group->group, false);
        for (const auto& more : BotMore)
            Show(more, false);
        Show(MakeTree, true);
        return;
    }

    Show(NoMakeLabel, false);
    TreeMid[0] = Copy(Row(item->GetMaterial1(map)));
    TreeMid[1] = Copy(Row(item->GetMaterial2(map)));
    ciTreeMid = TreeMid;
    // Grey means the item cannot be crafted from what is held now. It is separate from the held
    // mark: an item already in the bag can still be grey.
    TopItemSet.SetGray(!IsMakeableNow(*item));
    for (int k = 0; k < 2; ++k)
    {
        ItemSetObj& set = MiddleItemSet[static_cast<size_t>(k)];
        set.SetupInfo(ciTreeMid[static_cast<size_t>(k)].get());
        const bool held = ciTreeMid[static_cast<size_t>(k)] && IsHeld(ciTreeMid[static_cast<size_t>(k)]->code);
        set.SetActiveHave(held);
        (k == 0 ? LineTop.leftMid : LineTop.rightMid).Set(held);
    }
    // The shared segment lights up when both materials are held. With the first held and the
    // second not, the left branch is on, while the right branch and this segment are off.
    LineTop.top.Set(MiddleItemSet[0].GetActiveHave() && MiddleItemSet[1].GetActiveHave());
    for (ItemSetObj& set : MiddleItemSet)
        set.SetActive(true);
    Show(LineTop.group, true);

    // These read ciTreeMid, so they must come after both middle items have been set above.
    SetupMiddle(0);
    SetupMiddle(1);
    Show(MakeTree, true);
}

// Middle node k (0 or 1) and, when its item can be crafted, bottom nodes 2k and 2k+1 under it.
void Ingame_MakeItem::SetupMiddle(int k)
{
    const MapType map = CurrentMapType();
    ItemSetObj& middle = MiddleItemSet[static_cast<size_t>(k)];
    const ItemData* item = ciTreeMid[static_cast<size_t>(k)].get();
    LineGroup& lines = k == 0 ? LineLeft : LineRight;
    // A missing item or one without a recipe on this map has nothing to show beneath it, so its
    // lower row is emptied and the node itself is grey.
    if (item == nullptr || !item->IsHighRankItem(map))
    {
        middle.SetGray(true);
        HideLowerRow(k);
        return;
    }
    // Middle node 1 gives first = 2, so its materials go to BottomItemSet[2] and [3], the nodes
    // the template numbers 3 and 4.
    const size_t first = static_cast<size_t>(2 * k);
    TreeBot[first] = Copy(Row(item->GetMaterial1(map)));
    TreeBot[first + 1] = Copy(Row(item->GetMaterial2(map)));
    ciTreeBot[first] = TreeBot[first];
    ciTreeBot[first + 1] = TreeBot[first + 1];
    middle.SetGray(!IsMakeableNow(*item));
    for (size_t i = first; i < first + 2; ++i)
    {
        ItemSetObj& bottom = BottomItemSet[i];
        const ItemData* material = ciTreeBot[i].get();
        bottom.SetupInfo(material);
        const bool held = material != nullptr && IsHeld(material->code);
        bottom.SetActiveHave(held);
        // The first of the pair hangs on the left side and the second on the right. Each owns two
        // segments, and both follow the same held state so that the branch reads as one line.
        const bool left = i == first;
        (left ? lines.leftMid : lines.rightMid).Set(held);
        (left ? lines.leftBot : lines.rightBot).Set(held);
        bottom.SetGray(material == nullptr || !IsMakeableNow(*material));
        bottom.SetActive(true);
        // The tree ends at this level, so the mark shows that the material has a recipe of its
        // own. Tapping it goes to OnClickLowItem, which rebuilds the tree from that material.
        Show(BotMore[i], material != nullptr && material->IsHighRankItem(map));
    }
    lines.top.Set(BottomItemSet[first].GetActiveHave() && BottomItemSet[first + 1].GetActiveHave());
    Show(lines.group, true);
}

// Drops the stored copies along with hiding the nodes, so no material of an earlier item stays
// behind under a middle node that has none.
void Ingame_MakeItem::HideLowerRow(int k)
{
    const size_t first = static_cast<size_t>(2 * k);
    for (size_t i = first; i < first + 2; ++i)
    {
        BottomItemSet[i].SetActive(false);
        Show(BotMore[i], false);
        ciTreeBot[i].reset();
        TreeBot[i].reset();
    }
    Show((k == 0 ? LineLeft : LineRight).group, false);
}

// Positions count through the whole tree: 1 is the top, 2 and 3 the middle nodes, 4 to 7 the
// bottom ones. For n = 6 the bottom index is 2, and the other six nodes lose their focus. A number
// outside 1 to 7 leaves the focus as it is.
void Ingame_MakeItem::TreeFocus(int n)
{
    if (n < 1 || n > 7)
        return;
    TopItemSet.SetActiveFocus(n == 1);
    for (int i = 0; i < 2; ++i)
        MiddleItemSet[static_cast<size_t>(i)].SetActiveFocus(n == i + 2);
    for (int i = 0; i < 4; ++i)
        BottomItemSet[static_cast<size_t>(i)].SetActiveFocus(n == i + 4);
}

// ---- Navigation ----

void Ingame_MakeItem::OnClickTreeItem(const ButtonProperty& property)
{
    // Inspects a node without rebuilding the tree: the details, high-rank list and drop areas
    // change, while the tree keeps its top item. OnClickLowItem is the one that makes a node the
    // new top.
    const int n = property.optionNumber;
    std::shared_ptr<const ItemData> item;
    if (property.optionText == "Top")
    {
        item = Copy(TopItemSet.GetItemData());
        TreeFocus(1);
    }
    else if (property.optionText == "Middle" && n >= 1 && n <= 2)
    {
        item = Copy(MiddleItemSet[static_cast<size_t>(n - 1)].GetItemData());
        // Middle nodes follow the top one in the focus count, so node 1 becomes 2. Bottom nodes
        // add 3 in the same way: node 4 becomes 7.
        TreeFocus(n + 1);
    }
    else if (property.optionText == "Bottom" && n >= 1 && n <= 4)
    {
        item = Copy(BottomItemSet[static_cast<size_t>(n - 1)].GetItemData());
        TreeFocus(n + 3);
    }
    else
    {
        QeLogger::LogWarning("[Ingame_MakeItem.OnClickTreeItem] no node {0} {1}", property.optionText, n);
        return;
    }
    // A node left empty by the tree shows nothing to inspect; the history stays as it was.
    if (!item)
        return;
    // Has to come before SetupMainItem: it stores CurrentItem, the item being left, and
    // SetupMainItem then overwrites it.
    EnqueueItem();
    SetupMainItem(item.get());
    SetupHighRankList(item.get());
    SetupDropInfo(item.get());
}

void Ingame_MakeItem::OnClickLowItem(const ButtonProperty& property)
{
    // Looks deeper than three levels by making a bottom node the top of a new tree. The number
    // comes from the template and counts from 1, so it is checked before it is used as an index.
    const int n = property.optionNumber;
    if (n < 1 || n > 4)
    {
        QeLogger::LogWarning("[Ingame_MakeItem.OnClickLowItem] no bottom node {0}", n);
        return;
    }
    const ItemData* bottom = BottomItemSet[static_cast<size_t>(n - 1)].GetItemData();
    if (bottom == nullptr)
    {
        // Rebuilding the tree around nothing would empty it.
        QeLogger::LogWarning("[Ingame_MakeItem.OnClickLowItem] bottom node {0} is empty", n);
        return;
    }
    UiSelectNum = n;
    RootAt(Copy(bottom));
}

void Ingame_MakeItem::RootAt(std::shared_ptr<const ItemData> item)
{
    UiSelectItem = std::move(item);
    // Saves the item being left while CurrentItem still holds it; SetupMainItem below replaces it.
    EnqueueItem();
    // The steps read the book's own copy, which a later tap may replace.
    const std::shared_ptr<const ItemData> shown = UiSelectItem;
    SetupTree(shown.get());
    SetupMainItem(shown.get());
    SetupHighRankList(shown.get());
    SetupDropInfo(shown.get());
}

// Collider and grey tint are switched together, so the button takes taps exactly when it looks
// active.
void Ingame_MakeItem::SetReturnButton(bool enabled)
{
    if (engine::ui::UIBoxCollider* collider = returnBtnCol.Get())
        collider->SetEnabled(enabled);
    if (engine::ui::UISprite* sprite = ReturnBtn.Get())
        sprite->SetGrey(!enabled);
}

// Pushes the item being left, not the new one. Before the first item is shown there is nothing to
// go back to, so nothing is pushed.
void Ingame_MakeItem::EnqueueItem()
{
    if (!CurrentItem)
        return;
    // Tested before the push: the button needs switching on just when the history goes from empty
    // to one entry.
    if (SelectedList.empty())
        SetReturnButton(true);
    SelectedList.push_back(CurrentItem);
}

// Takes the newest entry, so the history works as a stack despite the name. After A, then B, then
// C, the list holds A and B; the first call returns B and the second returns A.
std::shared_ptr<const ItemData> Ingame_MakeItem::DequeueItem()
{
    // With one entry left, this call empties the history, so the button goes off now rather than
    // at a later tap that finds nothing.
    if (SelectedList.size() == 1)
        SetReturnButton(false);
    if (SelectedList.empty())
        return nullptr;
    std::shared_ptr<const ItemData> newest = SelectedList.back();
    SelectedList.pop_back();
    return newest;
}

void Ingame_MakeItem::OnClearSelectedList()
{
    SelectedList.clear();
    SetReturnButton(false);
}

void Ingame_MakeItem::OnClickBeforeItem()
{
    // The earlier item becomes the top of the tree again, even if it was first inspected as a
    // lower node. The local pointer keeps it alive after it has left the history.
    if (const std::shared_ptr<const ItemData> before = DequeueItem())
    {
        SetupAllMakeInfo(*before);
        return;
    }
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().MakeActionLog(AllLogType::LOG,
                                                   LocalizationDB::Dynamic("이전에 선택한 아이템이 없어"));
}

// ---- Details ----

void Ingame_MakeItem::SetupMainItem(const ItemData* item)
{
    // With a null item just the property rows are reset; CurrentItem and the texts stay as they
    // were.
    BindChildren();
    if (Item_Properties* rows = properties.Get())
        rows->ResetProperty();
    if (item == nullptr)
        return;
    // The caller must keep the item alive by other means than CurrentItem. This assignment lets go
    // of the previous copy, and the lines below still read from the pointer passed in.
    CurrentItem = std::make_shared<const ItemData>(*item);
    SetText(CurrentItemName, item->GetItemName());
    SetText(CurrentItemPoint, item->GetItemTypeName());
    SetText(CurrentItemDescLabel, item->GetItemDesc());
    SetText(CurrentItemCompare, CompareEquipedItem(*item));
    // Set before SetupAbility, which replaces this text with a fuller one when the item's ability
    // is shown.
    SetText(CurrentItemAbilityLabel, item->GetItemSpecialtyDesc());

    // Stays empty for items that are neither projectile weapon, quiver nor magazine, which wipes
    // the figure of the item shown before.
    std::string capacity;
    if (item->IsProjectileWeapon())
        capacity = LocalizationDB::StringFormat("최대장전수", item->loadingCapacity);
    else if (item->IsQuiverItem())
        capacity = LocalizationDB::StringFormat("추가화살장전수", item->loadingCapacity);
    else if (item->IsMagazineItem())
        capacity = LocalizationDB::StringFormat("추가탄환장전수", item->loadingCapacity);
    SetText(loadingCapacity, capacity);

    if (engine::ui::UITexture* picture = CurrentItemIcon.Get())
        picture->SetMainTexture(item->GetIconTexture());
    // Both fold-out texts close on each change of item, so a description opened for one item does
    // not stay open over the next.
    SetActiveItemDesc(false);
    SetActiveAbilityDesc(false);
    SetupAbility(*item);

    // The button keeps this state while the book stays on the item, whatever the bag does.
    if (Ingame_Basic::Instance() != nullptr)
        if (TessTweenButton* button = makeButton.Get())
            button->isEnable(IsMakeableNow(*item), true);
    // Without a navigator the target button keeps its earlier look.
    if (const Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::Instance())
        SetNavigatorTargetButton(navigator->IsTarget(item->code));
    if (Item_Properties* rows = properties.Get())
        rows->UpdateProperty(item->properties);
}

void Ingame_MakeItem::SetupAbility(const ItemData& item)
{
    // An item without skill data shows no ability icon. The item with code kNetworkPc also hides
    // it in team mode, even though it may have skill data.
    const bool shown = item.skillData() != nullptr && !(item.code == kNetworkPc && InTeamMode());
    Show(CurrentItemAbilityIcon, shown);
    if (!shown)
        return;
    SetText(CurrentItemAbilityLabel,
            engine::Format("{0} : {1}\n{2}", item.GetItemSkillName() + item.GetItemSpecialtyCooltime(),
                           item.GetItemSpecialtyDesc(), item.GetItemSkillDescAdd()));
    if (engine::ui::UISprite* sprite = CurrentItemAbilitySprite.Get())
        sprite->SetSpriteName(item.GetItemSkillIcon());
}

// Names the figure that GetActivePoint is compared by. Types not listed give an empty name.
std::string Ingame_MakeItem::GetItemActiveTypeString(ItemType itemType)
{
    switch (itemType)
    {
    case ItemType::ARM_PROTECTOR:
    case ItemType::CHEST_PROTECTOR:
    case ItemType::HEAD_PROTECTOR:
    case ItemType::LEG_PROTECTOR:
        return LocalizationDB::Dynamic("방어력");
    case ItemType::TRINKET:
        return LocalizationDB::Dynamic("공격/방어력");
    case ItemType::WEAPON:
        return LocalizationDB::Dynamic("공격력");
    default:
        return {};
    }
}

std::string Ingame_MakeItem::CompareEquipedItem(const ItemData& item) const
{
    if (!item.IsEquipable())
        return {};
    // The bracketed codes colour the text: green for a gain, red for a loss, white for no change.
    // Argument 0 is the number and argument 1 the name of the figure, though the name is printed
    // first.
    const std::string stat = GetItemActiveTypeString(item.itemType());
    const int32_t point = item.GetActivePoint();
    const M::FieldItem* worn = Ingame::inst != nullptr ? Ingame::inst->player().GetEquipedFieldItem(item.itemType())
                                                       : nullptr;
    // With nothing worn in that slot the item's whole figure counts as the gain.
    if (worn == nullptr)
        return LocalizationDB::StringFormat("[00B700]{1} {0} 증가", point, stat);
    const int32_t equipped = M::FieldItemLookups::ItemData(*worn).GetActivePoint();
    // The smaller figure is taken from the larger, so the number stays positive and the wording
    // tells the direction. An item of 30 against a worn one of 42 reads as a decrease of 12.
    if (point < equipped)
        return LocalizationDB::StringFormat("[FF0000]{1} {0} 감소", equipped - point, stat);
    if (point > equipped)
        return LocalizationDB::StringFormat("[00B700]{1} {0} 증가", point - equipped, stat);
    return LocalizationDB::StringFormat("[FFFFFF]{1} 변화없음", 0, stat);
}

void Ingame_MakeItem::SetActiveItemDesc(bool flag)
{
    Show(CurrentItemDesc, flag);
}

void Ingame_MakeItem::ChangeActiveItemDesc()
{
    SetActiveItemDesc(!ItemDescOpened());
}

// The state is read from the scene object itself, so there is no separate flag that could disagree
// with what is shown. A missing object reads as closed, and toggling it has no effect.
bool Ingame_MakeItem::ItemDescOpened() const
{
    const engine::SceneObject* desc = CurrentItemDesc.Get();
    return desc != nullptr && desc->ActiveSelf();
}

void Ingame_MakeItem::SetActiveAbilityDesc(bool flag)
{
    Show(CurrentItemAbility, flag);
}

void Ingame_MakeItem::ChangeActiveAbilityDesc()
{
    SetActiveAbilityDesc(!AbilityDescOpened());
}

// Works like ItemDescOpened: the object's active flag is the state that the toggle inverts.
bool Ingame_MakeItem::AbilityDescOpened() const
{
    const engine::SceneObject* ability = CurrentItemAbility.Get();
    return ability != nullptr && ability->ActiveSelf();
}

// ---- Drop areas ----

void Ingame_MakeItem::PlaceDropDetail(bool left)
{
    // The text stands to the left when a place is listed, and in the centre when it has the panel
    // to itself.
    if (engine::SceneObject* detail = DropDetailTransform.Get())
        detail->SetLocalPosition(left ? GlobalConfig::posV3_DropDetail_Left : GlobalConfig::posV3_DropDetail_Center);
}

void Ingame_MakeItem::SetupDropInfo(const ItemData* item)
{
    BindChildren();
    // Cleared before the null test, so an item without data cannot leave the move targets of the
    // item shown before.
    FirstMap = 0;
    SecondMap = 0;
    SetText(DropDetailLabel, {});
    if (item == nullptr)
        return;
    // The pattern carries both forms of the Korean object particle; which one is right depends on
    // how the item's name ends, so it is settled after the name has been inserted.
    SetText(DropTitleLabel,
            engine::FixKoreanParticles(LocalizationDB::StringFormat("탐색: {0}(을)를 찾으려면...", item->GetItemName())));

    // Chosen by the mode and not by CurrentMapType: team play reads ROVEV, and everything else,
    // including no running match, reads TARSK. The recipe test at the end of this method uses the
    // same value.
    const MapType placement = InTeamMode() ? MapType::ROVEV : MapType::TARSK;
    std::shared_ptr<PlacedItemData> placed =
        GameDB::fieldType != nullptr ? GameDB::fieldType->FindPlacedItemData(placement, item->code) : nullptr;
    const std::vector<int32_t> restricted =
        Ingame::inst != nullptr ? Ingame::inst->game().GetRestrictedFieldTypes() : std::vector<int32_t>{};
    const PlacedItemData::Entry* first = placed ? placed->AtIndexExclude(0, restricted) : nullptr;
    const PlacedItemData::Entry* second = placed ? placed->AtIndexExclude(1, restricted) : nullptr;
    const auto fill = [this](size_t i, const PlacedItemData::Entry* entry)
    {
        Show(DropBtn[i], entry != nullptr);
        if (entry == nullptr)
            return;
        SetText(lbDropPlace[i], engine::Format("{0}", entry->GetFieldName()));
        SetText(lbDropCount[i], LocalizationDB::StringFormat("{0}개", entry->count));
    };
    fill(0, first);
    // The second place depends on the first, so a lone entry sits in the first row. The stored
    // codes below follow the same rule, with 0 standing for no area.
    fill(1, first != nullptr ? second : nullptr);
    FirstMap = first != nullptr ? first->fieldTypeCode : 0;
    SecondMap = first != nullptr && second != nullptr ? second->fieldTypeCode : 0;
    PlaceDropDetail(first != nullptr);

    // The further areas go by plain position in the whole sorted list, restricted ones included.
    std::vector<std::string> names;
    for (int32_t i = 2; placed && i < placed->Count(); ++i)
        if (const PlacedItemData::Entry* entry = placed->AtIndex(i))
            names.push_back(entry->GetFieldName());
    // Items that are also scattered at random get one more name at the end of the list, even when
    // the table places them nowhere.
    if (item->randomQuantity > 0)
        names.push_back(LocalizationDB::Dynamic("무작위위치"));
    std::string text;
    if (!names.empty())
    {
        std::string joined;
        for (const std::string& name : names)
            joined += (joined.empty() ? "" : ", ") + name;
        // One name and several names use different sentences. With no names the text stays empty,
        // and the label was already cleared above.
        text = LocalizationDB::StringFormat(names.size() > 1 ? "에도 등장합니다." : "에 등장합니다.", joined);
    }
    // The crafting note goes on a line of its own after the areas, or stands alone without a
    // leading line break when there are none.
    if (item->IsHighRankItem(placement))
    {
        if (!text.empty())
            text += "\n";
        text += LocalizationDB::Dynamic("제작으로만 만들 수 있습니다");
    }
    SetText(DropDetailLabel, text);
}

void Ingame_MakeItem::OnClickMovePlace(int32_t fieldType)
{
    if (Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance())
        backdrop->OnClickCloseCollider();
    const FieldTypeData* area = GameDB::fieldType != nullptr ? GameDB::fieldType->Find(fieldType) : nullptr;
    if (Ingame_MiniMap* map = Ingame_MiniMap::Instance())
        map->MoveMap(area);
    else
        QeLogger::LogWarning("[Ingame_MakeItem.OnClickMovePlace] no mini-map: area {0} not entered", fieldType);
}

// ---- Crafting ----

void Ingame_MakeItem::OnClickMakeSelectItem()
{
    if (!CurrentItem)
    {
        QeLogger::Log("[OnClickMakeSelectItem] There is no materials");
        return;
    }
    const MapType map = CurrentMapType();
    const int32_t material1 = CurrentItem->GetMaterial1(map);
    const int32_t material2 = CurrentItem->GetMaterial2(map);
    // A recipe takes two materials, and 0 means there is none, so an item without a recipe on this
    // map stops here before any request is sent.
    if (material1 == 0 || material2 == 0)
    {
        QeLogger::Log("[OnClickMakeSelectItem] There is no materials");
        return;
    }
    // Taps during the panel's fade are dropped, so a book that is already closing does not start
    // another craft.
    if (IsFading())
    {
        QeLogger::Log("[OnClickMakeSelectItem] isFading - return");
        return;
    }
    // With a socket the request carries both materials and the wanted result, and the bag is not
    // touched here. Local crafting is reached just when there is no socket.
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
    {
        // The reply's handler closes the book.
        facade->MixMyItem(material1, material2, CurrentItem->code);
        return;
    }
    CraftLocally(material1, material2);
}

// Scripted play crafts on the device. The two materials are taken only when the result then
// fits into the bag, and only when both are held: otherwise nothing changes, so a refused craft
// never costs the player the materials.
void Ingame_MakeItem::CraftLocally(int32_t material1, int32_t material2)
{
    ScenarioPlayerContext* player = ScriptedPlayer();
    if (player == nullptr)
    {
        QeLogger::LogError("[Ingame_MakeItem.OnClickMakeSelectItem] no match socket and no scripted player");
        return;
    }
    // The result is looked up from the pair of materials rather than taken from CurrentItem. A row
    // with code 0 means the pair has no recipe.
    const ItemData& result = GameDB::TableOf(GameDB::item).Combine(material1, material2);
    if (result.code == 0)
    {
        QeLogger::LogError("[Ingame_MakeItem.OnClickMakeSelectItem] no recipe of {0} and {1}", material1, material2);
        return;
    }

    // What the bag would hold once the materials are gone, the worn ones taken first.
    std::vector<M::FieldItem> bag = player->inventory ? player->inventory->FieldItems : std::vector<M::FieldItem>{};
    // This and the bag above are copies, so every early return below leaves the player's real
    // items untouched.
    std::optional<M::Equipments> worn = player->equipments;
    for (const int32_t code : {material1, material2})
    {
        // RemoveItem must keep this order of worn first, then bag, or the real removal would
        // differ from this trial. If both materials are the same item, with one worn and one in
        // the bag, the first pass takes the worn one and the second finds the other in the bag.
        if (worn && worn->IsEquip(code))
        {
            const ItemData* row = Row(code);
            worn->RemoveEquipItem(row != nullptr ? row->itemTypeCode : 0);
            continue;
        }
        const auto entry = std::find_if(bag.begin(), bag.end(), [code](const M::FieldItem& held) { return held.item == code; });
        if (entry == bag.end())
        {
            QeLogger::LogWarning("[Ingame_MakeItem.OnClickMakeSelectItem] material {0} is not held", code);
            return;
        }
        // A last piece frees its place in the bag, while a larger stack just shrinks: 3 becomes 2
        // and keeps its place.
        if (entry->quantity < 2)
            bag.erase(entry);
        else
            --entry->quantity;
    }
    if (bag.size() > ScenarioPlayerContext::kBagLimit)
    {
        QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::ITEM_FULL);
        Vibration(LocalizationDB::Dynamic("인벤토리가 가득 찼어"));
        return;
    }

    // From here on the player's real items change, so all checks that can refuse the craft stand
    // above.
    RemoveItem(material1);
    RemoveItem(material2);
    M::FieldItem made;
    made.item = result.code;
    // One craft yields the item's starting bundle, which may be more than one piece.
    made.quantity = result.initialBundleQty;
    if (!player->AddItem(made))
        QeLogger::LogError("[Ingame_MakeItem.OnClickMakeSelectItem] the bag refused {0}", result.code);
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::ITEM_TAKEOFF);
    close();
    // Comes after AddItem, so that the crafted item can be found by its code when the inventory
    // strip is moved to it.
    if (InventoryRotate* strip = InventoryRotate::Instance())
        if (const Ingame_Basic* basic = Ingame_Basic::Instance())
            strip->SetInventoryPosition(basic->GetSelectItemNumber(result.code));
}

void Ingame_MakeItem::RemoveItem(int32_t code)
{
    ScenarioPlayerContext* player = ScriptedPlayer();
    if (player == nullptr)
        return;
    // A worn piece goes before one in the bag, matching the trial in CraftLocally.
    if (player->equipments && player->equipments->IsEquip(code))
    {
        // The change is made on a copy and handed to UpdateEquipments, so the player context takes
        // it in as one update instead of having its equipment edited directly.
        M::Equipments worn = *player->equipments;
        const ItemData* row = Row(code);
        worn.RemoveEquipItem(row != nullptr ? row->itemTypeCode : 0);
        player->UpdateEquipments(worn);
        return;
    }
    if (!player->SubItem(code))
        QeLogger::LogWarning("[Ingame_MakeItem.RemoveItem] {0} is not in the bag", code);
}

// ---- Target and team ----

void Ingame_MakeItem::SetNavigatorTargetButton(bool isTarget)
{
    // Grey marks the item as the current target. The sprite is tinted directly when the template
    // has no tween button there.
    if (TessTweenButton* button = targetButton.Get())
        button->GrayScale(isTarget, true);
    else if (engine::ui::UISprite* sprite = spriteBtnTarget.Get())
        sprite->SetGrey(isTarget);
    SetText(labelTarget, LocalizationDB::Dynamic(isTarget ? "현재 목표" : "목표 설정"));
}

void Ingame_MakeItem::OnClickSelectTarget()
{
    if (!CurrentItem)
    {
        QeLogger::LogError("[Ingame_MakeItem.OnClickSelectTarget] currentItem is null");
        return;
    }
    Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::Instance();
    if (navigator == nullptr)
        return;
    // Choosing the current target again changes nothing, and the book stays open; a new target
    // closes it through the backdrop.
    if (navigator->IsTarget(CurrentItem->code))
    {
        QeLogger::LogWarning("[Ingame_MakeItem.OnClickSelectTarget] is same traget");
        return;
    }
    navigator->OnClickTarget(CurrentItem->code);
    SetNavigatorTargetButton(true);
    if (Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance())
        backdrop->OnClickCloseCollider();
}

void Ingame_MakeItem::OnClickRequestTeamItem()
{
    QeLogger::Log("[Ingame_MakeItem.OnClickRequestTeamItem]");
    if (!CurrentItem)
    {
        QeLogger::LogError("[Ingame_MakeItem.OnClickRequestTeamItem] currentItem is null");
        return;
    }
    // Goes out just when there is a match socket; in scripted play the tap leaves nothing but the
    // log line.
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->SendTeamAlert(M::TeamAlertType::RequestItem, CurrentItem->code, std::string());
}

// ---- Texts and pictures ----

void Ingame_MakeItem::SetTitleText(const std::string& text)
{
    SetText(TitleLabel, text);
}

// Clears the rows, the search results, the tree nodes and the large icon. CurrentItem and the
// history are not touched here, but the nodes need a new setup before the tree can show items
// again.
void Ingame_MakeItem::OnClearTextureRf()
{
    for (HighRankInfo& row : HighRankInfoList)
        row.ClearItem();
    for (SearchItemInfo& row : SearchObjects)
        row.ClearItem();
    for (ItemSetObj& set : MiddleItemSet)
        set.ClearItem();
    for (ItemSetObj& set : BottomItemSet)
        set.ClearItem();
    make_item::DisposePicture(CurrentItemIcon.Get());
    TopItemSet.ClearItem();
}

// ---- What tests read ----

bool Ingame_MakeItem::p_returnEnabled() const
{
    // Reads the collider, which decides whether taps arrive, and not the grey tint.
    const engine::ui::UIBoxCollider* collider = returnBtnCol.Get();
    return collider != nullptr && collider->Enabled();
}

// Not just for tests: the tap on the make button in BindButtons asks this before crafting, so a
// change here changes play. A missing button counts as disabled.
bool Ingame_MakeItem::p_makeEnabled() const
{
    const TessTweenButton* button = makeButton.Get();
    return button != nullptr && button->isColliderEnabled();
}

std::string Ingame_MakeItem::p_title() const
{
    const engine::ui::UILabel* title = TitleLabel.Get();
    return title != nullptr ? title->Text() : std::string();
}

// A missing object, an object without a label and an empty label all read as an empty string, so
// p_shown is needed to tell whether the object is there and active.
std::string Ingame_MakeItem::p_label(const std::string& path) const
{
    const engine::SceneObject* owner = Owner();
    const engine::SceneObject* found = owner != nullptr ? owner->Find(path) : nullptr;
    const auto* label = found != nullptr ? found->GetComponent<engine::ui::UILabel>() : nullptr;
    return label != nullptr ? label->Text() : std::string();
}

// Reads the object's own flag, so a child that is switched on under a hidden parent still counts
// as shown.
bool Ingame_MakeItem::p_shown(const std::string& path) const
{
    const engine::SceneObject* owner = Owner();
    const engine::SceneObject* found = owner != nullptr ? owner->Find(path) : nullptr;
    return found != nullptr && found->ActiveSelf();
}

// The path starts below LineSet, as in "Top/Line_Left". A segment that cannot be found gives a
// default colour.
engine::Color Ingame_MakeItem::p_lineColor(const std::string& path) const
{
    const engine::SceneObject* tree = MakeTree.Get();
    const engine::SceneObject* found = tree != nullptr ? tree->Find("LineSet/" + path) : nullptr;
    const auto* sprite = found != nullptr ? found->GetComponent<engine::ui::UISprite>() : nullptr;
    return sprite != nullptr ? sprite->GetColor() : engine::Color();
}
