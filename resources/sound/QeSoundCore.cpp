/*
 * Loads the sound banks of the current voice language into the sound engine and unloads them
 * again. LoadBank first unloads, then loads the strings bank, then each bank named in
 * SoundTypeData.xml, and sets isInit last. A strings bank that fails ends the load with isInit
 * false, while any other failing bank is logged and skipped. The names kept in _loadStringBank and
 * _loadBankList are what UnloadBank works from.
 */
#include "resources/sound/QeSoundCore.h"

#include "core/QeLogger.h"
#include "core/QeXml.h"
#include "data/text/LocalizationDB.h"
#include "resources/QeResourceManager.h"

namespace
{
constexpr engine::Rgba32 kGreen{0, 255, 0, 255};
constexpr std::string_view kSoundTypeAsset = "SoundTypeData.xml";
constexpr std::string_view kSoundTypeRoot = "SoundTypeData";
constexpr std::string_view kSoundTypeAttribute = "SoundType";

// Reads the language on each call, so a changed voiceLanguage takes effect at the next LoadBank.
std::string VoiceName()
{
    return std::string(engine::Enum<SupportLanguage>::Name(LocalizationDB::voiceLanguage));
}
} // namespace

QeSoundCore::QeSoundCore() : QeSoundCore(engine::sound::SoundService::Current()) {}

QeSoundCore::QeSoundCore(std::shared_ptr<engine::sound::ISoundEngine> engine) : _engine(std::move(engine)) {}

// With a language whose enumerator is named English, the suffix "Master" would give
// "Varnholt_Sound_English_Master".
std::string QeSoundCore::BankName(std::string_view suffix)
{
    return "Varnholt_Sound_" + VoiceName() + "_" + std::string(suffix);
}

std::vector<std::string> QeSoundCore::SoundTypeBanks()
{
    std::vector<std::string> names;
    QeXml xml;
    // An unreadable list yields no names; LoadBank then finishes with the strings bank alone and
    // still sets isInit.
    if (!xml.Load(kSoundTypeAsset, true))
        return names;
    for (const QeXmlNode& row : xml.GetAllChildData(kSoundTypeRoot))
    {
        std::string soundType;
        if (row.HasElement() && row.GetAttr(kSoundTypeAttribute, soundType))
            names.push_back(BankName(soundType));
    }
    return names;
}

void QeSoundCore::LoadBank()
{
    // Drops the banks of the previous load, possibly in another language, and empties
    // _loadBankList so that names do not pile up over repeated loads.
    UnloadBank();
    const std::string voice = VoiceName();
    QeResourceManager& resources = QeResourceManager::Instance();

    std::shared_ptr<engine::TextAsset> strings = resources.LoadSoundString(BankName("Master"));
    if (!strings)
    {
        QeLogger::LogError("[SoundLoader.LoadBank] stringsBytes is null || voice language = {0}", voice);
        return;
    }
    // The asset's own name, not the requested one, identifies the bank in the loaded check, the
    // load and the later unload.
    _loadStringBank = strings->Name();
    const size_t length = strings->Bytes().size();
    if (_engine->IsBankLoaded(_loadStringBank))
    {
        QeLogger::DebugColor(
            "[SoundLoader.LoadBank] already loaded || name = {0} / sound stringsBytes length = {1}", kGreen,
            _loadStringBank, length);
    }
    else
    {
        QeLogger::DebugColor("[SoundLoader.LoadBank] name = {0} || sound stringsBytes length = {1}", kGreen,
                             _loadStringBank, length);
        // Without its strings bank the engine finds no event by path, so a master bank it cannot
        // read leaves all sound off, as a missing one does.
        if (auto loaded = _engine->LoadBank(_loadStringBank, strings->Bytes()); !loaded)
        {
            QeLogger::LogError("[SoundLoader.LoadBank] strings bank not loaded || name = {0} / {1}",
                               _loadStringBank, loaded.ErrorMessage());
            return;
        }
    }

    for (const std::string& name : SoundTypeBanks())
    {
        std::shared_ptr<engine::TextAsset> bank = resources.LoadBank(name);
        if (!bank)
        {
            QeLogger::LogError("[SoundLoader.LoadBank] soundAsset is Null || " + name + " load failed");
            continue;
        }
        if (auto loaded = _engine->LoadBank(bank->Name(), bank->Bytes()); !loaded)
        {
            QeLogger::LogError("[SoundLoader.LoadBank] bank not loaded || name = {0} / {1}", bank->Name(),
                               loaded.ErrorMessage());
            continue;
        }
        // Listed only after a successful load, so UnloadBank does not ask for banks that were
        // skipped.
        _loadBankList.push_back(bank->Name());
    }

    // Must finish before isInit is set: the channels test that state before creating instances and
    // would otherwise look for events in banks still loading.
    _engine->WaitForBankLoads();
    isInit = true;
}

void QeSoundCore::UnloadBank()
{
    // Cleared first, so the core also counts as not loaded when LoadBank returns early after this
    // call.
    isInit = false;
    if (!_loadStringBank.empty())
        _engine->UnloadBank(_loadStringBank);
    for (const std::string& name : _loadBankList)
        _engine->UnloadBank(name);
    _loadBankList.clear();
}
