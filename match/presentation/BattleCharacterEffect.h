#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

// The team-buff marks beside the opponent on the fight stage: "Stimuli" for the team stimulus
// (skill 15001) and "Unstoppable" for the unstoppable team (skill 15002), children of this
// object (the paths can be given as "teamStimuliEffect" and "teamUnStoppableEffect"). Main
// thread only.
class BattleCharacterEffect : public engine::Component
{
public:
    engine::Ref<engine::SceneObject> teamStimuliEffect;
    engine::Ref<engine::SceneObject> teamUnStoppableEffect;

    // Both marks hidden.
    void Clear();
    // Shows the mark of each team skill among the ids (skill table ids); an id without a row is
    // logged and skipped, the others still apply.
    void ActiveTeamBuff(const std::vector<int32_t>& teamBuffSkillIds);

    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;

private:
    std::string _stimuliPath = "Stimuli";
    std::string _unstoppablePath = "Unstoppable";
};
