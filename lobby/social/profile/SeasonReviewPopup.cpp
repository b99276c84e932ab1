/*
 * Turns one season's battle record into the texts, radar charts and character skin of a popup.
 * _Awake finds the labels, creates the charts and wires the buttons, and keeps what it found in
 * Refs; _SetData then unwraps the record and Fill writes through those Refs, so a value whose
 * label was not found in _Awake has nowhere to go. Fill walks the record's entries once, for the
 * totals and the best characters together. The tip and the comparison table hold their own open
 * state, which the click and back handlers read so that opening one never leaves the other open.
 */
#include "lobby/social/profile/SeasonReviewPopup.h"

#include "core/QeObjectFinder.h"
#include "core/StringUtil.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/LeagueDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "lobby/social/profile/LeagueComparisonTables.h"
#include "lobby/social/profile/ProfileWidgets.h"
#include "lobby/social/profile/RadarChart.h"
#include "match/presentation/SkinRenderer.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

#include <cmath>

using Varnholt::Model::UserRadarInfo;

namespace
{

using profile_widgets::Named;
using profile_widgets::SetText;

// The caption columns, the value columns and the radar axes all use these five names, so one index
// means the same row in each of them.
constexpr std::string_view kLabels[] = {"Label_01", "Label_02", "Label_03", "Label_04", "Label_05"};

// A null root gives null back, so lookups can be chained: if "TopRight" is missing, the search for
// "TipLabel" under it also ends in null instead of a crash.
engine::SceneObject* Child(engine::SceneObject* root, std::string_view name)
{
    return root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
}

void SetLabel(engine::SceneObject* root, std::string_view name, const std::string& text)
{
    if (engine::ui::UILabel* label = Named<engine::ui::UILabel>(root, name).Get())
        label->SetText(text);
}

// The captions of a box's "Category" labels.
void Captions(engine::SceneObject* box, const std::array<std::string_view, 5>& keys)
{
    // Key i goes to row i, so the order of the keys must match the order in which Fill writes that
    // box's values.
    engine::SceneObject* category = Child(box, "Category");
    for (size_t i = 0; i < 5; ++i)
        SetLabel(category, kLabels[i], LocalizationDB::Dynamic(keys[i]));
}

std::string Times(int64_t count)
{
    return LocalizationDB::StringFormat("{0}회", StringUtil::GetNumberToDigit(count));
}

std::string Kills(int64_t count)
{
    return LocalizationDB::StringFormat("Season_Review_Kill", StringUtil::GetNumberToDigit(count));
}

// The best of one category: the first strictly greatest count and its class.
struct Best
{
    int64_t count = 0;
    int32_t characterClass = 0;
    void Offer(int64_t value, int32_t characterClass_)
    {
        // The comparison is strict, so a tie keeps the earlier entry: offers of 3, 5 and 5 leave
        // the class of the first 5. A count of 0 never wins, and if nothing else is offered the
        // class stays 0.
        if (value > count)
        {
            count = value;
            characterClass = characterClass_;
        }
    }
};

} // namespace

void QeUIL_SeasonReviewPopup::_Awake()
{
    engine::SceneObject* root = Owner();
    if (engine::SceneObject* skin = Child(root, "SkinRenderer"))
        _skinRenderer = engine::Ref<SkinRenderer>(skin->GetComponent<SkinRenderer>());
    SetLabel(Child(root, "Title"), "Label", LocalizationDB::Dynamic("Season_Review_Title"));

    engine::SceneObject* graph = Child(root, "Graph");
    if (graph != nullptr)
    {
        // Looping over the addresses of the two members gives both charts the same parent,
        // rotation and offset, so their shapes can be compared axis by axis.
        for (engine::Ref<RadarChart>* chart : {&_leagueRadar, &_myRadar})
        {
            auto* made = QeUIManager::Instance().CreateUI<RadarChart>(graph, "UIL_RadarChart");
            // A chart that could not be created leaves its Ref empty, and Fill skips it.
            if (made == nullptr)
                continue;
            // The chart's first axis points up in the review.
            made->Owner()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
            made->Owner()->SetLocalPosition({-1.0f, -1.0f, 0.0f});
            *chart = engine::Ref<RadarChart>(made);
        }
        // Axis i is written to label i, so this order has to agree with the order in which
        // RadarChart lays out its values.
        constexpr std::string_view axes[] = {"Rank_Record_Chart_Grow", "Rank_Record_Chart_Animal",
                                             "Rank_Record_Chart_Mastery", "Rank_Record_Chart_Battle",
                                             "Rank_Record_Chart_Survive"};
        for (size_t i = 0; i < 5; ++i)
            SetLabel(graph, kLabels[i], LocalizationDB::Dynamic(axes[i]));
    }
    SetLabel(Child(root, "Guide_01"), "Label", LocalizationDB::Dynamic("Season_Review_Chart_League"));
    SetLabel(Child(root, "Guide_02"), "Label", LocalizationDB::Dynamic("Season_Review_Chart_User"));

    // The click handlers capture this Ref rather than the raw pointer and test it on each click,
    // so a click that comes when the popup is gone does nothing.
    const engine::Ref<QeUIL_SeasonReviewPopup> me(this);
    engine::SceneObject* topRight = Child(root, "TopRight");
    if (engine::SceneObject* tip = Child(topRight, "TipLabel"))
    {
        _tip = engine::Ref<engine::SceneObject>(tip);
        SetLabel(tip, "Label", LocalizationDB::Dynamic("Season_Review_Tooltip"));
    }
    (void)QeUIButton::EventClick(topRight, "Tip",
                                 [me]
                                 {
                                     if (auto* popup = me.Get())
                                         popup->OnClick_Btn_Tip();
                                 });
    engine::SceneObject* detailView = Child(topRight, "DetailView");
    if (engine::SceneObject* box = Child(detailView, "Box"))
    {
        // A table component already on the box is reused; adding one without looking would put a
        // second on the same object.
        auto* table = box->GetComponent<QeUIL_ProfileLeagueHistory>();
        if (table == nullptr)
            table = box->AddComponent<QeUIL_ProfileLeagueHistory>();
        _leagueHistory = engine::Ref<QeUIL_ProfileLeagueHistory>(table);
    }
    if (engine::SceneObject* button = QeUIButton::EventClick(detailView, "Button",
                                                             [me]
                                                             {
                                                                 if (auto* popup = me.Get())
                                                                     popup->OnClick_Btn_Detail();
                                                             }))
        SetLabel(button, "Label", LocalizationDB::Dynamic("Season_Review_Detail"));

    engine::SceneObject* boxes[] = {Child(root, "Box_01"), Child(root, "Box_02"), Child(root, "Box_03")};
    Captions(boxes[0],
             {"Season_Review_Top_Tier", "Season_Review_Play_Count", "Season_Review_Player_Kill_Count",
              "Season_Review_Player_Attack_Count", "Season_Review_Player_Find_Count"});
    Captions(boxes[1],
             {"Season_Review_Win_Rate", "Season_Review_Player_Damage", "Season_Review_Animal_Kill_Count",
              "Season_Review_Search_Count", "Season_Review_Move_Count"});
    Captions(boxes[2],
             {"Season_Review_Top_Character_Count", "Season_Review_Top_Player_Kill",
              "Season_Review_Top_Animal_Kill", "Season_Review_Top_Skill", "Season_Review_Top_Player_Damage"});
    // The position in this array becomes the first index of _values. Box 3 has two value columns,
    // so it takes indices 2 and 3, and Fill writes a count and its character name to the same row
    // of each.
    engine::SceneObject* data[] = {Child(boxes[0], "Data"), Child(boxes[1], "Data"),
                                   Child(boxes[2], "Data_01"), Child(boxes[2], "Data_02")};
    for (size_t box = 0; box < 4; ++box)
        for (size_t row = 0; row < 5; ++row)
            _values[box][row] = Named<engine::ui::UILabel>(data[box], kLabels[row]);

    // The back button closes the popup at once. It does not go through _OnBack, so an open tip or
    // table does not use up the press first.
    engine::SceneObject* navi = Child(root, "NaviBar");
    (void)QeUIButton::EventClick(navi, "BTN_Back",
                                 [me]
                                 {
                                     if (auto* popup = me.Get())
                                         popup->Close();
                                 });
    (void)QeUIButton::EventClick(navi, "BTN_Home",
                                 [me]
                                 {
                                     if (auto* popup = me.Get())
                                         popup->OnClick_Btn_Home();
                                 });
    // Both panels start hidden, whatever state the layout left them in, because the handlers
    // toggle from the current state.
    if (engine::SceneObject* tip = _tip.Get())
        tip->SetActive(false);
    if (QeUIL_ProfileLeagueHistory* table = _leagueHistory.Get())
        table->Close();
}

engine::ui::UILabel* QeUIL_SeasonReviewPopup::Value(size_t box, size_t row) const
{
    // The range test runs before the array is indexed. The indices are unsigned, so a negative
    // argument arrives as a huge number and also gives null.
    return box < 4 && row < 5 ? _values[box][row].Get() : nullptr;
}

bool QeUIL_SeasonReviewPopup::IsTipShown() const
{
    const engine::SceneObject* tip = _tip.Get();
    return tip != nullptr && tip->ActiveSelf();
}

void QeUIL_SeasonReviewPopup::_SetData(const std::any& data)
{
    // The pointer form of any_cast returns null on a type mismatch instead of throwing, which lets
    // the two accepted types be tried in turn. The match is exact: a shared pointer to a const
    // record would not be recognised. A null shared pointer is accepted but fills nothing.
    if (const auto* shared = std::any_cast<std::shared_ptr<BattleApi::AllBattleRecordResult>>(&data))
    {
        if (*shared)
            Fill(**shared);
    }
    else if (const auto* record = std::any_cast<BattleApi::AllBattleRecordResult>(&data))
        Fill(*record);
}

std::string QeUIL_SeasonReviewPopup::WinRateText(int64_t wins, int64_t games)
{
    float rate = 0.0f;
    // Testing games also keeps the division away from zero. With 2 wins in 3 games the rate is
    // about 66.67 and the text is "67%"; with 1 win in 8 it is 12.5 and gives "13%". Rounding
    // first means the format has no decimals left to round in its own way.
    if (wins >= 1 && games >= 1)
        rate = static_cast<float>(wins) / static_cast<float>(games) * 100.0f;
    return engine::Format("{0:F0}%", std::round(rate));
}

void QeUIL_SeasonReviewPopup::Fill(const BattleApi::AllBattleRecordResult& record)
{
    // This league selects the average radar below and also the tier name further down, so the
    // chart and the label always speak of the same league. Without the league table it is NONE.
    const Varnholt::Model::League league =
        GameDB::league ? GameDB::league->GetLeagueByPoint(record.battleRecord.bestLeaguePoint)
                       : Varnholt::Model::League::NONE;
    const UserRadarInfo leagueInfo = record.GetLeagueAverageRadarInfo(league);
    const UserRadarInfo myInfo = record.GetMyAverageRadarInfo();
    // The table gets its figures on each fill, open or not, since the detail button only shows or
    // hides it.
    if (QeUIL_ProfileLeagueHistory* table = _leagueHistory.Get())
        table->SetData(leagueInfo, myInfo);
    if (RadarChart* chart = _leagueRadar.Get())
        chart->SetData(RadarChart::ChartType::LeagueAverage, RadarChart::RadarSize::SeasonReview, leagueInfo);
    if (RadarChart* chart = _myRadar.Get())
        chart->SetData(RadarChart::ChartType::My, RadarChart::RadarSize::SeasonReview, myInfo);

    // The sums are 64-bit so that adding up many entries does not overflow a narrower counter.
    int64_t plays = 0, kills = 0, attacks = 0, encounters = 0, wins = 0, damage = 0, animals = 0,
            searches = 0, moves = 0;
    Best mostGames, mostKills, mostAnimals, mostSkills, mostDamage;
    for (const BattleRecordDetail& entry : record.recordDetailList)
    {
        plays += entry.playCount;
        kills += entry.playerKillCount;
        attacks += entry.attackEnemyCount;
        encounters += entry.findEnemyCount;
        wins += entry.winCount;
        damage += entry.playerHitDamage;
        animals += entry.monsterKillCount;
        searches += entry.searchCount;
        moves += entry.shiftFieldCount;
        mostGames.Offer(entry.playCount, entry.characterClass);
        mostKills.Offer(entry.topPlayerKillCount, entry.characterClass);
        mostAnimals.Offer(entry.topMonsterKillCount, entry.characterClass);
        // The first operand is widened before the addition, so the sum of the two skill counts is
        // computed in 64 bits and cannot overflow 32.
        mostSkills.Offer(int64_t{entry.topActiveSkillCombat} + entry.topActiveSkillField,
                         entry.characterClass);
        mostDamage.Offer(entry.topPlayerHitDamage, entry.characterClass);
    }

    // A league without a row in the table writes an empty text, which also clears the tier left by
    // an earlier opening.
    const LeagueData* tier = GameDB::league ? GameDB::league->Find(league) : nullptr;
    SetText(_values[0][0], tier != nullptr ? tier->name() : "");
    SetText(_values[0][1], Times(plays));
    SetText(_values[0][2], Kills(kills));
    SetText(_values[0][3], Times(attacks));
    SetText(_values[0][4], Times(encounters));
    SetText(_values[1][0], WinRateText(wins, plays));
    SetText(_values[1][1], StringUtil::GetNumberToDigit(damage));
    SetText(_values[1][2], Kills(animals));
    SetText(_values[1][3], Times(searches));
    SetText(_values[1][4], Times(moves));

    // The names come from the character table; while it is not loaded the result is an empty
    // string, so the counts still appear without a name beside them.
    const auto name = [](int32_t characterClass)
    { return GameDB::character ? GameDB::character->GetCharacterName(characterClass) : std::string(); };
    SetText(_values[2][0], Times(mostGames.count));
    SetText(_values[3][0], name(mostGames.characterClass));
    SetText(_values[2][1], Kills(mostKills.count));
    SetText(_values[3][1], name(mostKills.characterClass));
    SetText(_values[2][2], Times(mostAnimals.count));
    SetText(_values[3][2], name(mostAnimals.characterClass));
    SetText(_values[2][3], Times(mostSkills.count));
    SetText(_values[3][3], name(mostSkills.characterClass));
    SetText(_values[2][4], StringUtil::GetNumberToDigit(mostDamage.count));
    SetText(_values[3][4], name(mostDamage.characterClass));
    // The skin shown follows the entry with the most games. The number is built from its class:
    // class 7 gives 7 * 100 + 1 = 701.
    if (SkinRenderer* skin = _skinRenderer.Get())
        skin->SetSkinForSeasonReview(mostGames.characterClass * 100 + 1, false, false, true);
}

void QeUIL_SeasonReviewPopup::OnClick_Btn_Tip()
{
    engine::SceneObject* tip = _tip.Get();
    if (tip == nullptr)
        return;
    // While the table is open the click is ignored, so the tip cannot appear together with it. If
    // the popup has no table, the tip still toggles.
    if (QeUIL_ProfileLeagueHistory* table = _leagueHistory.Get(); table != nullptr && table->IsOpend())
        return;
    tip->SetActive(!tip->ActiveSelf());
}

void QeUIL_SeasonReviewPopup::OnClick_Btn_Detail()
{
    // The tip goes away before the table is toggled; this is the other half of the rule that
    // OnClick_Btn_Tip keeps.
    if (engine::SceneObject* tip = _tip.Get(); tip != nullptr && tip->ActiveSelf())
        tip->SetActive(false);
    if (QeUIL_ProfileLeagueHistory* table = _leagueHistory.Get())
    {
        if (table->IsOpend())
            table->Close();
        else
            table->Open();
    }
}

void QeUIL_SeasonReviewPopup::OnClick_Btn_Home()
{
    // The popup is closed before the scene change is requested, so its tip and table are not left
    // to the next scene.
    Close();
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby, QeE_UI_PART::None);
}

bool QeUIL_SeasonReviewPopup::_OnBack()
{
    // Each press undoes one step and returns true to say it was used. Only with both panels hidden
    // does it return false, which leaves the closing of the popup to the caller.
    if (engine::SceneObject* tip = _tip.Get(); tip != nullptr && tip->ActiveSelf())
    {
        tip->SetActive(false);
        return true;
    }
    if (QeUIL_ProfileLeagueHistory* table = _leagueHistory.Get(); table != nullptr && table->IsOpend())
    {
        table->Close();
        return true;
    }
    return false;
}

void QeUIL_SeasonReviewPopup::_Close()
{
    // Both panels are reset here so that the next opening does not begin with one of them still
    // showing.
    if (engine::SceneObject* tip = _tip.Get())
        tip->SetActive(false);
    if (QeUIL_ProfileLeagueHistory* table = _leagueHistory.Get())
        table->Close();
}
