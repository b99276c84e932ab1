#pragma once

#include "resources/sound/QeE_SOUND_FX_TYPE.h"

// The sound manager's effect channel: plays one short effect by its kind. The channel that drives
// the sound banks implements it; until one is installed the manager has no effect channel.
class QeSoundFx
{
public:
    virtual ~QeSoundFx() = default;
    virtual void PlayFx(QeE_SOUND_FX_TYPE soundType) = 0;
};
