// The boxes the match client shows itself, on the screen framework's message box.
#include "MatchSocketFixture.h"
#include "engine/anim/AnimComponents.h"
#include "engine/ui/UILabel.h"
#include "ui/MessageBoxLayouts.h"
#include "ui/ScreenFrameworkFixture.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/widgets/QeUIButton.h"

#include <gtest/gtest.h>

namespace
{

using nlohmann::json;

// Puts the message box and a live match client side by side: the box comes from the screen
// framework's lobby, the client sits on an object made here. The server is static, so the suite's
// tests share one, and it must exist before the first SetUp runs.
class IngameClientBoxTest : public ScreenFrameworkFixture
{
protected:
    static void SetUpTestSuite() { server = std::make_unique<vhtest::TestServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        ScreenFrameworkFixture::SetUp();
        engine::RegisterAnimComponents();
        RegisterOverlayComponents();
        AddTemplate("UIG_MessageBox.prefab",
                    MessageBoxLayouts::BoxLayout("UIG_MessageBox", "QeUIG_MessageBox", false));
        Register();
        EnterLobby();
        box = UI().p_messageBox();
        ASSERT_NE(box, nullptr);
        engine::SceneObject* object = engine::SceneObject::Create("Ingame_Socket");
        session = object->AddComponent<matchtest::RecordingSession>();
        client = object->AddComponent<IngameClient>();
    }

    // The label must exist below the box and carry a UILabel, since neither lookup is checked
    // before it is used.
    std::string Text(const std::string& name) const
    {
        return box->Owner()->FindDescendant(name)->GetComponent<engine::ui::UILabel>()->Text();
    }

    static inline std::unique_ptr<vhtest::TestServer> server;
    QeUIG_MessageBox* box = nullptr;
    matchtest::RecordingSession* session = nullptr;
    IngameClient* client = nullptr;
};

TEST_F(IngameClientBoxTest, AConnectTimeOutSaysSoAndItsButtonLoadsTheStartScene)
{
    // A script with no steps accepts the connection but never answers the opening handshake, so
    // the connect can only end by timing out.
    const int script = server->Control("POST", "raw/script", {{"steps", json::array()}})["id"].get<int>();
    bool connected = false;
    client->Connect("ws://127.0.0.1:" + std::to_string(server->AnnouncedPort("RAWTCP")) + "/raw/" +
                        std::to_string(script),
                    [&] { connected = true; });
    // The two runs bracket the limit: at 9 s nothing is shown, at 11 s the box is up.
    RunFor(9.0);
    EXPECT_FALSE(box->IsShown());
    RunFor(2.0);
    ASSERT_TRUE(box->IsShown());
    EXPECT_EQ(Text("Label_Message"), "서버에 접속할 수 없습니다");
    EXPECT_EQ(Text("Label_TitleMessage"), "알림");
    EXPECT_FALSE(connected);
    EXPECT_EQ(session->Count("destroy:1.000000"), 1u);

    world.AdvanceClock(1.0);
    // The click is made directly on the button component; the frames after it give the scene load
    // time to take effect.
    box->Owner()->FindDescendant("BTN_OK")->GetComponent<QeUIButton>()->OnClick();
    RunFrames(3);
    EXPECT_TRUE(QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::StartScene));
}

} // namespace
