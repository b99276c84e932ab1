#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "model/records/IlvennePassRecords.h"
#include "model/records/League.h"
#include "model/records/QuestProgress.h"
#include "ui/screens/QeUIPart.h"
#include "ui/screens/QeUIPopup.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <memory>
#include <optional>
#include <vector>

class QeUIL_Quest;
class QeUIScrollView;
class QeUISlider;
class QeUIL_ExpiredTimeLabel;
namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UISprite;
class UITexture;
class UITable;
} // namespace ui
} // namespace engine

using QuestRows = std::vector<std::shared_ptr<Varnholt::Model::QuestProgress>>;

// The daily tab: rows of types 1 and 4, drawn by the screen's shared list.
class QeUIL_QuestPart_Daily : public QeUIPart
{
public:
    void SetData(QuestRows list);
    void UpdateData();
    [[nodiscard]] const QuestRows& p_questProgressList() const { return _questProgressList; }
    void _ChangePart() override { UpdateData(); }
    void _ClosePart() override {}
    bool _OnBack() override { return false; }

private:
    QuestRows _questProgressList;
};

// One award of the weekly track: earned by receiving the award quest's goal of weekly quests.
class QeUIL_QuestWeekly_Award_Item : public engine::Component
{
public:
    // The client decides the award's cleared flag from the received count (written into the
    // manager's record).
    void SetData(const std::shared_ptr<Varnholt::Model::QuestProgress>& record, int weeklyQuestRewardedCount);
    void OnClick_Btn_Receive();

protected:
    void Awake() override;

private:
    engine::Ref<engine::SceneObject> _receiveBtnObj;
    engine::Ref<engine::ui::UISprite> _awardIconSprite;
    engine::Ref<engine::ui::UILabel> _awardCountLabel;
    engine::Ref<engine::SceneObject> _clearObj;
    std::shared_ptr<Varnholt::Model::QuestProgress> _questProgress;
};

// The weekly tab: the weekly rows without the award quests (1001 to 1003), and the award track.
class QeUIL_QuestPart_Weekly : public QeUIPart
{
public:
    void SetData(QuestRows list);
    void UpdateData();
    [[nodiscard]] const QuestRows& p_questProgressList() const { return _questProgressList; }
    [[nodiscard]] const QuestRows& p_awardQuestProgressList() const { return _awardQuestProgressList; }
    void _ChangePart() override { UpdateData(); }
    void _ClosePart() override {}
    bool _OnBack() override { return false; }

protected:
    void Awake() override;

private:
    engine::Ref<QeUISlider> _progressSlider;
    QuestRows _questProgressList;
    QuestRows _awardQuestProgressList;
    std::vector<engine::Ref<QeUIL_QuestWeekly_Award_Item>> _awardItemList;
};

// The pass tab: the episode card, the step and points, the paid tier's line and the pass rows.
class QeUIL_QuestPart_Ilvenne : public QeUIPart
{
public:
    using IlvennePassProgress = Varnholt::Model::IlvennePassProgress;

    void SetData(QuestRows list);
    void UpdateData();
    [[nodiscard]] const QuestRows& p_questProgressList() const { return _questProgressList; }
    [[nodiscard]] const std::optional<IlvennePassProgress>& p_iPassProgress() const { return _iPassProgress; }
    void p_iPassProgress(std::optional<IlvennePassProgress> progress)
    {
        _iPassProgress = std::move(progress);
    }
    [[nodiscard]] bool p_isActiveIpass() const { return _isActiveIpass; }
    void p_isActiveIpass(bool active) { _isActiveIpass = active; }
    // Received pass points: the held progress's point rises, at most to 6000.
    void AddPassPoint(int32_t amount);
    // The paid line's bonus: the first row's bonus amount times the row count; empty without one.
    [[nodiscard]] std::string BonusText() const;

    void OnClick_Btn_GoToIPassDetail(bool isShowVHPassPopup);
    void OnClick_Btn_GoToIPass();
    void OnClick_Btn_VHPass_Tip();
    void _ChangePart() override { UpdateData(); }
    void _ClosePart() override {}
    bool _OnBack() override { return false; }

protected:
    void Awake() override;

private:
    engine::Ref<engine::SceneObject> _infoObj;
    engine::Ref<engine::ui::UISprite> _levelBgSprite;
    engine::Ref<engine::ui::UILabel> _levelLabel;
    engine::Ref<QeUISlider> _progressSlider;
    engine::Ref<engine::ui::UILabel> _progressLabel;
    engine::Ref<engine::ui::UITexture> _episodTexture;
    engine::Ref<engine::ui::UILabel> _episodTitleLabel;
    engine::Ref<QeUIL_ExpiredTimeLabel> _episodTimeLabel;
    engine::Ref<QeUIScrollView> _scrollView;
    engine::Ref<engine::ui::UILabel> _vhPassLabel;
    engine::Ref<engine::SceneObject> _vhPassTipBtnObj;
    engine::Ref<engine::SceneObject> _vhPassArrowBtnObj;
    engine::Ref<engine::SceneObject> _emptyObj;
    std::optional<IlvennePassProgress> _iPassProgress;
    QuestRows _questProgressList;
    bool _isActiveIpass = false;
};

// A league card of the growth tab, and the card atop its detail view.
class QeUIL_QuestGrowth_Item : public QeUIScrollViewItem
{
public:
    struct ItemInfo
    {
        Varnholt::Model::LeagueTypeDetail league = Varnholt::Model::LeagueTypeDetail::NONE;
        std::optional<QuestRows> questProgresses;
    };
    void _Init() override;
    void SetData(const std::any& data) override;
    void SetInfo(const ItemInfo& info);
    void OnClick_Btn();
    [[nodiscard]] const ItemInfo& p_itemInfo() const { return _itemInfo; }
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_QuestGrowth_Item>(*this);
    }

private:
    engine::Ref<engine::ui::UISprite> _leagueIconSprite;
    engine::Ref<engine::ui::UILabel> _leagueLabel;
    engine::Ref<QeUISlider> _progressSlider;
    engine::Ref<engine::ui::UILabel> _progressLabel;
    engine::Ref<engine::SceneObject> _clearObj;
    engine::Ref<engine::SceneObject> _redDotObj;
    ItemInfo _itemInfo;
    bool _wired = false;
};

// The growth tab: six league cards, and a league's detail with its quests as ordinary rows.
class QeUIL_QuestPart_Growth : public QeUIPart
{
public:
    void SetData(QuestRows list);
    void UpdateData();
    void SetData_Detail(const QeUIL_QuestGrowth_Item::ItemInfo& info);
    void OnClick_Btn_DetailClose();
    void OnClick_Btn_Prev();
    void OnClick_Btn_Next();
    void OnClick_Btn_Help();
    [[nodiscard]] const QuestRows& p_questProgressList() const { return _questProgressList; }
    [[nodiscard]] bool IsShowingHomeView() const { return _isShowingHomeView; }
    void _ChangePart() override { UpdateData(); }
    void _ClosePart() override { _isShowingHomeView = true; }
    bool _OnBack() override;

protected:
    void Awake() override;

private:
    void StepDetail(int delta);

    engine::Ref<engine::SceneObject> _homeObj;
    std::vector<engine::Ref<QeUIL_QuestGrowth_Item>> _homeLeagueGrowthItemList;
    engine::Ref<engine::SceneObject> _detailObj;
    engine::Ref<QeUIL_QuestGrowth_Item> _detailGrowthItem;
    engine::Ref<engine::ui::UILabel> _detailLeagueTitleLabel;
    engine::Ref<QeUIScrollView> _detailQuestScrollView;
    engine::Ref<engine::SceneObject> _prevBtnObj;
    engine::Ref<engine::SceneObject> _nextBtnObj;
    QuestRows _questProgressList;
    bool _isShowingHomeView = true;
};

// Popup 38: how a league's promotion goes, its five sub-leagues and the step into the next league.
class QeUIL_Quest_Help_Popup : public QeUIPopup
{
public:
    struct LeagueIcon
    {
        engine::Ref<engine::ui::UISprite> iconSprite;
        engine::Ref<engine::ui::UISprite> iconNumSprite;
        engine::Ref<engine::ui::UILabel> leagueLabel;
    };
    void _Awake() override;
    bool _OnBack() override { return false; }
    // Takes a LeagueTypeDetail.
    void _SetData(const std::any& data) override;
    void _Close() override {}

private:
    static void ShowLeague(const LeagueIcon& icon, Varnholt::Model::League league);

    engine::Ref<engine::ui::UITable> _promotionTable;
    engine::Ref<engine::ui::UILabel> _promotionGoldLabel;
    std::vector<LeagueIcon> _curPromotionLeagueIcons;
    engine::Ref<engine::ui::UILabel> _entryTitleLabel;
    engine::Ref<engine::ui::UITable> _entryTable;
    engine::Ref<engine::ui::UILabel> _entryGoldLabel;
    LeagueIcon _curEntryLeagueIcon;
    LeagueIcon _nextEntryLeagueIcon;
};
