#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "lobby/event/banner/QeUIL_Lobby_EventBanner_Base.h"
#include "net/api/AuthProvider.h"
#include "ui/screens/QeUIScene.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QeUIL_LobbyCharacter;
class QeUIL_LobbyIpassButton;
class QeUIL_LobbyVHLive;
class QeUIL_LobbyTeamChat;
class QeUIL_Lobby_TournamentInfo;
class QeUIL_Lobby_EventBannerViewer;

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
}
} // namespace engine

// The lobby home screen (L_Lobby): the screen the player sees after sign-in and after every match,
// from which every other lobby screen is reached. It keeps only handles of its own tree (found by
// child name when it wakes) and reads everything it shows afresh from the account state at each
// refresh. After the lobby's parallel load the lobby scene calls, in this order, UpdateMockTestBtn,
// UpdateTournament, UpdateEventBanner, LobbyOpenEvent, UpdateRedDot and ShowVHLive. Main thread
// only.
class QeUIL_Lobby : public QeUIScene
{
public:
    // What a banner of the left column advertises.
    using BannerInfo = QeUIL_Lobby_EventBanner_Base::BannerInfo;
    // One offer popup of the queue the lobby opens: a promotion product with its banner look, or
    // the first-purchase offer (no product).
    struct PopupInfo
    {
        // The offer's ProductName number (FIRST_IAP 24, LEAGUE_UP_FOX 19, ...).
        int32_t productName = 0;
        std::optional<Varnholt::Model::Product> product;
        QeBannerConfig bannerConfig;
    };
    static constexpr int32_t kFirstIap = 24;
    static constexpr int32_t kConfirmedPickUp = 110;
    // The template of the banner strip, made once inside the left column.
    static constexpr const char* kEventBannerViewer = "UIL_EventBannerViewer";

    // The first-visit chain after the notice popup has closed: the event popup while the lobby is
    // shown, the chain still runs and an attendance event runs; otherwise (or when there is no
    // event popup to open) the reward note and the steps after it. The notice popup calls it.
    static void OnCloseNoticePopup();
    // The chain after the event popup has closed: the reward note and the steps after it.
    static void OnCloseEventPopup();

    // The full refresh, each time the screen is shown.
    void UpdateData();
    // The start and cancel buttons follow the match-making wait.
    // "Btn_Admin": shown for an account the lobby summary marks as an operator (isAdmin).
    void UpdateAdminBtn();
    void UpdateGameReadyBtn();
    // Dimmed with its lock in a herbivore league or while being placed.
    void UpdateMockTestBtn();
    // The achievements button shows for a player signed in through GOOGLE only.
    void UpdateGoogleBtn(AuthProvider provider);
    // The tournament button's lock, its opening countdown and the tournament wait panel.
    void UpdateTournament();
    // Builds the left column's banner list anew.
    void UpdateEventBanner();
    // The opening step of a lobby load: the character, the first-visit chain or the offer popups,
    // the ban button, the tutorials told that the lobby has loaded, the fade cover removed.
    void LobbyOpenEvent();
    // Builds the offer popup list anew and opens the offer popups when it is not empty.
    void UpdateEventPopup();
    // The technology (asked of the server), shop, quest and mock-test dots.
    void UpdateRedDot();
    // The live-broadcast reminder.
    void ShowVHLive();
    // The team chat button shows, and the panel is refreshed, while a team room of more than the
    // player waits in the queue; the panel is closed either way.
    void UpdateTeamChat();

    // While match-making waits, asks the server for a running battle first and runs the callback
    // once it answered (not after a failure); otherwise runs it at once. A null callback is skipped.
    void CheckServerMatchingStatus(std::function<void()> callback);

    [[nodiscard]] QeUIL_LobbyCharacter* p_lobbyCharacter() const { return _lobbyCharacter.Get(); }
    [[nodiscard]] QeUIL_LobbyTeamChat* p_teamChat() const { return _teamChat.Get(); }
    [[nodiscard]] QeUIL_LobbyIpassButton* p_ipassButton() const { return _ipassButton.Get(); }
    [[nodiscard]] QeUIL_LobbyVHLive* p_vhLive() const { return _vhLive.Get(); }
    // The tournament strip ("TournamentInfo"), or null without one.
    [[nodiscard]] QeUIL_Lobby_TournamentInfo* p_tournamentInfo() const { return _tournamentInfoStrip.Get(); }
    [[nodiscard]] const std::vector<BannerInfo>& p_eventBanners() const { return _eventBanners; }
    [[nodiscard]] const std::vector<PopupInfo>& p_eventPopups() const { return _eventPopups; }
    // The banner strip, or null before the first banner refresh made it.
    [[nodiscard]] QeUIL_Lobby_EventBannerViewer* p_eventBannerViewer() const
    {
        return _eventBannerViewer.Get();
    }

    // A herbivore league, or still being placed in a league.
    [[nodiscard]] static bool IsLockedLeague();
    // The mock-test dot: off in a locked league; otherwise on until the player is in a mini-league
    // group, then exactly while the group has a reward waiting.
    [[nodiscard]] static bool IsNeedMockTestRedDot();

    void _Awake() override;
    void _Start() override;
    void _ChangeScene(QeE_UI_PART partType) override;
    void OnEnable() override;
    void OnDisable() override;

    // Seconds before the start from which the countdown shows.
    static constexpr int64_t kCountdownSeconds = 1800;

private:
    void WireButtons();
    void OnClickGameReady();
    void OnClickMockTest();
    void OnClickGoogle();
    void OnClickTournament();
    // Waits until the countdown's last 1800 s, counts them down once a second, then asks for the
    // tournament summary and refreshes the button. Runs on this screen: hiding it stops it.
    engine::Routine UpdateTournmanetTime(int64_t seconds);
    void LayOutLeftColumn();
    [[nodiscard]] static bool IsWaiting(bool isShowPopup);

    engine::Ref<QeUIL_LobbyCharacter> _lobbyCharacter;
    engine::Ref<engine::SceneObject> _tournamentInfo;
    engine::Ref<QeUIL_Lobby_TournamentInfo> _tournamentInfoStrip;
    engine::Ref<engine::SceneObject> _gameReadyBtnObj;
    engine::Ref<engine::SceneObject> _gameWaitingBtnObj;
    engine::Ref<engine::SceneObject> _googleBtnObj;
    engine::Ref<engine::SceneObject> _goBtnAdmin;
    engine::Ref<engine::SceneObject> _goBtnBan;
    engine::Ref<engine::SceneObject> _tournamentLockObj;
    engine::Ref<engine::SceneObject> _tournamentWaitingTimeObj;
    engine::Ref<engine::ui::UILabel> _tournamentWaitingTimeLabel;
    engine::Ref<engine::SceneObject> _teamChatBtnObj;
    engine::Ref<QeUIL_LobbyTeamChat> _teamChat;
    engine::Ref<QeUIL_LobbyIpassButton> _ipassButton;
    engine::Ref<QeUIL_LobbyVHLive> _vhLive;
    engine::Ref<engine::SceneObject> _tbLeftButton;
    engine::Ref<engine::SceneObject> _technologyBtnRedDotObj;
    engine::Ref<engine::SceneObject> _shopBtnRedDotObj;
    engine::Ref<engine::SceneObject> _questBtnRedDotObj;
    engine::Ref<engine::SceneObject> _mockTestBtnRedDotObj;
    engine::Ref<QeUIL_Lobby_EventBannerViewer> _eventBannerViewer;
    std::vector<BannerInfo> _eventBanners;
    std::vector<PopupInfo> _eventPopups;
    engine::Subscription _updateSocial;
    // A countdown that began at or past the start asked for the summary since the screen was
    // shown; the next such countdown does not ask again (a summary that still reports no running
    // tournament would otherwise be asked for again at each answer).
    bool _isSummaryAskedPastStart = false;
};
