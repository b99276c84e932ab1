// The start-up's sign-in step as it ships in the start screen's layout, against the test server's
// sign-in API, with the partner's device-account stand-in and fake platform services.

#include "StartSceneFixture.h"
#include "core/MarketingServices.h"
#include "core/QeGameConfig.h"
#include "core/QeUserConfig.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/SignInServices.h"
#include "engine/ui/UILabel.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/ApiRequestHandler.h"
#include "net/api/BattleApi.h"
#include "services/QeGameManager.h"
#include "startup/signin/AuthTokenAcquirer_Halvane.h"
#include "startup/signin/HalvaneDeviceAccount.h"
#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"
#include "startup/signin/SignInLog.h"
#include "startup/steps/QeUIS_Step_Login.h"
#include "support/ApiOnTestServer.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/widgets/QeUIButton.h"

#include <gtest/gtest.h>

namespace
{
using nlohmann::json;

// One value plays three parts: the device's unique id, the identity of the partner accounts made
// here, and the authorization code the requests are expected to carry. That is why the checks on
// "machineNum" and "authorizationCode" both compare against it.
constexpr const char* kDevice = "9a1b2c3d-4e5f-4a6b-8c7d-0e1f2a3b4c5d";
// The number of AuthProvider::HALVANE_ANDROID as it travels in requests and server definitions.
// Change it together with the literal "(18)" in the expected log lines.
constexpr int kPartner = 18;

// Gives each test one running sign-in step and the means to watch it from outside: requests at the
// server, the message box, the log and the shell. Whatever the step reads on entry, such as a
// stored number, a provider or a prepared failure, has to be set before EnterStartScene.
class StepLoginTest : public StartSceneFixture
{
protected:
    void SetUp() override
    {
        // These are cleared before the base set-up, so that it starts without what an earlier case
        // left. NewCase runs this method again on the same fixture object, so nothing is renewed
        // just by construction.
        services.Preferences().DeleteAll();
        services.Shell().Reset();
        MarketingServices::Reset();
        StartSceneFixture::SetUp();
        // Only the shipped sign-in step runs.
        layoutSteps.clear();
        shippedSteps = {"Step_LoginRequest"};
        // The handler's provider is static and outlives the fixture. Two tests set it to GOOGLE,
        // which would otherwise decide how the next case signs in.
        QeAuthTokenAcquirer_Halvane_Handler::ResetStaticsForTests();
        services.Device().SetDeviceUniqueId(kDevice);
        services.Device().SetLanguage(engine::SystemLanguage::English);
        UsePartner(true);
        (void)server().Control("POST", "game/signin", json::object());
    }
    void TearDown() override
    {
        StartSceneFixture::TearDown();
        QeAuthTokenAcquirer_Halvane_Handler::ResetStaticsForTests();
    }

    // A case of a table: a fresh world, device settings, server and log.
    void NewCase()
    {
        // The framework has already run SetUp before a test body starts, so even the first case
        // closes that world before opening its own. The world opened last is closed by the
        // framework's own TearDown.
        TearDown();
        SetUp();
        // The log checks search everything recorded, so a line from the previous case would
        // satisfy a Contains or break a negative one.
        logs->Clear();
    }

    void UsePartner(bool enabled)
    {
        // Installs a new library object each time, so a sign-in held by the previous one does not
        // carry over. SetUp enables it; a test that wants it silent has to call this after NewCase
        // and before entering the scene.
        engine::SignInServices::SetPartnerLibrary(
            std::make_shared<HalvaneDeviceAccount>(HalvaneDeviceAccountSettings{.enabled = enabled}));
    }

    // Looks the step up anew on each call, because another visit of the scene builds another
    // object. It gives null while there is no start screen or no such step, so waiting predicates
    // test for null first.
    static QeUIS_Step_Login* Login()
    {
        engine::SceneObject* object =
            Screen() != nullptr ? Screen()->Owner()->FindDescendant("Step_LoginRequest") : nullptr;
        return object != nullptr ? object->GetComponent<QeUIS_Step_Login>() : nullptr;
    }

    // The bodies of the sign-in requests of that route the server received, in order.
    static std::vector<json> Sent(const std::string& route)
    {
        std::vector<json> bodies;
        for (const vhtest::ReceivedRequest& request : server().Requests())
        {
            // The route is matched as a prefix, so a longer route with the same beginning counts
            // too. A request without a body becomes a null entry instead of being parsed, since
            // parsing an empty text throws; the size of the result is therefore still the number
            // of requests.
            if (request.url.find("/api" + route) == 0)
                bodies.push_back(request.body.empty() ? json() : json::parse(request.body));
        }
        return bodies;
    }

    // Hands back the account as the server completed it. Tests take "userNum" and
    // "encryptedUserNum" from it, which they do not choose themselves.
    static json NewAccount(json definition)
    {
        return server().Control("POST", "game/signin/account/new", definition)["account"];
    }

    // Without "times" a single request of the route fails, which is how the retry tests see their
    // second "/login" succeed. With "times" 2 the third request is the first to get through.
    static void Fail(json failure) { (void)server().Control("POST", "game/signin/fail", failure); }

    // An account of the partner provider for this device, as the stand-in signs it in.
    static json PartnerAccount(json members = json::object())
    {
        // Provider and identity are written last and so replace any the caller passed. The
        // identity has to equal the device id, because that is the code the partner's sign-in
        // sends.
        members["provider"] = kPartner;
        members["identity"] = kDevice;
        return NewAccount(members);
    }

    // A new player's road: the guest sign-in, the partner's, then the fade.
    bool NewPlayerSignedIn()
    {
        // The first-try flag turns false once the guest reply has been dealt with, and the delay
        // before the partner's token counts from there. The null test matters because the step may
        // not exist in the first frames.
        if (!PumpUntil([] { return Login() != nullptr && !Login()->p_isFirstTryLogin(); }))
            return false;
        // Just past the delay of three times one second, so the partner's token fetch has begun
        // when SignedIn starts to wait.
        RunFor(3.1);
        return SignedIn();
    }

    // Runs until the sign-in ended the step, then through the fade.
    bool SignedIn()
    {
        // The session flag is the sign that a result was accepted. A dropped guest reply,
        // maintenance and a blocked account all leave it false.
        if (!PumpUntil([] { return QeNetworkManager::Instance().isSigninSession; }))
            return false;
        // Callers compare ActiveScene right after this returns, so the time has to cover the whole
        // scene change.
        RunFor(2.0);
        return true;
    }

    static QeUIG_MessageBox* Box() { return UI().p_messageBox<QeUIG_MessageBox>(); }
    // Reads through the box without a null test, so BoxShown must have succeeded first.
    static std::string BoxText(const char* name)
    {
        return Box()->Owner()->FindDescendant(name)->GetComponent<engine::ui::UILabel>()->Text();
    }
    // The label is searched below the named button and not below the box, because both buttons
    // name theirs "Label".
    static std::string ButtonText(const char* button)
    {
        return Box()
            ->Owner()
            ->FindDescendant(button)
            ->FindDescendant("Label")
            ->GetComponent<engine::ui::UILabel>()
            ->Text();
    }
    bool BoxShown()
    {
        if (!PumpUntil([] { return Box() != nullptr && Box()->IsShown(); }))
            return false;
        Step();
        return true;
    }
    void Answer(const char* button)
    {
        world.AdvanceClock(1.0);
        // The press goes straight to the button's handler and not through a touch, so it says
        // nothing about whether the button is visible. Visibility has to be checked separately.
        Box()->Owner()->FindDescendant(button)->GetComponent<QeUIButton>()->OnClick();
        Step();
    }

    // Lives as long as the fixture object, so NewCase does not renew it. A hold set on these
    // services would last into the following cases of a table.
    engine::ScopedFakeSignInServices signIn;
};

// Follows both sign-ins of a new player and compares where they lead: to the lobby with a
// nickname, to the prologue tutorial without one. The first round uses the world from SetUp, the
// second opens its own.
TEST_F(StepLoginTest, ANewPlayerSignsInAsAGuestThenThroughThePartnerThreeSecondsLater)
{
    for (const bool nickname : {true, false})
    {
        SCOPED_TRACE(nickname ? "with a nickname" : "without one");
        if (!nickname)
        {
            // This has to come before the nickname setting is posted, because the SetUp inside it
            // posts sign-in settings of its own.
            NewCase();
            (void)server().Control("POST", "game/signin", {{"nickname", false}});
        }
        EnterStartScene();
        ASSERT_NE(Login(), nullptr) << "the layout ships the step";
        EXPECT_EQ(
            Screen()->Owner()->FindDescendant("State_Label")->GetComponent<engine::ui::UILabel>()->Text(),
            "Doing user login");

        // The first sign-in has no provider: its reply is dropped and the partner signs in.
        ASSERT_TRUE(PumpUntil([] { return Login() != nullptr && !Login()->p_isFirstTryLogin(); }));
        // Taken while the partner's request is still to come, so the single entry is the guest's.
        // It has provider 0 and user number 0, with the device id serving as both machine number
        // and authorization code.
        std::vector<json> sent = Sent("/authenticate");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["authProvider"], 0);
        EXPECT_EQ(sent[0]["userNum"], 0);
        EXPECT_EQ(sent[0]["machineNum"], kDevice);
        EXPECT_EQ(sent[0]["authorizationCode"], kDevice);
        // If the guest reply set this flag, SignedIn would return on it and the partner's sign-in
        // would go unchecked.
        EXPECT_FALSE(QeNetworkManager::Instance().isSigninSession);
        Step();
        EXPECT_EQ(QeNetworkManager::Instance().GetAuthProvider(), AuthProvider::HALVANE_ANDROID);

        // The next token is fetched after the delay rule (1 s three times, with focus).
        RunFor(2.8);
        // The two checks bracket the three-second delay: no token fetch after 2.8 seconds, one
        // after 3.1. Either check alone would also pass with a delay that is much too long or much
        // too short.
        EXPECT_FALSE(logs->Contains("BeginAuthenticate - HALVANE_ANDROID (18)"));
        RunFor(0.3);
        EXPECT_TRUE(logs->Contains("BeginAuthenticate - HALVANE_ANDROID (18)"));
        ASSERT_TRUE(SignedIn());

        // Sent returns a snapshot, so the list has to be fetched again to include the partner's
        // request.
        sent = Sent("/authenticate");
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[1]["authProvider"], kPartner);
        EXPECT_EQ(sent[1]["authorizationCode"], kDevice);
        EXPECT_EQ(sent[1]["authorizationParam"]["access_token"], HalvaneDeviceAccount::AccountToken());
        const auto& user = QePlayerInfo::Instance().p_user();
        ASSERT_NE(user, nullptr);
        const auto& identity = QePlayerInfo::Instance().p_userIdentity();
        ASSERT_TRUE(identity.has_value());
        EXPECT_EQ(identity->authProvider, AuthProvider::HALVANE_ANDROID);
        EXPECT_EQ(user->userNum, identity->userNum);
        EXPECT_EQ(ActiveScene(),
                  nickname ? QeE_GAMESCENE_TYPE::LobbyScene : QeE_GAMESCENE_TYPE::PrologueTutorial);

        // Only the sign-in with a provider reports the milestone.
        const auto& events = MarketingServices::RecordingAttribution()->events;
        // Two sign-ins reached the server, yet exactly one event may be recorded. A count of 2
        // would mean that the dropped guest reply was reported as well.
        EXPECT_EQ(std::count_if(events.begin(), events.end(),
                                [](const auto& e)
                                { return e.name == std::string(AttributionNames::kLogin); }),
                  1);

        // The player id is logged masked only; the partner token not at all.
        EXPECT_TRUE(logs->Contains("AuthTokenCallback NONE (0): " + MaskForLog(kDevice)));
        EXPECT_TRUE(logs->Contains("AuthTokenCallback HALVANE_ANDROID (18): " + MaskForLog(kDevice)));
        EXPECT_FALSE(logs->Contains(kDevice));
        EXPECT_FALSE(logs->Contains(HalvaneDeviceAccount::AccountToken()));
    }
}

// Shows that the session is really used, by asking for something only a signed-in player can ask
// and looking at which refusal comes back.
TEST_F(StepLoginTest, TheSessionOfTheResultIsCarriedByLaterRequests)
{
    EnterStartScene();
    ASSERT_TRUE(NewPlayerSignedIn());
    // A route that needs a session answers 9061 to a request without a valid one.
    auto request = BattleApi::BattleRunning();
    // The request can be null when it could not be made, so that is tested before waiting on it.
    ASSERT_TRUE(request && PumpUntil([&] { return request->IsDone(); }));
    (void)ApiRequestHandler::Process<BattleApi::BattleRunningResult>(*request, [] {});
    // The error is handed over in the request's tag. Without this check the cast in the next
    // statement would throw on an empty tag instead of failing the test plainly.
    ASSERT_TRUE(request->Tag().has_value());
    // Code 10006 comes from the battle check itself, which lies behind the session check. Had the
    // session not travelled along, the code would be 9061.
    EXPECT_EQ(std::any_cast<ApiException>(request->Tag()).Code(), 10006)
        << "signed in, without a running match";
    const json last = server().Control("GET", "game/sessions")["sessions"].back();
    ASSERT_TRUE(last["session"].is_object());
    EXPECT_EQ(last["session"]["atp"], kPartner);
}

// The short road: one "/login" with the stored number, no token and no delay. SignedIn is
// therefore awaited directly, without the guest round that NewPlayerSignedIn expects.
TEST_F(StepLoginTest, AStoredNumberSignsInWithoutATokenAndItsReplyIsTheResult)
{
    const json account = PartnerAccount({{"nickname", "Keeper"}});
    QeGameConfig::Set("EncryptedUserNum", account["encryptedUserNum"].get<std::string>());
    EnterStartScene();
    ASSERT_TRUE(SignedIn());
    EXPECT_EQ(Sent("/login").size(), 1u);
    EXPECT_EQ(Sent("/login")[0]["machineNum"], kDevice);
    EXPECT_TRUE(Sent("/authenticate").empty());
    EXPECT_EQ(QePlayerInfo::Instance().p_user()->nickname, "Keeper");
    EXPECT_EQ(ActiveScene(), QeE_GAMESCENE_TYPE::LobbyScene);
    EXPECT_FALSE(logs->Contains(account["encryptedUserNum"].get<std::string>()));
}

TEST_F(StepLoginTest, AStoredNumberOfTheCurrentProviderWaitsForThatProvidersOwnSignIn)
{
    // The platform game services hold their sign-in until the test answers it.
    signIn.GameServices().holdSignIn = true;
    QeAuthTokenAcquirer_Halvane_Handler::p_authProvider = AuthProvider::GOOGLE;
    // The account has the same provider as the one set as current, which is the condition for
    // waiting. The machine number is this device's, since the server refuses a number that belongs
    // to another one.
    const json account = NewAccount({{"provider", static_cast<int>(AuthProvider::GOOGLE)},
                                     {"identity", "g-7"},
                                     {"machineNum", kDevice},
                                     {"nickname", "Held"}});
    QeGameConfig::Set("EncryptedUserNum", account["encryptedUserNum"].get<std::string>());
    EnterStartScene();
    ASSERT_TRUE(PumpUntil([&] { return signIn.GameServices().HeldSignIns() == 1; }));
    // Gives the "/login" reply time to arrive, so that the flag still being false speaks for the
    // step holding the reply back.
    RunFor(1.0);
    EXPECT_FALSE(QeNetworkManager::Instance().isSigninSession) << "not before the provider answered";

    // Whatever the provider answers, the "/login" reply is processed; no new sign-in is made.
    signIn.GameServices().CompleteSignIn(false, "cancelled");
    // The provider's answer was a failure, and the sign-in still succeeds: the answer only
    // releases the waiting reply and does not decide the result.
    ASSERT_TRUE(SignedIn());
    EXPECT_EQ(QePlayerInfo::Instance().p_user()->nickname, "Held");
    EXPECT_TRUE(Sent("/authenticate").empty());
}

TEST_F(StepLoginTest, AStoredNumberTheServerRefusesFallsBackToATokenAtOnce)
{
    struct Case
    {
        const char* name;
        // A function and not a value, because the second case creates an account at the server. It
        // must run after NewCase has set up that case's world, not while the table is built.
        std::function<std::string()> stored;
        const char* logged;
        // The log line ends in the stored number, masked.
        bool withNumber;
    };
    const Case cases[] = {
        {"9064: unreadable", [] { return std::string("sealed-by-nobody-0123456789"); },
         "Decrypted Failed from Server: ", true},
        {"9022: another device's",
         [] {
             return PartnerAccount({{"machineNum", "another-device"}})["encryptedUserNum"].get<std::string>();
         },
         "MachineNum Not Matched", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NewCase();
        const std::string stored = c.stored();
        QeGameConfig::Set("EncryptedUserNum", stored);
        EnterStartScene();
        // Without the clock moving: no delay rule between the refusal and the token.
        ASSERT_TRUE(PumpUntil([] { return !Sent("/authenticate").empty(); }));
        EXPECT_EQ(Sent("/login").size(), 1u);
        // For the unreadable number the line is the fixed text followed by the masked number; for
        // the other device's number only the fixed text is expected. The explicit std::string
        // gives both branches of the conditional one type.
        EXPECT_TRUE(logs->Contains(c.withNumber ? c.logged + MaskForLog(stored) : std::string(c.logged)));
        EXPECT_FALSE(logs->Contains(stored)) << "the stored number is logged masked";
    }
}

// Three ways for "/login" to fail, in the connection, as an HTTP status and as a code in the
// reply, have to end in the same retry. The stored number survives the failure, so the second
// attempt is another "/login" and not a token sign-in.
TEST_F(StepLoginTest, AFailedLoginRetriesTheWholeStepAfterTheDelayRule)
{
    struct Case
    {
        const char* name;
        json failure;
    };
    const Case cases[] = {
        {"transport", {{"route", "login"}, {"destroy", true}}},
        {"HTTP 500", {{"route", "login"}, {"status", 500}}},
        {"server code", {{"route", "login"}, {"cod", 9011}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NewCase();
        const json account = PartnerAccount();
        QeGameConfig::Set("EncryptedUserNum", account["encryptedUserNum"].get<std::string>());
        Fail(c.failure);
        EnterStartScene();
        // The error line marks the moment the delay starts, so the 2.8 and 3.1 seconds are
        // measured from here and not from entering the scene.
        ASSERT_TRUE(PumpUntil([this] { return logs->Contains("[GameInitializeEntry_Login] Error: "); }));
        RunFor(2.8);
        EXPECT_EQ(Sent("/login").size(), 1u);
        EXPECT_FALSE(Box()->IsShown()) << "no box: the step retries by itself";
        RunFor(0.3);
        ASSERT_TRUE(SignedIn());
        EXPECT_EQ(Sent("/login").size(), 2u);
        EXPECT_TRUE(Sent("/authenticate").empty());
    }
}

TEST_F(StepLoginTest, AnErrorTheCentralHandlingTakesNeverReachesTheStep)
{
    // Maintenance announced as an error action: the central box says so, and the step neither
    // retries nor falls back to a token behind it.
    const json account = PartnerAccount();
    QeGameConfig::Set("EncryptedUserNum", account["encryptedUserNum"].get<std::string>());
    Fail({{"route", "login"}, {"cod", 9500}, {"msg", "Back at noon."}, {"eac", 9998}});
    EnterStartScene();
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(BoxText("Label_Message"), "Back at noon.");
    // Longer than the three-second delay, so a retry waiting behind the box would have been sent
    // by now and would show in the counts.
    RunFor(5.0);
    EXPECT_EQ(Sent("/login").size(), 1u);
    EXPECT_TRUE(Sent("/authenticate").empty());
    EXPECT_FALSE(logs->Contains("[GameInitializeEntry_Login] Error"));
}

TEST_F(StepLoginTest, AFailedPartnerSignInAtTheServerTriesAgainWithANewToken)
{
    // Two failures use up the guest's request and the partner's first one. The third request is
    // the one that succeeds.
    Fail({{"route", "authenticate"}, {"destroy", true}, {"times", 2}});
    EnterStartScene();
    // The guest sign-in fails at the transport: its reply counts as any reply without a provider.
    ASSERT_TRUE(PumpUntil([] { return Login() != nullptr && !Login()->p_isFirstTryLogin(); }));
    RunFor(3.1);
    ASSERT_TRUE(PumpUntil([this] { return logs->Contains("[GameInitializeEntry_Login] Error: "); }));
    // A second full delay: after the failure the step waits again before it fetches another token.
    RunFor(3.1);
    ASSERT_TRUE(SignedIn());
    const std::vector<json> sent = Sent("/authenticate");
    // One guest request and two of the partner's. The failed partner sign-in does not send the
    // player back to the guest round.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1]["authProvider"], kPartner);
    EXPECT_EQ(sent[2]["authProvider"], kPartner);
}

TEST_F(StepLoginTest, ASignInRequestThatCannotBeMadeIsAnsweredAsAFailure)
{
    // No address to send to: the request is never made, and the step does not wait for it forever.
    ApiConstants::SetServerUrl("no address");
    EnterStartScene();
    // Checked right after entering, with no further waiting, and before the address is restored.
    // Restoring it earlier could let the guest request go out and spoil the count of one below.
    EXPECT_TRUE(logs->Contains("the sign-in request could not be made"));
    vhtest::UseApiOn(server());
    // The failure stands in place of the guest's reply, so the ordinary road of a new player goes
    // on from there with the partner's sign-in.
    ASSERT_TRUE(NewPlayerSignedIn());
    EXPECT_EQ(Sent("/authenticate").size(), 1u) << "only the partner's sign-in was sent";
}

TEST_F(StepLoginTest, ALaterSignInWithoutAProviderAsksToSignInAgain)
{
    struct Case
    {
        const char* button;
        bool quits;
    };
    // BTN_OK starts another sign-in, while BTN_Cancel leaves the game.
    for (const Case& c : {Case{"BTN_OK", false}, Case{"BTN_Cancel", true}})
    {
        SCOPED_TRACE(c.button);
        NewCase();
        // The partner's library never reports: the provider stays NONE.
        UsePartner(false);
        EnterStartScene();
        ASSERT_TRUE(PumpUntil([] { return Login() != nullptr && !Login()->p_isFirstTryLogin(); }));
        // After the delay the step signs in once more. The provider is still 0, and this time the
        // reply is not dropped quietly but brings up the box.
        RunFor(3.1);
        ASSERT_TRUE(BoxShown());
        EXPECT_EQ(Sent("/authenticate").size(), 2u);
        EXPECT_EQ(Sent("/authenticate")[1]["authProvider"], 0);
        EXPECT_EQ(BoxText("Label_Message"), "Something went wrong. Please sign in again.");
        EXPECT_EQ(BoxText("Label_TitleMessage"), "Notice");
        EXPECT_EQ(ButtonText("BTN_OK"), "Yes");
        EXPECT_EQ(ButtonText("BTN_Cancel"), "No");

        Answer(c.button);
        EXPECT_EQ(services.Shell().QuitCount(), c.quits ? 1 : 0);
        if (!c.quits)
        {
            RunFor(3.1);
            ASSERT_TRUE(BoxShown()) << "signed in again, still without a provider";
            // Guest, second try and the one after the box make three. The box comes back as long
            // as no provider reports, and no session is started in between.
            EXPECT_EQ(Sent("/authenticate").size(), 3u);
        }
        EXPECT_FALSE(QeNetworkManager::Instance().isSigninSession);
    }
}

TEST_F(StepLoginTest, AFailedTokenFetchOffersAGuestSignInOrQuits)
{
    for (const char* button : {"BTN_OK", "BTN_Cancel"})
    {
        SCOPED_TRACE(button);
        NewCase();
        // The platform game services are not available on this platform.
        QeAuthTokenAcquirer_Halvane_Handler::p_authProvider = AuthProvider::GOOGLE;
        // The provider must be set between NewCase, which resets it, and this call, which lets the
        // step read it.
        EnterStartScene();
        ASSERT_TRUE(BoxShown());
        // The fetch fails before there is anything to send, so the server has seen no sign-in when
        // the box appears.
        EXPECT_TRUE(Sent("/authenticate").empty());
        EXPECT_TRUE(logs->Contains(
            "LogSignUp authProvider=GOOGLE, isSuccess=False, failReason=failed to authenticate"));
        EXPECT_EQ(BoxText("Label_Message"),
                  "Signing in with your account failed.\nRestart the game to try again.");
        EXPECT_EQ(BoxText("Label_TitleMessage"), "Account request failed");
        EXPECT_EQ(ButtonText("BTN_OK"), "Play as guest");
        EXPECT_EQ(ButtonText("BTN_Cancel"), "OK");

        Answer(button);
        // Compared as a string_view so that the characters count; comparing the two pointers would
        // depend on how the literals are stored.
        if (std::string_view(button) == "BTN_OK")
        {
            ASSERT_TRUE(PumpUntil([] { return !Sent("/authenticate").empty(); }));
            // Playing as a guest drops the chosen provider: the request goes out with 0 and the
            // device id, although GOOGLE was set before.
            EXPECT_EQ(Sent("/authenticate")[0]["authProvider"], 0);
            EXPECT_EQ(Sent("/authenticate")[0]["authorizationCode"], kDevice);
            EXPECT_EQ(services.Shell().QuitCount(), 0);
        }
        else
            EXPECT_EQ(services.Shell().QuitCount(), 1);
    }
}

TEST_F(StepLoginTest, MaintenanceStopsTheStartUpWithABoxOfTheInterfacesLanguage)
{
    using namespace std::chrono;
    // Gives the given hour of 1 January 2024 UTC in milliseconds since 1970. For example, at(10)
    // is 1704067200000 + 36000000 = 1704103200000, which the box shows as 10:00.
    const auto at = [](int hour)
    {
        return duration_cast<milliseconds>((sys_days(year(2024) / 1 / 1) + hours(hour)).time_since_epoch())
            .count();
    };
    struct Case
    {
        engine::SystemLanguage language;
        const char* button;
        const char* message;
        const char* ok;
        bool quits;
        bool community;
    };
    // The button layout depends on the language. In Korean the one visible button quits; in
    // English BTN_OK opens the community page and BTN_Cancel quits, so English needs a case for
    // each.
    const Case cases[] = {
        {engine::SystemLanguage::Korean, "BTN_OK", "서버 점검이 진행중입니다.\n10:00  ~ 12:00 ", "확인", true,
         false},
        {engine::SystemLanguage::English, "BTN_Cancel", "The server is under maintenance.\n10:00  ~ 12:00 ",
         "Community", true, false},
        {engine::SystemLanguage::English, "BTN_OK", "The server is under maintenance.\n10:00  ~ 12:00 ",
         "Community", false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.ok) + " " + c.button);
        NewCase();
        // Set after NewCase, because its SetUp puts the language back to English.
        services.Device().SetLanguage(c.language);
        (void)server().Control("POST", "game/signin/maintenance", {{"begin", at(10)}, {"end", at(12)}});
        EnterStartScene();
        ASSERT_TRUE(PumpUntil([] { return Login() != nullptr && !Login()->p_isFirstTryLogin(); }));
        RunFor(3.1);
        ASSERT_TRUE(BoxShown());
        EXPECT_EQ(BoxText("Label_Message"), c.message);
        EXPECT_EQ(ButtonText("BTN_OK"), c.ok);
        EXPECT_EQ(Box()->Owner()->FindDescendant("BTN_Cancel")->ActiveSelf(),
                  c.language != engine::SystemLanguage::Korean);
        // Longer than the delay rule, so a step that retried behind the maintenance box would have
        // moved on by now.
        RunFor(5.0);
        EXPECT_EQ(Login()->Owner()->ActiveSelf(), true) << "the step does not end";
        EXPECT_FALSE(QeNetworkManager::Instance().isSigninSession);
        EXPECT_EQ(QePlayerInfo::Instance().p_user(), nullptr);

        Answer(c.button);
        EXPECT_EQ(services.Shell().QuitCount(), c.quits ? 1 : 0);
        if (c.community)
        {
            ASSERT_FALSE(services.Shell().OpenedUrls().empty());
            // Where the button leads is taken from the game manager, so the test follows a change
            // of that address.
            EXPECT_EQ(services.Shell().OpenedUrls().back(), QeGameManager::Instance().cafeHalVane);
            // The start-up runs again, and its sign-in carries the session the maintenance reply gave.
            ASSERT_TRUE(PumpUntil([] { return Sent("/authenticate").size() == 3; }));
            const json sessions = server().Control("GET", "game/sessions")["sessions"];
            ASSERT_TRUE(sessions.back()["session"].is_object());
            EXPECT_TRUE(sessions.back()["session"]["snk"].is_string());
            EXPECT_EQ(ActiveScene(), QeE_GAMESCENE_TYPE::StartScene);
        }
    }
}

// The end of the suspension comes into the text only when it is still to come. A passed end and a
// null one give the same short message.
TEST_F(StepLoginTest, ABlockedAccountShowsItsEndOnlyWhileItLiesAhead)
{
    struct Case
    {
        json end;
        const char* message;
    };
    // The first two ends lie on either side of the fixture's clock, so that clock has to stand
    // between 2023-12-31 and 2024-03-01 09:30 UTC for both expectations to hold.
    const Case cases[] = {
        {1709285400000LL, "This account is suspended.\n ~ 2024-03-01 09:30:00"}, // 2024-03-01 09:30 UTC
        {1703980800000LL, "This account is suspended."},                         // 2023-12-31, passed
        {nullptr, "This account is suspended."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        NewCase();
        const json account = PartnerAccount(
            {{"nickname", "Outlaw"}, {"userStatus", "BLOCK"}, {"userRestrictionEndDtm", c.end}});
        QeGameConfig::Set("EncryptedUserNum", account["encryptedUserNum"].get<std::string>());
        EnterStartScene();
        ASSERT_TRUE(BoxShown());
        EXPECT_EQ(BoxText("Label_Message"), c.message);
        EXPECT_EQ(BoxText("Label_TitleMessage"), "Suspended account");
        EXPECT_EQ(ButtonText("BTN_OK"), "Contact us");
        EXPECT_EQ(ButtonText("BTN_Cancel"), "Quit");
        EXPECT_FALSE(QeNetworkManager::Instance().isSigninSession);
        EXPECT_EQ(QePlayerInfo::Instance().p_user(), nullptr);
    }

    // Contact opens the support page and leaves the box up; quit quits.
    Answer("BTN_OK");
    // The box of the last case is still up after the loop, and both answers are given to it.
    // Contact has to come first, since it is also checked that the box outlasts it.
    ASSERT_FALSE(services.Shell().OpenedUrls().empty());
    EXPECT_EQ(services.Shell().OpenedUrls().back(), QeGameManager::Instance().supportWeb);
    EXPECT_TRUE(Box()->IsShown());
    EXPECT_EQ(services.Shell().QuitCount(), 0);
    Answer("BTN_Cancel");
    EXPECT_EQ(services.Shell().QuitCount(), 1);
}

TEST_F(StepLoginTest, TheLegacyGuestNumberIsRemovedBeforeItsCheck)
{
    // The partner is signed in before the start-up: a legacy guest still signs in as a guest first.
    struct Case
    {
        const char* name;
        int provider;
        int firstProvider;
    };
    for (const Case& c :
         {Case{"a guest's number", 0, 0}, Case{"a partner account's number", kPartner, kPartner}})
    {
        SCOPED_TRACE(c.name);
        NewCase();
        const json legacy = NewAccount({{"provider", c.provider}, {"identity", "legacy-identity-1"}});
        QeGameConfig::Set("UserNum", legacy["userNum"].get<int32_t>());
        // Signs the partner in ahead of the step. Without a legacy number the first request would
        // then carry provider 18, so a 0 in the guest's case can only come from the check of the
        // number.
        QeAuthTokenAcquirer_Halvane_Handler::p_instance()->TryLogin();
        Step();
        ASSERT_EQ(QeNetworkManager::Instance().GetAuthProvider(), AuthProvider::HALVANE_ANDROID);
        EnterStartScene();
        ASSERT_TRUE(PumpUntil([] { return !Sent("/authenticate").empty(); }));
        // The number is part of the path, and exactly one check may be sent for it.
        EXPECT_EQ(Sent("/users/" + std::to_string(legacy["userNum"].get<int>()) + "/checkUserNum").size(),
                  1u);
        EXPECT_EQ(Sent("/authenticate")[0]["authProvider"], c.firstProvider);
        EXPECT_EQ(QeUserConfig::Instance().GetUserNum(), 0);
    }

    // A failed check restarts the step, which finds no number to check.
    NewCase();
    QeGameConfig::Set("UserNum", int32_t{4242});
    Fail({{"route", "checkUserNum"}, {"status", 500}});
    EnterStartScene();
    ASSERT_TRUE(PumpUntil([this] { return logs->Contains("the legacy guest check failed"); }));
    // Already 0 although the check failed: the number is removed without waiting for a good
    // answer, which keeps a failing check from repeating on each restart.
    EXPECT_EQ(QeUserConfig::Instance().GetUserNum(), 0);
    EXPECT_TRUE(Sent("/authenticate").empty());
    RunFor(3.1);
    ASSERT_TRUE(PumpUntil([] { return !Sent("/authenticate").empty(); }));
    // Still one after the restart, so the second pass went straight to the token.
    EXPECT_EQ(Sent("/users/4242/checkUserNum").size(), 1u);
}

TEST_F(StepLoginTest, ALaterVisitOfTheRunUsesTheRestoredSequenceAndSignsInAgain)
{
    EnterStartScene();
    ASSERT_TRUE(NewPlayerSignedIn());
    ASSERT_EQ(ActiveScene(), QeE_GAMESCENE_TYPE::LobbyScene);
    // The second visit is measured against this count, so the test does not depend on how many
    // requests the first one needed.
    const size_t before = Sent("/authenticate").size();

    QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::StartScene);
    Step();
    Step();
    ASSERT_NE(Login(), nullptr);
    EXPECT_TRUE(Login()->p_isFirstTryLogin()) << "a new visit, a new step object";
    // Exactly one more request: with the partner already signed in there is no guest round and no
    // second request to wait for.
    ASSERT_TRUE(PumpUntil([&] { return Sent("/authenticate").size() == before + 1; }));
    EXPECT_EQ(Sent("/authenticate").back()["authProvider"], kPartner) << "the partner is still signed in";
    // The end is read from the step's object, because the session flag the other tests wait for
    // was already set during the first visit. The object may be gone or merely inactive, and both
    // count.
    ASSERT_TRUE(PumpUntil([] { return Login() == nullptr || !Login()->Owner()->ActiveSelf(); }));
    RunFor(2.0);
    EXPECT_EQ(ActiveScene(), QeE_GAMESCENE_TYPE::LobbyScene);
}

} // namespace
