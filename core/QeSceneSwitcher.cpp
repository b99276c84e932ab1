/*
 * Carries a scene change from request to record. BeginChange first settles two cases, a target
 * that is active already and a battle scene that goes behind the door; otherwise ChangeScene or
 * ChangeSceneAsync runs the teardown listeners, starts the load and then starts a routine that
 * waits for the target. The enum's underlying values serve as the engine's scene indices, so the
 * two numberings must stay in step.
 */
#include "core/QeSceneSwitcher.h"

#include "core/QeGlobalObject.h"
#include "core/QeLogger.h"
#include "engine/runtime/Routine.h"

#include <algorithm>
#include <string>

namespace
{
int IndexOf(QeE_GAMESCENE_TYPE scene)
{
    return engine::Enum<QeE_GAMESCENE_TYPE>::ToUnderlying(scene);
}

constexpr float kDoorDelaySeconds = 1.0f;

// Records the change once the target is the active scene; one routine per request.
engine::Routine GameScnenLoadComplete(QeE_GAMESCENE_TYPE target)
{
    while (engine::SceneManager::ActiveSceneIndex() != IndexOf(target))
        co_await engine::NextFrame{};
    QeSceneSwitcher& manager = QeSceneSwitcher::Instance();
    // The old current scene is copied before it is overwritten; in the other order both records
    // would name the target.
    manager.p_prevGameScene(manager.p_currnetGameScene());
    manager.p_currnetGameScene(target);
}
} // namespace

bool QeSceneSwitcher::IsBattleSecne(QeE_GAMESCENE_TYPE scene)
{
    return scene == QeE_GAMESCENE_TYPE::Ingame || scene == QeE_GAMESCENE_TYPE::Observer ||
           scene == QeE_GAMESCENE_TYPE::Story || scene == QeE_GAMESCENE_TYPE::PrologueTutorial;
}

bool QeSceneSwitcher::IsLoadedScene(QeE_GAMESCENE_TYPE sceneName)
{
    return engine::SceneManager::ActiveSceneIndex() == IndexOf(sceneName);
}

bool QeSceneSwitcher::BeginChange(QeE_GAMESCENE_TYPE target, bool async)
{
    if (IsLoadedScene(target))
    {
        // An active target is neither torn down nor loaded again. The restart depends on the
        // recorded scene, not on the target.
        if (_currnetGameScene == QeE_GAMESCENE_TYPE::StartScene && _startUpRestart)
            _startUpRestart();
        return true;
    }
    if (IsBattleSecne(target) && _doorPlayer)
    {
        // Teardown and load both sit inside the action, so the listeners run when the door calls
        // it, not at the time of the request. The action captures plain values and fetches the
        // switcher again when it runs.
        const bool played = _doorPlayer(kDoorDelaySeconds,
                                        [target, async]
                                        {
                                            QeSceneSwitcher& manager = QeSceneSwitcher::Instance();
                                            manager.Execute(target);
                                            if (async)
                                                (void)engine::SceneManager::LoadSceneAsync(IndexOf(target));
                                            else
                                                engine::SceneManager::LoadScene(IndexOf(target));
                                        });
        if (played)
        {
            // The routine may start before the load does, since it does nothing until the target
            // is the active scene.
            StartLoadComplete(target);
            return true;
        }
    }
    // Also reached when the door player reports false; the caller then tears down and loads at
    // once.
    return false;
}

void QeSceneSwitcher::ChangeScene(QeE_GAMESCENE_TYPE eGameSceneType)
{
    if (BeginChange(eGameSceneType, false))
        return;
    Execute(eGameSceneType);
    engine::SceneManager::LoadScene(IndexOf(eGameSceneType));
    StartLoadComplete(eGameSceneType);
}

std::shared_ptr<engine::SceneLoadOperation> QeSceneSwitcher::ChangeSceneAsync(QeE_GAMESCENE_TYPE eGameSceneType)
{
    if (BeginChange(eGameSceneType, true))
        return nullptr;
    Execute(eGameSceneType);
    auto operation = engine::SceneManager::LoadSceneAsync(IndexOf(eGameSceneType));
    StartLoadComplete(eGameSceneType);
    return operation;
}

void QeSceneSwitcher::StartLoadComplete(QeE_GAMESCENE_TYPE target)
{
    QeGlobalObject* host = QeGlobalObject::Instance();
    if (host == nullptr)
    {
        QeLogger::LogError("[QeSceneSwitcher] no global object: the change to " +
                           std::string(engine::Enum<QeE_GAMESCENE_TYPE>::Name(target)) + " is not recorded");
        return;
    }
    host->StartRoutine(GameScnenLoadComplete(target));
}

engine::Subscription QeSceneSwitcher::AddTeardownListener(int order, TeardownListener listener)
{
    // An empty function is refused here because calling one in Execute would throw
    // std::bad_function_call.
    if (!listener)
        return {};
    const uint64_t id = _nextListenerId++;
    auto& list = *_listeners;
    // The new listener goes behind those of equal order, so ties run in the order of registration:
    // 200 added to 100, 200, 300 lands third, just before 300.
    auto position = std::upper_bound(list.begin(), list.end(), order,
                                     [](int value, const Listener& entry) { return value < entry.order; });
    list.insert(position, Listener{order, id, std::move(listener)});
    std::weak_ptr<std::vector<Listener>> weak = _listeners;
    return engine::Subscription(
        [weak, id]
        {
            // Removal goes by id because positions shift as listeners come and go.
            if (auto listeners = weak.lock())
                std::erase_if(*listeners, [id](const Listener& entry) { return entry.id == id; });
        });
}

void QeSceneSwitcher::Execute(QeE_GAMESCENE_TYPE eGameSceneType)
{
    const bool battle = IsBattleSecne(eGameSceneType);
    // A listener may register or drop listeners; run a copy.
    const std::vector<Listener> snapshot = *_listeners;
    // A listener dropped during this pass still runs in it, and one added during it first runs at
    // the next change.
    for (const Listener& entry : snapshot)
        entry.listener(eGameSceneType, battle);
    // Unused assets need no explicit unload: the asset store holds nothing that no one uses.
}
