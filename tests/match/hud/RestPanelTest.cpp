/*
 * Runs the rest panel end to end: a panel made from its template talks to the test server over the
 * match socket, while the casting circle and the backdrop react to it. The fixture puts them below
 * one screen object and records the action log lines and animation triggers raised by the match's
 * event manager. Most tests open the panel, let the socket traffic settle and then read the
 * labels, the circle or the requests the server received. The match must exist before anything
 * subscribes to it, and the panel's component type must be registered before its template is
 * instantiated.
 */
#include "../session/MatchActionFixture.h"
#include "MatchTemplates.h"
#include "PanelObjects.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/Ingame_Rest.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/TextRows.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/TessTweenButton.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;
using nlohmann::json;

// The rest panel from its template over the casting circle and the backdrop, with the match
// socket connected to the test server, which answers the rates 3 (health), 5 (stamina) and 8 s
// (wounds).
class RestPanelTest : public match_test::MatchActionFixture
{
protected:
    void SetUp() override
    {
        MatchActionFixture::SetUp();
        match_test::UseMatchTemplates();
        // The factory can still hold the type from an earlier test in the same run, so it is
        // registered only when absent.
        if (!engine::ComponentFactory::Contains("Ingame_Rest"))
            (void)engine::ComponentFactory::Register<Ingame_Rest>("Ingame_Rest");
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(PlayMode::NORMAL);
        Ingame::Init(data);
        // Both subscriptions capture this fixture, which is why TearDown drops them before it
        // destroys the match.
        log = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [this](AllLogType, std::string line, std::string) { lines.push_back(std::move(line)); });
        trigger = Ingame::inst->eventManager().OnAnimationSetTrigger.Subscribe(
            [this](std::string name) { triggers.push_back(std::move(name)); });

        screen = engine::SceneObject::Create("Screen");
        engine::SceneObject::Create("MainCollider", screen)->AddComponent<Ingame_MainCollider>();
        casting = engine::SceneObject::Create("CastingUI", screen)->AddComponent<CastingUI>();
        auto layout = QeResourceManager::Instance().LoadPrefab("UIB_Rest", QeE_PRELOAD_TYPE::None);
        ASSERT_NE(layout, nullptr);
        rest = layout->Instantiate(screen)->GetComponent<Ingame_Rest>();
        ASSERT_NE(rest, nullptr);
        Step(0.0);
        ConnectMatch();
        ScenarioFile("hud-rest-weapon.json");
        // Each text is its own key, so that the labels read as the table's sentences.
        std::vector<std::pair<std::string, std::string>> rows;
        for (const char* key : {Ingame_Rest::kTitleKey, Ingame_Rest::kHealthKey, Ingame_Rest::kStaminaKey,
                                Ingame_Rest::kInjuryKey, Ingame_Rest::kAlreadyRestingKey, "부상상태가 아냐."})
            rows.emplace_back(key, key);
        LoadTextRows(rows);
    }
    void TearDown() override
    {
        // The handlers write into this fixture's vectors, so they go before the teardown below can
        // raise further events.
        log = {};
        trigger = {};
        // The screen is null if SetUp stopped early. The step after its destruction runs while the
        // match still exists, so components that are leaving can still reach it.
        if (screen != nullptr)
            engine::Destroy(screen);
        Step(0.0);
        if (Ingame::inst != nullptr)
            Ingame::Destroy();
        LocalizationDB::ResetForTests();
        MatchActionFixture::TearDown();
        QeResourceManager::ResetInstanceForTests();
        TessTweenButton::ResetStaticsForTests();
    }

    static PlayerContext& player() { return Ingame::inst->player(); }

    // Opens the panel, waits for the server traffic it causes and gives it 0.3 s to finish
    // opening. A failed ASSERT returns from this helper alone; the calling test goes on.
    void OpenPanel()
    {
        rest->openPopup();
        Step(0.0);
        ASSERT_TRUE(Settle());
        RunFor(0.3);
    }
    std::string Label(const char* path) const
    {
        return rest->Owner()->Find(path)->GetComponent<engine::ui::UILabel>()->Text();
    }
    // Runs what the box's button was bound to, as a tap on it would.
    void Tap(const char* box) const
    {
        auto* button = rest->Owner()->Find(box)->GetComponent<TessTweenButton>();
        // Panels are opened repeatedly in some tests, so a count of exactly one also catches a box
        // that is bound again on each opening.
        ASSERT_EQ(button->onClick.size(), 1u) << "the box is bound once";
        // The list is copied first, so a handler may change onClick without upsetting the loop.
        for (const auto& handler : std::vector<TessTweenButton::ClickHandler>(button->onClick))
            handler();
    }
    // Lists the codes of the beginRest requests in the order received. A request without a code
    // yields -1, which matches no expected value.
    static std::vector<int32_t> RestTypesSent()
    {
        std::vector<int32_t> types;
        for (const auto& envelope : Received())
            if (envelope.value("method", "") == "beginRest")
                types.push_back(envelope["param"].value("restTypeCode", -1));
        return types;
    }

    engine::ScopedFakeServices services;
    // The scene owns these objects: casting and rest sit below screen and go with it.
    engine::SceneObject* screen = nullptr;
    CastingUI* casting = nullptr;
    Ingame_Rest* rest = nullptr;
    engine::Subscription log;
    engine::Subscription trigger;
    std::vector<std::string> lines;
    std::vector<std::string> triggers;
};

// The time a recovery needs is the missing amount over the rate, rounded up to whole seconds; a
// rate that cannot divide gives no time at all rather than an endless or negative rest.
TEST_F(RestPanelTest, ARecoveryLastsTheMissingAmountOverTheRateRoundedUp)
{
    struct Case
    {
        const char* name;
        CastingType type;
        float health;
        float stamina;
        float tick;
        int32_t seconds;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Worked: 60 missing at 3 per second is 20 s, 59 at 3 is 19.67 and becomes 20, 90 at 4 is 22.5
    // and becomes 23. The full-health row leaves 90 stamina missing, so reading the wrong bar
    // would give 30 instead of 0. The bandage row has both bars short for the same reason.
    const Case cases[] = {
        {"health 40 of 100 at 3", CastingType::HP_CURE, 40, 100, 3.0f, 20},
        {"health 41 of 100 at 3 (19.67)", CastingType::HP_CURE, 41, 100, 3.0f, 20},
        {"stamina 10 of 100 at 4 (22.5)", CastingType::ST_CURE, 100, 10, 4.0f, 23},
        {"full health", CastingType::HP_CURE, 100, 10, 3.0f, 0},
        {"a tick of 0", CastingType::HP_CURE, 40, 100, 0.0f, 0},
        {"a negative tick", CastingType::ST_CURE, 100, 10, -2.0f, 0},
        {"a tick that is not a number", CastingType::HP_CURE, 40, 100, nan, 0},
        {"a bandage is no recovery", CastingType::BANDAGE, 40, 10, 3.0f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        player().UpdateCharacterHealth(c.health, 100.0f);
        player().UpdateCharacterStamina(c.stamina, 100.0f);
        EXPECT_EQ(Ingame_Rest::GetRestRemainTime(c.type, c.tick), c.seconds);
    }
}

TEST_F(RestPanelTest, OpeningAsksForTheRatesUnlessARestRuns)
{
    OpenPanel();
    EXPECT_EQ(ReceivedMethods(), (std::vector<std::string>{"restInfo"}));
    EXPECT_EQ(Label("TitleLabel"), Ingame_Rest::kTitleKey);
    // The doubled backslash is deliberate: the label's text holds a backslash and an n as two
    // characters, not a line break.
    EXPECT_EQ(Label("Box_02/Label"), "[38FF29]체력을 회복한다[-]\\n1초마다 [38FF29]3[-]회복");
    EXPECT_EQ(Label("Box_01/Label"), "[1BD9F3]스테미너를 회복한다[-]\\n1초마다  [1BD9F3]5[-]회복");
    EXPECT_EQ(Label("Box_03/Label"), "[D973ED]8초에 걸쳐 부상을 치료한다[-]");
    EXPECT_EQ(Ingame_Rest::GetHealthTick(), 3.0f);
    EXPECT_EQ(Ingame_Rest::GetStaminaTick(), 5.0f);
    EXPECT_EQ(Ingame_Rest::GetCureTime(), 8.0f);

    // While a rest runs nothing is asked and the labels keep what they showed.
    rest->close();
    RunFor(0.3);
    // The new answer differs from the first in all three rates, so a second request would show in
    // the labels as well as in the list of methods.
    Scenario({{"restInfo", {{"result", {{"healthTic", 9}, {"staminaTic", 9}, {"cureTime", 9}}}}},
              {"suspendRest", {{"result", json::object()}}}});
    casting->ShowUI(CastingType::BANDAGE, 30.0f, nullptr);
    OpenPanel();
    EXPECT_EQ(ReceivedMethods(), (std::vector<std::string>{"restInfo"}));
    EXPECT_EQ(Label("Box_03/Label"), "[D973ED]8초에 걸쳐 부상을 치료한다[-]");
}

// Each box starts its rest on the server; the circle then counts the rest's time, the backdrop
// closes the panel and the character sits down.
TEST_F(RestPanelTest, EachBoxBeginsItsRestAndTheCircleCountsItsTime)
{
    struct Case
    {
        const char* box;
        CastingType type;
        float seconds;
    };
    // With the served rates, 10 missing stamina at 5 per second takes 2 s and 59 missing health at
    // 3 takes 20 s. The bandage ignores both bars and takes the cure time of 8 s.
    player().UpdateCharacterHealth(41.0f, 100.0f);
    player().UpdateCharacterStamina(90.0f, 100.0f);
    for (const Case& c : {Case{"Box_01", CastingType::ST_CURE, 2.0f}, Case{"Box_02", CastingType::HP_CURE, 20.0f},
                          Case{"Box_03", CastingType::BANDAGE, 8.0f}})
    {
        SCOPED_TRACE(c.box);
        // Cleared each round, so that the comparison below sees the triggers of this box alone.
        triggers.clear();
        OpenPanel();
        ASSERT_TRUE(rest->IsOpened());
        Tap(c.box);
        EXPECT_EQ(casting->getCastingType(), CastingType::NONE) << "nothing before the server's answer";
        ASSERT_TRUE(Settle());
        Step(0.0);
        EXPECT_EQ(casting->getCastingType(), c.type);
        EXPECT_FLOAT_EQ(casting->p_remainRestTime(), c.seconds);
        EXPECT_EQ(triggers, std::vector<std::string>{"rest"});
        RunFor(0.3);
        EXPECT_FALSE(rest->IsOpened());
        // The circle must be idle again before the next round; a rest still running would keep the
        // next box from starting one.
        casting->Close();
        ASSERT_TRUE(Settle());
        RunFor(0.3);
        ASSERT_EQ(casting->getCastingType(), CastingType::NONE);
    }
    EXPECT_EQ(RestTypesSent(), (std::vector<int32_t>{4, 3, 2}));
}

TEST_F(RestPanelTest, ARunningRestOrAnUnknownKindBeginsNothing)
{
    OpenPanel();
    // Shown directly, the circle counts as a running rest although the server was never asked for
    // one.
    casting->ShowUI(CastingType::BANDAGE, 30.0f, nullptr);
    rest->StartRest(CastingType::HP_CURE);
    EXPECT_EQ(lines, std::vector<std::string>{Ingame_Rest::kAlreadyRestingKey});
    // The unknown kind is reported in the engine log, not to the player: the action log stays at
    // one line even though a rest is running.
    rest->StartRest(CastingType::USE_ITEM);
    EXPECT_TRUE(LogHas("catingType is not rest"));
    // Waiting here gives a request sent by mistake time to arrive before the list is checked.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(RestTypesSent().empty());
    EXPECT_EQ(lines.size(), 1u);
}

// A refused rest shows no circle; the refusal shakes the open panel with its text in red.
TEST_F(RestPanelTest, ARefusedRestLeavesThePanelOpenWithTheRefusalInItsTitle)
{
    Scenario({{"restInfo", {{"result", {{"healthTic", 3}, {"staminaTic", 5}, {"cureTime", 8}}}}},
              {"beginRest", {{"code", 4025}, {"msg", "not wounded"}}}});
    OpenPanel();
    Tap("Box_03");
    ASSERT_TRUE(Settle());
    Step(0.0);
    EXPECT_EQ(casting->getCastingType(), CastingType::NONE);
    EXPECT_TRUE(rest->IsOpened());
    // The title shows the sentence from the text table, not the msg that came with the refusal.
    EXPECT_EQ(Label("TitleLabel"), "[FF0000]부상상태가 아냐.[-]");
    EXPECT_TRUE(rest->p_isShaking());
}

} // namespace
