/*
 * Turns skill-log notices into effect objects kept in one map keyed by interface skill id.
 * Enabling the component subscribes Play to the event bus; Play filters a notice, resolves its
 * skill to the interface id and has the nested factory make the object the first time that id
 * appears. The map owns the objects, so Find hands out a borrowed pointer.
 */
#include "match/presentation/effects/StatusSelfEffect.h"

#include "core/QeUserConfig.h"
#include "data/GameDB.h"
#include "data/tables/SkillDB.h"
#include "match/Ingame.h"
#include "match/presentation/effects/FieldEffectObject.h"
#include "match/state/IngameEventManager.h"

// Play passes the interface id here, so the special cases match that id and not the one in the
// notice.
std::unique_ptr<StatusEffectObject> StatusSelfEffect::StatusEffectObjectFactory::Create(engine::SceneObject* parent,
                                                                                        int32_t skillId)
{
    switch (skillId)
    {
    case kStandaloneSkill:
        return std::make_unique<StandaloneStatusEffectObject>(parent, skillId);
    case kBloodTransfusionSkill:
        return std::make_unique<BloodTransfusion_StatusEffectObject>(parent, skillId);
    default:
        return std::make_unique<StatusEffectObject>(parent, skillId);
    }
}

StatusSelfEffect::StatusSelfEffect() = default;
StatusSelfEffect::~StatusSelfEffect() = default;

std::unique_ptr<engine::Component> StatusSelfEffect::Clone() const
{
    auto copy = std::make_unique<StatusSelfEffect>();
    copy->SetEnabled(Enabled());
    return copy;
}

void StatusSelfEffect::OnEnable()
{
    // Dropping the old subscription first keeps a repeated enable from playing each notice twice.
    _subscription = {};
    if (!QeUserConfig::Instance().GetIngameEffectOption() || Ingame::inst == nullptr)
        return;
    _subscription = Ingame::inst->eventManager().OnSpecialtyLogEffect.Subscribe(
        [this](int32_t skillId, float duration, SkillLogNotiType type) { Play(skillId, duration, type); });
}

void StatusSelfEffect::OnDestroy()
{
    _subscription = {};
}

void StatusSelfEffect::Play(int32_t skillId, float duration, SkillLogNotiType notiType)
{
    const SkillData* row = GameDB::TableOf(GameDB::skill).Find(skillId);
    if (row == nullptr)
        return;
    const int32_t id = row->UISkillId();
    // Must come before the map access: operator[] inserts a null entry for a new id, which
    // p_effectCount would count.
    if (notiType != SkillLogNotiType::Cast_Effect && notiType != SkillLogNotiType::Standalone_Effect)
        return;
    std::unique_ptr<StatusEffectObject>& slot = effList[id];
    if (slot == nullptr)
        slot = StatusEffectObjectFactory::Create(Owner(), id);
    slot->StartDuration(duration, id, notiType);
}

StatusEffectObject* StatusSelfEffect::Find(int32_t uiSkillId) const
{
    const auto found = effList.find(uiSkillId);
    return found != effList.end() ? found->second.get() : nullptr;
}
