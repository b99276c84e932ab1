/*
 * Fills the recent games tab of the profile from a battle history request, with one row per game
 * and a detail panel that folds out under a tapped row. The part asks for the history, reuses the
 * rows it already has and creates the ones that are lacking, and each shown row binds its own copy
 * of one game. The detail panel is filled on the first tap after a row is bound, and its equipment
 * and bag cells are created on its first fill. The row's animator drives both sides of the
 * folding: the panel reads the animator's state and time to set its scale, while a routine on the
 * row lays the table out again until the animation ends. Init has to run before data is set,
 * because it finds the widgets and the cells. Closing the part folds the rows and makes a pending
 * answer stale.
 */
#include "lobby/social/profile/RecentGamesPart.h"

#include "core/QeColorUtil.h"
#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/lookups/BattleHistoryLookups.h"
#include "data/lookups/MatchEnumLookups.h"
#include "data/tables/BattleDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Color.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "lobby/social/profile/ProfileWidgets.h"
#include "lobby/social/profile/QeStatisticsManager.h"
#include "lobby/social/profile/QeUIL_Profile.h"
#include "lobby/tournament/QeTournamentManager.h"
#include "model/records/MatchEnumExtensions.h"
#include "ui/screens/QeUIG_ToolTipBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"

#include <algorithm>
#include <chrono>
#include <cmath>

using Varnholt::Model::BattleHistory;

namespace
{

using profile_widgets::Named;
using profile_widgets::SetText;

// The Korean strings passed here are lookup keys, just like the upper-case identifiers, so editing
// such a literal changes which entry is looked up.
std::string Text(std::string_view key)
{
    return LocalizationDB::Dynamic(key);
}

// An item of the table, or null for code 0 and codes without a row.
const ItemData* ItemOf(int32_t code)
{
    if (code == 0 || !GameDB::item)
        return nullptr;
    // The lookup yields a reference even for an unknown code, and a row whose own code is 0 marks
    // the miss. The pointer returned points into the table, so callers here use it at once and
    // keep only the code.
    const ItemData& item = GameDB::item->Find(code);
    return item.code == 0 ? nullptr : &item;
}

// A drag that starts on the button scrolls the list instead of being lost to the button.
void DragWith(engine::SceneObject* button, QeUIScrollView* view)
{
    if (button == nullptr || view == nullptr)
        return;
    // A drag component already on the button is reused, so a second Init points it at the new view
    // and adds no duplicate.
    auto* drag = button->GetComponent<engine::ui::UIDragScrollView>();
    if (drag == nullptr)
        drag = button->AddComponent<engine::ui::UIDragScrollView>();
    drag->SetScrollView(view);
}

// Cuts the fraction off towards zero, so 12.9 gives 12 and -3.7 gives -3. NaN and infinity give 0,
// because casting them to an integer is undefined behaviour.
int64_t Whole(float value)
{
    return std::isfinite(value) ? static_cast<int64_t>(std::trunc(value)) : 0;
}

} // namespace

// ---- The equipment cell ----

void QeUIL_ProfileEquipmentItem::Init(QeUIScrollView* scrollView)
{
    engine::SceneObject* root = Owner();
    _icon = Named<engine::ui::UITexture>(root, "Texture_Equipment");
    // The click callback holds a Ref and looks the cell up at each tap, so a tap that arrives
    // after the cell is gone does nothing.
    const engine::Ref<QeUIL_ProfileEquipmentItem> me(this);
    DragWith(QeUIButton::EventClick(root, "Btn",
                                    [me]
                                    {
                                        if (QeUIL_ProfileEquipmentItem* cell = me.Get())
                                            cell->OnClickItem();
                                    }),
             scrollView);
}

// Hides the icon and resets the code to 0, which is what makes OnClickItem ignore taps on an empty
// cell.
void QeUIL_ProfileEquipmentItem::Clear()
{
    if (engine::ui::UITexture* icon = _icon.Get())
    {
        icon->SetMainTexture(nullptr);
        icon->Owner()->SetActive(false);
    }
    _bindItemCode = 0;
}

// Keeps the item's code and not a pointer to its row; OnClickItem looks the row up again from that
// code. The icon is switched on here because Clear may have switched it off.
void QeUIL_ProfileEquipmentItem::SetData(const ItemData& itemData)
{
    if (engine::ui::UITexture* icon = _icon.Get())
    {
        icon->SetMainTexture(itemData.GetIconTexture());
        icon->Owner()->SetActive(true);
    }
    _bindItemCode = itemData.code;
}

void QeUIL_ProfileEquipmentItem::OnClickItem()
{
    QeUIG_ToolTipBox* box = QeUIManager::Instance().p_tooltipBox();
    // A tap is dropped for an empty cell and also while a tooltip is already up, so a shown
    // tooltip is not replaced by another cell's.
    if (_bindItemCode == 0 || box == nullptr || box->IsShown())
        return;
    const ItemData* item = ItemOf(_bindItemCode);
    if (item == nullptr)
        return;
    box->ShowMessage("", item->GetItemColorName(), Owner(), E_DIRECTION::Center, 0.0f, 0.0f);
}

// ---- The detail panel ----

void QeUIL_ProfileRecentItemExtension::Init(QeUIScrollView* scrollView, engine::Animator* rowAnimator)
{
    engine::SceneObject* root = Owner();
    _userNumber = Named<engine::ui::UILabel>(root, "Label_UserNumber");
    _deathLog = Named<engine::ui::UILabel>(root, "Label_DeathLog");
    _playerKill = Named<engine::ui::UILabel>(root, "Label_PlayerKill");
    _wildlifeKill = Named<engine::ui::UILabel>(root, "Label_WildlifeKill");
    _playerAttack = Named<engine::ui::UILabel>(root, "Label_PlayerAttackVolume");
    _wildlifeAttack = Named<engine::ui::UILabel>(root, "Label_WildlifeAttackVolume");
    _level = Named<engine::ui::UILabel>(root, "Label_Level");
    _attack = Named<engine::ui::UILabel>(root, "Label_Attack");
    _defense = Named<engine::ui::UILabel>(root, "Label_Defense");
    _proficiency = Named<engine::ui::UILabel>(root, "Label_Proficiency");
    _equipmentGrid = Named<engine::ui::UIGrid>(root, "Grid_Equipment_Big");
    _bagGrid = Named<engine::ui::UIGrid>(root, "Grid_Bag_Big");
    engine::SceneObject* equipment = QeObjectFinder::FindChild(root, "Equipment");
    engine::SceneObject* bag = QeObjectFinder::FindChild(root, "Bag");
    if (equipment != nullptr)
        SetText(Named<engine::ui::UILabel>(equipment, "Label"), Text("장비"));
    if (bag != nullptr)
        SetText(Named<engine::ui::UILabel>(bag, "Label"), Text("가방"));
    // The view is kept because the cells are created only on the first fill, and each of them
    // needs it then for its drag handling.
    _dragTarget = engine::Ref<QeUIScrollView>(scrollView);
    _rowAnimator = engine::Ref<engine::Animator>(rowAnimator);
    // The panel starts folded and inactive, and SetData or a tap on the row makes it active.
    root->SetLocalScale(DESELECT_SCALE);
    root->SetActive(false);
}

// Folds the panel at once, without the animation. An inactive panel is left as it is, since the
// ways that deactivate it also leave it at the folded scale or at the end of the fold.
void QeUIL_ProfileRecentItemExtension::Clear()
{
    if (!Owner()->ActiveSelf())
        return;
    Owner()->SetLocalScale(DESELECT_SCALE);
    Owner()->SetActive(false);
}

// Follows the row's animator: "Select" opens the panel as the animation runs, "DeSelect" closes
// it, and in any other state the scale stays as it was.
void QeUIL_ProfileRecentItemExtension::Update()
{
    engine::Animator* animator = _rowAnimator.Get();
    if (animator == nullptr)
        return;
    const std::string state = animator->CurrentState();
    // The normalized time can run past 1 once an animation has finished, and without the clamp the
    // panel would grow beyond full size or shrink below its folded scale.
    const float t = std::clamp(animator->NormalizedTime(), 0.0f, 1.0f);
    float open = 0.0f;
    if (state == "Select")
        open = t;
    else if (state == "DeSelect")
        open = 1.0f - t;
    else
        return;
    // Blends each axis from its folded value to 1. With a folded value of, say, 0.2 and open at
    // 0.25, the axis becomes 0.2 + 0.8 * 0.25 = 0.4.
    Owner()->SetLocalScale({DESELECT_SCALE.x + (1.0f - DESELECT_SCALE.x) * open,
                            DESELECT_SCALE.y + (1.0f - DESELECT_SCALE.y) * open,
                            DESELECT_SCALE.z + (1.0f - DESELECT_SCALE.z) * open});
    // The panel is switched off only when the fold has run to its end, so it stays visible while
    // it shrinks.
    if (state == "DeSelect" && t >= 1.0f)
        Owner()->SetActive(false);
}

// Writes the whole panel from one game. The row calls this through SetDetailHistory, which skips
// it while the panel already holds the bound game.
void QeUIL_ProfileRecentItemExtension::SetData(const BattleHistory& h)
{
    Owner()->SetActive(true);
    ++_fillCount;
    SetText(_userNumber, engine::Format(Text("{0}인 참여"), h.players));
    SetText(_playerKill, engine::Format(Text("플레이어 킬: {0}"), h.playerKill));
    SetText(_wildlifeKill, engine::Format(Text("야생동물 킬: {0}"), h.monsterKill));
    // Team games show assists and deaths here. Other games name the killer, or show nothing when
    // there was none. A monster's name is a localization key and is translated, while a player's
    // nickname is shown as it is.
    if (h.IsTeamMode())
        SetText(_deathLog, engine::Format("{0} : {1}\n{2} : {3}", Text("도움"), h.assistCount, Text("데스"),
                                          h.deadCount));
    else if (h.killerNickname.empty())
        SetText(_deathLog, "");
    else if (h.killerUnitType == Varnholt::Model::UnitType::MONSTER)
        SetText(_deathLog, engine::Format(Text("몬스터 {0}에게 사망"), Text(h.killerNickname)));
    else
        SetText(_deathLog, engine::Format(Text("유저 {0}에게 사망"), h.killerNickname));
    SetText(_playerAttack, engine::Format(Text("플레이어에게 가한 데미지: {0}"), Whole(h.playerHitDamage)));
    SetText(_wildlifeAttack,
            engine::Format(Text("야생동물에게 가한 데미지: {0}"), Whole(h.monsterHitDamage)));
    SetText(_level, engine::Format("{0} {1}", h.characterLevel, Text("레벨")));
    SetText(_attack, engine::Format("{0} {1:N0}", Text("공격"), h.offence));
    SetText(_defense, engine::Format("{0} {1:N0}", Text("방어"), h.defence));
    QeE_WEAPON_TYPE weapon = QeE_WEAPON_TYPE::NONE;
    float familiarity = 0.0f;
    // Hands back the weapon type and its familiarity through the two arguments, and both then
    // select the mastery grade.
    h.GetTopFamiliarity(weapon, familiarity);
    if (GameDB::battle)
    {
        const CharacterMasteryRankData& grade =
            GameDB::battle->GetMasteryRankDataByWeaponType(weapon, familiarity);
        // A masteryId of 0 marks a lookup without a result, so no grade text is built from it.
        if (grade.masteryId != 0)
            SetText(_proficiency, Text("숙련도") + "  " + WeaponTypeLookups::GetName(grade.weaponType) + " " +
                                      VeteranGradeExtension::GetName(grade.grade));
    }
    SetEquipmentList(h.GetEquipmentList(), _equipmentCells, _equipmentGrid.Get());
    SetEquipmentList(h.inventoryItems, _bagCells, _bagGrid.Get());
}

// Shows the item codes in one grid. The same method serves the equipment and the bag, each with
// its own cell list, so the cells of one are not mixed with those of the other.
void QeUIL_ProfileRecentItemExtension::SetEquipmentList(
    const std::vector<int32_t>& codes, std::vector<engine::Ref<QeUIL_ProfileEquipmentItem>>& cells,
    engine::ui::UIGrid* grid)
{
    if (grid == nullptr)
        return;
    // The cells are created on the first fill and reused afterwards. If a creation fails the loop
    // stops and the fill goes on with the cells there are; the next fill tries again for the rest.
    while (cells.size() < MAX_EQUIPMENT_COUNT)
    {
        auto* cell =
            QeUIManager::Instance().CreateUI<QeUIL_ProfileEquipmentItem>(grid->Owner(), CELL_TEMPLATE);
        if (cell == nullptr)
            break;
        cell->Init(_dragTarget.Get());
        cells.emplace_back(cell);
    }
    for (size_t i = 0; i < cells.size(); ++i)
    {
        QeUIL_ProfileEquipmentItem* cell = cells[i].Get();
        if (cell == nullptr)
            continue;
        // Cells past the end of the list and codes without an item both end up cleared, so nothing
        // of an earlier game remains. With 3 codes, the cells from index 3 on are emptied. Codes
        // beyond the last cell are not shown.
        const ItemData* item = i < codes.size() ? ItemOf(codes[i]) : nullptr;
        if (item != nullptr)
            cell->SetData(*item);
        else
            cell->Clear();
    }
    grid->Reposition();
}

// ---- The row ----

void QeUIL_ProfileRecentItem::Init(QeUIScrollView* scrollView, engine::ui::UITable* table)
{
    engine::SceneObject* root = Owner();
    _parentsTable = engine::Ref<engine::ui::UITable>(table);
    // Has to be set before the detail panel's Init further down, which takes this animator to
    // follow the row's animation.
    _animator = engine::Ref<engine::Animator>(root->GetComponent<engine::Animator>());
    const engine::Ref<QeUIL_ProfileRecentItem> me(this);
    DragWith(QeUIButton::EventClick(root, "Btn_Default",
                                    [me]
                                    {
                                        if (QeUIL_ProfileRecentItem* row = me.Get())
                                            row->OnClickItem();
                                    }),
             scrollView);
    _character = Named<engine::ui::UITexture>(root, "Texture_Character");
    _perk = Named<engine::ui::UISprite>(root, "Sprite_Perk");
    _potential = Named<engine::ui::UISprite>(root, "Sprite_Potential");
    // Emptied first, as are the equipment cells below, so that running Init again does not collect
    // the same widgets twice.
    _tagBackgrounds.clear();
    if (engine::SceneObject* tag = QeObjectFinder::FindChild(root, "Tag"))
    {
        _tagLabel = Named<engine::ui::UILabel>(tag, "Label");
        std::vector<engine::SceneObject*> backgrounds;
        QeObjectFinder::FindChilds(tag, "Sprite_Bg", backgrounds);
        for (engine::SceneObject* background : backgrounds)
            if (auto* sprite = background->GetComponent<engine::ui::UISprite>())
                _tagBackgrounds.emplace_back(sprite);
    }
    _date = Named<engine::ui::UILabel>(root, "Label_Date");
    _scoreGrid = Named<engine::ui::UIGrid>(root, "Grid_RankLabel");
    _team = Named<engine::ui::UILabel>(root, "Label_Team");
    _rank = Named<engine::ui::UILabel>(root, "Label_Rank");
    _time = Named<engine::ui::UILabel>(root, "Label_Time");
    _equipmentCells.clear();
    if (engine::SceneObject* grid = QeObjectFinder::FindChild(root, "Grid_Equipment"))
        for (engine::SceneObject* child : grid->Children())
            if (child->Name() == "UIL_Profile_RecentGamesItem_Equipment")
            {
                // The cells in the row are children found by name, unlike those in the detail
                // panel, which are created from a template. Their number is therefore fixed by the
                // row's layout, and SetData has to allow for a longer equipment list.
                QeUIL_ProfileEquipmentItem* cell = child->GetComponent<QeUIL_ProfileEquipmentItem>();
                if (cell == nullptr)
                    cell = child->AddComponent<QeUIL_ProfileEquipmentItem>();
                cell->Init(scrollView);
                _equipmentCells.emplace_back(cell);
            }
    if (engine::SceneObject* selected = QeObjectFinder::FindChild(root, "Selected"))
    {
        QeUIL_ProfileRecentItemExtension* detail = selected->GetComponent<QeUIL_ProfileRecentItemExtension>();
        if (detail == nullptr)
            detail = selected->AddComponent<QeUIL_ProfileRecentItemExtension>();
        detail->Init(scrollView, _animator.Get());
        _detail = engine::Ref<QeUIL_ProfileRecentItemExtension>(detail);
    }
}

std::string QeUIL_ProfileRecentItem::GetTeamRank(int32_t teamNumber, int32_t redTeamScore,
                                                 int32_t blueTeamScore)
{
    constexpr int32_t kRed = 1;
    if (teamNumber == 0)
        return "???";
    if (redTeamScore == blueTeamScore)
        return Text("무승부");
    const bool redWon = redTeamScore > blueTeamScore;
    return Text((teamNumber == kRed) == redWon ? "승리" : "패배");
}

void QeUIL_ProfileRecentItem::SetData(const BattleHistory& h, bool isSelected)
{
    _bindBattleHistory = h;
    // The panel may still hold the previous game, so it is marked as unfilled and the next
    // SetDetailHistory writes it anew.
    _isDetailInit = false;
    if (engine::ui::UITexture* texture = _character.Get())
        texture->SetMainTexture(CharacterDB::GetProfileSprite(h.characterSkinType));
    if (engine::ui::UISprite* perk = _perk.Get())
    {
        // Without a matching perk row the sprite is emptied and its object hidden, because rows
        // are reused and would otherwise show the earlier game's perk. The potential skill below
        // is handled alike, with codes under 1 counting as none.
        const PerkData* row = GameDB::perk ? GameDB::perk->GetPerkData(h.mainPerk) : nullptr;
        perk->SetSpriteName(row != nullptr ? row->GetPerkIconName_Main() : "");
        perk->Owner()->SetActive(row != nullptr);
    }
    if (engine::ui::UISprite* potential = _potential.Get())
    {
        const SkillData* skill =
            h.potentialSkill >= 1 && GameDB::skill ? GameDB::skill->Find(h.potentialSkill) : nullptr;
        potential->SetSpriteName(skill != nullptr ? skill->GetIconSprite() : "");
        potential->Owner()->SetActive(skill != nullptr);
    }
    const auto [tagText, tagColor] = Varnholt::Model::BattleHistoryLookups::GetBattleTagInfo(h);
    SetText(_tagLabel, tagText);
    for (const engine::Ref<engine::ui::UISprite>& background : _tagBackgrounds)
        if (engine::ui::UISprite* sprite = background.Get())
            sprite->SetColor(engine::Color::FromRgba32(tagColor));
    if (h.battleDtm)
    {
        const engine::LocalTime local = engine::Services::WallClock()->Zone().ToLocal(*h.battleDtm);
        // The local time is split into its day and the rest since midnight, then cut to whole
        // minutes. The month, day, hour and minute are padded, so the fifth of March at 9:07 ends
        // in "03-05 09:07".
        const auto day = std::chrono::floor<std::chrono::days>(local);
        const std::chrono::year_month_day ymd{day};
        const std::chrono::hh_mm_ss clock{std::chrono::floor<std::chrono::minutes>(local - day)};
        SetText(_date, engine::Format("{0}-{1:00}-{2:00} {3:00}:{4:00}", static_cast<int>(ymd.year()),
                                      static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                                      clock.hours().count(), clock.minutes().count()));
    }
    else
        SetText(_date, "");
    engine::ui::UILabel* team = _team.Get();
    engine::ui::UILabel* rank = _rank.Get();
    if (h.IsTeamMode())
    {
        if (team != nullptr)
        {
            team->Owner()->SetActive(true);
            // The bracketed codes colour the scores inside the label, red's first and blue's
            // second, each with at least two digits: 3 to 12 reads 03 : 12.
            team->SetText(
                engine::Format("[B24142]{0:00}[-] : [0D7B90]{1:00}[-]", h.redTeamScore, h.blueTeamScore));
        }
        if (rank != nullptr)
        {
            rank->SetText(GetTeamRank(h.teamNumber, h.redTeamScore, h.blueTeamScore));
            rank->SetColor(engine::Color::FromRgba32(h.isWin() ? QeColorUtil::WIN_RANK_LABEL
                                                               : QeColorUtil::DEFAULT_RANK_LABEL));
        }
    }
    else
    {
        if (team != nullptr)
        {
            constexpr int32_t kTournament = 50;
            // Outside team mode this label is used only for a tournament game, where it names the
            // final or the preliminary stage; in other modes it is hidden. Both visible cases
            // switch it on again, since the row may have been hidden by an earlier game.
            if (h.gameMode == kTournament)
            {
                team->Owner()->SetActive(true);
                const bool final = QeTournamentManager::Instance().IsFinalStage(h.tournamentStage);
                team->SetText(LocalizationDB::StringFormat(
                    "TOURNAMENT_11", Text(final ? "TOURNAMENT_FINAL" : "TOURNAMENT_PRELIMINARY")));
            }
            else
                team->Owner()->SetActive(false);
        }
        if (rank != nullptr)
            rank->SetText(engine::Format(Text("최종 {0}위"), h.rank));
    }
    // The labels in this grid may have been shown or hidden above, so it is laid out only after
    // that.
    if (engine::ui::UIGrid* grid = _scoreGrid.Get())
        grid->Reposition();
    // The minutes part only: whole hours are not shown.
    const int64_t seconds = std::max<int64_t>(0, h.playTimeSeconds);
    // 3725 seconds are 62 minutes and 5 seconds, and 62 % 60 leaves 2, so the text gives 2 minutes
    // and 5 seconds. A negative time has already been raised to 0.
    SetText(_time, engine::Format(Text("{0}분 {1}초 생존"), (seconds / 60) % 60, seconds % 60));
    const std::vector<int32_t> codes = h.GetEquipmentList();
    for (size_t i = 0; i < codes.size(); ++i)
    {
        // More codes than cells is logged once, with the first index that did not fit, and the
        // remaining codes are dropped.
        if (i >= _equipmentCells.size())
        {
            QeLogger::LogError(
                engine::Format("[QeUIL_RecentGameItem.SetData] Wrong equipmentList Count || {0}", i));
            break;
        }
        QeUIL_ProfileEquipmentItem* cell = _equipmentCells[i].Get();
        if (cell == nullptr)
            continue;
        if (const ItemData* item = ItemOf(codes[i]))
            cell->SetData(*item);
        else
            cell->Clear();
    }
    if (isSelected)
        SetDetailHistory();
}

// Brings the row back to its folded state without animation. The bound game is kept, but the panel
// counts as unfilled, so the next tap fills it again from that game.
void QeUIL_ProfileRecentItem::Clear()
{
    if (QeUIL_ProfileRecentItemExtension* detail = _detail.Get())
        detail->Clear();
    _isSelected = false;
    _isDetailInit = false;
}

// Fills the panel from the bound game at most once per binding, so folding and unfolding a row
// costs no further fill. Without a bound game it logs an error and changes nothing.
void QeUIL_ProfileRecentItem::SetDetailHistory()
{
    if (!_bindBattleHistory)
    {
        QeLogger::LogError("[QeUIL_RecentGameItem.OpenDetailHistory] _bindBattleHistory is Null");
        return;
    }
    if (_isDetailInit)
        return;
    if (QeUIL_ProfileRecentItemExtension* detail = _detail.Get())
        detail->SetData(*_bindBattleHistory);
    _isDetailInit = true;
}

// Each tap switches between open and folded. On opening, the panel is filled and made active
// before the animation starts, so that its growth can be seen; on folding it stays active, and its
// own Update switches it off at the end.
void QeUIL_ProfileRecentItem::OnClickItem()
{
    std::string state;
    if (!_isSelected)
    {
        SetDetailHistory();
        // A panel filled before and folded since is shown again without a second fill.
        if (QeUIL_ProfileRecentItemExtension* detail = _detail.Get())
            detail->Owner()->SetActive(true);
        state = "Select";
    }
    else
        state = "DeSelect";
    _isSelected = !_isSelected;
    (void)StartRoutine(PlaySelectAnimation(std::move(state)));
}

// Plays the state and keeps the table's layout in step with it. The state name is taken by value
// because the routine outlives the call that started it, and a reference could dangle after the
// first wait.
engine::Routine QeUIL_ProfileRecentItem::PlaySelectAnimation(std::string animState)
{
    engine::Animator* animator = _animator.Get();
    if (animState.empty() || animator == nullptr || !_parentsTable)
        co_return;
    animator->Play(animState);
    // Gives the animator time to enter the new state. The loop ends as soon as the animator is not
    // in that state, so checking right after Play could stop the routine before it began.
    co_await engine::WaitForSeconds{0.1f};
    while (true)
    {
        // Both objects are looked up again after every wait, since either may have been destroyed
        // meanwhile. The loop also ends when another tap has moved the animator to the opposite
        // state, which leaves the layout to that tap's own routine.
        animator = _animator.Get();
        engine::ui::UITable* table = _parentsTable.Get();
        if (animator == nullptr || table == nullptr || !animator->IsInState(animState) ||
            animator->NormalizedTime() >= 1.0f)
            break;
        // The panel changes its size during the animation, so the rows are placed again each frame
        // to make room for it or close the gap.
        table->Reposition();
        co_await engine::NextFrame{};
    }
}

// ---- The part ----

void QeUIL_ProfilePart_RecentGames::Init(bool isActiveTitle, bool isActiveTip, std::string titleText)
{
    QeUIL_ProfilePart::Init(isActiveTitle, isActiveTip, std::move(titleText));
    engine::SceneObject* root = Owner();
    _desc = Named<engine::ui::UILabel>(root, "Label_Desc");
    _scrollView = Named<QeUIScrollView>(root, "ScrollView");
    _table = Named<engine::ui::UITable>(root, "Table");
    SetText(_desc, Text("터치하면 상세 정보를 볼 수 있습니다."));
}

void QeUIL_ProfilePart_RecentGames::SetData()
{
    // Each request takes a new number and its answer carries it. When SetData runs twice, the
    // first answer holds an older number than _loading and is dropped, whichever of them arrives
    // first.
    const int loading = ++_loading;
    const engine::Ref<QeUIL_ProfilePart_RecentGames> me(this);
    QeStatisticsManager::Instance().RequestBattleHistory(
        [me, loading](std::shared_ptr<std::vector<BattleHistory>> list, const RequestDelegateError* error)
        {
            QeUIL_ProfilePart_RecentGames* part = me.Get();
            // Nothing is touched when the part is gone, when a newer request or a close has
            // changed the number, or when the request failed.
            if (part == nullptr || part->_loading != loading || error != nullptr)
                return;
            // Shown again first, because an earlier empty answer may have hidden it. A null list
            // stops right after this, while an empty one hides the hint and the list and puts up
            // the no-data text.
            if (engine::ui::UILabel* desc = part->_desc.Get())
                desc->Owner()->SetActive(true);
            if (!list)
                return;
            if (!list->empty())
            {
                part->SetBattleHistory(*list);
                return;
            }
            if (engine::ui::UILabel* desc = part->_desc.Get())
                desc->Owner()->SetActive(false);
            if (QeUIScrollView* view = part->_scrollView.Get())
                view->Owner()->SetActive(false);
            if (QeUIL_Profile* screen = part->p_profile())
                screen->SetNoData(true, Text("PROFILE_RECORD_EMPTYDATA_03"));
        });
}

// Binds the games to the rows in list order. An empty list does not get here from the request, as
// its callback handles that case itself.
void QeUIL_ProfilePart_RecentGames::SetBattleHistory(const std::vector<BattleHistory>& list)
{
    QeUIScrollView* view = _scrollView.Get();
    engine::ui::UITable* table = _table.Get();
    if (view != nullptr)
        view->Owner()->SetActive(true);
    if (table == nullptr)
        return;
    // Rows are only added, not destroyed, so a later list reuses them. Each new row is initialized
    // before it is bound.
    while (_items.size() < list.size())
    {
        auto* row = QeUIManager::Instance().CreateUI<QeUIL_ProfileRecentItem>(table->Owner(), ITEM_TEMPLATE);
        if (row == nullptr)
            break;
        row->Init(view, table);
        _items.emplace_back(row);
    }
    for (size_t i = 0; i < _items.size(); ++i)
    {
        QeUIL_ProfileRecentItem* row = _items[i].Get();
        if (row == nullptr)
            continue;
        // Rows beyond the list are hidden and kept for later: with 20 rows and 12 games, indexes
        // 12 to 19 are switched off.
        row->Owner()->SetActive(i < list.size());
        if (i < list.size())
            row->SetData(list[i], false);
    }
    // The table is laid out before the view goes back to its start, so that the reset works with
    // the new row positions.
    table->Reposition();
    if (view != nullptr)
        view->ResetPosition();
}

void QeUIL_ProfilePart_RecentGames::_ClosePart()
{
    // Changes the request number, so an answer still on its way no longer matches and cannot fill
    // the part after it was closed.
    ++_loading;
    for (const engine::Ref<QeUIL_ProfileRecentItem>& item : _items)
        if (QeUIL_ProfileRecentItem* row = item.Get())
            row->Clear();
}
