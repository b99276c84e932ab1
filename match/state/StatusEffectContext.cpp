/*
 * Keeps the running state of item skills and status effects: values come from the server, count
 * down on the match tick and are announced through the event manager. Each factory copies the
 * skill row, builds the context and subscribes its Progress. Activate and Update store new values
 * before raising their event, and Deactivate cancels the tick before raising its own. When time
 * runs out, an item skill asks for its new state, while a status effect calls OnDurationEnd, which
 * some variants override. Contexts must be owned by a shared_ptr, because ticks and answers reach
 * them through weak pointers.
 */
#include "match/state/StatusEffectContext.h"

#include "core/QeLogger.h"
#include "data/tables/SkillDB.h"
#include "match/state/IngameEventManager.h"
#include "match/state/IngameProgress.h"
#include "match/state/SkillFinishRequest.h"
#include "resources/sound/QeSoundManager.h"

using Varnholt::Model::SkillStatus;
using Varnholt::Model::StatusEffect;

// ---- Item skills ----

ItemSkillContext::ItemSkillContext(std::shared_ptr<IngameEventManager> eventManager,
                                   std::shared_ptr<const SkillData> row)
    : data(row.get()), _eventManager(std::move(eventManager)), _row(std::move(row))
{
}

// Needs no null check, unlike the status effect getters: the factory builds the row from a
// reference, so an item skill has one.
std::string ItemSkillContext::GetSkillName() const
{
    return data->GetName();
}

std::string ItemSkillContext::GetSkillIcon() const
{
    return data->GetIconSprite();
}

int32_t ItemSkillContext::GetSkillId() const
{
    return data->skillId;
}

// Overwrites the local countdown with the server's remaining times, so any drift between tick and
// server ends here. The initial values come separately, so a skill with 3 of 10 seconds left keeps
// both numbers.
void ItemSkillContext::UpdateStatus(const SkillStatus& status)
{
    stackCount = status.stackCount;
    maxStackCount = status.maxStack;
    duration = status.remainDuration();
    cooltime = status.remainCoolTime();
    initialDuration = status.initialDuration;
    initialCooltime = status.initialCoolTime;
}

void ItemSkillContext::SetStack(int32_t stack, int32_t maxStack)
{
    stackCount = stack;
    maxStackCount = maxStack;
}

// The values are stored before the event, so listeners that read the context see the new ones.
void ItemSkillContext::Activate(const SkillStatus& status)
{
    UpdateStatus(status);
    _eventManager->ItemSkillActivated(this);
}

void ItemSkillContext::Update(const SkillStatus& status)
{
    UpdateStatus(status);
    _eventManager->ItemSkillUpdated(this);
}

// The tick is cancelled first, so no countdown can run out and send a request for a skill already
// announced as ended.
void ItemSkillContext::Deactivate()
{
    _tick.Cancel();
    _eventManager->ItemSkillDeactivated(this);
}

void ItemSkillContext::Progress(float tick)
{
    // The answers may come after the context was dropped.
    std::weak_ptr<ItemSkillContext> weak = weak_from_this();
    // Only a timer above 0 counts, so each run-out sends one request. With 0.3 left and a tick of
    // 0.5 the value falls to -0.2, is set to 0 and the request goes out; the next tick skips this
    // block.
    if (duration > 0.0f)
    {
        duration -= tick;
        if (duration <= 0.0f)
        {
            duration = 0.0f;
            (void)RequestSkillFinish(GetSkillId(),
                                     [weak](const std::optional<SkillStatus>& status)
                                     {
                                         auto self = weak.lock();
                                         // An empty status means that the request failed; the
                                         // timers and the icon are then left as they are.
                                         if (!self || !status)
                                             return;
                                         if (status->remainCoolTime() > 0.0f)
                                             self->cooltime = status->remainCoolTime();
                                         self->Update(*status);
                                     });
        }
    }
    // Counts independently of the duration: both can run in the same tick, and both can send a
    // request in it.
    if (cooltime > 0.0f)
    {
        cooltime -= tick;
        if (cooltime <= 0.0f)
        {
            cooltime = 0.0f;
            (void)RequestSkillFinish(GetSkillId(),
                                     [weak](const std::optional<SkillStatus>& status)
                                     {
                                         if (auto self = weak.lock(); self && status)
                                             self->Update(*status);
                                     });
        }
    }
}

std::shared_ptr<ItemSkillContext>
ItemSkillContextFactory::Create(std::shared_ptr<IngameEventManager> eventManager, const SkillData& data)
{
    // The context gets its own copy, so it does not depend on how long the caller's row lives.
    auto row = std::make_shared<const SkillData>(data);
    // Plain new is used because the constructors are protected and open only to this friend class;
    // make_shared could not call them.
    std::shared_ptr<ItemSkillContext> context =
        data.skillId == kIntegratedGps
            ? std::shared_ptr<ItemSkillContext>(new ItemSkillContext_GPS(std::move(eventManager), row))
            : std::shared_ptr<ItemSkillContext>(new ItemSkillContext(std::move(eventManager), row));
    // The context owns its subscription, so a handler holding a strong pointer would keep the
    // context alive through itself.
    std::weak_ptr<ItemSkillContext> weak = context;
    context->_tick = IngameProgress::SubscribeTick(
        [weak](float tick)
        {
            // The locked pointer also keeps the context alive until Progress returns, even if a
            // listener drops the last other owner meanwhile.
            if (auto self = weak.lock())
                self->Progress(tick);
        });
    return context;
}

// ---- Status effects ----

StatusEffectContext::StatusEffectContext(std::shared_ptr<IngameEventManager> eventManager,
                                         std::shared_ptr<const SkillData> row, int32_t skillId)
    : data(row.get()), _eventManager(std::move(eventManager)), _row(std::move(row)), _skillId(skillId)
{
}

int32_t StatusEffectContext::GetSkillId() const
{
    return data != nullptr ? data->skillId : _skillId;
}

// The server's duration becomes both the remaining and the initial time, so a renewal starts full:
// an effect at 2 of 10 seconds renewed with 8 stands at 8 of 8.
void StatusEffectContext::UpdateStatus(const StatusEffect& effect)
{
    stackCount = effect.stack;
    maxStackCount = effect.maxStack;
    duration = effect.duration;
    initialDuration = effect.duration;
}

void StatusEffectContext::SetStack(int32_t stack, int32_t maxStack)
{
    stackCount = stack;
    maxStackCount = maxStack;
}

// The flag and values are set before the event, so listeners see an active effect. OnActivated
// comes last, so a variant's own announcement follows the general one.
void StatusEffectContext::Activate(const StatusEffect& effect)
{
    isActivating = true;
    UpdateStatus(effect);
    _eventManager->StatusEffectActivated(this);
    OnActivated();
}

void StatusEffectContext::Update(const StatusEffect& effect)
{
    UpdateStatus(effect);
    _eventManager->StatusEffectUpdated(this);
}

// The flag is cleared and the tick left before the event, which carries the id and not the
// context.
void StatusEffectContext::Deactivate()
{
    isActivating = false;
    LeaveTick();
    _eventManager->StatusEffectDeactivated(GetSkillId());
}

// Leaves isActivating as it was, since this is no announced end of the effect.
void StatusEffectContext::Remove()
{
    LeaveTick();
}

void StatusEffectContext::Progress(float tick)
{
    // An effect that arrives with a duration of 0 or less never times out here; it lasts until it
    // is deactivated or removed. A later update with a positive duration starts the countdown.
    if (duration <= 0.0f)
        return;
    duration -= tick;
    if (duration <= 0.0f)
    {
        // Set to 0 before the hook, so the next tick returns early and the end is handled once,
        // even while an answer is awaited.
        duration = 0.0f;
        OnDurationEnd();
    }
}

std::string StatusEffectContext::GetSkillName() const
{
    return data != nullptr ? data->GetName() : std::string();
}

std::string StatusEffectContext::GetSkillIcon() const
{
    return data != nullptr ? data->GetIconSprite() : std::string();
}

QeE_ATLAS_TYPE StatusEffectContext::GetAtlasType() const
{
    return data != nullptr ? data->GetTessSpriteAtlas() : QeE_ATLAS_TYPE::None;
}

std::string StatusEffectContext::GetInfo() const
{
    return engine::Format("SkillId: {0} || Dura: {1}/{2} || Stack: {3}/{4}", GetSkillId(), duration,
                          data != nullptr ? data->duration : 0, stackCount,
                          data != nullptr ? data->maxStack : 0);
}

// ---- Variants ----

void StatusEffectContext_RequestData::OnDurationEnd()
{
    // Progress has already set the remaining time to 0, so the last number in this line is 0 when
    // the tick leads here.
    QeLogger::SimpleTraceError(engine::Format("SkillId: {0} || TotalDura: {1} || Duration: {2}", GetSkillId(),
                                              data != nullptr ? data->duration : 0, duration));
    // The answer may come after the context was dropped; a weak pointer lets it go unheeded then.
    std::weak_ptr<StatusEffectContext> weak = weak_from_this();
    const bool asked = RequestSkillFinish(GetSkillId(),
                                          [weak](const std::optional<SkillStatus>&)
                                          {
                                              if (auto self = weak.lock())
                                                  self->Deactivate();
                                          });
    // Local scripted play has no server to answer: the effect ends with its time.
    if (!asked)
        Deactivate();
}

// The sound belongs to activation only: Update is not overridden, so a renewal does not start it
// again.
void StatusEffectContext_PlaySound::Activate(const StatusEffect& effect)
{
    StatusEffectContext::Activate(effect);
    QeSoundManager::Instance().PlaySkillEffect(QeE_SKILL_EFFECT_TYPE::STATUS_EFFECT, GetSkillId(), 0);
}

// The sound is stopped before the base raises the event. Because Remove is routed here, a removal
// of this variant also raises the deactivation event, which the base Remove does not.
void StatusEffectContext_PlaySound_Loop::Deactivate()
{
    QeSoundManager::Instance().StopSkillEffect(QeE_SKILL_EFFECT_TYPE::STATUS_EFFECT, true);
    StatusEffectContext::Deactivate();
}

void StatusEffectContext_Transform::Activate(const StatusEffect& effect)
{
    StatusEffectContext::Activate(effect);
    QeLogger::SimpleTrace("[StatusEffectContext_Transform.Activate]StatusEffectContext_Transform Activate");
}

// Reached through the base Activate, after the general activation event, and also from ReActivate.
void StatusEffectContext_Transform::OnActivated()
{
    _eventManager->StatusEffectTransform(this);
}

void StatusEffectContext_Transform::ReActivate()
{
    // Activate has already announced the transformation when the flag is set; going on would
    // announce it twice.
    if (isActivating)
        return;
    OnActivated();
    QeLogger::SimpleTrace(
        "[StatusEffectContext_Transform.ReActivate]StatusEffectContext_Transform ReActivate");
}

void StatusEffectContext_Transform::Deactivate()
{
    // The base clears isActivating before raising its event, so IsActiveTransform is already false
    // for listeners.
    StatusEffectContext::Deactivate();
    QeLogger::SimpleTrace(
        "[StatusEffectContext_Transform.Deactivate]StatusEffectContext_Transform DeActivate");
}

void StatusEffectContext_Transform::OnDurationEnd()
{
    // The server's deactivation ends a transformation; without a match socket nobody will send one.
    if (!RequestSkillFinish(GetSkillId(), [](const std::optional<SkillStatus>&) {}))
        Deactivate();
}

// ---- The factory ----

namespace
{

// Names the context class that the factory builds for an effect.
enum class EffectKind
{
    Plain,
    RequestData,
    PlaySound,
    PlaySoundLoop,
    Transform,
    InvisibleStatusIcon,
};

// Goes by the id and not by the row, so an effect missing from the skill table still gets its
// variant. For example, 13517 gives Transform, and an id not listed gives Plain.
EffectKind KindOf(int32_t skillId)
{
    switch (skillId)
    {
    case 12005: // drunken master
    case 12011: // duende
    case 13510: // mukbang in progress
    case 13530: // blood drop
    case 13531: // attack order
        return EffectKind::RequestData;
    case 13511: // mukbang end
    case 13513: // solitude
    case 13813:
        return EffectKind::PlaySound;
    case 13514: // artistic material
    case 13814:
    case 14001: // ambush
        return EffectKind::PlaySoundLoop;
    case 13517: // vital crash
        return EffectKind::Transform;
    case 13528: // octagon
        return EffectKind::InvisibleStatusIcon;
    default:
        return EffectKind::Plain;
    }
}

} // namespace

std::shared_ptr<StatusEffectContext>
StatusEffectContextFactory::Create(std::shared_ptr<IngameEventManager> eventManager, const SkillData* data,
                                   int32_t skillId)
{
    std::shared_ptr<const SkillData> row =
        data != nullptr ? std::make_shared<const SkillData>(*data) : nullptr;
    // The switch has a case for each EffectKind and KindOf returns nothing else, so this is set
    // before use. A new kind needs its own case, or the context would stay null and fail at the
    // subscription below.
    StatusEffectContext* made = nullptr;
    switch (KindOf(skillId))
    {
    case EffectKind::RequestData:
        made = new StatusEffectContext_RequestData(std::move(eventManager), row, skillId);
        break;
    case EffectKind::PlaySound:
        made = new StatusEffectContext_PlaySound(std::move(eventManager), row, skillId);
        break;
    case EffectKind::PlaySoundLoop:
        made = new StatusEffectContext_PlaySound_Loop(std::move(eventManager), row, skillId);
        break;
    case EffectKind::Transform:
        made = new StatusEffectContext_Transform(std::move(eventManager), row, skillId);
        break;
    case EffectKind::InvisibleStatusIcon:
        made = new StatusEffectContext_InvisibleStatusIcon(std::move(eventManager), row, skillId);
        break;
    case EffectKind::Plain:
        made = new StatusEffectContext(std::move(eventManager), row, skillId);
        break;
    }
    // Taking ownership in a shared_ptr is also what makes weak_from_this work, which OnDurationEnd
    // of the RequestData variant relies on.
    std::shared_ptr<StatusEffectContext> context(made);
    std::weak_ptr<StatusEffectContext> weak = context;
    // Subscribed only once the context is owned, since the handler needs a weak pointer to it.
    // Progress is virtual, so the variant's own version would run.
    context->_tick = IngameProgress::SubscribeTick(
        [weak](float tick)
        {
            if (auto self = weak.lock())
                self->Progress(tick);
        });
    return context;
}
