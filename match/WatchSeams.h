#pragma once

#include "model/records/PlayMode.h"

#include <memory>
#include <optional>

class ConnectionPanels;
namespace engine
{
class Animator;
namespace ui
{
class UIBasicSprite;
} // namespace ui
} // namespace engine
namespace Varnholt::Model
{
struct MyInfoData;
}

// What the match asks of the watching floor above it: the session that rebuilds a watched match
// from the notifications and the rejoin answer the match socket hears, and the watching scene's
// screens that the connection, the result list and the end animation reach. The observer installs
// its answers when the client library loads (its component registration installs them again);
// until then, and after Reset, the defaults answer as if nothing were watched: no session, no
// watching screens. Main thread only.

// The watching session.
class IWatchSession
{
public:
    virtual ~IWatchSession() = default;
    // The play mode of the watched match; none without a session.
    [[nodiscard]] virtual std::optional<PlayMode> WatchedPlayMode() const = 0;
    // Makes the session when there is none and applies the start data to it; `fromTitle` when a
    // rejoin from the title brought the data.
    virtual void Start(const Varnholt::Model::MyInfoData& data, bool fromTitle) = 0;
    // The server's "readyGame" for the watched match: its action-log poll (made when there is
    // none) may start.
    virtual void ReadyGame() = 0;
    // A broadcast ready room is being created or entered.
    [[nodiscard]] virtual bool IsReadyRoomInProgress() const = 0;
};

// The watching scene's screens.
class IWatchScreens
{
public:
    virtual ~IWatchScreens() = default;
    // The watching scene's connection overlays (reconnect countdown, network indicator, loading);
    // null when no such screen is there.
    [[nodiscard]] virtual ConnectionPanels* Connection() const = 0;
    // The watching end panel is there and open.
    [[nodiscard]] virtual bool IsEndPanelOpen() const = 0;
    // The open end panel's animator and portrait; null without them.
    [[nodiscard]] virtual engine::Animator* EndPanelAnimator() const = 0;
    [[nodiscard]] virtual engine::ui::UIBasicSprite* EndPanelPortrait() const = 0;
    // The end panel's end button: it hands over to the watching result.
    virtual void EndPanelEnd() = 0;
    // The watching background turns dark at the end.
    virtual void DarkenBackground() = 0;
    // Leaves through the watching result, as its own button does; false when no watching result
    // is there.
    virtual bool LeaveResult() = 0;
};

class WatchSeams
{
public:
    // Null puts the default back.
    static void InstallSession(std::shared_ptr<IWatchSession> session);
    static void InstallScreens(std::shared_ptr<IWatchScreens> screens);
    static void Reset();

    static IWatchSession& Session();
    static IWatchScreens& Screens();
};
