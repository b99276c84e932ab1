#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "model/records/League.h"
#include "model/records/Character.h"
#include "model/records/PlayMode.h"
#include "ui/screens/QeUIScene.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui
{
class UILabel;
}

class QeUIButton;
class QeUIL_GameWaiting_Item;

// The waiting room's state: what the room is doing before the match scene loads.
VH_ENUM(QeE_STATE, int32_t, NONE = 0, WAIT = 1, COUNT_DOWN = 2, SELECT_CHARACTER = 3, EXIT_BAN = 4, START = 5)

// One part of the waiting room (L_GameWaiting_Normal, L_GameWaiting_Team): the player slots of its
// layout, one label per slot ("Slot_0", "Slot_1", ...) showing the player's nickname. Slots past
// the layout's count are left out (logged). Main thread only.
class QeUIL_GameWaitingPart : public QeUIPart
{
public:
    void _ChangePart() override {}
    void _ClosePart() override {}
    bool _OnBack() override { return false; }

    // Writes the nicknames into the slots in order; the slots after them are emptied.
    void ShowUsers(const std::vector<std::string>& nicknames);
    [[nodiscard]] size_t SlotCount() const;
    // The player cells, index = player index: the cell components the slots carry.
    [[nodiscard]] std::vector<QeUIL_GameWaiting_Item*> p_joinedUserItems() const;
};

class QeUIL_GameWaitingPart_Normal : public QeUIL_GameWaitingPart
{
};

// The two-team part and the team pick: lobby/room/QeUIL_GameWaitingTeamParts.h.
class QeUIL_GameWaitingPart_Team;
class QeUIL_GameWaitingPart_TeamRoom;

// The waiting room (L_GameWaiting): the room entered before a match, with a normal part (40) and a
// team part (41) in its layout ("Part_Normal", "Part_Team"). This form keeps what the room entry
// and the match start read and write: the room's state, its chat block, the owner or observer, the
// players and the room code ("Label_RoomCode"). The countdown, the character pick, the room's
// buttons and its chat come with the match-start notifications. Main thread only.
class QeUIL_GameWaiting : public QeUIScene
{
public:
    // One player of the room as the room lists them.
    struct User
    {
        int64_t userNum = 0;
        std::string nickname;
        int32_t teamNumber = 0;
        bool host = false;
        std::vector<int32_t> perkIds;
        int32_t researcherTitleCode = 0;
        int32_t matchingCardCode = 0;
    };

    // The chat of the room being entered is blocked for the player; kept across the screen's
    // remaking, as the entry sets it before the room opens.
    static inline bool p_isBlockChat = false;

    // Registers the screen's component for its template with the screen manager.
    static void Register();

    void _Awake() override;

    [[nodiscard]] QeE_STATE p_waitRoomStatus() const { return _waitRoomStatus; }
    // Enters a state (stored first, then what the state does; see the room's states below).
    void p_waitRoomStatus(QeE_STATE state);
    // Seconds of real time at the last WAIT of a room; negative when none is pending.
    [[nodiscard]] double p_waitStartTime() const { return _waitStartTime; }

    // The play mode of the room, which decides how its code shows.
    void SetPlayMode(PlayMode mode) { _playMode = mode; }
    [[nodiscard]] PlayMode p_playMode() const { return _playMode; }

    // Fills the player slots: each character with its perks, title and matching card by user
    // number. No list empties the room.
    void SetData_UserList(const std::optional<std::vector<Varnholt::Model::Character>>& characters,
                          int32_t myTeamNumber,
                          const engine::OrderedMap<int64_t, std::vector<int32_t>>& perkList,
                          const engine::OrderedMap<int64_t, int32_t>& userTitleListMap,
                          const engine::OrderedMap<int64_t, int32_t>& userMatchingCardListMap);

    // Plays the chat sound and adds the line to the room's chat, whichever part is shown; the
    // room keeps the last kMaxChatLines lines.
    void UpdateChat(const std::string& nickname, const std::string& message);
    struct ChatLine
    {
        std::string nickname;
        std::string message;
    };
    static constexpr size_t kMaxChatLines = 50;
    [[nodiscard]] const std::vector<ChatLine>& p_chatLines() const { return _chatLines; }

    [[nodiscard]] const std::vector<User>& p_users() const { return _users; }
    // The players in the room as their records: who they are, their side and the host flag.
    [[nodiscard]] std::vector<Varnholt::Model::Character> p_joinedUserCharacters() const;
    // The room holds MAX_JOINED_USER_COUNT players or more.
    [[nodiscard]] bool IsFullUser() const { return _users.size() >= static_cast<size_t>(MAX_JOINED_USER_COUNT); }
    [[nodiscard]] int32_t p_myTeamNumber() const { return _myTeamNumber; }
    [[nodiscard]] QeUIL_GameWaitingPart* p_partNormal() const { return _partNormal.Get(); }
    [[nodiscard]] QeUIL_GameWaitingPart* p_partTeam() const { return _partTeam.Get(); }

private:
    void ShowUsers();

    QeE_STATE _waitRoomStatus = QeE_STATE::NONE;
    double _waitStartTime = -1.0;
    PlayMode _playMode = PlayMode::NONE;
    std::vector<User> _users;
    int32_t _myTeamNumber = 0;
    std::vector<ChatLine> _chatLines;
    engine::Ref<QeUIL_GameWaitingPart> _partNormal;
    engine::Ref<QeUIL_GameWaitingPart> _partTeam;

    // ---- Room states, roster changes and the hand-over to the match ----
    //
    // WAIT (a room): the wait start is taken and the average league hidden. COUNT_DOWN: an open
    // box closes, the room information and close button hide, the ready items are used; then a
    // room counts 3 s down at once, a queued match shows its players one by one (0.2 s each, 0.1 s
    // per empty cell) and counts 8 s down, and a queued team match first reloads its teams
    // through the match socket (without one nothing more happens). SELECT_CHARACTER starts the
    // team pick's 30 s. EXIT_BAN (a room) says the game starts soon. START: the chat hides, the
    // wait is logged, the game mode becomes PLAYING, an open box closes, the room's routines stop
    // and the match scene loads (the observer scene for the room's observing host).
public:
    static constexpr int32_t MAX_JOINED_USER_COUNT = 10;
    static constexpr int32_t kTeamPickSeconds = 30;

    // 8 in a queued match, 3 in a room.
    [[nodiscard]] int32_t p_countDownMaxCount() const;
    // False while the match is starting (COUNT_DOWN, EXIT_BAN, START).
    [[nodiscard]] bool IsPossibleLeft() const;

    // Shows the league's name as the room's average league; hidden below 1.
    void SetAvgLeague(Varnholt::Model::League league);
    // A player joined: perks (when given), title and card are stored for the user, the record is
    // added unless the same record is there, and a room redraws its slots.
    void JoinUser(const Varnholt::Model::Character& character, const std::vector<int32_t>& perkIdList,
                  int32_t titleCode, int32_t matchingCardCode);
    // A player left: every entry of that user number goes; a room redraws its slots.
    void DeleteLastLeftUser(const Varnholt::Model::Character& character);
    // Plays the lobby music and asks the match socket, when there is one, to leave the room.
    void LeftRoom();

    [[nodiscard]] const std::string& p_stateText() const { return _stateText; }
    [[nodiscard]] bool p_isStateLineShown() const { return _isStateLineShown; }
    [[nodiscard]] bool p_isRoomInfoShown() const { return _isRoomInfoShown; }
    [[nodiscard]] bool p_isCloseButtonShown() const { return _isCloseButtonShown; }
    [[nodiscard]] bool p_isChatShown() const { return _isChatShown; }
    [[nodiscard]] bool p_isRoomButtonsShown() const { return _isRoomButtonsShown; }
    [[nodiscard]] bool p_isAvgLeagueShown() const { return _isAvgLeagueShown; }
    [[nodiscard]] const std::string& p_avgLeagueText() const { return _avgLeagueText; }
    // The arrival animation of a queued match runs (before its countdown).
    [[nodiscard]] bool p_isArriving() const { return _isArriving; }
    // The count the status line shows now; 0 when no countdown runs.
    [[nodiscard]] int32_t p_countDown() const { return _countDown; }

private:
    void EnterCountDown();
    void EnterStart();
    void ConsumeReadyItem();
    void StartCountDown();
    void StartMatchingEffect();
    void ShowStateLine(bool shown, const std::string& text);
    void ShowRoomInfo(bool shown);
    void ShowCloseButton(bool shown);
    void ShowChat(bool shown);
    void ShowRoomButtons(bool shown);
    void CloseOpenMessageBox();
    void RedrawAfterRosterChange();
    [[nodiscard]] bool IsQueuedMatch() const;
    engine::Routine CountDown(int32_t count);
    engine::Routine MatchingEffect();
    // The team parts' share of the states (queued team matches).
    void StartTeamPick();
    void ReloadTeamsThenArrive();
    void TellTeamPickJoined(const Varnholt::Model::Character& character);
    void TellTeamPickLeft(const Varnholt::Model::Character& character);
    void TellTeamPickRoster(const engine::OrderedMap<int64_t, std::vector<int32_t>>& perkList,
                            const engine::OrderedMap<int64_t, int32_t>& userTitleListMap);

    std::string _stateText;
    bool _isStateLineShown = false;
    bool _isRoomInfoShown = true;
    bool _isCloseButtonShown = false;
    bool _isChatShown = true;
    bool _isRoomButtonsShown = true;
    bool _isAvgLeagueShown = false;
    bool _isArriving = false;
    int32_t _countDown = 0;
    std::string _avgLeagueText;
    engine::Ref<engine::ui::UILabel> _waitRoomStateLabel;
    engine::Ref<engine::ui::UILabel> _averageLeagueLabel;
    engine::Ref<engine::SceneObject> _averageLeagueObj;
    engine::Ref<engine::SceneObject> _roomInfoObj;
    engine::Ref<engine::SceneObject> _closeBtnObj;
    engine::Ref<engine::SceneObject> _chatObj;
    // Invite, add-AI and start.
    std::vector<engine::Ref<engine::SceneObject>> _roomButtons;

    // ---- Team rooms: the two-team part's sides and the team pick ----
public:
    // The parts as their own kinds; null when the layout lacks them.
    [[nodiscard]] QeUIL_GameWaitingPart_Team* p_teamPart() const;
    [[nodiscard]] QeUIL_GameWaitingPart_TeamRoom* p_partTeamRoom() const { return _partTeamRoom.Get(); }
    // A private team room's sides from the server: each listed player of the roster takes the given
    // team number (players not in the roster are skipped), then the slots show again.
    void UpdateTeamPrivate(const std::optional<std::vector<Varnholt::Model::Character>>& characters);
    // One roster player's side (an edit of the two-team part); nothing for a user not in the room.
    void SetUserTeamNumber(int64_t userNum, int32_t teamNumber);
    // A queued team match's final teams: the roster becomes the given players, red before blue,
    // with the given perks; titles and matching cards stay as they were.
    void UpdateListByTeam(const std::optional<std::vector<Varnholt::Model::Character>>& characters,
                          const engine::OrderedMap<int64_t, std::vector<int32_t>>& perkList);

private:
    engine::Ref<QeUIL_GameWaitingPart_TeamRoom> _partTeamRoom;

    // ---- Room controls: the owner or observing host, the room's description and code, and the
    // invite, add-AI and start buttons (lobby/room/QeUIL_GameWaiting_Owner.cpp) ----
    //
    // The match socket's room entry settles the host (SetObserver for a room with an observing
    // host, else SetOwner with the first player whose host flag is set) before the screen opens,
    // and the code after the roster; the roster runs CheckOwnerBtn after every fill, join and
    // leave. An observing host does not play but owns every control. Queued matches show none of
    // these controls.
public:
    // The host badge shows the nickname when `existOwner`; the controls become the player's
    // exactly when `ownerUserNum` is the signed-in player's. Without an owner the badge hides and
    // the owner state stays as it was.
    void SetOwner(bool existOwner, const std::string& ownerNickName, int64_t ownerUserNum);
    // Stores the observing host, then SetOwner with the same values.
    void SetObserver(bool isObserver, const std::string& observerNickName, int64_t observerUserNum);
    // Shows or hides the owner's buttons by mode, and the prize badge of a bound ready room.
    void ActiveOwner(bool isOwner);
    // Settles the owner from the roster in room modes and gives each cell its owner flag; nothing
    // in a queued match.
    void CheckOwnerBtn();
    // The room description ("{0}/{1}/{2}") and the chat's first line: the kick hint for the
    // observing host, else the chat's idle text.
    void UpdateObserverUI();
    // The add-AI button is enabled for the owner of a room that is not full and has no observing
    // host.
    void UpdateButtonAI();
    // Disabled in a team private room and, in a private room, while a broadcast ready room is
    // being set up; otherwise enabled when `isEnable` and the room is not full.
    void EnableInviteAIButton(bool isEnable);
    // True while a start request is under way: start and invite are disabled with add-AI; false
    // gives them back (a start that failed).
    void EnableBtnsForMatchingStart(bool isClicked);
    // "방 코드 : {0}" with the code, with "-" where the mode hides it; the bound ready room's title
    // while a broadcast ready room is being set up.
    void SetRoomCode(const std::string& code);
    // Opens the friend invitation popup.
    void OnClick_Btn_Invite();
    // Asks the match socket for one AI player, who arrives as a join.
    void OnClick_Btn_InviteAI();
    // Asks the match socket to start the room; a team private room must be 3 against 3 and a room
    // needs 2 players.
    void OnClick_Btn_Start();

    [[nodiscard]] bool p_isOwner() const { return _isOwner; }
    [[nodiscard]] bool p_isClickedStart() const { return _isClickedStart; }
    [[nodiscard]] bool p_isObserverMode() const { return _isObserverMode; }
    [[nodiscard]] bool p_isObserverPlayer() const { return _isObserverPlayer; }
    [[nodiscard]] int64_t p_observerUserNum() const { return _observerUserNum; }
    [[nodiscard]] const std::string& p_observerNickName() const { return _observerNickName; }
    // The room has an observing host and the signed-in player is that host.
    [[nodiscard]] bool IsObservingHost() const;

private:
    // One of the three room buttons; `enabled` is what the rules last decided.
    struct RoomButton
    {
        engine::Ref<engine::SceneObject> object;
        engine::Ref<QeUIButton> button;
        bool enabled = true;
    };

    // Called from _Awake: finds the badge, the room information and the buttons, and wires them.
    void AwakeRoomControls();
    // Called from Clear: the badge and prize badge hidden, the buttons enabled, no owner, no
    // observing host, no start under way.
    void ClearRoomControls();
    static void ShowButton(RoomButton& button, bool shown);
    static void EnableButton(RoomButton& button, bool enabled);

    engine::Ref<engine::SceneObject> _observerOwnerObj;
    engine::Ref<engine::ui::UILabel> _observerOwenerNicknameLabel;
    engine::Ref<engine::ui::UILabel> _roomInfoDescLabel;
    engine::Ref<engine::ui::UILabel> _roomInfoRoomCodeLabel;
    engine::Ref<engine::SceneObject> _broadcastRewardObj;
    RoomButton _inviteBtn;
    RoomButton _inviteAIBtn;
    RoomButton _startBtn;
    bool _isOwner = false;
    bool _isClickedStart = false;
    bool _isObserverMode = false;
    bool _isObserverPlayer = false;
    int64_t _observerUserNum = 0;
    std::string _observerNickName;
};
