#pragma once

#include "engine/math/Vector2.h"

#include <string>
#include <string_view>

class CursorNode;
enum class CursorMover : int32_t;

// A panel's cursor: its graph of nodes, the node under the cursor and the moves between them.
// Main thread only.
class ICursorController
{
public:
    virtual ~ICursorController() = default;
    virtual void SetNode(std::string_view tag) = 0;
    [[nodiscard]] virtual bool CheckNode(std::string_view tag) const = 0;
    // Empty when the current node has no tag.
    [[nodiscard]] virtual std::string GetCurrentNodeTag() const = 0;
    virtual void Move(CursorMover mover) = 0;
    virtual void Move(engine::Vector2 push) = 0;
    virtual void Select() = 0;
    virtual void Cancel() = 0;
    [[nodiscard]] virtual CursorNode* GetCursorNode(std::string_view tag) const = 0;
};
