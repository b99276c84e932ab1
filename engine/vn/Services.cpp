/*
 * Runs scripts and keeps the state they act on. ScriptPlayer walks a script's lines in a routine
 * and starts their commands; the other services hold what such commands can use: variables,
 * actors, cameras, named inputs and the UI root. Actor managers share one add, find and remove
 * logic and differ in the configuration tables they read. Services find each other through
 * Engine::GetService and allow for a missing one. StateManager stops the player before it clears
 * the actors and the backlog.
 */
#include "engine/vn/Services.h"

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/platform/InputState.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/vn/Command.h"
#include "engine/vn/Engine.h"
#include "engine/vn/Script.h"

#include <algorithm>

namespace engine::vn
{

// ---- ScriptPlayer ----

void ScriptPlayer::PreloadAndPlay(std::shared_ptr<Script> script, int lineIndex, int inlineIndex)
{
    (void)inlineIndex; // our scripts hold one command per line
    // Stopped before the script is swapped, so the old loop is ended while its own script is still
    // in place.
    Stop();
    _script = std::move(script);
    // -1 stands for "no line played yet".
    _playedIndex = -1;
    Play(lineIndex);
}

void ScriptPlayer::Play(int lineIndex)
{
    if (!_script)
        return;
    Stop();
    // A negative index starts at the first line; one past the end finishes at the loop's first
    // look.
    _nextIndex = std::max(0, lineIndex);
    _playing = true;
    // The loop gets a number of its own. If loop 5 is running, Stop above makes the count 6 and
    // this makes it 7, so loop 5 can no longer match.
    _loop = StartRoutine(PlayLoop(++_generation));
}

void ScriptPlayer::Stop()
{
    // The flag alone would not be enough: a command may call Play, which sets _playing again
    // before the old loop next tests it. The changed number still ends that loop.
    ++_generation;
    _playing = false;
    SetWaitingForInput(false);
    if (_loop.IsValid() && !_loop.IsDone())
        _loop.Stop();
    // The script and the line indices are kept, so Play can be called again without loading.
    _loop = Routine();
}

std::string ScriptPlayer::PlayedScriptName() const
{
    return _script ? _script->Name() : std::string();
}

Routine ScriptPlayer::PlayLoop(uint64_t generation)
{
    // Its own reference keeps the script and the line pointers alive when a command makes the
    // player load another one.
    std::shared_ptr<Script> script = _script;
    while (_playing && generation == _generation)
    {
        const ScriptLine* line = script->Line(_nextIndex);
        if (line == nullptr)
        {
            // Cleared before the event, so listeners see a stopped player, and one that starts a
            // new script does not have its flag overwritten.
            _playing = false;
            onPlayFinished.Raise();
            co_return;
        }
        // Moved on before the command runs; done afterwards, it would shift the target of a jump
        // that the command made through Play.
        _playedIndex = _nextIndex++;
        std::shared_ptr<Command> command = line->command;
        // Lines without a command are passed over without waiting for a frame.
        if (!command || !command->ShouldExecute())
            continue;
        // Started in either case; Wait only decides whether the next line holds back until it is
        // done. Otherwise the command runs on beside the following lines.
        Routine running = StartRoutine(command->ExecuteAsync());
        if (command->Wait.Get() && running.IsValid() && !running.IsDone())
            co_await running;
    }
}

// Does one thing per call: while a printer is still revealing, its text is completed and the wait
// goes on; the next call ends the wait.
void ScriptPlayer::Continue()
{
    if (auto* printers = Engine::GetService<TextPrinterManager>())
    {
        for (Actor* actor : printers->GetAllActors())
        {
            auto* printer = dynamic_cast<TextPrinterActor*>(actor);
            if (printer != nullptr && printer->IsRevealing())
            {
                printer->FinishReveal();
                return;
            }
        }
    }
    SetWaitingForInput(false);
}

void ScriptPlayer::SetWaitingForInput(bool waiting)
{
    // Listeners hear changes only, so callers such as Stop may clear the flag freely.
    if (_waitingForInput == waiting)
        return;
    _waitingForInput = waiting;
    onWaitingForInput.Raise(waiting);
}

void ScriptPlayer::SetAutoPlay(bool active)
{
    if (_autoPlay == active)
        return;
    _autoPlay = active;
    onAutoPlayChanged.Raise(active);
}

void ScriptPlayer::SetFastForward(bool active)
{
    _fastForward = active;
    // Leaving fast-forward sets the scale to 1, not to the value it had before.
    Time::SetTimeScale(active ? Engine::Configuration().fastForwardTimeScale : 1.0);
    if (active)
        SetWaitingForInput(false);
}

void ScriptPlayer::OnDestroy()
{
    // The time scale is global and would outlive the player.
    if (_fastForward)
        Time::SetTimeScale(1.0);
    _fastForward = false;
    _playing = false;
}

// ---- CustomVariableManager ----

void CustomVariableManager::SetVariableValue(const std::string& name, const std::string& value)
{
    _local[name] = value;
}

void CustomVariableManager::SetGlobalVariableValue(const std::string& name, const std::string& value)
{
    _global[name] = value;
}

std::optional<std::string> CustomVariableManager::GetVariableValue(std::string_view name) const
{
    // A local variable hides a global one of the same name.
    if (auto found = _local.find(name); found != _local.end())
        return found->second;
    if (auto found = _global.find(name); found != _global.end())
        return found->second;
    return std::nullopt;
}

void CustomVariableManager::ResetLocalVariables()
{
    // Global variables stay.
    _local.clear();
}

// ---- Actor managers ----

Actor* ActorManager::AddActor(const std::string& id)
{
    // An id is held once: adding it again gives back the actor already there.
    if (Actor* existing = GetActor(id))
        return existing;
    ActorMetadata metadata = GetActorMetadata(id);
    const auto& factories = Engine::Configuration().actorFactories;
    auto factory = factories.find(metadata.implementation);
    // An entry that holds an empty function counts as not registered, since calling it would
    // throw.
    if (factory == factories.end() || !factory->second)
    {
        Logger::Write(LogLevel::Error, "Failed to add `" + id + "` actor: implementation `" +
                                           metadata.implementation + "` is not registered.");
        return nullptr;
    }
    std::shared_ptr<Actor> actor = factory->second(id, metadata, Owner());
    if (!actor)
        return nullptr;
    _actors.push_back(actor);
    return actor.get();
}

Actor* ActorManager::GetOrAddActor(const std::string& id)
{
    // The same as AddActor, which already returns an existing actor.
    return AddActor(id);
}

Actor* ActorManager::GetActor(std::string_view id) const
{
    auto shared = GetActorShared(id);
    // The local reference ends here, but _actors holds another, so the pointer is good until the
    // actor is removed. Use GetActorShared to keep one longer.
    return shared.get();
}

std::shared_ptr<Actor> ActorManager::GetActorShared(std::string_view id) const
{
    for (const auto& actor : _actors)
        if (actor->Id() == id)
            return actor;
    return nullptr;
}

std::vector<Actor*> ActorManager::GetAllActors() const
{
    // A separate list, so the caller may add or remove actors while walking it; the pointers do
    // not own.
    std::vector<Actor*> actors;
    for (const auto& actor : _actors)
        actors.push_back(actor.get());
    return actors;
}

void ActorManager::RemoveActor(std::string_view id)
{
    auto found =
        std::find_if(_actors.begin(), _actors.end(), [id](const auto& actor) { return actor->Id() == id; });
    if (found == _actors.end())
        return;
    // The reference keeps the actor alive through Dispose. It is erased first, so a lookup made
    // during Dispose no longer finds it.
    std::shared_ptr<Actor> actor = *found;
    _actors.erase(found);
    actor->Dispose();
}

void ActorManager::RemoveAllActors()
{
    std::vector<std::shared_ptr<Actor>> actors;
    // Emptied before disposing, so a Dispose that reaches back into this manager cannot disturb
    // the loop.
    actors.swap(_actors);
    for (const auto& actor : actors)
        actor->Dispose();
}

ActorMetadata ActorManager::GetActorMetadata(const std::string& id) const
{
    const auto& map = MetadataMap();
    auto found = map.find(id);
    // An id without an entry of its own uses the manager's defaults.
    return found != map.end() ? found->second : DefaultMetadata();
}

std::string CharacterManager::GetDisplayName(const std::string& id) const
{
    // The name set at run time comes first, then the configured one, then the id itself; an empty
    // name counts as not set.
    if (auto found = _displayNames.find(id); found != _displayNames.end() && !found->second.empty())
        return found->second;
    ActorMetadata metadata = GetActorMetadata(id);
    return metadata.displayName.empty() ? id : metadata.displayName;
}

const std::map<std::string, ActorMetadata>& CharacterManager::MetadataMap() const
{
    return Engine::Configuration().characters;
}

const ActorMetadata& CharacterManager::DefaultMetadata() const
{
    return Engine::Configuration().characterDefaults;
}

const std::map<std::string, ActorMetadata>& BackgroundManager::MetadataMap() const
{
    return Engine::Configuration().backgrounds;
}

const ActorMetadata& BackgroundManager::DefaultMetadata() const
{
    return Engine::Configuration().backgroundDefaults;
}

void TextPrinterManager::Awake()
{
    SetPrintSpeed(Engine::Configuration().printSpeed);
}

void TextPrinterManager::SetPrintSpeed(double speed)
{
    // Kept within 0 to 1, so the delay computed from it cannot turn negative through the speed.
    _printSpeed = std::clamp(speed, 0.0, 1.0);
}

double TextPrinterManager::MaxRevealDelay() const
{
    return Engine::Configuration().maxRevealDelay;
}

double TextPrinterManager::BaseRevealDelay() const
{
    // Speed 1 gives no delay and speed 0 the full one; with a maximum of 0.06, speed 0.25 gives
    // 0.045.
    return MaxRevealDelay() * (1.0 - _printSpeed);
}

const std::string& TextPrinterManager::DefaultPrinterId() const
{
    return Engine::Configuration().defaultPrinterId;
}

TextPrinterActor* TextPrinterManager::GetDefaultPrinter()
{
    // Creates the printer on first use. Null when it cannot be made or when the actor is not a
    // text printer.
    return dynamic_cast<TextPrinterActor*>(GetOrAddActor(DefaultPrinterId()));
}

const std::map<std::string, ActorMetadata>& TextPrinterManager::MetadataMap() const
{
    return Engine::Configuration().printers;
}

const ActorMetadata& TextPrinterManager::DefaultMetadata() const
{
    return Engine::Configuration().printerDefaults;
}

// ---- CameraManager ----

void CameraManager::Awake()
{
    SceneObject* mainObject = SceneObject::Create("MainCamera", Owner());
    Camera* main = mainObject->AddComponent<Camera>();
    main->SetOrthographic(true);
    main->SetOrthographicSize(ReferenceOrthographicSize());
    main->SetDepth(10.0f);
    _main = main;
    SceneObject* uiObject = SceneObject::Create("UICamera", Owner());
    Camera* ui = uiObject->AddComponent<Camera>();
    ui->SetOrthographic(true);
    ui->SetDepth(11.0f);
    _ui = ui;
}

float CameraManager::ReferenceOrthographicSize() const
{
    const EngineConfiguration& config = Engine::Configuration();
    // At least 1, so a zero in the configuration does not divide by zero.
    int ppu = std::max(1, config.referencePixelsPerUnit);
    // Half the height in units: 1080 pixels at 100 per unit give 5.4.
    return config.referenceResolution.y / 2.0f / static_cast<float>(ppu);
}

Vector2 CameraManager::ReferenceSize() const
{
    const EngineConfiguration& config = Engine::Configuration();
    const float ppu = static_cast<float>(std::max(1, config.referencePixelsPerUnit));
    // The full size, so its height is twice the orthographic size: 1920 by 1080 at 100 per unit
    // gives 19.2 by 10.8.
    return {config.referenceResolution.x / ppu, config.referenceResolution.y / ppu};
}

Camera* CameraManager::MainCamera() const
{
    return _main.Get();
}

Camera* CameraManager::UICamera() const
{
    return _ui.Get();
}

void CameraManager::MarkAsMainCamera()
{
    // Does nothing once the camera or its object is gone.
    if (Camera* main = _main.Get(); main != nullptr && main->Owner() != nullptr)
        main->Owner()->SetTag("MainCamera");
}

// ---- InputManager ----

int InputManager::AddListener(const std::string& input, std::function<void()> listener)
{
    // The entry is made on first use, so a listener can be added for any name. The id returned
    // goes to RemoveListener with the same name.
    return _inputs[input].Add(std::move(listener));
}

void InputManager::RemoveListener(const std::string& input, int id)
{
    if (auto found = _inputs.find(input); found != _inputs.end())
        found->second.Remove(id);
}

void InputManager::Activate(const std::string& input)
{
    // Tested here as well as in Update, so calls from code are held back too while processing is
    // off.
    if (!_processing)
        return;
    if (auto found = _inputs.find(input); found != _inputs.end())
        found->second.Raise();
}

void InputManager::Update()
{
    auto input = engine::Services::Input();
    if (!input || !_processing)
        return;
    if (input->GetKeyDown(KeyCode::Escape))
        Activate(kReturnBack);
    // One condition for all three, so a click and a key in the same frame continue once.
    if (input->PrimaryPointerPressedThisFrame() || input->GetKeyDown(KeyCode::Return) ||
        input->GetKeyDown(KeyCode::Space))
        Activate(kContinue);
}

// ---- UIManager ----

SceneObject* UIManager::Content()
{
    SceneObject* root = Owner();
    if (root == nullptr)
        return nullptr;
    // Found by name, so the steps below run only while there is no such object.
    if (SceneObject* content = root->Find("UIContent"))
        return content;
    if (const auto& factory = Engine::Configuration().customUIFactory)
        if (SceneObject* made = factory(*root))
        {
            // The name is what lets the next call find the object. A factory that returns null
            // falls through to the plain object below.
            made->SetName("UIContent");
            if (made->Parent() != root)
                made->SetParent(root, false);
            return made;
        }
    return SceneObject::Create("UIContent", root);
}

void UIManager::AddUI(SceneObject* ui)
{
    if (ui != nullptr)
        if (SceneObject* content = Content())
            ui->SetParent(content, false);
}

// ---- StateManager ----

void StateManager::ResetState()
{
    // First, so that the script loop cannot add actors while they are being removed.
    if (auto* player = Engine::GetService<ScriptPlayer>())
    {
        player->Stop();
        player->SetAutoPlay(false);
        // Asked first, because SetFastForward(false) would reset the time scale even when
        // fast-forward was off.
        if (player->IsFastForward())
            player->SetFastForward(false);
    }
    if (auto* characters = Engine::GetService<CharacterManager>())
        characters->RemoveAllActors();
    if (auto* backgrounds = Engine::GetService<BackgroundManager>())
        backgrounds->RemoveAllActors();
    if (auto* printers = Engine::GetService<TextPrinterManager>())
        printers->RemoveAllActors();
    if (auto* backlog = Engine::GetService<Backlog>())
        backlog->Clear();
}

// The callback is taken by value, so it lives in the routine across the wait; it may be empty.
Routine StateManager::ResetStateAsync(std::function<void()> afterReset)
{
    ResetState();
    // The disposed actors' objects go at the end of this frame; the work after the reset runs
    // on the next one, on a clean stage.
    co_await NextFrame{};
    if (afterReset)
        afterReset();
}

} // namespace engine::vn
