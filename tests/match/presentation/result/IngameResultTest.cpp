/*
 * Runs the match result screen through its states and checks what it shows, what it writes to the
 * account, which events and achievements it reports and where leaving leads. A test makes the
 * screens for a play mode, hands over a result or an outcome and, where the later steps matter,
 * opens and shows the screen, plays the rewards and steps on before reading labels, buttons,
 * popups and step counters. The order counts, because the league, the winning team or a status has
 * to be in place before the result arrives. Much of the state is global, such as the databases,
 * the popup control and the scenario list, so looping tests renew it for each case. Two derived
 * fixtures add a fake sign-in service and a test server for clearing scenarios.
 */
#include "ResultScreenFixture.h"

#include "data/tables/BattleDB.h"
#include "data/tables/CharacterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/SignInServices.h"
#include "engine/ui/Color.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/presentation/result/Ingame_Result_Players.h"
#include "match/presentation/result/QeUIB_Tournament_Win_Panel.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "match/state/TeamGameContext.h"
#include "support/ApiOnTestServer.h"
#include "support/BoxRecorder.h"
#include "support/Pump.h"
#include "support/TestServer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{

using namespace result_test;
using Tier = Ingame_Result::Result_TierState;
using nlohmann::json;

// The colour constants of the result screen are packed Rgba32 values while the widgets return
// engine::Color, so both sides are compared in the widget's form.
engine::Color Colour(engine::Rgba32 c)
{
    return engine::Color::FromRgba32(c);
}

class IngameResultTest : public ResultScreenFixture
{
protected:
    // Looked up again at each call, because looping tests call MakeScreens for every case and a
    // label kept from an earlier case would belong to the earlier screen.
    engine::ui::UILabel* Title() const { return Part("Title")->GetComponent<engine::ui::UILabel>(); }
    engine::ui::UISprite* Backlight() const { return Part("Title/Backlight")->GetComponent<engine::ui::UISprite>(); }

    // Gives rank and showRank the same number, so a test built on it does not depend on which of
    // the two is read. The other fields keep their defaults until a test fills them in.
    static M::BattleResult Record(int32_t rank)
    {
        M::BattleResult result;
        result.rank = rank;
        result.showRank = rank;
        return result;
    }
};

// ---- Titles ----

TEST_F(IngameResultTest, SoloTitlesTakeTheRankAndItsColours)
{
    struct Case
    {
        int32_t rank;
        std::string text;
        engine::Rgba32 colour;
        bool gradient;
        // An empty optional means the colour is not compared at all, which suits rank 7, where no
        // gradient is applied and the backlight is not shown.
        std::optional<engine::Rgba32> gradientBottom;
        bool backlight;
        std::optional<engine::Rgba32> backlightColour;
        bool winLine;
    };
    const std::vector<Case> cases{
        {1, LocalizationDB::Dynamic("승리"), Ingame_Result::success_color, true, Ingame_Result::success_gradient,
         true, Ingame_Result::success_backlight, true},
        {2, LocalizationDB::StringFormat("{0}위", 2), Ingame_Result::second_color, true,
         Ingame_Result::second_gradient, true, Ingame_Result::second_backlight, false},
        {3, LocalizationDB::StringFormat("{0}위", 3), Ingame_Result::third_color, true, Ingame_Result::third_gradient,
         true, Ingame_Result::third_backlight, false},
        // Below the medals: the plain colour without gradient, and the backlight left as it was.
        {7, LocalizationDB::StringFormat("{0}위", 7), Ingame_Result::default_color, false, std::nullopt, false,
         std::nullopt, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rank);
        // New screens for each rank keep the cases apart. Rank 7 does not touch the backlight, so
        // on a reused screen the one lit for rank 3 would still be on and the check for a hidden
        // backlight would fail.
        MakeScreens(PlayMode::NORMAL);
        screen->SetResult(Record(c.rank));
        engine::ui::UILabel* title = Title();
        EXPECT_EQ(title->Text(), c.text);
        EXPECT_EQ(title->GetColor(), Colour(c.colour));
        EXPECT_EQ(title->ApplyGradient(), c.gradient);
        if (c.gradientBottom)
        {
            EXPECT_EQ(title->GradientBottom(), Colour(*c.gradientBottom));
        }
        // Only first place takes the success line as its effect colour. Ranks 2, 3 and 7 expect
        // black, even though 2 and 3 have a gradient and a backlight of their own.
        EXPECT_EQ(title->EffectColor(),
                  c.rank == 1 ? Colour(Ingame_Result::success_line) : engine::Color::Black());
        EXPECT_EQ(Shown("Title/Backlight"), c.backlight);
        if (c.backlightColour)
        {
            EXPECT_EQ(Backlight()->GetColor(), Colour(*c.backlightColour));
        }
        EXPECT_EQ(Shown("Title/WinLine"), c.winLine);
        EXPECT_EQ(screen->p_isWin(), c.rank == 1);
    }
}

TEST_F(IngameResultTest, TeamTitlesFollowTheTeamOutcomeAndScriptedOnesTheSuccess)
{
    // winTeam counts only when the match has a team context, and success is read only in scripted
    // rows, so the tutorial rows carry 0 and the team rows carry false as fillers.
    struct Case
    {
        const char* name;
        PlayMode mode;
        int32_t winTeam; // -99: the match still plays
        bool scripted;
        bool success;
        std::string text;
        bool winStyle;
    };
    // The player is on team 1.
    const std::vector<Case> cases{
        {"team win", PlayMode::TEAM, 1, false, false, LocalizationDB::Dynamic("승리"), true},
        {"team loss", PlayMode::TEAM_PRIVATE, 2, false, false, LocalizationDB::Dynamic("패배"), false},
        {"team draw", PlayMode::TEAM, -1, false, false, LocalizationDB::Dynamic("무승부"), false},
        {"still playing", PlayMode::TEAM, -99, false, false, "RESULT", false},
        {"tutorial cleared", PlayMode::TUTORIAL, 0, true, true, "CLEAR", true},
        {"tutorial failed", PlayMode::TUTORIAL, 0, true, false, "FAIL", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeScreens(c.mode, 1);
        // The winner is set before SetResult, so the title can follow it: with the player on team
        // 1, a winner of 1 is a win, 2 a loss and -1 a draw. With -99 nothing is set and the title
        // stays at the neutral "RESULT".
        if (c.winTeam != -99)
            if (auto* team = dynamic_cast<TeamGameContext*>(&Ingame::inst->game()))
                team->SetWinTeamNumber(c.winTeam);
        // The unscripted rows all pass rank 4. The win title in the first row can therefore come
        // only from the team outcome, since a rank title gives "승리" to first place alone.
        if (c.scripted)
            screen->SetResultSenario(c.success, false, std::nullopt);
        else
            screen->SetResult(Record(4));
        EXPECT_EQ(Title()->Text(), c.text);
        EXPECT_EQ(Shown("Title/WinLine"), c.winStyle);
        // Outcomes other than a rank never take the rank colours.
        if (!c.winStyle)
        {
            EXPECT_FALSE(Title()->ApplyGradient());
        }
    }
}

// ---- Account and reports ----

TEST_F(IngameResultTest, AResultWritesTheAccountAndReportsTheGameAndTheLeague)
{
    MakeScreens(PlayMode::RANK);
    // The starting values differ from those in the result, so each check shows how its field is
    // written: the league is replaced, the points are added (100 + 30 = 130), and the researcher
    // experience is replaced by 77, not raised to 82.
    user->league = M::League::RABBIT1;
    user->leaguePoint = 100;
    user->researcherExp = 5;
    M::BattleResult result = Record(3);
    result.afterLeague = M::League::HORSE5;
    result.gainedRankPoint = 30;
    result.researcherExp = 77;
    result.cleardDiaries = std::vector<int32_t>{4, 9};
    screen->SetResult(result);

    EXPECT_EQ(user->league, M::League::HORSE5);
    EXPECT_EQ(user->leaguePoint, 130);
    EXPECT_EQ(user->researcherExp, 77);
    EXPECT_EQ(screen->p_clearedDiaries(), (std::vector<int32_t>{4, 9}));
    EXPECT_TRUE(Tracked("Complete1Game"));
    // The league event is named after the league reached, HORSE5, and not after RABBIT1, the
    // league the player comes from.
    EXPECT_TRUE(Tracked("LeagueUpHorse"));
    EXPECT_FALSE(Tracked("LeagueUpRabbit"));
    // Nothing is shown before the rewards have played.
    EXPECT_FALSE(ButtonsEnabled());
}

TEST_F(IngameResultTest, APlayerRemovedForNotActingKeepsThatStatusAndOnlyTheEndButton)
{
    MakeScreens(PlayMode::NORMAL);
    // The death notice comes before the fetched result.
    screen->p_ResultStatus(ResultStatus::NO_ACTION);
    // An ordinary rank arrives after the status was set and must not replace it, because the
    // status still decides which buttons appear once the rewards are over.
    screen->SetResult(Record(6));
    EXPECT_EQ(screen->p_ResultStatus(), ResultStatus::NO_ACTION);
    screen->open();
    screen->Show();
    PlayRewards();
    Step();
    ExpectOnlyTheEndButton();
}

TEST_F(IngameResultTest, APromotionFlagsNewMailOnlyFromTheHerbivoreLeagues)
{
    // A promotion can reach the screen in two ways, as a tier state or through IsRankUp, and both
    // have to follow the same rule. ELEPHANT1 and MOUSE3 raise the mail flag, while FOX5 does not
    // by either way.
    struct Case
    {
        M::League league;
        bool viaTier;
        bool mail;
    };
    const std::vector<Case> cases{{M::League::ELEPHANT1, true, true},
                                  {M::League::MOUSE3, false, true},
                                  {M::League::FOX5, true, false},
                                  {M::League::FOX5, false, false}};
    MakeScreens(PlayMode::RANK);
    for (const Case& c : cases)
    {
        user->league = c.league;
        // The same screens and account serve all rows, so the flag is lowered first. Left raised
        // by the MOUSE3 row, it would make the FOX5 rows fail.
        user->newPostArrived = false;
        if (c.viaTier)
            screen->ResultTierState(Tier::RANKUP);
        else
            screen->IsRankUp(true);
        EXPECT_EQ(user->newPostArrived, c.mail) << static_cast<int>(c.league) << " " << c.viaTier;
    }
    user->newPostArrived = false;
    screen->ResultTierState(Tier::RANKDOWN);
    screen->IsRankUp(false);
    EXPECT_FALSE(user->newPostArrived);
}

// Gives the player three weapons of different grades and a fake sign-in service that records what
// is reported, so tests can compare the exact ids and their order.
class AchievementTest : public IngameResultTest
{
protected:
    void SetUp() override
    {
        IngameResultTest::SetUp();
        auto battle = std::make_shared<BattleDB>();
        // The leading number of each row is what the last number of a weapon status below refers
        // to: BLADE has 1 and so grade SS, BOW has 2 and so A, GUN has 3 and so B_PLUS.
        battle->battleData.masteryRanks = {{1, QeE_WEAPON_TYPE::BLADE, VeteranGrade::SS, 9000.0f},
                                           {2, QeE_WEAPON_TYPE::BOW, VeteranGrade::A, 3000.0f},
                                           {3, QeE_WEAPON_TYPE::GUN, VeteranGrade::B_PLUS, 2000.0f}};
        GameDB::battle = battle;
        MakeScreens(PlayMode::NORMAL);
        M::FieldCharacter character;
        character.weaponVeteranGrades = std::vector<M::FamiliarityStatus>{
            {QeE_WEAPON_TYPE::BLADE, 0, 0, 1}, {QeE_WEAPON_TYPE::BOW, 0, 0, 2}, {QeE_WEAPON_TYPE::GUN, 0, 0, 3}};
        // Set after MakeScreens, so that the character belongs to the player of the match the
        // screen reports on.
        Ingame::inst->player().fieldCharacter = character;
    }
    // The ids reported, each as an increment by 1 followed by a progress of 100.
    std::vector<std::string> Reported() const
    {
        std::vector<std::string> ids;
        const auto& reports = signIn.GameServices().achievementReports;
        // The bound i + 1 keeps both halves of a pair in range, even for an empty list or an odd
        // count. A report without its partner is left out here and caught by the remainder check
        // after the loop.
        for (size_t i = 0; i + 1 < reports.size(); i += 2)
        {
            EXPECT_EQ(reports[i].kind, "Increment");
            EXPECT_EQ(reports[i].amount, 1.0);
            EXPECT_EQ(reports[i + 1].kind, "Progress");
            EXPECT_EQ(reports[i + 1].amount, 100.0);
            EXPECT_EQ(reports[i + 1].id, reports[i].id);
            ids.push_back(reports[i].id);
        }
        EXPECT_EQ(reports.size() % 2, 0u);
        return ids;
    }
    // Copies empty ids as well, although the screen does not report those. For a family with an
    // empty slot the expected list has to be written out by hand, as the test of configured ids
    // does.
    static std::vector<std::string> Family(const Ingame_Result::AchievementSettings::Family& family)
    {
        return {family.begin(), family.end()};
    }

    // As a member it is in place before SetUp runs and stays until the fixture is destroyed. It
    // starts signed out, so a test that expects reports has to set signedIn first.
    engine::ScopedFakeSignInServices signIn;
};

TEST_F(AchievementTest, ASignedInWinReportsFirstPlaceAndEachWeaponAboveBPlus)
{
    signIn.GameServices().signedIn = true;
    screen->SetResult(Record(1));
    const auto& settings = Ingame_Result::GetAchievementSettings();
    std::vector<std::string> expected = Family(settings.firstPlace);
    // BLADE at SS reports its A-tier family as well; the GUN at B_PLUS reports nothing.
    for (const auto& family : {settings.weaponA[0], settings.weaponSS[0], settings.weaponA[1]})
        for (const std::string& id : family)
            expected.push_back(id);
    EXPECT_EQ(Reported(), expected);

    // Emptied so that the next comparison sees only the reports of the hack and not those of the
    // win.
    signIn.GameServices().achievementReports.clear();
    screen->SuccessHacking();
    EXPECT_EQ(Reported(), Family(settings.hackingWin));
    EXPECT_EQ(screen->p_successHackingCount(), 1);
}

TEST_F(AchievementTest, NothingIsAskedWhileNobodyIsSignedIn)
{
    screen->SetResult(Record(1));
    screen->SuccessHacking();
    EXPECT_TRUE(signIn.GameServices().achievementReports.empty());
    // The count of hacks rises without a sign-in as well; only the reports depend on it.
    EXPECT_EQ(screen->p_successHackingCount(), 1);
}

TEST_F(AchievementTest, ConfiguredIdsReplaceTheDefaults)
{
    signIn.GameServices().signedIn = true;
    Ingame_Result::AchievementSettings settings = Ingame_Result::DefaultAchievementSettings();
    settings.hackingWin = {"hack.one", "hack.two", ""};
    Ingame_Result::ConfigureAchievements(settings);
    screen->SuccessHacking();
    // The settings are static and shared by all screens, so the defaults go back before anything
    // is checked. Otherwise later tests in the same process would report "hack.one" in place of
    // the default ids.
    Ingame_Result::ConfigureAchievements(Ingame_Result::DefaultAchievementSettings());
    // An id left empty is not reported.
    EXPECT_EQ(Reported(), (std::vector<std::string>{"hack.one", "hack.two"}));
}

// ---- The sequence after the rewards ----

TEST_F(IngameResultTest, ASkipRunsTheStepAfterTheRewardsOnce)
{
    MakeScreens(PlayMode::NORMAL);
    screen->SetResult(Record(5));
    screen->open();
    screen->Show();
    screen->OnClickSkip();
    // The second click must change nothing. The second of running time that follows gives a
    // repeated step the chance to show up in the counters, which have to stay at 1.
    screen->OnClickSkip();
    RunFor(1.0);
    EXPECT_FALSE(screen->IsRewardEffectRunning());
    EXPECT_EQ(screen->p_afterRewardsCount(), 1);
    EXPECT_EQ(screen->p_leagueStepCount(), 1);
    EXPECT_TRUE(ButtonsEnabled());
    EXPECT_TRUE(Shown("Buttons/Chat"));
    EXPECT_TRUE(Shown("Buttons/Players"));
    EXPECT_TRUE(Shown("Buttons/Share")) << "a normal match may be shared";
    // A second Show plays nothing again.
    screen->Show();
    EXPECT_EQ(screen->p_afterRewardsCount(), 1);
}

TEST_F(IngameResultTest, EachTierStatePlaysItsLeagueStep)
{
    // The three states that change the tier play a rank panel and hold the buttons back, and
    // ENTERASSIGN shares the panel of a promotion. The two promotion match states only raise a
    // notice, which does not delay the buttons.
    struct Case
    {
        Tier tier;
        bool rankUp;
        bool rankDown;
        const char* popupTitle; // nullptr: no notice
        bool buttonsAtOnce;
    };
    const std::vector<Case> cases{
        {Tier::NORMAL, false, false, nullptr, true},
        {Tier::RANKUP, true, false, nullptr, false},
        {Tier::ENTERASSIGN, true, false, nullptr, false},
        {Tier::RANKDOWN, false, true, nullptr, false},
        {Tier::PROMOTIONSTART, false, false, "Promotion_System_Start_Title", true},
        {Tier::PROMOTIONFAIL, false, false, "Promotion_System_Fail_Title", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.tier));
        user->league = M::League::HORSE3;
        MakeScreens(PlayMode::RANK);
        screen->SetResult(Record(4));
        screen->ResultTierState(c.tier);
        screen->PromotionPoint(40);
        // The popup control is a single registered instance and the previous row destroyed its
        // object. The registration is reset before a new one is made, so no row works with a popup
        // that is gone or still holds an older notice.
        PopUpControl::ResetInstanceForTests();
        popup = engine::SceneObject::Create("PopUp")->AddComponent<PopUpControl>();
        PopUpControl::inst(popup);
        screen->open();
        screen->Show();
        PlayRewards();
        Step();
        // Compared in both directions, so a panel that appears in a row where it does not belong
        // fails as surely as one that is missing.
        EXPECT_EQ(rankUp->Alpha() == 1.0f, c.rankUp);
        EXPECT_EQ(rankDown->Alpha() == 1.0f, c.rankDown);
        if (c.popupTitle != nullptr)
        {
            ASSERT_NE(Popup(), nullptr);
            EXPECT_EQ(Popup()->title, LocalizationDB::Dynamic(c.popupTitle));
            const std::string text = c.tier == Tier::PROMOTIONSTART ? "Promotion_System_Start_Txt"
                                                                      : "Promotion_System_Fail_Txt";
            // The number in the text is the 40 handed to PromotionPoint above, for the start
            // notice and the failure notice alike.
            EXPECT_EQ(PopupText(), LocalizationDB::StringFormat(text, 40));
        }
        EXPECT_EQ(ButtonsEnabled(), c.buttonsAtOnce);
        engine::Destroy(popup->Owner());
    }
}

TEST_F(IngameResultTest, ATournamentStageShowsItsOutcomeAndTheLeagueStepAtOnce)
{
    // Before the final stage only first place opens the win panel, and ranks 2 and 6 get different
    // texts. In the final stage rank 3 still opens the panel, while rank 4 gets a notice.
    struct Case
    {
        bool finalStage;
        int32_t rank;
        bool winPanel;
        const char* popupText; // the text key, nullptr for none
    };
    const std::vector<Case> cases{{false, 1, true, nullptr},
                                  {false, 2, false, "TOURNAMENT_RESULT_POPUP_03"},
                                  {false, 6, false, "TOURNAMENT_RESULT_POPUP_04"},
                                  {true, 3, true, nullptr},
                                  {true, 4, false, "TOURNAMENT_RESULT_POPUP_05"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.finalStage) + " " + std::to_string(c.rank));
        MakeScreens(PlayMode::TOURNURMENT);
        auto* panel = Make<QeUIB_Tournament_Win_Panel>("UIB_Tournament_Win_Panel");
        PopUpControl::ResetInstanceForTests();
        popup = engine::SceneObject::Create("PopUp")->AddComponent<PopUpControl>();
        PopUpControl::inst(popup);
        M::BattleResult result = Record(c.rank);
        result.tournamentFinalStage = c.finalStage;
        result.tournamentBonusTP = 12;
        // Every row carries a cleared diary. In a normal match this would raise a popup and make
        // the league step wait for it, so a count of 1 below shows that a tournament skips that
        // popup.
        result.cleardDiaries = std::vector<int32_t>{3};
        screen->SetResult(result);
        screen->open();
        screen->Show();
        PlayRewards();
        Step();
        EXPECT_EQ(panel->IsOpened(), c.winPanel);
        // The panel is handed the result only when it opens, so a loss must leave it without one.
        EXPECT_EQ(panel->p_result().has_value(), c.winPanel);
        if (c.popupText == nullptr)
        {
            // A popup object may exist without having been asked to show anything, so an empty
            // title counts as no notice too.
            EXPECT_TRUE(Popup() == nullptr || Popup()->title.empty()) << "no notice";
        }
        else if (c.finalStage)
        {
            // The final stage text has a place for the rank, 4 in the tested row. The texts of the
            // earlier stages are used as they are.
            EXPECT_EQ(PopupText(), LocalizationDB::StringFormat(c.popupText, c.rank));
        }
        else
        {
            EXPECT_EQ(PopupText(), LocalizationDB::Dynamic(c.popupText));
        }
        // The cleared diaries are not shown in a tournament; the league step follows at once.
        EXPECT_EQ(screen->p_leagueStepCount(), 1);
        EXPECT_TRUE(ButtonsEnabled());
        engine::Destroy(popup->Owner());
        engine::Destroy(panel->Owner());
    }
}

TEST_F(IngameResultTest, ClearedDiariesAreNamedInOnePopupWhoseButtonStartsTheLeagueStep)
{
    auto characters = std::make_shared<CharacterDB>();
    CharacterDiaryData diary;
    // The code equals the characterClass set below, which ties the player's character to this
    // entry. The diary numbers in the result are looked up among the characterDiaries listed here.
    diary.code = 3;
    diary.characterDiaries = {CharacterDairy{3, 4}, CharacterDairy{3, 9}};
    characters->characterDairy.push_back(diary);
    GameDB::character = characters;
    MakeScreens(PlayMode::NORMAL);
    M::FieldCharacter character;
    character.characterClass = 3;
    Ingame::inst->player().fieldCharacter = character;

    M::BattleResult result = Record(2);
    // Given in the reverse order of the table, so the expected text shows that the names follow
    // the result: 9 first, then 4, joined by a comma.
    result.cleardDiaries = std::vector<int32_t>{9, 4};
    result.diaryBonusGorrinpoint = 15;
    screen->SetResult(result);
    screen->open();
    screen->Show();
    PlayRewards();
    Step();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(PopupText(), LocalizationDB::StringFormat("실험일지({0})를 달성했습니다.\n({1} GRP 지급)",
                                                        diary.GetDiaryName(9) + ", " + diary.GetDiaryName(4), 15));
    EXPECT_EQ(screen->p_leagueStepCount(), 0) << "the league step waits for the popup";
    EXPECT_FALSE(ButtonsEnabled());
    ASSERT_EQ(Popup()->callbacks.size(), 2u);
    Popup()->callbacks[0]();
    // Running both callbacks must still start the league step only once; whichever comes first
    // does it and the other adds nothing.
    Popup()->callbacks[1]();
    EXPECT_EQ(screen->p_leagueStepCount(), 1);
    EXPECT_TRUE(ButtonsEnabled());
}

// ---- Leaving ----

TEST_F(IngameResultTest, LeavingWithoutAMatchConnectionGoesToTheStartSceneOnce)
{
    MakeScreens(PlayMode::NORMAL);
    // A tutorial code and a waiting scenario are left in the global managers on purpose, so the
    // test can see that leaving clears both.
    QeTutorialManager::Instance().p_TutorialCode(QeE_TUTORIAL_CODE::Combat);
    ScenarioLoader::Instance().Append(Varnholt::Model::ScenarioInfo{"00101", {}, {}, {}, {}});
    screen->OnClickLeft();
    // A repeated click while the change of scene is pending must not start a second one.
    screen->OnClickLeft();
    EXPECT_TRUE(screen->p_isClickedGoToLobby());
    // The scenarios are gone as soon as the button is clicked, while the scene is still the match.
    // The tutorial code is checked only after the change.
    EXPECT_TRUE(ScenarioLoader::IsEmpty());
    // The scene changes half a second after the click: at 0.4 seconds the match is still loaded,
    // and at 0.4 + 0.3 = 0.7 the start scene has replaced it.
    RunFor(0.4);
    EXPECT_TRUE(QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::Ingame)) << "half a second first";
    RunFor(0.3);
    EXPECT_TRUE(QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::StartScene));
    EXPECT_EQ(QeTutorialManager::Instance().p_TutorialCode(), QeE_TUTORIAL_CODE::None);
    EXPECT_EQ(Ingame::inst, nullptr);
}

TEST_F(IngameResultTest, LeavingATutorialGoesToTheLobbyOrThroughTheClosingNotice)
{
    for (const bool serverClose : {false, true})
    {
        SCOPED_TRACE(serverClose);
        // The earlier round's scene change took its screens with it.
        screen = nullptr;
        rankUp = nullptr;
        rankDown = nullptr;
        // The first round ends in the lobby, so the second has to load the match scene again
        // before it can build its screens and popup.
        engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::Ingame));
        Step();
        PopUpControl::ResetInstanceForTests();
        popup = engine::SceneObject::Create("PopUp")->AddComponent<PopUpControl>();
        PopUpControl::inst(popup);
        MakeScreens(PlayMode::TUTORIAL);
        QeTutorialManager::isTutorial = true;
        // Set before the click, because the click picks the way out: straight to the lobby, or a
        // notice whose button leads to the start scene.
        screen->SetServerClose(serverClose);
        screen->OnClickLeft();
        RunFor(0.6);
        if (!serverClose)
        {
            EXPECT_TRUE(QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene));
            continue;
        }
        EXPECT_TRUE(QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::Ingame)) << "the notice waits";
        ASSERT_NE(Popup(), nullptr);
        EXPECT_EQ(Popup()->title, LocalizationDB::Dynamic("알림"));
        EXPECT_EQ(PopupText(), LocalizationDB::Dynamic("서버가 닫혀 메인화면으로 돌아갑니다."));
        ASSERT_FALSE(Popup()->callbacks.empty());
        Popup()->callbacks[0]();
        // A single step is enough here. Unlike the click on the leave button, the button of the
        // notice is not followed by a wait of half a second.
        Step();
        EXPECT_TRUE(QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::StartScene));
    }
}

TEST_F(IngameResultTest, TheBackKeyAsksBeforeLeaving)
{
    MakeScreens(PlayMode::NORMAL);
    screen->OnClickBackKey();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->title, LocalizationDB::Dynamic("종료"));
    EXPECT_EQ(PopupText(), LocalizationDB::Dynamic("로비로 이동하시겠습니까?"));
    // Asking the question does not count as leaving. The flag rises only when the first callback,
    // the confirming one, runs.
    EXPECT_FALSE(screen->p_isClickedGoToLobby());
    ASSERT_FALSE(Popup()->callbacks.empty());
    Popup()->callbacks[0]();
    EXPECT_TRUE(screen->p_isClickedGoToLobby());
}

TEST_F(IngameResultTest, ThePlayerListOpensOutsideScriptedPlayAndTheBackKeyClosesItFirst)
{
    MakeScreens(PlayMode::NORMAL);
    auto* players = engine::SceneObject::Create("Ingame_Result_Players")->AddComponent<Ingame_Result_Players>();
    Step();
    screen->SetResult(Record(3));
    screen->open();
    screen->Show();
    PlayRewards();
    RunFor(0.3);
    // Asserted first, because a hidden chat button after opening the list would prove nothing if
    // it had never been shown.
    ASSERT_TRUE(Shown("Buttons/Chat"));
    screen->OnOpenPlayers();
    RunFor(0.3);
    EXPECT_TRUE(players->IsOpened());
    EXPECT_FALSE(Shown("Buttons/Chat")) << "the list hides the chat button";
    screen->OnClickBackKey();
    RunFor(0.3);
    EXPECT_FALSE(players->IsOpened());
    EXPECT_TRUE(Popup() == nullptr || Popup()->title.empty()) << "no leave question while the list was open";
    // Brings the chat button back before the scripted part, where its staying visible shows that
    // the list did not open.
    screen->ChattingButtonOn();
    EXPECT_TRUE(Shown("Buttons/Chat"));

    // The status alone blocks the list. The play mode is still the normal one in which it opened a
    // moment ago.
    screen->p_ResultStatus(ResultStatus::SCENARIO);
    screen->OnOpenPlayers();
    RunFor(0.3);
    EXPECT_FALSE(players->IsOpened());
    EXPECT_TRUE(Shown("Buttons/Chat"));
}

// ---- Scripted play ----

class ScenarioClearTest : public IngameResultTest
{
protected:
    static void SetUpTestSuite() { server = std::make_unique<vhtest::TestServer>(); }
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override
    {
        IngameResultTest::SetUp();
        // The server is shared by the whole suite, so it is reset for each test. Requests left
        // over from an earlier one would otherwise be counted in Clears.
        server->Reset();
        vhtest::UseApiOn(*server);
        IApiErrorPresenter::Install(presenter);
        server->Control("POST", "game/room",
                        {{"clearRewards",
                          {{"101", {{"gold", 10}, {"gem", 1}, {"rankPoint", 5}}},
                           {"103", {{"gold", 20}, {"gem", 2}, {"rankPoint", 7}}}}},
                         {"refuseClear", json::array({"102"})}});
        // The cleared tasks are marked in the player's summaries without asking for them.
        QePlayerInfo::Instance().p_tasksSummaries = std::vector<M::TaskSummary>{};
        // Each scenario gets a summary, added in the order 101, 102, 103, which is why the tests
        // can reach them by the indices 0, 1 and 2. The list itself has to be assigned before the
        // loop can append to it.
        for (const int32_t task : {101, 102, 103})
        {
            M::TaskSummary summary;
            summary.taskNum = task;
            QePlayerInfo::Instance().p_tasksSummaries->push_back(summary);
        }
        for (const char* scenario : {"00101", "00102", "00103"})
            ScenarioLoader::Instance().Append(Varnholt::Model::ScenarioInfo{scenario, {}, {}, {}, {}});
        // A known start for the sum of rank points: a full success adds 5 + 7 and ends at 62, and
        // a failure leaves 50.
        user->leaguePoint = 50;
        MakeScreens(PlayMode::TUTORIAL);
    }
    void TearDown() override
    {
        // Taken out before the base fixture is torn down, so this test's presenter does not stay
        // installed for the next one.
        IApiErrorPresenter::Install(nullptr);
        IngameResultTest::TearDown();
    }
    // Asks the server what it received, refused requests included, so it shows what was sent and
    // not what the screen made of it.
    static json Clears() { return server->Control("GET", "game/room").at("clears"); }
    // Steps the scene while waiting, because the replies arrive over real time and the screen
    // handles them as it runs. The wait ends after 20 seconds at the latest, and callers assert
    // the outcome so a timeout stops the test.
    bool PlayUntil(const std::function<bool()>& condition)
    {
        return vhtest::PumpUntil(condition, [&] { Step(); }, std::chrono::seconds(20));
    }

    static inline std::unique_ptr<vhtest::TestServer> server;
    std::shared_ptr<vhtest::BoxRecorder> presenter = std::make_shared<vhtest::BoxRecorder>();
};

TEST_F(ScenarioClearTest, ASuccessClearsEachScenarioAndSumsTheRewardsOfThoseCleared)
{
    M::BattleResult fetched = Record(1);
    // Far from any sum of the rewards, so the check for 30 shows that the fetched gold is replaced
    // and not added to.
    fetched.gainedGold = 999;
    screen->SetResultSenario(true, false, fetched);
    EXPECT_EQ(screen->p_ResultStatus(), ResultStatus::SCENARIO);
    ASSERT_TRUE(PlayUntil([&] { return !screen->IsClearingScenario(); })) << logs->Text();

    const json clears = Clears();
    // Asserted because the entries are read by index below. All three scenarios are requested, in
    // the order in which they were loaded.
    ASSERT_EQ(clears.size(), 3u) << "the refused one does not stop the others";
    EXPECT_EQ(clears[0].at("taskNum"), "101");
    EXPECT_TRUE(clears[1].at("refused").get<bool>());
    ASSERT_TRUE(screen->p_result().has_value());
    // 10 from scenario 101 and 20 from 103. The refused 102 adds nothing to the gold, the gems or
    // the rank points.
    EXPECT_EQ(screen->p_result()->gainedGold, 30);
    EXPECT_EQ(screen->p_result()->gainedGem, 3);
    EXPECT_EQ(screen->p_result()->gainedRankPoint, 12);
    EXPECT_EQ(screen->p_result()->rank, 1) << "the fetched record is kept";
    EXPECT_EQ(user->leaguePoint, 62);
    EXPECT_TRUE(Tracked("CompleteTutorial"));
    EXPECT_EQ(Title()->Text(), "CLEAR");
    EXPECT_TRUE(logs->Contains("no clear result for the scenario 00102")) << logs->Text();
    // Only the cleared ones are marked in the player's summaries.
    const auto& summaries = *QePlayerInfo::Instance().p_tasksSummaries;
    EXPECT_TRUE(summaries[0].cleared);
    EXPECT_FALSE(summaries[1].cleared);
    EXPECT_TRUE(summaries[2].cleared);
}

TEST_F(ScenarioClearTest, AFailureAsksNothingAndShowsNoReward)
{
    screen->SetResultSenario(false, false, std::nullopt);
    // Already false right after the call, since a failure sends no request; the test needs no
    // waiting.
    EXPECT_FALSE(screen->IsClearingScenario());
    // No record was fetched, yet the screen still holds a result whose rewards are zero.
    ASSERT_TRUE(screen->p_result().has_value());
    EXPECT_EQ(screen->p_result()->gainedGold, 0);
    EXPECT_EQ(screen->p_result()->gainedGem, 0);
    EXPECT_EQ(screen->p_result()->gainedRankPoint, 0);
    EXPECT_EQ(user->leaguePoint, 50);
    EXPECT_EQ(Title()->Text(), "FAIL");
    EXPECT_TRUE(Clears().empty());
    EXPECT_FALSE(Tracked("CompleteTutorial"));
    // Scripted play shows only the end button.
    screen->open();
    screen->Show();
    PlayRewards();
    Step();
    ExpectOnlyTheEndButton();
}

TEST_F(ScenarioClearTest, ATrainingSuccessReportsTheCombatPractice)
{
    // Removes the scenarios loaded in SetUp, so the success has nothing to clear and the server
    // must see no request. The second argument marks the run as training, which selects the event
    // for combat practice in place of the tutorial one.
    ScenarioLoader::Clear();
    screen->SetResultSenario(true, true, std::nullopt);
    ASSERT_TRUE(PlayUntil([&] { return !screen->IsClearingScenario(); }));
    EXPECT_TRUE(Tracked("CompleteCombatPractice"));
    EXPECT_FALSE(Tracked("CompleteTutorial"));
    EXPECT_TRUE(Clears().empty());
}

} // namespace
