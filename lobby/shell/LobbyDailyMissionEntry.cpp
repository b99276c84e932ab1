/*
 * Shows one daily mission as done or open by switching two objects and tinting a sprite.
 * ReadProperties stores the paths of the parts, and Resolve turns them into refs once, from Awake
 * or from the first SetClear, whichever comes first. Parts that are missing are skipped.
 */
#include "lobby/shell/LobbyDailyMissionEntry.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/ColorText.h"
#include "engine/ui/Color.h"
#include "engine/ui/UISprite.h"

namespace
{
// An empty path means the part is not named, and gives null without a search.
engine::SceneObject* At(engine::SceneObject* root, const std::string& path)
{
    return path.empty() ? nullptr : root->Find(path);
}
} // namespace

void LobbyDailyMissionEntry::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.Enum("missionType", missionType);
    (void)read.String("clearIcon", _clearIconPath);
    (void)read.String("outLine", _outLinePath);
    (void)read.String("missionIcon", _missionIconPath);
}

void LobbyDailyMissionEntry::Awake()
{
    Resolve();
}

// A mark may be told its state before it ever showed.
void LobbyDailyMissionEntry::Resolve()
{
    if (_isResolved)
        return;
    // Set before the search, so a part not found now is not looked for again.
    _isResolved = true;
    engine::SceneObject* root = Owner();
    if (!clearIcon)
        clearIcon = At(root, _clearIconPath);
    if (!outLine)
        outLine = At(root, _outLinePath);
    if (!missionIcon)
        if (engine::SceneObject* icon = At(root, _missionIconPath))
            missionIcon = icon->GetComponent<engine::ui::UISprite>();
}

void LobbyDailyMissionEntry::SetClear(bool isClear)
{
    Resolve();
    if (engine::SceneObject* icon = clearIcon.Get())
        icon->SetActive(isClear);
    // The opposite of the clear icon, so one of the two shows at any time when both exist.
    if (engine::SceneObject* line = outLine.Get())
        line->SetActive(!isClear);
    // The tint darkens to 120 of 255, about 47 percent, and leaves the alpha full, so the icon
    // stays opaque.
    if (engine::ui::UISprite* icon = missionIcon.Get())
        icon->SetColor(engine::Color::FromRgba32(isClear ? engine::Rgba32{120, 120, 120, 255} : engine::Rgba32{255, 255, 255, 255}));
}
