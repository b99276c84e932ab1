#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The languages the client's texts and voices come in. The numbers are stored (preferences, the
// user record) and sent to the server, so they are fixed.
VH_ENUM(SupportLanguage, int32_t, Korean = 1, English = 2, Japanese = 3, Thai = 4, Spanish = 5,
        Vietnamese = 6, Russian = 7, Indonesian = 8, ChineseTraditional = 9, ChineseSimplified = 10,
        French = 11, Italian = 12, Portuguese = 13, German = 14, Polish = 15)

// Conversions of SupportLanguage to and from app language codes, display names, the device's system
// language and the PC store client's language names. Every comparison of a text is exact
// (case-sensitive); a text or value outside the table falls back to English. Main thread only.
class SupportLanguageExtension
{
public:
    // Answers the PC store client's current game language name ("koreana", "english", ...), or
    // none when the store client is not running.
    using StoreClientLanguageSource = std::function<std::optional<std::string>()>;

    static SupportLanguage FromAppLanguageCode(std::string_view code);
    // "ko", "en", ..., "zh_TW", "zh_CN"; "en" for a value outside the table.
    static std::string_view FromAppLanguage(SupportLanguage language);
    // The language's own name as the language menu shows it; "English" for a value outside the table.
    static std::string_view FromDesc(SupportLanguage language);
    // The language whose member name equals the text ("Korean", "ChineseSimplified").
    static SupportLanguage FromStringCode(std::string_view code);
    // The device's system language; generic Chinese and every language not supported map to English.
    static SupportLanguage FromSystemLanguage();
    // The store client's current game language when it runs, else FromSystemLanguage().
    static SupportLanguage FromSteamCurrentGameLanguage();

    // Korean and Japanese keep their voice, ChineseSimplified gets the Japanese one, all others English.
    static SupportLanguage GetSupportedVoice(SupportLanguage language);
    // Korean, Japanese and ChineseSimplified keep their logo, all others get English.
    static SupportLanguage GetSupportedLogo(SupportLanguage language);
    static bool IsAsiaLanguage(SupportLanguage language);

    // The PC store client's integration installs its language source at start-up; without one (or
    // after an empty one is set) the store client counts as not running.
    static void SetStoreClientLanguageSource(StoreClientLanguageSource source);

    // The language the game's texts are shown in now. The localisation chooses and changes it
    // (LocalizationDB::language is this very value); the platform's own services only read it.
    static inline SupportLanguage textLanguage = SupportLanguage::English;
};
