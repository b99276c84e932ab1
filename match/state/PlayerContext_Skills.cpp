/*
 * Builds and looks up the contexts of character skills, item skills and status effects, one list
 * for each. Init fills the first two from the record and the data tables, while effects come in
 * through their own calls. Later statuses are routed by skill id to the context already listed.
 * The lists share ownership of their contexts, so code that runs callbacks or handlers first takes
 * its own reference, and the plain pointers returned by the lookups last only as long as some
 * owner remains.
 */
#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/SkillDB.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/StatusEffectContext.h"

#include <algorithm>

using Varnholt::Model::SkillStatus;
using Varnholt::Model::SkillStatusLookups;
using Varnholt::Model::StatusEffect;

void PlayerContext::Init()
{
    // Both lists are emptied so that a repeated call rebuilds them instead of adding to them.
    // Effect contexts are left alone. Without a record the object still counts as initialized,
    // with no skills.
    characterSkillContextList.clear();
    itemSkillContextList.clear();
    _initialized = true;
    if (!fieldCharacter)
        return;
    // A copy: starting a skill context may raise events whose handlers change the record.
    const Varnholt::Model::FieldCharacter record = *fieldCharacter;
    const MapType mapType = MatchMapType();
    if (GameDB::character != nullptr)
        for (const SkillData* row : GameDB::character->FindSkillData(record.characterClass))
        {
            // A class row is used when it belongs to the current map type or to all of them.
            if (row == nullptr || (row->mapType != mapType && row->mapType != MapType::ALL))
                continue;
            // Rows with another holder are passed over here; item skills are taken from the
            // record's statuses at the end.
            if (row->holder == SkillHolder::CHARACTER || row->holder == SkillHolder::POTENTIAL)
                AddSkillFromRecord(row);
        }
    const SkillDB& skills = GameDB::TableOf(GameDB::skill);
    // An id without a row gives null, and the class rows may already have registered this skill;
    // AddSkillFromRecord ignores both cases.
    AddSkillFromRecord(skills.Find(record.potentialSkillId));
    // One perk skill at most: that of the first main perk.
    if (record.perkIdList && GameDB::perk != nullptr)
        for (int32_t perkId : *record.perkIdList)
        {
            const PerkData* perk = GameDB::perk->GetPerkData(perkId);
            // With perks of levels 2, 1 and 1, the first is skipped, the second supplies the skill
            // and the third is not looked at. The loop ends there even if that perk's skill has no
            // row.
            if (perk == nullptr || perk->level != 1)
                continue;
            AddSkillFromRecord(skills.Find(perk->skill_id));
            break;
        }
    for (const SkillStatus& status : record.skillStatusList)
    {
        const SkillData* row = SkillStatusLookups::skillData(status);
        if (row != nullptr && row->holder == SkillHolder::ITEM)
            AddItemSkillContext(status);
    }
}

void PlayerContext::AddSkillFromRecord(const SkillData* data)
{
    // The duplicate test is made here as well because overlapping sources are normal for a record,
    // whereas AddSkillContext logs a warning for one.
    if (data == nullptr || FindSkillContext(data->skillId) != nullptr)
        return;
    std::shared_ptr<CharacterSkillContext> context = AddSkillContext(*data);
    if (!context)
        return;
    // This reads the live record, not the copy Init iterates over. The context is already in the
    // list, so a handler raised by its start can find it. A skill without a status stays as the
    // factory made it.
    if (fieldCharacter)
        if (const SkillStatus* status = fieldCharacter->FindSkillStatus(data->skillId))
            context->Init(status);
}

std::shared_ptr<CharacterSkillContext> PlayerContext::AddSkillContext(const SkillData& data)
{
    if (FindSkillContext(data.skillId) != nullptr)
    {
        QeLogger::LogWarning("[PlayerContext] Duplciated specialty");
        return nullptr;
    }
    std::shared_ptr<CharacterSkillContext> context =
        CharacterSkillContextFactory::Create(*this, _eventManager, data);
    characterSkillContextList.push_back(context);
    return context;
}

CharacterSkillContext*
PlayerContext::FindSkillContext(int32_t skillId,
                                const std::function<void(CharacterSkillContext&)>& callback) const
{
    for (const auto& context : characterSkillContextList)
        if (context->skillData->skillId == skillId)
        {
            // The callback may replace the list (a new root); the context it got stays alive.
            std::shared_ptr<CharacterSkillContext> keep = context;
            if (callback)
                callback(*keep);
            // The local reference ends with this return, so the caller's pointer stays valid only
            // while the list or another owner still holds the context after the callback.
            return keep.get();
        }
    return nullptr;
}

CharacterSkillContext*
PlayerContext::FindSkillContextByType(SkillActivateType type,
                                      const std::function<void(CharacterSkillContext&)>& callback) const
{
    // The first match in registration order wins. After Init that puts class skills ahead of the
    // potential skill, and the perk skill last.
    for (const auto& context : characterSkillContextList)
        if (context->GetActivateType() == type)
        {
            std::shared_ptr<CharacterSkillContext> keep = context;
            if (callback)
                callback(*keep);
            return keep.get();
        }
    return nullptr;
}

void PlayerContext::FindSkillContextByEverythingLocation(
    const std::function<void(CharacterSkillContext&)>& callback) const
{
    for (const auto& context : characterSkillContextList)
        if (context->GetVarietyLocation() != Varnholt::Model::VarietyLocation::None)
        {
            std::shared_ptr<CharacterSkillContext> keep = context;
            if (callback)
                callback(*keep);
            // Leaving right after the callback means the loop never touches the list again, so the
            // callback is free to change it.
            return;
        }
}

void PlayerContext::UpdateSkillCooltime(const std::vector<SkillStatus>& statuses)
{
    // Statuses with id 0 or with no registered context are passed over; no context is created
    // here.
    for (const SkillStatus& status : statuses)
        if (status.skillId != 0)
            if (CharacterSkillContext* context = FindSkillContext(status.skillId))
                context->RetryCoolTime(status.remainCoolTime());
}

void PlayerContext::AddItemSkillContext(const SkillStatus& status)
{
    const SkillData* row = SkillStatusLookups::skillData(status);
    if (row == nullptr)
    {
        QeLogger::LogWarning("[PlayerContext.AddItemSkillContext] no skill row for {0}", status.skillId);
        return;
    }
    std::shared_ptr<ItemSkillContext> context = ItemSkillContextFactory::Create(_eventManager, *row);
    // Each call adds a context even when the id is already listed. FindItemSkillContext then
    // returns the oldest one, and RemoveItemSkillContext drops them all.
    context->Activate(status);
    itemSkillContextList.push_back(std::move(context));
}

void PlayerContext::UpdateItemSkillContext(const SkillStatus& status)
{
    if (ItemSkillContext* context = FindItemSkillContext(status.skillId))
        context->Update(status);
}

void PlayerContext::RemoveItemSkillContext(int32_t skillId)
{
    auto found = std::find_if(itemSkillContextList.begin(), itemSkillContextList.end(),
                              [skillId](const auto& context) { return context->GetSkillId() == skillId; });
    if (found == itemSkillContextList.end())
        return;
    // Held here: the deactivation's handlers may change the list.
    const std::shared_ptr<ItemSkillContext> first = *found;
    // Only the first context of the id is deactivated. The erase below searches by id again,
    // because the iterator found earlier may no longer be valid once handlers have changed the
    // list.
    first->Deactivate();
    std::erase_if(itemSkillContextList,
                  [skillId](const auto& context) { return context->GetSkillId() == skillId; });
}

ItemSkillContext* PlayerContext::FindItemSkillContext(int32_t skillId) const
{
    for (const auto& context : itemSkillContextList)
        if (context->GetSkillId() == skillId)
            return context.get();
    return nullptr;
}

void PlayerContext::InitEffectContext(const StatusEffect& effect)
{
    // The row may be null here, so the id is passed beside it.
    std::shared_ptr<StatusEffectContext> context = StatusEffectContextFactory::Create(
        _eventManager, GameDB::TableOf(GameDB::skill).Find(effect.skillId), effect.skillId);
    context->UpdateStatus(effect);
    effectContextList.push_back(std::move(context));
}

void PlayerContext::UpdateEffectContext(const StatusEffect& effect)
{
    if (StatusEffectContext* context = FindStatusEffect(effect.skillId))
    {
        context->Update(effect);
        return;
    }
    const SkillData* row = GameDB::TableOf(GameDB::skill).Find(effect.skillId);
    if (row == nullptr)
        return;
    std::shared_ptr<StatusEffectContext> context =
        StatusEffectContextFactory::Create(_eventManager, row, effect.skillId);
    // Listed before it is activated, so that anything the activation sets off can already find the
    // effect by its id.
    effectContextList.push_back(context);
    context->Activate(effect);
}

void PlayerContext::RemoveEffectContext(int32_t skillId)
{
    // Taken out of the list first: removing an effect may end it, and its end comes back here.
    std::vector<std::shared_ptr<StatusEffectContext>> removed;
    for (auto& context : effectContextList)
        if (context->data != nullptr && context->data->skillId == skillId)
            removed.push_back(context);
    // This also stops the recursion: when Remove leads back here with the same id, the list holds
    // no match any more and the inner call returns at once.
    if (removed.empty())
        return;
    std::erase_if(effectContextList, [skillId](const auto& context)
                  { return context->data != nullptr && context->data->skillId == skillId; });
    // Remove is called on one context however many shared the id. The local vector keeps them all
    // alive until the call is over, although the list has let go of them.
    removed.front()->Remove();
}

StatusEffectContext* PlayerContext::FindStatusEffect(int32_t skillId) const
{
    for (const auto& context : effectContextList)
        if (context->data != nullptr && context->data->skillId == skillId)
            return context.get();
    return nullptr;
}

bool PlayerContext::IsContainEffectAtLeast(const std::vector<int32_t>& effectIds) const
{
    // An empty id list gives false.
    return std::any_of(effectIds.begin(), effectIds.end(),
                       [this](int32_t id) { return FindStatusEffect(id) != nullptr; });
}
