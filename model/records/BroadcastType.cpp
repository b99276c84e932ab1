/*
 * Translates languages between app numbers, app codes, the streamer's language list and the codes
 * stored on rooms. Most conversions pass through SupportLanguage as the middle step, then use
 * either the pair table below or a match by enum name. The fallbacks differ by method: Etc, "etc",
 * 99, English or the input itself, so two conversions that look alike are not interchangeable.
 */
#include "model/records/BroadcastType.h"

namespace Varnholt::Model
{

namespace
{

// A broadcast language and the app language of the same name.
struct LanguagePair
{
    QeE_BROADCAST_LANGUAGE broadcast;
    SupportLanguage app;
};

// Both directions search this table, so a language missing here falls back to Etc one way and
// "etc" the other. All and Etc have no row for that reason.
constexpr LanguagePair kSameName[] = {
    {QeE_BROADCAST_LANGUAGE::Korean, SupportLanguage::Korean},
    {QeE_BROADCAST_LANGUAGE::Japanese, SupportLanguage::Japanese},
    {QeE_BROADCAST_LANGUAGE::ChineseSimplified, SupportLanguage::ChineseSimplified},
    {QeE_BROADCAST_LANGUAGE::ChineseTraditional, SupportLanguage::ChineseTraditional},
    {QeE_BROADCAST_LANGUAGE::English, SupportLanguage::English},
    {QeE_BROADCAST_LANGUAGE::Thai, SupportLanguage::Thai},
    {QeE_BROADCAST_LANGUAGE::Vietnamese, SupportLanguage::Vietnamese},
};

} // namespace

bool BroadcastTypeExtension::IsConceptType(std::string_view conceptCode)
{
    return engine::Enum<QeE_VHLIVE_CONCEPT_TYPE>::FromName(conceptCode).has_value();
}

int32_t BroadcastTypeExtension::ConvertAppLanguageCode(std::string_view languageCode)
{
    // Tested first because the lookup below would read "etc" as English.
    if (languageCode == ETC_CODE)
        return UNKNOWN_LANGUAGE;
    return engine::Enum<SupportLanguage>::ToUnderlying(
        SupportLanguageExtension::FromAppLanguageCode(languageCode));
}

std::string BroadcastTypeExtension::ConvertAppLanguage(int32_t language)
{
    // A number that is no SupportLanguage member, such as the 99 given for "etc", turns back into
    // "etc".
    if (const std::optional<SupportLanguage> known = engine::Enum<SupportLanguage>::FromNumber(language))
        return std::string(SupportLanguageExtension::FromAppLanguage(*known));
    return std::string(ETC_CODE);
}

QeE_BROADCAST_LANGUAGE BroadcastTypeExtension::ToBroadCastLanguage(SupportLanguage language)
{
    for (const LanguagePair& pair : kSameName)
        if (pair.app == language)
            return pair.broadcast;
    return QeE_BROADCAST_LANGUAGE::Etc;
}

std::string BroadcastTypeExtension::ToAppLanguage(QeE_BROADCAST_LANGUAGE language)
{
    for (const LanguagePair& pair : kSameName)
        if (pair.broadcast == language)
            return std::string(SupportLanguageExtension::FromAppLanguage(pair.app));
    return std::string(ETC_CODE);
}

// Matches member names, not app codes: "Korean" gives Korean, while "ko" gives Etc.
QeE_BROADCAST_LANGUAGE BroadcastTypeExtension::ConvertBroadCastLanguage(std::string_view text)
{
    return engine::Enum<QeE_BROADCAST_LANGUAGE>::FromName(text).value_or(QeE_BROADCAST_LANGUAGE::Etc);
}

bool BroadcastTypeExtension::IsBroadcastLanguage(std::string_view appLanguage)
{
    return engine::Enum<BroadcastLanguage>::IsDefined(appLanguage) ||
           engine::Enum<SupportLanguage>::IsDefined(appLanguage);
}

int32_t BroadcastTypeExtension::ConvertBroadcastLanguage(int32_t language)
{
    const std::optional<SupportLanguage> known = engine::Enum<SupportLanguage>::FromNumber(language);
    // An unknown number passes through unchanged, so 99 stays 99.
    if (!known)
        return language;
    // The two enums are joined by text, the app code having to equal a BroadcastLanguage member
    // name exactly; their numbers are never compared.
    const std::optional<BroadcastLanguage> broadcast =
        engine::Enum<BroadcastLanguage>::FromName(SupportLanguageExtension::FromAppLanguage(*known));
    return broadcast ? engine::Enum<BroadcastLanguage>::ToUnderlying(*broadcast) : UNKNOWN_LANGUAGE;
}

// Here "etc" is read as English before the conversion, unlike in ConvertAppLanguageCode, which
// answers 99 for it.
int32_t BroadcastTypeExtension::ConvertBroadcastLanguage(std::string_view langCode)
{
    return ConvertBroadcastLanguage(
        engine::Enum<SupportLanguage>::ToUnderlying(SupportLanguageExtension::FromAppLanguageCode(langCode)));
}

QeE_BROADCAST_LANGUAGE BroadcastTypeExtension::OfRoomCode(std::string_view langCode)
{
    return ToBroadCastLanguage(SupportLanguageExtension::FromAppLanguageCode(langCode));
}

} // namespace Varnholt::Model
