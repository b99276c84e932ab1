#pragma once

#include "engine/reflect/Enum.h"
#include "model/records/League.h"
#include "model/records/PlayMode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
template <typename K, typename V> class OrderedMap;
}
namespace Varnholt::Model
{
struct Character;
}
class Ingame_Socket;

// Where the match meets the lobby above it: the match socket's room and start notifications update
// the lobby's waiting room and matching indicator, and the match reads and tells the match-making
// session (the match socket object it made, the decision, the private room's key). The lobby
// installs its answers (lobby/matchmaking/MatchLobbySeam.h); until then the default answers as if
// no lobby ran: no waiting room, no matching indicator, no match socket object, no decision, and
// what the match tells goes nowhere. Main thread only.

// The waiting room's state: what the room is doing before the match scene loads.
VH_ENUM(QeE_STATE, int32_t, NONE = 0, WAIT = 1, COUNT_DOWN = 2, SELECT_CHARACTER = 3, EXIT_BAN = 4, START = 5)

// The lobby's waiting room, as the match socket's notifications fill and move it.
class IMatchWaitingRoom
{
public:
    using PerkTable = engine::OrderedMap<int64_t, std::vector<int32_t>>;
    using CodeTable = engine::OrderedMap<int64_t, int32_t>;

    [[nodiscard]] virtual QeE_STATE RoomStatus() const = 0;
    // Enters the state (what the room does in it is the room's own).
    virtual void EnterRoomStatus(QeE_STATE state) = 0;
    // The play mode the room was opened with; NONE until a room entry gave one.
    [[nodiscard]] virtual PlayMode OpenedPlayMode() const = 0;
    // The mode the room runs by: the opened one, or the player's chosen mode before an entry.
    [[nodiscard]] virtual PlayMode RunningPlayMode() const = 0;
    virtual void OpenWithPlayMode(PlayMode mode) = 0;
    // The host badge (the controls are the player's when the host is the player).
    virtual void ShowHost(const std::string& nickname, int64_t userNum) = 0;
    // A room whose host observes rather than plays.
    virtual void ShowObservingHost(const std::string& nickname, int64_t userNum) = 0;
    virtual void ShowRoomCode(const std::string& roomKey) = 0;
    virtual void ShowAverageLeague(Varnholt::Model::League league) = 0;
    // The room's players on entry, with their perk, title and matching-card tables.
    virtual void ShowPlayers(const std::optional<std::vector<Varnholt::Model::Character>>& players,
                             int32_t myTeamNumber, const PerkTable& perks, const CodeTable& titles,
                             const CodeTable& matchingCards) = 0;
    virtual void AddJoinedPlayer(const Varnholt::Model::Character& player, const std::vector<int32_t>& perks,
                                 int32_t title) = 0;
    virtual void RemoveLeftPlayer(const Varnholt::Model::Character& player) = 0;
    // The two-team part covers its list while a join or a leave changes it (nothing on other parts).
    virtual void CoverTeamListForChange() = 0;
    // A private team room's sides as the server set them.
    virtual void ShowTeamSides(const std::optional<std::vector<Varnholt::Model::Character>>& players) = 0;
    virtual void ShowChatLine(const std::string& nickname, const std::string& message) = 0;
    // True while a start request is under way (start and invite disabled); false gives them back.
    virtual void BlockStartWhileRequested(bool requested) = 0;
    // The team pick part (nothing without one): a team-mate's pick, a ready mark, the start.
    virtual void ShowTeamPick(int64_t userNum, int32_t characterClass, int32_t skinType, int32_t grade,
                              int32_t potentialSkillId, const std::optional<std::vector<int32_t>>& perks) = 0;
    virtual void ShowTeamPickReady(int64_t userNum, bool ready) = 0;
    // The match starts soon.
    virtual void ShowTeamPickStarting() = 0;
    // Plays the lobby music and leaves the room through the match socket, when there is one.
    virtual void LeaveRoom() = 0;

protected:
    ~IMatchWaitingRoom() = default;
};

// The lobby's matching indicator: a queue's wait.
class IMatchMatchingIndicator
{
public:
    // The player waits in a queue (no notice is shown).
    [[nodiscard]] virtual bool IsMatching() = 0;
    // The queue found the match: the indicator leads into the waiting room.
    virtual void OnMatchFound() = 0;
    // Cancels the queue's wait without asking.
    virtual void CancelMatching() = 0;

protected:
    ~IMatchMatchingIndicator() = default;
};

// The lobby: its match-making session and the screens the match updates.
class IMatchLobby
{
public:
    virtual ~IMatchLobby() = default;

    // The match socket object the match-making session made, or null.
    [[nodiscard]] virtual Ingame_Socket* MatchSocket() const = 0;
    // A match was decided since the flag was last cleared.
    [[nodiscard]] virtual bool IsGameWon() const = 0;
    virtual void SetGameWon(bool won) = 0;
    // The play mode of the match just decided or left, for the lobby's return.
    virtual void KeepDecidedPlayMode(PlayMode mode) = 0;
    // The private room being joined or waited in (empty: none).
    virtual void KeepPrivateRoomKey(const std::string& roomKey) = 0;
    // The team prepare room's roster belongs to the scene it was shown in.
    virtual void ForgetTeamRoomMembers() = 0;
    // Asks the server again whether the player has a running battle (a waiting room was left).
    virtual void CheckRunningBattle() = 0;
    // The chat of the room being entered is blocked for the player.
    [[nodiscard]] virtual bool IsRoomChatBlocked() const = 0;
    virtual void SetRoomChatBlocked(bool blocked) = 0;

    // The waiting room screen, or null; like the indicators below, valid within the calling frame.
    [[nodiscard]] virtual IMatchWaitingRoom* WaitingRoom() const = 0;
    // The matching indicator that came alive last and still lives, or null.
    [[nodiscard]] virtual IMatchMatchingIndicator* MatchingIndicator() const = 0;
    // The lobby overlay's matching indicator: the overlay made on first use when `makeOverlay`,
    // else only one that exists already.
    [[nodiscard]] virtual IMatchMatchingIndicator* OverlayMatchingIndicator(bool makeOverlay) = 0;
    // Closes the lobby's big popup when it is shown.
    virtual void CloseLobbyPopup() = 0;
};

class LobbySeams
{
public:
    // Null puts the default back.
    static void InstallLobby(std::shared_ptr<IMatchLobby> lobby);
    static void Reset();

    static IMatchLobby& Lobby();
};
