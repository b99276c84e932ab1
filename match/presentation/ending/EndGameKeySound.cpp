/*
 * Loops a click sound while a line is being typed. OnEnable starts the Click routine and either
 * endtypo or OnDisable stops it; only endtypo sets the flag that keeps a later enable silent.
 */
#include "match/presentation/ending/EndGameKeySound.h"

#include "engine/runtime/NamedCall.h"
#include "engine/runtime/Ref.h"
#include "resources/sound/QeSoundManager.h"

const engine::NamedCallTable* EndGameKeySound::NamedCalls() const
{
    static const engine::NamedCallTable table{{engine::NamedCall("endtypo", &EndGameKeySound::endtypo)}};
    return &table;
}

void EndGameKeySound::OnEnable()
{
    if (_endtype || _click.IsRunning())
        return;
    _click = StartRoutine(Click());
}

void EndGameKeySound::OnDisable()
{
    if (_click.IsRunning())
        StopRoutine(_click);
}

void EndGameKeySound::endtypo()
{
    _endtype = true;
    if (_click.IsRunning())
        StopRoutine(_click);
}

engine::Routine EndGameKeySound::Click()
{
    engine::Ref<EndGameKeySound> self(this);
    while (self.Get() != nullptr && !_endtype)
    {
        // The first click plays at once, then one follows every 0.2 seconds.
        QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::INTRO_START);
        co_await engine::WaitForSeconds{kInterval};
    }
}
