#pragma once

#include "engine/ui/UIScrollView.h"

// A scroll view that keeps the far end of its content in view: along each axis it can move, it
// shows the end opposite to its content pivot (a log that grows downwards from a top pivot keeps
// its newest line visible); along an axis it cannot move, the end at the pivot. Whoever changes
// the content (a typewriter revealing text, a table adding a row) calls UpdatePosition.
// Main thread only.
class TypewriterScrollView : public engine::ui::UIScrollView
{
public:
    TypewriterScrollView() = default;
    TypewriterScrollView(const TypewriterScrollView& other) = default;

    // Moves the content to its far end at once (no spring), unless callbacks are being ignored,
    // which it does itself for the duration. Scroll bars are not involved.
    void UpdatePosition() override;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<TypewriterScrollView>(*this);
    }
};
