#pragma once
// The profile's views find their widgets by name anywhere below their root (each tab's layout nests
// them its own way) and set them only when found, so one missing widget leaves the rest working.
#include "core/QeObjectFinder.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <string>
#include <string_view>

namespace profile_widgets
{

template <class T> engine::Ref<T> Named(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* found = root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
    return engine::Ref<T>(found != nullptr ? found->GetComponent<T>() : nullptr);
}

inline void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* found = label.Get())
        found->SetText(text);
}

inline void SetSprite(const engine::Ref<engine::ui::UISprite>& sprite, const std::string& name)
{
    if (engine::ui::UISprite* found = sprite.Get())
    {
        found->SetSpriteName(name);
        // An empty name would be a missing picture: the sprite is hidden instead.
        found->Owner()->SetActive(!name.empty());
    }
}

} // namespace profile_widgets
