#pragma once

#include "core/SupportLanguage.h"
#include "data/text/LocalizationData.h"
#include "engine/core/OrderedMap.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/text/Format.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine
{
class TextAsset;
}

// Every text the player sees, looked up by key in the current text language. Keys are the Korean
// source sentence or a path key ("Skill_Name/{0}" with the code filled in). Two tables feed the
// store: the boot table the start screen carries (so the first screens can be worded before
// anything is downloaded) and the game text, the "LocalizationData.prefab" template of the asset
// bundles. A boot key keeps its boot text: the game text cannot replace it. The store also decides
// the text language, the voice language and the font of the text language, and keeps the
// languages in the plain preferences "VhLanguage" and "VhVoiceLanguage".
//
// A row "HL_" + key overrides the text of key, for keys that exist themselves. There is no fallback
// to another language: an empty cell is an empty text.
//
// Table text format (the boot table, Merge): UTF-8, a leading byte-order mark ignored; lines end in
// CR LF, CR or LF; one row per line, fields separated by U+2503; field 0 is the key, fields 1 to 15
// the texts in SupportLanguage order. A line of 15 fields or fewer is skipped without a message;
// fields after the 16th are ignored; no quoting, no header.
//
// Static, empty at process start, filled by StartTextLoad and GameTextLoad. Main thread only.
class LocalizationDB
{
public:
    static constexpr std::string_view kOverridePrefix = "HL_";
    static constexpr std::string_view kGameTextAsset = "LocalizationData.prefab";
    static constexpr std::string_view kLanguagePreference = "VhLanguage";
    static constexpr std::string_view kVoiceLanguagePreference = "VhVoiceLanguage";
    static constexpr std::string_view kBetaLanguagePreference = "VhBetaLang";
    // Fonts are handles by name: the built-in resources they come from.
    static constexpr std::string_view kTessFont = "Fonts/TessFont";
    static constexpr std::string_view kJapaneseFont = "Fonts/JapaneseFont";
    static constexpr std::string_view kGoogleFont = "Fonts/Roboto-Medium";
    static constexpr std::string_view kThaiFont = "Fonts/ThaiFont";

    // The current text language; its number minus one is the text column.
    static inline SupportLanguage language = SupportLanguage::English;
    // The current voice language (the sound manager reads it).
    static inline SupportLanguage voiceLanguage = SupportLanguage::English;
    // The font of the current text language, and the fonts it is chosen from. Empty until
    // StartTextLoad.
    static inline std::string languageFont;
    static inline std::string googleFont;
    static inline std::string japaneseFont;
    static inline std::string defaultFont;
    static inline std::string thaiFont;
    // True while Merge runs.
    static inline bool isMerging = false;

    // ---- Loading ----

    // Loads the fonts, decides the languages and loads the boot table `text` (remembered for
    // reloads; the first table given stays). Does nothing once boot keys are loaded. Also installs
    // StringFormat as the localised-text lookup of the code below the text tables (LocalizedText).
    static void StartTextLoad(std::shared_ptr<const engine::TextAsset> text);
    // Adds the game text from "LocalizationData.prefab" of the bundles; boot keys keep their boot
    // text. When the template is not there (or carries no LocalizationData) it logs and returns with
    // the boot texts alone, so the start-up goes on.
    static void GameTextLoad();
    // Rebuilds the store from the remembered boot table and the game text, deciding fonts and
    // languages again from the preferences.
    static void ResetGameText();
    // Stores the language under "VhLanguage" and rebuilds the store; the voice language stays.
    static void SetLanguage(SupportLanguage newLanguage);
    // Stores the voice language under "VhVoiceLanguage" and sets it; no text is reloaded.
    static void SetVoiceLanguage(SupportLanguage voice);
    // The stored text language, or on first start the device's (then stored); sets languageFont
    // (the Thai font for Thai, the Japanese font for Japanese, the default font otherwise). An unknown
    // stored name reads as English.
    static SupportLanguage DetermineLanguage();
    // The stored voice language, or on first start the voice that fits `textLanguage` (then
    // stored); sets voiceLanguage.
    static void DetermineVoiceLanguage(SupportLanguage textLanguage);
    // Overlays rows of a table text in the current language; merged rows replace boot and game
    // texts (the story-script tool's live edit).
    static void Merge(std::string_view text);

    // ---- Languages ----

    // The font labels take when they are enabled.
    static const std::string& AppLanguageFont() { return languageFont; }
    // Japanese and Thai, whose names need the "※" treatment of the typed lookups.
    static bool NeedConvertLanguage();
    // True, storing the device language's name under "VhBetaLang", when the device language is one
    // of the beta languages (French, German, Italian, Polish, Portuguese, Russian, Spanish,
    // Vietnamese) and "VhBetaLang" is still empty; false otherwise.
    static bool IsBetaService(engine::SystemLanguage systemLanguage);

    // ---- Lookups (keys compare exactly, case-sensitive) ----

    // The text of key (of "HL_" + key when that exists too); the empty text for a missing key.
    static std::string LoadText(std::string_view key);
    // LoadText; a missing key logs "[LocalizationDB] " + key and answers the key itself.
    static std::string Dynamic(std::string_view key);
    static std::string Label(std::string_view key) { return Dynamic(key); }
    // LoadText without a log.
    static std::string IgnoreDynamic(std::string_view key) { return LoadText(key); }
    // The text of key, unformatted (the key itself, logged, when missing), through the Korean
    // particle fixer.
    static std::string StringFormat(std::string_view key);
    // The text of key formatted with args (composite "{0}" placeholders; an empty list formats too),
    // through the Korean particle fixer. A text that does not format is logged and used
    // unformatted; a missing key is logged and the key is used. Never throws.
    static std::string StringFormatList(std::string_view key, std::span<const engine::FormatArg> args);
    template <typename... Args>
    requires(sizeof...(Args) > 0) static std::string StringFormat(std::string_view key, const Args&... args)
    {
        const std::array<engine::FormatArg, sizeof...(Args)> list{engine::FormatArg(args)...};
        return StringFormatList(key, list);
    }
    // The text of path + "/" + subpath + "/" + key, unformatted; the empty text (debug log) when
    // missing.
    static std::string FindProgressiveData(std::string_view path, std::string_view subpath,
                                           std::string_view key);
    // The same, formatted with args (an empty list formats too: doubled braces collapse); the
    // unformatted text when it does not format.
    static std::string FindProgressiveDataList(std::string_view path, std::string_view subpath,
                                               std::string_view key, std::span<const engine::FormatArg> args);
    template <typename... Args>
    requires(sizeof...(Args) > 0) static std::string
        FindProgressiveData(std::string_view path, std::string_view subpath, std::string_view key,
                            const Args&... args)
    {
        const std::array<engine::FormatArg, sizeof...(Args)> list{engine::FormatArg(args)...};
        return FindProgressiveDataList(path, subpath, key, list);
    }
    // The first key, in the store's order, that contains `text`; empty when none does.
    static std::string FindKey(std::string_view text);
    // The text of key in `textLanguage` from the built-in "LocalizationData" (not the bundles),
    // ignoring the store and the current language; empty when missing.
    static std::string GetTextFromDB_Force(SupportLanguage textLanguage, std::string_view key);

    // ---- Tables ----

    // The rows of a table text (format above).
    static std::vector<LocalizationDataRawData> ParseTable(std::string_view text);

    // ---- For tests and diagnostics ----

    static bool Contains(std::string_view key);
    static size_t Count();
    static bool IsBootKey(std::string_view key);
    // Back to the state at process start (the remembered boot table and the fonts included).
    static void ResetForTests();

private:
    static void LoadDB(SupportLanguage textLanguage, const std::vector<LocalizationDataRawData>& rows);
    static const std::string* Find(std::string_view key);

    // The keys that came from the boot table.
    static inline std::unordered_set<std::string> _tempStartTextList;
    // The boot table, remembered for reloads.
    static inline std::shared_ptr<const engine::TextAsset> _startGameText;
    // One text per key, in the current language, in the order the keys were added.
    static inline engine::OrderedMap<std::string, std::string> localData;
    // Whether a load has made the store (Merge needs one).
    static inline bool _storeExists = false;
};
