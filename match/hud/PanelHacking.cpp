#include "match/hud/PanelHacking.h"

#include "match/session/IngameRequestFailed.h"

void PanelHacking::CancelHacking(bool isShowActionLog)
{
    if (!IsOpened())
        return;
    _onComplete = nullptr;
    close();
    if (isShowActionLog)
        IngameRequestFailed::MakeActionLog("해킹을 중단했다.");
}

void PanelHacking::CompleteHacking()
{
    if (!IsOpened())
        return;
    std::function<void()> callback = std::move(_onComplete);
    _onComplete = nullptr;
    close();
    if (callback)
        callback();
}
