#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/runtime/Ref.h"
#include "ui/screens/QeUIPart.h"

#include <cstdint>
#include <string>
#include <memory>
#include <vector>

namespace engine::ui
{
class UIGrid;
}
namespace Varnholt::Model
{
struct Character;
}
class QeUIL_GameWaiting;
class QeUIL_GameWaiting_Item;

// What the list part and the two-team part of the waiting room share: their player cards, made
// once from "UIL_GameWaiting_Item" and reused for every room (index = player index); the room's
// owner shows on the screen's host badge. The cards are made when the part
// wakes, or earlier when the screen fills a part that has not been shown yet (a hidden part wakes
// only when first shown). The screen fills the cards through its roster. Main thread only.
class QeUIL_GameWaitingPart : public QeUIPart
{
public:
    static constexpr const char* kItemTemplate = "UIL_GameWaiting_Item";

    void _ChangePart() override {}
    void _ClosePart() override {}
    bool _OnBack() override { return false; }

    // With a list, card i shows for i below its length and hides (cleared) otherwise; no list
    // changes nothing.
    void SetData(const std::vector<std::shared_ptr<Varnholt::Model::Character>>* characters);
    void SetData(const std::vector<std::shared_ptr<Varnholt::Model::Character>>& characters) { SetData(&characters); }
    // Every card hidden.
    virtual void Clear();

    // The cards that still exist, in index order.
    [[nodiscard]] std::vector<QeUIL_GameWaiting_Item*> p_joinedUserItems();

    // A card hidden is a card cleared.
    static void HideItem(QeUIL_GameWaiting_Item& item);

protected:
    void Awake() override { EnsureCreated(); }
    // Finds the part's children and makes its cards; runs once.
    virtual void Create() = 0;
    void EnsureCreated();
    // Makes cards from the template under `grid` until it holds `count` of them, initialises and
    // hides each, and adds them to the part's list. A missing template is logged and leaves the
    // part with the cards it has.
    void CreateItems(engine::SceneObject* grid, size_t count);
    QeUIL_GameWaiting* Screen() const;

    std::vector<engine::Ref<QeUIL_GameWaiting_Item>> _joinedUserItems;

private:
    bool _isCreated = false;
};

// The list part (L_GameWaiting_Normal, 40): one grid ("Grid_User") of 10 cards for every mode
// that is not a team mode; hidden cards keep their place in the grid.
class QeUIL_GameWaitingPart_Normal : public QeUIL_GameWaitingPart
{
public:
    static constexpr size_t kItemCount = 10;

    void _ClosePart() override { Clear(); }

protected:
    void Create() override;

private:
    engine::Ref<engine::ui::UIGrid> _userGrid;
};

// The two-team part (L_GameWaiting_Team, 41): a red grid and a blue grid of 3 cards each (cards
// move between the grids with their players' sides), the versus emblem of a queued team match's
// arrival, and in a team private room the owner's editing of the sides. While editing, the owner
// moves players with the cards' arrows locally; the complete button sends the formation, and the
// sides the server settles come back with "changeTeamUser". A join or leave during an edit puts
// the cached sides back. Main thread only.
class QeUIL_GameWaitingPart_Team : public QeUIL_GameWaitingPart
{
public:
    static constexpr size_t kItemCount = 6;
    static constexpr size_t kItemsPerSide = 3;

    // Cards hidden, and the emblem with its line.
    void Clear() override;
    // Lays the players out by side: card i for player i under its side's grid, a side's fourth
    // player first in its grid and that grid moved to the far offset.
    void SortTeamList(const std::vector<std::shared_ptr<Varnholt::Model::Character>>& players);
    // The swap button shown (for the owner of a team private room), the complete button hidden.
    void ActiveTeamSwapBtn(bool isActive);
    // In a team private room, before a join or leave: the roster players get back their cached
    // sides (edits not yet sent are dropped) and an edit in progress ends, the screen's controls
    // and the cards' taps coming back; the cache stays until the next edit begins or ends.
    void CoveringJoinUserList();
    // The versus emblem grows in from double size and stamps.
    void ShowMatchingEffect();
    // Starts editing: caches every roster player's side.
    void OnClick_Btn_TeamSwap();
    // Ends editing and sends the roster's sides (red and blue lists in roster order; a player of
    // neither side is in neither list).
    void OnClick_Btn_TeamSwapComplete();

    [[nodiscard]] bool p_isEditing() const { return _isEditing; }
    [[nodiscard]] bool p_isSwapButtonShown() const { return _isSwapButtonShown; }
    [[nodiscard]] const engine::OrderedMap<int64_t, int32_t>& p_cachedJoinedUserList() const
    {
        return _cachedJoinedUserList;
    }
    [[nodiscard]] engine::ui::UIGrid* p_redTeamGrid();
    [[nodiscard]] engine::ui::UIGrid* p_blueTeamGrid();

protected:
    void Create() override;

private:
    void ShowButtons(bool swapShown, bool completeShown);
    void SetCardsEditing(bool editing);

    engine::Ref<engine::ui::UIGrid> _redTeamGrid;
    engine::Ref<engine::ui::UIGrid> _blueTeamGrid;
    engine::Ref<engine::SceneObject> _versusObj;
    engine::Ref<engine::SceneObject> _versusLineObj;
    engine::Ref<engine::SceneObject> _teamSwapBtnObj;
    engine::Ref<engine::SceneObject> _teamSwapCompleteBtnObj;
    engine::OrderedMap<int64_t, int32_t> _cachedJoinedUserList;
    bool _isEditing = false;
    bool _isSwapButtonShown = false;
};
