/*
 * Moves a cursor over a graph of nodes and remembers the node it is on. Moves and selects ask the
 * current node for the next one and pass the answer to one shared step, while a jump by tag goes
 * straight to its node. Until Build has run, moves and selects do nothing.
 */
#include "input/BaseCursorController.h"

#include "engine/runtime/SceneObject.h"
#include "input/CursorNode.h"

BaseCursorController::BaseCursorController(engine::SceneObject* root) : _root(root) {}
BaseCursorController::~BaseCursorController() = default;

void BaseCursorController::Build()
{
    InitNodes();
    currentNode = GetDefaultNode();
}

void BaseCursorController::SetTag(std::string tag, CursorNode* node)
{
    for (auto& [name, tagged] : taggedCursor)
        if (name == tag)
        {
            // Replaced in place, so the tag keeps its position in the order that decides a node's
            // name.
            tagged = node;
            return;
        }
    taggedCursor.emplace_back(std::move(tag), node);
}

void BaseCursorController::ChangeNode(CursorNode* node)
{
    if (node != nullptr)
    {
        node->MoveFrom(currentNode);
        currentNode = node;
    }
    // A null answer lands here too: the cursor is put back on the node it was on.
    if (currentNode != nullptr)
        currentNode->ResetCursor();
}

void BaseCursorController::SetNode(std::string_view tag)
{
    CursorNode* node = GetCursorNode(tag);
    if (node == nullptr || node == currentNode)
        return;
    node->MoveFrom(nullptr);
    currentNode = node;
    currentNode->ResetCursor();
}

bool BaseCursorController::CheckNode(std::string_view tag) const
{
    CursorNode* node = GetCursorNode(tag);
    // Without the null test an unknown tag would match while no node is current.
    return node != nullptr && node == currentNode;
}

std::string BaseCursorController::GetCurrentNodeTag() const
{
    for (const auto& [name, node] : taggedCursor)
        if (node == currentNode && currentNode != nullptr)
            return name;
    return {};
}

CursorNode* BaseCursorController::GetCursorNode(std::string_view tag) const
{
    for (const auto& [name, node] : taggedCursor)
        if (name == tag)
            return node;
    return nullptr;
}

void BaseCursorController::Move(CursorMover mover)
{
    if (currentNode != nullptr)
        ChangeNode(currentNode->MoveNode(mover));
}

void BaseCursorController::Move(engine::Vector2 push)
{
    if (currentNode != nullptr)
        ChangeNode(currentNode->MoveNode(push));
}

void BaseCursorController::Select()
{
    if (currentNode != nullptr)
        ChangeNode(currentNode->Click());
}

void BaseCursorController::Cancel()
{
    ChangeNode(GetDefaultNode());
    // Hidden last, after ChangeNode has reset the cursor on the resting node.
    CursorNode::HideCursor();
}
