#pragma once

#include "core/QeSingleton.h"
#include "engine/reflect/Enum.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

struct RequestDelegateError;

// The first rule a wished nickname breaks.
VH_ENUM(QeE_NickCheckType, int32_t, NONE = 0, EMPTY = 1, INCLUDE_LINE_FEED = 2, INVALID = 3, SWEAR_WORD = 4,
        MIN_LENGTH = 5, OVER_SIZE = 6, INVALID_SPACE = 7, USING_NICK_NAME = 8)

// Tests a wished nickname before the server is asked for it (the nickname change, the friend search
// and the first nickname of the story), and runs the server's duplication check. Stateless. Main
// thread only.
class QeNickCheckManager : public QeSingleton<QeNickCheckManager>
{
public:
    // (message key, title key, type); both keys are empty when no rule is broken.
    using Result = std::tuple<std::optional<std::string>, std::optional<std::string>, QeE_NickCheckType>;
    using ErrorCallback = std::function<void(const RequestDelegateError& error, const std::string& nickname)>;

    // The first rule, in this order, that the text breaks: empty, a line feed, a character outside
    // the allowed set, a listed word, fewer than 2 characters, wider than 16 units, a doubled,
    // leading or trailing space, the player's own current nickname. The callback is not used.
    [[nodiscard]] Result IsException(std::string_view hopeNick, std::function<void()> callback = {}) const;

    // Asks the server whether the nickname is free, on a routine of the global object so that it
    // outlives the screen that asked. `callback` runs when the server accepts; `errorCallback` on
    // any failure: a failed connection (which the central handling does not take, so it reaches
    // only here) and a refusal that the central handling passes on. Returns at once.
    void CheckNicknameProgress(const std::string& inputText, std::function<void()> callback,
                               ErrorCallback errorCallback) const;

private:
    friend class QeSingleton<QeNickCheckManager>;
    QeNickCheckManager() = default;
};
