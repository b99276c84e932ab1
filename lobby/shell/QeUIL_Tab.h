#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine
{
class SceneObject;
}

// The marker of a tab button (the quest and technology screens' tabs): either its decoration
// ("Sprite_Deco") or its red dot ("Sprite_RedDot") shows, never both. Starts with the dot off.
// Main thread only.
class QeUIL_Tab : public engine::Component
{
public:
    // The red dot on and the decoration off, or the other way round.
    void ShowRedDot(bool isShow);

protected:
    void Awake() override;

private:
    engine::Ref<engine::SceneObject> _selectedDecoObj;
    engine::Ref<engine::SceneObject> _redDotObj;
};
