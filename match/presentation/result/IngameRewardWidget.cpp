/*
 * Fills the two columns of reward rows on the result screen from one battle result, then reveals
 * them row by row. The base class owns the row list: claims hand out a free row by group and kind,
 * and the reveal passes walk the list sorted by animation order. An Init frees the rows first,
 * claims and fills them in turn, and lays out its table last. The left column also tells the
 * result screen which league step to present. A pass reports its end through a flag on the column,
 * which lets Skip cut it short without leaving the awaiting routine stuck.
 */
#include "match/presentation/result/IngameRewardWidget.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/CosmeticTypes.h"
#include "data/tables/LeagueDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "data/text/lookups/LeagueTextLookups.h"
#include "data/text/lookups/PlayModeLookups.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "match/Ingame.h"
#include "match/hud/HudChildren.h"
#include "match/presentation/result/IngameRewardEntry.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/scenario/ScenarioLoader.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/records/BattleResult.h"
#include "model/records/LeagueExtension.h"
#include "model/records/PlayMode.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"

#include <algorithm>
#include <climits>

namespace M = Varnholt::Model;

namespace
{

// Falls back to NONE when no match object exists, so the mode checks below simply fail instead of
// dereferencing null.
PlayMode MatchPlayMode()
{
    return Ingame::inst ? Ingame::inst->game().p_PlayMode() : PlayMode::NONE;
}

// The league of the signed-in account, not of the result; NONE while no user is loaded.
M::League AccountLeague()
{
    const std::shared_ptr<M::User>& user = QePlayerInfo::Instance().p_user();
    return user ? user->league : M::League::NONE;
}

// Accepts null so that callers can pass optional layout parts straight through.
void SetActive(engine::SceneObject* object, bool active)
{
    if (object != nullptr)
        object->SetActive(active);
}

bool IsTeamMode(PlayMode mode)
{
    return mode == PlayMode::TEAM || mode == PlayMode::TEAM_PRIVATE;
}

} // namespace

// ---- The column ----

void IngameRewardWidget::Awake()
{
    (void)rewards();
}

// Collects once and then returns the cached list, whose order changes when Sort runs. Inactive
// children are asked for too, because a cleared row is hidden and must still be found. Bind is
// called here since such a row may not have woken yet.
const std::vector<engine::Ref<IngameRewardEntry>>& IngameRewardWidget::rewards()
{
    if (!_collected)
    {
        _collected = true;
        _rewards.clear();
        for (IngameRewardEntry* entry : Owner()->GetComponentsInChildren<IngameRewardEntry>(true))
        {
            entry->Bind();
            _rewards.emplace_back(entry);
        }
    }
    return _rewards;
}

// Clearing comes before the rows are handed out again, because a claim passes over rows still
// marked dirty. Lowering `_skipped` is what allows the reveal passes to run again after an earlier
// Skip.
void IngameRewardWidget::ResetRows()
{
    Clear();
    _skipped = false;
    // A reveal sorted the list by animation order; rows are handed out in the layout's order.
    _collected = false;
    (void)rewards();
}

// The claim does not mark the row: asking twice without filling it in between returns the same
// row. Title rows are not excluded either, so a group's title has to be claimed and filled before
// its plain rows, or a plain claim could take it.
IngameRewardEntry* IngameRewardWidget::GetEmptyRewardEntry(RewardEntryType type, int32_t groupNumber)
{
    for (const engine::Ref<IngameRewardEntry>& ref : rewards())
    {
        IngameRewardEntry* entry = ref.Get();
        if (entry == nullptr || entry->IsDirty() || entry->GetGroupNumber() != groupNumber)
            continue;
        // A number or text in a gauge's row would show under an empty bar, and the gauge would
        // find its row taken.
        if (entry->IsGageBar() != (type == RewardEntryType::Gage))
            continue;
        return entry;
    }
    QeLogger::LogWarning("[IngameRewardWidget.GetEmptyRewardEntry] entry is null");
    return nullptr;
}

IngameRewardEntry* IngameRewardWidget::GetGroupTitleEntry(RewardEntryType type, int32_t groupNumber)
{
    for (const engine::Ref<IngameRewardEntry>& ref : rewards())
    {
        IngameRewardEntry* entry = ref.Get();
        if (entry == nullptr || entry->IsDirty() || !entry->IsGroubTitle() || entry->GetGroupNumber() != groupNumber)
            continue;
        // Only a gauge claim is tested against the bar here; a number or text claim accepts a
        // title row with or without one.
        if (type == RewardEntryType::Gage && !entry->IsGageBar())
            continue;
        return entry;
    }
    QeLogger::LogWarning("[IngameRewardWidget.GetGroupTitleEntry] entry is null");
    return nullptr;
}

std::vector<IngameRewardEntry*> IngameRewardWidget::GetActiveRewardEntry(int32_t groupNumber)
{
    // In the layout's order, whatever order the last reveal sorted the list into.
    std::vector<IngameRewardEntry*> active;
    // Searches the hierarchy afresh instead of using `_rewards`, which a reveal may have
    // reordered.
    for (IngameRewardEntry* entry : Owner()->GetComponentsInChildren<IngameRewardEntry>(true))
        if (entry->IsDirty() && !entry->IsGroubTitle() && entry->GetGroupNumber() == groupNumber)
            active.push_back(entry);
    return active;
}

void IngameRewardWidget::Sort()
{
    (void)rewards();
    // Rows whose object is gone count as INT_MAX and end up last. Stability matters because orders
    // repeat: the scenario's "XP :" and "+" rows both use 0, and their layout order decides which
    // is revealed first.
    std::stable_sort(_rewards.begin(), _rewards.end(), [](const auto& a, const auto& b) {
        const int32_t left = a ? a->GetAniOrder() : INT_MAX;
        const int32_t right = b ? b->GetAniOrder() : INT_MAX;
        return left < right;
    });
}

// The caller's wait and the pass are separate routines. Awaiting the pass directly would hang the
// caller once Skip stops it, as a stopped pass never reaches its end; polling the flag gives both
// endings the same exit.
engine::Routine IngameRewardWidget::AwaitPass(engine::Routine pass)
{
    // The weak handle lets the poll outlive the column: once the widget is destroyed, Get returns
    // null and the wait ends.
    engine::Ref<IngameRewardWidget> self(this);
    // A skipped column stays at its final values: the result screen's sequence may still start
    // the passes it had not reached.
    if (_skipped)
        co_return;
    if (!Owner()->ActiveInHierarchy())
    {
        QeLogger::LogWarning("[IngameRewardWidget] '" + Owner()->Name() + "' is hidden: nothing to reveal");
        co_return;
    }
    // Raised before the start: if a pass ended inside StartRoutine, setting the flag afterwards
    // would overwrite its false and the wait would never finish.
    _passRunning = true;
    StartRoutine(pass);
    const engine::WaitWhile running{[self] {
        IngameRewardWidget* widget = self.Get();
        return widget != nullptr && widget->_passRunning;
    }};
    co_await running;
}

engine::Routine IngameRewardWidget::Show()
{
    return AwaitPass(RunShow());
}

engine::Routine IngameRewardWidget::ShowBoster()
{
    return AwaitPass(RunShowBoster());
}

engine::Routine IngameRewardWidget::RunShow()
{
    Sort();
    // Works on a copy, because each await gives other code the chance to re-collect or sort
    // `_rewards`, which would invalidate the iteration. Each handle is resolved just before use,
    // so a row destroyed meanwhile is passed over.
    const std::vector<engine::Ref<IngameRewardEntry>> rows = _rewards;
    for (const engine::Ref<IngameRewardEntry>& row : rows)
        if (IngameRewardEntry* entry = row.Get())
            co_await entry->Show();
    // Reached only when the pass runs to its end; a stopped pass leaves the flag to Skip.
    _passRunning = false;
}

engine::Routine IngameRewardWidget::RunShowBoster()
{
    Sort();
    const std::vector<engine::Ref<IngameRewardEntry>> rows = _rewards;
    for (const engine::Ref<IngameRewardEntry>& row : rows)
    {
        if (IngameRewardEntry* entry = row.Get(); entry != nullptr && entry->GetBoosterIconType() != BoosterIconType::NONE)
            co_await entry->ShowBoost(entry->GetBoosterIconType());
        // Waits after each list entry, boosted or not, so unboosted rows also add a little to the
        // length of this pass.
        co_await engine::WaitForFixedUpdate{1};
    }
    _passRunning = false;
}

// The routines are stopped before the rows take their final values, so a running pass cannot write
// over them. The flag must be lowered by hand to release AwaitPass, and `_skipped` makes passes
// requested later return at once.
void IngameRewardWidget::Skip()
{
    StopAllRoutines();
    _passRunning = false;
    _skipped = true;
    for (const engine::Ref<IngameRewardEntry>& row : rewards())
        if (IngameRewardEntry* entry = row.Get())
            entry->Skip();
}

void IngameRewardWidget::Clear()
{
    for (const engine::Ref<IngameRewardEntry>& row : rewards())
        if (IngameRewardEntry* entry = row.Get())
            entry->Clear();
}

// ---- The left column ----

void IngmeRewardLeft::Awake()
{
    Bind();
    IngameRewardWidget::Awake();
}

// Runs its lookups once. Init and SetLeague call it as well as Awake, so the column can be filled
// before its object has woken.
void IngmeRewardLeft::Bind()
{
    if (_bound)
        return;
    _bound = true;
    const hud_children::Binder bind(*this, "IngmeRewardLeft");
    gameMode = bind.Get<engine::ui::UILabel>("Label_Mode");
    iconLeague = bind.Get<engine::ui::UISprite>("Spr_League");
    iconLeagueLevel = bind.Get<engine::ui::UISprite>("Spr_League/Spr_LeagueLevel");
    nickName = bind.Get<engine::ui::UILabel>("Table/Label_Name");
    table = bind.Get<engine::ui::UITable>("Rows");
    goPoint = bind.Object("point", true);
    iconPoint = bind.Get<engine::ui::UISprite>("point/Spr_Point", true);
    _nameTable = bind.Get<engine::ui::UITable>("Table");
    _titleSprite = bind.Get<engine::ui::UISprite>("Table/Sprite_Title");
}

// Without the mode label the whole header is left alone, including the name and the title sprite.
void IngmeRewardLeft::InitHeader(bool isScenario, const M::BattleResult* result)
{
    engine::ui::UILabel* mode = gameMode.Get();
    if (mode == nullptr)
        return;
    // Shown again on each call, because an earlier result may have hidden the points area in the
    // ELEPHANT1 to FOX2 case below.
    SetActive(goPoint.Get(), true);
    if (Ingame::inst)
    {
        const PlayMode playMode = MatchPlayMode();
        const QePlayerInfo& account = QePlayerInfo::Instance();
        if (playMode == PlayMode::TOURNURMENT)
        {
            const M::LeagueBorder border = result ? result->tournamentleagueBorder : M::LeagueBorder::NONE;
            mode->SetText(LocalizationDB::StringFormat("TOURNAMENT_23", M::LeagueBorderLookups::GetName(border)));
        }
        else if (playMode == PlayMode::RANK && account.IsAssigningLeague())
        {
            // Placement progress follows the mode name: with three matches played the text ends in
            // "3/10".
            mode->SetText(engine::Format("{0} ({1} {2}/10)", PlayModeLookups::GetName(PlayMode::RANK),
                                         LocalizationDB::Dynamic("배치"), account.p_carnivorousTenPlay));
        }
        else
        {
            // A scenario is titled as the tutorial whatever the match mode says. In ranked play, a
            // promotion series with at least one match played replaces the mode name; a series
            // with a playCount of 0 does not.
            std::string text = PlayModeLookups::GetName(isScenario ? PlayMode::TUTORIAL : playMode);
            if (!isScenario && playMode == PlayMode::RANK && result != nullptr && result->upgradeLeagueInfo &&
                result->upgradeLeagueInfo->playCount > 0)
                text = LocalizationDB::Dynamic("Promotion_System_01");
            mode->SetText(std::move(text));
            // Entering the carnivore leagues starts the placement matches: no points to show.
            if (result != nullptr && result->beforeLeague == M::League::ELEPHANT1 &&
                result->afterLeague == M::League::FOX2)
                SetActive(goPoint.Get(), false);
        }
        if (engine::ui::UILabel* name = nickName.Get())
            name->SetText(Ingame::inst->player().GetMyNickname());
        if (engine::ui::UISprite* titleSprite = _titleSprite.Get())
        {
            const auto& character = Ingame::inst->player().fieldCharacter;
            const int32_t code = character ? character->researcherTitleCode : 0;
            // A code of 0, also used when there is no field character, skips the table lookup; the
            // sprite is hidden then, as it is for a code without a table row.
            const ResearcherTitleType* row =
                code > 0 ? GameDB::TableOf(GameDB::product).FindResearcherTitle(code) : nullptr;
            if (row != nullptr)
                titleSprite->SetSpriteName(row->p_texture);
            titleSprite->Owner()->SetActive(row != nullptr);
        }
    }
    else
    {
        QeLogger::LogWarning("[IngameRewardLeft] ingame.inst is null");
        mode->SetText("Game Mode");
        if (engine::ui::UILabel* name = nickName.Get())
            name->SetText("nickName");
        SetActive(_titleSprite ? _titleSprite->Owner() : nullptr, false);
    }
    // Laid out last, once the name text and the title sprite's visibility are settled, since both
    // affect the line.
    if (engine::ui::UITable* nameLine = _nameTable.Get())
        nameLine->Reposition();
}

// Passing false changes only the sprite and leaves the aspect mode and scale as they are.
void IngmeRewardLeft::SetPointIcon(const std::string& spriteName, bool freeAspect)
{
    engine::ui::UISprite* icon = iconPoint.Get();
    if (icon == nullptr)
        return;
    icon->SetSpriteName(spriteName);
    if (freeAspect)
    {
        icon->SetKeepAspectRatio(engine::ui::AspectRatioSource::Free);
        icon->Owner()->SetLocalScale(engine::Vector3::One());
    }
}

// The text must already be localized. Boost and bonus are passed as zero because this column shows
// boosted points as a separate "+" row instead of a booster mark.
void IngmeRewardLeft::AddCount(int32_t group, const std::string& titleText, int32_t value, int32_t order)
{
    if (IngameRewardEntry* entry = GetEmptyRewardEntry(RewardEntryType::Count, group))
        entry->InitCount(titleText, value, {}, 0, 0, order);
}

void IngmeRewardLeft::Init(bool isScenario, bool, const M::BattleResult& result)
{
    Bind();
    ResetRows();
    // Filled before the check for rows, so a column without any still gets its header.
    InitHeader(isScenario, &result);
    if (rewards().empty())
    {
        QeLogger::LogWarning("this.rewards is null");
        return;
    }
    if (engine::ui::UISprite* icon = iconPoint.Get())
        icon->SetEnabled(true);
    if (isScenario)
        InitScenarioRows(result);
    else
        InitMatchRows(result);
    // The gained amount includes the boost. With 40 before, 30 gained and 10 of it boost, the
    // first pass fills to 60 and the booster pass to 70. This is the one claim in the column that
    // needs a row with a bar, so it does not compete with the counts in group 1.
    if (IngameRewardEntry* gage = GetEmptyRewardEntry(RewardEntryType::Gage, 1))
        gage->InitGage(LocalizationDB::Dynamic("적응도"), {}, result.beforeExp, result.gainedExp, result.maxExp,
                       result.boostExp, result.bonusEventCharacterExp, 6);
    if (engine::ui::UITable* rows = table.Get())
        rows->Reposition();
}

void IngmeRewardLeft::InitScenarioRows(const M::BattleResult& result)
{
    SetPointIcon("Common_Exp", false);
    // The gained points already contain the boost, so it is taken out here and shown by the "+"
    // row: 120 gained with 20 boost reads 100 and + 20. Without the subtraction the boost would
    // appear twice.
    AddCount(0, "XP :", result.gainedRankPoint - result.boostBonusRankPoint, 0);
    if (result.boostBonusRankPoint > 0)
        AddCount(0, "+", result.boostBonusRankPoint, 0);
    if (IngameRewardEntry* entry = GetEmptyRewardEntry(RewardEntryType::Text, 1))
    {
        const std::vector<M::ScenarioInfo> loaded = ScenarioLoader::Instance().GetScenarioData();
        // Only the first loaded scenario supplies the goal; with none loaded a localized fallback
        // text is shown.
        const std::string goal = loaded.empty() ? LocalizationDB::Dynamic("없음") : loaded.front().goal;
        entry->InitText(LocalizationDB::Dynamic("달성 목표"), goal, {}, 0, 0, 1);
    }
    const QePlayerInfo& account = QePlayerInfo::Instance();
    SetLeague(AccountLeague(), account.IsAssigningLeague());
}

void IngmeRewardLeft::InitMatchRows(const M::BattleResult& result)
{
    const PlayMode playMode = MatchPlayMode();
    const QePlayerInfo& account = QePlayerInfo::Instance();
    const bool herbivore = account.IsHerbivoreLeague();
    const bool assigning = account.IsAssigningLeague();
    const bool tournament = playMode == PlayMode::TOURNURMENT;
    // The herbivore test comes first, so an account in those leagues sees XP even in a tournament.
    if (herbivore)
    {
        SetPointIcon("Common_Exp", false);
        AddCount(0, "XP :", result.gainedRankPoint - result.boostBonusRankPoint, 0);
    }
    else if (tournament)
    {
        SetPointIcon("Tp_Icon", true);
        AddCount(0, "TP :", result.tournamentBonusTP, 0);
    }
    else
    {
        SetPointIcon("Common_League", false);
        AddCount(0, "RP :", result.gainedRankPoint - result.boostBonusRankPoint, 0);
    }
    if (result.boostBonusRankPoint > 0)
        AddCount(0, "+", result.boostBonusRankPoint, 1);
    // Group 1 needs up to five rows without a bar: these three, the assists in team modes and the
    // mini league points. Claims past the layout's supply are dropped with a warning, so the later
    // ones are lost first.
    AddCount(1, LocalizationDB::Dynamic("참가자 수"), result.playerCount, 2);
    AddCount(1, LocalizationDB::Dynamic("플레이어 킬"), result.playerKillCount, 3);
    AddCount(1, LocalizationDB::Dynamic("야생동물 킬"), result.monsterKillCount, 4);
    if (IsTeamMode(playMode))
        AddCount(1, LocalizationDB::Dynamic("도움"), result.assistKillCount, 5);
    // A tournament shows the league from the result and leaves the result screen's league step
    // untouched.
    if (tournament)
        SetLeague(result.afterLeague, false);
    else
    {
        SetLeague(AccountLeague(), assigning);
        // Has to follow the call above: it sets the league itself on each of its paths, and that
        // choice is the one that stays visible.
        SetAssigningLeague(result, assigning);
    }
    // Shares order 6 with the gauge, so the layout order decides which of the two is revealed
    // first.
    if (!assigning && !herbivore && result.isInMiniLeague)
        AddCount(1, LocalizationDB::Dynamic("실험포인트"), result.miniLeaguePoint, 6);
}

void IngmeRewardLeft::SetLeague(M::League userLeague, bool isAssigning)
{
    Bind();
    engine::ui::UISprite* icon = iconLeague.Get();
    engine::ui::UISprite* level = iconLeagueLevel.Get();
    if (isAssigning)
    {
        SetActive(level ? level->Owner() : nullptr, false);
        if (icon != nullptr)
            icon->SetSpriteName(M::LeagueExtension::GetIconName(M::League::NONE));
        return;
    }
    // The level mark is hidden for NONE and in tournaments, where the league icon stands alone.
    SetActive(level ? level->Owner() : nullptr,
              userLeague != M::League::NONE && MatchPlayMode() != PlayMode::TOURNURMENT);
    if (icon != nullptr)
        icon->SetSpriteName(M::LeagueExtension::GetIconName(userLeague));
    if (level != nullptr)
    {
        const LeagueData* row = GameDB::TableOf(GameDB::league).Find(userLeague);
        level->SetSpriteName(row != nullptr ? row->GetLevelMarkSprite() : std::string());
    }
}

// Picks one outcome, tested in this order: still in placement, tenth placement match, league
// change without a series, series under way, series start. Apart from placement, the icon shows
// the league held before the match, leaving the change itself to the result screen's step.
void IngmeRewardLeft::SetAssigningLeague(const M::BattleResult& result, bool isAssigning)
{
    using Tier = Ingame_Result::Result_TierState;
    Ingame_Result* screen = Ingame_Result::Instance();
    if (screen == nullptr)
    {
        QeLogger::LogWarning("[IngmeRewardLeft.SetAssigningLeague] no result screen");
        // With no screen to present a step, only the icon is set, to the same league as on the
        // ordinary paths.
        SetLeague(isAssigning ? M::League::NONE : result.beforeLeague, isAssigning);
        return;
    }
    if (isAssigning)
    {
        screen->IsRankUp(false);
        screen->IsRankDown(false);
        screen->ResultTierState(Tier::NORMAL);
        SetLeague(M::League::NONE, true);
        return;
    }
    screen->ResultTierState(Tier::NORMAL);
    if (result.carnivBattleTenCount == 10 && MatchPlayMode() == PlayMode::RANK)
    {
        // The tenth placement match: the league it placed the player in is revealed by the effect.
        screen->IsRankUp(true);
        screen->IsRankDown(false);
        screen->ResultTierState(Tier::RANKUP);
        SetLeague(M::League::NONE, false);
        return;
    }
    // The flags live on the screen, so all four are lowered before one is raised; otherwise a
    // value set for an earlier result could remain next to the new one.
    screen->IsRankUp(false);
    screen->IsRankDown(false);
    screen->IsPromotionStart(false);
    screen->IsPromotionFail(false);
    const auto& series = result.upgradeLeagueInfo;
    // Two cases reach the promotion start at the end of this method: startUpgradeLeague set, or a
    // series whose playCount is still 0. Every other case returns inside this block.
    if (!result.startUpgradeLeague)
    {
        if (!series)
        {
            // Leagues compare by enum value, the larger being the higher. Equal leagues match
            // neither branch and keep the NORMAL state set above.
            if (result.afterLeague > result.beforeLeague)
                screen->ResultTierState(result.beforeLeague == M::League::ELEPHANT1 &&
                                                result.afterLeague == M::League::FOX2
                                            ? Tier::ENTERASSIGN
                                            : Tier::RANKUP);
            else if (result.afterLeague < result.beforeLeague)
            {
                screen->IsRankDown(true);
                screen->ResultTierState(Tier::RANKDOWN);
            }
            SetLeague(result.beforeLeague, isAssigning);
            return;
        }
        if (series->playCount != 0)
        {
            // A series ends on success or after its third match: one match without success stays
            // NORMAL, three without success give PROMOTIONFAIL. A negative playCount also stays
            // NORMAL.
            if (series->playCount > 0)
            {
                if (series->isSuccessUpgrade)
                {
                    screen->IsRankUp(true);
                    screen->ResultTierState(Tier::RANKUP);
                }
                else if (series->playCount > 2)
                {
                    screen->IsPromotionFail(true);
                    screen->ResultTierState(Tier::PROMOTIONFAIL);
                    screen->PromotionPoint(series->getTotalGainPoint);
                }
            }
            SetLeague(result.beforeLeague, isAssigning);
            return;
        }
    }
    screen->ResultTierState(Tier::PROMOTIONSTART);
    screen->IsPromotionStart(true);
    const LeagueData* next =
        GameDB::TableOf(GameDB::league).Find(M::LeagueExtension::NextPromotionLeague(result.beforeLeague));
    // The points needed come from the table row of the next promotion league; 0 is shown when
    // there is no such row.
    screen->PromotionPoint(next != nullptr ? next->p_needUpgradePoint() : 0);
    SetLeague(result.beforeLeague, isAssigning);
}

// ---- The right column ----

void IngameRewardRight::Awake()
{
    Bind();
    IngameRewardWidget::Awake();
}

void IngameRewardRight::Bind()
{
    if (_bound)
        return;
    _bound = true;
    const hud_children::Binder bind(*this, "IngameRewardRight");
    rewardScrollView = bind.Get<engine::ui::UITable>("Scroll");
    rewardGemGroup = bind.Object("Scroll/Group_Gem");
}

// Takes a localization key and looks it up itself, unlike AddCount in the left column, which
// expects finished text.
void IngameRewardRight::AddTitle(int32_t group, const std::string& titleText, int32_t value,
                                 const std::string& icon, int32_t boost, int32_t bonus, int32_t order)
{
    if (IngameRewardEntry* entry = GetGroupTitleEntry(RewardEntryType::Count, group))
        entry->InitCount(LocalizationDB::Dynamic(titleText), value, icon, boost, bonus, order);
}

void IngameRewardRight::AddRow(int32_t group, const std::string& titleText, int32_t value, int32_t order)
{
    if (IngameRewardEntry* entry = GetEmptyRewardEntry(RewardEntryType::Count, group))
        entry->InitCount(LocalizationDB::Dynamic(titleText), value, {}, 0, 0, order);
}

void IngameRewardRight::Init(bool isScenario, bool, const M::BattleResult& result)
{
    Bind();
    ResetRows();
    if (rewards().empty())
    {
        QeLogger::LogWarning("this.rewards is null");
        return;
    }
    const M::BattleResult& r = result;
    if (isScenario)
    {
        // Each title is claimed before its group's parts, as a plain claim could otherwise take
        // the title row. The orders interleave the groups: gold title 0, gold part 1, gem part 2,
        // point part 6, point title 9, gem title 12.
        AddTitle(0, "금화수당", r.gainedGold, "Common_Icon_Gold", r.boostBonusGold, r.bonusEventGold, 0);
        AddRow(0, "기본", r.GetNomalReward_Gold(), 1);
        AddTitle(1, "고린포인트", r.gorrinpoint, "Common_Icon_GorrinPoint", r.boostBonusGorrinpoint,
                 r.bonusEventGorrinpoint, 9);
        AddRow(1, "기본", r.GetNormalReward_GorrinPoint(), 6);
        SetActive(rewardGemGroup.Get(), true);
        AddTitle(2, "보석", r.gainedGem, "Common_Icon_Gem", 0, 0, 12);
        AddRow(2, "기본", r.gainedGem, 2);
    }
    else
    {
        // In a match the total comes after its parts: gold parts use 1 to 5 and the title 5, the
        // point currency's parts 6 to 9 and its title 10, gem parts 10 or 11 and the title 11. On
        // equal orders the layout order decides.
        AddTitle(0, "금화 수당", r.gainedGold, "Common_Icon_Gold", r.boostBonusGold, r.bonusEventGold, 5);
        AddRow(0, "기본", r.GetNomalReward_Gold(), 1);
        // Only this bonus and the event rewards are left out at zero; the booster, avatar and
        // league parts take a row even when their value is 0.
        if (r.normalBattleBonusGold > 0)
            AddRow(0, "상위대전 보너스", r.normalBattleBonusGold, 4);
        AddRow(0, "부스터", r.boostBonusGold, 2);
        AddRow(0, "Game_Result_Avatar_Booster", r.avatarBonusGold, 2);
        AddRow(0, "리그 보너스", r.leagueBonusGold, 3);
        if (r.bonusEventGold > 0)
            AddRow(0, "이벤트 보상", r.bonusEventGold, 5);
        // Must follow the group's last claim, because it places only rows already in use.
        RewardEntryReposition(0);

        AddTitle(1, "고린포인트", r.gorrinpoint, "Common_Icon_GorrinPoint", r.boostBonusGorrinpoint,
                 r.bonusEventGorrinpoint, 10);
        AddRow(1, "기본", r.GetNormalReward_GorrinPoint(), 6);
        AddRow(1, "실험일지 보상", r.diaryBonusGorrinpoint, 8);
        AddRow(1, "부스터", r.boostBonusGorrinpoint, 7);
        AddRow(1, "Game_Result_Avatar_Booster", r.avatarBonusGorrinpoint, 7);
        if (r.bonusEventGorrinpoint > 0)
            AddRow(1, "이벤트 보상", r.bonusEventGorrinpoint, 9);
        RewardEntryReposition(1);

        const bool tournament = MatchPlayMode() == PlayMode::TOURNURMENT;
        // A tournament takes precedence: if expert research support is enabled as well, only the
        // tournament gems are listed. With neither, the group is hidden and none of its rows are
        // claimed.
        const bool gems = tournament || r.enableExpertResearchSupport;
        SetActive(rewardGemGroup.Get(), gems);
        if (gems)
        {
            if (tournament)
            {
                AddTitle(2, "보석", r.tournamentKillBonusGem, "Common_Icon_Gem", 0, 0, 11);
                AddRow(2, "TOURNAMENT_GAME_RESULT_GEM", r.tournamentKillBonusGem, 11);
            }
            else
            {
                AddTitle(2, "보석", r.expertResearchSupport, "Common_Icon_Gem", 0, 0, 11);
                AddRow(2, "심화연구지원 보상", r.expertResearchSupport, 10);
                AddRow(2, "Game_Result_Avatar_Booster", r.avatarBonusGem, 10);
            }
            RewardEntryReposition(2);
        }
    }
    // Runs last because the gem group's visibility and the claimed rows both affect the layout.
    if (engine::ui::UITable* scroll = rewardScrollView.Get())
        scroll->Reposition();
}

void IngameRewardRight::RewardEntryReposition(int32_t groupNumber)
{
    repositionLEntry.clear();
    for (IngameRewardEntry* entry : GetActiveRewardEntry(groupNumber))
        repositionLEntry.emplace_back(entry);
    // The index counts used rows only, so an omitted bonus leaves no gap. Three used rows are
    // moved by 0, -26 and -52 from their layout places; the title is not among them and stays put.
    for (size_t k = 0; k < repositionLEntry.size(); ++k)
        if (IngameRewardEntry* entry = repositionLEntry[k].Get())
            entry->InitPosition(static_cast<int32_t>(k), boosteInterval);
}
