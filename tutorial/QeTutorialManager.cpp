#include "tutorial/QeTutorialManager.h"

void QeTutorialManager::Initialize()
{
    // No tutorial table is loaded in this client yet, so there are no tutorials to build; a lock
    // left by an earlier tutorial goes with it.
    _isOnBackLock = false;
    _isTutorialOn = true;
}

void QeTutorialManager::Update()
{
    ++_updateCount;
    if (_readyCheck)
        _readyCheck();
}
