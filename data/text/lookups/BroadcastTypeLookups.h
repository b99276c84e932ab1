#pragma once

#include "model/records/BroadcastType.h"

#include <cstdint>
#include <string>
#include <string_view>

// The texts of broadcast languages and concept tags.
class BroadcastTypeLookups
{
public:
    // The text of "VHBC_VHLive_BCSetting_Tag_{number}".
    [[nodiscard]] static std::string FromDesc(QeE_VHLIVE_CONCEPT_TYPE type);
    // All: the text of "all"; Etc: the text of "etc"; Korean to Vietnamese: the display name of the
    // app language of the same name; any other number its name as text.
    [[nodiscard]] static std::string FromDesc(QeE_BROADCAST_LANGUAGE language);
    // An app language number: a known one's display name, 0 the text of "all", anything else
    // (99 among them) the text of "etc".
    [[nodiscard]] static std::string ConvertLanguageDesc(int32_t language);
    // A room's language code: "etc" shows the text of "etc", an unknown code English.
    [[nodiscard]] static std::string ConvertLanguageDesc(std::string_view languageCode);
};
