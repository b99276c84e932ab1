/*
 * Holds the shared presenter and supplies a default that has no interface to show. Most calls on
 * the default only log that they are not wired, so error handling can run before a real presenter
 * is installed. A few do answer or act: the scene query, the current screen and the two quit
 * calls. Install replaces the shared instance, and Current creates the default on demand.
 */
#include "core/QeLogger.h"
#include "engine/platform/Services.h"
#include "engine/platform/Shell.h"
#include "engine/runtime/SceneManager.h"
#include "net/api/IApiErrorPresenter.h"

namespace
{
// A function-local static is built on first use, so callers do not depend on the initialisation
// order of other units.
std::shared_ptr<IApiErrorPresenter>& Installed()
{
    static std::shared_ptr<IApiErrorPresenter> presenter;
    return presenter;
}

void NotWired(std::string_view what)
{
    QeLogger::LogError("[ApiErrorPresenter] not wired: {0}", what);
}
} // namespace

// Releases the previous presenter, so references obtained from Current earlier must not be kept
// across this call. Installing null makes the next Current create the default again.
void ApiErrorPresenter::Install(std::shared_ptr<IApiErrorPresenter> presenter)
{
    Installed() = std::move(presenter);
}

IApiErrorPresenter& ApiErrorPresenter::Current()
{
    if (!Installed())
        Installed() = std::make_shared<ApiErrorPresenter>();
    return *Installed();
}

// The handler is dropped without being run, so no follow-up action happens.
void ApiErrorPresenter::ShowBox(ApiBox box)
{
    NotWired("message box \"" + box.message + "\" / \"" + box.title.value_or("") + "\"");
}
void ApiErrorPresenter::ShowLoading(double)
{
    NotWired("show loading");
}
void ApiErrorPresenter::HideLoading()
{
    NotWired("hide loading");
}
bool ApiErrorPresenter::IsSceneLoaded(QeE_GAMESCENE_TYPE scene) const
{
    // Compares numbers, so the enumeration's values must match the scene indices.
    return engine::SceneManager::ActiveSceneIndex() == static_cast<int>(scene);
}
int32_t ApiErrorPresenter::CurrentScreen() const
{
    // Matches none of the screen numbers the error handlers test for, so they take their general
    // branches.
    return -1;
}
void ApiErrorPresenter::ChangeToStartScene()
{
    NotWired("change to the start scene");
}
void ApiErrorPresenter::RestartStartScreen()
{
    NotWired("restart the start screen");
}
void ApiErrorPresenter::StartScreenRejoin()
{
    NotWired("start screen rejoin");
}
void ApiErrorPresenter::QuitApplication()
{
    engine::Services::Shell()->Quit();
}
void ApiErrorPresenter::QuitNow()
{
    engine::Services::Shell()->Quit();
}
void ApiErrorPresenter::OpenStorePage()
{
    NotWired("open the store page");
}
void ApiErrorPresenter::OpenCommunityPage()
{
    NotWired("open the community page");
}
void ApiErrorPresenter::OpenPartnerSupportForm()
{
    NotWired("open the partner support form");
}
void ApiErrorPresenter::OpenShop(ApiShopRoute)
{
    NotWired("open the shop");
}
void ApiErrorPresenter::ClosePassOfferPopup()
{
    NotWired("close the pass offer popup");
}
void ApiErrorPresenter::ShowAvatarRoomShortage(std::string text, std::string, std::string,
                                               std::function<void()>, std::function<void()>)
{
    // Neither callback is invoked.
    NotWired("avatar room shortage popup \"" + text + "\"");
}
void ApiErrorPresenter::StopBgm()
{
    NotWired("stop the background music");
}
void ApiErrorPresenter::DestroyMatchSocket()
{
    NotWired("destroy the match socket");
}
void ApiErrorPresenter::RejoinStartedMatch(const std::string& socketName, const std::string&, bool)
{
    NotWired("rejoin through " + socketName);
}
void ApiErrorPresenter::JoinMatchedRoom(const std::string& socketName, int64_t, const std::string&,
                                        const std::string&, const std::string&)
{
    NotWired("join the matched room through " + socketName);
}
void ApiErrorPresenter::RefreshPromotions()
{
    NotWired("refresh the promotions");
}
