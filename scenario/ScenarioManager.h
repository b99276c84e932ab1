#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "scenario/ScenarioMethod.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Varnholt::Model
{
class ScenarioInfo;
}

namespace engine
{
class SceneObject;
}

namespace Scenario
{

class JobContext;
class JobQueue;

// The interpreter of XML scenarios, a scene object of the scenes that play them (found, never
// created). It owns the lines of jobs, the pool of job slots, the registry of method classes by id
// and the switches, and advances them once per frame on the main thread: first a pass over the
// lines that starts the jobs of every idle line, then one step of every running slot. When created
// it starts one line for each scenario of the scenario loader; nothing else in the ordinary flow
// adds one. Its scenario widgets are its named children ("Dialogue", "Conversation", "Choices",
// "ImgPool", "ObjectPosition/..."), looked up when a method class is registered.
class ScenarioManager : public SceneObjectInstance<ScenarioManager>
{
public:
    static constexpr size_t kInitialSlots = 5;

    ScenarioManager();
    ~ScenarioManager() override;

    // A manager of a scene that plays no scenario of its own (the lobby's, for the debugger): it
    // neither starts the scenarios listed for the next scene nor empties that list when it goes,
    // so the list still reaches the next scene that plays them.
    [[nodiscard]] static std::unique_ptr<ScenarioManager> MakeBare();
    [[nodiscard]] bool p_bare() const { return _bare; }

    // A new instance of the class registered for the id. Throws ScenarioError ("Failed to find
    // scenario method " + id) for an id that is not registered.
    [[nodiscard]] std::unique_ptr<ScenarioMethod> CreateMethod(std::string_view id);
    // The switch's value; none when it was never set or was set without a value.
    [[nodiscard]] std::optional<std::string> GetSwitch(std::string_view key) const;
    void SetSwitch(std::string_view key, std::optional<std::string> value);
    // Appends the line; it starts in the next pass over the lines, which may be the running one.
    void BindQueue(std::shared_ptr<JobQueue> line);
    // The first free slot; a new one appended when every slot runs.
    JobContext& GetJobContext();
    // Registers every method class of exactly that namespace. Throws ScenarioError at an id that is
    // already registered; the classes after it stay unregistered.
    void AddMethodGroup(std::string_view nameSpace);
    // The local position of the marker "ObjectPosition/<targetName>" under the manager; (0, 0) and
    // a logged line when there is none.
    [[nodiscard]] engine::Vector2 GetTargetPosition(std::string_view targetName, bool isLocal = true);
    // After the next fixed step: every scenario picture released, the slots cleared, Init, and one
    // line per scenario of the list.
    void ReloadScenarios(std::vector<Varnholt::Model::ScenarioInfo> list);
    // After the next fixed step: the slots cleared and everything reset; no method can be made
    // until Init runs again.
    void Release();
    // Force-ends every running slot and destroys the objects the methods created.
    void ClearContext();
    void Init();
    void Reset();

    // Objects a method created, destroyed when the manager clears.
    // A copy starts empty: what runs belongs to the original.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ScenarioManager>(); }

    void AddManaged(engine::SceneObject* object);

    // Whether the manager is stopped (Release asked for); keys and skips stay quiet while it runs.
    [[nodiscard]] bool p_released() const { return _released; }
    // Whether a scenario plays: the manager is not stopped and a line has jobs waiting or
    // running. The match scene always holds a manager; an idle one leaves the match to the player.
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] const std::vector<std::unique_ptr<JobContext>>& p_contextPool() const
    {
        return contextPool;
    }
    [[nodiscard]] const std::vector<std::shared_ptr<JobQueue>>& p_jobLines() const { return jobLines; }
    [[nodiscard]] size_t p_methodCount() const { return methodTypes.size(); }
    [[nodiscard]] bool IsRegistered(std::string_view id) const { return methodTypes.contains(id); }
    // When false the manager advances nothing (a frame without scenario work, for measuring).
    void SetRunning(bool running) { _running = running; }

    // One frame's work: the pass over the lines, then the advance of the slots. Called from Update;
    // public for the benchmark and the debugger's tests.
    void Step();

protected:
    void _Awake() override;
    void _OnDestroy() override;
    void Update() override;

private:
    void LoadProcess();
    void LoadNextJob(const std::shared_ptr<JobQueue>& line);
    engine::Routine ReleaseAfterFixedStep();
    engine::Routine ReloadAfterFixedStep(std::vector<Varnholt::Model::ScenarioInfo> list);
    void BindScenarios(const std::vector<Varnholt::Model::ScenarioInfo>& list);

    std::map<std::string, MethodFactory, std::less<>> methodTypes;
    std::vector<std::unique_ptr<JobContext>> contextPool;
    std::vector<std::shared_ptr<JobQueue>> jobLines;
    std::map<std::string, std::optional<std::string>, std::less<>> switchDic;
    std::vector<engine::Ref<engine::SceneObject>> managed;
    std::string sb;
    bool _released = false;
    bool _running = true;
    bool _bare = false;
};

} // namespace Scenario

// The match code names the manager without its namespace.
using Scenario::ScenarioManager;
