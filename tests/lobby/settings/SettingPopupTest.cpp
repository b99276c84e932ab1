// The settings popup on its shipped layout in the lobby scene, with its basic page, against the test
// server's user route: the pages it switches, the back key, and the basic page's languages, voice,
// sliders, cutout, push, help mark and hidden contents. Pages of other kinds are probes here, except
// where a test keeps the shipped placeholders. The game clock is virtual; while a test waits for
// the server, frames run without moving it.
#include "core/CoreComponents.h"
#include "core/QeUserConfig.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "lobby/StartupSeams.h"
#include "lobby/settings/QePushHandler.h"
#include "lobby/settings/QeUIL_SettingPopup.h"
#include "lobby/settings/QeUIL_Setting_Basic.h"
#include "lobby/settings/SettingsComponents.h"
#include "match/session/LobbyRoomFixture.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"
#include "support/BoxRecorder.h"
#include "support/SoundRig.h"
#include "ui/kit/KitComponents.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIComboBox.h"
#include "ui/widgets/QeUITabButton.h"
#include "ui/widgets/QeUIToggleOnOff.h"
#include "ui/widgets/WidgetComponents.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

using nlohmann::json;
using SettingType = QeUIL_SettingPopup::QeE_SettingType;

// The signed-in player's number. UserRequests compares against the literal "/api/users/501", so
// both must change together, or every count of sent requests would come out as zero.
constexpr int64_t kMe = 501;

// Parses a shipped prefab from the source tree, so the tests run on the real layout. A file that
// cannot be opened gives json::parse empty input and makes it throw, so a renamed prefab fails the
// test instead of yielding an empty page.
json ContentTemplate(const std::string& name)
{
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/lobby/UI/" + name + ".prefab");
    return json::parse(in);
}

// A page of any kind that records what the popup tells it.
class PageProbe final : public QeUIL_SettingBase
{
public:
    // Shared by all probes, so the order of calls can be checked across pages and not just within
    // one. As static state it outlives a test, hence the clear in SetUp.
    static inline std::vector<std::string> calls;

    // The kind comes from the template and not from the class, so one probe type can serve as the
    // Game page and as the Steam page.
    SettingType GetSettingType() const override { return static_cast<SettingType>(_type); }
    void Show() override { calls.push_back("Show " + Name()); }
    void Close() override { calls.push_back("Close " + Name()); }
    // The property names must match the keys that Probe() writes.
    void ReadProperties(const engine::PropertyReader& read) override
    {
        read.Int("page", _type);
        read.Bool("takesBack", _takesBack);
    }
    // The copy carries _type and _takesBack along and still reports to the same shared list.
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<PageProbe>(*this); }

protected:
    // Records the question before answering it, so a page that declines the key appears in the
    // list too.
    bool _OnBack() override
    {
        calls.push_back("Back " + Name());
        return _takesBack;
    }

private:
    // Uses the enumerator's own name, giving entries such as "Show Game" that the tests compare as
    // whole strings.
    std::string Name() const { return std::string(engine::Enum<SettingType>::Name(GetSettingType())); }
    int _type = 0;
    bool _takesBack = false;
};

// Builds a template of one object that holds just a PageProbe. The kind is written as an int
// because the probe reads it with read.Int. Probe(name, SettingType::Steam, true) gives a Steam
// page that claims the back key.
json Probe(const std::string& name, SettingType type, bool takesBack)
{
    return {{"name", name},
            {"components",
             {{{"type", "PageProbe"}, {"page", static_cast<int>(type)}, {"takesBack", takesBack}}}}};
}

// SetUp enters the lobby and signs the player in, Open() adds the layouts and brings up the popup,
// and the tests then drive it through its click methods. Where a click sends a request, PumpUntil
// waits for the test server's answer before the result is checked.
class SettingPopupTest : public LobbyServerFixture
{
protected:
    void SetUp() override
    {
        EnterLobby(presenter);
        RegisterCoreComponents();
        RegisterKitComponents();
        RegisterWidgetComponents();
        RegisterOverlayComponents();
        RegisterSettingsComponents();
        // SetUp runs many times in one process, also twice within some tests, while the factory is
        // reached statically, so the probe is registered just the first time.
        if (!engine::ComponentFactory::Contains("PageProbe"))
            (void)engine::ComponentFactory::Register<PageProbe>("PageProbe");
        PageProbe::calls.clear();
        // Makes the next Open() build the layouts again. The back key test relies on this to
        // change the Steam probe's answer between its two cases.
        _layouts.reset();
        // The name and number must agree with the user posted to the server next. The
        // failed-request test posts user 777 instead, and its request is refused.
        SignIn("Wren", kMe);
        server->Control("POST", "game/lobby", {{"user", {{"unm", kMe}, {"nnm", "Wren"}, {"rpm", false}}}});
    }
    void TearDown() override
    {
        // The tests change the static text and voice languages, which would otherwise carry over
        // into the next test.
        LocalizationDB::ResetForTests();
        LeaveLobby();
    }
    // Each of these is reached through a static Instance(), so an open popup, a listener or a
    // player flag such as IsHideContents would pass from one test to the next without the reset.
    void ResetManagers() override
    {
        QeGameManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        QeUIPopupManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
    }

    // The shipped popup and basic page; the other two pages are probes unless `shippedPages`.
    QeUIL_SettingPopup* Open(bool shippedPages = false)
    {
        // Done once per scene. A second Open() after a close reuses the bundle that is already
        // added.
        if (!_layouts)
        {
            _layouts = std::make_shared<engine::MemoryAssetSource>("settingLayouts");
            auto add = [this](const std::string& name, const json& layout) {
                _layouts->AddAsset(name + ".prefab",
                                   engine::ObjectTemplateFromJson(name + ".prefab", layout));
            };
            for (const char* name : {"UIL_SettingPopup", "UIL_Setting_Basic"})
                add(name, ContentTemplate(name));
            add("UIL_Setting_Game", shippedPages ? ContentTemplate("UIL_Setting_Game")
                                                 : Probe("UIL_Setting_Game", SettingType::Game, false));
            // steamTakesBack is read at this point, so it must be set before the first Open() of a
            // scene. A later change has no effect until _layouts is reset.
            add("UIL_Setting_Steam", shippedPages
                                         ? ContentTemplate("UIL_Setting_Steam")
                                         : Probe("UIL_Setting_Steam", SettingType::Steam, steamTakesBack));
            Resources().AddBundle(_layouts);
        }
        QeUIL_SettingPopup* popup = QeUIPopupManager::Instance().p_setting();
        // EXPECT and not ASSERT, which needs a function returning void. The caller gets nullptr
        // and has to check it.
        EXPECT_NE(popup, nullptr) << logs->Text();
        if (popup == nullptr)
            return nullptr;
        popup->SetData();
        // Runs a frame of zero length, so the checks see the popup after a frame while the game
        // clock stands still.
        Step(0.0);
        return popup;
    }
    // Finds inactive objects too, which the checks on hidden pages and tabs need. Callers use the
    // result without a null check, so the path has to exist in the layout in use.
    static engine::SceneObject* In(QeUIL_SettingPopup* popup, const std::string& path)
    {
        return popup->Owner()->Find(path);
    }
    static QeUIL_Setting_Basic* Basic(QeUIL_SettingPopup* popup)
    {
        return In(popup, "UIL_Setting_Basic")->GetComponent<QeUIL_Setting_Basic>();
    }
    // Asks the popup manager by type, so no pointer from before a closing is needed.
    static bool IsOpen() { return QeUIPopupManager::Instance().GetActivePopup<QeUIL_SettingPopup>(); }
    // A tab counts as selected when its selection graphic is active. The first such tab of the
    // settings group gives its object name, and an empty string means that none is marked.
    static std::string SelectedTab()
    {
        for (QeUITabButton* tab : QeUITabButton::GroupTabs(QeE_TOOGLE_GROUP::L_Setting))
            if (tab->p_selectUI() != nullptr && tab->p_selectUI()->ActiveSelf())
                return tab->Owner()->Name();
        return {};
    }
    // Lets half a second of game time pass after the call, so the closing is over before IsOpen()
    // or the probes' list is read.
    void CloseAndSettle(QeUIL_SettingPopup* popup)
    {
        popup->Close();
        RunFor(0.5);
    }

    static QeUIG_MessageBox* Box() { return QeUIManager::Instance().p_messageBox(); }
    // Empty when no box exists or none is shown. One call can therefore wait for a certain text in
    // PumpUntil and also check that no box came up.
    static std::string BoxText()
    {
        QeUIG_MessageBox* box = Box();
        if (box == nullptr || !box->IsShown())
            return {};
        return box->Owner()->FindDescendant("Label_Message")->GetComponent<engine::ui::UILabel>()->Text();
    }
    // Checks the title label's own visibility as well, so a box shown without a title gives an
    // empty string.
    static std::string BoxTitle()
    {
        QeUIG_MessageBox* box = Box();
        engine::SceneObject* title =
            box != nullptr ? box->Owner()->FindDescendant("Label_TitleMessage") : nullptr;
        return title != nullptr && title->ActiveInHierarchy()
                   ? title->GetComponent<engine::ui::UILabel>()->Text()
                   : std::string();
    }
    // The box must have been made before. A failed ASSERT ends just this helper and the calling
    // test goes on. The zero-length frame after the click lets the effects of the closing come
    // through, such as the next box.
    void BoxOK()
    {
        ASSERT_TRUE(Box()->IsShown());
        Box()->_OnClick_OK();
        Step(0.0);
    }
    // Works on a copy of the server's list and drops requests to other routes, such as those of
    // entering the lobby. The order is kept, so sent[1] is the second request to the user route.
    std::vector<vhtest::ReceivedRequest> UserRequests() const
    {
        std::vector<vhtest::ReceivedRequest> requests = server->Requests();
        std::erase_if(requests, [](const vhtest::ReceivedRequest& r) { return r.url != "/api/users/501"; });
        return requests;
    }
    // The start scenes the game manager was asked for from now on.
    std::shared_ptr<int> CountStartScenes()
    {
        // Owned jointly by the test and the listener, so the counter stays valid for as long as
        // either of them uses it.
        auto count = std::make_shared<int>(0);
        // The subscription is kept in a member because the scene change comes long after this
        // function has returned. Calling the function again replaces the earlier listener.
        _teardown =
            QeGameManager::Instance().AddTeardownListener(0,
                                                          [count](QeE_GAMESCENE_TYPE target, bool)
                                                          {
                                                              // Teardowns towards other scenes are ignored, so the
                                                              // count is the number of restarts.
                                                              if (target == QeE_GAMESCENE_TYPE::StartScene)
                                                                  ++*count;
                                                          });
        return count;
    }

    // GoogleTest makes a new fixture object for each test, so the preferences and the device start
    // anew there. A TearDown and SetUp inside one test keep the same services.
    engine::ScopedFakeServices services;
    std::shared_ptr<vhtest::LoadingBoxRecorder> presenter = std::make_shared<vhtest::LoadingBoxRecorder>();
    bool steamTakesBack = false;

private:
    // Null until the first Open() of a scene, which is also the sign that the bundle still has to
    // be added.
    std::shared_ptr<engine::MemoryAssetSource> _layouts;
    engine::Subscription _teardown;
};

// ---- The popup ----

TEST_F(SettingPopupTest, EveryOpeningStartsOnTheBasicPageAndAPageClosesOnceWhenHidden)
{
    QeUIL_SettingPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // ASSERT, because the lines below index the list.
    ASSERT_EQ(popup->p_listTabUI().size(), 3u) << "the pages in tree order";
    EXPECT_EQ(popup->p_listTabUI()[0]->GetSettingType(), SettingType::Basic);
    EXPECT_EQ(popup->p_listTabUI()[2]->GetSettingType(), SettingType::Steam);
    EXPECT_TRUE(In(popup, "UIL_Setting_Basic")->ActiveSelf());
    EXPECT_FALSE(In(popup, "UIL_Setting_Game")->ActiveSelf());
    EXPECT_EQ(SelectedTab(), "Btn_Basic");
    EXPECT_EQ(In(popup, "Label_SettingTitle")->GetComponent<engine::ui::UILabel>()->Text(),
              "LOBBY_COLLAPSED_09");
    EXPECT_EQ(In(popup, "Btn_Game/Label")->GetComponent<engine::ui::UILabel>()->Text(), "게임 설정");
    EXPECT_FALSE(In(popup, "Btn_Steam")->ActiveSelf()) << "the PC tab is never offered";

    popup->OnClick_Btn_Game();
    // One entry only: the basic page that was hidden by the tap is the shipped one and does not
    // write to the probes' list.
    EXPECT_EQ(PageProbe::calls, std::vector<std::string>{"Show Game"});
    EXPECT_FALSE(In(popup, "UIL_Setting_Basic")->ActiveSelf());
    CloseAndSettle(popup);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(PageProbe::calls, (std::vector<std::string>{"Show Game", "Close Game"}));

    // The popup was closed while on the game page, so coming back to the basic page shows that the
    // last tab is not remembered.
    popup = Open();
    EXPECT_TRUE(In(popup, "UIL_Setting_Basic")->ActiveSelf());
    EXPECT_FALSE(In(popup, "UIL_Setting_Game")->ActiveSelf());
    EXPECT_EQ(SelectedTab(), "Btn_Basic");
    EXPECT_EQ(PageProbe::calls, (std::vector<std::string>{"Show Game", "Close Game"}))
        << "the game page closed once, at the closing";

    // Still reachable through SetTabUI, though its tab is hidden.
    popup->SetTabUI(SettingType::Steam);
    EXPECT_TRUE(In(popup, "UIL_Setting_Steam")->ActiveSelf());
    EXPECT_FALSE(In(popup, "UIL_Setting_Basic")->ActiveSelf());
    EXPECT_EQ(PageProbe::calls.back(), "Show Steam");
}

// The probe shows the calls, two Shows with no Close between them. The shipped basic page then
// shows their effect, since its Show is what reads the values again.
TEST_F(SettingPopupTest, TheShownTabTappedAgainRefreshesItsPageWithoutClosingIt)
{
    QeUIL_SettingPopup* popup = Open();
    popup->OnClick_Btn_Game();
    popup->OnClick_Btn_Game();
    EXPECT_EQ(PageProbe::calls, (std::vector<std::string>{"Show Game", "Show Game"}));

    // The basic page's Show reads the stored values and the help mark again.
    popup->OnClick_Btn_Basic();
    QeUIL_Setting_Basic* basic = Basic(popup);
    // Both values are changed while the page is already on display, so the slider and the mark can
    // get them only from the second Show.
    QeUserConfig::Instance().SaveVolumeBGM(0.25f);
    QePlayerInfo::Instance().p_supportNotiCount = 3;
    popup->OnClick_Btn_Basic();
    EXPECT_FLOAT_EQ(basic->p_sliderBGM()->Value(), 0.25f);
    EXPECT_TRUE(basic->p_goHelpNewIcon()->ActiveSelf());
    EXPECT_FLOAT_EQ(QeUserConfig::Instance().GetVolumeBGM(), 0.25f) << "showing a value stores nothing";
}

// The Game page is the one shown in both cases. In the second case the hidden Steam page claims
// the key, which is enough to keep the popup open.
TEST_F(SettingPopupTest, TheBackKeyAsksThePagesInListOrderAndClosesThePopupWhenNoneTakesIt)
{
    struct Case
    {
        bool steamTakesBack;
        bool staysOpen;
    };
    for (const Case c : {Case{false, false}, Case{true, true}})
    {
        SCOPED_TRACE(c.steamTakesBack);
        steamTakesBack = c.steamTakesBack;
        // Open() adds the layouts once per scene, so a Steam probe with another answer needs the
        // scene to be set up again.
        if (c.steamTakesBack)
        {
            // A fresh scene for the other layout.
            TearDown();
            SetUp();
            steamTakesBack = true;
        }
        QeUIL_SettingPopup* popup = Open();
        popup->OnClick_Btn_Game();
        // Drops the Show entries, so the list starts with the answers to the back key.
        PageProbe::calls.clear();
        QeUIManager::Instance().OnBack();
        RunFor(0.5);
        EXPECT_EQ(IsOpen(), c.staysOpen);
        // Hidden pages are asked too; the basic page never takes the key.
        EXPECT_EQ(PageProbe::calls[0], "Back Game");
        // Compared by index and not as a whole list, since closing the popup may add further
        // entries after the two answers.
        EXPECT_EQ(PageProbe::calls[1], "Back Steam");
    }
}

// With the shipped pages there are no probes to record calls, so page changes are read from which
// page object is active.
TEST_F(SettingPopupTest, TheShippedPopupHoldsItsThreePagesInTreeOrderAndReachesThePcPageOnlyThroughItsCall)
{
    QeUIL_SettingPopup* popup = Open(true);
    ASSERT_EQ(popup->p_listTabUI().size(), 3u) << logs->Text();
    EXPECT_EQ(popup->p_listTabUI()[0]->GetSettingType(), SettingType::Basic);
    EXPECT_EQ(popup->p_listTabUI()[1]->GetSettingType(), SettingType::Game);
    EXPECT_EQ(popup->p_listTabUI()[2]->GetSettingType(), SettingType::Steam);
    EXPECT_TRUE(In(popup, "UIL_Setting_Basic")->ActiveSelf());
    EXPECT_FALSE(In(popup, "Btn_Steam")->ActiveSelf()) << "the PC tab is offered";

    popup->OnClick_Btn_Game();
    EXPECT_FALSE(In(popup, "UIL_Setting_Basic")->ActiveSelf());
    EXPECT_TRUE(In(popup, "UIL_Setting_Game")->ActiveSelf());
    // SetTabUI goes by the page's kind and does not need a visible tab, so it works while
    // Btn_Steam stays hidden.
    popup->SetTabUI(SettingType::Steam);
    EXPECT_FALSE(In(popup, "UIL_Setting_Game")->ActiveSelf());
    EXPECT_TRUE(In(popup, "UIL_Setting_Steam")->ActiveSelf());
    popup->OnClick_Btn_Basic();
    EXPECT_TRUE(In(popup, "UIL_Setting_Basic")->ActiveSelf());
    EXPECT_FALSE(In(popup, "UIL_Setting_Steam")->ActiveSelf());
}

// ---- Language and voice ----

TEST_F(SettingPopupTest, TheSameLanguageOrACancelSendsNothingAndKeepsTheChoice)
{
    QeUIL_SettingPopup* popup = Open();
    QeUIL_Setting_Basic* basic = Basic(popup);
    // The whole test is built on English as the starting language. With another one, the first
    // call below would ask a question instead of refusing.
    ASSERT_EQ(LocalizationDB::language, SupportLanguage::English);
    EXPECT_EQ(basic->p_comboLanguage()->p_selectType().name, "English");

    basic->ChangeLangeage(SupportLanguage::English);
    EXPECT_EQ(BoxText(), "같은 언어로 변경할 수 없습니다.");
    BoxOK();
    basic->ChangeVoice(SupportLanguage::English);
    EXPECT_EQ(BoxText(), "같은 음성으로 변경할 수 없습니다.");
    BoxOK();

    // A different language raises a question first, and nothing is stored or sent before its OK.
    basic->ChangeLangeage(SupportLanguage::Japanese);
    EXPECT_EQ(BoxText(), "정말로 언어 설정을 변경할까요?");
    EXPECT_EQ(BoxTitle(), "알림");
    Box()->OnClick_Cancel();
    Step(0.0);
    EXPECT_EQ(LocalizationDB::language, SupportLanguage::English);
    EXPECT_EQ(basic->p_comboLanguage()->p_selectType().name, "English");
    // Asks for the key and not for a value: a cancel must not write even the unchanged language.
    EXPECT_FALSE(services.Preferences().HasKey(std::string(LocalizationDB::kLanguagePreference)));
    // Covers the whole test, the two refusals as well as the cancel.
    EXPECT_TRUE(UserRequests().empty());
}

// The steps in order: OK on the question changes and stores the language, the request goes out,
// its answer brings a second box, and closing that box asks for the start scene.
TEST_F(SettingPopupTest, AChangedLanguageIsSentStoredAndEndsInTheStartSceneWhenItsErrorBoxCloses)
{
    QeUIL_SettingPopup* popup = Open();
    QeUIL_Setting_Basic* basic = Basic(popup);
    auto startScenes = CountStartScenes();
    basic->ChangeLangeage(SupportLanguage::Korean);
    BoxOK();
    EXPECT_TRUE(logs->Contains("[SettingVIew.SetLanguage] toLanague = Korean")) << logs->Text();
    // Checked before any waiting, because the local change does not depend on the server's answer.
    EXPECT_EQ(LocalizationDB::language, SupportLanguage::Korean);
    EXPECT_EQ(services.Preferences().GetString(std::string(LocalizationDB::kLanguagePreference)), "Korean");
    EXPECT_EQ(basic->p_comboLanguage()->p_selectType().name, "Korean");
    ASSERT_TRUE(PumpUntil([&] { return BoxText() == "언어가 변경되었습니다."; })) << logs->Text();
    EXPECT_EQ(BoxTitle(), "알림");

    const std::vector<vhtest::ReceivedRequest> sent = UserRequests();
    // ASSERT, since sent[0] is read next. Exactly one request is expected, so updating the combo
    // must not send another.
    ASSERT_EQ(sent.size(), 1u);
    const json body = json::parse(sent[0].body);
    EXPECT_EQ(body["appLanguageCode"], "ko");
    EXPECT_EQ(QePlayerInfo::Instance().p_user()->appLanguageCode, "ko") << "the answer's record is taken";

    // An error box: the back key does not close it, and nothing restarts before it closes.
    QeUIManager::Instance().OnBack();
    Step(0.0);
    EXPECT_EQ(BoxText(), "언어가 변경되었습니다.");
    EXPECT_EQ(*startScenes, 0);
    BoxOK();
    EXPECT_EQ(*startScenes, 1);
}

TEST_F(SettingPopupTest, AChangedVoiceReloadsTheSoundBanksWhenItsPlainBoxCloses)
{
    // The rig's engine keeps a log of its calls, which is where the unloading of the banks can be
    // seen.
    SoundRig sound(world);
    QeUIL_SettingPopup* popup = Open();
    QeUIL_Setting_Basic* basic = Basic(popup);
    auto startScenes = CountStartScenes();
    EXPECT_EQ(basic->p_comboVoice()->p_selectType().name, "English");
    basic->ChangeVoice(SupportLanguage::Japanese);
    EXPECT_EQ(BoxText(), "정말로 음성 설정을 변경할까요?");
    BoxOK();
    EXPECT_EQ(LocalizationDB::voiceLanguage, SupportLanguage::Japanese);
    EXPECT_EQ(services.Preferences().GetString(std::string(LocalizationDB::kVoiceLanguagePreference)),
              "Japanese");
    ASSERT_TRUE(PumpUntil([&] { return BoxText() == "음성이 변경되었습니다."; })) << logs->Text();
    const std::vector<vhtest::ReceivedRequest> sent = UserRequests();
    ASSERT_EQ(sent.size(), 1u);
    // Voice and text language use the same route but different fields, voiceLanguageCode here and
    // appLanguageCode for the text.
    EXPECT_EQ(json::parse(sent[0].body)["voiceLanguageCode"], "ja");

    // Clears what opening the page and storing the voice have written, so the entries found below
    // come from closing the box.
    sound.ClearLog();
    logs->Clear();
    EXPECT_EQ(*startScenes, 0);
    // A plain box: the back key closes it, as its OK does.
    QeUIManager::Instance().OnBack();
    Step(0.0);
    EXPECT_EQ(*startScenes, 1);
    const std::vector<std::string>& log = sound.Engine().Log();
    // rfind with position 0 tests only the start of the line, so any bank's unloading counts.
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& l) { return l.rfind("unload bank", 0) == 0; }),
              log.end())
        << "the banks are unloaded";
    // And loaded again for the new voice (whose banks this test does not have).
    EXPECT_TRUE(logs->Contains("voice language = Japanese")) << logs->Text();
}

// The language is changed before the request is sent, so a refusal does not undo it. What the
// refusal holds back is the success box and the restart that hangs on it.
TEST_F(SettingPopupTest, AFailedLanguageRequestKeepsTheStoredChoiceAndDoesNotRestart)
{
    // The server knows another player: the request is refused.
    server->Control("POST", "game/lobby", {{"user", {{"unm", 777}, {"nnm", "Other"}}}});
    QeUIL_SettingPopup* popup = Open();
    auto startScenes = CountStartScenes();
    Basic(popup)->ChangeLangeage(SupportLanguage::Korean);
    BoxOK();
    // No success box comes in this case, so the page's own log entry is the sign that the answer
    // has arrived.
    ASSERT_TRUE(PumpUntil([&] { return logs->Contains("[QeUIL_Setting_Basic.RequestUserSetting]"); }))
        << logs->Text();
    // Gives a late box or scene change time to appear before the checks rule them out.
    RunFor(0.2);
    EXPECT_EQ(LocalizationDB::language, SupportLanguage::Korean) << "kept as chosen";
    EXPECT_NE(BoxText(), "언어가 변경되었습니다.");
    EXPECT_EQ(*startScenes, 0);
}

// ---- Sliders, cutout, push ----

TEST_F(SettingPopupTest, EachSliderStoresItsValueAndTheCutoutToggleFlipsItsOption)
{
    SoundRig sound(world);
    QeUserConfig& config = QeUserConfig::Instance();
    // Stored before Open(), so the slider has to fetch 0.3 from the settings. The 1.0 and 0.8
    // checked below are what the page shows when nothing has been saved.
    config.SaveNotch(0.3f);
    QeUIL_Setting_Basic* basic = Basic(Open());
    EXPECT_FLOAT_EQ(basic->p_sliderBGM()->Value(), 1.0f);
    EXPECT_FLOAT_EQ(basic->p_sliderNotch()->Value(), 0.3f);
    EXPECT_FLOAT_EQ(basic->p_sliderLobbyBlur()->Value(), 0.8f);

    // Four different values, so a slider tied to another one's option would be noticed.
    basic->p_sliderBGM()->SetValue(0.4f);
    basic->p_sliderFX()->SetValue(0.6f);
    basic->p_sliderNotch()->SetValue(0.1f);
    basic->p_sliderLobbyBlur()->SetValue(0.2f);
    EXPECT_FLOAT_EQ(config.GetVolumeBGM(), 0.4f);
    EXPECT_FLOAT_EQ(config.GetVolumeFX(), 0.6f);
    EXPECT_FLOAT_EQ(config.GetNotch(), 0.1f);
    // The cutout value is also passed to the UI manager at once, beside being stored.
    EXPECT_FLOAT_EQ(QeUIManager::Instance().displayNotchValue, 0.1f);
    EXPECT_FLOAT_EQ(config.GetLobbyBlur(), 0.2f);

    ASSERT_FALSE(config.GetDisplayCutout());
    EXPECT_FALSE(basic->p_toggleIngameNotch()->p_value());
    basic->OnClick_Btn_IngameNotch();
    EXPECT_TRUE(config.GetDisplayCutout());
    EXPECT_TRUE(basic->p_toggleIngameNotch()->p_value());
    EXPECT_EQ(BoxText(), "노치UI 변경 팝업");
}

// Off a mobile device the button ends in a notice, with no handler made and nothing sent. On one,
// turning push on sends a request and reports with a box, while turning it off just sends.
TEST_F(SettingPopupTest, PushAsksOnlyOnAMobileDeviceAndTurningItOffSendsAtOnceWithoutABox)
{
    QeUIL_Setting_Basic* basic = Basic(Open());
    basic->OnClick_Btn_Push();
    EXPECT_EQ(BoxText(), "모바일 기기에서만 클릭하세요");
    BoxOK();
    EXPECT_EQ(basic->p_pushHandler(), nullptr);
    EXPECT_TRUE(UserRequests().empty());

    // Switched while the page is open, which shows that the platform is asked at each tap.
    services.Device().SetMobilePlatform(true);
    basic->OnClick_Btn_Push();
    ASSERT_TRUE(PumpUntil([&] { return QePlayerInfo::Instance().p_user()->receivePushMsg; })) << logs->Text();
    // A second wait, since the toggle need not change in the same frame as the player's record.
    ASSERT_TRUE(PumpUntil([&] { return basic->p_togglePush()->p_value(); })) << logs->Text();
    EXPECT_NE(dynamic_cast<QePushHandler_Android*>(basic->p_pushHandler()), nullptr);
    // The expected text holds a backslash followed by an n, two characters and not a line feed.
    EXPECT_EQ(BoxText(),
              "푸시 알림을 켰습니다. 기기의 설정을 통해\\n바른홀트의 알림을 허용으로 변경해주세요");
    BoxOK();

    IPushHandler* handler = basic->p_pushHandler();
    basic->OnClick_Btn_Push();
    ASSERT_TRUE(PumpUntil([&] { return !basic->p_togglePush()->p_value(); })) << logs->Text();
    EXPECT_EQ(basic->p_pushHandler(), handler) << "one handler per page";
    EXPECT_FALSE(QePlayerInfo::Instance().p_user()->receivePushMsg);
    EXPECT_EQ(BoxText(), "") << "turning off shows no box";
    const std::vector<vhtest::ReceivedRequest> sent = UserRequests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(json::parse(sent[1].body)["receivePushMsg"], false);
}

TEST_F(SettingPopupTest, TheTermsButtonOpensThePartnersUserCentreThroughStartUpAndWithoutItOnlyWarns)
{
    // Counts both calls, so a button wired to account linking would show as links == 1.
    struct RecordingSignIn final : ILobbySignIn
    {
        void ConnectSocial() override { ++links; }
        void ShowPartnerUserCenter() override { ++userCentres; }
        int links = 0;
        int userCentres = 0;
    };
    QeUIL_Setting_Basic* basic = Basic(Open());
    basic->OnClick_Btn_Terms();
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "its user centre is not shown")) << logs->Text();

    auto signIn = std::make_shared<RecordingSignIn>();
    // The page is already open, so the sign-in is looked up at the press and not when the page is
    // made.
    StartupSeams::InstallSignIn(signIn);
    basic->OnClick_Btn_Terms();
    EXPECT_EQ(signIn->userCentres, 1);
    EXPECT_EQ(signIn->links, 0);
    EXPECT_EQ(BoxText(), "") << "the page itself shows nothing";
    // The installed sign-in is static state and would reach later tests. An ASSERT placed before
    // this line could skip it.
    StartupSeams::Reset();
}

// ---- Contents and the help mark ----

TEST_F(SettingPopupTest, HiddenContentsHideTheAccountAndSupportButtonsAndTheHelpMarkFollowsTheCount)
{
    struct Case
    {
        bool hide;
        int supportCount;
    };
    for (const Case c : {Case{false, 0}, Case{true, 2}})
    {
        SCOPED_TRACE(c.hide);
        // The popup of the first case is still open, so the second case starts from a new scene.
        if (c.hide)
        {
            TearDown();
            SetUp();
        }
        // Both values are set before Open(), so the page finds them at its first showing.
        QePlayerInfo::Instance().IsHideContents = c.hide;
        QePlayerInfo::Instance().p_supportNotiCount = c.supportCount;
        QeUIL_SettingPopup* popup = Open();
        for (const char* name : {"Btn_Coupon", "Btn_Community", "Btn_SendOtherDevice", "Btn_GetOtherDevice",
                                 "Btn_Help", "Label_TitleDevice"})
            EXPECT_EQ(In(popup, std::string("UIL_Setting_Basic/") + name)->ActiveSelf(), !c.hide) << name;
        // Visible in both cases. ActiveInHierarchy also fails when a parent is hidden, which
        // ActiveSelf would not reveal.
        for (const char* name : {"ComboBox_Language", "ComboBox_Voice", "Slider_BGM", "Slider_FX", "NotchBar",
                                 "Slider_LobbyBlur", "Toggle_Push", "Toggle_InGameNotch", "Btn_terms"})
            EXPECT_TRUE(In(popup, std::string("UIL_Setting_Basic/") + name)->ActiveInHierarchy()) << name;
        QeUIL_Setting_Basic* basic = Basic(popup);
        // The mark goes by the count alone: the second case hides Btn_Help and still expects the
        // mark's own switch to be on.
        EXPECT_EQ(basic->p_goHelpNewIcon()->ActiveSelf(), c.supportCount > 0);
        // The help button leaves the mark; the FAQ hides it at once.
        basic->OnClick_Btn_Help();
        EXPECT_EQ(basic->p_goHelpNewIcon()->ActiveSelf(), c.supportCount > 0);
        basic->ViewFAQ();
        EXPECT_FALSE(basic->p_goHelpNewIcon()->ActiveSelf());
    }
}

} // namespace
