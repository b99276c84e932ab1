#pragma once

#include "engine/platform/SystemLanguage.h"

#include <string>
#include <string_view>

// The device language as the two-letter code the session record carries.
class LanguageHelper
{
public:
    // The code of the device's system language (logged as "[Get2LetterISOCodeFromSystemLanguage]
    // {0}"). Main thread only.
    static std::string Get2LetterISOCodeFromSystemLanguage();
    // The code of one system language: "ko" for Korean, "iw" for Hebrew, "in" for Indonesian, "by"
    // for Belarusian; Hungarian and every value from Chinese simplified on (the two Chinese and
    // Unknown) give "en".
    static std::string_view CodeOf(engine::SystemLanguage language);
};
