/*
 * Keeps a map of effect objects keyed by interface id and routes damage, casting bar and field
 * events to them. OnEnable connects the sources, then Initialize fills the map ahead of use. An
 * incoming skill id is first turned into its table row by Row, then the row's interface id picks
 * the effect, so skills that share an interface id share one effect. Damage and start events
 * create a missing effect; end and stop events act only on one that exists.
 */
#include "match/presentation/effects/CastSkillEffect.h"

#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/SkillDB.h"
#include "match/Ingame.h"
#include "match/hud/PanelSkillCasting.h"
#include "match/presentation/effects/EffectObject.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"

CastSkillEffect::CastSkillEffect() = default;
// Defined here because the header only forward-declares EffectObject, and destroying the map's
// unique_ptr values needs the complete type.
CastSkillEffect::~CastSkillEffect() = default;

// Copies just the enabled flag. The effects have a single owner and the handlers capture this, so
// a copy builds its own in OnEnable.
std::unique_ptr<engine::Component> CastSkillEffect::Clone() const
{
    auto copy = std::make_unique<CastSkillEffect>();
    copy->SetEnabled(Enabled());
    return copy;
}

void CastSkillEffect::OnEnable()
{
    // Enabling can happen more than once; dropping the old subscriptions first keeps one event
    // from being handled twice.
    _subscriptions.clear();
    if (!QeUserConfig::Instance().GetIngameEffectOption() || Ingame::inst == nullptr)
        return;
    IngameEventManager& bus = Ingame::inst->eventManager();
    _subscriptions.push_back(bus.OnDamaged.Subscribe([this](int32_t skillId) { Damaged(skillId); }));
    _subscriptions.push_back(bus.OnFieldEffectForceDeactivated.Subscribe([this] { ForceStop(); }));
    if (PanelSkillCasting* casting = PanelSkillCasting::inst())
    {
        casting->OnPlayEffectStart = [this](int32_t skillId) { PlayStart(skillId); };
        casting->OnPlayEffectEnd = [this](int32_t skillId) { PlayEnd(skillId); };
        casting->OnStopEffect = [this](int32_t skillId) { Stop(skillId); };
        _hooked = true;
    }
    Initialize();
}

void CastSkillEffect::OnDestroy()
{
    _subscriptions.clear();
    // An instance that never installed handlers must not clear the bar's, since they may be
    // another instance's.
    if (!_hooked)
        return;
    _hooked = false;
    if (PanelSkillCasting* casting = PanelSkillCasting::inst())
    {
        casting->OnPlayEffectStart = nullptr;
        casting->OnPlayEffectEnd = nullptr;
        casting->OnStopEffect = nullptr;
    }
}

void CastSkillEffect::Initialize()
{
    if (Ingame::inst == nullptr)
        return;
    for (const auto& context : Ingame::inst->player().p_skillContexts())
    {
        if (context == nullptr || context->skillData->skillLogNotiType != SkillLogNotiType::Cast_Effect)
            continue;
        const int32_t id = context->skillData->UISkillId();
        if (effectList.contains(id))
            continue;
        // Own skills come first and go through the factory; the enemy loop below skips ids already
        // present, so for a shared id the factory's effect stays.
        std::unique_ptr<EffectObject> effect = EffectObjectFactory::Create(Owner(), id);
        effect->Initialize();
        effectList.emplace(id, std::move(effect));
    }

    const auto& enemies = Ingame::inst->game().allEnemyInfomation.enemyInfos();
    if (enemies.Empty())
    {
        QeLogger::LogWarning("EnemyInfomations is Null");
        return;
    }
    const CharacterDB& classes = GameDB::TableOf(GameDB::character);
    for (const auto& [name, enemy] : enemies)
    {
        const CharacterClassData* characterClass = classes.FindClassDataBySkinType(enemy.activeCharacterSkinType, false);
        if (characterClass == nullptr)
            continue;
        for (const SkillData* skill : characterClass->FindExistEffectSkills())
        {
            const int32_t id = skill->UISkillId();
            if (effectList.contains(id))
                continue;
            auto effect = std::make_unique<EffectObject>(Owner(), id);
            effect->Initialize();
            effectList.emplace(id, std::move(effect));
        }
    }
}

const SkillData* CastSkillEffect::Row(int32_t skillId)
{
    return skillId == 0 ? nullptr : GameDB::TableOf(GameDB::skill).Find(skillId);
}

EffectObject& CastSkillEffect::FindOrMake(const SkillData& row)
{
    const int32_t id = row.UISkillId();
    // operator[] inserts a null entry for a new id, and the reference lets that same entry be
    // filled without a second lookup.
    std::unique_ptr<EffectObject>& slot = effectList[id];
    if (slot == nullptr)
    {
        slot = std::make_unique<EffectObject>(Owner(), id);
        slot->Initialize();
    }
    return *slot;
}

EffectObject* CastSkillEffect::Find(int32_t uiSkillId) const
{
    const auto found = effectList.find(uiSkillId);
    return found != effectList.end() ? found->second.get() : nullptr;
}

void CastSkillEffect::Damaged(int32_t skillId)
{
    if (const SkillData* row = Row(skillId))
        FindOrMake(*row).Damaged();
}

void CastSkillEffect::PlayStart(int32_t skillId)
{
    if (skillId == kBloodTransfusionSkill)
        return;
    if (const SkillData* row = Row(skillId))
        FindOrMake(*row).PlayStart();
}

void CastSkillEffect::PlayEnd(int32_t skillId)
{
    // Find instead of FindOrMake: an end for an effect that was never made does nothing.
    if (const SkillData* row = Row(skillId))
        if (EffectObject* effect = Find(row->UISkillId()))
            effect->PlayEnd();
}

void CastSkillEffect::Stop(int32_t skillId)
{
    if (const SkillData* row = Row(skillId))
        if (EffectObject* effect = Find(row->UISkillId()))
            effect->Stop();
}

void CastSkillEffect::ForceStop()
{
    for (const auto& [id, effect] : effectList)
        effect->ForceStop();
}
