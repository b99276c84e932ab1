#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine
{
class SceneObject;
}

namespace engine::vn
{
class Backlog;
class BackgroundManager;
class CharacterManager;
class InputManager;
class ScriptPlayer;
class TextPrinterManager;
class UIManager;
} // namespace engine::vn

class QeUIT_NickChangePopup;
class QeUIT_SimplePopup;
class QuilCustomPopup;
class QuilCustomUIButton;

// The story screen's controller, on the engine's "UIContent": the log, x2, auto and skip buttons,
// the skip question and the story's two popups, and the back key while a story runs. It is made
// with the engine's UI and destroyed with the engine. The x2 and auto states live in their
// buttons' focus objects. Main thread only.
class QuilCustomUIController final : public engine::Component
{
public:
    static constexpr const char* DEFAULT_FOCUS_TEXTURE = "Button_Active";
    static constexpr const char* SKIP_DISABLED_SCRIPT = "Tutorial_3";
    static constexpr double kSpeedUp = 1.5;
    static constexpr float kClickBlockSeconds = 1.0f;

    void ShowPopup(const std::string& message, std::function<void()> applyCallback,
                   std::function<void()> cancelCallback);
    void ShowNickChangePopup();
    void ActiveSkipButton(bool isActive);

    void OnClickLogButton();
    void OnClickX2Button();
    void OnClickAutoButton();
    void OnClickSkipButton();
    void OnClickBackKey();
    void PopupSetting(bool isEnable);
    // Clears the stage before a skip: stops the script for good and fades every actor out.
    engine::Routine AllDisable();
    void HandleAutoModeChange(bool enable);
    engine::Routine OnClickBlock(engine::Ref<QuilCustomUIButton> button, float seconds);

    [[nodiscard]] bool p_isSkip() const { return _isSkip; }
    [[nodiscard]] double p_defaultTextSpeed() const { return _defaultTextSpeed; }
    QuilCustomUIButton* p_logButton() const { return _logButton.Get(); }
    QuilCustomUIButton* p_x2Button() const { return _x2Button.Get(); }
    QuilCustomUIButton* p_autoButton() const { return _autoButton.Get(); }
    QuilCustomUIButton* p_skipButton() const { return _skipButton.Get(); }
    QuilCustomPopup* p_popup() const { return _popup.Get(); }
    QeUIT_SimplePopup* p_simplePopup() const { return _simplePopup.Get(); }
    QeUIT_NickChangePopup* p_nickChangePopup() const { return _nickChangePopup.Get(); }
    engine::SceneObject* p_backPanel() const { return _backPanel.Get(); }

    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The engine's service of that kind; without one the player is sent to the lobby.
    template <class T> T* LoadService();
    // The engine's backlog UI, looked up again while there is none.
    engine::vn::Backlog* LogUI();
    bool IsLogShown();
    engine::Routine SkipStory();

    engine::Ref<QuilCustomUIButton> _logButton;
    engine::Ref<QuilCustomUIButton> _x2Button;
    engine::Ref<QuilCustomUIButton> _autoButton;
    engine::Ref<QuilCustomUIButton> _skipButton;
    engine::Ref<QuilCustomPopup> _popup;
    engine::Ref<QeUIT_SimplePopup> _simplePopup;
    engine::Ref<QeUIT_NickChangePopup> _nickChangePopup;
    engine::Ref<engine::SceneObject> _backPanel;
    engine::Ref<engine::vn::ScriptPlayer> _scriptPlayer;
    engine::Ref<engine::vn::UIManager> _uiManager;
    engine::Ref<engine::vn::TextPrinterManager> _textPrinterManager;
    engine::Ref<engine::vn::CharacterManager> _characterManager;
    engine::Ref<engine::vn::BackgroundManager> _backgroundManager;
    engine::Ref<engine::vn::InputManager> _inputManager;
    double _defaultTextSpeed = 0.0;
    engine::Ref<engine::vn::Backlog> _logUI;
    bool _isSkip = false;
    int _autoListener = 0;
    int _backKeyListener = 0;
};
