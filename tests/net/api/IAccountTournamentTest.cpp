/*
 * Checks that the account seams and the tournament interface hand out the same sink, whichever of
 * the two it is reached through, and that a do-nothing sink takes its place when none is
 * installed.
 */
#include "net/api/IAccountTournament.h"

#include "model/state/AccountSeams.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

class RecordingTournament final : public IAccountTournament
{
public:
    std::vector<std::optional<engine::json::Instant>> starts;
    void SetStartDtm(std::optional<engine::json::Instant> startDtm) override { starts.push_back(startDtm); }
};

TEST(AccountTournamentSink, TheAccountStateAndTheEndpointsShareOneSinkAndTheNullOneKeepsNothing)
{
    // Installing null puts the do-nothing sink in place, so callers can use Current() without a
    // check.
    IAccountTournament::Install(nullptr);
    IAccountTournament& none = IAccountTournament::Current();
    none.SetStartDtm(engine::json::Instant(std::chrono::seconds(5)));
    none.SetStartDtm(std::nullopt);
    // The address stays the same after use, which lets the last check recognise this very sink
    // after the reset.
    EXPECT_EQ(&IAccountTournament::Current(), &none);

    auto tournament = std::make_shared<RecordingTournament>();
    AccountSeams::InstallTournament(tournament);
    EXPECT_EQ(&IAccountTournament::Current(), tournament.get());
    IAccountTournament::Current().SetStartDtm(std::nullopt);
    AccountSeams::Tournament().SetStartDtm(engine::json::Instant(std::chrono::seconds(7)));
    // One value came through each way in, and the missing start was passed on as a value of its
    // own instead of being skipped.
    ASSERT_EQ(tournament->starts.size(), 2u);
    EXPECT_FALSE(tournament->starts[0].has_value());
    EXPECT_EQ(tournament->starts[1], engine::json::Instant(std::chrono::seconds(7)));

    AccountSeams::Reset();
    EXPECT_EQ(&IAccountTournament::Current(), &none);
}

} // namespace
