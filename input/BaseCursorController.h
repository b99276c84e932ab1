#pragma once

#include "engine/runtime/Ref.h"
#include "input/ICursorController.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine
{
class SceneObject;
}

// A cursor controller over a graph it owns. A derived class builds the graph in InitNodes (from
// the panels present then) and names its resting node; Build() must run once after construction
// (C++ cannot call the derived InitNodes from the base's constructor). Main thread only.
class BaseCursorController : public ICursorController
{
public:
    ~BaseCursorController() override;

    // InitNodes, then the resting node becomes current.
    void Build();

    void SetNode(std::string_view tag) override;
    [[nodiscard]] bool CheckNode(std::string_view tag) const override;
    [[nodiscard]] std::string GetCurrentNodeTag() const override;
    void Move(CursorMover mover) override;
    void Move(engine::Vector2 push) override;
    void Select() override;
    void Cancel() override;
    [[nodiscard]] CursorNode* GetCursorNode(std::string_view tag) const override;

    [[nodiscard]] CursorNode* p_currentNode() const { return currentNode; }

protected:
    // `root`: the panel object the graph is built from; null lets the graph find its panel.
    explicit BaseCursorController(engine::SceneObject* root = nullptr);
    [[nodiscard]] engine::SceneObject* p_root() const { return _root.Get(); }
    virtual void InitNodes() = 0;
    [[nodiscard]] virtual CursorNode* GetDefaultNode() = 0;

    // Adds the tag, or gives it another node.
    void SetTag(std::string tag, CursorNode* node);
    // The arriving node runs MoveFrom with the current one and becomes current; in every case the
    // current node then puts the cursor back on itself.
    void ChangeNode(CursorNode* node);
    // Takes ownership of a node of the graph.
    template <class Node> Node* Own(std::unique_ptr<Node> node)
    {
        Node* raw = node.get();
        _nodes.push_back(std::move(node));
        return raw;
    }

    CursorNode* currentNode = nullptr;
    // Insertion order matters: the earliest tag of a node is its name.
    std::vector<std::pair<std::string, CursorNode*>> taggedCursor;

private:
    engine::Ref<engine::SceneObject> _root;
    std::vector<std::unique_ptr<CursorNode>> _nodes;
};
