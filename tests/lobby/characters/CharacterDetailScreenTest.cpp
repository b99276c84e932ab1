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
#include "lobby/LobbyOnServerFixture.h"
#include "lobby/characters/CharacterComponents.h"
#include "lobby/characters/QeUIL_CharacterDetail.h"
#include "lobby/characters/QeUIL_CharacterDetail_Skin.h"
#include "lobby/decoration/DecorationComponents.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "match/presentation/SkinRenderer.h"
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

class CharacterDetailScreenTest : public vhtest::LobbyOnServerFixture
{
protected:
    void SetUp() override
    {
        SetUpLobby();
        for (const char* name : {"UIL_CharacterDetail", "UIL_CharacterDetail_Item",
                                 "UIL_CharacterDetail_SkillTooltip_StatusEffectItem"})
            AddTemplate(std::string(name) + ".prefab", ReadTemplate(std::string("content/lobby/UI/") + name));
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

        ASSERT_TRUE(EnterLobbyAtServer({{"fromAccounts", true}, {"content", {"characters"}}}, kDevice))
            << logs->Text();
        UI().ChangeScene(QeE_UI_SCENE::L_Character_Detail);
        Step();
        detail = UI().p_characterDetailUI();
        ASSERT_NE(detail, nullptr) << logs->Text();
    }
    void TearDown() override
    {
        LobbyOnServerFixture::TearDown();
        GameDB::Clear();
    }

    size_t Sent(const std::string& part) const { return LobbyOnServerFixture::Sent("GET", part); }
    // The skin codes of the strip's cells.
    std::vector<int> StripSkins() const
    {
        std::vector<int> codes;
        for (const M::CharacterSkin& skin : detail->p_characterDetailSkin()->p_characterSkins())
            codes.push_back(skin.characterSkinType);
        return codes;
    }
    bool Logged(std::string_view text) const { return logs->Text().find(text) != std::string::npos; }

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
