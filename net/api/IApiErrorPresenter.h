#pragma once

#include "core/QeE_GAMESCENE_TYPE.h"
#include "engine/reflect/Enum.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The kinds of box the handling shows and the answers it hears, under the message box's names
// and numbers; the presenter turns them into the box's own types.
VH_ENUM(ApiBoxKind, int32_t, OK = 0, OK_CANCEL = 2, YES_NO = 3, ERROR_OK = 6, ERROR_OK_CANCEL = 7)
VH_ENUM(ApiBoxAnswer, int32_t, OK = 0, CANCEL = 1, ERROR_OK = 2)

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
// shop. The app provides it (ApiErrorPresenter in app/, over all of those) and installs it at
// start-up; until then a null presenter logs each call as not carried out, shows nothing and
// answers that no scene is loaded and no screen is current. Main thread only.
class IApiErrorPresenter
{
public:
    virtual ~IApiErrorPresenter() = default;

    // The presenter the handling talks to from now on; null puts the null presenter back.
    static void Install(std::shared_ptr<IApiErrorPresenter> presenter);
    // The installed presenter, or the null one.
    [[nodiscard]] static IApiErrorPresenter& Current();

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
