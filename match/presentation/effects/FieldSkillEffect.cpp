/*
 * Turns match events into field effects that are shown, sounded and stopped. OnEnable subscribes
 * to the match's event bus, has Initialize build the effects likely to be needed, then plays the
 * area statuses already held. The handlers filter each event down to a skill id or a debuff; skill
 * effects live in effList and debuff effects in mobEffectList. Playing creates a missing effect on
 * first use, while stopping only looks one up, so a stop for something that was never made does
 * nothing.
 */
#include "match/presentation/effects/FieldSkillEffect.h"

#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/SkillDB.h"
#include "match/Ingame.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/StatusEffectContext.h"
#include "model/records/MapRecords.h"
#include "resources/sound/QeSoundManager.h"

#include <algorithm>
#include <set>

namespace M = Varnholt::Model;
using Debuff = M::MonsterDebuffResult::MonsterDebuff;

// ---- EffObject ----

FieldSkillEffect::EffObject::EffObject(engine::SceneObject* parent, int32_t skillId)
{
    Init(parent, skillId);
    // Zero means no skill sound, which lets PlaySound fall through to its other sources. An effect
    // for 13528 keeps its id, while one for 13501 stores 0.
    soundEffectSkillId = skillId == kSoundingFieldSkill ? skillId : 0;
}

FieldSkillEffect::EffObject::EffObject(engine::SceneObject* parent, Debuff debuff)
{
    MakeFrom(parent, DebuffTemplate(debuff), true);
    // Selects the sound source that PlaySound later reads: an FX type for the gorilla and bear
    // debuffs, a monster situation for the wickline ones. A debuff with no case here sets neither.
    switch (debuff)
    {
    case Debuff::GORILLA_70:
    case Debuff::GORILLA_30:
        soundFXType = QeE_SOUND_FX_TYPE::GORILLA_SKILL;
        break;
    case Debuff::BEAR_70:
    case Debuff::BEAR_30:
        soundFXType = QeE_SOUND_FX_TYPE::BEAR_SKILL;
        break;
    case Debuff::WICKLINE_70:
    case Debuff::WICKLINE_30:
        _monsterSituation = QeE_CHARACTER_SITUATION::MEET;
        break;
    default:
        break;
    }
}

const char* FieldSkillEffect::EffObject::DebuffTemplate(Debuff debuff)
{
    // The two gorilla debuffs share one template and so do the two bear debuffs, but the wickline
    // pair differs: WICKLINE_70 uses the poison template and WICKLINE_30 the deadly one.
    switch (debuff)
    {
    case Debuff::GORILLA_70:
    case Debuff::GORILLA_30:
        return GORILLA_EFFECT;
    case Debuff::BEAR_70:
    case Debuff::BEAR_30:
        return BEAR_EFFECT;
    case Debuff::WICKLINE_70:
        return POISON_EFFECT;
    case Debuff::WICKLINE_30:
        return DEADLY_POISON_EFFECT;
    default:
        return "";
    }
}

void FieldSkillEffect::EffObject::PlaySound()
{
    QeSoundManager& sound = QeSoundManager::Instance();
    if (!sound.IsInit())
    {
        QeLogger::LogWarning("[FieldSkillEffect.PlaySound] SoundManager instance is Null");
        return;
    }
    // The first source that is set wins, so one call starts at most one sound: skill id, then FX
    // type, then monster situation.
    if (soundEffectSkillId != 0)
        sound.PlaySkillEffect(QeE_SKILL_EFFECT_TYPE::FIELD_EFFECT, soundEffectSkillId, 0);
    else if (soundFXType != QeE_SOUND_FX_TYPE::NONE)
        sound.PlayFx(soundFXType);
    else if (_monsterSituation != QeE_CHARACTER_SITUATION::NONE)
        sound.PlayMonsterSound(static_cast<int32_t>(M::Monster::REDEDODOD), _monsterSituation, true);
}

// ---- FieldSkillEffect ----

bool FieldSkillEffect::IsPublicFieldEffect(int32_t skillId)
{
    return std::find(PUBLIC_FIELD_EFFECT_LIST.begin(), PUBLIC_FIELD_EFFECT_LIST.end(), skillId) !=
           PUBLIC_FIELD_EFFECT_LIST.end();
}

std::unique_ptr<engine::Component> FieldSkillEffect::Clone() const
{
    // The members can't be copied: the maps own their effects through unique_ptr, and the bus
    // handlers capture this object's address. The copy therefore takes only the enabled flag and
    // builds its own effects and subscriptions when it is enabled.
    auto copy = std::make_unique<FieldSkillEffect>();
    copy->SetEnabled(Enabled());
    return copy;
}

void FieldSkillEffect::OnEnable()
{
    // A second enable subscribes afresh rather than twice.
    _subscriptions.clear();
    // The subscriptions are already cleared here, so returning early leaves the component off the
    // bus even if an earlier enable had subscribed it.
    if (!QeUserConfig::Instance().GetIngameEffectOption() || Ingame::inst == nullptr)
        return;
    IngameEventManager& bus = Ingame::inst->eventManager();
    // Each handler captures `this`, so no subscription may outlive the component; keeping them in
    // _subscriptions lets OnDestroy drop them together.
    _subscriptions.push_back(
        bus.OnFieldStatusActivated.Subscribe([this](const M::FieldStatusNoti& noti) { Play(noti); }));
    _subscriptions.push_back(
        bus.OnFieldEffectDeactivated.Subscribe([this](const M::FieldStatusNoti& noti) { Stop(noti); }));
    _subscriptions.push_back(bus.OnFieldEffectForceDeactivated.Subscribe([this] { ForceStop(); }));
    _subscriptions.push_back(bus.OnMonsterEffectActivate.Subscribe([this](Debuff debuff) { Play(debuff); }));
    _subscriptions.push_back(
        bus.OnStatusEffectActivated.Subscribe([this](StatusEffectContext* context) { Play(context); }));
    _subscriptions.push_back(bus.OnStatusEffectDeactivated.Subscribe([this](int32_t skillId) { Stop(skillId); }));

    Initialize();
    // Area statuses that began before this component did.
    const std::vector<M::FieldStatusSet> held = Ingame::inst->player().fieldStatusSet;
    // The loop walks a copy of the player's list, so a change to that list while an effect is
    // being played can't invalidate the iteration.
    for (const M::FieldStatusSet& status : held)
        Play(M::FieldStatusNoti(status));
}

void FieldSkillEffect::OnDestroy()
{
    _subscriptions.clear();
}

FieldSkillEffect::EffObject& FieldSkillEffect::Make(int32_t skillId)
{
    // Indexing inserts an empty slot for a new id, which is filled at once, so effList holds no
    // null effect after this call. A later call with the same id returns the same object.
    std::unique_ptr<EffObject>& slot = effList[skillId];
    if (slot == nullptr)
        slot = std::make_unique<EffObject>(Owner(), skillId);
    return *slot;
}

void FieldSkillEffect::Initialize()
{
    if (Ingame::inst == nullptr)
        return;
    // For the player, the skill's own id is tested against the public list.
    for (const auto& context : Ingame::inst->player().p_skillContexts())
        if (context != nullptr && IsPublicFieldEffect(context->skillData->skillId))
            Make(context->skillData->skillId);

    const auto& enemies = Ingame::inst->game().allEnemyInfomation.enemyInfos();
    // The player's effects are made by now; without enemies only the second half is skipped.
    if (enemies.Empty())
    {
        QeLogger::LogWarning("EnemyInfomations is Null");
        return;
    }
    const CharacterDB& classes = GameDB::TableOf(GameDB::character);
    const SkillDB& skills = GameDB::TableOf(GameDB::skill);
    // A set, because several enemies can share a class and several skills a status effect; each id
    // is then handled once.
    std::set<int32_t> statusEffects;
    for (const auto& [name, enemy] : enemies)
    {
        const CharacterClassData* characterClass = classes.FindClassDataBySkinType(enemy.activeCharacterSkinType, false);
        if (characterClass == nullptr)
            continue;
        // For the other players, the ids tested are those of the status effects a skill lists, not
        // the skill's own id. A skill listing 13502 among its statusEffects leads to an effect for
        // 13502.
        for (int32_t skillId : characterClass->skills)
            if (const SkillData* skill = skills.Find(skillId))
                statusEffects.insert(skill->statusEffects.begin(), skill->statusEffects.end());
    }
    for (int32_t id : statusEffects)
        if (IsPublicFieldEffect(id))
            Make(id);
}

void FieldSkillEffect::Play(const M::FieldStatusNoti& noti)
{
    if (!noti.fieldStatusSet.has_value())
        return;
    const int32_t skillId = noti.fieldStatusSet->skillId;
    if (IsPublicFieldEffect(skillId))
        PlayEffect(skillId, false);
}

void FieldSkillEffect::Stop(const M::FieldStatusNoti& noti)
{
    // No public-list check is needed, since StopEffect ignores an id that has no effect.
    if (noti.fieldStatusSet.has_value())
        StopEffect(noti.fieldStatusSet->skillId);
}

void FieldSkillEffect::Play(Debuff debuff)
{
    if (debuff == Debuff::NONE)
        return;
    // Keyed by the debuff and not by its template, so GORILLA_70 and GORILLA_30 get separate
    // objects although they look the same.
    std::unique_ptr<EffObject>& slot = mobEffectList[debuff];
    if (slot == nullptr)
        slot = std::make_unique<EffObject>(Owner(), debuff);
    slot->Play();
}

void FieldSkillEffect::Play(const StatusEffectContext* context)
{
    if (context == nullptr || context->data == nullptr)
        return;
    // Keyed by the interface id, and without the public-list check, so effList can also hold ids
    // outside PUBLIC_FIELD_EFFECT_LIST.
    if (context->data->skillLogNotiType == SkillLogNotiType::Cast_Effect)
        PlayEffect(context->data->UISkillId(), false);
}

void FieldSkillEffect::Stop(int32_t skillId)
{
    // Must arrive at the same key that Play used for the status effect, or the lookup in effList
    // misses and the effect stays on. An id without a table row is used as it is.
    const SkillData* skill = GameDB::TableOf(GameDB::skill).Find(skillId);
    StopEffect(skill != nullptr ? skill->UISkillId() : skillId);
}

void FieldSkillEffect::ForceStop()
{
    // Effects of ids outside the public list and the debuff effects are left untouched.
    for (const auto& [id, effect] : effList)
        if (IsPublicFieldEffect(id))
            effect->ForceStop();
}

void FieldSkillEffect::PlayEffect(int32_t skillId, bool)
{
    Make(skillId).Play();
}

void FieldSkillEffect::StopEffect(int32_t skillId)
{
    if (EffObject* effect = Find(skillId))
        effect->Stop();
}

FieldSkillEffect::EffObject* FieldSkillEffect::Find(int32_t skillId) const
{
    // Uses find because indexing would insert an empty slot, which ForceStop would then
    // dereference.
    const auto found = effList.find(skillId);
    return found != effList.end() ? found->second.get() : nullptr;
}

FieldSkillEffect::EffObject* FieldSkillEffect::Find(Debuff debuff) const
{
    const auto found = mobEffectList.find(debuff);
    return found != mobEffectList.end() ? found->second.get() : nullptr;
}
