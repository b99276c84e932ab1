#pragma once

#include "app/ApiErrorPresenter.h"
#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeGameManager.h"
#include "core/QeGlobalObject.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILabel.h"
#include "lobby/matchmaking/NetworkSessionSeam.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "match/Ingame.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/INetworkSession.h"
#include "net/http/HttpRequestFactory.h"
#include "resources/IBundleCache.h"
#include "resources/QeDownloadManager.h"
#include "resources/QeResourceManager.h"
#include "resources/VersionedBundleCache.h"
#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"
#include "startup/steps/LoadingStepComponents.h"
#include "startup/steps/LoginComponents.h"
#include "startup/steps/QeUIS_StartSceneUI.h"
#include "startup/steps/QeUIS_StepBase.h"
#include "startup/steps/ResourceDownComponents.h"
#include "startup/steps/StartComponents.h"
#include "startup/transfer/TransferComponents.h"
#include "support/ApiOnTestServer.h"
#include "support/Pump.h"
#include "support/ServerFixture.h"
#include "support/TempFolder.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeScreenComponents.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/WidgetComponents.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

// What the scripted steps saw, in order.
inline std::vector<std::string>& StepJournal()
{
    static std::vector<std::string> journal;
    return journal;
}

// A step whose work the test scripts by the step object's name; by default it ends in the next
// frame. It notes the state label it found and whether the step before it was still active.
class ScriptedStep : public QeUIS_StepBase
{
public:
    using Script = std::function<void(ScriptedStep&)>;
    static std::map<std::string, Script>& Scripts()
    {
        static std::map<std::string, Script> scripts;
        return scripts;
    }
    static inline engine::Ref<ScriptedStep> previous;
    static inline bool previousWasActive = false;
    bool consumeBack = false;

    void _Excute() override
    {
        const std::string state =
            p_scene()->Owner()->FindDescendant("State_Label")->GetComponent<engine::ui::UILabel>()->Text();
        StepJournal().push_back(Name() + (state.empty() ? "" : " state=" + state));
        previousWasActive = previous && previous->Owner()->ActiveSelf();
        previous = engine::Ref<ScriptedStep>(this);
        SetStateUI("running " + Name());
        auto found = Scripts().find(Name());
        if (found != Scripts().end())
            found->second(*this);
        else
            (void)Invoke([this] { End(); }, 0.0);
    }
    bool _OnBack() override
    {
        StepJournal().push_back(Name() + "._OnBack");
        return consumeBack;
    }
};

// A world with the start scene as the app builds it (the shipped layout and built-in resources),
// the scripted steps added to its screen, empty other scenes, fake services, the real error
// presenter, the match-making session and an API base on the test server.
class StartSceneFixture : public vhtest::ServerFixture
{
protected:
    void SetUp() override
    {
        Forget();
        server().Reset();
        StepJournal().clear();
        ScriptedStep::Scripts().clear();
        ScriptedStep::previous = engine::Ref<ScriptedStep>();

        QeResourceManager::Instance().Init();
        // As the app does: the built-in resources also answer by file name (the layout's includes).
        auto builtIns =
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets");
        QeResourceManager::Instance().AddBundle(builtIns);
        QeResourceManager::Instance().SetBuiltInResources(builtIns);
        engine::ui::RegisterUIComponents();
        engine::RegisterAnimComponents();
        RegisterScreenComponents();
        RegisterOverlayComponents();
        RegisterWidgetComponents();
        RegisterStartComponents();
        RegisterLoginComponents();
        RegisterLoadingStepComponents();
        RegisterResourceDownComponents();
        RegisterVersionCheckComponents();
        if (!engine::ComponentFactory::Contains("ScriptedStep"))
            (void)engine::ComponentFactory::Register<ScriptedStep>("ScriptedStep");

        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index),
                                                      [this, index] { BuildScene(index); });

        IApiErrorPresenter::Install(presenter);
        InstallNetworkSessionSeam();
        vhtest::UseApiOn(server());
        // The shipped bundle step's world, as scripts/run gives it: the build's content-server
        // folder, a bundle cache of this test, and the download queue on that content server.
        (void)server().Control("POST", "cdn", {{"dir", std::string(VH_BINARY_DIR) + "/content-server"}});
        BundleCaches::Install(std::make_shared<VersionedBundleCache>(bundleCacheFolder / "BundleCache"));
        QeDownloadManager::Create()->SetCDNPath(server().baseUrl() + "/cdn");
        // What the test server's "/init" sets by default, so that the bundle step asks nothing.
        QePlayerInfo::Instance().IsHideContents = true;
        QePlayerInfo::Instance().IsHideUnpack = true;
    }

    void TearDown() override
    {
        EngineFixture::TearDown();
        Forget();
        IApiErrorPresenter::Install(nullptr);
        INetworkSession::Install(nullptr);
    }

    // Loads the start scene and runs frames until its screen has started (its first step runs).
    void EnterStartScene()
    {
        engine::SceneManager::LoadScene(0);
        Step();
        Step();
    }

    // A player who signed in, with or without a nickname.
    static void SignIn(const std::string& nickname)
    {
        auto user = std::make_shared<Varnholt::Model::User>();
        user->userNum = 77;
        user->nickname = nickname;
        UserApi::UserIdentity identity;
        identity.userNum = 77;
        QePlayerInfo::Instance().Initialize(identity, user);
    }

    static QeUIManager& UI() { return QeUIManager::Instance(); }
    static QeUIS_StartSceneUI* Screen() { return dynamic_cast<QeUIS_StartSceneUI*>(UI().p_startUI()); }
    static QeE_GAMESCENE_TYPE ActiveScene()
    {
        return static_cast<QeE_GAMESCENE_TYPE>(engine::SceneManager::ActiveSceneIndex());
    }

    // Registers an envelope answer on the test server.
    static void Envelope(const std::string& path, nlohmann::json definition)
    {
        definition["path"] = "/api" + path;
        (void)server().Control("POST", "game/envelope", definition);
    }

    // Runs frames without moving the clock until the condition holds (at most ten real seconds).
    bool PumpUntil(const std::function<bool()>& condition)
    {
        return vhtest::PumpUntil(condition, [this] { Step(0.0); });
    }

    // The step objects put under the start screen, in this order (the layout's own order).
    std::vector<std::string> layoutSteps{QeUIS_StartSceneUI::kFreshSteps.begin(),
                                         QeUIS_StartSceneUI::kFreshSteps.end()};
    // Shipped step objects kept as the layout has them (the steps under test); name none of these
    // in layoutSteps.
    std::vector<std::string> shippedSteps;
    // Objects put under the start screen without a step component.
    std::vector<std::string> plainObjects;

    engine::ScopedFakeServices services{7};
    vh_test::TempFolder bundleCacheFolder;
    std::shared_ptr<ApiErrorPresenter> presenter = std::make_shared<ApiErrorPresenter>();

private:
    void BuildScene(int index)
    {
        engine::SceneObject::Create("QeGlobalObject")->AddComponent<QeGlobalObject>();
        if (index != 0)
            return;
        BuildStartScene();
        engine::SceneObject* root = engine::FindActiveObject("UI_Root");
        engine::SceneObject* screen = root != nullptr ? root->FindDescendant("UIS_StartSceneUI") : nullptr;
        if (screen == nullptr)
            return;
        // The shipped step objects leave, but for those the test runs for real: the screen then
        // holds exactly the scripted steps.
        for (std::string_view name : QeUIS_StartSceneUI::kFreshSteps)
        {
            engine::SceneObject* shipped = screen->FindDescendant(name);
            if (shipped != nullptr &&
                std::find(shippedSteps.begin(), shippedSteps.end(), name) == shippedSteps.end())
                engine::DestroyImmediate(shipped);
        }
        for (const std::string& name : layoutSteps)
        {
            engine::SceneObject* step = engine::SceneObject::Create(name);
            step->SetParent(screen);
            step->AddComponent<ScriptedStep>();
        }
        for (const std::string& name : plainObjects)
            engine::SceneObject::Create(name)->SetParent(screen);
    }

    static void Forget()
    {
        QeUIManager::ResetInstanceForTests();
        QeUIPopupManager::ResetInstanceForTests();
        QeGameManager::ResetInstanceForTests();
        QeTutorialManager::ResetForTests();
        QeNetworkManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeResourceManager::ResetInstanceForTests();
        LocalizationDB::ResetForTests();
        Ingame::Destroy();
        BundleCaches::Reset();
        QeDownloadManager::ResetForTests();
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        QeAuthTokenAcquirer_Halvane_Handler::p_authProvider = AuthProvider::NONE;
        engine::HttpTransport::ClosePooledConnections();
    }
};
