#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/League.h"
#include "ui/screens/QeUIPart.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <cstdint>
#include <memory>
#include <vector>

class QeUIL_Tournament;
class QeUIScrollView;
namespace Varnholt::Model
{
struct TournamentEntry;
struct TournamentState;
} // namespace Varnholt::Model
namespace engine::ui
{
class UIGrid;
class UILabel;
} // namespace engine::ui

// One league's card of the preliminaries: its title, entrants and prize pool, and the "Dim"
// overlay of a locked or ended card. The overlay carries a collider above the card, so a touch on
// a locked or ended card reaches the overlay and starts nothing.
class QeUIL_Tournament_League_Item : public engine::Component
{
public:
    void SetLeague(Varnholt::Model::LeagueBorder league);
    [[nodiscard]] Varnholt::Model::LeagueBorder GetLeague() const { return _league; }
    void SetData(const Varnholt::Model::TournamentState& state, bool isLock);
    void SetUserInfo(int64_t userCount);
    void SetPrize(int64_t prize);
    void Lock(bool isLock);
    // A dimmed card without entrants, prize or padlock.
    void End();
    void OnClick_Btn();
    [[nodiscard]] bool IsLock() const { return _isLock; }

protected:
    void Awake() override;

private:
    Varnholt::Model::LeagueBorder _league = Varnholt::Model::LeagueBorder::FOX;
    engine::Ref<engine::SceneObject> _lockObj;
    engine::Ref<engine::SceneObject> _lockIconObj;
    engine::Ref<engine::ui::UIGrid> _grid;
    engine::Ref<engine::ui::UILabel> _userInfoLabel;
    engine::Ref<engine::SceneObject> _prizeObj;
    engine::Ref<engine::ui::UILabel> _prizeLabel;
    bool _isLock = false;
};

// The preliminaries: one card per league under "FirstRound", given the leagues FOX, WOLF, ...
// in child order.
class QeUIL_TournamentPart_Preliminary : public QeUIPart
{
public:
    void _ChangePart() override;
    void _ClosePart() override {}
    bool _OnBack() override { return false; }

    [[nodiscard]] const std::vector<engine::Ref<QeUIL_Tournament_League_Item>>& p_cards() const
    {
        return _tournamentItemLeagues;
    }

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<QeUIL_Tournament_League_Item>> _tournamentItemLeagues;
};

// A row of the final part's history: a stage and the player's placing, or the final still to
// be played.
class QeUIL_Tournament_History_Item : public QeUIScrollViewItem
{
public:
    struct ItemInfo
    {
        bool isFinalStage = false;
        int32_t rank = 0;
        bool isChallenge = false;
    };

    void _Init() override;
    void SetData(const std::any& data) override;
    void SetStageLabel(bool isFinalStage);
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_Tournament_History_Item>(*this);
    }

private:
    engine::Ref<engine::ui::UILabel> _stageLabel;
    engine::Ref<engine::ui::UILabel> _rankLabel;
};

// The player's own league in the later stages: entrants, prize pool, standing, the start
// button and the history of the player's stages.
class QeUIL_TournamentPart_Final : public QeUIPart
{
public:
    void _ChangePart() override;
    void _ClosePart() override {}
    bool _OnBack() override { return false; }

    void SetData(const Varnholt::Model::TournamentState& state,
                 const std::vector<Varnholt::Model::TournamentEntry>& tournamentEntries);
    void UpdateTitle(Varnholt::Model::LeagueBorder league);
    void UpdateUserStatus();
    void UpdateParticipant(int32_t count);
    void UpdatePrize(int64_t prize);
    void OnClick_Btn_ToolTip();
    void OnClick_Btn_Start();
    void OnClick_Btn_Arrow_L();
    void OnClick_Btn_Arrow_R();

    // The rows last bound.
    [[nodiscard]] const std::vector<QeUIL_Tournament_History_Item::ItemInfo>& p_rows() const;
    // The stage the standing describes: the previous one while entry is open.
    [[nodiscard]] static int32_t StandingStage();

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::UILabel> _titleLabel;
    engine::Ref<engine::ui::UILabel> _userLabel;
    engine::Ref<engine::SceneObject> _tooltipBtnObj;
    engine::Ref<engine::ui::UILabel> _participantLabel;
    engine::Ref<engine::ui::UILabel> _prizeLabel;
    engine::Ref<QeUIScrollView> _scrollView;
    std::shared_ptr<std::vector<QeUIL_Tournament_History_Item::ItemInfo>> _rows;
};
