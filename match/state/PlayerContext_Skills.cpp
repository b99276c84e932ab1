#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/SkillDB.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/StatusEffectContext.h"
#include "model/records/PlayMode.h"

#include <algorithm>

using Varnholt::Model::CharacterAbility;
using Varnholt::Model::SkillStatus;
using Varnholt::Model::StatusEffect;

void PlayerContext::InitSkillBlock(const Varnholt::Model::MyInfoData* data)
{
    // Nothing but the status icons drops an ended effect's context; until a panel does, the
    // context goes as soon as the effect ends, so a stale effect cannot block the items it bars.
    _effectEnded = _eventManager->OnStatusEffectDeactivated.Subscribe([this](int32_t skillId)
                                                                      { RemoveEffectContext(skillId); });
    if (data == nullptr)
        return;
    _mapType =
        PlayModeExtension::IsTeamMode(static_cast<PlayMode>(data->mode)) ? MapType::ROVEV : MapType::TARSK;
    if (data->fieldCharacter && data->fieldCharacter->characterAbility)
    {
        const CharacterAbility& ability = *data->fieldCharacter->characterAbility;
        _health = ability.health;
        _maxHealth = ability.maxHealth;
        _stamina = ability.stamina;
        _maxStamina = ability.maxStamina;
        _offence = ability.offence;
        _defence = ability.defence;
        _level = ability.level;
    }
    if (data->statusEffects)
        for (const StatusEffect& effect : *data->statusEffects)
            InitEffectContext(effect);
}

void PlayerContext::InitSkillContexts()
{
    _skillContexts.clear();
    _itemSkillContexts.clear();
    if (!fieldCharacter)
        return;
    const Varnholt::Model::FieldCharacter record = *fieldCharacter;
    if (GameDB::character != nullptr)
        for (const SkillData* row : GameDB::character->FindSkillData(record.characterClass))
        {
            if (row == nullptr || (row->mapType != _mapType && row->mapType != MapType::ALL))
                continue;
            if (row->holder == SkillHolder::CHARACTER || row->holder == SkillHolder::POTENTIAL)
                AddSkillFromRecord(row);
        }
    const SkillDB& skills = GameDB::TableOf(GameDB::skill);
    if (const SkillData* potential = skills.Find(record.potentialSkillId))
        AddSkillFromRecord(potential);
    if (record.perkIdList && GameDB::perk != nullptr)
        for (int32_t perkId : *record.perkIdList)
        {
            const PerkData* perk = GameDB::perk->GetPerkData(perkId);
            if (perk == nullptr || perk->level != 1)
                continue;
            AddSkillFromRecord(skills.Find(perk->skill_id));
            break;
        }
    for (const SkillStatus& status : record.skillStatusList)
    {
        const SkillData* row = status.skillData();
        if (row != nullptr && row->holder == SkillHolder::ITEM)
            AddItemSkillContext(status);
    }
}

void PlayerContext::AddSkillFromRecord(const SkillData* data)
{
    if (data == nullptr || FindSkillContext(data->skillId) != nullptr)
        return;
    std::shared_ptr<CharacterSkillContext> context = AddSkillContext(*data);
    if (!context)
        return;
    const SkillStatus* status = fieldCharacter ? fieldCharacter->FindSkillStatus(data->skillId) : nullptr;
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
    _skillContexts.push_back(context);
    return context;
}

CharacterSkillContext*
PlayerContext::FindSkillContext(int32_t skillId,
                                const std::function<void(CharacterSkillContext&)>& callback) const
{
    for (const auto& context : _skillContexts)
        if (context->skillData->skillId == skillId)
        {
            // The callback may replace the list (a new root); the context it got stays alive.
            std::shared_ptr<CharacterSkillContext> keep = context;
            if (callback)
                callback(*keep);
            return keep.get();
        }
    return nullptr;
}

CharacterSkillContext*
PlayerContext::FindSkillContextByType(SkillActivateType type,
                                      const std::function<void(CharacterSkillContext&)>& callback) const
{
    for (const auto& context : _skillContexts)
        if (context->GetActivateType() == type)
        {
            std::shared_ptr<CharacterSkillContext> keep = context;
            if (callback)
                callback(*keep);
            return keep.get();
        }
    return nullptr;
}

void PlayerContext::UpdateSkillCooltime(const std::vector<SkillStatus>& statuses)
{
    for (const SkillStatus& status : statuses)
        if (status.skillId != 0)
            if (CharacterSkillContext* context = FindSkillContext(status.skillId))
                context->RetryCoolTime(status.remainCoolTime());
}

void PlayerContext::AddItemSkillContext(const SkillStatus& status)
{
    const SkillData* row = status.skillData();
    if (row == nullptr)
    {
        QeLogger::LogWarning("[PlayerContext.AddItemSkillContext] no skill row for {0}", status.skillId);
        return;
    }
    std::shared_ptr<ItemSkillContext> context = ItemSkillContextFactory::Create(_eventManager, *row);
    context->Activate(status);
    _itemSkillContexts.push_back(std::move(context));
}

void PlayerContext::UpdateItemSkillContext(const SkillStatus& status)
{
    if (ItemSkillContext* context = FindItemSkillContext(status.skillId))
        context->Update(status);
}

void PlayerContext::RemoveItemSkillContext(int32_t skillId)
{
    std::shared_ptr<ItemSkillContext> first;
    for (const auto& context : _itemSkillContexts)
        if (context->GetSkillId() == skillId)
        {
            first = context;
            break;
        }
    if (!first)
        return;
    std::erase_if(_itemSkillContexts,
                  [skillId](const auto& context) { return context->GetSkillId() == skillId; });
    first->Deactivate();
}

ItemSkillContext* PlayerContext::FindItemSkillContext(int32_t skillId) const
{
    for (const auto& context : _itemSkillContexts)
        if (context->GetSkillId() == skillId)
            return context.get();
    return nullptr;
}

void PlayerContext::InitEffectContext(const StatusEffect& effect)
{
    std::shared_ptr<StatusEffectContext> context = StatusEffectContextFactory::Create(
        _eventManager, GameDB::TableOf(GameDB::skill).Find(effect.skillId), effect.skillId);
    context->UpdateStatus(effect);
    _effectContexts.push_back(std::move(context));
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
    _effectContexts.push_back(context);
    context->Activate(effect);
}

void PlayerContext::RemoveEffectContext(int32_t skillId)
{
    // Taken out of the list first: removing an effect may end it, and its end comes back here.
    std::vector<std::shared_ptr<StatusEffectContext>> removed;
    for (auto& context : _effectContexts)
        if (context->data != nullptr && context->data->skillId == skillId)
            removed.push_back(context);
    if (removed.empty())
        return;
    std::erase_if(_effectContexts, [skillId](const auto& context)
                  { return context->data != nullptr && context->data->skillId == skillId; });
    removed.front()->Remove();
}

StatusEffectContext* PlayerContext::FindStatusEffect(int32_t skillId) const
{
    for (const auto& context : _effectContexts)
        if (context->data != nullptr && context->data->skillId == skillId)
            return context.get();
    return nullptr;
}

bool PlayerContext::IsContainEffectAtLeast(const std::vector<int32_t>& effectIds) const
{
    return std::any_of(effectIds.begin(), effectIds.end(),
                       [this](int32_t id) { return FindStatusEffect(id) != nullptr; });
}

void PlayerContext::UpdateCharacterAbility(const CharacterAbility& ability)
{
    if (ability.isAlreadyUsed)
        return;
    UpdateLevelAndExp(ability.level, ability.exp);
    UpdateOffenceAndDeffence(ability.offence, ability.defence);
    UpdateCharacterHealth(ability.health, ability.maxHealth);
    UpdateCharacterStamina(ability.stamina, ability.maxStamina);
    if (!fieldCharacter)
        fieldCharacter.emplace();
    fieldCharacter->characterAbility = ability;
    fieldCharacter->characterAbility->isAlreadyUsed = true;
}

void PlayerContext::UpdateHealthStatus(Varnholt::Model::HealthStatus status)
{
    if (fieldCharacter)
        fieldCharacter->characterHealthStatus = status;
    _eventManager->UpdateHealthStatus(status);
}

void PlayerContext::UpdateBattleAbility(float offence, float defence)
{
    _eventManager->OnUpdateBattleAbility.Invoke(offence, defence);
}

void PlayerContext::UpdateOffenceAndDeffence(float offence, float deffence)
{
    _offence = offence;
    _defence = deffence;
    _eventManager->OnUpdateCharacterOffenceAndDeffence.Invoke(offence, deffence);
}

void PlayerContext::UpdateCharacterStamina(float stamina, float max)
{
    const float delta = stamina - _stamina;
    _stamina = stamina;
    _maxStamina = max;
    _eventManager->OnUpdateCharacterStamina.Invoke(delta, stamina, max);
}

void PlayerContext::AddHealth(float health, float max)
{
    _health += health;
    _maxHealth += max;
    _health = std::min(_health, _maxHealth);
    _eventManager->OnUpdateCharacterHealth.Invoke(health, _health, _maxHealth);
}

void PlayerContext::AddStamina(float stamina, float max)
{
    _stamina += stamina;
    _maxStamina += max;
    _eventManager->OnUpdateCharacterStamina.Invoke(stamina, _stamina, _maxStamina);
}

int32_t PlayerContext::SkinType() const
{
    return fieldCharacter ? fieldCharacter->activeCharacterSkinType : 0;
}
