/*
 * Translates between SupportLanguage and the names other systems use for it, by searching one
 * constant table that has a row for each language. Lookups from a language go through RowOf and
 * supply their own fallback; most lookups to a language go through FindOrEnglish, which falls back
 * to English. The store client's language comes from an installable function held in StoreSource,
 * and the system language is used while that function is absent or gives no name. The voice, logo
 * and region choices are fixed rules outside the table.
 */
#include "core/SupportLanguage.h"

#include "engine/platform/Device.h"
#include "engine/platform/Services.h"

#include <array>
#include <utility>

namespace
{

// A new language needs its row in kLanguages as well as its enum member; without the row the
// lookups treat it as English.
struct LanguageRow
{
    SupportLanguage language;
    std::string_view appCode;
    std::string_view description;
    // Empty when the store client has no name for the language.
    std::string_view storeName;
    engine::SystemLanguage systemLanguage;
};

using engine::SystemLanguage;

// The display names are written in their own language and script, as the language menu shows them;
// the Russian one starts with the Latin capital P, as it always has.
constexpr std::array<LanguageRow, 15> kLanguages{{
    {SupportLanguage::Korean, "ko", "한국어", "koreana", SystemLanguage::Korean},
    {SupportLanguage::English, "en", "English", "english", SystemLanguage::English},
    {SupportLanguage::Japanese, "ja", "日本語", "japanese", SystemLanguage::Japanese},
    {SupportLanguage::Thai, "th", "ภาษาไทย", "thai", SystemLanguage::Thai},
    {SupportLanguage::Spanish, "es", "Español(BETA)", "spanish", SystemLanguage::Spanish},
    {SupportLanguage::Vietnamese, "vi", "tiếng Việt", "vietnamese", SystemLanguage::Vietnamese},
    {SupportLanguage::Russian, "ru", "Pусский(BETA)", "russian", SystemLanguage::Russian},
    {SupportLanguage::Indonesian, "in", "Indonesian", "", SystemLanguage::Indonesian},
    {SupportLanguage::ChineseTraditional, "zh_TW", "繁體中文", "tchinese",
     SystemLanguage::ChineseTraditional},
    {SupportLanguage::ChineseSimplified, "zh_CN", "简体中文", "schinese", SystemLanguage::ChineseSimplified},
    {SupportLanguage::French, "fr", "Français(BETA)", "french", SystemLanguage::French},
    {SupportLanguage::Italian, "it", "Italiano(BETA)", "italian", SystemLanguage::Italian},
    {SupportLanguage::Portuguese, "pt", "Português(BETA)", "portuguese", SystemLanguage::Portuguese},
    {SupportLanguage::German, "de", "Deutsch(BETA)", "german", SystemLanguage::German},
    {SupportLanguage::Polish, "pl", "Polski(BETA)", "polish", SystemLanguage::Polish},
}};

// Gives null for a value without a row, such as a stored number cast to the enum, so callers must
// test the result. The pointer leads into the constant table and stays valid.
const LanguageRow* RowOf(SupportLanguage language)
{
    for (const LanguageRow& row : kLanguages)
    {
        if (row.language == language)
        {
            return &row;
        }
    }
    return nullptr;
}

// The first matching row wins, so the key being compared should be unique in the table.
template <typename Match> SupportLanguage FindOrEnglish(Match match)
{
    for (const LanguageRow& row : kLanguages)
    {
        if (match(row))
        {
            return row.language;
        }
    }
    return SupportLanguage::English;
}

// The one place the source is kept, shared by the setter and the reader. As a local static it is
// built on first use, so it can be set even while other static objects are still being
// constructed.
SupportLanguageExtension::StoreClientLanguageSource& StoreSource()
{
    static SupportLanguageExtension::StoreClientLanguageSource source;
    return source;
}

} // namespace

// The codes must match to the letter: "zh_TW" is found, while "zh-TW" and "KO" give English.
SupportLanguage SupportLanguageExtension::FromAppLanguageCode(std::string_view code)
{
    return FindOrEnglish([code](const LanguageRow& row) { return row.appCode == code; });
}

// The view refers to a string literal, so the caller may keep it without copying.
std::string_view SupportLanguageExtension::FromAppLanguage(SupportLanguage language)
{
    const LanguageRow* row = RowOf(language);
    return row ? row->appCode : "en";
}

std::string_view SupportLanguageExtension::FromDesc(SupportLanguage language)
{
    const LanguageRow* row = RowOf(language);
    return row ? row->description : "English";
}

// Compares with the enum's member names and not the app codes: "Korean" is found, "ko" gives
// English.
SupportLanguage SupportLanguageExtension::FromStringCode(std::string_view code)
{
    return engine::Enum<SupportLanguage>::FromName(code).value_or(SupportLanguage::English);
}

SupportLanguage SupportLanguageExtension::FromSystemLanguage()
{
    const SystemLanguage system = engine::Services::Device()->Language();
    return FindOrEnglish([system](const LanguageRow& row) { return row.systemLanguage == system; });
}

SupportLanguage SupportLanguageExtension::FromSteamCurrentGameLanguage()
{
    const StoreClientLanguageSource& source = StoreSource();
    // An uninstalled source is tested first, because calling an empty std::function throws. It
    // then counts the same as a source that gives no name.
    std::optional<std::string> name = source ? source() : std::nullopt;
    if (!name)
    {
        return FromSystemLanguage();
    }
    // Once the store client has given a name, the system language is no longer asked: an unknown
    // name gives English. The empty test keeps a row without a store name from matching an empty
    // answer.
    return FindOrEnglish([&name](const LanguageRow& row)
                         { return !row.storeName.empty() && row.storeName == *name; });
}

// Only three voice languages can come out of this: Korean, Japanese and English.
// ChineseTraditional is not paired with ChineseSimplified and gets English.
SupportLanguage SupportLanguageExtension::GetSupportedVoice(SupportLanguage language)
{
    switch (language)
    {
    case SupportLanguage::Korean:
    case SupportLanguage::Japanese:
        return language;
    case SupportLanguage::ChineseSimplified:
        return SupportLanguage::Japanese;
    default:
        return SupportLanguage::English;
    }
}

// Differs from the voice choice for ChineseSimplified, which keeps its own logo here.
SupportLanguage SupportLanguageExtension::GetSupportedLogo(SupportLanguage language)
{
    switch (language)
    {
    case SupportLanguage::Korean:
    case SupportLanguage::Japanese:
    case SupportLanguage::ChineseSimplified:
        return language;
    default:
        return SupportLanguage::English;
    }
}

// Covers Korean, Japanese and the two Chinese forms only; Thai, Vietnamese and Indonesian give
// false.
bool SupportLanguageExtension::IsAsiaLanguage(SupportLanguage language)
{
    return language == SupportLanguage::Korean || language == SupportLanguage::Japanese ||
           language == SupportLanguage::ChineseTraditional || language == SupportLanguage::ChineseSimplified;
}

void SupportLanguageExtension::SetStoreClientLanguageSource(StoreClientLanguageSource source)
{
    StoreSource() = std::move(source);
}
