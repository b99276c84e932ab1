#include "match/hud/PanelStatusIcon.h"

#include "core/QeLogger.h"
#include "data/tables/SkillDB.h"
#include "match/Ingame.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"

void PanelStatusIcon::_Awake()
{
    if (Ingame::inst == nullptr)
        return;
    // The token ends the subscription with the panel; a bus dropped first makes it a no-op.
    _stackUpdated = Ingame::inst->eventManager().OnUpdateSkillStack.Subscribe(
        [this](const SkillData* data, int32_t stack, int32_t maxStack) { SetStack(data, stack, maxStack); });
    InitSkillContext();
}

void PanelStatusIcon::InitSkillContext()
{
    if (Ingame::inst == nullptr)
        return;
    const PlayerContext& player = Ingame::inst->player();
    const int32_t potential = player.fieldCharacter ? player.fieldCharacter->potentialSkillId : 0;
    for (const auto& context : player.p_skillContexts())
    {
        if (context->GetSkillId() == potential)
            continue;
        AddSkillIcon(*context);
        SetStack(context->skillData, context->stack, context->maxStack);
    }
}

void PanelStatusIcon::AddSkillIcon(const CharacterSkillContext& context)
{
    if (skills.Contains(context.GetSkillId()))
    {
        QeLogger::LogWarning("[PanelStatusIcon] tried to create duplicated icon");
        return;
    }
    SkillIcon icon;
    switch (context.GetActivateType())
    {
    case SkillActivateType::Passive:
        icon.group = context.IsPerkSkill() ? IconGroup::Perk : IconGroup::Passive;
        break;
    case SkillActivateType::Field:
        icon.group = IconGroup::Field;
        break;
    default:
        icon.group = IconGroup::Combat;
        break;
    }
    skills.Set(context.GetSkillId(), icon);
}

void PanelStatusIcon::SetStack(const SkillData* data, int32_t stack, int32_t maxStack)
{
    if (data == nullptr)
        return;
    if (SkillIcon* icon = skills.Find(data->skillId))
    {
        icon->stack = stack;
        icon->maxStack = maxStack;
    }
}

bool PanelStatusIcon::IsAvailableStackDefaultSkills(int32_t skillId) const
{
    const SkillIcon* icon = skills.Find(skillId);
    if (icon == nullptr)
    {
        QeLogger::LogError("[PanelStatusIcon.IsAvailableStackDefaultSkills] ");
        return false;
    }
    return icon->stack > 0;
}
