/*
 * Drives the match facade with scripted server answers and checks what becomes of each search
 * result: queued, replaced by a newer one, taken out or discarded. A test loads an answer, sends
 * the request, lets it settle, then reads the queue, the walk's sequence, the match status, the
 * player and the recorded requests. Results enter the queue by two paths: a reply or
 * EnqueueSearchResult drains the older result first, while QueueSearchResultAsIs just appends. The
 * location and reconnaissance requests at the end use the same facade but leave the queue alone.
 * Looped cases share one fixture, so each round has to reset or measure against what the last one
 * left.
 */
#include "SearchFixture.h"
#include "engine/runtime/Object.h"
#include "model/TextRows.h"

#include <gtest/gtest.h>

namespace
{

using match_test::SearchFixture;
namespace M = Varnholt::Model;
using nlohmann::json;

// The result queue on its own: without the map background nothing ends the walk, so what the
// facade queued stays there to be read.
class SearchQueueTest : public SearchFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since it provides the background that is destroyed
        // here. The pointer is then cleared so that nothing reaches the dead object through it.
        SearchFixture::SetUp();
        engine::DestroyImmediate(background->Owner());
        background = nullptr;
    }
    // One plain search answered from that scenario file.
    void SearchWith(const std::string& file)
    {
        ScenarioFile(file);
        facade->StartSearch();
        // A fatal assertion in a helper leaves only the helper; the calling test carries on after
        // it.
        ASSERT_TRUE(Settle());
    }
};

TEST_F(SearchQueueTest, AResultThatCannotWaitCutsTheWalkShortUntouched)
{
    struct Case
    {
        const char* file;
        IngameStatus status;
    };
    // Both results cut the walk short, but only the enemy moves the match on to Battle; the trap
    // leaves it Searching.
    for (const Case& c : {Case{"search-enemy-first.json", IngameStatus::Battle},
                          Case{"search-trap.json", IngameStatus::Searching}})
    {
        SCOPED_TRACE(c.file);
        // The previous round ended in Interrupt, and possibly in Battle, so the walk, the status
        // and the preview are all put back before the next search.
        search->SetSequence(SearchManager::Sequence::Searching);
        game().gameStatus = IngameStatus::Searching;
        popup->SetItemBasic(std::nullopt, false);
        SearchWith(c.file);
        EXPECT_EQ(search->GetSequence(), SearchManager::Sequence::Interrupt);
        EXPECT_EQ(game().gameStatus, c.status);
        EXPECT_EQ(facade->p_searchResultCount(), 1u);
        // Nothing of it applied before the walk ends.
        EXPECT_FALSE(popup->p_previewItem().has_value());
        // Zero is the untouched state here. The next test shows an encounter that is not urgent
        // setting 64 of 100 at once.
        EXPECT_EQ(player().GetHealth(), 0.0f);
        EXPECT_EQ(player().GetMaxHealth(), 0.0f);
        // The next case needs an empty queue: behind a leftover result even an urgent one is
        // queued normally and would not interrupt.
        facade->RemoveSearchResult();
    }
}

TEST_F(SearchQueueTest, AnEncounterThePlayerOpensWaitsForTheWalkAndAppliesItsAbilities)
{
    search->SetSequence(SearchManager::Sequence::Searching);
    SearchWith("search-enemy-after.json");
    EXPECT_EQ(search->GetSequence(), SearchManager::Sequence::Searching);
    EXPECT_EQ(facade->p_searchResultCount(), 1u);
    // The health is already applied although the result is still in the queue, so receiving it
    // does this, not the end of the walk.
    EXPECT_EQ(player().GetHealth(), 64.0f);
    EXPECT_EQ(player().GetMaxHealth(), 100.0f);
}

TEST_F(SearchQueueTest, AFoundItemIsPreviewedWhileTheWalkGoesOn)
{
    SearchWith("search-item.json");
    ASSERT_TRUE(popup->p_previewItem().has_value());
    EXPECT_EQ(popup->p_previewItem()->fieldItemCode, "f-1");
    SearchWith("search-items.json");
    // Three found items are no preview: the single one stays.
    EXPECT_EQ(popup->p_previewItem()->fieldItemCode, "f-1");
}

// A newer result makes the queued one stale: only its side effects happen, then the newer one is
// queued normally (not urgent: the queue was not empty).
TEST_F(SearchQueueTest, ANewerResultDrainsTheOlderOneWithItsSideEffects)
{
    // A null sentMethod means that no release may be sent at all, and a null logLine that the
    // action log must stay empty.
    struct Case
    {
        const char* older;
        const char* sentMethod;
        const char* logLine;
    };
    const std::vector<Case> cases{
        {"search-corpse.json", "abandonDeadEnemy", nullptr},
        {"search-monster-corpse.json", "abandonDeadMonster", nullptr},
        {"search-exp.json", nullptr, "[C9C9C9][FFFFFF]경험치[-]를 획득했습니다"},
        {"search-nothing.json", nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.older);
        // Recorded requests pile up over the rounds, so the counts from before the search are kept
        // and only the growth is judged.
        const size_t enemyReleases = ParamsOf("abandonDeadEnemy").size();
        const size_t monsterReleases = ParamsOf("abandonDeadMonster").size();
        actionLog.clear();
        SearchWith(c.older);
        ASSERT_EQ(facade->p_searchResultCount(), 1u);
        // Set between the two searches, so that the sequence checked below shows what the newer
        // result did to a running walk.
        search->SetSequence(SearchManager::Sequence::Searching);
        SearchWith("search-enemy-first.json");
        ASSERT_TRUE(Settle());
        EXPECT_EQ(search->GetSequence(), SearchManager::Sequence::Searching) << "not urgent behind an older result";
        EXPECT_EQ(facade->p_searchResultCount(), 1u);
        // Reading takes the result out of the queue, which also leaves it empty for the next case.
        const std::optional<M::SearchResult> kept = facade->GetSearchResult();
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(kept->searchResultType, BattleSearchResultType::ENCOUNTER_ENEMY);
        EXPECT_EQ(player().GetHealth(), 64.0f);
        // Both kinds of release are summed, so a wrong extra one shows up too. For the monster
        // corpse the enemy count stays at 1 and the monster count goes from 0 to 1, which gives 1.
        const size_t released = ParamsOf("abandonDeadEnemy").size() - enemyReleases +
                                ParamsOf("abandonDeadMonster").size() - monsterReleases;
        EXPECT_EQ(released, c.sentMethod != nullptr ? 1u : 0u);
        if (c.sentMethod != nullptr)
        {
            // Converted to std::string because comparing two char pointers would compare
            // addresses, not text.
            const size_t before = std::string(c.sentMethod) == "abandonDeadEnemy" ? enemyReleases : monsterReleases;
            EXPECT_EQ(ParamsOf(c.sentMethod).size(), before + 1);
        }
        if (c.logLine != nullptr)
        {
            EXPECT_TRUE(ActionLogHas(c.logLine));
        }
        else
        {
            EXPECT_TRUE(actionLog.empty());
        }
        search->SetSequence(SearchManager::Sequence::None);
    }
}

TEST_F(SearchQueueTest, AStaleTrapLogsItsDamageWithTheTrapsName)
{
    // The row's key carries the same id as the item registered below; that is how the log line
    // comes by the name Snare.
    ScopedTextRows texts({{"Item/Name/41001", "Snare"}});
    UseItems({{41001, ItemType::TRAP, ItemGrade::COMMON}});
    SearchWith("search-trap.json");
    ASSERT_EQ(facade->p_searchResultCount(), 1u);
    SearchWith("search-item.json");
    // The stale trap keeps its fraction, 12.5, in this line. A trap played at the end of the walk
    // logs a whole number instead.
    EXPECT_TRUE(ActionLogHas("[트랩] Snare에 의해 12.5의 피해를 입었습니다")) << ::testing::PrintToString(actionLog);
    EXPECT_EQ(facade->p_searchResultCount(), 1u);
}

TEST_F(SearchQueueTest, EachNewResultLeavesOnlyItselfQueued)
{
    SearchWith("search-item.json");
    // Each call drains what was queued before it: the item goes when this one arrives, and this
    // one goes when the trap does, so the count never builds up to three.
    facade->EnqueueSearchResult(M::SearchResult{});
    M::SearchResult trap;
    trap.searchResultType = BattleSearchResultType::TRAP;
    facade->EnqueueSearchResult(trap);
    ASSERT_EQ(facade->p_searchResultCount(), 1u);
    EXPECT_EQ(facade->GetSearchResult()->searchResultType, BattleSearchResultType::TRAP);
    // The first read removed the only entry, so a second read gives an empty optional.
    EXPECT_FALSE(facade->GetSearchResult().has_value());
}

TEST_F(SearchQueueTest, CancellingASearchDiscardsThreeQueuedResults)
{
    for (BattleSearchResultType type : {BattleSearchResultType::FIND_DEAD_ENEMY, BattleSearchResultType::TRAP,
                                        BattleSearchResultType::FIND_FIELD_ITEM})
    {
        M::SearchResult result;
        result.searchResultType = type;
        // Appends without draining. EnqueueSearchResult would leave just the last of the three.
        facade->QueueSearchResultAsIs(result);
    }
    ASSERT_EQ(facade->p_searchResultCount(), 3u);
    search->SetSequence(SearchManager::Sequence::Searching);
    game().gameStatus = IngameStatus::Searching;
    search->CancelSearch();
    EXPECT_EQ(facade->p_searchResultCount(), 0u);
    EXPECT_FALSE(facade->GetSearchResult().has_value());
    // The index in the warning is the place in the queue, oldest first, and each entry is reported
    // exactly once.
    EXPECT_EQ(WarningsWith("Clear remaining searchResults[0] type = FIND_DEAD_ENEMY"), 1);
    EXPECT_EQ(WarningsWith("Clear remaining searchResults[1] type = TRAP"), 1);
    EXPECT_EQ(WarningsWith("Clear remaining searchResults[2] type = FIND_FIELD_ITEM"), 1);
    // Discarded results have no side effects: the corpse is not released, no trap line.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(ParamsOf("abandonDeadEnemy").empty());
    EXPECT_TRUE(actionLog.empty());
    EXPECT_EQ(search->GetSequence(), SearchManager::Sequence::None);
    EXPECT_EQ(game().gameStatus, IngameStatus::Idle);
    EXPECT_TRUE(search->p_touchable());
}

TEST_F(SearchQueueTest, AFailedPlainSearchCancelsTheWalkAFailedItemSearchOnlyReports)
{
    // One refusal serves both halves of the test: the plain search, then the search for a
    // remembered item.
    Scenario({{"search", {{"code", 4002}, {"msg", "no"}}}});
    search->SetSequence(SearchManager::Sequence::Searching);
    game().gameStatus = IngameStatus::Searching;
    facade->StartSearch();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(search->p_cancelCount(), 1);
    EXPECT_EQ(search->GetSequence(), SearchManager::Sequence::None);
    EXPECT_EQ(game().gameStatus, IngameStatus::Idle);

    // The cancel above ended the walk, so it is started again to see whether the second failure
    // ends it too.
    search->SetSequence(SearchManager::Sequence::Searching);
    game().gameStatus = IngameStatus::Searching;
    M::FieldItem remembered;
    remembered.item = 21001;
    remembered.fieldItemCode = "m-1";
    facade->StartItemSearch(remembered);
    ASSERT_TRUE(Settle());
    // The counter runs on through the test; still 1 means that the second failure cancelled
    // nothing.
    EXPECT_EQ(search->p_cancelCount(), 1);
    EXPECT_EQ(search->GetSequence(), SearchManager::Sequence::Searching);
    EXPECT_EQ(game().gameStatus, IngameStatus::Searching);
    // The plain search was recorded first, so the item search is the last entry.
    EXPECT_EQ(ParamsOf("search").back(), (json{{"itemCode", 21001}, {"fieldItemCode", "m-1"}}));
}

TEST_F(SearchQueueTest, LocationsOfNoKindAndPublicMarksAskNothing)
{
    // The key is the corpse and the value its area: 77 ends up in the corpse list of area 4.
    Scenario({{"everythingLocation", {{"result", {{"corpseLocation", {{"77", 4}}}}}}}});
    facade->FindEverythingLocation(0);
    facade->ViewFieldSkill(M::VarietyLocation::PublicMark);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(ParamsOf("everythingLocation").empty());

    int32_t iconUpdates = 0;
    auto token = Ingame::inst->eventManager().OnFieldUpdateIcons.Subscribe([&](float) { ++iconUpdates; });
    // The corpse is marked on an area the match knows.
    game().fieldInformation.SetFieldInfo(4, M::FieldStatus::Normal, 0);
    facade->ViewFieldSkill(M::VarietyLocation::Corpse);
    // Waits for the icon event itself, which tells that the answer has been applied to the areas.
    ASSERT_TRUE(PumpUntil([&] { return iconUpdates == 1; }));
    // Comparing the whole list proves that one request went out, with the corpse kind sent as 2.
    EXPECT_EQ(ParamsOf("everythingLocation"), (std::vector<json>{{{"varietyLocation", 2}}}));
    EXPECT_EQ(game().GetFieldData(4)->corpse, (std::vector<int64_t>{77}));
}

TEST_F(SearchQueueTest, ReconnaissanceCallsBackOnlyWhenSomeoneWasSeen)
{
    struct Case
    {
        const char* name;
        json answer;
        bool calledBack;
    };
    const std::vector<Case> cases{
        {"refused", {{"code", 4002}}, false},
        {"nobody", {{"result", {{"reconCount", 2}, {"enemyInformations", json::array()}}}}, false},
        {"seen",
         {{"result",
           {{"reconCount", 2},
            {"enemyInformations", {{{"unn", "Brute"}}}},
            {"silenceSet", {{{"nnm", "Brute"}, {"ban", true}}}}}}},
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scenario({{"reconnoiter", c.answer}});
        int32_t calls = 0;
        // Starts at -1, a value none of the answers holds, so a count of 2 can only come from the
        // callback.
        int32_t count = -1;
        facade->Reconnoiter(
            [&](int32_t reconCount, const std::vector<M::SilenceSet>& silence)
            {
                ++calls;
                count = reconCount;
                EXPECT_EQ(silence.size(), 1u);
            });
        ASSERT_TRUE(Settle());
        // The check inside the callback runs only if it is called, so the number of calls is
        // tested separately.
        EXPECT_EQ(calls, c.calledBack ? 1 : 0);
        if (c.calledBack)
        {
            EXPECT_EQ(count, 2);
            // The answer's silence entry for Brute, with its ban set, has reached the player's own
            // mute list.
            EXPECT_TRUE(player().IsMuteUser("Brute"));
        }
    }
}

// Reconnaissance refreshes the players the player already knows, keeping where and when they were
// last met; players it has never met are not filed by it.
TEST_F(SearchQueueTest, ReconnaissanceRefreshesOnlyKnownPlayers)
{
    M::EnemyInfomation brute;
    brute.userNickname = "Brute";
    brute.userWatchword = "old";
    // The answer below carries 2 for this field; 7 has to survive while the watchword changes from
    // old to new.
    brute.lastEncounteredFieldType = 7;
    game().EnemyFindUpdated(brute);
    int32_t updates = 0;
    // Subscribed after Brute is filed, so that only updates caused by the reconnaissance are
    // counted.
    engine::Subscription counting = Ingame::inst->eventManager().OnEnemyUpdated.Subscribe([&] { ++updates; });

    Scenario({{"reconnoiter",
               {{"result",
                 {{"reconCount", 1},
                  {"enemyInformations", {{{"unn", "Brute"}, {"wwd", "new"}, {"lef", 2}}, {{"unn", "Ola"}}}}}}}}});
    facade->Reconnoiter([](int32_t, const std::vector<M::SilenceSet>&) {});
    ASSERT_TRUE(Settle());

    const M::EnemyInfomation* known = game().GetEnemyInfomation("Brute");
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->userWatchword, "new");
    EXPECT_EQ(known->lastEncounteredFieldType, 7);
    EXPECT_EQ(game().GetEnemyInfomation("Ola"), nullptr);
    // Two players are in the answer but one event is raised, as Ola is unknown and is left out.
    EXPECT_EQ(updates, 1);
}

} // namespace
