#pragma once

#include "engine/math/Vector2.h"
#include "engine/runtime/Ref.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine
{
class SceneObject;
}

// The four key directions of the match cursor.
enum class CursorMover : int32_t
{
    UP = 0,
    DOWN = 1,
    LEFT = 2,
    RIGHT = 3,
};

// One place the match cursor can stand: a UI element whose world position is where the cursor
// goes, with a link per direction and the list of every linked node for stick moves. A move
// answers the node the cursor goes to, or null to stay. A node whose element is gone counts as
// inactive: a stick move skips it and putting the cursor on it does nothing. Nodes are owned by
// their cursor controller and link to one another by raw pointer within it. Main thread only.
class CursorNode
{
public:
    explicit CursorNode(engine::SceneObject* transform);
    virtual ~CursorNode() = default;

    void LinkNode(CursorMover mover, CursorNode* node);
    void LinkNode(CursorNode* node);
    [[nodiscard]] CursorNode* GetNode(CursorMover mover) const;
    [[nodiscard]] const std::vector<CursorNode*>& GetNodes() const { return neighborNode; }
    [[nodiscard]] engine::SceneObject* GetTransform() const { return transform.Get(); }
    // The element exists and is active in the hierarchy.
    [[nodiscard]] bool IsElementActive() const;

    // Puts the cursor on the node's position; hides it on a resting node.
    virtual void ResetCursor();
    static void HideCursor();
    // Clicks the element under the cursor; the cursor stays (null).
    virtual CursorNode* Click();
    // The direction's link, or the node itself when there is none.
    virtual CursorNode* MoveNode(CursorMover mover);
    // The linked node nearest the push's direction, within 60 degrees (the first linked wins a
    // tie); null when none is. Throws on kinds that take no stick.
    virtual CursorNode* MoveNode(engine::Vector2 push);
    // Runs on the node the cursor arrives at, with the node it comes from (null after a jump by
    // tag).
    virtual void MoveFrom(CursorNode* previous) { (void)previous; }

    bool invisibleCursor = false;

protected:
    // Moves the cursor onto an element's position (nothing without an element).
    static void PlaceCursorOn(const engine::SceneObject* element);

    engine::Ref<engine::SceneObject> transform;
    std::array<CursorNode*, 4> ManagedNodes{};
    std::vector<CursorNode*> neighborNode;
};

// A row of category buttons, each with its own row of sub-category toggles below it.
class CategoryCursorNode : public CursorNode
{
public:
    // Opens a category: the caller shows it in its panel (the crafting book or the navigator).
    using OpenCategory = std::function<void(engine::SceneObject* category)>;

    CategoryCursorNode(engine::SceneObject* transform, OpenCategory open);
    void Init();
    void AddCategory(engine::SceneObject* category, std::vector<engine::SceneObject*> subCategories);

    void ResetCursor() override;
    CursorNode* MoveNode(CursorMover mover) override;
    using CursorNode::MoveNode;
    void MoveFrom(CursorNode* previous) override;

    [[nodiscard]] int p_index() const { return index; }
    [[nodiscard]] int p_subIndex() const { return subIndex; }

private:
    std::vector<engine::Ref<engine::SceneObject>> categories;
    std::vector<std::vector<engine::Ref<engine::SceneObject>>> subCategoris;
    OpenCategory open;
    int index = 0;
    int subIndex = -1;
};

// A paged grid of two rows: `cells` row by row, half of them to a row. The edges of a row turn
// the page and keep the focused cell.
class PageCursorNode : public CursorNode
{
public:
    PageCursorNode(engine::SceneObject* transform, std::vector<engine::SceneObject*> cells,
                   std::function<void()> left, std::function<void()> right);

    void ResetCursor() override;
    CursorNode* MoveNode(CursorMover mover) override;
    using CursorNode::MoveNode;
    void MoveFrom(CursorNode* previous) override;

    [[nodiscard]] int p_x() const { return x; }
    [[nodiscard]] int p_y() const { return y; }

private:
    std::vector<engine::Ref<engine::SceneObject>> childList;
    int maxColumn = 0;
    int x = 0;
    int y = 0;
    std::function<void()> left;
    std::function<void()> right;
};

// The crafting book's scrolling list of higher-rank items ("HighRankItem_N" under the list's
// grid): the focus walks the list and the view scrolls one item width once it passes the fifth.
class HighRankCursorNode : public CursorNode
{
public:
    // `count` answers how many items the book's current item combines into.
    HighRankCursorNode(engine::SceneObject* book, std::function<int()> count);

    void Reset();
    void MoveFrom(CursorNode* previous) override;
    CursorNode* MoveNode(CursorMover mover) override;
    CursorNode* MoveNode(engine::Vector2 push) override;
    CursorNode* Click() override;
    void ResetCursor() override;
    [[nodiscard]] bool IsActived() const;

    [[nodiscard]] int p_currentFocus() const { return currentFocus; }

private:
    [[nodiscard]] float ItemWidth() const;
    void ScrollBy(float dx);
    void ResetScroll();

    engine::Ref<engine::SceneObject> hiRankBox;
    engine::Ref<engine::SceneObject> hiRankView;
    engine::Ref<engine::SceneObject> grid;
    std::function<int()> count;
    int currentFocus = -1;
};

// The match screen's circular inventory strip: six slots, the focus walked by up and down.
class InventoryCursorNode : public CursorNode
{
public:
    explicit InventoryCursorNode(engine::SceneObject* strip);

    void MoveFrom(CursorNode* previous) override;
    CursorNode* MoveNode(CursorMover mover) override;
    using CursorNode::MoveNode;
    void ResetCursor() override;

    [[nodiscard]] int p_currentFocus() const { return currentFocus; }

private:
    std::array<engine::Ref<engine::SceneObject>, 6> inventory;
    int currentFocus = 2;
};

// A button whose links are followed only to a usable node: an active element, or a higher-rank
// list that has items.
class SpecificCursorNode : public CursorNode
{
public:
    using CursorNode::CursorNode;
    CursorNode* MoveNode(CursorMover mover) override;
    using CursorNode::MoveNode;
};

// The grid of status icons, three to a row.
class StatusCursorNode : public CursorNode
{
public:
    StatusCursorNode(engine::SceneObject* grid);

    void MoveFrom(CursorNode* previous) override;
    CursorNode* MoveNode(CursorMover mover) override;
    CursorNode* MoveNode(engine::Vector2 push) override;
    void ResetCursor() override;

    [[nodiscard]] int p_currentFocus() const { return currentFocus; }

private:
    [[nodiscard]] std::vector<engine::SceneObject*> Icons() const;

    engine::Ref<engine::SceneObject> grid;
    int currentFocus = 0;
};
