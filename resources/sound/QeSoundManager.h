#pragma once

#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "resources/sound/QeSoundFx.h"
#include "ui/QeSingleton.h"

#include <memory>

// The sound manager, made on first use. So far it carries the effect channel that buttons, tabs
// and popups play their click sounds through. Main thread only.
class QeSoundManager : public QeSingleton<QeSoundManager>
{
public:
    // Plays the effect on the effect channel. Without a channel it logs
    // "[QeSoundManager.PlayFx] soundFx is Null" and plays nothing.
    void PlayFx(QeE_SOUND_FX_TYPE soundType);

    // Installs (or, with null, removes) the effect channel.
    void SetSoundFx(std::shared_ptr<QeSoundFx> soundFx) { _soundFx = std::move(soundFx); }
    QeSoundFx* SoundFx() const { return _soundFx.get(); }

private:
    friend class QeSingleton<QeSoundManager>;
    QeSoundManager() = default;

    std::shared_ptr<QeSoundFx> _soundFx;
};
