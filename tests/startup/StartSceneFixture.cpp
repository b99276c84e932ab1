/*
 * Builds a fresh start-scene world for each test and runs the start-up sequence in it with steps
 * whose work the test can script. SetUp clears process-wide state, registers resources, components
 * and scenes, and points the API at the test server. Loading a scene then calls BuildScene, which
 * swaps shipped step objects for ScriptedStep ones according to the fixture's name lists. Those
 * lists are read while the scene is built, so a test must fill them before EnterStartScene. The
 * steps report through the shared StepJournal.
 */
#include "StartSceneFixture.h"

#include "core/QeGlobalObject.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/net/HttpTransport.h"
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
#include "services/QeGameManager.h"
#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"
#include "startup/steps/LoadingStepComponents.h"
#include "startup/steps/LoginComponents.h"
#include "startup/steps/ResourceDownComponents.h"
#include "startup/steps/StartComponents.h"
#include "startup/transfer/TransferComponents.h"
#include "support/ApiOnTestServer.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeScreenComponents.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/WidgetComponents.h"

#include <algorithm>
#include <string_view>

void ScriptedStep::_Excute()
{
    // Read before SetStateUI below overwrites the label, so the journal shows the text that the
    // runner left for this step.
    const std::string state =
        p_scene()->Owner()->FindDescendant("State_Label")->GetComponent<engine::ui::UILabel>()->Text();
    // The space before "state=" matters: the tests cut an entry at its first space to get the bare
    // step name.
    StepJournal().push_back(Name() + (state.empty() ? "" : " state=" + state));
    // This has to be worked out before `previous` is replaced on the next line, or the step would
    // be asking about itself.
    previousWasActive = previous && previous->Owner()->ActiveSelf();
    previous = engine::Ref<ScriptedStep>(this);
    SetStateUI("running " + Name());
    // A lookup with find adds nothing for an unscripted name; operator[] would insert an empty
    // std::function, and calling that throws. A step with a script ends only if the script calls
    // End, so an empty lambda holds the sequence on that step.
    auto found = Scripts().find(Name());
    if (found != Scripts().end())
        found->second(*this);
    else
        (void)Invoke([this] { End(); }, 0.0);
}

void StartSceneFixture::SetUp()
{
    // Comes first because it also resets the resource manager, the bundle caches and the download
    // manager, which are set up further down.
    Forget();
    server().Reset();
    StepJournal().clear();
    // The scripts are static and outlive a test. Their lambdas often capture a test's locals by
    // reference, so none may be left for the next test to run.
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
    // SetUp runs many times in one process; the check keeps the name from being registered twice.
    if (!engine::ComponentFactory::Contains("ScriptedStep"))
        (void)engine::ComponentFactory::Register<ScriptedStep>("ScriptedStep");

    // Covers indices 0 to 6. The lambda copies the index, since the loop variable is gone when the
    // scene is built, and it holds this fixture's pointer, so each SetUp has to register the
    // scenes anew.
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

void StartSceneFixture::TearDown()
{
    EngineFixture::TearDown();
    Forget();
    // Installing null unhooks this test's presenter and session, which would otherwise still be in
    // place when the next test starts.
    IApiErrorPresenter::Install(nullptr);
    INetworkSession::Install(nullptr);
}

void StartSceneFixture::EnterStartScene()
{
    engine::SceneManager::LoadScene(0);
    Step();
    Step();
}

// The number 77 goes into both the identity and the user; the rejoin tests expect it again in what
// the match socket holds and sends. An empty nickname still counts as a call to Initialize, unlike
// a test that never signs in.
void StartSceneFixture::SignIn(const std::string& nickname)
{
    auto user = std::make_shared<Varnholt::Model::User>();
    user->userNum = 77;
    user->nickname = nickname;
    UserApi::UserIdentity identity;
    identity.userNum = 77;
    QePlayerInfo::Instance().Initialize(identity, user);
}

QeE_GAMESCENE_TYPE StartSceneFixture::ActiveScene()
{
    return static_cast<QeE_GAMESCENE_TYPE>(engine::SceneManager::ActiveSceneIndex());
}

// Callers give the path without its prefix: "/battle/running/request" is registered as
// "/api/battle/running/request". The definition is taken by value, so adding the path leaves the
// caller's object alone.
void StartSceneFixture::Envelope(const std::string& path, nlohmann::json definition)
{
    definition["path"] = "/api" + path;
    (void)server().Control("POST", "game/envelope", definition);
}

void StartSceneFixture::BuildScene(int index)
{
    // Scenes other than 0 hold just this object, which is enough for a test to see that a scene
    // change took place.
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
        // A name missing from the layout is skipped. The removal must be complete before the next
        // loop creates objects with the same names, because steps are looked up by name.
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
    // These carry a step's name but no step component, which lets a test reach the runner's
    // handling of such an object.
    for (const std::string& name : plainObjects)
        engine::SceneObject::Create(name)->SetParent(screen);
}

// Called at both ends of a test, so a test starts clean even when something that ran earlier in
// the process left singletons behind.
void StartSceneFixture::Forget()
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
    // A version check or sign-in step that ran asked the partner library of its test for the
    // login listener once; the next test's library must be asked again, or its report is dropped.
    QeAuthTokenAcquirer_Halvane_Handler::ResetStaticsForTests();
    engine::HttpTransport::ClosePooledConnections();
}
