#pragma once

#include "engine/json/JsonFwd.h"
#include "engine/reflect/Enum.h"
#include "lobby/pass/QeE_ILVENNE_PASS_STATUS.h"
#include "model/records/QuestProgress.h"
#include "model/records/User.h"
#include "net/api/ApiResultContainer.h"
#include "services/QeGameManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the lobby scene's start calls of the subsystems above it: the lobby's screens (the lobby
// screen, its global overlay with background and navigation bar, the lobby character, the pass
// detail screen) and the account-side managers it refreshes (pass, quests, statistics, broadcast
// rooms, the story host, the lobby decoration, the skin collection). Each subsystem installs its
// object at composition; until then a null object answers, noted per interface. A null request
// answers at once, so the lobby's start completes without the subsystem, unless noted otherwise.
// Main thread only.

// ---- Screens ----

// The lobby screen QeUIL_Lobby at L_Lobby: its refreshes after the lobby's data has loaded, in
// the order the lobby start calls them. Null: each does nothing.
class ILobbyScreen
{
public:
    virtual ~ILobbyScreen() = default;
    // The mock-test button and its lock.
    virtual void UpdateMockTestBtn() = 0;
    // The tournament button, its lock and its waiting time.
    virtual void UpdateTournament() = 0;
    // The event banner viewer.
    virtual void UpdateEventBanner() = 0;
    // The opening events (buffs, the entering character, the notice or event popups, the pass and
    // ban buttons); marks the lobby as loaded for the tutorials and fades the fade overlay out.
    virtual void LobbyOpenEvent() = 0;
    // The red dots of the shop, quest and mock-test buttons.
    virtual void UpdateRedDot() = 0;
    // The live-broadcast panel.
    virtual void ShowVHLive() = 0;
};

// The lobby's global overlay QeUIL_LobbyGlobalUI (navigation bar, matching indicator, background)
// and its navigation bar QeUIL_LobbyGlobalUI_NaviBar. Null: each does nothing.
class ILobbyGlobalUI
{
public:
    virtual ~ILobbyGlobalUI() = default;
    // Shows or hides the whole overlay.
    virtual void Show(bool show) = 0;
    // Navigation bar: nickname, title, league icon and points.
    virtual void SetPlayerProfile() = 0;
    // Navigation bar: every currency counter from `asset`, or from the user's current assets when
    // null. The pointer is valid for the call only.
    virtual void GoodsListRefresh(const Varnholt::Model::UserAsset* asset) = 0;
    // Navigation bar: the menu's red dots (mailbox, settings, collection, the menu button's own).
    virtual void RefreshRedDot() = 0;
};

// The lobby character QeUIL_LobbyCharacter. Null: does nothing.
class ILobbyCharacter
{
public:
    virtual ~ILobbyCharacter() = default;
    // Requests the active character and shows it in the lobby.
    virtual void RequestActiveCharacter() = 0;
};

// The pass detail screen QeUIL_IlvennePassDetail, opened after the lobby has loaded when the
// player comes back from a pass story. Null: logs that no pass detail screen exists, shows nothing;
// the lobby then stays on its own screen (HasIlvennePassDetail).
class IIlvennePassDetail
{
public:
    virtual ~IIlvennePassDetail() = default;
    // Shows that episode of the pass.
    virtual void SetData(int32_t episode, QeE_ILVENNE_PASS_STATUS status, bool isForce,
                         bool isShowVHPassPopup, bool isGoLastStep) = 0;
};

// ---- Account-side managers ----

// The season pass QeIlvennePassManager. The lobby reads nothing of the answers, so the actions
// receive only the error (none on success); the manager keeps the lists itself.
class IIlvennePassManager
{
public:
    using Answer = std::function<void(const std::optional<RequestDelegateError>& error)>;
    virtual ~IIlvennePassManager() = default;
    // The progress list: requested when forced or nothing is cached, otherwise `action` runs at once
    // with the cache. Null: `action` runs at once, without error (nothing to load).
    virtual void RequestIlvennePassProgress(Answer action, bool isForce) = 0;
    // The same for the pass notices. Null: the same.
    virtual void RequestIlvennePassNotice(Answer action, bool isForce) = 0;
    // Drops the cached pass data. Null: nothing.
    virtual void ClearCaching() = 0;
    // The active pass progress record, as the lobby summary carries it (null when none). Null:
    // nothing.
    virtual void p_activeIlvennePass(const engine::json::Value& activeIlvennePass) = 0;
};

// The pass stories QeIlvenneStoryManager.
class IIlvenneStoryManager
{
public:
    struct IlvenneStoryScriptInfo
    {
        std::string scriptName;
        int32_t episode = 0;
        int32_t step = 0;
    };
    virtual ~IIlvenneStoryManager() = default;
    // The current pass story's script name, episode and step; (empty, 0, 0) when no pass story is
    // bound. Null: (empty, 0, 0).
    [[nodiscard]] virtual IlvenneStoryScriptInfo GetIlvenneStoryScriptInfo() const = 0;
};

// The story host QeQuillmereManager's `_currentStoryType` (QeE_StoryType of the game manager). Null: NONE,
// and setting is ignored.
class IStoryHost
{
public:
    virtual ~IStoryHost() = default;
    [[nodiscard]] virtual QeE_StoryType p_currentStoryType() const = 0;
    virtual void p_currentStoryType(QeE_StoryType storyType) = 0;
};

// The lobby quests QeLobbyQuestManager. Null: each does nothing.
class ILobbyQuestManager
{
public:
    virtual ~ILobbyQuestManager() = default;
    // Six flags: daily, weekly, tutorial, daily-event and pass quests cleared, an expired reward
    // exists; the pass flag is kept only while a pass is active.
    virtual void UpdateQuest(bool daily, bool weekly, bool tutorial, bool dailyEvent, bool pass,
                             bool expiredReward) = 0;
    // Drops the cached `questList`.
    virtual void ClearQuestList() = 0;
    // Rebuilds `questList` from the progress records.
    virtual void Refresh(const std::vector<Varnholt::Model::QuestProgress>& list) = 0;
};

// The statistics cache QeStatisticsManager. Null: nothing.
class IStatisticsManager
{
public:
    virtual ~IStatisticsManager() = default;
    virtual void ClearCaching() = 0;
};

// The broadcast manager's two loads of the lobby start. Each runs `action` once answered and
// `failed` when its request failed, so that the lobby can go on without the rooms. Null: `action`
// runs at once (no rooms to load).
class ILobbyBroadcast
{
public:
    virtual ~ILobbyBroadcast() = default;
    // The player's own live room.
    virtual void LoadMyBroadcastRoom(std::function<void()> action, std::function<void()> failed = nullptr) = 0;
    // Shows the loading overlay, waits `delayTime` seconds, requests the list of live rooms.
    virtual void RequestBroadcastListAll(float delayTime, std::function<void()> action,
                                         std::function<void()> failed = nullptr) = 0;
};

// The lobby decoration: QeFurnitureManager's room theme and QeUIL_LobbyBackground's picture.
// Null: each does nothing.
class ILobbyDecoration
{
public:
    virtual ~ILobbyDecoration() = default;
    // Empties the furniture in use, the free queue and the update listeners, then sets up the
    // furniture of the player's room theme.
    virtual void InitThemeFurniture() = 0;
    // When the player has a room theme, the lobby background shows that theme's picture.
    virtual void InitBackground() = 0;
};

// The skin-collection request of the player's skin-collection manager (QeSkinCollectionManager).
class ILobbySkinCollection
{
public:
    virtual ~ILobbySkinCollection() = default;
    // Requests "/colletions/list" and runs `action` once a reply without error has been taken in; on
    // an error `action` does not run (the manager's decision). Null: `action` runs at once.
    virtual void RequestSkinCollection(std::function<void()> action) = 0;
};

// The registry. Null puts the null object back. An installed object is kept across scenes: one that
// fronts a scene's component holds it weakly and answers as the null object once it is gone.
class LobbyStartSeams
{
public:
    static void InstallLobbyScreen(std::shared_ptr<ILobbyScreen> screen);
    static void InstallLobbyGlobalUI(std::shared_ptr<ILobbyGlobalUI> globalUI);
    static void InstallLobbyCharacter(std::shared_ptr<ILobbyCharacter> character);
    static void InstallIlvennePassDetail(std::shared_ptr<IIlvennePassDetail> passDetail);
    static void InstallIlvennePassManager(std::shared_ptr<IIlvennePassManager> passManager);
    static void InstallIlvenneStoryManager(std::shared_ptr<IIlvenneStoryManager> storyManager);
    static void InstallStoryHost(std::shared_ptr<IStoryHost> storyHost);
    static void InstallLobbyQuestManager(std::shared_ptr<ILobbyQuestManager> questManager);
    static void InstallStatisticsManager(std::shared_ptr<IStatisticsManager> statistics);
    static void InstallLobbyBroadcast(std::shared_ptr<ILobbyBroadcast> broadcast);
    static void InstallLobbyDecoration(std::shared_ptr<ILobbyDecoration> decoration);
    static void InstallLobbySkinCollection(std::shared_ptr<ILobbySkinCollection> skinCollection);
    // Every null object back.
    static void Reset();

    // A pass detail screen is installed: without one the lobby does not leave its own screen.
    [[nodiscard]] static bool HasIlvennePassDetail();

    static ILobbyScreen& LobbyScreen();
    static ILobbyGlobalUI& LobbyGlobalUI();
    static ILobbyCharacter& LobbyCharacter();
    static IIlvennePassDetail& IlvennePassDetail();
    static IIlvennePassManager& IlvennePassManager();
    static IIlvenneStoryManager& IlvenneStoryManager();
    static IStoryHost& StoryHost();
    static ILobbyQuestManager& LobbyQuestManager();
    static IStatisticsManager& StatisticsManager();
    static ILobbyBroadcast& LobbyBroadcast();
    static ILobbyDecoration& LobbyDecoration();
    static ILobbySkinCollection& LobbySkinCollection();
};
