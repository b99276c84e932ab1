/*
 * Polls the server for the watched match's action log and replays it on a clock of its own.
 * SpectatorLogProcess runs each frame: it counts down to the match start behind the door, sends a
 * request when the interval has run out, and turns each reply into actions. OnReply hands these
 * with the server's match time to SpectatorQueueManager, which releases them on the session's tick
 * once their time has come. A due action goes to the session's context or straight to its event
 * hub. StartProgress must have run before Update does anything, and without a rejoin ReadyGame
 * must follow before polls go out.
 */
#include "observer/session/SpectatorLogProcess.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/json/Json.h"
#include "engine/json/Record.h"
#include "engine/runtime/Time.h"
#include "match/hud/IngamePanelManager.h"
#include "match/presentation/DoorAnimationManager.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/IngameProgress.h"
#include "model/records/BattleActionSet.h"
#include "model/records/ObserverActionResult.h"
#include "observer/Observer_EndEffect.h"
#include "observer/session/SpectateEventManager.h"
#include "observer/session/Spectator.h"
#include "observer/session/WatchContext.h"
#include "resources/sound/QeSoundManager.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace S = Varnholt::Model::Spectator;

namespace
{
// The parameters are texts; a number sent in their place is read as its text, so that the
// action is not lost over it (a text that is no number reads as 0 later).
engine::json::Value Lenient(const engine::json::Value& value)
{
    // Anything but an object passes unchanged, so that the read in OnReply reports it.
    if (!value.is_object())
        return value;
    engine::json::Value copy = value;
    for (const char* key : {"po", "pt"})
    {
        auto it = copy.find(key);
        // A number 3 becomes the text "3"; a missing key, a null or an existing text stays as it
        // is.
        if (it != copy.end() && (it->is_number() || it->is_boolean()))
            *it = engine::json::Dump(*it);
    }
    return copy;
}
} // namespace

// ---- SpectatorQueueManager ----

SpectatorQueueManager::SpectatorQueueManager()
{
    _tick = IngameProgress::SubscribeTick([this](float frame) { Progress(frame); });
}

void SpectatorQueueManager::Enqueue(std::vector<S::BattleActionSet> list, bool startProgress_,
                                    double playTime)
{
    // After GAME_END the clock stays where the match ended: a later reply must not start the
    // replay again (the polls go on during the end wait).
    if (_ended)
        return;
    // Taken over even from an empty list, since a reply without actions still corrects the clock.
    // Setting the clock back replays nothing, because released actions have left the queue.
    startProgress = startProgress_;
    _playTime = playTime;
    if (list.empty())
        return;
    queue.insert(queue.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
}

void SpectatorQueueManager::Progress(float frame)
{
    // Counted before the startProgress check below, because GAME_END clears startProgress and the
    // wait would otherwise never run out.
    if (waitEndGame)
    {
        _endTime -= frame;
        if (_endTime <= 0.0f)
        {
            waitEndGame = false;
            EndSpectator();
            return;
        }
    }
    if (!startProgress)
        return;
    // The clock is in milliseconds and the frame in seconds: at 4990 a frame of 0.02 gives 5010,
    // so an action with time 5000 is released in this frame.
    _playTime += static_cast<double>(frame) * 1000.0;
    _totalPlayTime = _playTime;
    // Held by value: a handler may end the session (giving up), and the raises below then stop.
    const std::shared_ptr<Spectator> session = Spectator::inst;
    if (session == nullptr)
        return;
    session->eventManager().UpdateTime(_totalPlayTime);
    session->eventManager().UpdateServerTime(_totalPlayTime);
    if (queue.empty())
        return;
    // Scans the whole queue instead of stopping at the first action not yet due, because the list
    // is not sorted by time. Actions due in the same frame keep the order in which they arrived.
    for (auto it = queue.begin(); it != queue.end();)
    {
        if (static_cast<double>(it->time) <= _totalPlayTime)
        {
            preCommitLog.push_back(std::move(*it));
            it = queue.erase(it);
        }
        else
        {
            ++it;
        }
    }
    // Moved to a local before the first handler runs, so that the loop does not depend on members
    // a handler may change or destroy.
    std::vector<S::BattleActionSet> due = std::move(preCommitLog);
    preCommitLog.clear();
    for (const S::BattleActionSet& set : due)
    {
        // Ending the session also destroys the log process that owns this queue, so the check
        // reads only locals and the static handle before leaving. The rest of the due actions are
        // dropped.
        if (Spectator::inst != session)
            return;
        Apply(set);
    }
}

void SpectatorQueueManager::Apply(const S::BattleActionSet& set)
{
    if (set.battleActionType == S::BattleActionType::GAME_END)
    {
        // Stops the clock but keeps the tick, which still has to count the end wait down.
        startProgress = false;
        waitEndGame = true;
        _ended = true;
        _endTime = END_WAIT_TIME;
        return;
    }
    Spectator& session = *Spectator::inst;
    // UpdateStatus passes the action on to ReceiveLog itself after changing the state, so
    // listeners get it once on either path.
    if (S::BattleActionTypeExtension::ThroughContext(set.battleActionType))
        session.context().UpdateStatus(set);
    else
        session.eventManager().ReceiveLog(set);
}

void SpectatorQueueManager::EndSpectator()
{
    if (Observer_EndEffect* end = Observer_EndEffect::Instance())
        IngamePanelManager::Instance().openPanel(end);
    // Dropped even when there is no end effect to open; Progress is not called again after this.
    _tick = engine::Subscription();
}

// ---- SpectatorLogProcess ----

void SpectatorLogProcess::Destroy()
{
    if (SpectatorLogProcess* process = Existing())
        engine::DestroyImmediate(process->Owner());
}

void SpectatorLogProcess::OnAwakeSingleton()
{
    _queueManager = std::make_unique<SpectatorQueueManager>();
    engine::DontDestroyOnLoad(Owner());
}

void SpectatorLogProcess::StartProgress(std::function<void()> startCallback)
{
    const bool fromTitle = Spectator::inst != nullptr && Spectator::inst->FromTitle();
    if (fromTitle)
    {
        if (DoorAnimationManager* door = DoorAnimationManager::inst())
            door->PlayEnd();
        // A rejoin has no countdown to wait for, and with remainTick at 0 the first frame that
        // takes time sends a poll.
        readyGame = true;
        _nowDateTime = engine::Time::RealtimeSinceStartup();
        remainTick = 0.0f;
        if (startCallback)
            startCallback();
    }
    else
    {
        callback = std::move(startCallback);
        if (DoorAnimationManager* door = DoorAnimationManager::inst())
            door->PlayIdle();
        QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::INTRO_BGM);
        // Stays at this value until ReadyGame is called, since Update lowers it only from then on.
        remainTick = REQUEST_INTERVAL;
        startDelay = true;
    }
    isStart = true;
}

void SpectatorLogProcess::Update()
{
    if (!isStart)
        return;
    tick = static_cast<float>(engine::Time::DeltaTime());
    if (readyGame)
        remainTick -= tick;
    const bool fromTitle = Spectator::inst != nullptr && Spectator::inst->FromTitle();
    if (fromTitle)
    {
        // A rejoined observer polls twice as often to catch up.
        remainTick -= tick;
        startLogProgress = true;
    }
    else if (startDelay)
    {
        if (readyGame)
        {
            // _playTime is negative before the match starts: -3000 means 3 seconds to go, and 0.4
            // seconds after that reply 2.6 remain, shown as 2. Before the first reply it is 0,
            // which takes neither branch, so the countdown does not end early.
            double seconds = -_playTime / 1000.0;
            if (seconds > 0.0)
                seconds -= engine::Time::RealtimeSinceStartup() - _nowDateTime;
            if (seconds < 0.0)
            {
                // The queue learns of this with the next reply, so the replay clock starts then
                // and not in this frame.
                startLogProgress = true;
                startDelay = false;
                if (DoorAnimationManager* door = DoorAnimationManager::inst())
                    door->PlayEnd();
                // Emptied before the call, so that it runs once and a callback set during the call
                // is kept.
                std::function<void()> started = std::move(callback);
                callback = nullptr;
                if (started)
                    started();
            }
            else if (seconds > 0.0)
            {
                if (DoorAnimationManager* door = DoorAnimationManager::inst())
                    door->ChangeLabel(
                        LocalizationDB::StringFormat("HV_OM_002", static_cast<int64_t>(std::floor(seconds))));
            }
        }
        else if (DoorAnimationManager* door = DoorAnimationManager::inst())
        {
            door->ChangeLabel(LocalizationDB::Dynamic("다른 플레이어들을 기다리고 있습니다."));
        }
    }
    if ((remainTick < 0.0f || _pollAgain) && Ingame_Socket::Instance() != nullptr)
        Poll();
}

void SpectatorLogProcess::Poll()
{
    // Wait for the reply in hand: a second poll sent meanwhile comes back with the same actions,
    // and the replay would play them twice.
    if (_waitingReply)
        return;
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
        return;
    _pollAgain = false;
    // Set before the request goes out, so that an answer given during the call can clear it.
    _waitingReply = true;
    remainTick = REQUEST_INTERVAL;
    ++_pollsSent;
    std::weak_ptr<int> alive = _alive;
    engine::Ref<SpectatorLogProcess> self(this);
    socket->RequestObserverLog(
        [alive, self](const S::ObserverActionResult& result)
        {
            if (alive.expired() || self.Get() == nullptr)
                return;
            self.Get()->OnReply(result);
        },
        [alive, self]
        {
            if (alive.expired() || self.Get() == nullptr)
                return;
            self.Get()->OnFailed();
        });
}

void SpectatorLogProcess::OnFailed()
{
    // No retry here: remainTick has been running since the poll was sent, and Update polls again
    // once it falls below 0.
    _waitingReply = false;
}

void SpectatorLogProcess::OnReply(const S::ObserverActionResult& result)
{
    // Cleared first, or the follow-up poll at the end would be refused.
    _waitingReply = false;
    std::vector<S::BattleActionSet> actions;
    actions.reserve(result.battleActionList.size());
    for (const engine::json::Value& value : result.battleActionList)
    {
        engine::Result<S::BattleActionSet> read = engine::json::Read<S::BattleActionSet>(Lenient(value));
        if (!read)
        {
            QeLogger::LogError("[WatchLog] unreadable action skipped: {0}", read.ErrorMessage());
            continue;
        }
        actions.push_back(read.ReleaseValue());
    }
    // Without both times the queue gets its own clock value back, unchanged.
    double playTime = _queueManager->p_playTime();
    if (result.startDtm.has_value() && result.curDtm.has_value())
    {
        _nowDateTime = engine::Time::RealtimeSinceStartup();
        // Server time minus match start in milliseconds: 1.5 seconds after the start gives 1500, 3
        // seconds before it gives -3000, which Update reads as the countdown.
        _playTime = static_cast<double>(
            std::chrono::duration_cast<std::chrono::milliseconds>(*result.curDtm - *result.startDtm).count());
        playTime = _playTime;
    }
    else
    {
        QeLogger::LogError("[WatchLog] a log reply without startDtm or curDtm leaves the clock alone");
    }
    // Queued before the follow-up poll, so that its actions land behind these.
    _queueManager->Enqueue(std::move(actions), startLogProgress, playTime);
    if (result.moreData)
    {
        // At once, in this same frame.
        _pollAgain = true;
        // Without a socket _pollAgain stays set and Update tries again each frame.
        if (Ingame_Socket::Instance() != nullptr)
            Poll();
    }
}
