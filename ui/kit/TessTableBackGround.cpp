/*
 * Resizes a background sprite from the bounds of a list of targets. ReadProperties stores layout
 * paths, Awake turns them into references, and Refresh then measures the targets and sets the
 * sprite's size every frame. On cloning, RemapReferences passes the references through the clone
 * map.
 */
#include "ui/kit/TessTableBackGround.h"

#include "core/QeLogger.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

void TessTableBackGround::Awake()
{
    // Paths are resolved once the whole layout exists around the component.
    for (const std::string& path : _targetPaths)
    {
        if (engine::SceneObject* object = engine::ui::ResolveObjectPath(*Owner(), path))
            target.emplace_back(object);
        else
            QeLogger::LogError("[TessTableBackGround] no object at \"" + path + "\" for " + Name());
    }
    // Cleared so that a copy made later, which already carries the references, does not add every
    // target a second time in its own Awake.
    _targetPaths.clear();
    if (!_spritePath.empty())
    {
        engine::SceneObject* object = engine::ui::ResolveObjectPath(*Owner(), _spritePath);
        bgSprite = engine::Ref<engine::ui::UISprite>(
            object != nullptr ? object->GetComponent<engine::ui::UISprite>() : nullptr);
        if (!bgSprite)
            QeLogger::LogError("[TessTableBackGround] no sprite at \"" + _spritePath + "\" for " + Name());
        _spritePath.clear();
    }
    else if (!bgSprite)
        bgSprite = engine::Ref<engine::ui::UISprite>(GetComponent<engine::ui::UISprite>());
}

void TessTableBackGround::Refresh()
{
    // With no targets the sprite keeps its size; if all listed targets are destroyed, the sums
    // stay 0 and the margins, fixed sizes and minimum decide.
    if (target.empty())
        return;
    float width = 0.0f;
    float height = 0.0f;
    for (const engine::Ref<engine::SceneObject>& entry : target)
    {
        // A target destroyed with its row adds nothing.
        engine::SceneObject* object = entry.Get();
        if (object == nullptr)
            continue;
        const engine::Rect bounds = engine::ui::CalculateRelativeWidgetBounds(*object, *object);
        width += bounds.Width();
        height += bounds.Height();
    }
    engine::ui::UISprite* sprite = bgSprite.Get();
    if (sprite == nullptr)
        return;
    // The sum is cut to a whole number: margin 20 with widths 100.5 and 50.25 gives 170.
    const int x = fixedX != 0 ? fixedX : static_cast<int>(static_cast<float>(marginX) + width);
    int y = fixedY != 0 ? fixedY : static_cast<int>(static_cast<float>(marginY) + height);
    // The minimum also lifts a fixed height: fixedY 40 with minSizeY 60 gives 60.
    if (minSizeY != 0 && y < minSizeY)
        y = minSizeY;
    sprite->SetDimensions(x, y);
}

void TessTableBackGround::ReadProperties(const engine::PropertyReader& read)
{
    read.Strings("target", _targetPaths);
    read.String("bgSprite", _spritePath);
    read.Int("marginX", marginX);
    read.Int("marginY", marginY);
    read.Int("minSizeY", minSizeY);
    read.Int("fixedX", fixedX);
    read.Int("fixedY", fixedY);
}

void TessTableBackGround::RemapReferences(const engine::CloneMap& map)
{
    for (engine::Ref<engine::SceneObject>& entry : target)
        entry = map.Map(entry);
    bgSprite = map.Map(bgSprite);
}
