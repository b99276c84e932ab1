#include "SearchFixture.h"
#include "engine/runtime/NamedCall.h"
#include "match/hud/Ingame_Choices.h"
#include "match/hud/PanelObjects.h"
#include "match/state/NotificationsQueueMananger.h"
#include "services/QeGameManager.h"

#include <gtest/gtest.h>

namespace
{

using match_test::SearchFixture;
namespace M = Varnholt::Model;

// Records the held notices it is handed.
class HeldNotices : public engine::Component
{
public:
    std::vector<std::string> journal;
    void Dead() { journal.push_back("Dead"); }
    const engine::NamedCallTable* NamedCalls() const override
    {
        static const engine::NamedCallTable table{{engine::NamedCall("Dead", &HeldNotices::Dead)}};
        return &table;
    }
};

// Search results that open the fight view or the choices panel, with the hold queue of death
// notices beside them.
class SearchEncounterTest : public SearchFixture
{
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        battle = AddPanel<BattleManager>(hud);
        choices = AddPanel<Ingame_Choices>(hud);
        notices = engine::SceneObject::Create("Notices")->AddComponent<HeldNotices>();
        savedMode = QeGameManager::Instance().p_modeStatus();
    }
    void TearDown() override
    {
        QeGameManager::Instance().p_modeStatus(savedMode);
        SearchFixture::TearDown();
    }
    void HoldDead()
    {
        NotificationsQueueMananger::Instance()->EnqueueNoti(
            {engine::Ref<engine::SceneObject>(notices->Owner()), "Dead", {}});
    }
    // Plays a result as if the walk of a running search had just handed over.
    void PlayAfterWalk(M::SearchResult result)
    {
        search->SetSequence(SearchManager::Sequence::Searching);
        game().gameStatus = IngameStatus::Searching;
        facade->EnqueueSearchResult(std::move(result));
        search->End();
    }

    BattleManager* battle = nullptr;
    Ingame_Choices* choices = nullptr;
    HeldNotices* notices = nullptr;
    QeE_GAME_MODE savedMode = QeE_GAME_MODE::NONE;
};

// The enemy's strike comes first: the walk is cut short on arrival, the fight plays at once, and a
// death announced meanwhile waits for the whole fight, not just for the search.
TEST_F(SearchEncounterTest, AnEnemyStrikingFirstPlaysTheFightAndKeepsADeathUntilItEnds)
{
    ScenarioFile("search-enemy-first.json");
    search->Search();
    HoldDead();
    ASSERT_TRUE(Settle());

    EXPECT_EQ(background->p_handOverCount(), 1);
    EXPECT_EQ(search->p_processedCount(), 1);
    EXPECT_EQ(battle->GetBattleMode(), BattleMode::SurpriseAttack);
    EXPECT_TRUE(battle->IsBattle());
    ASSERT_TRUE(battle->p_enemyInfo().has_value());
    EXPECT_EQ(battle->p_enemyInfo()->nickname, "Brute");
    EXPECT_FALSE(battle->p_enemyInfo()->isMonster);
    EXPECT_EQ(game().gameStatus, IngameStatus::Battle);
    EXPECT_TRUE(LogHas("don't execute Noti :: searchResult is surpriseAttack"));

    Advance(1.0);
    EXPECT_TRUE(notices->journal.empty()) << "held while the strikes play";
    EXPECT_TRUE(NotificationsQueueMananger::Instance()->IsRemainQue());

    Advance(4.0);
    EXPECT_FALSE(battle->IsBattle());
    EXPECT_EQ(battle->p_endCount(), 1);
    EXPECT_EQ(battle->p_strikeCount(), 2);
    EXPECT_EQ(game().gameStatus, IngameStatus::Idle);
    EXPECT_EQ(notices->journal, (std::vector<std::string>{"Dead"}));
    EXPECT_FALSE(NotificationsQueueMananger::Instance()->IsRemainQue());
    EXPECT_EQ(search->GetSequence(), SearchManager::Sequence::None);
    EXPECT_TRUE(search->p_touchable());
    EXPECT_FALSE(background->IsBlurShader()) << "the fight's end lifts the blur";
    EXPECT_TRUE(search->IsSearchable()) << "the next search may start";
}

// An animal met by the search waits for the player's attack; nothing of the search holds the death
// back any longer.
TEST_F(SearchEncounterTest, AMonsterEncounterWaitsForTheAttackAndReleasesHeldNotices)
{
    M::SearchResult result;
    result.searchResultType = BattleSearchResultType::ENCOUNTER_MONSTER;
    result.monsterClass = 4;
    result.monsterHealth = 30.0f;
    result.monsterSignedHealth = 28.0f;
    result.monsterMaxHealth = 40.0f;
    M::FieldItem drop;
    drop.item = 21001;
    drop.fieldItemCode = "drop-1";
    result.monsterDropItems = std::vector<M::FieldItem>{drop};
    result.monsterRandomDropCount = 2;

    game().gameStatus = IngameStatus::Searching;
    HoldDead();
    PlayAfterWalk(std::move(result));

    EXPECT_EQ(battle->GetSequence(), BattleManager::Sequence::Encounter);
    EXPECT_EQ(battle->GetBattleMode(), BattleMode::NormalAttack);
    ASSERT_TRUE(battle->p_enemyInfo().has_value());
    const BattleUserInfo& opponent = *battle->p_enemyInfo();
    EXPECT_TRUE(opponent.isMonster);
    EXPECT_EQ(opponent.monsterClass, 4);
    EXPECT_EQ(opponent.GetSignedHealth(), 28.0f);
    EXPECT_EQ(opponent.GetMaxHealth(), 40.0f);
    ASSERT_TRUE(opponent.monsterInfo->dropItemInfo.has_value());
    EXPECT_EQ(opponent.monsterInfo->dropItemInfo->monsterRandomDropCount, 2);
    ASSERT_TRUE(opponent.monsterInfo->dropItemInfo->monsterDropItems.has_value());
    EXPECT_EQ(opponent.monsterInfo->dropItemInfo->monsterDropItems->front().fieldItemCode, "drop-1");

    Advance(0.1);
    EXPECT_EQ(notices->journal, (std::vector<std::string>{"Dead"}));
    EXPECT_EQ(battle->p_strikeCount(), 0) << "no strike before the player attacks";
}

// The opponent of a player encounter: the record the result carries is filed and shown; without
// one the record the player already knows is shown.
TEST_F(SearchEncounterTest, APlayerEncounterShowsTheCarriedOrTheKnownRecord)
{
    M::EnemyInfomation known;
    known.userNickname = "Brute";
    known.userWatchword = "known";
    game().EnemyFindUpdated(known);

    struct Case
    {
        const char* name;
        bool carried;
        const char* watchWord;
    };
    for (const Case& c : {Case{"known", false, "known"}, Case{"carried", true, "carried"}})
    {
        SCOPED_TRACE(c.name);
        M::SearchResult result;
        result.searchResultType = BattleSearchResultType::ENCOUNTER_ENEMY;
        result.enemyNickname = "Brute";
        if (c.carried)
        {
            M::EnemyInfomation record;
            record.userNickname = "Brute";
            record.userWatchword = "carried";
            result.enemyInformation = record;
        }
        PlayAfterWalk(std::move(result));
        ASSERT_TRUE(battle->p_enemyInfo().has_value());
        EXPECT_EQ(battle->p_enemyInfo()->watchWord, c.watchWord);
        EXPECT_EQ(battle->GetSequence(), BattleManager::Sequence::Encounter);
        EXPECT_EQ(game().GetEnemyInfomation("Brute")->userWatchword, c.watchWord) << "a carried record is filed";
        battle->CancelEncounterSequence();
    }
}

// A clue opens the three answers; only the pass-code answer, with the pass code in the bag, opens
// the hacking scene, and any answer closes the panel.
TEST_F(SearchEncounterTest, AClueOffersThePassCodeOnlyWithThePassCodeInTheBag)
{
    struct Case
    {
        bool holdsPasscode;
        const char* firstAnswer;
        ClueType firstClue;
        int32_t passCodeScenes;
    };
    for (const Case& c : {Case{true, "시스템 해제 코드 사용", ClueType::PASSCODE, 1},
                          Case{false, "여기서 시스템을 제어할 수 있을 것 같은데.. (시스템암호코드 필요)",
                               ClueType::NONE, 0}})
    {
        SCOPED_TRACE(c.holdsPasscode);
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
        const int32_t scenesBefore = choices->p_passCodeCount();
        M::Inventory bag;
        if (c.holdsPasscode)
        {
            M::FieldItem code;
            code.item = SearchManager::kSystemPasscode;
            code.fieldItemCode = "pc-1";
            bag.FieldItems.push_back(code);
        }
        player().fieldCharacter->inventory = bag;
        M::SearchResult result;
        result.searchResultType = BattleSearchResultType::FIND_CLUE;
        PlayAfterWalk(std::move(result));

        ASSERT_TRUE(choices->IsOpened());
        EXPECT_EQ(choices->p_answer(0).text, c.firstAnswer);
        EXPECT_EQ(choices->p_answer(0).clue, c.firstClue);
        EXPECT_EQ(choices->p_answer(1).text, "아무것도 하지 않는다");
        EXPECT_TRUE(choices->p_answer(1).shown);
        EXPECT_FALSE(choices->p_answer(2).shown) << "the empty third answer is hidden";
        EXPECT_EQ(game().gameStatus, IngameStatus::Idle);

        choices->ExcuteSelect(1);
        RunFor(0.2);
        EXPECT_FALSE(choices->IsOpened());
        EXPECT_EQ(choices->p_passCodeCount() - scenesBefore, c.passCodeScenes);
    }
    // Already in the pass-code scene: the answer only closes the panel.
    choices->SetupClueQuestion(0, "x", ClueType::PASSCODE);
    choices->openPopup();
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PASSCODE);
    choices->ExcuteSelect(1);
    RunFor(0.2);
    EXPECT_FALSE(choices->IsOpened());
    EXPECT_EQ(choices->p_passCodeCount(), 1);
}

} // namespace
