#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "model/records/Character.h"

#include <array>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui
{
class UILabel;
}
class QeUIL_Chat;

// The two-team part of the waiting room (L_GameWaiting_Team): the player slots, and in a team
// private room the owner's editing of the sides. While editing ("Button_TeamSwap" pressed) the
// owner moves players between the sides locally; the complete button sends the formation, and the
// sides the server settles come back with "changeTeamUser". A join or leave during an edit puts the
// cached sides back. Main thread only.
class QeUIL_GameWaitingPart_Team : public QeUIL_GameWaitingPart
{
public:
    // Starts editing: caches every roster player's side.
    void OnClick_Btn_TeamSwap();
    // Ends editing and sends the roster's sides (red and blue lists in roster order; a player of
    // neither side is in neither list).
    void OnClick_Btn_TeamSwapComplete();
    // While editing, moves the player to the other side (the cell's arrow).
    void ChangeUserTeam(int64_t userNum);
    // In a team private room: the roster players get back their cached sides (edits not yet sent
    // are dropped) and editing ends; the cache stays until the next edit begins or ends. Nothing in
    // other modes.
    void CoveringJoinUserList();
    // The swap button shown (for the owner of a team private room), the complete button hidden.
    void ActiveTeamSwapBtn(bool isActive);
    // Lays the players out: cell i shows player i with its side, the cells past them hide.
    void SortTeamList(const std::vector<std::shared_ptr<Varnholt::Model::Character>>& players);
    // The versus moment of a queued team match's arrival: the stamp sound.
    void ShowMatchingEffect();

    [[nodiscard]] bool p_isEditing() const { return _isEditing; }
    [[nodiscard]] bool p_isSwapButtonShown() const { return _isSwapButtonShown; }
    [[nodiscard]] const engine::OrderedMap<int64_t, int32_t>& p_cachedJoinedUserList() const
    {
        return _cachedJoinedUserList;
    }

private:
    QeUIL_GameWaiting* Screen() const;
    void ShowButtons(bool swapShown, bool completeShown);

    engine::OrderedMap<int64_t, int32_t> _cachedJoinedUserList;
    bool _isEditing = false;
    bool _isSwapButtonShown = false;
};

// The team character pick of a queued team match (L_GameWaiting_TeamRoom, 42): three team slots
// ("Player_01" to "Player_03", the player first), each with its nickname ("Label_Nickname"), its
// pick ("Label_Character") and a ready mark ("Sprite_Ready"); the remaining time or the start
// notice ("Label_RemainTime"); the ready button. The team-mates' picks and ready marks arrive as
// notifications; the server ends the pick. Main thread only.
class QeUIL_GameWaitingPart_TeamRoom : public QeUIPart
{
public:
    static constexpr size_t kSlotCount = 3;

    // One team slot as it shows.
    struct PlayerData
    {
        bool filled = false;
        int64_t userNumber = 0;
        std::string nickname;
        int32_t characterClass = 0;
        int32_t skinType = 0;
        int32_t potentialSkillId = 0;
        std::vector<int32_t> perkIdList;
        int32_t titleId = 0;
        bool ready = false;
    };

    void _ChangePart() override {}
    void _ClosePart() override {}
    bool _OnBack() override { return false; }

    // A new pick: not ready, every ready mark hidden; with a time above 0 the remaining time counts
    // down once a second and, at 0, every slot shows ready and the start notice shows.
    void SetTime(int32_t remainTime);
    // The player's team (the player first): fills the three slots, clears the rest, then asks the
    // server for the team's ready marks.
    void SetData(const std::vector<Varnholt::Model::Character>& myTeam, int32_t myTeamNumber,
                 const engine::OrderedMap<int64_t, std::vector<int32_t>>& perkList,
                 const engine::OrderedMap<int64_t, int32_t>& titleList);
    // Fills a slot with a player.
    void SetData_Player(size_t slot, const Varnholt::Model::Character& character,
                        const std::optional<std::vector<int32_t>>& perkIdList, int32_t title);
    // A filled slot's pick changed (a team-mate's notification, or the player's own choice);
    // nothing for a user without a slot. The grade is not shown.
    void SetData_Player(int64_t userNum, int32_t characterClass, int32_t activeSkinType, int32_t grade,
                        int32_t potentialSkillId, const std::optional<std::vector<int32_t>>& perkIdList);
    // A player of the own team joined: the first empty slot; another team's player is ignored.
    void JoinTeamPlayer(const Varnholt::Model::Character& character,
                        const std::optional<std::vector<int32_t>>& perkIdList, int32_t title);
    // Clears the first slot of that user.
    void ExitPlayer(const Varnholt::Model::Character& character);
    // Shows the ready mark of that user's slot, whatever `isReady` says: marks go only with a new
    // pick or a cleared slot.
    void ReadyPlayer(int64_t userNum, bool isReady);
    // The ready button: ignored once ready; otherwise asks the server ("ready2Start").
    void OnClick_Btn_Ready();
    // The player is ready: nothing more can be chosen.
    void ReadyGame();
    // The match starts soon: the time line shows the notice in red, and keeps it while the pick's
    // time runs out.
    void StartGame();
    // The player's own slot takes the chosen perk set.
    void SetPerk_My(const PerkApi::PerkPreset& preset);
    // The pick's own chat ("UIL_Chat" in the part); null when the layout lacks it.
    [[nodiscard]] QeUIL_Chat* p_chat() const;

    [[nodiscard]] bool p_isReady() const { return _isReady; }
    [[nodiscard]] bool p_isAllReady() const { return _isAllReady; }
    [[nodiscard]] int32_t p_myTeamNumber() const { return _myTeamNumber; }
    [[nodiscard]] const std::array<PlayerData, kSlotCount>& p_teamPlayers() const { return _teamPlayers; }
    [[nodiscard]] const std::string& p_remainTimeText() const { return _remainTimeText; }
    int32_t p_enterSkinCode = 0;
    int32_t p_enterCharacterClass = 0;

protected:
    void Awake() override;

private:
    engine::Routine RemainTime(int32_t remainTime);
    PlayerData* SlotOf(int64_t userNum);
    void ShowAllReady();
    // "준비" while picking, "준비완료" once ready.
    void ShowReadyButton(bool ready);
    void ShowSlot(size_t slot);
    void SetRemainTimeText(std::string text);

    std::array<PlayerData, kSlotCount> _teamPlayers{};
    std::array<engine::Ref<engine::SceneObject>, kSlotCount> _slotObjects{};
    engine::Ref<engine::ui::UILabel> _remainTimeLabel;
    std::string _remainTimeText;
    engine::Routine _remainTimeRoutine;
    int32_t _myTeamNumber = 0;
    bool _isReady = false;
    bool _isAllReady = false;
    // The start notice shows.
    bool _isStarting = false;
};
