#include "AreaNotificationFixture.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"

#include <gtest/gtest.h>

namespace
{

// The test server answers the player's status update with a round of area news: a restriction,
// sounds, animals, a detection, a warning, a trap, a hack, a catch and the scattered memories.
class AreaEndToEndTest : public match_test::AreaNotificationFixture
{
};

TEST_F(AreaEndToEndTest, ARoundOfAreaNewsChangesTheContextsTheBannersAndTheLog)
{
    engine::Services::SetRandom(std::make_shared<engine::SeededRandom>(3));
    engine::SeededRandom same(3);
    const std::string crow = "새 떼가 나타났다 (" + std::to_string(same.RangeInclusive(1, 2)) + ")";

    ConnectMatch();
    server().Control("POST", "match/scenario",
                     {{"file", std::string(VH_SOURCE_DIR) + "/tools/testserver/scenarios/area-round.json"}});
    facade->UpdateTeamStatus();
    const std::string fishLine = "낚시로 " + GameDB::item->Find(kFish).GetItemColorName() + "를 낚았다!";
    ASSERT_TRUE(PumpUntil([&] { return !lines.empty() && lines.back() == "아이템이 흩어져버렷"; })) << AllLogs();

    EXPECT_EQ(lines, (std::vector<std::string>{
                         "2회차 금지구역이 지정되었다.\n새로운 금지구역",
                         "공장에서 소란이 일어났다.",
                         crow,
                         "no_rush_alarm2",
                         "공장에서 덫이 폭발했다! [FF4500]8[-]의 피해를 입었다.",
                         "누군가 해킹에 성공했습니다. 일정시간동안 모든 금지구역이 해제됩니다.",
                         "2회차 금지구역이 지정되었다.",
                         fishLine,
                         "아이템이 흩어져버렷",
                     }));
    // The notice without payload is not one the component reads, and still reaches its handler.
    EXPECT_TRUE(LogHas("Unknown Notification method = clearMemoryFieldItems"));

    // The hack lifted the restriction of the laboratory that the first notice closed.
    EXPECT_EQ(Game().GetRestrictionFieldStep(), 3);
    EXPECT_TRUE(Game().GetRestrictedFieldTypes().empty());
    EXPECT_TRUE(Game().IsOpenLab());
    EXPECT_FALSE(Game().IsNight());
    EXPECT_EQ(facade->p_fieldRestrictRemainSec(), 200);
    ASSERT_NE(Game().GetEnemyInfomation("Ash"), nullptr);
    EXPECT_EQ(Game().GetEnemyInfomation("Ash")->level, 7);
    EXPECT_EQ(Player().GetLevel(), 5);
    EXPECT_EQ(effects->p_hitEffectCount(), 1);

    // Only the noise from a real area raised a banner.
    EXPECT_EQ(banners->p_shownHistory(), (std::vector<EventEffectType>{EventEffectType::NOISY}));
    RunFor(12.0);
    EXPECT_EQ(AnnouncementCounts("alarm_megaphone_ban"), (std::vector<int>{1, 1}));
    EXPECT_EQ(AnnouncementCounts("alarm_lab"), (std::vector<int>{1, 0}));
}

} // namespace
