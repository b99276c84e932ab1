#pragma once

#include "core/SupportLanguage.h"
#include "engine/reflect/Enum.h"

#include <cstdint>
#include <string>
#include <string_view>

// The broadcast languages a streamer picks and a viewer filters by, in the order of the filter
// list and of the language box.
VH_ENUM(QeE_BROADCAST_LANGUAGE, int32_t, All = 0, Korean = 1, Japanese = 2, ChineseSimplified = 3,
        ChineseTraditional = 4, English = 5, Thai = 6, Vietnamese = 7, Etc = 8)

// The same languages under their app codes; a room's "lanc" is one of these names.
VH_ENUM(BroadcastLanguage, int32_t, ko = 1, ja = 2, zh_CN = 3, zh_TW = 4, en = 5, th = 6, vi = 7, etc = 8)

// A live room's concept tags; a room stores their names joined by ",".
VH_ENUM(QeE_VHLIVE_CONCEPT_TYPE, int32_t, Rank = 1, Normal = 2, Team = 3, Tournament = 4, Walkthrough = 5,
        Gacha = 6, Event = 7, Cam = 8)

namespace Varnholt::Model
{

// Conversions between the app languages, the broadcast languages and a room's language code.
// Names and codes are compared exactly (letter case counts). Stateless; the texts shown for
// languages and tags are BroadcastTypeLookups'.
class BroadcastTypeExtension
{
public:
    // The text key of "all".
    static constexpr std::string_view ALL_DESC_KEY = "전체";
    static constexpr std::string_view ETC_DESC_KEY = "VHBC_VHLive_List_Language_etc";
    static constexpr std::string_view ETC_CODE = "etc";
    // A language no table knows, carried in the app language numbers.
    static constexpr int32_t UNKNOWN_LANGUAGE = 99;

    [[nodiscard]] static bool IsConceptType(std::string_view conceptCode);
    // "etc" gives 99; any other code the app language of that code (an unknown one English).
    [[nodiscard]] static int32_t ConvertAppLanguageCode(std::string_view languageCode);
    // The app code of a known app language number, otherwise "etc".
    [[nodiscard]] static std::string ConvertAppLanguage(int32_t language);
    // The broadcast language of the same name; app languages without one give Etc.
    [[nodiscard]] static QeE_BROADCAST_LANGUAGE ToBroadCastLanguage(SupportLanguage language);
    // The app code of the app language of the same name; All and Etc give "etc".
    [[nodiscard]] static std::string ToAppLanguage(QeE_BROADCAST_LANGUAGE language);
    // The broadcast language whose name is the text, otherwise Etc.
    [[nodiscard]] static QeE_BROADCAST_LANGUAGE ConvertBroadCastLanguage(std::string_view text);
    // The text names a BroadcastLanguage or a SupportLanguage value.
    [[nodiscard]] static bool IsBroadcastLanguage(std::string_view appLanguage);
    // A known app language number becomes its code read as a BroadcastLanguage (99 when the code
    // is not one); an unknown number is returned unchanged.
    [[nodiscard]] static int32_t ConvertBroadcastLanguage(int32_t language);
    // The code read as an app language first, then as above.
    [[nodiscard]] static int32_t ConvertBroadcastLanguage(std::string_view langCode);
    // The broadcast language a room's code reads as for filtering and sorting: the app language of
    // the code (an unknown code, "etc" among them, reads as English).
    [[nodiscard]] static QeE_BROADCAST_LANGUAGE OfRoomCode(std::string_view langCode);
};

} // namespace Varnholt::Model
