/*
 * Builds the texts that stand for secrets and providers in log lines, using nothing but the
 * arguments.
 */
#include "startup/signin/SignInLog.h"

std::string MaskForLog(std::string_view secret)
{
    if (secret.empty())
        return "(empty)";
    const std::string length = " (" + std::to_string(secret.size()) + " bytes)";
    // Only identifier-like texts keep their ends, so a cut never falls inside a character.
    const bool ascii =
        secret.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_.:") ==
        std::string_view::npos;
    // Sixteen bytes is the least that keeps its ends: four characters show and twelve or more stay
    // hidden, while 15 bytes give only the ellipsis and the length.
    if (secret.size() < 16 || !ascii)
        return "\u2026" + length;
    return std::string(secret.substr(0, 2)) + "\u2026" + std::string(secret.substr(secret.size() - 2)) +
           length;
}

std::string ProviderText(AuthProvider provider)
{
    const std::string number = std::to_string(engine::Enum<AuthProvider>::ToUnderlying(provider));
    if (auto name = engine::Enum<AuthProvider>::NameOf(provider))
        return std::string(*name) + " (" + number + ")";
    return number;
}
