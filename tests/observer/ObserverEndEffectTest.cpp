// The observer's end panel from its template against the test server's match socket: the final
// statuses' answer names the winner or that nobody survived, and a failed answer still plays the
// ending; the end button hands over to the result once, and the result's list leaves by either of
// its buttons.
#include "app/ClientComponents.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "match/presentation/result/Ingame_Result_Players.h"
#include "match/session/MatchActionFixture.h"
#include "model/TextRows.h"
#include "observer/Observer_EndEffect.h"
#include "observer/session/Spectator.h"
#include "resources/QeResourceManager.h"
#include "services/QeGameManager.h"
#include "ui/kit/TessTweenButton.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

namespace
{

using nlohmann::json;

class ObserverEndEffectTest : public match_test::MatchActionFixture
{
protected:
    QeE_GAMESCENE_TYPE SceneAtStart() const override { return QeE_GAMESCENE_TYPE::Observer; }
    void SetUp() override
    {
        MatchActionFixture::SetUp();
        QeResourceManager::ResetInstanceForTests();
        QeResourceManager::Instance().Init();
        for (const char* bundle : {"/content/match", "/content/observer"})
            QeResourceManager::Instance().AddBundle(
                std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + bundle));
        RegisterClientComponents();
        LoadTextRows({{"튜토리얼 우승", "Training complete."},
                      {"실험체가 생존에 성공하였습니다.", "The subject has survived."},
                      {"모든 실험체가 사망하였습니다.", "Every subject has died."}});
        ConnectMatch();
        Spectator::Update(Varnholt::Model::MyInfoData{}, false);
        screen = engine::SceneObject::Create("UIO_Observer");
    }
    void TearDown() override
    {
        engine::Destroy(screen);
        Step(0.0);
        Spectator::Destroy();
        TessTweenButton::ResetStaticsForTests();
        LocalizationDB::ResetForTests();
        QeResourceManager::ResetInstanceForTests();
        MatchActionFixture::TearDown();
    }
    template <class T> T* Make(const std::string& templateName)
    {
        auto layout = QeResourceManager::Instance().LoadPrefab(templateName, QeE_PRELOAD_TYPE::None);
        EXPECT_NE(layout, nullptr) << templateName;
        T* made = layout != nullptr ? layout->Instantiate(screen)->GetComponent<T>() : nullptr;
        EXPECT_NE(made, nullptr) << templateName;
        return made;
    }

    engine::ScopedFakeServices services;
    engine::SceneObject* screen = nullptr;
};

TEST_F(ObserverEndEffectTest, TheStatusAnswerNamesTheOutcomeAndAFailedOneStillPlaysTheEnding)
{
    struct Case
    {
        const char* what;
        json answer;
        const char* result;
    };
    const json winner = {{{"unn", "Marlo"}, {"unm", 7}, {"rnk", 1}, {"ast", 10101}},
                         {{"unn", "Ilse"}, {"unm", 8}, {"rnk", 2}}};
    const json nobody = {{{"unn", "Marlo"}, {"unm", 7}, {"rnk", 2}}};
    const Case cases[] = {
        {"a winner", {{"result", {{"fieldCharacterStatus", winner}}}}, "The subject has survived."},
        {"nobody survived", {{"result", {{"fieldCharacterStatus", nobody}}}}, "Every subject has died."},
        {"the request fails", {{"code", 4023}, {"msg", "gone"}}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Scenario({{"playerStatus", {c.answer}}});
        auto* end = Make<Observer_EndEffect>("UIO_EndEffect");
        auto* result = Make<Observer_Result>("UIO_Result");
        ASSERT_NE(end, nullptr);
        ASSERT_NE(result, nullptr);
        Step();
        // Hidden until their turn, as the scene's start leaves every panel but the frame's.
        end->Owner()->SetActive(false);
        result->Owner()->SetActive(false);
        end->open();
        Step();
        EXPECT_EQ(QeGameManager::Instance().p_modeStatus(), QeE_GAME_MODE::PLAYEND);
        EXPECT_EQ(end->p_message()->Text(), "Training complete.") << "the headline as it stands";
        ASSERT_TRUE(PumpUntil([&] { return end->p_anim()->GetBool("Start"); })) << AllLogs();
        EXPECT_EQ(end->p_resultMessage()->Text(), c.result);

        end->OnClickEnd();
        end->OnClickEnd();
        EXPECT_EQ(end->p_endCount(), 1) << "the end button hands over once";
        RunFor(0.3);
        EXPECT_TRUE(result->IsOpened());
        engine::Destroy(end->Owner());
        engine::Destroy(result->Owner());
        Step(0.0);
        RunFor(0.1);
    }
    EXPECT_EQ(ReceivedMethods(), (std::vector<std::string>{"playerStatus", "playerStatus", "playerStatus"}));
}

// The observer's result shows nothing but the players' list: closing the list would leave a bare
// background with nothing to tap, so its close leaves the room as its OK does, once.
TEST_F(ObserverEndEffectTest, TheResultListsCloseLeavesTheRoomRatherThanBaringTheScreen)
{
    Scenario({{"playerStatus", {{{"result", {{"fieldCharacterStatus", json::array()}}}}}},
              {"leftRoom", {{"code", 200}}}});
    auto* end = Make<Observer_EndEffect>("UIO_EndEffect");
    auto* result = Make<Observer_Result>("UIO_Result");
    auto* players = Make<Ingame_Result_Players>("UIB_ResultPlayers");
    ASSERT_NE(end, nullptr);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(players, nullptr);
    // Its template keeps the list hidden: shown once, it wakes and takes its place.
    players->Owner()->SetActive(true);
    Step();
    // Hidden until their turn, as the scene's start leaves them.
    for (engine::Component* panel : std::initializer_list<engine::Component*>{end, result, players})
        panel->Owner()->SetActive(false);
    end->open();
    ASSERT_TRUE(PumpUntil([&] { return end->p_anim()->GetBool("Start"); })) << AllLogs();
    end->OnClickEnd();
    RunFor(0.3);
    ASSERT_TRUE(players->IsOpened()) << "the result opens its list";

    players->OnClickClose();
    players->OnClickClose();
    RunFor(0.6); // the leave's own short delay
    ASSERT_TRUE(PumpUntil([&] { return ReceivedMethods().size() >= 2; })) << AllLogs();
    RunFor(0.1);
    EXPECT_EQ(ReceivedMethods(), (std::vector<std::string>{"playerStatus", "leftRoom"}));
    EXPECT_EQ(Spectator::inst, nullptr) << "the watch is over";
    EXPECT_TRUE(QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene));
    screen = nullptr; // went with the observer scene
}

} // namespace
