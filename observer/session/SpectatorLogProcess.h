#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/runtime/Subscription.h"
#include "model/records/BattleActionSet.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Varnholt::Model::Spectator
{
struct ObserverActionResult;
} // namespace Varnholt::Model::Spectator

// The replay queue: actions received and not yet due, released on the replay clock, which runs on
// the session's tick. Each reply sets the clock to the server's match time; between replies the
// frame time advances it. One per log process. Main thread only.
class SpectatorQueueManager
{
public:
    static constexpr float END_WAIT_TIME = 2.0f;

    // Subscribes Progress to the tick (making the tick object when there is none).
    SpectatorQueueManager();

    // The clock and whether it runs come from every reply; a non-empty list is appended as it
    // came (no sorting, no removal of repeats).
    void Enqueue(std::vector<Varnholt::Model::Spectator::BattleActionSet> list, bool startProgress,
                 double playTime);
    // One frame of `tick` seconds.
    void Progress(float tick);
    // Opens the end panel and leaves the tick.
    void EndSpectator();

    [[nodiscard]] double p_totalPlayTime() const { return _totalPlayTime; }
    [[nodiscard]] double p_playTime() const { return _playTime; }
    [[nodiscard]] bool p_startProgress() const { return startProgress; }
    [[nodiscard]] bool p_waitEndGame() const { return waitEndGame; }
    [[nodiscard]] bool p_ticking() const { return _tick.IsConnected(); }
    [[nodiscard]] size_t p_queued() const { return queue.size(); }

private:
    void Apply(const Varnholt::Model::Spectator::BattleActionSet& set);

    std::vector<Varnholt::Model::Spectator::BattleActionSet> queue;
    std::vector<Varnholt::Model::Spectator::BattleActionSet> preCommitLog;
    bool startProgress = false;
    bool waitEndGame = false;
    // GAME_END was applied: replies change nothing any more.
    bool _ended = false;
    float _endTime = 0.0f;
    double _playTime = 0.0;
    double _totalPlayTime = 0.0;
    engine::Subscription _tick;
};

// The observer's poll of the battle-action log: twice a second ("observerInfo", four times after
// a rejoin), one request outstanding at a time, and the start countdown behind the door. Found or
// made on first use, kept across scene loads, destroyed with the session. Main thread only.
class SpectatorLogProcess : public SingletonSceneObject<SpectatorLogProcess>
{
public:
    static constexpr float REQUEST_INTERVAL = 0.5f;

    // Starts polling; `callback` runs once when the start countdown ends (at once after a rejoin).
    void StartProgress(std::function<void()> callback);
    void ReadyGame() { readyGame = true; }
    // Destroys the current log process, when there is one.
    static void Destroy();

    [[nodiscard]] SpectatorQueueManager& queueManager() { return *_queueManager; }
    [[nodiscard]] bool p_isStart() const { return isStart; }
    [[nodiscard]] bool p_readyGame() const { return readyGame; }
    [[nodiscard]] bool p_startLogProgress() const { return startLogProgress; }
    [[nodiscard]] bool p_startDelay() const { return startDelay; }
    [[nodiscard]] bool p_waitingReply() const { return _waitingReply; }
    [[nodiscard]] double p_playTime() const { return _playTime; }
    [[nodiscard]] int32_t p_pollsSent() const { return _pollsSent; }
    // Applies a reply as if it had come from the socket (the socket's callback calls this).
    void OnReply(const Varnholt::Model::Spectator::ObserverActionResult& result);

protected:
    void OnAwakeSingleton() override;
    void Update() override;

private:
    void Poll();
    void OnFailed();

    float tick = 0.0f;
    float remainTick = 0.0f;
    double _playTime = 0.0;
    // Real seconds since start-up at which the last reply arrived.
    double _nowDateTime = 0.0;
    bool startDelay = false;
    bool isStart = false;
    bool startLogProgress = false;
    bool readyGame = false;
    // A poll is out: the next one waits for its reply, failure or time-out.
    bool _waitingReply = false;
    // A reply asked for more at once.
    bool _pollAgain = false;
    int32_t _pollsSent = 0;
    // Ties each poll's callback to this object: a reply after Destroy reaches nothing.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    std::unique_ptr<SpectatorQueueManager> _queueManager;
    std::function<void()> callback;
};
