// The tournament screen, its parts and the ranks on the virtual clock against the test server's
// scripted answers: what a summary answer leaves, the league cards' locks, the status loop's
// switch after the entry window, the final's start label, and the rank pages.

#include "core/QeObjectFinder.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "lobby/LobbyOnServerFixture.h"
#include "lobby/matchmaking/GameReadyComponents.h"
#include "lobby/tournament/QeTournamentManager.h"
#include "lobby/tournament/QeUIL_Tournament.h"
#include "lobby/tournament/QeUIL_TournamentParts.h"
#include "lobby/tournament/QeUIL_TournamentRank.h"
#include "lobby/tournament/QeUIL_Tournament_SelectMode_Popup.h"
#include "lobby/tournament/TournamentComponents.h"
#include "model/TextRows.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"

#include <chrono>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace
{
using json = nlohmann::json;
namespace M = Varnholt::Model;
using std::chrono::minutes;
using std::chrono::seconds;

constexpr const char* kDevice = "2d8e4f61-7a0b-4c39-8e5d-3b9f0a6c1d72";

// Each test enters the lobby on the test server and opens the tournament screen from there. Answer
// sets what the server will say, Open fetches the summary and shows the screen, and a test that
// opens it again goes back to the lobby scene first.
class TournamentScreenTest : public vhtest::LobbyOnServerFixture
{
protected:
    void SetUp() override
    {
        SetUpLobby();
        RegisterGameReadyComponents();
        RegisterTournamentComponents();
        for (const char* name :
             {"UIL_Tournament", "UIL_Tournament_SecondRound_Item", "UIL_Tournament_SelectMode_Popup",
              "UIL_TournamentRank", "UIL_TournamentRank_Item"})
            AddTemplate(std::string(name) + ".prefab", ReadTemplate(std::string("content/lobby/UI/") + name));
        QeTournamentManager::ResetInstanceForTests();
        // The seam follows the reset and both precede entering the lobby, so a start date handed
        // on while entering lands in this test's manager.
        QeTournamentManager::InstallAccountSeam();
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs without a
        // lobby.
        ASSERT_TRUE(EnterLobbyAtServer({{"fromAccounts", true}}, kDevice)) << logs->Text();
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step();
    }
    void TearDown() override
    {
        // The manager goes first, while the server and the services of the base fixture are still
        // up.
        QeTournamentManager::ResetInstanceForTests();
        LobbyOnServerFixture::TearDown();
    }

    // Frames over `seconds` of the run, the calendar clock moving with them.
    void Run(double seconds)
    {
        for (double done = 0; done < seconds; done += kFrame)
        {
            // The clock moves before the frame runs, so the screen's code sees the new time within
            // that same frame. The cast drops fractions of a microsecond, which lets the calendar
            // trail the frames by a tiny amount.
            services.WallClock().SetUtcNow(services.WallClock().UtcNow() +
                                           std::chrono::microseconds(static_cast<int64_t>(kFrame * 1e6)));
            Step();
        }
    }

    // Holds the records scripted so far. Answer replaces one of them and sends the whole object,
    // so a summary set earlier stays in place when an entry is added.
    json tournament = json::object();

    // The summary's JSON carries its times as milliseconds since the epoch.
    long long Ms(std::chrono::system_clock::time_point at)
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
    }
    // A two-stage summary of 10 + 20 minutes whose stage 1 began `ago` before now.
    json Summary(int stage, std::chrono::system_clock::duration ago, int league, json entries = json::array())
    {
        // Read once, so the start and the server time are measured from the same moment.
        const auto now = services.WallClock().UtcNow();
        json states = json::array();
        // Each league gets numbers of its own, so a card that shows another league's values is
        // noticed: league 3 has 30 players and a prize of 3000.
        for (int lb : {1, 2, 3, 4, 5})
            states.push_back({{"lb", lb}, {"pc", 10 * lb}, {"tr", 1000 * lb}});
        // The short keys change their meaning with the object. In the tournament "sd" is the start
        // in milliseconds and "md" the mode; in modeSetting "md" and "sd" are the minutes of entry
        // and play, and "ms" the number of stages.
        return {{"tournament", {{"md", 1}, {"sd", Ms(now - ago)}}},
                {"leagueBorder", league},
                {"stage", stage},
                {"serverTime", Ms(now)},
                {"modeSetting", {{"md", 10}, {"sd", 20}, {"ms", 2}}},
                {"stateList", states},
                {"userEntryList", entries},
                {"rank", 3},
                {"totalParticipant", 40}};
    }
    // The account's tournament records the server answers from: "summary", "entry" (the entry
    // check), "rank" (the real-time rank summary).
    void Answer(const std::string& member, const json& record)
    {
        tournament[member] = record;
        server->Control("POST", "game/lobby/account", {{"userNum", me}, {"tournament", tournament}});
    }
    // The route's next answer: an envelope of that code without results.
    void Envelope(const std::string& route, int cod)
    {
        server->Control("POST", "game/lobby/fail", {{"route", route}, {"cod", cod}, {"msg", ""}});
    }
    // The scene changes inside the summary's callback, so the manager already holds the new
    // summary when the screen appears. The callback runs only on success, so a failed request ends
    // the wait with a failure. That check is not fatal and the screen may come back null, which is
    // why callers test the pointer.
    QeUIL_Tournament* Open(const json& summary)
    {
        Answer("summary", summary);
        bool called = false;
        QeTournamentManager::Instance().RequestApi_Summary(
            [&called]
            {
                called = true;
                UI().ChangeScene(QeE_UI_SCENE::L_Tournament);
            });
        EXPECT_TRUE(PumpUntil([&] { return called; })) << logs->Text();
        // One frame for the scene change to take effect before the screen is asked for.
        Step();
        return UI().p_tournament();
    }
    // A missing label gives a text naming its path instead of a crash, so the failed comparison
    // tells what was not found.
    static std::string Text(engine::SceneObject* root, std::string_view path)
    {
        auto* label = QeObjectFinder::FindComponent<engine::ui::UILabel>(root, path);
        return label != nullptr ? label->Text() : "<no label " + std::string(path) + ">";
    }
    // Empty when there is no box or it is not shown, so an expected message also proves that the
    // box is open.
    static std::string BoxMessage()
    {
        QeUIG_MessageBox* box = UI().p_messageBox();
        if (box == nullptr || !box->IsShown())
            return {};
        return box->Owner()->FindDescendant("Label_Message")->GetComponent<engine::ui::UILabel>()->Text();
    }
    // Asks about the whole chain of parents: an active object under a hidden one is not shown. A
    // path that leads nowhere also reads as not shown.
    static bool Shown(engine::SceneObject* root, std::string_view path)
    {
        engine::SceneObject* found = QeObjectFinder::FindChildByPath(root, path);
        return found != nullptr && found->ActiveInHierarchy();
    }
};

TEST_F(TournamentScreenTest, ASummaryWithoutAResultLeavesNoneAndAFailureCallsNobody)
{
    Answer("summary", Summary(1, minutes(1), 2));
    int calls = 0;
    QeTournamentManager::Instance().RequestApi_Summary([&calls] { ++calls; });
    ASSERT_TRUE(PumpUntil([&] { return calls == 1; })) << logs->Text();
    ASSERT_TRUE(QeTournamentManager::Instance().p_summary());

    // A success code without a result still calls back, but it drops the summary held from the
    // first request.
    Envelope("/tournament/summary", 200);
    QeTournamentManager::Instance().RequestApi_Summary([&calls] { ++calls; });
    ASSERT_TRUE(PumpUntil([&] { return calls == 2; })) << logs->Text();
    EXPECT_FALSE(QeTournamentManager::Instance().p_summary()) << "the lobby's missing-summary box can show";

    // Puts a summary back, so the failure that follows has one to keep.
    Answer("summary", Summary(1, minutes(1), 2));
    QeTournamentManager::Instance().RequestApi_Summary([&calls] { ++calls; });
    ASSERT_TRUE(PumpUntil([&] { return calls == 3; }));
    Envelope("/tournament/summary", 9500);
    const size_t before = Sent("GET", "/tournament/summary");
    QeTournamentManager::Instance().RequestApi_Summary([&calls] { ++calls; });
    // The failure never calls back, so the wait is for the request to reach the server. The frames
    // after it give the answer time to arrive and be handled before the count is checked.
    ASSERT_TRUE(PumpUntil([&] { return Sent("GET", "/tournament/summary") > before; }));
    for (int i = 0; i < 30; ++i)
        Step();
    EXPECT_EQ(calls, 3) << "a failure calls nobody back";
    EXPECT_TRUE(QeTournamentManager::Instance().p_summary()) << "and keeps the old summary";
}

TEST_F(TournamentScreenTest, ALionPlayerSeesTheLowerCardsLockedAndAnEndedTournamentDimsEveryCard)
{
    // The player's league is 3, the lion. The cards at index 0 and 1 are below it and locked; the
    // ones from index 2 on are open.
    QeUIL_Tournament* screen = Open(Summary(1, minutes(1), 3));
    ASSERT_NE(screen, nullptr) << logs->Text();
    ASSERT_EQ(screen->p_curPart(), QeE_UI_PART::L_Tournament_Preliminary);
    QeUIL_TournamentPart_Preliminary* part = screen->p_partPreliminary();
    ASSERT_EQ(part->p_cards().size(), 5u);
    const M::LeagueBorder leagues[] = {M::LeagueBorder::FOX, M::LeagueBorder::WOLF, M::LeagueBorder::LION,
                                       M::LeagueBorder::BEAR, M::LeagueBorder::DRAGON};
    for (size_t i = 0; i < 5; ++i)
    {
        QeUIL_Tournament_League_Item* card = part->p_cards()[i].Get();
        EXPECT_EQ(card->GetLeague(), leagues[i]);
        const bool locked = i < 2;
        EXPECT_EQ(Shown(card->Owner(), "Dim"), locked) << i;
        EXPECT_EQ(Shown(card->Owner(), "Dim/Lock"), locked) << i;
        // The expected prize puts a comma after the first digit: index 2 gives 3000 and so
        // "3,000".
        EXPECT_EQ(Text(card->Owner(), "Prize/Label_Gold"), std::to_string(1000 * (i + 1)).insert(1, ","))
            << i;
    }

    // A league the list lacks shows an empty, locked card.
    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    Step();
    json lacking = Summary(1, minutes(1), 3);
    // Index 4 is the fifth league, the dragon, so the other four keep their states.
    lacking["stateList"].erase(4);
    screen = Open(lacking);
    // The part comes from the first opening, so the test counts on the screen keeping its objects
    // across scene changes.
    QeUIL_Tournament_League_Item* dragon = part->p_cards()[4].Get();
    EXPECT_TRUE(Shown(dragon->Owner(), "Dim/Lock"));
    EXPECT_EQ(Text(dragon->Owner(), "Prize/Label_Gold"), "0");
    EXPECT_FALSE(Shown(part->p_cards()[3]->Owner(), "Dim")) << "the listed leagues above stay open";

    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    Step();
    // The start is only a minute ago and the entry window would still be open; the stage 0 alone
    // makes the tournament ended.
    json ended = Summary(0, minutes(1), 3);
    screen = Open(ended);
    for (const auto& ref : part->p_cards())
    {
        EXPECT_TRUE(Shown(ref->Owner(), "Dim"));
        EXPECT_FALSE(Shown(ref->Owner(), "Dim/Lock")) << "an ended card has no padlock";
        EXPECT_FALSE(Shown(ref->Owner(), "Prize"));
        EXPECT_FALSE(Shown(ref->Owner(), "Grid/Label_User"));
    }
}

TEST_F(TournamentScreenTest, WhenTheEntryWindowClosesTheScreenAsksOnceASecondLaterAndShowsTheFinal)
{
    // Stage 1 began 9 minutes and 57 seconds ago, so its window closes 3 seconds into the run. The
    // runs below stop half a second before that, half a second after it and 2 seconds after it.
    QeUIL_Tournament* screen = Open(Summary(1, minutes(10) - seconds(3), 2));
    ASSERT_NE(screen, nullptr) << logs->Text();
    ASSERT_EQ(screen->p_curPart(), QeE_UI_PART::L_Tournament_Preliminary);
    engine::SceneObject* root = screen->Owner();
    const std::string entryTitle = Text(root, "Right_Info/Label_StatusTitle");
    const size_t asked = Sent("GET", "/tournament/summary");
    // The answer the status change asks for: a ranked stage-1 entry in the final's window.
    json entries = json::array({{{"stg", 1}, {"rk", 1}, {"lb", 2}, {"tm", 2}}});
    // Scripted before the window closes, because the screen sends the next request by itself. The
    // new start lies 30 minutes and 5 seconds back, so the answer falls into the entry window of
    // stage 2.
    Answer("summary", Summary(2, minutes(30) + seconds(5), 2, entries));
    Run(2.5);
    EXPECT_EQ(Sent("GET", "/tournament/summary"), asked) << "still in the window: no request";
    EXPECT_EQ(Text(root, "Right_Info/Label_StatusTitle"), entryTitle);
    // The window closes now; the labels keep the entry form for one more second.
    Run(1.0);
    EXPECT_EQ(Sent("GET", "/tournament/summary"), asked);
    EXPECT_EQ(Text(root, "Right_Info/Label_StatusTitle"), entryTitle);
    // The loop's next pass sees the change and asks a second after it.
    Run(1.5);
    ASSERT_TRUE(PumpUntil([&] { return screen->p_curPart() == QeE_UI_PART::L_Tournament_Final; }))
        << logs->Text();
    // Compared with the count taken before the runs: the status loop passes again and again, but
    // the change may cause only one request.
    EXPECT_EQ(Sent("GET", "/tournament/summary"), asked + 1);
    QeUIL_TournamentPart_Final* final = screen->p_partFinal();
    // The first row is the stage already ranked, the second the final that can still be entered.
    ASSERT_EQ(final->p_rows().size(), 2u) << "the preliminary and the final to challenge";
    EXPECT_EQ(final->p_rows()[0].rank, 1);
    EXPECT_TRUE(final->p_rows()[1].isChallenge);
    EXPECT_EQ(QeUIL_TournamentPart_Final::StandingStage(), 1) << "the window of stage 2 looks at stage 1";
}

TEST_F(TournamentScreenTest, TheFinalsStartLabelNamesTheChampionOfThePreliminary)
{
    ScopedTextRows texts{{"TOURNAMENT_17", "Enter"}, {"TOURNAMENT_18", "Challenge"}};
    // Only the ranking in stage 1 differs between the two rounds: 1 is the preliminary's champion,
    // who enters, while a 2 has to challenge.
    for (const auto& [ranking, label] : {std::pair{1, "Enter"}, std::pair{2, "Challenge"}})
    {
        json entries = json::array({{{"stg", 1}, {"rk", ranking}, {"lb", 2}, {"tm", 1}}});
        // At minute 32 stage 2's window, from 30 to 40, is open, so the final can be entered.
        QeUIL_Tournament* screen = Open(Summary(2, minutes(32), 2, entries));
        ASSERT_NE(screen, nullptr) << logs->Text();
        // The entry check asks the server, so its record has to be there before the flow is
        // started.
        Answer("entry", {{"stg", 2}, {"rk", 0}, {"lb", 2}, {"tm", 1}});
        screen->CheckCommonEnterMatchingFlow();
        ASSERT_TRUE(PumpUntil([&] { return Shown(screen->Owner(), "Btn_Start"); })) << logs->Text();
        EXPECT_EQ(Text(screen->Owner(), "Btn_Start/Label"), label) << "ranking " << ranking;
        EXPECT_FALSE(Shown(screen->Owner(), "Right_Info"));
        // The start button and the info panel replace each other, so closing the settings has to
        // bring the panel back and hide the button.
        screen->ClosedGameReadySetting();
        EXPECT_TRUE(Shown(screen->Owner(), "Right_Info"));
        EXPECT_FALSE(Shown(screen->Owner(), "Btn_Start"));
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step();
    }
}

TEST_F(TournamentScreenTest, RankPagesShowTheBlockOfLabelsThatHoldsThePage)
{
    // The summary has no entries, so the player takes no part, and the rank screen has no league
    // of the player's own to open with.
    Open(Summary(2, minutes(45), 2));
    // Players per league number. At 10 a page the 400 of league 5 fill 40 pages, the 25 of league
    // 2 need 3, and league 1 has nobody.
    json counts = {{"1", 0}, {"2", 25}, {"5", 400}};
    Answer("rank", {{"rankEntry", {{"un", 1}, {"nn", "me"}, {"lg", 2}, {"rk", 0}, {"sc", 0}}},
                    {"rankEntryCount", counts},
                    {"rankEntryList", json::array()}});
    UI().ChangeScene(QeE_UI_SCENE::L_TournamentRank);
    QeUIL_TournamentRank* ranks = nullptr;
    // An existing screen is not enough: the league is selected only once the rank answer is in,
    // and the labels read before that would be too early.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            ranks = UI().p_tournamentRank();
            return ranks != nullptr && Sent("GET", "/tournament/rank/summary") == 1 &&
                   ranks->p_selectedLeague() == M::LeagueBorder::DRAGON;
        }))
        << logs->Text();
    ASSERT_EQ(ranks->PageSize(), 10);
    ASSERT_EQ(ranks->PageLabelCount(), 3);
    engine::SceneObject* pages = QeObjectFinder::FindChildByPath(ranks->Owner(), "RankInfo/Grid_Page");
    // Reads the labels anew on each call. The brackets keep blank labels visible, so "[1][][]" is
    // three labels with two of them empty.
    const auto labels = [&]
    {
        std::string all;
        for (engine::SceneObject* child : pages->Children())
            all += "[" + child->GetComponent<engine::ui::UILabel>()->Text() + "]";
        return all;
    };
    EXPECT_EQ(labels(), "[1][2][3]") << "a non-participant lands on the dragon league";
    // The pages come in blocks of three, 1 to 3 and 4 to 6, so page 4 opens the second block and
    // is its first label.
    ranks->SelectPage(4, false);
    EXPECT_EQ(labels(), "[4][5][6]");
    EXPECT_EQ(ranks->p_showingRankPage(), 4);
    const auto children = pages->Children();
    EXPECT_FLOAT_EQ(children[0]->GetComponent<engine::ui::UILabel>()->GetColor().a, 1.0f) << "the page shown";
    EXPECT_FLOAT_EQ(children[1]->GetComponent<engine::ui::UILabel>()->GetColor().a, 0.5f);
    // Nothing is pumped between the tab and the check, so the page count must come from the counts
    // already held.
    ranks->OnClick_Tab_League(M::LeagueBorder::WOLF);
    EXPECT_EQ(labels(), "[1][2][3]") << "25 players, 10 a page";
    // 25 players make 3 pages, so page 9 does not exist and the last one is shown.
    ranks->SelectPage(9, false);
    EXPECT_EQ(ranks->p_showingRankPage(), 3) << "clamped to the last page";
    ranks->OnClick_Tab_League(M::LeagueBorder::FOX);
    EXPECT_EQ(labels(), "[1][][]") << "no players: one page";
}

TEST(TournamentRankRowTest, AStageStateFromTheLastStageOrTheFirstWhileTheFinalIsUnplayed)
{
    // This test has no lobby fixture, so it brings its own services and resets the manager itself
    // at both ends.
    engine::ScopedFakeServices services;
    ScopedTextRows texts{{"TOURNAMENT_FINAL", "final"},
                         {"TOURNAMENT_PRELIMINARY", "prelim"},
                         {"TOURNAMENT_STATE_03", "{0} #{1}"},
                         {"TOURNAMENT_STATE_04", "{0} out"},
                         {"TOURNAMENT_STATE_05", "{0} won"}};
    QeTournamentManager::ResetInstanceForTests();
    TournamentApi::TournamentSummary running;
    running.tournament = TournamentApi::Tournament{M::TournamentMode::BETA1, services.WallClock().UtcNow()};
    running.stage = 2;
    // Two stages at most make stage 2 the final and stage 1 the preliminary, which decides the
    // name in each text.
    running.modeSetting = TournamentApi::TournamentModeSetting{10, 20, 2};
    QeTournamentManager::Instance().p_summary(running);
    const auto e = [](int64_t stage, int32_t ranking) {
        return M::TournamentEntry{stage, ranking, M::LeagueBorder::WOLF, 1};
    };
    struct Case
    {
        std::vector<M::TournamentEntry> entries;
        const char* text;
    };
    // The last entry counts, except when it is a final still ranked 0 and an earlier entry exists.
    // So stage 1 ranked 3 with a final at 0 gives "prelim #3", while the final at 0 on its own
    // gives "final #0". A ranking of 1 reads as won, and a 0 in the preliminary as out.
    for (const Case& c : {Case{{}, ""}, Case{{e(1, 1)}, "prelim won"}, Case{{e(1, 2)}, "prelim #2"},
                          Case{{e(1, 0)}, "prelim out"}, Case{{e(1, 1), e(2, 7)}, "final #7"},
                          Case{{e(1, 3), e(2, 0)}, "prelim #3"}, Case{{e(2, 0)}, "final #0"}})
        EXPECT_EQ(QeUIL_TournamentRank_Item::StateText(c.entries), c.text) << c.text;
    QeTournamentManager::ResetInstanceForTests();
}

TEST_F(TournamentScreenTest, TheModePopupOpensInTheFirstWindowOnlyAndKeepsItsFirstTexts)
{
    ScopedTextRows texts{{"TOURNAMENT_SP_07", "none runs"},     {"TOURNAMENT_SP_13", "not now"},
                         {"TOURNAMENT_MODE_02", "Hunter"},      {"TOURNAMENT_MODE_TICKET_01", "{0} tickets"},
                         {"TOURNAMENT_MODE_TICKET_02", "w{0}"}, {"TOURNAMENT_MODE_TICKET_FREE", "free"}};
    QeUIL_Tournament* screen = Open(Summary(1, minutes(2), 2));
    ASSERT_NE(screen, nullptr) << logs->Text();
    screen->OnClick_Btn_SelectMode();
    Step();
    QeUIL_Tournament_SelectMode_Popup* popup = QeUIPopupManager::Instance().p_tournamentSelectMode();
    ASSERT_NE(popup, nullptr) << logs->Text();
    ASSERT_TRUE(popup->Owner()->ActiveInHierarchy());
    ASSERT_EQ(popup->p_modeItems().size(), 4u);
    // Looked up once and used again after the popup is reopened, since the popup keeps its
    // objects.
    engine::SceneObject* marker = QeObjectFinder::FindChild(popup->Owner(), "Select");
    EXPECT_FLOAT_EQ(marker->LocalPosition().x, popup->p_modeItems()[0]->Owner()->LocalPosition().x);
    // No text row is set for the description, so its key is shown. The price falls back to 1
    // ticket because this summary names no count for the mode.
    EXPECT_EQ(Text(popup->p_modeItems()[1]->Owner(), "Label_Desc"), "TOURNAMENT_MODE_02_1\n1 tickets");
    EXPECT_FALSE(Shown(popup->p_modeItems()[1]->Owner(), "Sprite_Event")) << "a weekday";

    popup->p_modeItems()[1]->OnClick_Btn();
    EXPECT_EQ(QeTournamentManager::Instance().p_selectedMode(), QeE_TOURNAMENT_MODE::Hunter);
    EXPECT_EQ(Text(screen->Owner(), "Right_Info/Btn_Mode/Label_ModeTitle"), "Hunter");
    // Reopened on a weekend summary: the marker follows the mode, the texts stay the first ones.
    json weekend = Summary(1, minutes(2), 2);
    // Had the texts been made anew, the price would read "w4", so the unchanged "1 tickets" below
    // shows that they were not.
    weekend["typeTicketMap"] = {{"2", 4}};
    // A Saturday. Only the server time is changed, as that is what decides the weekend.
    weekend["serverTime"] = Ms(std::chrono::sys_days{std::chrono::year{2026} / 5 / 2});
    Answer("summary", weekend);
    bool called = false;
    // Asked through the manager and not through Open, so the tournament screen stays up under the
    // changed summary.
    QeTournamentManager::Instance().RequestApi_Summary([&called] { called = true; });
    ASSERT_TRUE(PumpUntil([&] { return called; }));
    ASSERT_TRUE(QeTournamentManager::Instance().IsWeekend());
    for (int i = 0; i < 40; ++i)
        Step();
    screen->OnClick_Btn_SelectMode();
    Step();
    EXPECT_FLOAT_EQ(marker->LocalPosition().x, popup->p_modeItems()[1]->Owner()->LocalPosition().x);
    EXPECT_EQ(Text(popup->p_modeItems()[1]->Owner(), "Label_Desc"), "TOURNAMENT_MODE_02_1\n1 tickets");
    EXPECT_FALSE(Shown(popup->p_modeItems()[1]->Owner(), "Sprite_Event"));
    popup->Close();
    for (int i = 0; i < 40; ++i)
        Step();

    // Outside the first stage's window the button refuses; with no tournament it says so.
    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    Step();
    // Minute 15 is past the first window's 10 minutes, but the tournament itself still runs.
    screen = Open(Summary(1, minutes(15), 2));
    screen->OnClick_Btn_SelectMode();
    EXPECT_EQ(BoxMessage(), "not now");
    // The first box is closed, so the message read next must belong to the second refusal.
    UI().p_messageBox()->Close();
    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    Step();
    // Also outside the window, yet the other text is expected: a tournament that does not run is
    // reported ahead of a closed window.
    screen = Open(Summary(0, minutes(15), 2));
    screen->OnClick_Btn_SelectMode();
    EXPECT_EQ(BoxMessage(), "none runs");
}

TEST_F(TournamentScreenTest, TheFinalsStandingReadsThePreviousStageInTheWindowAndTheCurrentOneInPlay)
{
    ScopedTextRows texts{{"TOURNAMENT_USER_STATE_01", "won the {0}"},
                         {"TOURNAMENT_USER_STATE_02", "second"},
                         {"TOURNAMENT_USER_STATE_03", "third"},
                         {"TOURNAMENT_PRELIMINARY", "qualifier"}};
    struct Case
    {
        const char* name;
        std::chrono::minutes ago;
        int first;
        int second;
        const char* standing;
    };
    // Minute 32 is in stage 2's window and reads the first ranking; minute 45 is in play and reads
    // the second. In the third case stage 1 was won, so "third" can only come from stage 2. Places
    // 1 to 3 have a text, and a 4 leaves the label empty.
    const Case cases[] = {
        {"window of stage 2: the stage-1 ranking", minutes(32), 2, 0, "second"},
        {"window of stage 2: a stage-1 winner", minutes(32), 1, 0, "won the qualifier"},
        {"stage 2 played: its own ranking", minutes(45), 1, 3, "third"},
        {"a ranking of 4 says nothing", minutes(45), 1, 4, ""},
    };
    for (const Case& c : cases)
    {
        // Both entries are present in each case, so the standing depends on which stage is read
        // and not on which entry exists.
        json entries = json::array({{{"stg", 1}, {"rk", c.first}, {"lb", 2}, {"tm", 1}},
                                    {{"stg", 2}, {"rk", c.second}, {"lb", 2}, {"tm", 1}}});
        QeUIL_Tournament* screen = Open(Summary(2, c.ago, 2, entries));
        ASSERT_NE(screen, nullptr) << logs->Text();
        QeUIL_TournamentPart_Final* final = screen->p_partFinal();
        final->UpdateUserStatus();
        EXPECT_EQ(Text(final->Owner(), "UserLabel"), c.standing) << c.name;
        // Back to the lobby, so the next round's Open is a real change of scene with its own
        // summary.
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step();
    }
}
} // namespace
