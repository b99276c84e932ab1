/*
 * Turns reply headers into balances of the signed-in user. WatchAnswers registers
 * CheckChangeCurrency with the HTTP layer; each answer then passes the host test and the sign-in
 * test before one header per asset type is looked up and parsed. The user object is changed in
 * place and handed back to the account after the loop.
 */
#include "net/api/CurrencyApi.h"

#include "core/QeLogger.h"
#include "model/records/User.h"
#include "net/api/IApiAccount.h"
#include "net/http/HttpRequest.h"
#include "net/http/HttpRequestFactory.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace
{

using Varnholt::Model::AssetType;

// std::from_chars takes neither leading blanks nor a plus sign, so both are stripped first: " +120
// " gives 120. Empty text, or a number beyond 32 bits such as "3000000000", gives none.
std::optional<int32_t> ParseBalance(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that is no digit, so "12.5" would pass as 12 if the end
    // were not compared too.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

bool CurrencyApi::IsApiHost(std::string_view url)
{
    return Morwick::Http::HttpRequestFactory::HasHeaderFor(url, SessionHeaderName);
}

void CurrencyApi::CheckChangeCurrency(std::string_view url,
                                      const std::map<std::string, std::string>& responseHeaders)
{
    if (!IsApiHost(url))
        return;
    const std::shared_ptr<Varnholt::Model::User> user = IApiAccount::Current().SignedInUser();
    if (!user)
        return;

    bool changed = false;
    for (const auto& entry : engine::Enum<AssetType>::Entries())
    {
        if (entry.value == AssetType::NONE)
            continue;
        // Header names ignore case: "x-vh-gem" is the gem header too.
        const std::optional<std::string> found = Morwick::Http::HttpRequest::FindHeader(
            responseHeaders, std::string(HeaderPrefix) + std::string(entry.name));
        if (!found)
            continue;
        const std::optional<int32_t> value = ParseBalance(*found);
        if (!value)
        {
            QeLogger::LogWarning("[Currency] {0}: ignored [{1}], not a whole number", entry.name, *found);
            continue;
        }
        // Logged before the write, as the old balance is read from the same object.
        QeLogger::Log("[Currency] {0}: [{1}] => [{2}]", entry.name, user->getAssetValue(entry.value), *value);
        user->setAssetValue(entry.value, *value);
        changed = true;
    }
    if (changed)
        IApiAccount::Current().UpdateUserData(user);
}

void CurrencyApi::WatchAnswers()
{
    Morwick::Http::HttpRequest::SetResponseHeadersObserver(&CurrencyApi::CheckChangeCurrency);
}
