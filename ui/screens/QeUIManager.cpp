/*
 * Loads the game's screens and overlays by asset name and keeps track of which screen and part are
 * current. Screens hang under the UI_Root template and overlays under UI_Global, which outlives
 * scene loads; each group has its own map keyed by the integer value of QeE_UI_SCENE.
 * CreateSceneUI has to run in the newly active scene first, because it prepares both roots and the
 * screen keys. ChangeScene then hides the old screen, tells the overlays, and loads the target if
 * needed. OnBack offers the back key to each layer in turn and ends in MovePrevScene. Optional
 * hooks supply game rules, and an unset hook means a default.
 */
#include "ui/screens/QeUIManager.h"

#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/QeSceneSwitcher.h"
#include "data/text/LocalizationDB.h"
#include "engine/camera/Camera.h"
#include "engine/platform/Device.h"
#include "engine/platform/InputState.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Services.h"
#include "engine/platform/Shell.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIGlobal.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/screens/QeUIScene.h"
#include "ui/widgets/QeUIUtill.h"

#include <cmath>

namespace
{
// Width divided by height; a screen below this ratio counts as a pad in SetScreenCamera.
constexpr float kPadAspectLimit = 1.4f;

int SceneIndex(QeE_GAMESCENE_TYPE scene)
{
    return engine::Enum<QeE_GAMESCENE_TYPE>::ToUnderlying(scene);
}

// Both bounds are exclusive: the start and end values only mark the range and are not screens
// themselves.
bool IsLobbyScreen(int type)
{
    return type > ToInt(QeE_UI_SCENE::L_StartCount) && type < ToInt(QeE_UI_SCENE::L_EndCount);
}

// The overlays made afresh on entering the start or the lobby scene.
const std::vector<QeE_UI_SCENE>& OverlaysMadeAfresh()
{
    static const std::vector<QeE_UI_SCENE> types = {QeE_UI_SCENE::G_MessageBox,
                                                    QeE_UI_SCENE::G_MessageBox_Input,
                                                    QeE_UI_SCENE::G_MessageBox_Input_Purchase,
                                                    QeE_UI_SCENE::G_Loading,
                                                    QeE_UI_SCENE::G_FadeInOut,
                                                    QeE_UI_SCENE::G_Door,
                                                    QeE_UI_SCENE::G_TooltipBox,
                                                    QeE_UI_SCENE::G_LobbyGlobalUI};
    return types;
}

// Every anchor at or below `root` that is enabled on an active object places its object again.
// A template that is active when made wakes before it is parented, so its anchors were applied
// against the wrong space.
void ReapplyAnchors(engine::SceneObject* root)
{
    for (engine::ui::UIAnchor* anchor : root->GetComponentsInChildren<engine::ui::UIAnchor>(false))
    {
        if (anchor->Enabled())
            anchor->Apply();
    }
}
} // namespace

// The table holds asset names only, with empty factories, so LoadUI takes the QeUIScene component
// found on the made object. B_Battle has no entry here and cannot load until RegisterSceneUI adds
// one.
QeUIManager::QeUIManager() : UI_SCREEN_WIDTH(1280.0f), UI_SCREEN_HEIGHT(720.0f)
{
    const std::pair<QeE_UI_SCENE, const char*> assets[] = {
        {QeE_UI_SCENE::G_MessageBox, "UIG_MessageBox"},
        {QeE_UI_SCENE::G_MessageBox_Input, "UIG_MessageBox_Input"},
        {QeE_UI_SCENE::G_MessageBox_Input_Purchase, "UIG_MessageBox_Input_Purchase"},
        {QeE_UI_SCENE::G_TooltipBox, "UIG_TooltipBox"},
        {QeE_UI_SCENE::G_Loading, "UIG_Loading"},
        {QeE_UI_SCENE::G_FadeInOut, "UIG_FadeInOut"},
        {QeE_UI_SCENE::G_Door, "UIG_Door"},
        {QeE_UI_SCENE::G_LobbyGlobalUI, "UIL_LobbyGlobalUI"},
        {QeE_UI_SCENE::S_StartSceneUI, "UIS_StartSceneUI"},
        {QeE_UI_SCENE::L_Lobby, "UIL_Lobby"},
        {QeE_UI_SCENE::L_Character, "UIL_Character"},
        {QeE_UI_SCENE::L_Character_Detail, "UIL_CharacterDetail"},
        {QeE_UI_SCENE::L_Collection, "UIL_Collection"},
        {QeE_UI_SCENE::L_Community, "UIL_Community"},
        {QeE_UI_SCENE::L_Experiment, "UIL_Experiment"},
        {QeE_UI_SCENE::L_Experiment_Perk_Edit, "UIL_Experiment_Perk_Edit"},
        {QeE_UI_SCENE::L_Shop, "UIL_Shop"},
        {QeE_UI_SCENE::L_Technology, "UIL_Technology"},
        {QeE_UI_SCENE::L_TechnologyGacha, "UIL_TechnologyGacha"},
        {QeE_UI_SCENE::L_TechnologyGorrinPoint, "UIL_TechnologyGorrinPoint"},
        {QeE_UI_SCENE::L_TrainingRoom, "UIL_TrainingRoom"},
        {QeE_UI_SCENE::L_Dictionary, "UIL_Dictionary"},
        {QeE_UI_SCENE::L_Profile, "UIL_Profile"},
        {QeE_UI_SCENE::L_GameReady, "UIL_GameReady"},
        {QeE_UI_SCENE::L_GameWaiting, "UIL_GameWaiting"},
        {QeE_UI_SCENE::L_ResearchRoom, "UIL_ResearchRoom"},
        {QeE_UI_SCENE::L_SDRoom, "UIL_SDRoom"},
        {QeE_UI_SCENE::L_IlvennePass_Archive, "UIL_IlvennePass_Archives"},
        {QeE_UI_SCENE::L_IlvennePass_Detail, "UIL_IlvennePass"},
        {QeE_UI_SCENE::L_Tournament, "UIL_Tournament"},
        {QeE_UI_SCENE::L_TournamentRank, "UIL_TournamentRank"},
        {QeE_UI_SCENE::L_TournamentShop, "UIL_TournamentShop"},
        {QeE_UI_SCENE::L_Quest, "UIL_Quest"},
        {QeE_UI_SCENE::L_Ranking, "UIL_Ranking"},
        {QeE_UI_SCENE::L_MockTest, "UIL_MockTest"},
        {QeE_UI_SCENE::L_MailBox, "UIL_MailBox"},
        {QeE_UI_SCENE::L_VHLive, "UIL_VHLive"},
        {QeE_UI_SCENE::L_SkinCollection, "UIL_SkinCollection"},
    };
    for (const auto& [type, asset] : assets)
        _sceneUITable[ToInt(type)] = SceneUIEntry{asset, {}};
}

// ---- Life and roots ----

void QeUIManager::Initialize()
{
    SetScreenCamera();
    SetUIScreenSize();
}

void QeUIManager::Update()
{
    // Reacts to the release of the key, so holding it down goes back only once.
    if (engine::Services::Input()->GetKeyUp(engine::KeyCode::Escape))
        OnBack();

    auto device = engine::Services::Device();
    const int width = device->ScreenWidth();
    const int height = device->ScreenHeight();
    // The size is polled, so a rotation or window resize is picked up on the next frame and the
    // pad flag, root camera and UI size are worked out again.
    if (width != _screenOrgWidth || height != _screenOrgHeight)
    {
        _screenOrgWidth = width;
        _screenOrgHeight = height;
        SetScreenCamera();
        SetUIScreenSize();
    }
}

bool QeUIManager::IsActiveScene(int index) const
{
    return engine::SceneManager::ActiveSceneIndex() == index;
}

void QeUIManager::CreateSceneUI()
{
    CreateGlobalUI();
    // Only the references are dropped here; the screen objects themselves are not destroyed by
    // this call.
    _sceneUIDic.clear();
    if (!_goUIRoot)
    {
        auto uiRoot = QeResourceManager::Instance().LoadPrefab("UI_Root", QeE_PRELOAD_TYPE::None);
        if (uiRoot != nullptr)
            _goUIRoot = uiRoot->Instantiate(nullptr, engine::InstantiateOptions{.name = "UI_Root"});
        else
            QeLogger::LogError("[QeUIManager] the template UI_Root is missing");
    }
    // Must come after UI_Root is made and before any LoadUI: it moves _goUIRoot to the Camera
    // object that screens are parented to, and finds the camera handed to their anchors.
    SetScreenCamera();
    ResetPrevScene();

    if (IsActiveScene(SceneIndex(QeE_GAMESCENE_TYPE::StartScene)))
        RegisterSceneKey(QeE_UI_SCENE::S_StartSceneUI);
    else if (IsActiveScene(SceneIndex(QeE_GAMESCENE_TYPE::LobbyScene)))
    {
        // Registers every value from L_Lobby to L_SkinCollection with an empty reference, so
        // IsSceneUIRegistered is true for them while the object is made only when ChangeScene
        // first needs it. The loop relies on the enumerators between these two being consecutive.
        for (int type = ToInt(QeE_UI_SCENE::L_Lobby); type <= ToInt(QeE_UI_SCENE::L_SkinCollection); ++type)
            RegisterSceneKey(static_cast<QeE_UI_SCENE>(type));
        // These two are loaded at once and replace their empty entries. If a load fails the entry
        // stays empty, and ChangeScene tries again on entering that screen.
        for (QeE_UI_SCENE type : {QeE_UI_SCENE::L_Lobby, QeE_UI_SCENE::L_GameWaiting})
            _sceneUIDic[ToInt(type)] = engine::Ref<QeUIScene>(LoadUI(type));
    }
}

void QeUIManager::RegisterSceneKey(QeE_UI_SCENE type)
{
    // emplace leaves an existing entry alone, so registering a key again cannot drop a screen that
    // is already loaded.
    _sceneUIDic.emplace(ToInt(type), engine::Ref<QeUIScene>());
}

void QeUIManager::CreateGlobalUI()
{
    // The start scene uses overlays found under its own screen (see SetStartSceneUI), so the
    // shared root is first made in a later scene and then reused.
    if (!IsActiveScene(SceneIndex(QeE_GAMESCENE_TYPE::StartScene)) && !_goUIGlobal)
    {
        engine::SceneObject* global = QeResourceManager::Instance().LoadGlobalInstantiate("UI_Global");
        if (global != nullptr)
        {
            global->SetName("UI_Global");
            engine::DontDestroyOnLoad(global);
            _goUIGlobal = global;
            SetScreenCamera();
        }
        else
            QeLogger::LogError("[QeUIManager] the template UI_Global is missing");
    }
    // Dropping the cached overlays here makes the next GetGlobalUIBase build new ones, so no
    // overlay in this list carries state from an earlier visit.
    if (IsActiveScene(SceneIndex(QeE_GAMESCENE_TYPE::StartScene)) ||
        IsActiveScene(SceneIndex(QeE_GAMESCENE_TYPE::LobbyScene)))
        DeleteGlobalUI(OverlaysMadeAfresh());
}

void QeUIManager::DeleteGlobalUI(const std::vector<QeE_UI_SCENE>& types)
{
    for (QeE_UI_SCENE type : types)
    {
        auto found = _globalUIDic.find(ToInt(type));
        // An entry whose reference is empty is left in the map; GetGlobalUIBase recognises it and
        // replaces it on the next request.
        if (found == _globalUIDic.end() || !found->second)
            continue;
        engine::Destroy(found->second->Owner());
        _globalUIDic.erase(found);
    }
}

// ---- Screens ----

void QeUIManager::RegisterSceneUI(QeE_UI_SCENE type, std::string asset, SceneComponentFactory factory)
{
    // Replaces the whole entry, asset and factory together. Screens already loaded are not
    // affected; only later LoadUI calls use the new entry.
    _sceneUITable[ToInt(type)] = SceneUIEntry{std::move(asset), std::move(factory)};
}

// A type without an entry gives an empty string, which LoadUIGlobal takes as nothing to load.
std::string QeUIManager::AssetName(QeE_UI_SCENE type) const
{
    auto found = _sceneUITable.find(ToInt(type));
    return found == _sceneUITable.end() ? std::string() : found->second.asset;
}

engine::SceneObject* QeUIManager::InstantiateUI(const std::string& asset, bool isGlobal)
{
    QeResourceManager& resources = QeResourceManager::Instance();
    engine::SceneObject* object = isGlobal ? resources.LoadGlobalInstantiate(asset)
                                           : resources.LoadInstantiate<engine::SceneObject>(asset);
    if (object == nullptr)
        return nullptr;
    // Parenting comes before the anchor refresh, since anchors must be placed against the space of
    // their final parent.
    QeUIUtill::SetParent(object, isGlobal ? _goUIGlobal.Get() : _goUIRoot.Get(),
                         QeE_InitializeType::ZeroPositionStays);
    RefreshUIAnchor(object, isGlobal);
    return object;
}

// Makes the screen but does not store it: callers put the result into _sceneUIDic. Returns null
// for types outside the allowed ranges, for types without a table entry and when the asset cannot
// be made.
QeUIScene* QeUIManager::LoadUI(QeE_UI_SCENE type)
{
    const int value = ToInt(type);
    // The match screen is the one screen of the match scene; the other battle values have none.
    if (type != QeE_UI_SCENE::S_StartSceneUI && type != QeE_UI_SCENE::B_Battle && !IsLobbyScreen(value))
        return nullptr;
    auto entry = _sceneUITable.find(value);
    if (entry == _sceneUITable.end())
        return nullptr;
    engine::SceneObject* object = InstantiateUI(entry->second.asset, false);
    if (object == nullptr)
        return nullptr;
    // A registered factory takes precedence over a QeUIScene component already on the object.
    QeUIScene* screen =
        entry->second.factory ? entry->second.factory(*object) : object->GetComponent<QeUIScene>();
    if (screen == nullptr)
    {
        QeLogger::LogError("[QeUIManager] " + entry->second.asset + " carries no screen component");
        return nullptr;
    }
    // The screen receives its own type before any caller gets to use it.
    screen->SetData(type);
    return screen;
}

// Null can mean that the key is unknown or that the screen is registered but not loaded;
// IsSceneUIRegistered tells the two apart. Nothing is loaded here.
QeUIScene* QeUIManager::GetSceneUI(QeE_UI_SCENE type) const
{
    auto found = _sceneUIDic.find(ToInt(type));
    return found == _sceneUIDic.end() ? nullptr : found->second.Get();
}

bool QeUIManager::IsSceneUIRegistered(QeE_UI_SCENE type) const
{
    return _sceneUIDic.contains(ToInt(type));
}

// ---- Overlays ----

QeUIGlobal* QeUIManager::GetGlobalUIBase(QeE_UI_SCENE type)
{
    const int key = ToInt(type);
    // A failed load leaves the key absent, so the lookup below finds nothing and the caller gets
    // null.
    if (!_globalUIDic.contains(key))
        (void)LoadUIGlobal(type);
    auto found = _globalUIDic.find(key);
    // LoadUIGlobal stores only overlays that exist, so an empty reference means the object has
    // gone since. The entry must be erased first, because LoadUIGlobal makes nothing while the key
    // is present.
    if (found != _globalUIDic.end() && !found->second)
    {
        _globalUIDic.erase(found);
        (void)LoadUIGlobal(type);
        found = _globalUIDic.find(key);
    }
    return found == _globalUIDic.end() ? nullptr : found->second.Get();
}

// Returns null as long as UI_Global has not been made. Only successes are cached, so a failed load
// is attempted again on the next request.
QeUIGlobal* QeUIManager::LoadUIGlobal(QeE_UI_SCENE type)
{
    if (!_goUIGlobal)
        return nullptr;
    const int key = ToInt(type);
    if (!_globalUIDic.contains(key))
    {
        const std::string asset = AssetName(type);
        engine::SceneObject* object = asset.empty() ? nullptr : InstantiateUI(asset, true);
        if (object == nullptr)
            return nullptr;
        QeUIGlobal* overlay = object->GetComponent<QeUIGlobal>();
        if (overlay == nullptr)
        {
            QeLogger::LogError("[QeUIManager] " + asset + " carries no overlay component");
            // Without the component the object could never be reached through the map, so it is
            // removed instead of staying under the global root.
            engine::Destroy(object);
            return nullptr;
        }
        _globalUIDic[key] = engine::Ref<QeUIGlobal>(overlay);
    }
    return _globalUIDic[key].Get();
}

// Unlike GetGlobalUIBase this never makes an overlay, so it suits callers that only want to know
// whether one is there.
QeUIGlobal* QeUIManager::FindGlobalUI(QeE_UI_SCENE type) const
{
    auto found = _globalUIDic.find(ToInt(type));
    return found == _globalUIDic.end() ? nullptr : found->second.Get();
}

// In the start scene this is whatever SetStartSceneUI or the setter stored, possibly null.
// Elsewhere the call may create the overlay; LoadingBase and FadeInOutBase work the same way.
QeUIGlobal* QeUIManager::MessageBoxBase()
{
    if (IsActiveScene(SceneIndex(QeE_GAMESCENE_TYPE::StartScene)))
        return _s_messageBox.Get();
    return GetGlobalUIBase(QeE_UI_SCENE::G_MessageBox);
}

QeUIGlobal* QeUIManager::LoadingBase()
{
    if (IsActiveScene(SceneIndex(QeE_GAMESCENE_TYPE::StartScene)))
        return _s_loading.Get();
    return GetGlobalUIBase(QeE_UI_SCENE::G_Loading);
}

QeUIGlobal* QeUIManager::FadeInOutBase()
{
    if (IsActiveScene(SceneIndex(QeE_GAMESCENE_TYPE::StartScene)))
        return _s_fadeInOut.Get();
    return GetGlobalUIBase(QeE_UI_SCENE::G_FadeInOut);
}

// Looks up the three start scene overlays by child name. A child that is missing or has no
// QeUIGlobal leaves an empty reference, and the matching base method then returns null in that
// scene.
void QeUIManager::SetStartSceneUI(QeUIScene* ui)
{
    _startUI = engine::Ref<QeUIScene>(ui);
    engine::SceneObject* root = ui != nullptr ? ui->Owner() : nullptr;
    auto find = [root](const char* name) -> QeUIGlobal*
    {
        engine::SceneObject* child = QeObjectFinder::FindChild(root, name);
        return child != nullptr ? child->GetComponent<QeUIGlobal>() : nullptr;
    };
    _s_loading = engine::Ref<QeUIGlobal>(find("UIS_Loading"));
    _s_messageBox = engine::Ref<QeUIGlobal>(find("UIS_MessageBox"));
    _s_fadeInOut = engine::Ref<QeUIGlobal>(find("UIS_FadeInOut"));
}

void QeUIManager::p_s_loading(QeUIGlobal* overlay)
{
    _s_loading = engine::Ref<QeUIGlobal>(overlay);
}

void QeUIManager::p_s_messageBox(QeUIGlobal* overlay)
{
    _s_messageBox = engine::Ref<QeUIGlobal>(overlay);
}

void QeUIManager::p_s_fadeInOut(QeUIGlobal* overlay)
{
    _s_fadeInOut = engine::Ref<QeUIGlobal>(overlay);
}

// ---- Changing screens ----

void QeUIManager::ChangeScene(QeE_UI_SCENE type, QeE_UI_PART part)
{
    // A hook that returns true stops the change before anything is touched: no screen is hidden
    // and no overlay or callback is told.
    if (CheckChangeScene(type))
        return;
    // The part is resolved before the comparison with the current one. With no hooks set, asking
    // for L_Technology with None resolves to L_Technology_GorrinPoint, so the call does nothing if
    // that part is already showing.
    const QeE_UI_PART newPart = CheckChangePart(type, part);
    const int target = ToInt(type);

    // When only the part differs, the screen is neither hidden nor closed; it just gets
    // ChangeScene with the new part further down.
    if (target != _curUIScene)
    {
        // Hiding an object can run code that changes the map, so the loop goes over copied
        // references and skips those that have become empty.
        std::vector<engine::Ref<QeUIScene>> screens;
        for (const auto& entry : _sceneUIDic)
            screens.push_back(entry.second);
        for (const auto& screen : screens)
            if (screen)
                screen->Owner()->SetActive(false);
        // The current values are still the old ones here, so this closes the screen being left,
        // after it has been hidden.
        if (QeUIScene* current = GetSceneUI(p_curUIScene()))
            current->CloseScene();
    }
    else if (ToInt(newPart) == _curUIPart)
        return;

    // Overlays may change the map while told; tell a snapshot.
    std::vector<engine::Ref<QeUIGlobal>> overlays;
    for (const auto& entry : _globalUIDic)
        overlays.push_back(entry.second);
    // Overlays hear of the change before the target is loaded or shown; p_curUIScene still gives
    // them the screen being left.
    for (const auto& overlay : overlays)
        if (overlay)
            overlay->ChangeScene(target, ToInt(newPart));

    if (GetSceneUI(type) == nullptr)
    {
        // A failed load stores an empty reference and the change goes on: the target becomes
        // current although no screen is shown.
        QeUIScene* loaded = LoadUI(type);
        _sceneUIDic[target] = engine::Ref<QeUIScene>(loaded);
    }
    if (QeUIScene* screen = GetSceneUI(type))
    {
        // Activated before ChangeScene, so the screen handles its new part as an active object.
        screen->Owner()->SetActive(true);
        // p_curUIPart must still hold the old part here, which is why the current values are
        // written only afterwards. When the screen changes as well, that old part belongs to the
        // previous screen.
        screen->ChangeScene(p_curUIPart(), newPart);
    }

    _curUIScene = target;
    _curUIPart = ToInt(newPart);
    // Called after both current values are written, so the listener can read the new state or
    // start another change from it.
    if (_changeSceneCallBack)
        _changeSceneCallBack(type);
    engine::Services::Device()->SetSleepTimeout(engine::IDevice::kNeverSleep);
}

bool QeUIManager::CheckChangeScene(QeE_UI_SCENE type)
{
    return _hooks.checkChangeScene ? _hooks.checkChangeScene(type) : false;
}

// Turns the requested part into the one to open. L_Tournament ignores the request and takes the
// hook's answer, L_Technology walks a chain of draws, and other screens keep the part as given.
QeE_UI_PART QeUIManager::CheckChangePart(QeE_UI_SCENE scene, QeE_UI_PART part)
{
    if (scene == QeE_UI_SCENE::L_Tournament)
        return _hooks.tournamentPart ? _hooks.tournamentPart() : QeE_UI_PART::L_Tournament_Preliminary;
    if (scene != QeE_UI_SCENE::L_Technology)
        return part;

    // None starts the chain at its first draw.
    if (part == QeE_UI_PART::None)
        part = QeE_UI_PART::L_Technology_ConfirmedPickUp;
    // Parts from L_Technology_GorrinPoint upwards are not subject to a schedule check. The
    // comparison depends on the order of the enumerators.
    if (ToInt(part) >= ToInt(QeE_UI_PART::L_Technology_GorrinPoint))
        return part;
    // An unset rule counts as a draw that is not available, so without hooks the chain always ends
    // at L_Technology_GorrinPoint.
    auto holds = [](const std::function<bool()>& rule) { return rule ? rule() : false; };
    // The first available draw of the chain, starting at the requested one.
    if (part == QeE_UI_PART::L_Technology_ConfirmedPickUp && holds(_hooks.isActiveConfirmedPickUp))
        return QeE_UI_PART::L_Technology_ConfirmedPickUp;
    // Example: a request for L_Technology_ConfirmedPickUp whose rule is false opens
    // L_Technology_Season if that rule is true; if not, L_Technology_Ilvenne is tried next. A
    // later part than the season one skips this step, so the chain never goes backwards.
    if (ToInt(part) <= ToInt(QeE_UI_PART::L_Technology_Season) && holds(_hooks.isSeasonDrawOnSchedule))
        return QeE_UI_PART::L_Technology_Season;
    if (holds(_hooks.isIlvenneDrawOnSchedule))
        return QeE_UI_PART::L_Technology_Ilvenne;
    return QeE_UI_PART::L_Technology_GorrinPoint;
}

// Remembers the current screen and part as the place MovePrevScene returns to. With no current
// screen, as after CloseUI, an earlier reservation is kept unchanged.
void QeUIManager::SetReservationScene()
{
    if (_curUIScene == ToInt(QeE_UI_SCENE::None))
        return;
    _reservationScene = p_curUIScene();
    _reservationPart = p_curUIPart();
}

// Reserves a chosen destination instead of the current screen, but still needs some screen to be
// current.
void QeUIManager::SetReservationScene(QeE_UI_SCENE type, QeE_UI_PART part)
{
    if (_curUIScene == ToInt(QeE_UI_SCENE::None))
        return;
    _reservationScene = type;
    _reservationPart = part;
}

void QeUIManager::ResetPrevScene()
{
    _reservationScene = QeE_UI_SCENE::None;
    _reservationPart = QeE_UI_PART::None;
}

// The history is one step deep: a reservation is used once and then cleared, so the next back
// leads to the lobby, and from the lobby to the question whether to quit.
void QeUIManager::MovePrevScene()
{
    if (!IsActiveScene(SceneIndex(QeE_GAMESCENE_TYPE::LobbyScene)))
        return;
    if (_reservationScene == QeE_UI_SCENE::None)
    {
        if (p_curUIScene() == QeE_UI_SCENE::L_Lobby)
            QuitApplicationMessageBox();
        else
            ChangeScene(QeE_UI_SCENE::L_Lobby, QeE_UI_PART::None);
        return;
    }
    const QeE_UI_SCENE scene = _reservationScene;
    const QeE_UI_PART part = _reservationPart;
    ChangeScene(scene, part);
    // Cleared after the change, so a reservation made while the target screen is being entered is
    // dropped too. The same happens to this one when checkChangeScene stops the change.
    ResetPrevScene();
}

// Asks one layer after another and stops at the first that takes the key. The order matters:
// moving a layer changes what closes first when several are open.
void QeUIManager::OnBack()
{
    if (QeSceneSwitcher::Instance().IsLoadedBattleScene())
        return;
    if (IsActiveScene(SceneIndex(QeE_GAMESCENE_TYPE::IlvenneStory)))
        return;
    if (QeUIGlobal* box = MessageBoxBase(); box != nullptr && box->OnBack())
        return;
    // Outside the start scene this lookup may create the tooltip overlay if it has not been made
    // yet.
    if (QeUIGlobal* tooltip = GetGlobalUIBase(QeE_UI_SCENE::G_TooltipBox);
        tooltip != nullptr && tooltip->OnBack())
        return;
    // The loading overlay is showing while its object is active.
    if (QeUIGlobal* loading = LoadingBase(); loading != nullptr && loading->Owner()->ActiveSelf())
        return;
    // While either of the two hooks below reports true the key is swallowed; an unset hook blocks
    // nothing.
    if (_hooks.isTutorialBackLocked && _hooks.isTutorialBackLocked())
        return;
    if (_hooks.isStoryEngineInitialized && _hooks.isStoryEngineInitialized())
        return;
    // The start scene ends here in every case: popups, shared overlays and MovePrevScene are not
    // consulted, and a start screen that does not take the key leads to the quit question.
    if (IsActiveScene(SceneIndex(QeE_GAMESCENE_TYPE::StartScene)))
    {
        QeUIScene* start = _startUI.Get();
        if (start == nullptr || !start->OnBack())
            QuitApplicationMessageBox();
        return;
    }
    if (QeUIPopupManager::Instance().OnBack())
        return;

    // An overlay may close itself or change the map from OnBack, so the loop works on copies. The
    // message box and tooltip are asked a second time here if they declined above.
    std::vector<engine::Ref<QeUIGlobal>> overlays;
    for (const auto& entry : _globalUIDic)
        overlays.push_back(entry.second);
    for (const auto& overlay : overlays)
        if (overlay && overlay->OnBack())
            return;

    // The screen comes last, so it can step back inside itself before the manager leaves it.
    if (QeUIScene* current = GetSceneUI(p_curUIScene()); current != nullptr && current->OnBack())
        return;
    MovePrevScene();
}

void QeUIManager::QuitApplicationMessageBox()
{
    // This hook replaces the whole question, including the answer handling below.
    if (_hooks.quitApplicationMessageBox)
    {
        _hooks.quitApplicationMessageBox();
        return;
    }
    QeUIG_MessageBox* box = p_messageBox();
    if (box == nullptr)
    {
        QeLogger::LogWarning("[QeUIManager] no message box can ask to quit");
        return;
    }
    // The handler captures nothing and reads the hooks when the answer arrives, so a
    // quitApplication hook set while the box is open is still used.
    box->ShowMessage(LocalizationDB::Dynamic("게임을 종료하시겠습니까?"), LocalizationDB::Dynamic("종료"),
                     QeE_MESSAGE_BOX_TYPE::YES_NO,
                     [](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
                     {
                         // Every answer other than OK leaves the game running.
                         if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                             return;
                         const QeUIManagerHooks& hooks = QeUIManager::Instance().Hooks();
                         if (hooks.quitApplication)
                             hooks.quitApplication();
                         else
                             engine::Services::Shell()->Quit();
                     });
}

// ---- Teardown ----

void QeUIManager::CloseUI()
{
    // Closes the current screen but neither destroys it nor removes it from _sceneUIDic.
    if (QeUIScene* current = GetSceneUI(p_curUIScene()))
        current->CloseScene();
    _curUIScene = ToInt(QeE_UI_SCENE::None);
    _curUIPart = ToInt(QeE_UI_PART::None);
    _changeSceneCallBack = nullptr;
    // Drops every notch listener at once. The token counter is not reset, so a listener's owner
    // that later removes its old token cannot hit a newer one.
    _updateNotchCallBack.clear();
}

// G_Loading and G_Door are not in this list, so they stay alive, unlike on entering the start or
// lobby scene.
void QeUIManager::ClearGlobalUIWhenStartBattle()
{
    // Released assets go with their last holder: the asset store pins nothing.
    DeleteGlobalUI({QeE_UI_SCENE::G_MessageBox, QeE_UI_SCENE::G_MessageBox_Input,
                    QeE_UI_SCENE::G_MessageBox_Input_Purchase, QeE_UI_SCENE::G_TooltipBox,
                    QeE_UI_SCENE::G_FadeInOut, QeE_UI_SCENE::G_LobbyGlobalUI});
}

void QeUIManager::ClearUIWhenStartBattle()
{
    auto found = _sceneUIDic.find(ToInt(QeE_UI_SCENE::B_Loading));
    // The entry is erased even when its reference is empty, so B_Loading is no longer registered
    // afterwards.
    if (found != _sceneUIDic.end())
    {
        if (found->second)
            engine::Destroy(found->second->Owner());
        _sceneUIDic.erase(found);
    }
    QeUIPopupManager::Instance().Clear();
}

// ---- Screen size, anchors, notch ----

void QeUIManager::SetScreenCamera()
{
    float aspect = 0.0f;
    if (engine::Camera* main = engine::Camera::Main())
        aspect = main->Aspect();
    else
    {
        auto device = engine::Services::Device();
        // Guards the division: with a height of zero the aspect stays 0 and the screen is not
        // treated as a pad.
        if (device->ScreenHeight() > 0)
            aspect = static_cast<float>(device->ScreenWidth()) / static_cast<float>(device->ScreenHeight());
    }
    // Example: 1024 x 768 gives 1.33 and is a pad, 1280 x 720 gives 1.78 and is not.
    _isPadScreen = aspect > 0.0f && aspect < kPadAspectLimit;

    // Before UI_Root exists only the pad flag is updated; CreateSceneUI calls again once the root
    // is there.
    if (engine::SceneObject* root = _goUIRoot.Get())
    {
        // The lookup matches the object itself, so a second call keeps the same object.
        if (engine::SceneObject* camera = root->FindDescendant("Camera"))
        {
            // From here on screens are parented to the Camera object and not to the top of the
            // template.
            _goUIRoot = camera;
            _uiRootCamera = engine::Ref<engine::Component>(camera->GetComponent<engine::Camera>());
        }
    }
}

// Measures the visible area in the units of the UI root by converting two opposite corners of the
// camera's pixel area. SetScreenCamera runs before it in both Initialize and Update.
void QeUIManager::SetUIScreenSize()
{
    engine::ui::UIRoot* uiRoot = nullptr;
    if (engine::SceneObject* root = _goUIRoot.Get())
        uiRoot = engine::ui::UIRoot::Find(root);
    if (uiRoot == nullptr)
    {
        // Without a usable root of its own the manager takes the first UIRoot in the list, if
        // there is one.
        auto roots = engine::ui::UIRoot::List();
        uiRoot = roots.empty() ? nullptr : roots.front();
    }
    engine::SceneObject* cameraObject = uiRoot != nullptr ? uiRoot->Owner()->Find("Camera") : nullptr;
    engine::Camera* camera = cameraObject != nullptr ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    if (uiRoot == nullptr || camera == nullptr)
    {
        // With no root or camera to measure, the design size is used, so
        // GetIncreaseUIScreenSizeForRootSize then returns zero.
        _uiScreenSize = engine::Vector2(UI_SCREEN_WIDTH, UI_SCREEN_HEIGHT);
        return;
    }
    const engine::Rect pixels = camera->PixelRect();
    auto toRoot = [&](float x, float y)
    {
        const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Vector3(x, y, 0.0f));
        const engine::Vector3 local = uiRoot->Owner()->InverseTransformPoint(world);
        // Rounding to whole units removes the small errors of the conversion from the size.
        return engine::Vector2(std::round(local.x), std::round(local.y));
    };
    const engine::Vector2 lowerLeft = toRoot(pixels.xMin, pixels.yMin);
    const engine::Vector2 upperRight = toRoot(pixels.xMax, pixels.yMax);
    // Adding absolute values is right while the root's origin lies between the corners. Corners
    // (-800, -360) and (800, 360) give 1600 x 720.
    _uiScreenSize = engine::Vector2(std::fabs(lowerLeft.x) + std::fabs(upperRight.x),
                                    std::fabs(lowerLeft.y) + std::fabs(upperRight.y));
}

// How far the measured size exceeds the design size. 1600 x 720 gives (320, 0, 0); 960 x 720 gives
// (-320, 0, 0), so callers must accept negative values.
engine::Vector3 QeUIManager::GetIncreaseUIScreenSizeForRootSize() const
{
    return engine::Vector3(_uiScreenSize.x - UI_SCREEN_WIDTH, _uiScreenSize.y - UI_SCREEN_HEIGHT, 0.0f);
}

// Gives every anchor found its camera and makes it place its object again. Anchors that were
// disabled end up enabled.
void QeUIManager::RefreshUIAnchor(engine::SceneObject* root, bool isGlobal)
{
    std::vector<engine::ui::UIAnchor*> anchors;
    QeObjectFinder::FindComponentsInchild<engine::ui::UIAnchor>(root, anchors);
    // Overlays get a null camera, because the screen camera belongs to UI_Root and not to their
    // root.
    engine::Camera* camera = isGlobal ? nullptr : p_uiRootCamera();
    for (engine::ui::UIAnchor* anchor : anchors)
    {
        anchor->SetUICamera(camera);
        // Enabling re-applies the anchor; one already enabled is applied now.
        if (anchor->Enabled())
            anchor->Apply();
        else
            anchor->SetEnabled(true);
    }
}

// The scale is set but posY is added to the current position, so each further call on the same pad
// target moves it again. Call it once per target.
void QeUIManager::PadSkinSize(engine::SceneObject* target, float size, float posY)
{
    if (!_isPadScreen || target == nullptr)
        return;
    target->SetLocalScale(engine::Vector3(size, size, 1.0f));
    engine::Vector3 position = target->LocalPosition();
    position.y += posY;
    target->SetLocalPosition(position);
}

void QeUIManager::SetDisplayNotch(float value)
{
    // Stored before the listeners run, so one that reads the field sees the same value it is
    // passed.
    displayNotchValue = value;
    // A listener may remove itself (an anchor disabled by the change); tell a copy.
    const auto listeners = _updateNotchCallBack;
    // A listener removed during this loop is still called in this round, because the copy keeps
    // it.
    for (const auto& [token, listener] : listeners)
        listener(value);
}

// The reference is held as a plain Component, so the cast restores the type; the result is null
// when no camera is set.
engine::Camera* QeUIManager::p_uiRootCamera() const
{
    return dynamic_cast<engine::Camera*>(_uiRootCamera.Get());
}

// Holds only until SetScreenCamera next finds a Camera object under the root and replaces it.
void QeUIManager::p_uiRootCamera(engine::Camera* camera)
{
    _uiRootCamera = engine::Ref<engine::Component>(camera);
}

// Returns the token needed for removal. An empty listener is not stored and gets 0, since calling
// an empty function in SetDisplayNotch would throw.
int QeUIManager::AddUpdateNotchCallBack(Callback_Float listener)
{
    if (!listener)
        return 0;
    const int token = _nextNotchToken++;
    _updateNotchCallBack.emplace_back(token, std::move(listener));
    return token;
}

// A token that is unknown or already removed matches nothing, so removing twice has no effect.
void QeUIManager::RemoveUpdateNotchCallBack(int token)
{
    std::erase_if(_updateNotchCallBack, [token](const auto& entry) { return entry.first == token; });
}

// ---- UI building and filling ----

engine::SceneObject* QeUIManager::CreateUI(engine::SceneObject* parent, const std::string& name)
{
    engine::SceneObject* object = QeResourceManager::Instance().LoadInstantiate<engine::SceneObject>(name);
    if (object == nullptr)
        return nullptr;
    object->SetName(name);
    QeUIUtill::SetParent(object, parent, QeE_InitializeType::ZeroPositionStays);
    // Has to follow SetParent. Unlike RefreshUIAnchor this leaves the anchors' cameras alone and
    // does not enable disabled ones.
    ReapplyAnchors(object);
    return object;
}

// The name is given without extension: "Icon" loads "Icon.png". An empty name keeps the texture
// already shown.
void QeUIManager::CreateTexture(engine::ui::UITexture* uiTex, const std::string& texName)
{
    if (uiTex == nullptr || texName.empty())
        return;
    QeResourceManager& resources = QeResourceManager::Instance();
    auto texture = std::dynamic_pointer_cast<engine::TextureAsset>(
        resources.Load(texName + ".png", QeE_PRELOAD_TYPE::None, true));
    // Also reached when the asset exists but is not a texture, as the cast gives null then too.
    if (texture == nullptr)
        texture = std::dynamic_pointer_cast<engine::TextureAsset>(
            resources.Load("UI_Mark.png", QeE_PRELOAD_TYPE::None, true));
    uiTex->SetMainTexture(texture);
}

// Returns the component even if the name is empty and nothing was changed; null means the object
// has no UITexture.
engine::ui::UITexture* QeUIManager::CreateTexture(engine::SceneObject* goTarget,
                                                  const std::string& strTexName)
{
    engine::ui::UITexture* texture =
        goTarget != nullptr ? goTarget->GetComponent<engine::ui::UITexture>() : nullptr;
    CreateTexture(texture, strTexName);
    return texture;
}

// The second argument names the child to search for, the third the texture; mixing them up still
// compiles.
engine::ui::UITexture* QeUIManager::CreateTexture(engine::SceneObject* go, const std::string& goTarget,
                                                  const std::string& texture)
{
    engine::SceneObject* target = QeObjectFinder::FindChild(go, goTarget);
    return target != nullptr ? CreateTexture(target, texture) : nullptr;
}

// Returns the label so callers can adjust it further, or null if the child or its label is
// missing. With getGameText the text goes through the localization lookup first.
engine::ui::UILabel* QeUIManager::SetUILabel(engine::SceneObject* goUI, const std::string& strUI,
                                             const std::string& strText, bool getGameText)
{
    engine::SceneObject* child = QeObjectFinder::FindChild(goUI, strUI);
    engine::ui::UILabel* label = child != nullptr ? child->GetComponent<engine::ui::UILabel>() : nullptr;
    if (label != nullptr)
        label->SetText(getGameText ? LocalizationDB::Dynamic(strText) : strText);
    return label;
}

void QeUIManager::SetUILabel(engine::SceneObject* go, const std::string& label, bool getGameText)
{
    if (go == nullptr)
        return;
    engine::ui::UILabel* found = nullptr;
    // Searches below each direct child in order and stops at the first label, so a label on `go`
    // itself is not considered.
    for (engine::SceneObject* child : go->Children())
        if ((found = child->GetComponentInChildren<engine::ui::UILabel>(true)) != nullptr)
            break;
    if (found != nullptr)
        found->SetText(getGameText ? LocalizationDB::Dynamic(label) : label);
}

engine::ui::UISprite* QeUIManager::SetSprite(engine::SceneObject* goUI, const std::string& strUI,
                                             const std::string& sprName)
{
    engine::SceneObject* child = QeObjectFinder::FindChild(goUI, strUI);
    return SetSprite(child != nullptr ? child->GetComponent<engine::ui::UISprite>() : nullptr, sprName);
}

engine::ui::UISprite* QeUIManager::SetSprite(engine::ui::UISprite* ui, const std::string& sprName)
{
    // An unchanged name returns early, so the widget keeps its present size and is not made pixel
    // perfect again.
    if (ui == nullptr || ui->SpriteName() == sprName)
        return ui;
    // The scale is saved and put back, so one set on the object survives whatever MakePixelPerfect
    // does to it.
    const engine::Vector3 scale = ui->Owner()->LocalScale();
    ui->SetSpriteName(sprName);
    ui->MakePixelPerfect();
    ui->Owner()->SetLocalScale(scale);
    return ui;
}

engine::SceneObject* QeUIManager::SetGameObjectActive(engine::SceneObject* goUI, const std::string& ui,
                                                      bool active)
{
    engine::SceneObject* child = QeObjectFinder::FindChild(goUI, ui);
    // SetActive is called only on a real change; the child is returned either way.
    if (child != nullptr && child->ActiveSelf() != active)
        child->SetActive(active);
    return child;
}

void QeUIManager::ChangeMaterial(engine::SceneObject* ui, const std::string& name)
{
    engine::ui::UITexture* texture = ui != nullptr ? ui->GetComponent<engine::ui::UITexture>() : nullptr;
    if (texture == nullptr)
        return;
    auto material = std::dynamic_pointer_cast<engine::Material>(
        QeResourceManager::Instance().Load(name + ".mat", QeE_PRELOAD_TYPE::None, false));
    // If the material cannot be loaded, the texture keeps the one it has.
    if (material == nullptr)
    {
        QeLogger::LogError("Loading fail. Material");
        return;
    }
    texture->SetMaterial(material);
}
