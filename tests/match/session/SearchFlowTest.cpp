#include "SearchFixture.h"
#include "engine/runtime/NamedCall.h"
#include "match/state/NotificationsQueueMananger.h"

#include <gtest/gtest.h>

namespace
{

using match_test::SearchFixture;
namespace M = Varnholt::Model;

// The whole search on the virtual clock: the tap, "search", the walk on the map background, the
// hand-over and the result played. At the search time scale of 0.9 the walk hands over about
// 1.3 s after it began.
class SearchFlowTest : public SearchFixture
{
protected:
    // Starts a search answered from that file and waits (frames without time) for the reply.
    void SearchWith(const std::string& file)
    {
        ScenarioFile(file);
        search->Search();
        ASSERT_TRUE(Settle());
    }
};

// Records the held notices it is handed.
class NoticeTarget : public engine::Component
{
public:
    std::vector<std::string> journal;
    void Dead() { journal.push_back("Dead"); }
    void Win() { journal.push_back("Win"); }
    const engine::NamedCallTable* NamedCalls() const override
    {
        static const engine::NamedCallTable table{
            {engine::NamedCall("Dead", &NoticeTarget::Dead), engine::NamedCall("Win", &NoticeTarget::Win)}};
        return &table;
    }
};

TEST_F(SearchFlowTest, AFoundItemShowsWhenTheWalkHandsOver)
{
    UseItems({{21001, ItemType::WEAPON, ItemGrade::RARE}});
    SearchWith("search-item.json");
    EXPECT_EQ(ParamsOf("search").size(), 1u);
    EXPECT_EQ(game().gameStatus, IngameStatus::Searching);
    EXPECT_EQ(background->GetSequence(), BackGroundMapEffect::SequenceBG::Search);
    EXPECT_FALSE(search->p_touchable());
    EXPECT_FALSE(basic->p_searchColliderActive());

    Advance(1.2);
    EXPECT_EQ(background->p_handOverCount(), 0);
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_EQ(search->GetSequence(), SearchManager::Sequence::Searching);

    Advance(0.2);
    EXPECT_EQ(background->p_handOverCount(), 1);
    EXPECT_EQ(search->p_processedCount(), 1);
    EXPECT_TRUE(popup->IsOpened());
    EXPECT_EQ(popup->GetItemPopupType(), Ingame_ItemPopup::PopupType::FindItem);
    EXPECT_EQ(popup->GetItemPopUpStatus(), Ingame_ItemPopup::Status::OPENED);
    ASSERT_EQ(popup->p_handItems().size(), 1u);
    EXPECT_EQ(popup->p_handItems()[0].fieldItemCode, "f-1");
    EXPECT_EQ(effects->p_findItemCount(), 1);
    EXPECT_EQ(effects->p_lastFoundGrade(), static_cast<int32_t>(ItemGrade::RARE));
    EXPECT_EQ(game().gameStatus, IngameStatus::Idle);
    EXPECT_EQ(search->GetSequence(), SearchManager::Sequence::None);
    EXPECT_TRUE(basic->p_searchColliderActive());
    EXPECT_EQ(facade->p_searchResultCount(), 0u);
    // The shared result handling ran: the remembered items of the reply's character.
    ASSERT_EQ(remember->p_items().size(), 1u);
    EXPECT_EQ(remember->p_items()[0].fieldItemCode, "m-1");
    Advance(0.1);
    EXPECT_EQ(background->GetSequence(), BackGroundMapEffect::SequenceBG::None);
}

TEST_F(SearchFlowTest, ResultsOfEachKindArePlayedByKind)
{
    struct Case
    {
        const char* file;
        std::function<void(SearchFlowTest&)> check;
    };
    const std::vector<Case> cases{
        {"search-items.json",
         [](SearchFlowTest& t)
         {
             EXPECT_EQ(t.popup->GetItemPopupType(), Ingame_ItemPopup::PopupType::FindMultipleItem);
             EXPECT_EQ(t.popup->p_handItems().size(), 3u);
             EXPECT_EQ(t.effects->p_findItemCount(), 0) << "no found-item effect for several";
         }},
        {"search-corpse.json",
         [](SearchFlowTest& t)
         {
             EXPECT_TRUE(t.corpse->IsOpened());
             EXPECT_EQ(t.corpse->p_filledSlots(), 2u);
             EXPECT_EQ(t.corpse->p_corpseName(), "Brute가 죽인 Ola의 시체");
             EXPECT_EQ(t.corpse->p_enemySkin(), 1201);
         }},
        {"search-monster-corpse.json",
         [](SearchFlowTest& t)
         {
             EXPECT_TRUE(t.corpse->IsOpened());
             EXPECT_EQ(t.corpse->p_monsterType(), 3);
             EXPECT_EQ(t.corpse->p_filledSlots(), 1u);
         }},
        {"search-exp.json",
         [](SearchFlowTest& t)
         {
             EXPECT_TRUE(t.ActionLogHas("[C9C9C9][FFFFFF]경험치[-]를 획득했습니다"));
             EXPECT_EQ(t.effects->p_expEffectCount(), 1);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        popup->close();
        corpse->close();
        RunFor(0.2); // a panel still fading out would not open again
        SearchWith(c.file);
        Advance(1.4);
        EXPECT_EQ(search->p_processedCount(), 1 + static_cast<int32_t>(&c - cases.data()));
        c.check(*this);
        EXPECT_EQ(game().gameStatus, IngameStatus::Idle);
        EXPECT_EQ(search->GetSequence(), SearchManager::Sequence::None);
        // No second search while a panel of the result is open.
        Advance(0.1);
    }
    // Abandoning is the panel's business: the flow released no corpse; the one abandon is the
    // player's corpse panel giving it up as the next result closed it.
    EXPECT_LE(ParamsOf("abandonDeadEnemy").size(), 1u);
}

TEST_F(SearchFlowTest, ATrapCutsTheWalkShortAndItsEffectEndsTheBlur)
{
    SearchWith("search-trap.json");
    // Played at once: the walk handed over on arrival.
    EXPECT_EQ(background->p_handOverCount(), 1);
    EXPECT_EQ(search->p_processedCount(), 1);
    EXPECT_TRUE(effects->IsPlayingTrap());
    EXPECT_EQ(effects->p_trapDamage(), 12);
    EXPECT_TRUE(background->IsBlurShader());
    EXPECT_EQ(background->GetSequence(), BackGroundMapEffect::SequenceBG::Battle);
    EXPECT_FALSE(search->IsSearchable()) << "the trap animation plays";
    Advance(EffectManager::kTrapEffectDuration + 0.1);
    EXPECT_FALSE(background->IsBlurShader());
    EXPECT_EQ(background->GetSequence(), BackGroundMapEffect::SequenceBG::None);
    EXPECT_TRUE(search->IsSearchable());
}

TEST_F(SearchFlowTest, AWalkWithoutAReplyWalksAgainUntilItArrives)
{
    server().Control("POST", "match/command", {{"stall", true}});
    ScenarioFile("search-exp.json");
    search->Search();
    Advance(1.4);
    EXPECT_EQ(background->p_handOverCount(), 1);
    EXPECT_EQ(search->p_retryCount(), 1);
    Advance(0.1);
    // The background's walk ended, so the retry started the next one without sending again.
    EXPECT_EQ(background->GetSequence(), BackGroundMapEffect::SequenceBG::Search);
    EXPECT_EQ(search->GetSequence(), SearchManager::Sequence::Searching);

    server().Control("POST", "match/command", {{"stall", false}});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(search->p_processedCount(), 0);
    Advance(1.4);
    EXPECT_EQ(search->p_processedCount(), 1);
    EXPECT_TRUE(ActionLogHas("[C9C9C9][FFFFFF]경험치[-]를 획득했습니다"));
    EXPECT_EQ(ParamsOf("search").size(), 1u);
}

TEST_F(SearchFlowTest, NoSearchStartsWhileTheSearchCannotBeMade)
{
    struct Case
    {
        const char* name;
        std::function<void(SearchFlowTest&)> arrange;
        std::function<void(SearchFlowTest&)> undo;
    };
    const std::vector<Case> cases{
        {"match ended", [](SearchFlowTest&) { QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND); },
         [](SearchFlowTest&) { QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING); }},
        {"not idle", [](SearchFlowTest& t) { t.game().gameStatus = IngameStatus::Battle; },
         [](SearchFlowTest& t) { t.game().gameStatus = IngameStatus::Idle; }},
        {"item popup open", [](SearchFlowTest& t) { t.popup->openPopup(); }, [](SearchFlowTest& t)
         {
             t.popup->close();
             t.Advance(0.2);
         }},
        {"background busy", [](SearchFlowTest& t) { t.background->SetBlurEffect(true); },
         [](SearchFlowTest& t) { t.background->SetBlurEffect(false); }},
        {"prisoner camp", [](SearchFlowTest& t) { t.player().currentFieldType = SearchManager::kPowCampField; },
         [](SearchFlowTest& t) { t.player().currentFieldType = kStartArea; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.arrange(*this);
        search->Search();
        EXPECT_EQ(search->GetSequence(), SearchManager::Sequence::None);
        c.undo(*this);
    }
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(ParamsOf("search").empty());
    // Only the prisoner camp tells the player.
    EXPECT_EQ(actionLog, (std::vector<std::string>{"어서 이곳을 빠져나가자..."}));
}

// "dead" arriving during a search waits for the walk, and is handed out after the result played.
TEST_F(SearchFlowTest, ADeathHeldDuringASearchIsReleasedAfterItEnds)
{
    auto* target = engine::SceneObject::Create("Notices")->AddComponent<NoticeTarget>();
    SearchWith("search-nothing.json");
    NotificationsQueueMananger* queue = NotificationsQueueMananger::Instance();
    queue->EnqueueNoti({engine::Ref<engine::SceneObject>(target->Owner()), "Dead", {}});
    queue->EnqueueNoti({engine::Ref<engine::SceneObject>(target->Owner()), "Win", {}});
    EXPECT_EQ(queue->HeldCount(), 2u);
    Advance(1.2);
    EXPECT_TRUE(target->journal.empty());
    Advance(0.2);
    // The replay hands out one per fixed step, oldest first.
    EXPECT_FALSE(target->journal.empty());
    Advance(0.1);
    EXPECT_EQ(target->journal, (std::vector<std::string>{"Dead", "Win"}));
    EXPECT_FALSE(queue->IsRemainQue());
    // Outside a search a notice is delivered at once.
    queue->EnqueueNoti({engine::Ref<engine::SceneObject>(target->Owner()), "Dead", {}});
    EXPECT_EQ(target->journal.size(), 3u);
}

// A cancelled search: the walk stops without handing over.
TEST_F(SearchFlowTest, CancellingStopsTheWalkWithoutPlayingAResult)
{
    SearchWith("search-item.json");
    search->CancelSearch();
    EXPECT_EQ(background->GetSequence(), BackGroundMapEffect::SequenceBG::None);
    Advance(1.6);
    EXPECT_EQ(background->p_handOverCount(), 0);
    EXPECT_EQ(search->p_processedCount(), 0);
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_EQ(game().gameStatus, IngameStatus::Idle);
    EXPECT_TRUE(search->IsSearchable());
}

// No result will play after a cancel, so the cancel itself releases what the walk held, one per
// fixed step as ever.
TEST_F(SearchFlowTest, CancellingReleasesTheNoticesHeldDuringTheWalk)
{
    auto* target = engine::SceneObject::Create("Notices")->AddComponent<NoticeTarget>();
    SearchWith("search-item.json");
    NotificationsQueueMananger* queue = NotificationsQueueMananger::Instance();
    queue->EnqueueNoti({engine::Ref<engine::SceneObject>(target->Owner()), "Dead", {}});
    queue->EnqueueNoti({engine::Ref<engine::SceneObject>(target->Owner()), "Win", {}});
    ASSERT_EQ(queue->HeldCount(), 2u);

    search->CancelSearch();
    EXPECT_EQ(target->journal, std::vector<std::string>{"Dead"});
    Step(0.02);
    EXPECT_EQ(target->journal, (std::vector<std::string>{"Dead", "Win"}));
    EXPECT_FALSE(queue->IsRemainQue());
}

} // namespace
