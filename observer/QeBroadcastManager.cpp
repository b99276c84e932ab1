/*
 * Keeps the list of live broadcast rooms and the signed-in player's own room and streamer record,
 * and refreshes them through BroadcastApi. A list request can first wait in a coroutine on the
 * global object; waited or not, it ends in RequestListNow. Answers write the members first and
 * call the caller back last, so the caller reads the new state. The two loads meet in _roomList:
 * one replaces it, the other can strike the player's rooms from it.
 */
#include "observer/QeBroadcastManager.h"

#include "core/QeGlobalObject.h"
#include "core/QeLogger.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/Routine.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/BroadcastApi.h"
#include "net/api/IApiErrorPresenter.h"

#include <algorithm>
#include <utility>

namespace
{

std::optional<int64_t> SignedInUserNum()
{
    if (const std::shared_ptr<Varnholt::Model::User>& user = QePlayerInfo::Instance().p_user())
        return user->userNum;
    return std::nullopt;
}

// Both parameters are taken by value, so the coroutine frame owns the request while it is
// suspended; a reference could dangle once the starting call has returned.
engine::Routine RequestAfter(double delayTime, std::function<void()> request)
{
    const engine::WaitForSeconds wait{delayTime};
    co_await wait;
    request();
}

} // namespace

bool QeBroadcastManager::IsExistMyRoom() const
{
    const std::optional<int64_t> userNum = SignedInUserNum();
    if (!userNum)
        return false;
    // The live list decides, not the saved room, so this is false before the first list answer
    // even when _savedMyRoom is set.
    return std::any_of(_roomList.begin(), _roomList.end(),
                       [&](const BroadcastRoom& room) { return room.userNum == *userNum; });
}

void QeBroadcastManager::RequestBroadcastListAll(float delayTime, std::function<void()> callback)
{
    IApiErrorPresenter::Current().ShowLoading(10);
    if (delayTime <= 0.0f)
    {
        RequestListNow(std::move(callback));
        return;
    }
    QeGlobalObject* host = QeGlobalObject::Instance();
    if (host == nullptr)
    {
        // Nothing to wait on: asking at once is closer to the caller's intent than never asking.
        QeLogger::LogError("[QeBroadcastManager.RequestBroadcastListAll] no global object to wait on");
        RequestListNow(std::move(callback));
        return;
    }
    (void)host->StartRoutine(RequestAfter(delayTime, [callback = std::move(callback)]() mutable
                                          { Instance().RequestListNow(std::move(callback)); }));
}

void QeBroadcastManager::RequestListNow(std::function<void()> callback)
{
    BroadcastApi::RequestAllLiveRoom(
        [callback = std::move(callback)](std::shared_ptr<BroadcastApi::BroadcastResult> result)
        {
            QeBroadcastManager& manager = Instance();
            // A missing result, a missing list and an empty list all clear the rooms, and the
            // callback still runs, unlike in LoadMyBroadcastRoom, which drops an answer without a
            // result.
            if (result && result->broadcastRoomList && !result->broadcastRoomList->empty())
                manager._roomList = std::move(*result->broadcastRoomList);
            else
                manager._roomList.clear();
            if (callback)
                callback();
        });
}

void QeBroadcastManager::LoadMyBroadcastRoom(std::function<void()> callback)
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
            // The end moment itself counts as past: a room ending at 12:00:00 UTC is struck at
            // 12:00:00. A room without an end time stays listed, and the next list answer replaces
            // the list without this check.
            if (manager._savedMyRoom && manager._savedMyRoom->endDtm && userNum &&
                engine::Services::WallClock()->UtcNow() >= *manager._savedMyRoom->endDtm)
            {
                std::erase_if(manager._roomList,
                              [&](const BroadcastRoom& room) { return room.userNum == *userNum; });
            }
            if (callback)
                callback();
        });
}
