#include "match/presentation/MoveMapEffect.h"

#include "engine/runtime/Ref.h"
#include "match/hud/Ingame_Basic.h"
#include "match/session/Ingame_Socket.h"

namespace
{
void SwitchMoveControls(bool active)
{
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
    {
        basic->ActiveMoveButtons(active);
        basic->ActiveSearchCollider(active);
    }
}
} // namespace

void MoveMapEffect::OnStartMoveEffect(int32_t mapType, std::function<void()> callback)
{
    if (_transition.IsValid())
        StopRoutine(_transition);
    _mapType = mapType;
    _playing = true;
    SwitchMoveControls(false);
    _transition = StartRoutine(Transition(std::move(callback)));
}

engine::Routine MoveMapEffect::Transition(std::function<void()> callback)
{
    engine::Ref<MoveMapEffect> self(this);
    co_await engine::WaitForSeconds{kFadeSeconds + kAfterFadeSeconds};
    if (self.Get() == nullptr)
        co_return;
    self->_playing = false;
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->SetMovingMap(false);
    SwitchMoveControls(true);
    if (callback)
        callback();
}
