/*
 * Turns the decisions of the API error handling into calls on the singletons that own the screens,
 * scenes, match socket, links and music. The presenter holds no state, so what a call does depends
 * on what those singletons hold at that moment. A box request goes out with its kind translated to
 * the screen layer's enumeration, and the player's answer comes back through a wrapped callback
 * that translates it again. When the object a call needs is missing, the call ends without effect:
 * the box, the rejoin from the start screen and the avatar room popup log an error, while the
 * loading overlay and the match socket are passed over silently.
 */
#include "app/ApiErrorPresenter.h"

#include "core/QeLogger.h"
#include "engine/platform/Services.h"
#include "engine/platform/Shell.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/decoration/QeUIL_SDRoomPopup.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "match/session/Ingame_Socket.h"
#include "model/state/QeProductManager.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"
#include "startup/steps/QeUIS_StartSceneUI.h"
#include "ui/screens/QeE_MESSAGE_BOX_TYPE.h"
#include "ui/screens/QeE_UI_SCENE.h"
#include "ui/screens/QeUIG_BoxBase.h"
#include "ui/screens/QeUIG_Loading.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"

namespace
{
void NotWired(std::string_view what)
{
    QeLogger::LogError("[ApiErrorPresenter] not wired: {0}", what);
}

QeE_MESSAGE_BOX_TYPE BoxType(ApiBoxKind kind)
{
    // There is no default label, so a value outside the named kinds leaves the switch and reaches
    // the log line below instead of being mapped unnoticed.
    switch (kind)
    {
    case ApiBoxKind::OK:
        return QeE_MESSAGE_BOX_TYPE::OK;
    case ApiBoxKind::OK_CANCEL:
        return QeE_MESSAGE_BOX_TYPE::OK_CANCEL;
    case ApiBoxKind::YES_NO:
        return QeE_MESSAGE_BOX_TYPE::YES_NO;
    case ApiBoxKind::ERROR_OK:
        return QeE_MESSAGE_BOX_TYPE::ERROR_OK;
    case ApiBoxKind::ERROR_OK_CANCEL:
        return QeE_MESSAGE_BOX_TYPE::ERROR_OK_CANCEL;
    }
    // Not a kind the handling makes; an error box at least cannot be waved away unseen.
    QeLogger::LogError("[ApiErrorPresenter] unknown box kind {0}; shown as an error box",
                       engine::Enum<ApiBoxKind>::ToUnderlying(kind));
    return QeE_MESSAGE_BOX_TYPE::ERROR_OK;
}

// The reverse of BoxType: ShowBox's callback uses it to hand the answer back in the error
// handling's own terms.
ApiBoxAnswer Answer(QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
{
    switch (answer)
    {
    case QeE_MESSAGE_BOX_CONFIRM_TYPE::OK:
        return ApiBoxAnswer::OK;
    case QeE_MESSAGE_BOX_CONFIRM_TYPE::CANCEL:
        return ApiBoxAnswer::CANCEL;
    case QeE_MESSAGE_BOX_CONFIRM_TYPE::ERROR_OK:
        return ApiBoxAnswer::ERROR_OK;
    }
    // Any other value counts as a refusal, so the caller's handler still runs and no action
    // waiting for a confirmation is started by it.
    return ApiBoxAnswer::CANCEL;
}
} // namespace

// Takes the box by value because its handler is moved into the callback. The handler does not run
// here; it runs when the message box calls back with an answer.
void ApiErrorPresenter::ShowBox(ApiBox box)
{
    QeUIG_BoxBase* messageBox = QeUIManager::Instance().p_messageBox<QeUIG_BoxBase>();
    // On this path the request is dropped and its handler is not called, so the caller gets no
    // answer.
    if (messageBox == nullptr)
    {
        QeLogger::LogError("[ApiErrorPresenter] no message box for \"{0}\"", box.message);
        return;
    }
    // Stays empty when the request has no handler. Wrapping an empty handler anyway would give the
    // box a callback that looks usable but calls nothing valid.
    Callback_MESSAGE_BOX handler;
    if (box.handler)
        handler = [answered = std::move(box.handler)](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
        { answered(Answer(answer)); };
    // A request without a title is shown with an empty one.
    messageBox->SetMessage(box.message, box.title.value_or(std::string()), box.textOK, box.textCancel,
                           BoxType(box.kind), std::move(handler));
}

void ApiErrorPresenter::ShowLoading(double closeTime)
{
    if (QeUIG_Loading* loading = QeUIManager::Instance().p_loading())
        loading->Show(true, static_cast<float>(closeTime));
}

void ApiErrorPresenter::HideLoading()
{
    if (QeUIG_Loading* loading = QeUIManager::Instance().p_loading())
        loading->Show(false, 10);
}

bool ApiErrorPresenter::IsSceneLoaded(QeE_GAMESCENE_TYPE scene) const
{
    return QeGameManager::Instance().IsLoadedScene(scene);
}

int32_t ApiErrorPresenter::CurrentScreen() const
{
    // The interface speaks of screens as plain numbers, so this is the numeric value of the screen
    // enumerator; reordering that enumeration changes what callers compare against.
    return static_cast<int32_t>(QeUIManager::Instance().p_curUIScene());
}

void ApiErrorPresenter::ChangeToStartScene()
{
    // The game manager restarts the start-up steps when asked for the scene it shows; this change
    // leaves a shown start scene as it is.
    if (!IsSceneLoaded(QeE_GAMESCENE_TYPE::StartScene))
        QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::StartScene);
}

// Unlike ChangeToStartScene, this asks for the scene without looking at what is shown, so a start
// scene already on screen runs its steps again.
void ApiErrorPresenter::RestartStartScreen()
{
    QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::StartScene);
}

void ApiErrorPresenter::StartScreenRejoin()
{
    // The cast gives null both when there is no start screen and when the object is of another
    // type, so one test covers the two cases.
    auto* start = dynamic_cast<QeUIS_StartSceneUI*>(QeUIManager::Instance().p_startUI());
    if (start == nullptr)
    {
        QeLogger::LogError("[ApiErrorPresenter] no start screen to resume the running match from");
        return;
    }
    start->StartRunningGame();
}

void ApiErrorPresenter::QuitApplication()
{
    QeGameManager::Instance().QuitApplication();
}

// Goes straight to the platform shell, whereas QuitApplication leaves the quit to the game
// manager.
void ApiErrorPresenter::QuitNow()
{
    engine::Services::Shell()->Quit();
}

void ApiErrorPresenter::OpenStorePage()
{
    QeGameManager::Instance().OpenStore();
}

void ApiErrorPresenter::OpenCommunityPage()
{
    QeGameManager::Instance().GoToCafe();
}

void ApiErrorPresenter::OpenPartnerSupportForm()
{
    QeGameManager::Instance().GoToWebSupport();
}

// IapThroughLobby changes to the lobby, shows its background if hidden, then opens the shop on
// L_Shop_IAP. IapDirect skips the first two steps and opens the same part at once.
void ApiErrorPresenter::OpenShop(ApiShopRoute route)
{
    QeUIManager& ui = QeUIManager::Instance();
    const bool throughLobby =
        route == ApiShopRoute::IapThroughLobby || route == ApiShopRoute::ItemThroughLobby;
    // The lobby change has to come before the shop change at the end, or the lobby would be the
    // last screen asked for.
    if (throughLobby)
        ui.ChangeScene(QeE_UI_SCENE::L_Lobby);
    // The shop stands on the lobby's background; bring it back when a screen had hidden it.
    if (route != ApiShopRoute::IapDirect)
        if (QeUIL_LobbyGlobalUI* overlay = ui.p_lobbyGlobalUI())
            if (engine::SceneObject* background = overlay->p_lobbyBackground();
                background != nullptr && !background->ActiveSelf())
                background->SetActive(true);
    const bool iap = route == ApiShopRoute::IapThroughLobby || route == ApiShopRoute::IapDirect;
    ui.ChangeScene(QeE_UI_SCENE::L_Shop, iap ? QeE_UI_PART::L_Shop_IAP : QeE_UI_PART::L_Shop_Item);
}

void ApiErrorPresenter::ClosePassOfferPopup()
{
    NotWired("close the pass offer popup");
}

void ApiErrorPresenter::ShowAvatarRoomShortage(std::string text, std::string title, std::string buttonText,
                                               std::function<void()> ok, std::function<void()> cancel)
{
    QeUIL_SDRoomPopup* popup = QeUIPopupManager::Instance().p_sdRoom();
    // Without the popup neither callback is run, so the caller hears neither ok nor cancel. The
    // text is still intact for the log, since it is moved from further down.
    if (popup == nullptr)
    {
        QeLogger::LogError("[ApiErrorPresenter] no avatar room popup for \"" + text + "\"");
        return;
    }
    // The fields are filled by position, and the button text comes last here although it is the
    // third parameter. Several fields are strings, so a swap would compile and show the wrong
    // text.
    popup->SetData(std::any(QeUIL_SDRoomPopup::Data{std::move(text), std::move(title), std::move(ok),
                                                    std::move(cancel), std::move(buttonText)}));
}

void ApiErrorPresenter::StopBgm()
{
    QeSoundManager::Instance().StopBgm();
}

void ApiErrorPresenter::DestroyMatchSocket()
{
    // Destroys the scene object that owns the socket, not just the component. With no socket there
    // is nothing to do, so repeated calls are fine.
    if (Ingame_Socket* socket = QeNetworkManager::Instance().p_socket())
        engine::DestroyImmediate(socket->Owner());
}

void ApiErrorPresenter::RejoinStartedMatch(const std::string& socketName, const std::string& host,
                                           bool isChatRestricted)
{
    // The static rejoin call is given no socket, so one must have been created under this name
    // first. If that fails, the rejoin is not attempted; its own result is ignored.
    if (QeNetworkManager::Instance().CreateSocket(socketName) != nullptr)
        (void)Ingame_Socket::StartRejoinRoom(host, true, isChatRestricted);
}

void ApiErrorPresenter::JoinMatchedRoom(const std::string& socketName, int64_t userNum,
                                        const std::string& roomKey, const std::string& host,
                                        const std::string& seatKey)
{
    // Same order as in RejoinStartedMatch: no socket, no join.
    if (QeNetworkManager::Instance().CreateSocket(socketName) != nullptr)
        (void)Ingame_Socket::JoinMatchedRoom(true, userNum, roomKey, host, seatKey);
}

void ApiErrorPresenter::RefreshPromotions()
{
    QeProductManager::Instance().UpdatePromotions(nullptr);
}
