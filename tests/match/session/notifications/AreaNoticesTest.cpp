/*
 * Calls the area handlers of the notification component directly with records built on the spot,
 * so no message has to be sent or parsed. Effects are read back from the action-log lines the
 * fixture collects, the panels, the player and game contexts and the captured log. The lines add
 * up during a test, so a test that checks several calls clears them in between or counts on the
 * earlier ones. Most handlers are also given a null record, which has to end in a log entry and
 * not in a crash.
 */
#include "AreaNotificationFixture.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "model/records/TeamRecords.h"

#include <gtest/gtest.h>

namespace
{

namespace M = Varnholt::Model;

class AreaNoticesTest : public match_test::AreaNotificationFixture
{
protected:
    // Sets the area alone; the record's other members keep their defaults.
    static M::NoticeSound Sound(int32_t fieldType)
    {
        M::NoticeSound sound;
        sound.fieldType = fieldType;
        return sound;
    }
};

TEST_F(AreaNoticesTest, SoundsFromOtherAreasWriteTheAreaAndQueueTheirBanner)
{
    enum class Handler
    {
        Noisy,
        Scream,
        Gun,
    };
    // The expected lines and banners are whole lists, so an extra entry fails a case just as a
    // missing one does.
    const struct Case
    {
        const char* label;
        Handler handler;
        int32_t area;
        bool ended;
        std::vector<std::string> lines;
        std::vector<EventEffectType> banners;
    } cases[] = {
        {"noise", Handler::Noisy, kFactory, false, {"공장에서 소란이 일어났다."},
         {EventEffectType::NOISY}},
        {"scream", Handler::Scream, kLab, false, {"연구소에서 비명이 들렸다."},
         {EventEffectType::SCREAM}},
        {"gunshot", Handler::Gun, kFactory, false, {"공장에서 총소리가 들렸다."},
         {EventEffectType::GUN_SHOT_SOUND}},
        // No area, or a match already lost, writes nothing.
        {"noise from nowhere", Handler::Noisy, 0, false, {}, {}},
        {"gunshot from nowhere", Handler::Gun, 0, false, {}, {}},
        {"scream after defeat", Handler::Scream, kFactory, true, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The cases share one fixture, and its collector keeps appending.
        lines.clear();
        // A fresh banner panel per case: the newest is the one the handlers reach.
        banners = engine::SceneObject::Create("Banners")->AddComponent<EventEffect>();
        // Set for each case, because the manager is a shared instance and would carry PLAYEND over
        // into the next one. The last case leaves it at PLAYEND, so the null calls after the loop
        // run in that mode; SetUp puts PLAYING back for the next test.
        QeGameManager::Instance().p_modeStatus(c.ended ? QeE_GAME_MODE::PLAYEND : QeE_GAME_MODE::PLAYING);
        const M::NoticeSound sound = Sound(c.area);
        if (c.handler == Handler::Noisy)
            notification->NoisySound(&sound);
        else if (c.handler == Handler::Scream)
            notification->ScreamSound(&sound);
        else
            notification->GunSound(&sound);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(banners->p_shownHistory(), c.banners);
    }

    // A sound without its record is logged as each handler says.
    notification->NoisySound(nullptr);
    notification->ScreamSound(nullptr);
    notification->GunSound(nullptr);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "[Notification.NoisySound] null parameter"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "[Notification.ScreamSound] null parameter"));
    // The gunshot handler reports a missing record as an error, the other two as a warning.
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[Notification.GunSound] null parameter"));
    // Left by the first case: the handler logs its record as JSON, and kFactory is 2.
    EXPECT_TRUE(LogHas("[Notification.NoisySound] {\"fieldType\":2} "));
}

TEST_F(AreaNoticesTest, AnimalsAppearWithTheVariantTheRandomSourceDraws)
{
    engine::Services::SetRandom(std::make_shared<engine::SeededRandom>(7));
    // A second generator with the same seed replays the handler's draws, so the expected variants
    // are computed and not written down. This works only while both sides draw equally often, in
    // the same order and from the same range.
    engine::SeededRandom same(7);
    auto variant = [&same] { return std::to_string(same.RangeInclusive(1, 2)); };

    M::monsterGenNotice notice;
    notice.genMonsterList.emplace();
    for (M::Monster monster : {M::Monster::CROW, M::Monster::BEAR, static_cast<M::Monster>(42), M::Monster::MAGE,
                               M::Monster::BAT})
    {
        M::FieldMonster generated;
        generated.monster = monster;
        notice.genMonsterList->push_back(generated);
    }
    notification->MonsterGen(&notice);
    // A value outside the enumeration is skipped; a defined animal without a text adds the empty line.
    const std::string crow = "새 떼가 나타났다 (" + variant() + ")";
    const std::string bear = "짐승이 나타났다 (" + variant() + ")";
    (void)variant();
    // The draw discarded just above belongs to MAGE, which uses one up although its line is empty.
    // The value 42 uses none. The bat therefore gets the fourth draw; without the discarded call
    // it would be compared with the third.
    const std::string bat = "새 떼가 나타났다 (" + variant() + ")";
    EXPECT_EQ(lines, (std::vector<std::string>{crow, bear, "", bat}));

    lines.clear();
    notification->MonsterGen(nullptr);
    // This record exists but its list was never set, which is reported apart from a null record.
    // The temporary shared pointer keeps the record alive until the call returns.
    notification->MonsterGen(std::make_shared<M::monsterGenNotice>().get());
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[Ingame_Socket_Notification.monsterGen] genNoti is Null"));
    EXPECT_TRUE(
        logs->Contains(engine::LogLevel::Error, "[Ingame_Socket_Notification.monsterGen] getnMonsterList is Null"));
}

TEST_F(AreaNoticesTest, EncounterWarningsChooseTheirLine)
{
    // An empty text stands for "no line at all", which type 3 must give. The fixture's text table
    // has no row for the two names, and the expected line is the bare name.
    for (const auto& [type, line] :
         {std::pair{1, std::string("no_rush_alarm1")}, std::pair{2, std::string("no_rush_alarm2")}, std::pair{3, std::string()}})
    {
        lines.clear();
        M::EncounterEnemy warning;
        warning.encounterType = type;
        notification->AlarmEncounterEnemy(&warning);
        EXPECT_EQ(lines, line.empty() ? std::vector<std::string>{} : std::vector<std::string>{line}) << type;
    }
}

TEST_F(AreaNoticesTest, ACatchAndScatteredMemoriesAreLogged)
{
    M::FishingResult caught;
    caught.item = kFish;
    notification->FishingSuccess(&caught);
    ASSERT_EQ(lines.size(), 1u);
    // The particle fits the name behind its colour markup: 붕어 ends in a vowel.
    EXPECT_EQ(lines[0], "낚시로 " + GameDB::item->Find(kFish).GetItemColorName() + "를 낚았다!");

    // Two items go in first, so that the count of 0 at the end shows they were removed.
    rememberBox->SetRememberBox({M::FieldItem{}, M::FieldItem{}});
    lines.clear();
    notification->ClearMemoryFieldItems();
    EXPECT_EQ(lines, (std::vector<std::string>{"아이템이 흩어져버렷"}));
    EXPECT_EQ(rememberBox->p_count(), 0u);
}

TEST_F(AreaNoticesTest, ATrapShowsItsDamageRoundedUpAndTakesItWhole)
{
    Player().UpdateCharacterHealth(50.0f, 100.0f);
    M::TrapBombNoti trap;
    trap.fieldType = kFactory;
    trap.damage = 7.2f;
    trap.trap = kTrap;
    trap.healthStatus = M::HealthStatus::NONE;
    notification->TrapBomb(&trap);
    // The line shows 7.2 as 8, but the health below falls by the exact 7.2, from 50 to 42.8. The
    // particle after the trap's name is 이, since 덫 ends in a consonant.
    EXPECT_EQ(lines, (std::vector<std::string>{"공장에서 덫이 폭발했다! [FF4500]8[-]의 피해를 입었다."}));
    EXPECT_FLOAT_EQ(Player().GetHealth(), 50.0f - 7.2f);
    EXPECT_FLOAT_EQ(Player().GetMaxHealth(), 100.0f);
    EXPECT_EQ(effects->p_hitEffectCount(), 1);
    EXPECT_TRUE(effects->p_lastHitAttacked());
    EXPECT_EQ(background->p_shakeCount(), 1);

    notification->TrapBomb(nullptr);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "[Notification.TrapBomb] null parameter"));
    // Still the line of the first call: the null record added none.
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(AreaNoticesTest, DetectedPlayersAreFiledInTheGameContext)
{
    M::EnemyInformationNoti found;
    found.enemyInformation.emplace();
    found.enemyInformation->userNickname = "Ash";
    found.enemyInformations = std::vector<M::EnemyInfomation>(2);
    (*found.enemyInformations)[0].userNickname = "Bo";
    (*found.enemyInformations)[1].userNickname = "Ash";
    (*found.enemyInformations)[1].level = 6;
    int32_t updates = 0;
    // The callback holds the counter by reference; declared before the token, the counter outlives
    // it.
    auto token = Ingame::inst->eventManager().OnEnemyUpdated.Subscribe([&] { ++updates; });
    notification->EnemyDetection(&found);
    EXPECT_TRUE(LogHas("[Notification.EnemyDetection]"));
    // One update for each record filed: the single Ash, then Bo and Ash from the list. The second
    // Ash counts again and replaces the first, hence level 6.
    EXPECT_EQ(updates, 3);
    ASSERT_NE(Game().GetEnemyInfomation("Bo"), nullptr);
    // The list comes after the single record.
    EXPECT_EQ(Game().GetEnemyInfomation("Ash")->level, 6);
}

} // namespace
