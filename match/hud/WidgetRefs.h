#pragma once

#include "engine/runtime/ChildLookup.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/UILabel.h"

#include <string>
#include <string_view>

// The team widgets keep weak handles of their pieces, so that a piece destroyed with its object
// reads as missing rather than dangling.
namespace hud_refs
{

// The T on the object at `path` below `root`; empty when either is missing.
template <class T> engine::Ref<T> ChildOf(engine::SceneObject* root, std::string_view path)
{
    return engine::Ref<T>(engine::ChildComponent<T>(root, path));
}

// Sets the label's text; nothing when the label is gone.
inline void Write(const engine::Ref<engine::ui::UILabel>& label, std::string text)
{
    if (engine::ui::UILabel* live = label.Get())
        live->SetText(std::move(text));
}

} // namespace hud_refs
