/*
 * Checks how the left and right reward columns of the match result screen turn a BattleResult into
 * rows of text, a gauge, icons and a league step. Init claims rows of a layout and fills them;
 * Show and then ShowBoster run as routines on a host component while RunFor or Step moves time on.
 * Rows are read back through their labels, and a row that is in use but not yet revealed has an
 * empty one. The match root, the player info and the tables are global, so SetUp, TearDown and the
 * case loops set them up and clear them.
 */
#include "match/presentation/result/IngameRewardEntry.h"
#include "match/presentation/result/IngameRewardWidget.h"

#include "../../hud/MatchTemplateFixture.h"
#include "data/GameDB.h"
#include "data/tables/LeagueDB.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "core/StringUtil.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/scenario/ScenarioLoader.h"
#include "model/records/BattleResult.h"
#include "model/records/LeagueExtension.h"
#include "model/records/MatchStartRecords.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;
using Tier = Ingame_Result::Result_TierState;

// The league rows the league step reads: the promotion points of WOLF5 and the tier marks.
constexpr std::string_view kLeagues = R"(<?xml version="1.0" encoding="utf-8"?>
<LeagueTypeData>
  <LeagueData_25 Code="25" LeagueType="HERBIVOROUS" LeagueDownLimit="0" RankPointUpperLimit="2548"
                 LeagueTypeDetail="ELEPHANT" LeagueBorder="" LeagueUpPoint="0" NeedUpgradeLeague="false" NeedUpgradePoint="0"/>
  <LeagueData_29 Code="29" LeagueType="CARNIVOROUS" LeagueDownLimit="10" RankPointUpperLimit="2948"
                 LeagueTypeDetail="FOX" LeagueBorder="FOX" LeagueUpPoint="0" NeedUpgradeLeague="false" NeedUpgradePoint="0"/>
  <LeagueData_30 Code="30" LeagueType="CARNIVOROUS" LeagueDownLimit="10" RankPointUpperLimit="3048"
                 LeagueTypeDetail="FOX" LeagueBorder="FOX" LeagueUpPoint="0" NeedUpgradeLeague="true" NeedUpgradePoint="0"/>
  <LeagueData_31 Code="31" LeagueType="CARNIVOROUS" LeagueDownLimit="10" RankPointUpperLimit="3148"
                 LeagueTypeDetail="WOLF" LeagueBorder="WOLF" LeagueUpPoint="0" NeedUpgradeLeague="false" NeedUpgradePoint="150"/>
</LeagueTypeData>
)";

// Always the lowest value of any range (0 would be refused by the unbiased draw, 1 maps to the
// bottom of every range).
class BottomRandom final : public engine::IRandom
{
public:
    // A constant is enough because it leaves nothing to chance: however many numbers a roll draws,
    // each lands on the bottom of the range again, so the lower bound can be compared exactly.
    uint32_t NextUInt32() override { return 1; }
};

// What a used row shows once revealed.
struct Row
{
    // On the right column 0 is gold, 1 the gorrin points and 2 the gems. On the left column 0
    // holds the points and 1 the counts with the gauge.
    int group;
    std::string title;
    // Compared as displayed text, so digit grouping counts: 1500 has to read "1,500".
    std::string value;
    // Memberwise equality lets EXPECT_EQ compare whole vectors of rows. A surplus row, a row out
    // of order or a wrong separator then fails the same check as a wrong number.
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this function through argument-dependent lookup, so it has to stay in the
// namespace of Row. Without it a failed comparison would print the bytes of the object instead of
// its texts.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << "{" << row.group << ", \"" << row.title << "\", \"" << row.value << "\"}";
}

std::string LabelText(const engine::Ref<engine::ui::UILabel>& label)
{
    // The marker keeps a row that has no label apart from a row whose label is still empty. The
    // reveal tests rely on that difference, because empty means "not shown yet" to them.
    return label ? label->Text() : std::string("<no label>");
}

// The shipped reward columns on a match root of the play mode, with the result screen they set
// the league step on and an account of the league.
class IngameRewardTest : public match_test::MatchTemplateFixture
{
protected:
    // The base fixture goes first because the bundle used right after it comes from there. The
    // table text is added before LeagueDB is built, since the Model handed to LeagueDB is empty
    // and brings no rows of its own.
    void SetUp() override
    {
        MatchTemplateFixture::SetUp();
        bundle->AddText("Tables/LeagueTypeData.xml", kLeagues);
        Register();
        GameDB::league = std::make_shared<const LeagueDB>(LeagueDB::Model{});
        // Player info and scenario are process-wide. They are cleared here as well as in TearDown,
        // so a test does not depend on what ran before it.
        QePlayerInfo::ResetInstanceForTests();
        ScenarioLoader::Clear();
        screenObject = engine::SceneObject::Create("Result");
        // The left column writes its league decision to this component, so it has to exist before
        // a column is initialised. The league step test reads the decision back from it.
        screen = screenObject->AddComponent<Ingame_Result>();
        host = engine::SceneObject::Create("Host")->AddComponent<RoutineHost>();
    }
    // Undoes SetUp in reverse: the globals of this fixture are cleared first and the base fixture
    // is torn down last.
    void TearDown() override
    {
        ScenarioLoader::Clear();
        QePlayerInfo::ResetInstanceForTests();
        GameDB::Clear();
        MatchTemplateFixture::TearDown();
    }

    // A component that only hosts the routines a test awaits, as the result screen does.
    class RoutineHost : public engine::Component
    {
    };

    // Creates the global match root with nothing but the mode set; the other fields of MyInfoData
    // keep their defaults. Tests that change the mode reset Ingame::inst before they call this
    // again.
    void StartMatch(PlayMode mode)
    {
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        Ingame::Init(data);
    }
    // The default of 10 stands for an account that has finished its placement matches, as the
    // counter runs to 10. With 3, a ranked match shows the "3/10" counter in the mode label and no
    // league icon.
    void Account(M::League league, int32_t placementsPlayed = 10)
    {
        auto user = std::make_shared<M::User>();
        user->league = league;
        QePlayerInfo::Instance().Initialize({}, user);
        // Written after Initialize, so the count a test asks for is the one that stays.
        QePlayerInfo::Instance().p_carnivorousTenPlay = placementsPlayed;
    }
    // Instantiates a layout and returns the column component from its root. It reports through
    // EXPECT and returns null, because the ASSERT macros need a function that returns void.
    // Callers therefore check the pointer with ASSERT_NE before they use it.
    template <class T> T* Column(const char* templateName)
    {
        auto source = Resources().LoadPrefab(templateName, QeE_PRELOAD_TYPE::None);
        EXPECT_NE(source, nullptr) << templateName;
        if (source == nullptr)
            return nullptr;
        // The instance has no parent, and its root is the object that a test later destroys
        // through Owner().
        T* column = source->Instantiate(nullptr)->GetComponent<T>();
        EXPECT_NE(column, nullptr);
        // The layout is whole: every part the column and its rows look for is there.
        for (const char* fault : {"[ObjectTemplate]", "the default is kept", "': no "})
            EXPECT_FALSE(logs->Contains(fault)) << templateName << ": " << logs->Text();
        return column;
    }
    IngmeRewardLeft* Left() { return Column<IngmeRewardLeft>("UIB_RewardLeft"); }
    IngameRewardRight* Right() { return Column<IngameRewardRight>("UIB_RewardRight"); }

    // The used rows in the layout's order, as they read after the reveal.
    static std::vector<Row> UsedRows(IngameRewardWidget& column)
    {
        std::vector<Row> rows;
        // Passing true takes in inactive objects too, so a claimed row is listed whether or not
        // its object is switched on. IsDirty is what tells a row in use from a spare one of the
        // layout.
        for (IngameRewardEntry* entry : column.Owner()->GetComponentsInChildren<IngameRewardEntry>(true))
            if (entry->IsDirty())
                rows.push_back({entry->GetGroupNumber(), LabelText(entry->title), LabelText(entry->desc)});
        return rows;
    }
    static std::vector<IngameRewardEntry*> Entries(IngameRewardWidget& column)
    {
        return column.Owner()->GetComponentsInChildren<IngameRewardEntry>(true);
    }
    // Looks a row up by group and title together, because titles repeat: "기본" stands in the gold,
    // the gorrin point and the gem group. Unused rows are passed over, so text in a spare row
    // cannot match.
    static IngameRewardEntry* Find(IngameRewardWidget& column, int group, const std::string& title)
    {
        for (IngameRewardEntry* entry : Entries(column))
            if (entry->IsDirty() && entry->GetGroupNumber() == group && LabelText(entry->title) == title)
                return entry;
        // Records a failure without ending the test, and the caller gets null. ASSERT_NE at the
        // call site then stops before the pointer is used.
        ADD_FAILURE() << "no used row \"" << title << "\" in group " << group;
        return nullptr;
    }

    // Both passes of the column, awaited from another component, run to their end.
    void Reveal(IngameRewardWidget& column)
    {
        // The order matters: Show reveals the rows, and ShowBoster completes what the first pass
        // holds back, such as a boosted total or the boosted share of the gauge. A failed ASSERT
        // returns from this helper only, so the caller carries on with its own checks.
        engine::Routine first = host->StartRoutine(column.Show());
        // Three simulated seconds are an upper bound for one pass, not its exact length. The
        // IsDone check after it shows that the pass really ended within them.
        RunFor(3.0);
        ASSERT_TRUE(first.IsDone());
        engine::Routine second = host->StartRoutine(column.ShowBoster());
        RunFor(3.0);
        ASSERT_TRUE(second.IsDone());
    }

    // A member, so the fake services are in place before SetUp runs and outlive TearDown. Random
    // draws in the tests come from here until a test replaces the source.
    engine::ScopedFakeServices services;
    engine::SceneObject* screenObject = nullptr;
    Ingame_Result* screen = nullptr;
    RoutineHost* host = nullptr;
};

// ---- The rows of each column ----

TEST_F(IngameRewardTest, TheLeftColumnFillsTheRowsOfItsResult)
{
    struct Case
    {
        const char* name;
        PlayMode mode;
        // Handed to Init as its first argument. When true, the left column shows the goal row in
        // place of the participant and kill counts.
        bool scenario;
        M::League account;
        M::BattleResult result;
        std::vector<Row> rows;
        std::string pointIcon;
    };
    M::BattleResult boosted;
    // The rank points already contain the boost. The title row reads 130 - 30 = 100 and the "+"
    // row reads 30.
    boosted.gainedRankPoint = 130;
    boosted.boostBonusRankPoint = 30;
    boosted.playerCount = 20;
    boosted.playerKillCount = 3;
    boosted.monsterKillCount = 12;
    // Set for all cases that build on this result, but only the two team matches expect an assist
    // row. The others show that the count alone does not bring the row up.
    boosted.assistKillCount = 4;
    // The gauge adds the gain to the starting value: 100 + 50 = 150, and 150 of 400 is 37.5%. This
    // gives the text in gauge below.
    boosted.beforeExp = 100;
    boosted.gainedExp = 50;
    boosted.maxExp = 400;
    M::BattleResult mini = boosted;
    // Without a boost there is no "+" row at all, and the title shows the full 130. This differs
    // from the right column, where a booster of zero still gets a row.
    mini.boostBonusRankPoint = 0;
    mini.isInMiniLeague = true;
    mini.miniLeaguePoint = 1500;
    M::BattleResult tournament = mini;
    // The title row takes this number in a tournament instead of the rank points, so 130 appears
    // nowhere in that case.
    tournament.tournamentBonusTP = 2400;
    tournament.afterLeague = M::League::LION1;
    const std::string gauge = "150 (37.5%)";
    // The account's league picks the unit: HORSE, RABBIT and MOUSE accounts read "XP :" with the
    // experience icon, and WOLF accounts read "RP :" with the league icon. The tournament mode
    // overrides both with "TP :".
    const std::vector<Case> cases{
        {"herbivore account, boosted points",
         PlayMode::NORMAL,
         false,
         M::League::HORSE3,
         boosted,
         {{0, "XP :", "100"},
          {0, "+", "30"},
          {1, "참가자 수", "20"},
          {1, "플레이어 킬", "3"},
          {1, "야생동물 킬", "12"},
          {1, "적응도", gauge}},
         "Common_Exp"},
        {"carnivore account in a mini league",
         PlayMode::RANK,
         false,
         M::League::WOLF2,
         mini,
         {{0, "RP :", "130"},
          {1, "참가자 수", "20"},
          {1, "플레이어 킬", "3"},
          {1, "야생동물 킬", "12"},
          {1, "실험포인트", "1,500"},
          {1, "적응도", gauge}},
         "Common_League"},
        {"team match counts the assists",
         PlayMode::TEAM,
         false,
         M::League::RABBIT1,
         boosted,
         {{0, "XP :", "100"},
          {0, "+", "30"},
          {1, "참가자 수", "20"},
          {1, "플레이어 킬", "3"},
          {1, "야생동물 킬", "12"},
          {1, "도움", "4"},
          {1, "적응도", gauge}},
         "Common_Exp"},
        // Every number row of the layout's group 1 in use at once.
        {"team match in a mini league",
         PlayMode::TEAM,
         false,
         M::League::WOLF2,
         mini,
         {{0, "RP :", "130"},
          {1, "참가자 수", "20"},
          {1, "플레이어 킬", "3"},
          {1, "야생동물 킬", "12"},
          {1, "도움", "4"},
          {1, "실험포인트", "1,500"},
          {1, "적응도", gauge}},
         "Common_League"},
        {"tournament shows its points",
         PlayMode::TOURNURMENT,
         false,
         M::League::LION2,
         tournament,
         {{0, "TP :", "2,400"},
          {1, "참가자 수", "20"},
          {1, "플레이어 킬", "3"},
          {1, "야생동물 킬", "12"},
          {1, "실험포인트", "1,500"},
          {1, "적응도", gauge}},
         "Tp_Icon"},
        {"scripted play shows the goal",
         PlayMode::TUTORIAL,
         true,
         M::League::MOUSE5,
         boosted,
         {{0, "XP :", "100"}, {0, "+", "30"}, {1, "달성 목표", "없음"}, {1, "적응도", gauge}},
         "Common_Exp"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartMatch(c.mode);
        Account(c.account);
        IngmeRewardLeft* left = Left();
        ASSERT_NE(left, nullptr);
        // Match root and account have to be set before this call, because the column takes the
        // mode and the league from them while it fills its rows.
        left->Init(c.scenario, true, c.result);
        Reveal(*left);
        // The whole list is compared, so this also fails when a row is used that the case does not
        // expect.
        EXPECT_EQ(UsedRows(*left), c.rows);
        ASSERT_TRUE(left->iconPoint);
        EXPECT_EQ(left->iconPoint->SpriteName(), c.pointIcon);
        // This text is logged when a claim finds no free row. Its absence shows that the layout
        // has room for the case, which matters most for the team match in a mini league.
        EXPECT_FALSE(logs->Contains("entry is null")) << logs->Text();
        // Column and match root both go at the end of a case, so the next one starts from a fresh
        // layout and its own mode.
        engine::DestroyImmediate(left->Owner());
        Ingame::inst.reset();
    }
}

TEST_F(IngameRewardTest, TheTournamentShowsItsLeagueWithoutAMarkAndTheOthersTheAccountsLeague)
{
    M::BattleResult result;
    // The two leagues differ on purpose. The tournament has to show LION1, the league after the
    // match, while a normal match stays on FOX1.
    result.beforeLeague = M::League::FOX1;
    result.afterLeague = M::League::LION1;
    StartMatch(PlayMode::TOURNURMENT);
    Account(M::League::FOX1);
    IngmeRewardLeft* left = Left();
    ASSERT_NE(left, nullptr);
    left->Init(false, true, result);
    EXPECT_EQ(left->iconLeague->SpriteName(), M::LeagueExtension::GetIconName(M::League::LION1));
    EXPECT_FALSE(left->iconLeagueLevel->Owner()->ActiveSelf());

    // The same column is filled again under another mode. The second Init has to switch the level
    // mark back on, which the tournament had hidden.
    Ingame::inst.reset();
    StartMatch(PlayMode::NORMAL);
    left->Init(false, true, result);
    EXPECT_EQ(left->iconLeague->SpriteName(), M::LeagueExtension::GetIconName(M::League::FOX1));
    EXPECT_TRUE(left->iconLeagueLevel->Owner()->ActiveSelf());
    // The sprite name ends in the level within the league, 01 for FOX1.
    EXPECT_EQ(left->iconLeagueLevel->SpriteName(), "Common_Main_Leage_Loading_Result_Icon_number_01");
}

TEST_F(IngameRewardTest, TheRightColumnFillsItsGroupsOfTheResult)
{
    struct Case
    {
        const char* name;
        PlayMode mode;
        bool scenario;
        M::BattleResult result;
        std::vector<Row> rows;
        bool gems;
    };
    // The base row is the total less the parts that have rows of their own. Gold gives 1500 - 200
    // = 1300, and the gorrin points give 40 - 10 = 30.
    M::BattleResult plain;
    plain.gainedGold = 1500;
    plain.leagueBonusGold = 200;
    plain.gorrinpoint = 40;
    plain.diaryBonusGorrinpoint = 10;
    M::BattleResult full = plain;
    // With each gold bonus set, the base is 2900 - 300 - 400 - 500 - 100 - 200 = 1400. The gorrin
    // points work alike: 90 - 20 - 5 - 10 = 55.
    full.gainedGold = 2900;
    full.normalBattleBonusGold = 300;
    full.bonusEventGold = 400;
    full.boostBonusGold = 500;
    full.avatarBonusGold = 100;
    full.gorrinpoint = 90;
    full.bonusEventGorrinpoint = 20;
    full.avatarBonusGorrinpoint = 5;
    full.enableExpertResearchSupport = true;
    full.expertResearchSupport = 7;
    full.avatarBonusGem = 2;
    M::BattleResult tournament = plain;
    // One source of gems is enough to switch the gem group on. The title and the row below it both
    // read 3.
    tournament.tournamentKillBonusGem = 3;
    // A scripted match expects only a title and a base row in each group. Its gold title is
    // spelled "금화수당" without the space of the other modes, so lookups by title have to use the
    // matching form.
    M::BattleResult scripted;
    scripted.gainedGold = 60;
    scripted.gorrinpoint = 8;
    scripted.gainedGem = 5;
    const std::vector<Case> cases{
        // Zero bonuses still show; the upper-match and event rows only with a value.
        {"normal, no upper-match or event bonus",
         PlayMode::NORMAL,
         false,
         plain,
         {{0, "금화 수당", "1,500"},
          {0, "기본", "1,300"},
          {0, "부스터", "0"},
          {0, "Game_Result_Avatar_Booster", "0"},
          {0, "리그 보너스", "200"},
          {1, "고린포인트", "40"},
          {1, "기본", "30"},
          {1, "실험일지 보상", "10"},
          {1, "부스터", "0"},
          {1, "Game_Result_Avatar_Booster", "0"}},
         false},
        {"normal with every bonus and the research support",
         PlayMode::RANK,
         false,
         full,
         {{0, "금화 수당", "2,900"},
          {0, "기본", "1,400"},
          {0, "상위대전 보너스", "300"},
          {0, "부스터", "500"},
          {0, "Game_Result_Avatar_Booster", "100"},
          {0, "리그 보너스", "200"},
          {0, "이벤트 보상", "400"},
          {1, "고린포인트", "90"},
          {1, "기본", "55"},
          {1, "실험일지 보상", "10"},
          {1, "부스터", "0"},
          {1, "Game_Result_Avatar_Booster", "5"},
          {1, "이벤트 보상", "20"},
          {2, "보석", "7"},
          {2, "심화연구지원 보상", "7"},
          {2, "Game_Result_Avatar_Booster", "2"}},
         true},
        {"tournament gems",
         PlayMode::TOURNURMENT,
         false,
         tournament,
         {{0, "금화 수당", "1,500"},
          {0, "기본", "1,300"},
          {0, "부스터", "0"},
          {0, "Game_Result_Avatar_Booster", "0"},
          {0, "리그 보너스", "200"},
          {1, "고린포인트", "40"},
          {1, "기본", "30"},
          {1, "실험일지 보상", "10"},
          {1, "부스터", "0"},
          {1, "Game_Result_Avatar_Booster", "0"},
          {2, "보석", "3"},
          {2, "TOURNAMENT_GAME_RESULT_GEM", "3"}},
         true},
        {"scripted play",
         PlayMode::TUTORIAL,
         true,
         scripted,
         {{0, "금화수당", "60"},
          {0, "기본", "60"},
          {1, "고린포인트", "8"},
          {1, "기본", "8"},
          {2, "보석", "5"},
          {2, "기본", "5"}},
         true},
    };
    // No account is set here, in contrast to the left column's cases: the expected rows depend on
    // the mode, the scenario flag and the result alone.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartMatch(c.mode);
        IngameRewardRight* right = Right();
        ASSERT_NE(right, nullptr);
        right->Init(c.scenario, true, c.result);
        Reveal(*right);
        EXPECT_EQ(UsedRows(*right), c.rows);
        ASSERT_TRUE(right->rewardGemGroup);
        // The group object follows the gem rows: it is on in the three cases that expect rows in
        // group 2 and off in the plain match.
        EXPECT_EQ(right->rewardGemGroup->ActiveSelf(), c.gems);
        EXPECT_FALSE(logs->Contains("entry is null")) << logs->Text();
        engine::DestroyImmediate(right->Owner());
        Ingame::inst.reset();
    }
}

TEST_F(IngameRewardTest, TheGoldTitlesBoosterAndBonusPartsPickItsMark)
{
    struct Case
    {
        int32_t booster;
        int32_t bonus;
        // The type follows from which parts are above zero. Booster and event gold together have a
        // value of their own, with its own sprite, instead of one part winning over the other.
        BoosterIconType type;
        const char* mark;
    };
    const std::vector<Case> cases{
        {0, 0, BoosterIconType::NONE, ""},
        {50, 0, BoosterIconType::BOOSTER, "Common_Icon_Booster"},
        {0, 40, BoosterIconType::BONUS, "Common_Icon_Event"},
        {50, 40, BoosterIconType::BOOSTER_BONUS, "Common_Icon_BnE"},
    };
    // The mode is the same for all cases, so one match root serves the whole loop and only the
    // column is rebuilt.
    StartMatch(PlayMode::NORMAL);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.booster) + ", " + std::to_string(c.bonus));
        M::BattleResult result;
        // The total includes both parts, so the base stays at 1000 in each case. With 50 and 40
        // the title has to reach "1,090".
        result.gainedGold = 1000 + c.booster + c.bonus;
        result.boostBonusGold = c.booster;
        result.bonusEventGold = c.bonus;
        IngameRewardRight* right = Right();
        ASSERT_NE(right, nullptr);
        right->Init(false, true, result);
        IngameRewardEntry* title = Find(*right, 0, "금화 수당");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetBoosterIconType(), c.type);
        ASSERT_TRUE(title->upIcon);

        // A boosted total waits for the booster pass, where its mark pops in.
        host->StartRoutine(right->Show());
        RunFor(3.0);
        const bool boosted = c.type != BoosterIconType::NONE;
        // After the first pass a boosted title is still empty, while an unboosted one already
        // shows its total. The mark is off in both cases at this point.
        EXPECT_EQ(LabelText(title->desc), boosted ? "" : StringUtil::GetNumberToDigit(result.gainedGold));
        EXPECT_FALSE(title->upIcon->Owner()->ActiveSelf());
        host->StartRoutine(right->ShowBoster());
        RunFor(3.0);
        // Once the booster pass is over, both kinds of title read the same full total. For an
        // unboosted title the second pass changes nothing.
        EXPECT_EQ(LabelText(title->desc), StringUtil::GetNumberToDigit(result.gainedGold));
        EXPECT_EQ(title->upIcon->Owner()->ActiveSelf(), boosted);
        // The NONE case has no sprite to compare; for it the check above that the mark stays
        // inactive is the whole expectation.
        if (boosted)
        {
            EXPECT_EQ(title->upIcon->SpriteName(), c.mark);
            EXPECT_FLOAT_EQ(title->upIcon->Owner()->LocalScale().x, 1.0f) << "the punch springs back";
        }
        engine::DestroyImmediate(right->Owner());
    }
}

// ---- The number roll and the gauge ----

TEST_F(IngameRewardTest, ARollShowsOnlyNumbersOfItsRangeAndEndsExactlyOnTheReward)
{
    struct Case
    {
        int32_t reward;
        // The lowest number a roll may show. 1234 has four digits, so 10 x 3 = 30, and 1000000 has
        // seven, so 10 x 6 = 60. A one-digit reward starts at 0.
        int32_t low;
        // The highest number of the same digit count: 9999 for 1234 and 9 for a single digit, zero
        // included.
        int32_t high;
        const char* final;
    };
    // The range starts at 10 x (digits - 1): 30 for a four-digit reward, not 1000.
    const std::vector<Case> cases{
        {1234, 30, 9999, "1,234"},
        {7, 0, 9, "7"},
        {0, 0, 9, "0"},
        {10, 10, 99, "10"},
        {1000000, 60, 9999999, "1,000,000"},
    };
    auto row = Resources().LoadPrefab("UIB_RewardRow", QeE_PRELOAD_TYPE::None);
    ASSERT_NE(row, nullptr);
    // Each reward twice: on the seeded source, then on a source that always draws the range's
    // bottom, which pins the lower bound itself.
    const auto seeded = engine::Services::Random();
    std::vector<std::pair<bool, Case>> runs;
    // The seeded runs come first and the runs on the fixed source last, so the loop below changes
    // over between the two kinds only once.
    for (const bool bottom : {false, true})
        for (const Case& c : cases)
            runs.emplace_back(bottom, c);
    for (const auto& [bottom, c] : runs)
    {
        SCOPED_TRACE(std::to_string(c.reward) + (bottom ? ", bottom of the range" : ", seeded"));
        engine::Services::SetRandom(bottom ? std::make_shared<BottomRandom>() : seeded);
        IngameRewardEntry* entry = row->Instantiate(nullptr)->GetComponent<IngameRewardEntry>();
        ASSERT_NE(entry, nullptr);
        entry->InitCount("Gold", c.reward, {}, 0, 0, 0);
        engine::Routine roll = entry->StartRoutine(entry->RewardNumberEffect(entry->desc, c.reward, 0.2f));
        // Read right after StartRoutine, before any frame. The value already has to be a number,
        // since std::stoi further down would throw on an empty label.
        std::vector<std::string> shown{LabelText(entry->desc)};
        // The frame limit keeps a roll that does not end from hanging the test; the ASSERT after
        // the loop then reports it.
        for (int frame = 0; frame < 60 && !roll.IsDone(); ++frame)
        {
            Step();
            // Only changes are kept, so a number that stands for several frames counts once. On
            // the fixed source the list shrinks to the bottom value and the final text.
            if (shown.back() != LabelText(entry->desc))
                shown.push_back(LabelText(entry->desc));
        }
        ASSERT_TRUE(roll.IsDone());
        EXPECT_EQ(shown.back(), c.final);
        // Left out for the fixed source, because there the list can hold a single entry. Rewards 0
        // and 10 equal their own lower bound, so "0" and "10" do not change when the roll settles.
        if (!bottom)
        {
            ASSERT_GE(shown.size(), 2u) << "the number rolls before it settles";
        }
        // The last entry is excluded because it is the settled reward, which has digit grouping.
        // The entries before it are rolled numbers without a comma.
        for (size_t i = 0; i + 1 < shown.size(); ++i)
        {
            const int value = std::stoi(shown[i]);
            EXPECT_EQ(shown[i], std::to_string(value)) << "plain digits while rolling";
            EXPECT_GE(value, c.low);
            EXPECT_LE(value, c.high);
            if (bottom)
            {
                EXPECT_EQ(value, c.low);
            }
        }
        engine::DestroyImmediate(entry->Owner());
    }
}

TEST_F(IngameRewardTest, ARollLastsItsDurationInFixedSteps)
{
    auto row = Resources().LoadPrefab("UIB_RewardRow", QeE_PRELOAD_TYPE::None);
    ASSERT_NE(row, nullptr);
    IngameRewardEntry* entry = row->Instantiate(nullptr)->GetComponent<IngameRewardEntry>();
    entry->InitCount("Gold", 5000, {}, 0, 0, 0);
    engine::Routine roll = entry->StartRoutine(entry->RewardNumberEffect(entry->desc, 5000, 0.2f));
    // 0.15 s is short of the 0.2 s duration, and the second stretch brings the total to 0.30 s.
    // The end of the roll has to fall between the two checks.
    RunFor(0.15, 0.01);
    EXPECT_FALSE(roll.IsDone());
    // Holds whatever number is drawn: a rolled 5000 would read "5000", and only the settled reward
    // has the comma.
    EXPECT_NE(LabelText(entry->desc), "5,000");
    RunFor(0.15, 0.01);
    EXPECT_TRUE(roll.IsDone());
    EXPECT_EQ(LabelText(entry->desc), "5,000");
}

TEST_F(IngameRewardTest, TheGaugeFillsWithoutTheBoostFirstAndWithItInTheBoosterPass)
{
    struct Case
    {
        const char* name;
        int32_t before;
        int32_t gained;
        int32_t max;
        int32_t boost;
        // The share after Show leaves the boost out: (100 + 60 - 20) / 400 = 0.35. ShowBoster then
        // fills up to (100 + 60) / 400 = 0.4.
        float firstFill;
        float finalFill;
        // The label reads the boosted total from the first fill on, with that fill's share.
        const char* firstLabel;
        const char* label;
    };
    const std::vector<Case> cases{
        {"boosted", 100, 60, 400, 20, 0.35f, 0.4f, "160 (35.0%)", "160 (40.0%)"},
        {"unboosted", 100, 60, 400, 0, 0.4f, 0.4f, "160 (40.0%)", "160 (40.0%)"},
        // No span: the gauge is empty and reads 0.0%, never a division by zero.
        {"no span", 100, 60, 0, 0, 0.0f, 0.0f, "160 (0.0%)", "160 (0.0%)"},
    };
    StartMatch(PlayMode::NORMAL);
    Account(M::League::MOUSE3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        M::BattleResult result;
        result.beforeExp = c.before;
        result.gainedExp = c.gained;
        result.maxExp = c.max;
        result.boostExp = c.boost;
        IngmeRewardLeft* left = Left();
        ASSERT_NE(left, nullptr);
        left->Init(false, true, result);
        IngameRewardEntry* gauge = Find(*left, 1, "적응도");
        ASSERT_NE(gauge, nullptr);
        ASSERT_TRUE(gauge->progressBar);
        // Before any pass the gauge stands at the value from before the match, 100 / 400 = 0.25.
        // The test guards its own division in the same way for a span of zero.
        EXPECT_FLOAT_EQ(gauge->progressBar->Value(), c.max > 0 ? static_cast<float>(c.before) / c.max : 0.0f);

        host->StartRoutine(left->Show());
        RunFor(3.0);
        EXPECT_NEAR(gauge->progressBar->Value(), c.firstFill, 1e-4);
        // Number and share are different things here: the text already says 160, the boosted
        // total, while the percentage still follows the first fill of 35.0%.
        EXPECT_EQ(LabelText(gauge->desc), c.firstLabel);
        host->StartRoutine(left->ShowBoster());
        RunFor(3.0);
        EXPECT_NEAR(gauge->progressBar->Value(), c.finalFill, 1e-4);
        EXPECT_EQ(LabelText(gauge->desc), c.label);
        // A division of zero by zero would show up as "nan" in the text, so this pins the case
        // without a span once more.
        EXPECT_EQ(LabelText(gauge->desc).find("nan"), std::string::npos);
        engine::DestroyImmediate(left->Owner());
    }
}

// ---- Claims ----

TEST_F(IngameRewardTest, AClaimWithoutAFreeRowIsLoggedAndSkipped)
{
    // A left column with room for two counts only.
    auto layout = engine::ObjectTemplateFromJson(
        "SmallLeft",
        {{"name", "SmallLeft"},
         {"components", {{{"type", "IngmeRewardLeft"}}}},
         {"children",
          {{{"name", "Label_Mode"}, {"components", {{{"type", "UILabel"}}}}},
           {{"name", "Rows"},
            {"components", {{{"type", "UITable"}, {"columns", 1}}}},
            {"children",
             {{{"name", "A"},
               {"include", "UIB_RewardRow"},
               {"overrides", {{{"path", ""}, {"type", "IngameRewardEntry"}, {"groupNumber", 1}}}}},
              {{"name", "B"},
               {"include", "UIB_RewardRow"},
               {"overrides", {{{"path", ""}, {"type", "IngameRewardEntry"}, {"groupNumber", 1}}}}}}}}}}});
    // The team mode asks for the most counts: participants, player kills, monster kills and
    // assists. With two rows in group 1, the first two requests get them and the later ones find
    // none.
    StartMatch(PlayMode::TEAM);
    Account(M::League::MOUSE1);
    M::BattleResult result;
    result.playerCount = 30;
    result.playerKillCount = 2;
    result.monsterKillCount = 9;
    result.assistKillCount = 1;
    // The layout has no icons and no gauge row, and Init still has to get through it.
    auto* left = layout->Instantiate(nullptr)->GetComponent<IngmeRewardLeft>();
    ASSERT_NE(left, nullptr);
    left->Init(false, true, result);
    // Skip puts the final values up at once, so the rows can be read without running the passes.
    left->Skip();
    // Rows go to the claims in the order in which the column makes them. Participants and player
    // kills are served, and the later claims leave these two rows untouched.
    EXPECT_EQ(UsedRows(*left), (std::vector<Row>{{1, "참가자 수", "30"}, {1, "플레이어 킬", "2"}}));
    EXPECT_TRUE(logs->Contains("[IngameRewardWidget.GetEmptyRewardEntry] entry is null")) << logs->Text();

    // A column without rows says so and fills nothing.
    auto bare = engine::ObjectTemplateFromJson(
        "Bare", {{"name", "Bare"}, {"components", {{{"type", "IngameRewardRight"}}}}});
    auto* right = bare->Instantiate(nullptr)->GetComponent<IngameRewardRight>();
    // This column has no entry below it at all. That is a different path from a group that is
    // full, and it logs its own text.
    right->Init(false, true, result);
    EXPECT_TRUE(logs->Contains("this.rewards is null"));
    // With nothing to reveal, the pass has to end by the next step. Whoever awaits it would
    // otherwise be stuck on an empty column.
    engine::Routine reveal = host->StartRoutine(right->Show());
    Step();
    EXPECT_TRUE(reveal.IsDone());
}

TEST_F(IngameRewardTest, AGaugeRowIsNeverClaimedForANumber)
{
    // Here the gauge comes first in its group.
    auto layout = engine::ObjectTemplateFromJson(
        "GaugeFirst",
        {{"name", "GaugeFirst"},
         {"components", {{{"type", "IngameRewardRight"}}}},
         {"children",
          {{{"name", "G"},
            {"include", "UIB_RewardGageRow"},
            {"overrides", {{{"path", ""}, {"type", "IngameRewardEntry"}, {"groupNumber", 0}}}}},
           {{"name", "N"},
            {"include", "UIB_RewardRow"},
            {"overrides", {{{"path", ""}, {"type", "IngameRewardEntry"}, {"groupNumber", 0}}}}}}}});
    auto* column = layout->Instantiate(nullptr)->GetComponent<IngameRewardRight>();
    ASSERT_NE(column, nullptr);
    // Asks for a number row directly, without Init. The gauge row G is free and comes first in the
    // group, so only a check of the entry type leads to N.
    IngameRewardEntry* number = column->GetEmptyRewardEntry(RewardEntryType::Count, 0);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->Owner()->Name(), "N");
    // G is still available after the claim before it, which shows that the number request did not
    // use it up on the way.
    IngameRewardEntry* gauge = column->GetEmptyRewardEntry(RewardEntryType::Gage, 0);
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->Owner()->Name(), "G");
    // The title lookup gives null and logs under its own name, so callers have to expect a group
    // without a title entry.
    EXPECT_EQ(column->GetGroupTitleEntry(RewardEntryType::Count, 0), nullptr);
    EXPECT_TRUE(logs->Contains("[IngameRewardWidget.GetGroupTitleEntry] entry is null"));
}

// ---- The reveal ----

TEST_F(IngameRewardTest, RowsRevealInAnimationOrder)
{
    StartMatch(PlayMode::NORMAL);
    M::BattleResult result;
    // No booster or event value is set, so no total is held back for the booster pass and Show
    // alone has to reveal all rows.
    result.gainedGold = 2000;
    result.normalBattleBonusGold = 100;
    result.leagueBonusGold = 100;
    result.gorrinpoint = 50;
    result.diaryBonusGorrinpoint = 5;
    IngameRewardRight* right = Right();
    ASSERT_NE(right, nullptr);
    right->Init(false, true, result);

    // When each used row first shows anything, by its animation order.
    std::vector<IngameRewardEntry*> pending;
    for (IngameRewardEntry* entry : Entries(*right))
        if (entry->IsDirty())
            pending.push_back(entry);
    std::vector<int32_t> orders;
    engine::Routine reveal = host->StartRoutine(right->Show());
    // The labels are read before each step, so rows that show something as soon as the routine
    // starts are noted in the first round. The limit of 300 frames ends the loop if a row stays
    // empty.
    for (int frame = 0; frame < 300 && !pending.empty(); ++frame)
    {
        for (auto it = pending.begin(); it != pending.end();)
        {
            if (!LabelText((*it)->desc).empty())
            {
                // Rows that appear in the same frame are noted in layout order. Equal animation
                // orders are fine for the sorted check; a smaller one after a larger one is not.
                orders.push_back((*it)->GetAniOrder());
                it = pending.erase(it);
            }
            else
                ++it;
        }
        Step();
    }
    EXPECT_TRUE(pending.empty());
    // Gold uses six rows: title, base, upper match, booster, avatar and league. The gorrin points
    // use five: title, base, diary, booster and avatar. No event row is used, which makes 11.
    ASSERT_EQ(orders.size(), 11u);
    EXPECT_TRUE(std::is_sorted(orders.begin(), orders.end())) << ::testing::PrintToString(orders);
    RunFor(2.0);
    EXPECT_TRUE(reveal.IsDone());
}

TEST_F(IngameRewardTest, ASkipMidRevealShowsEveryFinalValueAndEndsTheAwaitedPass)
{
    StartMatch(PlayMode::TUTORIAL);
    Account(M::League::MOUSE2);
    M::BattleResult result;
    result.gainedRankPoint = 45;
    result.boostBonusRankPoint = 15;
    result.beforeExp = 50;
    result.gainedExp = 50;
    // The skip has to land on the boosted share: (50 + 50) / 200 = 50.0%. Stopping at the end of
    // the first pass would leave (50 + 50 - 10) / 200 = 45%.
    result.boostExp = 10;
    result.maxExp = 200;
    result.gainedGold = 12345;
    result.boostBonusGold = 345;
    result.gorrinpoint = 70;
    result.gainedGem = 4;
    IngmeRewardLeft* left = Left();
    IngameRewardRight* right = Right();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    left->Init(true, true, result);
    right->Init(true, true, result);

    engine::Routine leftPass = host->StartRoutine(left->Show());
    // Long enough for the left pass to be under way and too short for it to end, as the ASSERT
    // below confirms. The right column has not started at all, so the two skips cover both
    // situations.
    RunFor(0.15);
    ASSERT_FALSE(leftPass.IsDone());
    left->Skip();
    right->Skip();
    // One step lets the awaiting routine notice the skip. Skip has to end the pass itself, or the
    // result screen would wait on it further.
    Step();
    EXPECT_TRUE(leftPass.IsDone()) << "whoever awaits the pass goes on";

    EXPECT_EQ(UsedRows(*left),
              (std::vector<Row>{{0, "XP :", "30"}, {0, "+", "15"}, {1, "달성 목표", "없음"}, {1, "적응도", "100 (50.0%)"}}));
    EXPECT_NEAR(Find(*left, 1, "적응도")->progressBar->Value(), 0.5f, 1e-4);
    // The right column was skipped before its Show, yet it has its final values: 12345 - 345 =
    // 12,000 for the base and the full total in the title.
    EXPECT_EQ(UsedRows(*right), (std::vector<Row>{{0, "금화수당", "12,345"},
                                                  {0, "기본", "12,000"},
                                                  {1, "고린포인트", "70"},
                                                  {1, "기본", "70"},
                                                  {2, "보석", "4"},
                                                  {2, "기본", "4"}}));
    IngameRewardEntry* gold = Find(*right, 0, "금화수당");
    ASSERT_NE(gold, nullptr);
    EXPECT_TRUE(gold->upIcon->Owner()->ActiveSelf());
    EXPECT_EQ(gold->upIcon->SpriteName(), "Common_Icon_Booster");
    // A scale of 1 shows that the skip leaves the mark at its resting size, not somewhere within
    // its punch.
    EXPECT_FLOAT_EQ(gold->upIcon->Owner()->LocalScale().x, 1.0f);

    // Nothing rolls on after the skip, and the passes the result screen had not reached yet
    // leave the final values as they are.
    RunFor(1.0);
    EXPECT_EQ(LabelText(gold->desc), "12,345");
    IngameRewardEntry* base = Find(*right, 0, "기본");
    ASSERT_NE(base, nullptr);
    // Both passes are started while the list is built, before the loop body runs, so they overlap.
    // Checking the labels at each of the 30 frames catches a number that rolls again and then
    // settles on the same value.
    for (engine::Routine pass : {host->StartRoutine(right->Show()), host->StartRoutine(right->ShowBoster())})
    {
        for (int frame = 0; frame < 30; ++frame)
        {
            Step();
            ASSERT_EQ(LabelText(gold->desc), "12,345");
            ASSERT_EQ(LabelText(base->desc), "12,000");
        }
        EXPECT_TRUE(pass.IsDone());
    }

    // The next result reveals again.
    right->Init(true, true, result);
    engine::Routine again = host->StartRoutine(right->Show());
    RunFor(3.0);
    EXPECT_TRUE(again.IsDone());
    EXPECT_EQ(LabelText(Find(*right, 0, "기본")->desc), "12,000");
}

// ---- The league step ----

TEST_F(IngameRewardTest, TheLeftColumnDecidesTheLeagueStep)
{
    struct Case
    {
        const char* name;
        PlayMode mode;
        M::League account;
        int32_t placementsPlayed;
        M::BattleResult result;
        Tier tier;
        bool rankUp;
        bool rankDown;
        bool promotionStart;
        bool promotionFail;
        // 150 in the cases that start a series comes from the league table: the account is in
        // FOX1, and the WOLF row holds NeedUpgradePoint 150. A failed series carries the points
        // gained in it instead, here 95.
        int32_t promotionPoint;
        // The icon shows the league from before the match: the case that goes from HORSE5 to
        // HORSE4 expects HORSE5, although the account is already in HORSE4. Both placement cases
        // expect NONE.
        M::League icon;
        // Goes with the icon: it is off in the two placement cases, which have no league to give a
        // level to, and on in the others.
        bool levelMark;
        bool pointArea;
        std::string modeLabel;
    };
    auto result = [](M::League before, M::League after) {
        M::BattleResult r;
        r.beforeLeague = before;
        r.afterLeague = after;
        return r;
    };
    // Builds a match within a promotion series. The league is the same before and after, so the
    // outcome has to come from the series record. That record is assigned first, because the
    // writes through the arrow need one to exist.
    auto series = [&](M::League league, int32_t playCount, bool success, int32_t total) {
        M::BattleResult r = result(league, league);
        r.upgradeLeagueInfo = M::UpgradeLeagueInfo{};
        r.upgradeLeagueInfo->playCount = playCount;
        r.upgradeLeagueInfo->isSuccessUpgrade = success;
        r.upgradeLeagueInfo->getTotalGainPoint = total;
        return r;
    };
    // Tenth placement match: the count of 10 is what makes it a rank-up. The mode label then has
    // no counter any more.
    M::BattleResult tenth = result(M::League::FOX5, M::League::FOX3);
    tenth.carnivBattleTenCount = 10;
    // A series can be announced by this flag alone or by a record with a play count of 0. Both
    // cases expect the same tier and the same 150 points.
    M::BattleResult starts = result(M::League::FOX1, M::League::FOX1);
    starts.startUpgradeLeague = true;
    const std::string rank = "랭크대전";
    const std::string promotion = "Promotion_System_01";
    const std::vector<Case> cases{
        {"third placement match", PlayMode::RANK, M::League::FOX5, 3, result(M::League::FOX5, M::League::FOX5),
         Tier::NORMAL, false, false, false, false, 0, M::League::NONE, false, true, rank + " (배치 3/10)"},
        {"tenth placement match", PlayMode::RANK, M::League::FOX5, 10, tenth, Tier::RANKUP, true, false, false,
         false, 0, M::League::NONE, false, true, rank},
        {"up a league", PlayMode::NORMAL, M::League::HORSE4, 10, result(M::League::HORSE5, M::League::HORSE4),
         Tier::RANKUP, false, false, false, false, 0, M::League::HORSE5, true, true, "일반대전"},
        {"into placement", PlayMode::NORMAL, M::League::ELEPHANT1, 0, result(M::League::ELEPHANT1, M::League::FOX2),
         Tier::ENTERASSIGN, false, false, false, false, 0, M::League::ELEPHANT1, true, false, "일반대전"},
        {"down a league", PlayMode::RANK, M::League::WOLF3, 10, result(M::League::WOLF3, M::League::WOLF4),
         Tier::RANKDOWN, false, true, false, false, 0, M::League::WOLF3, true, true, rank},
        {"same league", PlayMode::RANK, M::League::WOLF3, 10, result(M::League::WOLF3, M::League::WOLF3),
         Tier::NORMAL, false, false, false, false, 0, M::League::WOLF3, true, true, rank},
        {"series won", PlayMode::RANK, M::League::FOX1, 10, series(M::League::FOX1, 2, true, 80), Tier::RANKUP,
         true, false, false, false, 0, M::League::FOX1, true, true, promotion},
        {"series failed after its third match", PlayMode::RANK, M::League::FOX1, 10,
         series(M::League::FOX1, 3, false, 95), Tier::PROMOTIONFAIL, false, false, false, true, 95, M::League::FOX1,
         true, true, promotion},
        {"series under way", PlayMode::RANK, M::League::FOX1, 10, series(M::League::FOX1, 2, false, 60),
         Tier::NORMAL, false, false, false, false, 0, M::League::FOX1, true, true, promotion},
        {"series starts", PlayMode::RANK, M::League::FOX1, 10, starts, Tier::PROMOTIONSTART, false, false, true,
         false, 150, M::League::FOX1, true, true, rank},
        {"series record of no match", PlayMode::RANK, M::League::FOX1, 10, series(M::League::FOX1, 0, false, 0),
         Tier::PROMOTIONSTART, false, false, true, false, 150, M::League::FOX1, true, true, rank},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartMatch(c.mode);
        Account(c.account, c.placementsPlayed);
        // Wrong values are put on the screen beforehand. Ranks that do not change have to come
        // back as false, so a column that leaves these flags alone fails the case.
        screen->ResultTierState(Tier::PROMOTIONFAIL);
        screen->IsRankUp(true);
        screen->IsRankDown(true);
        screen->PromotionPoint(0);
        IngmeRewardLeft* left = Left();
        ASSERT_NE(left, nullptr);
        left->Init(false, true, c.result);
        EXPECT_EQ(screen->ResultTierState(), c.tier);
        EXPECT_EQ(screen->IsRankUp(), c.rankUp);
        EXPECT_EQ(screen->IsRankDown(), c.rankDown);
        // In the table this is true exactly for the tier PROMOTIONSTART, and the flag for a failed
        // series exactly for PROMOTIONFAIL. The tier and its flag must not drift apart.
        EXPECT_EQ(screen->IsPromotionStart(), c.promotionStart);
        EXPECT_EQ(screen->IsPromotionFail(), c.promotionFail);
        EXPECT_EQ(screen->PromotionPoint(), c.promotionPoint);
        EXPECT_EQ(left->iconLeague->SpriteName(), M::LeagueExtension::GetIconName(c.icon));
        EXPECT_EQ(left->iconLeagueLevel->Owner()->ActiveSelf(), c.levelMark);
        // The point area is hidden only when a normal match moves the account from ELEPHANT into
        // FOX, that is, into placement.
        EXPECT_EQ(left->goPoint->ActiveSelf(), c.pointArea);
        EXPECT_EQ(LabelText(left->gameMode), c.modeLabel);
        engine::DestroyImmediate(left->Owner());
        Ingame::inst.reset();
    }
}

TEST_F(IngameRewardTest, WithoutAMatchRootTheHeaderShowsItsPlaceholders)
{
    // StartMatch is left out on purpose, so the column finds an account but no match root. Init
    // has to log this and keep the default texts of the header.
    Account(M::League::MOUSE1);
    IngmeRewardLeft* left = Left();
    ASSERT_NE(left, nullptr);
    left->Init(false, true, M::BattleResult{});
    EXPECT_EQ(LabelText(left->gameMode), "Game Mode");
    EXPECT_EQ(LabelText(left->nickName), "nickName");
    EXPECT_TRUE(logs->Contains("[IngameRewardLeft] ingame.inst is null"));
}

// ---- Stacking ----

TEST_F(IngameRewardTest, UsedRowsOfAGroupStackDownInStepsOf26)
{
    StartMatch(PlayMode::NORMAL);
    M::BattleResult result;
    result.gainedGold = 900;
    result.bonusEventGold = 100;
    result.gorrinpoint = 20;
    IngameRewardRight* right = Right();
    ASSERT_NE(right, nullptr);
    // The second round fills the column without rebuilding it. If positions were added to the old
    // ones, or rows stayed claimed, the counts or offsets below would change.
    for (int fill = 0; fill < 2; ++fill)
    {
        SCOPED_TRACE(fill == 0 ? "first result" : "a second result on the same column");
        right->Init(false, true, result);
        for (int group : {0, 1})
        {
            SCOPED_TRACE(group);
            const std::vector<IngameRewardEntry*> rows = right->GetActiveRewardEntry(group);
            // The title is not part of this list. Gold has base, booster, avatar, league and
            // event, which is 5; the gorrin points have base, diary, booster and avatar, which is
            // 4.
            ASSERT_EQ(rows.size(), group == 0 ? 5u : 4u);
            // The first row lies at -34 and each further one 26 lower: -34, -60, -86, -112 and
            // -138 for the five gold rows. Unused rows of the layout leave no gap.
            for (size_t k = 0; k < rows.size(); ++k)
                EXPECT_FLOAT_EQ(rows[k]->Owner()->LocalPosition().y, -34.0f - 26.0f * static_cast<float>(k));
        }
        IngameRewardEntry* title = Find(*right, 0, "금화 수당");
        ASSERT_NE(title, nullptr);
        EXPECT_FLOAT_EQ(title->Owner()->LocalPosition().y, 0.0f) << "titles stay where the layout put them";
    }
}

} // namespace
