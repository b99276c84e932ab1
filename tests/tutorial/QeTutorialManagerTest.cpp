/*
 * Checks how the tutorial manager chooses, runs, ends and remembers tutorials. Each test sets up a
 * player, cleared stages or a scene, calls Initialize to build the list of registered rows, and
 * then lets Update pick the tutorial to start. Completion flags decide what Initialize registers,
 * while conditions and the state of the lobby decide what Update starts. Player and scene are
 * therefore set before the check that is to see them.
 */
#include "tutorial/QeTutorialManager.h"

#include "core/QeUserConfig.h"
#include "tutorial/QeTutorialUI.h"
#include "tutorial/TutorialConditions.h"
#include "tutorial/TutorialFixture.h"

#include <gtest/gtest.h>

namespace
{

using Keys = std::vector<int>;

// Step alone advances the engine without the manager's check, so a test that expects a tutorial to
// start must use Frame or call Update itself.
class QeTutorialManagerTest : public TutorialFixture
{
protected:
    // One frame with the manager's check, as the global object runs it after the screen manager.
    void Frame()
    {
        Step();
        Manager().Update();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
};

TEST_F(QeTutorialManagerTest, AFreshDeviceRegistersEveryRowAndACompletedOneOnlyWhenReplayable)
{
    Manager().Initialize();
    EXPECT_EQ(RegisteredKeys(), (Keys{2, 3, 4, 5, 6, 7, 8}));
    // The tour ended once on this device; the prologue too, but it is replayable.
    Manager().SaveDB(2, true);
    Manager().SaveDB(3, true);
    Manager().Initialize();
    EXPECT_EQ(RegisteredKeys(), (Keys{3, 4, 5, 6, 7, 8}));
    // The flag is read back from the user config, which shows that SaveDB writes there and that
    // dropping key 2 from the list does not erase it.
    EXPECT_TRUE(QeUserConfig::Instance().GetTutorialInfo(2));
    EXPECT_TRUE(Manager().p_isTutorialOn());
}

TEST_F(QeTutorialManagerTest, TheLowestQualifyingKeyStartsOnTheLobby)
{
    // This player meets the conditions of both key 2 and key 6, so the result depends on the order
    // of keys alone.
    SetPlayer(Varnholt::Model::League::RABBIT5);
    SetCleared({101});
    QePlayerInfo::Instance().p_isDefaultPerk = true;
    Manager().Initialize();
    OpenLobby();
    Frame();
    ASSERT_EQ(CurrentKey(), 2) << "the research tour comes before the first class guide";
    QeTutorialUI* overlay = Manager().p_curTutorial()->p_tutorialUI();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Owner()->Name(), "Tutorial");
    EXPECT_EQ(overlay->Owner()->Parent(), UI().p_goUIRoot());
    EXPECT_EQ(overlay->p_key(), 2);
    EXPECT_EQ(Manager().p_curTutorial()->p_state(), QeE_TUTORIAL_STATE::Running);
    // Below league 6 the guide is first.
    Manager().ActiveTutorial(false);
    SetPlayer(Varnholt::Model::League::MOUSE1);
    // Switching off drops the running tour without completing it, and switching on lets the next
    // check choose afresh. At MOUSE1 key 2 no longer qualifies, which leaves 6.
    Manager().ActiveTutorial(true);
    Frame();
    EXPECT_EQ(CurrentKey(), 6);
}

TEST_F(QeTutorialManagerTest, TheLobbyWaitsForItsOpeningAndNothingStartsUnderABoxOrPopup)
{
    SetPlayer(Varnholt::Model::League::MOUSE1);
    SetCleared({101});
    Manager().Initialize();
    OpenLobby();
    struct Case
    {
        const char* what;
        bool lobbyLoaded;
        bool loginEvents;
        bool box;
        bool popup;
    };
    // Each case sets exactly one obstacle and leaves the others out of the way, so a start that
    // wrongly gets through points to the one being tested.
    for (const Case& c :
         {Case{"lobby not open", false, true, false, false},
          Case{"sign-in popups pending", true, false, false, false},
          Case{"a message box", true, true, true, false}, Case{"a popup", true, true, false, true}})
    {
        SCOPED_TRACE(c.what);
        Manager().p_finishLobbyLoad = c.lobbyLoaded;
        Manager().p_finishLoginOpenEvent = c.loginEvents;
        if (QeUIGlobal* box = UI().MessageBoxBase())
            box->Owner()->SetActive(c.box);
        TestPopup* popup = c.popup ? Popups().p_notice<TestPopup>() : nullptr;
        if (c.popup)
        {
            ASSERT_NE(popup, nullptr);
            popup->SetData();
        }
        // Three checks are made, so that a start that was merely delayed by a frame would be
        // noticed too.
        Frames(3);
        EXPECT_EQ(CurrentKey(), 0);
        // The first frame after the block goes, the guide starts.
        Manager().p_finishLobbyLoad = true;
        // All obstacles are cleared in every case, whichever one was set, so the code after the
        // block can be shared.
        Manager().p_finishLoginOpenEvent = true;
        CloseBox();
        if (popup != nullptr)
        {
            popup->Close();
            // A popup takes time to close. The half second lets it finish before the single check
            // that has to start the guide.
            RunFor(0.5);
            Manager().Update();
        }
        else
        {
            Frame();
        }
        EXPECT_EQ(CurrentKey(), 6);
        // Makes ready for the next case: the guide is dropped, a frame lets its overlay be
        // destroyed, and tutorials are switched on again. Key 6 is not saved as completed by this,
        // so it can start in every case.
        Manager().ActiveTutorial(false);
        Frame();
        Manager().ActiveTutorial(true);
    }
}

TEST_F(QeTutorialManagerTest, ASkippedTourIsSavedAndTheNextTutorialStartsInTheSameCheck)
{
    SetPlayer(Varnholt::Model::League::RABBIT5);
    SetCleared({101});
    // Without the default perk, key 2 is skipped instead of started. It is still the first one
    // considered, so the check must save it, take it off the list and go on to key 6.
    QePlayerInfo::Instance().p_isDefaultPerk = false;
    Manager().Initialize();
    OpenLobby();
    // A single Update without a frame is what proves that the skip and the next start happen in
    // the same check.
    Manager().Update();
    EXPECT_EQ(CurrentKey(), 6);
    EXPECT_TRUE(Manager().IsCompleteTutorial(2));
    EXPECT_EQ(Manager().GetTutorial(2), nullptr) << "a skipped tour leaves the list unseen";
}

TEST_F(QeTutorialManagerTest, AnEndedGuidedMatchIsReadyAgainOnlyInTheLobby)
{
    Manager().Initialize();
    EnterMatch(QeE_TUTORIAL_CODE::AT_First);
    Frame();
    ASSERT_EQ(CurrentKey(), 4);
    EXPECT_FALSE(Manager().IsOnBackLock()) << "the guided matches leave the back key alone";
    // Without a key, EndTutorial ends the current tutorial, here 4. Being replayable, it waits for
    // reuse instead of leaving the list, although its flag is saved.
    Manager().EndTutorial();
    EXPECT_EQ(Manager().GetTutorial(4)->p_state(), QeE_TUTORIAL_STATE::WaitingForReuse);
    EXPECT_EQ(CurrentKey(), 4) << "a replayable tutorial stays current";
    EXPECT_TRUE(Manager().IsCompleteTutorial(4));
    Frames(3);
    EXPECT_EQ(Manager().GetTutorial(4)->p_state(), QeE_TUTORIAL_STATE::WaitingForReuse);

    OpenLobby();
    // Holding the lobby back as not loaded keeps a lobby tutorial from starting in the same frame.
    // The current key can then be seen to fall to 0, while key 4 still becomes Ready.
    Manager().p_finishLobbyLoad = false;
    Frame();
    EXPECT_EQ(CurrentKey(), 0);
    EXPECT_EQ(Manager().GetTutorial(4)->p_state(), QeE_TUTORIAL_STATE::Ready);
    EnterMatch(QeE_TUTORIAL_CODE::AT_First);
    Frame();
    EXPECT_EQ(CurrentKey(), 4);
}

TEST_F(QeTutorialManagerTest, TheBackKeyLockFollowsTheRow)
{
    struct Case
    {
        int key;
        bool locked;
        bool replayable;
    };
    // A row's list holds its marks for the lock and for replaying beside its real conditions. Key
    // 3 has both marks, so it makes two conditions fewer than the list has entries; key 4 has only
    // the replay mark and makes one fewer.
    for (const Case& c :
         {Case{2, true, false}, Case{3, true, true}, Case{4, false, true}, Case{5, false, true},
          Case{6, true, false}, Case{7, true, false}, Case{8, true, false}})
    {
        SCOPED_TRACE(c.key);
        const auto rows = QeTutorialManager::GetTutorialData();
        // The iterator points into rows, so that copy has to live as long as row is used.
        const auto row =
            std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r._key == c.key; });
        ASSERT_NE(row, rows.end());
        auto tutorial = std::make_shared<QeTutorial>(*row);
        EXPECT_EQ(tutorial->p_isLockOnBack(), c.locked);
        EXPECT_EQ(tutorial->p_isPlayAgainTutorial(), c.replayable);
        // The marks never become conditions.
        EXPECT_EQ(tutorial->ConditionCount(),
                  row->_conditionDataList.size() - (c.locked ? 1 : 0) - (c.replayable ? 1 : 0));
        // The lock is read from whichever tutorial is current, so making this one current is
        // enough; it does not have to run.
        Manager().SetCurrentForTests(tutorial);
        EXPECT_EQ(Manager().IsOnBackLock(), c.locked);
    }
    Manager().SetCurrentForTests(nullptr);
    EXPECT_FALSE(Manager().IsOnBackLock());
}

TEST_F(QeTutorialManagerTest, TheEndedPrologueKeepsItsLockUntilTheLobby)
{
    Manager().Initialize();
    EnterScene(QeE_GAMESCENE_TYPE::PrologueTutorial);
    QeGameManager::Instance().p_currnetGameScene(QeE_GAMESCENE_TYPE::PrologueTutorial);
    Frame();
    ASSERT_EQ(CurrentKey(), 3);
    EXPECT_EQ(Manager().p_TutorialCode(), QeE_TUTORIAL_CODE::Basic) << "the prologue's overlay sets its code";
    // The prologue is replayable, so ending it leaves it current, and the lock goes with the
    // current tutorial. Only the lobby's check lets go of it.
    Manager().EndTutorial();
    EXPECT_TRUE(Manager().IsOnBackLock());
    OpenLobby();
    Frame();
    EXPECT_FALSE(Manager().IsOnBackLock());
}

TEST_F(QeTutorialManagerTest, ResetDBClearsEveryFlagAndDestroysTheOverlays)
{
    Manager().Initialize();
    EnterMatch(QeE_TUTORIAL_CODE::AT_Second);
    Frame();
    ASSERT_EQ(CurrentKey(), 5);
    // The handle is taken before ResetDB, because the tutorial that leads to the overlay is
    // replaced when the list is rebuilt.
    const engine::Ref<engine::SceneObject> overlay(Manager().p_curTutorial()->p_tutorialUI()->Owner());
    for (int key = 2; key <= 8; ++key)
        Manager().SaveDB(key, true);
    // Without a key, every flag is cleared and the list is built again, so the rows that are not
    // replayable return as well.
    Manager().ResetDB();
    for (int key = 2; key <= 8; ++key)
        EXPECT_FALSE(Manager().IsCompleteTutorial(key)) << key;
    EXPECT_EQ(RegisteredKeys(), (Keys{2, 3, 4, 5, 6, 7, 8}));
    Frame();
    EXPECT_FALSE(overlay) << "destroyed at the frame's end";
    // One key: its flag only.
    Manager().SaveDB(6, true);
    Manager().SaveDB(7, true);
    Manager().ResetDB(6);
    EXPECT_FALSE(Manager().IsCompleteTutorial(6));
    EXPECT_TRUE(Manager().IsCompleteTutorial(7));
    // Key 7 is completed and not replayable, so it is missing here, while key 6 is listed with its
    // flag cleared.
    EXPECT_EQ(RegisteredKeys(), (Keys{2, 3, 4, 5, 6, 8}));
}

TEST_F(QeTutorialManagerTest, AnUnknownKeyEndsNothingAndRunsNoEndAction)
{
    Manager().Initialize();
    bool ran = false;
    // The end action is kept until an end succeeds: the unknown key 42 only logs, and the action
    // then runs for key 6, which was never started.
    Manager().p_endCallBack([&] { ran = true; });
    Manager().EndTutorial(42);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(logs->Contains("[QeTutorialManager.EndTutorial data is Null] key - 42"));
    EXPECT_FALSE(Manager().IsCompleteTutorial(42));
    Manager().EndTutorial(6);
    EXPECT_TRUE(ran) << "the next end runs it";
    EXPECT_FALSE(Manager().Run(nullptr));
    EXPECT_TRUE(logs->Contains("[QeTutorialManager.Run Tutorial is Null]"));
}

TEST_F(QeTutorialManagerTest, ConditionsHoldAsTheirRowsAsk)
{
    SetPlayer(Varnholt::Model::League::MOUSE1, false);
    SetCleared({201});
    // AT_Second has the value 202, which is why the code condition below holds for 202 and fails
    // for 201.
    Manager().p_TutorialCode(QeE_TUTORIAL_CODE::AT_Second);
    using T = E_TUTORIAL_CONDITION_TYPE;
    struct Case
    {
        TutorialConditionData data;
        bool holds;
    };
    // Level and grade are tested on both sides of the boundary: 10 holds and 11 fails, 5 holds and
    // 6 fails. A cleared stage of 0 counts as not cleared.
    const Case cases[] = {
        {TutorialConditionData{T::PlayerLevel, 10}, true},
        {TutorialConditionData{T::PlayerLevel, 11}, false},
        {TutorialConditionData{T::PlayerGrade, 5}, true},
        {TutorialConditionData{T::PlayerGrade, 6}, false},
        {TutorialConditionData{T::TrutorialCode, 202}, true},
        {TutorialConditionData{T::TrutorialCode, 201}, false},
        {TutorialConditionData{T::TutorialClear, 201}, true},
        {TutorialConditionData{T::TutorialClear, 101}, false},
        {TutorialConditionData{T::TutorialClear, 0}, false},
        {TutorialConditionData{T::AliveMainCharacter}, false},
        {TutorialConditionData{T::NewUser}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(engine::Enum<T>::Name(c.data.p_type)) + " " +
                     std::to_string(c.data.p_intParam));
        // Conditions are made straight from their data, without a tutorial or a running manager,
        // so each one is judged by itself.
        auto condition = QeTutorial::CreateCondition(c.data);
        ASSERT_NE(condition, nullptr);
        EXPECT_EQ(condition->Update(), c.holds);
    }
    EXPECT_EQ(QeTutorial::CreateCondition(TutorialConditionData{T::None}), nullptr);
    // Every condition is asked, even after one failed: a row holds only when all do.
    QeTutorial row(QeTutorialData(
        9, "", {TutorialConditionData{T::PlayerLevel, 20}, TutorialConditionData{T::NewUser}}));
    // The failing level condition comes first and the holding one last, so a row that kept only
    // its last result would wrongly hold.
    EXPECT_FALSE(row.Update());
    // With no conditions there is nothing that can fail, so an empty row holds at once.
    QeTutorial empty(QeTutorialData(10, "", {}));
    EXPECT_TRUE(empty.Update());
}

} // namespace
