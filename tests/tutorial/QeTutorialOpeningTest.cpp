// The prologue's opening from its shipped template: the film's language, the switch to the talk,
// the skip question answered both ways, the end reported once, the app events a new player sends,
// and the animations' receivers.
#include "tutorial/QeTutorialOpening.h"

#include "TutorialFixture.h"
#include "app/ClientComponents.h"
#include "core/MarketingServices.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/ObjectTemplate.h"
#include "model/TextRows.h"
#include "ui/screens/QeUIG_MessageBox.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Each test works on one opening instantiated from the template and not yet started. The test
// calls StartOpening itself and then reads the result from the two scene objects, the recorded
// events and the `ended` counter.
class QeTutorialOpeningTest : public TutorialFixture
{
protected:
    void SetUp() override
    {
        TutorialFixture::SetUp();
        MarketingServices::Reset();
        RegisterClientComponents();
        // The real message box, so that the skip question can be answered.
        std::ifstream file(std::string(VH_SOURCE_DIR) + "/assets/UI/Global/UIG_MessageBox.prefab");
        std::stringstream text;
        text << file.rdbuf();
        AddTemplate("UIG_MessageBox.prefab", nlohmann::json::parse(text.str()));
        LoadTextRows({{"HV_APS_3", "Skip the opening?"}});
        EnterMatch(QeE_TUTORIAL_CODE::Basic);
        auto layout = Resources().LoadPrefab("Tutorial_Opening", QeE_PRELOAD_TYPE::None);
        ASSERT_NE(layout, nullptr);
        opening = layout->Instantiate(nullptr)->GetComponent<QeTutorialOpening>();
        ASSERT_NE(opening, nullptr);
        // One frame runs before the test body, so the tests meet the opening after its first
        // update and not straight after Instantiate.
        Step();
    }
    void TearDown() override
    {
        // The language is static state. The language test leaves it on French, its last case, and
        // later tests would inherit that without this line.
        LocalizationDB::language = SupportLanguage::Korean;
        LocalizationDB::ResetForTests();
        MarketingServices::Reset();
        TutorialFixture::TearDown();
    }
    static std::vector<std::string> Events()
    {
        // Keeps the order of sending, so a comparison with a list of names also checks the
        // sequence and catches an event sent twice.
        std::vector<std::string> names;
        for (const auto& event : MarketingServices::RecordingAttribution()->events)
            names.push_back(event.name);
        return names;
    }
    static void ClearEvents() { MarketingServices::RecordingAttribution()->events.clear(); }
    engine::SceneObject* Film() const { return opening->p_scene_1(); }
    engine::SceneObject* Talk() const { return opening->p_scene_2(); }
    std::string FilmPlays() const
    {
        // Searches from the newest request backwards, since a second StartOpening adds its own
        // Play behind the earlier one. Requests of other kinds are passed over, and an empty
        // string means that nothing was played.
        const auto& requests = Film()->GetComponent<engine::Animator>()->Requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->kind == engine::AnimatorRequest::Kind::Play)
                return it->name;
        return {};
    }
    QeUIG_MessageBox* Box() { return UI().p_messageBox<QeUIG_MessageBox>(); }

    QeTutorialOpening* opening = nullptr;
    // Counts runs of the end action; the lambdas given to StartOpening raise it, so a value of 2
    // within one start would be a double report.
    int ended = 0;
};

TEST_F(QeTutorialOpeningTest, TheFilmPlaysInThePlayersLanguage)
{
    EXPECT_FALSE(opening->Owner()->ActiveSelf()) << "hidden until started";
    const struct
    {
        SupportLanguage language;
        const char* state;
    } cases[] = {{SupportLanguage::Korean, "korean"},
                 {SupportLanguage::Japanese, "japanese"},
                 {SupportLanguage::English, "english"},
                 {SupportLanguage::Thai, "english"},
                 {SupportLanguage::French, "english"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        LocalizationDB::language = c.language;
        // The same opening is started again for each language without being ended in between.
        // Every start therefore has to read the language afresh and play the matching state; Thai
        // and French have none here and fall back to "english".
        opening->StartOpening([this] { ++ended; });
        EXPECT_TRUE(opening->Owner()->ActiveSelf());
        EXPECT_TRUE(Film()->ActiveSelf());
        EXPECT_EQ(FilmPlays(), c.state);
    }
}

TEST_F(QeTutorialOpeningTest, OnlyTheSecondSceneSwitchesFromTheFilmToTheTalk)
{
    opening->StartOpening([this] { ++ended; });
    // The numbers on both sides of 2: neither may touch the film or the talk.
    for (int scene : {1, 3})
    {
        opening->NextScene(scene);
        EXPECT_TRUE(Film()->ActiveSelf()) << scene;
        EXPECT_FALSE(Talk()->ActiveSelf()) << scene;
    }
    // Drops what the start itself sent, so that the list below holds only the switch to the talk.
    ClearEvents();
    // The film's animation sends NextStep(2) to the receiver on the film.
    ASSERT_TRUE(Film()->SendNamedCall("NextStep", 2));
    EXPECT_FALSE(Film()->ActiveSelf());
    EXPECT_TRUE(Talk()->ActiveSelf());
    EXPECT_EQ(Events(), (std::vector<std::string>{"PrologueTalkStart"}));
    // The talk's animation ends the opening through its own receiver.
    ASSERT_TRUE(Talk()->SendNamedCall("EndOpening"));
    EXPECT_EQ(ended, 1);
}

TEST_F(QeTutorialOpeningTest, TheSkipQuestionCancelledChangesNothingAndConfirmedEndsTheOpeningOnce)
{
    opening->StartOpening([this] { ++ended; });
    // With the start's events gone, an empty list after Cancel shows that the refused question
    // sent nothing.
    ClearEvents();
    opening->OnClickSkipButton();
    ASSERT_NE(Box(), nullptr);
    ASSERT_TRUE(Box()->Owner()->ActiveInHierarchy());
    Box()->OnClick_Cancel();
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(Film()->ActiveSelf()) << "the film goes on";

    RunFor(1.0);
    opening->OnClickSkipButton();
    Box()->_OnClick_OK();
    // The list was last cleared before the first question, so this exact pair covers both answers:
    // nothing from Cancel, two events from OK.
    EXPECT_EQ(Events(), (std::vector<std::string>{"TutorialPrologue", "TutorialFingerPrint"}));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(opening->Owner()->ActiveSelf()) << "the opening hides nothing itself";

    // The talk ending by itself after a confirmed skip reports nothing again.
    opening->EndStoryScene();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(logs->Contains("[QeTutorialOpening] the opening has ended already"));

    // A new start reports its own end.
    opening->StartOpening([this] { ++ended; });
    // StartOpening lifts the mark that the end was reported. The count goes from 1 to 2, one end
    // for each start.
    opening->EndStoryScene();
    EXPECT_EQ(ended, 2);
}

TEST_F(QeTutorialOpeningTest, APlayerWithANicknameSendsOnlyTheEventsEveryoneSends)
{
    for (const bool named : {false, true})
    {
        SCOPED_TRACE(named ? "with a nickname" : "without");
        auto user = std::make_shared<Varnholt::Model::User>();
        user->nickname = named ? "Ansel" : "";
        // The player has to be in place before StartOpening, because the first event, OpStart,
        // already depends on the nickname.
        QePlayerInfo::Instance().Initialize({}, user);
        ClearEvents();
        // A null end action is accepted; EndStoryScene below still sends its event.
        opening->StartOpening(nullptr);
        opening->NextScene(2);
        opening->EndStoryScene();
        // Without a nickname the three calls send one event each, in this order. With one, the
        // start and the switch stay silent and only the end's TutorialFingerPrint is left.
        const std::vector<std::string> expected =
            named ? std::vector<std::string>{"TutorialFingerPrint"}
                  : std::vector<std::string>{"OpStart", "PrologueTalkStart", "TutorialFingerPrint"};
        EXPECT_EQ(Events(), expected);
    }
}

} // namespace
