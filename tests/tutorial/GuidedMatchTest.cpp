// The guided match's overlay in a match played against the test server: the AI players it asks the
// server about and names to it, the steps it saves, and its end with the match.
#include "core/MarketingServices.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/session/MatchRoadFixture.h"
#include "services/QeGameManager.h"
#include "tutorial/QeTutorialManager.h"
#include "tutorial/QeTutorialUI_Advanced.h"
#include "tutorial/QeTutorialUI_TouchBackBG.h"
#include "tutorial/TutorialComponents.h"
#include "ui/widgets/WidgetComponents.h"

#include <fstream>
#include <gtest/gtest.h>

namespace
{

namespace M = Varnholt::Model;

// Each test calls JoinGuidedMatch first. Until then overlay is null; afterwards it points at the
// overlay of the manager's current tutorial, which the scene owns, so it dangles once that object
// is destroyed.
class GuidedMatch : public match_test::MatchRoadFixture
{
protected:
    void SetUp() override
    {
        MatchRoadFixture::SetUp();
        RegisterWidgetComponents();
        RegisterTutorialComponents();
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/tutorial"));
    }

    // The solo room of items-road.json, its other player renamed "AI_HALVI", with the answers a
    // guided match asks for: where the AI players are (a dead "AI_ARDEN" among them), the naming of
    // one and the saved step.
    void JoinGuidedMatch()
    {
        // The scenario is edited as text before it is parsed, so the new name reaches every place
        // that holds the old one as a whole quoted string, wherever it sits in the JSON.
        std::ifstream in(std::string(VH_SOURCE_DIR) + "/tools/testserver/scenarios/items-road.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The quotes are part of the match, which makes it 6 characters long. Searching again from
        // the same position still ends, because the replacement does not contain the searched
        // text.
        for (size_t at = text.find("\"Bram\""); at != std::string::npos; at = text.find("\"Bram\"", at))
            text.replace(at, 6, "\"AI_HALVI\"");
        nlohmann::json methods = nlohmann::json::parse(text).at("methods");
        // The number 7 given here for AI_HALVI is the userNum the ready2Find test expects. Both
        // entries differ in "ded", so a map that ignored that field would mark two players instead
        // of one.
        methods["everythingLocation"] = {
            {"result",
             {{"meLocation", 5},
              {"enemyInformations",
               {{{"unn", "AI_HALVI"}, {"unb", 7}, {"ast", 902}, {"lef", 3}, {"ded", false}},
                {{"unn", "AI_ARDEN"}, {"unb", 8}, {"ast", 102}, {"lef", 4}, {"ded", true}}}}}}};
        methods["ready2Find"] = {{"result", nlohmann::json::object()}};
        methods["saveTutorialStep"] = {{"result", nlohmann::json::object()}};
        // The answers go to the server before the join, so that they are in place for whatever the
        // client asks once the match runs.
        server->Control("POST", "match/scenario", {{"methods", methods}});
        ASSERT_NO_FATAL_FAILURE(JoinSoloMatch("seat-guided"));
        QeTutorialManager& manager = QeTutorialManager::Instance();
        manager.Initialize();
        // The code and the scene are both set before Update, since that check decides which
        // tutorial starts. With AT_First in the Ingame scene it is the one with key 4, whose steps
        // are saved under number 201.
        manager.p_TutorialCode(QeE_TUTORIAL_CODE::AT_First);
        QeGameManager::Instance().p_currnetGameScene(QeE_GAMESCENE_TYPE::Ingame);
        manager.Update();
        ASSERT_NE(manager.p_curTutorial(), nullptr) << AllLogs();
        overlay = dynamic_cast<QeTutorialUI_Advanced*>(manager.p_curTutorial()->p_tutorialUI());
        ASSERT_NE(overlay, nullptr);
    }
    // Counts an event once, whether the searched text is its name or one of its parameter values,
    // or both. The recording may already hold events, so a caller compares the count before and
    // after rather than expecting a fixed total.
    static size_t CompletionEvents()
    {
        size_t count = 0;
        for (const auto& event : MarketingServices::RecordingAttribution()->events)
        {
            bool named = event.name == "CompleteAdvancedTutorial";
            for (const auto& [key, value] : event.params)
                named = named || value == "CompleteAdvancedTutorial";
            count += named ? 1 : 0;
        }
        return count;
    }

    QeTutorialUI_Advanced* overlay = nullptr;
};

TEST_F(GuidedMatch, ItsOverlayHidesTheSkipAndDimsFaintly)
{
    ASSERT_NO_FATAL_FAILURE(JoinGuidedMatch());
    EXPECT_EQ(overlay->Owner()->Name(), "Tutorial");
    ASSERT_NE(overlay->p_touchBG(), nullptr);
    EXPECT_FALSE(overlay->p_touchBG()->SkipButton()->ActiveSelf());
    EXPECT_FLOAT_EQ(overlay->p_touchBG()->Background()->Alpha(), 0.1f);
    ASSERT_NE(overlay->p_systemMsg(), nullptr);
    ASSERT_NE(overlay->p_showLastMsgBtn(), nullptr);
    // The message appears only after some frames have run, so it is waited for instead of being
    // read right after the join.
    ASSERT_TRUE(PlayUntil([&] { return overlay->p_systemMsg()->activeInHierarchy(); }))
        << "the first step's message";
    EXPECT_FALSE(QeTutorialManager::Instance().IsOnBackLock());
}

TEST_F(GuidedMatch, EveryOpeningOfTheMapAsksWhereTheLivingAIPlayersAre)
{
    ASSERT_NO_FATAL_FAILURE(JoinGuidedMatch());
    Ingame_MiniMap* map = Ingame_MiniMap::Instance();
    ASSERT_NE(map, nullptr);
    // The map is closed before the routine starts, which makes the first SetActive(true) in the
    // loop a real opening. The routine is started once and has to serve all three openings.
    map->Owner()->SetActive(false);
    overlay->StartRoutine(overlay->Co_FindAI({M::QeE_CharacterClass::Halvi, M::QeE_CharacterClass::Arden}));
    for (size_t opening = 1; opening <= 3; ++opening)
    {
        SCOPED_TRACE(opening);
        map->Owner()->SetActive(true);
        // The received requests add up over the loop: 1 after the first opening, 2 after the
        // second, 3 after the third.
        ASSERT_TRUE(PlayUntil([&] { return ReceivedOf("everythingLocation").size() == opening; }))
            << AllLogs();
        EXPECT_EQ(ReceivedOf("everythingLocation").back().at("param").at("varietyLocation"), 10);
        ASSERT_TRUE(PlayUntil([&] { return map->p_aiPositions().has_value(); }));
        const auto& marked = *map->p_aiPositions();
        ASSERT_EQ(marked.size(), 1u) << "the dead AI player is never marked";
        EXPECT_EQ(marked[0].userNickname, "AI_HALVI");
        // Five more frames with the map open would bring out a request repeated on each frame.
        RunFrames(5);
        EXPECT_EQ(ReceivedOf("everythingLocation").size(), opening) << "one request per opening";
        map->Owner()->SetActive(false);
        // The closed map is left for three frames, so that the routine has run while it was closed
        // before the next pass opens it.
        RunFrames(3);
    }
    // Two classes in one nickname mark it twice.
    overlay->FindAI({M::QeE_CharacterClass::Halvi, M::QeE_CharacterClass::Halvi});
    // The wait is for a size of 2, not just for a value: the single mark from the last opening may
    // still be there until the new answer arrives.
    ASSERT_TRUE(PlayUntil([&] { return map->p_aiPositions() && map->p_aiPositions()->size() == 2u; }))
        << AllLogs();
}

TEST_F(GuidedMatch, AnAIPlayerIsNamedToTheServerOnlyWhenItIsInTheMatch)
{
    ASSERT_NO_FATAL_FAILURE(JoinGuidedMatch());
    int answered = 0;
    // AI_ARDEN stands only in the location answer and not among the players of the room, so the
    // lookup fails. The log is read straight after the call, which means the failure is reported
    // without waiting for the server.
    overlay->Ready2Find(M::QeE_CharacterClass::Arden, [&] { ++answered; });
    EXPECT_TRUE(logs->Contains("Failed to find EnemyInfomation[ARDEN]."));
    overlay->Ready2Find(M::QeE_CharacterClass::Halvi, [&] { ++answered; });
    ASSERT_TRUE(PlayUntil([&] { return answered == 1; })) << AllLogs();
    const auto sent = ReceivedOf("ready2Find");
    ASSERT_EQ(sent.size(), 1u) << "nothing for the class without a player";
    EXPECT_EQ(sent[0].at("param").at("userNum"), 7);
}

TEST_F(GuidedMatch, ExitStepSavesTheStepOnTheServer)
{
    ASSERT_NO_FATAL_FAILURE(JoinGuidedMatch());
    // Each call moves one step on, so two of them bring the overlay to step 3, the number the
    // saved request must then carry.
    overlay->NextStep(nullptr, nullptr, 0.0f);
    overlay->NextStep(nullptr, nullptr, 0.0f);
    ASSERT_EQ(overlay->p_step(), 3);
    overlay->Exit_Step();
    ASSERT_TRUE(PlayUntil([] { return ReceivedOf("saveTutorialStep").size() == 1u; })) << AllLogs();
    const nlohmann::json param = ReceivedOf("saveTutorialStep")[0].at("param");
    EXPECT_EQ(param.at("tutorialNum"), 201);
    EXPECT_EQ(param.at("tutorialStep"), 3);
    // The server having the request does not mean the client has handled the answer, so the log
    // line gets a wait of its own.
    ASSERT_TRUE(PlayUntil([&] { return logs->Contains("[SaveTutorialStep] code : 201 / step : 3"); }));
    EXPECT_FALSE(overlay->p_systemMsg()->activeInHierarchy());
}

TEST_F(GuidedMatch, TheMatchEndEndsTheTutorialOnceAndResetsTheMatchValues)
{
    ASSERT_NO_FATAL_FAILURE(JoinGuidedMatch());
    QeTutorialManager& manager = QeTutorialManager::Instance();
    // The flag and the step are given values other than their reset ones; otherwise the checks for
    // false and 0 below would pass without any reset.
    manager.ingameTutorialClear = true;
    manager.p_TutorialStep(4);
    // The Ref turns false when its object is destroyed. It is taken while the overlay still
    // exists, because the raw overlay pointer cannot be asked afterwards.
    const engine::Ref<engine::SceneObject> object(overlay->Owner());
    const size_t before = CompletionEvents();
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
    // Several frames are run, so that a completion sent again on a later frame would also show in
    // the count.
    RunFrames(3);
    EXPECT_FALSE(object) << "the overlay goes at the frame's end";
    EXPECT_EQ(CompletionEvents(), before + 1) << "the completion is told once";
    EXPECT_EQ(manager.p_TutorialCode(), QeE_TUTORIAL_CODE::None);
    EXPECT_FALSE(manager.ingameTutorialClear);
    EXPECT_EQ(manager.p_TutorialStep(), 0);
    EXPECT_TRUE(manager.IsCompleteTutorial(4));
    EXPECT_EQ(manager.GetTutorial(4)->p_state(), QeE_TUTORIAL_STATE::WaitingForReuse);
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
}

TEST_F(GuidedMatch, DestroyingTheOverlayBeforeTheEndResetsTheMatchValuesAndWritesTheFlag)
{
    ASSERT_NO_FATAL_FAILURE(JoinGuidedMatch());
    QeTutorialManager& manager = QeTutorialManager::Instance();
    manager.ingameTutorialClear = true;
    manager.p_TutorialStep(2);
    // Here the overlay goes while the match is still playing, without PLAYEND. Destroy takes
    // effect at the frame's end, so a Step is needed before the results are read, and overlay must
    // not be used after it.
    engine::Destroy(overlay->Owner());
    Step();
    EXPECT_EQ(manager.p_TutorialCode(), QeE_TUTORIAL_CODE::None);
    EXPECT_FALSE(manager.ingameTutorialClear);
    EXPECT_EQ(manager.p_TutorialStep(), 0);
    EXPECT_TRUE(manager.IsCompleteTutorial(4));
}

} // namespace
