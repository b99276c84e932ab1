/*
 * Plays the skill cut-in on the match HUD and looks up skill data for the local player.
 * SkillEffectPlay goes through GetSkillEffectManager, which finds the manager on first use and
 * keeps it; GetCurrentSkillData reads the player's skill contexts without touching the cut-in.
 */
#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/SkillEffectManager.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/PlayerContext.h"

namespace
{
constexpr const char* kSkillEffectPath = "SkillEffect/SkillEffect";
}

SkillEffectManager* Ingame_Basic::GetSkillEffectManager()
{
    if (SkillEffectManager* manager = _skillEffectManager.Get())
        return manager;
    // Looked for once: a layout without a cut-in stays without one.
    if (_skillEffectSought)
        return nullptr;
    // Set before the search, so a failed one also counts: the warning is logged once and later
    // calls return null at once.
    _skillEffectSought = true;
    engine::SceneObject* object = Owner()->Find(kSkillEffectPath);
    SkillEffectManager* manager = object != nullptr ? object->GetComponent<SkillEffectManager>() : nullptr;
    if (manager == nullptr)
    {
        QeLogger::LogWarning("[Ingame_Basic] no skill cut-in at '" + std::string(kSkillEffectPath) + "'");
        return nullptr;
    }
    _skillEffectManager = manager;
    manager->Init();
    if (Ingame::inst != nullptr && Ingame::inst->player().fieldCharacter)
        manager->SetCharacter(Ingame::inst->player().fieldCharacter->activeCharacterSkinType);
    return manager;
}

void Ingame_Basic::SkillEffectPlay(const std::string& skillName)
{
    // An empty name leaves before the lookup, so it does not use up the single search.
    if (skillName.empty())
        return;
    QeLogger::Log("[Ingame_Basic.SkillEffectPlay] {0}", skillName);
    if (SkillEffectManager* manager = GetSkillEffectManager())
        manager->Play(skillName);
}

const SkillData* Ingame_Basic::GetCurrentSkillData(int32_t skillId)
{
    if (Ingame::inst == nullptr)
        return nullptr;
    // The pointer belongs to the context's data; null means no match or no context for this id.
    const CharacterSkillContext* context = Ingame::inst->player().FindSkillContext(skillId);
    return context != nullptr ? context->skillData : nullptr;
}
