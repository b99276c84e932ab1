#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "model/records/Character.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui
{
class UILabel;
}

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
