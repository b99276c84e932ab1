#pragma once

#include "net/api/IApiErrorPresenter.h"

// What the central API error handling shows and does, on the real objects: the screen manager's
// message box, loading overlay and screen changes (the shop in front of the lobby's background),
// the game manager's scene change, links and quit, the start screen's rejoin, the match socket and
// the sound manager's music. It reaches the screens, the lobby, the start-up and the match, so it
// is part of the client's composition; the app installs one at start-up
// (IApiErrorPresenter::Install). The calls whose owners are not built yet (the avatar room, the
// pass popups) log an error naming the call and do nothing, never pretending it was done. Main
// thread only.
class ApiErrorPresenter final : public IApiErrorPresenter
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
};
