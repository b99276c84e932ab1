#pragma once

#include "engine/runtime/Ref.h"
#include "input/BaseKeyController.h"

namespace engine::ui
{
class UIScrollView;
}

// The keys of the alive list: a vertical axis scrolls the list while held, and the close key
// shuts every closable panel. Main thread only.
class AliveListStateKeyController : public BaseKeyController
{
public:
    AliveListStateKeyController();

    // ALIVE_LIST while the alive list is open, else BASIC.
    [[nodiscard]] IngameState CheckState() override;

    bool OnScrollVertical(const TessInput& input);
    bool OnClose(const TessInput& input);

    // The list's "ListScroll"; taken from the open panel when not set.
    engine::Ref<engine::ui::UIScrollView> scrollView;
    float scrollSpeed = 1.0f;
};
