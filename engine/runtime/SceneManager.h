#pragma once

#include "engine/runtime/Subscription.h"
#include "engine/runtime/Waitable.h"

#include <functional>
#include <memory>
#include <string>

namespace engine
{

// An asynchronous scene load. It is done from the frame step in which the new scene has been
// built (its objects exist and have woken) and stays done. Main thread only.
class SceneLoadOperation final : public Waitable
{
public:
    explicit SceneLoadOperation(int buildIndex) : _buildIndex(buildIndex) {}

    bool IsDone() const override { return _done; }
    // 0 while queued, 1 once done.
    float Progress() const { return _done ? 1.0f : 0.0f; }
    int BuildIndex() const { return _buildIndex; }

private:
    friend class Runtime;
    int _buildIndex;
    bool _done = false;
};

// The scenes of the game by build index, and the replacing loads between them.
//
// A load requested in frame N completes in the last step of frame N+1 (or of the next frame
// when requested between frames): the before-unload listeners run, every object whose tree is
// not kept across loads is destroyed at once (OnDisable, OnDestroy), the active scene index
// changes, the scene's entry function builds its objects (Awake and OnEnable run as they are
// added; Start comes in the next frame), and the after-load listeners run. Loads requested
// together complete one after another in request order. Main thread only.
class SceneManager
{
public:
    using SceneEntry = std::function<void()>;
    using UnloadListener = std::function<void(int fromIndex, int toIndex)>;
    using LoadListener = std::function<void(int index)>;

    // Registers a scene; a second registration of an index is logged and ignored. Scenes are
    // cleared by Runtime::Reset.
    static bool RegisterScene(int buildIndex, std::string name, SceneEntry entry);
    static bool HasScene(int buildIndex);

    // Requests a replacing load; an unregistered index is logged and ignored.
    static void LoadScene(int buildIndex);
    // As LoadScene, returning the operation to wait on; null for an unregistered index.
    [[nodiscard]] static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);

    // The build index of the active scene; -1 before the first load completes.
    static int ActiveSceneIndex();
    static std::string ActiveSceneName();

    // Runs before the objects of the outgoing scene are destroyed (fromIndex is -1 for the
    // first load).
    static Subscription AddUnloadListener(UnloadListener listener);
    // Runs after the new scene's entry function has built it.
    static Subscription AddLoadListener(LoadListener listener);
};

} // namespace engine
