#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <vector>

class ItemBaseStat;
class Item_PropertyItem;
namespace engine
{
class SceneObject;
namespace ui
{
class UIScrollView;
class UIWrapContent;
} // namespace ui
} // namespace engine

// The character panel's stat list: a few property rows on a wrapping list under a scroll view,
// so a long list costs only the rows that show. The layout holds the scroll view "Scroll", the
// wrapping list "Scroll/Grid" and its rows (children with an Item_PropertyItem). Main thread only.
class Ingame_CharInfo_Stat : public engine::Component
{
public:
    // Every row shown with empty texts.
    void Reset();
    // Sorts `stats` in place by ability and lays the list out; none or an empty list hides every
    // row. The wrapping list's fill reads the stats later, so they are kept.
    void UpdateStat(std::vector<ItemBaseStat>* stats);
    // Fills one row; an ability that grows with the level leaves the row's texts as they were.
    void SetStat(engine::SceneObject* row, const ItemBaseStat& stat);

    [[nodiscard]] const std::vector<engine::Ref<engine::SceneObject>>& p_items() const { return items; }
    [[nodiscard]] bool p_scrollEnabled() const;
    [[nodiscard]] engine::ui::UIWrapContent* p_wrapContent() const { return wrapContent.Get(); }

protected:
    void Awake() override;

private:
    void Bind();

    engine::Ref<engine::ui::UIScrollView> scrollView;
    engine::Ref<engine::ui::UIWrapContent> wrapContent;
    std::vector<engine::Ref<engine::SceneObject>> items;
    std::vector<ItemBaseStat> _stats;
    bool _bound = false;
};
