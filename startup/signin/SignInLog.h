#pragma once

#include "net/api/AuthProvider.h"

#include <string>
#include <string_view>

// How sign-in code names a secret (a token, a device identifier, a partner account id) in a log
// line: never the value, only enough to tell two apart while debugging. An ASCII text of 16 bytes
// or more keeps its first and last two characters; a shorter one, or one with other characters,
// keeps nothing. The length in bytes is always given:
// "6b…c8 (36 bytes)", "… (5 bytes)", "(empty)".
[[nodiscard]] std::string MaskForLog(std::string_view secret);

// A provider as log lines name it: its name and number ("HALVANE_ANDROID (18)"), or the number
// alone when it has no name.
[[nodiscard]] std::string ProviderText(AuthProvider provider);
