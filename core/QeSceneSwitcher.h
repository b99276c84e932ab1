#pragma once

#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeSingleton.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Scene switching for the whole app: decides whether a change is needed, whether it runs behind
// the door, what is torn down before the load (through ordered listeners the areas register:
// screens, resources, match state, network state), and records the previous and current scene
// once the load has finished. The game manager fronts it for the game's own code; the base floors
// below the game manager use it directly.
//
// The load-complete routine runs on QeGlobalObject, so a change requested before the global
// object has started loads the scene but records nothing (logged). Main thread only.
class QeSceneSwitcher : public QeSingleton<QeSceneSwitcher>
{
public:
    // Teardown listener: the target scene and whether it is a battle scene.
    using TeardownListener = std::function<void(QeE_GAMESCENE_TYPE target, bool enteringBattle)>;
    // Plays the door's closing with a delay and runs the action after it; false when there is no
    // door overlay (the change then happens at once).
    using DoorPlayer = std::function<bool(float delaySeconds, std::function<void()> action)>;

    // Listener orders used by the areas; lower runs first.
    static constexpr int kCloseScreensOrder = 100;
    static constexpr int kClearResourcesOrder = 200;
    static constexpr int kNetworkStateOrder = 300;
    static constexpr int kBattleUIOrder = 400;
    static constexpr int kMatchStateOrder = 500;

    void ChangeScene(QeE_GAMESCENE_TYPE eGameSceneType);
    // As ChangeScene with an asynchronous load: the operation when the load started at once; null
    // when the scene is loaded already or the load waits behind the door.
    std::shared_ptr<engine::SceneLoadOperation> ChangeSceneAsync(QeE_GAMESCENE_TYPE eGameSceneType);
    // Whether the engine's active scene is that one; asks the engine, so it holds before any change.
    static bool IsLoadedScene(QeE_GAMESCENE_TYPE sceneName);
    bool IsLoadedBattleScene() const { return IsBattleSecne(_currnetGameScene); }
    static bool IsBattleSecne(QeE_GAMESCENE_TYPE scene);
    // The clean-up before every load: the listeners in order.
    void Execute(QeE_GAMESCENE_TYPE eGameSceneType);

    engine::Subscription AddTeardownListener(int order, TeardownListener listener);
    void SetDoorPlayer(DoorPlayer player) { _doorPlayer = std::move(player); }
    // Restarts the start-up steps when the start scene is asked for while current.
    void SetStartUpRestart(std::function<void()> restart) { _startUpRestart = std::move(restart); }

    QeE_GAMESCENE_TYPE p_prevGameScene() const { return _prevGameScene; }
    void p_prevGameScene(QeE_GAMESCENE_TYPE scene) { _prevGameScene = scene; }
    QeE_GAMESCENE_TYPE p_currnetGameScene() const { return _currnetGameScene; }
    void p_currnetGameScene(QeE_GAMESCENE_TYPE scene) { _currnetGameScene = scene; }

private:
    friend class QeSingleton<QeSceneSwitcher>;
    QeSceneSwitcher() = default;

    struct Listener
    {
        int order;
        uint64_t id;
        TeardownListener listener;
    };

    // Steps 1 and 2 of a change: true when nothing more is to be done here (already loaded, or
    // the door took the load).
    bool BeginChange(QeE_GAMESCENE_TYPE target, bool async);
    void StartLoadComplete(QeE_GAMESCENE_TYPE target);

    QeE_GAMESCENE_TYPE _prevGameScene = QeE_GAMESCENE_TYPE::StartScene;
    QeE_GAMESCENE_TYPE _currnetGameScene = QeE_GAMESCENE_TYPE::StartScene;
    // Shared with the tokens, which may outlive the switcher in tests.
    std::shared_ptr<std::vector<Listener>> _listeners = std::make_shared<std::vector<Listener>>();
    uint64_t _nextListenerId = 1;
    DoorPlayer _doorPlayer;
    std::function<void()> _startUpRestart;
};
