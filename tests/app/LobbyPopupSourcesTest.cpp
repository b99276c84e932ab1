// The lobby shell's popup source as the app installs it: a popup kind opens through the popup
// manager when its template exists, as the class the template carries; otherwise the caller hears
// false and goes on.
#include "app/LobbyPopupSources.h"

#include "engine/runtime/SceneObject.h"
#include "lobby/settings/QeUIL_SettingPopup.h"
#include "lobby/settings/SettingsComponents.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "match/session/LobbyRoomFixture.h"
#include "ui/screens/QeUIPopupManager.h"

#include <gtest/gtest.h>

namespace
{

class LobbyPopupSourcesTest : public LobbyRoomFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        RegisterSettingsComponents();
        AddTemplate("UIL_SettingPopup.prefab",
                    {{"active", false}, {"components", {{{"type", "QeUIL_SettingPopup"}}}}});
        // A layout that names no popup class.
        AddTemplate("UIL_AdminPopup.prefab", {{"active", false}, {"components", nlohmann::json::array()}});
        EnterLobbyWithRoomScreens();
        InstallLobbyPopupSources();
    }
    void TearDown() override
    {
        LobbyShellSeams::InstallSources(nullptr);
        QeUIPopupManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        ResourceFixture::TearDown();
    }
};

TEST_F(LobbyPopupSourcesTest, AKindWithATemplateOpensAndTheOthersAnswerFalse)
{
    ILobbyShellSources& sources = LobbyShellSeams::Sources();
    EXPECT_TRUE(sources.OpenPopup(QeE_UIPopup_Type::Setting, {}));
    EXPECT_TRUE(QeUIPopupManager::Instance().GetActivePopup<QeUIL_SettingPopup>());

    EXPECT_FALSE(sources.OpenPopup(QeE_UIPopup_Type::Ban, {})) << "no template";
    EXPECT_TRUE(logs->Contains("no Ban popup in this game")) << logs->Text();

    EXPECT_FALSE(sources.OpenPopup(QeE_UIPopup_Type::Admin, {})) << "a template without a popup";
    EXPECT_TRUE(logs->Contains("the template UIL_AdminPopup carries no popup")) << logs->Text();
    Step(0.0);
    EXPECT_EQ(QeUIManager::Instance().p_goUIRoot()->FindDescendant("UIL_AdminPopup"), nullptr)
        << "its copy is not left behind";
    EXPECT_EQ(QeUIPopupManager::Instance().ActivePopups().size(), 1u);
}

} // namespace
