// The match screen: the match scene's script changes to B_Battle, whose screen makes the HUD's
// objects, each reachable through its panel's instance while the scene is loaded.
#include "../session/MatchStartFixture.h"

#include "engine/runtime/ComponentFactory.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"
#include "match/hud/BattleScreenPanels.h"
#include "match/hud/ChattingManager.h"
#include "match/hud/IngamePanelManager.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/QeUIB_Battle.h"
#include "match/presentation/ActionLogUI.h"
#include "match/presentation/ActionNoticeLogUI.h"
#include "match/presentation/IntroEffect.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/presentation/result/Ingame_Result_Players.h"
#include "ui/popup/PopUpControl.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <set>

namespace
{

class BattleScreen : public match_test::MatchStartFixture
{
protected:
    static engine::SceneObject* ScreenObject()
    {
        QeUIScene* screen = QeUIManager::Instance().GetSceneUI(QeE_UI_SCENE::B_Battle);
        return screen != nullptr ? screen->Owner() : nullptr;
    }
};

TEST_F(BattleScreen, TheMatchSceneShowsTheMatchScreenWithEveryListedObject)
{
    EnterLobby();
    EnterMatchScene();
    ASSERT_TRUE(IsLoaded(QeE_GAMESCENE_TYPE::Ingame));
    EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::B_Battle);
    auto* screen = dynamic_cast<QeUIB_Battle*>(QeUIManager::Instance().GetSceneUI(QeE_UI_SCENE::B_Battle));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->Owner()->ActiveInHierarchy());

    std::set<std::string> kinds;
    for (const BattlePanel& panel : BattleScreenPanels().Panels())
    {
        SCOPED_TRACE(panel.kind);
        EXPECT_TRUE(kinds.insert(panel.kind).second) << "listed once";
        EXPECT_TRUE(engine::ComponentFactory::Contains(panel.kind)) << "layouts may name the kind";
        engine::SceneObject* object = screen->Owner()->Find(panel.kind);
        ASSERT_NE(object, nullptr);
        // The kind's component, wherever its template put it among the object's own.
        const std::string type = engine::ComponentFactory::Create(panel.kind)->TypeName();
        bool carried = false;
        for (size_t i = 0; i < object->ComponentCount(); ++i)
            carried = carried || object->ComponentAt(i)->TypeName() == type;
        EXPECT_TRUE(carried) << type;
    }
    // The match's own dialogs have their popup: the HUD handed its instance on.
    ASSERT_NE(PopUpControl::inst(), nullptr);
    EXPECT_EQ(PopUpControl::inst()->Owner()->Parent(), screen->Owner());
    // What the handlers reach is there.
    EXPECT_NE(Ingame_Basic::Instance(), nullptr);
    EXPECT_NE(IntroEffect::Instance(), nullptr);
    EXPECT_NE(IngameUIManager::Instance(), nullptr);
    EXPECT_TRUE(IngamePanelManager::Instance().Contains(Ingame_Basic::Instance()));
    EXPECT_NE(ChattingManager::Instance(), nullptr);
    EXPECT_NE(Ingame_Result_Players::Instance(), nullptr);
    // The main HUD comes from the match bundle's template, with its action log and notice column.
    engine::SceneObject* hud = Ingame_Basic::Instance()->Owner();
    ASSERT_NE(hud->Find("ActionLog/ActionLog"), nullptr);
    EXPECT_NE(hud->Find("ActionLog/ActionLog")->GetComponent<ActionLogUI>(), nullptr);
    ASSERT_NE(hud->Find("ActionLog/ActionNoticeLog"), nullptr);
    EXPECT_NE(hud->Find("ActionLog/ActionNoticeLog")->GetComponent<ActionNoticeLogUI>(), nullptr);
    // The intro comes from its own template: its shade covers the view.
    engine::SceneObject* shade = IntroEffect::Instance()->Owner()->Find("Shade");
    ASSERT_NE(shade, nullptr);
    EXPECT_NE(shade->GetComponent<engine::ui::UIWidget>(), nullptr);
    EXPECT_FALSE(logs->Contains(engine::LogLevel::Error, "QeUIB_Battle"));
}

TEST_F(BattleScreen, LeavingTheMatchSceneTakesThePanelsWithIt)
{
    EnterLobby();
    EnterMatchScene();
    ASSERT_NE(Ingame_Basic::Instance(), nullptr);
    EnterLobby();
    EXPECT_EQ(Ingame_Basic::Instance(), nullptr);
    EXPECT_EQ(IntroEffect::Instance(), nullptr);
    EXPECT_EQ(QeUIManager::Instance().GetSceneUI(QeE_UI_SCENE::B_Battle), nullptr);
}

TEST_F(BattleScreen, AnObjectTheScreensTemplateCarriesIsTakenAsItIs)
{
    // A screen layout that already holds the main HUD with a layout of its own.
    bundle = std::make_shared<engine::MemoryAssetSource>("layouts");
    AddTemplate("UIB_BattleWithHud.prefab",
                {{"components", {{{"type", "QeUIB_Battle"}}}},
                 {"children",
                  {{{"name", "Ingame_Basic"},
                    {"components", {{{"type", "Ingame_Basic"}}}},
                    {"children", {{{"name", "Label_Time"}}}}}}}});
    Register();
    QeUIManager::Instance().RegisterSceneUI<QeUIB_Battle>(QeE_UI_SCENE::B_Battle, "UIB_BattleWithHud");
    EnterLobby();
    EnterMatchScene();
    engine::SceneObject* screen = ScreenObject();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(Ingame_Basic::Instance(), nullptr);
    EXPECT_EQ(Ingame_Basic::Instance()->Owner()->Parent(), screen);
    EXPECT_NE(Ingame_Basic::Instance()->Owner()->Find("Label_Time"), nullptr) << "the layout's own object";
    EXPECT_EQ(screen->FindDescendants("Ingame_Basic").size(), 1u);
    EXPECT_NE(IntroEffect::Instance(), nullptr) << "the other panels are made as usual";
}

// The backdrop lies over the whole HUD, so that while a popup is open a tap beside it closes it
// instead of pressing the control drawn there.
TEST_F(BattleScreen, TheShownBackdropTakesTheTapsMeantForTheHudBehindIt)
{
    EnterLobby();
    EnterMatchScene();
    ASSERT_NE(Ingame_Basic::Instance(), nullptr);
    ASSERT_NE(Ingame_MainCollider::Instance(), nullptr);
    engine::SceneObject* backdrop = Ingame_MainCollider::Instance()->Owner();
    Ingame_MainCollider::Instance()->SetActiveMainCollider(true);
    Step(0.1);
    for (const char* control : {"SearchCollider", "Btn_Chat"})
    {
        SCOPED_TRACE(control);
        const auto found = Ingame_Basic::Instance()->Owner()->FindDescendants(control);
        ASSERT_FALSE(found.empty());
        engine::SceneObject* hud = found.front();
        const auto at = engine::ui::UICamera::ScreenPointOf(*hud);
        ASSERT_TRUE(at.has_value());
        const auto hits = engine::ui::UICamera::RaycastAll(*at);
        const auto backdropAt = std::find(hits.begin(), hits.end(), backdrop);
        const auto controlAt = std::find(hits.begin(), hits.end(), hud);
        ASSERT_NE(backdropAt, hits.end());
        ASSERT_NE(controlAt, hits.end());
        EXPECT_LT(backdropAt - hits.begin(), controlAt - hits.begin());
    }
}

} // namespace
