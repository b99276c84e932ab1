/*
 * Enters a fixed list of component classes in the component factory, each under its own class
 * name.
 */
#include "lobby/experiment/NavPresetComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/characters/QeUIL_Dictionary_ItemView.h"
#include "lobby/experiment/QeUIL_ExperimentPart_Preset.h"
#include "lobby/experiment/QeUIL_Experiment_Preset_Popup.h"

namespace
{
// Leaves a name that is already taken alone, which is what lets RegisterNavPresetComponents run
// twice without registering a kind a second time.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterNavPresetComponents()
{
    RegisterOnce<QeUIL_Dictionary_ItemView>("QeUIL_Dictionary_ItemView");
    RegisterOnce<QeUIL_ExperimentPart_Preset>("QeUIL_ExperimentPart_Preset");
    RegisterOnce<QeUIL_Experiment_Preset_Item>("QeUIL_Experiment_Preset_Item");
    RegisterOnce<QeUIL_Experiment_Preset_Popup>("QeUIL_Experiment_Preset_Popup");
    RegisterOnce<QeUIL_Experiment_Preset_Popup_Item>("QeUIL_Experiment_Preset_Popup_Item");
}
