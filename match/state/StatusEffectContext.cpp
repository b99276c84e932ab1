#include "match/state/StatusEffectContext.h"

#include "core/QeLogger.h"
#include "data/tables/SkillDB.h"
#include "match/state/IngameEventManager.h"
#include "match/state/IngameProgress.h"
#include "match/state/SkillFinishRequest.h"
#include "resources/sound/QeSoundManager.h"

using Varnholt::Model::SkillStatus;
using Varnholt::Model::StatusEffect;

namespace
{

void RequestFinish(int32_t skillId, std::function<void(const std::optional<SkillStatus>&)> callback)
{
    RequestSkillFinish(skillId, std::move(callback));
}

} // namespace

// ---- Item skills ----

ItemSkillContext::ItemSkillContext(std::shared_ptr<IngameEventManager> eventManager,
                                   std::shared_ptr<const SkillData> row)
    : data(row.get()), _eventManager(std::move(eventManager)), _row(std::move(row))
{
}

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

void ItemSkillContext::Activate(const SkillStatus& status)
{
    UpdateStatus(status);
    _eventManager->OnItemSkillActivated.Invoke(this);
}

void ItemSkillContext::Update(const SkillStatus& status)
{
    UpdateStatus(status);
    _eventManager->OnItemSkillUpdated.Invoke(this);
}

void ItemSkillContext::Deactivate()
{
    _tick.Cancel();
    _eventManager->OnItemSkillDeactivated.Invoke(this);
}

void ItemSkillContext::Progress(float tick)
{
    std::weak_ptr<ItemSkillContext> weak = weak_from_this();
    if (duration > 0.0f)
    {
        duration -= tick;
        if (duration <= 0.0f)
        {
            duration = 0.0f;
            RequestFinish(GetSkillId(),
                          [weak](const std::optional<SkillStatus>& status)
                          {
                              auto self = weak.lock();
                              if (!self || !status)
                                  return;
                              if (status->remainCoolTime() > 0.0f)
                                  self->cooltime = status->remainCoolTime();
                              self->Update(*status);
                          });
        }
    }
    if (cooltime > 0.0f)
    {
        cooltime -= tick;
        if (cooltime <= 0.0f)
        {
            cooltime = 0.0f;
            RequestFinish(GetSkillId(),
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
    auto row = std::make_shared<const SkillData>(data);
    std::shared_ptr<ItemSkillContext> context =
        data.skillId == 5029
            ? std::shared_ptr<ItemSkillContext>(new ItemSkillContext_GPS(std::move(eventManager), row))
            : std::shared_ptr<ItemSkillContext>(new ItemSkillContext(std::move(eventManager), row));
    std::weak_ptr<ItemSkillContext> weak = context;
    context->_tick = IngameProgress::SubscribeTick(
        [weak](float tick)
        {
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
    return data != nullptr ? data->skillId : 0;
}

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

void StatusEffectContext::Activate(const StatusEffect& effect)
{
    isActivating = true;
    UpdateStatus(effect);
    _eventManager->OnStatusEffectActivated.Invoke(this);
    OnActivated();
}

void StatusEffectContext::Update(const StatusEffect& effect)
{
    UpdateStatus(effect);
    _eventManager->OnStatusEffectUpdated.Invoke(this);
}

void StatusEffectContext::Deactivate()
{
    isActivating = false;
    LeaveTick();
    _eventManager->OnStatusEffectDeactivated.Invoke(GetSkillId());
}

void StatusEffectContext::Remove()
{
    LeaveTick();
}

void StatusEffectContext::Progress(float tick)
{
    if (duration <= 0.0f)
        return;
    duration -= tick;
    if (duration <= 0.0f)
    {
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

std::string StatusEffectContext::GetInfo() const
{
    return engine::Format("SkillId: {0} || Dura: {1}/{2} || Stack: {3}/{4}", _skillId, duration,
                          data != nullptr ? data->duration : 0, stackCount,
                          data != nullptr ? data->maxStack : 0);
}

namespace
{

// Ends on the server's answer: the end of its time asks for it.
class StatusEffectContext_RequestData : public StatusEffectContext
{
public:
    StatusEffectContext_RequestData(std::shared_ptr<IngameEventManager> eventManager,
                                    std::shared_ptr<const SkillData> row, int32_t skillId)
        : StatusEffectContext(std::move(eventManager), std::move(row), skillId)
    {
    }

protected:
    void OnDurationEnd() override
    {
        QeLogger::SimpleTraceError(engine::Format("SkillId: {0} || TotalDura: {1} || Duration: {2}", _skillId,
                                                  data != nullptr ? data->duration : 0, duration));
        std::weak_ptr<StatusEffectContext> weak = weak_from_this();
        RequestFinish(_skillId,
                      [weak](const std::optional<SkillStatus>&)
                      {
                          if (auto self = weak.lock())
                              self->Deactivate();
                      });
    }
};

class StatusEffectContext_PlaySound : public StatusEffectContext
{
public:
    StatusEffectContext_PlaySound(std::shared_ptr<IngameEventManager> eventManager,
                                  std::shared_ptr<const SkillData> row, int32_t skillId)
        : StatusEffectContext(std::move(eventManager), std::move(row), skillId)
    {
    }

    void Activate(const StatusEffect& effect) override
    {
        StatusEffectContext::Activate(effect);
        QeSoundManager::Instance().PlaySkillEffect(QeE_SKILL_EFFECT_TYPE::STATUS_EFFECT, _skillId, 0);
    }
};

class StatusEffectContext_PlaySound_Loop : public StatusEffectContext_PlaySound
{
public:
    StatusEffectContext_PlaySound_Loop(std::shared_ptr<IngameEventManager> eventManager,
                                       std::shared_ptr<const SkillData> row, int32_t skillId)
        : StatusEffectContext_PlaySound(std::move(eventManager), std::move(row), skillId)
    {
    }

    void Deactivate() override
    {
        QeSoundManager::Instance().StopSkillEffect(QeE_SKILL_EFFECT_TYPE::STATUS_EFFECT, true);
        StatusEffectContext::Deactivate();
    }
    // Its loop must stop however the effect goes.
    void Remove() override { Deactivate(); }
};

class StatusEffectContext_Transform : public StatusEffectContext
{
public:
    StatusEffectContext_Transform(std::shared_ptr<IngameEventManager> eventManager,
                                  std::shared_ptr<const SkillData> row, int32_t skillId)
        : StatusEffectContext(std::move(eventManager), std::move(row), skillId)
    {
    }

    void Activate(const StatusEffect& effect) override
    {
        StatusEffectContext::Activate(effect);
        QeLogger::SimpleTrace(
            "[StatusEffectContext_Transform.Activate]StatusEffectContext_Transform Activate");
    }
    void OnActivated() override { _eventManager->OnStatusEffectTransform.Invoke(this); }
    // Only an effect filled at the start of the match without being announced.
    void ReActivate() override
    {
        if (isActivating)
            return;
        OnActivated();
        QeLogger::SimpleTrace(
            "[StatusEffectContext_Transform.ReActivate]StatusEffectContext_Transform ReActivate");
    }
    void Deactivate() override
    {
        StatusEffectContext::Deactivate();
        QeLogger::SimpleTrace(
            "[StatusEffectContext_Transform.Deactivate]StatusEffectContext_Transform DeActivate");
    }
    [[nodiscard]] bool IsActiveTransform() const override { return isActivating; }

protected:
    // The effect ends when the server deactivates it; the answer is not read.
    void OnDurationEnd() override
    {
        RequestFinish(_skillId, [](const std::optional<SkillStatus>&) {});
    }
};

class StatusEffectContext_InvisibleStatusIcon : public StatusEffectContext
{
public:
    StatusEffectContext_InvisibleStatusIcon(std::shared_ptr<IngameEventManager> eventManager,
                                            std::shared_ptr<const SkillData> row, int32_t skillId)
        : StatusEffectContext(std::move(eventManager), std::move(row), skillId)
    {
    }
    [[nodiscard]] bool isShowStatusIcon() const override { return false; }
};

} // namespace

std::shared_ptr<StatusEffectContext>
StatusEffectContextFactory::Create(std::shared_ptr<IngameEventManager> eventManager, const SkillData* data,
                                   int32_t skillId)
{
    std::shared_ptr<const SkillData> row =
        data != nullptr ? std::make_shared<const SkillData>(*data) : nullptr;
    std::shared_ptr<StatusEffectContext> context;
    switch (skillId)
    {
    case 12005: // drunken master
    case 12011: // duende
    case 13510: // mukbang in progress
    case 13530: // blood drop
    case 13531: // attack order
        context = std::make_shared<StatusEffectContext_RequestData>(std::move(eventManager), row, skillId);
        break;
    case 13511: // mukbang end
    case 13513: // solitude
    case 13813:
        context = std::make_shared<StatusEffectContext_PlaySound>(std::move(eventManager), row, skillId);
        break;
    case 13514: // artistic material
    case 13814:
    case 14001: // ambush
        context = std::make_shared<StatusEffectContext_PlaySound_Loop>(std::move(eventManager), row, skillId);
        break;
    case 13517: // vital crash
        context = std::make_shared<StatusEffectContext_Transform>(std::move(eventManager), row, skillId);
        break;
    case 13528: // octagon
        context =
            std::make_shared<StatusEffectContext_InvisibleStatusIcon>(std::move(eventManager), row, skillId);
        break;
    default:
        context = std::shared_ptr<StatusEffectContext>(
            new StatusEffectContext(std::move(eventManager), row, skillId));
        break;
    }
    std::weak_ptr<StatusEffectContext> weak = context;
    context->_tick = IngameProgress::SubscribeTick(
        [weak](float tick)
        {
            if (auto self = weak.lock())
                self->Progress(tick);
        });
    return context;
}
