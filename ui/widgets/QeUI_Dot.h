#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

// A page dot: shows or hides its selected marker ("Sprite_Selected").
class QeUI_Dot : public engine::Component
{
public:
    void Select(bool isSelect);

protected:
    void Awake() override;

private:
    engine::Ref<engine::SceneObject> _selectedObj;
};

// Hides its object at the next release of the primary touch or button, and when disabled.
class QeUITooltipController : public engine::Component
{
protected:
    void Update() override;
    void OnDisable() override;
};
