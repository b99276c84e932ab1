/*
 * Helpers that put up with null over the object finder. Label and Sprite go through Find and then
 * ask the object for its component, and the setters skip a null target, so a look-up can be nested
 * straight into a setter without a check in between.
 */
#include "lobby/experiment/ExperimentWidgets.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/ColorText.h"
#include "engine/ui/Color.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace experiment_widgets
{

engine::SceneObject* Find(engine::SceneObject* root, std::string_view path)
{
    // A null root is answered without a log entry, so one failed look-up doesn't log again for the
    // ones nested in it.
    if (root == nullptr)
        return nullptr;
    engine::SceneObject* found = path.find('/') == std::string_view::npos
                                     ? QeObjectFinder::FindChild(root, path)
                                     : QeObjectFinder::FindChildByPath(root, path);
    if (found == nullptr)
        QeLogger::LogError("Not found child in " + root->Name() + " : " + std::string(path));
    return found;
}

engine::ui::UILabel* Label(engine::SceneObject* root, std::string_view path)
{
    engine::SceneObject* object = Find(root, path);
    // An object that exists but has no label also gives null, and that case isn't logged.
    return object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
}

engine::ui::UISprite* Sprite(engine::SceneObject* root, std::string_view path)
{
    engine::SceneObject* object = Find(root, path);
    return object != nullptr ? object->GetComponent<engine::ui::UISprite>() : nullptr;
}

void SetText(engine::ui::UILabel* label, std::string text)
{
    if (label != nullptr)
        label->SetText(std::move(text));
}

void SetActive(engine::SceneObject* object, bool active)
{
    if (object != nullptr)
        object->SetActive(active);
}

engine::Color HexColor(std::string_view text)
{
    const std::optional<engine::Rgba32> parsed = engine::ParseHexColor(text);
    return parsed ? engine::Color::FromRgba32(*parsed) : engine::Color::White();
}

} // namespace experiment_widgets
