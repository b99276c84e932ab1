/*
 * Turns table rows into a static store holding one text per key for the current language, and
 * answers lookups from it. StartTextLoad picks fonts and languages, parses the boot table and
 * records its keys; GameTextLoad then adds template rows through the same LoadDB, which passes
 * over the recorded keys. ResetGameText repeats both steps after a language change, while Merge
 * writes over the loaded texts without a reload. Lookups go through Find and LoadText, and the
 * formatting variants build on these. The order matters: GameTextLoad uses whatever language
 * StartTextLoad has decided.
 */
#include "data/text/LocalizationDB.h"

#include "core/LocalizedText.h"
#include "core/QeLogger.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Services.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/text/KoreanParticles.h"
#include "engine/text/TextEncoding.h"
#include "resources/QeResourceManager.h"

#include <chrono>

namespace
{
// U+2503, the heavy vertical box-drawing character, in UTF-8.
constexpr std::string_view kFieldSeparator = "\xE2\x94\x83";
// The key plus one text per supported language: with 15 languages a row needs 16 fields.
constexpr size_t kFieldsPerRow = 1 + LocalizationData::supportLanguageCount;

std::string LanguageName(SupportLanguage language)
{
    return std::string(engine::Enum<SupportLanguage>::Name(language, "English"));
}

// The text of a row in a language, or none when the row has no text for it.
const std::string* TextOf(const LocalizationDataRawData& row, SupportLanguage language)
{
    // Language numbers start at 1 for the first text, so number 3 reads value[2]. Number 0 gives
    // column -1, which the signed type lets the next check catch. The returned pointer refers into
    // the row and is valid only as long as the row is.
    const int column = static_cast<int>(engine::Enum<SupportLanguage>::ToUnderlying(language)) - 1;
    if (column < 0 || static_cast<size_t>(column) >= row.value.size())
        return nullptr;
    return &row.value[static_cast<size_t>(column)];
}

std::string JoinPath(std::string_view path, std::string_view subpath, std::string_view key)
{
    std::string full;
    // The extra 2 bytes are the two slashes. Empty parts keep theirs: "a", "" and "b" give "a//b".
    full.reserve(path.size() + subpath.size() + key.size() + 2);
    full.append(path).append("/").append(subpath).append("/").append(key);
    return full;
}

// The row data of the template, if it is one and carries it.
bool ReadGameText(const std::shared_ptr<engine::Asset>& asset, LocalizationData& data)
{
    // A null asset casts to null, so a failed load and an asset of another type both end up as
    // false.
    auto objectTemplate = std::dynamic_pointer_cast<engine::ObjectTemplate>(asset);
    return objectTemplate != nullptr && LocalizationData::ReadFromTemplate(*objectTemplate, data);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------------------

std::vector<LocalizationDataRawData> LocalizationDB::ParseTable(std::string_view text)
{
    // A byte-order mark would otherwise become part of the first key.
    if (text.substr(0, engine::kUtf8ByteOrderMark.size()) == engine::kUtf8ByteOrderMark)
        text.remove_prefix(engine::kUtf8ByteOrderMark.size());

    std::vector<LocalizationDataRawData> rows;
    size_t lineStart = 0;
    // The test is <= so that empty text, or text ending in a line break, still yields one last
    // empty line. That line has a single field and is dropped below. After the final line,
    // lineStart becomes size + 1, which ends the loop.
    while (lineStart <= text.size())
    {
        // CR LF, CR and LF all end a line.
        size_t lineEnd = text.find_first_of("\r\n", lineStart);
        const std::string_view line = text.substr(
            lineStart, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - lineStart);
        if (lineEnd == std::string_view::npos)
            lineStart = text.size() + 1;
        else
            lineStart =
                lineEnd +
                (text[lineEnd] == '\r' && lineEnd + 1 < text.size() && text[lineEnd + 1] == '\n' ? 2 : 1);

        std::vector<std::string_view> fields;
        size_t fieldStart = 0;
        while (fields.size() < kFieldsPerRow)
        {
            // The separator is three bytes long: in "a┃b" it is found at 1 and the next field
            // starts at 4. A separator at the very end of the line leaves fieldStart equal to the
            // line's size, which yields an empty last field rather than a missing one.
            const size_t separator = line.find(kFieldSeparator, fieldStart);
            if (separator == std::string_view::npos)
            {
                fields.push_back(line.substr(fieldStart));
                break;
            }
            fields.push_back(line.substr(fieldStart, separator - fieldStart));
            fieldStart = separator + kFieldSeparator.size();
        }
        if (fields.size() < kFieldsPerRow)
            continue;
        // The fields are views into the caller's text; copying them into strings lets the rows
        // outlive it.
        LocalizationDataRawData row;
        row.key = std::string(fields[0]);
        row.value.reserve(LocalizationData::supportLanguageCount);
        for (size_t i = 1; i < kFieldsPerRow; ++i)
            row.value.emplace_back(fields[i]);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Adds the rows' texts for one language, with the first text for a key winning. It does not clear
// the store, so a caller that wants to replace texts must clear it first. An empty cell is stored
// as an empty text and its key counts as present; only a row too short to have the column is
// rejected.
void LocalizationDB::LoadDB(SupportLanguage textLanguage, const std::vector<LocalizationDataRawData>& rows)
{
    // language is a reference to SupportLanguageExtension::textLanguage, so this assignment
    // changes that value as well.
    language = textLanguage;
    _storeExists = true;
    for (const LocalizationDataRawData& row : rows)
    {
        // Boot keys are expected to recur in the game text and are passed over silently, unlike
        // the logged duplicates below. During the boot load itself this set is still empty.
        if (_tempStartTextList.count(row.key) != 0)
            continue;
        const std::string* text = TextOf(row, textLanguage);
        if (text == nullptr)
        {
            QeLogger::LogError("[LocalizationDB] ERROR key = {0} : the row has no text for {1}", row.key,
                               LanguageName(textLanguage));
            continue;
        }
        if (localData.Contains(row.key))
        {
            QeLogger::LogError(
                "[LocalizationDB] ERROR key = {0} : the key is already loaded; the first text stays",
                row.key);
            continue;
        }
        localData.Set(row.key, *text);
    }
}

// ---------------------------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------------------------

void LocalizationDB::StartTextLoad(std::shared_ptr<const engine::TextAsset> text)
{
    // Installed before the early return, so a repeated call still sets it. Without arguments the
    // text is not run through the formatter, so its braces stay as written.
    LocalizedText::SetStringFormatLookup(
        [](std::string_view key, std::span<const engine::FormatArg> args)
        { return args.empty() ? StringFormat(key) : StringFormatList(key, args); });

    if (!_tempStartTextList.empty())
        return;
    // ResetGameText passes null here and relies on the table remembered from the first call.
    if (_startGameText == nullptr)
        _startGameText = std::move(text);

    // The fonts must be set before DetermineLanguage, which copies one of them into languageFont.
    languageFont = std::string(kTessFont);
    defaultFont = std::string(kTessFont);
    japaneseFont = std::string(kJapaneseFont);
    googleFont = std::string(kGoogleFont);
    thaiFont = std::string(kThaiFont);

    language = DetermineLanguage();
    // Comes after the text language, from which a first start derives the voice language.
    DetermineVoiceLanguage(language);

    if (_startGameText == nullptr)
        return;
    // Any byte-order mark (UTF-8 or UTF-16) selects the encoding and is dropped.
    const std::string table = engine::DecodeWithByteOrderMark(_startGameText->Bytes());
    const std::vector<LocalizationDataRawData> rows = ParseTable(table);

    localData.Clear();
    _tempStartTextList.clear();
    LoadDB(language, rows);
    // The keys are recorded only after LoadDB, so a key repeated within the boot table reaches the
    // logged duplicate branch instead of being skipped silently.
    for (const auto& [key, value] : localData)
        _tempStartTextList.insert(key);
}

void LocalizationDB::GameTextLoad()
{
    std::shared_ptr<engine::Asset> asset =
        QeResourceManager::Instance().Load(std::string(kGameTextAsset), QeE_PRELOAD_TYPE::None, true);
    LocalizationData data;
    if (!ReadGameText(asset, data))
    {
        QeLogger::LogError("[LocalizationDB] GameTextLoad: {0} is not a template carrying LocalizationData; "
                           "only the boot texts are known",
                           kGameTextAsset);
        return;
    }
    LoadDB(language, data.rawDataList);
}

void LocalizationDB::ResetGameText()
{
    // StartTextLoad returns early while boot keys are recorded, so they have to go first.
    _tempStartTextList.clear();
    // StartTextLoad leaves the store alone when no boot table is remembered. Without this clear,
    // texts of the previous language would remain and win over the new ones in LoadDB.
    localData.Clear();
    StartTextLoad(nullptr);
    GameTextLoad();
}

void LocalizationDB::SetLanguage(SupportLanguage newLanguage)
{
    // Has to be stored before the reload, because DetermineLanguage reads the choice back from the
    // preferences.
    engine::Services::Preferences()->SetString(kLanguagePreference, LanguageName(newLanguage));
    ResetGameText();
}

void LocalizationDB::SetVoiceLanguage(SupportLanguage voice)
{
    engine::Services::Preferences()->SetString(kVoiceLanguagePreference, LanguageName(voice));
    voiceLanguage = voice;
}

SupportLanguage LocalizationDB::DetermineLanguage()
{
    auto preferences = engine::Services::Preferences();
    std::string stored = preferences->GetString(kLanguagePreference);
    if (stored.empty())
    {
        stored = LanguageName(SupportLanguageExtension::FromSystemLanguage());
        // Storing the first choice keeps the text language fixed even if the device language
        // changes later.
        preferences->SetString(kLanguagePreference, stored);
    }
    const SupportLanguage chosen = SupportLanguageExtension::FromStringCode(stored);
    languageFont = chosen == SupportLanguage::Thai       ? thaiFont
                   : chosen == SupportLanguage::Japanese ? japaneseFont
                                                         : defaultFont;
    return chosen;
}

void LocalizationDB::DetermineVoiceLanguage(SupportLanguage textLanguage)
{
    auto preferences = engine::Services::Preferences();
    const std::string stored = preferences->GetString(kVoiceLanguagePreference);
    if (stored.empty())
    {
        // Derived only while nothing is stored; from then on a change of text language no longer
        // affects the voice.
        voiceLanguage = SupportLanguageExtension::GetSupportedVoice(textLanguage);
        preferences->SetString(kVoiceLanguagePreference, LanguageName(voiceLanguage));
    }
    else
        voiceLanguage = SupportLanguageExtension::FromStringCode(stored);
}

// Unlike LoadDB, the last row for a key wins, and boot keys are not exempt. A replaced boot key
// stays recorded as one, so a later GameTextLoad still skips it. ResetGameText discards merged
// texts, since it rebuilds from the boot table and the template.
void LocalizationDB::Merge(std::string_view text)
{
    if (text.empty())
    {
        QeLogger::Debug("[LocalizationDB.Merge] csvData is empty");
        return;
    }
    if (!_storeExists)
    {
        QeLogger::LogError("[LocalizationDB.Merge] localData is null");
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    // Set after the early returns, so those paths have no flag to reset.
    isMerging = true;
    for (const LocalizationDataRawData& row : ParseTable(text))
    {
        const std::string* value = TextOf(row, language);
        if (value == nullptr)
        {
            QeLogger::LogError("[LocalizationDB] ERROR key = {0} : the row has no text for {1}", row.key,
                               LanguageName(language));
            continue;
        }
        localData.Erase(row.key);
        localData.Set(row.key, *value);
    }
    isMerging = false;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    QeLogger::Debug("[LocalizationDB] merging time  = {0}", seconds);
}

// ---------------------------------------------------------------------------------------------
// Languages
// ---------------------------------------------------------------------------------------------

bool LocalizationDB::NeedConvertLanguage()
{
    return language == SupportLanguage::Japanese || language == SupportLanguage::Thai;
}

bool LocalizationDB::IsBetaService(engine::SystemLanguage systemLanguage)
{
    using engine::SystemLanguage;
    switch (systemLanguage)
    {
    case SystemLanguage::French:
    case SystemLanguage::German:
    case SystemLanguage::Italian:
    case SystemLanguage::Polish:
    case SystemLanguage::Portuguese:
    case SystemLanguage::Russian:
    case SystemLanguage::Spanish:
    case SystemLanguage::Vietnamese:
        break;
    default:
        return false;
    }
    // One preference serves all the listed languages: once German has been stored, a later call
    // with French also answers false.
    auto preferences = engine::Services::Preferences();
    if (!preferences->GetString(kBetaLanguagePreference).empty())
        return false;
    preferences->SetString(kBetaLanguagePreference, engine::SystemLanguageName(systemLanguage));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Lookups
// ---------------------------------------------------------------------------------------------

const std::string* LocalizationDB::Find(std::string_view key)
{
    // The pointer refers to the stored text, so use or copy it before the store changes.
    return localData.Find(std::string(key));
}

// The plain key is tested first, so a row "HL_Title" has no effect on "Title" unless "Title" has a
// row too. An override with an empty text still wins.
std::string LocalizationDB::LoadText(std::string_view key)
{
    const std::string* text = Find(key);
    if (text == nullptr)
        return std::string();
    std::string overrideKey(kOverridePrefix);
    overrideKey.append(key);
    if (const std::string* overridden = localData.Find(overrideKey))
        return *overridden;
    return *text;
}

std::string LocalizationDB::Dynamic(std::string_view key)
{
    // Tested separately because LoadText returns the same empty text for a missing key and for an
    // empty cell; only the missing key should be logged and echoed.
    if (Find(key) == nullptr)
    {
        QeLogger::LogError("[LocalizationDB] " + std::string(key));
        return std::string(key);
    }
    return LoadText(key);
}

std::string LocalizationDB::StringFormat(std::string_view key)
{
    return engine::FixKoreanParticles(Dynamic(key));
}

// Particles are fixed after the arguments are filled in, because the right Korean particle depends
// on the ending of the word before it.
std::string LocalizationDB::StringFormatList(std::string_view key, std::span<const engine::FormatArg> args)
{
    if (Find(key) == nullptr)
    {
        QeLogger::LogError("[LocalizationDB] " + std::string(key));
        return engine::FixKoreanParticles(key);
    }
    std::string text = LoadText(key);
    std::string error;
    // The text is replaced only on success, so a failed format leaves the raw text with its
    // placeholders.
    if (std::optional<std::string> formatted = engine::TryFormatList(text, args, &error))
        text = std::move(*formatted);
    else
        QeLogger::LogError("[LocalizationDB] StringFormat {0} : {1}", key, error);
    return engine::FixKoreanParticles(text);
}

// Overrides apply to the joined key: "Concept", "Map_Name" and "X" are overridden by a row
// "HL_Concept/Map_Name/X".
std::string LocalizationDB::FindProgressiveData(std::string_view path, std::string_view subpath,
                                                std::string_view key)
{
    const std::string full = JoinPath(path, subpath, key);
    if (Find(full) == nullptr)
    {
        QeLogger::Debug("[LocalizationDB] Failed to find string {0}/{1}/{2}", path, subpath, key);
        return std::string();
    }
    return LoadText(full);
}

std::string LocalizationDB::FindProgressiveDataList(std::string_view path, std::string_view subpath,
                                                    std::string_view key,
                                                    std::span<const engine::FormatArg> args)
{
    const std::string full = JoinPath(path, subpath, key);
    if (Find(full) == nullptr)
    {
        QeLogger::Debug("[LocalizationDB] Failed to find string {0}/{1}/{2}", path, subpath, key);
        return std::string();
    }
    std::string text = LoadText(full);
    // A format failure is not logged here, and the result does not pass through the particle
    // fixer; a caller that needs it must apply it.
    return engine::TryFormatList(text, args).value_or(text);
}

// Scans the keys one by one, not the texts. An empty search text matches the first key in the
// store.
std::string LocalizationDB::FindKey(std::string_view text)
{
    for (const auto& [key, value] : localData)
    {
        if (key.find(text) != std::string::npos)
            return key;
    }
    return std::string();
}

// Reads the template and scans its rows on each call, so it suits occasional use. The first row
// with the key decides, and "HL_" rows are not applied.
std::string LocalizationDB::GetTextFromDB_Force(SupportLanguage textLanguage, std::string_view key)
{
    LocalizationData data;
    if (!ReadGameText(QeResourceManager::Instance().LoadBuiltIn(LocalizationData::path), data))
        return std::string();
    for (const LocalizationDataRawData& row : data.rawDataList)
    {
        if (row.key == key)
        {
            const std::string* text = TextOf(row, textLanguage);
            return text != nullptr ? *text : std::string();
        }
    }
    return std::string();
}

// ---------------------------------------------------------------------------------------------
// Tests and diagnostics
// ---------------------------------------------------------------------------------------------

bool LocalizationDB::Contains(std::string_view key)
{
    return Find(key) != nullptr;
}

// Counts keys, so an override row adds one of its own.
size_t LocalizationDB::Count()
{
    return localData.Size();
}

bool LocalizationDB::IsBootKey(std::string_view key)
{
    return _tempStartTextList.count(std::string(key)) != 0;
}

// The stored preferences are not touched, so the next StartTextLoad still reads the languages
// saved there. Dropping the boot keys and the remembered table lets that call accept a new one,
// and Merge refuses to run until a load has happened.
void LocalizationDB::ResetForTests()
{
    language = SupportLanguage::English;
    voiceLanguage = SupportLanguage::English;
    languageFont.clear();
    googleFont.clear();
    japaneseFont.clear();
    defaultFont.clear();
    thaiFont.clear();
    isMerging = false;
    _tempStartTextList.clear();
    _startGameText.reset();
    localData.Clear();
    _storeExists = false;
    LocalizedText::SetStringFormatLookup(nullptr);
}
