#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "lobby/room/QeUIL_GameWaitingParts.h"
#include "model/records/League.h"
#include "model/records/Character.h"
#include "model/records/PlayMode.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "ui/screens/QeUIScene.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui
{
class UILabel;
}

// The waiting room's state: what the room is doing before the match scene loads.
VH_ENUM(QeE_STATE, int32_t, NONE = 0, WAIT = 1, COUNT_DOWN = 2, SELECT_CHARACTER = 3, EXIT_BAN = 4, START = 5)

// The team pick: lobby/room/QeUIL_GameWaitingPart_TeamRoom.h.
class QeUIL_GameWaitingPart_TeamRoom;
class QeUIL_GameWaiting_Item;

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

    // The room is watched by that observer, shown as the owner; the owner controls are off.
    void SetObserver(bool exist, const std::string& nick, int64_t userNum);
    // Shows the owner; the owner controls are the player's when the owner is the signed-in player.
    void SetOwner(bool exist, const std::string& nick, int64_t userNum);
    // Fills the player slots: each character with its perks, title and matching card by user
    // number. No list empties the room.
    void SetData_UserList(const std::optional<std::vector<Varnholt::Model::Character>>& characters,
                          int32_t myTeamNumber,
                          const engine::OrderedMap<int64_t, std::vector<int32_t>>& perkList,
                          const engine::OrderedMap<int64_t, int32_t>& userTitleListMap,
                          const engine::OrderedMap<int64_t, int32_t>& userMatchingCardListMap);
    // Shows "방 코드 : {0}" with the key, or a dash for the modes whose key stays hidden.
    void SetRoomCode(const std::string& roomKey);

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

    // False gives the start, invite and AI-invite buttons back (a start that failed).
    void EnableBtnsForMatchingStart(bool matchingStarts) { _isMatchingStart = matchingStarts; }
    [[nodiscard]] bool p_isMatchingStart() const { return _isMatchingStart; }

    [[nodiscard]] bool p_isObserved() const { return _isObserved; }
    [[nodiscard]] bool p_hasOwner() const { return _hasOwner; }
    [[nodiscard]] const std::string& p_ownerNick() const { return _ownerNick; }
    [[nodiscard]] int64_t p_ownerUserNum() const { return _ownerUserNum; }
    [[nodiscard]] bool p_isOwnerControls() const { return _isOwnerControls; }
    [[nodiscard]] const std::vector<User>& p_users() const { return _users; }
    [[nodiscard]] int32_t p_myTeamNumber() const { return _myTeamNumber; }
    [[nodiscard]] const std::string& p_roomKey() const { return _roomKey; }
    [[nodiscard]] QeUIL_GameWaitingPart* p_partNormal() const { return _partNormal.Get(); }
    [[nodiscard]] QeUIL_GameWaitingPart* p_partTeam() const { return _partTeam.Get(); }

private:
    void ShowUsers();
    void ShowOwner();

    QeE_STATE _waitRoomStatus = QeE_STATE::NONE;
    double _waitStartTime = -1.0;
    PlayMode _playMode = PlayMode::NONE;
    bool _isObserved = false;
    bool _hasOwner = false;
    std::string _ownerNick;
    int64_t _ownerUserNum = 0;
    bool _isOwnerControls = false;
    std::vector<User> _users;
    int32_t _myTeamNumber = 0;
    std::string _roomKey;
    bool _isMatchingStart = false;
    std::vector<ChatLine> _chatLines;
    engine::Ref<engine::ui::UILabel> _roomCodeLabel;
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
    void RedrawAfterRosterChange(bool isjoin);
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

    // ---- The player cards: what the cards and the card parts read and call ----
public:
    // The players in the room as records, in the room's order; the cards and the two-team part
    // change their sides in place while the owner edits.
    [[nodiscard]] std::vector<Varnholt::Model::Character>& p_joinedUserCharacters() { return _joinedUserCharacters; }
    // The local player owns the room.
    [[nodiscard]] bool p_isOwner() const { return _isOwnerControls; }
    // The owner has pressed start and the start is under way.
    [[nodiscard]] bool p_isClickedStart() const { return _isMatchingStart; }
    // The cards of the shown list: the two-team part's in team modes, else the list part's.
    [[nodiscard]] std::vector<QeUIL_GameWaiting_Item*> p_shownJoinedUserItems() const;
    // Plays the sound unless one played through here less than 0.05 s of game time ago.
    void PlaySound(QeE_SOUND_FX_TYPE type);
    // Shows the cell with the player, and the player's perks, title and matching card of the room.
    void SetJoinUserInfoAndActiveOn(QeUIL_GameWaiting_Item* cell, const Varnholt::Model::Character& character);
    // Fills the cells of a room: by side in a team private room, else cell i with player i and a
    // join effect, enlarged for the last; the cells past the players hidden.
    void InitUserListAtJoinRoom(const std::vector<Varnholt::Model::Character>& players,
                                const std::vector<QeUIL_GameWaiting_Item*>& cells);
    // While the owner edits the sides: the close button, chat, invite, add-AI and start buttons
    // and the prize badge hide.
    void ActiveObjsForTeamSwap();
    // The edit is over: those controls show again (the invite button unless a broadcast ready
    // room is being set up, the prize badge when the bound ready room has a prize).
    void ActiveObjsForCoveringJoinUserList();

private:
    void FillShownCells(bool isjoin);

    std::vector<Varnholt::Model::Character> _joinedUserCharacters;
    double _lastSoundTime = -1.0;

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
    // A player's perk set: replaces the perks of a player the room lists with perks; a player
    // without any is not given them.
    void SetPerk(int64_t userNum, const std::vector<int32_t>& perkIdList);

private:
    engine::Ref<QeUIL_GameWaitingPart_TeamRoom> _partTeamRoom;
};
