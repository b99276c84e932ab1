/*
 * Lists item stats in a small set of reusable rows that a wrapping list refills while scrolling.
 * Bind collects the scroll view, the wrapping list and the rows once. UpdateStat sorts and copies
 * the stats, fills the first rows directly and, for two or more stats, gives the wrapping list an
 * index range and a callback for later fills. Both paths write a row through SetStat, and the
 * callback reads the copy in _stats, which must match the range last set.
 */
#include "match/hud/Ingame_CharInfo_Stat.h"

#include "core/QeLogger.h"
#include "data/lookups/ItemBaseStatLookups.h"
#include "data/tables/ItemDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWrapContent.h"
#include "match/items/Item_PropertyItem.h"

#include <algorithm>

namespace
{
constexpr int kRowSize = 28;
} // namespace

void Ingame_CharInfo_Stat::Awake()
{
    Bind();
}

void Ingame_CharInfo_Stat::Bind()
{
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* scroll = Owner()->Find("Scroll");
    if (scroll != nullptr)
        scrollView = engine::Ref<engine::ui::UIScrollView>(scroll->GetComponent<engine::ui::UIScrollView>());
    engine::SceneObject* grid = Owner()->Find("Scroll/Grid");
    if (grid != nullptr)
    {
        wrapContent = engine::Ref<engine::ui::UIWrapContent>(grid->GetComponent<engine::ui::UIWrapContent>());
        // Child order decides which row shows which stat at first: items[0] gets stat 0. Children
        // without an Item_PropertyItem are passed over.
        for (engine::SceneObject* row : grid->Children())
            if (row->GetComponent<Item_PropertyItem>() != nullptr)
                items.emplace_back(row);
    }
    // An incomplete layout is reported but not fatal; the methods below test each reference before
    // using it.
    if (!scrollView || !wrapContent || items.empty())
        QeLogger::LogWarning("[Ingame_CharInfo_Stat] the layout lacks the scroll view, its wrapping list or its rows");
}

void Ingame_CharInfo_Stat::Reset()
{
    Bind();
    for (const auto& ref : items)
        if (engine::SceneObject* row = ref.Get())
        {
            row->SetActive(true);
            if (auto* property = row->GetComponent<Item_PropertyItem>())
                property->UpdateLabel({}, {});
        }
}

void Ingame_CharInfo_Stat::UpdateStat(std::vector<ItemBaseStat>* stats)
{
    Bind();
    engine::ui::UIWrapContent* wrap = wrapContent.Get();
    if (stats == nullptr || stats->empty())
    {
        // An empty _stats also makes the fill callback return early, so a late call from the
        // wrapping list cannot index into nothing.
        _stats.clear();
        if (wrap != nullptr)
        {
            wrap->minIndex = -1;
            wrap->maxIndex = 0;
        }
        for (const auto& ref : items)
            if (engine::SceneObject* row = ref.Get())
                row->SetActive(false);
        return;
    }
    // The caller's own vector is reordered. A stable sort keeps stats of equal ability in their
    // given order: abilities 5, 2, 5 become 2, 5, 5 with the first 5 still ahead of the second.
    std::stable_sort(stats->begin(), stats->end(), [](const ItemBaseStat& a, const ItemBaseStat& b)
                     { return static_cast<int32_t>(a.baseAbility) < static_cast<int32_t>(b.baseAbility); });
    _stats = *stats;
    const int count = static_cast<int>(_stats.size());
    // With 8 rows and 5 stats, rows 0 to 4 are filled and rows 5 to 7 hidden.
    for (size_t i = 0; i < items.size(); ++i)
    {
        engine::SceneObject* row = items[i].Get();
        if (row == nullptr)
            continue;
        const bool used = static_cast<int>(i) < count;
        row->SetActive(used);
        if (used)
            SetStat(row, _stats[i]);
    }
    engine::ui::UIScrollView* scroll = scrollView.Get();
    // A single stat has nothing to scroll to, so the scroll view is switched off for it.
    if (count > 1)
    {
        if (scroll != nullptr)
            scroll->SetEnabled(true);
        if (wrap != nullptr)
        {
            wrap->itemSize = kRowSize;
            // Five stats give the range -4 to 0, one real index per stat.
            wrap->minIndex = 1 - count;
            wrap->maxIndex = 0;
            engine::Ref<Ingame_CharInfo_Stat> self(this);
            // The list runs downwards from stat 0: real index p (0, -1, -2 ...) shows stat -p.
            wrap->onInitializeItem = [self](engine::SceneObject* row, int, int realIndex)
            {
                Ingame_CharInfo_Stat* list = self.Get();
                if (list == nullptr || list->_stats.empty())
                    return;
                const int size = static_cast<int>(list->_stats.size());
                // A row laid out past the list's end stays hidden: filling it would show a stat a
                // second time.
                if (realIndex > 0 || realIndex < 1 - size)
                {
                    row->SetActive(false);
                    return;
                }
                // Within the range checked above this comes to plain -realIndex: -3 of 5 gives (3
                // + 5) % 5 = 3. The double modulo keeps the result within the list for either
                // sign.
                const int index = ((-realIndex) % size + size) % size;
                list->SetStat(row, list->_stats[static_cast<size_t>(index)]);
            };
            // The range and the callback are set before the sort, so that any fill it sets off
            // uses the new stats; the scroll position is reset last, once the rows are arranged.
            wrap->SortAlphabetically();
        }
        if (scroll != nullptr)
            scroll->ResetPosition();
    }
    else if (scroll != nullptr)
        scroll->SetEnabled(false);
}

void Ingame_CharInfo_Stat::SetStat(engine::SceneObject* row, const ItemBaseStat& stat)
{
    Item_PropertyItem* property = row != nullptr ? row->GetComponent<Item_PropertyItem>() : nullptr;
    if (property == nullptr)
        return;
    // Checked before the label is built from the stat. A stat without option data is logged and
    // the row's texts stay untouched.
    if (ItemBaseStatLookups::optionData(stat) == nullptr)
    {
        QeLogger::LogError("ItemOptionData is NULL!");
        return;
    }
    // This ability grows with the level and is shown elsewhere; the row keeps its texts.
    if (stat.baseAbility == ItemBaseAbility::ITEM_AP_GROWING_BY_CHR_LV)
        return;
    const auto [name, value] = ItemBaseStatLookups::GetItemOptionLable(stat);
    property->UpdateLabel(name, value);
}

bool Ingame_CharInfo_Stat::p_scrollEnabled() const
{
    const engine::ui::UIScrollView* scroll = scrollView.Get();
    return scroll != nullptr && scroll->Enabled();
}
