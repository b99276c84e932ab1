#include "SearchFixture.h"
#include "engine/runtime/Object.h"
#include "engine/ui/UIEventTrigger.h"
#include "match/hud/Ingame_Monologue.h"
#include "model/TextRows.h"
#include "support/ScopedDraw.h"
#include "tutorial/QeTutorialManager.h"
#include "match/hud/PanelObjects.h"

#include <gtest/gtest.h>

namespace
{

using match_test::SearchFixture;
namespace M = Varnholt::Model;

// What the player sees of a result once the walk hands it over: the character's monologue, the
// action log, the panels. The monologue sits in the effect layer; every draw of a text variant
// gives the first.
class SearchResultsTest : public SearchFixture
{
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        mono = effects->Owner()->AddComponent<Ingame_Monologue>();
    }
    void TearDown() override
    {
        QeTutorialManager::ResetForTests();
        SearchFixture::TearDown();
    }
    // The walk of a running search hands over this result.
    void PlayAfterWalk(M::SearchResult result)
    {
        search->SetSequence(SearchManager::Sequence::Searching);
        game().gameStatus = IngameStatus::Searching;
        facade->QueueSearchResultAsIs(std::move(result));
        search->End();
    }
    static M::SearchResult OfKind(BattleSearchResultType type)
    {
        M::SearchResult result;
        result.searchResultType = type;
        return result;
    }
    // Starts the match afresh in that play mode (the action log followed again).
    void RestartIn(PlayMode mode)
    {
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        data.fieldType = kStartArea;
        Ingame::Init(data);
        game().gameStatus = IngameStatus::Idle;
        actionLogSubscription = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [this](AllLogType, std::string message, std::string)
            { actionLog.push_back(std::move(message)); });
    }

    Ingame_Monologue* mono = nullptr;
    const ScopedDraw firstVariant{ScopedDraw::End::Lowest};
    const ScopedTextRows texts{{"Game_Log/Logue_Search/Nothing", "허탕"},
                               {"Game_Log/Logue_Search/Nothing_Mono_1", "아무것도 없잖아."},
                               {"Game_Log/Logue_Search/Trap", "함정"},
                               {"Game_Log/Logue_Search/Trap_Mono_1", "발밑을 조심했어야 했는데."},
                               {"Game_Log/Logue_Search/Exp", "깨달음"},
                               {"Game_Log/Logue_Search/Exp_Mono_1", "조금은 알 것 같아."}};
};

TEST_F(SearchResultsTest, TheMonologueOfEachKindOfResult)
{
    const struct Case
    {
        BattleSearchResultType type;
        const char* title;
        const char* substance;
    } cases[] = {
        {BattleSearchResultType::EXP_ACQUISITION, "깨달음", "조금은 알 것 같아."},
        {BattleSearchResultType::NONE, "허탕", "아무것도 없잖아."},
        {BattleSearchResultType::TRAP, "함정", "발밑을 조심했어야 했는데."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(engine::Enum<BattleSearchResultType>::Name(c.type)));
        const int32_t shown = mono->p_showCount();
        PlayAfterWalk(OfKind(c.type));
        EXPECT_EQ(mono->p_showCount(), shown + 1);
        EXPECT_EQ(mono->p_title(), c.title);
        EXPECT_EQ(mono->p_substance(), c.substance);
        EXPECT_TRUE(mono->p_shown());
        Advance(EffectManager::kTrapEffectDuration + 0.1);
    }
    // The trap's line keeps the short stay and the low title of the empty search before it.
    EXPECT_FLOAT_EQ(mono->p_monologueLifeTime(), SearchResultProcess::kNothingMonologueLifeTime);
    EXPECT_FLOAT_EQ(mono->p_titlePositionY(), Ingame_Monologue::MONO_TITLE_NOTHING_POSITION_Y);

    // Results that say nothing of their own.
    const int32_t shown = mono->p_showCount();
    for (BattleSearchResultType type :
         {BattleSearchResultType::BURNOUT, BattleSearchResultType::FIND_DEAD_MONSTER,
          BattleSearchResultType::FIND_FIELD_ITEM})
    {
        PlayAfterWalk(OfKind(type));
        corpse->close();
    }
    EXPECT_EQ(mono->p_showCount(), shown);
}

// The first advanced tutorial steps keep the empty search and the experience quiet; the trap still
// speaks, and so does every other step.
TEST_F(SearchResultsTest, TheQuietTutorialStepsSilenceTheEmptySearchAndTheExperience)
{
    RestartIn(PlayMode::TUTORIAL);
    int32_t failedAnimations = 0;
    const engine::Subscription animations = Ingame::inst->eventManager().OnAnimationUpdate.Subscribe(
        [&](const std::string& clip) { failedAnimations += clip == "E_failed" ? 1 : 0; });
    const struct Case
    {
        QeE_TUTORIAL_CODE code;
        BattleSearchResultType type;
        bool speaks;
    } cases[] = {
        {QeE_TUTORIAL_CODE::AT_First, BattleSearchResultType::NONE, false},
        {QeE_TUTORIAL_CODE::AT_Second, BattleSearchResultType::EXP_ACQUISITION, false},
        {QeE_TUTORIAL_CODE::AT_First, BattleSearchResultType::TRAP, true},
        {QeE_TUTORIAL_CODE::Basic, BattleSearchResultType::NONE, true},
        {QeE_TUTORIAL_CODE::Combat, BattleSearchResultType::EXP_ACQUISITION, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(engine::Enum<QeE_TUTORIAL_CODE>::Name(c.code)) + " " +
                     std::string(engine::Enum<BattleSearchResultType>::Name(c.type)));
        QeTutorialManager::Instance().p_TutorialCode(c.code);
        const int32_t shown = mono->p_showCount();
        actionLog.clear();
        PlayAfterWalk(OfKind(c.type));
        EXPECT_EQ(mono->p_showCount(), shown + (c.speaks ? 1 : 0));
        if (c.type == BattleSearchResultType::EXP_ACQUISITION)
        {
            EXPECT_TRUE(ActionLogHas("경험치")) << "the line is written either way";
        }
        Advance(EffectManager::kTrapEffectDuration + 0.1);
    }
    EXPECT_EQ(failedAnimations, 2) << "the empty search's animation plays either way";

    // The same steps outside the tutorial mode speak.
    RestartIn(PlayMode::NORMAL);
    QeTutorialManager::Instance().p_TutorialCode(QeE_TUTORIAL_CODE::AT_First);
    const int32_t shown = mono->p_showCount();
    PlayAfterWalk(OfKind(BattleSearchResultType::NONE));
    EXPECT_EQ(mono->p_showCount(), shown + 1);
}

TEST_F(SearchResultsTest, ATrapLogsItsDamageAsAWholeNumber)
{
    const ScopedTextRows trapTexts{{"트랩밟음", "{0}에 걸려 {1}의 피해를 입었다"},
                                   {"Item/Name/41001", "올가미"}};
    UseItems({{41001, ItemType::TRAP, ItemGrade::COMMON}});
    M::SearchResult result = OfKind(BattleSearchResultType::TRAP);
    result.damage = 12.7f;
    result.trap.emplace();
    result.trap->trap = 41001;
    PlayAfterWalk(std::move(result));
    EXPECT_EQ(effects->p_trapDamage(), 12);
    EXPECT_EQ(actionLog, std::vector<std::string>{"[C4C4C4]올가미[-]에 걸려 12의 피해를 입었다"});
}

// A dead animal the server names no class for still shows its corpse and what it dropped.
TEST_F(SearchResultsTest, AMonsterCorpseWithoutAClassStillOpensWithItsItems)
{
    M::SearchResult result = OfKind(BattleSearchResultType::FIND_DEAD_MONSTER);
    M::FieldItem drop;
    drop.item = 21001;
    drop.fieldItemCode = "d-1";
    result.itemList = std::vector<M::FieldItem>{drop, drop};
    PlayAfterWalk(std::move(result));
    EXPECT_TRUE(corpse->IsOpened());
    EXPECT_EQ(corpse->p_filledSlots(), 2u);
    EXPECT_EQ(corpse->p_monsterType(), 0);
    EXPECT_EQ(search->GetSequence(), SearchManager::Sequence::None);
}

// The search manager's own touch area and blocker: the blocker shows while a search runs, and a
// touch on it with no search running is a fault worth a warning.
TEST_F(SearchResultsTest, TheBlockerShowsWhileASearchRunsAndATouchOnItOutsideOneIsReported)
{
    engine::DestroyImmediate(search);
    engine::SceneObject* holder = engine::SceneObject::Create("Search");
    engine::SceneObject* touch = engine::SceneObject::Create("TouchCollider", holder);
    engine::SceneObject* blocker = engine::SceneObject::Create("PreventiveCollider", holder);
    search = holder->AddComponent<SearchManager>();
    EXPECT_EQ(search->touchCollider(), touch);
    EXPECT_EQ(search->preventiveCollider(), blocker);
    EXPECT_TRUE(touch->ActiveSelf());
    EXPECT_FALSE(blocker->ActiveSelf());

    ScenarioFile("search-nothing.json");
    search->Search();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(touch->ActiveSelf());
    EXPECT_TRUE(blocker->ActiveSelf());
    engine::ui::UIEventTrigger::Get(blocker)->OnClick();
    EXPECT_EQ(WarningsWith("[OnClick = PreventiveCollider]"), 0) << "a touch during a search is expected";

    Advance(1.4);
    EXPECT_EQ(search->p_processedCount(), 1);
    EXPECT_TRUE(touch->ActiveSelf());
    EXPECT_FALSE(blocker->ActiveSelf());
    engine::ui::UIEventTrigger::Get(blocker)->OnClick();
    EXPECT_EQ(WarningsWith("[OnClick = PreventiveCollider] Search = None/ Battle = none / BG = None"), 1);

    search->BlockSearch();
    EXPECT_FALSE(touch->ActiveSelf());
    EXPECT_TRUE(blocker->ActiveSelf());
    EXPECT_EQ(search->GetSequence(), SearchManager::Sequence::None);

    // Giving up on a reply frees the player as a finished search does.
    search->SetSequence(SearchManager::Sequence::Searching);
    game().gameStatus = IngameStatus::Searching;
    search->GiveUpReTry();
    EXPECT_EQ(search->GetSequence(), SearchManager::Sequence::None);
    EXPECT_EQ(game().gameStatus, IngameStatus::Idle);
    EXPECT_TRUE(touch->ActiveSelf());
    EXPECT_FALSE(blocker->ActiveSelf());
}

} // namespace
