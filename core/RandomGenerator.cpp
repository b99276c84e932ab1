/*
 * Both key makers hand their character set to Draw, which picks every position independently, so
 * characters can repeat within a key.
 */
#include "core/RandomGenerator.h"

#include "engine/platform/Random.h"
#include "engine/platform/Services.h"

#include <string_view>

namespace
{

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kDigits = "0123456789";

std::string Draw(std::string_view characters, int length)
{
    std::string key;
    // Has to come before the reserve: a length of -1 cast to size_t is huge and would make it
    // throw.
    if (length <= 0)
    {
        return key;
    }
    key.reserve(static_cast<size_t>(length));
    engine::IRandom& random = *engine::Services::Random();
    for (int i = 0; i < length; ++i)
    {
        // Relies on Range excluding its upper bound, 10 for kDigits, as operator[] does no bounds
        // check.
        key.push_back(characters[static_cast<size_t>(random.Range(0, static_cast<int>(characters.size())))]);
    }
    return key;
}

} // namespace

std::string RandomGenerator::MakeRandomKey(int length)
{
    return Draw(kAlphabet, length);
}

std::string RandomGenerator::MakeRandomNumberKey(int length)
{
    return Draw(kDigits, length);
}
