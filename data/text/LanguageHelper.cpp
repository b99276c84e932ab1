#include "data/text/LanguageHelper.h"

#include "core/QeLogger.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"

#include <array>

namespace
{
// Indexed by the platform's number of the language, Afrikaans (0) to Vietnamese (39). Hungarian
// has always been sent as "en", and the server's records rely on what was sent.
constexpr std::array<std::string_view, 40> kCodes{"af", "ar", "eu", "by", "bg", "ca", "zh", "cs", "da", "nl",
                                                  "en", "et", "fo", "fi", "fr", "de", "el", "iw", "en", "is",
                                                  "in", "it", "ja", "ko", "lv", "lt", "no", "pl", "pt", "ro",
                                                  "ru", "sh", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi"};
} // namespace

std::string_view LanguageHelper::CodeOf(engine::SystemLanguage language)
{
    const int number = static_cast<int>(language);
    if (number < 0 || static_cast<size_t>(number) >= kCodes.size())
        return "en";
    return kCodes[static_cast<size_t>(number)];
}

std::string LanguageHelper::Get2LetterISOCodeFromSystemLanguage()
{
    const std::string code(CodeOf(engine::Services::Device()->Language()));
    QeLogger::Log("[Get2LetterISOCodeFromSystemLanguage] {0}", code);
    return code;
}
