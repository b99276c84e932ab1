/*
 * Turns a locale string into a SystemLanguage and a SystemLanguage into its English name. A locale
 * loses its code set and modifier, then splits into a lower-case language and region. Chinese is
 * settled by region, and other languages are looked up by code alone. Text that matches nothing,
 * an empty string included, gives Unknown.
 */
#include "engine/platform/SystemLanguage.h"

#include <array>
#include <cctype>
#include <string>

namespace engine
{

namespace
{

// Indexed by the enumerator's number, so the order here must follow the enumeration. The last
// entry doubles as the fallback name and has to stay last.
constexpr std::array<std::string_view, 43> kNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};

struct LanguageCode
{
    std::string_view code;
    SystemLanguage language;
};

// Codes are compared with lowered text and must be lower case here. Several codes may share a
// language, as "no", "nb" and "nn" do. "zh" has no entry because it is handled before this table
// is searched.
constexpr LanguageCode kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

// The cast to unsigned char matters: std::tolower is undefined for negative values other than EOF,
// which a plain char above 0x7f can be.
std::string Lower(std::string_view text)
{
    std::string out;
    for (char c : text)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

std::string_view SystemLanguageName(SystemLanguage language)
{
    // A number past the end of the table gets the last name instead of reading outside the array.
    auto index = static_cast<size_t>(language);
    return index < kNames.size() ? kNames[index] : kNames.back();
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale)
{
    // Strip the code set and modifier: "zh_TW.UTF-8@x" → "zh_TW".
    std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    // Tested after the code set is stripped, so "C.UTF-8" also gives English, and before lowering,
    // so the match is case-sensitive.
    if (base == "C" || base == "POSIX")
        return SystemLanguage::English;
    // Both "pt_BR" and "pt-BR" split into "pt" and "br". Without a separator the whole text is the
    // language and the region stays empty.
    size_t separator = base.find_first_of("_-");
    std::string language = Lower(base.substr(0, separator));
    std::string region =
        separator == std::string_view::npos ? std::string() : Lower(base.substr(separator + 1));

    // "zh_TW.UTF-8" arrives as "zh" and "tw" and gives ChineseTraditional; a bare "zh" names no
    // script and gives plain Chinese.
    if (language == "zh")
    {
        if (region == "tw" || region == "hk" || region == "mo" || region == "hant")
            return SystemLanguage::ChineseTraditional;
        if (region == "cn" || region == "sg" || region == "hans")
            return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    // The region plays no part here: "de_AT" and "de_DE" both give German.
    for (const LanguageCode& entry : kCodes)
    {
        if (entry.code == language)
            return entry.language;
    }
    return SystemLanguage::Unknown;
}

} // namespace engine
