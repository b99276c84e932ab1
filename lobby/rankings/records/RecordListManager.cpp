/*
 * Shows a long battle history with a small set of reused rows. RecordListManager keeps the battles
 * in itemList and the rows in objList, in screen order, with index as the battle shown by the
 * first row. Each clip movement of the panel runs Routine, which can take a row from one end, bind
 * it to the next battle and put it at the other end. Binding refills a row's summary at once,
 * while the detail is filled only when the row is open. A row's open state is saved in itemList
 * before the row is reused, so it returns with its battle.
 */
#include "lobby/rankings/records/RecordListManager.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/BattleHistoryLookups.h"
#include "data/lookups/MatchEnumLookups.h"
#include "data/tables/BattleDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "data/text/lookups/PlayModeLookups.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "lobby/rankings/RankingWidgets.h"
#include "lobby/tournament/QeTournamentManager.h"
#include "model/records/MatchEnumExtensions.h"
#include "model/records/PlayMode.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/TessLeagueTabButton.h"
#include "ui/kit/TessTooltip.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace
{
namespace M = Varnholt::Model;
using namespace ranking_widgets;

std::string Text(std::string_view key)
{
    return LocalizationDB::Dynamic(key);
}

// Drops the fraction towards zero, so 12.9 gives 12 and -12.9 gives -12. NaN and infinity give 0,
// because converting them to an integer is undefined.
int64_t Whole(float value)
{
    return std::isfinite(value) ? static_cast<int64_t>(std::trunc(value)) : 0;
}

// Null stands for an empty slot, a table that isn't loaded, or a code the table answers with a row
// whose own code is 0. Callers need only the one null check.
const ItemData* ItemOf(int32_t code)
{
    if (code == 0 || !GameDB::item)
        return nullptr;
    const ItemData& item = GameDB::item->Find(code);
    return item.code == 0 ? nullptr : &item;
}

struct ModeLook
{
    std::string text;
    engine::Color color;
    // Chooses the summary's layout: two scores with a win, loss or draw when true, a final place
    // when false.
    bool team = false;
};

// Several mode numbers share one label and colour. Only 6, 40 and 41 set the team flag; LoadDetail
// tests for the same three, so a new team mode has to be added in both places.
ModeLook LookOf(const M::BattleHistory& h)
{
    switch (h.gameMode)
    {
    case 0:
    case 20:
        return {Text("일반"), RecordListItem::NORMAL_COLOR};
    case 1:
    case 60:
        return {Text("시나리오"), RecordListItem::SCENARIO_COLOR};
    case 2:
    case 10:
        return {Text("비공개"), RecordListItem::PRIVATE_COLOR};
    case 3:
        return {Text("랭크"), RecordListItem::RANK_COLOR};
    case 5:
    case 12:
        return {Text("싱글"), RecordListItem::SINGLE_COLOR};
    case 30:
        // The upgrade flag changes only the text here; the colour stays that of the ranked mode.
        return {Text(h.upgrade ? "Promotion_System_01" : "랭크"), RecordListItem::RANK_COLOR};
    case 6:
    case 40:
        return {Text("팀대전"), RecordListItem::TEAM_COLOR, true};
    case 41:
        return {PlayModeLookups::GetName(PlayMode::TEAM_PRIVATE), RecordListItem::PRIVATE_COLOR, true};
    case 50:
        return {PlayModeLookups::GetName(PlayMode::TOURNURMENT), RecordListItem::TOURNAMENT_COLOR};
    default:
        // An unlisted mode gets an empty label and is laid out as a non-team battle.
        return {std::string(), RecordListItem::PRIVATE_COLOR};
    }
}

template <class T> engine::Ref<T> On(engine::SceneObject* object)
{
    return engine::Ref<T>(object != nullptr ? object->GetComponent<T>() : nullptr);
}
} // namespace

// ---- Row ----

void RecordListItem::Init()
{
    // LoadData, SetDepth and CreateRecordItem all come through here, so the widgets are looked up
    // once, by whichever call is first.
    if (_isInit)
        return;
    _isInit = true;
    engine::SceneObject* root = Owner();
    _widget = On<engine::ui::UIWidget>(root);
    if (auto* tab = root->GetComponentInChildren<TessLeagueTabButton>(true))
        tabButton = engine::Ref<TessLeagueTabButton>(tab);
    // The paths below start at the tab button's object when there is one, otherwise at the row
    // itself.
    engine::SceneObject* base = tabButton.Get() != nullptr ? tabButton->Owner() : root;
    detail = engine::Ref<engine::SceneObject>(ObjectAt(base, "Detail"));
    summary = engine::Ref<engine::SceneObject>(ObjectAt(base, "Summary"));
    engine::SceneObject* s = summary.Get();
    engine::SceneObject* d = detail.Get();
    characterTex = At<engine::ui::UITexture>(s, "Character");
    potentialSprite = At<engine::ui::UISprite>(s, "Character/Potential");
    _researchIcon = At<engine::ui::UISprite>(s, "Character/ResearchResult/Icon");
    gameTypeSprite = At<engine::ui::UISprite>(s, "GameTime/GameType");
    gameTypeLabel = At<engine::ui::UILabel>(s, "GameTime/GameType/Label");
    liveTime = At<engine::ui::UILabel>(s, "GameTime/LiveTime");
    gameStartTime = At<engine::ui::UILabel>(s, "GameTime/GameStartTime");
    rank = At<engine::ui::UILabel>(s, "Rank");
    teamScore = At<engine::ui::UILabel>(s, "TeamScore");
    summaryEquipContainer = engine::Ref<engine::SceneObject>(ObjectAt(s, "EquipSummary"));
    detailInfo = engine::Ref<engine::SceneObject>(ObjectAt(d, "DetailInfo"));
    engine::SceneObject* info = detailInfo.Get();
    gamePerson = At<engine::ui::UILabel>(info, "GamePerson");
    killLabel1 = At<engine::ui::UILabel>(info, "KillLabel1");
    killLabel2 = At<engine::ui::UILabel>(info, "KillLabel2");
    playDamage = At<engine::ui::UILabel>(info, "PlayerDamage");
    monsterDamage = At<engine::ui::UILabel>(info, "MonsterDamage");
    level = At<engine::ui::UILabel>(info, "Level");
    attack = At<engine::ui::UILabel>(info, "Attack");
    defence = At<engine::ui::UILabel>(info, "Defence");
    familiarity = At<engine::ui::UILabel>(info, "Familiarity");
    detailEquipContainer = engine::Ref<engine::SceneObject>(ObjectAt(d, "Equip"));
    detailInventoryContainer = engine::Ref<engine::SceneObject>(ObjectAt(d, "Inventory"));
    // The tooltip belongs to the texture's parent, not to the texture, and is added there if the
    // layout has none. A slot without a texture gets no tooltip either.
    const auto slot = [](engine::SceneObject* container, const std::string& path,
                         engine::Ref<engine::ui::UITexture>& texture, engine::Ref<TessTooltip>& tooltip)
    {
        texture = At<engine::ui::UITexture>(container, path);
        engine::SceneObject* parent = texture.Get() != nullptr ? texture->Owner()->Parent() : nullptr;
        if (parent != nullptr)
        {
            auto* tip = parent->GetComponent<TessTooltip>();
            tooltip = engine::Ref<TessTooltip>(tip != nullptr ? tip : parent->AddComponent<TessTooltip>());
        }
    };
    for (int i = 0; i < EQUIP_NUM; ++i)
    {
        const std::string item = "Item_" + std::to_string(i) + "/Texture";
        slot(summaryEquipContainer.Get(), item, summaryEquip[i], summaryEquipTooltip[i]);
        slot(detailEquipContainer.Get(), "EquipDetail/" + item, detailEquip[i], detailEquipTooltip[i]);
    }
    for (int i = 0; i < INVENTORY_NUM; ++i)
        slot(detailInventoryContainer.Get(), "InventoryDetail/Item_" + std::to_string(i) + "/Texture",
             detailInventory[i], detailInvenTooltip[i]);
    // The order of this list is the order of depths in SetDepth: the character first, then summary
    // and detail slots in pairs, then the inventory.
    textureList.clear();
    textureList.push_back(characterTex);
    for (int i = 0; i < EQUIP_NUM; ++i)
    {
        textureList.push_back(summaryEquip[i]);
        textureList.push_back(detailEquip[i]);
    }
    for (int i = 0; i < INVENTORY_NUM; ++i)
        textureList.push_back(detailInventory[i]);
}

// Rows start 20 depths apart, and the textures inside a row count up by one. For level 2 the
// character gets INITIAL_DEPTH + 40, and the fourth entry, the second summary slot, gets
// INITIAL_DEPTH + 43.
void RecordListItem::SetDepth(int depthLevel)
{
    Init();
    int depth = INITIAL_DEPTH + 20 * depthLevel;
    for (const auto& texture : textureList)
    {
        if (engine::ui::UITexture* found = texture.Get())
            found->SetDepth(depth);
        // A missing texture still uses up its number, so the depths of the others don't shift.
        ++depth;
    }
}

// The list reads this to offset the scroll when a row changes ends, so it has to match what
// DetailActive last set. Without a widget the row counts as closed.
int RecordListItem::Height() const
{
    const engine::ui::UIWidget* widget = _widget.Get();
    return widget != nullptr ? widget->Height() : SUMMARY_HEIGHT;
}

bool RecordListItem::IsOpend() const
{
    const TessLeagueTabButton* tab = tabButton.Get();
    return tab != nullptr && tab->IsPushed();
}

// Tests vertical overlap in world space, taking the row's origin as its top edge and Height() as
// its extent downwards. With a panel from -300 to 300 and no scaling, a row of height 100 with its
// top at 320 is showing, since its bottom is at 220. With its top at 400 its bottom only touches
// 300, which doesn't count.
bool RecordListItem::IsShowing(const engine::ui::UIPanel& panel) const
{
    const std::array<engine::Vector3, 4> corners = panel.WorldCorners();
    const float panelBottom = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    const float panelTop = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    const engine::SceneObject* object = Owner();
    const float top = object->TransformPoint({0, 0, 0}).y;
    const float bottom = object->TransformPoint({0, -static_cast<float>(Height()), 0}).y;
    return top > panelBottom && bottom < panelTop;
}

// Binds the row to a battle, replacing whatever it showed before. LoadSummary has to run before
// LoadDetail: it clears the flag that would make LoadDetail return early, and it loads the
// equipment icons that LoadDetail copies.
void RecordListItem::LoadData(const M::BattleHistory& history, bool isExtened)
{
    Init();
    if (engine::SceneObject* open = detail.Get())
        open->SetLocalScale(isExtened ? engine::Vector3{1, 1, 1} : engine::Vector3{1, 0, 1});
    if (TessLeagueTabButton* tab = tabButton.Get())
    {
        // The state is set without the tab's click: no handler may run for a re-bound row.
        tab->buttonState =
            isExtened ? TessTabButton::ButtonState::Selected : TessTabButton::ButtonState::Deselected;
        const engine::Ref<RecordListItem> self(this);
        // Assigning replaces the handlers of the previous binding, so they don't pile up as the
        // row is reused. The handler reads battleHistory when it runs and therefore shows the
        // battle bound at that moment.
        tab->onSelect = {[self]
                         {
                             if (RecordListItem* row = self.Get())
                             {
                                 row->LoadDetail(row->battleHistory);
                                 row->DetailActive(true);
                             }
                         }};
        tab->onDeselect = {[self]
                           {
                               if (RecordListItem* row = self.Get())
                                   row->DetailActive(false);
                           }};
    }
    SetShown(Owner(), true);
    // Kept as a copy because the detail may be filled much later, when the tab is pressed.
    battleHistory = history;
    LoadSummary(history);
    DetailActive(isExtened);
    if (isExtened)
        LoadDetail(history);
}

// Clears the tooltip and the texture before looking up the item, so an empty slot or an unknown
// code can't keep the icon of the row's previous battle.
void RecordListItem::SetSlot(engine::ui::UITexture* texture, TessTooltip* tooltip, int32_t itemCode)
{
    if (tooltip != nullptr)
        tooltip->Text("");
    if (texture == nullptr)
        return;
    texture->SetMainTexture(nullptr);
    const ItemData* item = ItemOf(itemCode);
    if (item == nullptr)
        return;
    texture->SetMainTexture(item->GetIconTexture());
    if (tooltip != nullptr)
    {
        tooltip->Text(item->GetItemColorName());
        tooltip->Hide();
        tooltip->SetDepth(1000);
    }
}

void RecordListItem::LoadSummary(const M::BattleHistory& h)
{
    const ModeLook look = LookOf(h);
    SetText(gameTypeLabel, look.text);
    if (engine::ui::UISprite* sprite = gameTypeSprite.Get())
        sprite->SetColor(look.color);
    if (h.battleDtm)
    {
        const engine::LocalTime local = engine::Services::WallClock()->Zone().ToLocal(*h.battleDtm);
        // Splits the local time into a calendar day and the time since midnight, cut down to whole
        // minutes. For example, 545 minutes past midnight becomes 9 hours and 5 minutes, shown as
        // 09:05.
        const auto day = std::chrono::floor<std::chrono::days>(local);
        const std::chrono::year_month_day date{day};
        const std::chrono::hh_mm_ss<std::chrono::minutes> time{
            std::chrono::floor<std::chrono::minutes>(local - day)};
        SetText(gameStartTime,
                engine::Format("{0}-{1:00}-{2:00} {3:00}:{4:00}", static_cast<int>(date.year()),
                               static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                               time.hours().count(), time.minutes().count()));
    }
    else
    {
        // Without a battle time the label is emptied, otherwise a reused row would show the time
        // of its last battle.
        SetText(gameStartTime, "");
    }
    engine::ui::UILabel* place = rank.Get();
    bool first = false;
    if (!look.team)
    {
        // Stays empty except for mode 50, which puts the tournament stage where team battles show
        // their scores. The rank label takes the team position for the same reason.
        std::string score;
        if (h.gameMode == 50)
            score = LocalizationDB::StringFormat(
                "TOURNAMENT_11", Text(QeTournamentManager::Instance().IsFinalStage(h.tournamentStage)
                                          ? "TOURNAMENT_FINAL"
                                          : "TOURNAMENT_PRELIMINARY"));
        SetText(teamScore, score);
        if (place != nullptr)
            place->Owner()->SetLocalPosition(h.gameMode == 50 ? TEAM_RANK_POSITION : DEFAULT_RANK_POSITION);
        SetText(rank, LocalizationDB::StringFormat("최종 {0}위", h.rank));
        first = h.rank == 1;
    }
    else
    {
        // Red comes first and blue second, padded to two digits, so 3 and 12 read "03 : 12". The
        // bracketed codes are the label's inline colours.
        SetText(teamScore,
                engine::Format("[B24142]{0:00}[-] : [0D7B90]{1:00}[-]", h.redTeamScore, h.blueTeamScore));
        if (place != nullptr)
            place->Owner()->SetLocalPosition(TEAM_RANK_POSITION);
        SetText(rank, TeamRankLabel(h.teamNumber, h.redTeamScore, h.blueTeamScore));
        first = h.isWin();
    }
    if (place != nullptr)
    {
        place->SetColor(first ? RANK_LABEL_1_COLOR : RANK_LABEL_4_COLOR);
        place->SetGradient(engine::Color::White(), first ? RANK_LABEL_1_GRA_COLOR : RANK_LABEL_4_GRA_COLOR);
    }
    SetText(liveTime, LocalizationDB::StringFormat("{0}분 {1}초 생존", (h.playTimeSeconds / 60) % 60,
                                                   h.playTimeSeconds % 60));
    if (engine::ui::UITexture* texture = characterTex.Get())
        texture->SetMainTexture(CharacterDB::GetProfileSprite(h.characterSkinType));
    // Zero and negative values mean no potential skill and are never looked up. The icon is hidden
    // for them, as it is when the table isn't loaded.
    const SkillData* skill =
        h.potentialSkill >= 1 && GameDB::skill ? GameDB::skill->Find(h.potentialSkill) : nullptr;
    SetShown(potentialSprite, skill != nullptr);
    if (skill != nullptr)
        SetSprite(potentialSprite, skill->GetIconSprite());
    const PerkData* perk = GameDB::perk ? GameDB::perk->GetPerkData(h.mainPerk) : nullptr;
    SetShown(_researchIcon, perk != nullptr);
    if (perk != nullptr)
        SetSprite(_researchIcon, perk->GetPerkIconName_Main());
    // The list may be shorter than the number of slots. The remaining slots get code 0, which
    // SetSlot turns into a blank slot.
    const std::vector<int32_t> equipment = h.GetEquipmentList();
    for (int i = 0; i < EQUIP_NUM; ++i)
        SetSlot(summaryEquip[i].Get(), summaryEquipTooltip[i].Get(),
                i < static_cast<int>(equipment.size()) ? equipment[i] : 0);
    // The detail still holds the previous battle, so this makes the next LoadDetail fill it again.
    isInitDetail = false;
}

// Compares the scores from the player's side, team 1 being red and team 2 blue. With team 2, red 5
// and blue 8, own is 8 and other is 5, which is a win. Equal scores are a draw, and any other team
// number gives question marks.
std::string RecordListItem::TeamRankLabel(int32_t teamNumber, int32_t redTeamScore, int32_t blueTeamScore)
{
    if (teamNumber != 1 && teamNumber != 2)
        return "???";
    const int32_t own = teamNumber == 1 ? redTeamScore : blueTeamScore;
    const int32_t other = teamNumber == 1 ? blueTeamScore : redTeamScore;
    if (own > other)
        return Text("승리");
    if (own < other)
        return Text("패배");
    return Text("무승부");
}

// Fills the detail at most once per binding. Closing and reopening the tab costs nothing, because
// isInitDetail stays set until LoadSummary clears it.
void RecordListItem::LoadDetail(const M::BattleHistory& h)
{
    if (isInitDetail)
        return;
    // Counts actual fills, not the calls that returned above.
    ++_detailFills;
    SetText(gamePerson, LocalizationDB::StringFormat("{0}인 참여", h.players));
    const std::string kills = LocalizationDB::StringFormat("플레이어 킬: {0}", h.playerKill) + "\n" +
                              LocalizationDB::StringFormat("야생동물 킬: {0}", h.monsterKill);
    // The names take the first two places and the counts the last two, so 4 assists and 1 death
    // put 4 on the first line and 1 on the second.
    const std::string assists =
        engine::Format("{0}: {2}\n{1}: {3}", Text("도움"), Text("데스"), h.assistCount, h.deadCount);
    // Three layouts share two labels. Team modes show kills, then assists and deaths. Other modes
    // keep the kills in the second label and use the first for the killer, leaving it empty when
    // no killer is named.
    if (h.gameMode == 6 || h.gameMode == 40 || h.gameMode == 41)
    {
        SetText(killLabel1, kills);
        SetText(killLabel2, assists);
    }
    else if (h.killerNickname.empty())
    {
        SetText(killLabel1, "");
        SetText(killLabel2, kills);
    }
    else
    {
        SetText(killLabel2, kills);
        // A monster's name is a text key and goes through localization, while a player's nickname
        // is shown exactly as stored.
        SetText(killLabel1, h.killerUnitType == M::UnitType::MONSTER
                                ? LocalizationDB::StringFormat("몬스터 {0}에게 사망", Text(h.killerNickname))
                                : LocalizationDB::StringFormat("유저 {0}에게 사망", h.killerNickname));
    }
    SetText(playDamage,
            LocalizationDB::StringFormat("플레이어에게 가한 데미지: {0}", Whole(h.playerHitDamage)));
    SetText(monsterDamage,
            LocalizationDB::StringFormat("야생동물에게 가한 데미지: {0}", Whole(h.monsterHitDamage)));
    SetText(level, engine::Format("{0} {1}", h.characterLevel, Text("레벨")));
    SetText(attack, engine::Format("{0}: {1}", Text("공격"), Whole(h.offence)));
    SetText(defence, engine::Format("{0}: {1}", Text("방어"), Whole(h.defence)));
    // Starting values for the call below, which receives both variables and reports the weapon
    // with the highest familiarity through them.
    QeE_WEAPON_TYPE weapon = QeE_WEAPON_TYPE::NONE;
    float best = 0.0f;
    h.GetTopFamiliarity(weapon, best);
    std::string mastery;
    if (GameDB::battle)
    {
        const CharacterMasteryRankData& grade = GameDB::battle->GetMasteryRankDataByWeaponType(weapon, best);
        // A masteryId of 0 means no matching grade, and the label is then cleared instead of
        // showing a weapon without one.
        if (grade.masteryId != 0)
            mastery = engine::Format("{0} {1}", WeaponTypeLookups::GetName(grade.weaponType),
                                     VeteranGradeExtension::GetName(grade.grade));
    }
    SetText(familiarity, mastery);
    for (int i = 0; i < INVENTORY_NUM; ++i)
        SetSlot(detailInventory[i].Get(), detailInvenTooltip[i].Get(),
                i < static_cast<int>(h.inventoryItems.size()) ? h.inventoryItems[i] : 0);
    // Copies the icons and tooltip texts from the summary slots instead of looking the items up
    // again, so it relies on LoadSummary having run for this same battle.
    for (int i = 0; i < EQUIP_NUM; ++i)
    {
        if (engine::ui::UITexture* copy = detailEquip[i].Get())
            copy->SetMainTexture(summaryEquip[i].Get() != nullptr ? summaryEquip[i]->MainTexture() : nullptr);
        if (TessTooltip* tip = detailEquipTooltip[i].Get())
            tip->Text(summaryEquipTooltip[i].Get() != nullptr ? summaryEquipTooltip[i]->Text()
                                                              : std::string());
    }
    isInitDetail = true;
}

// Folds the detail by scaling its height to 0 as well as hiding its parts. The widget's height
// changes with it, because the list's layout and scroll offsets depend on that height.
void RecordListItem::DetailActive(bool active)
{
    SetShown(detailInfo.Get(), active);
    SetShown(detailEquipContainer.Get(), active);
    SetShown(detailInventoryContainer.Get(), active);
    if (engine::SceneObject* open = detail.Get())
        open->SetLocalScale(active ? engine::Vector3{1, 1, 1} : engine::Vector3{1, 0, 1});
    if (engine::ui::UIWidget* widget = _widget.Get())
        widget->SetHeight(active ? SUMMARY_HEIGHT + DETAIL_HEIGHT : SUMMARY_HEIGHT);
}

// ---- List ----

void RecordListManager::Awake()
{
    SetUp();
}

// Awake and Init both call this, so the list works whichever comes first, and the handlers below
// are registered once.
void RecordListManager::SetUp()
{
    if (_isSetUp)
        return;
    _isSetUp = true;
    // Rows already placed in the layout are taken first, in child order; new ones are created only
    // when there are fewer than ROW_COUNT.
    for (engine::SceneObject* child : Owner()->Children())
        if (auto* row = child->GetComponent<RecordListItem>())
            objList.emplace_back(row);
    if (objList.size() <= static_cast<size_t>(ROW_COUNT - 1))
    {
        for (int i = 0; i < ROW_COUNT; ++i)
        {
            RecordListItem* row = CreateRecordItem();
            if (row == nullptr)
                break;
            row->Owner()->SetName("RecordItem" + std::to_string(i));
            row->SetDepth(i);
            // Stays hidden until Init binds a battle to it.
            row->Owner()->SetActive(false);
            objList.emplace_back(row);
        }
    }
    if (auto* view = GetComponentInParent<engine::ui::UIScrollView>(true))
        scrollView = engine::Ref<engine::ui::UIScrollView>(view);
    if (auto* panel = GetComponentInParent<engine::ui::UIPanel>(true))
        uiPanel = engine::Ref<engine::ui::UIPanel>(panel);
    uiTable = engine::Ref<engine::ui::UITable>(Owner()->GetComponent<engine::ui::UITable>());
    const engine::Ref<RecordListManager> self(this);
    if (engine::ui::UITable* table = uiTable.Get())
        table->SetSorting(engine::ui::ChildSorting::Custom);
    // Orders the table by position in objList, not by the scene hierarchy. Moving a row to the
    // other end therefore only takes a change in objList followed by a new layout.
    if (engine::ui::UITable* table = uiTable.Get())
        table->SetCustomSort(
            [self](engine::SceneObject* a, engine::SceneObject* b)
            {
                RecordListManager* list = self.Get();
                if (list == nullptr)
                    return false;
                const auto place = [list](engine::SceneObject* object)
                {
                    for (size_t i = 0; i < list->objList.size(); ++i)
                        if (list->objList[i].Get() != nullptr && list->objList[i]->Owner() == object)
                            return static_cast<int>(i);
                    // Children that aren't rows of the list share the position after the last row
                    // and so sort behind all of them.
                    return static_cast<int>(list->objList.size());
                };
                return place(a) < place(b);
            });
    if (engine::ui::UIPanel* panel = uiPanel.Get())
        _clipMove = panel->OnClipMove().Add(
            [self](engine::ui::UIPanel&)
            {
                if (RecordListManager* list = self.Get())
                    list->Routine();
            });
}

// Returns null when the template is missing or can't be instantiated. The new row becomes a child
// of the list, which is what puts it under the table's layout.
RecordListItem* RecordListManager::CreateRecordItem()
{
    auto layout = QeResourceManager::Instance().LoadPrefab("RecordItem", QeE_PRELOAD_TYPE::None);
    if (layout == nullptr)
    {
        QeLogger::LogError("[RecordListManager] the row template RecordItem is missing");
        return nullptr;
    }
    engine::SceneObject* object = layout->Instantiate(Owner());
    if (object == nullptr)
        return nullptr;
    object->SetLocalScale({1, 1, 1});
    object->SetLocalPosition({0, 0, 0});
    auto* row = object->GetComponent<RecordListItem>();
    if (row == nullptr)
        row = object->AddComponent<RecordListItem>();
    row->Init();
    return row;
}

// The battle must be a valid position in itemList, since it isn't checked here. Recording it in
// the map lets the Move methods find which battle's open state to save later.
void RecordListManager::Bind(RecordListItem* row, int battle)
{
    itemObjMap[row] = battle;
    row->LoadData(itemList[static_cast<size_t>(battle)].battleHistory,
                  itemList[static_cast<size_t>(battle)].isExtened);
}

// Gives -1 for a row that hasn't been bound since the last Init.
int RecordListManager::BattleOf(const RecordListItem* row) const
{
    const auto found = itemObjMap.find(row);
    return found != itemObjMap.end() ? found->second : -1;
}

void RecordListManager::LayOut()
{
    if (engine::ui::UITable* table = uiTable.Get())
        table->Reposition();
}

// Starts over with every battle closed and index at 0, so the row at position i shows battle i
// whatever order earlier scrolling left. Spare rows are hidden.
void RecordListManager::Init(const std::vector<M::BattleHistory>& histories)
{
    SetUp();
    itemList.clear();
    itemObjMap.clear();
    for (const M::BattleHistory& history : histories)
        itemList.push_back({false, history});
    // True from ROW_COUNT battles upwards. With fewer, all of them have a row and Routine has
    // nothing to move.
    needWraping = itemList.size() > static_cast<size_t>(ROW_COUNT - 1);
    index = 0;
    for (size_t i = 0; i < objList.size(); ++i)
    {
        RecordListItem* row = objList[i].Get();
        if (row == nullptr)
            continue;
        if (i < itemList.size())
            Bind(row, static_cast<int>(i));
        else
            row->Owner()->SetActive(false);
    }
    // Laying out and resetting the scroll can move the clip and call Routine. The flag keeps it
    // from moving rows while their positions are only half updated.
    _isMoving = true;
    LayOut();
    if (engine::ui::UIScrollView* view = scrollView.Get())
        view->ResetPosition();
    _isMoving = false;
}

// Moves at most one row per call. If the first row is visible, the user may scroll back, so the
// last row goes to the top. Otherwise, if the last row is visible and battles remain, the first
// goes to the bottom. With ROW_COUNT + 2 battles, index climbs from 0 to 2 and stops there,
// because index + ROW_COUNT then equals the number of battles.
void RecordListManager::Routine()
{
    if (!needWraping || _isMoving || objList.empty())
        return;
    engine::ui::UIPanel* panel = uiPanel.Get();
    RecordListItem* first = objList.front().Get();
    RecordListItem* last = objList.back().Get();
    if (panel == nullptr || first == nullptr || last == nullptr)
        return;
    if (first->IsShowing(*panel))
    {
        if (index == 0)
            return;
        // Both Move methods work out the new battle from the old index, so index changes only
        // after they return.
        MoveToFirst(last);
        --index;
    }
    else if (last->IsShowing(*panel) && index + ROW_COUNT < static_cast<int>(itemList.size()))
    {
        MoveToLast(first);
        ++index;
    }
}

void RecordListManager::MoveToFirst(RecordListItem* row)
{
    // Has to come before Bind, which overwrites the tab's state with that of the new battle.
    if (const int shown = BattleOf(row); shown >= 0)
        itemList[static_cast<size_t>(shown)].isExtened = row->IsOpend();
    Bind(row, index - 1);
    // Measured after Bind: what is added above the visible rows is the height of the newly bound
    // battle, open or closed.
    const int height = row->Height();
    std::erase_if(objList, [row](const engine::Ref<RecordListItem>& held) { return held.Get() == row; });
    objList.insert(objList.begin(), engine::Ref<RecordListItem>(row));
    _isMoving = true;
    LayOut();
    // The inserted row pushes the others down by its height, and this shift cancels that, so the
    // rows on screen seem to stay put.
    if (engine::ui::UIScrollView* view = scrollView.Get())
        view->MoveRelative({0, static_cast<float>(height), 0});
    _isMoving = false;
}

void RecordListManager::MoveToLast(RecordListItem* row)
{
    // Measured before Bind, unlike in MoveToFirst, because the space that disappears at the top is
    // the height the row had with its old battle.
    const int height = row->Height();
    if (const int shown = BattleOf(row); shown >= 0)
        itemList[static_cast<size_t>(shown)].isExtened = row->IsOpend();
    // The rows cover battles index to index + ROW_COUNT - 1, so this is the first battle below
    // them. Routine has already checked that it exists.
    Bind(row, index + ROW_COUNT);
    std::erase_if(objList, [row](const engine::Ref<RecordListItem>& held) { return held.Get() == row; });
    objList.emplace_back(row);
    _isMoving = true;
    // Removing the top row pulls the others up by its old height, and the opposite shift keeps
    // them in place on screen.
    if (engine::ui::UIScrollView* view = scrollView.Get())
        view->MoveRelative({0, -static_cast<float>(height), 0});
    LayOut();
    _isMoving = false;
}
