/*
 * Checks ping statistics, region ordering, reply latency, the location lookup and the API address
 * that depends on it. A fake probe supplies scripted ping times and web answers and records what
 * was asked, while frames and a fake wall clock move time; the last two tests use the real ICMP
 * ping instead. Much of the state is static or held by singletons, so the fixture resets it around
 * each test. The locator saves its answer in the user configuration, which therefore has to be
 * cleared as well.
 */
#include "core/QeUserConfig.h"
#include "core/TessIpLocator.h"
#include "core/TessLatencyLogger.h"
#include "core/TessPingChecker.h"
#include "data/text/LocalizationDB.h"
#include "engine/net/IcmpPing.h"
#include "engine/platform/FakeServices.h"
#include "net/api/ApiConstants.h"
#include "support/FakeNetProbe.h"
#include "support/TestWorld.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace
{

using Varnholt::Model::PingServerData;
using vhtest::FakeNetProbe;

class NetProbes : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        QeUserConfig::ResetInstanceForTests();
        TessLatencyLogger::Clear();
        // Emptied separately because Clear keeps pending send times.
        TessLatencyLogger::sendTimeMap.clear();
        TessIpLocator::Configure({"https://geo.test", "k3y"});
        LocalizationDB::language = SupportLanguage::English;
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        TessIpLocator::Configure({});
        ApiConstants::ResetForTests();
        QeUserConfig::ResetInstanceForTests();
    }

    engine::ScopedFakeServices services;
    vhtest::ScopedFakeNetProbe probe;
};

// Zero and negative times count as failed pings and change nothing, so the average is (30 + 50) /
// 2 = 40 over two samples.
TEST_F(NetProbes, PingStatisticsIgnoreFailedSamples)
{
    TessPingChecker& checker = *TessPingChecker::Instance();
    // These are the values before any sample; the first real ping is below the minimum and above
    // the maximum and so replaces both.
    EXPECT_EQ(checker.GetMin(), 10000);
    EXPECT_EQ(checker.GetMax(), 0);
    EXPECT_EQ(checker.GetAvg(), 0);
    checker.UpdatePing(30);
    checker.UpdatePing(0);
    checker.UpdatePing(-4);
    checker.UpdatePing(50);
    EXPECT_EQ(checker.GetMin(), 30);
    EXPECT_EQ(checker.GetMax(), 50);
    EXPECT_EQ(checker.GetAvg(), 40);
    EXPECT_EQ(checker.GetCount(), 2);
}

TEST_F(NetProbes, RepeatedPingRunsAtItsIntervalUntilAPingTimesOut)
{
    // Each script gives the ping time and the poll at which the answer arrives: the first ping is
    // answered on its first poll, the second on its third.
    probe->Script("10.0.0.1", {20, 1});
    probe->Script("10.0.0.1", {40, 3});
    // The third ping gets no answer at all.
    TessPingChecker& checker = *TessPingChecker::Instance();
    checker.PingTest("10.0.0.1", 5);
    EXPECT_EQ(checker.GetCount(), 1) << "polled at once";
    EXPECT_EQ(checker.lastPingTime, 20);

    RunFor(5.0);
    EXPECT_EQ(probe->pinged.size(), 2u);
    RunFrames(3);
    EXPECT_EQ(checker.GetCount(), 2);
    EXPECT_EQ(checker.GetAvg(), 30);

    RunFor(4.9);
    EXPECT_EQ(probe->pinged.size(), 2u) << "the interval is 5 s";
    // Steps frame by frame up to the one that starts the third ping, so the time-out below is
    // measured from its start. The limit of 64 keeps the loop from running on if no ping comes.
    for (int i = 0; i < 64 && probe->pinged.size() < 3; ++i)
        Step();
    ASSERT_EQ(probe->pinged.size(), 3u);
    RunFor(4.9);
    EXPECT_EQ(probe->cancelled, 0);
    // Together with the 4.9 s before, this makes 5.1 s and crosses the 5 s limit.
    RunFor(0.2);
    EXPECT_EQ(probe->cancelled, 1) << "given up after 5 s of frame time";
    EXPECT_TRUE(logs->Contains("[TessPingChecker.PingTest] TimeOut ping."));
    // Long enough for four more intervals, so a loop that was still running would show up.
    RunFor(20);
    EXPECT_EQ(probe->pinged.size(), 3u) << "no further pings after a time-out";
    EXPECT_EQ(checker.GetCount(), 2);
}

TEST_F(NetProbes, EmptyAddressStartsNothingButResets)
{
    TessPingChecker& checker = *TessPingChecker::Instance();
    // A sample is put in first so that the count of 0 below proves the reset happens even for an
    // empty address.
    checker.UpdatePing(12);
    checker.PingTest("", 5);
    EXPECT_EQ(checker.GetCount(), 0);
    EXPECT_TRUE(probe->pinged.empty());
    EXPECT_TRUE(logs->Contains("[TessPingChecker.PingTest] ipAddress is empty."));
}

TEST_F(NetProbes, RegionsAreOrderedFastestFirstWithFailuresLast)
{
    probe->Script("1.1.1.1", {120, 2});
    probe->Script("2.2.2.2", {0, 1});
    probe->Script("3.3.3.3", {40, 4});
    auto servers = std::make_shared<std::vector<PingServerData>>(std::vector<PingServerData>{
        {"KR", "Seoul", "1.1.1.1", 0}, {"US", "Ohio", "2.2.2.2", 0}, {"SG", "Singapore", "3.3.3.3", 0}});
    TessPingChecker& checker = *TessPingChecker::Instance();
    checker.PingAndRecord(servers);
    // The scripted answers need 2 + 1 + 4 = 7 polls one after another, so twelve frames leave some
    // to spare.
    RunFrames(12);
    EXPECT_EQ(checker.p_pingServerList(), (std::vector<std::string>{"SG", "KR", "US"}));
    // The list passed in is itself sorted: Singapore moves from last to first. The ping that
    // reported 0 is recorded as 9999, which puts it behind every real time.
    EXPECT_EQ((*servers)[0].pingTime, 40);
    EXPECT_EQ((*servers)[1].pingTime, 120);
    EXPECT_EQ((*servers)[2].pingTime, 9999);
    EXPECT_EQ(probe->pinged, (std::vector<std::string>{"1.1.1.1", "2.2.2.2", "3.3.3.3"}))
        << "one after another";
}

TEST_F(NetProbes, ASocketOpeningCutsTheRegionPingOff)
{
    auto servers =
        std::make_shared<std::vector<PingServerData>>(std::vector<PingServerData>{{"KR", "", "9.9.9.9", 0}});
    TessPingChecker& checker = *TessPingChecker::Instance();
    checker.PingAndRecord(servers);
    // Called while the region ping is still waiting for its answer; no region order may appear in
    // the frames after it.
    checker.PingTest("", 5);
    RunFrames(3);
    EXPECT_TRUE(checker.p_pingServerList().empty());
}

TEST_F(NetProbes, LatencyLoggerTimesRepliesOnceAndBandsThem)
{
    EXPECT_EQ(TessLatencyLogger::GetMin(), 10000000);
    EXPECT_EQ(TessLatencyLogger::GetMax(), 0);
    // The send time is stored under the id, and the matching Check takes it out again. The 0.2 s
    // frame between them gives 200 ms; the second Check of 7 and the never-saved 99 find nothing
    // and are not counted.
    TessLatencyLogger::Save(7);
    Step(0.2);
    TessLatencyLogger::Check(7);
    TessLatencyLogger::Check(7);
    TessLatencyLogger::Check(99);
    EXPECT_EQ(TessLatencyLogger::GetCount(), 1);
    EXPECT_EQ(TessLatencyLogger::GetAvg(), 200);
    EXPECT_EQ(TessLatencyLogger::lastRTT, 200);
    EXPECT_TRUE(logs->Contains("rid: 7, latency: 200, section: 300m"));

    struct Band
    {
        double seconds;
        const char* band;
    };
    // A limit belongs to the next band: exactly 0.05 s is already "100m" and exactly 2.0 s is
    // "over 2s".
    for (const Band& b : {Band{0.0, "50m"}, Band{0.05, "100m"}, Band{0.1, "300m"}, Band{0.69, "700m"},
                          Band{0.99, "1000m"}, Band{1.2, "1500m"}, Band{1.99, "2000m"}, Band{2.0, "over 2s"}})
        EXPECT_STREQ(TessLatencyLogger::Section(b.seconds), b.band) << b.seconds;

    TessLatencyLogger::disconnectCount = 3;
    TessLatencyLogger::Save(8);
    TessLatencyLogger::Clear();
    EXPECT_EQ(TessLatencyLogger::disconnectCount, 0);
    EXPECT_EQ(TessLatencyLogger::sendTimeMap.count(8), 1u) << "pending send times survive Clear";
}

TEST_F(NetProbes, LocationCodeIsAskedOnceAndKeptForADay)
{
    probe->Answer("https://geo.test/check?access_key=k3y",
                  std::string(R"({"country_code":"KR","ip":"203.0.113.9","connection":{"isp":"Net Co"}})"));
    TessIpLocator& locator = *TessIpLocator::Instance();
    EXPECT_EQ(locator.GetLocationCode(), "KR");
    EXPECT_EQ(locator.ip, "203.0.113.9");
    EXPECT_EQ(locator.isp, "Net Co");
    ASSERT_EQ(probe->fetched.size(), 1u);

    services.WallClock().Advance(std::chrono::hours(23));
    // Overwritten so that the values checked below can only have come from the saved data.
    locator.ip = locator.isp = "Unknown";
    EXPECT_EQ(locator.GetLocationCode(), "KR");
    EXPECT_EQ(probe->fetched.size(), 1u) << "23 hours old: no request";
    EXPECT_EQ(locator.ip, "203.0.113.9") << "the saved address data is loaded";

    // The clock now stands at exactly 24 hours after the first answer, which is already too old.
    services.WallClock().Advance(std::chrono::hours(1));
    EXPECT_EQ(locator.GetLocationCode(), "KR");
    EXPECT_EQ(probe->fetched.size(), 2u) << "24 hours old: asked again";
}

TEST_F(NetProbes, AFailedLookupFallsBackWithoutSavingOrLoggingTheKey)
{
    // The error text itself contains the full address with the key, so the log check below fails
    // if that text is logged unchanged.
    probe->Answer("https://geo.test/check?access_key=k3y",
                  engine::Error("refused by https://geo.test/check?access_key=k3y"));
    TessIpLocator& locator = *TessIpLocator::Instance();
    // Without an answer the code depends on the game's language: Simplified Chinese gives "CN",
    // English gives "Unknown".
    EXPECT_EQ(locator.GetLocationCode(), "Unknown");
    LocalizationDB::language = SupportLanguage::ChineseSimplified;
    EXPECT_EQ(locator.GetLocationCode(), "CN");
    EXPECT_FALSE(QeUserConfig::Instance().GetIpLocation());
    EXPECT_TRUE(logs->Contains("[TessIpLocator.GetLocationCode] error msg = "));
    EXPECT_FALSE(logs->Contains("k3y"));

    // An answer that cannot be parsed is treated like a failed request: same fallback, nothing
    // saved.
    probe->Answer("https://geo.test/check?access_key=k3y", std::string("not json"));
    EXPECT_EQ(locator.GetLocationCode(), "CN");
    EXPECT_FALSE(QeUserConfig::Instance().GetIpLocation());
}

TEST_F(NetProbes, WithoutAnAccessKeyTheLocatorAsksNoOne)
{
    TessIpLocator::Configure({"https://geo.test", ""});
    // An answer is ready even for the empty key, so a locator that asked anyway would return "KR"
    // and be noticed.
    probe->Answer("https://geo.test/check?access_key=",
                  std::string(R"({"country_code":"KR","ip":"203.0.113.9","connection":{"isp":"Net Co"}})"));
    TessIpLocator& locator = *TessIpLocator::Instance();
    EXPECT_EQ(locator.GetLocationCode(), "Unknown");
    LocalizationDB::language = SupportLanguage::ChineseSimplified;
    EXPECT_EQ(locator.GetLocationCode(), "CN");
    EXPECT_FALSE(QeUserConfig::Instance().GetIpLocation());
    EXPECT_TRUE(logs->Contains("[TessIpLocator.GetLocationCode] error msg = no access key"));

    // Scheme, port and path are stripped to leave the host. That part works without a key; only
    // the looked-up text stays empty.
    const TessIpLocator::DomainResult domain = TessIpLocator::getDomainResult("ws://game.test:10080/ws");
    EXPECT_EQ(domain.url, "game.test");
    EXPECT_EQ(domain.ipStack, "");
    EXPECT_TRUE(logs->Contains("[TessIpLocator] Fail | no access key"));
    EXPECT_TRUE(probe->fetched.empty());
}

TEST_F(NetProbes, ApiAddressingTakesItsLocationFromTheLocatorOnFirstUse)
{
    // Only the country code is given, so the lookup must accept an answer without the address and
    // provider fields.
    probe->Answer("https://geo.test/check?access_key=k3y", std::string(R"({"country_code":"CN"})"));
    EXPECT_EQ(ApiConstants::locationCode(), "CN");
    EXPECT_EQ(ApiConstants::RootHttpsUrl(), "http://" + ApiConstants::Hosts().chinaLiveHost + ":10080/api");
    EXPECT_FALSE(ApiConstants::isMetaUrl());
    EXPECT_EQ(probe->fetched.size(), 1u);
    (void)ApiConstants::Url("/lobby");
    EXPECT_EQ(probe->fetched.size(), 1u) << "set up once";
}

TEST_F(NetProbes, NothingInstalledMeansNoNetwork)
{
    ::NetProbes::Reset();
    // The leading colons pick the global NetProbes, not the fixture of the same name. Its default
    // ping is over at the first poll with a time of 0 or less, which the checker counts as failed.
    std::unique_ptr<INetPing> ping = ::NetProbes::Get()->StartPing("127.0.0.1");
    EXPECT_TRUE(ping->Poll());
    EXPECT_LE(ping->Time(), 0);
    EXPECT_TRUE(::NetProbes::Get()->GetText("https://geo.test/check").IsError());
}

// The real ICMP ping on loopback: answered where the system grants unprivileged ICMP sockets,
// otherwise a failure reported at once; never a success time of 0.
TEST(IcmpPing, LoopbackAnswersOrFailsCleanly)
{
    std::unique_ptr<engine::IcmpPing> ping = engine::IcmpPing::Start("127.0.0.1", 5.0);
    // Real time is used here. The limit is twice the ping's own 5 s time-out, so it only stops the
    // loop if the ping fails to end by itself.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ping->Poll() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(ping->IsDone());
    if (ping->Error().empty())
        EXPECT_GE(ping->TimeMs(), 1);
    else
        EXPECT_EQ(ping->TimeMs(), -1) << ping->Error();
}

TEST(IcmpPing, ANonAddressAndATimeOutAreFailures)
{
    std::unique_ptr<engine::IcmpPing> bad = engine::IcmpPing::Start("", 5.0);
    // An empty address has failed by the time Start returns, without a poll.
    EXPECT_TRUE(bad->IsDone());
    EXPECT_EQ(bad->TimeMs(), -1);

    // A zero time-out ends the ping at its first poll unless the answer is already there.
    std::unique_ptr<engine::IcmpPing> quick = engine::IcmpPing::Start("127.0.0.1", 0.0);
    EXPECT_TRUE(quick->Poll());
    // Cancelling a ping that has already ended leaves it done.
    quick->Cancel();
    EXPECT_TRUE(quick->IsDone());
}

} // namespace
