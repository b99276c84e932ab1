/*
 * Makes the lobby's component classes available by name and connects the lobby screen, its overlay
 * and its character to callers that know them only through interfaces.
 * RegisterLobbyShellComponents fills the component factory, while InstallLobbyShell hands the
 * adapter objects to the account and lobby-start registries. The adapters hold no state and no
 * screen pointers: each call asks QeUIManager for its target again, so a screen that has gone is
 * not called through an old pointer. When the target is missing the call is dropped, and some of
 * the adapters log that.
 */
#include "lobby/shell/LobbyShellComponents.h"

#include "core/QeLogger.h"
#include "engine/runtime/ComponentFactory.h"
#include "lobby/matchmaking/LobbyGameModeTooltip.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "lobby/shell/LobbyWidgetComponents.h"
#include "lobby/shell/QeUIL_BanPopup.h"
#include "lobby/shell/QeUIL_Lobby.h"
#include "lobby/shell/QeUIL_LobbyCharacter.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_GoodsItem.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "lobby/shell/QeUIL_LobbyIpassButton.h"
#include "lobby/shell/QeUIL_LobbyVHLive.h"
#include "lobby/shell/QeUIL_SimpleComboBox.h"
#include "lobby/shell/QeUIL_TermAgreePopup.h"
#include "lobby/tournament/QeTournamentManager.h"
#include "lobby/tournament/QeUIL_Lobby_TournamentInfo.h"
#include "model/state/AccountSeams.h"
#include "ui/screens/QeUIG_BoxBase.h"
#include "ui/screens/QeUIManager.h"

#include <memory>

namespace
{
// Only the name is checked, so a name that is already taken keeps the class it was first
// registered with, even when T is a different one.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}

// The screen manager's message box for the account state's boxes, and the lobby screen and bar
// for its lobby calls (each does nothing while its screen or overlay is not there).
class LobbyAccountScreens final : public IAccountScreens
{
public:
    // Takes a game text key, not finished text, and uses the OK box type; use ShowTextBox for
    // ready text, a title or another type.
    void ShowGameTextBox(const std::string& messageKey, std::function<void()> onClose) override
    {
        QeUIG_BoxBase* box = QeUIManager::Instance().p_messageBox<QeUIG_BoxBase>();
        if (box == nullptr)
        {
            QeLogger::LogWarning("[LobbyShell] no message box for \"{0}\"", messageKey);
            // A box that cannot be shown counts as closed: onClose runs at once, before this
            // method returns, so a flow that continues in onClose does not stall.
            if (onClose)
                onClose();
            return;
        }
        box->ShowMessageFromGameText(messageKey, QeE_MESSAGE_BOX_TYPE::OK, Closer(std::move(onClose)));
    }
    // The caller picks the box type, but onClose is not told which button was pressed, because
    // Closer drops that answer.
    void ShowTextBox(const std::string& message, const std::string& title, QeE_MESSAGE_BOX_TYPE type,
                     std::function<void()> onClose) override
    {
        QeUIG_BoxBase* box = QeUIManager::Instance().p_messageBox<QeUIG_BoxBase>();
        if (box == nullptr)
        {
            QeLogger::LogWarning("[LobbyShell] no message box for \"{0}\"", message);
            // As in ShowGameTextBox, the callback still runs, so callers must be ready for it to
            // arrive during this call.
            if (onClose)
                onClose();
            return;
        }
        box->ShowMessage(message, title, type, Closer(std::move(onClose)));
    }
    bool IsLobbyScreenShown() const override
    {
        // Compares the current scene instead of looking for a lobby object, so a lobby that exists
        // behind another current screen reads as not shown.
        return QeUIManager::Instance().p_curUIScene() == QeE_UI_SCENE::L_Lobby;
    }
    void UpdateLobbyEventPopup() override
    {
        if (QeUIL_Lobby* lobby = QeUIManager::Instance().p_lobbyUI<QeUIL_Lobby>())
            lobby->UpdateEventPopup();
    }
    void RefreshLobbyRedDots() override
    {
        // Never makes the overlay: red dots of an overlay nobody shows wait for its next build.
        auto* overlay = dynamic_cast<QeUIL_LobbyGlobalUI*>(
            QeUIManager::Instance().FindGlobalUI(QeE_UI_SCENE::G_LobbyGlobalUI));
        // The cast gives null both for a missing overlay and for an object of another class, and
        // the overlay may have no bar yet; in each case the refresh is skipped.
        if (QeUIL_LobbyGlobalUI_NaviBar* bar = overlay != nullptr ? overlay->p_lobbyNaviBar() : nullptr)
            bar->RefreshRedDot();
    }

private:
    // Fits a callback without arguments to the message box's callback type. The returned function
    // owns onClose, so it stays valid after the Show call that created it has returned.
    static Callback_MESSAGE_BOX Closer(std::function<void()> onClose)
    {
        return [onClose = std::move(onClose)](QeE_MESSAGE_BOX_CONFIRM_TYPE)
        {
            // Callers may pass an empty function, and calling an empty std::function throws, so it
            // is tested here.
            if (onClose)
                onClose();
        };
    }
};
// Null while there is no lobby screen. Callers test the result and do not keep it, since the
// screen can be gone by the next call.
QeUIL_Lobby* LobbyScreen()
{
    return QeUIManager::Instance().p_lobbyUI<QeUIL_Lobby>();
}

// The lobby start's calls on the lobby screen; nothing while the screen is not there.
class LobbyScreenSeam final : public ILobbyScreen
{
public:
    void UpdateMockTestBtn() override
    {
        if (QeUIL_Lobby* lobby = LobbyScreen())
            lobby->UpdateMockTestBtn();
    }
    void UpdateTournament() override
    {
        if (QeUIL_Lobby* lobby = LobbyScreen())
            lobby->UpdateTournament();
    }
    void UpdateEventBanner() override
    {
        if (QeUIL_Lobby* lobby = LobbyScreen())
            lobby->UpdateEventBanner();
    }
    // A missed call is logged here, unlike in the plain refreshes of this class: the screen's
    // method also marks the lobby as loaded and fades the fade overlay out, which no other call in
    // this class makes up for.
    void LobbyOpenEvent() override
    {
        if (QeUIL_Lobby* lobby = LobbyScreen())
            lobby->LobbyOpenEvent();
        else
            QeLogger::LogError(
                "[LobbyShell] the lobby screen is missing; the lobby's opening events do not run");
    }
    void UpdateRedDot() override
    {
        if (QeUIL_Lobby* lobby = LobbyScreen())
            lobby->UpdateRedDot();
    }
    void ShowVHLive() override
    {
        if (QeUIL_Lobby* lobby = LobbyScreen())
            lobby->ShowVHLive();
    }
};

// The lobby start's calls on the overlay and its bar. Show makes the overlay when it is missing;
// the bar's refreshes only reach an overlay that exists.
class LobbyGlobalUISeam final : public ILobbyGlobalUI
{
public:
    // The overlay is fetched before the flag is used, so Show(false) also makes a missing overlay
    // and then hides it.
    void Show(bool show) override
    {
        if (QeUIL_LobbyGlobalUI* overlay = QeUIManager::Instance().p_lobbyGlobalUI<QeUIL_LobbyGlobalUI>())
            overlay->Show(show);
        else
            QeLogger::LogError("[LobbyShell] the lobby overlay cannot be made");
    }
    void SetPlayerProfile() override
    {
        if (QeUIL_LobbyGlobalUI_NaviBar* bar = Bar())
            bar->SetPlayerProfile();
    }
    void GoodsListRefresh(const Varnholt::Model::UserAsset* asset) override
    {
        // The asset goes on unchanged, null included, because null tells the bar to read the
        // user's current assets.
        if (QeUIL_LobbyGlobalUI_NaviBar* bar = Bar())
            bar->GoodsListRefresh(asset);
    }
    void RefreshRedDot() override
    {
        if (QeUIL_LobbyGlobalUI_NaviBar* bar = Bar())
            bar->RefreshRedDot();
    }

private:
    // Searches with FindGlobalUI because p_lobbyGlobalUI would make the overlay just to refresh
    // it. Null when the overlay is missing, is of another class or has no bar.
    static QeUIL_LobbyGlobalUI_NaviBar* Bar()
    {
        auto* overlay = dynamic_cast<QeUIL_LobbyGlobalUI*>(
            QeUIManager::Instance().FindGlobalUI(QeE_UI_SCENE::G_LobbyGlobalUI));
        return overlay != nullptr ? overlay->p_lobbyNaviBar() : nullptr;
    }
};

// The lobby character is a block of the lobby screen.
class LobbyCharacterSeam final : public ILobbyCharacter
{
public:
    void RequestActiveCharacter() override
    {
        QeUIL_Lobby* lobby = LobbyScreen();
        // A missing lobby screen and a screen without a character block end in the same error, so
        // the log line alone does not tell which one was absent.
        if (QeUIL_LobbyCharacter* character = lobby != nullptr ? lobby->p_lobbyCharacter() : nullptr)
            character->RequestActiveCharacter();
        else
            QeLogger::LogError("[LobbyShell] no lobby character to show the active character");
    }
};
} // namespace

// Templates refer to the strings, not to the classes, so renaming a class here must leave its
// string alone unless the templates change with it. A new component kind needs its own line before
// a template can name it.
void RegisterLobbyShellComponents()
{
    RegisterOnce<QeUIL_Lobby>("QeUIL_Lobby");
    RegisterOnce<QeUIL_LobbyCharacter>("QeUIL_LobbyCharacter");
    RegisterOnce<QeUIL_LobbyGlobalUI>("QeUIL_LobbyGlobalUI");
    RegisterOnce<QeUIL_LobbyGlobalUI_NaviBar>("QeUIL_LobbyGlobalUI_NaviBar");
    RegisterOnce<QeUIL_LobbyGlobalUI_GoodsItem>("QeUIL_LobbyGlobalUI_GoodsItem");
    RegisterOnce<QeUIL_MatchingUI>("QeUIL_MatchingUI");
    RegisterOnce<LobbyGameModeTooltip>("LobbyGameModeTooltip");
    RegisterOnce<LobbyGameModeTootipEntry>("LobbyGameModeTootipEntry");
    RegisterOnce<QeUIL_Lobby_TournamentInfo>("QeUIL_Lobby_TournamentInfo");
    RegisterOnce<QeUIL_BanPopup>("QeUIL_BanPopup");
    RegisterOnce<QeUIL_TermAgreePopup>("QeUIL_TermAgreePopup");
    RegisterOnce<QeUIL_SimpleComboBox>("QeUIL_SimpleComboBox");
    RegisterOnce<QeUIL_LobbyIpassButton>("QeUIL_LobbyIpassButton");
    RegisterOnce<QeUIL_LobbyVHLive>("QeUIL_LobbyVHLive");
    // The lobby's widgets have their own list; calling it here lets one call cover both sets.
    RegisterLobbyWidgetComponents();
}

// No screen has to exist yet: the first line only registers how to make one, and the adapters look
// for their targets when they are called.
void InstallLobbyShell()
{
    QeUIManager::Instance().RegisterSceneUI<QeUIL_Lobby>(QeE_UI_SCENE::L_Lobby, "UIL_Lobby");
    AccountSeams::InstallScreens(std::make_shared<LobbyAccountScreens>());
    QeTournamentManager::InstallAccountSeam();
    // The registry shares ownership of these three adapters and keeps them across scenes until
    // another install or LobbyStartSeams::Reset. Running this again replaces them with equal,
    // stateless ones.
    LobbyStartSeams::InstallLobbyScreen(std::make_shared<LobbyScreenSeam>());
    LobbyStartSeams::InstallLobbyGlobalUI(std::make_shared<LobbyGlobalUISeam>());
    LobbyStartSeams::InstallLobbyCharacter(std::make_shared<LobbyCharacterSeam>());
}
