#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_Panel.h"

#include <cstdint>
#include <vector>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UIScrollView;
} // namespace ui
} // namespace engine

namespace Varnholt::Model
{
struct EnemyInfomation;
}

class AliveListItem;
class TessTweenButton;

// The list of the players the match knows, opened from the HUD's survivors button: ten rows in
// the order below, the living count (or in team modes the two scores) and the reconnaissance
// button. Binds "ListScroll", its rows "ListScroll/Grid/UserListInfo_01" to "_10",
// "Btn_Reconnoiter" with its "Label", "bg_top/team" with "myTeamScore" and "otherTeamScore", and
// "bg_top/classic" with "aliveCount". Main thread only.
class Ingame_AliveList : public Ingame_Panel<Ingame_AliveList>
{
public:
    static constexpr int32_t MAX_USER_LIST = 10;
    static constexpr int32_t MAX_RECON_COUNT = 2;

    // Refills the list from the match's known players (the own player only in team modes).
    virtual void AutoUpdateUI();
    // AutoUpdateUI while the panel is shown; enemy updates while it is hidden are ignored.
    void AutoUpdateInOpen();
    // Sorts the players (in place) and fills the rows; rows past the players hide.
    void SetAllInfo(std::vector<const Varnholt::Model::EnemyInfomation*>& players);
    // Negative puts x first: in team modes the own team, then the own player; then the living;
    // then the most recently met.
    [[nodiscard]] int CompareEnemy(const Varnholt::Model::EnemyInfomation& x,
                                   const Varnholt::Model::EnemyInfomation& y) const;
    void UpdateAliveCount(int32_t n);
    void UpdateTeamScore(int32_t myTeamScore, int32_t otherTeamScore);
    void UpdateReconButton(int32_t count);
    void OnClickReconnoiter();

    [[nodiscard]] const std::vector<engine::Ref<AliveListItem>>& p_rows() const { return UserListInfo; }
    [[nodiscard]] engine::ui::UIScrollView* p_scroll() const;

protected:
    // The same order with the seconds since last met read once beforehand: the wall clock may
    // pass a second while a sort runs, and a comparison that changes its answer breaks the sort.
    [[nodiscard]] int CompareEnemy(const Varnholt::Model::EnemyInfomation& x, int64_t xSeconds,
                                   const Varnholt::Model::EnemyInfomation& y, int64_t ySeconds) const;

    void _Awake() override;
    void _OnDestroy() override;
    void OnInit() override;
    void OnOpen() override;

    // The parts a list of another scene's players shows or hides in its own way.
    [[nodiscard]] TessTweenButton* p_reconButton() const;
    [[nodiscard]] engine::SceneObject* p_teamHeader() const;
    [[nodiscard]] engine::SceneObject* p_classicHeader() const;

private:
    std::vector<engine::Ref<AliveListItem>> UserListInfo;
    engine::Ref<engine::ui::UIScrollView> ScrollPanel;
    engine::Ref<TessTweenButton> reconButton;
    engine::Ref<engine::ui::UILabel> reconLabel;
    engine::Ref<engine::SceneObject> team;
    engine::Ref<engine::SceneObject> classic;
    engine::Ref<engine::ui::UILabel> aliveCount;
    engine::Ref<engine::ui::UILabel> myTeamScore;
    engine::Ref<engine::ui::UILabel> otherTeamScore;
    engine::Subscription _enemyUpdates;
    engine::Subscription _scoreUpdates;
};
