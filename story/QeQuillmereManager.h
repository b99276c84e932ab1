#pragma once

#include "core/QeSingleton.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "services/QeGameManager.h"
#include "story/host/QeStoryInterfaces.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Camera;
class SceneObject;
class Component;
} // namespace engine

namespace engine::vn
{
class Script;
class StateManager;
class ScriptPlayer;
class CameraManager;
class CustomVariableManager;
class TextPrinterManager;
} // namespace engine::vn

class QuilCustomUIController;

// The story host: the one owner of the visual-novel engine. It brings the engine up on the first
// story, binds the manager that asked for the story, takes the screen over for the engine's
// cameras, resets the engine and plays the script, and at the end destroys the engine or leaves
// it running for the next story. The engine's services are held weakly: a service destroyed with
// the engine (a scene load takes its root away) reads as none. Main thread only.
class QeQuillmereManager : public QeSingleton<QeQuillmereManager>
{
public:
    // Plays the script as a story of the type (a routine: it may wait for the engine to come
    // up). `endStoryCallback` is carried for the manager only; the host never calls it.
    void StartStory(std::shared_ptr<engine::vn::Script> script, QeE_StoryType storyType,
                    QeStoryManagerInterface* storyManager, std::function<void()> endStoryCallback,
                    bool isEndDestroy, QeStoryVariables variables);
    // A target index below 1 plays the line after the last played one.
    void ContinueScript(int targetIndex);
    // The last played index; fast-forward off; the player stops with the script kept.
    void StopScript(int& playedIndex);
    void SetEngineCamera(bool isActive);
    void EndStory(bool isStopSound);
    void DestroyQuillmereEngine();
    void Clear();

    // Forwarded to the story UI controller; nothing while none is found under "UIContent".
    void ShowNickChangePopup();
    void ShowPopup(const std::string& message, std::function<void()> applyCallback,
                   std::function<void()> cancelCallback);
    void ActiveSkipButton(bool isActive);
    QuilCustomUIController* p_customUIController();

    void SetVariableValue(const std::string& name, const std::string& value);
    void SetPrintSpeed(float speed);

    [[nodiscard]] QeE_StoryType p_currentStoryType() const { return _currentStoryType; }
    void p_currentStoryType(QeE_StoryType type) { _currentStoryType = type; }
    void StoryTypeClear() { _currentStoryType = QeE_StoryType::NONE; }
    [[nodiscard]] bool p_isInitialized() const { return _isInitialized; }
    [[nodiscard]] bool p_isInitializing() const { return _isInitializing; }
    [[nodiscard]] QeStoryManagerInterface* p_storyManager() const { return _storyManager; }
    [[nodiscard]] bool p_isEndDestroy() const { return _isEndDestroy; }
    // The held script player, or null (never held, dropped, or destroyed with the engine).
    engine::vn::ScriptPlayer* p_scriptPlayer() const;
    [[nodiscard]] size_t p_cachedCameraCount() const { return _cachedCameras.size(); }

private:
    friend class QeSingleton<QeQuillmereManager>;
    QeQuillmereManager() = default;

    struct StartRequest
    {
        std::shared_ptr<engine::vn::Script> script;
        QeE_StoryType storyType = QeE_StoryType::NONE;
        QeStoryManagerInterface* storyManager = nullptr;
        std::function<void()> endStoryCallback;
        bool isEndDestroy = true;
        QeStoryVariables variables;
    };
    static engine::Routine InitThenStart(StartRequest request);
    void TakeServices();
    void DropServices();
    void PlayScript(const std::shared_ptr<engine::vn::Script>& script, const QeStoryVariables& variables);
    engine::Component* RoutineHost();

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::vn::StateManager> _stateManager;
    engine::Ref<engine::vn::ScriptPlayer> _scriptPlayer;
    engine::Ref<engine::vn::CameraManager> _cameraManager;
    engine::Ref<engine::vn::CustomVariableManager> _customVariableManager;
    engine::Ref<engine::vn::TextPrinterManager> _textPrinterManager;
    QeE_StoryType _currentStoryType = QeE_StoryType::NONE;
    bool _isInitializing = false;
    bool _isInitialized = false;
    QeStoryManagerInterface* _storyManager = nullptr;
    engine::Ref<QuilCustomUIController> _customUIController;
    bool _isEndDestroy = true;
    std::vector<engine::Ref<engine::Camera>> _cachedCameras;
    engine::Ref<engine::Component> _routineHost;
};
