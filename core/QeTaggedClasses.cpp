#include "core/QeAttributeManager.h"

// The one list of tagged classes, in the order every attribute lookup walks. The field-skill
// sub-panels are match HUD classes: until their code exists they are listed by name with their
// tags, and the HUD replaces each entry with its C++ type here when it brings the class.
void RegisterTaggedClasses(QeAttributeManager& manager)
{
    manager.Register(QeClassType::Named("CallOfVirovoSubPanel")
                         .With<QeFieldSkillPanelAttribute>("CallOfVirovoSubPanel",
                                                           std::vector<Skill>{Skill::CALL_OF_VIROVO}));
    manager.Register(QeClassType::Named("ConsecrationSubPanel")
                         .With<QeFieldSkillPanelAttribute>("ConsecrationSubPanel", true,
                                                           std::vector<Skill>{Skill::CONSECRATION}));
    manager.Register(
        QeClassType::Named("RobotSubPanel")
            .With<QeFieldSkillPanelAttribute>(
                "RobotSubPanel", std::vector<Skill>{Skill::ACTIVATE_TURRET, Skill::ACTIVATE_TURRET_TEAM}));
}
