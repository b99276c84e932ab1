#include "core/QeGameManager.h"

#include "core/KelvoCustomerSupport.h"
#include "core/QeGlobalObject.h"
#include "core/QeLogger.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/platform/Shell.h"
#include "engine/runtime/Routine.h"
#include "data/text/LocalizationDB.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/ApiPath.h"

#include <algorithm>

namespace
{
int IndexOf(QeE_GAMESCENE_TYPE scene)
{
    return engine::Enum<QeE_GAMESCENE_TYPE>::ToUnderlying(scene);
}

constexpr float kDoorDelaySeconds = 1.0f;

// Records the change once the target is the active scene; one routine per request.
engine::Routine GameScnenLoadComplete(QeE_GAMESCENE_TYPE target)
{
    while (engine::SceneManager::ActiveSceneIndex() != IndexOf(target))
        co_await engine::NextFrame{};
    QeGameManager& manager = QeGameManager::Instance();
    manager.p_prevGameScene(manager.p_currnetGameScene());
    manager.p_currnetGameScene(target);
}
} // namespace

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

bool QeGameManager::IsBattleSecne(QeE_GAMESCENE_TYPE scene)
{
    return scene == QeE_GAMESCENE_TYPE::Ingame || scene == QeE_GAMESCENE_TYPE::Observer ||
           scene == QeE_GAMESCENE_TYPE::Story || scene == QeE_GAMESCENE_TYPE::PrologueTutorial;
}

bool QeGameManager::IsLoadedScene(QeE_GAMESCENE_TYPE sceneName) const
{
    return engine::SceneManager::ActiveSceneIndex() == IndexOf(sceneName);
}

bool QeGameManager::BeginChange(QeE_GAMESCENE_TYPE target, bool async)
{
    if (IsLoadedScene(target))
    {
        if (_currnetGameScene == QeE_GAMESCENE_TYPE::StartScene && _startUpRestart)
            _startUpRestart();
        return true;
    }
    if (IsBattleSecne(target) && _doorPlayer)
    {
        const bool played = _doorPlayer(kDoorDelaySeconds,
                                        [target, async]
                                        {
                                            QeGameManager& manager = QeGameManager::Instance();
                                            manager.Execute(target);
                                            if (async)
                                                (void)engine::SceneManager::LoadSceneAsync(IndexOf(target));
                                            else
                                                engine::SceneManager::LoadScene(IndexOf(target));
                                        });
        if (played)
        {
            StartLoadComplete(target);
            return true;
        }
    }
    return false;
}

void QeGameManager::ChangeScene(QeE_GAMESCENE_TYPE eGameSceneType)
{
    if (BeginChange(eGameSceneType, false))
        return;
    Execute(eGameSceneType);
    engine::SceneManager::LoadScene(IndexOf(eGameSceneType));
    StartLoadComplete(eGameSceneType);
}

std::shared_ptr<engine::SceneLoadOperation> QeGameManager::ChangeSceneAsync(QeE_GAMESCENE_TYPE eGameSceneType)
{
    if (BeginChange(eGameSceneType, true))
        return nullptr;
    Execute(eGameSceneType);
    auto operation = engine::SceneManager::LoadSceneAsync(IndexOf(eGameSceneType));
    StartLoadComplete(eGameSceneType);
    return operation;
}

void QeGameManager::StartLoadComplete(QeE_GAMESCENE_TYPE target)
{
    QeGlobalObject* host = QeGlobalObject::Instance();
    if (host == nullptr)
    {
        QeLogger::LogError("[QeGameManager] no global object: the change to " +
                           std::string(engine::Enum<QeE_GAMESCENE_TYPE>::Name(target)) + " is not recorded");
        return;
    }
    host->StartRoutine(GameScnenLoadComplete(target));
}

engine::Subscription QeGameManager::AddTeardownListener(int order, TeardownListener listener)
{
    if (!listener)
        return {};
    const uint64_t id = _nextListenerId++;
    auto& list = *_listeners;
    auto position = std::upper_bound(list.begin(), list.end(), order,
                                     [](int value, const Listener& entry) { return value < entry.order; });
    list.insert(position, Listener{order, id, std::move(listener)});
    std::weak_ptr<std::vector<Listener>> weak = _listeners;
    return engine::Subscription(
        [weak, id]
        {
            if (auto listeners = weak.lock())
                std::erase_if(*listeners, [id](const Listener& entry) { return entry.id == id; });
        });
}

void QeGameManager::Execute(QeE_GAMESCENE_TYPE eGameSceneType)
{
    const bool battle = IsBattleSecne(eGameSceneType);
    // A listener may register or drop listeners; run a copy.
    const std::vector<Listener> snapshot = *_listeners;
    for (const Listener& entry : snapshot)
        entry.listener(eGameSceneType, battle);
    // Unused assets need no explicit unload: the asset store holds nothing that no one uses.
}

std::string QeGameManager::p_gameVersion() const
{
    return engine::Services::Device()->AppVersion();
}

void QeGameManager::OpenURL(const std::string& url)
{
    if (!engine::Services::Shell()->OpenUrl(url))
        QeLogger::LogWarning("[QeGameManager] the address was not opened: " +
                             engine::IShell::AddressForLog(url));
}

void QeGameManager::GoToWebSupport()
{
    OpenURL(supportWeb);
}

void QeGameManager::GoToWebSupport(const std::string& nickName, const std::string& userNumber)
{
    if (LocalizationDB::language == SupportLanguage::ChineseSimplified)
        KelvoCustomerSupport::Instance()->OpenWebPage(nickName, userNumber);
    else
        OpenURL(supportWeb);
}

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

void QeGameManager::GotoCummunityAndQuit()
{
    requestOpencommunity = true;
    OpenURL(cafeHalVane);
    QuitApplication();
}

void QeGameManager::GotoCummunityAndStartScene()
{
    OpenURL(cafeHalVane);
    ChangeScene(QeE_GAMESCENE_TYPE::StartScene);
}

void QeGameManager::OpenWebView(const std::string& url)
{
    OpenURL(url);
}
