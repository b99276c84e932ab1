/*
 * Fills a fixed row of icon slots with a player's class and potential skills and keeps those icons
 * up to date. Awake collects the slots, Change assigns them from the left and records which skill
 * sits where in skillInfos, and UpdateSkillStatus finds the slot again through that map. Awake
 * must therefore have run before Change, or there are no slots to fill.
 */
#include "observer/PlayerMainSkillUI.h"

#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/SkillDB.h"
#include "engine/runtime/SceneObject.h"
#include "observer/screens/WatchedStatusIcon.h"
#include "observer/session/WatchContext.h"

#include <algorithm>

void PlayerMainSkillUI::Awake()
{
    iconObjects.clear();
    for (engine::SceneObject* child : Owner()->Children())
        if (auto* icon = child->GetComponent<Spectator_StatusIcon>())
            iconObjects.emplace_back(icon);
}

void PlayerMainSkillUI::Change(int32_t charClass,
                               const std::vector<std::shared_ptr<PlayerSkillContext>>& contexts,
                               const std::function<void(const std::vector<int32_t>&)>& callback)
{
    // The old assignments go first, so a skill of the previous class no longer resolves to a slot
    // that now shows another.
    skillInfos.Clear();
    const std::vector<const SkillData*> classSkills =
        GameDB::character ? GameDB::character->FindSkillData(charClass) : std::vector<const SkillData*>{};
    std::vector<int32_t> shown;
    size_t next = 0;
    for (const std::shared_ptr<PlayerSkillContext>& context : contexts)
    {
        if (!context || context->data == nullptr)
            continue;
        const SkillData& data = *context->data;
        const bool ofClass = std::any_of(classSkills.begin(), classSkills.end(),
                                         [&data](const SkillData* row)
                                         { return row != nullptr && row->skillId == data.skillId; });
        if (!ofClass && data.holder != SkillHolder::POTENTIAL)
            continue;
        Spectator_StatusIcon* slot = nullptr;
        // A slot whose object is gone is skipped and uses up no skill; next ends up just past the
        // last slot taken.
        while (slot == nullptr && next < iconObjects.size())
            slot = iconObjects[next++].Get();
        // Surplus skills get no slot and stay out of the answer.
        if (slot == nullptr)
            continue;
        slot->Owner()->SetActive(true);
        slot->Reset();
        slot->Init(data);
        // The map entry has to exist before UpdateSkillStatus, which looks the slot up by skill
        // id.
        skillInfos.Set(data.skillId, engine::Ref<Spectator_StatusIcon>(slot));
        UpdateSkillStatus(*context);
        shown.push_back(data.skillId);
    }
    // Slots left over from a longer row are hidden: with five slots and three skills placed in the
    // first three, next is 3 and slots 3 and 4 go off.
    for (size_t i = next; i < iconObjects.size(); ++i)
        if (Spectator_StatusIcon* slot = iconObjects[i].Get())
            slot->Owner()->SetActive(false);
    if (callback)
        callback(shown);
}

bool PlayerMainSkillUI::UpdateSkillStatus(const PlayerSkillContext& ctx)
{
    if (ctx.data == nullptr)
        return false;
    Spectator_StatusIcon* slot = SlotOf(ctx.data->skillId);
    if (slot == nullptr)
        return false;
    slot->SetStack(ctx.stackCount, ctx.maxStackCount, ctx.stackCount > 0 || ctx.maxStackCount > 0);
    // A running duration takes precedence over the cooltime, so a skill that has both shows its
    // duration. With neither above 0, no timer is started here.
    if (ctx.duration > 0.0f)
        slot->StartDuration(ctx.duration, ctx.initialDuration);
    else if (ctx.cooltime > 0.0f)
        slot->StartCooltime(ctx.cooltime, ctx.initialCooltime);
    return true;
}

Spectator_StatusIcon* PlayerMainSkillUI::SlotOf(int32_t skillId) const
{
    const engine::Ref<Spectator_StatusIcon>* entry = skillInfos.Find(skillId);
    return entry != nullptr ? entry->Get() : nullptr;
}
