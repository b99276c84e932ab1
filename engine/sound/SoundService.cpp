/*
 * Keeps one shared engine pointer for the whole process: Current fills it when it is null, Install
 * replaces it and Reset empties it.
 */
#include "engine/sound/SilentSoundEngine.h"
#include "engine/sound/SoundEngine.h"

namespace engine::sound
{
namespace
{
std::shared_ptr<ISoundEngine>& Installed()
{
    static std::shared_ptr<ISoundEngine> engine;
    return engine;
}
} // namespace

std::shared_ptr<ISoundEngine> SoundService::Current()
{
    std::shared_ptr<ISoundEngine>& engine = Installed();
    if (!engine)
        engine = std::make_shared<SilentSoundEngine>();
    return engine;
}

void SoundService::Install(std::shared_ptr<ISoundEngine> engine)
{
    // Installing null has the same effect as Reset.
    Installed() = std::move(engine);
}

void SoundService::Reset()
{
    Installed().reset();
}

} // namespace engine::sound
