#pragma once

#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeSceneSwitcher.h"
#include "core/QeSingleton.h"
#include "engine/reflect/Enum.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

VH_ENUM(QeE_GAME_MODE, int32_t, NONE = 0, PLAYING = 3, PLAYEND = 4, PASSCODE = 6, SCENARIO = 7)
VH_ENUM(QeE_StoryType, int32_t, NONE = 0, ILVENNE_STORY = 1, LOBBY_TUTORIAL_STORY = 2,
        INGAME_TUTORIAL_STORY = 3, PROLOGUE_TUTORIAL_STORY = 4, COLLECTION_STORY = 5)

struct QeGameSceneTypeExtension
{
    // The tutorial story played in a scene: lobby, match and prologue tutorials; NONE elsewhere.
    static QeE_StoryType GetStoryType(QeE_GAMESCENE_TYPE scene);
};

// The game's manager of the running app: the mode status, the link pages and quitting, and in
// front of them the scene switching of QeSceneSwitcher, under the names the game's code calls.
// Main thread only.
class QeGameManager : public QeSingleton<QeGameManager>
{
public:
    using TeardownListener = QeSceneSwitcher::TeardownListener;
    using DoorPlayer = QeSceneSwitcher::DoorPlayer;

    // Listener orders used by the areas; lower runs first.
    static constexpr int kCloseScreensOrder = QeSceneSwitcher::kCloseScreensOrder;
    static constexpr int kClearResourcesOrder = QeSceneSwitcher::kClearResourcesOrder;
    static constexpr int kNetworkStateOrder = QeSceneSwitcher::kNetworkStateOrder;
    static constexpr int kBattleUIOrder = QeSceneSwitcher::kBattleUIOrder;
    static constexpr int kMatchStateOrder = QeSceneSwitcher::kMatchStateOrder;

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

    // Drops the manager and the scene switching it fronts, so that a test starts from the start
    // scene with no listeners.
    static void ResetInstanceForTests();

    void ChangeScene(QeE_GAMESCENE_TYPE eGameSceneType) { Scenes().ChangeScene(eGameSceneType); }
    std::shared_ptr<engine::SceneLoadOperation> ChangeSceneAsync(QeE_GAMESCENE_TYPE eGameSceneType)
    {
        return Scenes().ChangeSceneAsync(eGameSceneType);
    }
    bool IsLoadedScene(QeE_GAMESCENE_TYPE sceneName) const { return QeSceneSwitcher::IsLoadedScene(sceneName); }
    bool IsLoadedBattleScene() const { return Scenes().IsLoadedBattleScene(); }
    static bool IsBattleSecne(QeE_GAMESCENE_TYPE scene) { return QeSceneSwitcher::IsBattleSecne(scene); }
    void Execute(QeE_GAMESCENE_TYPE eGameSceneType) { Scenes().Execute(eGameSceneType); }

    engine::Subscription AddTeardownListener(int order, TeardownListener listener)
    {
        return Scenes().AddTeardownListener(order, std::move(listener));
    }
    void SetDoorPlayer(DoorPlayer player) { Scenes().SetDoorPlayer(std::move(player)); }
    void SetStartUpRestart(std::function<void()> restart) { Scenes().SetStartUpRestart(std::move(restart)); }

    QeE_GAMESCENE_TYPE p_prevGameScene() const { return Scenes().p_prevGameScene(); }
    void p_prevGameScene(QeE_GAMESCENE_TYPE scene) { Scenes().p_prevGameScene(scene); }
    QeE_GAMESCENE_TYPE p_currnetGameScene() const { return Scenes().p_currnetGameScene(); }
    void p_currnetGameScene(QeE_GAMESCENE_TYPE scene) { Scenes().p_currnetGameScene(scene); }
    QeE_GAME_MODE p_modeStatus() const { return _modeStatus; }
    void p_modeStatus(QeE_GAME_MODE mode) { _modeStatus = mode; }
    std::string p_gameVersion() const;

    // Hands the address to the shell, which opens http and https addresses only; false (logged)
    // when it refused.
    bool OpenURL(const std::string& url);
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

    static QeSceneSwitcher& Scenes() { return QeSceneSwitcher::Instance(); }

    QeE_GAME_MODE _modeStatus = QeE_GAME_MODE::NONE;
};
