#pragma once

#include "core/QeE_GAMESCENE_TYPE.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Subscription.h"
#include "ui/QeSingleton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

VH_ENUM(QeE_GAME_MODE, int32_t, NONE = 0, PLAYING = 3, PLAYEND = 4, PASSCODE = 6, SCENARIO = 7)
VH_ENUM(QeE_StoryType, int32_t, NONE = 0, ILVENNE_STORY = 1, LOBBY_TUTORIAL_STORY = 2,
        INGAME_TUTORIAL_STORY = 3, PROLOGUE_TUTORIAL_STORY = 4, COLLECTION_STORY = 5)

struct QeGameSceneTypeExtension
{
    // The tutorial story played in a scene: lobby, match and prologue tutorials; NONE elsewhere.
    static QeE_StoryType GetStoryType(QeE_GAMESCENE_TYPE scene);
};

// The owner of scene switching for the whole app: decides whether a change is needed, whether it
// runs behind the door, what is torn down before the load (through ordered listeners the areas
// register: screens, resources, match state, network state), and records the previous and current
// scene once the load has finished. Also the mode status, the link pages and quitting.
//
// The load-complete routine runs on QeGlobalObject, so a change requested before the global
// object has started loads the scene but records nothing (logged). Main thread only.
class QeGameManager : public QeSingleton<QeGameManager>
{
public:
    // Teardown listener: the target scene and whether it is a battle scene.
    using TeardownListener = std::function<void(QeE_GAMESCENE_TYPE target, bool enteringBattle)>;
    // Plays the door's closing with a delay and runs the action after it; false when there is no
    // door overlay (the change then happens at once).
    using DoorPlayer = std::function<bool(float delaySeconds, std::function<void()> action)>;

    // Listener orders used by the areas; lower runs first.
    static constexpr int kCloseScreensOrder = 100;
    static constexpr int kClearResourcesOrder = 200;
    static constexpr int kNetworkStateOrder = 300;
    static constexpr int kBattleUIOrder = 400;
    static constexpr int kMatchStateOrder = 500;

    std::string supportWeb = "https://support.varnholt.example/";
    std::string cafeQQ = "https://community.varnholt.example/qq";
    std::string cafeJapan = "https://community.varnholt.example/jp";
    std::string cafeDefault = "https://community.varnholt.example/kr";
    std::string cafeHalVane = "https://community.varnholt.example/en";
    std::string HalVaneDiscord = "https://chat.varnholt.example/invite";
    std::string storeAndroid = "https://store.varnholt.example/android";
    std::string storeIOS = "https://store.varnholt.example/ios";
    std::string storeChaina = "https://www.varnholt.example/cn";
    std::string vexaTermPage = "https://www.varnholt.example/terms";
    bool requestOpencommunity = false;

    void ChangeScene(QeE_GAMESCENE_TYPE eGameSceneType);
    // As ChangeScene with an asynchronous load: the operation when the load started at once; null
    // when the scene is loaded already or the load waits behind the door.
    std::shared_ptr<engine::SceneLoadOperation> ChangeSceneAsync(QeE_GAMESCENE_TYPE eGameSceneType);
    bool IsLoadedScene(QeE_GAMESCENE_TYPE sceneName) const;
    bool IsLoadedBattleScene() const { return IsBattleSecne(_currnetGameScene); }
    static bool IsBattleSecne(QeE_GAMESCENE_TYPE scene);
    // The clean-up before every load: the listeners in order.
    void Execute(QeE_GAMESCENE_TYPE eGameSceneType);

    engine::Subscription AddTeardownListener(int order, TeardownListener listener);
    void SetDoorPlayer(DoorPlayer player) { _doorPlayer = std::move(player); }
    // Restarts the start-up steps when the start scene is asked for while current.
    void SetStartUpRestart(std::function<void()> restart) { _startUpRestart = std::move(restart); }

    QeE_GAMESCENE_TYPE p_prevGameScene() const { return _prevGameScene; }
    void p_prevGameScene(QeE_GAMESCENE_TYPE scene) { _prevGameScene = scene; }
    QeE_GAMESCENE_TYPE p_currnetGameScene() const { return _currnetGameScene; }
    void p_currnetGameScene(QeE_GAMESCENE_TYPE scene) { _currnetGameScene = scene; }
    QeE_GAME_MODE p_modeStatus() const { return _modeStatus; }
    void p_modeStatus(QeE_GAME_MODE mode) { _modeStatus = mode; }
    std::string p_gameVersion() const;

    void OpenURL(const std::string& url);
    // Always `supportWeb`.
    void GoToWebSupport();
    // The regional partner's support page when the text language is Simplified Chinese (the
    // partner signs the player in first), else `supportWeb`.
    void GoToWebSupport(const std::string& nickName, const std::string& userNumber);
    // The partner's customer-service page for the signed-in player: its base address with the
    // player's number, nickname and the game's version appended as query values. Nothing without
    // a signed-in player. The address is never logged.
    void GoToHalVaneCS();
    void GoToQQ(bool isSupportWebView);
    void GoToHalVane();
    void GoToHalVaneDiscord();
    void GoToCafe();
    void OpenStore();
    void QuitApplication();
    void AndroidQuit();
    void GotoCummunityAndQuit();
    void GotoCummunityAndStartScene();
    // There is no in-app web view on this platform: the address opens in the system browser.
    void OpenWebView(const std::string& url);

private:
    friend class QeSingleton<QeGameManager>;
    QeGameManager() = default;

    struct Listener
    {
        int order;
        uint64_t id;
        TeardownListener listener;
    };

    // Steps 1 and 2 of a change: true when nothing more is to be done here (already loaded, or
    // the door took the load).
    bool BeginChange(QeE_GAMESCENE_TYPE target, bool async);
    void StartLoadComplete(QeE_GAMESCENE_TYPE target);

    QeE_GAMESCENE_TYPE _prevGameScene = QeE_GAMESCENE_TYPE::StartScene;
    QeE_GAMESCENE_TYPE _currnetGameScene = QeE_GAMESCENE_TYPE::StartScene;
    QeE_GAME_MODE _modeStatus = QeE_GAME_MODE::NONE;
    // Shared with the tokens, which may outlive the manager in tests.
    std::shared_ptr<std::vector<Listener>> _listeners = std::make_shared<std::vector<Listener>>();
    uint64_t _nextListenerId = 1;
    DoorPlayer _doorPlayer;
    std::function<void()> _startUpRestart;
};
