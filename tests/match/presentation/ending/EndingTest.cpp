// The match's defeat and win endings on their shipped templates: the quiet-screen waits, the
// portraits, the comment lines, the broadcast through to the result screen and the tutorial's
// stories.
#include "EndingFixture.h"
#include "data/tables/FieldTypeDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "engine/ui/UIBasicSprite.h"
#include "engine/vn/Engine.h"
#include "engine/vn/Services.h"
#include "match/hud/Ingame_Basic.h"
#include "match/presentation/EventEffect.h"
#include "match/presentation/ending/EndGameAnimation.h"
#include "match/presentation/ending/TvFilters.h"
#include "match/state/TeamGameContext.h"

#include <set>

namespace
{

using namespace ending_test;
using Reason = M::DeadReasonResult;

// Every line a comment family gives over many draws, as the numbers behind them.
std::set<int32_t> Draws(const std::function<std::string()>& render, const std::string& key, int32_t last)
{
    // Random picks are checked by drawing often. If the 7 lines of a family come up evenly,
    // missing one in 300 draws is far less likely than one in a billion, so a missing number
    // points to the range and not to chance.
    std::set<int32_t> numbers;
    for (int i = 0; i < 300; ++i)
    {
        const std::string line = render();
        bool known = false;
        // Turns the text back into its number by building each key in turn: with n = 3, a key
        // ending in _{0:00} becomes one ending in _03. A line outside 1 to last matches nothing
        // and fails as unknown, so an eighth line in a family of seven is noticed too.
        for (int32_t n = 1; n <= last; ++n)
            if (line == LocalizationDB::Dynamic(engine::Format(key, n)))
            {
                numbers.insert(n);
                known = true;
            }
        EXPECT_TRUE(known) << key << " gave " << line;
        // Stops at the first unknown line so that a wrong family is reported once and not 300
        // times.
        if (!known)
            break;
    }
    return numbers;
}

// The full set to compare with Draws: UpTo(4) is {1, 2, 3, 4}. Equality demands that each number
// was drawn at least once.
std::set<int32_t> UpTo(int32_t last)
{
    std::set<int32_t> all;
    for (int32_t n = 1; n <= last; ++n)
        all.insert(n);
    return all;
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class EndingTest : public EndingFixture
{
};

// ---- The defeat's wait ----

TEST_F(EndingTest, TheDefeatWaitsForAQuietScreenAtMostALittleOverFiveSeconds)
{
    struct Case
    {
        const char* name;
        double busySeconds; // the match status stays off Idle this long
        // The bounds are game seconds counted from GameLose to the opening of the panel.
        double notBefore;
        double by;
        bool timeOut;
    };
    // The bounds leave room for whole frames of about 0.017 s. In the last row the status would
    // turn Idle at 60 s, far beyond the loop's limit of 10 s, so only the defeat's own time limit
    // can open the panel, a little after 5 s.
    const Case cases[] = {
        {"quiet", 0.0, 0.0, 0.1, false},
        {"a fight of one second", 1.0, 0.95, 1.15, false},
        {"never quiet", 60.0, 5.0, 5.2, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BuildScreen();
        DropSocket();
        // Without this the time-out line of one case could be found by the next.
        logs->Clear();
        Ingame::inst->game().gameStatus = c.busySeconds > 0.0 ? IngameStatus::Battle : IngameStatus::Idle;
        defeat->SetupDeadResult(Reason(Reason::Type::Damage));
        defeat->GameLose();
        // The mode changes within the call, before any frame runs and before the panel is open.
        EXPECT_EQ(QeGameManager::Instance().p_modeStatus(), QeE_GAME_MODE::PLAYEND);
        double elapsed = 0.0;
        // The 10 s limit ends the loop if the panel never opens; the check after it then fails.
        while (!defeat->IsOpened() && elapsed < 10.0)
        {
            // Set before the step so that the coming frame already sees the quiet status. With one
            // busy second, the panel can open on about the sixtieth frame.
            if (elapsed >= c.busySeconds)
                Ingame::inst->game().gameStatus = IngameStatus::Idle;
            Step(1.0 / 60.0);
            elapsed += 1.0 / 60.0;
        }
        EXPECT_TRUE(defeat->IsOpened());
        EXPECT_GE(elapsed, c.notBefore);
        EXPECT_LE(elapsed, c.by);
        EXPECT_EQ(LogHas("[GameOverEffect] time out"), c.timeOut);
        EXPECT_TRUE(Started(QeE_SOUND_FX_TYPE::DEAD));
        engine::Destroy(screen);
        screen = nullptr;
        Step(0.0);
    }
}

// A loss of health runs the HUD's bar down after it: the defeat waits until it has.
TEST_F(EndingTest, TheDefeatWaitsForTheHealthBarToRunDown)
{
    BuildScreen();
    DropSocket();
    Ingame_Basic* hud = Make<Ingame_Basic>("UIB_Basic");
    ASSERT_NE(hud, nullptr);
    hud->open();
    RunFor(0.5);
    // The bar is first brought to full and given 3 s to settle. Only from a full bar does the drop
    // to zero leave something to wait for.
    hud->SetHealth(100.0f, 100.0f);
    RunFor(3.0);
    ASSERT_GT(hud->GetHealthEffectProgress(), 0.9f);
    hud->SetHealth(0.0f, 100.0f);
    // One frame passes between the loss of health and the defeat, so the HUD has had an update
    // with the new value when the wait begins.
    Step(1.0 / 60.0);
    defeat->GameLose();
    int frames = 0;
    // 600 frames are 10 s, longer than the defeat's time limit. A defeat that gave up waiting
    // would therefore open as well, which is why the time-out line is checked at the end.
    while (!defeat->IsOpened() && frames < 600)
    {
        Step(1.0 / 60.0);
        ++frames;
    }
    ASSERT_TRUE(defeat->IsOpened());
    EXPECT_LE(hud->GetHealthEffectProgress(), 0.001f) << "shown while the bar still ran";
    EXPECT_GT(frames, 2) << "the bar takes a while";
    EXPECT_FALSE(LogHas("[GameOverEffect] time out"));
}

// A banner on the screen holds the defeat and puts the HUD away.
TEST_F(EndingTest, TheDefeatWaitsForTheBannersAndClosesTheHud)
{
    // The fixture does not register this kind, and it has to be known before the template is
    // instantiated below.
    RegisterPanel<EventEffect>("EventEffect");
    BuildScreen();
    DropSocket();
    Ingame_Basic* hud = Make<Ingame_Basic>("UIB_Basic");
    EventEffect* banners = Make<EventEffect>("UIB_EventEffect");
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(banners, nullptr);
    hud->open();
    banners->open();
    RunFor(0.5);
    banners->AddNewEventEffect(EventEffectType::GUN_SHOT_SOUND);
    // Without a playing banner the rest of the test would prove nothing about waiting.
    ASSERT_TRUE(banners->IsPlayingEvent());
    defeat->GameLose();
    int frames = 0;
    // A quarter of a second: long enough for the HUD to be closed, while the defeat must still be
    // held back.
    for (; frames < 15; ++frames)
        Step(1.0 / 60.0);
    EXPECT_FALSE(hud->IsOpened()) << "the HUD goes while a banner plays";
    EXPECT_FALSE(defeat->IsOpened());
    // The count goes on from 15, so more than 30 frames means the defeat stayed away for over half
    // a second in total.
    while (!defeat->IsOpened() && frames < 600)
    {
        Step(1.0 / 60.0);
        ++frames;
    }
    ASSERT_TRUE(defeat->IsOpened());
    EXPECT_GT(frames, 30) << "the banner held the defeat";
    // The defeat may open for two reasons, the end of the banner or the time limit, and the test
    // accepts both because the banner's length is not fixed here.
    EXPECT_TRUE(!banners->IsPlayingEvent() || LogHas("[GameOverEffect] time out"));
}

TEST_F(EndingTest, TheDefeatPlaysOnceAndNotAtAllInATeamMode)
{
    BuildScreen();
    DropSocket();
    // Calls the start directly, without the wait of GameLose. The second call is only logged, and
    // the shown count stays at 1.
    defeat->GameLose_Active();
    defeat->GameLose_Active();
    EXPECT_TRUE(LogHas("[GameLose] This method was already called"));
    RunFor(0.5);
    EXPECT_EQ(defeat->p_shownCount(), 1);

    engine::Destroy(screen);
    screen = nullptr;
    Step(0.0);
    BuildScreen(PlayMode::TEAM);
    // In a team mode both solo calls must leave the panel alone: no reason is stored, no effect
    // runs and nothing opens within a second.
    defeat->SetupDeadResult(Reason(Reason::Type::Damage));
    defeat->GameLose();
    RunFor(1.0);
    EXPECT_FALSE(defeat->p_hasReason()) << "the solo texts are not filled in a team mode";
    EXPECT_FALSE(defeat->IsDoingEffect());
    EXPECT_FALSE(defeat->IsOpened());
}

// ---- Portraits ----

TEST_F(EndingTest, TheDefeatShowsWhoKilledThePlayer)
{
    BuildScreen();
    DropSocket();
    Ingame::inst->game().SetEnemySkinType("Bram", kKillerSkin);
    Ingame::inst->game().SetEnemySkinType("Odd", 999);
    // The expected codes are read from the installed tables, so the cases check which row was
    // chosen and not how a code is spelled.
    const std::string mine = GameDB::character->Find(1)->Code();
    const std::string killers = GameDB::character->Find(2)->Code();
    const std::string wolf = GameDB::monster->GetName(kWolf);
    struct Case
    {
        Reason::Type type;
        std::string killer;
        int32_t monster;
        std::string code;
    };
    // A monster class decides first: with Bram and the wolf both given, the wolf is shown. With no
    // monster, the killer's name counts; an empty name or the player's own gives the player's
    // portrait, and another name gives the skin known for it.
    const Case cases[] = {
        {Reason::Type::Monster, "", kWolf, wolf},   {Reason::Type::NoAction, "Bram", kWolf, wolf},
        {Reason::Type::Damage, "", 0, mine},        {Reason::Type::Damage, "Wren", 0, mine},
        {Reason::Type::Damage, "Bram", 0, killers}, {Reason::Type::Damage, "Odd", 0, "???"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.killer + " " + std::string(engine::Enum<Reason::Type>::Name(c.type)));
        Reason reason(c.type);
        reason.killerNickName = c.killer;
        reason.killerMonsterClass = c.monster;
        defeat->SetupDeadResult(reason);
        EXPECT_EQ(defeat->p_subjectCode(), c.code);
        ASSERT_NE(defeat->p_pic(), nullptr);
        EXPECT_FLOAT_EQ(defeat->p_pic()->FillAmount(), 0.0f) << "the portrait is revealed by the broadcast";
        // With the socket dropped and only a reason given, no battle result is there to comment
        // on, and the tutorial's defeat line is used.
        EXPECT_EQ(defeat->p_message(), LocalizationDB::Dynamic("튜토리얼 패배"));
    }
}

TEST_F(EndingTest, ATeamWithoutMatesHidesEveryTeamSlot)
{
    BuildScreen(PlayMode::TEAM);
    const ending::EndPanelParts& parts = defeat->p_parts();
    // An empty list would let the loop below pass without checking a slot.
    ASSERT_FALSE(parts.team_pics.empty());
    ASSERT_NE(parts.team.Get(), nullptr);
    EXPECT_TRUE(parts.team.Get()->ActiveSelf());
    // The team group as a whole is active, but the match has only the player, so each slot must be
    // hidden while the player's own portrait is still set.
    defeat->SetupLoseTeam(Reason(Reason::Type::Team_Lose), M::WinTeamNoti{2, 3, 9});
    for (const auto& slot : parts.team_pics)
        EXPECT_FALSE(slot.Get()->Owner()->ActiveSelf());
    EXPECT_EQ(defeat->p_subjectCode(), GameDB::character->Find(1)->Code());
}

// ---- Comment lines ----

TEST_F(EndingTest, TheSoloCommentLinesFollowTheTable)
{
    BuildScreen();
    // Each of these helpers returns a function that holds its data by value, because Draws calls
    // it hundreds of times after the helper's locals are gone.
    auto lose = [](Reason::Type type, int32_t rank)
    {
        M::BattleResult result;
        result.rank = rank;
        return [type, result] { return GameOverEffect::RenderMessage(result, Reason(type)); };
    };
    // Passes no battle status, so only the kill count and the hacking flag can choose the line.
    auto wins = [](int32_t kills, bool hacking)
    {
        M::BattleResult result;
        result.playerKillCount = kills;
        result.hackingWin = hacking;
        return [result] { return GameWinEffect::RenderMessage(result, nullptr); };
    };
    // The battle status: the player first, then the runner-up as given.
    auto runnerUp =
        [](Reason::Type died, const std::string& killer, VeteranGrade grade, int32_t level, int32_t kills)
    {
        auto status = std::make_shared<M::BattleStatusResult>();
        M::FieldCharacterStatus me;
        me.userNickname = "Wren";
        me.rank = 1;
        M::FieldCharacterStatus second;
        second.userNickname = "Bram";
        second.rank = 2;
        second.veteranGrade = grade;
        second.level = level;
        Reason reason(died);
        reason.killerNickName = killer;
        second.deadReasonResult = reason;
        status->fieldCharacterStatus = std::vector<M::FieldCharacterStatus>{me, second};
        M::BattleResult result;
        result.playerKillCount = kills;
        return [result, status] { return GameWinEffect::RenderMessage(result, status); };
    };
    // A status that lists the player alone. With no runner-up to look at, the line falls back to
    // the kill count.
    auto alone = [](int32_t kills)
    {
        auto status = std::make_shared<M::BattleStatusResult>();
        M::FieldCharacterStatus me;
        me.userNickname = "Wren";
        me.rank = 1;
        status->fieldCharacterStatus = std::vector<M::FieldCharacterStatus>{me};
        M::BattleResult result;
        result.playerKillCount = kills;
        return [result, status] { return GameWinEffect::RenderMessage(result, status); };
    };
    struct Case
    {
        std::function<std::string()> render;
        std::string key;
        int32_t last;
    };
    // Special endings come before the kill and rank bands. A runner-up trapped by Wren gives the
    // trap line despite 5 kills; trapped by Odd, the 4 to 6 band applies. The comeback line needs
    // Wren as killer, a veteran grade and a level above 0: F with 3 passes, while F with 0 or NONE
    // with 3 falls back to the band. For defeats, trap and shutdown beat the rank. The other rows
    // sit on band edges, such as ranks 8, 7, 5 and 4, and -1 kills counts as 0.
    const Case cases[] = {
        {runnerUp(Reason::Type::Trap, "Wren", VeteranGrade::NONE, 0, 5), "트랩 킬 우승_{0:00}", 7},
        {runnerUp(Reason::Type::Trap, "Odd", VeteranGrade::NONE, 0, 5), "4~6킬 우승_{0:00}", 7},
        {runnerUp(Reason::Type::Damage, "Wren", VeteranGrade::F, 3, 5), "역전우승_{0:00}", 7},
        {runnerUp(Reason::Type::Damage, "Wren", VeteranGrade::F, 0, 5), "4~6킬 우승_{0:00}", 7},
        {runnerUp(Reason::Type::Damage, "Wren", VeteranGrade::NONE, 3, 5), "4~6킬 우승_{0:00}", 7},
        {alone(2), "1~3킬 우승_{0:00}", 7},
        {lose(Reason::Type::Trap, 9), "트랩 킬 패배_{0:00}", 7},
        {lose(Reason::Type::SystemShutdown, 3), "해킹 패배_{0:00}", 7},
        {lose(Reason::Type::Damage, 8), "8~10위 패배_{0:00}", 7},
        {lose(Reason::Type::Damage, 7), "5~7위 패배_{0:00}", 7},
        {lose(Reason::Type::Damage, 5), "5~7위 패배_{0:00}", 7},
        {lose(Reason::Type::Damage, 4), "2~4위 패배_{0:00}", 7},
        {wins(0, true), "해킹 우승_{0:00}", 7},
        {wins(7, false), "7~9킬 우승_{0:00}", 7},
        {wins(4, false), "4~6킬 우승_{0:00}", 7},
        {wins(3, false), "1~3킬 우승_{0:00}", 7},
        {wins(1, false), "1~3킬 우승_{0:00}", 7},
        {wins(0, false), "0킬 우승_{0:00}", 7},
        {wins(-1, false), "0킬 우승_{0:00}", 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Draws(c.render, c.key, c.last), UpTo(c.last)) << "both ends of the range come up";
    }
    // A defeat needs both the result and the reason. If either is missing, the line for an unknown
    // reason is given, even though the other one is there.
    EXPECT_EQ(GameOverEffect::RenderMessage(std::nullopt, Reason(Reason::Type::Trap)),
              LocalizationDB::Dynamic("패배 이유를 알 수 없음"));
    EXPECT_EQ(GameOverEffect::RenderMessage(M::BattleResult{}, std::nullopt),
              LocalizationDB::Dynamic("패배 이유를 알 수 없음"));
    EXPECT_EQ(GameWinEffect::RenderMessage(std::nullopt, nullptr),
              LocalizationDB::Dynamic("우승 이유를 알 수 없음"));
}

TEST_F(EndingTest, TheTeamCommentLinesFollowTheOwnScore)
{
    BuildScreen(PlayMode::TEAM);
    // The team lines read the own team from this context, so the cast also confirms that the team
    // mode created the right type of match.
    auto* team = dynamic_cast<TeamGameContext*>(&Ingame::inst->game());
    ASSERT_NE(team, nullptr);
    const int32_t own = team->GetTeamNumber();
    // The own team's score sits on red for team 1, else on blue.
    auto notice = [own](int32_t winner, int32_t score)
    {
        return own == TeamGameContext::kRed ? M::WinTeamNoti{winner, score, 99}
                                            : M::WinTeamNoti{winner, 99, score};
    };
    struct Case
    {
        int32_t score;
        std::string lose;
        int32_t loseLast;
        std::string win;
        int32_t winLast;
    };
    // The scores sit mostly on band edges: 16 and 15, 6 and 5, 2 and 1. A score of 1 still takes
    // the 0 family, and 2 is the first to take the 1~5 family. The two panels can differ in the
    // number of lines, as at 15 with 4 for the defeat and 5 for the win, so each has its own last
    // number.
    const Case cases[] = {
        {20, "팀_16~20킬 패배_{0:00}", 5, "팀_16~20킬 우승_{0:00}", 5},
        {16, "팀_16~20킬 패배_{0:00}", 5, "팀_16~20킬 우승_{0:00}", 5},
        {15, "팀_11~15킬 패배_{0:00}", 4, "팀_11~15킬 우승_{0:00}", 5},
        {6, "팀_6~10킬 패배_{0:00}", 6, "팀_6~10킬 우승_{0:00}", 7},
        {5, "팀_1~5킬 패배_{0:00}", 6, "팀_1~5킬 우승_{0:00}", 7},
        {2, "팀_1~5킬 패배_{0:00}", 6, "팀_1~5킬 우승_{0:00}", 7},
        {1, "팀_0킬 패배_{0:00}", 5, "팀_0킬 우승_{0:00}", 5},
        {0, "팀_0킬 패배_{0:00}", 5, "팀_0킬 우승_{0:00}", 5},
    };
    // A winner is known and the match is not drawn.
    team->SetWinTeamNumber(TeamGameContext::kRed);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.score);
        // Both panels are given the same notice, with red as winner whichever team is the
        // player's; only the score changes from row to row.
        const M::WinTeamNoti n = notice(TeamGameContext::kRed, c.score);
        EXPECT_EQ(Draws([n] { return GameOverEffect::RenderMessage_Team(n); }, c.lose, c.loseLast),
                  UpTo(c.loseLast));
        EXPECT_EQ(Draws([n] { return GameWinEffect::RenderMessage_Team(n); }, c.win, c.winLast),
                  UpTo(c.winLast));
    }
    // No winner: the defeat's draw lines; a drawn match: the win panel's.
    const M::WinTeamNoti none = notice(0, 7);
    EXPECT_EQ(Draws([none] { return GameOverEffect::RenderMessage_Team(none); }, "무승부_{0:00}", 4),
              UpTo(4));
    // 3 stands for neither side and makes the context report a draw, which has to be in place
    // before the win panel is asked.
    team->SetWinTeamNumber(3);
    ASSERT_EQ(team->Result(), TeamGameContext::TeamResult::DRAW);
    EXPECT_EQ(Draws([none] { return GameWinEffect::RenderMessage_Team(none); }, "무승부_{0:00}", 4), UpTo(4));
}

// ---- The win ----

TEST_F(EndingTest, TheWinWaitsAtMostTwoSecondsThenItsDelay)
{
    struct Case
    {
        const char* name;
        bool busy;
        float delay;
        double notBefore;
        double by;
    };
    // The delay is added after the wait. A screen that is never quiet uses up the 2 s limit and
    // then the delay, 2 + 1.1 = 3.1 s, inside the bounds of 3.05 and 3.3.
    const Case cases[] = {
        {"quiet, no delay", false, 0.0f, 0.0, 0.1},
        {"quiet, 1.1 s", false, 1.1f, 1.05, 1.25},
        {"never quiet, 1.1 s", true, 1.1f, 3.05, 3.3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BuildScreen();
        DropSocket();
        // The loop below never sets Idle, so in the busy case only the win's own time limit ends
        // the wait.
        Ingame::inst->game().gameStatus = c.busy ? IngameStatus::Searching : IngameStatus::Idle;
        // Without a battle result the comment is the tutorial's win line, and it is already set
        // when the call returns, before the panel opens.
        win->GameWin(std::nullopt, c.delay);
        EXPECT_EQ(win->p_comment(), LocalizationDB::Dynamic("튜토리얼 우승"));
        double elapsed = 0.0;
        while (!win->IsOpened() && elapsed < 10.0)
        {
            Step(1.0 / 60.0);
            elapsed += 1.0 / 60.0;
        }
        EXPECT_TRUE(win->IsOpened());
        EXPECT_GE(elapsed, c.notBefore);
        EXPECT_LE(elapsed, c.by);
        EXPECT_TRUE(win->p_anim()->GetBool("Start"));
        engine::Destroy(screen);
        screen = nullptr;
        Step(0.0);
    }
}

TEST_F(EndingTest, TheAdvancedTutorialsPlayTheirStoryBeforeTheWin)
{
    struct Case
    {
        QeE_TUTORIAL_CODE code;
        const char* story; // none: no story
        bool withField;
        // The code as the win's start read it, the manager's reset since (the guided overlay
        // resets it when play ends, before the result arrives).
        bool given = false;
    };
    // The first and last rows expect the same story by two routes: once with the code in the
    // tutorial manager, once handed to GameWin while the manager holds None. Basic has no story,
    // so its win opens directly.
    const Case cases[] = {{QeE_TUTORIAL_CODE::AT_First, "Expert_2", true},
                          {QeE_TUTORIAL_CODE::AT_Second, "Expert_4", false},
                          {QeE_TUTORIAL_CODE::Basic, nullptr, false},
                          {QeE_TUTORIAL_CODE::AT_First, "Expert_2", true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.code));
        BuildScreen();
        // Both managers are shared and keep their story between cases. Left as they were, the
        // Basic row could find the story of the row before it.
        QeTutorialStoryManager::ResetInstanceForTests();
        QeQuillmereManager::ResetInstanceForTests();
        // With None in the manager, only the code passed to GameWin can start the story in the
        // last row.
        QeTutorialManager::Instance().p_TutorialCode(c.given ? QeE_TUTORIAL_CODE::None : c.code);
        // The first area by night: its picture code with the night's mark.
        Ingame::inst->player().currentFieldType = 1;
        Ingame::inst->game().SetNight(true);
        if (c.given)
            win->GameWin(std::nullopt, 0.0f, c.code);
        else
            win->GameWin(std::nullopt, 0.0f);
        RunFor(1.0);
        QeTutorialStoryManager& stories = QeTutorialStoryManager::Instance();
        if (c.story == nullptr)
        {
            EXPECT_EQ(stories.p_storyInfo(), nullptr);
            EXPECT_TRUE(win->IsOpened());
        }
        else
        {
            EXPECT_EQ(stories.GetScriptName(), c.story);
            EXPECT_TRUE(stories.p_isEndDestroy());
            EXPECT_EQ(QeQuillmereManager::Instance().p_currentStoryType(),
                      QeE_StoryType::INGAME_TUTORIAL_STORY);
            auto* variables = engine::vn::Engine::GetService<engine::vn::CustomVariableManager>();
            ASSERT_NE(variables, nullptr) << "the story plays";
            // Field type 1 gives A1 and the night adds N, hence A1N. For the other story the
            // variable must be absent, not merely empty.
            if (c.withField)
                EXPECT_EQ(variables->GetVariableValue("currentField"), std::string("A1N"));
            else
                EXPECT_EQ(variables->GetVariableValue("currentField"), std::nullopt);
            EXPECT_FALSE(win->IsOpened()) << "the win waits for the story";
            // Ending the story is what releases the win. The panel was still closed after a full
            // second, although its delay was 0.
            QeQuillmereManager::Instance().EndStory(false);
            RunFor(1.0);
            EXPECT_TRUE(win->IsOpened());
        }
        engine::Destroy(screen);
        screen = nullptr;
        Step(0.0);
    }
}

// ---- The broadcast ----

// The defeat opens, the broadcast types its lines and shows the end button; the button (as the
// back key) switches the TV off and plays the close, whose last event opens the result screen.
TEST_F(EndingTest, TheDefeatBroadcastPlaysThroughToTheResultScreen)
{
    BuildScreen();
    DropSocket();
    defeat->SetupDeadResult(Reason(Reason::Type::Damage));
    defeat->GameLose();
    // Each stage has its own time limit, so a broadcast that gets stuck fails at the stage it did
    // not reach. The later stages cannot be tested before the earlier ones, hence ASSERT.
    ASSERT_TRUE(RunUntil([&] { return defeat->IsOpened(); }, 1.0));
    EndGameAnimation* animation = defeat->p_endGameAnimation();
    ASSERT_NE(animation, nullptr);
    ASSERT_TRUE(RunUntil([&] { return defeat->p_anim()->GetBool("Start"); }, 4.0))
        << "after the shade's steps";
    ASSERT_NE(animation->p_tvtube(), nullptr);
    // The TV filters come on after Start, and the distortion and noise values are only compared
    // once they are enabled.
    ASSERT_TRUE(RunUntil([&] { return animation->p_tvtube()->Enabled(); }, 0.5));
    EXPECT_FLOAT_EQ(animation->p_tvtube()->radialDistortion, EndGameAnimation::kRadialDistortion);
    EXPECT_FLOAT_EQ(animation->p_tvscreen()->noiseMagnitude, EndGameAnimation::kNoiseMagnitude);
    ASSERT_TRUE(RunUntil([&] { return defeat->EnabledButton(); }, 8.0)) << AllLogs();
    EXPECT_FLOAT_EQ(defeat->p_pic()->FillAmount(), 1.0f) << "the portrait was revealed";
    // 1 while the broadcast is running; the last check of this test expects it back at 0.
    EXPECT_EQ(defeat->p_anim()->GetInteger("GameMode"), 1);
    EXPECT_TRUE(Started(QeE_SOUND_FX_TYPE::INTRO_START)) << "the lines typed";
    EXPECT_FALSE(result->IsOpened());

    // No frame runs between the key and the next four checks, so the filters, the button and the
    // End flag must all change within the call.
    defeat->OnBackKey();
    EXPECT_FALSE(animation->p_tvtube()->Enabled());
    EXPECT_FALSE(animation->p_tvscreen()->Enabled());
    EXPECT_FALSE(defeat->EnabledButton());
    EXPECT_TRUE(defeat->p_anim()->GetBool("End"));
    // Opening the result screen hangs on the last event of the close animation, so this one does
    // need frames to pass.
    ASSERT_TRUE(RunUntil([&] { return result->IsOpened(); }, 2.0)) << AllLogs();
    EXPECT_EQ(defeat->p_endCount(), 1);
    RunFor(0.5);
    EXPECT_FALSE(defeat->IsOpened());
    EXPECT_EQ(defeat->p_anim()->GetInteger("GameMode"), 0) << "offmode ran";
}

TEST_F(EndingTest, ATapInTheSkipZoneFinishesTheBroadcastAtOnce)
{
    BuildScreen();
    DropSocket();
    win->GameWin(std::nullopt, 0.0f);
    // Skip only acts while the animator has SkipZone set, so the test waits for the zone before
    // tapping.
    ASSERT_TRUE(RunUntil([&] { return win->p_anim()->GetBool("SkipZone"); }, 2.0));
    EndGameAnimation* animation = win->p_endGameAnimation();
    // The checks after this run without a step in between: the portrait is filled, the lines are
    // all active and the zone is closed as soon as the call returns.
    animation->Skip();
    EXPECT_EQ(win->p_anim()->GetInteger("Skip"), 1);
    EXPECT_FALSE(win->p_anim()->GetBool("SkipZone"));
    EXPECT_FLOAT_EQ(win->p_pic()->FillAmount(), 1.0f);
    for (const auto& line : animation->p_tgroup())
        EXPECT_TRUE(line.Get()->ActiveSelf());
    EXPECT_TRUE(Started(QeE_SOUND_FX_TYPE::UI_BTN));
    ASSERT_TRUE(RunUntil([&] { return win->EnabledButton(); }, 1.5)) << "the normal branch shows the button";
    animation->Skip();
    EXPECT_EQ(win->p_anim()->GetInteger("Skip"), 1) << "outside the zone a tap does nothing";
}

TEST_F(EndingTest, TheWinsEndPressOpensTheResultScreenOnce)
{
    BuildScreen();
    DropSocket();
    win->GameWin(std::nullopt, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return win->IsOpened(); }, 1.0));
    win->OnClickEnd();
    EXPECT_TRUE(result->IsOpened());
    // Closed by hand so that a second opening would be visible. The frames after it let the close
    // finish before the button is pressed again.
    result->close();
    RunFor(0.3);
    win->OnClickEnd();
    RunFor(0.3);
    EXPECT_FALSE(result->IsOpened()) << "a second press does nothing";
    EXPECT_EQ(win->p_endCount(), 1);
}

} // namespace
