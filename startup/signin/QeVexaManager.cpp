/*
 * Picks two session values out of the command-line arguments and sends them to the game server for
 * checking. Init has to run before LoginCheck, which otherwise sends empty texts for the values it
 * lacks. The outcome of the check goes only to the log: the callback takes no result, so its
 * caller learns that the check has ended, not how.
 */
#include "startup/signin/QeVexaManager.h"

#include "core/QeLogger.h"
#include "engine/json/Json.h"
#include "net/api/RequestDelegate.h"
#include "net/api/VexaApi.h"

namespace
{

std::string WithoutKey(std::string argument, std::string_view key)
{
    // The search resumes at the cut, so text before it is not scanned again.
    for (size_t at = argument.find(key); at != std::string::npos; at = argument.find(key, at))
        argument.erase(at, key.size());
    const size_t begin = argument.find_first_not_of(" \t\r\n");
    // Nothing but the key and blanks gives an empty text, which Init still stores as a present
    // value.
    if (begin == std::string::npos)
        return {};
    const size_t end = argument.find_last_not_of(" \t\r\n");
    return argument.substr(begin, end - begin + 1);
}

} // namespace

void QeVexaManager::Init(std::span<const std::string> arguments)
{
    for (const std::string& argument : arguments)
    {
        if (argument.find(VIWER_KEY) != std::string::npos)
            _viewerId = WithoutKey(argument, VIWER_KEY);
        else if (argument.find(TOKEN_KEY) != std::string::npos)
            _onetimeToken = WithoutKey(argument, TOKEN_KEY);
    }
}

void QeVexaManager::LoginCheck(std::function<void()> callback) const
{
    auto request = VexaApi::VexaSessionCheck(_viewerId.value_or(""), _onetimeToken.value_or(""));
    if (!request)
    {
        if (callback)
            callback();
        return;
    }
    (void)RequestDelegate::requestOnly<engine::json::Value>(
        std::move(request),
        [callback = std::move(callback)](const std::optional<RequestDelegateError>& error,
                                         const std::shared_ptr<engine::json::Value>&)
        {
            if (error)
                QeLogger::LogWarning("[QeVexaManager] the session check failed: " + error->message);
            if (callback)
                callback();
        });
}
