#pragma once

#include "engine/runtime/Ref.h"
#include "match/hud/Ingame_Panel.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UIProgressBar;
} // namespace ui
} // namespace engine

// The hacking gauge: fills over the hacking time on game time with the seconds left; once its
// warning time has passed it turns red, its frame blinks, and it warns the other players in the
// area through a chat line of type Hacking (once). At the end it runs its callback once, then
// closes. It shows no backdrop. Children, all optional: "ProgressBar", "Label_Count" and the
// warning frame "BarWarningFrame". Main thread only.
class PanelHacking : public Ingame_Panel<PanelHacking>
{
public:
    // How long the warning frame takes to rise to full alpha, and to fall back, while it blinks.
    static constexpr float kBlinkSeconds = 0.3f;

    // Starts (or restarts from 0) a hack; a time that is negative or not a number counts as 0.
    // `isNight` is the caller's; the panel does not use it. A start during the previous hack's
    // fade-out ends that fade-out at once, so the new hack runs and calls back.
    void StartProgress(float castingTime, float warningTime, bool isNight, std::string warningMsg,
                       int32_t currentFieldType, std::function<void()> endCallback);
    // Stops the running hack without its callback, with the action-log line when asked; only a
    // log line when none runs.
    void CancelHacking(bool isShowActionLog);

    [[nodiscard]] bool isEnable() const { return _isEnable; }
    [[nodiscard]] bool p_isWarning() const { return _isWarning; }
    [[nodiscard]] bool p_isSentWarningMessage() const { return isSentWarningMessage; }
    [[nodiscard]] float p_progress() const { return _progress; }
    // The seconds left as the label shows them ("3초").
    [[nodiscard]] const std::string& p_countLabel() const { return _countLabel; }

protected:
    void _Awake() override;
    void OnOpen() override { _fadingOut = false; }
    void OnClose() override { _fadingOut = true; }
    void OnClosed() override { _fadingOut = false; }
    void Update() override;

private:
    void SetWarning(bool on);
    void SetFill(float fill);
    void WriteCount(float secondsLeft);

    engine::Ref<engine::ui::UIProgressBar> progressBar;
    engine::Ref<engine::ui::UILabel> labelCount;
    engine::Ref<engine::SceneObject> barWarningFrame;

    std::function<void()> _endCallback;
    float warningTime = 0.0f;
    float _duration = 0.0f;
    float _progressValue = 0.0f;
    float _progress = 0.0f;
    bool _isEnable = false;
    bool isSentWarningMessage = false;
    bool _isWarning = false;
    bool _fadingOut = false;
    std::string warningMassage;
    int32_t currentFieldType = 0;
    std::string _countLabel;
};
