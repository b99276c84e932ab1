// The fight view end to end against the test server ("fight-road.json"): a solo match of Wren
// against Ola, made from the lobby on with the match screen's shipped templates. Each test keeps
// the one search answer it needs.
#include "MatchRoadFixture.h"

#include "engine/runtime/Time.h"
#include "engine/ui/UIDump.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_EnemyInfo.h"
#include "match/items/Ingame_Corpse.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/presentation/BattleCharacter.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/effects/DamageEffect.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/EventEffect.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/NotificationsQueueMananger.h"
#include "match/state/PlayerContext.h"
#include "match/state/SearchManager.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

// Fixture shared by the fight tests. EnterMatch loads the search answers, joins the match and
// looks up the view objects; a test then clicks, attacks or has the server push a notice, and runs
// frames with PlayUntil, RunFor or Step until the view reaches the state it wants. What was played
// is read back from the histories and counters of those objects, and from the action log gathered
// here.
class FightRoad : public match_test::MatchRoadFixture
{
protected:
    // The largest size_t, so it can't be a real index. EnterMatch has to test for it before
    // UseFightRoad, whose bounds check would reject it.
    static constexpr size_t kEverySearch = static_cast<size_t>(-1);

    void TearDown() override
    {
        // The callback captures this fixture and appends to actionLog, so it is cut off before the
        // base class takes the match down; a line logged during that teardown no longer reaches
        // it.
        logSubscription.Cancel();
        MatchRoadFixture::TearDown();
    }

    // The fight scenario with only its search answer `search` (the last repeats otherwise).
    static void UseFightRoad(size_t search)
    {
        std::ifstream in(std::string(VH_SOURCE_DIR) + "/tools/testserver/scenarios/fight-road.json");
        ASSERT_TRUE(in.good());
        // With exceptions turned off, malformed JSON gives a discarded value instead of throwing;
        // that value is not an object, so the next assertion stops on it.
        nlohmann::json scenario = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(scenario.is_object() && scenario.contains("methods"));
        nlohmann::json& methods = scenario.at("methods");
        ASSERT_LT(search, methods.at("search").size());
        // The list is replaced by one of its own elements: with search 1, its second answer
        // becomes the whole "search" entry. The json assignment takes its right side by value, so
        // the element is copied before the old list is released.
        methods["search"] = methods.at("search").at(search);
        server->Control("POST", "match/scenario", {{"methods", methods}});
    }

    // With `search` past the list's end the searches answer the whole list in order.
    void EnterMatch(size_t search)
    {
        if (search == kEverySearch)
            UseScenario("fight-road.json");
        else
            ASSERT_NO_FATAL_FAILURE(UseFightRoad(search));
        ASSERT_NO_FATAL_FAILURE(JoinSoloMatch("seat-fight"));
        // Looked up after the join and checked below, so a test that got past EnterMatch can use
        // these pointers without testing them again.
        battle = BattleManager::Instance();
        effects = EffectManager::Instance();
        banners = EventEffect::Instance();
        card = Ingame_EnemyInfo::Instance();
        corpse = Ingame_Corpse::Instance();
        ASSERT_NE(battle, nullptr);
        ASSERT_NE(effects, nullptr);
        ASSERT_NE(banners, nullptr);
        ASSERT_NE(card, nullptr);
        ASSERT_NE(corpse, nullptr);
        // Keeps the second argument, the text of the line; the log type and the last string are
        // dropped.
        logSubscription = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [this](AllLogType, std::string line, std::string) { actionLog.push_back(std::move(line)); });
    }

    // A plain substring search: a short text such as "Ola" also matches inside a longer word, so
    // precise checks pass more of the dump line.
    static bool Shows(const std::string& dump, const std::string& text) { return dump.find(text) != std::string::npos; }
    static size_t CountOf(const std::vector<EventEffectType>& shown, EventEffectType type)
    {
        return static_cast<size_t>(std::count(shown.begin(), shown.end(), type));
    }
    // One entry per played strike, true where the player struck. The list of strikes runs on from
    // fight to fight, so `from` skips the earlier ones: after a first fight of two strikes,
    // StrikeOrder(2) gives the second fight alone.
    std::vector<bool> StrikeOrder(size_t from = 0) const
    {
        std::vector<bool> order;
        const std::vector<BattleManager::PlayedStrike>& played = battle->p_playedStrikes();
        for (size_t i = from; i < played.size(); ++i)
            order.push_back(played[i].attributes.isMyAttack);
        return order;
    }

    // Borrowed from the singletons: null until EnterMatch has run, and not deleted here.
    BattleManager* battle = nullptr;
    EffectManager* effects = nullptr;
    EventEffect* banners = nullptr;
    Ingame_EnemyInfo* card = nullptr;
    Ingame_Corpse* corpse = nullptr;
    std::vector<std::string> actionLog;
    engine::Subscription logSubscription;
};

TEST_F(FightRoad, AnEnemyStrikingFirstCutsTheWalkAndADeathPushedMeanwhileWaitsForTheSlideOut)
{
    ASSERT_NO_FATAL_FAILURE(EnterMatch(1));
    // Read before the click, so the difference covers the request, its answer and the part of the
    // walk that was played. The limit of 1.0 s lies below the 1.28 s of a full walk, so a walk
    // that was not cut fails it.
    const double searchedAt = engine::Time::GameTime();
    Ingame_Basic::Instance()->OnClickSearch();
    ASSERT_TRUE(PlayUntil([&] { return battle->IsBattle(); })) << AllLogs();
    EXPECT_LT(engine::Time::GameTime() - searchedAt, 1.0) << "the walk hands over only after about 1.28 s";
    EXPECT_EQ(battle->GetBattleMode(), BattleMode::SurpriseAttack);
    EXPECT_EQ(Ingame::inst->game().gameStatus, IngameStatus::Battle);
    EXPECT_EQ(effects->p_lastBattleAppearSurprise(), true);
    EXPECT_TRUE(effects->p_battleAppearPlaying());

    // A death elsewhere arrives while the fight plays: it is held for the whole surprise attack.
    server->Control("POST", "match/fixture", {{"name", "dead"}});
    NotificationsQueueMananger* queue = NotificationsQueueMananger::Instance();
    // The end of the fight also ends this wait, so a notice that comes too late fails at the next
    // assertion instead of using up the whole wait.
    ASSERT_TRUE(PlayUntil([&] { return queue->HeldCount() == 1u || !battle->IsBattle(); })) << AllLogs();
    ASSERT_TRUE(battle->IsBattle()) << "the notice came in time";
    EXPECT_EQ(queue->HeldCount(), 1u);

    // The screen shows the enemy banner while the fight plays.
    const std::string during = engine::ui::DumpUI({.under = effects->Owner()});
    EXPECT_TRUE(Shows(during, "BattleAppear")) << during;

    // Sampled before every step while the fight is on, because a check at the end alone would miss
    // a notice let go early. The state after the step that ends the fight is not sampled, since
    // the notice may be released from then on.
    bool heldUntilTheEnd = true;
    while (battle->IsBattle())
    {
        heldUntilTheEnd = heldUntilTheEnd && queue->HeldCount() == 1u &&
                          CountOf(banners->p_shownHistory(), EventEffectType::ANYONE_DIE) == 0u;
        Step(1.0 / 64.0);
    }
    EXPECT_TRUE(heldUntilTheEnd);
    EXPECT_EQ(Ingame::inst->game().gameStatus, IngameStatus::Idle);
    ASSERT_TRUE(PlayUntil([&] { return CountOf(banners->p_shownHistory(), EventEffectType::ANYONE_DIE) == 1u; }))
        << AllLogs();
    EXPECT_EQ(queue->HeldCount(), 0u);

    // Ola struck first, the player answered; the line between Bram and Ola is not logged.
    EXPECT_EQ(StrikeOrder(), (std::vector<bool>{false, true}));
    // rfind from position 0 can match at the very start alone, which makes it a "starts with"
    // test. Two lines are expected, one for each strike of this fight.
    EXPECT_EQ(std::count_if(actionLog.begin(), actionLog.end(),
                            [](const std::string& line) { return line.rfind("[C9C9C9]", 0) == 0; }),
              2);
    RunFor(0.6); // the banner has slid in
    const std::string banner = engine::ui::DumpUI({.under = banners->Owner()});
    EXPECT_TRUE(Shows(banner, "EventStat_0")) << banner;
    EXPECT_TRUE(Shows(banner, "Ida")) << "the death's banner\n" << banner;
}

TEST_F(FightRoad, BothStrikeOrdersPlayAndTheKillOpensTheCorpseWhoseTakeSendsTakeEnemyItem)
{
    // Counted from zero, so this is the fourth search answer.
    ASSERT_NO_FATAL_FAILURE(EnterMatch(3));
    Ingame_Basic::Instance()->OnClickSearch();
    ASSERT_TRUE(PlayUntil([&] { return battle->IsBattle(); })) << AllLogs();
    RunFor(1.0);
    // A second after the meeting the sequence still stands at Encounter, as no attack has been
    // sent; StartAttack below moves it to Fighting.
    EXPECT_EQ(battle->GetSequence(), BattleManager::Sequence::Encounter) << "the view waits for the attack";
    EXPECT_EQ(battle->GetBattleMode(), BattleMode::NormalAttack);
    Ingame_Socket* facade = Ingame_Socket::Instance();

    // The first attack: the player strikes first; the card shows the blow at once, from 68 + 12
    // down to Ola's 56 of 120.
    facade->StartAttack(0, "Ola", QeE_WEAPON_TYPE::BLADE);
    ASSERT_TRUE(PlayUntil([&] { return battle->GetSequence() == BattleManager::Sequence::Fighting; })) << AllLogs();
    RunFor(0.1);
    // The expected fill comes from the card's own HealthFill, so the check is about which health
    // is shown (56 of 120) and not about how health maps to the bar.
    EXPECT_FLOAT_EQ(card->p_greenFill(), Ingame_EnemyInfo::HealthFill(56.0f, 120.0f));
    const std::string cardShown = engine::ui::DumpUI({.under = card->Owner()});
    EXPECT_TRUE(Shows(cardShown, "Obj_Name/Label_Name depth 3 260x30 \"Ola\"")) << cardShown;
    EXPECT_TRUE(card->p_isAppeared());
    // The stage shows Ola struck, with the dealt number over her.
    ASSERT_NE(BattleCharacter::Instance(), nullptr);
    EXPECT_TRUE(BattleCharacter::Instance()->IsStageShown());
    ASSERT_NE(DamageEffect::Instance(), nullptr);
    EXPECT_TRUE(DamageEffect::Instance()->p_attackShowing());
    const std::string numbers = engine::ui::DumpUI({.under = DamageEffect::Instance()->Owner()});
    EXPECT_TRUE(Shows(numbers, "\"12\"")) << numbers;
    ASSERT_TRUE(PlayUntil([&] { return !battle->IsBattle(); })) << AllLogs();
    EXPECT_FALSE(card->p_isAppeared()) << "the card goes with the view";
    EXPECT_FALSE(BattleCharacter::Instance()->IsStageShown()) << "the stage is hidden once the picture slid out";
    EXPECT_EQ(StrikeOrder(), (std::vector<bool>{true, false}));
    EXPECT_EQ(Ingame::inst->player().GetWounds(), std::vector<WoundType>{WoundType::ARM});

    // The second, an attack without a search before it: Ola first; the card keeps the health
    // before the blow for Ola's strike.
    facade->StartAttack(0, "Ola", QeE_WEAPON_TYPE::BLADE);
    ASSERT_TRUE(PlayUntil([&] { return battle->GetSequence() == BattleManager::Sequence::Fighting; })) << AllLogs();
    RunFor(0.5);
    // Half a second in, the bar still stands at 56, left by the first fight. By 1.2 s (0.5 + 0.7)
    // the player's answer has taken 10 off, giving the 46 checked below.
    EXPECT_FLOAT_EQ(card->p_greenFill(), Ingame_EnemyInfo::HealthFill(56.0f, 120.0f));
    EXPECT_TRUE(DamageEffect::Instance()->p_hitShowing()) << "the number Ola dealt";
    RunFor(0.7);
    EXPECT_FLOAT_EQ(card->p_greenFill(), Ingame_EnemyInfo::HealthFill(46.0f, 120.0f));
    ASSERT_TRUE(PlayUntil([&] { return !battle->IsBattle(); })) << AllLogs();
    EXPECT_EQ(StrikeOrder(2), (std::vector<bool>{false, true}));
    // Polled after the view has closed, since the banner need not be up at that moment. The count
    // is checked again at the end of the test, so a repeat during the third attack would show.
    ASSERT_TRUE(PlayUntil(
        [&] { return CountOf(banners->p_shownHistory(), EventEffectType::HALF_BROKEN_WEAPON) == 1u; }))
        << "the worn weapon's banner\n"
        << AllLogs();

    // The third kills Ola: the kill effect, then the corpse with the player as killer.
    const int32_t kills = effects->p_killEffectCount();
    facade->StartAttack(0, "Ola", QeE_WEAPON_TYPE::BLADE);
    ASSERT_TRUE(PlayUntil([&] { return effects->p_killEffectCount() == kills + 1; })) << AllLogs();
    // Fixes the order of the ending: at the kill effect the fight is still on and the corpse
    // closed; once the corpse is open, the fight is over.
    EXPECT_TRUE(battle->IsBattle());
    EXPECT_FALSE(corpse->IsOpened());
    ASSERT_TRUE(PlayUntil([&] { return corpse->IsOpened(); })) << AllLogs();
    EXPECT_FALSE(battle->IsBattle());
    EXPECT_NE(corpse->p_corpseName().find("Ola"), std::string::npos) << corpse->p_corpseName();
    EXPECT_NE(corpse->p_corpseName().find("Wren"), std::string::npos) << corpse->p_corpseName();
    EXPECT_EQ(corpse->p_filledSlots(), 2u);
    RunFor(0.5);
    const std::string shown = engine::ui::DumpUI({.under = corpse->Owner()});
    EXPECT_TRUE(Shows(shown, "Ola")) << shown;

    // The slot is picked first, then the picked item is taken; the request is awaited after both
    // calls.
    corpse->OnClickHaveItem(0);
    corpse->GetSelectedItem();
    ASSERT_TRUE(PlayUntil([] { return Received("takeEnemyItem"); })) << AllLogs();
    const std::vector<nlohmann::json> takes = ReceivedOf("takeEnemyItem");
    ASSERT_EQ(takes.size(), 1u);
    // The defaults turn an absent param or fieldItemCode into an empty string, so it fails as a
    // readable mismatch instead of throwing.
    EXPECT_EQ(takes[0].value("param", nlohmann::json::object()).value("fieldItemCode", ""), "e-1") << takes[0].dump();
    EXPECT_EQ(ReceivedOf("attackFieldCharacter").size(), 3u);
    EXPECT_EQ(CountOf(banners->p_shownHistory(), EventEffectType::HALF_BROKEN_WEAPON), 1u) << "once";
}

TEST_F(FightRoad, AFightPushPlaysACounterAndAnEnemyLeavingEndsAnEncounter)
{
    ASSERT_NO_FATAL_FAILURE(EnterMatch(3));
    // Ola strikes Wren, who strikes back: the notice's handler writes the two lines, the view none.
    const nlohmann::json line = [](const char* attacker, const char* defender, double damage)
    {
        return nlohmann::json{{"aif", {{"nn", attacker}, {"wpt", 1}, {"cht", 1}}},
                              {"dif", {{"nn", defender}, {"wpt", 1}, {"cht", 1}}},
                              {"fat", 1},
                              {"frt", 2},
                              {"tdm", damage},
                              {"hs", true}};
    }("Ola", "Wren", 12.5);
    nlohmann::json answer = line;
    answer["aif"]["nn"] = "Wren";
    answer["dif"]["nn"] = "Ola";
    answer["tdm"] = 9;
    server->Control("POST", "match/fixture",
                    {{"name", "fight"},
                     {"merge", {{"fight", {{"fightInfoList", nlohmann::json::array({line, answer})},
                                           {"targetName", "Wren"}}}}}});
    ASSERT_TRUE(PlayUntil([&] { return battle->IsBattle(); })) << AllLogs();
    EXPECT_EQ(battle->GetBattleMode(), BattleMode::CounterAttack);
    EXPECT_FALSE(effects->p_lastBattleAppearSurprise());
    ASSERT_TRUE(PlayUntil([&] { return !battle->IsBattle(); })) << AllLogs();
    EXPECT_EQ(StrikeOrder(), (std::vector<bool>{false, true}));
    // The view plays both strikes too; if it also logged them, the count would be four instead of
    // two.
    EXPECT_EQ(std::count_if(actionLog.begin(), actionLog.end(),
                            [](const std::string& text) { return text.rfind("[C9C9C9]", 0) == 0; }),
              2)
        << "the handler's lines only";

    // A search meets Ola resting; Ola leaves: the view slides out and ends. A trap set off by
    // someone else then hits the player.
    Ingame_Basic::Instance()->OnClickSearch();
    // No attack is sent, so the view rests in Encounter and is still open when the enemy's leaving
    // arrives.
    ASSERT_TRUE(PlayUntil([&] { return battle->GetSequence() == BattleManager::Sequence::Encounter; })) << AllLogs();
    const int32_t forced = battle->p_forceEndCount();
    server->Control("POST", "match/fixture", {{"name", "enemyMoved"}});
    ASSERT_TRUE(PlayUntil([&] { return battle->p_forceEndCount() == forced + 1; })) << AllLogs();
    // The forced end is counted when the slide-out starts, so the fight still reads as on here and
    // ends in the wait that follows.
    EXPECT_TRUE(battle->IsBattle()) << "sliding out";
    ASSERT_TRUE(PlayUntil([&] { return !battle->IsBattle(); })) << AllLogs();
    EXPECT_EQ(Ingame::inst->game().gameStatus, IngameStatus::Idle);

    const int32_t flashes = effects->p_hitEffectCount();
    server->Control("POST", "match/fixture", {{"name", "trapBomb"}});
    ASSERT_TRUE(PlayUntil([&] { return effects->p_hitEffectCount() == flashes + 1; })) << AllLogs();
    EXPECT_TRUE(effects->p_lastHitAttacked()) << "the flash of the player being hit";
    EXPECT_FALSE(battle->IsBattle()) << "a trap elsewhere opens no fight";
}

TEST_F(FightRoad, TheSearchesFindAnItemThenMeetOlaStrikingFirstThenStepOnATrap)
{
    // The answers come in list order, so the three clicks below must follow it: the item, then
    // Ola, then the trap.
    ASSERT_NO_FATAL_FAILURE(EnterMatch(kEverySearch));
    Ingame_Basic* hud = Ingame_Basic::Instance();
    Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance();
    ASSERT_NE(popup, nullptr);

    hud->OnClickSearch();
    ASSERT_TRUE(PlayUntil([&] { return popup->IsOpened(); })) << AllLogs();
    EXPECT_FALSE(battle->IsBattle());
    popup->close();
    // The next click waits for both the closed popup and a HUD that is ready to search again; the
    // popup being gone is not taken as enough.
    ASSERT_TRUE(PlayUntil([&] { return !popup->IsOpened() && hud->IsReadySearch(); })) << AllLogs();

    hud->OnClickSearch();
    ASSERT_TRUE(PlayUntil([&] { return battle->IsBattle(); })) << AllLogs();
    EXPECT_EQ(battle->GetBattleMode(), BattleMode::SurpriseAttack);
    ASSERT_TRUE(PlayUntil([&] { return !battle->IsBattle() && hud->IsReadySearch(); })) << AllLogs();
    EXPECT_EQ(StrikeOrder(), (std::vector<bool>{false, true}));

    hud->OnClickSearch();
    ASSERT_TRUE(PlayUntil([&] { return effects->IsPlayingTrap(); })) << AllLogs();
    EXPECT_FALSE(battle->IsBattle()) << "a trap opens no fight";
    // Three clicks, three requests: none was swallowed and none was sent twice.
    EXPECT_EQ(ReceivedOf("search").size(), 3u);
}

} // namespace
