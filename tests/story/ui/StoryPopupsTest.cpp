// The story screen's message popup and first-nickname popup on the test server: a new player's
// name chosen, checked and created while the script waits; the rules' proposals; the server's
// refusals, which keep the popup for another name, and its failures, retried by the popup that
// stays open until a name is made.
#include "StoryScreenFixture.h"
#include "net/api/ApiResultContainer.h"

#include <gtest/gtest.h>

namespace
{

constexpr const char* kScript = "@showNickChange\n"
                                "Ludo: Welcome, {nickName}.\n"
                                "Ludo: That is all.\n";

// A text of only the pool's characters, of that length, after the prefix.
::testing::AssertionResult IsProposal(const std::string& text, const std::string& prefix, size_t length)
{
    const std::string pool = QeUIT_NickChangePopup::samplePool;
    if (text.rfind(prefix, 0) != 0 || text.size() != length)
        return ::testing::AssertionFailure()
               << '"' << text << "\" is not " << prefix << " + " << length - prefix.size() << " characters";
    for (size_t i = prefix.size(); i < text.size(); ++i)
        if (pool.find(text[i]) == std::string::npos)
            return ::testing::AssertionFailure()
                   << '"' << text << "\" has " << text[i] << " outside the pool";
    return ::testing::AssertionSuccess();
}

std::vector<std::string> Proposals(const std::string& line)
{
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at = line.find(" / "); at != std::string::npos; at = line.find(" / ", from))
    {
        parts.push_back(line.substr(from, at - from));
        from = at + 3;
    }
    parts.push_back(line.substr(from));
    return parts;
}

class StoryPopups : public StoryScreenFixture
{
protected:
    // A new player's story, stopped at the nickname popup.
    void OpenForNewPlayer()
    {
        QePlayerInfo::Instance().isNewUser = true;
        Play("Nickname", kScript);
        ASSERT_TRUE(NickPopup()->IsShown()) << logs->Text();
    }
    // Types the name, confirms it and waits for the server's free-name answer.
    void ConfirmTyped(const std::string& name)
    {
        TypeName(name);
        TapChild(NickPopup(), "ConfirmButton");
    }
    bool ScriptGoesOnWith(const std::string& line)
    {
        return PumpUntil([&] { return PrintedText() == line; });
    }
};

TEST_F(StoryPopups, ANewPlayerChoosesTheNameWhileTheScriptWaitsForTheServer)
{
    OpenForNewPlayer();
    const engine::ui::canvas::InputField* input =
        NickPopup()->Owner()->FindDescendant("InputField")->GetComponent<engine::ui::canvas::InputField>();
    EXPECT_TRUE(IsProposal(input->GetText(), "EN", 9)) << "the English proposal";
    EXPECT_TRUE(input->IsFocused());
    EXPECT_EQ(NickPopup()->p_descText(), "Enter the new name.");
    RunFor(1.0);
    EXPECT_EQ(PrintedText(), "") << "the script waits behind the popup";

    ConfirmTyped("Fernwick");
    ASSERT_TRUE(PumpUntil([] { return SimplePopup()->IsShown(); })) << logs->Text();
    EXPECT_EQ(SimplePopup()->p_message(),
              "Take this name?\nOnce chosen, only a name change ticket from the shop can change it.");
    EXPECT_TRUE(CreationRequests().empty()) << "nothing is created before the confirmation";

    TapChild(SimplePopup(), "ConfirmButton");
    ASSERT_TRUE(ScriptGoesOnWith("Welcome, Fernwick.")) << logs->Text();
    EXPECT_FALSE(NickPopup()->IsShown());
    EXPECT_EQ(Variable("nickName"), "Fernwick");
    EXPECT_EQ(QePlayerInfo::Instance().p_user()->nickname, "Fernwick");
    const std::vector<nlohmann::json> sent = CreationRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["url"], "/api/users/" + std::to_string(me) + "/initNickname");
    EXPECT_EQ(sent[0]["body"], "\"Fernwick\"") << "the name leaves as one JSON text";
}

// An existing player, and a second opening while the popup is shown, never see it: the story goes
// on at once with the current nickname, read as it is (braces and all).
// The script stays stopped while the creation request has no answer (until the request gives
// up, a failure like any other).
TEST_F(StoryPopups, TheScriptWaitsAsLongAsTheCreationIsUnanswered)
{
    server->Control("POST", "game/initnickname/fail", {{"route", "/users/{n}/initNickname"}, {"hold", true}});
    OpenForNewPlayer();
    ConfirmTyped("Fernwick");
    ASSERT_TRUE(PumpUntil([] { return SimplePopup()->IsShown(); }));
    TapChild(SimplePopup(), "ConfirmButton");
    ASSERT_TRUE(PumpUntil([] { return CreationRequests().size() == 1; }));
    RunFor(2.0);
    EXPECT_EQ(PrintedText(), "");
    EXPECT_TRUE(NickPopup()->IsShown());
}

TEST_F(StoryPopups, AnExistingPlayerOrASecondOpeningGoesOnWithTheCurrentNickname)
{
    QePlayerInfo::Instance().p_user()->nickname = "{1+1}";
    Play("Nickname", kScript);
    EXPECT_FALSE(NickPopup()->IsShown());
    ASSERT_TRUE(ScriptGoesOnWith("Welcome, {1+1}.")) << logs->Text();
    EXPECT_EQ(Variable("nickName"), "{1+1}");
    engine::vn::Engine::Destroy();
    Step();

    QePlayerInfo::Instance().p_user()->nickname = "";
    OpenForNewPlayer();
    Controller()->ShowNickChangePopup();
    EXPECT_TRUE(NickPopup()->IsShown()) << "the open popup stays";
    EXPECT_TRUE(ScriptGoesOnWith("Welcome, .")) << "the story goes on with the current (empty) name";
    EXPECT_TRUE(CreationRequests().empty());
}

TEST_F(StoryPopups, ANameBreakingARuleGetsTheNoticeAndProposalsWithoutARequest)
{
    OpenForNewPlayer();
    QePlayerInfo::Instance().p_user()->nickname = "Oldname";
    struct Case
    {
        const char* typed;
        const char* rule;
        // Three proposals on the typed name, or one random one.
        bool onTheTypedName;
    };
    const Case cases[] = {
        {"A", "too short", true},
        {"Oldname", "the own name", true},
        {"Fern  wick", "a doubled space", false},
        {"Fern\nwick", "a line feed", false},
        {"", "empty", false},
        // 13 units or more: nothing is appended, the proposals are the typed name itself.
        {"Abcdefghijklmnopq", "too long", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rule);
        ConfirmTyped(c.typed);
        EXPECT_TRUE(NickPopup()->IsShown());
        EXPECT_EQ(NickPopup()->p_descText(), "That name cannot be used. How about one of these?");
        const std::vector<std::string> proposals = Proposals(NickPopup()->p_sampleText());
        if (c.onTheTypedName)
        {
            ASSERT_EQ(proposals.size(), 3u) << NickPopup()->p_sampleText();
            const std::string typed = c.typed;
            for (const std::string& proposal : proposals)
                EXPECT_TRUE(IsProposal(proposal, typed, std::max<size_t>(typed.size(), 13)));
        }
        else
        {
            ASSERT_EQ(proposals.size(), 1u) << NickPopup()->p_sampleText();
            EXPECT_TRUE(IsProposal(proposals[0], "EN", 9));
        }
    }
    Step(0.0);
    EXPECT_EQ(RequestsTo("/nickname/duplicationCheck"), 0u);
    EXPECT_TRUE(CreationRequests().empty());
}

TEST_F(StoryPopups, ATakenNameAndACancelledConfirmationKeepThePopupOpen)
{
    OpenForNewPlayer();
    // The free-name check refuses a scripted player's name with 9101.
    ConfirmTyped("Brisk");
    ASSERT_TRUE(PumpUntil([] { return !NickPopup()->p_sampleText().empty(); })) << logs->Text();
    EXPECT_EQ(NickPopup()->p_descText(), "That name cannot be used. How about one of these?");
    for (const std::string& proposal : Proposals(NickPopup()->p_sampleText()))
        EXPECT_TRUE(IsProposal(proposal, "Brisk", 13));
    EXPECT_FALSE(SimplePopup()->IsShown());

    ConfirmTyped("Fernwick");
    ASSERT_TRUE(PumpUntil([] { return SimplePopup()->IsShown(); }));
    TapChild(SimplePopup(), "CancelButton");
    EXPECT_FALSE(SimplePopup()->IsShown());
    EXPECT_TRUE(NickPopup()->IsShown());
    EXPECT_EQ(NickPopup()->p_inputText(), "Fernwick");
    RunFor(2.0);
    EXPECT_TRUE(CreationRequests().empty());
    EXPECT_EQ(PrintedText(), "");
}

// The creation refused with 9101: the popup stays with the refusal's notice and proposals, the
// story waits without a name, and the next name typed is made and named.
TEST_F(StoryPopups, ARefusedNameKeepsThePopupAndTheStoryWaitsForTheNextName)
{
    server->Control("POST", "game/initnickname/fail", {{"route", "/users/{n}/initNickname"}, {"cod", 9101}});
    OpenForNewPlayer();
    ConfirmTyped("Fernwick");
    ASSERT_TRUE(PumpUntil([] { return SimplePopup()->IsShown(); }));
    TapChild(SimplePopup(), "ConfirmButton");
    ASSERT_TRUE(PumpUntil([] { return !NickPopup()->p_sampleText().empty(); })) << logs->Text();
    EXPECT_TRUE(NickPopup()->IsShown());
    EXPECT_EQ(NickPopup()->p_descText(), "That name cannot be used. How about one of these?");
    for (const std::string& proposal : Proposals(NickPopup()->p_sampleText()))
        EXPECT_TRUE(IsProposal(proposal, "Fernwick", 13));
    EXPECT_TRUE(logs->Contains("[S] 닉네임 변경실패"));
    RunFor(3.0);
    EXPECT_EQ(PrintedText(), "") << "the story does not go on nameless";
    EXPECT_EQ(CreationRequests().size(), 1u) << "a refusal is not retried";
    EXPECT_EQ(NickPopup()->p_retryInitCount(), 0);

    ConfirmTyped("Fernwall");
    ASSERT_TRUE(PumpUntil([] { return SimplePopup()->IsShown(); }));
    TapChild(SimplePopup(), "ConfirmButton");
    ASSERT_TRUE(ScriptGoesOnWith("Welcome, Fernwall.")) << logs->Text();
    EXPECT_FALSE(NickPopup()->IsShown());
    EXPECT_EQ(QePlayerInfo::Instance().p_user()->nickname, "Fernwall");
    EXPECT_EQ(CreationRequests().size(), 2u);
}

// A creation the server fails otherwise is sent again a second later, by the popup that stays
// open; the confirm button does nothing meanwhile, and the made name lets the story go on.
TEST_F(StoryPopups, AFailedCreationIsSentAgainAfterASecondAndTheStoryGoesOnWithTheName)
{
    server->Control("POST", "game/initnickname/fail", {{"route", "/users/{n}/initNickname"}, {"cod", 500}});
    OpenForNewPlayer();
    ConfirmTyped("Fernwick");
    ASSERT_TRUE(PumpUntil([] { return SimplePopup()->IsShown(); }));
    TapChild(SimplePopup(), "ConfirmButton");
    ASSERT_TRUE(PumpUntil([] { return NickPopup()->p_retryInitCount() == 1; })) << logs->Text();
    EXPECT_TRUE(logs->Contains("[CreateNicknameUI] DelayCall - delay : 1 / reTryInitCount : 1"));
    EXPECT_TRUE(NickPopup()->IsShown());
    EXPECT_TRUE(NickPopup()->p_isRequesting());
    const size_t checks = RequestsTo("/nickname/duplicationCheck");
    TapChild(NickPopup(), "ConfirmButton");
    RunFor(0.8);
    EXPECT_EQ(RequestsTo("/nickname/duplicationCheck"), checks) << "no second request while one is under way";
    EXPECT_EQ(CreationRequests().size(), 1u) << "not before the delay";
    EXPECT_EQ(PrintedText(), "");
    RunFor(0.3);
    ASSERT_TRUE(ScriptGoesOnWith("Welcome, Fernwick.")) << logs->Text();
    EXPECT_EQ(CreationRequests().size(), 2u);
    EXPECT_EQ(Variable("nickName"), "Fernwick");
    EXPECT_FALSE(NickPopup()->IsShown());
}

// A failed free-name check other than 9101 asks again after a second; the free answer then asks
// the player to confirm, as the first answer would have.
TEST_F(StoryPopups, AFailedFreeNameCheckIsAskedAgainAfterASecond)
{
    server->Control("POST", "game/profile/fail",
                    {{"route", "/users/{n}/nickname/duplicationCheck"}, {"cod", 500}});
    OpenForNewPlayer();
    ConfirmTyped("Fernwick");
    ASSERT_TRUE(PumpUntil([] { return NickPopup()->p_retryInitCount() == 1; })) << logs->Text();
    EXPECT_TRUE(NickPopup()->IsShown());
    RunFor(0.5);
    EXPECT_EQ(RequestsTo("/nickname/duplicationCheck"), 1u) << "not before the delay";
    RunFor(0.6);
    ASSERT_TRUE(PumpUntil([] { return SimplePopup()->IsShown(); })) << logs->Text();
    EXPECT_EQ(RequestsTo("/nickname/duplicationCheck"), 2u);
    EXPECT_TRUE(CreationRequests().empty()) << "nothing is created before the confirmation";
    TapChild(SimplePopup(), "ConfirmButton");
    ASSERT_TRUE(ScriptGoesOnWith("Welcome, Fernwick.")) << logs->Text();
    EXPECT_EQ(CreationRequests().size(), 1u);
}

// Five retries in a row, after 1, 4, 7, 10 and 13 s; the sixth failure shows the failure message
// over the popup, which stays with the story waiting; the player's next confirm starts again.
TEST_F(StoryPopups, FiveRetriesInARowThenTheMessageAndTheNextConfirmStartsAgain)
{
    server->Control("POST", "game/initnickname/fail",
                    {{"route", "/users/{n}/initNickname"}, {"cod", 500}, {"times", 6}});
    OpenForNewPlayer();
    ConfirmTyped("Fernwick");
    ASSERT_TRUE(PumpUntil([] { return SimplePopup()->IsShown(); }));
    TapChild(SimplePopup(), "ConfirmButton");
    const double delays[] = {1.0, 4.0, 7.0, 10.0, 13.0};
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_TRUE(PumpUntil([&] { return NickPopup()->p_retryInitCount() == i + 1; })) << logs->Text();
        EXPECT_TRUE(logs->Contains("[CreateNicknameUI] DelayCall - delay : " +
                                   std::to_string(static_cast<int>(delays[i])) +
                                   " / reTryInitCount : " + std::to_string(i + 1)))
            << logs->Text();
        EXPECT_EQ(CreationRequests().size(), static_cast<size_t>(i + 1));
        RunFor(delays[i] - 0.2);
        EXPECT_EQ(CreationRequests().size(), static_cast<size_t>(i + 1)) << "not before the delay";
        // Read while the retry waits: once the sixth request is out, its failure may already have
        // brought the message up by the time the server has counted it.
        EXPECT_FALSE(SimplePopup()->IsShown());
        ASSERT_TRUE(RunUntil([&] { return CreationRequests().size() == static_cast<size_t>(i + 2); }, 0.5));
    }
    ASSERT_TRUE(PumpUntil([] { return SimplePopup()->IsShown(); })) << logs->Text();
    EXPECT_EQ(SimplePopup()->p_message(), "The request to the server failed.\nPlease check your network.");
    EXPECT_EQ(NickPopup()->p_retryInitCount(), 0);
    EXPECT_TRUE(NickPopup()->IsShown()) << "the popup waits under the message";
    EXPECT_FALSE(NickPopup()->p_isRequesting());
    RunFor(15.0);
    EXPECT_EQ(CreationRequests().size(), 6u) << "no retry after the message";
    EXPECT_EQ(PrintedText(), "");

    // The message closed, the same name confirmed again: the server answers now.
    TapChild(SimplePopup(), "ConfirmButton");
    ConfirmTyped("Fernwick");
    ASSERT_TRUE(PumpUntil([] { return SimplePopup()->IsShown(); }));
    TapChild(SimplePopup(), "ConfirmButton");
    ASSERT_TRUE(ScriptGoesOnWith("Welcome, Fernwick.")) << logs->Text();
    EXPECT_EQ(CreationRequests().size(), 7u);
}

TEST_F(StoryPopups, TheMessagePopupBreaksItsLinesAndRunsTheActionAfterHiding)
{
    Play("Message", "Ludo: Hello.\n");
    struct Case
    {
        const char* button;
        int applied;
        int cancelled;
    };
    for (const Case c : {Case{"ConfirmButton", 1, 0}, Case{"CancelButton", 0, 1}, Case{"Button_Close", 0, 1}})
    {
        SCOPED_TRACE(c.button);
        int applied = 0;
        int cancelled = 0;
        bool hiddenFirst = false;
        Controller()->ShowPopup(
            "first\\nsecond",
            [&]
            {
                ++applied;
                hiddenFirst = !SimplePopup()->IsShown();
            },
            [&]
            {
                ++cancelled;
                hiddenFirst = !SimplePopup()->IsShown();
            });
        EXPECT_EQ(SimplePopup()->p_message(), "first\nsecond");
        TapChild(SimplePopup(), c.button);
        EXPECT_EQ(applied, c.applied);
        EXPECT_EQ(cancelled, c.cancelled);
        EXPECT_TRUE(hiddenFirst);
    }
    // Without actions the buttons only hide it.
    Controller()->ShowPopup("plain", nullptr, nullptr);
    TapChild(SimplePopup(), "ConfirmButton");
    EXPECT_FALSE(SimplePopup()->IsShown());
}

} // namespace
