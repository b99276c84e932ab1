// The second guided match (tutorial 202) against the test server: the first step's end at the
// match's second restriction, its cursor on the navigator's choice, the three AI players named
// once, and the last one named again after a rejoin.
#include "ClassTutorialFixture.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/items/Ingame_TreeNavigator.h"

namespace
{

using class_tutorial_test::ClassTutorialFixture;

// Each test joins at a chosen saved step, then moves the clock by fixed amounts, so the durations
// below are tied to the lengths of the texts.
class SecondClass : public ClassTutorialFixture
{
protected:
    // 9001 to 9003 are the AI players of classes 13, 10 and 14, 9004 the last one, of class 1.
    void Join(int32_t savedStep)
    {
        // A fatal assertion leaves only the function it stands in, so the macro is what stops Join
        // here when the match could not be joined.
        ASSERT_NO_FATAL_FAILURE(JoinGuidedMatch(QeE_TUTORIAL_CODE::AT_Second, savedStep,
                                                {"AI_MAREN", "AI_JESPER", "AI_NIKO", "AI_ARDEN"}));
        navigator = Ingame_TreeNavigator::Instance();
        ASSERT_NE(navigator, nullptr);
        // A chosen target hides the cursor, so one left on the navigator would break the cursor
        // checks.
        navigator->ClearTarget();
    }
    void ToTheStep() { Advance(1.1); }
    // From the step's start through its two texts.
    void PastTheTexts() { Advance(4.2); }

    // Null until Join has run, and not owned here.
    Ingame_TreeNavigator* navigator = nullptr;
};

TEST_F(SecondClass, TheSecondRestrictionAlreadyReachedEndsStepOneInItsFirstFrame)
{
    ASSERT_NO_FATAL_FAILURE(Join(0));
    // Set before the first step begins, so its end condition already holds when that step first
    // checks it.
    SetRestrictionStep(2);
    ASSERT_TRUE(AdvanceUntil(
        [&] { return overlay->p_goStep() != nullptr && overlay->p_goStep()->Name() == "Step2"; }, 1.5));
    EXPECT_FALSE(overlay->p_systemMsg()->activeInHierarchy()) << "the exit hid the strip in that frame";
    EXPECT_FALSE(CursorShown());
    ASSERT_TRUE(PlayUntil([] { return SavedSteps() == std::vector<int>{2}; })) << AllLogs();
    EXPECT_EQ(ReceivedOf("saveTutorialStep")[0].at("param").at("tutorialNum"), 202);
    // The two waits bracket the half second: 0.4 s falls short of it, 0.6 s in total is past it.
    Advance(0.4);
    EXPECT_FALSE(StripShows("dialogue3_system_003"));
    Advance(0.2);
    EXPECT_TRUE(StripShows("dialogue3_system_003")) << "step 2 half a second later";
    // Longer than the 4.2 s that step one's texts take, so a cursor still pending from that step
    // would have appeared.
    Advance(5.0);
    EXPECT_FALSE(CursorShown()) << "never placed";
}

TEST_F(SecondClass, OpeningTheTargetListHidesTheCursorForGood)
{
    ASSERT_NO_FATAL_FAILURE(Join(0));
    ToTheStep();
    ASSERT_TRUE(StripShows("dialogue3_system_001"));
    Advance(1.9);
    EXPECT_FALSE(CursorShown());
    PastTheTexts();
    ASSERT_TRUE(CursorShown()) << AllLogs();
    EXPECT_FALSE(CursorParent().empty());
    // Opening the list is enough to retire the cursor; no target is picked in this test.
    navigator->OnOpenSelectPanel();
    ASSERT_TRUE(navigator->IsOpendTargetSelectPanel());
    // The cursor follows the navigator's state on the next frame, not within the call.
    Step(kFrame);
    EXPECT_FALSE(CursorShown());
    navigator->CloseTargetSelectPanel();
    Advance(1.0);
    EXPECT_FALSE(CursorShown()) << "closed without a choice, the cursor stays away";
    // The step's end depends on the restriction, not on the cursor, so it is still saved with the
    // cursor gone.
    SetRestrictionStep(2);
    ASSERT_TRUE(PlayUntil([] { return SavedSteps() == std::vector<int>{2}; })) << AllLogs();
}

TEST_F(SecondClass, OpenPanelsAndAChosenTargetHideTheCursor)
{
    ASSERT_NO_FATAL_FAILURE(Join(0));
    ToTheStep();
    Advance(1.0);
    PressSkip();
    EXPECT_TRUE(StripShows("dialogue3_system_002"));
    Step(kFrame);
    ASSERT_TRUE(CursorShown()) << "the skip places the cursor at once";
    Ingame_MiniMap* map = Ingame_MiniMap::Instance();
    ASSERT_NE(map, nullptr);
    map->open();
    // The map does not count as open right after the call, so the test waits for the state before
    // it looks at the cursor.
    ASSERT_TRUE(AdvanceUntil([&] { return map->IsOpened(); }, 1.0));
    Step(kFrame);
    EXPECT_FALSE(CursorShown());
    map->close();
    ASSERT_TRUE(AdvanceUntil([&] { return !map->IsOpened(); }, 1.0));
    Step(kFrame);
    EXPECT_TRUE(CursorShown()) << "back once the panel closed";
    // Picked directly, without opening the list, which would hide the cursor for good; this way
    // clearing the target brings it back.
    navigator->OnClickTarget(22020);
    ASSERT_TRUE(navigator->IsExistTarget()) << AllLogs();
    Step(kFrame);
    EXPECT_FALSE(CursorShown());
    navigator->ClearTarget();
    Step(kFrame);
    EXPECT_TRUE(CursorShown());
}

// The parameter is true for the run that presses skip and false for the one that reads the texts
// through.
class SecondClassNaming : public SecondClass, public ::testing::WithParamInterface<bool>
{
};

TEST_P(SecondClassNaming, TheThreeAIPlayersAreNamedOnceAtTheTextsEndOrOnTheSkip)
{
    const bool skip = GetParam();
    ASSERT_NO_FATAL_FAILURE(Join(2));
    ToTheStep();
    ASSERT_TRUE(StripShows("dialogue3_system_003"));
    Advance(skip ? 2.0 : 18.1);
    if (skip)
    {
        PressSkip();
        EXPECT_TRUE(StripShows("dialogue3_system_011"));
    }
    ASSERT_TRUE(PlayUntil([] { return NamedAIPlayers().size() == 3u; })) << AllLogs();
    EXPECT_EQ(NamedAIPlayers(), (std::vector<int64_t>{9001, 9002, 9003})) << "classes 13, 10, 14";
    // Both runs end up past the texts' full length: 2.0 + 18.0 = 20.0 s skipped, 18.1 + 2.0 = 20.1
    // s read. A second naming at the texts' normal end would therefore have happened by now in the
    // skipped run.
    Advance(skip ? 18.0 : 2.0);
    // A later request on the same socket: the three went before it and no fourth did.
    Kill("AI_MAREN");
    Kill("AI_JESPER");
    Advance(1.0);
    EXPECT_TRUE(SavedSteps().empty()) << "one of the three still lives";
    Kill("AI_NIKO");
    ASSERT_TRUE(PlayUntil([] { return SavedSteps() == std::vector<int>{3}; })) << AllLogs();
    // Step 3 names the last one.
    ASSERT_TRUE(PlayUntil([] { return NamedAIPlayers().size() == 4u; })) << AllLogs();
    EXPECT_EQ(NamedAIPlayers().back(), 9004);
}

// The generator's names become part of the test names, so they must be unique and hold no spaces
// or dashes.
INSTANTIATE_TEST_SUITE_P(Skip, SecondClassNaming, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Skipped" : "ReadToTheEnd"; });

TEST_F(SecondClass, ARejoinAtStepThreeNamesTheLastAIPlayerAgain)
{
    ASSERT_NO_FATAL_FAILURE(Join(3));
    ToTheStep();
    ASSERT_TRUE(StripShows("dialogue3_system_011"));
    // Compares the whole list, so naming any of the first three again on the rejoin would fail as
    // well.
    ASSERT_TRUE(PlayUntil([] { return NamedAIPlayers() == std::vector<int64_t>{9004}; })) << AllLogs();
    // Its answer starts the map marks: the map's opening asks where the AI players are.
    Ingame_MiniMap* map = Ingame_MiniMap::Instance();
    map->open();
    ASSERT_TRUE(PlayUntil([] { return Received("everythingLocation"); })) << AllLogs();
    Kill("AI_ARDEN");
    Advance(2.0);
    EXPECT_TRUE(SavedSteps().empty()) << "the last step saves nothing";
}

} // namespace
