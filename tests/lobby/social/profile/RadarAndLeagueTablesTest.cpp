/*
 * Tests a five-axis radar chart and two comparison tables that show a player's averages beside
 * those of a league. The fixture loads shipped prefabs and installs a small scale table in a
 * global, from which the chart takes the top of each axis for a league. Tests then pass entries to
 * SetData, run frames where growth needs time, and read back wedge sizes, styles or label texts.
 */
#include "data/GameDB.h"
#include "data/tables/RadarChartDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "lobby/social/profile/LeagueComparisonTables.h"
#include "lobby/social/profile/ProfileRecordComponents.h"
#include "lobby/social/profile/RadarChart.h"
#include "support/ResourceFixture.h"
#include "ui/widgets/WidgetComponents.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{

using Varnholt::Model::League;
using Varnholt::Model::UserRadarInfo;
using Category = UserRadarInfo::ChartCategory;

// The scale rows and the entries meant to draw must carry this same league; an entry with another
// value finds no rows and draws nothing.
constexpr League kWolf3 = static_cast<League>(33);

nlohmann::json Shipped(const std::string& name)
{
    // Reads the prefab from the source tree, so the tests check the layout that ships. A missing
    // file leaves the stream empty and the parse throws.
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/lobby/UI/" + name + ".prefab");
    return nlohmann::json::parse(in);
}

// The five floats follow the chart's axis order: level, mastery, survival in seconds, damage,
// animals. Both tables show them in a different order, so compare positions with care.
UserRadarInfo Radar(League league, float level, float mastery, float alive, float damage, float mobs,
                    std::string grade = "F")
{
    UserRadarInfo info;
    info.league = league;
    info.avgLevel = level;
    info.avgMastery = mastery;
    info.avgPlaySec = alive;
    info.avgPlayerDamage = damage;
    info.avgMobKillCount = mobs;
    // This is the stored grade field, not the GetMasteryRank method, which turns it into the text
    // shown.
    info.getMasteryRank = std::move(grade);
    return info;
}

class RadarAndLeagueTablesTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, and the component types are registered before any test
        // instantiates a prefab that uses them.
        ResourceFixture::SetUp();
        engine::ui::RegisterUIComponents();
        RegisterWidgetComponents();
        RegisterProfileRecordComponents();
        for (const char* name : {"UIL_RadarChart", "UIL_Profile_RankStatistics", "UIL_SeasonalReview"})
            AddTemplate(std::string(name) + ".prefab", Shipped(name));
        AddTexture("Radar_Wedge_League.png");
        AddTexture("Radar_Wedge_My.png");
        Register();
        RadarChartDB::Model scale;
        // Builds rows with a minimum of 0 for one league. No row is made for animals, which lets a
        // test see an axis without a scale.
        const auto row = [](const char* name, int max) { return UserRadarData{name, kWolf3, 0, max}; };
        // Mastery's top counts from 55: 105 is a top of 50.
        scale.radarMinMax = {row("Level", 20), row("Mastery", 105), row("AliveTime", 900),
                             row("Damage", 1000)};
        GameDB::radarChart = std::make_shared<const RadarChartDB>(std::move(scale));
    }
    void TearDown() override
    {
        // The table is global and would otherwise stay set for whichever test runs next.
        GameDB::radarChart.reset();
        ResourceFixture::TearDown();
    }
    engine::SceneObject* Make(const char* name)
    {
        engine::SceneObject* made = Resources().LoadPrefab(name, QeE_PRELOAD_TYPE::None)->Instantiate();
        // One frame runs before the object is handed out, so tests see it after its first update.
        Step();
        return made;
    }
    RadarChart* Chart() { return Make("UIL_RadarChart")->GetComponent<RadarChart>(); }
    // The length axis i reached: wedge i's width, which must equal the height of the wedge before it.
    static int Axis(const RadarChart& chart, size_t i)
    {
        const size_t n = chart.p_wedgeCount();
        // Adding n before taking the remainder lets axis 0 wrap to the last wedge: (0 + 5 - 1) % 5
        // = 4. Plain i - 1 would underflow, as size_t is unsigned. A mismatch is reported but the
        // width is still returned, so the caller's own check runs too.
        EXPECT_EQ(chart.Wedge(i)->Width(), chart.Wedge((i + n - 1) % n)->Height()) << "axis " << i;
        return chart.Wedge(i)->Width();
    }
};

TEST_F(RadarAndLeagueTablesTest, TheAxisValuesAndGradesOfARadarEntry)
{
    // Fractions are chosen close to the next whole number to show that values are cut, not
    // rounded: 14.9 gives 14 and 75.99 gives 75. Mastery 80.7 is cut to 80 and then loses 55.
    UserRadarInfo info = Radar(kWolf3, 14.9f, 80.7f, 75.99f, 1234.5f, 8.2f, "A_PLUS");
    EXPECT_EQ(info.GetValue(Category::Level), 14);
    EXPECT_EQ(info.GetValue(Category::Mastery), 25) << "80 less the floor of 55";
    EXPECT_EQ(info.GetValue(Category::AliveTime), 75);
    EXPECT_EQ(info.GetValue(Category::Damage), 1234);
    EXPECT_EQ(info.GetValue(Category::KillMob), 8);
    EXPECT_EQ(info.GetValue(Category::Count), 0);
    const struct
    {
        const char* stored;
        const char* shown;
        const char* storedAfter;
    } grades[] = {{"NONE", "F", "F"},
                  {"B_PLUS", "B+", "B_PLUS"},
                  {"S", "S", "S"},
                  {"S_PLUS_PLUS", "S++", "S_PLUS_PLUS"}};
    for (const auto& grade : grades)
    {
        info.getMasteryRank = grade.stored;
        // The getter must run before the field is read again: for "NONE" it also rewrites the
        // stored grade to "F", while other grades are translated for display only.
        EXPECT_EQ(info.GetMasteryRank(), grade.shown) << grade.stored;
        EXPECT_EQ(info.getMasteryRank, grade.storedAfter) << grade.stored;
    }
    EXPECT_EQ(UserRadarInfo{}.getMasteryRank, "F") << "a record made here is graded F";
}

TEST_F(RadarAndLeagueTablesTest, EachAxisGrowsForASecondToItsShareOfTheLeaguesTop)
{
    RadarChart* chart = Chart();
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->p_wedgeCount(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(chart->Wedge(i)->Width() + chart->Wedge(i)->Height(), 0) << "a new chart is empty";

    // Level at half the top, mastery 80 against 105 (half), survival at twice the top (held at
    // 137.5 %), damage 0 (nothing, the table unread) and animals without a scale row.
    chart->SetData(RadarChart::ChartType::My, RadarChart::RadarSize::SeasonReview,
                   Radar(kWolf3, 10, 80, 1800, 0, 9));
    RunFor(0.5);
    // A linear growth to 100 would stand near 50 here; the wide bounds leave room for frame steps.
    const int halfway = Axis(*chart, 0);
    EXPECT_GT(halfway, 30);
    EXPECT_LT(halfway, 70) << "half a second in, the level axis is about half its length";
    RunFor(0.7);
    // The full length at this size is 200. Level gives 10/20 x 200 = 100, mastery (80 - 55)/(105 -
    // 55) x 200 = 100, and survival 1800/900 = 2, held at 1.375, gives 275.
    const int expected[] = {100, 100, 275, 0, 0};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(Axis(*chart, i), expected[i]) << "axis " << i;

    // The smaller chart of the rank history, in a league without any scale rows.
    chart->SetData(RadarChart::ChartType::My, RadarChart::RadarSize::RankHistroy,
                   Radar(static_cast<League>(7), 10, 80, 1800, 5, 9));
    // The chart still held the lengths of the previous entry, so zeros here show that an entry
    // without a scale shrinks the axes instead of leaving them as they were.
    RunFor(1.2);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(Axis(*chart, i), 0) << "axis " << i;
    chart->SetData(RadarChart::ChartType::My, RadarChart::RadarSize::RankHistroy,
                   Radar(kWolf3, 40, 55, 0, 0, 0));
    // Waits past the one-second growth, so the final length is read.
    RunFor(1.2);
    EXPECT_EQ(Axis(*chart, 0), 220) << "twice the top draws 1.375 x 160";
}

TEST_F(RadarAndLeagueTablesTest, AnEarlierGrowthGoesOnBesideALaterOne)
{
    RadarChart* chart = Chart();
    chart->SetData(RadarChart::ChartType::LeagueAverage, RadarChart::RadarSize::SeasonReview,
                   Radar(kWolf3, 20, 55, 0, 0, 0));
    // Level 20 of 20 heads for the full length, and the growth is still under way when the second
    // entry arrives.
    RunFor(0.3);
    // The later entry draws nothing (its league has no scale rows): alone it would leave the axes
    // at 0 and the wedges unchanged, frame after frame.
    chart->SetData(RadarChart::ChartType::LeagueAverage, RadarChart::RadarSize::SeasonReview,
                   Radar(static_cast<League>(7), 20, 55, 0, 0, 0));
    RunFor(0.2);
    // Both growths write to the same wedge, so its size would not tell whether the first is still
    // running; the number of changes does.
    const uint64_t before = chart->Wedge(0)->ChangeCount();
    Step();
    EXPECT_GT(chart->Wedge(0)->ChangeCount(), before) << "the first growth still writes its sizes";
    // The second growth began 0.3 seconds after the first, so it is the last to write and its zero
    // remains.
    RunFor(0.8);
    EXPECT_EQ(Axis(*chart, 0), 0) << "once the first has ended the later one's size stays";
    const uint64_t settled = chart->Wedge(0)->ChangeCount();
    RunFor(0.5);
    EXPECT_EQ(chart->Wedge(0)->ChangeCount(), settled) << "every routine has ended";
}

TEST_F(RadarAndLeagueTablesTest, TheChartTypeChoosesTheWedgesStyleOnlyWhenItChanges)
{
    RadarChart* chart = Chart();
    // Starting from None makes the first SetData count as a change of type, so the style is
    // applied even to an empty entry.
    EXPECT_EQ(chart->p_chartType(), RadarChart::ChartType::None);
    chart->SetData(RadarChart::ChartType::LeagueAverage, RadarChart::RadarSize::SeasonReview,
                   UserRadarInfo{});
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(chart->Wedge(i)->GetColor().a, 0.8f);
        EXPECT_EQ(chart->Wedge(i)->Depth(), 4);
        EXPECT_EQ(chart->Wedge(i)->TextureName(), "Radar_Wedge_League.png");
    }
    // A depth that neither style uses: a reapplied league style would put 4 back, and the later
    // switch to My must replace it with 5.
    chart->Wedge(0)->SetDepth(9);
    chart->SetData(RadarChart::ChartType::LeagueAverage, RadarChart::RadarSize::SeasonReview,
                   UserRadarInfo{});
    EXPECT_EQ(chart->Wedge(0)->Depth(), 9) << "the same type leaves the style alone";
    chart->SetData(RadarChart::ChartType::My, RadarChart::RadarSize::SeasonReview, UserRadarInfo{});
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(chart->Wedge(i)->GetColor().a, 1.0f);
        EXPECT_EQ(chart->Wedge(i)->Depth(), 5);
        EXPECT_EQ(chart->Wedge(i)->TextureName(), "Radar_Wedge_My.png");
    }
}

TEST_F(RadarAndLeagueTablesTest, TheCompactTableGroupsThousandsAndReadsSurvivalAsAClock)
{
    engine::SceneObject* popup = Make("UIL_SeasonalReview");
    // The review is made hidden; its table wakes with it.
    popup->SetActive(true);
    Step();
    engine::SceneObject* box = popup->Find("TopRight/DetailView/Box");
    ASSERT_NE(box, nullptr);
    auto* table = box->GetComponent<QeUIL_ProfileLeagueHistory>();
    ASSERT_NE(table, nullptr);
    const auto row = [&](bool league)
    {
        std::vector<std::string> texts;
        for (size_t i = 0; i < 5; ++i)
        {
            engine::ui::UILabel* label = table->ValueLabel(league, i);
            // A missing label becomes a readable text, so the comparison fails with the whole row
            // printed instead of a null dereference.
            texts.push_back(label != nullptr ? label->Text() : "<no label>");
        }
        return texts;
    };
    // Before any SetData the table already shows zeros and the grade F on both sides.
    EXPECT_EQ(row(true), (std::vector<std::string>{"0", "0", "0", "0", "F"}));
    EXPECT_EQ(row(false), (std::vector<std::string>{"0", "0", "0", "0", "F"}));

    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, shown as 02:05; 75 seconds become 01:15.
    // Grouping applies to level as well as damage, hence 1234 on a different field in each entry.
    // The numeric mastery is not shown, only the grade.
    table->SetData(Radar(kWolf3, 12, 90, 3725, 1234, 6, "NONE"),
                   Radar(League::NONE, 1234, 140, 75, 99, 7, "A_PLUS"));
    EXPECT_EQ(row(true), (std::vector<std::string>{"12", "6", "1,234", "02:05", "F"}))
        << "growth, animals, battle, survival with its hour dropped, mastery";
    EXPECT_EQ(row(false), (std::vector<std::string>{"1,234", "7", "99", "01:15", "A+"}));
}

TEST_F(RadarAndLeagueTablesTest, TheDetailPanelShowsPlainNumbersAndStartsHidden)
{
    engine::SceneObject* part = Make("UIL_Profile_RankStatistics");
    engine::SceneObject* holder = part->Find("DetailRecord");
    ASSERT_NE(holder, nullptr);
    auto* panel = holder->GetComponent<QeUIL_ProfileLeagueStatisticsDetail>();
    panel->Init();
    EXPECT_FALSE(panel->IsShowing());

    const UserRadarInfo league = Radar(kWolf3, 12, 90, 75, 1234, 6, "B");
    // SetData takes pointers and needs both entries; with one null the panel stays hidden.
    panel->SetData(&league, nullptr);
    EXPECT_FALSE(panel->IsShowing()) << "a missing entry changes nothing";

    const UserRadarInfo mine = Radar(League::NONE, 15, 140, 3725, 99, 9, "A_PLUS");
    panel->SetData(&league, &mine);
    ASSERT_TRUE(panel->IsShowing());
    // Pairs are league first, then player, in the order level, animals, damage, survival, grade.
    // Unlike the compact table, 1234 gets no separator and 3725 stays in seconds.
    const std::vector<std::pair<std::string, std::string>> blocks = {
        {"12", "15"}, {"6", "9"}, {"1234", "99"}, {"75", "3725"}, {"B", "A+"}};
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        EXPECT_EQ(panel->ValueLabel(true, i)->Text(), blocks[i].first) << "block " << i;
        EXPECT_EQ(panel->ValueLabel(false, i)->Text(), blocks[i].second) << "block " << i;
    }
    // Closing is checked from the shown state, which the fatal assertion above guarantees.
    panel->OnClickCloseButton();
    EXPECT_FALSE(panel->IsShowing());
}

} // namespace
