/*
 * Checks vote, task, ready-room, ping and latency records against literal JSON, text rows and
 * hand-worked numbers. The first tests need no services; the later ones set up fake services and
 * text rows in local guards before calling a lookup. The latency tests share a fixture, because
 * those records collect their device, network and location facts from process-wide sources while
 * they are being constructed. A test must therefore set those sources first and build the record
 * afterwards. Static tables and singletons are put back at the end so that one test's data does
 * not reach the next.
 */
#include "core/NetworkReachability.h"
#include "core/PingServerData.h"
#include "core/QeBuildIdentity.h"
#include "core/QeUserConfig.h"
#include "core/TessIpLocator.h"
#include "data/GameDB.h"
#include "data/lookups/ReadyRoomTypeLookups.h"
#include "data/lookups/TaskInfoLookups.h"
#include "data/lookups/VoteRanksLookups.h"
#include "data/tables/CharacterDB.h"
#include "engine/json/RecordWrite.h"
#include "engine/platform/FakeServices.h"
#include "model/RoundTrip.h"
#include "model/TextRows.h"
#include "model/records/LatencyModel.h"
#include "model/records/ReadyRoomType.h"
#include "model/records/TaskInfo.h"
#include "model/records/VoteRanks.h"
#include "net/api/ApiConstants.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Varnholt::Model;

namespace
{

TEST(VoteTaskRoomRecords, RoundTripEveryKey)
{
    // Each literal gives its keys distinct, mostly non-zero values, so two swapped fields would
    // not cancel out unnoticed.
    ExpectRoundTrip<VoteCharacterRank>(
        R"({"snm":3,"chc":9,"pha":101,"rnk":2,"vcn":1500,"vgr":4,"rrt":0.25,"phd":3})");
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. A user number
    // that passed through a double would come back as 9007199254740992 and fail here.
    ExpectRoundTrip<VoteCountRank>(R"({"unm":9007199254740993,"nnm":"Mira","snm":3,"rnk":1,"vcn":40})");
    ExpectRoundTrip<VoteStatistics>(
        R"({"unm":9007199254740993,"nnm":"Mira","snm":3,"rnk":1,"vcn":40,"stt":2,"pha":200})");
    ExpectRoundTrip<VoteUserRank>(R"({"unm":42,"nnm":"Ola","snm":3,"chc":9,"rnk":7,"crnk":2,"vcn":12})");
    // JSON object keys are text, so the codes 101, 102 and 200 stand in quotes while their counts
    // stay numbers.
    ExpectRoundTrip<VoteResult>(R"({"chc":9,"chrm":{"101":3,"102":1,"200":2}})");
    ExpectRoundTrip<TaskInfo>(
        R"({"tsn":5,"gld":100,"gem":2,"obx":1,"dbx":1,"ibx":0,"lbx":3,"rpt":20,"cct":4})");
    ExpectRoundTrip<TaskReward>(R"({"tsn":5,"gld":100,"gem":2,"rpt":20})");
    ExpectRoundTrip<PingServerData>(R"({"rg":"kr","rgd":"Seoul","ip":"192.0.2.7","pingTime":31})");
    // The std::string wrapper is what makes the + signs legal, since two string literals cannot be
    // added to each other.
    ExpectRoundTrip<LatencyBattleResultModel>(
        "{" +
        std::string(
            R"("unn":1,"clip":"a","osna":"b","osve":"c","devn":"d","isp":"e","seip":"f","ntyp":"g",)") +
        R"("isgm":true,"lcod":"KR","pimx":90,"pimn":10,"piav":40,"picn":12,"dicn":2,)" +
        R"("lamx":200,"lamn":20,"laav":60,"lacn":30})");
    // Shares its device and ping keys with the battle record, but its latency figures go under
    // hlamx to hlacn instead of lamx to lacn.
    ExpectRoundTrip<LatencyHttpModel>(
        "{" +
        std::string(
            R"("unn":1,"clip":"a","osna":"b","osve":"c","devn":"d","isp":"e","seip":"f","ntyp":"g",)") +
        R"("isgm":false,"lcod":"KR","pimx":90,"pimn":10,"piav":40,"picn":12,"dicn":0,)" +
        R"("hlamx":300,"hlamn":30,"hlaav":90,"hlacn":8})");
}

TEST(VoteCharacterRank, OpenFlagStaysOffTheWire)
{
    VoteCharacterRank rank;
    rank.SetOpenFlag(true);
    EXPECT_TRUE(rank.IsOpened());
    // The flag is set to true first, so a writer that merely skips false values would still be
    // caught.
    EXPECT_FALSE(engine::json::Write(rank).contains("isOpened"));
}

TEST(VoteCharacterRank, NameAndPicturesFromTheCharacterRow)
{
    // These guards must outlive the lookups below: the name comes from the text rows, which are in
    // place only while the guard lives.
    engine::ScopedFakeServices services;
    engine::ScopedLogCapture logs;
    // The class number is padded to three digits in the text key: 9 becomes 009.
    ScopedTextRows texts({{"Character/Name/009", "Iriel"}});
    // GameDB is static, so it is cleared before the test to drop earlier tables and again at the
    // end so that this one-row table does not linger.
    GameDB::Clear();
    auto characters = std::make_shared<CharacterDB>();
    CharacterClassData iriel;
    iriel.characterNum = 9;
    iriel.defaultSkinCode = 901;
    characters->characterClasses.push_back(iriel);
    GameDB::character = characters;

    VoteCharacterRank rank;
    rank.characterClass = 9;
    EXPECT_EQ(VoteCharacterRankLookups::CharacterName(rank), "Iriel");
    // Class 4 has neither a table row nor a text. The name then comes back empty and both pictures
    // null, so callers must be ready for a null texture.
    rank.characterClass = 4;
    EXPECT_EQ(VoteCharacterRankLookups::CharacterName(rank), "");
    EXPECT_EQ(VoteCharacterRankLookups::GetFullTexture(rank), nullptr);
    EXPECT_EQ(VoteCharacterRankLookups::GetProfileTexture(rank), nullptr);
    GameDB::Clear();
}

TEST(TaskInfo, PracticeTexts)
{
    engine::ScopedFakeServices services;
    // The task number sits in the middle of the key, unpadded: task 12 reads
    // Game_Practice/12/Title, and Desc and Goal in the same way.
    ScopedTextRows texts({{"Game_Practice/12/Title", "Hide"},
                          {"Game_Practice/12/Desc", "Stay unseen"},
                          {"Game_Practice/12/Goal", "Survive 3 min"}});
    TaskInfo task;
    task.taskNum = 12;
    EXPECT_EQ(TaskInfoLookups::GetTitle(task), "Hide");
    EXPECT_EQ(TaskInfoLookups::GetDesc(task), "Stay unseen");
    EXPECT_EQ(TaskInfoLookups::GetGoal(task), "Survive 3 min");
}

TEST(ReadyRoomTypeExtension, Conversions)
{
    using X = ReadyRoomTypeExtension;
    struct ModeCase
    {
        PlayMode mode;
        int32_t code;
    };
    // Three different modes share code 0, so the conversion loses information. TEAM goes out as 0,
    // and 0 comes back as HIDDEN.
    for (const ModeCase& c : {ModeCase{PlayMode::TEAM_PRIVATE, 1}, ModeCase{PlayMode::HIDDEN, 0},
                              ModeCase{PlayMode::TEAM, 0}, ModeCase{PlayMode::RANK, 0}})
        EXPECT_EQ(X::ConvertPlayMode(c.mode), c.code) << engine::Enum<PlayMode>::Name(c.mode);
    EXPECT_EQ(X::ConvertPlayMode(1), PlayMode::TEAM_PRIVATE);
    // Codes other than 1, negative ones included, fall back to HIDDEN rather than failing.
    for (int32_t code : {0, 3, 41, -1})
        EXPECT_EQ(X::ConvertPlayMode(code), PlayMode::HIDDEN) << code;
    EXPECT_EQ(X::ConvertObserver(true), 1);
    EXPECT_EQ(X::ConvertObserver(false), 0);
    // The test is for exactly 1, not for non-zero: 2 counts as no observer.
    EXPECT_TRUE(X::ConvertObserver(1));
    EXPECT_FALSE(X::ConvertObserver(2));

    // The position in each list doubles as the type code, so the order matters: Private is second
    // here and is the word for code 1 below.
    EXPECT_EQ(X::GetRoomModList<OpenType>(), (std::vector<std::string>{"Public", "Private"}));
    EXPECT_EQ(X::GetRoomModList<RoomMode>(), (std::vector<std::string>{"Classic", "Team"}));
    EXPECT_EQ(X::GetRoomModList<ObserverType>(), (std::vector<std::string>{"None", "Observer"}));
    EXPECT_EQ(X::ConvertTypeCode<Reward>("Gem"), 1);
    // A word outside the list gives 99 rather than an error, and a code outside it gives the word
    // Empty.
    EXPECT_EQ(X::ConvertTypeCode<Reward>("Gold"), 99);
    EXPECT_EQ(X::ConvertTypeWord<OpenType>(1), "Private");
    EXPECT_EQ(X::ConvertTypeWord<OpenType>(5), "Empty");

    // Set up only now because the conversions above work without services, while GetName reads its
    // words from text rows.
    engine::ScopedFakeServices services;
    ScopedTextRows texts({{"TeamModeKey", "Team"}, {"ClassicModeKey", "Classic"}});
    EXPECT_EQ(ReadyRoomTypeLookups::GetName(RoomMode::Team), "Team");
    EXPECT_EQ(ReadyRoomTypeLookups::GetName(RoomMode::Classic), "Classic");
    // A value cast from outside the named modes gives an empty name, not a neighbouring mode's.
    EXPECT_EQ(ReadyRoomTypeLookups::GetName(static_cast<RoomMode>(7)), "");
}

// Fixture for records that read global state as they are built. It fixes the network kind to
// carrier data and resets the configuration around each test.
class LatencyRecords : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        QeUserConfig::ResetInstanceForTests();
        InternetReachability::SetSource([] { return NetworkReachability::ReachableViaCarrierDataNetwork; });
    }
    void TearDown() override
    {
        // The base fixture is torn down first, while the stubbed network source is still in place;
        // the globals are reset after it.
        EngineFixture::TearDown();
        InternetReachability::SetSource(nullptr);
        ApiConstants::ResetForTests();
        QeUserConfig::ResetInstanceForTests();
    }
    // A locator with a location saved today, so no lookup is made.
    TessIpLocator& Locator(const std::string& ip, const std::string& isp)
    {
        // Instance() creates the locator if there is none, so a test of the case without one must
        // run before this helper is called.
        TessIpLocator& locator = *TessIpLocator::Instance();
        locator.SaveLocation("KR");
        locator.ip = ip;
        locator.isp = isp;
        return locator;
    }

    engine::ScopedFakeServices services;
};

TEST_F(LatencyRecords, DeviceFactsAndTheLocator)
{
    services.Device().SetOperatingSystem("Linux 6.1");
    services.Device().SetDeviceModel("Desk");
    {
        // Without a locator the address and provider are unknown (the location lookup makes one).
        LatencyModel model(42, std::string());
        // The inner block runs before Locator() is called, because the order decides the result:
        // once a locator exists, its address and provider are used.
        EXPECT_EQ(model.clientIp, "Unknown");
        EXPECT_EQ(model.isp, "Unknown");
    }
    Locator("203.0.113.9", "Net Co");
    // After the URL come two groups of maximum, minimum, average and count: 300, 30, 90, 8 for
    // HTTP and 60, 6, 20, 5 for ping. Being plain numbers, they could be swapped without a compile
    // error.
    LatencyHttpModel http(42, ApiConstants::RootHttpsUrl(), 300, 30, 90, 8, 60, 6, 20, 5);
    EXPECT_EQ(http.userNum, 42);
    EXPECT_EQ(http.clientIp, "203.0.113.9");
    EXPECT_EQ(http.isp, "Net Co");
    EXPECT_EQ(http.osName, engine::Enum<OsType>::Name(OsTypeHelper::GetOsType()));
    EXPECT_EQ(http.osVersion, "Linux 6.1");
    EXPECT_EQ(http.deviceName, "Desk");
    EXPECT_EQ(http.serverIp, ApiConstants::RootHttpsUrl());
    EXPECT_EQ(http.netType, "ReachableViaCarrierDataNetwork");
    EXPECT_EQ(http.locationCode, "KR");
    // Neither value was passed in: the HTTP record sets them itself, whereas the battle record
    // below takes its disconnect count as the last argument.
    EXPECT_FALSE(http.ingame);
    EXPECT_EQ(http.disconnectCount, 0);
    EXPECT_EQ(http.httpLatencyAvg, 90);
    EXPECT_EQ(http.pingCount, 5);

    LatencyBattleResultModel battle(42, ApiConstants::RootHttpsUrl(), 200, 20, 60, 30, 90, 10, 40, 12, 3);
    EXPECT_TRUE(battle.ingame);
    EXPECT_EQ(battle.disconnectCount, 3);
    EXPECT_EQ(battle.latencyMin, 20);
    EXPECT_EQ(battle.pingMax, 90);
}

TEST_F(LatencyRecords, LongTextsAreCutByUtf8BytesAtWholeCharacters)
{
    const std::string hangul = "\xED\x95\x9C";    // three bytes in UTF-8
    const std::string emoji = "\xF0\x9F\x98\x80"; // four bytes, two UTF-16 units
    auto repeat = [](const std::string& piece, int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += piece;
        return text;
    };
    struct Case
    {
        const char* what;
        std::string os;
        std::string sent;
    };
    // Two measures are at work: more than 50 bytes triggers the cut, but 30 UTF-16 units are what
    // is kept. Seventeen Hangul characters make 51 bytes yet only 17 units, so the whole text
    // stays and still gains the dots.
    const Case cases[] = {
        {"60 ASCII characters", repeat("a", 60), repeat("a", 30) + "..."},
        {"exactly 50 bytes", repeat("b", 50), repeat("b", 50)},
        {"17 three-byte characters: 51 bytes, fewer than 30 characters", repeat(hangul, 17),
         repeat(hangul, 17) + "..."},
        {"16 three-byte characters: 48 bytes", repeat(hangul, 16), repeat(hangul, 16)},
        // The 30th unit is the first half of a pair: the whole character is left out.
        {"a pair across the cut", repeat("c", 29) + repeat(emoji, 6), repeat("c", 29) + "..."},
    };
    Locator("203.0.113.9", "Net Co");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        services.Device().SetOperatingSystem(c.os);
        EXPECT_EQ(LatencyModel(1, ApiConstants::RootHttpsUrl()).osVersion, c.sent);
    }
    // The device model and the provider keep 40 characters of more than 64 bytes.
    TessIpLocator& locator = *TessIpLocator::Existing();
    // 21 × 3 = 63 bytes stays under the limit of 64, and the provider's 64 letters sit exactly on
    // it, so neither is touched.
    services.Device().SetDeviceModel(repeat(hangul, 21)); // 63 bytes
    locator.isp = repeat("i", 64);
    EXPECT_EQ(LatencyModel(1, ApiConstants::RootHttpsUrl()).deviceName, repeat(hangul, 21));
    EXPECT_EQ(LatencyModel(1, ApiConstants::RootHttpsUrl()).isp, repeat("i", 64));
    // 22 × 3 = 66 bytes passes the limit, but 22 characters are fewer than 40, so only the dots
    // are added. The 65 letters really are shortened to 40.
    services.Device().SetDeviceModel(repeat(hangul, 22)); // 66 bytes
    locator.isp = repeat("i", 65);
    const LatencyModel model(1, ApiConstants::RootHttpsUrl());
    EXPECT_EQ(model.deviceName, repeat(hangul, 22) + "...");
    EXPECT_EQ(model.isp, repeat("i", 40) + "...");
}

} // namespace
