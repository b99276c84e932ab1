/*
 * Fills two tables that compare a league's average with the player's own figures in five
 * categories: level, animal kills, damage, survival time and mastery rank. Both find their labels
 * by path under the owner and keep them in two arrays, one for each side, with the category as the
 * shared index. The compact table binds itself on first use and formats its numbers, while the
 * detail panel needs Init before SetData and prints plain numbers. A missing label is skipped.
 */
#include "lobby/social/profile/LeagueComparisonTables.h"

#include "core/QeTimer.h"
#include "core/StringUtil.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/ComponentAt.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "ui/widgets/QeUIButton.h"

#include <string_view>

using Varnholt::Model::UserRadarInfo;
using Category = UserRadarInfo::ChartCategory;

namespace
{

// The position in this list is the row number, and the same five names are used under Category,
// Data_01 and Data_02.
constexpr std::string_view kRowLabels[] = {"Label_01", "Label_02", "Label_03", "Label_04", "Label_05"};

// Looks the label up by path on each call, so it suits captions that are written once. The value
// labels are kept as Refs instead.
void SetLabel(engine::SceneObject* root, std::string_view path, const std::string& text)
{
    if (engine::ui::UILabel* label = engine::ComponentAt<engine::ui::UILabel>(root, path).Get())
        label->SetText(text);
}

std::string Clock(int32_t seconds)
{
    return QeTimer::GetTimeToString(seconds, false, false, true, true, true);
}

} // namespace

// ---- The compact table ----

void QeUIL_ProfileLeagueHistory::Awake()
{
    Bind();
}

// Runs from Awake and from each Write, so values can be written before Awake. Without an owner it
// returns unbound and tries again on the next call.
void QeUIL_ProfileLeagueHistory::Bind()
{
    if (_bound || Owner() == nullptr)
        return;
    // Has to be set before Init runs at the end: Init calls Write, which calls Bind again, and
    // without the flag the two would recurse without end.
    _bound = true;
    engine::SceneObject* root = Owner();
    SetLabel(root, "Label_Category", LocalizationDB::Dynamic("Season_Review_Chart_Category"));
    SetLabel(root, "Label_LeagueAverage", LocalizationDB::Dynamic("Season_Review_Chart_League"));
    SetLabel(root, "Label_User", LocalizationDB::Dynamic("Season_Review_Chart_User"));
    // Same order as kRowLabels. Row 2, for example, puts the battle caption on Category/Label_03
    // and takes its values from Data_01/Label_03 and Data_02/Label_03.
    constexpr std::string_view captions[] = {"Rank_Record_Chart_Grow", "Rank_Record_Chart_Animal",
                                             "Rank_Record_Chart_Battle", "Rank_Record_Chart_Survive",
                                             "Rank_Record_Chart_Mastery"};
    for (size_t row = 0; row < 5; ++row)
    {
        SetLabel(root, std::string("Category/") + std::string(kRowLabels[row]),
                 LocalizationDB::Dynamic(captions[row]));
        _league[row] = engine::ComponentAt<engine::ui::UILabel>(root, std::string("Data_01/") +
                                                                          std::string(kRowLabels[row]));
        _user[row] = engine::ComponentAt<engine::ui::UILabel>(root, std::string("Data_02/") +
                                                                        std::string(kRowLabels[row]));
    }
    // Puts the placeholders in place of whatever text the labels came with. Binding happens once,
    // so this does not wipe values written later.
    Init();
}

engine::ui::UILabel* QeUIL_ProfileLeagueHistory::ValueLabel(bool league, size_t row) const
{
    // The row is unsigned, so this one test covers every index outside the arrays.
    if (row >= 5)
        return nullptr;
    return league ? _league[row].Get() : _user[row].Get();
}

// The one place where the compact table's values reach their labels. The row is not checked here
// and must be 0 to 4, as the callers in this class pass it.
void QeUIL_ProfileLeagueHistory::Write(size_t row, const std::string& league, const std::string& user)
{
    Bind();
    if (engine::ui::UILabel* label = _league[row].Get())
        label->SetText(league);
    if (engine::ui::UILabel* label = _user[row].Get())
        label->SetText(user);
}

// The first four rows are numbers and start at 0; row 4 holds a rank letter and starts at F.
void QeUIL_ProfileLeagueHistory::Init()
{
    for (size_t row = 0; row < 4; ++row)
        Write(row, "0", "0");
    Write(4, "F", "F");
}

void QeUIL_ProfileLeagueHistory::UpdateGrowthValue(int32_t leagueAverageValue, int32_t userValue)
{
    Write(0, StringUtil::GetNumberToDigit(leagueAverageValue), StringUtil::GetNumberToDigit(userValue));
}

void QeUIL_ProfileLeagueHistory::UpdateAnimalValue(int32_t leagueAverageValue, int32_t userValue)
{
    Write(1, StringUtil::GetNumberToDigit(leagueAverageValue), StringUtil::GetNumberToDigit(userValue));
}

void QeUIL_ProfileLeagueHistory::UpdateBattleValue(int32_t leagueAverageValue, int32_t userValue)
{
    Write(2, StringUtil::GetNumberToDigit(leagueAverageValue), StringUtil::GetNumberToDigit(userValue));
}

// The values are seconds and are shown as a clock text, unlike the three number rows above.
void QeUIL_ProfileLeagueHistory::UpdateSurvivalValue(int32_t leagueAverageValue, int32_t userValue)
{
    Write(3, Clock(leagueAverageValue), Clock(userValue));
}

void QeUIL_ProfileLeagueHistory::UpdateMasteryValue(const std::string& leagueAverageValue,
                                                    const std::string& userValue)
{
    Write(4, leagueAverageValue, userValue);
}

// Each category goes to a fixed row, 0 for level to 4 for mastery. The mastery row takes a rank
// text from GetMasteryRank instead of a number.
void QeUIL_ProfileLeagueHistory::SetData(UserRadarInfo leagueAverageInfo, UserRadarInfo myInfo)
{
    UpdateGrowthValue(leagueAverageInfo.GetValue(Category::Level), myInfo.GetValue(Category::Level));
    UpdateAnimalValue(leagueAverageInfo.GetValue(Category::KillMob), myInfo.GetValue(Category::KillMob));
    UpdateBattleValue(leagueAverageInfo.GetValue(Category::Damage), myInfo.GetValue(Category::Damage));
    UpdateSurvivalValue(leagueAverageInfo.GetValue(Category::AliveTime),
                        myInfo.GetValue(Category::AliveTime));
    UpdateMasteryValue(leagueAverageInfo.GetMasteryRank(), myInfo.GetMasteryRank());
}

bool QeUIL_ProfileLeagueHistory::IsOpend() const
{
    // Asks for the state in the hierarchy, so a table whose own object is active under an inactive
    // parent does not count as open.
    return Owner() != nullptr && Owner()->ActiveInHierarchy();
}

// Needs an owner, unlike IsOpend, which tests for one.
void QeUIL_ProfileLeagueHistory::Open()
{
    Owner()->SetActive(true);
}

void QeUIL_ProfileLeagueHistory::Close()
{
    Owner()->SetActive(false);
}

// ---- The detail panel ----

namespace
{
// The texts of one category in the detail panel: the child object's name, then the localization
// keys of its caption and its explanation.
struct Block
{
    std::string_view name;
    std::string_view caption;
    std::string_view explanation;
};
// The order must match the value lists in SetData, which are joined to these blocks by index
// alone.
constexpr Block kBlocks[] = {
    {"Growth", "Season_Review_Chart_Grow", "Rank_Record_Chart_Grow_Detail"},
    {"Wildanimal", "Season_Review_Chart_Animal", "Rank_Record_Chart_Animal_Detail"},
    {"Combat", "Season_Review_Chart_Battle", "Rank_Record_Chart_Battle_Detail"},
    {"Survival", "Season_Review_Chart_Survive", "Rank_Record_Chart_Survive_Detail"},
    {"Proficiency", "Season_Review_Chart_Mastery", "Rank_Record_Chart_Mastery_Detail"},
};
} // namespace

// Must run before SetData, as it fills the label arrays that SetData writes to. It also hides the
// panel, which then stays hidden until data arrives.
void QeUIL_ProfileLeagueStatisticsDetail::Init()
{
    engine::SceneObject* root = Owner();
    SetLabel(root, "Label_Category", LocalizationDB::Dynamic("Season_Review_Chart_Category"));
    SetLabel(root, "Label_League", LocalizationDB::Dynamic("Season_Review_Chart_League"));
    SetLabel(root, "Label_User", LocalizationDB::Dynamic("나"));
    for (size_t at = 0; at < 5; ++at)
    {
        // Made a std::string so that the child paths can be appended; the first block gives
        // Growth/Label_League and Growth/Label_User.
        const std::string block(kBlocks[at].name);
        SetLabel(root, block + "/Label_Category", LocalizationDB::Dynamic(kBlocks[at].caption));
        SetLabel(root, block + "/Label_Desc", LocalizationDB::Dynamic(kBlocks[at].explanation));
        _league[at] = engine::ComponentAt<engine::ui::UILabel>(root, block + "/Label_League");
        _user[at] = engine::ComponentAt<engine::ui::UILabel>(root, block + "/Label_User");
    }
    const engine::Ref<QeUIL_ProfileLeagueStatisticsDetail> me(this);
    (void)QeUIButton::EventClick(root, "Btn_Arrow",
                                 [me]
                                 {
                                     if (QeUIL_ProfileLeagueStatisticsDetail* panel = me.Get())
                                         panel->OnClickCloseButton();
                                 });
    Close();
}

engine::ui::UILabel* QeUIL_ProfileLeagueStatisticsDetail::ValueLabel(bool league, size_t block) const
{
    if (block >= 5)
        return nullptr;
    return league ? _league[block].Get() : _user[block].Get();
}

void QeUIL_ProfileLeagueStatisticsDetail::SetData(const UserRadarInfo* leagueInfo,
                                                  const UserRadarInfo* myInfo)
{
    // Both sides are needed for a comparison. If one is missing, the panel keeps its texts and
    // stays shown or hidden as it was.
    if (leagueInfo == nullptr || myInfo == nullptr)
        return;
    Owner()->SetActive(true);
    // The getters below run on local copies, not on the records behind the pointers.
    UserRadarInfo league = *leagueInfo;
    UserRadarInfo mine = *myInfo;
    // Listed in the order of kBlocks. Survival time stays a plain count of seconds here, so 125 is
    // shown as 125 and not as a clock text.
    const std::string leagueValues[] = {
        std::to_string(league.GetValue(Category::Level)), std::to_string(league.GetValue(Category::KillMob)),
        std::to_string(league.GetValue(Category::Damage)),
        std::to_string(league.GetValue(Category::AliveTime)), league.GetMasteryRank()};
    const std::string myValues[] = {
        std::to_string(mine.GetValue(Category::Level)), std::to_string(mine.GetValue(Category::KillMob)),
        std::to_string(mine.GetValue(Category::Damage)), std::to_string(mine.GetValue(Category::AliveTime)),
        mine.GetMasteryRank()};
    for (size_t at = 0; at < 5; ++at)
    {
        if (engine::ui::UILabel* label = _league[at].Get())
            label->SetText(leagueValues[at]);
        if (engine::ui::UILabel* label = _user[at].Get())
            label->SetText(myValues[at]);
    }
}

void QeUIL_ProfileLeagueStatisticsDetail::Close()
{
    Owner()->SetActive(false);
}

// Reads the panel's own active flag, the one SetData and Close switch, and not the state of its
// parents.
bool QeUIL_ProfileLeagueStatisticsDetail::IsShowing() const
{
    return Owner() != nullptr && Owner()->ActiveSelf();
}
