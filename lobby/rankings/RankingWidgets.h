#pragma once
// The ranking family's views find their widgets once, by name or by path below their root, and
// set them only when found, so that one missing widget leaves the rest of a row working.
#include "core/QeObjectFinder.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/UIBasicSprite.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ranking_widgets
{

// The T of the first object of that name at or below root.
template <class T> engine::Ref<T> Named(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* found = root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
    return engine::Ref<T>(found != nullptr ? found->GetComponent<T>() : nullptr);
}

// The T of the object at the path ("Grid/PlayLabel/Label") below root.
template <class T> engine::Ref<T> At(engine::SceneObject* root, std::string_view path)
{
    engine::SceneObject* found = root != nullptr ? QeObjectFinder::FindChildByPath(root, path) : nullptr;
    return engine::Ref<T>(found != nullptr ? found->GetComponent<T>() : nullptr);
}

inline engine::SceneObject* ObjectAt(engine::SceneObject* root, std::string_view path)
{
    return root != nullptr ? QeObjectFinder::FindChildByPath(root, path) : nullptr;
}

inline void SetShown(engine::SceneObject* object, bool shown)
{
    if (object != nullptr && object->ActiveSelf() != shown)
        object->SetActive(shown);
}

template <class T> void SetShown(const engine::Ref<T>& widget, bool shown)
{
    if (T* found = widget.Get())
        SetShown(found->Owner(), shown);
}

inline void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* found = label.Get())
        found->SetText(text);
}

inline void SetSprite(const engine::Ref<engine::ui::UISprite>& sprite, const std::string& name)
{
    if (engine::ui::UISprite* found = sprite.Get())
        found->SetSpriteName(name);
}

// RGBA written as 0xRRGGBBAA.
constexpr engine::Color FromRgba(uint32_t rgba)
{
    return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 16) & 0xFF) / 255.0f, static_cast<float>((rgba >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgba & 0xFF) / 255.0f};
}

inline void SetGradient(const engine::Ref<engine::ui::UISprite>& sprite, const engine::Color& top,
                        const engine::Color& bottom)
{
    if (engine::ui::UISprite* found = sprite.Get())
    {
        found->SetApplyGradient(true);
        found->SetGradientTop(top);
        found->SetGradientBottom(bottom);
    }
}

// The background gradient of a placing row: gold, silver and bronze for the first three, the
// plain dark row for any other place.
inline void RankGradient(int32_t rank, engine::Color& top, engine::Color& bottom)
{
    switch (rank)
    {
    case 1:
        top = FromRgba(0xBB7724FF);
        bottom = FromRgba(0xF6DE9CFF);
        return;
    case 2:
        top = FromRgba(0xA3A1CBFF);
        bottom = FromRgba(0xCFCCD7FF);
        return;
    case 3:
        top = FromRgba(0x98563AFF);
        bottom = FromRgba(0xDCB297FF);
        return;
    default:
        top = bottom = FromRgba(0x252730FF);
        return;
    }
}

} // namespace ranking_widgets
