#pragma once

// Installs the tutorial's lock of the match scenes' back key (BackKeyHandlers::InstallTutorial):
// locked while the current guided step holds it. Called when the tutorial's component kinds are
// registered; again changes nothing.
void InstallTutorialBackKey();
