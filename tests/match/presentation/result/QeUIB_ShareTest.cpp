// The match share card on the match screen: what it shows for each play mode, its captures (at
// once, late and never), saving into the app's folder and showing it, the share report against
// the test server, the word filter on the typed line, and what closing deletes.
#include "../../session/MatchStartFixture.h"
#include "data/text/lookups/LeagueTextLookups.h"

#include "core/TessFileHandler.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Files.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "match/hud/QeUIB_Battle.h"
#include "match/presentation/SkinRenderer.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/presentation/result/QeUIB_Share.h"
#include "match/state/GameContext.h"
#include "match/state/TeamGameContext.h"
#include "model/records/BattleResult.h"
#include "model/records/FieldCharacter.h"
#include "model/records/LeagueExtension.h"
#include "net/api/ApiConstants.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/http/HttpRequestFactory.h"
#include "support/ApiOnTestServer.h"
#include "support/QuietApiErrorPresenter.h"
#include "support/TestServer.h"
#include "ui/popup/PopUpControl.h"
#include "ui/popup/PopupBuilder.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Varnholt::Model::BattleResult;
using Varnholt::Model::LeagueBorderLookups;
using Timing = engine::ScreenCapture::Timing;

class ShareCardTest : public match_test::MatchStartFixture
{
protected:
    // One server serves the whole suite, since starting it for every test is not needed. SetUp
    // resets it, so request counts and prepared failures do not pass from one test to the next.
    static void SetUpTestSuite() { server = std::make_unique<vhtest::TestServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        MatchStartFixture::SetUp();
        server->Reset();
        // These classes keep static state. It is reset first, and then the API is pointed at the
        // test server, so that settings of an earlier test cannot be mixed in.
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        vhtest::UseApiOn(*server);
        IApiErrorPresenter::Install(std::make_shared<vhtest::QuietApiErrorPresenter>());
        engine::ScreenCapture::ResetForTests();
        QeUIB_Share::ResetForTests();
        PopUpControl::ResetInstanceForTests();
        (void)server->Control("POST", "game/quest", {{"prefix", "/api"}});

        // The card is not built here but looked up in the battle screen, so the lobby and the
        // match scene have to be entered first. It is found although it is still inactive.
        EnterLobby();
        EnterMatchScene();
        QeUIScene* screen = QeUIManager::Instance().GetSceneUI(QeE_UI_SCENE::B_Battle);
        ASSERT_NE(screen, nullptr);
        engine::SceneObject* object = screen->Owner()->Find("QeUIB_Share");
        ASSERT_NE(object, nullptr);
        card = object->GetComponent<QeUIB_Share>();
        ASSERT_NE(card, nullptr);
        // Registers a popup control of the test's own as the current one, so that the card's
        // messages end up where PopupMessage can read them.
        popup = engine::SceneObject::Create("PopUp")->AddComponent<PopUpControl>();
        PopUpControl::inst(popup);

        writable = TessFileHandler::GetWritablePath();
        ASSERT_TRUE(engine::Files::CreateDirectories(writable));
        // The folder in which saved captures are expected. It is not created here: saving has to
        // make it, and one test puts a file in its place to stop that.
        saved = engine::Services::Folders()->DataPath() + "/Screenshot";
    }
    void TearDown() override
    {
        // Undoes the static setup before the base class tears the scene down, so that no popup,
        // capture or error presenter of this test stays registered.
        PopUpControl::ResetInstanceForTests();
        engine::ScreenCapture::ResetForTests();
        QeUIB_Share::ResetForTests();
        IApiErrorPresenter::Install(nullptr);
        ApiConstants::ResetForTests();
        Morwick::Http::HttpRequestFactory::ResetForTests();
        MatchStartFixture::TearDown();
    }

    // A match of that mode with the player's character; team matches put the player in team 1.
    static void StartMatch(PlayMode mode)
    {
        // The team number is set in every mode, while the skin type 902 is what the card's
        // renderer is checked for later.
        Varnholt::Model::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        Varnholt::Model::FieldCharacter me;
        me.userNickname = "Wren";
        me.activeCharacterSkinType = 902;
        data.teamNumber = TeamGameContext::kRed;
        data.fieldCharacter = me;
        Ingame::Init(data);
    }
    // The card shown as the result screen shows it, and its first frame run.
    void ShowCard(PlayMode mode, int32_t rank = 4)
    {
        // The match and the rank have to be set before Show, which reads them. The frame of zero
        // length afterwards runs the card's first update without moving the clock.
        StartMatch(mode);
        QeUIB_Share::SetIndividualRankData(rank);
        card->Show({});
        Step(0.0);
    }

    engine::SceneObject* Part(const char* name) const { return card->Owner()->FindDescendant(name); }
    // Asks for activity in the hierarchy, so a part below a hidden parent counts as hidden even if
    // it is active itself. A part that does not exist counts as hidden too.
    bool Shown(const char* name) const
    {
        engine::SceneObject* part = Part(name);
        return part != nullptr && part->ActiveInHierarchy();
    }
    std::string Text(const char* name) const
    {
        // A missing part or label gives "(no label)", so a check for an empty text cannot pass
        // just because the name was not found.
        engine::SceneObject* part = Part(name);
        auto* label = part != nullptr ? part->GetComponent<engine::ui::UILabel>() : nullptr;
        return label != nullptr ? label->Text() : "(no label)";
    }
    bool ControlsShown() const
    {
        return Shown("Button_Close") && Shown("Button_Share") && Shown("Button_Capture") && Shown("Input");
    }
    // Not the negation of ControlsShown: when some controls are shown and others hidden, both
    // functions answer false and either expectation fails.
    bool ControlsHidden() const
    {
        return !Shown("Button_Close") && !Shown("Button_Share") && !Shown("Button_Capture") && !Shown("Input");
    }
    // The message of the match's simple popup, when it shows one.
    std::optional<std::string> PopupMessage() const
    {
        // No value means that the popup is closed or has no content, which is different from an
        // open popup with an empty message.
        if (!popup->IsOpen() || popup->Builder() == nullptr || popup->Builder()->popup.Substances().empty())
            return std::nullopt;
        return popup->Builder()->popup.Substances()[0].text();
    }
    std::vector<std::string> Files(const std::string& folder) const
    {
        auto names = engine::Files::List(folder, "*");
        return names ? names.Value() : std::vector<std::string>{};
    }
    // Asks the server how many share requests it has received, so the count covers what really
    // went out and not what the card believes it sent.
    static size_t ShareReports() { return server->Control("GET", "game/quest")["requests"].size(); }
    // Ends when the card stops capturing, whether the picture was written or the wait was given
    // up. The caller has to check which of the two happened.
    bool RunUntilCaptured() { return RunUntil([this] { return !card->IsCapturing(); }); }

    static inline std::unique_ptr<vhtest::TestServer> server;
    QeUIB_Share* card = nullptr;
    PopUpControl* popup = nullptr;
    std::string writable;
    std::string saved;
};

TEST_F(ShareCardTest, RanksTakeTheirEnglishOrdinalEndings)
{
    ShowCard(PlayMode::NORMAL, 22);
    // 22 takes its ending from its last digit and gives "nd"; the mode test below covers "rd" with
    // rank 3.
    EXPECT_EQ(Text("Label_RankNumber"), "22");
    EXPECT_EQ(Text("Label_RankBack"), "nd");
}

TEST_F(ShareCardTest, IndividualModesShowTheRankAndTheirModeLine)
{
    struct Case
    {
        const char* name;
        PlayMode mode;
        std::optional<BattleResult> result;
        std::string line;
    };
    BattleResult finalStage;
    finalStage.tournamentleagueBorder = Varnholt::Model::LeagueBorder::WOLF;
    finalStage.tournamentFinalStage = true;
    // The two results differ in the final stage flag alone, so the change from final to qualifier
    // in the line can come from nothing else.
    BattleResult qualifier = finalStage;
    qualifier.tournamentFinalStage = false;
    const std::string wolf = LeagueBorderLookups::GetName(Varnholt::Model::LeagueBorder::WOLF);
    const std::vector<Case> cases{
        {"hidden", PlayMode::HIDDEN, std::nullopt, "개인전 (사설)"},
        {"normal", PlayMode::NORMAL, std::nullopt, "개인전 (일반)"},
        {"ranked", PlayMode::RANK, std::nullopt, "개인전 (랭크)"},
        {"tournament final", PlayMode::TOURNURMENT, finalStage, wolf + " 리그 토너먼트 결승"},
        {"tournament qualifier", PlayMode::TOURNURMENT, qualifier, wolf + " 리그 토너먼트 예선"},
        // Without a result the line keeps what the previous showing left.
        {"tournament without a result", PlayMode::TOURNURMENT, std::nullopt, wolf + " 리그 토너먼트 예선"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The result is static and outlives a card, so a row without one has to reset it. The
        // reset comes before ShowCard because ShowCard sets the rank again.
        if (c.result)
            QeUIB_Share::SetBattleResult(*c.result);
        else
            QeUIB_Share::ResetForTests();
        ShowCard(c.mode, 3);
        EXPECT_TRUE(Shown("Individual"));
        EXPECT_FALSE(Shown("Team"));
        EXPECT_EQ(Text("Label_Name"), "Wren");
        EXPECT_EQ(Text("Label_RankNumber"), "3");
        EXPECT_EQ(Text("Label_RankBack"), "rd");
        EXPECT_EQ(Text("Label_RankInfo"), c.line);
        card->Close();
    }
    EXPECT_EQ(card->GetSkinRenderer()->SkinCode(), 902);
}

TEST_F(ShareCardTest, TeamModesShowTheOutcomeAndOtherModesChangeNothing)
{
    struct Case
    {
        const char* name;
        PlayMode mode;
        std::optional<int32_t> winTeam;
        const char* result;
        const char* line;
    };
    // The player is in team kRed, so the same mode reads as won or lost depending on the winner,
    // and 3 stands for a draw. The last row relies on the drawn row before it, whose text it
    // expects to find unchanged.
    const std::vector<Case> cases{
        {"won", PlayMode::TEAM, TeamGameContext::kRed, "승리", "팀대전 (일반)"},
        {"lost", PlayMode::TEAM, TeamGameContext::kBlue, "패배", "팀대전 (일반)"},
        {"drawn", PlayMode::TEAM_PRIVATE, 3, "무승부", "팀대전 (사설)"},
        // Still playing: the label keeps the last outcome shown.
        {"undecided", PlayMode::TEAM, std::nullopt, "무승부", "팀대전 (일반)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Does by hand what ShowCard does in one call, because the winner has to be set after the
        // match exists and before the card reads it.
        StartMatch(c.mode);
        if (c.winTeam)
            Ingame::inst->game().Casting<TeamGameContext>()->SetWinTeamNumber(*c.winTeam);
        card->Show({});
        Step(0.0);
        EXPECT_FALSE(Shown("Individual"));
        EXPECT_TRUE(Shown("Team"));
        EXPECT_EQ(Text("Label_Result"), c.result);
        EXPECT_EQ(Text("Label_RankInfo"), c.line);
        card->Close();
    }

    // A training match against bots is no mode of the card: the team layout and line stay.
    ShowCard(PlayMode::AI, 1);
    // The last card shown was a plain team match, and its layout and line are what must still be
    // there. Rank 1 was passed and must not bring up the individual layout.
    EXPECT_TRUE(Shown("Team"));
    EXPECT_FALSE(Shown("Individual"));
    EXPECT_EQ(Text("Label_RankInfo"), "팀대전 (일반)");
}

TEST_F(ShareCardTest, TheCardWaitsHiddenAndClosingReturnsToTheResultScreen)
{
    EXPECT_FALSE(card->Owner()->ActiveSelf()) << "it never covers the match";
    ShowCard(PlayMode::NORMAL);
    EXPECT_TRUE(card->Owner()->ActiveSelf()) << "a shown card stays after its first frame";
    EXPECT_TRUE(ControlsShown());
    EXPECT_FALSE(Shown("Label_Msg"));
    EXPECT_EQ(card->MsgInput()->DefaultText(), "한마디를 남겨 보세요");
    card->MsgInput()->SetValue("a fine match");

    // True means that the card took the back action and closed. During a capture the same call
    // answers false.
    EXPECT_TRUE(card->_OnBack());
    EXPECT_FALSE(card->Owner()->ActiveSelf());
    EXPECT_EQ(card->MsgInput()->Value(), "") << "the line goes with the card";
    ASSERT_NE(Ingame_Result::Instance(), nullptr);
    EXPECT_TRUE(Ingame_Result::Instance()->Owner()->ActiveSelf()) << "the result screen is opened again";
}

TEST_F(ShareCardTest, AnAbusiveLineIsClearedAndAShownLineIsPartOfThePicture)
{
    // The shipped word list, from the common bundle.
    ShowCard(PlayMode::NORMAL);
    engine::ui::UIInput* input = card->MsgInput();
    ASSERT_NE(input, nullptr);

    input->SetValue("gg all");
    EXPECT_TRUE(Shown("Label_Msg"));
    EXPECT_EQ(Text("Label_Msg"), "gg all");
    // The match ignores upper and lower case, and the whole line goes, not just the word that was
    // found. The label under it is hidden along with the text.
    input->SetValue("gg you MORON");
    EXPECT_EQ(input->Value(), "");
    EXPECT_FALSE(Shown("Label_Msg"));
    EXPECT_EQ(Text("Label_Msg"), "");

    // During a capture the typed line stays in the picture and the controls leave it.
    input->SetValue("see you");
    // With a file that never arrives the capture stays open, so the picture's layout can be
    // examined while it is being taken.
    engine::ScreenCapture::SetTiming(Timing::Never);
    card->OnClick_Btn_Capture();
    EXPECT_TRUE(ControlsHidden());
    EXPECT_TRUE(Shown("Label_Msg"));
    card->Close();
    input->SetValue("");
    // Closing ended the first capture, so a new one can start on the same card. The timing is
    // still Never, which holds the empty-line layout for the check.
    card->Show({});
    card->OnClick_Btn_Capture();
    EXPECT_FALSE(Shown("Label_Msg")) << "an empty line is left out";
}

// A capture saved on the desktop: into the app's "Screenshot" folder, which the shell then shows;
// the file comes at once, some frames late, or never (then the overlay's 10 s end the wait).
TEST_F(ShareCardTest, ACaptureIsSavedAndItsFolderShownOrTheWaitEndsInTheFailureMessage)
{
    ShowCard(PlayMode::NORMAL);
    struct Case
    {
        const char* name;
        Timing timing;
        int lateFrames;
        bool savedToFolder;
    };
    // The first two rows end with a saved file, the second after 40 frames of waiting. The third
    // can end only through the time limit.
    const std::vector<Case> cases{
        {"at once", Timing::EndOfFrame, 0, true},
        {"late", Timing::Late, 40, true},
        {"never", Timing::Never, 0, false},
    };
    int seconds = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        services.Shell().Reset();
        // The popup of the previous row is closed and given half a second to go, so the message
        // read later belongs to this row's capture.
        popup->ClosePopUp();
        RunFor(0.5);
        // Capture names carry the time down to the second. Moving the clock one second further for
        // each row gives every capture a name of its own.
        services.WallClock().Advance(std::chrono::seconds(++seconds));
        engine::ScreenCapture::SetTiming(c.timing, c.lateFrames);
        card->OnClick_Btn_Capture();
        ASSERT_TRUE(card->IsCapturing());
        EXPECT_TRUE(ControlsHidden());
        EXPECT_FALSE(card->_OnBack()) << "the back action is refused while capturing";
        // Both presses fall into a running capture and have to be ignored. The totals after the
        // loop prove it: three requests for three rows, and no share report.
        card->OnClick_Btn_Capture();
        card->OnClick_Btn_Share();
        RunFor(0.5);
        if (c.timing == Timing::Never)
        {
            EXPECT_TRUE(card->IsCapturing()) << "still waiting for the file";
            // Together with the half second above this makes 9.5 s, just short of the 10 s limit,
            // so the card must still be waiting.
            RunFor(9.0);
            EXPECT_TRUE(card->IsCapturing());
        }
        ASSERT_TRUE(RunUntilCaptured());
        EXPECT_TRUE(ControlsShown());
        // The newest name is the last one. It stays in the list after the file was moved or was
        // never written, so it serves both branches.
        const std::string name = card->CaptureNames().back();
        if (c.savedToFolder)
        {
            EXPECT_TRUE(engine::Files::Exists(saved + "/" + name));
            EXPECT_FALSE(engine::Files::Exists(writable + "/" + name)) << "moved, not copied";
            EXPECT_EQ(services.Shell().OpenedFolders(), std::vector<std::string>{saved});
            EXPECT_EQ(PopupMessage(), LocalizationDB::Dynamic("HV_SHARE_FILESAVE_01"));
        }
        else
        {
            EXPECT_TRUE(services.Shell().OpenedFolders().empty());
            EXPECT_EQ(PopupMessage(), LocalizationDB::Dynamic("HV_SHARE_SAVEFAIL_ANDROID"));
            EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "was not written"));
        }
    }
    EXPECT_EQ(engine::ScreenCapture::Requests().size(), cases.size()) << "no second capture while one ran";
    EXPECT_EQ(ShareReports(), 0u) << "a press during a capture reports nothing";
    // The close button works again after the failure.
    EXPECT_TRUE(card->_OnBack());
    EXPECT_FALSE(card->Owner()->ActiveSelf());
}

TEST_F(ShareCardTest, AFailedMoveShowsTheFailureAndOpensNoFolder)
{
    // A file where the folder should be: the folder cannot be made.
    ASSERT_TRUE(engine::Files::Write(saved, "in the way"));
    ShowCard(PlayMode::NORMAL);
    card->OnClick_Btn_Capture();
    ASSERT_TRUE(RunUntilCaptured());
    EXPECT_TRUE(services.Shell().OpenedFolders().empty());
    EXPECT_EQ(PopupMessage(), LocalizationDB::Dynamic("HV_SHARE_SAVEFAIL_ANDROID"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[QeUI_Share.MoveFile_PC]"));
    // The file stays where the capture wrote it, because it is moved only once the target folder
    // is there.
    EXPECT_TRUE(engine::Files::Exists(writable + "/" + card->CaptureNames().back())) << "the capture is kept";

    // The move itself fails: the capture is gone before it can be moved.
    ASSERT_TRUE(engine::Files::Delete(saved));
    // The blocking file has been deleted, so the folder is no longer the obstacle and the missing
    // source file is what makes the next move fail. The popup is closed first so that its message
    // is a new one.
    popup->ClosePopUp();
    RunFor(0.5);
    card->MoveFile_PC(writable + "/VhScreenshot_gone.jpg", "VhScreenshot_gone.jpg");
    EXPECT_TRUE(services.Shell().OpenedFolders().empty());
    EXPECT_EQ(PopupMessage(), LocalizationDB::Dynamic("HV_SHARE_SAVEFAIL_ANDROID"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "VhScreenshot_gone.jpg could not be saved"));
}

// The share report goes to the server once per card; the capture for sharing follows it, and the
// desktop, having no share sheet, says so and keeps the file for the card to delete.
TEST_F(ShareCardTest, TheShareIsReportedOncePerCardAndAFailedReportIsTriedAgain)
{
    (void)server->Control("POST", "game/quest/fail", {{"status", 503}});
    ShowCard(PlayMode::NORMAL);
    card->OnClick_Btn_Share();
    // The second press comes before any answer could be handled. The card counts a report as out
    // from the first press, so one request reaches the server.
    card->OnClick_Btn_Share();
    EXPECT_TRUE(card->IsShareReportOut());
    ASSERT_TRUE(PumpUntil([this] { return !card->IsShareReportOut(); }));
    EXPECT_EQ(ShareReports(), 1u) << "one report at a time";
    EXPECT_FALSE(card->IsShareReported());
    EXPECT_FALSE(card->IsCapturing()) << "a failed report captures nothing";
    EXPECT_TRUE(engine::ScreenCapture::Requests().empty());

    // The prepared 503 answered one request, so this press gets through. The button had to become
    // usable again after the failure for the second report to be sent.
    card->OnClick_Btn_Share();
    ASSERT_TRUE(PumpUntil([this] { return card->IsShareReported(); }));
    EXPECT_EQ(ShareReports(), 2u);
    EXPECT_TRUE(card->IsCapturing()) << "the accepted report starts the capture";
    ASSERT_TRUE(RunUntilCaptured());
    ASSERT_EQ(engine::ScreenCapture::Requests().size(), 1u);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "[QeUI_Share.Share] this platform has no share sheet"));
    // A shared capture is not moved to the "Screenshot" folder. It stays in the writable folder
    // until the card closes.
    const std::string shared = writable + "/" + card->CaptureNames().back();
    EXPECT_TRUE(engine::Files::Exists(shared));
    EXPECT_FALSE(PopupMessage().has_value());

    // Later shares capture without reporting, also after the card was closed and shown again.
    card->Close();
    EXPECT_FALSE(engine::Files::Exists(shared)) << "a shared capture is deleted with the card";
    card->Show({});
    // Gives the next capture a different time and so a name different from the first one's.
    services.WallClock().Advance(std::chrono::seconds(2));
    card->OnClick_Btn_Share();
    EXPECT_TRUE(card->IsCapturing());
    ASSERT_TRUE(RunUntilCaptured());
    // A few more frames let a report that should not exist go out before the count is compared.
    // The capture total is two because the request list was not cleared in between.
    for (int i = 0; i < 10; ++i)
        Step(0.0);
    EXPECT_EQ(ShareReports(), 2u);
    EXPECT_EQ(engine::ScreenCapture::Requests().size(), 2u);
}

// A server error the central handling answers with its own box reaches no caller: the report
// counts as out for a while only, then the button tries again.
TEST_F(ShareCardTest, AReportTheErrorHandlingTookLeavesTheButtonUsableAfterAWhile)
{
    (void)server->Control("POST", "game/quest/fail", {{"cod", 500}, {"msg", "busy"}, {"eac", 4}});
    ShowCard(PlayMode::NORMAL);
    card->OnClick_Btn_Share();
    // Waits until the server has seen the request and not for an answer at the card, since in this
    // case none arrives there.
    ASSERT_TRUE(PumpUntil([] { return ShareReports() == 1u; }));
    RunFor(1.0);
    EXPECT_TRUE(card->IsShareReportOut());
    // The report still counts as out, so this press sends nothing and the server's count stays at
    // 1.
    card->OnClick_Btn_Share();
    RunFor(1.0);
    EXPECT_EQ(ShareReports(), 1u);
    EXPECT_FALSE(card->IsShareReported());

    // Two seconds have already passed since the request arrived, so the full waiting time on top
    // of them is certain to end the wait.
    RunFor(QeUI_Share::kShareReportWait);
    EXPECT_FALSE(card->IsShareReportOut());
    card->OnClick_Btn_Share();
    ASSERT_TRUE(PumpUntil([this] { return card->IsShareReported(); }));
    EXPECT_EQ(ShareReports(), 2u);
}

TEST_F(ShareCardTest, AnAnswerAfterTheCardClosedCapturesNothing)
{
    ShowCard(PlayMode::NORMAL);
    card->OnClick_Btn_Share();
    card->Close();
    // The answer is still accepted after the close, and the card remembers it as reported. What it
    // must not do is start the capture that normally follows.
    ASSERT_TRUE(PumpUntil([this] { return card->IsShareReported(); }));
    RunFor(0.5);
    EXPECT_FALSE(card->IsCapturing());
    EXPECT_TRUE(engine::ScreenCapture::Requests().empty());
    // The warning would show that a capture was attempted and turned away. Its absence means that
    // the late answer did not get that far.
    EXPECT_FALSE(logs->Contains(engine::LogLevel::Warning, "a hidden card captures nothing"));
}

TEST_F(ShareCardTest, ClosingDeletesOnlyThisCardsCapturesAndEndsAWaitingCapture)
{
    // One file has an unrelated name, the other looks just like a capture of this card but is not
    // in its list. Deleting by name pattern would remove the second one.
    const std::vector<std::string> others{"NoticeBanner_2026_12.jpg", "VhScreenshot_2023-12-31_23-59-59.jpg"};
    for (const std::string& name : others)
        ASSERT_TRUE(engine::Files::Write(writable + "/" + name, "picture"));
    ShowCard(PlayMode::NORMAL);
    // A shared capture stays in the writable folder, a capture whose file comes after the close
    // is this card's too.
    (void)server->Control("POST", "game/quest", {{"prefix", "/api"}});
    card->OnClick_Btn_Share();
    ASSERT_TRUE(PumpUntil([this] { return card->IsShareReported(); }));
    ASSERT_TRUE(RunUntilCaptured());
    // The second capture needs a name of its own, or the two could not be told apart in the list
    // and on the disk.
    services.WallClock().Advance(std::chrono::seconds(1));
    engine::ScreenCapture::SetTiming(Timing::Never);
    card->OnClick_Btn_Share();
    RunFor(1.0);
    ASSERT_TRUE(card->IsCapturing());
    // Two names but three files: the two foreign pictures and the first shared capture. The name
    // of the second is listed from the start of its capture, although no file has been written.
    ASSERT_EQ(card->CaptureNames().size(), 2u);
    EXPECT_EQ(Files(writable).size(), 3u);

    card->Close();
    EXPECT_FALSE(card->IsCapturing());
    EXPECT_TRUE(card->CaptureNames().empty());
    EXPECT_EQ(Files(writable), others) << "the notice picture and another card's capture survive";

    card->Show({});
    // The close cut off a capture that had hidden the controls, so showing the card again has to
    // bring them back, and a new capture has to run to its end.
    EXPECT_TRUE(ControlsShown());
    engine::ScreenCapture::SetTiming(Timing::EndOfFrame);
    card->OnClick_Btn_Capture();
    EXPECT_TRUE(RunUntilCaptured());
}

} // namespace
