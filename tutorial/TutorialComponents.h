#pragma once

// Registers the tutorial overlays, the touch catcher, the fade and the speech box with the
// component factory, so their templates can name them, and installs the tutorial's lock of the
// back key (InstallTutorialBackKey). Safe to call more than once.
void RegisterTutorialComponents();
