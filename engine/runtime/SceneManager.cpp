/*
 * Holds no state of its own: the scene table, the load queue and both listener lists live in the
 * Runtime singleton, and these functions read or append to them. Requesting a load builds nothing;
 * it checks the index, queues the request stamped with the current frame and returns, and the
 * frame loop does the work later.
 */
#include "engine/runtime/SceneManager.h"

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>

namespace engine
{

bool SceneManager::RegisterScene(int buildIndex, std::string name, SceneEntry entry)
{
    Runtime& runtime = Runtime::Instance();
    // Tested before anything is moved, because operator[] below would overwrite the first
    // registration's name and entry.
    if (runtime._scenes.contains(buildIndex))
    {
        Logger::Write(LogLevel::Error,
                      "[SceneManager] scene " + std::to_string(buildIndex) + " is registered already");
        return false;
    }
    runtime._scenes[buildIndex] = {std::move(name), std::move(entry)};
    return true;
}

bool SceneManager::HasScene(int buildIndex)
{
    return Runtime::Instance()._scenes.contains(buildIndex);
}

void SceneManager::LoadScene(int buildIndex)
{
    (void)LoadSceneAsync(buildIndex);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex)
{
    Runtime& runtime = Runtime::Instance();
    if (!runtime._scenes.contains(buildIndex))
    {
        Logger::Write(LogLevel::Error,
                      "[SceneManager] no scene with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoadOperation>(buildIndex);
    // The queue shares ownership of the operation, so the load stays queued when the caller drops
    // its pointer, as LoadScene does. Repeated requests for one index are queued separately.
    runtime._pendingLoads.push_back({buildIndex, operation, runtime._frame});
    return operation;
}

int SceneManager::ActiveSceneIndex()
{
    return Runtime::Instance()._activeScene;
}

std::string SceneManager::ActiveSceneName()
{
    Runtime& runtime = Runtime::Instance();
    auto found = runtime._scenes.find(runtime._activeScene);
    // An active index without a table entry gives an empty name and no log.
    return found != runtime._scenes.end() ? found->second.name : std::string();
}

Subscription SceneManager::AddUnloadListener(UnloadListener listener)
{
    Runtime& runtime = Runtime::Instance();
    // Both listener kinds draw from this counter, so an id alone tells ListenerToken which
    // listener to remove.
    uint64_t id = runtime._nextListenerId++;
    runtime._unloadListeners.emplace_back(id, std::move(listener));
    return runtime.ListenerToken(id);
}

Subscription SceneManager::AddLoadListener(LoadListener listener)
{
    Runtime& runtime = Runtime::Instance();
    uint64_t id = runtime._nextListenerId++;
    runtime._loadListeners.emplace_back(id, std::move(listener));
    return runtime.ListenerToken(id);
}

} // namespace engine
