/*
 * Enters the component classes in the component factory under the names that templates use, then
 * calls the two screens' own Register.
 */
#include "lobby/experiment/ExperimentComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/experiment/QeUIL_Experiment.h"
#include "lobby/experiment/QeUIL_ExperimentPart_Perk.h"
#include "lobby/experiment/QeUIL_ExperimentPart_Potential.h"
#include "lobby/experiment/QeUIL_Experiment_Perk_Edit.h"
#include "lobby/experiment/QeUIL_Experiment_Perk_Edit_Select_Popup.h"
#include "lobby/experiment/ResearchMark.h"
#include "lobby/shop/QeUIL_Simple_Purchase_Popup.h"

namespace
{
// Registers T only while the name is free, so a name that is already taken, here or by another
// registrar, keeps its first entry. The test looks at the name alone, not at the type behind it.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterExperimentComponents()
{
    RegisterOnce<QeUIL_Experiment>("QeUIL_Experiment");
    RegisterOnce<QeUIL_ExperimentPart_Perk>("QeUIL_ExperimentPart_Perk");
    RegisterOnce<QeUIL_Experiment_PerkItem>("QeUIL_Experiment_PerkItem");
    RegisterOnce<QeUIL_ExperimentPart_Potential>("QeUIL_ExperimentPart_Potential");
    RegisterOnce<QeUIL_Experiment_PotentialItem>("QeUIL_Experiment_PotentialItem");
    RegisterOnce<QeUIL_Experiment_Perk_Edit>("QeUIL_Experiment_Perk_Edit");
    RegisterOnce<QeUIL_Experiment_Perk_Edit_Select_Popup>("QeUIL_Experiment_Perk_Edit_Select_Popup");
    RegisterOnce<QeUIL_Experiment_Perk_Edit_Select_Item>("QeUIL_Experiment_Perk_Edit_Select_Item");
    RegisterOnce<ResearchMark>("ResearchMark");
    RegisterOnce<QeUIL_Simple_Purchase_Popup>("QeUIL_Simple_Purchase_Popup");
    // The check above doesn't cover these two: they run again each time this function is called.
    QeUIL_Experiment::Register();
    QeUIL_Experiment_Perk_Edit::Register();
}
