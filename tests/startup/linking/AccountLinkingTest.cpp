/*
 * Drives QeSocialManager's account linking end to end: a test signs a player in at the test
 * server, signs the partner in on the device, calls ConnectSocial, then follows the message boxes,
 * the requests the server received and the current scene. Replies arrive on other threads, so
 * waiting goes through PumpUntil, while taps and popup input act directly on the game objects. A
 * partner account made at the server beforehand makes the identity taken; without one it is free.
 * Request counts include the sign-ins a test makes for its own setup.
 */
#include "core/EventLogger.h"
#include "core/QeGlobalObject.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/SignInServices.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "model/TextRows.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/ApiFixture.h"
#include "net/api/ApiRequestHandler.h"
#include "net/api/UserApi.h"
#include "net/http/HttpRequestFactory.h"
#include "startup/linking/QeSocialManager.h"
#include "startup/signin/AuthTokenAcquirer.h"
#include "startup/signin/AuthTokenAcquirer_Halvane.h"
#include "startup/signin/HalvaneDeviceAccount.h"
#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"
#include "support/ApiOnTestServer.h"
#include "ui/MessageBoxLayouts.h"
#include "ui/ScreenFrameworkFixture.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIG_Loading.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIL_CodeInputPopup.h"
#include "ui/widgets/WidgetComponents.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{
using Handler = QeAuthTokenAcquirer_Halvane_Handler;

// The lobby with its real message box, loading overlay and code-input popup, the partner
// library's stand-in, and the game API on the test server's sign-in and linking modules.
class AccountLinkingTest : public ScreenFrameworkFixture
{
protected:
    // One server serves the whole suite, so accounts, requests and forced failures would carry
    // over from test to test if SetUp did not reset it.
    static void SetUpTestSuite() { s_server = new vhtest::TestServer(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }
    static vhtest::TestServer& server() { return *s_server; }

    void SetUp() override
    {
        ScreenFrameworkFixture::SetUp();
        Forget();
        engine::RegisterAnimComponents();
        RegisterOverlayComponents();
        RegisterWidgetComponents();
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets"));
        AddTemplate("UIG_MessageBox.prefab",
                    MessageBoxLayouts::BoxLayout("UIG_MessageBox", "QeUIG_MessageBox", false));
        AddTemplate("UIG_Loading.prefab",
                    MessageBoxLayouts::Named(
                        "UIG_Loading", {MessageBoxLayouts::Of("QeUIG_Loading")},
                        {MessageBoxLayouts::Named("Sprite_BlackBG", {MessageBoxLayouts::Of("UISprite")}),
                         MessageBoxLayouts::Named("Sprite_Bar", {MessageBoxLayouts::Of("UISprite")})}));
        Register();
        // The tests expect the English text for these keys. A message without a row, such as
        // kLinked, is expected in Korean, so adding a row for it would change what BoxShows has to
        // look for.
        texts = std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{
            {"연동이 실패했습니다.", "Linking failed."},
            {"재시도하려면 게임을 다시시작해주세요.", "Restart to retry."},
            {"계정 정보 요청 실패", "Account request failed"},
            {"사용 정지된 아이디입니다.", "This account is suspended."},
            {"정지 계정", "Suspended"},
            {"문의", "Contact"},
            {"종료", "Quit"},
            {"기존 데이터를 삭제합니다.\\n코드 번호를 입력하세요.", "Type the code to delete this data."}});
        auto* global = engine::SceneObject::Create("Global");
        global->AddComponent<QeGlobalObject>();
        Step();
        // Through the game manager, so that the scene it records is the lobby.
        QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::LobbyScene);
        RunFrames(2);
        ASSERT_TRUE(InLobby());
        UI().CreateSceneUI();

        IApiErrorPresenter::Install(presenter);
        server().Reset();
        vhtest::UseApiOn(server());
        // These empty posts follow every Reset, here and in the refusal test's loop. Forced
        // failures and changed accounts are posted later, by the test that needs them.
        server().Control("POST", "game/signin", nlohmann::json::object());
        server().Control("POST", "game/link", nlohmann::json::object());
        // Saved before the partner library is replaced, so that TearDown can put back what was
        // installed earlier and not this test's HalvaneDeviceAccount.
        previous = engine::SignInServices::Current();
        engine::SignInServices::SetPartnerLibrary(std::make_shared<HalvaneDeviceAccount>());
        AuthTokenAcquirer_Halvane_Android::isNeedHandler = true;
        Handler::Create();
        services.Device().SetDeviceUniqueId(kDeviceId);
        // The callback captures this and appends to updates, which is declared after heard and is
        // therefore destroyed first. TearDown has to cancel the subscription while both still
        // exist.
        heard = QeSocialManager::Instance().AddUpdateSocial([this](AuthProvider p) { updates.push_back(p); });
    }
    // The subscription is cancelled before Forget drops the social manager it was made on. Forget
    // runs last, so that nothing done during the teardown leaves singleton state for the next
    // test.
    void TearDown() override
    {
        heard.Cancel();
        texts.reset();
        ScreenFrameworkFixture::TearDown();
        engine::SignInServices::Restore(previous);
        IApiErrorPresenter::Install(nullptr);
        Forget();
    }
    // Called from both SetUp and TearDown: the first call drops what other tests in the process
    // left behind, the second what this one did. Another singleton that linking comes to depend on
    // belongs in this list too, or its state will leak between tests.
    static void Forget()
    {
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeNetworkManager::ResetInstanceForTests();
        QeSocialManager::ResetInstanceForTests();
        EventLogger::ResetInstanceForTests();
        Handler::ResetStaticsForTests();
        engine::HttpTransport::ClosePooledConnections();
    }

    // Frames at zero clock time until the condition holds; replies come on the transport's own
    // threads, so this only yields between frames (at most ten real seconds).
    bool PumpUntil(const std::function<bool()>& condition)
    {
        // Real time is used because the frames below run at zero clock time, so the game clock
        // would never reach a limit. The condition is tested before the deadline, and one that
        // already holds returns true without running a frame.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::yield();
            Step(0.0);
        }
        return true;
    }

    // Signs in at the server with the token and makes that account the player's.
    std::shared_ptr<UserApi::LoginResult> SignIn(AuthProvider provider, const QeAuthToken& token)
    {
        auto request = UserApi::authenticate(provider, token, 0);
        EXPECT_TRUE(request && PumpUntil([&] { return request->IsDone(); }));
        // EXPECT only records a failure, so the null checks are repeated before the result is
        // used. Null comes back if there was no request, and the callers that dereference the
        // result directly rely on the sign-in having worked.
        auto result = request ? ApiRequestHandler::Process<UserApi::LoginResult>(*request, [] {}) : nullptr;
        EXPECT_TRUE(result && result->userIdentity && result->user);
        // Only a complete reply replaces the player. The User is copied into a shared object of
        // its own, so QePlayerInfo does not hold the one in the returned result.
        if (result && result->userIdentity && result->user)
            QePlayerInfo::Instance().Initialize(*result->userIdentity,
                                                std::make_shared<Varnholt::Model::User>(*result->user));
        return result;
    }
    std::shared_ptr<UserApi::LoginResult> SignInAsGuest()
    {
        AuthToken_Guest token;
        return SignIn(AuthProvider::NONE, token);
    }
    // The partner's own sign-in on the device; the current provider becomes the partner's.
    void PartnerSignIn()
    {
        Handler::p_instance()->TryLogin();
        Step(0.0);
        // A failed ASSERT leaves only this helper; the calling test body goes on after it.
        ASSERT_EQ(QeNetworkManager::Instance().GetAuthProvider(), AuthProvider::HALVANE_ANDROID);
    }
    // An account of its own for the partner identity of this device, made as another device would.
    int64_t PartnerAccount()
    {
        // Needs PartnerSignIn first, since that provides the native data read here. Unlike SignIn,
        // this leaves QePlayerInfo alone, so the account exists at the server without becoming the
        // player's.
        auto data = Handler::Existing()->p_nativeData();
        EXPECT_TRUE(data.has_value());
        AuthTokenAcquirer_Halvane_Android::AuthToken_Halvane_Android token(*data);
        auto request = UserApi::authenticate(AuthProvider::HALVANE_ANDROID, token, 0);
        EXPECT_TRUE(request && PumpUntil([&] { return request->IsDone(); }));
        auto result = ApiRequestHandler::Process<UserApi::LoginResult>(*request, [] {});
        EXPECT_TRUE(result && result->userIdentity);
        return result && result->userIdentity ? result->userIdentity->userNum : 0;
    }

    nlohmann::json Account(int64_t userNum)
    {
        const nlohmann::json state = server().Control("GET", "game/signin");
        for (const auto& account : state.at("accounts"))
            if (account.at("userNum").get<int64_t>() == userNum)
                return account;
        // An unknown number gives a JSON null, on which at() throws, so a test that expects the
        // account stops there instead of comparing a default value.
        return nullptr;
    }
    // The bodies of the requests to the path, in order.
    std::vector<nlohmann::json> Sent(const std::string& path)
    {
        std::vector<nlohmann::json> bodies;
        // The path must match the whole URL after "/api", so a longer path or a query string is
        // not counted. A body that is not JSON makes parse throw. Counts run from the last server
        // Reset.
        for (const auto& request : server().Requests())
            if (request.url == "/api" + path)
                bodies.push_back(nlohmann::json::parse(request.body));
        return bodies;
    }

    QeUIG_MessageBox* Box() { return UI().p_messageBox(); }
    std::string BoxText(const std::string& label)
    {
        return Box()->Owner()->FindDescendant(label)->GetComponent<engine::ui::UILabel>()->Text();
    }
    bool BoxShows(const std::string& message)
    {
        // IsShown is tested first, so the label is read only on a shown box. Waiting for the text
        // as well matters when one box follows another, because the earlier one would otherwise
        // satisfy the wait.
        return PumpUntil([&] { return Box()->IsShown() && BoxText("Label_Message") == message; });
    }
    void Tap(const std::string& button)
    {
        // OnClick is called directly, without pointer input, and the frame after it lets the
        // click's effects run before the test looks at them.
        world.AdvanceClock(1.0);
        Box()->Owner()->FindDescendant(button)->GetComponent<QeUIButton>()->OnClick();
        Step(0.0);
    }
    bool Loading() { return UI().p_loading<QeUIG_Loading>()->p_isLoading(); }
    bool InLobby() const
    {
        return QeGameManager::Instance().p_currnetGameScene() == QeE_GAMESCENE_TYPE::LobbyScene;
    }
    // Runs three frames before looking, so it is a step of the test and not a plain query. Under
    // EXPECT_FALSE it says only that the start scene did not come within those frames.
    bool ReachedStartScene()
    {
        RunFrames(3);
        return QeGameManager::Instance().p_currnetGameScene() == QeE_GAMESCENE_TYPE::StartScene;
    }
    // Searches the records still held for the text as a substring. logs->Clear() shortens what it
    // covers, so the refusal test calls it in each round before clearing.
    bool NeverLogged(const std::string& secret) const
    {
        for (const engine::LogRecord& record : logs->Records())
            if (record.text.find(secret) != std::string::npos)
                return false;
        return true;
    }

    // The warning answered yes: the code popup with the drawn code as its title.
    QeUIL_CodeInputPopup* CodePopup(std::string& code)
    {
        // A failure here does not stop the helper, so even without the warning BTN_OK is still
        // tapped. When null is returned, code is left untouched, and callers assert on the popup
        // before using either.
        EXPECT_TRUE(
            BoxShows("새 진행상황을 불러오시겠습니까?\\n경고: 현재 게임의 진행 데이터를 잃게 됩니다."));
        EXPECT_EQ(BoxText("Label_TitleMessage"), "경고");
        Tap("BTN_OK");
        QeUIL_CodeInputPopup* popup = QeUIPopupManager::Instance().p_codeInput();
        if (popup == nullptr)
            return nullptr;
        code = popup->Owner()->FindDescendant("Label_Title")->GetComponent<engine::ui::UILabel>()->Text();
        return popup;
    }
    static void Type(QeUIL_CodeInputPopup* popup, const std::string& value)
    {
        // Bypasses Tap, so the clock does not move and no frame runs here. Callers wait for the
        // resulting box with BoxShows.
        popup->Owner()->FindDescendant("Input")->GetComponent<engine::ui::UIInput>()->SetValue(value);
        popup->OnClick_Btn_OK();
    }

    static constexpr const char* kDeviceId = "3c9e5a71-2b4d-4f8e-9a06-7d1c5e2b8f43";
    // The \\n is a backslash followed by an n, two characters that stay in the label text, not a
    // line break. BoxShows compares exactly, so that form has to be kept.
    static constexpr const char* kLinked = "계정 연동이 성공적으로 완료되었습니다.\\n게임을 재시작 합니다.";
    static inline vhtest::TestServer* s_server = nullptr;
    std::shared_ptr<api_test::RecordingPresenter> presenter =
        std::make_shared<api_test::RecordingPresenter>();
    std::unique_ptr<ScopedTextRows> texts;
    engine::SignInServices::Installed previous;
    engine::Subscription heard;
    // Providers reported through AddUpdateSocial, in order and with repeats, so an equality check
    // also proves how many reports came.
    std::vector<AuthProvider> updates;
};

// PartnerAccount is not called, so the partner identity has no account at the server and the link
// can keep the guest's number.
TEST_F(AccountLinkingTest, AGuestWhosePartnerIdentityIsFreeLinksItsOwnAccount)
{
    const int64_t guest = SignInAsGuest()->userIdentity->userNum;
    PartnerSignIn();

    QeSocialManager::Instance().ConnectSocial();
    // Checked before another frame runs, so ConnectSocial itself has to raise the block and the
    // loading overlay, without waiting for the server's reply.
    EXPECT_TRUE(QeSocialManager::Instance().p_isBlockEventState());
    EXPECT_TRUE(Loading());
    ASSERT_TRUE(BoxShows(kLinked));

    const auto lookUps = Sent("/users/authProvider/token");
    ASSERT_EQ(lookUps.size(), 1u);
    EXPECT_EQ(lookUps[0].at("authProvider"), 18);
    EXPECT_EQ(lookUps[0].at("userNum"), guest);
    const auto signIns = Sent("/authenticate");
    ASSERT_EQ(signIns.size(), 2u) << "the guest's own sign-in, then the link";
    EXPECT_EQ(signIns[1].at("userNum"), guest) << "linked with the guest's own number, no warning";
    EXPECT_EQ(Account(guest).at("provider"), 18);
    // The block is already released while the success box is still open and the restart is
    // pending.
    EXPECT_FALSE(QeSocialManager::Instance().p_isBlockEventState());
    EXPECT_TRUE(QeNetworkManager::Instance().isSigninSession);
    EXPECT_TRUE(
        logs->Contains("[EventLogger] LogLogin authProvider=HALVANE_ANDROID, isSuccess=True, failReason="));

    EXPECT_TRUE(InLobby()) << "the restart waits for the box";
    Tap("BTN_OK");
    EXPECT_TRUE(ReachedStartScene());
    EXPECT_TRUE(NeverLogged(HalvaneDeviceAccount::AccountToken()));
    EXPECT_TRUE(logs->Contains("[Social] token of ")) << "the player id, masked";
    EXPECT_TRUE(NeverLogged(kDeviceId));
}

TEST_F(AccountLinkingTest, ATakenIdentityAsksForTheCodeAndTheRightOneSignsInToThatAccount)
{
    PartnerSignIn();
    // Takes the identity before the guest signs in, which makes two /authenticate requests before
    // the link starts. The link's own sign-in is therefore signIns[2] below, and the count must
    // still be 2 while the popup is open.
    const int64_t owner = PartnerAccount();
    const int64_t guest = SignInAsGuest()->userIdentity->userNum;
    ASSERT_NE(owner, guest);

    QeSocialManager::Instance().ConnectSocial();
    std::string code;
    QeUIL_CodeInputPopup* popup = CodePopup(code);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(QeSocialManager::Instance().p_isBlockEventState()) << "the player decides now";
    ASSERT_EQ(code.size(), 4u);
    // The size assertion above keeps an empty title away from stoi, which would throw on it.
    EXPECT_GE(std::stoi(code), 1001);
    EXPECT_LE(std::stoi(code), 9998);
    EXPECT_EQ(popup->Owner()->FindDescendant("Label_SubTitle")->GetComponent<engine::ui::UILabel>()->Text(),
              "Type the code to delete this data.");
    EXPECT_EQ(Sent("/authenticate").size(), 2u) << "nothing signed in before the code";

    Type(popup, code);
    ASSERT_TRUE(BoxShows(kLinked));
    const auto signIns = Sent("/authenticate");
    ASSERT_EQ(signIns.size(), 3u);
    // A free identity is linked by sending the guest's number, as the previous test shows. For a
    // taken one the number is 0, and the guest's account does not change.
    EXPECT_EQ(signIns[2].at("userNum"), 0) << "the identity's own account, not the guest's";
    EXPECT_EQ(Account(guest).at("provider"), 0) << "the guest account is left as it was";
    Tap("BTN_OK");
    EXPECT_TRUE(ReachedStartScene());
}

TEST_F(AccountLinkingTest, AWrongCodeShowsTheMismatchAndSignsOutOfThePartner)
{
    PartnerSignIn();
    (void)PartnerAccount();
    (void)SignInAsGuest();

    // Declining the warning ends the link without a sign-in.
    QeSocialManager::Instance().ConnectSocial();
    ASSERT_TRUE(BoxShows("새 진행상황을 불러오시겠습니까?\\n경고: 현재 게임의 진행 데이터를 잃게 됩니다."));
    Tap("BTN_Cancel");
    EXPECT_EQ(QeUIPopupManager::Instance().ActivePopups().size(), 0u);

    // Reaching the warning again shows that declining ended the first link, because a press during
    // a running link is quiet.
    QeSocialManager::Instance().ConnectSocial();
    std::string code;
    QeUIL_CodeInputPopup* popup = CodePopup(code);
    ASSERT_NE(popup, nullptr);
    // The wrong code is 1001, or 1002 when 1001 is the one drawn. Both have four digits like the
    // drawn code, so the mismatch comes from the value and not from the length.
    Type(popup, code == "1001" ? "1002" : "1001");
    ASSERT_TRUE(BoxShows("코드 번호가 일치하지 않습니다."));
    EXPECT_EQ(BoxText("Label_TitleMessage"), "실패");
    Tap("BTN_OK");

    // Both requests are the test's own, one from PartnerAccount and one from SignInAsGuest.
    EXPECT_EQ(Sent("/authenticate").size(), 2u) << "no sign-in after a wrong code";
    EXPECT_TRUE(ReachedStartScene()) << "the partner's sign-out report returns to the start scene";
    EXPECT_EQ(QeNetworkManager::Instance().GetAuthProvider(), AuthProvider::NONE);
    EXPECT_TRUE(QeNetworkManager::Instance().isSigninSession) << "the shorter sequence signs in again";
}

TEST_F(AccountLinkingTest, ALinkedPlayerWithoutAServerAccountForTheIdentityIsToldSo)
{
    // Signed in with the partner account on the server, but the partner is not signed in on the
    // device now: the guest acquirer is current and the device has no guest account.
    PartnerSignIn();
    // The native data is copied and used for the sign-in before ResetStaticsForTests puts the
    // provider back to NONE. The player then stays a partner account at the server while the
    // device has no partner session.
    auto data = *Handler::Existing()->p_nativeData();
    AuthTokenAcquirer_Halvane_Android::AuthToken_Halvane_Android token(data);
    const int64_t player = SignIn(AuthProvider::HALVANE_ANDROID, token)->userIdentity->userNum;
    Handler::ResetStaticsForTests();

    QeSocialManager::Instance().ConnectSocial();
    ASSERT_TRUE(BoxShows("새로운 계정으로 로그인하시겠습니까?")) << "already authenticated: asked first";
    Tap("BTN_OK");
    ASSERT_TRUE(BoxShows("계정과 연동된 사용자 정보가 존재하지 않습니다."));
    // The look-up still runs after the box is confirmed, because no partner is signed in on the
    // device whose sign-out would lead to the start scene. The next test keeps the partner signed
    // in and gets no look-up. The single /authenticate below is the setup's.
    EXPECT_EQ(Sent("/users/authProvider/token").size(), 1u);
    EXPECT_EQ(Sent("/authenticate").size(), 1u) << "no sign-in";
    EXPECT_EQ(QePlayerInfo::Instance().p_userIdentity()->userNum, player);
    EXPECT_FALSE(QeSocialManager::Instance().p_isBlockEventState());
    EXPECT_EQ(updates, std::vector<AuthProvider>{AuthProvider::HALVANE_ANDROID}) << "the sign-out refreshed";
    EXPECT_TRUE(InLobby());
}

TEST_F(AccountLinkingTest, ThePartnersSignOutReturnsToTheStartSceneWithoutANewLink)
{
    PartnerSignIn();
    auto data = *Handler::Existing()->p_nativeData();
    AuthTokenAcquirer_Halvane_Android::AuthToken_Halvane_Android token(data);
    (void)SignIn(AuthProvider::HALVANE_ANDROID, token);

    QeSocialManager::Instance().ConnectSocial();
    ASSERT_TRUE(BoxShows("새로운 계정으로 로그인하시겠습니까?"));
    Tap("BTN_Cancel");
    RunFrames(2);
    EXPECT_TRUE(InLobby()) << "cancel does nothing";

    // The question comes up afresh, so cancelling must leave no link in progress.
    QeSocialManager::Instance().ConnectSocial();
    ASSERT_TRUE(BoxShows("새로운 계정으로 로그인하시겠습니까?"));
    Tap("BTN_OK");
    EXPECT_TRUE(ReachedStartScene());
    EXPECT_EQ(Sent("/users/authProvider/token").size(), 0u) << "the link does not go on";
    EXPECT_FALSE(QeSocialManager::Instance().p_isBlockEventState());
    EXPECT_TRUE(QeNetworkManager::Instance().isSigninSession);
}

TEST_F(AccountLinkingTest, NoLinkStartsWhileMatchmakingWaitsOrALinkRuns)
{
    (void)SignInAsGuest();
    PartnerSignIn();
    // A waiting indicator is enough to refuse the link, and the message expected below speaks of
    // ranked play, matching PlayMode::RANK.
    auto* indicator = engine::SceneObject::Create("MatchingUI")->AddComponent<QeUIL_MatchingUI>();
    indicator->StartWaiting(PlayMode::RANK);

    QeSocialManager::Instance().ConnectSocial();
    ASSERT_TRUE(BoxShows("랭킹 대전을 찾는 중엔\\n이용할 수 없습니다."));
    EXPECT_FALSE(QeSocialManager::Instance().p_isBlockEventState());
    Tap("BTN_OK");
    RunFrames(2);
    EXPECT_EQ(Sent("/users/authProvider/token").size(), 0u);

    // The look-up is never answered: the link stays in progress, and a second press is quiet.
    indicator->StopWaiting();
    server().Control("POST", "game/link/fail", {{"hold", true}});
    QeSocialManager::Instance().ConnectSocial();
    // Makes sure the first look-up has reached the server, so the second press falls inside a
    // running link and the count of 1 below cannot be a late first request.
    ASSERT_TRUE(PumpUntil([&] { return Sent("/users/authProvider/token").size() == 1; }));
    QeSocialManager::Instance().ConnectSocial();
    // Gives a second look-up or a box the chance to appear before both are ruled out.
    RunFrames(3);
    EXPECT_FALSE(Box()->IsShown());
    EXPECT_EQ(Sent("/users/authProvider/token").size(), 1u);
    EXPECT_TRUE(logs->Contains("[Social] a link is already in progress"));
}

TEST_F(AccountLinkingTest, ABlockedAccountShowsTheSuspensionBoxAndNothingIsSaved)
{
    const auto guest = SignInAsGuest();
    const int64_t number = guest->userIdentity->userNum;
    // Blocked after the sign-in because the account number is known only then. The guest's own
    // sign-in therefore still succeeds, and the suspension first shows in the link's.
    server().Control("POST", "game/signin/account", {{"userNum", number}, {"userStatus", "BLOCK"}});
    PartnerSignIn();

    QeSocialManager::Instance().ConnectSocial();
    ASSERT_TRUE(BoxShows("This account is suspended."));
    EXPECT_EQ(BoxText("Label_TitleMessage"), "Suspended");
    // Both buttons have a child named "Label", so the search starts from the button; from the box
    // it would not be clear which of the two was found.
    EXPECT_EQ(Box()
                  ->Owner()
                  ->FindDescendant("BTN_OK")
                  ->FindDescendant("Label")
                  ->GetComponent<engine::ui::UILabel>()
                  ->Text(),
              "Contact");
    EXPECT_EQ(Box()
                  ->Owner()
                  ->FindDescendant("BTN_Cancel")
                  ->FindDescendant("Label")
                  ->GetComponent<engine::ui::UILabel>()
                  ->Text(),
              "Quit");
    // A completed link leaves this true, as the first test shows, so false tells that the blocked
    // reply was not taken as a sign-in.
    EXPECT_FALSE(QeNetworkManager::Instance().isSigninSession);

    Tap("BTN_OK");
    // OK is the Contact button here: it opens one page, and unlike OK on the success box it leads
    // to no restart.
    EXPECT_EQ(services.Shell().OpenedUrls().size(), 1u) << "the support page";
    EXPECT_EQ(services.Shell().QuitCount(), 0);
    EXPECT_FALSE(ReachedStartScene());
}

TEST_F(AccountLinkingTest, ARefusedSignInIsRepeatedWithNewTokensUpToTheLimit)
{
    // With two refusals the link sends three sign-ins and the third is accepted. When all are
    // refused it stops after four, which is one first attempt and three repeats.
    struct Case
    {
        int refusals;
        // Counts the link's sign-ins, refused ones included. The guest's own is the 1 added in the
        // expectation below, giving 1 + 3 = 4 and 1 + 4 = 5 requests.
        size_t linkAttempts;
        bool linked;
    };
    const Case cases[] = {{2, 3, true}, {0 /* always */, 4, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.refusals);
        // SetUp does not run between rounds, so the server is emptied here; otherwise the first
        // round's requests would be counted in the second.
        server().Reset();
        server().Control("POST", "game/signin", nlohmann::json::object());
        server().Control("POST", "game/link", nlohmann::json::object());
        (void)SignInAsGuest();
        PartnerSignIn();
        // Posted only after the guest has signed in, since that sign-in uses the same route and
        // would itself be refused.
        server().Control("POST", "game/signin/fail",
                         {{"route", "authenticate"}, {"cod", 9011}, {"times", c.refusals}});
        // Drops reports from the earlier round and from the setup, so the list holds just what
        // this link reports.
        updates.clear();

        QeSocialManager::Instance().ConnectSocial();
        // The failure text is two rows joined by a real line break, unlike the backslash and n in
        // kLinked.
        ASSERT_TRUE(BoxShows(c.linked ? std::string(kLinked) : "Linking failed.\nRestart to retry."));
        EXPECT_EQ(Sent("/authenticate").size(), 1 + c.linkAttempts);
        EXPECT_FALSE(QeSocialManager::Instance().p_isBlockEventState());
        EXPECT_FALSE(Loading());
        // The presenter is not cleared between rounds, so zero here covers the earlier round as
        // well.
        EXPECT_EQ(presenter->boxes.size(), 0u) << "refusals are the link's own";
        if (!c.linked)
        {
            EXPECT_EQ(BoxText("Label_TitleMessage"), "Account request failed");
            EXPECT_EQ(updates, std::vector<AuthProvider>{AuthProvider::NONE});
            EXPECT_TRUE(logs->Contains("[Token] authorizationParam"));
            Tap("BTN_Cancel");
            EXPECT_EQ(services.Shell().QuitCount(), 0) << "cancel only closes the box";
        }
        else
        {
            Tap("BTN_OK");
        }
        EXPECT_TRUE(logs->Contains("[RequestLogin] Error: "));
        EXPECT_TRUE(logs->Contains("[EventLogger] LogLogin authProvider=HALVANE_ANDROID, isSuccess=False"));
        EXPECT_TRUE(NeverLogged(HalvaneDeviceAccount::AccountToken()));
        RunFrames(3);
        // The accepted round ends with a restart, so the lobby is brought back for the next one.
        // The log is cleared last, so that the next round's Contains checks cannot match lines
        // written in this one.
        QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::LobbyScene);
        RunFrames(2);
        logs->Clear();
    }
}

TEST_F(AccountLinkingTest, ALookUpErrorShowsTheConnectionBoxAndIsNotRetried)
{
    (void)SignInAsGuest();
    PartnerSignIn();
    // Posted to game/link, so the look-up fails and not the sign-in. The same cod that makes the
    // link repeat a refused sign-in in the previous test ends it at once here.
    server().Control("POST", "game/link/fail", {{"cod", 9011}, {"msg", "bad"}});

    QeSocialManager::Instance().ConnectSocial();
    // Waits for the box alone, because the text under test is in the title label, which BoxShows
    // does not read.
    ASSERT_TRUE(PumpUntil([&] { return Box()->IsShown(); }));
    EXPECT_EQ(BoxText("Label_TitleMessage"),
              "연결에 실패하였습니다\\n인터넷 상태를 확인하고\\n다시 시도해 주세요");
    // Lets a retry show up before the requests are counted. The one /authenticate is the guest's
    // own.
    RunFrames(3);
    EXPECT_EQ(Sent("/users/authProvider/token").size(), 1u);
    EXPECT_EQ(Sent("/authenticate").size(), 1u);
    EXPECT_FALSE(QeSocialManager::Instance().p_isBlockEventState());
}
} // namespace
