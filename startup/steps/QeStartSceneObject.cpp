#include "startup/steps/QeStartSceneObject.h"

#include "core/QeLogger.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/platform/SignInServices.h"
#include "engine/runtime/Time.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "resources/QeDownloadManager.h"
#include "resources/QeResourceManager.h"
#include "services/QeGameManager.h"
#include "services/QePluginLogManager.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/screens/QeUIManager.h"

void QeStartSceneObject::Awake()
{
    if (QeNetworkManager::Instance().isSigninSession)
        return;

    // A headless desktop has no screen to turn and no cursor to confine; what it has of the
    // phone's settings is the frame rate, background running and the sleep timer.
    engine::Time::SetTargetFrameRate(60);
    if (auto device = engine::Services::Device())
    {
        device->SetRunInBackground(true);
        device->SetSleepTimeout(engine::IDevice::kNeverSleep);
    }

    QeUIManager::Instance().Initialize();
    // The app's boot makes the resource manager (with its built-in resources) and the download
    // queue before the first scene loads; making them again here would drop what it registered.
    QeResourceManager& resources = QeResourceManager::Instance();
    if (!resources.IsInitialized())
        resources.Init();
    if (!QeDownloadManager::Instance())
        (void)QeDownloadManager::Create();
    QeTutorialManager& tutorial = QeTutorialManager::Instance();
    tutorial.Initialize();
    tutorial.p_TutorialCode(QeE_TUTORIAL_CODE::None);

    QePluginLogManager::Instance().TrackEvent(QePluginLogManager::QeE_EVENT_LOG_TYPE::Launch);

    std::shared_ptr<engine::ISocialSignIn> social = engine::SignInServices::SocialSignIn();
    if (social == nullptr)
        return;
    if (social->IsInitialized())
    {
        social->ActivateApp();
        return;
    }
    // Held weakly: a library replaced before it completes is not called back into.
    const std::weak_ptr<engine::ISocialSignIn> weak = social;
    social->Init(
        [weak]
        {
            std::shared_ptr<engine::ISocialSignIn> library = weak.lock();
            if (library != nullptr && library->IsInitialized())
                library->ActivateApp();
            else
                QeLogger::Log("[QeStartSceneObject] the social sign-in library did not initialise");
        });
}

void QeStartSceneObject::OnApplicationQuit()
{
    QeGameManager& game = QeGameManager::Instance();
    QeLogger::Log("[QeStartSceneObject] requestOpencommunity {0}",
                  game.requestOpencommunity ? "true" : "false");
    if (game.requestOpencommunity)
        game.GoToCafe();
}
