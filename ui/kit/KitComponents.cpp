/*
 * Fills the component factory with the button, tab and fade widgets of this kit under the names
 * that layouts use. RegisterKitComponents hands each class to RegisterOnce, which skips a name the
 * factory already holds.
 */
#include "ui/kit/KitComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "ui/kit/ButtonProperty.h"
#include "ui/kit/FadeControl.h"
#include "ui/kit/TessBigPopupTabButton.h"
#include "ui/kit/TessBroadcastTabButton.h"
#include "ui/kit/TessLeagueTabButton.h"
#include "ui/kit/TessParalleoTabButton.h"
#include "ui/kit/TessRewardTabButton.h"
#include "ui/kit/TessTabButton.h"
#include "ui/kit/TessToggleButton.h"
#include "ui/kit/TessTweenButton.h"

namespace
{
// A kind registered earlier under the same name wins, even if it is another class; the name passed
// must match the one layouts write.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterKitComponents()
{
    RegisterOnce<TessTweenButton>("TessTweenButton");
    RegisterOnce<TessTabButton>("TessTabButton");
    RegisterOnce<TessRewardTabButton>("TessRewardTabButton");
    RegisterOnce<TessToggleButton>("TessToggleButton");
    RegisterOnce<TessBigPopupTabButton>("TessBigPopupTabButton");
    RegisterOnce<TessBroadcastTabButton>("TessBroadcastTabButton");
    RegisterOnce<TessLeagueTabButton>("TessLeagueTabButton");
    RegisterOnce<TessParalleoTabButton>("TessParalleoTabButton");
    RegisterOnce<ButtonProperty>("ButtonProperty");
    RegisterOnce<FadeControl>("FadeControl");
}
