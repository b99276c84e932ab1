/*
 * Runs the mini league screen: the player's own standing, the reward table of a chosen tier, the
 * group's ranking in blocks by status, and the button that joins a group or takes a reward. _Awake
 * finds the widgets and wires the clicks, _Start gives the list its row template, and _ChangeScene
 * draws from the league kept in QePlayerInfo. Answers to the join and reward requests replace that
 * stored league and go through the same UpdateMiniLeague. Cells reach the screen through the
 * manager, and a countdown coroutine opens the reward button when the group's time ends.
 */
#include "lobby/rankings/minileague/QeUIL_MockTest.h"

#include "core/QeLogger.h"
#include "core/QeTimer.h"
#include "core/StringUtil.h"
#include "data/GameDB.h"
#include "data/lookups/GoodsLookups.h"
#include "data/lookups/MiniLeagueLookups.h"
#include "data/tables/MiniLeagueDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/KoreanParticles.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/rankings/RankingWidgets.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/MiniLeagueApi.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIG_ToolTipBox.h"
#include "ui/screens/QeUIL_RewardPopup.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"

#include <algorithm>
#include <chrono>

namespace
{
namespace M = Varnholt::Model;
using namespace ranking_widgets;

// Looked up at each use, so the step cells hold no pointer to the screen. The result can be null.
QeUIL_MockTest* Screen()
{
    return QeUIManager::Instance().p_mockTest();
}

// Rank 3 becomes "3위", passed through the localisation format.
std::string Place(int32_t rank)
{
    return LocalizationDB::StringFormat("{0}위", rank);
}

// Takes a game text key, not finished text. Without a message box nothing is shown.
void ShowOkBox(const std::string& key)
{
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessageFromGameText(key, QeE_MESSAGE_BOX_TYPE::OK);
}

// The order matters: UpdateStepItems pairs these by index with the children of "Step", so the
// first child shows READY and the sixth MAD. NONE is left out, as it has no cell.
constexpr M::MiniLeagueTier kTiers[] = {M::MiniLeagueTier::READY,   M::MiniLeagueTier::STABLE,
                                        M::MiniLeagueTier::ANXIOUS, M::MiniLeagueTier::STIMULUS,
                                        M::MiniLeagueTier::RAGE,    M::MiniLeagueTier::MAD};
} // namespace

// ---- Step cell ----

void QeUIL_MockTest_Step_Item::Init()
{
    // Init is called from the screen's _Awake and again from SetData; without this check the click
    // would be wired each time.
    if (_isInit)
        return;
    _isInit = true;
    engine::SceneObject* root = Owner();
    _iconSprite = Named<engine::ui::UISprite>(root, "Sprite_League");
    _stepLabel = Named<engine::ui::UILabel>(root, "Label");
    _selectedObj = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(root, "Selected"));
    const engine::Ref<QeUIL_MockTest_Step_Item> self(this);
    (void)QeUIButton::EventClick(root,
                                 [self]
                                 {
                                     if (QeUIL_MockTest_Step_Item* cell = self.Get())
                                         cell->OnClick();
                                 });
}

// Stores the tier as well as drawing it, because the screen compares p_tier with the chosen tier
// and OnClick sends it back.
void QeUIL_MockTest_Step_Item::SetData(M::MiniLeagueTier tier)
{
    Init();
    _tier = tier;
    SetSprite(_iconSprite, MiniLeagueTierExtension::GetSpriteName(tier));
    SetText(_stepLabel, MiniLeagueTierExtension::GetStepDesc(tier));
}

void QeUIL_MockTest_Step_Item::Select(bool isSelected)
{
    SetShown(_selectedObj.Get(), isSelected);
}

// The marker object's own active state is the record of the selection; there is no separate flag
// to keep in step. A cell without a marker reports false.
bool QeUIL_MockTest_Step_Item::p_isSelected() const
{
    const engine::SceneObject* selected = _selectedObj.Get();
    return selected != nullptr && selected->ActiveSelf();
}

// Changes just the reward table on view, not the player's own standing. SetRewardItems also moves
// the selection mark over all cells, so the cell does not mark itself here.
void QeUIL_MockTest_Step_Item::OnClick()
{
    if (QeUIL_MockTest* screen = Screen())
        screen->SetRewardItems(_tier);
}

// ---- Reward cell ----

void QeUIL_MockTest_Reward_Item::Init()
{
    if (_isInit)
        return;
    _isInit = true;
    engine::SceneObject* root = Owner();
    _rankingLabel = Named<engine::ui::UILabel>(root, "Label_Ranking");
    _rewardSprite = Named<engine::ui::UISprite>(root, "Sprite_GRP");
    _rewardLabel = Named<engine::ui::UILabel>(root, "Label_GRP");
}

// A band of one place shows that place, so 1 to 1 gives "1위"; a band from 4 to 10 joins both ends
// as "4위〜10위". Without goods the cell stands for places outside the ranking, with no icon and no
// amount.
void QeUIL_MockTest_Reward_Item::SetData(int32_t startRank, int32_t endRank,
                                         const std::optional<M::Goods>& goods)
{
    Init();
    _startRank = startRank;
    if (!goods)
    {
        SetText(_rankingLabel, LocalizationDB::Dynamic("순위권 외"));
        SetShown(_rewardSprite, false);
        SetText(_rewardLabel, "");
        return;
    }
    SetText(_rankingLabel, startRank == endRank
                               ? Place(startRank)
                               : Place(startRank) + LocalizationDB::Dynamic("〜") + Place(endRank));
    // The cell is reused when another tier is picked, so an icon hidden by a band without goods
    // has to be shown again.
    SetShown(_rewardSprite, true);
    SetSprite(_rewardSprite, M::GoodsLookups::GetSpriteName(*goods));
    SetText(_rewardLabel, StringUtil::GetNumberToDigit(goods->amount));
}

// ---- Member line ----

void QeUIL_MockTest_RankingItem::_Init()
{
    if (_isInit)
        return;
    _isInit = true;
    engine::SceneObject* root = Owner();
    _bgSpriteList.clear();
    // Backgrounds that are not found are left out of the list. The list is cleared beforehand so
    // that it holds just this row's sprites.
    for (const char* name : {"Sprite_Bg_01", "Sprite_Bg_02"})
        if (auto sprite = Named<engine::ui::UISprite>(root, name); sprite.Get() != nullptr)
            _bgSpriteList.push_back(sprite);
    _nicknameLabel = Named<engine::ui::UILabel>(root, "Label_Nickname");
    _tournamentTitleSprite = Named<engine::ui::UISprite>(root, "Sprite_TournamentTitle");
    _pointLabel = Named<engine::ui::UILabel>(root, "Label_Count");
    _rankBgSprite = Named<engine::ui::UISprite>(root, "Sprite_RankBg");
    _rankIconSprite = Named<engine::ui::UISprite>(root, "Sprite_Rank");
    _rankLabel = Named<engine::ui::UILabel>(root, "Label_Rank");
    // A fixed caption, so it is written once and no reference to it is kept.
    SetText(Named<engine::ui::UILabel>(root, "Label_Point"), LocalizationDB::Dynamic("실험포인트"));
}

// The entry point for callers that pass list data. The ranking block calls SetEntry directly and
// needs no std::any.
void QeUIL_MockTest_RankingItem::SetData(const std::any& data)
{
    if (const M::MiniLeagueEntry* entry = DataAs<M::MiniLeagueEntry>(data))
        SetEntry(*entry);
}

// The entry is copied first, since the update steps below read _entry and take no arguments.
void QeUIL_MockTest_RankingItem::SetEntry(const M::MiniLeagueEntry& entry)
{
    _entry = entry;
    UpdateBg();
    UpdateRank();
    UpdateTournamentTitle();
    UpdateNickname();
    UpdatePoint();
}

// RankGradient fills both colours for any rank, so the values declared here are not read unset.
void QeUIL_MockTest_RankingItem::UpdateBg()
{
    engine::Color top;
    engine::Color bottom;
    RankGradient(_entry.rank, top, bottom);
    for (const auto& sprite : _bgSpriteList)
        SetGradient(sprite, top, bottom);
}

// Places from 4 on show a number on the common mark: 12 gives "Lobby_League_Mark_0" with the text
// "12". Place 2 uses "Lobby_League_Mark_2" and the icon "Lobby_League_Rank_2" in place of the
// number.
void QeUIL_MockTest_RankingItem::UpdateRank()
{
    const int32_t rank = _entry.rank;
    if (rank > 3)
    {
        SetSprite(_rankBgSprite, "Lobby_League_Mark_0");
        SetText(_rankLabel, std::to_string(rank));
    }
    else
    {
        SetSprite(_rankBgSprite, "Lobby_League_Mark_" + std::to_string(rank));
        SetSprite(_rankIconSprite, "Lobby_League_Rank_" + std::to_string(rank));
    }
    // Both are set on each update, because a line that showed place 2 may be reused for place 5.
    // The two tests are opposites, so the icon and the number do not appear together.
    SetShown(_rankIconSprite, rank < 4);
    SetShown(_rankLabel, rank > 3);
}

// Turns off the sprite component whatever the entry holds, and leaves its object active.
void QeUIL_MockTest_RankingItem::UpdateTournamentTitle()
{
    if (engine::ui::UISprite* sprite = _tournamentTitleSprite.Get())
        sprite->SetEnabled(false);
}

void QeUIL_MockTest_RankingItem::UpdateNickname()
{
    SetText(_nicknameLabel, _entry.nickname);
}

void QeUIL_MockTest_RankingItem::UpdatePoint()
{
    SetText(_pointLabel, StringUtil::GetNumberToDigit(_entry.point));
}

// ---- Standing block ----

std::unique_ptr<engine::Component> QeUIL_MockTest_RankingCategoryItem::Clone() const
{
    // A copy starts with no member lines of its own: the lines live under its own grid.
    auto copy = std::make_unique<QeUIL_MockTest_RankingCategoryItem>();
    // The label, line and grid references are empty as well, until _Init finds the copy's own
    // widgets.
    return copy;
}

// Does nothing but look widgets up, so it can run again without a run-once check; the existing
// member lines stay in _itemList.
void QeUIL_MockTest_RankingCategoryItem::_Init()
{
    engine::SceneObject* root = Owner();
    _lineSprite = Named<engine::ui::UISprite>(root, "Sprite_Line");
    _label = Named<engine::ui::UILabel>(root, "Label");
    _grid = Named<engine::ui::UIGrid>(root, "Grid");
}

// Data of another type leaves the block unchanged. The heading and its line take the same status
// colour.
void QeUIL_MockTest_RankingCategoryItem::SetData(const std::any& data)
{
    const ItemInfo* info = DataAs<ItemInfo>(data);
    if (info == nullptr)
        return;
    const engine::Color color = MiniLeagueStatusExtension::GetColor(info->status);
    SetText(_label, MiniLeagueStatusExtension::GetName(info->status));
    if (engine::ui::UILabel* label = _label.Get())
        label->SetColor(color);
    if (engine::ui::UISprite* line = _lineSprite.Get())
        line->SetColor(color);
    UpdateItem(info->entryList);
}

void QeUIL_MockTest_RankingCategoryItem::UpdateItem(const std::vector<M::MiniLeagueEntry>& entries)
{
    engine::ui::UIGrid* grid = _grid.Get();
    // Without a grid the lines go directly under the block, and the final layout step is skipped.
    engine::SceneObject* parent = grid != nullptr ? grid->Owner() : Owner();
    while (_itemList.size() < entries.size())
    {
        engine::SceneObject* made = QeUIManager::Instance().CreateUI(parent, "UIL_MockTest_RankingItem");
        if (made == nullptr)
        {
            QeLogger::LogError(
                "[QeUIL_MockTest_RankingCategoryItem] the template UIL_MockTest_RankingItem is missing");
            // The loop has to end here: the list would not grow, so its condition would stay true
            // forever. Lines made so far are still filled below.
            break;
        }
        // The template may already carry the component; it is added just when it does not.
        auto* line = made->GetComponent<QeUIL_MockTest_RankingItem>();
        if (line == nullptr)
            line = made->AddComponent<QeUIL_MockTest_RankingItem>();
        // Numbered, so that each line of a block has a path of its own.
        made->SetName("UIL_MockTest_RankingItem" + std::to_string(_itemList.size()));
        // Runs before SetEntry below, which writes through the widget references.
        line->Init();
        _itemList.emplace_back(line);
    }
    for (size_t i = 0; i < _itemList.size(); ++i)
    {
        QeUIL_MockTest_RankingItem* line = _itemList[i].Get();
        if (line == nullptr)
            continue;
        SetShown(line->Owner(), i < entries.size());
        if (i < entries.size())
            line->SetEntry(entries[i]);
    }
    // The layout comes last, once it is settled which lines are shown.
    if (grid != nullptr)
        grid->Reposition();
}

// ---- Screen ----

void QeUIL_MockTest::_Awake()
{
    engine::SceneObject* root = Owner();
    const engine::Ref<QeUIL_MockTest> self(this);
    // Turns a member function into a click callback. The callback resolves the screen at the time
    // of the click and does nothing if it no longer exists.
    const auto on = [self](void (QeUIL_MockTest::*handler)())
    {
        return [self, handler]
        {
            if (QeUIL_MockTest* screen = self.Get())
                (screen->*handler)();
        };
    };
    SetText(Named<engine::ui::UILabel>(root, "Label_Title"), LocalizationDB::Dynamic("모의실험"));
    _toolTipObj = engine::Ref<engine::SceneObject>(
        QeUIButton::EventClick(root, "Btn_Tip", on(&QeUIL_MockTest::OnClick_Btn_Tip)));
    engine::SceneObject* userRank = QeObjectFinder::FindChild(root, "Label_UserRank");
    // The search starts at the rank label, so the button found is the one that belongs to it.
    if (userRank != nullptr)
        _myRankToolTipObj = engine::Ref<engine::SceneObject>(
            QeUIButton::EventClick(userRank, "Btn_ToolTip", on(&QeUIL_MockTest::OnClick_Btn_RankTip)));
    SetText(Named<engine::ui::UILabel>(root, "Label_Step"), LocalizationDB::Dynamic("실험단계"));
    SetText(Named<engine::ui::UILabel>(root, "Label_Reward"), LocalizationDB::Dynamic("보상"));
    // Each child becomes a step cell, and the order of the children decides which tier it gets
    // later. The component is added where the child lacks one.
    if (engine::SceneObject* steps = QeObjectFinder::FindChild(root, "Step"))
        for (engine::SceneObject* child : steps->Children())
        {
            auto* cell = child->GetComponent<QeUIL_MockTest_Step_Item>();
            if (cell == nullptr)
                cell = child->AddComponent<QeUIL_MockTest_Step_Item>();
            cell->Init();
            _stepItemList.emplace_back(cell);
        }
    // Here too the order of the children counts: SetRewardItems puts the best places into the
    // first cell.
    if (engine::SceneObject* rewards = QeObjectFinder::FindChild(root, "Reward"))
        for (engine::SceneObject* child : rewards->Children())
        {
            auto* cell = child->GetComponent<QeUIL_MockTest_Reward_Item>();
            if (cell == nullptr)
                cell = child->AddComponent<QeUIL_MockTest_Reward_Item>();
            cell->Init();
            _rewardItemList.emplace_back(cell);
        }
    // The button component is fetched after the click is wired. If wiring fails, both references
    // stay empty and SetRewardButton leaves the missing widgets alone.
    if (QeUIButton::EventClick(root, "Btn_Reward", on(&QeUIL_MockTest::OnClick_Btn_Reward)) != nullptr)
        if (engine::SceneObject* button = QeObjectFinder::FindChild(root, "Btn_Reward"))
        {
            _rewardBtn = engine::Ref<QeUIButton>(button->GetComponent<QeUIButton>());
            _rewardBtnLabel = Named<engine::ui::UILabel>(button, "Label");
        }
    _expiredTimeLabel = Named<engine::ui::UILabel>(root, "Label_Time");
    _myStepIconSprite = Named<engine::ui::UISprite>(root, "Sprite_Icon");
    _myStepLabel = Named<engine::ui::UILabel>(root, "Label_MyStep");
    _myRankLabel = Named<engine::ui::UILabel>(root, "Label_UserRank");
    // The reward cells have labels of the same name: the own one sits beside the own place.
    engine::SceneObject* own =
        userRank != nullptr && userRank->Parent() != nullptr ? userRank->Parent() : root;
    if (engine::SceneObject* reward = QeObjectFinder::FindChild(own, "Label_GRP"))
    {
        _myRewardLabel = engine::Ref<engine::ui::UILabel>(reward->GetComponent<engine::ui::UILabel>());
        // Looked up from the label's own object, so hiding that object hides an icon below it as
        // well. That is why SetMyInfo switches the label alone.
        _myRewardIconSprite = Named<engine::ui::UISprite>(reward, "Sprite_GRP");
    }
    _rankItemScrollView = Named<QeUIScrollView>(root, "ScrollView");
}

// Gives the list its block template before data is bound to it. A missing template is logged, and
// the rest of the screen still starts.
void QeUIL_MockTest::_Start()
{
    if (QeUIScrollView* view = _rankItemScrollView.Get())
    {
        if (auto row = QeResourceManager::Instance().LoadPrefab("UIL_MockTest_RankingCategory",
                                                                QeE_PRELOAD_TYPE::None))
            view->SetPrefab(std::shared_ptr<const engine::ObjectTemplate>(std::move(row)));
        else
            QeLogger::LogError("[QeUIL_MockTest] the row template UIL_MockTest_RankingCategory is missing");
    }
    Clear();
}

// Hides the time and the player's own reward until there is a standing to show, and ends a running
// countdown.
void QeUIL_MockTest::Clear()
{
    SetShown(_expiredTimeLabel, false);
    SetShown(_myRewardLabel, false);
    StopCountdown();
}

// The raised number outdates a countdown that might still resume: one that began at 4 finds 5
// after its wait and returns without touching the screen. Stopping the routines alone would leave
// no such check.
void QeUIL_MockTest::StopCountdown()
{
    ++_countdownGeneration;
    _countdownRunning = false;
    StopAllRoutines();
}

// The step cells go first, because UpdateMiniLeague selects a cell by comparing tiers and the
// cells must have theirs by then. The league comes from the stored player state; no request is
// sent here.
void QeUIL_MockTest::_ChangeScene(QeE_UI_PART partType)
{
    (void)partType;
    UpdateStepItems();
    UpdateMiniLeague(QePlayerInfo::Instance().p_miniLeague);
}

void QeUIL_MockTest::UpdateStepItems()
{
    // Bounded by both lists: with fewer than six cells the last tiers are not shown, and extra
    // cells stay untouched.
    for (size_t i = 0; i < _stepItemList.size() && i < std::size(kTiers); ++i)
        if (QeUIL_MockTest_Step_Item* cell = _stepItemList[i].Get())
            cell->SetData(kTiers[i]);
}

// The common redraw for a scene change, a join and a taken reward. A player without a group sees
// the reward table of the READY tier.
void QeUIL_MockTest::UpdateMiniLeague(const std::optional<M::MiniLeague>& miniLeague)
{
    SetMyInfo(miniLeague);
    SetRewardItems(miniLeague && miniLeague->IsInGroup() ? miniLeague->group.tier : M::MiniLeagueTier::READY);
    SetRankingItems(miniLeague);
}

// The grey look is the opposite of the enabled state, so the two are set together. The key names
// the caption and is localised here.
void QeUIL_MockTest::SetRewardButton(bool enabled, const char* key)
{
    if (QeUIButton* button = _rewardBtn.Get())
    {
        button->Enable(enabled);
        button->GrayScale(!enabled);
    }
    SetText(_rewardBtnLabel, LocalizationDB::Dynamic(key));
}

// Sets the two flags that OnClick_Btn_Reward reads, together with the matching button. Outside a
// group the button offers to join; inside one it carries the reward caption and is open just when
// a reward waits.
void QeUIL_MockTest::SetMyInfo(const std::optional<M::MiniLeague>& miniLeague)
{
    if (!miniLeague || !miniLeague->IsInGroup())
    {
        _isEnterable = true;
        _isExistReward = false;
        SetText(_myStepLabel, LocalizationDB::Dynamic("실험체 소집중"));
        SetText(_myRankLabel, LocalizationDB::Dynamic("순위권 외"));
        SetRewardButton(true, "참가하기");
        return;
    }
    _isEnterable = false;
    _isExistReward = miniLeague->group.IsExistReward();
    const M::MiniLeagueTier tier = miniLeague->group.tier;
    SetSprite(_myStepIconSprite, MiniLeagueTierExtension::GetSpriteName(tier));
    SetText(_myStepLabel, MiniLeagueTierExtension::GetStepDesc(tier));
    const M::MiniLeagueEntry& mine = miniLeague->myEntry;
    // Place 3 with 1200 points gives "내 순위 : 3위 (1200)" before localisation.
    SetText(_myRankLabel, LocalizationDB::Dynamic("내 순위") + " : " + Place(mine.rank) + " (" +
                              std::to_string(mine.point) + ")");
    SetRewardButton(_isExistReward, "보상받기");
    // Finds the reward band for the player's tier and place. A place that no band covers gives
    // null, and the reward label is then hidden.
    const MiniLeagueReward* band = GameDB::TableOf(GameDB::miniLeague).FindMiniLeagueReward(tier, mine.rank);
    if (band != nullptr)
    {
        SetShown(_myRewardLabel, true);
        SetText(_myRewardLabel, StringUtil::GetNumberToDigit(band->rewardGoods.amount));
        SetSprite(_myRewardIconSprite, M::GoodsLookups::GetSpriteName(band->rewardGoods));
    }
    else
    {
        SetShown(_myRewardLabel, false);
    }
    // The stop has to come before the start: it ends all routines of this screen, so in the other
    // order it would also end the new countdown.
    StopCountdown();
    if (const auto& end = miniLeague->group.getExpireDtmInUTC())
        StartRoutine(UpdateExpiredTime(*end));
}

// Called for the player's own tier and for a clicked step. The selection is redone over all cells,
// which clears the mark of the earlier choice.
void QeUIL_MockTest::SetRewardItems(M::MiniLeagueTier tier)
{
    for (const auto& ref : _stepItemList)
        if (QeUIL_MockTest_Step_Item* cell = ref.Get())
            cell->Select(cell->p_tier() == tier);
    // NONE clears the selection and leaves the reward cells as they were.
    if (tier == M::MiniLeagueTier::NONE)
        return;
    // A tier without rewards becomes an empty list, which hides all the reward cells below.
    std::vector<const MiniLeagueReward*> bands = GameDB::TableOf(GameDB::miniLeague)
                                                     .FindMiniLeagueRewards(tier)
                                                     .value_or(std::vector<const MiniLeagueReward*>{});
    // Sorted by first place, so the cells do not depend on the table's order. Just the pointers
    // move; the table itself is untouched.
    std::stable_sort(bands.begin(), bands.end(),
                     [](const MiniLeagueReward* a, const MiniLeagueReward* b)
                     { return a->startRank < b->startRank; });
    for (size_t i = 0; i < _rewardItemList.size(); ++i)
    {
        QeUIL_MockTest_Reward_Item* cell = _rewardItemList[i].Get();
        if (cell == nullptr)
            continue;
        // Cells beyond the last band are hidden, and bands beyond the last cell are not shown.
        // With 3 bands and 5 cells, the last two cells disappear.
        SetShown(cell->Owner(), i < bands.size());
        if (i < bands.size())
        {
            const MiniLeagueReward& band = *bands[i];
            // Stays empty when the goods code is missing or blank, which makes the cell show its
            // text for places outside the ranking.
            std::optional<M::Goods> goods;
            if (band.rewardGoods.goodsCode && !band.rewardGoods.goodsCode->empty())
                goods = band.rewardGoods;
            cell->SetData(band.startRank, band.endRank, goods);
        }
    }
}

// Groups the members into one block per status. If places 1 and 2 share a status and place 3 has
// another, the list gets two blocks, the first with two members and the second with one.
void QeUIL_MockTest::SetRankingItems(const std::optional<M::MiniLeague>& miniLeague)
{
    QeUIScrollView* view = _rankItemScrollView.Get();
    if (view == nullptr)
        return;
    using Block = QeUIL_MockTest_RankingCategoryItem::ItemInfo;
    auto blocks = std::make_shared<std::vector<Block>>();
    if (miniLeague && !miniLeague->entries.empty())
    {
        std::vector<M::MiniLeagueEntry> entries = miniLeague->entries;
        // Sorts a copy, because the league passed in is const. Sorting before grouping puts the
        // blocks in the order of their best member and keeps the members ordered inside; equal
        // places keep their given order.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const M::MiniLeagueEntry& a, const M::MiniLeagueEntry& b)
                         { return a.rank < b.rank; });
        for (const M::MiniLeagueEntry& entry : entries)
        {
            const M::MiniLeagueStatus status =
                M::MiniLeagueLookups::GetMiniLeagueStatus(entry, miniLeague->group.tier);
            auto block = std::find_if(blocks->begin(), blocks->end(),
                                      [status](const Block& b) { return b.status == status; });
            if (block == blocks->end())
            {
                blocks->push_back({status, {}});
                // Taken anew after push_back, which can move the vector's storage and make earlier
                // iterators invalid.
                block = std::prev(blocks->end());
            }
            block->entryList.push_back(entry);
        }
    }
    // Also called with an empty list when there is no league or no member. The element type has to
    // stay ItemInfo, since that is what the block's SetData reads.
    view->SetData(std::shared_ptr<const std::vector<Block>>(blocks), true);
}

// Shows the time left and opens the reward button at the end. The end time is taken by value,
// because a reference could dangle while the coroutine is suspended. An end already in the past
// skips the loop and goes straight to the expired state.
engine::Routine QeUIL_MockTest::UpdateExpiredTime(engine::json::Instant endUtc)
{
    const engine::Ref<QeUIL_MockTest> self(this);
    // Remembers which countdown this is; StopCountdown changes the member, and the checks below
    // compare the two.
    const int generation = _countdownGeneration;
    _countdownRunning = true;
    SetShown(_expiredTimeLabel, true);
    // The span keeps its fraction, so the last wait ends at the end itself; only the text is cut
    // to whole seconds.
    auto remaining = endUtc - engine::Services::WallClock()->UtcNow();
    while (remaining > std::chrono::system_clock::duration::zero())
    {
        // Resolved again on each turn, because the screen may have gone or a newer countdown may
        // have replaced this one during the wait.
        QeUIL_MockTest* screen = self.Get();
        if (screen == nullptr || screen->_countdownGeneration != generation)
            co_return;
        // Cuts the fraction for display alone: 90.5 seconds left is shown as 90.
        const auto whole = std::chrono::duration_cast<std::chrono::seconds>(remaining);
        SetText(screen->_expiredTimeLabel,
                LocalizationDB::StringFormat("{0} 남음", QeTimer::GetTimeToString_AutoUseTwoUnit(
                                                             static_cast<int64_t>(whole.count()), false)));
        co_await engine::WaitForSeconds{1.0};
        // The span drops by the wait itself; the clock is not read again, so a late frame
        // stretches the countdown rather than skipping a reading.
        remaining -= std::chrono::seconds(1);
    }
    // Checked once more, since the loop ends after a wait in which the screen could have changed.
    QeUIL_MockTest* screen = self.Get();
    if (screen == nullptr || screen->_countdownGeneration != generation)
        co_return;
    SetText(screen->_expiredTimeLabel, LocalizationDB::Dynamic("만료"));
    // The button opens without asking the server. The flag has to change with it, because
    // OnClick_Btn_Reward ignores a press while _isExistReward is false.
    screen->SetRewardButton(true, "보상받기");
    screen->_isExistReward = true;
    screen->_countdownRunning = false;
}

// The tip is anchored to the button object that EventClick returned in _Awake.
void QeUIL_MockTest::OnClick_Btn_Tip()
{
    if (QeUIG_ToolTipBox* box = QeUIManager::Instance().p_tooltipBox())
        box->ShowMessageFromGameText("모의실험 설명", _toolTipObj.Get(), E_DIRECTION::BottomLeft);
}

void QeUIL_MockTest::OnClick_Btn_RankTip()
{
    if (QeUIG_ToolTipBox* box = QeUIManager::Instance().p_tooltipBox())
        box->ShowMessageFromGameText("실험포인트 설명", _myRankToolTipObj.Get(), E_DIRECTION::BottomLeft);
}

// One button with two uses: _isEnterable selects joining a group, otherwise a waiting reward is
// taken. Presses are ignored while matchmaking is waiting.
void QeUIL_MockTest::OnClick_Btn_Reward()
{
    if (QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
        matching != nullptr && matching->IsWaiting(true))
        return;
    // Both answers arrive later, so the callbacks hold this reference instead of the bare pointer.
    const engine::Ref<QeUIL_MockTest> self(this);
    if (_isEnterable)
    {
        MiniLeagueApi::RequestJoinGroup(
            [self](std::shared_ptr<MiniLeagueApi::JoinResult> result)
            {
                // Without a result nothing changes, neither the stored league nor the screen, and
                // no message is shown from here.
                if (!result)
                    return;
                // Stored before the screen is checked, so the new league is kept even if the
                // screen has gone; the next _ChangeScene draws it.
                QePlayerInfo::Instance().p_miniLeague = result->miniLeague;
                if (QeUIL_MockTest* screen = self.Get())
                    screen->UpdateMiniLeague(result->miniLeague);
                ShowOkBox("모의실험에 참가하였습니다.");
            });
        return;
    }
    if (!_isExistReward)
        return;
    MiniLeagueApi::RequestTakeReward(
        [self](std::shared_ptr<MiniLeagueApi::TakeRewardResult> result)
        {
            if (!result)
                return;
            // The league is updated before the reward is looked at, so the screen also follows an
            // answer that brings no reward.
            QePlayerInfo::Instance().p_miniLeague = result->miniLeague;
            if (QeUIL_MockTest* screen = self.Get())
                screen->UpdateMiniLeague(result->miniLeague);
            // Possible even with an open button, since the countdown opens it from the local
            // clock. The player gets a message in place of the popup.
            if (!result->reward)
            {
                ShowOkBox("MOC_TEST_EXCEPTION_NOT_REWARD");
                return;
            }
            // Refreshes the goods shown in the navigation bar after the reward; skipped when the
            // lobby frame or its bar is absent.
            if (QeUIL_LobbyGlobalUI* global = QeUIManager::Instance().p_lobbyGlobalUI())
                if (QeUIL_LobbyGlobalUI_NaviBar* bar = global->p_lobbyNaviBar())
                    bar->GoodsListRefresh();
            const M::Goods& goods = *result->reward;
            // The particles are fixed after the name and amount are filled in, because the right
            // Korean particle depends on the final sound of the word before it.
            const std::string desc = engine::FixKoreanParticles(
                LocalizationDB::StringFormat("상품을받았습니다", M::GoodsLookups::GetName(goods) + " " +
                                                                     M::GoodsLookups::GetAmount(goods)));
            if (QeUIL_RewardPopup* popup = QeUIPopupManager::Instance().p_reward())
                popup->SetData(QeUIL_RewardPopup::QeRewardInfo(desc, M::GoodsLookups::GetSpriteName(goods),
                                                               goods.GetSpriteAtlasType()));
            else
                QeLogger::LogError("[QeUIL_MockTest] no reward popup");
        });
}
