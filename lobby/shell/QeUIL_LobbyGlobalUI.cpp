/*
 * Runs the overlay that stays over the lobby screens by finding its child blocks once and passing
 * screen changes and back presses on to them. ChangeScene makes the overlay visible first and then
 * hands the screen to the indicator, the bar and the background picture in turn. The blocks are
 * held as references and tested before use, so a missing child drops its own part and the rest
 * still works.
 */
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"

#include "engine/runtime/SceneObject.h"
#include "lobby/decoration/QeUIL_LobbyBackground.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "ui/screens/QeE_UI_SCENE.h"
#include "ui/screens/QeNotchAnchor.h"
#include "ui/screens/QeOverlayChildren.h"

void QeUIL_LobbyGlobalUI::Awake()
{
    FindBlocks();
}

void QeUIL_LobbyGlobalUI::FindBlocks()
{
    // The accessors call this too, so a block can be asked for before Awake. The flag ends later
    // calls at once, even when a child was missing the first time.
    if (_isFound)
        return;
    _isFound = true;
    engine::SceneObject* root = Owner();
    _notch = root->GetComponent<QeNotchAnchor>();
    if (engine::SceneObject* bar = QeOverlayChildren::Child(root, "NaviBar"))
    {
        auto* component = bar->GetComponent<QeUIL_LobbyGlobalUI_NaviBar>();
        _lobbyNaviBar = component != nullptr ? component : bar->AddComponent<QeUIL_LobbyGlobalUI_NaviBar>();
    }
    if (engine::SceneObject* matching = QeOverlayChildren::Child(root, "MatchingUI"))
    {
        auto* component = matching->GetComponent<QeUIL_MatchingUI>();
        _matchingUI = component != nullptr ? component : matching->AddComponent<QeUIL_MatchingUI>();
    }
    _lobbyBackground = QeOverlayChildren::Child(root, "LobbyBackground");
}

QeUIL_LobbyGlobalUI_NaviBar* QeUIL_LobbyGlobalUI::p_lobbyNaviBar()
{
    FindBlocks();
    return _lobbyNaviBar.Get();
}

QeUIL_MatchingUI* QeUIL_LobbyGlobalUI::p_matchingUI()
{
    FindBlocks();
    return _matchingUI.Get();
}

engine::SceneObject* QeUIL_LobbyGlobalUI::p_lobbyBackground()
{
    FindBlocks();
    return _lobbyBackground.Get();
}

void QeUIL_LobbyGlobalUI::Show(bool active)
{
    Owner()->SetActive(active);
}

void QeUIL_LobbyGlobalUI::ChangeScene(int type, int part)
{
    FindBlocks();
    Show(true);
    const auto scene = static_cast<QeE_UI_SCENE>(type);
    if (engine::SceneObject* background = _lobbyBackground.Get())
    {
        if (scene == QeE_UI_SCENE::L_Lobby || scene == QeE_UI_SCENE::L_ResearchRoom)
            background->SetActive(true);
        else if (scene != QeE_UI_SCENE::L_GameWaiting)
            background->SetActive(false);
    }
    // Entering the waiting room closes the indicator before its object is switched off below.
    if (scene == QeE_UI_SCENE::L_GameWaiting)
        if (QeUIL_MatchingUI* matching = _matchingUI.Get())
            matching->Close();
    if (QeNotchAnchor* notch = _notch.Get())
        notch->UpdateAnchor();
    if (QeUIL_MatchingUI* matching = _matchingUI.Get())
    {
        // The waiting room takes over from the indicator, even in the frame before its flag clears.
        matching->Owner()->SetActive(scene != QeE_UI_SCENE::L_GameWaiting && matching->IsWaiting(false));
        matching->ChangeScene(type, part);
    }
    if (QeUIL_LobbyGlobalUI_NaviBar* bar = _lobbyNaviBar.Get())
    {
        // The bar is switched on before its own ChangeScene because that call may hide it again,
        // as it does for the waiting room. In the other order the bar would show there.
        bar->Owner()->SetActive(true);
        bar->ChangeScene(scene, static_cast<QeE_UI_PART>(part));
    }
    // The picture hears of the change even when its object has just been switched off.
    if (engine::SceneObject* background = _lobbyBackground.Get())
        if (auto* picture = background->GetComponent<QeUIL_LobbyBackground>())
            picture->ChangeScene(type, part);
}

bool QeUIL_LobbyGlobalUI::OnBack()
{
    // The indicator is asked first: when it takes the key, the bar's windows stay as they are.
    if (QeUIL_MatchingUI* matching = _matchingUI.Get(); matching != nullptr && matching->OnBack())
        return true;
    QeUIL_LobbyGlobalUI_NaviBar* bar = _lobbyNaviBar.Get();
    return bar != nullptr && bar->OnBack();
}
