#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "engine/ui/UILayoutGroup.h"

#include <functional>
#include <vector>

namespace engine::ui
{

class UIPanel;
class UIScrollView;

// Keeps a fixed set of rows (its children) under a scrolling panel and moves a row that leaves
// one end of the view to the other end, telling the item handler its new place, so a long list
// costs only the rows that show. Rows sit ItemSize apart: rightwards (x = i * size) in a
// horizontal view, downwards (y = -i * size) in a vertical one. Real indices are the position
// over ItemSize, rounded (so they are negative going down a vertical view); a row moves only
// into the index range MinIndex..MaxIndex, unless the two are equal (no limit).
//
// Derived containers may replace ResetChildPositions, WrapContent and UpdateItem; the state
// they need is protected. Wraps when it starts and whenever the panel's clip moves.
class UIWrapContent : public Component
{
public:
    UIWrapContent() = default;
    UIWrapContent(const UIWrapContent& other);

    // (row object, wrap index, real index).
    using ItemHandler = std::function<void(SceneObject* row, int wrapIndex, int realIndex)>;

    int itemSize = 100;
    // Rows well outside the view are deactivated (unless pressed).
    bool cullContent = true;
    int minIndex = 0;
    int maxIndex = 0;
    // When true, inactive children are not collected as rows.
    bool hideInactive = false;
    ItemHandler onInitializeItem;

    // Collects the children ordered along the scroll axis and lays them out from the start.
    void SortBasedOnScrollMovement();
    // Collects the children in name order and lays them out from the start.
    void SortAlphabetically();
    virtual void ResetChildPositions();
    virtual void WrapContent();
    virtual void UpdateItem(SceneObject* item, int index);

    const std::vector<Ref<SceneObject>>& Children() const { return _children; }
    bool IsHorizontal() const { return _horizontal; }

    // Reads "itemSize", "cullContent", "minIndex", "maxIndex", "hideInactive".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIWrapContent>(*this); }

protected:
    void Start() override;
    void OnDestroy() override;
    // Finds the panel and scroll view above; false when there is no horizontal or vertical view.
    bool CacheScrollView();

    Ref<UIPanel> _panel;
    Ref<UIScrollView> _scroll;
    bool _horizontal = false;
    bool _firstTime = true;
    std::vector<Ref<SceneObject>> _children;

private:
    void CollectRows(ChildSorting sorting);

    Subscription _clipMove;
};

} // namespace engine::ui
