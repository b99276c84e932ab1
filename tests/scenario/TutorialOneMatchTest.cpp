// The first tutorial match as it ships ("Tutorial_1"), listed for a scripted match scene: the
// scene plays it by itself against the shipped item and monster tables, the player's taps are
// the HUD's own handlers, and the win's result clears the lesson on the test server.
#include "TutorialMatchFixture.h"
#include "data/tables/ItemDB.h"
#include "data/tables/MonsterDB.h"
#include "data/tables/ScenarioDB.h"
#include "engine/json/RecordRead.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/ending/GameWinEffect.h"
#include "match/state/SearchManager.h"
#include "net/api/IApiErrorPresenter.h"
#include "scenario/methods/TutorialGuidanceMethods.h"
#include "support/ApiOnTestServer.h"
#include "support/BoxRecorder.h"
#include "support/TestServer.h"
#include "ui/widgets/CursorUI.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace
{

namespace M = Varnholt::Model;

template <class Model> Model Shipped(const std::string& file)
{
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/server/metaData/" + file);
    std::stringstream text;
    text << in.rdbuf();
    auto read = engine::json::ReadText<Model>(text.str());
    EXPECT_TRUE(read.HasValue()) << file;
    return read.HasValue() ? std::move(read.Value()) : Model{};
}

class TutorialOneMatch : public vhtest::TutorialMatchFixture
{
protected:
    static void SetUpTestSuite() { server = std::make_unique<vhtest::TestServer>(); }
    static void TearDownTestSuite() { server.reset(); }
    void BeforeTheManager() override
    {
        server->Reset();
        vhtest::UseApiOn(*server);
        // The scenario clears are answered once the room's requests are switched on.
        (void)server->Control("POST", "game/room", nlohmann::json::object());
        IApiErrorPresenter::Install(presenter);
        GameDB::item = std::make_shared<const ItemDB>(Shipped<ItemDB::Model>("item.json"));
        GameDB::monster = std::make_shared<const MonsterDB>(Shipped<MonsterDB::Model>("monster.json"));
        GameDB::scenario = std::make_shared<const M::ScenarioDB>(M::ScenarioDB::LoadBuiltIn());
        const M::ScenarioInfo* lesson = GameDB::scenario->GetScenario("10101");
        ASSERT_NE(lesson, nullptr);
        ScenarioLoader::Instance().AddScenario(*lesson);
    }
    void TearDown() override
    {
        IApiErrorPresenter::Install(nullptr);
        TutorialMatchFixture::TearDown();
    }
    bool PlayUntil(const std::function<bool()>& condition, double limit = 30.0)
    {
        return RunUntil(condition, 0.02, limit);
    }
    static nlohmann::json Clears() { return server->Control("GET", "game/room").at("clears"); }

    static inline std::unique_ptr<vhtest::TestServer> server;
    std::shared_ptr<vhtest::BoxRecorder> presenter = std::make_shared<vhtest::BoxRecorder>();
};

TEST_F(TutorialOneMatch, TheListedLessonPlaysToItsWinAndClearsItOnTheServer)
{
    // The lesson loads the prepared character and points the armed hand at the search area.
    ASSERT_TRUE(
        PlayUntil([] { return Player().fieldCharacter && Player().fieldCharacter->characterClass == 4; }))
        << logs->Text();
    using Scenario::ScenarioMethods::Tutorial::Cursor;
    SearchManager* search = SearchManager::Instance();
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(PlayUntil(
        [&]
        {
            return search->p_searchResultProcess().searchResult.searchResultType ==
                       BattleSearchResultType::FIND_FIELD_ITEM &&
                   Ingame_Basic::Instance()->IsReadySearch();
        }))
        << logs->Text();
    EXPECT_EQ(Player().currentFieldType, 23) << "the lesson searches in the camp";

    // The player's tap, as the hand passes it on: the search finds the cloth.
    Ingame_Basic::Instance()->OnClickSearch();
    if (CursorUI* cursor = Cursor::SharedCursor(); cursor != nullptr && cursor->IsClickReady())
        cursor->Click();
    Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(PlayUntil(
        [&]
        { return popup->IsOpened() && popup->GetItemPopUpStatus() == Ingame_ItemPopup::Status::OPENED; }));
    popup->OnClickExcute(0);
    ASSERT_TRUE(PlayUntil([] { return Player().inventory && Player().inventory->HaveItem(51201); }));

    // The second search meets the animal; the attack takes the prepared fight and the lesson is won.
    ASSERT_TRUE(PlayUntil(
        []
        { return Ingame_Basic::Instance()->IsReadySearch() && !Ingame_ItemPopup::Instance()->IsOpened(); }));
    Ingame_Basic::Instance()->OnClickSearch();
    ASSERT_TRUE(PlayUntil([] { return Game().gameStatus == IngameStatus::Battle; })) << logs->Text();
    auto& stack = static_cast<ScenarioGameContext&>(Game()).actionResultStack;
    ASSERT_EQ(stack.size(), 1u);
    // The attack button takes taps once the fight view has come in.
    engine::SceneObject* attack = Hud("CombatCommand/Button_01");
    ASSERT_NE(attack, nullptr);
    ASSERT_TRUE(PlayUntil([&] { return attack->ActiveInHierarchy(); }));
    RunFor(2.0);
    Ingame_Basic::Instance()->OnClickAttack1();
    EXPECT_TRUE(stack.empty()) << "the attack took the prepared fight";
    ASSERT_TRUE(PlayUntil(
        [] { return GameWinEffect::Instance() != nullptr && GameWinEffect::Instance()->IsOpened(); }, 60.0));

    ASSERT_TRUE(PlayUntil([] { return !Clears().empty(); }, 20.0)) << logs->Text();
    const nlohmann::json clears = Clears();
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0].at("taskNum"), "10101");
}

} // namespace
