// The tournament win panel as the result screen opens it after a won stage: its text and emblem
// for each ending, its sound event, the close after two and a half plays of its animation, and
// the popup it leaves behind.
#include "ResultScreenFixture.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/ui/UILabel.h"
#include "match/presentation/result/QeUIB_Tournament_Win_Panel.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using namespace result_test;

// Drives the panel through the real result screen instead of opening it directly: Finish plays a
// whole tournament result up to the moment the panel is open, and the tests then let time run and
// look at the panel, its animator and the popup. The ending is chosen by two inputs, the
// final-stage flag and the rank.
class TournamentWinPanelTest : public ResultScreenFixture
{
protected:
    // The result screen of a tournament stage with its win panel, the reward sequence played.
    QeUIB_Tournament_Win_Panel* Finish(bool finalStage, int32_t rank)
    {
        // Replaces the result screen and its two overlays, but not an earlier win panel; a test
        // that calls Finish again destroys that panel itself.
        MakeScreens(PlayMode::TOURNURMENT);
        panel = Make<QeUIB_Tournament_Win_Panel>("UIB_Tournament_Win_Panel");
        M::BattleResult result;
        result.rank = result.showRank = rank;
        result.tournamentFinalStage = finalStage;
        result.tournamentBonusTP = 120;
        screen->SetResult(result);
        // Clearing the log here leaves it with just the effects started from the opening of the
        // screen onwards.
        sound->ClearLog();
        screen->open();
        screen->Show();
        // The panel belongs to the step after the rewards, so it is open once this returns.
        PlayRewards();
        return panel;
    }
    std::string PanelText(const char* path) const
    {
        return panel->Owner()->Find(path)->GetComponent<engine::ui::UILabel>()->Text();
    }
    std::vector<std::string> EmblemTriggers() const
    {
        // Collects the trigger names in the order they were requested and leaves out other kinds
        // of animator request, so a comparison with a one-element list also proves that no second
        // trigger fired.
        std::vector<std::string> fired;
        for (const engine::AnimatorRequest& request :
             panel->Owner()->Find("tournament_win")->GetComponent<engine::Animator>()->Requests())
            if (request.kind == engine::AnimatorRequest::Kind::SetTrigger)
                fired.push_back(request.name);
        return fired;
    }

    QeUIB_Tournament_Win_Panel* panel = nullptr;
};

TEST_F(TournamentWinPanelTest, EachEndingShowsItsTextAndEmblemAndLeavesItsPopup)
{
    struct Case
    {
        const char* name;
        bool finalStage;
        int32_t rank;
        const char* textKey;
        const char* emblem;
        bool reward;
        std::string message;
    };
    // The "Win" emblem needs both the final stage and rank 1. Rank 3 in the final and rank 1 in a
    // preliminary both give "NextRound", but the final still pays a reward while the preliminary
    // shows a plain notice. The 3 in the second row is formatted into its message.
    const std::vector<Case> cases{{"the tournament winner", true, 1, "TOURNAMENT_RESULT_FX_WIN_01", "Win",
                                   true, LocalizationDB::Dynamic("TOURNAMENT_RESULT_POPUP_01")},
                                  {"third in the final", true, 3, "TOURNAMENT_RESULT_FX_WIN_03", "NextRound",
                                   true, LocalizationDB::StringFormat("TOURNAMENT_RESULT_POPUP_05", 3)},
                                  {"through the preliminary", false, 1, "TOURNAMENT_RESULT_FX_PASS_01",
                                   "NextRound", false,
                                   LocalizationDB::Dynamic("TOURNAMENT_RESULT_POPUP_02")}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Finish(c.finalStage, c.rank), nullptr);
        ASSERT_TRUE(panel->IsOpened()) << logs->Text();
        EXPECT_EQ(PanelText("Text/Label_Win"), LocalizationDB::Dynamic(c.textKey));
        EXPECT_EQ(PanelText("Text/Label_Shadow"), LocalizationDB::Dynamic(c.textKey));
        EXPECT_EQ(EmblemTriggers(), std::vector<std::string>{c.emblem});
        // A builder may already exist at this point, so an empty title also counts as nothing
        // shown.
        EXPECT_TRUE(Popup() == nullptr || Popup()->title.empty()) << "nothing before the panel closes";

        // The panel closes after 2.5 plays of a 2 second clip, which is 5 seconds; 5.5 leaves half
        // a second to spare.
        RunFor(5.5);
        EXPECT_FALSE(panel->IsOpened());
        ASSERT_NE(Popup(), nullptr);
        EXPECT_EQ(PopupText(), c.message);
        // The popup's dynamic type tells a reward from a notice. The 120 checked below is the
        // bonus that Finish put into the result.
        const auto* reward = dynamic_cast<const RewardPopup*>(Popup());
        EXPECT_EQ(reward != nullptr, c.reward);
        if (reward != nullptr)
        {
            EXPECT_EQ(reward->reward, 120);
            EXPECT_EQ(reward->rewardTitle, LocalizationDB::Dynamic("TOURNAMENT_25"));
        }
        else
        {
            EXPECT_EQ(Popup()->title, LocalizationDB::Dynamic("알림"));
        }
        // The next case needs a fresh panel and an empty popup; otherwise its check before the
        // panel closes would meet this case's message.
        engine::Destroy(panel->Owner());
        PopUpControl::ResetInstanceForTests();
        popup = engine::SceneObject::Create("PopUp")->AddComponent<PopUpControl>();
        PopUpControl::inst(popup);
    }
}

// Pins the closing time from both sides and covers second place in the final, which the table
// above leaves out.
TEST_F(TournamentWinPanelTest, ATwoSecondAnimationClosesThePanelAfterFiveSecondsAndPlaysItsSound)
{
    ASSERT_NE(Finish(true, 2), nullptr);
    // The timings below rest on this clip length: 2.0 times 2.5 gives the 5.0 seconds of
    // p_closeDelay. If the template's clip changes, the test stops here instead of failing on a
    // puzzling time.
    ASSERT_EQ(panel->Owner()->GetComponent<engine::Animator>()->ClipLength(0), 2.0f);
    EXPECT_FLOAT_EQ(panel->p_closeDelay(), 5.0f);
    EXPECT_EQ(PanelText("Text/Label_Win"), LocalizationDB::Dynamic("TOURNAMENT_RESULT_FX_WIN_02"));
    // The panel is still open at 4.8 seconds and closed at 5.3, so the close falls between the
    // two, around the expected 5.0.
    RunFor(4.8);
    EXPECT_TRUE(panel->IsOpened());
    const std::vector<QeE_SOUND_FX_TYPE> played = sound->StartedEffects();
    // Searches the whole list because other effects may have started since Finish cleared the log.
    EXPECT_NE(std::find(played.begin(), played.end(), QeE_SOUND_FX_TYPE::WIN), played.end())
        << "the animation's event reached sfx_play";
    RunFor(0.5);
    EXPECT_FALSE(panel->IsOpened());
}

} // namespace
