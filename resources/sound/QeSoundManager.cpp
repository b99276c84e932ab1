#include "resources/sound/QeSoundManager.h"

#include "core/QeLogger.h"

void QeSoundManager::PlayFx(QeE_SOUND_FX_TYPE soundType)
{
    if (!_soundFx)
    {
        QeLogger::LogError("[QeSoundManager.PlayFx] soundFx is Null");
        return;
    }
    _soundFx->PlayFx(soundType);
}
