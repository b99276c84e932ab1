#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Ref.h"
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

// The waiting room's state: what the room is doing before the match scene loads.
VH_ENUM(QeE_STATE, int32_t, NONE = 0, WAIT = 1, COUNT_DOWN = 2, SELECT_CHARACTER = 3, EXIT_BAN = 4, START = 5)

// One part of the waiting room (L_GameWaiting_Normal, L_GameWaiting_Team): the player slots of its
// layout, one label per slot ("Slot_0", "Slot_1", ...) showing the player's nickname, and the owner
// line ("Label_Owner"). Slots past the layout's count are left out (logged). Main thread only.
class QeUIL_GameWaitingPart : public QeUIPart
{
public:
    void _ChangePart() override {}
    void _ClosePart() override {}
    bool _OnBack() override { return false; }

    // Writes the nicknames into the slots in order; the slots after them are emptied.
    void ShowUsers(const std::vector<std::string>& nicknames);
    void ShowOwner(const std::string& text);
    [[nodiscard]] size_t SlotCount() const;
};

class QeUIL_GameWaitingPart_Normal : public QeUIL_GameWaitingPart
{
};

class QeUIL_GameWaitingPart_Team : public QeUIL_GameWaitingPart
{
};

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
    // WAIT records when the wait started (real time); the other states are recorded as they come.
    void p_waitRoomStatus(QeE_STATE state);
    // Seconds of real time at the last WAIT; negative before one.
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
};
