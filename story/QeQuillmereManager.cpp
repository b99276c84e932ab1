/*
 * Runs the visual-novel engine for the story managers, from its initialisation to its end. A
 * StartStory that finds no engine hands its arguments to InitThenStart, which initialises one,
 * takes its services and calls StartStory again; that second pass stops the music, switches the
 * cameras, queues the script and tells the story manager. EndStory winds the play down and calls
 * the manager's FinishStory last. The flags _isInitializing and _isInitialized decide which road a
 * call takes. The engine's objects are held by references that can become empty, so they are
 * tested at each use.
 */
#include "story/QeQuillmereManager.h"

#include "core/QeLogger.h"
#include "engine/camera/Camera.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Waitable.h"
#include "engine/vn/Engine.h"
#include "engine/vn/Script.h"
#include "engine/vn/Services.h"
#include "resources/sound/QeSoundManager.h"
#include "story/ui/QuilCustomUIController.h"

namespace
{

// Hosts the host's own routines; kept across scenes so a start survives the scene it began in.
class QuillmereRoutineHost final : public engine::Component
{
public:
    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }
};

} // namespace

engine::Component* QeQuillmereManager::RoutineHost()
{
    if (engine::Component* host = _routineHost.Get())
        return host;
    engine::SceneObject* object = engine::SceneObject::Create("QeQuillmereManager");
    engine::DontDestroyOnLoad(object);
    _routineHost = object->AddComponent<QuillmereRoutineHost>();
    return _routineHost.Get();
}

// Null until an initialisation has succeeded and again once DropServices has run, so callers must
// test it.
engine::vn::ScriptPlayer* QeQuillmereManager::p_scriptPlayer() const
{
    return _scriptPlayer.Get();
}

void QeQuillmereManager::StartStory(std::shared_ptr<engine::vn::Script> script, QeE_StoryType storyType,
                                    QeStoryManagerInterface* storyManager,
                                    std::function<void()> endStoryCallback, bool isEndDestroy,
                                    QeStoryVariables variables)
{
    // A start that arrives during initialisation is dropped, not queued; the request already under
    // way is the one that goes on.
    if (_isInitializing)
        return;
    // The engine went with the scene that held it: start afresh.
    if (_isInitialized && !_root)
        Clear();
    if (!_isInitialized)
    {
        // Set before the routine starts, so that a further call meets the guard above. The
        // arguments move into the request because the routine outlives this call.
        _isInitializing = true;
        RoutineHost()->StartRoutine(
            InitThenStart(StartRequest{std::move(script), storyType, storyManager,
                                       std::move(endStoryCallback), isEndDestroy, std::move(variables)}));
        return;
    }
    // Tested only once the engine is up: a null script or NONE can still cause an initialisation,
    // but leaves the music and the cameras untouched.
    if (!script || storyType == QeE_StoryType::NONE)
        return;
    QeSoundManager::Instance().StopBgm();
    _currentStoryType = storyType;
    // Used again by EndStory, so the manager must outlive the story. Null is accepted; then nobody
    // is told.
    _storyManager = storyManager;
    SetEngineCamera(true);
    // The mask 1 has only bit 0 set, so the main camera draws layer 0 alone.
    if (engine::vn::CameraManager* cameras = _cameraManager.Get())
        if (engine::Camera* main = cameras->MainCamera())
            main->SetCullingMask(1u);
    // The play begins at the next frame (after the engine's reset), when the setting and the
    // end flag below are in place.
    PlayScript(script, variables);
    if (_storyManager != nullptr)
        _storyManager->StartSetting();
    _isEndDestroy = isEndDestroy;
}

// The request is taken by value so that it lives in the routine's own frame across the wait; a
// reference to the caller's temporary would dangle.
engine::Routine QeQuillmereManager::InitThenStart(StartRequest request)
{
    std::shared_ptr<engine::Waitable> ready = engine::vn::Engine::InitializeAsync();
    co_await ready;
    QeQuillmereManager& host = Instance();
    if (!engine::vn::Engine::IsInitialized())
    {
        // Left open by the design: without this the flag would drop every later start.
        host._isInitializing = false;
        QeLogger::LogError("[QeQuillmereManager.InitQuillmereEngine] " +
                           engine::vn::Engine::InitializationError());
        // The request is lost here. The next StartStory begins a new initialisation, as
        // _isInitialized is still false.
        co_return;
    }
    // All three must be set before StartStory is called below: with _isInitializing still true it
    // would return at once, and with _root empty it would take the engine for lost and initialise
    // again.
    host._root = engine::vn::Engine::RootObject();
    host._isInitialized = true;
    host._isInitializing = false;
    host.TakeServices();
    host.StartStory(std::move(request.script), request.storyType, request.storyManager,
                    std::move(request.endStoryCallback), request.isEndDestroy, std::move(request.variables));
}

void QeQuillmereManager::TakeServices()
{
    _stateManager = engine::vn::Engine::GetService<engine::vn::StateManager>();
    _scriptPlayer = engine::vn::Engine::GetService<engine::vn::ScriptPlayer>();
    _cameraManager = engine::vn::Engine::GetService<engine::vn::CameraManager>();
    _customVariableManager = engine::vn::Engine::GetService<engine::vn::CustomVariableManager>();
    _textPrinterManager = engine::vn::Engine::GetService<engine::vn::TextPrinterManager>();
    // Forgotten so that p_customUIController searches the new engine's root instead of returning
    // an earlier controller.
    _customUIController.Reset();
}

void QeQuillmereManager::DropServices()
{
    _stateManager.Reset();
    _scriptPlayer.Reset();
    _cameraManager.Reset();
}

void QeQuillmereManager::PlayScript(const std::shared_ptr<engine::vn::Script>& script,
                                    const QeStoryVariables& variables)
{
    if (engine::vn::CustomVariableManager* custom = _customVariableManager.Get())
    {
        // The reset comes before the assignments; in the other order it would wipe those passed
        // values that are local variables.
        custom->ResetLocalVariables();
        for (const auto& [name, value] : variables)
            custom->SetVariableValue(name, value);
    }
    engine::vn::StateManager* state = _stateManager.Get();
    if (state == nullptr)
        return;
    // The callback runs once the reset is done. It tests the player again there, and its share in
    // the script keeps the script alive until then.
    engine::Ref<engine::vn::ScriptPlayer> player = _scriptPlayer;
    engine::vn::Engine::Start(state->ResetStateAsync(
        [player, script]
        {
            if (engine::vn::ScriptPlayer* p = player.Get())
                p->PreloadAndPlay(script, 0, 0);
        }));
}

void QeQuillmereManager::ContinueScript(int targetIndex)
{
    engine::vn::ScriptPlayer* player = _scriptPlayer.Get();
    if (player == nullptr)
        return;
    // Anything below 1 means "the next one": with index 7 played, 0 leads to 8, while 3 is taken
    // as given.
    if (targetIndex < 1)
        targetIndex = player->PlayedIndex() + 1;
    player->Play(targetIndex);
}

void QeQuillmereManager::StopScript(int& playedIndex)
{
    engine::vn::ScriptPlayer* player = _scriptPlayer.Get();
    if (player == nullptr)
        return;
    // Read before the stop, for a later ContinueScript. Without a player the caller's variable
    // keeps its old value.
    playedIndex = player->PlayedIndex();
    player->SetFastForward(false);
    player->Stop();
}

void QeQuillmereManager::SetEngineCamera(bool isActive)
{
    if (!isActive)
    {
        // Cameras destroyed since they were cached give null and are skipped.
        for (const auto& camera : _cachedCameras)
            if (engine::Camera* c = camera.Get())
                c->SetEnabled(true);
        _cachedCameras.clear();
        return;
    }
    _cachedCameras.clear();
    engine::vn::CameraManager* cameras = _cameraManager.Get();
    engine::Camera* main = cameras != nullptr ? cameras->MainCamera() : nullptr;
    engine::Camera* ui = cameras != nullptr ? cameras->UICamera() : nullptr;
    for (engine::Camera* camera : engine::Camera::AllCameras())
    {
        // A camera that is already off is not cached, so the restore won't switch on one that was
        // off before the story.
        if (camera == main || camera == ui || !camera->Enabled())
            continue;
        _cachedCameras.emplace_back(camera);
        camera->SetEnabled(false);
    }
    if (cameras != nullptr)
        cameras->MarkAsMainCamera();
    if (main == nullptr ||
        QeGameManager::Instance().p_currnetGameScene() != QeE_GAMESCENE_TYPE::PrologueTutorial)
        return;
    auto device = engine::Services::Device();
    if (!device || device->ScreenHeight() <= 0)
        return;
    // The casts avoid integer division: 1024 by 768 gives 1.33, which is below 1.4 and sets the
    // size, while 1920 by 1080 gives 1.78 and leaves it. The height was tested above, so it can't
    // be zero here.
    const double aspect =
        static_cast<double>(device->ScreenWidth()) / static_cast<double>(device->ScreenHeight());
    if (aspect < 1.4)
        main->SetOrthographicSize(5.0f);
}

void QeQuillmereManager::EndStory(bool isStopSound)
{
    if (engine::vn::ScriptPlayer* player = _scriptPlayer.Get())
        player->SetFastForward(false);
    if (_isEndDestroy)
    {
        SetEngineCamera(false);
        DestroyQuillmereEngine();
    }
    else
    {
        // The engine is not destroyed here, only marked as not initialised, so the next StartStory
        // goes through InitThenStart and takes the services afresh.
        _isInitializing = false;
        _isInitialized = false;
        DropServices();
    }
    if (isStopSound)
        QeSoundManager::Instance().StopBgm();
    // Must follow StopBgm: a manager's ending may start music of its own, as
    // QeCollectionStoryManager does with the lobby's, and a later stop would silence it.
    if (_storyManager != nullptr)
        _storyManager->FinishStory();
}

void QeQuillmereManager::DestroyQuillmereEngine()
{
    // Makes a repeated call harmless.
    if (!_isInitialized)
        return;
    _isInitialized = false;
    _isInitializing = false;
    DropServices();
    engine::vn::Engine::Destroy();
    _root.Reset();
}

// Only forgets the engine and does not call Engine::Destroy; StartStory uses it when the root
// object is already gone.
void QeQuillmereManager::Clear()
{
    _isInitialized = false;
    _isInitializing = false;
    DropServices();
}

QuilCustomUIController* QeQuillmereManager::p_customUIController()
{
    if (QuilCustomUIController* held = _customUIController.Get())
        return held;
    engine::SceneObject* root = _root.Get();
    engine::SceneObject* content = root != nullptr ? root->Find("UIContent") : nullptr;
    if (content == nullptr)
        return nullptr;
    // A search that finds nothing is not remembered, so the next call searches again.
    _customUIController = content->GetComponentInChildren<QuilCustomUIController>(true);
    return _customUIController.Get();
}

void QeQuillmereManager::ShowNickChangePopup()
{
    if (QuilCustomUIController* controller = p_customUIController())
        controller->ShowNickChangePopup();
}

// Without a controller no popup opens and neither callback is run.
void QeQuillmereManager::ShowPopup(const std::string& message, std::function<void()> applyCallback,
                                   std::function<void()> cancelCallback)
{
    if (QuilCustomUIController* controller = p_customUIController())
        controller->ShowPopup(message, std::move(applyCallback), std::move(cancelCallback));
}

void QeQuillmereManager::ActiveSkipButton(bool isActive)
{
    if (QuilCustomUIController* controller = p_customUIController())
        controller->ActiveSkipButton(isActive);
}

// For a story already playing; a local variable set before the start is lost to the reset in
// PlayScript, so starting values belong in StartStory's variables.
void QeQuillmereManager::SetVariableValue(const std::string& name, const std::string& value)
{
    if (engine::vn::CustomVariableManager* custom = _customVariableManager.Get())
        custom->SetVariableValue(name, value);
}

// Without a printer manager the speed is dropped, not kept for later.
void QeQuillmereManager::SetPrintSpeed(float speed)
{
    if (engine::vn::TextPrinterManager* printers = _textPrinterManager.Get())
        printers->SetPrintSpeed(speed);
}
