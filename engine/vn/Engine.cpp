/*
 * Keeps the engine's state in one function-local static, and builds and tears down the root object
 * that carries the services. InitializeAsync creates the root and hands out a wait object; an
 * Update of the root's behaviour then calls MarkInitialized, which makes that wait done. Destroy
 * clears the state first and takes the root apart afterwards. A root can also vanish without
 * Destroy, so the queries test the root as well as the flag.
 */
#include "engine/vn/Engine.h"

#include "engine/log/Log.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Waitable.h"
#include "engine/vn/EngineCommands.h"
#include "engine/vn/Services.h"

namespace engine::vn
{

namespace
{

struct EngineState
{
    EngineConfiguration configuration;
    Ref<SceneObject> root;
    bool initialized = false;
    std::string error;
    std::shared_ptr<class InitializationWait> wait;
};

EngineState& State()
{
    // The initialiser fills its own `fresh` object; calling State() from inside it would re-enter
    // a static that is still being built.
    static EngineState state = []
    {
        EngineState fresh;
        RegisterEngineActors(fresh.configuration);
        return fresh;
    }();
    return state;
}

class InitializationWait final : public Waitable
{
public:
    bool IsDone() const override
    {
        EngineState& state = State();
        // Done when this wait was replaced or dropped, when start-up succeeded or failed, or when
        // the root is gone, so nobody keeps waiting for a root that can no longer report.
        return state.wait.get() != this || state.initialized || !state.error.empty() || !state.root;
    }
};

} // namespace

void EngineBehaviour::Update()
{
    // A destroyed root lives on until the frame ends; the owner test keeps it from marking a newer
    // root as initialised.
    if (!State().initialized && State().root.Get() == Owner())
        Engine::MarkInitialized();
}

EngineConfiguration& Engine::Configuration()
{
    return State().configuration;
}

void Engine::ResetConfiguration()
{
    // Assigned in place, so references handed out by Configuration() stay valid.
    State().configuration = EngineConfiguration();
    RegisterEngineActors(State().configuration);
}

std::shared_ptr<Waitable> Engine::InitializeAsync()
{
    EngineState& state = State();
    if (state.initialized && state.root)
        return std::make_shared<InitializationWait>(); // not the current wait: done at once
    // A second call during start-up shares the pending wait instead of building a second root.
    if (state.root && state.wait)
        return state.wait;

    state.initialized = false;
    state.error.clear();
    state.wait = std::make_shared<InitializationWait>();
    if (!state.configuration.initializationError.empty())
    {
        state.error = state.configuration.initializationError;
        Logger::Write(LogLevel::Error, "Failed to initialize the story engine: " + state.error);
        return state.wait;
    }
    SceneObject* root = SceneObject::Create("Quillmere");
    state.root = root;
    root->AddComponent<EngineBehaviour>();
    root->AddComponent<CustomVariableManager>();
    root->AddComponent<CameraManager>();
    root->AddComponent<CharacterManager>();
    root->AddComponent<BackgroundManager>();
    root->AddComponent<TextPrinterManager>();
    root->AddComponent<Backlog>();
    root->AddComponent<InputManager>();
    auto* ui = root->AddComponent<UIManager>();
    root->AddComponent<StateManager>();
    auto* player = root->AddComponent<ScriptPlayer>();
    if (auto* input = root->GetComponent<InputManager>())
    {
        // The listener holds a Ref, so a tap that comes after the player is gone does nothing.
        Ref<ScriptPlayer> weakPlayer = player;
        input->AddListener(InputManager::kContinue,
                           [weakPlayer]
                           {
                               if (ScriptPlayer* p = weakPlayer.Get())
                                   p->Continue();
                           });
    }
    // Last: the custom UI finds every service when it wakes.
    ui->Content();
    return state.wait;
}

void Engine::MarkInitialized()
{
    State().initialized = true;
}

bool Engine::IsInitialized()
{
    return State().initialized && State().root;
}

bool Engine::IsInitializing()
{
    return !State().initialized && State().root;
}

const std::string& Engine::InitializationError()
{
    return State().error;
}

void Engine::Destroy()
{
    EngineState& state = State();
    // Taken before the Reset below, because the teardown still needs the object. Dropping the wait
    // also makes every copy already handed out read as done.
    SceneObject* root = state.root.Get();
    state.initialized = false;
    state.root.Reset();
    state.wait.reset();
    if (root == nullptr)
        return;
    if (auto* player = root->GetComponent<ScriptPlayer>())
    {
        player->Stop();
        if (player->IsFastForward())
            player->SetFastForward(false);
    }
    for (ActorManager* manager : root->GetComponents<ActorManager>())
        manager->RemoveAllActors();
    engine::Destroy(root);
}

SceneObject* Engine::RootObject()
{
    return State().root.Get();
}

EngineBehaviour* Engine::Behaviour()
{
    SceneObject* root = RootObject();
    return root != nullptr ? root->GetComponent<EngineBehaviour>() : nullptr;
}

Routine Engine::Start(Routine routine)
{
    EngineBehaviour* host = Behaviour();
    if (host == nullptr)
        return Routine();
    return host->StartRoutine(std::move(routine));
}

const Expression::Lookup& Engine::VariableLookup()
{
    // The manager is looked up on each call, so this one static lookup keeps working across
    // Destroy and a later InitializeAsync.
    static const Expression::Lookup lookup = [](std::string_view name) -> std::optional<std::string>
    {
        if (auto* variables = GetService<CustomVariableManager>())
            return variables->GetVariableValue(name);
        return std::nullopt;
    };
    return lookup;
}

} // namespace engine::vn
