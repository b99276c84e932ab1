/*
 * Runs two moments of the research tour: the step where a perk must be tapped, and the closing
 * step that ends the tour. The tour takes the place of the fixture's overlay as the manager's
 * current tutorial. The tests then call a single step method directly and let taps and frames
 * carry on from there through the speech box. Perk tables and player info are global, so they are
 * reset around each test.
 */
#include "data/GameDB.h"
#include "data/tables/PerkDB.h"
#include "lobby/experiment/ExperimentComponents.h"
#include "lobby/experiment/QeUIL_Experiment_Perk_Edit_Select_Popup.h"
#include "model/state/QePlayerInfo.h"
#include "tutorial/OverlayFixture.h"
#include "tutorial/QeTutorialUI_Dialogue.h"
#include "tutorial/TutorialScripts.h"

#include <gtest/gtest.h>

namespace
{

// The research tour (row 2) made from its shipped template and current, over a perk-choice popup
// whose "Perk_Main" holds two items.
class ResearchSteps : public OverlayFixture
{
protected:
    void SetUp() override
    {
        OverlayFixture::SetUp();
        RegisterExperimentComponents();
        // Starts from an empty player, so that a preset chosen elsewhere cannot pass for the one
        // the tour kept.
        QePlayerInfo::ResetInstanceForTests();
        engine::SceneObject* object =
            Resources().LoadPrefab("TutorialUI_Research", QeE_PRELOAD_TYPE::None)->Instantiate(root->Root());
        research = object->GetComponent<QeTutorialUI_Research>();
        ASSERT_NE(research, nullptr);
        research->p_key(2);
        QeTutorial* row = Manager().GetTutorial(2);
        // Row and overlay have to be tied together before StartTutorial: the row needs its overlay
        // and the Running state, and the manager must hold it as current for the end of the tour
        // to be noticed.
        row->p_tutorialUI(research);
        row->p_state(QeE_TUTORIAL_STATE::Running);
        // GetTutorial gives a plain pointer, while the manager takes the entry from its own list,
        // so the list is searched for the entry holding the same row.
        for (const auto& registered : Manager().TutorialList())
            if (registered.get() == row)
                Manager().SetCurrentForTests(registered);
        // The fixture's overlay brings a catcher of its own, which would compete with the tour's
        // for taps.
        engine::Destroy(overlayObject);
        research->StartTutorial();
        Step();

        popup = engine::SceneObject::Create("UIL_Experiment_Perk_Edit_Select_Popup", root->Root());
        engine::SceneObject::Create("Body", popup);
        engine::SceneObject* main = engine::SceneObject::Create("Perk_Main", popup);
        for (int index = 0; index < 2; ++index)
        {
            engine::SceneObject* item = engine::SceneObject::Create("Item_" + std::to_string(index), main);
            // Puts the items at x = -100 and 100. At 150 wide, their inner edges lie at -25 and
            // 25, so they do not overlap and a tap hits one item only.
            item->SetLocalPosition({-100.0f + 200.0f * index, 0, 0});
            item->AddComponent<engine::ui::UISprite>()->SetDimensions(150, 150);
            item->AddComponent<engine::ui::UIBoxCollider>()->SetSize({150, 150});
            item->AddComponent<QeUIL_Experiment_Perk_Edit_Select_Item>();
        }
    }
    void TearDown() override
    {
        // The table made by the closing step's test is held in a global and would otherwise reach
        // the next test.
        GameDB::perk = nullptr;
        QePlayerInfo::ResetInstanceForTests();
        OverlayFixture::TearDown();
    }
    // A tap on a corner of the catcher that the speech box leaves free wherever a step puts it;
    // it lands in the next frame.
    void TapBackground() const
    {
        const engine::Vector2 corner = root->ScreenPoint({600, -320});
        // If a step ever moved the box over this corner, this would fail here and not as a
        // puzzling missing tap later.
        ASSERT_EQ(engine::ui::UICamera::RaycastAll(corner).front(),
                  research->p_touchBG()->Background()->Owner());
        engine::ui::UICamera::InjectClick(corner);
    }

    QeTutorialUI_Research* research = nullptr;
    engine::SceneObject* popup = nullptr;
};

TEST_F(ResearchSteps, ThePerkTakesTheTapOnlyOnceTheSecondLineShows)
{
    // Steps are compared relative to this number, because _Step_6_2 is called directly and not
    // reached by playing the tour up to it.
    const int step = research->p_step();
    research->_Step_6_2(popup);
    engine::SceneObject* copy = research->p_focusBtn();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Item_1") << "the second item of the main perks";
    QeTutorialUI_Dialogue* box = research->p_messageBox();
    EXPECT_EQ(box->p_shownKey(), "Tutorial_Research_Perk_scene4_1_2");
    EXPECT_FALSE(copy->GetComponent<engine::ui::UIBoxCollider>()->Enabled())
        << "untappable during the first line";
    // A disabled collider makes the click report false. The player cannot skip the explanation by
    // tapping the perk early.
    EXPECT_FALSE(engine::ui::UICamera::ClickObject(*copy));
    TapBackground();
    Step();
    EXPECT_EQ(box->p_shownKey(), "Tutorial_Research_Perk_scene4_1_3");
    // A message's show action runs as it begins to show, a frame after it was taken.
    Step();
    EXPECT_TRUE(copy->GetComponent<engine::ui::UIBoxCollider>()->Enabled());
    // From here only the perk may lead on; a tap on the box must not run past the line that asks
    // for it.
    box->OnTouchBox();
    EXPECT_EQ(box->p_shownKey(), "Tutorial_Research_Perk_scene4_1_3") << "the box ignores its own taps now";
    ASSERT_TRUE(engine::ui::UICamera::ClickObject(*copy));
    Step();
    EXPECT_EQ(research->p_step(), step + 1) << "on to the next step";
    // The step number changes with the tap, but the object of the new step is there a frame later.
    Step();
    EXPECT_EQ(research->p_goStep()->Name(), "Step" + std::to_string(step + 1));
}

TEST_F(ResearchSteps, TheClosingStepKeepsThePlayersPresetAndEndsTheTour)
{
    PerkDB::Model model;
    // Just the four ids that the two presets below name.
    for (int32_t id : {10000, 10101, 10102, 20000})
    {
        PerkData row;
        row.id = id;
        row.category = id;
        model.perkData.push_back(row);
    }
    GameDB::perk = std::make_shared<const PerkDB>(std::move(model));
    QePlayerInfo& player = QePlayerInfo::Instance();
    const PerkApi::PerkPreset chosen(1, 42, "CHOSEN", 10000, 10101, 10102);
    const PerkApi::PerkPreset other(2, 42, "OTHER", 20000, 10101, 10102);
    // Must come before _Step_21, which keeps the preset selected at that moment.
    ASSERT_TRUE(player.SetSelectPerkPreset(chosen));
    research->_Step_21();
    // What a refresh of the game-ready copy may do meanwhile.
    ASSERT_TRUE(player.SetSelectPerkPreset(other));
    // One frame on, the step has put the kept preset back over the one selected in between.
    Step();
    ASSERT_TRUE(player.p_selectPerkPreset().has_value());
    EXPECT_EQ(player.p_selectPerkPreset()->name, "CHOSEN");
    QeTutorialUI_Dialogue* box = research->p_messageBox();
    EXPECT_EQ(box->p_shownKey(), "Tutorial_Research_Perk_scene8_4_1");
    // The catcher's button takes a tap at most every half second.
    for (int line = 0; line < 3; ++line)
    {
        TapBackground();
        RunFor(0.6);
    }
    EXPECT_EQ(Manager().p_curTutorial(), nullptr) << "the last line ends the tour";
    EXPECT_TRUE(Manager().IsCompleteTutorial(2));
}

} // namespace
