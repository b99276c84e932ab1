#pragma once

#include "ui/screens/QeUIScene.h"

#include <string_view>

// The match screen (B_Battle): the screen the match scene's script changes to. Its template
// "UIB_Battle" is the screen's root; when it wakes it makes the HUD's objects of
// BattleScreenPanels() under it (see BattleScreenPanels.h for how a panel joins), so every panel's
// instance exists from the moment the match scene is shown until the scene is left. The back key
// is the match's own: the screen never consumes it. Main thread only.
class QeUIB_Battle : public QeUIScene
{
public:
    static constexpr std::string_view kTemplate = "UIB_Battle";

    // Registers the screen and its panels' kinds with the screen manager and the component
    // factory; again after the screen manager was made afresh.
    static void Register();

    void _Awake() override;
};
