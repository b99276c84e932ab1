/*
 * Builds the graphs that the cursor walks on the match panels. An InitNodes finds its panel
 * through PanelObject, makes nodes over the panel or elements below it, hands them to Own, tags
 * some by name and joins them with LinkNode. A missing panel is passed on as a null object rather
 * than stopping the build, so the links are still made between nodes that exist. Callbacks given
 * to category, page and list nodes look up the live panel when they run, not when the graph is
 * built. Nodes must be owned and tagged before they are linked, as the mini-map's two passes show.
 */
#include "match/hud/MatchCursorControllers.h"

#include "engine/runtime/SceneObject.h"
#include "input/CursorNode.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_CharInfo.h"
#include "match/hud/Ingame_Choices.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/hud/Ingame_Rest.h"
#include "match/hud/InventoryRotate.h"
#include "match/items/Ingame_Corpse.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_MakeItem.h"
#include "match/items/Ingame_RememberBox.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "match/items/NavigatorTargetList.h"
#include "ui/kit/ButtonProperty.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using M = CursorMover;

// A given root wins and the panel's instance is then not consulted; with neither, the result is
// null and callers build their nodes over it.
template <class Panel> engine::SceneObject* PanelObject(engine::SceneObject* root)
{
    if (root != nullptr)
        return root;
    Panel* panel = Panel::Instance();
    return panel != nullptr ? panel->Owner() : nullptr;
}

// Passes a null root through as null, so callers can build a whole set of nodes without checking
// the panel first.
engine::SceneObject* Under(engine::SceneObject* root, const std::string& path)
{
    return root != nullptr ? root->Find(path) : nullptr;
}

// Pads to the element names' two places: 3 gives "03" and 12 gives "12".
std::string TwoDigits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Every direction of `from` leads to `to`.
void LinkAll(CursorNode* from, CursorNode* to)
{
    for (M mover : {M::UP, M::DOWN, M::LEFT, M::RIGHT})
        from->LinkNode(mover, to);
}

// The category row's opening: the crafting book shows the category when it is open, else the
// navigator's target list takes the press.
void OpenCategory(engine::SceneObject* category)
{
    // A null category and one without a ButtonProperty end the same way: the press is dropped.
    const ButtonProperty* property = category != nullptr ? category->GetComponent<ButtonProperty>() : nullptr;
    if (property == nullptr)
        return;
    // The open book takes the press alone; without the return below, the navigator's list would
    // hear it too. A book that exists but is closed falls through to the navigator.
    if (Ingame_MakeItem* book = Ingame_MakeItem::Instance(); book != nullptr && book->IsOpened())
    {
        book->SetupItemDetailType(*property);
        return;
    }
    if (Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::Instance())
        if (NavigatorTargetList* list = navigator->p_targetSelectList())
            list->OnClickItemType(property);
}

// One category's toggles, described by path pieces that the builders join into full element paths.
struct SubCategories
{
    // Ends with a slash, because the toggle's name is appended straight after it.
    const char* folder;
    // Kept in the order in which the toggles are handed to AddCategory, which is not the order of
    // their numbers.
    std::vector<const char*> toggles;
};

} // namespace

// A single node with no links, so this graph offers no direction to move in.
void BattleCursorContorller::InitNodes()
{
    defaultNode = Own(std::make_unique<CursorNode>(PanelObject<Ingame_Basic>(p_root())));
    defaultNode->invisibleCursor = true;
}

void CharacterCursorController::InitNodes()
{
    engine::SceneObject* panel = PanelObject<Ingame_CharInfo>(p_root());
    defaultNode = Own(std::make_unique<CursorNode>(panel));
    defaultNode->invisibleCursor = true;
    SetTag("defaultNode", defaultNode);
    static constexpr std::array<const char*, 6> kTags = {"weapon", "arm", "trinket", "head", "cloth", "leg"};
    std::array<CursorNode*, 6> slot{};
    for (size_t index = 0; index < slot.size(); ++index)
    {
        // Element names count from 1 while the array counts from 0: slot 0, "weapon", is Equip_1
        // and slot 3, "head", is Equip_4.
        slot[index] =
            Own(std::make_unique<CursorNode>(Under(panel, "Info/Equip_" + std::to_string(index + 1))));
        SetTag(kTags[index], slot[index]);
    }
    // Covers the whole "Info" element, not a slot. No link made here leads to or from it, so its
    // tag is the way to ask for it.
    CursorNode* info = Own(std::make_unique<CursorNode>(Under(panel, "Info")));
    info->invisibleCursor = true;
    SetTag("itemPopup", info);

    // Three directions enter at the first slot; LEFT gets no link from the resting node.
    defaultNode->LinkNode(M::UP, slot[0]);
    defaultNode->LinkNode(M::DOWN, slot[0]);
    defaultNode->LinkNode(M::RIGHT, slot[0]);
    // Two columns of three: 1-3 left, 4-6 right.
    for (int row = 0; row < 3; ++row)
    {
        // Row 0 pairs slots 0 and 3, row 2 pairs slots 2 and 5.
        CursorNode* left = slot[static_cast<size_t>(row)];
        CursorNode* right = slot[static_cast<size_t>(row + 3)];
        // The top row has no UP link. The right column starts at slot 3, so the one above is row +
        // 3 - 1: for row 1 that is slot 3.
        if (row > 0)
        {
            left->LinkNode(M::UP, slot[static_cast<size_t>(row - 1)]);
            right->LinkNode(M::UP, slot[static_cast<size_t>(row + 2)]);
        }
        // The bottom row has no DOWN link. On the right the one below is row + 3 + 1: for row 1
        // that is slot 5, the last.
        if (row < 2)
        {
            left->LinkNode(M::DOWN, slot[static_cast<size_t>(row + 1)]);
            right->LinkNode(M::DOWN, slot[static_cast<size_t>(row + 4)]);
        }
        left->LinkNode(M::RIGHT, right);
        right->LinkNode(M::LEFT, left);
    }
}

void CorpseCursorController::InitNodes()
{
    engine::SceneObject* panel = PanelObject<Ingame_Corpse>(p_root());
    defaultNode = Own(std::make_unique<CursorNode>(panel));
    // One entry more than there are slots, so that an index equals the number in the element's
    // name. Entry 0 stays null and must never be linked; the bounds below keep it out.
    std::array<CursorNode*, 13> slot{};
    for (int n = 1; n <= 12; ++n)
        slot[static_cast<size_t>(n)] =
            Own(std::make_unique<CursorNode>(Under(panel, "ItemParent/Inven_" + TwoDigits(n))));
    SetTag("inven1", slot[1]);
    // Any direction from the resting node enters the grid at its first slot.
    LinkAll(defaultNode, slot[1]);
    for (int n = 1; n <= 12; ++n)
    {
        CursorNode* node = slot[static_cast<size_t>(n)];
        // A row is three slots, so 5 goes up to 2, while 2 would give -1 and gets no link.
        if (n - 3 >= 1)
            node->LinkNode(M::UP, slot[static_cast<size_t>(n - 3)]);
        // 9 goes down to 12; 10 would give 13, past the end of the array.
        if (n + 3 <= 12)
            node->LinkNode(M::DOWN, slot[static_cast<size_t>(n + 3)]);
        // Numbers count from 1, hence the subtraction: 4 is column 0 and 6 is column 2. The column
        // tests stop 4 from going left to 3 and 6 from going right to 7, which sit in other rows.
        const int column = (n - 1) % 3;
        if (column > 0)
            node->LinkNode(M::LEFT, slot[static_cast<size_t>(n - 1)]);
        if (column < 2)
            node->LinkNode(M::RIGHT, slot[static_cast<size_t>(n + 1)]);
    }
}

// One hidden node without links or tags; the resting node is the whole graph.
void HackingCursorController::InitNodes()
{
    defaultNode = Own(std::make_unique<CursorNode>(PanelObject<Ingame_Choices>(p_root())));
    defaultNode->invisibleCursor = true;
}

void IdleCursorController::InitNodes()
{
    // The resting node is made only when the panel is found; otherwise defaultNode stays null and
    // GetDefaultNode returns null.
    if (engine::SceneObject* panel = PanelObject<Ingame_Basic>(p_root()))
    {
        defaultNode = Own(std::make_unique<CursorNode>(panel));
        defaultNode->invisibleCursor = true;
    }
    // Null is passed on purpose in place of p_root(): a given root stands for the main panel, so
    // the strip has to come from its own instance. The node is tagged but not linked to the
    // resting node.
    if (engine::SceneObject* strip = PanelObject<InventoryRotate>(nullptr))
        SetTag("inven", Own(std::make_unique<InventoryCursorNode>(strip)));
}

namespace
{

// The category row and the paged grid that the crafting book's search and the navigator share.
struct CategoryPage
{
    CategoryCursorNode* category = nullptr;
    PageCursorNode* page = nullptr;
};

} // namespace

// Two linked stops, the category row and the page below it; moves among toggles or cells are left
// to those node types, which get their elements as lists.
void ItemDicCursorController::InitNodes()
{
    engine::SceneObject* book = PanelObject<Ingame_MakeItem>(p_root());
    defaultNode = Own(std::make_unique<CursorNode>(book));
    auto* category = Own(std::make_unique<CategoryCursorNode>(Under(book, "SearchParent"), OpenCategory));
    // The order matters: the position in this array picks the category button, so weapons go with
    // BigType_01 and miscellany with BigType_04.
    const std::array<SubCategories, 4> subs = {{
        {"SearchParent/Check_Weapon/",
         {"Check_Weapon_01", "Check_Weapon_06", "Check_Weapon_04", "Check_Weapon_08", "Check_Weapon_05",
          "Check_Weapon_02", "Check_Weapon_07", "Check_Weapon_12"}},
        {"SearchParent/Check_Armor/",
         {"Check_Armor_02", "Check_Armor_03", "Check_Armor_01", "Check_Armor_04", "Check_Armor_05"}},
        {"SearchParent/Check_Food/", {"Check_Food_06", "Check_Food_07"}},
        {"SearchParent/Check_Miscellany/",
         {"Check_Miscellany_09", "Check_Miscellany_14", "Check_Miscellany_13"}},
    }};
    for (size_t index = 0; index < subs.size(); ++index)
    {
        std::vector<engine::SceneObject*> toggles;
        // Gives paths such as "SearchParent/Check_Food/Check_Food_06/Collider".
        for (const char* toggle : subs[index].toggles)
            toggles.push_back(Under(book, std::string(subs[index].folder) + toggle + "/Collider"));
        // The list is moved away here; it is declared inside the loop, so the next category starts
        // with an empty one.
        category->AddCategory(Under(book, "SearchParent/BigType_" + TwoDigits(static_cast<int>(index) + 1)),
                              std::move(toggles));
    }
    std::vector<engine::SceneObject*> cells;
    // A null result from Under is still pushed, so the cells after it keep their positions.
    for (int n = 1; n <= 12; ++n)
        cells.push_back(Under(book, "SearchParent/SearchList/Grid/SearchItem_" + TwoDigits(n)));
    // The first callback turns a page back, the second a page on. They ask for the instance at
    // each call and capture nothing, so no pointer to the book is held by the callbacks.
    auto* page = Own(std::make_unique<PageCursorNode>(
        Under(book, "SearchParent/SearchList/Grid"), std::move(cells),
        []
        {
            if (Ingame_MakeItem* shown = Ingame_MakeItem::Instance())
                shown->SearchBeforePage();
        },
        []
        {
            if (Ingame_MakeItem* shown = Ingame_MakeItem::Instance())
                shown->SearchNextPage();
        }));
    SetTag("category", category);
    // The page and the row lead to each other, and the resting node enters at the row by DOWN or
    // RIGHT only.
    page->LinkNode(M::UP, category);
    category->LinkNode(M::DOWN, page);
    defaultNode->LinkNode(M::DOWN, category);
    defaultNode->LinkNode(M::RIGHT, category);
}

// Same shape as the crafting book's search, with differences to keep in mind when copying paths:
// the resting node is hidden, the category node sits on the navigator itself, and toggle names
// carry no leading zero.
void NavigatorCursorController::InitNodes()
{
    engine::SceneObject* navigator = PanelObject<Ingame_TreeNavigator>(p_root());
    defaultNode = Own(std::make_unique<CursorNode>(navigator));
    defaultNode->invisibleCursor = true;
    auto* category = Own(std::make_unique<CategoryCursorNode>(navigator, OpenCategory));
    // Shared start of the element paths below; it ends with a slash, as the pieces are simply
    // appended.
    const std::string base = "select/Dictionary/items/";
    // Position picks the button again: index 0 goes with btnItemType_01, index 3 with
    // btnItemType_04.
    const std::array<SubCategories, 4> subs = {{
        {"check_itemSubType/check_weapon/",
         {"Check_Weapon_1", "Check_Weapon_6", "Check_Weapon_4", "Check_Weapon_8", "Check_Weapon_5",
          "Check_Weapon_2", "Check_Weapon_7", "Check_Weapon_12"}},
        {"check_itemSubType/check_armor/",
         {"Check_Armor_2", "Check_Armor_3", "Check_Armor_1", "Check_Armor_4", "Check_Armor_5"}},
        {"check_itemSubType/check_food/", {"Check_Food_6", "Check_Food_7"}},
        {"check_itemSubType/check_miscellany/",
         {"Check_Miscellany_9", "Check_Miscellany_14", "Check_Miscellany_13"}},
    }};
    for (size_t index = 0; index < subs.size(); ++index)
    {
        std::vector<engine::SceneObject*> toggles;
        // For the first food toggle this gives
        // "select/Dictionary/items/check_itemSubType/check_food/Check_Food_6/Collider".
        for (const char* toggle : subs[index].toggles)
            toggles.push_back(Under(navigator, base + subs[index].folder + toggle + "/Collider"));
        category->AddCategory(
            Under(navigator, base + "btns_itemType/btnItemType_" + TwoDigits(static_cast<int>(index) + 1)),
            std::move(toggles));
    }
    std::vector<engine::SceneObject*> cells;
    // Cell names are padded to two places here, unlike the toggle names above.
    for (int n = 1; n <= 8; ++n)
        cells.push_back(Under(navigator, base + "list/grid/SearchItem_" + TwoDigits(n)));
    // Finds the target list afresh at each call, null when the navigator or its list is absent. It
    // captures nothing, so both page callbacks can hold a copy beyond this method.
    const auto list = []() -> NavigatorTargetList*
    {
        Ingame_TreeNavigator* shown = Ingame_TreeNavigator::Instance();
        return shown != nullptr ? shown->p_targetSelectList() : nullptr;
    };
    auto* page = Own(std::make_unique<PageCursorNode>(
        Under(navigator, base + "list/grid"), std::move(cells),
        [list]
        {
            if (NavigatorTargetList* shown = list())
                shown->SearchBeforePage();
        },
        [list]
        {
            if (NavigatorTargetList* shown = list())
                shown->SearchNextPage();
        }));
    SetTag("category", category);
    page->LinkNode(M::UP, category);
    category->LinkNode(M::DOWN, page);
    defaultNode->LinkNode(M::DOWN, category);
    defaultNode->LinkNode(M::RIGHT, category);
}

void ItemPopupCursorController::InitNodes()
{
    engine::SceneObject* popup = PanelObject<Ingame_ItemPopup>(p_root());
    defaultNode = Own(std::make_unique<CursorNode>(popup));
    defaultNode->invisibleCursor = true;
    // A second resting node over the same object. The two differ in their links: only this one
    // leads to the take buttons.
    defaultNodeFindMultiItem = Own(std::make_unique<CursorNode>(popup));
    defaultNodeFindMultiItem->invisibleCursor = true;
    SetTag("singleItem", defaultNode);
    SetTag("multiItem", defaultNodeFindMultiItem);
    std::array<CursorNode*, 3> take{};
    // Frame 1 becomes take[0], with the path "ItemFrame_01/Info/Btn_Get".
    for (int n = 1; n <= 3; ++n)
        take[static_cast<size_t>(n - 1)] =
            Own(std::make_unique<CursorNode>(Under(popup, "ItemFrame_" + TwoDigits(n) + "/Info/Btn_Get")));
    SetTag("firstSlot", take[0]);
    // The single-item node gets no such links, so directions from it lead nowhere.
    LinkAll(defaultNodeFindMultiItem, take[0]);
    for (size_t index = 0; index < take.size(); ++index)
    {
        // The row does not wrap: the last button has no RIGHT link and the first no LEFT link.
        if (index + 1 < take.size())
            take[index]->LinkNode(M::RIGHT, take[index + 1]);
        if (index > 0)
            take[index]->LinkNode(M::LEFT, take[index - 1]);
    }
}

// The choice is made at each call from the popup's current type, so it can change without a
// rebuild. It asks the popup's instance even if the controller was built from a given object; with
// no instance it falls back to the single-item node.
CursorNode* ItemPopupCursorController::GetDefaultNode()
{
    const Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance();
    if (popup != nullptr && popup->GetItemPopupType() == Ingame_ItemPopup::PopupType::FindMultipleItem)
        return defaultNodeFindMultiItem;
    return defaultNode;
}

void MakeItemCursorController::InitNodes()
{
    engine::SceneObject* book = PanelObject<Ingame_MakeItem>(p_root());
    // Captures by reference, which is fine only because it is used inside this method and not
    // stored.
    const auto node = [&](const std::string& path)
    { return Own(std::make_unique<SpecificCursorNode>(Under(book, path))); };
    defaultNode = Own(std::make_unique<SpecificCursorNode>(book));
    defaultNode->invisibleCursor = true;
    // The callback reports the current length of the list each time it is asked, since recipes
    // shown later can change it; it gives 0 while there is no book.
    auto* list = Own(std::make_unique<HighRankCursorNode>(
        book,
        []
        {
            const Ingame_MakeItem* shown = Ingame_MakeItem::Instance();
            return shown != nullptr ? static_cast<int>(shown->p_highRankItems().size()) : 0;
        }));
    SetTag("hiRankList", list);
    CursorNode* search = node("MakeParent/SearchBtn");
    CursorNode* back = node("MakeParent/Return");
    CursorNode* top = node("MakeParent/MakeTree/Top_ItemSet");
    CursorNode* middle1 = node("MakeParent/MakeTree/Middle_ItemSet_1");
    CursorNode* middle2 = node("MakeParent/MakeTree/Middle_ItemSet_2");
    std::array<CursorNode*, 4> bottom{};
    std::array<CursorNode*, 4> more{};
    for (int n = 1; n <= 4; ++n)
    {
        // The two rows are named differently: "Bottom_ItemSet_1" has no padding, "More_01" has.
        bottom[static_cast<size_t>(n - 1)] = node("MakeParent/MakeTree/Bottom_ItemSet_" + std::to_string(n));
        more[static_cast<size_t>(n - 1)] = node("MakeParent/MakeTree/More/More_" + TwoDigits(n));
    }
    defaultNode->LinkNode(M::UP, list);
    defaultNode->LinkNode(M::RIGHT, top);
    defaultNode->LinkNode(M::DOWN, middle1);
    // UP from the search button, the return button or the top item reaches the list, but DOWN from
    // the list always lands on the top item, so the way back may differ.
    list->LinkNode(M::DOWN, top);
    search->LinkNode(M::UP, list);
    search->LinkNode(M::DOWN, middle2);
    search->LinkNode(M::LEFT, top);
    search->LinkNode(M::RIGHT, back);
    back->LinkNode(M::UP, list);
    back->LinkNode(M::DOWN, middle2);
    back->LinkNode(M::LEFT, search);
    top->LinkNode(M::UP, list);
    // The top item goes down to the left middle item only; the right one is reached sideways from
    // it or down from the two buttons.
    top->LinkNode(M::DOWN, middle1);
    top->LinkNode(M::RIGHT, search);
    middle1->LinkNode(M::UP, top);
    // Each middle item goes down to the left one of its own pair: bottom[0] here, bottom[2] for
    // middle2.
    middle1->LinkNode(M::DOWN, bottom[0]);
    middle1->LinkNode(M::RIGHT, middle2);
    middle2->LinkNode(M::UP, top);
    middle2->LinkNode(M::DOWN, bottom[2]);
    middle2->LinkNode(M::LEFT, middle1);
    for (size_t index = 0; index < 4; ++index)
    {
        // Bottom items 0 and 1 go up to middle1, 2 and 3 to middle2.
        bottom[index]->LinkNode(M::UP, index < 2 ? middle1 : middle2);
        // Each "More" element hangs straight below the bottom item with the same index.
        bottom[index]->LinkNode(M::DOWN, more[index]);
        more[index]->LinkNode(M::UP, bottom[index]);
        // Sideways links run across both pairs, so bottom[1] and bottom[2] are joined although
        // their parents differ. The ends do not wrap.
        if (index > 0)
        {
            bottom[index]->LinkNode(M::LEFT, bottom[index - 1]);
            more[index]->LinkNode(M::LEFT, more[index - 1]);
        }
        if (index < 3)
        {
            bottom[index]->LinkNode(M::RIGHT, bottom[index + 1]);
            more[index]->LinkNode(M::RIGHT, more[index + 1]);
        }
    }
}

void MiniMapCursorController::InitNodes()
{
    engine::SceneObject* map = PanelObject<Ingame_MiniMap>(p_root());
    defaultNode = Own(std::make_unique<CursorNode>(map));
    defaultNode->invisibleCursor = true;
    struct Area
    {
        const char* tag;
        // Number of the child under "Map/"; it need not be unique, as two tags may share one
        // element.
        int element;
        std::vector<const char*> neighbours;
    };
    // From A1 to F8 each pair is listed on both sides, for example A1 names C1 and C1 names A1.
    // Keep both lists in step when changing one.
    const std::vector<Area> areas = {
        {"A1", 1, {"A3", "B2", "C1"}},
        {"A3", 2, {"A1", "B2", "B3", "A4"}},
        {"A4", 3, {"A3", "B3", "B8", "B5"}},
        {"B2", 4, {"A1", "A3", "B3", "C2", "C1"}},
        {"B3", 5, {"B2", "A3", "A4", "B5", "C4", "D3", "C2"}},
        {"B5", 6, {"A4", "B3", "C4", "C6", "B8"}},
        {"B6", 7, {"B8", "C7"}},
        {"B8", 8, {"A4", "B5", "C6", "C7", "B6"}},
        {"C1", 9, {"A1", "B2", "C2", "D1"}},
        {"C2", 10, {"B2", "B3", "C1", "D1", "E2", "E3", "D3"}},
        {"C4", 11, {"B3", "B5", "D5", "C6", "D3"}},
        {"C6", 12, {"B5", "B8", "C4", "C7", "D5", "E5", "E7"}},
        {"C7", 13, {"B8", "B6", "C6", "E7", "F8"}},
        {"D1", 14, {"C1", "C2", "E2"}},
        {"D3", 15, {"B3", "C2", "C4", "E3", "D5", "F4"}},
        {"D5", 16, {"C4", "C6", "D3", "E5", "F4"}},
        {"E2", 17, {"D1", "C2", "E3"}},
        {"E3", 18, {"C2", "D3", "E2", "F4"}},
        {"E5", 19, {"C6", "D5", "E7", "F4"}},
        {"E7", 20, {"C6", "C7", "E5", "F8"}},
        {"F4", 21, {"E3", "D3", "D5", "E5"}},
        {"F8", 22, {"C7", "E7"}},
        // Shares C4's element and neighbours; nothing links to it.
        {"S1", 11, {"B3", "B5", "D5", "C6", "D3"}},
    };
    // All areas are tagged before any is linked, because lists name areas further down: A1 names
    // A3, whose node would not exist yet in a single pass.
    for (const Area& area : areas)
        SetTag(area.tag,
               Own(std::make_unique<CursorNode>(Under(map, "Map/" + std::to_string(area.element)))));
    for (const Area& area : areas)
    {
        CursorNode* node = GetCursorNode(area.tag);
        // No direction is given, unlike in the other panels. The names must match tags set in the
        // pass above.
        for (const char* neighbour : area.neighbours)
            node->LinkNode(GetCursorNode(neighbour));
    }
}

void RememberCursorController::InitNodes()
{
    engine::SceneObject* panel = PanelObject<Ingame_RememberBox>(p_root());
    defaultNode = Own(std::make_unique<CursorNode>(panel));
    defaultNode->invisibleCursor = true;
    std::array<CursorNode*, 4> box{};
    for (int n = 1; n <= 4; ++n)
        box[static_cast<size_t>(n - 1)] =
            Own(std::make_unique<CursorNode>(Under(panel, "Remember_Box_Grid/Box_" + TwoDigits(n) + "/BG")));
    SetTag("box1", box[0]);
    // Whichever way the stick goes first, it lands on the first box.
    LinkAll(defaultNode, box[0]);
    for (size_t index = 0; index < box.size(); ++index)
    {
        // Neighbours are joined both ways and the row stops at its ends: box 4 has no RIGHT link,
        // box 1 no LEFT link.
        if (index + 1 < box.size())
            box[index]->LinkNode(M::RIGHT, box[index + 1]);
        if (index > 0)
            box[index]->LinkNode(M::LEFT, box[index - 1]);
    }
}

// A lone node like the battle cursor's, but its invisibleCursor flag is left as constructed.
void RestCursurController::InitNodes()
{
    defaultNode = Own(std::make_unique<CursorNode>(PanelObject<Ingame_Rest>(p_root())));
}
