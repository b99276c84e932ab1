#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "lobby/room/QeUIL_GameWaitingParts.h"
#include "match/LobbySeams.h"
#include "model/records/League.h"
#include "model/records/PlayMode.h"
#include "net/api/PerkApi.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "ui/screens/QeUIScene.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui
{
class UILabel;
}
namespace Varnholt::Model
{
struct Character;
}
class QeUIL_Chat;
class QeUIL_GameWaiting_Item;

class QeUIButton;
class QeUIL_GameWaiting_Item;

// The room's states (QeE_STATE) are declared with the match's link to the lobby: match/LobbySeams.h.

// The parts with player cards: lobby/room/QeUIL_GameWaitingParts.h; the team pick:
// lobby/room/QeUIL_GameWaitingPart_TeamRoom.h.
class QeUIL_GameWaitingPart_TeamRoom;

// The waiting room (L_GameWaiting), shown from a found match or an entered room until the match
// scene loads, with the list part (40), the two-team part (41) and the team pick (42) in its layout
// ("Part_Normal", "Part_Team", "Part_TeamRoom"). It runs the room's states and holds the roster:
// the players in the room and their perk, title and matching-card tables. The match socket's
// handlers drive it (see the states below). One instance for as long as the lobby scene is
// loaded. Main thread only.
class QeUIL_GameWaiting : public QeUIScene, public IMatchWaitingRoom
{
public:
    // ---- What the match socket's notifications do to the room (match/LobbySeams.h; each is one
    // of the room's own operations below, lobby/room/QeUIL_GameWaiting_Match.cpp) ----
    [[nodiscard]] QeE_STATE RoomStatus() const override { return p_waitRoomStatus(); }
    void EnterRoomStatus(QeE_STATE state) override { p_waitRoomStatus(state); }
    [[nodiscard]] PlayMode OpenedPlayMode() const override { return p_playMode(); }
    [[nodiscard]] PlayMode RunningPlayMode() const override { return p_currentPlayMode(); }
    void OpenWithPlayMode(PlayMode mode) override { SetPlayMode(mode); }
    void ShowHost(const std::string& nickname, int64_t userNum) override;
    void ShowObservingHost(const std::string& nickname, int64_t userNum) override;
    void ShowRoomCode(const std::string& roomKey) override;
    void ShowAverageLeague(Varnholt::Model::League league) override;
    void ShowPlayers(const std::optional<std::vector<Varnholt::Model::Character>>& players, int32_t myTeamNumber,
                     const PerkTable& perks, const CodeTable& titles, const CodeTable& matchingCards) override;
    void AddJoinedPlayer(const Varnholt::Model::Character& player, const std::vector<int32_t>& perks,
                         int32_t title) override;
    void RemoveLeftPlayer(const Varnholt::Model::Character& player) override;
    void CoverTeamListForChange() override;
    void ShowTeamSides(const std::optional<std::vector<Varnholt::Model::Character>>& players) override;
    void ShowChatLine(const std::string& nickname, const std::string& message) override;
    void BlockStartWhileRequested(bool requested) override;
    void ShowTeamPick(int64_t userNum, int32_t characterClass, int32_t skinType, int32_t grade,
                      int32_t potentialSkillId, const std::optional<std::vector<int32_t>>& perks) override;
    void ShowTeamPickReady(int64_t userNum, bool ready) override;
    void ShowTeamPickStarting() override;
    void LeaveRoom() override;

    // The chat of the room being entered is blocked for the player; kept across the screen's
    // remaking, as the entry sets it before the room opens.
    static inline bool p_isBlockChat = false;

    // Registers the screen's component for its template with the screen manager.
    static void Register();

    void _Awake() override;
    void _Start() override;
    // Entered from another screen: on the list or two-team part the room controls are refreshed and
    // the close button shows 2 s later (never in a queued team match); on the pick part the room
    // blocks hide.
    void _ChangeScene(QeE_UI_PART part) override;
    // Left for another screen: a queued match stops the heartbeat sound; then Clear.
    void _CloseScene() override;
    // Back key: passed on in START; in COUNT_DOWN a box says the game has started; otherwise the
    // leave confirmation. Every state but START consumes the key.
    bool _OnBack() override;

    // Resets the screen for the next room (the state and the perk, title and card tables stay).
    void Clear();

    [[nodiscard]] QeE_STATE p_waitRoomStatus() const { return _waitRoomStatus; }
    // Enters a state (stored first, then what the state does; see the room's states below).
    void p_waitRoomStatus(QeE_STATE state);
    // Seconds of real time at the last WAIT of a room; negative when none is pending.
    [[nodiscard]] double p_waitStartTime() const { return _waitStartTime; }

    // The play mode the road that opened the room gave it; NONE until one does.
    void SetPlayMode(PlayMode mode) { _playMode = mode; }
    [[nodiscard]] PlayMode p_playMode() const { return _playMode; }
    // The mode the room runs by: the road's, or the player's chosen mode before a road gave one.
    [[nodiscard]] PlayMode p_currentPlayMode() const;

    // The player entered through an invitation (written by the game-ready screen).
    bool p_isInvited = false;


    // Plays the chat sound and adds the line to the chat of the shown part: the pick's own chat on
    // the pick part, the room's chat otherwise. The room keeps the last kMaxChatLines lines.
    void UpdateChat(const std::string& nickname, const std::string& message);
    struct ChatLine
    {
        std::string nickname;
        std::string message;
    };
    static constexpr size_t kMaxChatLines = 50;
    [[nodiscard]] const std::vector<ChatLine>& p_chatLines() const { return _chatLines; }

    [[nodiscard]] QeUIL_GameWaitingPart* p_partNormal() const { return _partNormal.Get(); }
    [[nodiscard]] QeUIL_GameWaitingPart* p_partTeam() const { return _partTeam.Get(); }

private:

    QeE_STATE _waitRoomStatus = QeE_STATE::NONE;
    double _waitStartTime = -1.0;
    PlayMode _playMode = PlayMode::NONE;
    std::vector<ChatLine> _chatLines;
    engine::Ref<QeUIL_GameWaitingPart> _partNormal;
    engine::Ref<QeUIL_GameWaitingPart> _partTeam;

    // ---- Room states and the hand-over to the match ----
    //
    // WAIT (a room): the wait start is taken and the average league hidden. COUNT_DOWN: an open
    // box closes, the room information and close button hide, the ready items are used; then a
    // room counts 3 s down at once, a queued match shows its players one by one (0.2 s each, 0.1 s
    // per empty cell) and counts 8 s down, and a queued team match first reloads its teams
    // through the match socket (without one nothing more happens). SELECT_CHARACTER starts the
    // team pick's 30 s. EXIT_BAN (a room) says the game starts soon, in the status line as it is
    // (shown or not). START: the chat hides, the wait is logged, the game mode becomes PLAYING, an
    // open box closes, the screen's routines stop and the match scene loads (the observer scene
    // for the room's observing host). The pick's own routines are the pick's.
public:
    static constexpr int32_t MAX_JOINED_USER_COUNT = 10;
    static constexpr int32_t kTeamPickSeconds = 30;
    // Seconds after the screen opens before the close button shows.
    static constexpr float kCloseButtonDelay = 2.0f;

    // 8 in a queued match, 3 in a room.
    [[nodiscard]] int32_t p_countDownMaxCount() const;
    // False while the match is starting (COUNT_DOWN, EXIT_BAN, START).
    [[nodiscard]] bool IsPossibleLeft() const;

    // Shows the league's name as the room's average league; hidden below 1.
    void SetAvgLeague(Varnholt::Model::League league);
    // Plays the lobby music and asks the match socket, when there is one, to leave the room.
    void LeftRoom();
    // The leave question (nothing in a queued team match); on OK the room is left unless the match
    // is already starting, which a box says instead.
    void ShowPopUp_LeftRoom();
    // The room's chat (list and two-team parts); null when the layout lacks it.
    [[nodiscard]] QeUIL_Chat* p_chat() const;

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
    [[nodiscard]] bool IsQueuedMatch() const;
    engine::Routine CountDown(int32_t count);
    engine::Routine MatchingEffect();
    engine::Routine ActiveOnCloseBtnAfterConnectedSocket();
    // The team parts' share of the states (queued team matches).
    void StartTeamPick();
    void ReloadTeamsThenArrive();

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

    // ---- The roster: who is in the room, their tables and their cards ----
    //
    // The players in the order the server gave them or their joins arrived; the cards share the
    // records, and the two-team part and the cards change a record's team number in place. The
    // perk, title and matching-card tables keep every player the room has heard of, leavers too.
    // A queued match fills the tables and its cards without effects (the arrival animation shows
    // them); a room shows its cards with the join effect, the last one enlarged, and the league
    // sound of the last player.
public:
    using CharacterRecord = std::shared_ptr<Varnholt::Model::Character>;

    // A room or matched room was joined: the tables take the given entries (each map may be empty),
    // the roster becomes the list (empty without one), the status line and the shown part's cells
    // follow; in a queued team match the pick gets the player's team, the player first.
    void SetData_UserList(const std::optional<std::vector<Varnholt::Model::Character>>& joinUserList,
                          int32_t myTeamNumber,
                          const engine::OrderedMap<int64_t, std::vector<int32_t>>& perkList,
                          const engine::OrderedMap<int64_t, int32_t>& userTitleListMap,
                          const engine::OrderedMap<int64_t, int32_t>& userMatchingCardListMap);
    // A player joined ("userJoin"): perks (when given), title and card are stored for the user; the
    // record is added, or replaces the entry of the same user where it stands; a room redraws.
    void JoinUser(const Varnholt::Model::Character& joinUserChar, const std::vector<int32_t>& perkIdList,
                  int32_t title, int32_t matchingCardCode);
    // A player left ("userLeft"): every entry of that user number goes; the tables keep theirs.
    void DeleteLastLeftUser(const Varnholt::Model::Character& leftUserChar);
    // A private team room's sides from the server: each listed player of the roster takes the given
    // team number (players not in the roster are skipped), then the cells are laid out again.
    void UpdateTeamPrivate(const std::optional<std::vector<Varnholt::Model::Character>>& characters);
    // A queued team match's final teams: the roster becomes the given players, red before blue
    // (the server's order within a side), and the perk table the given one; titles and matching
    // cards stay as they were. `myTeamNumber` changes nothing.
    void UpdateListByTeam(const std::optional<std::vector<Varnholt::Model::Character>>& modiJoinUserList,
                          int32_t myTeamNumber,
                          const engine::OrderedMap<int64_t, std::vector<int32_t>>& perkList);
    // Fills the cells of a room from the players: in a team private room the two-team part lays
    // the sides out; otherwise cell i shows player i with its join effect (the last one enlarged,
    // with the league sound of its player) and the cells past the players hide.
    void InitUserListAtJoinRoom(const std::vector<CharacterRecord>& players,
                                const std::vector<engine::Ref<QeUIL_GameWaiting_Item>>& cells);
    // Refills the shown list's cells after a join (with the join effect, the last one enlarged)
    // or a leave, then the owner check and the add-AI button.
    void CheckJoinUserListAndUIUpdate(bool isjoin);
    // Shows the cell with the player, and the player's perks, title and matching card from the
    // tables where the tables have them.
    void SetJoinUserInfoAndActiveOn(QeUIL_GameWaiting_Item* cell, const CharacterRecord& character);
    // The status line while a queued match is set up (what is being looked for); nothing in a room.
    void InitWaitRoomStatus();
    // The player chose a perk set during the team pick: the pick's own slot shows it, and the
    // player's perk entry becomes [main, first normal, second normal].
    void SetPerk(const PerkApi::PerkPreset& preset);
    // Replaces the perk entry of that user; a user without an entry is not added.
    void SetPerk(int64_t userNum, const std::vector<int32_t>& perkIds);
    // The join sound of a league ("WAITROOM_READY_" and the league's animal); nothing in a queued
    // match, while the player's league is being assigned, or for a league without one.
    void PlaySound_JoinUserByLeague(Varnholt::Model::League league);
    // The player is in a carnivore league and has not finished its placement matches.
    [[nodiscard]] bool IsAssigningLeague() const;
    // Plays the effect unless another one was played this way less than 0.05 s of game time ago
    // (cards ending their join effect together give one stamp).
    void PlaySound(QeE_SOUND_FX_TYPE type);
    // The room holds MAX_JOINED_USER_COUNT players or more.
    [[nodiscard]] bool IsFullUser() const;

    [[nodiscard]] const std::vector<CharacterRecord>& p_joinedUserCharacters() const { return _joinedUserCharacters; }
    [[nodiscard]] const engine::OrderedMap<int64_t, std::vector<int32_t>>& p_perkDic() const { return _perkDic; }
    [[nodiscard]] const engine::OrderedMap<int64_t, int32_t>& p_titleDic() const { return _titleDic; }
    [[nodiscard]] const engine::OrderedMap<int64_t, int32_t>& p_matchingCardDic() const { return _matchingCardDic; }
    // The cells of the part the roster shows: the two-team part's in team modes, else the list part's.
    [[nodiscard]] std::vector<engine::Ref<QeUIL_GameWaiting_Item>> ShownCells() const;
    // While the owner edits the sides: the close button, chat, invite, add-AI and start buttons
    // and the prize badge hide.
    void ActiveObjsForTeamSwap();
    // The edit is over: those controls show again (the invite button unless a broadcast ready
    // room is being set up, the prize badge when the bound ready room has a prize).
    void ActiveObjsForCoveringJoinUserList();

private:
    // Clears and hides the cell; nothing for null.
    void HideCell(QeUIL_GameWaiting_Item* cell);
    [[nodiscard]] CharacterRecord FindJoined(int64_t userNum) const;

    std::vector<CharacterRecord> _joinedUserCharacters;
    engine::OrderedMap<int64_t, std::vector<int32_t>> _perkDic;
    engine::OrderedMap<int64_t, int32_t> _titleDic;
    engine::OrderedMap<int64_t, int32_t> _matchingCardDic;
    // Game time of the last sound through PlaySound; none before the first.
    std::optional<double> _lastSoundTime;

    // ---- Team rooms: the two-team part's sides and the team pick ----
public:
    // The parts as their own kinds; null when the layout lacks them.
    [[nodiscard]] QeUIL_GameWaitingPart_Team* p_teamPart() const;
    [[nodiscard]] QeUIL_GameWaitingPart_TeamRoom* p_partTeamRoom() const { return _partTeamRoom.Get(); }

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
