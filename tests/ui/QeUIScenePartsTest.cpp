/*
 * Checks that a screen builds its parts from the list in its layout, with each entry naming a part
 * key and a template. Templates are put into a second bundle, which is added to the resources
 * before the lobby is entered, and the screen is made by its first ChangeScene. The results are
 * read from the screen's part list, its child objects, the journal and the log, where faulty
 * entries are reported without stopping the others.
 */
#include "ScreenFrameworkFixture.h"
#include "engine/assets/MemoryAssetSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{

class LayoutParts : public ScreenFrameworkFixture
{
protected:
    // Templates of a second bundle, registered at once.
    void AddLate(const std::string& entry, nlohmann::json root)
    {
        // A template without a name takes the one from its entry, so UIL_Ranking_Week.prefab
        // becomes UIL_Ranking_Week. The lookups by Find and the expected messages depend on it.
        if (!root.contains("name"))
            root["name"] = QeResourceManager::BaseName(entry);
        late->AddAsset(entry, engine::ObjectTemplateFromJson(entry, root));
    }

    std::shared_ptr<engine::MemoryAssetSource> late = std::make_shared<engine::MemoryAssetSource>("bundleB");
};

TEST_F(LayoutParts, AScreenMakesAndRegistersThePartsItsLayoutNames)
{
    AddLate("UIL_Ranking_Season.prefab",
            {{"components", {{{"type", "TestPart"}}}}, {"children", {{{"name", "Label_Season"}}}}});
    AddLate("UIL_Ranking_Week.prefab", {{"components", {{{"type", "TestPart"}}}}});
    // Has no part component, so it can be found as a template but not registered as a part.
    AddLate("UIL_Ranking_Plain.prefab", {{"children", {{{"name", "Label"}}}}});
    AddLate("UIL_Community.prefab", nlohmann::json::parse(R"({
      "components": [ { "type": "TestScreen", "parts": [
          { "part": "L_Quest_Daily", "template": "UIL_Ranking_Season" },
          { "part": 48, "template": "UIL_Ranking_Week" },
          { "part": "L_Quest_Growth", "template": "UIL_Ranking_Gone" },
          { "part": "L_Quest_Ilvenne", "template": "UIL_Ranking_Plain" },
          { "part": "L_Quest_Yearly", "template": "UIL_Ranking_Week" },
          { "template": "UIL_Ranking_Week" } ] } ] })"));
    Resources().AddBundle(late);
    EnterLobby();

    // The L_Quest keys are used on the community screen: the layout decides which keys a screen
    // answers to.
    UI().ChangeScene(QeE_UI_SCENE::L_Community, QeE_UI_PART::L_Quest_Daily);
    auto* screen = UI().GetSceneUI<TestScreen>(QeE_UI_SCENE::L_Community);
    ASSERT_NE(screen, nullptr);
    EXPECT_THAT(Journal(), ElementsAre("UIL_Ranking_Season._ChangePart", "UIL_Community._ChangeScene 47"));
    // Two of the six entries count, the one keyed by name and the one keyed by the number 48. The
    // other four lack an existing template, a part component, a known key or any key at all.
    EXPECT_EQ(screen->UIPartList.size(), 2u);
    engine::SceneObject* season = screen->Owner()->Find("UIL_Ranking_Season");
    ASSERT_NE(season, nullptr);
    EXPECT_NE(season->Find("Label_Season"), nullptr);
    EXPECT_TRUE(season->ActiveSelf());
    EXPECT_FALSE(screen->Owner()->Find("UIL_Ranking_Week")->ActiveSelf());

    Journal().clear();
    UI().ChangeScene(QeE_UI_SCENE::L_Community, QeE_UI_PART::L_Quest_Weekly);
    // L_Quest_Weekly finds the part that the layout entered as 48, so names and numbers lead to
    // the same key.
    EXPECT_THAT(Journal(), ElementsAre("UIL_Ranking_Season._ClosePart", "UIL_Ranking_Week._ChangePart"));

    // Positions in the messages count from 0, so parts[2] is the third entry. A missing template
    // is an error, while an unknown or absent key is a warning.
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error,
                               "[TestScreen] 'UIL_Community.prefab' UIL_Community: property "
                               "'parts[2].template' names the template "
                               "'UIL_Ranking_Gone', which does not exist"));
    EXPECT_TRUE(logs->Contains("the part template UIL_Ranking_Plain.prefab carries no part component"));
    // A frame is run before the child is looked up, so that a removal due with the frame has
    // happened.
    Step();
    EXPECT_EQ(screen->Owner()->Find("UIL_Ranking_Plain"), nullptr);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "property 'parts[4].part' is not a known name: "
                                                          "'L_Quest_Yearly'"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "property 'parts[5].part' is needed"));
}

TEST_F(LayoutParts, APartKeyTakenTwiceKeepsTheFirstPart)
{
    AddLate("UIL_Ranking_Week.prefab", {{"components", {{{"type", "TestPart"}}}}});
    AddLate("UIL_Community.prefab", nlohmann::json::parse(R"({
      "components": [ { "type": "TestScreen", "parts": [
          { "part": "L_Quest_Weekly", "template": "UIL_Ranking_Week" },
          { "part": "L_Quest_Weekly", "template": "UIL_Ranking_Week" } ] } ] })"));
    Resources().AddBundle(late);
    EnterLobby();
    UI().ChangeScene(QeE_UI_SCENE::L_Community, QeE_UI_PART::L_Quest_Weekly);
    auto* screen = UI().GetSceneUI<TestScreen>(QeE_UI_SCENE::L_Community);
    ASSERT_NE(screen, nullptr);
    // Both entries name the same key and template, so the count alone shows that the second was
    // refused.
    EXPECT_EQ(screen->UIPartList.size(), 1u);
    EXPECT_EQ(screen->Owner()->ChildCount(), 1u) << "the second copy is not made";
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "has a part under L_Quest_Weekly already"));
}

} // namespace
