#pragma once

// Registers the screen framework's component kinds with the component factory, so that templates
// may name them ("QeFadeControl", "QeNotchAnchor", "QeUIFullScreenSize", "QeUIRotateControl",
// "QeUILogoIcon", "QeGlobalObject", "QeBattleSceneObject"). Registering twice changes nothing.
void RegisterScreenComponents();
