/*
 * Switches a page dot's marker, looked up once in Awake, and a tooltip's whole object; Select does
 * nothing if the marker was not found.
 */
#include "ui/widgets/QeUI_Dot.h"

#include "core/QeObjectFinder.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UICamera.h"

void QeUI_Dot::Awake()
{
    _selectedObj = QeObjectFinder::FindChild(Owner(), "Sprite_Selected");
}

void QeUI_Dot::Select(bool isSelect)
{
    if (engine::SceneObject* selected = _selectedObj.Get())
        selected->SetActive(isSelect);
}

void QeUITooltipController::Update()
{
    if (engine::ui::UICamera::PrimaryPointerUpThisFrame())
        Owner()->SetActive(false);
}

void QeUITooltipController::OnDisable()
{
    // An object already being torn down is left untouched.
    if (!Owner()->IsTearingDown())
        Owner()->SetActive(false);
}
