#pragma once

#include "match/hud/Ingame_Panel.h"

#include <cstdint>
#include <functional>
#include <string>

// The hacking gauge: fills over the hacking time on game time with the seconds left; once its
// warning time has passed it turns red and warns the other players in the area through a chat
// line of type Hacking (once). At the end it runs its callback once, then closes. It shows no
// backdrop. Main thread only.
class PanelHacking : public Ingame_Panel<PanelHacking>
{
public:
    // Starts (or restarts from 0) a hack. `isNight` is the caller's; the panel does not use it.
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
    void Update() override;

private:
    void SetWarning(bool on) { _isWarning = on; }
    void WriteCount(float secondsLeft);

    std::function<void()> _endCallback;
    float warningTime = 0.0f;
    float _duration = 0.0f;
    float _progressValue = 0.0f;
    float _progress = 0.0f;
    bool _isEnable = false;
    bool isSentWarningMessage = false;
    bool _isWarning = false;
    std::string warningMassage;
    int32_t currentFieldType = 0;
    std::string _countLabel;
};
