#pragma once

#include "core/SupportLanguage.h"
#include "data/text/LocalizationData.h"
#include "engine/core/OrderedMap.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/reflect/Enum.h"
#include "engine/text/Format.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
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
    static inline SupportLanguage& language = SupportLanguageExtension::textLanguage;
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

    // ---- Typed lookups: keys built from codes and enumeration members ----
    // Numbers are written in invariant decimal digits ("D3" and "00000" pad with zeros), members
    // by their declared names. Each answers as its lookup does for a missing key: Dynamic logs and
    // answers the key, IgnoreDynamic and FindProgressiveData answer the empty text.

    // dead_reason/{path}/{key}
    static std::string DeadReason(std::string_view path, std::string_view key);
    // Character/{path}/{number:D3}
    static std::string Character(std::string_view path, int64_t number);
    // Character's text split at every "_" (one empty line when missing).
    static std::vector<std::string> CharacterLongText(std::string_view path, int64_t number);
    static std::string CharacterTitle(int64_t number);
    // Skill_Name/{code}; in Japanese and Thai every "※" is removed (SkillName, SkillIgnoreName) or
    // becomes a line break (CaseByCaseSkillName).
    static std::string SkillName(int32_t skillCode);
    static std::string SkillIgnoreName(int32_t skillCode);
    static std::string CaseByCaseSkillName(int32_t skillCode);
    static std::string SkillDesc(int32_t skillCode);
    static std::string SkillDescAdd(int32_t skillCode);
    static std::string SkillActionLog(int32_t skillCode);
    // Concept/Skin_Name/{skin:00000}, Concept/Skin_SlotName/..., Concept/Skin_Matching_Name/...
    static std::string CharacterSkinName(int32_t skin);
    static std::string CharacterSkinSlotName(int32_t skin);
    static std::string CharacterMatchingName(int32_t skin);
    // Concept/{path}/ + member name; Concept/Monster_Name/ + name; Game_Event/Monster_WatchWord/ + name.
    template <engine::HasEnumTable E> static std::string Monster(std::string_view path, E monsterClass)
    {
        return FindProgressiveDataList("Concept", path, MemberName(monsterClass), {});
    }
    template <engine::HasEnumTable E> static std::string MonsterName(E monsterClass)
    {
        return Monster("Monster_Name", monsterClass);
    }
    template <engine::HasEnumTable E> static std::string MonsterWatchEvent(E monsterClass)
    {
        return FindProgressiveDataList("Game_Event", "Monster_WatchWord", MemberName(monsterClass), {});
    }
    // Game_Event/Monster/ + member name; the number 0 (None) gives Lobby_LUI/Common/None instead.
    template <engine::HasEnumTable E> static std::string MonsterWeaponName(E type)
    {
        if (engine::Enum<E>::ToUnderlying(type) == 0)
            return Dynamic("Lobby_LUI/Common/None");
        return FindProgressiveDataList("Game_Event", "Monster", MemberName(type), {});
    }
    // Concept/Map_Name/ + member name; Concept/Navi_Name/ + member name.
    template <engine::HasEnumTable E> static std::string FieldName(E code)
    {
        return FindProgressiveDataList("Concept", "Map_Name", MemberName(code), {});
    }
    template <engine::HasEnumTable E> static std::string NaviFieldName(E code)
    {
        return FindProgressiveDataList("Concept", "Navi_Name", MemberName(code), {});
    }
    // Lobby_LUI/League/ + the member name without its tier digit, which is appended to the text.
    template <engine::HasEnumTable E> static std::string LeagueName(E code)
    {
        std::string name = MemberName(code);
        if (name.empty())
            return FindProgressiveDataList("Lobby_LUI", "League", name, {});
        const char tier = name.back();
        name.pop_back();
        return FindProgressiveDataList("Lobby_LUI", "League", name, {}) + tier;
    }
    // actionlog/skill_passive/{key} for the passive sequence (4), else actionlog/skill_field/{key},
    // formatted with prm and through the Korean particle fixer; empty when missing or empty.
    static std::string BattleActionLogger(int32_t seq, std::string_view key, std::span<const engine::FormatArg> prm);
    // Item/Name/{code} (code 0: the empty text, no lookup); in Japanese only every "※" is
    // removed (ItemName) or becomes a line break (DicItemName).
    static std::string ItemName(int32_t itemCode);
    static std::string DicItemName(int32_t itemCode);
    static std::string ItemDesc(int32_t itemCode);
    static std::string ItemConditionDesc(int32_t itemCode);
    static std::string MailCreateTime(std::string_view key);
    static std::string MailExpireTime(std::string_view key);
    // character_record/type/{type} formatted with args, then the particle fixer.
    static std::string RecordTitle(int32_t type, std::span<const engine::FormatArg> args);
    // character_record/{char_id:D3}/ + the record type's member name in lower case; char_id 0
    // gives the empty text.
    template <engine::HasEnumTable E> static std::string GetCharacterContent(int32_t char_id, E select_key)
    {
        if (char_id == 0)
            return std::string();
        std::string name = MemberName(select_key);
        for (char& c : name)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return Dynamic("character_record/" + engine::Format("{0:D3}", char_id) + "/" + name);
    }
    // scenario_beginner/select_{key}/page
    static std::string GetGuideText(std::string_view select_key);
    // The number with digit groups ("{0:n0}").
    static std::string GetNumberComma(int64_t number);
    // The part of orgString from right after the first startString through the end of the first
    // endString after it (the end marker included); the empty text when either is missing.
    static std::string ParsingString(std::string_view orgString, std::string_view startString,
                                     std::string_view endString);
    // Numbered texts, stopping at the first missing or empty one, at most 11.
    static std::vector<std::string> GetScenerioSelect(std::string_view select_menu);
    static std::vector<std::string> GetRuleBookTitles(int32_t selectNumber);
    static std::vector<std::string> GetRuleBookPages(int32_t selectNumber);
    static std::vector<std::string> GetBackGroundStoryText(int32_t selectNumber);
    // One image entry per title (an entry may be empty).
    static std::vector<std::string> GetRuleBookImages(int32_t selectNumber);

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
    // The declared name, or the number of a value that names no member.
    template <engine::HasEnumTable E> static std::string MemberName(E value)
    {
        if (std::optional<std::string_view> name = engine::Enum<E>::NameOf(value))
            return std::string(*name);
        return std::to_string(static_cast<int64_t>(engine::Enum<E>::ToUnderlying(value)));
    }
    static std::vector<std::string> GetRuleBookText(std::string_view key, int32_t selectNumber);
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
