#pragma once

#include "engine/runtime/Ref.h"
#include "lobby/social/profile/QeUIL_ProfilePart.h"
#include "model/records/League.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui
{
class UILabel;
class UISprite;
class UIGrid;
} // namespace engine::ui

class LeagueData;
struct RequestDelegateError;

// One row of the league list ("UIL_Profile_LeagueItem"): a league's icon, name, point range and
// win-gold bonus. Main thread only.
class QeUIL_ProfileLeagueItem : public engine::Component
{
public:
    void Init();
    // A row of league code 0 is left as it was.
    void SetData(const LeagueData& leagueData);

    [[nodiscard]] engine::ui::UILabel* p_league() const { return _league.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_range() const { return _range.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_bonus() const { return _bonus.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_caption() const { return _caption.Get(); }

private:
    engine::Ref<engine::ui::UISprite> _icon;
    engine::Ref<engine::ui::UILabel> _league;
    engine::Ref<engine::ui::UILabel> _caption;
    engine::Ref<engine::ui::UILabel> _range;
    engine::Ref<engine::ui::UILabel> _bonus;
};

// The profile's league info (L_Profile_LeagueInfo): where the player stands in the league ladder
// (the league's icon and step mark, the points held and still needed or, in a carnivore league's
// placement, the games played and left, the league's win-gold bonus) and every league of one type
// with its point range and bonus, opened on the player's own type. Main thread only.
class QeUIL_ProfilePart_LeagueInfo : public QeUIL_ProfilePart
{
public:
    static constexpr const char* LEAGUE_ITEM_TEMPLATE = "UIL_Profile_LeagueItem";
    // The carnivore leagues' placement games.
    static constexpr int32_t MAX_CARNIV_COUNT = 10;

    void Init(bool isActiveTitle, bool isActiveTip, std::string titleText) override;
    void SetData() override;

    void SetLeagueIcon(Varnholt::Model::League league, bool isDeploying);
    void OnClickTabButton(Varnholt::Model::LeagueType leagueType);
    void SetLeagueInfo(Varnholt::Model::LeagueType leagueType);
    void OnClickTipButton();
    // What the season-record answer does for a carnivore league: exactly one of the two is set.
    void OnSeasonRecord(const Varnholt::Model::BattleRecord* record, const RequestDelegateError* error);

    [[nodiscard]] engine::ui::UILabel* p_currentCaption() const { return _labelCurrentRP.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_currentValue() const { return _labelCurrentCount.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_targetCaption() const { return _labelTargetRP.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_targetValue() const { return _labelTargetCount.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_percent() const { return _labelPercent.Get(); }
    [[nodiscard]] engine::ui::UISprite* p_rankIcon() const { return _spriteRankIcon.Get(); }
    [[nodiscard]] engine::ui::UISprite* p_number() const { return _spriteNumber.Get(); }
    [[nodiscard]] const std::vector<engine::Ref<QeUIL_ProfileLeagueItem>>& p_leagueItems() const
    {
        return _listLeagueItem;
    }

private:
    engine::Ref<engine::ui::UISprite> _spriteRankIcon;
    engine::Ref<engine::ui::UISprite> _spriteNumber;
    engine::Ref<engine::ui::UILabel> _labelCurrentRP;
    engine::Ref<engine::ui::UILabel> _labelCurrentCount;
    engine::Ref<engine::ui::UILabel> _labelTargetRP;
    engine::Ref<engine::ui::UILabel> _labelTargetCount;
    engine::Ref<engine::ui::UILabel> _labelPercent;
    engine::Ref<engine::ui::UILabel> _labelLeagueBonus;
    engine::Ref<engine::ui::UIGrid> _grid;
    engine::Ref<engine::ui::UIGrid> _gridLeagueItem;
    std::vector<engine::Ref<QeUIL_ProfileLeagueItem>> _listLeagueItem;
};
