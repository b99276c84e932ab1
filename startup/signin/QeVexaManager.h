#pragma once

#include "core/QeSingleton.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The regional PC platform's bridge: the viewer id and one-time token that its launcher passes
// on the command line, and the check of that session with the game server. Main thread.
class QeVexaManager : public QeSingleton<QeVexaManager>
{
public:
    static constexpr std::string_view VIWER_KEY = "/viewer_id=";
    static constexpr std::string_view TOKEN_KEY = "/onetime_token=";

    // Reads the arguments in order: one holding VIWER_KEY gives the viewer id, otherwise one
    // holding TOKEN_KEY the one-time token, each with every occurrence of the key removed and
    // blanks trimmed; a later argument replaces an earlier value. The caller passes the
    // process's arguments (this platform's launcher gives none).
    void Init(std::span<const std::string> arguments);
    // POST "/vexa/sessionCheck" with {"viewer_id", "onetime_token"}; the callback runs when the
    // answer arrives, after an error too. A request that cannot be made runs it at once.
    void LoginCheck(std::function<void()> callback) const;

    [[nodiscard]] const std::optional<std::string>& GetViewerId() const { return _viewerId; }
    [[nodiscard]] const std::optional<std::string>& GetOnetimeToken() const { return _onetimeToken; }

private:
    friend class QeSingleton<QeVexaManager>;
    QeVexaManager() = default;

    std::optional<std::string> _viewerId;
    std::optional<std::string> _onetimeToken;
};
