#include "match/hud/CastingUI.h"

#include "engine/runtime/Ref.h"
#include "engine/runtime/Time.h"
#include "match/Ingame.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"

#include <algorithm>

CastingType CastingUI::CurrentType()
{
    const CastingUI* bar = Instance();
    return bar != nullptr ? bar->castingType : CastingType::NONE;
}

bool CastingUI::GetRestStatus(bool bandageIgnore) const
{
    if (castingType == CastingType::NONE)
        return false;
    return !(bandageIgnore && castingType == CastingType::BANDAGE);
}

void CastingUI::ShowUI(CastingType type, float duration, std::function<void()> callback)
{
    if (_countdown.IsValid())
        StopRoutine(_countdown);
    castingType = type;
    _callback = std::move(callback);
    _endTime = engine::Time::GameTime() + duration;
    openPopup();
    _countdown = StartRoutine(Countdown(duration));
}

void CastingUI::ShowPotentialUI(float duration)
{
    if (_countdown.IsValid())
        StopRoutine(_countdown);
    castingType = CastingType::DURATION_POTENTIAL;
    _callback = nullptr;
    _endTime = engine::Time::GameTime() + duration;
    openPopup();
}

float CastingUI::RemainingPotential() const
{
    if (castingType != CastingType::DURATION_POTENTIAL)
        return 0.0f;
    return static_cast<float>(std::max(0.0, _endTime - engine::Time::GameTime()));
}

engine::Routine CastingUI::Countdown(float duration)
{
    engine::Ref<CastingUI> self(this);
    co_await engine::WaitForSeconds{duration};
    if (CastingUI* bar = self.Get())
    {
        // The bar is done before its callback runs, which may start the next one.
        std::function<void()> callback = std::move(bar->_callback);
        bar->_callback = nullptr;
        if (callback)
            callback();
    }
}

void CastingUI::OnEventEndRest()
{
    const bool potentialRemains = RemainingPotential() > 0.0f;
    if (_countdown.IsValid())
        StopRoutine(_countdown);
    castingType = CastingType::NONE;
    _callback = nullptr;
    _endTime = 0.0;
    ++_endCount;
    close();
    if (potentialRemains)
    {
        if (Ingame_Socket* facade = Ingame_Socket::Instance())
            facade->PotentialCancel();
    }
    if (Ingame::inst != nullptr && Ingame::inst->game().gameStatus == IngameStatus::FieldCasting)
        Ingame::inst->game().gameStatus = IngameStatus::Idle;
}
