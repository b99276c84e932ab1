// The character detail screen on the test server's "characters" account: a selection overtaken
// by another while its replies travel shows the later character only. The lobby overlay is the
// shipped one; the player is signed in at the server, whose session goes with every request.
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/net/HttpTransport.h"
#include "lobby/characters/CharacterComponents.h"
#include "lobby/characters/QeUIL_CharacterDetail.h"
#include "lobby/characters/QeUIL_CharacterDetail_Skin.h"
#include "lobby/characters/SkinRenderer.h"
#include "lobby/decoration/DecorationComponents.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "model/records/User.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/ApiConstants.h"
#include "net/api/ApiRequestHandler.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/UserApi.h"
#include "net/http/HttpRequestFactory.h"
#include "startup/signin/AuthTokenAcquirer.h"
#include "support/ApiOnTestServer.h"
#include "support/BoxRecorder.h"
#include "support/Pump.h"
#include "support/TestServer.h"
#include "ui/ScreenFrameworkFixture.h"
#include "ui/kit/KitComponents.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/widgets/WidgetComponents.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

using json = nlohmann::json;
namespace M = Varnholt::Model;

constexpr const char* kDevice = "5d0e7a21-93c4-4b8f-a2d6-7e1f0c3b9a44";

json ReadTemplate(const std::string& path)
{
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/" + path + ".prefab");
    return json::parse(in);
}

class CharacterDetailScreenTest : public ScreenFrameworkFixture
{
protected:
    static void SetUpTestSuite() { server = std::make_unique<vhtest::TestServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        ScreenFrameworkFixture::SetUp();
        server->Reset();
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeProductManager::ResetInstanceForTests();
        IApiErrorPresenter::Install(presenter);
        vhtest::UseApiOn(*server);
        engine::RegisterAnimComponents();
        RegisterOverlayComponents();
        RegisterKitComponents();
        RegisterWidgetComponents();
        RegisterCharacterComponents();
        RegisterDecorationComponents();
        RegisterLobbyShellComponents();
        AddTemplate("UI_Root.prefab", ReadTemplate("assets/UI/UI_Root"));
        AddTemplate("UIG_MessageBox.prefab", ReadTemplate("assets/UI/Global/UIG_MessageBox"));
        for (const char* name :
             {"UI_Global", "UIL_Lobby", "UIL_LobbyGlobalUI", "UIL_CharacterDetail",
              "UIL_CharacterDetail_Item", "UIL_CharacterDetail_SkillTooltip_StatusEffectItem"})
            AddTemplate(std::string(name) + ".prefab", ReadTemplate(std::string("content/lobby/UI/") + name));
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets"));
        Register();
        // The account's two living-or-dead owned classes, each with its default skin.
        auto characters = std::make_shared<CharacterDB>();
        for (const auto& [cls, skin] : {std::pair{1, 101}, std::pair{9, 901}})
        {
            CharacterClassData row;
            row.characterNum = cls;
            row.defaultSkinCode = skin;
            characters->characterClasses.push_back(row);
        }
        GameDB::character = characters;
        GameDB::product = std::make_shared<ProductDB>();

        server->Control("POST", "game/signin", json::object());
        server->Control("POST", "game/lobby", {{"fromAccounts", true}, {"content", {"characters"}}});
        services.Device().SetDeviceUniqueId(kDevice);
        ASSERT_TRUE(SignInAtServer()) << logs->Text();

        InstallLobbyShell();
        EnterLobby();
        LobbyStartSeams::LobbyGlobalUI().Show(true);
        UI().ChangeScene(QeE_UI_SCENE::L_Character_Detail);
        Step();
        detail = UI().p_characterDetailUI();
        ASSERT_NE(detail, nullptr) << logs->Text();
    }
    void TearDown() override
    {
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        engine::HttpTransport::ClosePooledConnections();
        LobbyShellSeams::InstallSources(nullptr);
        LobbyStartSeams::Reset();
        AccountSeams::Reset();
        ScreenFrameworkFixture::TearDown();
        IApiErrorPresenter::Install(nullptr);
        QePlayerInfo::ResetInstanceForTests();
        QeProductManager::ResetInstanceForTests();
        GameDB::Clear();
    }

    bool SignInAtServer()
    {
        AuthToken_Guest token;
        auto request = UserApi::authenticate(AuthProvider::NONE, token, 0);
        if (!request || !PumpUntil([&] { return request->IsDone(); }))
            return false;
        auto result = ApiRequestHandler::Process<UserApi::LoginResult>(*request, [] {});
        if (!result || !result->userIdentity || !result->user)
            return false;
        QePlayerInfo::Instance().Initialize(*result->userIdentity, std::make_shared<M::User>(*result->user));
        return true;
    }
    bool PumpUntil(const std::function<bool()>& condition)
    {
        return vhtest::PumpUntil(condition, [this] { Step(0.0); });
    }
    size_t Sent(const std::string& part) const
    {
        size_t count = 0;
        const json log = server->Control("GET", "requests");
        for (const json& request : log["requests"])
            if (request["method"] == "GET" &&
                request["url"].get<std::string>().find(part) != std::string::npos)
                ++count;
        return count;
    }
    // The skin codes of the strip's cells.
    std::vector<int> StripSkins() const
    {
        std::vector<int> codes;
        for (const M::CharacterSkin& skin : detail->p_characterDetailSkin()->p_characterSkins())
            codes.push_back(skin.characterSkinType);
        return codes;
    }
    bool Logged(std::string_view text) const { return logs->Text().find(text) != std::string::npos; }

    static inline std::unique_ptr<vhtest::TestServer> server;
    std::shared_ptr<vhtest::LoadingBoxRecorder> presenter = std::make_shared<vhtest::LoadingBoxRecorder>();
    QeUIL_CharacterDetail* detail = nullptr;
};

TEST_F(CharacterDetailScreenTest, ASkinsReplyOvertakenByALaterSelectionIsDropped)
{
    // Class 1's skins are held back; class 9 is selected once they have been asked for.
    server->Control("POST", "game/lobby/delay", {{"route", "/characters/{cls}/skins"}, {"ms", 1500}});
    detail->SelectCharacter(1, false, false);
    ASSERT_TRUE(PumpUntil([&] { return Sent("/characters/1/skins") == 1; })) << logs->Text();
    detail->SelectCharacter(9, false, false);
    ASSERT_TRUE(PumpUntil([&] { return StripSkins() == std::vector<int>{901, 902}; })) << logs->Text();
    // Until class 1's late reply is in: dropped, or (the fault) shown over class 9.
    constexpr const char* kDropped = "dropped the skins of class 1: class 9 is selected";
    ASSERT_TRUE(PumpUntil(
        [&] {
            return Logged(kDropped) || StripSkins() != std::vector<int>{901, 902};
        }))
        << logs->Text();
    Step(0.0);

    ASSERT_NE(detail->p_selectedCharacterClassData(), nullptr);
    EXPECT_EQ(detail->p_selectedCharacterClassData()->characterNum, 9);
    // Class 9's strip and model stay; class 1's late skins would have filled the strip.
    EXPECT_EQ(StripSkins(), (std::vector<int>{901, 902}));
    EXPECT_EQ(detail->p_skinRenderer()->SkinCode(), 901);
    EXPECT_EQ(detail->p_characterDetailSkin()->p_selectedSkinType(), 901);
    EXPECT_EQ(Sent("/characters/9/skins"), 1u);
    EXPECT_TRUE(Logged(kDropped));
}

} // namespace
