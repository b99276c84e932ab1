/*
 * Chooses the text shown for broadcast languages and concept tags. App languages take their
 * display name from SupportLanguageExtension, while "all", "etc" and the tags are looked up in
 * LocalizationDB. A room's language code is first converted to an app language number and then
 * follows the numeric path.
 */
#include "data/text/lookups/BroadcastTypeLookups.h"

#include "data/text/LocalizationDB.h"

using Varnholt::Model::BroadcastTypeExtension;

std::string BroadcastTypeLookups::FromDesc(QeE_VHLIVE_CONCEPT_TYPE type)
{
    return LocalizationDB::Dynamic("VHBC_VHLive_BCSetting_Tag_" +
                                   std::to_string(engine::Enum<QeE_VHLIVE_CONCEPT_TYPE>::ToUnderlying(type)));
}

std::string BroadcastTypeLookups::FromDesc(QeE_BROADCAST_LANGUAGE language)
{
    switch (language)
    {
    case QeE_BROADCAST_LANGUAGE::All:
        return LocalizationDB::Dynamic(BroadcastTypeExtension::ALL_DESC_KEY);
    case QeE_BROADCAST_LANGUAGE::Etc:
        return LocalizationDB::Dynamic(BroadcastTypeExtension::ETC_DESC_KEY);
    default:
        break;
    }
    // The two enumerations are matched by member name, so their numbers need not agree. A value
    // without a name gives its number as text, and a name that no app language shares is returned
    // itself.
    const std::optional<std::string_view> name = engine::Enum<QeE_BROADCAST_LANGUAGE>::NameOf(language);
    if (!name)
        return std::to_string(engine::Enum<QeE_BROADCAST_LANGUAGE>::ToUnderlying(language));
    if (const std::optional<SupportLanguage> app = engine::Enum<SupportLanguage>::FromName(*name))
        return std::string(SupportLanguageExtension::FromDesc(*app));
    return std::string(*name);
}

std::string BroadcastTypeLookups::ConvertLanguageDesc(int32_t language)
{
    // Tested before the enumeration lookup, so 0 gives the text of "all" whatever SupportLanguage
    // contains.
    if (language == 0)
        return LocalizationDB::Dynamic(BroadcastTypeExtension::ALL_DESC_KEY);
    if (const std::optional<SupportLanguage> known = engine::Enum<SupportLanguage>::FromNumber(language))
        return std::string(SupportLanguageExtension::FromDesc(*known));
    return LocalizationDB::Dynamic(BroadcastTypeExtension::ETC_DESC_KEY);
}

std::string BroadcastTypeLookups::ConvertLanguageDesc(std::string_view languageCode)
{
    return ConvertLanguageDesc(BroadcastTypeExtension::ConvertAppLanguageCode(languageCode));
}
