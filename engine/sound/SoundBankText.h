#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sound
{

// The bank format of the silent engine: UTF-8 text, one statement per line.
//
//     varnholt-sound-bank 1
//     # the interface effects
//     event event:/SFX/UI
//     length 30
//     fadeout 0.25
//     property duration 4.5
//
// The first statement is the header "varnholt-sound-bank 1". "event <path>" begins an event; the
// path is the rest of the line and starts with "event:/". The statements after it describe that
// event: "length <seconds>" (required, above 0), "fadeout <seconds>" (0 or more; 0 when absent), and
// "property <name> <number>" for each user property (a name without blanks). Numbers are decimal,
// with a point and an optional exponent. Blank lines and lines starting with "#" are skipped; blanks
// around a statement, a byte-order mark and CR LF line ends are allowed. A bank may list no event.
//
// Anything else makes the whole bank unreadable: an unknown statement, a statement outside an event,
// a repeated event path, statement or property name, a number that does not read or is out of range,
// a control character, an event without length.
struct SoundBankEvent
{
    struct Property
    {
        std::string name;
        double value = 0.0;
    };

    std::string path;
    double lengthSeconds = 0.0;
    double fadeOutSeconds = 0.0;
    // In bank order.
    std::vector<Property> properties;
};

inline constexpr std::string_view kSoundBankHeader = "varnholt-sound-bank 1";

// The events of a bank, in bank order; the error names the line and what is wrong with it.
[[nodiscard]] Result<std::vector<SoundBankEvent>> ParseSoundBank(std::span<const uint8_t> bytes);
[[nodiscard]] Result<std::vector<SoundBankEvent>> ParseSoundBank(std::string_view text);

} // namespace engine::sound
