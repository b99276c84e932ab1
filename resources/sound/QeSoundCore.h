#pragma once

#include "engine/sound/SoundEngine.h"

#include <memory>
#include <string>
#include <vector>

// The bank loader of the sound manager: loads the banks of the current voice language from the
// asset bundles (through the resource manager) into the sound engine, and unloads them again. First
// the master strings bank ("Varnholt_Sound_" + voice + "_Master", asset ".strings.bytes"), then one
// bank per row of "SoundTypeData.xml" ("Varnholt_Sound_" + voice + "_" + row's "SoundType", asset
// ".bytes"), in row order. Banks are known to the engine by their asset's name. Main thread only.
class QeSoundCore
{
public:
    // Made on the installed sound engine (engine::sound::SoundService), which is made ready here.
    QeSoundCore();
    explicit QeSoundCore(std::shared_ptr<engine::sound::ISoundEngine> engine);

    // Unloads what the last load loaded, then loads the banks of the current voice language and
    // waits for the engine to finish. The loader is initialised afterwards unless the master strings
    // bank is missing or the engine cannot read it (all sound then stays off until the next load).
    // A listed bank that is missing or unreadable is logged and skipped; its events stay silent.
    void LoadBank();
    // Clears the initialised flag and unloads every bank the last LoadBank loaded.
    void UnloadBank();
    bool p_isInit() const { return isInit; }

    // The asset name of the strings bank loaded last (kept after unloading), and the asset names of
    // the type banks of the last load, in loading order.
    const std::string& LoadStringBank() const { return _loadStringBank; }
    const std::vector<std::string>& LoadBankList() const { return _loadBankList; }

    const std::shared_ptr<engine::sound::ISoundEngine>& Engine() const { return _engine; }

    // "Varnholt_Sound_" + the voice language's member name + "_" + suffix.
    static std::string BankName(std::string_view suffix);

private:
    // The names of the type banks from "SoundTypeData.xml"; none when it does not load.
    static std::vector<std::string> SoundTypeBanks();

    std::shared_ptr<engine::sound::ISoundEngine> _engine;
    std::string _loadStringBank;
    std::vector<std::string> _loadBankList;
    bool isInit = false;
};
