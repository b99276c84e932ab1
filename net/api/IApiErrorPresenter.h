#pragma once

#include "core/QeE_GAMESCENE_TYPE.h"
#include "ui/screens/QeE_MESSAGE_BOX_TYPE.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The message box's kinds and answers, as the handling names them.
using ApiBoxKind = QeE_MESSAGE_BOX_TYPE;
using ApiBoxAnswer = QeE_MESSAGE_BOX_CONFIRM_TYPE;

// One box as the handling wants it shown: the texts are final (looked up already where the
// handling localises them). No title is the box form without one; button texts that are empty
// leave the box kind's own labels.
struct ApiBox
{
    std::string message;
    std::optional<std::string> title;
    ApiBoxKind kind = ApiBoxKind::ERROR_OK;
    std::string textOK;
    std::string textCancel;
    std::function<void(ApiBoxAnswer)> handler;
};

// Where the shop is opened after a currency shortage.
enum class ApiShopRoute
{
    IapThroughLobby,    // the lobby screen, its background, then the shop on its in-app page
    IapDirect,          // the shop on its in-app page, without the lobby
    ItemThroughLobby,   // the lobby screen, its background, then the shop on its item page
    ItemWithBackground, // the lobby background, then the shop on its item page
};

// Everything the central error handling and the endpoint requests do to screens, scenes and the match
// connection: the screens, overlays and scene changes of the UI, the start screen, the match socket and the
// shop. The default (ApiErrorPresenter) calls the screen manager's message box and loading
// overlay, the game manager's scene change, links and quit; the calls whose owners (the start
// screen, the match socket, the lobby overlay, the shop's product manager, the avatar room and
// the pass popups) install their own presenter or are not built yet log an error naming the call
// and do nothing, never pretending it was done. Main thread only.
class IApiErrorPresenter
{
public:
    virtual ~IApiErrorPresenter() = default;

    // Queued behind a box already open.
    virtual void ShowBox(ApiBox box) = 0;
    // The input-blocking loading overlay, closing by itself after closeTime seconds (0: never).
    virtual void ShowLoading(double closeTime) = 0;
    virtual void HideLoading() = 0;
    [[nodiscard]] virtual bool IsSceneLoaded(QeE_GAMESCENE_TYPE scene) const = 0;
    // The current screen's QeE_UI_SCENE number; -1 when none is known.
    [[nodiscard]] virtual int32_t CurrentScreen() const = 0;
    // The game manager's change to the start scene (nothing when it is loaded already).
    virtual void ChangeToStartScene() = 0;
    // The start screen's flow from its first step (the start scene is loaded).
    virtual void RestartStartScreen() = 0;
    // The start screen's rejoin of the running match.
    virtual void StartScreenRejoin() = 0;
    // The game manager's quit (platform quit included), and the engine's quit alone.
    virtual void QuitApplication() = 0;
    virtual void QuitNow() = 0;
    virtual void OpenStorePage() = 0;
    virtual void OpenCommunityPage() = 0;
    virtual void OpenPartnerSupportForm() = 0;
    virtual void OpenShop(ApiShopRoute route) = 0;
    // The premium-pass offer popup, closed when it is open and active.
    virtual void ClosePassOfferPopup() = 0;
    // The avatar room's own shortage popup.
    virtual void ShowAvatarRoomShortage(std::string text, std::string title, std::string buttonText,
                                        std::function<void()> ok, std::function<void()> cancel) = 0;
    virtual void StopBgm() = 0;
    // Destroys the match socket at once when one exists.
    virtual void DestroyMatchSocket() = 0;
    // A new match socket with that name, rejoining a started match or joining a matched room.
    virtual void RejoinStartedMatch(const std::string& socketName, const std::string& host,
                                    bool isChatRestricted) = 0;
    virtual void JoinMatchedRoom(const std::string& socketName, int64_t userNum, const std::string& roomKey,
                                 const std::string& host, const std::string& battleSeatKey) = 0;
    virtual void RefreshPromotions() = 0;
};

// The default presenter over the real screen manager and game manager (see above).
class ApiErrorPresenter : public IApiErrorPresenter
{
public:
    void ShowBox(ApiBox box) override;
    void ShowLoading(double closeTime) override;
    void HideLoading() override;
    bool IsSceneLoaded(QeE_GAMESCENE_TYPE scene) const override;
    int32_t CurrentScreen() const override;
    void ChangeToStartScene() override;
    void RestartStartScreen() override;
    void StartScreenRejoin() override;
    void QuitApplication() override;
    void QuitNow() override;
    void OpenStorePage() override;
    void OpenCommunityPage() override;
    void OpenPartnerSupportForm() override;
    void OpenShop(ApiShopRoute route) override;
    void ClosePassOfferPopup() override;
    void ShowAvatarRoomShortage(std::string text, std::string title, std::string buttonText,
                                std::function<void()> ok, std::function<void()> cancel) override;
    void StopBgm() override;
    void DestroyMatchSocket() override;
    void RejoinStartedMatch(const std::string& socketName, const std::string& host,
                            bool isChatRestricted) override;
    void JoinMatchedRoom(const std::string& socketName, int64_t userNum, const std::string& roomKey,
                         const std::string& host, const std::string& battleSeatKey) override;
    void RefreshPromotions() override;

    // The installed presenter (the default until one is installed); null restores the default.
    static void Install(std::shared_ptr<IApiErrorPresenter> presenter);
    [[nodiscard]] static IApiErrorPresenter& Current();
};
