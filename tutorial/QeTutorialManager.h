#pragma once

#include "ui/QeSingleton.h"

#include <functional>

// The tutorial's manager, driven every frame by the global object after the screen manager. This
// first form holds what the screen framework reads of it: whether the tutorial locks the back key
// and the per-frame check, which the tutorial's own code fills in.
class QeTutorialManager : public QeSingleton<QeTutorialManager>
{
public:
    // The check of tutorials that are ready to start; runs the check set by the tutorial code.
    void Update();
    void SetReadyCheck(std::function<void()> check) { _readyCheck = std::move(check); }

    bool IsOnBackLock() const { return _isOnBackLock; }
    void SetOnBackLock(bool locked) { _isOnBackLock = locked; }

    long long UpdateCount() const { return _updateCount; }

private:
    friend class QeSingleton<QeTutorialManager>;
    QeTutorialManager() = default;

    std::function<void()> _readyCheck;
    bool _isOnBackLock = false;
    long long _updateCount = 0;
};
