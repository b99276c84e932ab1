#include "match/hud/HudComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "match/hud/IngameMapPlace.h"
#include "match/hud/IngameReconnectUIControl.h"
#include "match/hud/QeUIB_Battle.h"
#include "match/hud/UpDownEffect.h"
#include "match/presentation/ActionLogObject.h"
#include "match/presentation/ActionLogUI.h"
#include "match/presentation/ActionNoticeLogUI.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterHudComponents()
{
    QeUIB_Battle::Register();
    // The parts of the main HUD's template that no panel of the screen's list names.
    RegisterOnce<ActionLogUI>("ActionLogUI");
    RegisterOnce<ActionLogObject>("ActionLogObject");
    RegisterOnce<ActionNoticeLogUI>("ActionNoticeLogUI");
    // The parts of the overlays' templates.
    RegisterOnce<IngameReconnectUIControl>("IngameReconnectUIControl");
    RegisterOnce<UpDownEffect>("UpDownEffect");
    RegisterOnce<IngameMapPlace>("IngameMapPlace");
}
