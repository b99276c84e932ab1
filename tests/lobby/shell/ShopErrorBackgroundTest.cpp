// The central error handling's shortage boxes whose OK opens the shop: the lobby background is shown
// again before the shop opens, on the real presenter and the lobby's own overlay.

#include "app/ApiErrorPresenter.h"
#include "engine/anim/AnimComponents.h"
#include "lobby/characters/CharacterComponents.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/ApiErrorHandler.h"
#include "net/http/HttpRequestFactory.h"
#include "ui/ScreenFrameworkFixture.h"
#include "ui/screens/OverlayComponents.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace
{

// The real presenter, except that boxes are kept for the test to answer.
class BoxKeepingPresenter final : public IApiErrorPresenter
{
public:
    std::vector<ApiBox> boxes;
    std::vector<ApiShopRoute> shops;

    // The box is stored together with its handler, so nothing follows from an error until the test
    // calls that handler with an answer.
    void ShowBox(ApiBox box) override { boxes.push_back(std::move(box)); }
    void ShowLoading(double closeTime) override { _real.ShowLoading(closeTime); }
    void HideLoading() override { _real.HideLoading(); }
    bool IsSceneLoaded(QeE_GAMESCENE_TYPE scene) const override { return _real.IsSceneLoaded(scene); }
    int32_t CurrentScreen() const override { return _real.CurrentScreen(); }
    // Actions that leave the scene, quit or open outside pages do nothing here; loading, scene
    // queries, the pass offer and the shop go on to the real presenter.
    void ChangeToStartScene() override {}
    void RestartStartScreen() override {}
    void StartScreenRejoin() override {}
    void QuitApplication() override {}
    void QuitNow() override {}
    void OpenStorePage() override {}
    void OpenCommunityPage() override {}
    void OpenPartnerSupportForm() override {}
    void OpenShop(ApiShopRoute route) override
    {
        // The route is noted before it is passed on, so the test sees which one was chosen as well
        // as what the real presenter did with it.
        shops.push_back(route);
        _real.OpenShop(route);
    }
    void ClosePassOfferPopup() override { _real.ClosePassOfferPopup(); }
    void ShowAvatarRoomShortage(std::string, std::string, std::string, std::function<void()>,
                                std::function<void()>) override
    {
    }
    void StopBgm() override {}
    void DestroyMatchSocket() override {}
    void RejoinStartedMatch(const std::string&, const std::string&, bool) override {}
    void JoinMatchedRoom(const std::string&, int64_t, const std::string&, const std::string&,
                         const std::string&) override
    {
    }
    void RefreshPromotions() override {}

private:
    ApiErrorPresenter _real;
};

nlohmann::json ContentTemplate(const std::string& name)
{
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/lobby/UI/" + name + ".prefab");
    // A file that cannot be opened reads as empty input, on which parse throws, so a missing
    // template fails the setup instead of giving an empty screen.
    return nlohmann::json::parse(in);
}

class ShopErrorBackgroundTest : public ScreenFrameworkFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameworkFixture::SetUp();
        // The lobby screen's refreshes send requests: to a closed loopback port.
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        ApiHostSettings hosts;
        // Names ending in .invalid are reserved and never resolve, so this host cannot be reached.
        hosts.liveHost = "live.invalid";
        ApiConstants::Configure(hosts, [] { return std::string("KR"); });
        ApiConstants::SetServerUrl("http://127.0.0.1:1/api");
        engine::RegisterAnimComponents();
        RegisterOverlayComponents();
        RegisterCharacterComponents();
        RegisterLobbyShellComponents();
        QePlayerInfo::ResetInstanceForTests();
        AddTemplate("UIL_Lobby.prefab", ContentTemplate("UIL_Lobby"));
        AddTemplate("UIL_LobbyGlobalUI.prefab", ContentTemplate("UIL_LobbyGlobalUI"));
        Register();
        auto user = std::make_shared<Varnholt::Model::User>();
        // The user and the identity carry the same number, as both are handed to Initialize for
        // one player.
        user->userNum = 4243;
        UserApi::UserIdentity identity;
        identity.userNum = 4243;
        QePlayerInfo::Instance().Initialize(identity, user);
        InstallLobbyShell();
        IApiErrorPresenter::Install(presenter);

        EnterLobby();
        // The overlay has to be shown before p_lobbyGlobalUI can return it below, and the
        // background under test is taken from it.
        LobbyStartSeams::LobbyGlobalUI().Show(true);
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step();
        QeUIL_LobbyGlobalUI* overlay = UI().p_lobbyGlobalUI<QeUIL_LobbyGlobalUI>();
        ASSERT_NE(overlay, nullptr);
        background = overlay->p_lobbyBackground();
        ASSERT_NE(background, nullptr);
        // Whether the background showed when the shop's screen change began.
        UI().Hooks().checkChangeScene = [this](QeE_UI_SCENE target)
        {
            // Changes to other screens, such as the return to the lobby at the start of a case,
            // leave the value unset.
            if (target == QeE_UI_SCENE::L_Shop)
                backgroundAtShop = background->ActiveSelf();
            // With false the screen change goes ahead, as the test's last check on L_Shop needs.
            return false;
        };
    }
    void TearDown() override
    {
        // What SetUp installed globally is withdrawn before the framework fixture goes down. The
        // player info is reset after it, so it is still there while the screens are torn down.
        IApiErrorPresenter::Install(nullptr);
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        LobbyShellSeams::InstallSources(nullptr);
        LobbyStartSeams::Reset();
        AccountSeams::Reset();
        ScreenFrameworkFixture::TearDown();
        QePlayerInfo::ResetInstanceForTests();
    }

    std::shared_ptr<BoxKeepingPresenter> presenter = std::make_shared<BoxKeepingPresenter>();
    engine::SceneObject* background = nullptr;
    // Empty means the shop was not asked for; true or false is the background's state at that
    // moment. A plain bool could not tell "hidden" from "never opened".
    std::optional<bool> backgroundAtShop;
};

TEST_F(ShopErrorBackgroundTest, TheShortageBoxesShowTheLobbyBackgroundBeforeTheShop)
{
    struct Case
    {
        int32_t code;
        ApiShopRoute route;
        // The expected value. It has the name of the fixture's member, which holds the observed
        // one, so the two are told apart by c. in front.
        bool backgroundAtShop;
        ApiBoxAnswer buy; // the answer that goes to the shop
    };
    const Case cases[] = {
        {9132, ApiShopRoute::IapThroughLobby, true, ApiBoxAnswer::OK},          // gold
        {9135, ApiShopRoute::ItemThroughLobby, true, ApiBoxAnswer::OK},         // pass points
        {9140, ApiShopRoute::ItemWithBackground, true, ApiBoxAnswer::ERROR_OK}, // tournament tickets
        {9133, ApiShopRoute::IapDirect, false, ApiBoxAnswer::OK}, // the in-app page alone leaves it
    };
    for (const Case& c : cases)
    {
        const std::string name = std::to_string(c.code);
        // The previous case ended in the shop, so each case starts from the lobby again. The
        // background is hidden after this change, not before, so that nothing the change does to
        // it can alter the starting state.
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        background->SetActive(false); // as a screen that hides it leaves it
        presenter->boxes.clear();
        presenter->shops.clear();
        backgroundAtShop.reset();

        // True means the handler took the error on itself; at this point it has only put up a box.
        EXPECT_TRUE(ApiErrorHandler::OnServerError(c.code, ErrorAction::NONE, "short")) << name;
        ASSERT_EQ(presenter->boxes.size(), 1u) << name;
        // Calling an empty std::function throws, so a box without a handler has to stop the test
        // here. A failed ASSERT also ends the loop, and the later cases do not run.
        ASSERT_TRUE(presenter->boxes[0].handler) << name;
        EXPECT_FALSE(backgroundAtShop.has_value()) << name << ": nothing opens before the answer";
        // The shop lies behind a different answer for 9140, ERROR_OK, than for the other three
        // codes, which take OK.
        presenter->boxes[0].handler(c.buy);

        EXPECT_EQ(presenter->shops, std::vector<ApiShopRoute>{c.route}) << name;
        // Has to hold before the value is read, since dereferencing an empty optional is
        // undefined.
        ASSERT_TRUE(backgroundAtShop.has_value()) << name;
        // For 9133 the background is still hidden when the shop opens. This shows that the other
        // routes bring it back themselves and that the change of screen alone does not.
        EXPECT_EQ(*backgroundAtShop, c.backgroundAtShop) << name;
        EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Shop) << name;
    }
}

} // namespace
