#pragma once

// Installs the Observer scene's answers to the back key (BackKeyHandlers::InstallObserver): the
// end panels that take the key once the watched match has ended, and the way out of the watching.
// Called when the observer's component kinds are registered; again changes nothing.
void InstallObserverBackKey();
