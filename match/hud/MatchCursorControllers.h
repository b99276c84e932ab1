#pragma once

#include "input/BaseCursorController.h"

#include <memory>
#include <string>

namespace engine
{
class SceneObject;
}

class CursorNode;

// The cursor graphs of the match panels, one controller per panel: each builds its nodes from the
// panel's elements when built (a panel or element missing then leaves its nodes inactive) and
// names its resting node. A controller built with a panel's object builds from that object instead
// of the panel's instance. Call Build() once after construction. Main thread only.

// The main match panel alone, hidden: the battle state's cursor.
class BattleCursorContorller final : public BaseCursorController
{
public:
    explicit BattleCursorContorller(engine::SceneObject* panel = nullptr) : BaseCursorController(panel) {}

protected:
    void InitNodes() override;
    CursorNode* GetDefaultNode() override { return defaultNode; }

private:
    CursorNode* defaultNode = nullptr;
};

// The character panel's six equipment slots in two columns ("weapon", "arm", "trinket" left;
// "head", "cloth", "leg" right), entered from the hidden resting node "defaultNode".
class CharacterCursorController final : public BaseCursorController
{
public:
    explicit CharacterCursorController(engine::SceneObject* panel = nullptr) : BaseCursorController(panel) {}

protected:
    void InitNodes() override;
    CursorNode* GetDefaultNode() override { return defaultNode; }

private:
    CursorNode* defaultNode = nullptr;
};

// The loot panel's twelve slots, three to a row, without wrap-around; "inven1" is the first.
class CorpseCursorController final : public BaseCursorController
{
public:
    explicit CorpseCursorController(engine::SceneObject* panel = nullptr) : BaseCursorController(panel) {}

protected:
    void InitNodes() override;
    CursorNode* GetDefaultNode() override { return defaultNode; }

private:
    CursorNode* defaultNode = nullptr;
};

// The choices panel alone, hidden.
class HackingCursorController final : public BaseCursorController
{
public:
    explicit HackingCursorController(engine::SceneObject* panel = nullptr) : BaseCursorController(panel) {}

protected:
    void InitNodes() override;
    CursorNode* GetDefaultNode() override { return defaultNode; }

private:
    CursorNode* defaultNode = nullptr;
};

// The basic state: the main panel (hidden) and the inventory strip as one node, "inven".
class IdleCursorController final : public BaseCursorController
{
public:
    explicit IdleCursorController(engine::SceneObject* panel = nullptr) : BaseCursorController(panel) {}

protected:
    void InitNodes() override;
    CursorNode* GetDefaultNode() override { return defaultNode; }

private:
    CursorNode* defaultNode = nullptr;
};

// The crafting book's search: a category row ("category") over a paged grid of 12 cells.
class ItemDicCursorController final : public BaseCursorController
{
public:
    explicit ItemDicCursorController(engine::SceneObject* panel = nullptr) : BaseCursorController(panel) {}

protected:
    void InitNodes() override;
    CursorNode* GetDefaultNode() override { return defaultNode; }

private:
    CursorNode* defaultNode = nullptr;
};

// The item popup: the resting node "singleItem", or "multiItem" while several found items show,
// with the three take buttons ("firstSlot" is the first).
class ItemPopupCursorController final : public BaseCursorController
{
public:
    explicit ItemPopupCursorController(engine::SceneObject* panel = nullptr) : BaseCursorController(panel) {}

protected:
    void InitNodes() override;
    CursorNode* GetDefaultNode() override;

private:
    CursorNode* defaultNode = nullptr;
    CursorNode* defaultNodeFindMultiItem = nullptr;
};

// The crafting book's recipe tree with its higher-rank list ("hiRankList").
class MakeItemCursorController final : public BaseCursorController
{
public:
    explicit MakeItemCursorController(engine::SceneObject* panel = nullptr) : BaseCursorController(panel) {}

protected:
    void InitNodes() override;
    CursorNode* GetDefaultNode() override { return defaultNode; }

private:
    CursorNode* defaultNode = nullptr;
};

// The mini-map's areas, tagged by map code and joined only as stick neighbours.
class MiniMapCursorController final : public BaseCursorController
{
public:
    explicit MiniMapCursorController(engine::SceneObject* panel = nullptr) : BaseCursorController(panel) {}

protected:
    void InitNodes() override;
    CursorNode* GetDefaultNode() override { return defaultNode; }

private:
    CursorNode* defaultNode = nullptr;
};

// The crafting navigator's target list: a category row over a paged grid of 8 cells.
class NavigatorCursorController final : public BaseCursorController
{
public:
    explicit NavigatorCursorController(engine::SceneObject* panel = nullptr) : BaseCursorController(panel) {}

protected:
    void InitNodes() override;
    CursorNode* GetDefaultNode() override { return defaultNode; }

private:
    CursorNode* defaultNode = nullptr;
};

// The remembered-items panel's four boxes in a row ("box1" is the first).
class RememberCursorController final : public BaseCursorController
{
public:
    explicit RememberCursorController(engine::SceneObject* panel = nullptr) : BaseCursorController(panel) {}

protected:
    void InitNodes() override;
    CursorNode* GetDefaultNode() override { return defaultNode; }

private:
    CursorNode* defaultNode = nullptr;
};

// The rest panel alone.
class RestCursurController final : public BaseCursorController
{
public:
    explicit RestCursurController(engine::SceneObject* panel = nullptr) : BaseCursorController(panel) {}

protected:
    void InitNodes() override;
    CursorNode* GetDefaultNode() override { return defaultNode; }

private:
    CursorNode* defaultNode = nullptr;
};

// A built cursor controller of kind T.
template <class T> std::unique_ptr<T> MakeCursorController(engine::SceneObject* panel = nullptr)
{
    auto controller = std::make_unique<T>(panel);
    controller->Build();
    return controller;
}
