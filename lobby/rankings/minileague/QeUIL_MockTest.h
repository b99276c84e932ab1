#pragma once

#include "engine/json/Instant.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "model/records/Goods.h"
#include "model/records/MiniLeague.h"
#include "ui/screens/QeUIScene.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QeUIButton;
class QeUIScrollView;

namespace engine::ui
{
class UIGrid;
class UILabel;
class UISprite;
} // namespace engine::ui

// One tier as a step of the mini league: its icon and step line; a click shows its reward table.
class QeUIL_MockTest_Step_Item : public engine::Component
{
public:
    void Init();
    void SetData(Varnholt::Model::MiniLeagueTier tier);
    void Select(bool isSelected);
    void OnClick();

    [[nodiscard]] Varnholt::Model::MiniLeagueTier p_tier() const { return _tier; }
    [[nodiscard]] bool p_isSelected() const;

private:
    engine::Ref<engine::ui::UISprite> _iconSprite;
    engine::Ref<engine::ui::UILabel> _stepLabel;
    engine::Ref<engine::SceneObject> _selectedObj;
    Varnholt::Model::MiniLeagueTier _tier = Varnholt::Model::MiniLeagueTier::NONE;
    bool _isInit = false;
};

// One band of the reward table: its places and the goods they earn ("순위권 외" without goods).
class QeUIL_MockTest_Reward_Item : public engine::Component
{
public:
    void Init();
    void SetData(int32_t startRank, int32_t endRank, const std::optional<Varnholt::Model::Goods>& goods);

    [[nodiscard]] int32_t p_startRank() const { return _startRank; }

private:
    engine::Ref<engine::ui::UILabel> _rankingLabel;
    engine::Ref<engine::ui::UISprite> _rewardSprite;
    engine::Ref<engine::ui::UILabel> _rewardLabel;
    int32_t _startRank = 0;
    bool _isInit = false;
};

// One member of the player's group: place (a medal for the first three), nickname and points.
class QeUIL_MockTest_RankingItem : public QeUIScrollViewItem
{
public:
    void _Init() override;
    // Ignores anything but a MiniLeagueEntry.
    void SetData(const std::any& data) override;
    void SetEntry(const Varnholt::Model::MiniLeagueEntry& entry);

    [[nodiscard]] const Varnholt::Model::MiniLeagueEntry& p_entry() const { return _entry; }
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_MockTest_RankingItem>(*this);
    }

private:
    void UpdateBg();
    void UpdateRank();
    void UpdateTournamentTitle();
    void UpdateNickname();
    void UpdatePoint();

    std::vector<engine::Ref<engine::ui::UISprite>> _bgSpriteList;
    engine::Ref<engine::ui::UILabel> _nicknameLabel;
    engine::Ref<engine::ui::UISprite> _tournamentTitleSprite;
    engine::Ref<engine::ui::UILabel> _pointLabel;
    engine::Ref<engine::ui::UISprite> _rankBgSprite;
    engine::Ref<engine::ui::UISprite> _rankIconSprite;
    engine::Ref<engine::ui::UILabel> _rankLabel;
    Varnholt::Model::MiniLeagueEntry _entry;
    bool _isInit = false;
};

// One standing's block of the group (promotion, keep or relegation): its title in the standing's
// colour and a line per member, the lines made as needed and kept for later blocks.
class QeUIL_MockTest_RankingCategoryItem : public QeUIScrollViewItem
{
public:
    struct ItemInfo
    {
        Varnholt::Model::MiniLeagueStatus status = Varnholt::Model::MiniLeagueStatus::NONE;
        std::vector<Varnholt::Model::MiniLeagueEntry> entryList;
    };

    void _Init() override;
    // Ignores anything but an ItemInfo.
    void SetData(const std::any& data) override;
    void UpdateItem(const std::vector<Varnholt::Model::MiniLeagueEntry>& entries);

    [[nodiscard]] const std::vector<engine::Ref<QeUIL_MockTest_RankingItem>>& p_itemList() const
    {
        return _itemList;
    }
    std::unique_ptr<engine::Component> Clone() const override;

private:
    engine::Ref<engine::ui::UISprite> _lineSprite;
    engine::Ref<engine::ui::UILabel> _label;
    engine::Ref<engine::ui::UIGrid> _grid;
    std::vector<engine::Ref<QeUIL_MockTest_RankingItem>> _itemList;
};

// The mini league screen (L_MockTest, "모의실험"): the six tiers as steps, the reward table of a
// chosen tier, the player's own tier, place, points and reward, the time left in the group, and
// the group's members by standing. Its one button joins a group (free to join) or takes the reward
// of an ended group. Main thread only.
class QeUIL_MockTest : public QeUIScene
{
public:
    void _Awake() override;
    void _Start() override;
    void _ChangeScene(QeE_UI_PART partType) override;
    void _CloseScene() override { Clear(); }
    bool _OnBack() override { return false; }

    void Clear();
    void UpdateStepItems();
    void UpdateMiniLeague(const std::optional<Varnholt::Model::MiniLeague>& miniLeague);
    void SetMyInfo(const std::optional<Varnholt::Model::MiniLeague>& miniLeague);
    void SetRewardItems(Varnholt::Model::MiniLeagueTier tier);
    void SetRankingItems(const std::optional<Varnholt::Model::MiniLeague>& miniLeague);
    // Counts down to the end (UTC) a second per wait, then shows "만료" and frees the button.
    engine::Routine UpdateExpiredTime(engine::json::Instant endUtc);

    void OnClick_Btn_Tip();
    void OnClick_Btn_RankTip();
    void OnClick_Btn_Reward();

    [[nodiscard]] bool p_isEnterable() const { return _isEnterable; }
    [[nodiscard]] bool p_isExistReward() const { return _isExistReward; }
    [[nodiscard]] bool p_isCountingDown() const { return _countdownRunning; }
    [[nodiscard]] const std::vector<engine::Ref<QeUIL_MockTest_Step_Item>>& p_stepItemList() const
    {
        return _stepItemList;
    }
    [[nodiscard]] const std::vector<engine::Ref<QeUIL_MockTest_Reward_Item>>& p_rewardItemList() const
    {
        return _rewardItemList;
    }
    [[nodiscard]] QeUIScrollView* p_rankItemScrollView() const { return _rankItemScrollView.Get(); }
    [[nodiscard]] QeUIButton* p_rewardBtn() const { return _rewardBtn.Get(); }

private:
    void StopCountdown();
    void SetRewardButton(bool enabled, const char* key);

    engine::Ref<engine::SceneObject> _toolTipObj;
    engine::Ref<engine::ui::UILabel> _expiredTimeLabel;
    engine::Ref<engine::ui::UISprite> _myStepIconSprite;
    engine::Ref<engine::ui::UILabel> _myStepLabel;
    engine::Ref<engine::ui::UILabel> _myRankLabel;
    engine::Ref<engine::SceneObject> _myRankToolTipObj;
    engine::Ref<engine::ui::UISprite> _myRewardIconSprite;
    engine::Ref<engine::ui::UILabel> _myRewardLabel;
    std::vector<engine::Ref<QeUIL_MockTest_Step_Item>> _stepItemList;
    std::vector<engine::Ref<QeUIL_MockTest_Reward_Item>> _rewardItemList;
    engine::Ref<QeUIScrollView> _rankItemScrollView;
    engine::Ref<QeUIButton> _rewardBtn;
    engine::Ref<engine::ui::UILabel> _rewardBtnLabel;
    bool _isEnterable = false;
    bool _isExistReward = false;
    // The countdown routine's generation: a routine whose number is no longer current stops.
    int _countdownGeneration = 0;
    bool _countdownRunning = false;
};
