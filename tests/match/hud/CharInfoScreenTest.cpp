// The character panel on the real match screen: made from its template with its six slots, and
// opened by the HUD's own info control.
#include "../session/MatchStartFixture.h"

#include "match/hud/CharInfoEquipItem.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_CharInfo.h"
#include "ui/kit/TessTweenButton.h"

#include <gtest/gtest.h>

namespace
{

class CharInfoScreen : public match_test::MatchStartFixture
{
};

TEST_F(CharInfoScreen, TheMatchScreenMakesThePanelFromItsTemplateAndTheHudOpensIt)
{
    EnterLobby();
    EnterMatchScene();
    ASSERT_TRUE(IsLoaded(QeE_GAMESCENE_TYPE::Ingame));
    Ingame_CharInfo* panel = Ingame_CharInfo::Instance();
    ASSERT_NE(panel, nullptr);
    // Opened as the HUD opens it; its parts are bound when it first shows.
    ASSERT_NE(IngameUIManager::Instance(), nullptr);
    IngameUIManager::Instance()->OpenCharInfo();
    RunFor(0.3);
    EXPECT_TRUE(panel->IsOpened());
    for (ItemType type : {ItemType::WEAPON, ItemType::ARM_PROTECTOR, ItemType::TRINKET, ItemType::HEAD_PROTECTOR,
                          ItemType::CHEST_PROTECTOR, ItemType::LEG_PROTECTOR})
        EXPECT_NE(panel->p_slot(type), nullptr) << static_cast<int>(type);
    EXPECT_NE(panel->p_stat(), nullptr);
    EXPECT_NE(panel->p_research(), nullptr);
    EXPECT_TRUE(panel->IsClosable());

    // The HUD's info control is bound to the info command.
    ASSERT_NE(Ingame_Basic::Instance(), nullptr);
    engine::SceneObject* control = Ingame_Basic::Instance()->Owner()->Find("InfoCommand/Buttons/Btn_MyInfo");
    ASSERT_NE(control, nullptr);
    auto* button = control->GetComponent<TessTweenButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->onClick.size(), 1u);
}

} // namespace
