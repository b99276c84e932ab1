// The end-of-match status from the test server's match socket fills the result screen's player
// list of the running match screen.
#include "MatchRoadFixture.h"

#include "engine/ui/UIDump.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/presentation/result/Ingame_Result_Players.h"
#include "match/presentation/result/ResultPlayerItem.h"
#include "match/session/Ingame_Socket.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The test plays two scripted scenarios of a solo match until the match socket delivers one battle
// status, then reads the rows that the match screen's list made from it. Row data is checked first
// and the drawn UI last, because the dump needs the list opened and its fade finished.
class ResultPlayersRoad : public match_test::MatchRoadFixture
{
};

TEST_F(ResultPlayersRoad, TenStatusesFillTenRowsInRankOrder)
{
    UseScenarios({"solo-death.json", "result-players.json"});
    ASSERT_NO_FATAL_FAILURE(JoinSoloMatch("seat-solo"));
    Ingame_Result_Players* list = Ingame_Result_Players::Instance();
    ASSERT_NE(list, nullptr) << "the match screen holds the list";

    int heard = 0;
    Ingame_Socket::Instance()->BattleStatus([&](auto) { ++heard; });
    ASSERT_TRUE(PlayUntil([&] { return heard == 1; })) << AllLogs();
    // One status heard and one update counted: the list took in the same status as the subscriber
    // above, and took it in once. Reading rows before this point could find them unfilled.
    ASSERT_EQ(list->p_updates(), 1);
    EXPECT_EQ(list->FieldCharacterCount(), 10);
    ASSERT_NE(list->p_row(9), nullptr) << "made from its template, with ten rows";

    const std::vector<std::string> byRank = {"Bram", "Wren", "Mira", "Ilse", "Esra",
                                             "Cato", "Nell", "Lark", "Odo",  "Tove"};
    for (size_t i = 0; i < byRank.size(); ++i)
    {
        SCOPED_TRACE(i);
        ResultPlayerItem* row = list->p_row(i);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->Owner()->ActiveSelf());
        EXPECT_EQ(row->GetNickName(), byRank[i]);
        // Rows count from 0 and ranks from 1, so row 3, Ilse, must read "4위". Row 0 shows its rank
        // in the win label, the other nine in the lose label.
        const std::string rank = std::to_string(i + 1) + "위";
        EXPECT_EQ(i == 0 ? row->win.Get()->Text() : row->lose.Get()->Text(), rank);
    }
    EXPECT_TRUE(list->p_row(0)->seasonIcon.Get()->Owner()->ActiveSelf());
    EXPECT_FALSE(list->p_row(9)->seasonIcon.Get()->Owner()->ActiveSelf());

    list->open();
    ASSERT_TRUE(PlayUntil([&] { return list->IsOpened() && !list->IsFading(); }));
    engine::ui::UIDumpOptions options;
    options.under = list->Owner();
    const std::string dump = engine::ui::DumpUI(options);
    EXPECT_NE(dump.find("UserListInfo_10"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Tove"), std::string::npos) << dump;
}

} // namespace
