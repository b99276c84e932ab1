#pragma once

#include "match/hud/Ingame_Panel.h"

#include <functional>

// The hacking panel. This form keeps whether a hack runs and its completion callback. Main
// thread only.
class PanelHacking : public Ingame_Panel<PanelHacking>
{
public:
    // Starts a hack; the callback runs when it completes.
    void StartHacking(std::function<void()> onComplete)
    {
        _onComplete = std::move(onComplete);
        openPopup();
    }
    // Cancels the running hack, with an action-log line when asked; nothing when none runs.
    void CancelHacking(bool isShowActionLog);
    // The hack ran out: the panel closes, then the completion callback runs.
    void CompleteHacking();

private:
    std::function<void()> _onComplete;
};
