#pragma once

#include "net/api/IApiErrorPresenter.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vhtest
{

// A presenter that carries out nothing and answers "nothing loaded, no screen": the base of test
// presenters, which override only what their test records or answers.
class QuietApiErrorPresenter : public IApiErrorPresenter
{
public:
    void ShowBox(ApiBox) override {}
    void ShowLoading(double) override {}
    void HideLoading() override {}
    bool IsSceneLoaded(QeE_GAMESCENE_TYPE) const override { return false; }
    int32_t CurrentScreen() const override { return -1; }
    void ChangeToStartScene() override {}
    void RestartStartScreen() override {}
    void StartScreenRejoin() override {}
    void QuitApplication() override {}
    void QuitNow() override {}
    void OpenStorePage() override {}
    void OpenCommunityPage() override {}
    void OpenPartnerSupportForm() override {}
    void OpenShop(ApiShopRoute) override {}
    void ClosePassOfferPopup() override {}
    void ShowAvatarRoomShortage(std::string, std::string, std::string, std::function<void()>,
                                std::function<void()>) override
    {
    }
    void StopBgm() override {}
    void DestroyMatchSocket() override {}
    void RejoinStartedMatch(const std::string&, const std::string&, bool) override {}
    void JoinMatchedRoom(const std::string&, int64_t, const std::string&, const std::string&,
                         const std::string&) override
    {
    }
    void RefreshPromotions() override {}
};

} // namespace vhtest
