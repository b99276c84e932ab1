// The crafting book's two lists: the search face's category pages and the make face's list of
// what the shown item can be crafted into.
#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/GlobalConfig.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/KoreanParticles.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/items/Ingame_MakeItem.h"
#include "match/state/GameContext.h"
#include "ui/kit/ButtonProperty.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/kit/TessWrapContent.h"

#include <array>
#include <any>
#include <charconv>

namespace
{
// The order is shared: entry i belongs to searchParent_Btns[i], bound from BigType_01 to
// BigType_04, and setToggleBox opens it for the one-based number i + 1.
constexpr std::array<const char*, 4> kGroups{"SearchParent/Check_Weapon", "SearchParent/Check_Armor",
                                             "SearchParent/Check_Food", "SearchParent/Check_Miscellany"};
constexpr const char* kPageOn = "Ingame_Create_Search_Icon_Page_02";
constexpr const char* kPageOff = "Ingame_Create_Search_Icon_Page_01";

// A null root, a missing child and a missing component all end in an empty Ref, so binding
// survives a scene that lacks the object; users of the result test Get() first.
template <class T> engine::Ref<T> ComponentAt(engine::SceneObject* root, const std::string& path)
{
    engine::SceneObject* child = root != nullptr ? root->Find(path) : nullptr;
    return engine::Ref<T>(child != nullptr ? child->GetComponent<T>() : nullptr);
}

// Builds the scene's two-digit names: 3 gives "03" and 12 gives "12". It pads single digits
// without cutting longer numbers.
std::string TwoDigits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// A whole number, or 0 for anything else.
int ParseNumber(std::string_view text)
{
    int value = 0;
    // from_chars stops at the first character that is not part of the number, so the end check is
    // what turns "12a" into 0 instead of 12. An overflowing number sets the error and gives 0 as
    // well. Callers cannot tell a real "0" from bad text.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Outside a match there is no Ingame instance, and the item queries then run with MapType::NONE.
MapType MatchMap()
{
    return Ingame::inst != nullptr ? Ingame::inst->game().GetMapType() : MapType::NONE;
}

// Does nothing for a null object or one without a TessTweenButton, so callers pass the result of
// Find unchecked.
void AddTap(engine::SceneObject* object, std::function<void()> action)
{
    if (object == nullptr)
        return;
    if (auto* button = object->GetComponent<TessTweenButton>())
        button->AddClickCallback(std::move(action));
}
} // namespace

// ---- Binding ----

void Ingame_MakeItem::BindSearchFace(engine::SceneObject* owner)
{
    // The owner must not be null, since it is dereferenced here without a test; children missing
    // below it are tolerated.
    for (int i = 0; i < 4; ++i)
    {
        const std::string path = "SearchParent/BigType_" + TwoDigits(i + 1);
        searchParent_Btns[static_cast<size_t>(i)] = ComponentAt<engine::ui::UISprite>(owner, path);
        engine::SceneObject* button = owner->Find(path);
        engine::Ref<ButtonProperty> property(button != nullptr ? button->GetComponent<ButtonProperty>() : nullptr);
        // The tap reads the ButtonProperty through a Ref at the moment of the tap, not a copy of
        // its number taken now. A property that has gone by then makes the tap do nothing.
        AddTap(button,
               [this, property]
               {
                   if (const ButtonProperty* tapped = property.Get())
                       SetupItemDetailType(*tapped);
               });
        ItemTypes[static_cast<size_t>(i)] = engine::Ref<engine::SceneObject>(owner->Find(kGroups[static_cast<size_t>(i)]));
        engine::SceneObject* group = ItemTypes[static_cast<size_t>(i)].Get();
        if (group == nullptr)
            continue;
        for (engine::SceneObject* type : group->Children())
        {
            auto* toggle = type->GetComponentInChildren<engine::ui::UIToggle>(true);
            if (toggle == nullptr)
                continue;
            engine::Ref<engine::SceneObject> typeChild(type);
            // A toggle reports going off as well as on. Both reach ToggleCheckBox, which drops the
            // off report, so moving from one type to another runs one query, not two. The
            // subscription is kept in _taps beside those of the other toggles.
            _taps.push_back(toggle->onChange.Add(
                [this, typeChild](bool value)
                {
                    // The name passed on is that of the group's direct child, because that name
                    // encodes the type; the toggle itself may sit deeper.
                    if (engine::SceneObject* changed = typeChild.Get())
                        SetCheckBox(changed, value);
                }));
        }
    }
    for (int i = 0; i < kSearchRows; ++i)
    {
        const std::string path = "SearchParent/SearchList/Grid/SearchItem_" + TwoDigits(i + 1);
        SearchObjects[static_cast<size_t>(i)] = SearchItemInfo(owner, path);
        engine::SceneObject* row = owner->Find(path);
        engine::Ref<ButtonProperty> property(row != nullptr ? row->GetComponent<ButtonProperty>() : nullptr);
        AddTap(row,
               [this, property]
               {
                   if (const ButtonProperty* tapped = property.Get())
                       OnClickSearchItem(*tapped);
               });
    }
    PageCircleGrid = engine::Ref<engine::SceneObject>(owner->Find("SearchParent/SearchList/Grid"));
    for (int i = 0; i < kPageMarkers; ++i)
    {
        const std::string path = "SearchParent/SearchList/Pages/Circle_" + TwoDigits(i + 1);
        Circle[static_cast<size_t>(i)] = engine::Ref<engine::SceneObject>(owner->Find(path));
        CircleObject[static_cast<size_t>(i)] = ComponentAt<engine::ui::UISprite>(owner, path);
    }
    SearchMaxPage = 1;
    SearchCurPage = 0;
    // Must follow the loop that fills searchParent_Btns. Index 0 matches the group that
    // SetSelectedCategory opens by default.
    SetButtonGray(0);
}

// Scene rows are numbered from 1 and the arrays from 0: HighRankItem_1 is HighRankItems[0] and
// HighRankInfoList[0]. The two arrays must stay parallel, as a row's position in the first selects
// its info in the second.
void Ingame_MakeItem::BindHighRank(engine::SceneObject* owner)
{
    HighRankLabel = ComponentAt<engine::ui::UILabel>(owner, "MakeParent/HighRank_Label");
    HighRankObject = engine::Ref<engine::SceneObject>(owner->Find("MakeParent/HighRank"));
    scrollhighRank = ComponentAt<engine::ui::UIScrollView>(owner, "MakeParent/HighRank");
    HighRankPanel = ComponentAt<engine::ui::UIPanel>(owner, "MakeParent/HighRank");
    HighRankContent = ComponentAt<TessWrapContent>(owner, "MakeParent/HighRank/Grid");
    NoHighRankLabel = engine::Ref<engine::SceneObject>(owner->Find("MakeParent/Label_NoHighRank"));
    for (int i = 0; i < MAX_COUNT; ++i)
    {
        engine::SceneObject* row = owner->Find("MakeParent/HighRank/Grid/HighRankItem_" + std::to_string(i + 1));
        HighRankItems[static_cast<size_t>(i)] = engine::Ref<engine::SceneObject>(row);
        HighRankInfoList[static_cast<size_t>(i)] = HighRankInfo(row);
        engine::Ref<ButtonProperty> property(row != nullptr ? row->GetComponent<ButtonProperty>() : nullptr);
        // Reading the property at tap time matters here: ShowHighRankList and HighRankContents
        // rewrite optionNumber as rows are reused, so the tap opens the item the row stands for
        // now.
        AddTap(row,
               [this, property]
               {
                   if (const ButtonProperty* tapped = property.Get())
                       OnClickHighRankItem(*tapped);
               });
    }
    if (TessWrapContent* content = HighRankContent.Get())
    {
        // The container hands over the index list's element: the item index of the row's place.
        content->SetUpdateItem(
            [this](engine::SceneObject* row, const std::any& item)
            {
                // any_cast needs the exact stored type, const int*, and gives null for anything
                // else, even int*. The test below therefore covers two cases: a foreign type and a
                // stored null pointer.
                const int* const* index = std::any_cast<const int*>(&item);
                if (index == nullptr || *index == nullptr)
                    return;
                // A row that is not among HighRankItems keeps -1, which HighRankContents refuses.
                int wrapIndex = -1;
                for (int i = 0; i < MAX_COUNT; ++i)
                    if (HighRankItems[static_cast<size_t>(i)].Get() == row)
                        wrapIndex = i;
                HighRankContents(row, wrapIndex, **index);
            });
    }
}

// ---- Categories ----

void Ingame_MakeItem::SetSelectedCategory()
{
    // Both types being NONE means nothing is selected yet, so blades and the first group become
    // the default. Otherwise the earlier selection stays and is just queried again, for the
    // present map.
    if (SelectType == ItemType::NONE && SelectWpType == QeE_WEAPON_TYPE::NONE)
    {
        SelectWpType = QeE_WEAPON_TYPE::BLADE;
        for (size_t i = 0; i < ItemTypes.size(); ++i)
            Show(ItemTypes[i], i == 0);
    }
    SearchResult = GameDB::TableOf(GameDB::item).FindItemsByTypes(MatchMap(), SelectType, SelectWpType);
    UpdateUI(SearchResult);
}

void Ingame_MakeItem::SetupItemDetailType(const ButtonProperty& property)
{
    const int n = property.optionNumber;
    QeLogger::Log("[SetupItemDetailType] {0}", n);
    // The button number counts from 1. setToggleBox takes it as it is, while SetButtonGray wants
    // the array index: button 2 opens kGroups[1] and leaves sprite 1 in colour.
    setToggleBox(n, false);
    SetButtonGray(n - 1);
}

void Ingame_MakeItem::setToggleBox(int selectedItemIdex, bool /*initToggle*/)
{
    for (int i = 0; i < 4; ++i)
    {
        engine::SceneObject* group = ItemTypes[static_cast<size_t>(i)].Get();
        if (group == nullptr)
            continue;
        const bool chosen = i == selectedItemIdex - 1;
        // A number outside 1 to 4 matches no group, so all of them are hidden and the current
        // selection stays.
        group->SetActive(chosen);
        if (!chosen)
            continue;
        // Every toggle of the chosen group is passed on with its value, and those that are off are
        // ignored. The one that is on thus restores its type and refreshes the list; if none is
        // on, the old search result remains.
        for (engine::SceneObject* type : group->Children())
        {
            const auto* toggle = type->GetComponentInChildren<engine::ui::UIToggle>(true);
            if (toggle == nullptr)
                continue;
            // The toggle sits under its type child, whose name says what it selects.
            const engine::SceneObject* holder = toggle->Owner()->Parent();
            ToggleCheckBox(holder != nullptr ? holder->Name() : std::string(), toggle->Value());
        }
    }
}

void Ingame_MakeItem::ToggleCheckBox(const std::string& _Name, bool _Value)
{
    // Without this return, a toggle going off would select the very type the player is leaving.
    if (!_Value)
        return;
    std::vector<std::string_view> parts;
    std::string_view rest = _Name;
    // Splits the name at underscores; the code uses the second part as the word and the third as
    // the number. A name of the form A_Weapon_3 gives "Weapon" and 3; the first part and any after
    // the third are ignored. The views point into _Name and are used within this call.
    for (size_t at = rest.find('_'); at != std::string_view::npos; at = rest.find('_'))
    {
        parts.push_back(rest.substr(0, at));
        rest.remove_prefix(at + 1);
    }
    parts.push_back(rest);
    const std::string_view word = parts.size() > 1 ? parts[1] : std::string_view();
    const int number = parts.size() > 2 ? ParseNumber(parts[2]) : 0;
    // Both are cleared first so that at most one of them is set for the query. An unknown word
    // leaves both at NONE, which SetSelectedCategory later takes as no selection.
    SelectType = ItemType::NONE;
    SelectWpType = QeE_WEAPON_TYPE::NONE;
    if (word == "Weapon")
    {
        // Traps are listed with the weapons but are an item type, so their number is tested before
        // the rest are cast to a weapon type. A weapon type sharing the value of ItemType::TRAP
        // could not be selected by such a name.
        if (number == static_cast<int>(ItemType::TRAP))
            SelectType = ItemType::TRAP;
        else
            SelectWpType = static_cast<QeE_WEAPON_TYPE>(number);
    }
    else if (word == "Armor" || word == "Food" || word == "Miscellany")
        SelectType = static_cast<ItemType>(number);
    SearchResult.clear();
    SearchResult = GameDB::TableOf(GameDB::item).FindItemsByTypes(MatchMap(), SelectType, SelectWpType);
    UpdateUI(SearchResult);
}

void Ingame_MakeItem::SetCheckBox(engine::SceneObject* _Selected, bool _Flag)
{
    if (_Selected != nullptr)
        ToggleCheckBox(_Selected->Name(), _Flag);
}

// Takes an array index, not a button number. The selected button keeps its colour and the others
// turn grey; an index outside 0 to 3 greys all four.
void Ingame_MakeItem::SetButtonGray(int select)
{
    for (int i = 0; i < 4; ++i)
    {
        engine::ui::UISprite* button = searchParent_Btns[static_cast<size_t>(i)].Get();
        if (button == nullptr)
            continue;
        // A tween button keeps its own look and would put a plain sprite change back.
        if (auto* tween = button->Owner()->GetComponent<TessTweenButton>())
            tween->GrayScale(i != select, true);
        else
            button->SetGrey(i != select);
    }
}

// ---- Pages ----

void Ingame_MakeItem::UpdateUI(const std::vector<const ItemData*>& list)
{
    // Rounds up: 12 items make 1 page, 25 make (25 + 11) / 12 = 3, and none make 0. Only the size
    // of the list is used here; the rows are filled from SearchResult, so callers must assign that
    // member first and pass the same list.
    SearchMaxPage = static_cast<int>((list.size() + kSearchRows - 1) / kSearchRows);
    for (int i = 0; i < kPageMarkers; ++i)
        Show(Circle[static_cast<size_t>(i)], i < SearchMaxPage);
    SearchCurPage = 0;
    UpdateSearchListPage(0);
}

void Ingame_MakeItem::UpdateSearchListPage(int page)
{
    page = std::max(page, 0);
    // Clamps the page at both ends: with 3 pages, -1 becomes 0 and 3 becomes 2. With no pages the
    // result is -1, which lights no marker and empties every row.
    SearchCurPage = page < SearchMaxPage ? page : SearchMaxPage - 1;
    for (int i = 0; i < kPageMarkers; ++i)
        if (engine::ui::UISprite* marker = CircleObject[static_cast<size_t>(i)].Get())
            marker->SetSpriteName(i == SearchCurPage ? kPageOn : kPageOff);
    for (int r = 0; r < kSearchRows; ++r)
    {
        const long index = static_cast<long>(SearchCurPage) * kSearchRows + r;
        // The page test is needed for the empty list: page -1 gives indices -12 to -1, which would
        // pass the size comparison and read before the start. With 25 items, page 2 gives row 0
        // item 24 and the other eleven rows null.
        const bool shown = SearchCurPage >= 0 && index < static_cast<long>(SearchResult.size());
        SearchObjects[static_cast<size_t>(r)].SetupInfo(shown ? SearchResult[static_cast<size_t>(index)] : nullptr);
    }
}

// Swipes turn pages only while the search face is fully shown.
void Ingame_MakeItem::SearchNextPage()
{
    const engine::TweenAlpha* face = SearchParentTween.Get();
    // While the face is fading its alpha is not 1 and the swipe is dropped. On the last page the
    // clamp in UpdateSearchListPage keeps the page where it is.
    if (face != nullptr && face->Value() == 1.0f)
        UpdateSearchListPage(SearchCurPage + 1);
}

void Ingame_MakeItem::SearchBeforePage()
{
    const engine::TweenAlpha* face = SearchParentTween.Get();
    if (face != nullptr && face->Value() == 1.0f)
        UpdateSearchListPage(SearchCurPage - 1);
}

void Ingame_MakeItem::OnClickSearchItem(const ButtonProperty& property)
{
    // Search rows carry numbers from 1, unlike the high-rank rows, whose optionNumber is the list
    // index itself.
    const int index = property.optionNumber - 1;
    if (index < 0 || index >= kSearchRows)
        return;
    const ItemData* item = SearchObjects[static_cast<size_t>(index)].GetItemData();
    if (item == nullptr)
    {
        QeLogger::LogError("[Ingame_MakeItem.OnClickSearchItem] ItemData is null / index = {0}", index);
        return;
    }
    // The calls that follow rebuild the book, so they get a copy that does not depend on what the
    // row points to.
    const ItemData chosen = *item;
    OnOpenItemTree(chosen);
}

void Ingame_MakeItem::OnOpenItemTree(const ItemData& item)
{
    // EnqueueItem takes no item and so works from what the book holds now. It must run before
    // SetupAllMakeInfo, which replaces that state and adds nothing to the history itself.
    EnqueueItem();
    SetupAllMakeInfo(item);
    SetActiveMakeOrSearch(false);
}

// ---- The high-rank list ----

void Ingame_MakeItem::SetupHighRankList(const ItemData* item)
{
    // Binding comes before the first use of the scene references. A null item then leaves the
    // previous list as it was.
    BindChildren();
    if (item == nullptr)
        return;
    // The particle depends on the last syllable of the item's name, so it is settled after the
    // name has been put into the text.
    if (engine::ui::UILabel* heading = HighRankLabel.Get())
        heading->SetText(
            engine::FixKoreanParticles(LocalizationDB::StringFormat("제작 : {0}(으)로 만들기", item->GetItemName())));

    // The current table's row: a kept copy's links may point into a table since replaced.
    ResultList.clear();
    const ItemData& row = GameDB::TableOf(GameDB::item).Find(item->code);
    // Find returns a reference and cannot signal a miss with null; comparing codes catches a row
    // that is not the one asked for, and the list then stays empty. Each result is copied, so
    // ResultList owns its items whatever happens to the table.
    if (row.code == item->code)
        for (const ItemData* result : row.GetSynthesizableItems())
            if (result != nullptr)
                ResultList.push_back(std::make_shared<const ItemData>(*result));

    // Hidden while the rows and the scroll position change; ShowHighRankList shows it again as its
    // last step.
    Show(HighRankObject, false);
    if (TessWrapContent* content = HighRankContent.Get())
        content->minIndex = 0;
    if (engine::ui::UIPanel* panel = HighRankPanel.Get())
    {
        // A spring still running from an earlier scroll would go on moving the panel after the
        // reset, so it is removed at once. Position and clip offset together make up the scroll
        // position and have to be reset together.
        if (engine::ui::SpringPanel* spring = panel->Owner()->GetComponent<engine::ui::SpringPanel>())
            engine::DestroyImmediate(spring);
        panel->Owner()->SetLocalPosition(GlobalConfig::posV3_HighRankItem);
        panel->SetClipOffset(GlobalConfig::offset_HighRankItem);
    }

    // Without the HUD, IsMakeableNow is not called and all results keep their table order.
    const bool hud = Ingame_Basic::Instance() != nullptr;
    std::vector<std::shared_ptr<const ItemData>> sorted;
    std::vector<std::shared_ptr<const ItemData>> rest;
    for (const std::shared_ptr<const ItemData>& result : ResultList)
    {
        const bool listed = std::any_of(sorted.begin(), sorted.end(),
                                        [&](const auto& taken) { return taken->code == result->code; }) ||
                            std::any_of(rest.begin(), rest.end(),
                                        [&](const auto& taken) { return taken->code == result->code; });
        // The first result with a given code wins. For results A, B, A, C where only C can be made
        // now, sorted holds C and rest holds A and B, so the list reads C, A, B.
        if (listed)
            continue;
        (hud && IsMakeableNow(*result) ? sorted : rest).push_back(result);
    }
    sorted.insert(sorted.end(), rest.begin(), rest.end());
    ShowHighRankList(std::move(sorted));
}

void Ingame_MakeItem::ShowHighRankList(std::vector<std::shared_ptr<const ItemData>> items)
{
    QeLogger::Log("[Ingame_MakeItem]  ShowHighRankList [HIGH RANK LIST COUNT] {0}", items.size());
    sortedSynthesizableItems = std::move(items);
    // Must change together with sortedSynthesizableItems, because HighRankContents and
    // UpdateHighRankItem check their index against this count before reading the vector.
    nMaxCount = static_cast<int>(sortedSynthesizableItems.size());
    TessWrapContent* content = HighRankContent.Get();
    if (content != nullptr)
    {
        // The container gets the indices 0 to n - 1, not the items; the callback set in
        // BindHighRank turns an index back into an item. The list and its count are already
        // replaced at this point, so a callback made from SetItemList would read the new items.
        auto indices = std::make_shared<std::vector<int>>();
        for (int i = 0; i < nMaxCount; ++i)
            indices->push_back(i);
        content->SetItemList(std::move(indices));
    }
    if (nMaxCount == 0)
    {
        Show(NoHighRankLabel, true);
        // An empty list gets 1 here, not the -1 that nMaxCount - 1 would give.
        if (content != nullptr)
            content->maxIndex = 1;
        for (const auto& row : HighRankItems)
            Show(row, false);
    }
    else
    {
        Show(NoHighRankLabel, false);
        for (int i = 0; i < MAX_COUNT; ++i)
        {
            // With 4 items, rows 0 to 3 are filled and two are hidden. With 9, all six rows show
            // items 0 to 5, and the others appear when the container asks for them through
            // HighRankContents.
            const bool shown = i < nMaxCount;
            Show(HighRankItems[static_cast<size_t>(i)], shown);
            if (!shown)
                continue;
            HighRankInfoList[static_cast<size_t>(i)].SetupName(i);
            HighRankInfoList[static_cast<size_t>(i)].SetupInfo(sortedSynthesizableItems[static_cast<size_t>(i)].get());
            if (engine::SceneObject* row = HighRankItems[static_cast<size_t>(i)].Get())
                if (auto* property = row->GetComponent<ButtonProperty>())
                    property->optionNumber = i;
        }
        if (content != nullptr)
            content->maxIndex = nMaxCount - 1;
    }
    Show(HighRankObject, true);
}

void Ingame_MakeItem::HighRankContents(engine::SceneObject* go, int wrapIndex, int realIndex)
{
    if (realIndex < 0 || wrapIndex < 0 || wrapIndex >= MAX_COUNT)
        return;
    HighRankInfo& row = HighRankInfoList[static_cast<size_t>(wrapIndex)];
    row.SetupName(realIndex);
    if (go != nullptr)
        if (auto* property = go->GetComponent<ButtonProperty>())
            property->optionNumber = realIndex;
    // Past the end the row keeps its old contents but already carries the new index. A tap on it
    // is then turned away by the range check in UpdateHighRankItem.
    if (realIndex < nMaxCount)
        row.SetupInfo(sortedSynthesizableItems[static_cast<size_t>(realIndex)].get());
}

void Ingame_MakeItem::OnClickHighRankItem(const ButtonProperty& property)
{
    // Cleared before the index is checked, so even a tap that opens nothing drops it.
    UiSelectItem.reset();
    UpdateHighRankItem(property.optionNumber);
}

void Ingame_MakeItem::UpdateHighRankItem(int index)
{
    if (index < 0 || index >= nMaxCount)
        return;
    // RootAt takes its shared pointer by value, and that copy keeps the item alive while the lists
    // are rebuilt; replacing sortedSynthesizableItems would otherwise release it in the middle of
    // the call.
    RootAt(sortedSynthesizableItems[static_cast<size_t>(index)]);
}

// Switches the scroll view alone; the rows, their contents and the scroll position are not touched
// here.
void Ingame_MakeItem::ScrollActive(bool isActiveOn)
{
    if (engine::ui::UIScrollView* scroll = scrollhighRank.Get())
        scroll->SetEnabled(isActiveOn);
}
