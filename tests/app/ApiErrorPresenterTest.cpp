/*
 * Checks how ApiErrorPresenter turns API error handling into what the player sees and hears:
 * message boxes, screen changes, the stop of the music and the refresh of the shop's promotions.
 * The tests work on a lobby built from the fixture's templates and read the results from the box's
 * child objects. Two of them call the presenter directly; the last two install one through
 * IApiErrorPresenter and enter by ApiErrorHandler::OnServerError, so the path from error code to
 * box to button tap is covered as a whole. An installed presenter outlives the test body and is
 * therefore uninstalled at the end.
 */
#include "app/ApiErrorPresenter.h"

#include "engine/anim/AnimComponents.h"
#include "engine/net/HttpTransport.h"
#include "engine/ui/UILabel.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "model/state/QeProductManager.h"
#include "net/api/ApiConstants.h"
#include "net/api/ApiErrorHandler.h"
#include "net/http/HttpRequestFactory.h"
#include "resources/sound/QeSoundManager.h"
#include "support/ApiOnTestServer.h"
#include "support/SoundRig.h"
#include "support/TestServer.h"
#include "ui/MessageBoxLayouts.h"
#include "ui/ScreenFrameworkFixture.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/widgets/QeUIButton.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>

namespace
{
using namespace MessageBoxLayouts;

// Holds a lobby with one message box whose template is registered before the lobby is entered. The
// box is fetched once in SetUp, and a null box there is a fatal failure, so the test body does not
// run and the helpers can use the pointer unchecked.
class ApiErrorPresenterTest : public ScreenFrameworkFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameworkFixture::SetUp();
        engine::RegisterAnimComponents();
        RegisterOverlayComponents();
        AddTemplate("UIG_MessageBox.prefab", BoxLayout("UIG_MessageBox", "QeUIG_MessageBox", false));
        Register();
        EnterLobby();
        box = UI().p_messageBox();
        ASSERT_NE(box, nullptr);
    }

    engine::SceneObject* Child(const std::string& name) const { return box->Owner()->FindDescendant(name); }
    std::string Text(const std::string& name) const
    {
        return Child(name)->GetComponent<engine::ui::UILabel>()->Text();
    }
    // Calls the button's OnClick directly, with no pointer input or hit test, so a tap works here
    // without regard to what is visible. The named child must exist and carry a QeUIButton.
    void Tap(const std::string& name)
    {
        world.AdvanceClock(1.0);
        Child(name)->GetComponent<QeUIButton>()->OnClick();
    }

    ApiErrorPresenter presenter;
    QeUIG_MessageBox* box = nullptr;
};

// Shows one box of each listed kind in turn and answers it. The answer depends on the kind as well
// as the button: BTN_OK gives OK on an OK box but ERROR_OK on the two error kinds.
TEST_F(ApiErrorPresenterTest, BoxesShowAsTheirKindAndAnswerUnderTheHandlingsNames)
{
    struct Case
    {
        ApiBoxKind kind;
        std::optional<std::string> title;
        bool cancelShown, closeShown;
        const char* tapped;
        ApiBoxAnswer answer;
    };
    const Case cases[] = {
        {ApiBoxKind::OK, "알림", false, true, "BTN_OK", ApiBoxAnswer::OK},
        {ApiBoxKind::OK_CANCEL, "알림", true, true, "BTN_Cancel", ApiBoxAnswer::CANCEL},
        {ApiBoxKind::ERROR_OK, std::nullopt, false, false, "BTN_OK", ApiBoxAnswer::ERROR_OK},
        {ApiBoxKind::ERROR_OK_CANCEL, "실패", true, false, "BTN_OK", ApiBoxAnswer::ERROR_OK},
    };
    for (const Case& c : cases)
    {
        // The kind's name goes into the message, so text left over from the previous round cannot
        // satisfy the label check.
        const std::string name(engine::Enum<ApiBoxKind>::Name(c.kind));
        // Starts empty in each round, so a handler that is not called fails the comparison with
        // the expected answer.
        std::optional<ApiBoxAnswer> heard;
        ApiBox shown;
        shown.message = "message " + name;
        shown.title = c.title;
        shown.kind = c.kind;
        shown.handler = [&heard](ApiBoxAnswer answer) { heard = answer; };
        presenter.ShowBox(std::move(shown));
        ASSERT_TRUE(box->IsShown()) << name;
        EXPECT_EQ(Text("Label_Message"), "message " + name);
        EXPECT_EQ(Child("Label_TitleMessage")->ActiveSelf(), c.title.has_value()) << name;
        EXPECT_EQ(Child("BTN_Cancel")->ActiveSelf(), c.cancelShown) << name;
        EXPECT_EQ(Child("BTN_Close")->ActiveSelf(), c.closeShown) << name;
        Tap(c.tapped);
        EXPECT_EQ(heard, c.answer) << name;
        EXPECT_FALSE(box->IsShown()) << name;
    }
}

TEST_F(ApiErrorPresenterTest, TellsTheCurrentScreenAndTheLoadedScene)
{
    EXPECT_TRUE(presenter.IsSceneLoaded(QeE_GAMESCENE_TYPE::LobbyScene));
    EXPECT_FALSE(presenter.IsSceneLoaded(QeE_GAMESCENE_TYPE::StartScene));
    UI().ChangeScene(QeE_UI_SCENE::L_Quest);
    EXPECT_EQ(presenter.CurrentScreen(), ToInt(QeE_UI_SCENE::L_Quest));
}

TEST_F(ApiErrorPresenterTest, StoppingTheBackgroundMusicFadesTheMusicOut)
{
    SoundRig sound(world);
    sound.Engine().AddEvent("event:/AMB/Lobby");
    sound.Manager().PlayBgm("Lobby_Bgm");
    ASSERT_EQ(sound.Engine().Playing().size(), 1u);
    // Kept by id because the sound is looked up again after the stop; the size check above makes
    // index 0 the music.
    const auto music = sound.Engine().Playing()[0].id;
    presenter.StopBgm();
    EXPECT_EQ(sound.Engine().Find(music)->lastStop, engine::sound::StopMode::AllowFadeOut);
    EXPECT_FALSE(logs->Contains("not wired"));
}

TEST_F(ApiErrorPresenterTest, ClosingTheEndedSaleBoxRefreshesThePromotions)
{
    vhtest::TestServer server;
    Morwick::Http::HttpRequestFactory::ResetForTests();
    ApiConstants::ResetForTests();
    vhtest::UseApiOn(server);
    server.Control("POST", "game/shop",
                   {{"prefix", "/api"}, {"promotions", {{{"pt", 1}, {"pmd", 77}, {"pid", "P1"}, {"dpc", 20}}}}});
    // Promotions must start out empty, since their presence is what later shows that the refresh
    // happened.
    QeProductManager::ResetInstanceForTests();
    auto installed = std::make_shared<ApiErrorPresenter>();
    IApiErrorPresenter::Install(installed);

    ASSERT_TRUE(ApiErrorHandler::OnServerError(9151, ErrorAction::NONE, ""));
    ASSERT_TRUE(box->IsShown());
    EXPECT_FALSE(QeProductManager::Instance().GetAllPromotion());
    Tap("BTN_OK");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The reply arrives in real time while the world moves only when stepped, so the loop
    // alternates a short sleep with a zero-length step. It gives up after ten seconds, and the
    // assertion below then fails.
    while (!QeProductManager::Instance().GetAllPromotion() && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.Step(0.0);
    }
    ASSERT_TRUE(QeProductManager::Instance().GetAllPromotion());
    EXPECT_EQ(QeProductManager::Instance().GetAllPromotion()->at(0).promotionId, 77);
    EXPECT_FALSE(logs->Contains("not wired"));

    IApiErrorPresenter::Install(nullptr);
    QeProductManager::ResetInstanceForTests();
    Morwick::Http::HttpRequestFactory::ResetForTests();
    ApiConstants::ResetForTests();
    engine::HttpTransport::ClosePooledConnections();
}

TEST_F(ApiErrorPresenterTest, ShopShortagesBringTheLobbyBackgroundBackBeforeTheShop)
{
    RegisterLobbyShellComponents();
    AddTemplate("UIL_LobbyGlobalUI.prefab",
                {{"components", {{{"type", "QeUIL_LobbyGlobalUI"}}}},
                 {"children", {{{"name", "LobbyBackground"}}, {{"name", "NaviBar"}}, {{"name", "MatchingUI"}}}}});
    // Registers again because the overlay's template was added after SetUp's own call.
    Register();
    auto installed = std::make_shared<ApiErrorPresenter>();
    IApiErrorPresenter::Install(installed);
    auto* overlay = UI().p_lobbyGlobalUI<QeUIL_LobbyGlobalUI>();
    ASSERT_NE(overlay, nullptr);
    engine::SceneObject* background = overlay->p_lobbyBackground();
    ASSERT_NE(background, nullptr);
    // What the background was when the change to the shop began.
    std::optional<bool> atShop;
    // The hook also runs for the change to the quest screen that starts each round, so it records
    // the background for the shop alone. Returning false lets the change go ahead.
    UI().Hooks().checkChangeScene = [&](QeE_UI_SCENE target)
    {
        if (target == QeE_UI_SCENE::L_Shop)
            atShop = background->ActiveSelf();
        return false;
    };
    struct Case
    {
        int code;
        bool backgroundShown;
    };
    // 9133 goes to the shop's in-app page directly, on whatever it stands.
    for (const Case& c : {Case{9132, true}, Case{9133, false}, Case{9135, true}, Case{9140, true}})
    {
        // The quest part hides the background, which gives each code the same start: 9132 must
        // then record true at the shop, while 9133 records false.
        UI().ChangeScene(QeE_UI_SCENE::L_Quest, QeE_UI_PART::L_Quest_Daily);
        ASSERT_FALSE(background->ActiveSelf()) << c.code;
        // Clears the last round's value, so a code that does not open the shop is caught.
        atShop.reset();
        ASSERT_TRUE(ApiErrorHandler::OnServerError(c.code, ErrorAction::NONE, "")) << c.code;
        ASSERT_TRUE(box->IsShown()) << c.code;
        Tap("BTN_OK");
        ASSERT_TRUE(atShop.has_value()) << c.code << " opens the shop";
        EXPECT_EQ(*atShop, c.backgroundShown) << c.code;
        EXPECT_EQ(presenter.CurrentScreen(), ToInt(QeE_UI_SCENE::L_Shop)) << c.code;
    }
    EXPECT_FALSE(logs->Contains("not wired"));
    // The hook captures locals by reference and must not outlive them.
    UI().Hooks().checkChangeScene = nullptr;
    IApiErrorPresenter::Install(nullptr);
}

} // namespace
