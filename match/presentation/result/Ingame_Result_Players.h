#pragma once

#include "engine/runtime/Ref.h"
#include "match/hud/Ingame_Panel.h"
#include "model/records/FieldCharacter.h"
#include "model/records/PlayMode.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::ui
{
class UIGrid;
class UILabel;
class UIScrollView;
} // namespace engine::ui

class ResultPlayerItem;
class Result_Tooltip;
class TeamGameContext;

// The end screen's list of players: up to ten rows ("Panel_Rank/Grid/UserListInfo_01" to "_10")
// in a scroll view ("Panel_Rank") with a result view and an equipment view, switched by
// "Btn_Detail" (its label "Btn_Detail/Label" names the other view); "Btn_Left" and "Btn_Close"
// close it. The match facade refills it on every status reply; names of players who left the room
// show grey from the next fill on. The rows are bound on first use, so the list fills while its
// panel is still closed. Main thread only.
class Ingame_Result_Players : public Ingame_Panel<Ingame_Result_Players>
{
public:
    static constexpr size_t kRowCount = 10;

    // Orders a team match's statuses: on a draw the player's own team first, otherwise the winning
    // team first; equal entries keep their order, and without a team state the list stays as it is.
    static void SortByTeam(std::vector<Varnholt::Model::FieldCharacterStatus>& statuses,
                           const TeamGameContext* teams);
    // Orders by rank, equal ranks in list order.
    static void SortByRank(std::vector<Varnholt::Model::FieldCharacterStatus>& statuses);

    // The live status list of the match: ordered by team in the team modes, else by rank.
    void UpdatePlayerStatus(const std::vector<Varnholt::Model::FieldCharacterStatus>& statuses);
    // The same list as the room observer sees it, always by rank, in the watched match's mode.
    void UpdatePlayerStatusObserver(const std::vector<Varnholt::Model::FieldCharacterStatus>& statuses);
    // Remembers a player who left the room (once).
    void UserLeft(const std::string& nickname);
    // Flips between the result and the equipment view.
    void OnClickDetail();
    // Close the list; in the observer scene both leave through the observer's result instead,
    // since that result shows nothing but this list.
    void OnClickLeft();
    void OnClickClose();

    // Entries of the last status list.
    [[nodiscard]] int32_t FieldCharacterCount() const { return _fieldCharacterCount; }
    [[nodiscard]] bool p_isWeaponePanel() const { return isWeaponePanel; }
    [[nodiscard]] ResultPlayerItem* p_row(size_t index) const;
    [[nodiscard]] Result_Tooltip* p_tooltip() const { return _tooltip.Get(); }

    // The last list as ordered, for whom it was filled, how often, and who left.
    [[nodiscard]] const std::vector<Varnholt::Model::FieldCharacterStatus>& p_statuses() const
    {
        return _statuses;
    }
    [[nodiscard]] bool p_forObserver() const { return _forObserver; }
    [[nodiscard]] int32_t p_updates() const { return _updates; }
    [[nodiscard]] const std::vector<std::string>& p_left() const { return leftUserNicknames; }

protected:
    void _Awake() override;
    void OnOpen() override;
    void OnClose() override;

private:
    // In the observer scene, hands the tap to the observer result's leave; false elsewhere.
    static bool LeaveObserverResult();
    void Bind();
    void Fill(PlayMode mode, int64_t withoutFriendButton);
    void ShowView(bool equipment);

    engine::Ref<engine::ui::UIScrollView> scrollView;
    engine::Ref<engine::ui::UIGrid> grid;
    std::array<engine::Ref<ResultPlayerItem>, kRowCount> players;
    std::vector<std::string> leftUserNicknames;
    // Players a friend request went to: their buttons stay disabled in later fills, whichever row
    // lists them.
    std::vector<int64_t> _friendRequested;
    engine::Ref<engine::ui::UILabel> detailButton;
    engine::Ref<Result_Tooltip> _tooltip;
    bool isWeaponePanel = false;
    bool _bound = false;

    std::vector<Varnholt::Model::FieldCharacterStatus> _statuses;
    int32_t _fieldCharacterCount = 0;
    bool _forObserver = false;
    int32_t _updates = 0;
};
