// The basic settings page's coupon entry and device-transfer codes against the test server's
// coupon and code routes: what is sent, what the code-input popup and the boxes show, the account
// a received code moves this device to, and that no code reaches a log line. The page stands on a
// small layout with its three account buttons; the player is signed in at the server (its session
// goes with every request). The game clock is virtual; while a test waits for the server, frames
// run without moving it.
#include "match/session/LobbyRoomFixture.h"

#include "core/CoreComponents.h"
#include "core/QeGameConfig.h"
#include "core/QeUserConfig.h"
#include "engine/anim/AnimComponents.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "lobby/settings/QeUIL_Setting_Basic.h"
#include "lobby/settings/SettingsComponents.h"
#include "model/TextRows.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiRequestHandler.h"
#include "net/api/UserApi.h"
#include "net/http/HttpRequestFactory.h"
#include "services/QeGameManager.h"
#include "startup/signin/AuthTokenAcquirer.h"
#include "support/BoxRecorder.h"
#include "support/JsonList.h"
#include "ui/kit/KitComponents.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIL_CodeInputPopup.h"
#include "ui/widgets/WidgetComponents.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

using nlohmann::json;

// The fake device reports this as its unique id from SetUp on, so the first sign-in and each later
// one in DeviceAccount() run on the same device.
constexpr const char* kDevice = "5f1d2c3b-7a8e-4b9c-8d0e-1a2b3c4d5e6f";
constexpr const char* kWrongCode = "코드가 맞지 않습니다. 잘못 입력했거나 유효기간이 지났는지 확인해주세요.";
constexpr const char* kWarning = "주의: 연동 후에는 현재 기기에서 7일간 결제를 할 수 없습니다.";
// {0} takes the nickname and {1} the league, as the receive popup's test checks with "(FOX1)". The
// doubled backslash leaves a backslash and an n in the text, two characters and not a line break,
// so the expected strings must spell it the same way. The constant is also its own row in texts,
// as key and as value.
constexpr const char* kReceiveContents =
    "[eb3d3e]주의: 다른 기기에서 데이터를 가져올 경우, 현재 {0}({1})의 데이터는 사라집니다.\\n 한 기기마다 하나의 계정만 연동되며 "
    "취소될 수 없습니다.[-]";
constexpr const char* kMoved = "계정 이전에 성공했습니다. 게임을 재시작합니다.";

// Builds one layout node. Children come before components in the parameters, so a leaf with
// components has to pass an empty array first, as Label_TitleDevice does in SetUp.
json Node(const std::string& name, json children = json::array(), json components = json::array())
{
    return {{"name", name}, {"components", vhtest::List(std::move(components))}, {"children", vhtest::List(std::move(children))}};
}
// A button's node: a sprite and a collider with a label below it. It names no QeUIButton itself,
// yet TapPage() fetches one from it, so the button component has to be there by the time the page
// stands.
json Labelled(const std::string& name)
{
    return Node(name, json::array({Node("Label", json::array(), json::array({{{"type", "UILabel"}}}))}),
                json::array({{{"type", "UISprite"}}, {{"type", "UIBoxCollider"}}}));
}

// Each test walks the same path: TapPage() opens a popup or starts a request, Enter() types and
// confirms, TapBox() answers a box, and Settle() waits for the server. The results are then read
// from three sides: the widgets, the captured log, and the server's own records through its
// control routes.
class SettingsCodesTest : public LobbyServerFixture
{
protected:
    void SetUp() override
    {
        // The presenter goes in before any request is made, so the loading covers and central
        // boxes of the whole test end up in it.
        EnterLobby(presenter);
        engine::RegisterAnimComponents();
        RegisterCoreComponents();
        RegisterKitComponents();
        RegisterWidgetComponents();
        RegisterOverlayComponents();
        RegisterSettingsComponents();
        auto layouts = std::make_shared<engine::MemoryAssetSource>("settingsLayouts");
        json page = Node("UIL_Setting_Basic_Codes",
                         json::array({Labelled("Btn_Coupon"), Labelled("Btn_SendOtherDevice"),
                                      Labelled("Btn_GetOtherDevice"),
                                      Node("Label_TitleDevice", json::array(),
                                           json::array({{{"type", "UILabel"}}}))}),
                         json::array({{{"type", "QeUIL_Setting_Basic"}}}));
        // The asset's name carries the .prefab ending, while Page() asks for the layout without
        // it. The component types are registered above, before anything is built from a layout
        // that names them.
        layouts->AddAsset("UIL_Setting_Basic_Codes.prefab",
                          engine::ObjectTemplateFromJson("UIL_Setting_Basic_Codes.prefab", page));
        Resources().AddBundle(layouts);

        server->Control("POST", "game/signin", json::object());
        // The one coupon the server knows. Any other text is refused as unknown, and a second use
        // by the same account as already used; the refusal test needs both answers.
        server->Control("POST", "game/codes",
                        {{"coupons",
                          json::array({{{"code", "HELLOVARNHOLT"}, {"title", "Welcome"},
                                        {"goods", json::array({{{"c", "1-GOLD"}, {"a", 500}}})}}})}});
        services.Device().SetDeviceUniqueId(kDevice);
        me = SignInAtServer();
        // Zero is how SignInAtServer() reports a failure. A fatal failure in SetUp makes
        // GoogleTest skip the test's body, while TearDown still runs.
        ASSERT_NE(me, 0);
        // Has to follow the sign-in, which puts a new user in place from the server's answer; a
        // league set earlier would be lost with the old user.
        QePlayerInfo::Instance().p_user()->league = Varnholt::Model::League::FOX1;
        // A second account under another identity. The receive tests have the server issue codes
        // for it, so a transfer shows as this device's sign-in changing from me to issuer.
        issuer = server->Control("POST", "game/signin/account/new",
                                 {{"identity", "the-other-device"}, {"nickname", "Mira"}})["account"]["userNum"];
        page = nullptr;
    }
    void TearDown() override
    {
        Morwick::Http::HttpRequestFactory::ResetForTests();
        LeaveLobby();
    }
    // GoogleTest makes a new fixture object for each test, but these singletons belong to the
    // process. Left alone, the player, an open popup or a box of one test would still be there in
    // the next.
    void ResetManagers() override
    {
        QeGameManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        QeUIPopupManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
    }

    // A guest sign-in of this device at the server, made the player's as the start-up does (its
    // session then goes with every request); the account's number.
    int64_t SignInAtServer()
    {
        // Every way to fail gives 0: no request, no answer in time, or an answer lacking the
        // identity or the user. Both parts are checked before they are dereferenced for
        // Initialize().
        AuthToken_Guest token;
        auto request = UserApi::authenticate(AuthProvider::NONE, token, 0);
        if (!request || !PumpUntil([&] { return request->IsDone(); }))
            return 0;
        auto result = ApiRequestHandler::Process<UserApi::LoginResult>(*request, [] {});
        if (!result || !result->userIdentity || !result->user)
            return 0;
        // The player gets a copy of the answer's user, so what the tests change on it later, such
        // as the league or the mail mark, touches that copy alone.
        QePlayerInfo::Instance().Initialize(*result->userIdentity,
                                            std::make_shared<Varnholt::Model::User>(*result->user));
        return result->userIdentity->userNum;
    }

    // The page is made on first use and then kept. A test can therefore change the player's state
    // before the page exists, which the hide-contents test depends on.
    QeUIL_Setting_Basic* Page()
    {
        if (page == nullptr)
        {
            page = QeUIManager::Instance().CreateUI<QeUIL_Setting_Basic>(QeUIManager::Instance().p_goUIRoot(),
                                                                          "UIL_Setting_Basic_Codes");
            EXPECT_NE(page, nullptr) << logs->Text();
            Step(0.0);
        }
        return page;
    }
    // A tap on the page's button, well after any earlier tap.
    void TapPage(const std::string& name)
    {
        Step(1.0);
        engine::SceneObject* button = Page()->Owner()->FindDescendant(name);
        // OnClick() is called directly, with no hit test that would pass over a hidden button, so
        // the active check stands in for it. A failed ASSERT here leaves only this helper; the
        // calling test runs on.
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->ActiveInHierarchy()) << name;
        button->GetComponent<QeUIButton>()->OnClick();
        Step(0.0);
    }

    static QeUIL_CodeInputPopup* Popup() { return QeUIPopupManager::Instance().p_codeInput(); }
    static bool PopupOpen() { return QeUIPopupManager::Instance().GetActivePopup<QeUIL_CodeInputPopup>(); }
    // The child must exist in the popup and carry a UILabel, since nothing is checked for null on
    // the way. The same holds for BoxLabel() once a box is shown.
    static std::string PopupText(const std::string& child)
    {
        return Popup()->Owner()->FindDescendant(child)->GetComponent<engine::ui::UILabel>()->Text();
    }
    static engine::ui::UIInput* PopupInput()
    {
        return Popup()->Owner()->FindDescendant("Input")->GetComponent<engine::ui::UIInput>();
    }
    // Types into the open popup and presses its OK, as a player does.
    void Enter(const std::string& text)
    {
        ASSERT_TRUE(PopupOpen());
        PopupInput()->SetValue(text, false);
        Step(1.0);
        Popup()->Owner()->FindDescendant("Btn_OK")->GetComponent<QeUIButton>()->OnClick();
        Step(0.0);
    }

    static QeUIG_MessageBox* Box() { return QeUIManager::Instance().p_messageBox(); }
    // A missing or hidden box reads as an empty text, so comparing with an expected message also
    // proves that the box is up. An empty result cannot tell a hidden box from an empty label.
    static std::string BoxLabel(const std::string& child)
    {
        QeUIG_MessageBox* box = Box();
        if (box == nullptr || !box->IsShown())
            return {};
        return box->Owner()->FindDescendant(child)->GetComponent<engine::ui::UILabel>()->Text();
    }
    static std::string BoxText() { return BoxLabel("Label_Message"); }
    static std::string BoxTitle() { return BoxLabel("Label_TitleMessage"); }
    // An error box stays on the back key; a plain one closes (and is gone for the next check).
    static bool BoxIsErrorKind()
    {
        (void)Box()->OnBack();
        // Asking presses the back key, so a plain box is gone afterwards and its labels read as
        // empty. Check BoxText() and BoxTitle() before this. An error box stays and can still be
        // tapped.
        return Box()->IsShown();
    }
    // The message box spells its buttons BTN_OK and BTN_Cancel, unlike the code popup's Btn_OK.
    void TapBox(const std::string& button)
    {
        Step(1.0);
        Box()->Owner()->FindDescendant(button)->GetComponent<QeUIButton>()->OnClick();
        Step(0.0);
    }
    // Waits until the request started last has its answer applied.
    void Settle()
    {
        // The end of the loading cover is the signal, so this returns at once when nothing is
        // loading. It suits answers the page handles itself; where the central error box appears,
        // the tests wait for the count of presenter->boxes instead. The extra frame afterwards
        // does not move the clock.
        ASSERT_TRUE(PumpUntil([&] { return !presenter->LoadingShown(); })) << logs->Text();
        Step(0.0);
    }

    // The targets of the requests the server received whose path holds the text.
    std::vector<std::string> Sent(const std::string& part)
    {
        // Read from the server's own log, so it holds what really arrived, percent-encoding
        // included, in the order the server lists it. It covers the whole test and not just the
        // last action.
        std::vector<std::string> urls;
        const json log = server->Control("GET", "requests");
        for (const json& request : log["requests"])
            if (request["url"].get<std::string>().find(part) != std::string::npos)
                urls.push_back(request["url"].get<std::string>());
        return urls;
    }
    bool Logged(const std::string& text) const
    {
        for (const engine::LogRecord& record : logs->Records())
            if (record.text.find(text) != std::string::npos)
                return true;
        return false;
    }
    // The account the device's guest identity signs in to now.
    int64_t DeviceAccount()
    {
        // A real sign-in whose answer is not handed to QePlayerInfo, so the running player stays
        // as it was and only the server's binding of the device is read. 0 means that the sign-in
        // gave no account.
        AuthToken_Guest token;
        auto request = UserApi::authenticate(AuthProvider::NONE, token, 0);
        EXPECT_TRUE(request && PumpUntil([&] { return request->IsDone(); }));
        auto result = request ? ApiRequestHandler::Process<UserApi::LoginResult>(*request, [] {}) : nullptr;
        return result && result->userIdentity ? result->userIdentity->userNum : 0;
    }
    static int ActiveScene() { return engine::SceneManager::ActiveSceneIndex(); }

    // Members are constructed before SetUp runs, so the fake device is already in place when its
    // id is set.
    engine::ScopedFakeServices services;
    // The formatted texts stand as their keys, so that their values show in place.
    ScopedTextRows texts{{"몇분남음", "{0} min"},
                         {"몇초남음", "{0} s"},
                         {"코드 유효시간: {0}", "Valid for {0}"},
                         {"만료", "expired"},
                         {"실패", "Failed"},
                         {"이 화면을 유지한 상태에서,\\n새 {0} 기기에서 \"가져오기\"를 선택해주세요.",
                          "이 화면을 유지한 상태에서,\\n새 {0} 기기에서 \"가져오기\"를 선택해주세요."},
                         {"{0} 기기 화면에 표시 된 인증코드를 입력해주세요.", "{0} 기기 화면에 표시 된 인증코드를 입력해주세요."},
                         {kReceiveContents, kReceiveContents}};
    // Records what the central handling shows: loading covers and error boxes. The page's own
    // messages appear in the QeUIG_MessageBox that Box() returns, so the two kinds are checked
    // separately.
    std::shared_ptr<vhtest::LoadingBoxRecorder> presenter = std::make_shared<vhtest::LoadingBoxRecorder>();
    QeUIL_Setting_Basic* page = nullptr;
    int64_t me = 0;
    int64_t issuer = 0;
};

// ---- Coupons ----

TEST_F(SettingsCodesTest, TheCouponPopupAsksForACodeAndTheServersAnswerLightsTheNewMailMark)
{
    TapPage("Btn_Coupon");
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(PopupText("Label_Title"), "쿠폰 입력하기");
    EXPECT_EQ(PopupText("Label_SubTitle"), "쿠폰 번호를 입력해주세요.");
    EXPECT_EQ(PopupText("Label_Contents"), "[FF7070]유효한 쿠폰번호를 입력할 경우 우편함으로 아이템이 지급됩니다.[-]");
    EXPECT_TRUE(PopupInput()->Enabled()) << "input mode";
    EXPECT_FALSE(QePlayerInfo::Instance().p_user()->newPostArrived);

    // Dashes between the characters are taken out before the code is sent.
    Enter("HELLO-VARN-HOLT");
    // The popup closes on OK, before the server's answer is waited for.
    EXPECT_FALSE(PopupOpen());
    Settle();
    // Comparing the whole list also proves that exactly one request went out.
    EXPECT_EQ(Sent("/products/coupon/"), (std::vector<std::string>{"/api/products/coupon/HELLOVARNHOLT"}));
    EXPECT_EQ(BoxText(), "상품 지급이 완료되었습니다.");
    // No mail list is loaded, and the mark is set all the same.
    EXPECT_TRUE(QePlayerInfo::Instance().p_user()->newPostArrived);
    EXPECT_FALSE(BoxIsErrorKind()) << "the plain OK kind";
    const json redeemed = server->Control("GET", "game/codes")["redemptions"];
    ASSERT_EQ(redeemed.size(), 1u);
    EXPECT_EQ(redeemed[0]["userNum"], me);
}

TEST_F(SettingsCodesTest, ACouponOfDashesOnlyOrWithASlashClosesThePopupWithoutARequestOrABox)
{
    // The dashes go first and the rest is judged: "----" leaves nothing, and "-/-" leaves "/",
    // which is refused for its slash just as "AB/CD" is.
    for (const char* typed : {"", "-", "----", "AB/CD", "-/-", "/"})
    {
        SCOPED_TRACE(typed);
        TapPage("Btn_Coupon");
        Enter(typed);
        // Gives a request or box that should not exist some frames to appear before the checks.
        RunFrames(3, 0.0);
        EXPECT_FALSE(PopupOpen());
        EXPECT_FALSE(Box()->IsShown());
        EXPECT_TRUE(presenter->loading.empty()) << "nothing waits for the server";
    }
    // Searched without a closing slash, so a request with an empty code would be found too.
    EXPECT_TRUE(Sent("/products/coupon").empty());
}

TEST_F(SettingsCodesTest, ACouponTheServerRefusesLeavesTheMarkAndAFailureOfItsOwnShowsTheFailedBox)
{
    // A code that is no path text of its own goes as one encoded segment; the server knows none
    // such, and the central handling tells the player.
    // (The central error box is of the error kind, which takes the loading cover away.)
    TapPage("Btn_Coupon");
    // The dash is dropped, leaving two Hangul syllables, "1", a space and "2". The syllables
    // become three encoded UTF-8 bytes each and the space %20, so "%B01%202" reads as %B0, 1, %20,
    // 2.
    Enter("쿠폰-1 2");
    ASSERT_TRUE(PumpUntil([&] { return presenter->boxes.size() == 1; }));
    EXPECT_EQ(Sent("/products/coupon/"),
              (std::vector<std::string>{"/api/products/coupon/%EC%BF%A0%ED%8F%B01%202"}));
    ASSERT_EQ(presenter->boxes.size(), 1u);
    EXPECT_EQ(presenter->boxes[0].message, "유효하지 않은 쿠폰 번호입니다.");
    EXPECT_FALSE(Box()->IsShown()) << "the central box stands for the page's";

    // A second redemption of one code by the same account.
    TapPage("Btn_Coupon");
    Enter("HELLOVARNHOLT");
    Settle();
    ASSERT_TRUE(Box()->IsShown());
    TapBox("BTN_OK");
    // The successful redemption has just set the mark. It is cleared here so that the checks below
    // show that neither the refusal nor the failure sets it again.
    QePlayerInfo::Instance().SetNewPostArrived(false);
    TapPage("Btn_Coupon");
    Enter("HELLOVARNHOLT");
    // The recorder keeps the first refusal's box, so the second one is awaited as a count of two
    // and read at index 1.
    ASSERT_TRUE(PumpUntil([&] { return presenter->boxes.size() == 2; }));
    EXPECT_EQ(presenter->boxes[1].message, "이미 사용한 쿠폰입니다.");
    EXPECT_FALSE(QePlayerInfo::Instance().p_user()->newPostArrived);

    // An error the central handling leaves to the page.
    server->Control("POST", "game/codes/fail", {{"route", "coupon"}, {"cod", 9777}});
    TapPage("Btn_Coupon");
    Enter("HELLOVARNHOLT");
    Settle();
    EXPECT_EQ(BoxText(), "상품 지급에 실패하였습니다.");
    EXPECT_TRUE(BoxIsErrorKind());
    EXPECT_FALSE(QePlayerInfo::Instance().p_user()->newPostArrived);
}

// ---- Sending the account to another device ----

TEST_F(SettingsCodesTest, TheIssuedCodeShowsOnlyInThePopupWithItsCountdownAndNeverInALogLine)
{
    TapPage("Btn_SendOtherDevice");
    EXPECT_TRUE(presenter->LoadingShown());
    Settle();
    const json codes = server->Control("GET", "game/codes")["codes"];
    ASSERT_EQ(codes.size(), 1u);
    const std::string code = codes[0]["code"];
    EXPECT_EQ(codes[0]["userNum"], me);

    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(PopupText("Label_Title"), "다른 기기로 보내기");
    // The text holds both kinds of break: the row's own backslash and n stay as two characters,
    // while the one before the last sentence is a real line break. {0} has become "IOS, Steam".
    EXPECT_EQ(PopupText("Label_SubTitle"),
              "이 화면을 유지한 상태에서,\\n새 IOS, Steam 기기에서 \"가져오기\"를 선택해주세요.\n새 기기에 다음 코드를 "
              "입력하세요.");
    EXPECT_EQ(PopupText("Label_Contents"), "계정연동경고문");
    EXPECT_EQ(PopupInput()->Value(), code);
    EXPECT_FALSE(PopupInput()->Enabled()) << "display mode";
    EXPECT_FALSE(Popup()->Owner()->FindDescendant("Button")->ActiveSelf()) << "no OK in display mode";
    // A frame moves the game clock by a third of a second at most.
    RunFrames(5, 0.25);
    // The ten minutes the server gave, less the milliseconds its answer took.
    const std::string first = PopupText("Label_Timer");
    EXPECT_TRUE(first == "Valid for 10 min 0 s" || first == "Valid for 9 min 59 s") << first;
    // 2410 frames of 0.25 s are 602.5 s, just past the 600 s the server gave. Fewer, longer frames
    // would not do, since a frame's time is capped at a third of a second.
    RunFrames(2410, 0.25);
    EXPECT_EQ(PopupText("Label_Timer"), "Valid for expired");

    // The request and its answer are logged with the code masked.
    EXPECT_TRUE(Logged("/users/" + std::to_string(me) + "/sendValidationCode"));
    // Proves that the answer was logged at all; without it, the check that the code is absent
    // would also pass on an empty log.
    EXPECT_TRUE(Logged("\"validationCode\":\"***\"")) << logs->Text();
    EXPECT_FALSE(Logged(code));
}

TEST_F(SettingsCodesTest, ASendTheServerFailsShowsTheFailedBoxTitledWithTheErrorsMessage)
{
    server->Control("POST", "game/codes/fail", {{"route", "send"}, {"cod", 9777}, {"msg", "busy"}});
    TapPage("Btn_SendOtherDevice");
    Settle();
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(BoxText(), "Failed");
    // The title is the error's number as text, although the server also sends "busy" as its
    // message.
    EXPECT_EQ(BoxTitle(), "9777");
    EXPECT_TRUE(BoxIsErrorKind());
    EXPECT_TRUE(Logged("[SettingView..OnClickSendDevice]"));
}

TEST_F(SettingsCodesTest, AnAnswerWithoutACodeIsAFailureNotAnEmptyEntryField)
{
    // The codes routes silent, a bare envelope answers the send.
    server->Reset();
    // Set after the Reset(), which would otherwise clear it. The envelope reports success and a
    // valid time of 600, so the empty code alone has to make this a failure.
    server->Control("POST", "game/envelope",
                    {{"method", "GET"},
                     {"path", "/api/users/" + std::to_string(me) + "/sendValidationCode"},
                     {"cod", 200},
                     {"rst", {{"validationCode", ""}, {"validTimeLeft", 600}}}});
    TapPage("Btn_SendOtherDevice");
    Settle();
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(BoxText(), "Failed");
    EXPECT_TRUE(BoxIsErrorKind());
}

// ---- Receiving another device's account ----

TEST_F(SettingsCodesTest, TheReceivePopupNamesThePlayerAndAnEmptyCodeIsRefusedOnlyAfterTheWarning)
{
    TapPage("Btn_GetOtherDevice");
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(PopupText("Label_Title"), "다른 기기에서 가져오기");
    EXPECT_EQ(PopupText("Label_SubTitle"), "IOS, Steam 기기 화면에 표시 된 인증코드를 입력해주세요.");
    const std::string nickname = QePlayerInfo::Instance().p_user()->nickname;
    EXPECT_EQ(PopupText("Label_Contents"),
              "[eb3d3e]주의: 다른 기기에서 데이터를 가져올 경우, 현재 " + nickname +
                  "(FOX1)의 데이터는 사라집니다.\\n 한 기기마다 하나의 계정만 연동되며 취소될 수 없습니다.[-]");

    // The empty code still leads to the warning first; only its OK brings the refusal, and that
    // without asking the server.
    Enter("");
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(BoxText(), kWarning);
    EXPECT_EQ(BoxTitle(), "다른 기기에서 가져오기");
    TapBox("BTN_OK");
    EXPECT_EQ(BoxText(), kWrongCode);
    EXPECT_EQ(BoxTitle(), "Failed");
    EXPECT_TRUE(BoxIsErrorKind());
    EXPECT_TRUE(Sent("/receiveValidationCode").empty());
    EXPECT_TRUE(presenter->loading.empty());
}

TEST_F(SettingsCodesTest, CancellingTheWarningEndsTheActionWithNothingSent)
{
    // The code is a valid one, so the cancelled warning alone keeps the account from moving.
    const std::string code = server->Control("POST", "game/codes/code", {{"userNum", issuer}})["code"];
    TapPage("Btn_GetOtherDevice");
    Enter(code);
    ASSERT_EQ(BoxText(), kWarning);
    TapBox("BTN_Cancel");
    RunFrames(3, 0.0);
    EXPECT_FALSE(Box()->IsShown());
    EXPECT_TRUE(Sent("/receiveValidationCode").empty());
    EXPECT_EQ(DeviceAccount(), me);
}

TEST_F(SettingsCodesTest, ARefusedCodeLooksLikeAMistypedOneAndKeepsTheAccount)
{
    // A stored number is put in place first, so that the check at the end can show a refusal
    // leaves it alone.
    QeGameConfig::Set("EncryptedUserNum", std::string_view("sealed-number"));
    const std::string used = server->Control("POST", "game/codes/code", {{"userNum", issuer}})["code"];
    server->Control("POST", "game/codes/expire", {{"code", used}});
    // One code the server never issued, one it issued and then expired, and one that needs
    // encoding. Here a slash is sent as %2F, whereas the coupon entry refuses it. The player sees
    // the same box for all three.
    for (const std::string& code : {std::string("NOSUCH12"), used, std::string("A/B C")})
    {
        SCOPED_TRACE(code);
        TapPage("Btn_GetOtherDevice");
        Enter(code);
        TapBox("BTN_OK");
        Settle();
        EXPECT_EQ(BoxText(), kWrongCode);
        EXPECT_EQ(BoxTitle(), "Failed");
        // Closes the error box so that the next round starts from the bare page.
        TapBox("BTN_OK");
    }
    // The typed code is one segment of the path.
    EXPECT_EQ(Sent("/receiveValidationCode").back(),
              "/api/users/" + std::to_string(me) + "/receiveValidationCode/A%2FB%20C");
    EXPECT_EQ(QeUserConfig::Instance().GetEncryptedUserNum(), "sealed-number");
    EXPECT_EQ(ActiveScene(), static_cast<int>(QeE_GAMESCENE_TYPE::LobbyScene));
    EXPECT_EQ(DeviceAccount(), me);
    EXPECT_FALSE(Logged(used));
    EXPECT_FALSE(Logged("NOSUCH12"));
}

TEST_F(SettingsCodesTest, AReceivedAccountClearsTheStoredNumberAndRestartsIntoTheAccountTakenOver)
{
    QeGameConfig::Set("EncryptedUserNum", std::string_view("sealed-number"));
    const std::string code = server->Control("POST", "game/codes/code", {{"userNum", issuer}})["code"];
    TapPage("Btn_GetOtherDevice");
    Enter(code);
    TapBox("BTN_OK");
    Settle();
    EXPECT_EQ(BoxText(), kMoved);
    EXPECT_EQ(BoxTitle(), "성공");
    // The stored number is already gone while the box is still up, ahead of the restart that its
    // OK brings.
    EXPECT_EQ(QeUserConfig::Instance().GetEncryptedUserNum(), "");
    EXPECT_EQ(ActiveScene(), static_cast<int>(QeE_GAMESCENE_TYPE::LobbyScene)) << "the restart waits for the box";
    // The back key does not dismiss this box, so it is still there for the tap on OK that starts
    // the restart.
    EXPECT_TRUE(BoxIsErrorKind());

    TapBox("BTN_OK");
    RunFrames(3);
    EXPECT_EQ(ActiveScene(), static_cast<int>(QeE_GAMESCENE_TYPE::StartScene));
    EXPECT_EQ(QeGameManager::Instance().p_currnetGameScene(), QeE_GAMESCENE_TYPE::StartScene);
    EXPECT_TRUE(presenter->boxes.empty()) << "no other box on the way";

    // The server bound this device to the issuer; the sign-in of the start-up finds that account.
    EXPECT_EQ(DeviceAccount(), issuer);
    const json transfers = server->Control("GET", "game/codes")["transfers"];
    ASSERT_EQ(transfers.size(), 1u);
    EXPECT_EQ(transfers[0]["from"], me);
    EXPECT_EQ(transfers[0]["to"], issuer);
    EXPECT_TRUE(Logged("/receiveValidationCode/***")) << logs->Text();
    EXPECT_FALSE(Logged(code));
}

TEST_F(SettingsCodesTest, AReceiveTheServerFailsShowsTheFailedBoxAndChangesNothing)
{
    // With a valid code, the failure can only come from the server's side. It must show as
    // "Failed" with the error's number, not as the mistyped-code text.
    const std::string code = server->Control("POST", "game/codes/code", {{"userNum", issuer}})["code"];
    server->Control("POST", "game/codes/fail", {{"route", "receive"}, {"cod", 9777}});
    TapPage("Btn_GetOtherDevice");
    Enter(code);
    TapBox("BTN_OK");
    Settle();
    EXPECT_EQ(BoxText(), "Failed");
    EXPECT_EQ(BoxTitle(), "9777");
    EXPECT_TRUE(BoxIsErrorKind());
    EXPECT_EQ(DeviceAccount(), me);
}

TEST_F(SettingsCodesTest, TheAccountButtonsHideWithTheHideContentsFlag)
{
    // Set before the first Page() call, so the page is built with the flag already on.
    QePlayerInfo::Instance().IsHideContents = true;
    for (const char* name : {"Btn_Coupon", "Btn_SendOtherDevice", "Btn_GetOtherDevice", "Label_TitleDevice"})
        EXPECT_FALSE(Page()->Owner()->FindDescendant(name)->ActiveSelf()) << name;
}

} // namespace
