#include "startup/steps/QeStartSceneObject.h"

#include "core/QeGameManager.h"
#include "core/QeLogger.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/runtime/Time.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "resources/QeDownloadManager.h"
#include "resources/QeResourceManager.h"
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
}

void QeStartSceneObject::OnApplicationQuit()
{
    QeGameManager& game = QeGameManager::Instance();
    QeLogger::Log("[QeStartSceneObject] requestOpencommunity {0}",
                  game.requestOpencommunity ? "true" : "false");
    if (game.requestOpencommunity)
        game.GoToCafe();
}
