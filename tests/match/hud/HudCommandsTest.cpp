// The main HUD's field and combat commands on the shipped template, against the test server's
// match socket: what each press checks, what it sends and which command set shows.
#include "../session/MatchActionFixture.h"
#include "MatchTemplates.h"

#include "data/tables/SkillDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/FakeServices.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILabel.h"
#include "match/Ingame.h"
#include "match/hud/ButtonCoolDownControl.h"
#include "match/hud/ChattingManager.h"
#include "match/hud/Ingame_AliveList.h"
#include "match/hud/HudComponents.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/hud/PanelObjects.h"
#include "match/hud/PanelSkillCasting.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/state/BattleUserInfo.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/ActionResult.h"
#include "model/records/EnemyInfomation.h"
#include "resources/QeResourceManager.h"
#include "tutorial/QeTutorialManager.h"
#include "tutorial/QeTutorialUI.h"
#include "ui/kit/KitComponents.h"
#include "ui/kit/TessTweenButton.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;
using nlohmann::json;

// Each test starts from a connected NORMAL match with the player Ansel in area 5. Tests call the
// HUD's handlers directly or through a button, then look at the requests the test server received,
// the HUD's state and the fight view. A test that expects no request calls Flush before it counts,
// since a request still on its way would otherwise be missed.
class HudCommandsTest : public match_test::MatchActionFixture
{
public:
    void SetUp() override
    {
        MatchActionFixture::SetUp();
        match_test::UseMatchTemplates();
        QeTutorialManager::ResetForTests();
        // The match root and the HUD exist before the connection is made. Tests that call
        // StartMatch again do not connect again: the connection made here goes on serving them.
        StartMatch(PlayMode::NORMAL);
        ConnectMatch();
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
    }
    void TearDown() override
    {
        // The match root goes while the base fixture is still up. The singletons and statics reset
        // below outlive a test, so state left in them would reach the next one.
        Ingame::inst.reset();
        MatchActionFixture::TearDown();
        QeResourceManager::ResetInstanceForTests();
        QeTutorialManager::ResetForTests();
        TessTweenButton::ResetStaticsForTests();
    }

    // A fresh match of that mode with the player Ansel in `area`, the HUD from its template and
    // the panels the commands reach.
    void StartMatch(PlayMode mode, int32_t area = 5)
    {
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        data.fieldType = area;
        M::FieldCharacter me;
        me.userNickname = "Ansel";
        me.currentFieldType = area;
        // One death, because the no-move check asks for a death count above zero.
        me.deadCount = 1;
        data.fieldCharacter = me;
        Ingame::Init(data);
        Ingame::inst->player().UpdateFieldCharacter(&me);
        Ingame::inst->player().currentFieldType = area;
        // The field commands look at this status: a potential, for one, is sent from Idle and
        // refused in the other statuses tested below.
        Ingame::inst->game().gameStatus = IngameStatus::Idle;
        M::EnemyInfomation mira;
        mira.userNickname = "Mira";
        // The game context learns of Mira under the same nickname that Mira() gives to the fights.
        Ingame::inst->game().EnemyFindUpdated(mira);
        StartScreenOnly();
    }
    // The HUD from its template and the panels the commands reach, on the current match root.
    void StartScreenOnly()
    {
        // The panels of an earlier match go first: a panel type keeps its first live instance.
        if (screen != nullptr)
        {
            engine::Destroy(screen);
            // A frame of zero length runs between the destroy and the create, so the old panels
            // are gone before their successors appear, without moving the clock.
            Step(0.0);
        }
        screen = engine::SceneObject::Create("Screen");
        auto layout = QeResourceManager::Instance().LoadPrefab("UIB_Basic", QeE_PRELOAD_TYPE::None);
        // A failed ASSERT returns from this helper alone, which is also why the helper must return
        // void. The failure is recorded, but the calling test carries on.
        ASSERT_NE(layout, nullptr);
        basic = layout->Instantiate(screen)->GetComponent<Ingame_Basic>();
        ASSERT_NE(basic, nullptr);
        battle = AddPanel<BattleManager>(screen);
        map = AddPanel<Ingame_MiniMap>(screen);
        casting = AddPanel<PanelSkillCasting>(screen);
        defeat = AddPanel<GameOverEffect>(screen);
        screen->AddComponent<IngameUIManager>();
        Step(0.0);
    }

    // Runs frames until the server has received `count` requests of that method.
    bool ReceivedAtLeast(const std::string& method, size_t count)
    {
        // The count is a total since the server began recording, not since this call. A caller
        // that waits for a new request reads Count first and passes that value plus one.
        return PumpUntil([&] { return Count(method) >= count; });
    }
    static std::vector<json> ParamsOf(const std::string& method)
    {
        // The params keep the order in which the server recorded the requests, so back() is the
        // latest. A request without a param yields an empty object and still takes its place in
        // the list.
        std::vector<json> params;
        for (const auto& envelope : Received())
            if (envelope.value("method", "") == method)
                params.push_back(envelope.value("param", json::object()));
        return params;
    }
    static size_t Count(const std::string& method)
    {
        const auto methods = ReceivedMethods();
        return static_cast<size_t>(std::count(methods.begin(), methods.end(), method));
    }
    // Sends a request after whatever the client may have sent, and waits until the server has it:
    // anything sent before it has arrived by then.
    void Flush()
    {
        // checkNoMove serves as an end marker on the same connection. The wait is for the server
        // to receive it, not for a reply, so this also works where a scenario withholds replies.
        // Each call adds one checkNoMove to the totals, hence the count read beforehand.
        const size_t before = Count("checkNoMove");
        facade->SendCheckNoMove([](int32_t) {});
        ASSERT_TRUE(ReceivedAtLeast("checkNoMove", before + 1));
    }
    static BattleUserInfo Mira()
    {
        M::EnemyInfomation mira;
        mira.userNickname = "Mira";
        return BattleUserInfo(mira);
    }
    // The fight view's encounter with Mira, nobody having struck: the combat set shows.
    void MeetMira()
    {
        // Encounter itself moves the game status to Battle. The assertion guards the tests that
        // follow with a combat press, which would prove little outside a fight.
        battle->Encounter(std::nullopt, nullptr, nullptr, std::nullopt, Mira());
        ASSERT_EQ(Ingame::inst->game().gameStatus, IngameStatus::Battle);
    }
    TessTweenButton* ButtonAt(const std::string& path) const
    {
        // The path is relative to the object that carries Ingame_Basic. A missing object and an
        // object without a button both give null, so callers assert on the result before using it.
        engine::SceneObject* object = basic->Owner()->Find(path);
        return object != nullptr ? object->GetComponent<TessTweenButton>() : nullptr;
    }
    bool Shown(const std::string& path) const
    {
        engine::SceneObject* object = basic->Owner()->Find(path);
        // A missing object counts as hidden, so a mistyped path would satisfy an EXPECT_FALSE.
        // Check a new path with an EXPECT_TRUE somewhere as well.
        return object != nullptr && object->ActiveSelf();
    }
    float AlphaOf(const std::string& path) const
    {
        engine::SceneObject* object = basic->Owner()->Find(path);
        auto* tween = object != nullptr ? object->GetComponent<engine::TweenAlpha>() : nullptr;
        // -1 lies outside the 0 to 1 range of an alpha, so a missing object or tween fails a
        // comparison with 0 as well as one with 1.
        return tween != nullptr ? tween->Value() : -1.0f;
    }
    static SkillData Row(int32_t skillId, SkillType type, SkillHolder holder = SkillHolder::NONE)
    {
        SkillData row;
        row.skillId = skillId;
        row.skillType = type;
        row.holder = holder;
        return row;
    }

    // As a member, this is constructed before SetUp and destroyed after TearDown, so the fake
    // services are in place during both.
    engine::ScopedFakeServices services;
    // The scene owns what these pointers refer to. StartScreenOnly destroys the old screen and
    // sets them anew, so a copy taken before another StartMatch must not be used after it. A null
    // screen means that there is nothing to destroy yet.
    engine::SceneObject* screen = nullptr;
    Ingame_Basic* basic = nullptr;
    BattleManager* battle = nullptr;
    Ingame_MiniMap* map = nullptr;
    PanelSkillCasting* casting = nullptr;
    GameOverEffect* defeat = nullptr;
};

TEST_F(HudCommandsTest, TheTemplateBindsEveryCommand)
{
    for (const char* path : {"FieldCommand/Button_01", "FieldCommand/Button_02", "FieldCommand/Button_03",
                             "FieldCommand/Skill/Button", "FieldCommand/Potential/Button", "CombatCommand/Skill/Button",
                             "CombatCommand/Button_01", "CombatCommand/Button_02", "CombatCommand/Button_03",
                             "SearchCollider", "FieldCommand/Buttons/Button_Quick"})
    {
        SCOPED_TRACE(path);
        TessTweenButton* button = ButtonAt(path);
        ASSERT_NE(button, nullptr);
        // Exactly one handler: zero would be a button that does nothing, and two would run the
        // command twice on a single press.
        EXPECT_EQ(button->onClick.size(), 1u);
    }
    EXPECT_NE(basic->p_moveButtonCoolDown(), nullptr);
    EXPECT_NE(basic->p_combatSkillButton(), nullptr);
    EXPECT_TRUE(basic->p_fieldSetShown());
    EXPECT_FALSE(basic->p_combatSetShown());
    EXPECT_FLOAT_EQ(AlphaOf("FieldCommand"), 1.0f);
    // Both sets exist in the template from the start. The combat set is faded out rather than
    // absent, so its buttons can be found and checked above.
    EXPECT_FLOAT_EQ(AlphaOf("CombatCommand"), 0.0f);
    EXPECT_TRUE(basic->IsReadySearch());
}

TEST_F(HudCommandsTest, ASecondCombatPressBeforeTheOutcomeSendsNothing)
{
    // Static because the HUD keeps the address of the row. A local would be gone when TearDown
    // runs, while the HUD still points at it.
    static const SkillData strike = Row(3301, SkillType::COMBAT);
    struct Case
    {
        const char* name;
        std::function<void(Ingame_Basic&)> press;
        const char* method;
    };
    const Case cases[] = {
        {"attack 1", [](Ingame_Basic& hud) { hud.OnClickAttack1(); }, "attackFieldCharacter"},
        {"the combat skill", [](Ingame_Basic& hud) { hud.OnUseCombatSkill(); }, "attackFieldCharacter"},
        {"run away", [](Ingame_Basic& hud) { hud.OnClickRunAway(); }, "runaway"},
    };
    // The replies never come: the outcome is not shown yet.
    Scenario({{"attackFieldCharacter", {{"noReply", true}}}, {"runaway", {{"noReply", true}}}});
    // With an observer, running away is a request to the server. Without one the fight ends
    // locally and nothing is sent, as the next test shows, and the third case would count zero.
    Ingame::inst->game().ExistObserver = true;
    basic->combatSkillData = &strike;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MeetMira();
        // The lock is cleared so that the first press is accepted. That press sets it again, and
        // the second press finds it set.
        basic->SetActiveAction(false);
        // Counted afresh in each case, because the first two share a method: the combat skill
        // starts with one attackFieldCharacter already received.
        const size_t before = Count(c.method);
        c.press(*basic);
        c.press(*basic);
        // Running away slides the fight out: the lock holds until the fight's end clears it with
        // the casting bar.
        EXPECT_TRUE(basic->GetActiveAction());
        Flush();
        EXPECT_EQ(Count(c.method), before + 1);
        // No reply will end this fight, so the test ends it and gives the animation time to finish
        // before the next case opens another.
        battle->ForceEndBattle();
        RunFor(0.5);
        EXPECT_FALSE(battle->IsBattle());
        EXPECT_FALSE(basic->GetActiveAction()) << "cleared by the fight's end";
    }
    const std::vector<json> attacks = ParamsOf("attackFieldCharacter");
    // Two attacks from three cases, as running away uses its own method. The plain attack carries
    // skillId 0 and the combat skill carries the id of its row, 3301.
    ASSERT_EQ(attacks.size(), 2u);
    EXPECT_EQ(attacks[0].value("enemyUserNick", ""), "Mira");
    EXPECT_EQ(attacks[0].value("skillId", -1), 0);
    EXPECT_EQ(attacks[1].value("skillId", -1), 3301);
}

TEST_F(HudCommandsTest, RunningAwayWithoutAnObserverEndsTheFightHereAndSendsNothing)
{
    MeetMira();
    EXPECT_TRUE(basic->p_combatSetShown());
    // ExistObserver is left as the match set it up, unlike in the test above. The HUD then ends
    // the fight itself, which is why the status is back to Idle without a server reply.
    basic->OnClickRunAway();
    RunFor(0.5);
    EXPECT_FALSE(battle->IsBattle());
    EXPECT_EQ(Ingame::inst->game().gameStatus, IngameStatus::Idle);
    EXPECT_TRUE(basic->p_fieldSetShown());
    EXPECT_FALSE(basic->p_combatSetShown());
    Flush();
    EXPECT_EQ(Count("runaway"), 0u);
    // The lock stays until cleared from outside (here the casting panel's hide at the end).
    EXPECT_FALSE(basic->GetActiveAction());
}

TEST_F(HudCommandsTest, TheCommandSetsFollowTheFightsMode)
{
    struct Case
    {
        const char* name;
        // The lambdas reach the panels through a reference to the fixture, while the test body
        // belongs to a class derived from it. C++ allows that access because the members are
        // public; with protected ones this would not compile.
        std::function<void(HudCommandsTest&)> open;
        bool combatSet;
        bool fieldSet;
    };
    const Case cases[] = {
        {"a normal encounter", [](HudCommandsTest& t) { t.MeetMira(); }, true, false},
        {"a counter attack",
         [](HudCommandsTest& t) { t.battle->Counter(std::nullopt, nullptr, nullptr, std::nullopt, Mira()); }, false,
         false},
        {"a surprise attack",
         [](HudCommandsTest& t)
         {
             // This case goes round Encounter and Counter, so it must set the status and the
             // battle flag itself before it tells the HUD that the fight has started.
             Ingame::inst->game().gameStatus = IngameStatus::Battle;
             t.battle->SetBattle(true, true);
             t.basic->OnStartBattle(BattleMode::SurpriseAttack, Mira());
         },
         false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.open(*this);
        RunFor(0.05);
        EXPECT_EQ(basic->p_combatSetShown(), c.combatSet);
        // The field set counts as shown when its object is active and the HUD also reports it
        // shown. In a counter or surprise attack neither set is up, so the player has no command
        // to press.
        EXPECT_EQ(Shown("FieldCommand") && basic->p_fieldSetShown(), c.fieldSet);
        EXPECT_FALSE(basic->p_inventoryShown());
        EXPECT_FALSE(basic->p_searchColliderActive());
        EXPECT_FALSE(Shown("SearchCollider"));
        ASSERT_TRUE(basic->p_attackTargetInfo().has_value());
        EXPECT_EQ(basic->p_attackTargetInfo()->nickname, "Mira");
        EXPECT_EQ(basic->IsReadySearch(), false);

        battle->ForceEndBattle();
        // After the end everything the fight hid must be back. The loop depends on it too: the
        // next case opens its fight from this field state on the same HUD.
        RunFor(0.5);
        EXPECT_TRUE(Shown("FieldCommand"));
        EXPECT_TRUE(basic->p_fieldSetShown());
        EXPECT_FALSE(basic->p_combatSetShown());
        EXPECT_FLOAT_EQ(AlphaOf("FieldCommand"), 1.0f);
        EXPECT_FLOAT_EQ(AlphaOf("CombatCommand"), 0.0f);
        EXPECT_TRUE(basic->p_inventoryShown());
        EXPECT_TRUE(basic->IsReadySearch());
        EXPECT_FALSE(basic->p_attackTargetInfo().has_value());
    }
}

TEST_F(HudCommandsTest, TheEndOfAFightHidesTheCastingBarWithoutEndingTheFightAgain)
{
    MeetMira();
    casting->StartProgress(0, 2.0f, "icon", "text", nullptr, false);
    // The bar has to be open at this point. Otherwise the fight's end would have nothing to hide,
    // and the counts below would hold without showing anything.
    ASSERT_TRUE(casting->IsOpened());
    battle->ForceEndBattle();
    RunFor(0.5);
    EXPECT_EQ(battle->p_forceEndCount(), 1);
    EXPECT_EQ(battle->p_endCount(), 1) << "the bar's hide at the end saw the status Idle";
    EXPECT_FALSE(casting->IsOpened());
}

TEST_F(HudCommandsTest, AttackTwoSendsOncePerPressedButton)
{
    Scenario({{"attackFieldCharacter", {{"noReply", true}}}});
    MeetMira();
    // The number selects one attack button and hides the other two, so 2 leaves Button_02 alone.
    basic->SetActiveCombatBtn(2);
    EXPECT_TRUE(Shown("CombatCommand/Button_02"));
    EXPECT_FALSE(Shown("CombatCommand/Button_01"));
    EXPECT_FALSE(Shown("CombatCommand/Button_03"));
    TessTweenButton* second = ButtonAt("CombatCommand/Button_02");
    ASSERT_NE(second, nullptr);
    // A press runs the handlers bound to the button, as its firing does.
    auto press = [second]
    {
        // The handlers are copied first because the press empties the button's own list. Iterating
        // over that list while a handler clears it would leave the loop with invalid iterators.
        const std::vector<TessTweenButton::ClickHandler> handlers = second->onClick;
        for (const auto& handler : handlers)
            if (handler)
                handler();
    };
    press();
    ASSERT_TRUE(ReceivedAtLeast("attackFieldCharacter", 1));
    // The lock cleared from outside: the same button still sends nothing more.
    basic->SetActiveAction(false);
    press();
    Flush();
    EXPECT_EQ(Count("attackFieldCharacter"), 1u);
    // Here the block lies in the button and not in the lock: its handler list is empty after the
    // first press, so the second press has nothing to run. Calling the HUD method directly, as the
    // tests above do, would pass this by.
    EXPECT_TRUE(second->onClick.empty());
}

TEST_F(HudCommandsTest, APotentialOnlyFromIdle)
{
    static const SkillData potential = Row(6001, SkillType::FIELD, SkillHolder::POTENTIAL);
    // The row is registered with the player as well as set on the HUD, so that the potential has a
    // skill context when it is used from Idle.
    Ingame::inst->player().AddSkillContext(potential);
    basic->potentialData = &potential;
    Scenario({{"useFieldSkill", {{"noReply", true}}}});
    for (IngameStatus status : {IngameStatus::Searching, IngameStatus::Battle, IngameStatus::FieldCasting,
                                IngameStatus::WaitingResponse, IngameStatus::None})
    {
        SCOPED_TRACE(std::string(engine::Enum<IngameStatus>::Name(status)));
        Ingame::inst->game().gameStatus = status;
        basic->OnUsePotential();
    }
    // One Flush covers all five presses: had one of them sent a request, it would have arrived
    // before this marker.
    Flush();
    EXPECT_EQ(Count("useFieldSkill"), 0u);
    EXPECT_TRUE(LogHas("[Ingame_basic.OnUsePotential] return : Ingame.inst.game.gameStatus  = Searching"));

    Ingame::inst->game().gameStatus = IngameStatus::Idle;
    basic->OnUsePotential();
    ASSERT_TRUE(ReceivedAtLeast("useFieldSkill", 1));
    // The whole param object is compared, so an additional field would fail the test just as a
    // wrong id would.
    EXPECT_EQ(ParamsOf("useFieldSkill").back(), (json{{"skillId", 6001}}));
}

TEST_F(HudCommandsTest, AMapSkillWaitsForTheMoveCover)
{
    static const SkillData scout = Row(1102, SkillType::FIELD);
    auto context = Ingame::inst->player().AddSkillContext(scout);
    ASSERT_NE(context, nullptr);
    // This flag makes 1102 a map skill for the test, and so ties it to the cover of the move
    // button.
    context->isUsingMap = true;
    basic->fieldSkillData = &scout;
    Scenario({{"useFieldSkill", {{"noReply", true}}}});

    basic->StartMoveCoolDown(5.0f);
    // 0.1 s into a 5 s cover leaves about 4.9 s, so both presses below fall well inside it.
    RunFor(0.1);
    ASSERT_TRUE(basic->IsRemianMoveCoolDown());
    basic->OnUseFieldSkill();
    basic->OnClickMoveBtn();
    Flush();
    EXPECT_EQ(Count("useFieldSkill"), 0u);
    EXPECT_FALSE(map->IsOpened()) << "the move button waits too";

    // Together with the first 0.1 s this makes 5.1 s, just past the end of the cover. The same
    // press that was refused before now sends its request.
    RunFor(5.0);
    ASSERT_FALSE(basic->IsRemianMoveCoolDown());
    basic->OnUseFieldSkill();
    ASSERT_TRUE(ReceivedAtLeast("useFieldSkill", 1));
    EXPECT_EQ(ParamsOf("useFieldSkill").back(), (json{{"skillId", 1102}}));

    // A running cover started with 0 ends at once.
    basic->StartMoveCoolDown(5.0f);
    RunFor(0.1);
    // About 4.9 s of the second cover are left here, so its end 0.1 s later can come from the zero
    // alone.
    basic->StartMoveCoolDown(0.0f);
    RunFor(0.1);
    EXPECT_FALSE(basic->IsRemianMoveCoolDown());
}

TEST_F(HudCommandsTest, TheMoveButtonAsksForTheLocationsAndOpensTheMap)
{
    ScenarioFile("match-road.json");
    basic->OnClickMoveBtn();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(map->IsOpened());
    ASSERT_EQ(Count("everythingLocation"), 1u);
    EXPECT_EQ(ParamsOf("everythingLocation").back(), (json{{"varietyLocation", 4}}));

    // No map during a fight.
    map->close();
    RunFor(0.5);
    MeetMira();
    basic->OnClickMoveBtn();
    Flush();
    EXPECT_EQ(Count("everythingLocation"), 1u);
}

TEST_F(HudCommandsTest, TheRoadAnswersTheStanceAndTheFightRequests)
{
    ScenarioFile("match-road.json");
    // The stance is set to BATTLE first, because the button asks for the other one: the request
    // carries stanceCode 2 and the player ends in AVOID.
    Ingame::inst->player().fieldCharacter->characterStance = CharacterStance::BATTLE;
    basic->OnClickChangeStanceBtn();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ParamsOf("changeStance").back(), (json{{"stanceCode", 2}}));
    EXPECT_EQ(Ingame::inst->player().fieldCharacter->characterStance, CharacterStance::AVOID);
    EXPECT_FALSE(LogHas("result is null"));

    MeetMira();
    basic->SetActiveAction(false);
    basic->OnClickAttack1();
    ASSERT_TRUE(Settle());
    EXPECT_GE(battle->p_strikeCount(), 1) << "the road's blow on Mira plays";
    // The test does not force this fight to an end. The server's answer plays the blow, and the
    // fight has 3 s to close by itself and bring back the field set.
    RunFor(3.0);
    EXPECT_FALSE(battle->IsBattle());
    EXPECT_TRUE(basic->p_fieldSetShown());

    // The stance does nothing during a fight.
    MeetMira();
    basic->OnClickChangeStanceBtn();
    Flush();
    // Still the one request from the start of the test: the press during the fight added none.
    EXPECT_EQ(Count("changeStance"), 1u);
}

TEST_F(HudCommandsTest, TheGiveUpQuestionFollowsTheTutorial)
{
    struct Case
    {
        QeE_TUTORIAL_CODE code;
        const char* notCleared;
        const char* cleared;
    };
    // Some entries are the Korean question itself and the others are text ids. Basic, once
    // cleared, asks the same plain question as None, which does not depend on the cleared flag at
    // all.
    const Case cases[] = {
        {QeE_TUTORIAL_CODE::Basic,
         "튜토리얼을 포기하시겠습니까? \\n튜토리얼을 클리어하면 [00A0FF]50다이아[-]를 받을 수 있습니다.",
         "게임을 종료하시겠습니까?"},
        {QeE_TUTORIAL_CODE::AT_First, "at1_mission_popup_quit1", "at1_mission_popup_quit2"},
        {QeE_TUTORIAL_CODE::AT_Second, "at2_mission_popup_quit1", "at2_mission_popup_quit2"},
        {QeE_TUTORIAL_CODE::Combat, "wt_mission_popup_quit1", "wt_mission_popup_quit2"},
        {QeE_TUTORIAL_CODE::None, "게임을 종료하시겠습니까?", "게임을 종료하시겠습니까?"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(engine::Enum<QeE_TUTORIAL_CODE>::Name(c.code)));
        EXPECT_EQ(Ingame_Basic::GiveUpMessageKey(c.code, false), c.notCleared);
        EXPECT_EQ(Ingame_Basic::GiveUpMessageKey(c.code, true), c.cleared);
    }
    const std::string first = Ingame_Basic::GiveUpMessageKey(QeE_TUTORIAL_CODE::Basic, false);
    EXPECT_NE(first.find("\\n"), std::string::npos) << "a backslash and an n, not a line break";
    EXPECT_EQ(first.find('\n'), std::string::npos);
}

TEST_F(HudCommandsTest, GivingUpInAGuidedMissionHidesItsOverlayThenLeaves)
{
    ScenarioFile("match-road.json");
    for (QeE_TUTORIAL_CODE code : {QeE_TUTORIAL_CODE::AT_First, QeE_TUTORIAL_CODE::Combat})
    {
        SCOPED_TRACE(std::string(engine::Enum<QeE_TUTORIAL_CODE>::Name(code)));
        auto tutorial = std::make_shared<QeTutorialManager::Tutorial>(QeTutorialData(4, "", {}));
        engine::SceneObject* overlay = engine::SceneObject::Create("TutorialOverlay");
        // A new tutorial and overlay for each pass, since the first pass hides its overlay and
        // would leave the second with one already inactive.
        tutorial->p_tutorialUI(overlay->AddComponent<QeTutorialUI>());
        QeTutorialManager::Instance().SetCurrentForTests(tutorial);
        const size_t before = Count("gameExit");
        basic->ConfirmGiveup(code);
        ASSERT_TRUE(ReceivedAtLeast("gameExit", before + 1));
        // Of the two codes, AT_First alone hides the overlay. For Combat the comparison is true,
        // so its overlay must still be active after the exit request.
        EXPECT_EQ(overlay->ActiveSelf(), code != QeE_TUTORIAL_CODE::AT_First);
        ASSERT_TRUE(Settle());
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
    }
    // Once the match has ended the back key asks nothing.
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
    basic->OnPopupGiveup();
    // This log line would show that the call had gone on as far as the popup. Its absence is the
    // evidence that PLAYEND stopped it earlier.
    EXPECT_FALSE(LogHas("no popup control"));
}

TEST_F(HudCommandsTest, TheNoMoveCheckWarnsAtFourAndAtTwoOnceEach)
{
    StartMatch(PlayMode::TEAM, 23);
    ScenarioFile("match-road.json");
    const std::string watched = "메이지가 당신을 지켜보고 있습니다.";
    const std::string leave = "당장 지하통로에서 벗어나세요!";
    // The lists are cumulative, one for each reply: nothing after the first, one warning after the
    // second, both after the third. The fourth equals the third, which shows that a warning is not
    // repeated.
    const std::vector<std::vector<std::string>> after = {
        {}, {watched}, {watched, leave}, {watched, leave}};
    basic->StartCheckNoMove(23, 1);
    ASSERT_TRUE(basic->p_noMoveCheck());
    for (size_t i = 0; i < after.size(); ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_TRUE(ReceivedAtLeast("checkNoMove", i + 1)) << "one request every 3 s, the first at once";
        ASSERT_TRUE(Settle());
        EXPECT_EQ(basic->p_noMoveWarnings(), after[i]);
        // Moves on to the next request. With i = 1 the loop has waited one interval and expects
        // two requests in total, because the first went out without waiting.
        RunFor(Ingame_Basic::kNoMoveCheckInterval);
    }
    // Leaving the camp ends the check.
    Ingame::inst->player().currentFieldType = 5;
    // The extra 0.1 s lets the next tick fall within the wait, where the check finds the player in
    // area 5 and ends itself.
    RunFor(Ingame_Basic::kNoMoveCheckInterval + 0.1);
    EXPECT_FALSE(basic->p_noMoveCheck());
}

TEST_F(HudCommandsTest, TheNoMoveCheckStartsOnlyInTheCampOfATeamMatchAfterADeath)
{
    struct Case
    {
        const char* name;
        PlayMode mode;
        int32_t area;
        int32_t deadCount;
        bool starts;
    };
    // The first row meets all three conditions: a TEAM match, area 23 and at least one death. Each
    // of the others breaks one of them, and the last shows that two deaths do not make up for the
    // wrong area.
    const Case cases[] = {
        {"a team match's camp", PlayMode::TEAM, 23, 1, true},
        {"no death yet", PlayMode::TEAM, 23, 0, false},
        {"a solo match", PlayMode::NORMAL, 23, 1, false},
        {"another area", PlayMode::TEAM, 7, 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartMatch(c.mode, c.area);
        // Replies are withheld so that the outcome depends on the start conditions and not on an
        // answer.
        Scenario({{"checkNoMove", {{"noReply", true}}}});
        basic->StartCheckNoMove(c.area, c.deadCount);
        EXPECT_EQ(basic->p_noMoveCheck(), c.starts);
        // The area is recorded even when the check does not start. In the solo match the field
        // reads 23 while the check is off, which lets a test tell a refused call from one that was
        // not made.
        EXPECT_EQ(basic->p_noMoveCheckField(), c.area);
        basic->StopCheckMove();
        EXPECT_FALSE(basic->p_noMoveCheck());
    }
}

TEST_F(HudCommandsTest, InfoButtonsNeedTheSearchReadyAndChatNeedsAPlayersMatch)
{
    struct Case
    {
        const char* name;
        PlayMode mode;
        bool ready;
        bool chat;
        bool aliveList;
    };
    const Case cases[] = {
        {"a normal match", PlayMode::NORMAL, true, true, true},
        {"not ready to search", PlayMode::NORMAL, false, false, false},
        {"an AI match", PlayMode::AI, true, false, true},
        {"the tutorial mode", PlayMode::TUTORIAL, true, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartMatch(c.mode);
        // Both panels hang under the current screen, so the next case's StartMatch destroys them
        // along with it and adds new ones.
        auto* chat = AddPanel<ChattingManager>(screen);
        auto* aliveList = AddPanel<Ingame_AliveList>(screen);
        Step(0.0);
        // Set after StartMatch, whose new HUD starts out ready to search. With false both buttons
        // refuse; with true the mode still decides on the chat, while the alive list opens in
        // every mode tested.
        basic->ActiveSearchCollider(c.ready);
        basic->OnClickChat();
        basic->OnClickAliveList();
        EXPECT_EQ(chat->IsOpened(), c.chat);
        EXPECT_EQ(aliveList->IsOpened(), c.aliveList);
    }
}

} // namespace

namespace
{

TEST_F(HudCommandsTest, ScriptedPlayFightsTheResultItReservedAndEndsAFightWithoutOne)
{
    // Local scripted play: no match socket.
    engine::Destroy(object);
    Step(0.0);
    ASSERT_EQ(Ingame_Socket::Instance(), nullptr);
    Ingame::InitScenario();
    // StartMatch would call Ingame::Init and replace the scripted match root just made, so the HUD
    // alone is rebuilt here.
    StartScreenOnly();
    auto* scenario = dynamic_cast<ScenarioGameContext*>(&Ingame::inst->game());
    ASSERT_NE(scenario, nullptr);

    // Nothing reserved: the fight ends.
    battle->Encounter(std::nullopt, nullptr, nullptr, std::nullopt, Mira());
    basic->OnClickAttack1();
    RunFor(0.5);
    EXPECT_TRUE(LogHas("연출로 예약된 ActionResult가 존재하지 않습니다."));
    EXPECT_FALSE(battle->IsBattle());
    // A single forced end, made by the attack itself as it found the stack empty. The test does
    // not end the fight.
    EXPECT_EQ(battle->p_forceEndCount(), 1);

    // A crow reserved: the player's health comes from the result and the blow plays.
    auto crow = std::make_shared<M::ActionResult>();
    crow->monsterClass = 1;
    crow->monsterHealth = 10.0f;
    crow->monsterMaxHealth = 40.0f;
    crow->monsterSignedHealth = 10.0f;
    M::FieldCharacter me;
    me.userNickname = "Ansel";
    me.characterAbility = M::CharacterAbility{};
    me.characterAbility->health = 55.0f;
    me.characterAbility->maxHealth = 100.0f;
    crow->me = me;
    scenario->actionResultStack.push_back(crow);
    battle->Encounter(std::nullopt, nullptr, nullptr, std::nullopt, Mira());
    // The first attack may have left the lock set, and a set lock would make this press do
    // nothing.
    basic->SetActiveAction(false);
    basic->OnClickAttack1();
    // No frame has run since the press, so the result is taken, the health set to 55 and the enemy
    // replaced within the call itself. The encounter began with Mira, yet the enemy is now the
    // monster of class 1 from the result.
    EXPECT_TRUE(scenario->actionResultStack.empty()) << "the top result is taken";
    EXPECT_FLOAT_EQ(Ingame::inst->player().ability.health, 55.0f);
    ASSERT_TRUE(battle->p_enemyInfo().has_value());
    EXPECT_TRUE(battle->p_enemyInfo()->isMonster);
    EXPECT_EQ(battle->p_enemyInfo()->monsterClass, 1);
    RunFor(3.0);
    EXPECT_FALSE(battle->IsBattle());
    EXPECT_TRUE(basic->p_fieldSetShown());
}

} // namespace
