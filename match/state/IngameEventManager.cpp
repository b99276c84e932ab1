/*
 * Raises those match events that can also leave a trace line. An operation traces first and then
 * calls Invoke, which runs the subscribed handlers before it returns, so the trace precedes
 * anything the handlers log themselves. Text that must be composed is built only when
 * QeLogger::Enabled allows it. The status-effect operations stop early when nobody has subscribed;
 * the others trace whether or not there is a handler.
 */
#include "match/state/IngameEventManager.h"

#include "core/QeLogger.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/StatusEffectContext.h"

namespace
{
constexpr const char* kBus = "IngameEventManager";

void Trace(const char* name, const std::string& message = {})
{
    QeLogger::LogTrace(kBus, name, message);
}

// The text is built while the arguments are evaluated, before LogTrace gets a say, so callers test
// QeLogger::Enabled before they use this.
template <class E> std::string NameOf(E value)
{
    return logger_detail::ObjectText(value);
}
} // namespace

void IngameEventManager::UpdateBattle()
{
    // No Enabled check is needed, since nothing is composed: the name is a literal and the message
    // is the empty default.
    Trace("OnUpdateBattle");
    OnUpdateBattle.Invoke();
}

void IngameEventManager::UpdateCharacterLevelAndExp(int32_t level, float expPercent, bool isLevelUp)
{
    if (QeLogger::Enabled())
        Trace("UpdateCharacterLevelAndExp",
              engine::Format("level {0} / exp {1} / isLevelUp {2}", level, expPercent, isLevelUp));
    OnUpdateCharacterLevelAndExp.Invoke(level, expPercent, isLevelUp);
}

void IngameEventManager::UpdateHealthStatus(Varnholt::Model::HealthStatus status)
{
    if (QeLogger::Enabled())
        Trace("UpdateHealthStatus", NameOf(status));
    OnUpdateHealthStatus.Invoke(status);
}

void IngameEventManager::UpdateBattleAbility(float offence, float defence)
{
    if (QeLogger::Enabled())
        Trace("UpdateBattleAbility", engine::Format("{0}/{1}", offence, defence));
    OnUpdateBattleAbility.Invoke(offence, defence);
}

void IngameEventManager::UpdateCharacterStance(CharacterStance stance)
{
    if (QeLogger::Enabled())
        Trace("UpdateCharacterStance", NameOf(stance));
    OnUpdateCharacterStance.Invoke(stance);
}

void IngameEventManager::EnemyUpdated()
{
    Trace("OnEnemyUpdated");
    OnEnemyUpdated.Invoke();
}

void IngameEventManager::UpdateRestrictedField(const std::vector<int32_t>& restricted,
                                               const std::vector<int32_t>& reserved)
{
    Trace("UpdateRestrictedField");
    // Both lists reach the handlers by reference, so a handler that needs them after the raise
    // must copy them.
    OnUpdateRestrictedField.Invoke(restricted, reserved);
}

void IngameEventManager::UpdateField()
{
    Trace("OnFieldUpdate");
    OnFieldUpdate.Invoke();
}

// Separate from UpdateField: this raise does not reach handlers of OnFieldUpdate. GameContext
// passes a duration of 0 when it has changed the marks.
void IngameEventManager::UpdateFieldIcons(float duration)
{
    Trace("OnFieldUpdateIcons");
    OnFieldUpdateIcons.Invoke(duration);
}

void IngameEventManager::UpdateSkillStatus(CharacterSkillContext* context)
{
    // A null context only drops the trace, which would have to dereference it. The event is raised
    // all the same, so handlers must be ready for null.
    if (QeLogger::Enabled() && context != nullptr)
        Trace("UpdateSkillStatus", engine::Format("{0}: {1}", context->GetSkillName(), NameOf(context->skillStatus)));
    OnUpdateSkillStatus.Invoke(context);
}

void IngameEventManager::ChangeSkillButton(const SkillData* data, const std::string& name, const std::string& icon)
{
    if (QeLogger::Enabled())
        Trace("ChangeSkillButton: {0}", name);
    // The event takes name and icon by value, so each handler receives its own copies and may keep
    // or change them.
    OnChangeSkillButton.Invoke(data, name, icon);
}

// The four effect traces describe the context, which costs a lookup: only when someone listens.
void IngameEventManager::StatusEffectActivated(StatusEffectContext* context)
{
    // Returning here loses no notification, because Invoke does nothing either without handlers.
    // The test is made on every call, so a later subscriber is served from the next raise on.
    if (!OnStatusEffectActivated.HasHandlers())
        return;
    if (QeLogger::Enabled() && context != nullptr)
        Trace("StatusEffectActivated", context->GetInfo());
    OnStatusEffectActivated.Invoke(context);
}

void IngameEventManager::StatusEffectUpdated(StatusEffectContext* context)
{
    if (!OnStatusEffectUpdated.HasHandlers())
        return;
    if (QeLogger::Enabled() && context != nullptr)
        Trace("StatusEffectUpdated", context->GetInfo());
    OnStatusEffectUpdated.Invoke(context);
}

// Passes the skill id instead of a context, so handlers must find what they hold for the effect by
// that id.
void IngameEventManager::StatusEffectDeactivated(int32_t skillId)
{
    if (!OnStatusEffectDeactivated.HasHandlers())
        return;
    if (QeLogger::Enabled())
        Trace("StatusEffectDeactivated", std::to_string(skillId));
    OnStatusEffectDeactivated.Invoke(skillId);
}

void IngameEventManager::StatusEffectTransform(StatusEffectContext* context)
{
    if (!OnStatusEffectTransform.HasHandlers())
        return;
    if (QeLogger::Enabled() && context != nullptr)
        Trace("StatusEffectTransform", context->GetInfo());
    OnStatusEffectTransform.Invoke(context);
}

void IngameEventManager::AddWound(WoundType wound)
{
    if (QeLogger::Enabled())
        Trace("AddWound", NameOf(wound));
    OnAddWound.Invoke(wound);
}

void IngameEventManager::RemoveWound(WoundType wound)
{
    if (QeLogger::Enabled())
        Trace("RemoveWound", NameOf(wound));
    OnRemoveWound.Invoke(wound);
}

void IngameEventManager::UpdateTopFamiliarity(QeE_WEAPON_TYPE type, float value)
{
    // Only the weapon type is traced; the value goes to the handlers alone.
    if (QeLogger::Enabled())
        Trace("OnUpdateTopFamiliarity", NameOf(type));
    OnUpdateTopFamiliarity.Invoke(type, value);
}

void IngameEventManager::UpdateEquipFamiliarity(QeE_WEAPON_TYPE type, float value)
{
    if (QeLogger::Enabled())
        Trace("OnUpdateEquipFamiliarity", NameOf(type));
    OnUpdateEquipFamiliarity.Invoke(type, value);
}

void IngameEventManager::DayAndNightUpdated(bool isNight)
{
    if (QeLogger::Enabled())
        Trace("OnDayAndNightUpdated", engine::Format("{0}", isNight));
    OnDayAndNightUpdated.Invoke(isNight);
}

void IngameEventManager::AnimationUpdate(const std::string& clip)
{
    // The clip name is already a string, so it can be passed on without the Enabled check that
    // composed messages need.
    Trace("OnAnimationUpdate", clip);
    OnAnimationUpdate.Invoke(clip);
}

void IngameEventManager::AnimationSetTrigger(const std::string& trigger)
{
    Trace("OnAnimationSetTrigger", trigger);
    OnAnimationSetTrigger.Invoke(trigger);
}

void IngameEventManager::SendNotiMsg(const std::string& message)
{
    Trace("OnSendNotiMsg", message);
    OnSendNotiMsg.Invoke(message);
}
