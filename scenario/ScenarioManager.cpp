/*
 * Plays scenarios as lines of jobs that run in a pool of slots. _Awake fills the method registry
 * and the slots through Init and then binds the loaded scenarios; each Step lets idle lines hand
 * jobs to free slots and then advances the active slots. Init has to come before binding, because
 * it empties the lines. Release and reload wait in a routine for the next fixed step, where
 * ClearContext runs first so that active slots are released while they still exist. The
 * constructor and destructor keep the match's link to the scenario installed while a manager
 * lives.
 */
#include "scenario/ScenarioManager.h"

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "match/GuideSeams.h"
#include "match/presentation/DoorAnimationManager.h"
#include "match/scenario/ScenarioLoader.h"
#include "model/state/QePlayerInfo.h"
#include "scenario/JobContext.h"
#include "scenario/JobQueue.h"
#include "scenario/MethodRegistry.h"
#include "scenario/UITexturePool.h"

namespace Scenario
{

namespace
{
// The match asks the scene's scenario manager through this while one exists.
class SceneScenario final : public IMatchScenario
{
public:
    bool IsPlaying() const override
    {
        // The manager is looked up on every call instead of being held, so this object stays valid
        // when one manager goes and another takes over.
        const ScenarioManager* scenario = ScenarioManager::Instance();
        return scenario != nullptr && scenario->IsPlaying();
    }
    void Release() override
    {
        if (ScenarioManager* scenario = ScenarioManager::Instance())
            scenario->Release();
    }
};

int& LiveManagers()
{
    static int count = 0;
    return count;
}
} // namespace

ScenarioManager::ScenarioManager()
{
    // The count is tested before it grows, so only the first manager installs the link. With two
    // alive at once it goes 0, 1, 2, 1, 0, and the link is removed at the last step, not when the
    // first of the two goes.
    if (LiveManagers()++ == 0)
        MatchGuideSeams::InstallScenario(std::make_shared<SceneScenario>());
}

ScenarioManager::~ScenarioManager()
{
    if (--LiveManagers() == 0)
        MatchGuideSeams::InstallScenario(nullptr);
}

std::unique_ptr<ScenarioManager> ScenarioManager::MakeBare()
{
    auto manager = std::make_unique<ScenarioManager>();
    // _Awake and _OnDestroy read this flag, so it must be set before the manager is attached to an
    // object.
    manager->_bare = true;
    return manager;
}

void ScenarioManager::_Awake()
{
    methodTypes.clear();
    contextPool.clear();
    jobLines.clear();
    switchDic.clear();
    if (DoorAnimationManager::inst() == nullptr && Owner()->Parent() != nullptr)
    {
        if (engine::SceneObject* door = Owner()->Parent()->Find("Ingame_Door"))
            DoorAnimationManager::inst(door->GetComponent<DoorAnimationManager>());
    }
    Init();
    if (!_bare)
        BindScenarios(ScenarioLoader::Instance().GetScenarioData());
}

void ScenarioManager::_OnDestroy()
{
    if (_bare)
        return;
    // The scenarios chosen for a new player survive the one scene change into their match.
    QePlayerInfo& player = QePlayerInfo::Instance();
    // The flag is used up here: a destruction that finds it set keeps the list and resets it, so
    // the next one clears the list.
    if (!player.isNewUser)
        ScenarioLoader::Clear();
    else
    {
        QeLogger::Debug("[ScenarioManager.]New User");
        player.isNewUser = false;
    }
}

bool ScenarioManager::IsPlaying() const
{
    // Release sets _released at once but the lines are emptied a fixed step later; this test makes
    // the answer false in between.
    if (_released)
        return false;
    for (const std::shared_ptr<JobQueue>& line : jobLines)
    {
        if (!line->IsFinished())
            return true;
    }
    return false;
}

void ScenarioManager::Update()
{
    Step();
}

void ScenarioManager::Step()
{
    if (!_running)
        return;
    // The lines go first, so a slot that becomes active in this pass gets its first Proc in the
    // same frame.
    LoadProcess();
    // By index: a slot's step may not add slots, but the pool is a vector of owners either way.
    for (size_t i = 0; i < contextPool.size(); ++i)
    {
        if (contextPool[i]->Active())
            contextPool[i]->Proc();
    }
}

void ScenarioManager::LoadProcess()
{
    // Lines bound during the pass are appended and visited in the same pass.
    for (size_t i = 0; i < jobLines.size();)
    {
        // A copy of the pointer, not a reference: binding a line while a job starts can reallocate
        // jobLines, and the copy also keeps the line alive.
        const std::shared_ptr<JobQueue> line = jobLines[i];
        if (line->IsIdle() && line->Count() > 0)
            LoadNextJob(line);
        // The position is checked again because starting jobs may have changed the vector.
        // Finished lines that are not anonymous stay in it. After an erase the next line has moved
        // to index i, so i is not advanced.
        if (line->IsFinished() && line->anonymous && i < jobLines.size() && jobLines[i] == line)
        {
            jobLines.erase(jobLines.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void ScenarioManager::LoadNextJob(const std::shared_ptr<JobQueue>& line)
{
    // Starts jobs up to and including the first blocking one. For jobs A, B with block="true" and
    // C, one call starts A and B, and C waits until a later pass finds the line idle. Only the
    // exact text "true" blocks.
    while (line->Count() > 0)
    {
        JobContext& context = GetJobContext();
        context.ReadJob(line);
        if (context.Params().contains("block") && *context.GetValue("block") == "true")
            break;
    }
}

JobContext& ScenarioManager::GetJobContext()
{
    for (const std::unique_ptr<JobContext>& context : contextPool)
    {
        // A slot stays free until it reports itself active, so two calls with nothing started in
        // between return the same slot. The returned reference survives growth of the pool,
        // because the vector holds pointers to the slots.
        if (!context->Active())
            return *context;
    }
    contextPool.push_back(std::make_unique<JobContext>(*this));
    return *contextPool.back();
}

std::unique_ptr<ScenarioMethod> ScenarioManager::CreateMethod(std::string_view id)
{
    const auto found = methodTypes.find(id);
    if (found == methodTypes.end())
        throw ScenarioError("Failed to find scenario method " + std::string(id));
    return found->second(*this);
}

std::optional<std::string> ScenarioManager::GetSwitch(std::string_view key) const
{
    const auto found = switchDic.find(key);
    if (found == switchDic.end())
        return std::nullopt;
    return found->second;
}

void ScenarioManager::SetSwitch(std::string_view key, std::optional<std::string> value)
{
    // Setting no value keeps the key with an empty entry instead of erasing it; GetSwitch answers
    // the same for both.
    switchDic.insert_or_assign(std::string(key), std::move(value));
}

void ScenarioManager::BindQueue(std::shared_ptr<JobQueue> line)
{
    if (line != nullptr)
        jobLines.push_back(std::move(line));
}

void ScenarioManager::AddMethodGroup(std::string_view nameSpace)
{
    if (!MethodRegistry::IsNamespace(nameSpace))
        QeLogger::LogWarning("[ScenarioManager.AddMethodGroup] no scenario methods in {0}", nameSpace);
    for (MethodFactory factory : MethodRegistry::Namespace(nameSpace))
    {
        // Constructing one of each lets the methods that find their widgets do so now.
        const std::unique_ptr<ScenarioMethod> method = factory(*this);
        // The id is copied into a string because the map needs its own key, and the probe instance
        // is destroyed at the end of this iteration. What stays registered is the factory.
        std::string id(method->GetID());
        if (methodTypes.contains(id))
            throw ScenarioError("the scenario method " + id + " is already registered");
        methodTypes.emplace(std::move(id), factory);
    }
}

engine::Vector2 ScenarioManager::GetTargetPosition(std::string_view targetName, bool isLocal)
{
    sb.assign("ObjectPosition/");
    sb.append(targetName);
    // An empty name takes the error path instead of searching for the bare prefix
    // "ObjectPosition/".
    const engine::SceneObject* target = targetName.empty() ? nullptr : Owner()->Find(sb);
    if (target == nullptr)
    {
        QeLogger::LogError("[Cursor.GetTargetPosition] target is null");
        return {};
    }
    const engine::Vector3 position = isLocal ? target->LocalPosition() : target->Position();
    return {position.x, position.y};
}

void ScenarioManager::ReloadScenarios(std::vector<Varnholt::Model::ScenarioInfo> list)
{
    // The list is handed over by value, so the routine owns it after this call has returned.
    StartRoutine(ReloadAfterFixedStep(std::move(list)));
}

void ScenarioManager::Release()
{
    _released = true;
    StartRoutine(ReleaseAfterFixedStep());
}

engine::Routine ScenarioManager::ReleaseAfterFixedStep()
{
    co_await engine::WaitForFixedUpdate{};
    ClearContext();
    Reset();
}

engine::Routine ScenarioManager::ReloadAfterFixedStep(std::vector<Varnholt::Model::ScenarioInfo> list)
{
    co_await engine::WaitForFixedUpdate{};
    if (UITexturePool* pool = UITexturePool::Instance())
        pool->ReleaseAllTexture();
    ClearContext();
    // Init also sets _released back to false, so a reload makes a stopped manager play again.
    Init();
    BindScenarios(list);
}

void ScenarioManager::BindScenarios(const std::vector<Varnholt::Model::ScenarioInfo>& list)
{
    for (const Varnholt::Model::ScenarioInfo& info : list)
    {
        // The try block encloses a single scenario, so one that cannot be read is logged and the
        // rest are still bound.
        try
        {
            BindQueue(std::make_shared<JobQueue>(info.data));
        }
        catch (const std::exception& error)
        {
            QeLogger::LogError("[ScenarioManager] the scenario {0} cannot be read: {1}", info.id,
                               error.what());
        }
    }
}

void ScenarioManager::ClearContext()
{
    // By index: a method's release may look at the pool but never adds to it.
    for (size_t i = 0; i < contextPool.size(); ++i)
    {
        if (contextPool[i]->Active())
            contextPool[i]->Release();
    }
    for (const engine::Ref<engine::SceneObject>& object : managed)
    {
        // An object that is already gone yields null here and is skipped.
        if (engine::SceneObject* alive = object.Get())
            engine::Destroy(alive);
    }
    managed.clear();
}

void ScenarioManager::Init()
{
    // The registry must be empty before AddMethodGroup, which throws at a repeated id; without
    // this a second Init would fail.
    Reset();
    _released = false;
    for (size_t i = 0; i < kInitialSlots; ++i)
        contextPool.push_back(std::make_unique<JobContext>(*this));
    AddMethodGroup(MethodRegistry::kRoot);
}

void ScenarioManager::Reset()
{
    // Drops the slots without calling Release on them and leaves the managed objects alone;
    // callers with running jobs go through ClearContext first.
    methodTypes.clear();
    jobLines.clear();
    contextPool.clear();
    switchDic.clear();
}

void ScenarioManager::AddManaged(engine::SceneObject* object)
{
    if (object != nullptr)
        managed.emplace_back(object);
}

} // namespace Scenario
