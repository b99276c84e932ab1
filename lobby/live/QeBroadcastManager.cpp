/*
 * Holds the lobby's broadcast state and fills it from asynchronous API answers. Live-room answers
 * replace the room list, the saved own room and the streamer record. Registering or releasing a
 * room leads through a message box to a delayed list request, and the local list is left alone
 * until that request is answered. Ready-room calls take the player's battle option, ask for a seat
 * and pass the answered server to a fresh socket. Answer handlers reach the manager through
 * Instance(). SetReadyRoomInfo has to come before RequestCreateReadyRoom, which reads the stored
 * settings.
 */
#include "lobby/live/QeBroadcastManager.h"

#include "core/QeGlobalObject.h"
#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/Routine.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "match/session/Ingame_Socket.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/BroadcastApi.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/ReadyRoomApi.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <utility>

namespace
{

constexpr const char* kCreationFailed = "대기방을 만들지 못했습니다.";

// Empty when nobody is signed in, so callers can tell that case from a real user number.
std::optional<int64_t> SignedInUserNum()
{
    if (const std::shared_ptr<Varnholt::Model::User>& user = QePlayerInfo::Instance().p_user())
        return user->userNum;
    return std::nullopt;
}

// The request is taken by value, so it lives in the coroutine's own frame and survives the wait
// after the caller has returned. It is called unchecked: a callback that may be empty has to be
// wrapped first, as Request does.
engine::Routine RequestAfter(double delayTime, std::function<void()> request)
{
    const engine::WaitForSeconds wait{delayTime};
    co_await wait;
    request();
}

} // namespace

// Compares user numbers against the list as last loaded, so the answer is only as fresh as that
// list.
bool QeBroadcastManager::IsExistMyRoom() const
{
    const std::optional<int64_t> userNum = SignedInUserNum();
    if (!userNum)
        return false;
    return std::any_of(_roomList.begin(), _roomList.end(),
                       [&](const BroadcastRoom& room) { return room.userNum == *userNum; });
}

void QeBroadcastManager::RequestBroadcastListAll(float delayTime, std::function<void()> callback,
                                                 std::function<void()> failed)
{
    // Shown before the delay is looked at, so the overlay covers the wait as well as the request.
    IApiErrorPresenter::Current().ShowLoading(10);
    if (delayTime <= 0.0f)
    {
        RequestListNow(std::move(callback), std::move(failed));
        return;
    }
    QeGlobalObject* host = QeGlobalObject::Instance();
    if (host == nullptr)
    {
        // Nothing to wait on: asking at once is closer to the caller's intent than never asking.
        QeLogger::LogError("[QeBroadcastManager.RequestBroadcastListAll] no global object to wait on");
        RequestListNow(std::move(callback), std::move(failed));
        return;
    }
    (void)host->StartRoutine(
        RequestAfter(delayTime, [callback = std::move(callback), failed = std::move(failed)]() mutable
                     { Instance().RequestListNow(std::move(callback), std::move(failed)); }));
}

void QeBroadcastManager::RequestListNow(std::function<void()> callback, std::function<void()> failed)
{
    BroadcastApi::RequestAllLiveRoom(
        [callback = std::move(callback)](std::shared_ptr<BroadcastApi::BroadcastResult> result)
        {
            QeBroadcastManager& manager = Instance();
            // A null result, an absent list and an empty list all end in an empty _roomList, so
            // rooms that have gone do not linger. The callback runs in these cases too.
            if (result && result->broadcastRoomList && !result->broadcastRoomList->empty())
                manager._roomList = std::move(*result->broadcastRoomList);
            else
                manager._roomList.clear();
            if (callback)
                callback();
        },
        std::move(failed));
}

void QeBroadcastManager::LoadMyBroadcastRoom(std::function<void()> callback, std::function<void()> failed)
{
    BroadcastApi::RequestStreamerLiveRoom(
        [callback = std::move(callback)](std::shared_ptr<BroadcastApi::BroadcastResult> result)
        {
            if (!result)
                return;
            QeBroadcastManager& manager = Instance();
            manager._streamerInfo = result->broadcastInfo;
            manager._savedMyRoom = result->broadcastRoom;
            const std::optional<int64_t> userNum = SignedInUserNum();
            // Rooms are removed only with a saved room, an end time, a signed-in user and a clock
            // at or past the end. With an end of 14:00, 13:59 keeps them and 14:00 removes them. A
            // room without an end time never counts as over here.
            if (manager._savedMyRoom && manager._savedMyRoom->endDtm && userNum &&
                engine::Services::WallClock()->UtcNow() >= *manager._savedMyRoom->endDtm)
            {
                std::erase_if(manager._roomList,
                              [&](const BroadcastRoom& room) { return room.userNum == *userNum; });
            }
            if (callback)
                callback();
        },
        std::move(failed));
}

void QeBroadcastManager::CreateRoom()
{
    // The saved room is used even when its end has passed, because CopyBroadcastRoom gives it new
    // times anyway.
    if (_savedMyRoom)
    {
        CreateRoom(CopyBroadcastRoom(*_savedMyRoom), nullptr);
        return;
    }
    // The load stores its answer in _savedMyRoom before it calls back, so the lambda finds the
    // room there. If the load fails, nothing is registered.
    LoadMyBroadcastRoom(
        []
        {
            QeBroadcastManager& manager = Instance();
            if (!manager._savedMyRoom)
            {
                QeLogger::Log("[BroadcastManager.CreateRoom] no own room to register again");
                return;
            }
            manager.CreateRoom(CopyBroadcastRoom(*manager._savedMyRoom), nullptr);
        });
}

void QeBroadcastManager::CreateRoom(const BroadcastRoom& room, std::function<void()> callback)
{
    BroadcastApi::RequestCreateLiveRoom(
        room,
        [callback = std::move(callback)](std::shared_ptr<BroadcastApi::BroadcastResult>) mutable
        {
            QePlayerInfo::Instance().broadcastAlarmOff = false;
            // Which button closed the box makes no difference. The lambda is not mutable, so its
            // callback is const and gets copied into the list request, not moved.
            auto refresh = [callback = std::move(callback)](QeE_MESSAGE_BOX_CONFIRM_TYPE)
            { Instance().RequestBroadcastListAll(1.0f, callback); };
            // Already in the live list: this registration was an update.
            const char* key = Instance().IsExistMyRoom() ? "VHBC_VHLive_BCSetting_Popup_ConfirmB"
                                                         : "VHBC_VHLive_BCSetting_Popup_ConfirmA";
            // The text key was picked before the refresh, because afterwards a new room could be
            // in the list as well and would look like an update. Without a message box the refresh
            // starts at once, so the callback does not depend on the UI being there.
            if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
                box->ShowMessageFromGameText(key, QeE_MESSAGE_BOX_TYPE::OK, std::move(refresh));
            else
                refresh(QeE_MESSAGE_BOX_CONFIRM_TYPE::OK);
        });
}

void QeBroadcastManager::ReleaseRoom(std::function<void()> callback)
{
    BroadcastApi::RequestDestroyLiveRoom(
        [callback = std::move(callback)](std::shared_ptr<BroadcastApi::BroadcastResult>) mutable
        {
            // The opposite of what CreateRoom writes, so the flag follows whichever of the two
            // requests was answered last.
            QePlayerInfo::Instance().broadcastAlarmOff = true;
            auto refresh = [callback = std::move(callback)](QeE_MESSAGE_BOX_CONFIRM_TYPE)
            { Instance().RequestBroadcastListAll(1.0f, callback); };
            if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
                box->ShowMessageFromGameText("VHBC_VHLive_BCSetting_Popup_Remove", QeE_MESSAGE_BOX_TYPE::OK,
                                             std::move(refresh));
            else
                refresh(QeE_MESSAGE_BOX_CONFIRM_TYPE::OK);
        });
}

QeBroadcastManager::BroadcastRoom QeBroadcastManager::CopyBroadcastRoom(const BroadcastRoom& room)
{
    BroadcastRoom copy = room;
    // Dates travel as whole milliseconds; the reader refuses a fraction the server echoes back.
    const auto now = std::chrono::floor<std::chrono::milliseconds>(engine::Services::WallClock()->UtcNow());
    // Both times come from one clock reading, so the span is exactly two hours: a start of
    // 10:15:30.123 gives an end of 12:15:30.123.
    copy.startDtm = now;
    copy.endDtm = now + std::chrono::hours(2);
    copy.leaguePoint = 0;
    return copy;
}

// ---- Ready rooms ----

void QeBroadcastManager::Request(std::function<void()> callback, float delayTime, bool loading)
{
    if (loading)
        IApiErrorPresenter::Current().ShowLoading(10);
    QeGlobalObject* host = QeGlobalObject::Instance();
    // Without a host only the wait is lost: the callback runs inside this call. With a host, a
    // negative delay is raised to 0, so -1 waits like 0.
    if (host == nullptr)
    {
        QeLogger::LogError("[QeBroadcastManager.Request] no global object to wait on");
        if (callback)
            callback();
        return;
    }
    (void)host->StartRoutine(RequestAfter(std::max(0.0f, delayTime),
                                          [callback = std::move(callback)]
                                          {
                                              if (callback)
                                                  callback();
                                          }));
}

// The callback marks that the request was scheduled and does not wait for the list. Code that
// needs the new rooms has to subscribe through AddOnUpdate.
void QeBroadcastManager::ReadyRoomListAllDelay(float delayTime, std::function<void()> callback, bool loading)
{
    Request([] { Instance().ReadyRoomListAll(); }, delayTime, loading);
    if (callback)
        callback();
}

void QeBroadcastManager::ReadyRoomListAll()
{
    ReadyRoomApi::RequestAllReadyRoom(
        [](std::shared_ptr<ReadyRoomApi::ReadyRoomResult> result)
        {
            if (result == nullptr || !result->openRoomList)
            {
                QeLogger::LogError("[BroadcastManager.ReadyRoomListAll] res is Null");
                return;
            }
            QeBroadcastManager& manager = Instance();
            // Stored before the event is raised, so a handler reading p_readyRoomList() sees the
            // new rooms. References into the old list, and marks set on its records, do not
            // survive this line.
            manager._readyRoomList = std::move(*result->openRoomList);
            manager.Updated();
        });
}

void QeBroadcastManager::SetReadyRoomInfo(ReadyRoomInfo info)
{
    _readyRoomInfo = std::move(info);
    // The request's answer does not lower this flag; p_createReadyRoom(false) or
    // IsReadyRoomProgress = false does.
    _createReadyRoom = true;
}

void QeBroadcastManager::RequestCreateReadyRoom()
{
    std::optional<Varnholt::Model::BattleOptionParam> option = QeNetworkManager::Instance().GetBattleOption();
    if (!option)
    {
        QeLogger::LogError("[BroadcastManager.RequestCreateReadyRoom] no battle option before sign-in");
        return;
    }
    // The creator goes in as host, with the observer choice from the stored settings.
    // RequestJoinReadyRoom sends the same kind of option with both set to false.
    option->SetHost(true);
    option->SetUseObserver(_readyRoomInfo.isObserver);
    ReadyRoomApi::RequestCreateReadyRoom(
        *option, _readyRoomInfo.mode,
        [](std::shared_ptr<IngameRequestResult> result)
        {
            if (result == nullptr)
            {
                QeLogger::LogError("[BroadcastManager.RequestCreateReadyRoom] res is Null");
                return;
            }
            QeBroadcastManager& manager = Instance();
            const Varnholt::Model::IngameServerInfo& server = result->ingameServerInfo;
            if (server.address.empty())
            {
                // A seat without a match server to connect to: the creation failed, as a refused
                // one does, and the manager's state stays as it was.
                IApiErrorPresenter::Current().HideLoading();
                QeLogger::LogError("[BroadcastManager.RequestCreateReadyRoom] the answer names no match "
                                   "server (room key '{0}'); no room is entered",
                                   server.roomKey);
                ApiBox box;
                box.message = LocalizationDB::Dynamic(kCreationFailed);
                box.title = LocalizationDB::Dynamic("실패");
                box.kind = ApiBoxKind::ERROR_OK;
                IApiErrorPresenter::Current().ShowBox(std::move(box));
                return;
            }
            // The settings are read again when the answer arrives, so they must not be replaced
            // while a creation is under way.
            const ReadyRoomInfo& info = manager._readyRoomInfo;
            const std::shared_ptr<Varnholt::Model::User>& user = QePlayerInfo::Instance().p_user();
            // Key and address come from the answer, the rest from the stored settings and the
            // signed-in user. Without a user, the number and the points are 0 and the nickname is
            // empty. The room has to be bound before the socket step, which dereferences it.
            manager._bindJoinReadyRoom = BroadcastReadyRoom(
                server.roomKey, server.address, info.title, user ? user->userNum : 0,
                user ? user->nickname : std::string(), info.isObserver, info.pass, info.mode,
                user ? user->leaguePoint : 0, info.rewardList, info.enablePrize, false, 0, 0, 0);
            // Set before CreateReadyRoom below, which takes its play mode from here.
            QePlayerInfo::Instance().p_PlayMode = info.mode;
            QeNetworkManager::Instance().secretRoomKey = server.roomKey;
            if (QeNetworkManager::Instance().CreateSocket("Ingame_Socket_ReadyRoom") != nullptr)
                (void)Ingame_Socket::CreateReadyRoom(*manager._bindJoinReadyRoom, server,
                                                     QePlayerInfo::Instance().p_PlayMode,
                                                     result->isChatRestricted);
        });
}

void QeBroadcastManager::RequestJoinReadyRoom(PlayMode playMode, const std::string& roomKey,
                                              const std::string& pass)
{
    std::optional<Varnholt::Model::BattleOptionParam> option = QeNetworkManager::Instance().GetBattleOption();
    if (!option)
    {
        QeLogger::LogError("[BroadcastManager.RequestJoinReadyRoom] no battle option before sign-in");
        return;
    }
    option->SetHost(false);
    option->SetUseObserver(false);
    // A password of blanks is no password: the server's mark of an open room goes instead.
    const bool blank =
        std::all_of(pass.begin(), pass.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    // An empty password also counts as blank, since all_of over no characters is true. A password
    // such as " ab " goes out as typed, spaces included. The test reads bytes as unsigned char
    // because isspace is undefined for other negative values, which UTF-8 bytes can become in a
    // signed char.
    ReadyRoomApi::RequestJoinReadyRoom(
        *option, playMode, roomKey, blank ? std::string() : pass,
        [playMode, roomKey](std::shared_ptr<IngameRequestResult> result)
        {
            if (result == nullptr)
            {
                QeLogger::LogError("[BroadcastManager.RequestJoinReadyRoom] res is Null");
                return;
            }
            // Mode and key were captured by value, as the caller's strings may be gone by now.
            // Unlike the creation handler, this one does not bind a room itself.
            if (QeNetworkManager::Instance().CreateSocket("Ingame_Socket_ReadyRoom") != nullptr)
                (void)Ingame_Socket::JoinReadyRoom(result->ingameServerInfo, roomKey, playMode,
                                                   result->isChatRestricted);
        });
}
