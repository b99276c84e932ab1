#pragma once

#include "engine/runtime/Ref.h"
#include "ui/screens/QeUIGlobal.h"

class QeNotchAnchor;
class QeUIL_LobbyGlobalUI_NaviBar;
class QeUIL_MatchingUI;

namespace engine
{
class SceneObject;
}

// The lobby's global overlay, over every lobby screen: the lobby background (child
// "LobbyBackground"), the navigation bar ("NaviBar") and the match-making indicator ("MatchingUI").
// The screen manager tells it of every screen change before the new screen shows and offers it
// the back key after the popups. Main thread only.
class QeUIL_LobbyGlobalUI : public QeUIGlobal
{
public:
    // Shows the overlay; the background only on the lobby and the research room (left as it was
    // on the waiting room); the indicator exactly while match-making waits; the bar set up for
    // the screen.
    void ChangeScene(int type, int part) override;
    // The bar's open windows take the key.
    [[nodiscard]] bool OnBack() override;
    void Show(bool active);

    [[nodiscard]] QeUIL_LobbyGlobalUI_NaviBar* p_lobbyNaviBar();
    [[nodiscard]] QeUIL_MatchingUI* p_matchingUI();
    // The background's object (the presenter activates it before opening the shop).
    [[nodiscard]] engine::SceneObject* p_lobbyBackground();

protected:
    void Awake() override;

private:
    void FindBlocks();

    bool _isFound = false;
    engine::Ref<QeNotchAnchor> _notch;
    engine::Ref<QeUIL_LobbyGlobalUI_NaviBar> _lobbyNaviBar;
    engine::Ref<QeUIL_MatchingUI> _matchingUI;
    engine::Ref<engine::SceneObject> _lobbyBackground;
};
