/*
 * Registers the field-skill panels and rows with the component factory by name, then tells the
 * attribute manager which sub-panel serves which skills. Both steps look before they add, so the
 * function can be called again without registering anything twice.
 */
#include "match/hud/FieldSkillComponents.h"

#include "core/QeAttributeManager.h"
#include "engine/runtime/ComponentFactory.h"
#include "match/hud/CallOfVirovoSubPanel.h"
#include "match/hud/CallOfVirovoSubPanelItem.h"
#include "match/hud/ConsecrationSubPanel.h"
#include "match/hud/ConsecrationSubPanelItem.h"
#include "match/hud/FieldSkillPanelField.h"
#include "match/hud/FieldSkillPanelMinimap.h"
#include "match/hud/RobotSubPanel.h"
#include "match/hud/RobotSubPanelItem.h"

namespace
{
// The check goes by name alone: a name already taken keeps its first class, and T is not put in
// its place.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterFieldSkillComponents()
{
    RegisterOnce<FieldSkillSubPanel>("FieldSkillSubPanel");
    RegisterOnce<CallOfVirovoSubPanel>("CallOfVirovoSubPanel");
    RegisterOnce<CallOfVirovoSubPanelItem>("CallOfVirovoSubPanelItem");
    RegisterOnce<ConsecrationSubPanel>("ConsecrationSubPanel");
    RegisterOnce<ConsecrationSubPanelItem>("ConsecrationSubPanelItem");
    RegisterOnce<RobotSubPanel>("RobotSubPanel");
    RegisterOnce<RobotSubPanelItem>("RobotSubPanelItem");
    // The minimap and field panels, like the row classes, get a factory entry only; the skill tags
    // below belong to three sub-panels.
    RegisterOnce<FieldSkillPanelMinimap>("FieldSkillPanelMinimap");
    RegisterOnce<FieldSkillPanelField>("FieldSkillPanelField");

    // The same tags the core lists by name, now with the classes that carry them.
    QeAttributeManager& attributes = QeAttributeManager::Instance();
    // One class stands for all three: they are registered together below, so finding the first
    // means this block has already run. A class added to the block is covered by the same check.
    if (attributes.FindClass(typeid(CallOfVirovoSubPanel)) != nullptr)
        return;
    attributes.Register(QeClassType::Of<CallOfVirovoSubPanel, FieldSkillSubPanel>("CallOfVirovoSubPanel")
                            .With<QeFieldSkillPanelAttribute>("CallOfVirovoSubPanel",
                                                              std::vector<Skill>{Skill::CALL_OF_VIROVO}));
    attributes.Register(QeClassType::Of<ConsecrationSubPanel, FieldSkillSubPanel>("ConsecrationSubPanel")
                            .With<QeFieldSkillPanelAttribute>("ConsecrationSubPanel", true,
                                                              std::vector<Skill>{Skill::CONSECRATION}));
    // One sub-panel serves two skills, so either turret skill in the list leads to RobotSubPanel.
    attributes.Register(
        QeClassType::Of<RobotSubPanel, FieldSkillSubPanel>("RobotSubPanel")
            .With<QeFieldSkillPanelAttribute>("RobotSubPanel",
                                              std::vector<Skill>{Skill::ACTIVATE_TURRET, Skill::ACTIVATE_TURRET_TEAM}));
}
