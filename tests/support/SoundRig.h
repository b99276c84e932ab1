#pragma once

#include "core/SupportLanguage.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/sound/RecordingSoundEngine.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "support/TestWorld.h"

#include <memory>
#include <string>
#include <vector>

class QeSoundManager;

// The sound manager, initialised, on a recording sound engine: for tests of anything that makes
// sound. It installs a fresh recording engine, registers a master strings bank of the voice
// language and an empty sound-type table with the resource manager (initialising it when no test
// has), makes sure a global object runs the manager's routines (making one and stepping a frame
// when there is none), writes every effect event into the catalogue and runs Init. The log starts
// empty after that. Construct it inside a world with fake services installed; it resets the sound
// manager and the engine again when it ends.
class SoundRig
{
public:
    explicit SoundRig(engine::TestWorld& world);
    ~SoundRig();
    SoundRig(const SoundRig&) = delete;
    SoundRig& operator=(const SoundRig&) = delete;

    engine::sound::RecordingSoundEngine& Engine() const { return *_engine; }
    QeSoundManager& Manager() const;

    // The effects started so far, read back from the events and seconds they started at (where two
    // effects share both, the first of the table).
    std::vector<QeE_SOUND_FX_TYPE> StartedEffects() const;
    // Forgets the log and the starts.
    void ClearLog() const { _engine->ClearLog(); }

private:
    std::shared_ptr<engine::sound::RecordingSoundEngine> _engine;
    std::shared_ptr<engine::MemoryAssetSource> _bundle;
};
