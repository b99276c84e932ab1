#pragma once

#include "core/QeSingleton.h"
#include "engine/runtime/Subscription.h"
#include "engine/ui/EventList.h"
#include "model/records/BroadcastReadyRoom.h"
#include "model/records/BroadcastRoom.h"
#include "model/records/PlayMode.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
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
    using BroadcastReadyRoom = Varnholt::Model::BroadcastReadyRoom;

    // The settings of the ready room being created.
    struct ReadyRoomInfo
    {
        std::string title;
        std::string pass;
        bool isObserver = false;
        PlayMode mode = PlayMode::HIDDEN;
        std::map<int32_t, int32_t> rewardList;
        bool enablePrize = false;
    };

    // A ready room is being created or entered: reads as either flag, and writing sets both.
    struct ReadyRoomProgress
    {
        operator bool() const { return _createReadyRoom || _enterReadyRoom; }
        ReadyRoomProgress& operator=(bool value)
        {
            _createReadyRoom = value;
            _enterReadyRoom = value;
            return *this;
        }
    };
    static inline ReadyRoomProgress IsReadyRoomProgress;

    [[nodiscard]] bool p_createReadyRoom() const { return _createReadyRoom; }
    void p_createReadyRoom(bool value) { _createReadyRoom = value; }
    [[nodiscard]] bool p_enterReadyRoom() const { return _enterReadyRoom; }
    void p_enterReadyRoom(bool value) { _enterReadyRoom = value; }
    [[nodiscard]] const std::string& p_joinRoomPass() const { return _joinRoomPass; }
    void p_joinRoomPass(std::string pass) { _joinRoomPass = std::move(pass); }
    // The ready room being created or joined; none when no room is bound.
    [[nodiscard]] const std::optional<BroadcastReadyRoom>& p_bindJoinReadyRoom() const
    {
        return _bindJoinReadyRoom;
    }
    void p_bindJoinReadyRoom(std::optional<BroadcastReadyRoom> room) { _bindJoinReadyRoom = std::move(room); }
    // A room is bound and it pays prizes.
    [[nodiscard]] bool IsBindRoomPrize() const
    {
        return _bindJoinReadyRoom && _bindJoinReadyRoom->enablePrize;
    }
    [[nodiscard]] const ReadyRoomInfo& GetReadyRoom() const { return _readyRoomInfo; }

    // Stores the creation settings and marks creation in progress.
    void SetReadyRoomInfo(ReadyRoomInfo info);
    // Posts "/ingame/createOpen/{mode}" with the player's battle option (host, observer as set)
    // and hands the answered seat to a fresh match socket "Ingame_Socket_ReadyRoom", which
    // creates the room; the room becomes the bound one and its key the secret room key.
    void RequestCreateReadyRoom();
    // Posts "/ingame/joinOpen/{mode}/{roomKey}/{pass}" (a blank password goes as "0") and hands
    // the seat to a fresh match socket "Ingame_Socket_ReadyRoom", which joins the room.
    void RequestJoinReadyRoom(PlayMode playMode, const std::string& roomKey, const std::string& pass);

    // The address the live list's banner row opens: the game's directory page on the outside
    // streaming service. A setting of the client, so that it can follow the service.
    std::string bannerWebAddress = "https://live.varnholt.example/directory/varnholt";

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
    // `failed` (may be empty) runs in place of the callback when the request fails; the lobby's
    // start counts such a load as done, other callers pass none and simply hear nothing.
    void RequestBroadcastListAll(float delayTime, std::function<void()> callback,
                                 std::function<void()> failed = nullptr);
    // Asks for the player's own room and streamer record; the answer replaces both (either may be
    // none). An own room whose end has passed takes every room of the player off the live list
    // (the saved room stays as loaded). Then the callback runs. An answer without a result record
    // changes nothing and calls nothing back.
    void LoadMyBroadcastRoom(std::function<void()> callback, std::function<void()> failed = nullptr);

    // Registers the own room again for two hours from now: the saved one, or the one a fresh
    // load brings (nothing when it brings none).
    void CreateRoom();
    // Registers or updates the own room; once registered the reminder may show again, a box tells
    // whether the room was new or updated, and after it closes the live list is asked again a
    // second later, then the callback runs. A refused registration calls nothing back.
    void CreateRoom(const BroadcastRoom& room, std::function<void()> callback);
    // Releases the own room; once released the reminder stays hidden, a box says so, and after it
    // closes the live list is asked again a second later, then the callback runs. The saved room
    // stays until the next load replaces it. A refused release calls nothing back.
    void ReleaseRoom(std::function<void()> callback);
    // Everything of the room, running from now for two hours, with no league points.
    [[nodiscard]] static BroadcastRoom CopyBroadcastRoom(const BroadcastRoom& room);

    // The ready rooms as of the last list answer; empty until the first.
    [[nodiscard]] const std::vector<BroadcastReadyRoom>& p_readyRoomList() const { return _readyRoomList; }
    // Kept for the list's selection marks, which live in the records.
    [[nodiscard]] std::vector<BroadcastReadyRoom>& p_readyRoomList() { return _readyRoomList; }
    [[nodiscard]] bool p_readyRoomEmpty() const { return _readyRoomList.size() < 1; }
    // Raised each time a new ready-room list is stored; the subscription ends with the token.
    [[nodiscard]] engine::Subscription AddOnUpdate(std::function<void()> handler)
    {
        return _onUpdate.Add(std::move(handler));
    }
    // Raises the update event.
    void Updated() { _onUpdate.Raise(); }

    // Runs `callback` at once and asks for the ready rooms after `delayTime` seconds (a wait is
    // made even for 0), optionally under the loading overlay; an answer with a list replaces the
    // list and raises the update event, one without keeps the old list and raises nothing.
    void ReadyRoomListAllDelay(float delayTime, std::function<void()> callback, bool loading);
    // Optionally shows the loading overlay, then runs `callback` after `delayTime` seconds on the
    // global object (at the next frame at the earliest).
    void Request(std::function<void()> callback, float delayTime, bool loading);

private:
    friend class QeSingleton<QeBroadcastManager>;
    QeBroadcastManager() = default;

    void RequestListNow(std::function<void()> callback, std::function<void()> failed);
    void ReadyRoomListAll();

    std::vector<BroadcastRoom> _roomList;
    std::optional<BroadcastRoom> _savedMyRoom;
    std::optional<BroadcastInfo> _streamerInfo;
    // The run's ready-room flags, kept with the class so that the progress reads without an
    // instance (the failed-request handling asks it).
    static inline bool _createReadyRoom = false;
    static inline bool _enterReadyRoom = false;
    std::string _joinRoomPass;
    std::optional<BroadcastReadyRoom> _bindJoinReadyRoom;
    ReadyRoomInfo _readyRoomInfo;
    std::vector<BroadcastReadyRoom> _readyRoomList;
    engine::ui::EventList<> _onUpdate;
};
