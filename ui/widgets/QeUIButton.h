#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/UIEventHandler.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "ui/widgets/QeClickDebounce.h"

#include <functional>
#include <optional>
#include <string_view>

class QeUIButton_Util;

// The button of the newer screens. A screen wires it in one call, by the name of a child of its
// layout, with a click handler (EventClick) or a hold handler (EventPress) and a sound; a button
// is either a click button or a hold button. Clicks closer than _delayTime seconds to the last
// accepted one are dropped (on the monotonic real-time clock). A held button reports at once and
// then again and again, each interval 5 % of the delay shorter, down to 0.05 s. The toolkit
// delivers the click and press notifications of the object's collider; the tutorial calls
// OnClick directly. Main thread only.
class QeUIButton : public engine::Component, public engine::ui::IUIEventHandler
{
public:
    using ClickCallback = std::function<void()>;
    using PressCallback = std::function<void(bool)>;

    // ---- Layout settings ----

    // Least spacing of accepted clicks, and the first interval of the hold repeat.
    float _delayTime = 0.5f;
    // Gives the button the toolkit's press-scale behaviour (grows to 1.05 while pressed).
    bool _OnClickTweenScale = true;
    // Gives the button the toolkit's colour behaviour (tinting nothing) and colour press tweens.
    bool _OnClickTweenColor = false;

    bool p_onClickTweenScale() const { return _OnClickTweenScale; }
    bool p_onClickTweenColor() const { return _OnClickTweenColor; }

    // ---- Wiring (each returns the button's object, or null when the child was not found) ----

    static engine::SceneObject* EventClick(engine::SceneObject* go, std::string_view objectName,
                                           ClickCallback onClick,
                                           QeE_SOUND_FX_TYPE soundType = QeE_SOUND_FX_TYPE::UI_BTN);
    static engine::SceneObject* EventClick(engine::SceneObject* go, ClickCallback onClick,
                                           QeE_SOUND_FX_TYPE soundType = QeE_SOUND_FX_TYPE::UI_BTN);
    static engine::SceneObject* EventPress(engine::SceneObject* go, std::string_view objectName,
                                           PressCallback onPress,
                                           QeE_SOUND_FX_TYPE soundType = QeE_SOUND_FX_TYPE::UI_BTN);
    // The button of `go` (empty name) or of the first object of that name at or below `go`,
    // added when missing. A missing child logs "Not found child in <go> : <name>" and gives null.
    static QeUIButton* AddComponent(engine::SceneObject* go, std::string_view strObjectName);

    engine::SceneObject* EventClick(ClickCallback onClick,
                                    QeE_SOUND_FX_TYPE soundType = QeE_SOUND_FX_TYPE::UI_BTN);
    // Replaces the handlers and the sound, and sets up the toolkit's press behaviours.
    void SetButtonUI(ClickCallback onClick, PressCallback onPress, QeE_SOUND_FX_TYPE sound);

    QeE_SOUND_FX_TYPE Sound() const { return _sound; }
    bool IsPress() const { return _isPress; }
    // Whether no spacing holds a click back now: the last accepted click is at least _delayTime
    // ago (or no click handler is wired). Tools that drive the screen wait for it before they tap
    // the button again.
    [[nodiscard]] bool TakesClickNow() const
    {
        return !_onClick || _time.WouldAccept(static_cast<double>(_delayTime));
    }

    // ---- Notifications ----

    void OnClick() override;
    void OnPress(bool bPress) override;

    // ---- Look, through the util component (added and initialised on first need) ----

    void Enable(bool isEnable);
    void GrayScale(bool isGrayScale);
    bool IsGrayScale();

    // Reads "delayTime", "onClickTweenScale", "onClickTweenColor", "sound" (a member name or number).
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override;

private:
    QeUIButton_Util* Util();
    engine::Routine HoldRoutine();

    // When the last click was accepted.
    QeClickDebounce _time;
    QeE_SOUND_FX_TYPE _sound = QeE_SOUND_FX_TYPE::UI_BTN;
    ClickCallback _onClick;
    bool _isPress = false;
    PressCallback _onPress;
};

// Plays the sound unless it is NONE; shared by the widgets' click handlers.
void QePlayClickSound(QeE_SOUND_FX_TYPE sound);
