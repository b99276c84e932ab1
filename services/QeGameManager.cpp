/*
 * Forwards scene work to QeSceneSwitcher and sends each outside link through OpenURL, which asks
 * the platform shell to open it. The link methods differ mainly in the address they pick;
 * GoToHalVaneCS builds one from the signed-in player. Both quit methods end in the shell's Quit.
 * Apart from the addresses, the object's own state is the mode status and the community flag.
 */
#include "services/QeGameManager.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/platform/Shell.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/ApiPath.h"
#include "services/KelvoCustomerSupport.h"


// Scenes outside the three tutorial cases, including scene types added later, give NONE until they
// get a case here.
QeE_StoryType QeGameSceneTypeExtension::GetStoryType(QeE_GAMESCENE_TYPE scene)
{
    switch (scene)
    {
    case QeE_GAMESCENE_TYPE::LobbyScene:
        return QeE_StoryType::LOBBY_TUTORIAL_STORY;
    case QeE_GAMESCENE_TYPE::Ingame:
        return QeE_StoryType::INGAME_TUTORIAL_STORY;
    case QeE_GAMESCENE_TYPE::PrologueTutorial:
        return QeE_StoryType::PROLOGUE_TUTORIAL_STORY;
    default:
        return QeE_StoryType::NONE;
    }
}

// The manager and the scene switcher are separate singletons, so both must be dropped; resetting
// the manager alone would leave the current scene and the listeners in place.
void QeGameManager::ResetInstanceForTests()
{
    QeSingleton<QeGameManager>::ResetInstanceForTests();
    QeSceneSwitcher::ResetInstanceForTests();
}

std::string QeGameManager::p_gameVersion() const
{
    return engine::Services::Device()->AppVersion();
}

bool QeGameManager::OpenURL(const std::string& url)
{
    if (engine::Services::Shell()->OpenUrl(url))
        return true;
    // The warning carries the shell's log form of the address, not the address itself, because
    // GoToHalVaneCS puts the player's number and nickname into the query.
    QeLogger::LogWarning("[QeGameManager] the address was not opened: " + engine::IShell::AddressForLog(url));
    return false;
}

void QeGameManager::GoToWebSupport()
{
    OpenURL(supportWeb);
}

void QeGameManager::GoToWebSupport(const std::string& nickName, const std::string& userNumber)
{
    // The language is read at each call, so a change of language takes effect with the next one.
    // The name and number are used only in the Chinese branch.
    if (LocalizationDB::language == SupportLanguage::ChineseSimplified)
        KelvoCustomerSupport::Instance()->OpenWebPage(nickName, userNumber);
    else
        OpenURL(supportWeb);
}

// The appended parts start with "&", so the base address must already contain its "?" and a first
// query value.
void QeGameManager::GoToHalVaneCS()
{
    const std::shared_ptr<Varnholt::Model::User>& user = QePlayerInfo::Instance().p_user();
    if (user == nullptr)
    {
        QeLogger::LogWarning("[QeGameManager.GoToHalVaneCS] no signed-in user");
        return;
    }
    // Each value is one encoded query value: a nickname cannot end the query or add a key.
    OpenURL(ApiConstants::getHalvaneUrl() + "&roleId=" + ApiPathArg::EncodeSegment(std::to_string(user->userNum)) +
            "&nickName=" + ApiPathArg::EncodeSegment(user->nickname) +
            "&gameVersion=" + ApiPathArg::EncodeSegment(p_gameVersion()));
}

void QeGameManager::GoToQQ(bool isSupportWebView)
{
    (void)isSupportWebView;
    OpenURL(cafeQQ);
}

void QeGameManager::GoToHalVane()
{
    OpenURL(cafeHalVane);
}

void QeGameManager::GoToHalVaneDiscord()
{
    OpenURL(HalVaneDiscord);
}

void QeGameManager::GoToCafe()
{
    OpenURL(cafeHalVane);
}

void QeGameManager::OpenStore()
{
    OpenURL(storeAndroid);
}

void QeGameManager::QuitApplication()
{
    AndroidQuit();
}

void QeGameManager::AndroidQuit()
{
    engine::Services::Shell()->Quit();
}

// The page is requested before the app quits, and the result of OpenURL is ignored: a refused
// address does not stop the quit.
void QeGameManager::GotoCummunityAndQuit()
{
    requestOpencommunity = true;
    OpenURL(cafeHalVane);
    QuitApplication();
}

// The scene change follows even when the page could not be opened.
void QeGameManager::GotoCummunityAndStartScene()
{
    OpenURL(cafeHalVane);
    ChangeScene(QeE_GAMESCENE_TYPE::StartScene);
}

void QeGameManager::OpenWebView(const std::string& url)
{
    OpenURL(url);
}
