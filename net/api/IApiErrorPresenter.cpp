/*
 * Routes what the error handling wants done on screen to the installed presenter, or to a null one
 * that logs the request and does nothing. The queries of the null presenter return fixed answers
 * without logging. Install replaces the slot and Current reads it on each call, so a change takes
 * effect with the next call.
 */
#include "net/api/IApiErrorPresenter.h"

#include "core/QeLogger.h"

namespace
{

// Answers until the app installs the real presenter: every call that would show or change
// something is logged as not carried out, so a missing wiring is never mistaken for a handled
// error.
class NullApiErrorPresenter final : public IApiErrorPresenter
{
public:
    // Only the message reaches the log. The box's handler is dropped without being called, so code
    // that continues in it gets no answer, unlike the null account's text box, which runs its
    // close callback.
    void ShowBox(ApiBox box) override { NotDone("box \"" + box.message + "\""); }
    void ShowLoading(double) override { NotDone("show the loading overlay"); }
    void HideLoading() override { NotDone("hide the loading overlay"); }
    bool IsSceneLoaded(QeE_GAMESCENE_TYPE) const override { return false; }
    // -1 is the interface's number for no known screen, so it cannot be taken for screen 0.
    int32_t CurrentScreen() const override { return -1; }
    void ChangeToStartScene() override { NotDone("change to the start scene"); }
    void RestartStartScreen() override { NotDone("restart the start screen"); }
    void StartScreenRejoin() override { NotDone("start screen rejoin"); }
    void QuitApplication() override { NotDone("quit the application"); }
    void QuitNow() override { NotDone("quit now"); }
    void OpenStorePage() override { NotDone("open the store page"); }
    void OpenCommunityPage() override { NotDone("open the community page"); }
    void OpenPartnerSupportForm() override { NotDone("open the partner support form"); }
    void OpenShop(ApiShopRoute) override { NotDone("open the shop"); }
    void ClosePassOfferPopup() override { NotDone("close the pass offer popup"); }
    // Neither callback is run; the popup's text is all that is logged.
    void ShowAvatarRoomShortage(std::string text, std::string, std::string, std::function<void()>,
                                std::function<void()>) override
    {
        NotDone("avatar room shortage popup \"" + text + "\"");
    }
    void StopBgm() override { NotDone("stop the background music"); }
    void DestroyMatchSocket() override { NotDone("destroy the match socket"); }
    // The log names the socket but leaves out the host.
    void RejoinStartedMatch(const std::string& socketName, const std::string&, bool) override
    {
        NotDone("rejoin through " + socketName);
    }
    void JoinMatchedRoom(const std::string& socketName, int64_t, const std::string&, const std::string&,
                         const std::string&) override
    {
        NotDone("join the matched room through " + socketName);
    }
    void RefreshPromotions() override { NotDone("refresh the promotions"); }

private:
    // Needs no state, hence static: each call writes its own entry, so two ShowLoading calls give
    // two.
    static void NotDone(const std::string& what)
    {
        QeLogger::LogError("[ApiErrorPresenter] no presenter installed: {0}", what);
    }
};

std::shared_ptr<IApiErrorPresenter>& Installed()
{
    static std::shared_ptr<IApiErrorPresenter> presenter;
    return presenter;
}

} // namespace

void IApiErrorPresenter::Install(std::shared_ptr<IApiErrorPresenter> presenter)
{
    // The former presenter is released here and destroyed if the slot was its last owner, so a
    // reference obtained earlier from Current may dangle.
    Installed() = std::move(presenter);
}

IApiErrorPresenter& IApiErrorPresenter::Current()
{
    static NullApiErrorPresenter none;
    const std::shared_ptr<IApiErrorPresenter>& presenter = Installed();
    return presenter ? *presenter : none;
}
