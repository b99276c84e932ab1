#include "core/QeLogger.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/PlayerContext.h"

void Ingame_Basic::SkillEffectPlay(const std::string& skillName)
{
    if (skillName.empty())
        return;
    QeLogger::Log("[Ingame_Basic.SkillEffectPlay] {0}", skillName);
    _playedSkillEffects.push_back(skillName);
}

const SkillData* Ingame_Basic::GetCurrentSkillData(int32_t skillId)
{
    if (Ingame::inst == nullptr)
        return nullptr;
    const CharacterSkillContext* context = Ingame::inst->player().FindSkillContext(skillId);
    return context != nullptr ? context->skillData : nullptr;
}
