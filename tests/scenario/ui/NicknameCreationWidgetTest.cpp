// The scenarios' nickname widget against the test server: the input, the rules, the availability
// check and the creation, their retries and error boxes, and the ways back to the input.
#include "scenario/ui/NicknameCreationWidget.h"

#include "../IntroFixture.h"
#include "engine/ui/UISprite.h"
#include "ui/screens/QeUIManager.h"

#include <gtest/gtest.h>

namespace
{

// Fail hands these patterns to the server as they are, and both helpers compare their text to tell
// the check from the creation.
const char* const kCheckRoute = "/users/{n}/nickname/duplicationCheck";
const char* const kCreateRoute = "/users/{n}/initNickname";

// Holds the steps that the tests string together. The usual order is OpenInput, TypeAndConfirm,
// UntilConfirmation and then a tap on button 0, which sends the creation. On both the input and
// the confirmation, button 0 goes on and button 1 cancels.
class NicknameCreationWidgetTest : public vhtest::IntroFixture
{
protected:
    void SetUp() override
    {
        IntroFixture::SetUp();
        auto made = Resources().LoadPrefab("CreateNicknameUI", QeE_PRELOAD_TYPE::None);
        ASSERT_NE(made, nullptr);
        widget = made->Instantiate(scenarioObject)->GetComponent<ScenarioUI::CreateNicknameUI>();
        ASSERT_NE(widget, nullptr);
        // The helpers read and tap the scene's `popup`. If the widget built its boxes elsewhere,
        // they would all be looking at the wrong object.
        ASSERT_EQ(widget->p_popupControl(), popup) << "the scene's popup builder";
    }

    // The input shown, with `name` typed and confirmed.
    void TypeAndConfirm(const std::string& name)
    {
        // A failed assertion leaves only this helper, not the test that called it, so the popup's
        // text is added to help read the failures that follow.
        ASSERT_NE(Input(), nullptr) << PopupText();
        Input()->SetValue(name);
        TapButton(0);
    }
    void OpenInput()
    {
        // Opens the input through the widget's own handler and stops early if the box is not
        // there.
        widget->OnClickShowNickNamePopUp();
        Settle();
        ASSERT_TRUE(PopupShows("Choose your name")) << PopupText();
    }
    // Frames until the check's answer shows the confirmation.
    bool UntilConfirmation()
    {
        return PumpUntil([this] { return PopupShows("Confirm nickname"); });
    }
    static void Fail(const char* route, nlohmann::json definition)
    {
        // The definition is a copy, so adding the route leaves the caller's object alone.
        definition["route"] = route;
        server->Control("POST",
                        std::string(route) == kCheckRoute ? "game/profile/fail" : "game/initnickname/fail",
                        definition);
    }
    // Counts either step through one call, so the tests that loop over both routes need no branch
    // for it.
    size_t RequestsOf(const char* route) const
    {
        return std::string(route) == kCheckRoute ? Checks() : Creations();
    }

    ScenarioUI::CreateNicknameUI* widget = nullptr;
};

TEST_F(NicknameCreationWidgetTest, TheNameTheServerCreatesIsStoredAndTheWidgetStaysFinished)
{
    // The server is told to create another name than the one sent. Only then can the stored name
    // show whether it came from the answer or from the input.
    server->Control("POST", "game/initnickname/rename", {{"nickname", "Ashcombe"}});
    OpenInput();
    EXPECT_EQ(Input()->Value(), "");
    TypeAndConfirm("Quillon");
    EXPECT_TRUE(widget->IsLoading()) << "the spinner while the check runs";
    ASSERT_TRUE(UntilConfirmation()) << logs->Text();
    EXPECT_FALSE(widget->IsLoading());
    Settle();
    // Button 0 of the confirmation starts the creation. Until then only the check has been sent.
    TapButton(0);
    ASSERT_TRUE(PumpUntil([this] { return widget->nicknameFinish; })) << logs->Text();
    EXPECT_EQ(StoredNickname(), "Ashcombe") << "the server's name, not the one typed";
    EXPECT_EQ(Checks(), 1u);
    EXPECT_EQ(Creations(), 1u);
    const nlohmann::json made = server->Control("GET", "game/initnickname")["requests"];
    // The body is a bare JSON string, so the quotes belong to it, and it carries the typed name
    // rather than the server's.
    EXPECT_EQ(made[0]["body"], "\"Quillon\"");

    // Finished: a further confirmation sends nothing.
    widget->OnClickNickNameChange();
    // Gives an unwanted request half a second to reach the server before the counter is read
    // again.
    RunFor(0.5);
    EXPECT_EQ(Checks(), 1u);
    // The clicked flag is still set after the success, whereas a refused name frees it for the
    // next try.
    EXPECT_TRUE(widget->p_isClickedRequestNickName());
}

// The question ends in a Korean particle that depends on the last syllable of the name. Cancelling
// must lead back to an empty input each time and must never send a creation.
TEST_F(NicknameCreationWidgetTest, TheConfirmationFitsTheParticleAndItsCancelGoesBackWithoutARequest)
{
    struct Case
    {
        const char* name;
        const char* question;
    };
    // The form with 으 is used only after a final consonant other than ㄹ. A name that is not Hangul
    // takes the short form too, even though Quillon ends in a consonant.
    const Case cases[] = {
        {"바람이", "바람이로 할까요?"},   // no final consonant
        {"하늘빛", "하늘빛으로 할까요?"}, // a final consonant
        {"달빛별", "달빛별로 할까요?"},   // a final ㄹ takes the short form
        {"Quillon", "Quillon로 할까요?"}, // not Hangul
    };
    OpenInput();
    size_t checks = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TypeAndConfirm(c.name);
        ASSERT_TRUE(UntilConfirmation()) << logs->Text();
        // The expected count rises by one per pass, 1 to 4, so cancelling and typing again costs
        // exactly one check each time.
        EXPECT_EQ(Checks(), ++checks);
        EXPECT_TRUE(PopupShows(c.question)) << PopupText();
        Settle();
        TapButton(1);
        Settle();
        EXPECT_TRUE(PopupShows("Choose your name")) << "back to the input";
        ASSERT_NE(Input(), nullptr);
        // The cancelled name must not be carried over into the new input.
        EXPECT_EQ(Input()->Value(), "");
    }
    EXPECT_EQ(Creations(), 0u);
    EXPECT_EQ(StoredNickname(), "");
}

// While one check is under way, further confirmations must neither reach the server nor get as far
// as writing the request's log line.
TEST_F(NicknameCreationWidgetTest, ASecondConfirmationWhileTheCheckRunsIsIgnored)
{
    // The server holds its answer back, which keeps the widget in its loading state for the whole
    // test.
    Fail(kCheckRoute, {{"hold", true}});
    OpenInput();
    TypeAndConfirm("Quillon");
    // Waits until the first request has arrived, so the extra clicks fall into the time when the
    // check is open.
    ASSERT_TRUE(PumpUntil([] { return Checks() == 1; }));
    widget->OnClickNickNameChange();
    widget->OnClickNickNameChange();
    RunFor(0.5);
    EXPECT_EQ(Checks(), 1u);
    EXPECT_TRUE(widget->IsLoading());
    size_t asked = 0;
    // The log is counted as well as the requests, so a second pass that started but sent nothing
    // would still be noticed.
    for (const engine::LogRecord& record : logs->Records())
        asked += record.text.find("[S Make NickName]") != std::string::npos ? 1 : 0;
    EXPECT_EQ(asked, 1u);
}

// A space is refused before anything is sent, so the check counter stays at 0.
TEST_F(NicknameCreationWidgetTest, ANameWithASpaceIsRefusedWithoutARequestAndTheInputComesBackEmpty)
{
    OpenInput();
    TypeAndConfirm("Quil lon");
    Step();
    // This message comes from the UI manager's own box and not from the scene's popup, so
    // PopupShows cannot be used to read it.
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsShown());
    engine::SceneObject* message = box->Owner()->FindDescendant("Label_Message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetComponent<engine::ui::UILabel>()->Text(), "닉네임에 공백은 불가능합니다.");
    box->_OnClick_OK();
    Settle();
    EXPECT_TRUE(PopupShows("Choose your name"));
    EXPECT_EQ(Input()->Value(), "");
    EXPECT_EQ(Checks(), 0u);
    // The refusal let the next confirmation through again.
    TypeAndConfirm("Quillon");
    EXPECT_TRUE(UntilConfirmation());
}

// A taken name is a final answer, not a failure to be tried again. Both the check and the creation
// can give it, and both must lead back to the input.
TEST_F(NicknameCreationWidgetTest, ATakenNameIsToldAtOnceWithoutRetries)
{
    struct Case
    {
        const char* what;
        const char* route;
    };
    const Case cases[] = {{"the check", kCheckRoute}, {"the creation", kCreateRoute}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The counters run on over both cases, so each case compares with its own starting value.
        const size_t before = RequestsOf(c.route);
        OpenInput();
        if (std::string(c.route) == kCheckRoute)
            TypeAndConfirm("Bram"); // a scripted player's name
        else
        {
            // For the creation the check has to pass first, so an ordinary name is typed and only
            // the creation is answered with code 9101.
            Fail(kCreateRoute, {{"cod", 9101}});
            TypeAndConfirm("Quillon");
            ASSERT_TRUE(UntilConfirmation());
            Settle();
            TapButton(0);
        }
        ASSERT_TRUE(PumpUntil([this] { return PopupShows("That nickname already exists."); }))
            << logs->Text();
        EXPECT_TRUE(PopupShows("Nickname taken"));
        EXPECT_EQ(widget->p_reTryInitCount(), 0);
        // The first retry of a real failure would come after 1 s, so 2 s without a request shows
        // that none is planned.
        RunFor(2.0);
        EXPECT_EQ(RequestsOf(c.route), before + 1) << "no retry";
        Settle();
        TapButton(0);
        Settle();
        EXPECT_TRUE(PopupShows("Choose your name"));
        EXPECT_EQ(Input()->Value(), "");
    }
    EXPECT_EQ(StoredNickname(), "");
    EXPECT_FALSE(widget->nicknameFinish);
}

// One first try and five retries make six failures. The pauses grow by 3 s each time, and the
// error box comes only when the last retry has failed too.
TEST_F(NicknameCreationWidgetTest, FailuresAreRetriedAfterOneFourSevenTenAndThirteenSecondsThenTheErrorBox)
{
    struct Case
    {
        const char* what;
        const char* route;
        const char* label;
    };
    const Case cases[] = {{"the check", kCheckRoute, "[ERROR1]"}, {"the creation", kCreateRoute, "[ERROR2]"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The rule covers exactly the six requests of this case, so none of it is left over for
        // what follows.
        Fail(c.route, {{"status", 503}, {"times", 6}});
        const size_t before = RequestsOf(c.route);
        OpenInput();
        TypeAndConfirm("Quillon");
        if (std::string(c.route) == kCreateRoute)
        {
            ASSERT_TRUE(UntilConfirmation());
            Settle();
            TapButton(0);
        }
        for (int failure = 0; failure < 6; ++failure)
        {
            SCOPED_TRACE(failure);
            const size_t sent = before + static_cast<size_t>(failure) + 1;
            // Waits for the request and also for the widget to have handled its failure. The sixth
            // failure sets the counter back to 0, so there the error box is the sign to wait for.
            ASSERT_TRUE(PumpUntil(
                [&]
                {
                    return RequestsOf(c.route) == sent &&
                           (widget->p_reTryInitCount() == failure + 1 || PopupShows(c.label));
                }))
                << logs->Text();
            // The sixth failure has no retry after it, so there is no pause to measure.
            if (failure == 5)
                break;
            // `failure` counts from 0, which gives 1, 4, 7, 10 and 13 s. The third failure, for
            // example, waits 3 * 2 + 1 = 7 s.
            const double delay = 3.0 * failure + 1.0;
            EXPECT_FALSE(PopupShows(c.label)) << "nothing shown while retrying";
            // Stops 0.2 s short of the retry to see that nothing was sent early. The 0.3 s further
            // down then passes the moment by 0.1 s.
            RunFor(delay - 0.2);
            EXPECT_EQ(RequestsOf(c.route), sent) << "not before " << delay << " s";
            EXPECT_TRUE(widget->IsLoading());
            RunFor(0.3);
            ASSERT_TRUE(PumpUntil([&] { return RequestsOf(c.route) == sent + 1; }));
        }
        Settle();
        EXPECT_TRUE(PopupShows(c.label)) << PopupText();
        EXPECT_TRUE(PopupShows("The request failed."));
        EXPECT_EQ(widget->p_reTryInitCount(), 0);
        // The last pause is logged with its length and the number of the retry, 3 * 4 + 1 = 13 for
        // the fifth.
        EXPECT_TRUE(logs->Contains("[CreateNicknameUI] DelayCall - delay : 13 / reTryInitCount : 5"));
        TapButton(0);
        Settle();
        EXPECT_TRUE(PopupShows("Choose your name"));
        EXPECT_EQ(StoredNickname(), "");
    }

    // A later attempt counts afresh: its first retry comes after 1 s.
    Fail(kCheckRoute, {{"status", 503}});
    const size_t before = Checks();
    // The loop ended with the input on show, so it does not have to be opened again.
    TypeAndConfirm("Quillon");
    ASSERT_TRUE(PumpUntil([&] { return widget->p_reTryInitCount() == 1; }));
    RunFor(0.8);
    EXPECT_EQ(Checks(), before + 1);
    RunFor(0.3);
    ASSERT_TRUE(PumpUntil([&] { return Checks() == before + 2; }));
    // This time only the first check was failed, so the retry gets a good answer and the normal
    // way goes on.
    EXPECT_TRUE(UntilConfirmation());
}

// Both ways of cancelling, the button and the back shade, must end in the same box, whose one
// button leads back to the input.
TEST_F(NicknameCreationWidgetTest, CancellingTheInputAsksForANicknameAndOffersOnlyTheWayBack)
{
    OpenInput();
    Input()->SetValue("Quillon");
    TapButton(1);
    // Looks half way through the delay of 0.1 s, when the box must not be there yet.
    RunFor(0.05);
    EXPECT_FALSE(PopupShows("Please create a nickname.")) << "after 0.1 s";
    Settle();
    EXPECT_TRUE(PopupShows("Cannot continue"));
    EXPECT_TRUE(PopupShows("Please create a nickname."));
    // A second live button would offer a way past the nickname, so exactly one is allowed.
    EXPECT_EQ(Live(Find(popup, "ButtonPivot")).size(), 1u) << "no way to skip";
    TapButton(0);
    Settle();
    EXPECT_TRUE(PopupShows("Choose your name"));
    EXPECT_EQ(Input()->Value(), "");
    // The back shade of the input cancels too, and the box comes again.
    Tap(Find(popup, "Back_Shade"));
    Settle();
    EXPECT_TRUE(PopupShows("Please create a nickname."));
    EXPECT_EQ(Checks(), 0u);
}

} // namespace
