/*
 * Shows and hides a loading cover by changing only the alpha of its two sprites, so the object
 * itself stays on. Reading the properties stores child paths, Awake turns them into sprite
 * references and sizes the collider, and the later calls work through those references. The handle
 * in _delay ties a delayed show to the call that cancels or restarts it.
 */
#include "lobby/widgets/Lobby_Loading.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace
{
engine::ui::UISprite* SpriteAt(engine::SceneObject* owner, const std::string& path)
{
    engine::SceneObject* found = path.empty() ? nullptr : owner->Find(path);
    return found != nullptr ? found->GetComponent<engine::ui::UISprite>() : nullptr;
}
} // namespace

// Copies the paths only. The sprite references and the routine handle start empty, so the copy's
// own Awake looks the sprites up below its own object.
Lobby_Loading::Lobby_Loading(const Lobby_Loading& other)
    : engine::Component(other), _shadePath(other._shadePath), _spinnerPath(other._spinnerPath)
{
}

void Lobby_Loading::ReadProperties(const engine::PropertyReader& read)
{
    read.String("sprShade", _shadePath);
    read.String("sprSpinner", _spinnerPath);
}

void Lobby_Loading::Awake()
{
    if (!sprShade)
        sprShade = SpriteAt(Owner(), _shadePath);
    if (!sprSpinner)
        sprSpinner = SpriteAt(Owner(), _spinnerPath);
    // The window's size in UI units: the whole visible UI, whatever the screen's shape.
    if (auto* collider = GetComponent<engine::ui::UIBoxCollider>())
        if (engine::ui::UIRoot* root = engine::ui::UIRoot::Find(Owner()))
            collider->SetSize(root->ActiveSize());
}

void Lobby_Loading::ShowLoadingPanel(bool isShowImg)
{
    if (engine::ui::UISprite* shade = sprShade.Get())
        shade->SetAlpha(isShowImg ? SHADE_ALPHA : 0.0f);
    if (engine::ui::UISprite* spinner = sprSpinner.Get())
        spinner->SetAlpha(isShowImg ? SPINNER_ALPHA : 0.0f);
}

void Lobby_Loading::ShowDelayLoadingImg(float delayTime)
{
    // An earlier wait must end first. With 2 s asked at time 0 and again at time 1, the old wait
    // would show the panel at 2 instead of 3.
    if (_delay)
        StopRoutine(_delay);
    _delay = StartRoutine(DelayShow(delayTime));
}

void Lobby_Loading::CancelShowLoadingImg()
{
    if (_delay)
        StopRoutine(_delay);
    _delay = {};
    // Hides at once as well, for the case where the wait had already run out and the panel is
    // showing.
    ShowLoadingPanel(false);
}

engine::Routine Lobby_Loading::DelayShow(float delayTime)
{
    co_await engine::WaitForSeconds{delayTime};
    ShowLoadingPanel(true);
}
