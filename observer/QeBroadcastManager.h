#pragma once

#include "model/records/BroadcastRoom.h"
#include "ui/QeSingleton.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The broadcast state of the run: the live rooms streamers registered, the player's own room and
// streamer record, and whether a broadcast ready room is being created or joined. The loads call
// back only after an answer without error; a failed request is logged by the endpoint and leaves
// the state and the callback alone. Main thread only; waits run on the global object.
class QeBroadcastManager : public QeSingleton<QeBroadcastManager>
{
public:
    using BroadcastRoom = Varnholt::Model::BroadcastRoom;
    using BroadcastInfo = Varnholt::Model::BroadcastInfo;

    // True while a broadcast ready room is being created or entered.
    static inline bool IsReadyRoomProgress = false;

    // The live rooms; never null, empty until the first answer.
    [[nodiscard]] const std::vector<BroadcastRoom>& p_roomList() const { return _roomList; }
    // The player's own room as last loaded; none when there is none.
    [[nodiscard]] const std::optional<BroadcastRoom>& p_savedMyRoom() const { return _savedMyRoom; }
    [[nodiscard]] const std::optional<BroadcastInfo>& p_streamerInfo() const { return _streamerInfo; }
    // Some live room is the signed-in player's.
    [[nodiscard]] bool IsExistMyRoom() const;
    // The player has a streamer record.
    [[nodiscard]] bool IsStreamer() const { return _streamerInfo.has_value(); }

    // Shows the loading overlay, waits `delayTime` seconds (none for 0 or less: the request goes
    // out in this call) and asks for every live room; an answer with rooms replaces the list, one
    // without empties it; then the callback runs.
    void RequestBroadcastListAll(float delayTime, std::function<void()> callback);
    // Asks for the player's own room and streamer record; the answer replaces both (either may be
    // none). An own room whose end has passed takes every room of the player off the live list
    // (the saved room stays as loaded). Then the callback runs. An answer without a result record
    // changes nothing and calls nothing back.
    void LoadMyBroadcastRoom(std::function<void()> callback);

private:
    friend class QeSingleton<QeBroadcastManager>;
    QeBroadcastManager() = default;

    void RequestListNow(std::function<void()> callback);

    std::vector<BroadcastRoom> _roomList;
    std::optional<BroadcastRoom> _savedMyRoom;
    std::optional<BroadcastInfo> _streamerInfo;
};
