/*
 * Switches a tab between its red dot and its decoration; a child that was not found is skipped,
 * and the other still switches.
 */
#include "lobby/shell/QeUIL_Tab.h"

#include "core/QeObjectFinder.h"
#include "engine/runtime/SceneObject.h"

void QeUIL_Tab::Awake()
{
    _selectedDecoObj = QeObjectFinder::FindChild(Owner(), "Sprite_Deco");
    _redDotObj = QeObjectFinder::FindChild(Owner(), "Sprite_RedDot");
    ShowRedDot(false);
}

void QeUIL_Tab::ShowRedDot(bool isShow)
{
    if (engine::SceneObject* dot = _redDotObj.Get())
        dot->SetActive(isShow);
    if (engine::SceneObject* deco = _selectedDecoObj.Get())
        deco->SetActive(!isShow);
}
