// The lobby overlay's navigation bar on its shipped layout, over the lobby screen whose requests
// the scripted test server answers, with the input going in as the platform and the command-line
// front end put it (mouse, touch, an injected tap): the menu and the drop-down list excluding each
// other, a press on a "Navibar_Box" collider and one elsewhere, the bar per screen with the
// background told the screen, the strip while match-making waits, a cost preview, the pending
// league upgrade, and where each menu entry leads. Frames run on the virtual clock.
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/characters/CharacterComponents.h"
#include "lobby/decoration/DecorationComponents.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shell/LobbyShellFixture.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "model/TextRows.h"
#include "model/records/AttendanceEventRecord.h"
#include "model/records/User.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/ApiConstants.h"
#include "net/api/CurrencyApi.h"
#include "net/http/HttpRequestFactory.h"
#include "support/ApiOnTestServer.h"
#include "support/TestServer.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/widgets/QeUIButton.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace
{
using nlohmann::json;
using GoodsType = QeUIL_LobbyGlobalUI_NaviBar::GoodsType;
namespace M = Varnholt::Model;

// How a press reaches the client.
enum class Pointer
{
    Mouse,
    Touch,
    // The front end's tap: a press injected into the UI's events while the frame takes its input.
    Injected,
};

const char* Name(Pointer pointer)
{
    switch (pointer)
    {
    case Pointer::Mouse:
        return "mouse";
    case Pointer::Touch:
        return "touch";
    case Pointer::Injected:
        return "injected";
    }
    return "?";
}

// The popups the bar opens, as the composition's sources would open them; the quest manager's
// gem-use event on demand.
struct RecordingSources : ILobbyShellSources
{
    std::vector<QeE_UIPopup_Type> opened;
    bool gemEvent = false;

    bool IsExistGemEvent() const override { return gemEvent; }
    bool OpenPopup(QeE_UIPopup_Type type, const std::any&) override
    {
        opened.push_back(type);
        return true;
    }
};

class LobbyNaviBarTest : public LobbyShellFixture
{
protected:
    static void SetUpTestSuite() { server = std::make_unique<vhtest::TestServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        LobbyShellFixture::SetUp();
        server->Reset();
        vhtest::UseApiOn(*server);
        RegisterDecorationComponents();
        // A screen of 1280 x 720 pixels seen by the shipped UI roots' cameras, which take events;
        // the frame samples the injected input first, as the app's loop does.
        services.Device().SetScreenSize(1280, 720);
        engine::Runtime::Instance().SetInputHook(
            [this]
            {
                engine::Services::BeginInputFrame();
                if (injectPress)
                    engine::ui::UICamera::InjectPress(*std::exchange(injectPress, std::nullopt));
                else if (injectRelease)
                    engine::ui::UICamera::InjectRelease(*std::exchange(injectRelease, std::nullopt));
            });
        AddTemplate("UI_Root.prefab", ReadTemplate("assets/UI/UI_Root"));
        AddTemplate("UI_Global.prefab", ReadTemplate("content/lobby/UI/UI_Global"));
        AddLobbyTemplates();
        AddTemplate("UIG_MessageBox.prefab", ReadTemplate("assets/UI/Global/UIG_MessageBox"));
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets"));
        Register();
        texts = std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{
            {"진행 중인 이벤트가 없습니다", "No event is running"}, {"LOBBY_COLLAPSED_03", "Mailbox"}});

        auto user = Nia();
        user->gem = 1234;
        user->gold = 56789;
        user->gorrinPoint = 7;
        user->experimentMemory = 90;
        user->tournamentTicket = 3;
        user->tournamentPoint = 450;
        user->league = M::League::MOUSE1;
        user->leaguePoint = 2500;
        SignIn(user);
        server->Control("POST", "game/lobby", {{"remainFreeGrpRouletteTime", 3600}});
        LobbyShellSeams::InstallSources(sources);

        ShowLobby();
        overlay = UI().p_lobbyGlobalUI<QeUIL_LobbyGlobalUI>();
        ASSERT_NE(overlay, nullptr);
        bar = overlay->p_lobbyNaviBar();
        ASSERT_NE(bar, nullptr);
        menu = In(bar->Owner(), "HamburgerWindow");
        list = In(bar->Owner(), "GoodsListWindow");
    }

    // The screen point of an object's collider centre, moved by an offset in pixels.
    static engine::Vector2 PointOf(engine::SceneObject* object, engine::Vector2 offset = {})
    {
        const auto point = engine::ui::UICamera::ScreenPointOf(*object);
        EXPECT_TRUE(point.has_value()) << object->Name();
        return point.value_or(engine::Vector2{}) + offset;
    }
    // A press in one frame and its release in the next, as the pointer puts them. The buttons'
    // spacing of accepted clicks has passed before each.
    void PressAndRelease(engine::Vector2 point, Pointer pointer = Pointer::Mouse)
    {
        world.AdvanceClock(1.0);
        auto& input = services.Input();
        switch (pointer)
        {
        case Pointer::Mouse:
            input.MoveMouse(point.ToPoint2());
            input.PressMouseButton(0);
            Step();
            input.ReleaseMouseButton(0);
            break;
        case Pointer::Touch:
            input.InjectTouch(0, engine::TouchPhase::Began, point.ToPoint2(), 0.0);
            Step();
            input.InjectTouch(0, engine::TouchPhase::Ended, point.ToPoint2(), 0.0);
            break;
        case Pointer::Injected:
            injectPress = point;
            Step();
            injectRelease = point;
            break;
        }
        Step();
    }
    void Tap(const char* name, Pointer pointer = Pointer::Mouse)
    {
        engine::SceneObject* object = In(bar->Owner(), name);
        ASSERT_EQ(engine::ui::UICamera::Raycast(PointOf(object)), object) << name << " cannot be reached";
        PressAndRelease(PointOf(object), pointer);
    }
    // Where nothing of the bar is: the left edge of the screen, halfway down, which only the
    // lobby screen's own layout may cover.
    static engine::Vector2 Elsewhere() { return {8.0f, 360.0f}; }

    static QeUIG_MessageBox* Box() { return QeUIManager::Instance().p_messageBox<QeUIG_MessageBox>(); }
    static std::string BoxMessage()
    {
        QeUIG_MessageBox* box = Box();
        if (box == nullptr || !box->IsShown())
            return {};
        return box->Owner()->FindDescendant("Label_Message")->GetComponent<engine::ui::UILabel>()->Text();
    }
    // The strip's shown cells, left to right, as (kind, count text).
    std::vector<std::pair<GoodsType, std::string>> Strip() const
    {
        std::vector<std::pair<GoodsType, std::string>> shown;
        for (const auto& cell : bar->p_listMainGoods())
            if (cell && cell->Owner()->ActiveInHierarchy())
                shown.emplace_back(cell->p_type(), Text(cell->Owner(), "Label_Count"));
        return shown;
    }
    std::string DropDownCount(GoodsType type) const
    {
        for (const auto& cell : bar->p_listGoods())
            if (cell && cell->p_type() == type)
                return Text(cell->Owner(), "Label_Count");
        return "(none)";
    }

    static inline std::unique_ptr<vhtest::TestServer> server;
    std::shared_ptr<RecordingSources> sources = std::make_shared<RecordingSources>();
    std::optional<engine::Vector2> injectPress;
    std::optional<engine::Vector2> injectRelease;
    QeUIL_LobbyGlobalUI* overlay = nullptr;
    QeUIL_LobbyGlobalUI_NaviBar* bar = nullptr;
    engine::SceneObject* menu = nullptr;
    engine::SceneObject* list = nullptr;
};

TEST_F(LobbyNaviBarTest, TheMenuAndTheDropDownListExcludeEachOtherWhicheverButtonIsTapped)
{
    struct Step
    {
        const char* tap;
        bool menuOpen;
        bool listOpen;
    };
    // The toggles and the windows' own close buttons, tapped as a player does: none of these
    // presses counts as one outside the windows.
    const Step steps[] = {
        {"BTN_Hamburger", true, false}, {"BTN_GoodsList", false, true},
        {"BTN_Hamburger", true, false}, {"BTN_Hamburger", false, false},
        {"BTN_GoodsList", false, true}, {"BTN_GoodsList", false, false},
        {"BTN_GoodsList", false, true}, {"Btn_GoodsListClose", false, false},
        {"BTN_Hamburger", true, false}, {"Btn_HamburgerClose", false, false},
    };
    for (Pointer pointer : {Pointer::Mouse, Pointer::Touch, Pointer::Injected})
    {
        int index = 0;
        for (const Step& step : steps)
        {
            Tap(step.tap, pointer);
            EXPECT_EQ(menu->ActiveSelf(), step.menuOpen) << Name(pointer) << " step " << index;
            EXPECT_EQ(list->ActiveSelf(), step.listOpen) << Name(pointer) << " step " << index;
            ++index;
        }
    }
    // The back key closes the open window and is used; with nothing open it goes on.
    Tap("BTN_GoodsList");
    EXPECT_TRUE(overlay->OnBack());
    EXPECT_FALSE(list->ActiveSelf());
    EXPECT_FALSE(overlay->OnBack());
}

TEST_F(LobbyNaviBarTest, APressOnANavibarBoxKeepsTheWindowOpenAndOneElsewhereClosesItAndRefreshesTheDots)
{
    engine::SceneObject* menuDot = In(In(bar->Owner(), "BTN_Hamburger"), "Sprite_RedDot");
    struct Case
    {
        const char* window;
        // Where the press lands, from the window's centre, in pixels.
        engine::Vector2 inside;
    };
    // The menu's margin beside its entries, and a drop-down cell (drawn over the window: the
    // window's box lies under the hit).
    const Case cases[] = {{"BTN_Hamburger", {-115.0f, 0.0f}}, {"BTN_GoodsList", {0.0f, 140.0f}}};
    for (Pointer pointer : {Pointer::Mouse, Pointer::Touch, Pointer::Injected})
        for (const Case& c : cases)
        {
            const std::string what = std::string(Name(pointer)) + " " + c.window;
            Player().p_user()->newPostArrived = false;
            bar->RefreshRedDot();
            Tap(c.window, pointer);
            engine::SceneObject* window = menu->ActiveSelf() ? menu : list;
            ASSERT_TRUE(window->ActiveSelf()) << what;
            PressAndRelease(PointOf(window, c.inside), pointer);
            EXPECT_TRUE(window->ActiveSelf()) << what << ": a press on a tagged box";

            // New post came in meanwhile: the close re-evaluates the dots.
            Player().p_user()->newPostArrived = true;
            PressAndRelease(Elsewhere(), pointer);
            EXPECT_FALSE(window->ActiveSelf()) << what << ": a press elsewhere";
            EXPECT_TRUE(bar->MenuRedDot("BTN_MailBox")->ActiveSelf()) << what;
            EXPECT_TRUE(menuDot->ActiveSelf()) << what;
        }

    // With no window open a press elsewhere runs no close; a pointer held down elsewhere closes
    // a window once, in the frame it went down.
    Player().p_user()->newPostArrived = false;
    PressAndRelease(Elsewhere());
    EXPECT_TRUE(bar->MenuRedDot("BTN_MailBox")->ActiveSelf()) << "no close ran";
    Tap("BTN_Hamburger");
    services.Input().MoveMouse(Elsewhere().ToPoint2());
    services.Input().PressMouseButton(0);
    Step();
    EXPECT_FALSE(menu->ActiveSelf());
    world.AdvanceClock(1.0);
    In(bar->Owner(), "BTN_Hamburger")->GetComponent<QeUIButton>()->OnClick();
    RunFrames(3);
    EXPECT_TRUE(menu->ActiveSelf()) << "only the frame the pointer went down counts";
    services.Input().ReleaseMouseButton(0);
    Step();
    EXPECT_TRUE(menu->ActiveSelf());
}

TEST_F(LobbyNaviBarTest, TheBarIsSetUpForEachScreenAndTheBackgroundIsToldTheScreen)
{
    struct Case
    {
        QeE_UI_SCENE scene;
        QeE_UI_PART part;
        bool barShown;
        // back, home, record, profile, buff strip, drop-down button, menu button
        bool shown[7];
        float alpha;
        std::vector<GoodsType> strip;
        bool background;
        bool blur;
    };
    using G = GoodsType;
    using S = QeE_UI_SCENE;
    using P = QeE_UI_PART;
    const std::vector<G> common{G::Gem, G::Gold, G::GorrinPoint};
    // From the lobby, where the test starts.
    const Case cases[] = {
        {S::L_Shop,
         P::L_Shop_Item,
         true,
         {true, true, false, false, false, true, true},
         0.3f,
         common,
         false,
         true},
        {S::L_Experiment_Perk_Edit,
         P::None,
         true,
         {true, false, false, false, false, false, false},
         0.3f,
         {},
         false,
         true},
        {S::L_IlvennePass_Detail,
         P::None,
         true,
         {true, true, true, false, false, true, true},
         0.3f,
         {G::Memory},
         false,
         true},
        {S::L_IlvennePass_Archive,
         P::None,
         true,
         {true, true, false, false, false, true, true},
         0.3f,
         {G::Memory},
         false,
         true},
        {S::L_ResearchRoom,
         P::None,
         true,
         {true, true, false, false, false, true, true},
         0.3f,
         common,
         true,
         false},
        {S::L_Tournament,
         P::None,
         true,
         {true, true, false, false, false, true, true},
         0.3f,
         {G::Gem, G::Tournament_Tiket, G::Tournament_Point},
         false,
         true},
        {S::L_Quest,
         P::L_Quest_Weekly,
         true,
         {true, true, false, false, false, true, true},
         0.3f,
         {G::Tournament_Tiket, G::GorrinPoint},
         false,
         true},
        {S::L_Quest,
         P::L_Quest_Growth,
         true,
         {true, true, false, false, false, true, true},
         0.3f,
         common,
         false,
         true},
        {S::L_Technology,
         P::L_Technology_GorrinPoint,
         true,
         {true, true, false, false, false, true, true},
         0.3f,
         common,
         false,
         true},
        {S::L_TechnologyGacha, P::None, false, {}, 0.3f, {}, false, true},
        {S::L_Character,
         P::None,
         true,
         {true, true, false, false, false, true, true},
         0.3f,
         {G::Gem, G::Gold},
         false,
         true},
        {S::L_Lobby, P::None, true, {false, false, false, true, true, true, true}, 0.7f, common, true, true},
    };
    const char* const buttons[] = {"BTN_Back", "BTN_Home",      "BTN_Record",   "Btn_Profile",
                                   "BuffUI",   "BTN_GoodsList", "BTN_Hamburger"};
    engine::SceneObject* background = overlay->p_lobbyBackground();
    ASSERT_NE(background, nullptr);
    engine::SceneObject* blur = In(background, "LobbyBlur");
    auto* bg = In(bar->Owner(), "Spr_BackGround")->GetComponent<engine::ui::UISprite>();
    for (const Case& c : cases)
    {
        const std::string name(engine::Enum<QeE_UI_SCENE>::Name(c.scene));
        // A window left open is closed by the change.
        menu->SetActive(true);
        UI().ChangeScene(c.scene, c.part);
        EXPECT_FALSE(menu->ActiveSelf()) << name;
        EXPECT_EQ(bar->Owner()->ActiveSelf(), c.barShown) << name;
        EXPECT_EQ(background->ActiveSelf(), c.background) << name;
        EXPECT_EQ(blur->ActiveSelf(), c.blur) << name << ": the background is told the screen";
        if (!c.barShown)
        {
            UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
            EXPECT_TRUE(bar->Owner()->ActiveSelf()) << "shown again on the next screen";
            continue;
        }
        for (size_t i = 0; i < std::size(buttons); ++i)
            EXPECT_EQ(In(bar->Owner(), buttons[i])->ActiveSelf(), c.shown[i]) << name << " " << buttons[i];
        EXPECT_FLOAT_EQ(bg->Alpha(), c.alpha) << name;
        std::vector<G> strip;
        for (const auto& [kind, count] : Strip())
            strip.push_back(kind);
        EXPECT_EQ(strip, c.strip) << name;
        EXPECT_EQ(In(bar->Owner(), "Tb_MainGoods")->ActiveSelf(), !c.strip.empty()) << name;
    }
    EXPECT_EQ(Text(In(bar->Owner(), "Btn_Profile"), "Label_NickName"), "Nia");
}

TEST_F(LobbyNaviBarTest, WhileQueuedTheStripAndDropDownStayHiddenOnEveryScreenUntilTheIndicatorCloses)
{
    QeUIL_MatchingUI* matching = overlay->p_matchingUI();
    ASSERT_NE(matching, nullptr);
    engine::SceneObject* strip = In(bar->Owner(), "Tb_MainGoods");
    engine::SceneObject* dropDown = In(bar->Owner(), "GoodsList");
    matching->StartWaiting(PlayMode::NORMAL);
    for (QeE_UI_SCENE scene :
         {QeE_UI_SCENE::L_Character, QeE_UI_SCENE::L_Shop, QeE_UI_SCENE::L_Tournament, QeE_UI_SCENE::L_Lobby})
    {
        const std::string name(engine::Enum<QeE_UI_SCENE>::Name(scene));
        UI().ChangeScene(scene);
        Step();
        EXPECT_TRUE(matching->Owner()->ActiveSelf()) << name;
        EXPECT_FALSE(strip->ActiveSelf()) << name;
        EXPECT_FALSE(dropDown->ActiveSelf()) << name;
        EXPECT_TRUE(In(bar->Owner(), "BTN_Hamburger")->ActiveSelf()) << name << ": the menu stays";
    }
    // The wait ends: the indicator's close gives the bar its currencies back at once.
    matching->StopWaiting();
    matching->Close();
    EXPECT_TRUE(strip->ActiveSelf());
    EXPECT_TRUE(dropDown->ActiveSelf());
    EXPECT_EQ(Strip().size(), 3u);
}

TEST_F(LobbyNaviBarTest, ACostPreviewLowersTheCellsOfItsKindUntilTheNextScreenChange)
{
    UI().ChangeScene(QeE_UI_SCENE::L_Tournament);
    using Cells = std::vector<std::pair<GoodsType, std::string>>;
    // Two boosters of 300 gems, then one taken back; the other kinds stay.
    bar->UpdateGoods(GoodsType::Gem, -300);
    bar->UpdateGoods(GoodsType::Gem, -300);
    bar->UpdateGoods(GoodsType::Gem, 300);
    EXPECT_EQ(Strip(), (Cells{{GoodsType::Gem, "934"},
                              {GoodsType::Tournament_Tiket, "3"},
                              {GoodsType::Tournament_Point, "450"}}));
    EXPECT_EQ(DropDownCount(GoodsType::Gem), "934");
    EXPECT_EQ(DropDownCount(GoodsType::Gold), "56,789");
    // A preview past the amount shows below zero, as the sum it is.
    bar->UpdateGoods(GoodsType::Tournament_Tiket, -5);
    EXPECT_EQ(Strip()[1].second, "-2");

    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    EXPECT_EQ(Strip(),
              (Cells{{GoodsType::Gem, "1,234"}, {GoodsType::Gold, "56,789"}, {GoodsType::GorrinPoint, "7"}}));
    EXPECT_EQ(DropDownCount(GoodsType::Gem), "1,234");
    EXPECT_EQ(DropDownCount(GoodsType::Tournament_Tiket), "3");
    // Previews past the 32-bit range hold at its end instead of wrapping.
    bar->UpdateGoods(GoodsType::Gold, std::numeric_limits<int32_t>::min());
    bar->UpdateGoods(GoodsType::Gold, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Strip()[1].second, "-2,147,426,859");
    // A refresh after a purchase drops a preview too, and shows the new amount.
    bar->UpdateGoods(GoodsType::Gem, -300);
    Player().p_user()->gem = 2000;
    bar->GoodsListRefresh();
    EXPECT_EQ(Strip()[0].second, "2,000");
}

// A balance the server reports in an answer's currency headers reaches the bar through the
// account, on whatever screen and whatever request carried it; a cost being previewed stays.
TEST_F(LobbyNaviBarTest, ACurrencyHeaderRedrawsTheCellsAndKeepsACostPreview)
{
    using Cells = std::vector<std::pair<GoodsType, std::string>>;
    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    bar->UpdateGoods(GoodsType::Gem, -300);
    Morwick::Http::HttpRequestFactory::SetHeader(std::string("api.test"),
                                                 std::string(CurrencyApi::SessionHeaderName), std::string("s"));
    CurrencyApi::CheckChangeCurrency("http://api.test/api/lab/new/1", {{"X-Vh-GEM", "2000"}, {"X-Vh-GOLD", "5"}});
    EXPECT_EQ(Player().p_user()->gem, 2000);
    EXPECT_EQ(Strip(), (Cells{{GoodsType::Gem, "1,700"}, {GoodsType::Gold, "5"}, {GoodsType::GorrinPoint, "7"}}));
    EXPECT_EQ(DropDownCount(GoodsType::Gold), "5");
    // The preview ends as a refresh ends it.
    bar->GoodsListRefresh();
    EXPECT_EQ(Strip()[0].second, "2,000");

    // A change of the user in place, handed to the account, redraws them too.
    Player().p_user()->gorrinPoint = 70;
    Player().UpdateUserData();
    EXPECT_EQ(Strip()[2].second, "70");
}

TEST_F(LobbyNaviBarTest, APendingLeagueUpgradeShowsNoPointOnEnteringTheLobby)
{
    engine::SceneObject* profile = In(bar->Owner(), "Btn_Profile");
    Player().p_user()->league = static_cast<M::League>(26);
    Player().p_carnivorousTenPlay = 10;
    UI().ChangeScene(QeE_UI_SCENE::L_Shop);
    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    EXPECT_EQ(Text(profile, "Label_RP"), "RP : 2,500");
    Player().p_upgradeLeagueInfo.emplace();
    UI().ChangeScene(QeE_UI_SCENE::L_Shop);
    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    EXPECT_EQ(Text(profile, "Label_RP"), "RP :  - ");
    EXPECT_TRUE(In(profile, "Sprite_RankNumber")->ActiveSelf());
}

TEST_F(LobbyNaviBarTest, EachMenuEntryReachesItsScreenWithReturnOrLogsTheMissingOne)
{
    struct Case
    {
        const char* entry;
        QeE_UI_SCENE scene;
        QeE_UI_PART part;
        // The screen's template, which this build may not have yet.
        const char* asset;
    };
    const Case cases[] = {
        {"BTN_MailBox", QeE_UI_SCENE::L_MailBox, QeE_UI_PART::None, "UIL_MailBox"},
        {"BTN_Community", QeE_UI_SCENE::L_Community, QeE_UI_PART::L_Community_Friend, "UIL_Community"},
        {"BTN_LiveTV", QeE_UI_SCENE::L_VHLive, QeE_UI_PART::L_VHLive_VHLive, "UIL_VHLive"},
        {"BTN_Avatar", QeE_UI_SCENE::L_SDRoom, QeE_UI_PART::None, "UIL_SDRoom"},
        {"BTN_Custom", QeE_UI_SCENE::L_ResearchRoom, QeE_UI_PART::None, "UIL_ResearchRoom"},
        {"BTN_Ranking", QeE_UI_SCENE::L_Ranking, QeE_UI_PART::None, "UIL_Ranking"},
        {"BTN_Collection", QeE_UI_SCENE::L_SkinCollection, QeE_UI_PART::L_SkinCollection_ThemeCollection,
         "UIL_SkinCollection"},
    };
    EXPECT_EQ(Text(In(menu, "BTN_MailBox"), "Label"), "Mailbox");
    for (const Case& c : cases)
    {
        logs->Clear();
        Journal().clear();
        Tap("BTN_Hamburger");
        Tap(c.entry);
        EXPECT_EQ(UI().p_curUIScene(), c.scene) << c.entry;
        EXPECT_EQ(UI().p_curUIPart(), c.part) << c.entry;
        EXPECT_EQ(UI().p_reservationScene(), QeE_UI_SCENE::L_Lobby) << c.entry;
        EXPECT_FALSE(menu->ActiveSelf()) << c.entry;
        // The screens of this fixture's small lobby show; the others are not built yet and say so.
        if (UI().GetSceneUI(c.scene) != nullptr)
            EXPECT_FALSE(Journal().empty()) << c.entry;
        else
            EXPECT_TRUE(logs->Contains(std::string("Resource is null - ") + c.asset)) << c.entry;
        // Back on the bar returns to where the entry was chosen, and the return target is spent.
        Tap("BTN_Back");
        EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Lobby) << c.entry;
        EXPECT_EQ(UI().p_reservationScene(), QeE_UI_SCENE::None) << c.entry;
    }
    // From another screen the home button forgets the return target and goes to the lobby.
    UI().ChangeScene(QeE_UI_SCENE::L_Tournament);
    Tap("BTN_Hamburger");
    Tap("BTN_MailBox");
    EXPECT_EQ(UI().p_reservationScene(), QeE_UI_SCENE::L_Tournament);
    Tap("BTN_Home");
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Lobby);
    EXPECT_EQ(UI().p_reservationScene(), QeE_UI_SCENE::None);
    EXPECT_TRUE(sources->opened.empty());
}

TEST_F(LobbyNaviBarTest, ThePopupEntriesOpenTheirPopupsAndTheEventAndSettingEntriesMayRefuse)
{
    const auto now = engine::Services::WallClock()->UtcNow();
    auto record = [now](M::AttendanceEventRecord::EventID id, std::chrono::hours toEnd)
    {
        M::AttendanceEventRecord r;
        r.eventId = static_cast<int32_t>(id);
        r.expireDtm = now + toEnd;
        return r;
    };
    using ID = M::AttendanceEventRecord::EventID;
    struct Case
    {
        const char* name;
        std::optional<std::vector<M::AttendanceEventRecord>> records;
        bool gemEvent;
        bool opens;
    };
    const Case cases[] = {
        {"no records", std::nullopt, false, false},
        {"all expired", std::vector{record(ID::NEW_USER, std::chrono::hours(-1))}, false, false},
        {"one running",
         std::vector{record(ID::NEW_USER, std::chrono::hours(-1)), record(ID::X_MAS, std::chrono::hours(5))},
         false, true},
        {"with a season vote",
         std::vector{record(ID::X_MAS, std::chrono::hours(5)),
                     record(ID::SEASON_VOTE, std::chrono::hours(5))},
         false, false},
        {"a gem-use event", std::vector{record(ID::SEASON_VOTE, std::chrono::hours(5))}, true, true},
    };
    for (const Case& c : cases)
    {
        sources->opened.clear();
        sources->gemEvent = c.gemEvent;
        Player().p_attendanceEventRecords = c.records;
        Tap("BTN_Hamburger");
        Tap("BTN_Evnet");
        if (c.opens)
        {
            EXPECT_EQ(sources->opened, std::vector{QeE_UIPopup_Type::Event}) << c.name;
            EXPECT_FALSE(menu->ActiveSelf()) << c.name;
            EXPECT_EQ(BoxMessage(), "") << c.name;
        }
        else
        {
            EXPECT_TRUE(sources->opened.empty()) << c.name;
            EXPECT_EQ(BoxMessage(), "No event is running") << c.name;
            EXPECT_TRUE(menu->ActiveSelf()) << c.name << ": the menu stays behind the box";
            Box()->_OnClick_OK();
            Step();
            UI().ChangeScene(QeE_UI_SCENE::L_Shop);
            UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        }
    }

    sources->opened.clear();
    Tap("BTN_Hamburger");
    Tap("BTN_Notify");
    Tap("BTN_Hamburger");
    Tap("BTN_Setting");
    EXPECT_EQ(sources->opened, (std::vector{QeE_UIPopup_Type::Notice, QeE_UIPopup_Type::Setting}));
    EXPECT_FALSE(menu->ActiveSelf());

    // While queued the setting entry shows the blocking notice and nothing else.
    QeUIL_MatchingUI* matching = overlay->p_matchingUI();
    matching->StartWaiting(PlayMode::NORMAL);
    sources->opened.clear();
    Tap("BTN_Hamburger");
    Tap("BTN_Setting");
    EXPECT_TRUE(sources->opened.empty());
    EXPECT_NE(BoxMessage(), "");
    EXPECT_TRUE(menu->ActiveSelf());
    matching->StopWaiting();
}

} // namespace
