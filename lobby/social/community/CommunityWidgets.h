#pragma once

// Finding and setting the widgets of the community layouts; included by the community units only.
#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <string>
#include <string_view>

namespace community
{

// The object of that name at or below `root`; a missing one is logged and gives null.
inline engine::SceneObject* Child(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* found = root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
    if (found == nullptr)
        QeLogger::LogError("Not found child in " + (root != nullptr ? root->Name() : std::string("?")) +
                           " : " + std::string(name));
    return found;
}

template <class T> engine::Ref<T> ComponentAt(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* found = Child(root, name);
    return engine::Ref<T>(found != nullptr ? found->GetComponent<T>() : nullptr);
}

inline void SetShown(engine::SceneObject* object, bool shown)
{
    if (object != nullptr)
        object->SetActive(shown);
}

template <class T> void SetShown(const engine::Ref<T>& widget, bool shown)
{
    if (T* w = widget.Get())
        SetShown(w->Owner(), shown);
}

inline void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* l = label.Get())
        l->SetText(text);
}

// Sets the label at or below `root` to the text of a key.
inline void SetKeyText(engine::SceneObject* root, std::string_view name, std::string_view key)
{
    if (engine::ui::UILabel* label = ComponentAt<engine::ui::UILabel>(root, name).Get())
        label->SetText(LocalizationDB::Dynamic(key));
}

} // namespace community
