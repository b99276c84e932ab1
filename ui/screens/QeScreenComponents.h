#pragma once

// Registers the screen framework's component kinds with the component factory, so that templates
// may name them ("QeFadeControl", "QeNotchAnchor", "QeUIFullScreenSize", "QeUIRotateControl",
// "QeUILogoIcon", "QeGlobalObject", "QeBattleSceneObject", "QeUIScrollViewAnchor",
// "QeUIL_Guide_Popup", "QeUIL_RewardPopup", "QeUI_Dot", and "QeUIScene" for a screen with no
// code of its own). Registering twice changes nothing.
void RegisterScreenComponents();
