// The first guided match (tutorial 201) against the test server: where each saved step resumes,
// the cursor rules of its steps, the skips, the items it waits for, and the calls and saves of the
// fight with the three AI players.
#include "ClassTutorialFixture.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"
#include "match/hud/Ingame_AliveList.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/items/Ingame_Corpse.h"
#include "match/items/Ingame_TreeNavigator.h"

namespace
{

using class_tutorial_test::ClassTutorialFixture;

// The tests join at a saved step, change the client's match state as a player would, and wait
// until the server has received the next saveTutorialStep. Finishing step n saves n + 1, so the
// list of saves shows how far the tutorial went. Times are counted from ToTheStep, which returns
// just after the resumed step has begun.
class FirstClass : public ClassTutorialFixture
{
protected:
    // 9001 is the class-8 AI player, 9002 and 9003 those of classes 31 and 20.
    void Join(int32_t savedStep, const nlohmann::json& answers = nlohmann::json::object())
    {
        ASSERT_NO_FATAL_FAILURE(JoinGuidedMatch(QeE_TUTORIAL_CODE::AT_First, savedStep,
                                                {"AI_HALVI", "AI_EDRIC", "AI_TAMSIN"}, answers));
        // The skill is added after the join because it belongs to the match's player. It starts
        // out ready; step 2 ends when it goes on cooldown.
        ASSERT_NE(GivePotential(), nullptr);
    }
    // The first frame, and the second the resumed step waits.
    void ToTheStep() { Advance(1.1); }
    void SetCombatAlpha(float alpha)
    {
        // The cursor rules read this widget's alpha: at 1 the fight's commands cover the cursor's
        // place, at 0 they do not.
        engine::SceneObject* combat = Ingame_Basic::Instance()->Owner()->Find("CombatCommand");
        ASSERT_NE(combat, nullptr);
        combat->GetComponent<engine::ui::UIWidget>()->SetAlpha(alpha);
    }
};

// One resumption: the step restored on joining, the first text expected on the strip, and the name
// of the object that runs the step. That name is one above the running step, so saved 5 gives
// Step6, while saved 0 starts step 1 under Step2.
struct Resumed
{
    int32_t saved;
    const char* firstText;
    const char* holder;
};

class FirstClassResumes : public FirstClass, public ::testing::WithParamInterface<Resumed>
{
};

TEST_P(FirstClassResumes, AtItsSavedStep)
{
    const Resumed& resumed = GetParam();
    ASSERT_NO_FATAL_FAILURE(Join(resumed.saved));
    ToTheStep();
    // The extra second leaves room for steps that pause before their first text.
    ASSERT_TRUE(AdvanceUntil([&] { return StripShows(resumed.firstText); }, 1.0)) << AllLogs();
    ASSERT_NE(overlay->p_goStep(), nullptr);
    EXPECT_EQ(overlay->p_goStep()->Name(), resumed.holder);
    if (resumed.saved == 7)
    {
        // The siren, sent on the same socket after any call would have been, shows there was none.
        Advance(4.6);
        ASSERT_TRUE(PlayUntil([] { return Received("useSiren"); })) << AllLogs();
        EXPECT_TRUE(NamedAIPlayers().empty()) << "only step 6 calls the first AI player";
    }
}

INSTANTIATE_TEST_SUITE_P(SavedSteps, FirstClassResumes,
                         ::testing::Values(Resumed{0, "dialogue2_system_001", "Step2"},
                                           Resumed{5, "dialogue2_system_017", "Step6"},
                                           Resumed{7, "dialogue2_system_021", "Step8"},
                                           Resumed{11, "dialogue2_system_001", "Step12"}),
                         [](const auto& info) { return "Saved" + std::to_string(info.param.saved); });

TEST_F(FirstClass, LeavingTheStartingAreaWithinTenSecondsNeverShowsTheCursor)
{
    ASSERT_NO_FATAL_FAILURE(Join(0));
    ToTheStep();
    ASSERT_TRUE(StripShows("dialogue2_system_001"));
    // Six seconds inside the area and six more after leaving it pass the ten-second mark, so a
    // cursor timer that outlived the step would show itself.
    Advance(6.0);
    Player().currentFieldType = 5;
    ASSERT_TRUE(PlayUntil([] { return SavedSteps() == std::vector<int>{2}; })) << AllLogs();
    Advance(6.0);
    EXPECT_FALSE(CursorShown());
    EXPECT_EQ(ReceivedOf("saveTutorialStep").back().at("param").at("tutorialNum"), 201);
}

TEST_F(FirstClass, StayingInTheStartingAreaPointsAtTheMoveButtonWhileTheMapIsClosed)
{
    ASSERT_NO_FATAL_FAILURE(Join(0));
    ToTheStep();
    // ToTheStep ends about 0.05 seconds into the step, so the two checks fall at about 9.85 and
    // 10.15 seconds, on either side of the ten.
    Advance(9.8);
    EXPECT_FALSE(CursorShown());
    Advance(0.3);
    ASSERT_TRUE(CursorShown());
    EXPECT_EQ(CursorParent(), "Button_01");
    Ingame_MiniMap* map = Ingame_MiniMap::Instance();
    ASSERT_NE(map, nullptr);
    // The cursor lies over the button it points at; the player's tap reaches the button.
    engine::SceneObject* move = engine::FindActiveObject("TutorialUI_Cursor")->Parent();
    // The click goes through the UI camera instead of the button's handler, so a cursor that
    // caught the tap would fail the test.
    ASSERT_TRUE(engine::ui::UICamera::ClickObject(*move)) << "the cursor takes the tap";
    ASSERT_TRUE(AdvanceUntil([&] { return map->IsOpened(); }, 1.0));
    // AdvanceUntil returns as soon as the map is open, without another frame; the cursor needs
    // this one to react.
    Step(kFrame);
    EXPECT_FALSE(CursorShown()) << "hidden over the open map";
    map->close();
    ASSERT_TRUE(AdvanceUntil([&] { return !map->IsOpened(); }, 1.0));
    Step(kFrame);
    EXPECT_TRUE(CursorShown());
    EXPECT_TRUE(SavedSteps().empty());
}

TEST_F(FirstClass, AMatchBegunOutsideTheStartingAreaEndsStepOneAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(Join(0));
    // Set after Join, which places the player in the starting area, and before the step begins, so
    // step 1 finds its end condition already met.
    Player().currentFieldType = 5;
    ToTheStep();
    ASSERT_TRUE(PlayUntil([] { return SavedSteps() == std::vector<int>{2}; })) << AllLogs();
    EXPECT_FALSE(StripShows("dialogue2_system_001")) << "the step's exit hides the strip";
    Advance(0.6);
    EXPECT_EQ(overlay->p_goStep()->Name(), "Step3") << "step 2 half a second later";
}

// The parameter is whether the player presses the skip button; both ways must lead to the same
// ten-second wait for the cursor.
class FirstClassPotential : public FirstClass, public ::testing::WithParamInterface<bool>
{
};

TEST_P(FirstClassPotential, TheCursorComesTenSecondsAfterTheTextsOrAfterTheSkip)
{
    const bool skip = GetParam();
    ASSERT_NO_FATAL_FAILURE(Join(2));
    // With the commands hidden from the start, only the ten-second wait can keep the cursor away.
    SetCombatAlpha(0.0f);
    ToTheStep();
    Advance(0.55);
    ASSERT_TRUE(StripShows("dialogue2_system_002"));
    if (skip)
    {
        Advance(2.0);
        PressSkip();
        EXPECT_TRUE(StripShows("dialogue2_system_007")) << "the last text at once";
        EXPECT_FALSE(SkipShown());
    }
    else
    {
        // Texts 002 to 007 are six of two seconds each, and the first was already showing, so this
        // ends just after the last one.
        Advance(12.0);
        EXPECT_TRUE(StripShows("dialogue2_system_007"));
        EXPECT_FALSE(SkipShown()) << "gone after the sixth text";
    }
    // The ten seconds count from the press or from the end of the texts, not from the start of the
    // step. After a skip the checks fall at 9.7 and 10.2 seconds.
    Advance(9.7);
    EXPECT_FALSE(CursorShown());
    Advance(0.5);
    ASSERT_TRUE(CursorShown()) << AllLogs();
    // Over a fight's commands the cursor hides.
    SetCombatAlpha(1.0f);
    Step(kFrame);
    EXPECT_FALSE(CursorShown());
    SetCombatAlpha(0.0f);
    Step(kFrame);
    EXPECT_TRUE(CursorShown());
    // The potential used: step 3 half a second on.
    Player().FindSkillContextByType(SkillActivateType::Potential)->skillStatus = QeE_SkillStatus::Cooldown;
    ASSERT_TRUE(PlayUntil([] { return SavedSteps() == std::vector<int>{3}; })) << AllLogs();
    EXPECT_FALSE(CursorShown());
}

INSTANTIATE_TEST_SUITE_P(Skip, FirstClassPotential, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Skipped" : "ReadToTheEnd"; });

TEST_F(FirstClass, BothItemsEquippedInEitherOrderEndStepThree)
{
    ASSERT_NO_FATAL_FAILURE(Join(3));
    ToTheStep();
    ASSERT_TRUE(StripShows("dialogue2_system_008"));
    Equip({22007});
    Advance(1.0);
    // Two items are worn, but 11019 is what 11001 is crafted into and does not stand in for it.
    // Equip replaces the whole set, so 22007 has to be named again each time.
    Equip({22007, 11019});
    Advance(1.0);
    EXPECT_TRUE(SavedSteps().empty()) << "one of the two is not enough";
    Equip({22007, 11001});
    ASSERT_TRUE(PlayUntil([] { return SavedSteps() == std::vector<int>{4}; })) << AllLogs();
}

TEST_F(FirstClass, TheNavigatorIsAimedOnceAtTheTextsEndOrOnTheSkip)
{
    ASSERT_NO_FATAL_FAILURE(Join(4));
    Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::Instance();
    ASSERT_NE(navigator, nullptr);
    ToTheStep();
    ASSERT_TRUE(StripShows("dialogue2_system_013"));
    Advance(2.0);
    EXPECT_FALSE(navigator->IsExistTarget());
    PressSkip();
    EXPECT_TRUE(StripShows("dialogue2_system_016"));
    EXPECT_TRUE(navigator->IsTarget(22020)) << AllLogs();
    // Clearing the target makes a second aim visible. Texts 013 to 016 last eight seconds and two
    // have passed, so the eight below run beyond their normal end.
    navigator->ClearTarget();
    Advance(8.0);
    EXPECT_FALSE(navigator->IsExistTarget()) << "the stopped texts do not aim it again";
    Equip({22020});
    ASSERT_TRUE(PlayUntil([] { return SavedSteps() == std::vector<int>{5}; })) << AllLogs();

    // Step 5 read to its end aims at the second craft.
    Advance(0.6);
    ASSERT_TRUE(StripShows("dialogue2_system_017"));
    // The texts start about half a second after the save and last eight, ending near 8.5 seconds.
    // The checks fall at about 8.3 and 8.7.
    Advance(7.7);
    EXPECT_FALSE(navigator->IsTarget(11019));
    Advance(0.4);
    EXPECT_TRUE(navigator->IsTarget(11019));
    Equip({22020, 11019});
    ASSERT_TRUE(PlayUntil([] { return SavedSteps() == std::vector<int>{5, 6}; })) << AllLogs();
}

TEST_F(FirstClass, TheFightWithTheThreeAIPlayersSavesEachStep)
{
    ASSERT_NO_FATAL_FAILURE(Join(6));
    ToTheStep();
    // Step 6 calls the class-8 AI player and goes on with the answer.
    ASSERT_TRUE(PlayUntil([] { return SavedSteps() == std::vector<int>{7}; })) << AllLogs();
    // The request names the AI player by user number; 9001 is the first name given to Join.
    EXPECT_EQ(NamedAIPlayers(), std::vector<int64_t>{9001});
    ASSERT_TRUE(AdvanceUntil([&] { return StripShows("dialogue2_system_021"); }, 0.5));

    // The siren every four and a half seconds, on past the AI player's death while it is listed.
    Advance(4.4);
    EXPECT_TRUE(NamedAIPlayers("useSiren").empty());
    ASSERT_TRUE(PlayUntil([] { return NamedAIPlayers("useSiren").size() == 1u; })) << AllLogs();
    Kill("AI_HALVI");
    Advance(4.6);
    // The second siren still names 9001 although that player is dead: step 7 waits for the corpse
    // to be opened, not for the kill.
    ASSERT_TRUE(PlayUntil([] { return NamedAIPlayers("useSiren").size() == 2u; })) << AllLogs();
    EXPECT_EQ(NamedAIPlayers("useSiren"), (std::vector<int64_t>{9001, 9001}));
    EXPECT_EQ(SavedSteps(), std::vector<int>{7}) << "the unopened corpse keeps step 7";

    // The corpse opened: step 8, whose texts wait for it to close.
    Ingame_Corpse* corpse = Ingame_Corpse::Instance();
    ASSERT_NE(corpse, nullptr);
    corpse->openPopup();
    ASSERT_TRUE(PlayUntil([] { return SavedSteps() == std::vector<int>{7, 8}; })) << AllLogs();
    Advance(3.0);
    EXPECT_FALSE(StripShows("dialogue2_system_024"));
    // Counted while the corpse is open and compared after five more seconds. That is longer than
    // the siren's interval of four and a half, so a loop still running would add at least one.
    const size_t sirens = NamedAIPlayers("useSiren").size();
    corpse->close();
    ASSERT_TRUE(AdvanceUntil([&] { return StripShows("dialogue2_system_024"); }, 1.0));
    Advance(5.0);
    EXPECT_EQ(NamedAIPlayers("useSiren").size(), sirens) << "the siren ended with step 7";

    // The skip points at the list of the living; opening it is step 9.
    PressSkip();
    EXPECT_TRUE(StripShows("dialogue2_system_029"));
    EXPECT_TRUE(CursorShown());
    EXPECT_EQ(CursorParent(), "Btn_Alive");
    Ingame_AliveList* alive = Ingame_AliveList::Instance();
    ASSERT_NE(alive, nullptr);
    alive->open();
    ASSERT_TRUE(PlayUntil([] { return SavedSteps() == std::vector<int>{7, 8, 9}; })) << AllLogs();
    // Step 9 calls the last two and ends when the list closes.
    ASSERT_TRUE(PlayUntil([] { return NamedAIPlayers().size() == 3u; })) << AllLogs();
    // The list holds every call since the join, so step 6's 9001 comes first and step 9 adds the
    // other two in order.
    EXPECT_EQ(NamedAIPlayers(), (std::vector<int64_t>{9001, 9002, 9003}));
    alive->close();
    ASSERT_TRUE(PlayUntil([] { return SavedSteps() == std::vector<int>{7, 8, 9, 10}; })) << AllLogs();
    ASSERT_TRUE(AdvanceUntil([&] { return StripShows("dialogue2_system_030"); }, 0.5));

    // Step 10 saves 11 once the last two are dead, and nothing follows.
    Kill("AI_EDRIC");
    Advance(1.0);
    // One of the two is still alive, so the saves stay at the four from 7 to 10.
    EXPECT_EQ(SavedSteps().size(), 4u);
    Kill("AI_TAMSIN");
    ASSERT_TRUE(PlayUntil([] { return SavedSteps() == std::vector<int>{7, 8, 9, 10, 11}; })) << AllLogs();
    Advance(3.0);
    // Three quiet seconds show that step 11 is the last save, and the strip is hidden rather than
    // left on its last text.
    EXPECT_EQ(SavedSteps().size(), 5u);
    EXPECT_FALSE(overlay->p_systemMsg()->activeInHierarchy());
}

TEST_F(FirstClass, ARefusedSaveOnlyLosesTheSavedStep)
{
    ASSERT_NO_FATAL_FAILURE(Join(0, {{"saveTutorialStep", {{"code", 500}, {"msg", "refused"}}}}));
    ToTheStep();
    Player().currentFieldType = 5;
    // SavedSteps lists what the server received, so the refused request appears here too; the
    // refusal shows only in the missing success log below.
    ASSERT_TRUE(PlayUntil([] { return SavedSteps() == std::vector<int>{2}; })) << AllLogs();
    ASSERT_TRUE(AdvanceUntil([&] { return StripShows("dialogue2_system_002"); }, 1.5))
        << "the tutorial goes on to step 2";
    EXPECT_FALSE(logs->Contains("[SaveTutorialStep] code : 201 / step : 2")) << "no success is reported";
}

TEST_F(FirstClass, ARefusedCallLeavesStepSixWhereItIs)
{
    ASSERT_NO_FATAL_FAILURE(Join(6, {{"ready2Find", {{"code", 500}, {"msg", "refused"}}}}));
    ToTheStep();
    // The call counts as received even though it is answered with an error. Step 6 goes on only
    // with a good answer, so no save follows and the request is not repeated.
    ASSERT_TRUE(PlayUntil([] { return NamedAIPlayers().size() == 1u; })) << AllLogs();
    Advance(3.0);
    EXPECT_TRUE(SavedSteps().empty());
    EXPECT_EQ(NamedAIPlayers().size(), 1u) << "never sent again";
}

} // namespace
