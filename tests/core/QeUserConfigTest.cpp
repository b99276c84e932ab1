/*
 * Checks the user settings from both ends: through the getters and setters of QeUserConfig, and
 * through QeGameConfig, which holds the same entries as text under fixed names. Most tests write
 * on one side and read on the other, so they pin the stored format as well as the behaviour. Below
 * both lies the fake preference store, keyed by the MD5 form of each name, which a few tests use
 * directly to plant damaged entries or count writes. The fixture also supplies the captured log
 * and the sign-in that account-bound entries depend on.
 */
#include "core/QeUserConfig.h"

#include "StoreFixture.h"
#include "core/QeGameConfig.h"
#include "engine/crypto/Encoding.h"

#include <chrono>

namespace
{

using namespace std::chrono;
using QeUserConfigTest = StoreFixture;

// Getters look at the store on each call: tests change an entry through QeGameConfig and expect
// the next getter to see it, so a cached value in the instance would break them.
QeUserConfig& Config()
{
    return QeUserConfig::Instance();
}

TEST_F(QeUserConfigTest, AFreshInstallReadsEveryDefault)
{
    const QeUserConfig& c = Config();
    EXPECT_EQ(c.GetVolumeBGM(), 1.0f);
    EXPECT_EQ(c.GetVolumeFX(), 1.0f);
    EXPECT_EQ(c.GetVolumeVoice(), 1.0f);
    EXPECT_EQ(c.GetNotch(), 0.0f);
    EXPECT_EQ(c.GetLobbyBlur(), 0.8f);
    EXPECT_EQ(c.GetEncryptedUserNum(), "");
    EXPECT_EQ(c.GetUserNum(), 0);
    EXPECT_FALSE(c.GetIpLocation());
    EXPECT_FALSE(c.GetIpAdditionalData());

    // These flags default to true, so for them a missing entry must be told apart from a stored
    // False.
    EXPECT_TRUE(c.GetOverlayOption());
    EXPECT_TRUE(c.GetMatchingVibration());
    EXPECT_TRUE(c.GetLive2DOption());
    EXPECT_TRUE(c.GetIngameEffectOption());
    EXPECT_TRUE(c.GetIngameVeteranPopupOption());
    EXPECT_TRUE(c.GetIngameInvenTypeAutoChange());

    EXPECT_FALSE(c.GetOldUser());
    EXPECT_FALSE(c.GetIngameButtonTrigger());
    EXPECT_FALSE(c.GetFirstContactDisplayCutout());
    EXPECT_FALSE(c.GetDisplayCutout());
    EXPECT_FALSE(c.GetTutorialInfo(1));
    EXPECT_FALSE(c.IsReadNewShop());
    EXPECT_FALSE(c.GetExistHalvaneAuth());
    EXPECT_EQ(c.GetDormantAccountDays(), 0);
    EXPECT_EQ(c.GetTransferAccountSaveDay(), 0);
    EXPECT_EQ(c.GetLatestShownFirstIAPEventDay(), 0);
    EXPECT_FALSE(c.IsExistNotice("hash"));

    // IsReadDailyItem and GetDailyDateTime are left out above because they create their entry on
    // first read, which would make this check fail.
    EXPECT_TRUE(services.Preferences().Snapshot().empty()) << "reading a default stores nothing";
    EXPECT_EQ(log->Count(), 0u) << "an absent entry is no failure";
}

TEST_F(QeUserConfigTest, SettersStoreUnderTheirNamesAndGettersReadThemBack)
{
    // The setters are callable on a const reference because the settings live in the store, not in
    // the object.
    const QeUserConfig& c = Config();
    // Each value written here differs from its default, so a getter that missed the entry and fell
    // back would be caught.
    c.SaveVolumeBGM(0.25f);
    c.SaveVolumeFX(0.5f);
    c.SaveVolumeVoice(0.75f);
    c.SaveNotch(12.5f);
    c.SaveLobbyBlur(0.3f);
    c.SetOverlayOption(false);
    c.SetMatchingVibration(false);
    c.SetLive2DOption(false);
    c.SetIngameEffectOption(false);
    c.SetIngameVeteranPopupOption(false);
    c.SetIngameInvenTypeAutoChange(false);
    c.SetOldUser(true);
    c.SetIngameButtonTrigger(true);
    c.SetDisplayCutout(true);
    c.SetFirstContactDisplayCutout();
    c.SetExistHalvaneAuth(true);
    c.SetDormantAccountDays(30);
    c.SetTransferAccountSaveDay(17);

    EXPECT_EQ(c.GetVolumeBGM(), 0.25f);
    EXPECT_EQ(c.GetVolumeFX(), 0.5f);
    EXPECT_EQ(c.GetVolumeVoice(), 0.75f);
    EXPECT_EQ(c.GetNotch(), 12.5f);
    // Exact comparison of floats is intended: the text 0.3 must parse back to the very float that
    // was saved.
    EXPECT_EQ(c.GetLobbyBlur(), 0.3f);
    EXPECT_FALSE(c.GetOverlayOption());
    EXPECT_FALSE(c.GetMatchingVibration());
    EXPECT_FALSE(c.GetLive2DOption());
    EXPECT_FALSE(c.GetIngameEffectOption());
    EXPECT_FALSE(c.GetIngameVeteranPopupOption());
    EXPECT_FALSE(c.GetIngameInvenTypeAutoChange());
    EXPECT_TRUE(c.GetOldUser());
    EXPECT_TRUE(c.GetIngameButtonTrigger());
    EXPECT_TRUE(c.GetDisplayCutout());
    EXPECT_TRUE(c.GetFirstContactDisplayCutout());
    EXPECT_TRUE(c.GetExistHalvaneAuth());
    EXPECT_EQ(c.GetDormantAccountDays(), 30);
    EXPECT_EQ(c.GetTransferAccountSaveDay(), 17);

    // The names are the stored format: check a few through the store itself.
    std::string text;
    // Several names differ from the methods that use them, such as FirstContact for the display
    // cutout flag. Renaming one would leave the values of existing installs unread.
    ASSERT_TRUE(QeGameConfig::Get("LobbyBlurValue", text));
    EXPECT_EQ(text, "0.3");
    ASSERT_TRUE(QeGameConfig::Get("FirstContact", text));
    EXPECT_EQ(text, "True");
    ASSERT_TRUE(QeGameConfig::Get("InvenTypeAutoChange", text));
    EXPECT_EQ(text, "False");
    ASSERT_TRUE(QeGameConfig::Get("TransferAccountSaveDay", text));
    EXPECT_EQ(text, "17");
}

TEST_F(QeUserConfigTest, AFlagWhoseDefaultIsTrueReadsFalseOnlyForAStoredOtherText)
{
    // The comparison is case-sensitive. The entry exists, so the default of true does not apply,
    // and "true" is not the stored word "True".
    QeGameConfig::Set("Live2D", "true");
    EXPECT_FALSE(Config().GetLive2DOption());
    QeGameConfig::Set("Live2D", "True");
    EXPECT_TRUE(Config().GetLive2DOption());
}

TEST_F(QeUserConfigTest, AnUndecipherableEntryGivesTheDefault)
{
    // Writing straight to the preferences skips the encoding that QeGameConfig::Set applies, so
    // the key has to be hashed by hand. An entry that cannot be read back must act like a missing
    // one, giving 1.0 and true, but unlike a missing one it leaves an error in the log.
    services.Preferences().SetString(QeGameConfig::EncodeMD5("VolumeFX"), "garbage");
    services.Preferences().SetString(QeGameConfig::EncodeMD5("Effect"), "AAAAAAAAAAA=");
    EXPECT_EQ(Config().GetVolumeFX(), 1.0f);
    EXPECT_TRUE(Config().GetIngameEffectOption());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[QeGameConfig.Get]"));
}

TEST_F(QeUserConfigTest, ANumberThatDoesNotParseIsAStoredZeroNotTheDefault)
{
    // The entry itself is readable here and just its number is bad, so the result is 0 and not the
    // 0.8 of a fresh install.
    QeGameConfig::Set("LobbyBlurValue", "abc");
    EXPECT_EQ(Config().GetLobbyBlur(), 0.0f);
    QeGameConfig::Set("LobbyBlurValue", "0,5");
    EXPECT_EQ(Config().GetLobbyBlur(), 0.5f) << "a decimal comma of an older version still reads";
}

TEST_F(QeUserConfigTest, EncryptedUserNumIsOnlyReadAndCleared)
{
    QeGameConfig::Set("EncryptedUserNum", "ENC-123");
    Config().SaveEncryptedUserNum("ENC-999");
    EXPECT_EQ(Config().GetEncryptedUserNum(), "ENC-123") << "saving stores nothing";

    Config().RemoveEncryptedUserNum();
    // Starting from "x" proves that the empty text came from the store. Removal overwrites the
    // entry, so Get still succeeds.
    std::string stored = "x";
    ASSERT_TRUE(QeGameConfig::Get("EncryptedUserNum", stored)) << "removing keeps an entry";
    EXPECT_EQ(stored, "");
    EXPECT_EQ(Config().GetEncryptedUserNum(), "");

    QeGameConfig::Set("UserNum", int32_t{4711});
    EXPECT_EQ(Config().GetUserNum(), 4711);
    // The number follows the same pattern: removal stores 0, and the -1 below would show an entry
    // that was not read.
    Config().RemoveUserNum();
    int32_t userNum = -1;
    ASSERT_TRUE(QeGameConfig::Get("UserNum", userNum));
    EXPECT_EQ(userNum, 0);
}

TEST_F(QeUserConfigTest, TutorialEntriesKeepTheirStoredPrefix)
{
    Config().SetTutorialInfo(3, true);
    EXPECT_TRUE(Config().GetTutorialInfo(3));
    EXPECT_FALSE(Config().GetTutorialInfo(4));
    bool stored = false;
    // The prefix is part of the stored key, so its spelling has to stay as it is for existing
    // entries to be found. The last check makes sure that nothing is filed under the other
    // spelling.
    EXPECT_TRUE(QeGameConfig::Get("Tutotial_3", stored));
    EXPECT_TRUE(stored);
    EXPECT_FALSE(services.Preferences().HasKey(QeGameConfig::EncodeMD5("Tutorial_3")));
}

TEST_F(QeUserConfigTest, TheNewShopCountsAsReadForTheAppVersionItWasSeenIn)
{
    services.Device().SetAppVersion("3.1.0");
    Config().SaveNewShop(false);
    EXPECT_TRUE(Config().IsReadNewShop()) << "the current version is stored whatever isRead says";
    std::string stored;
    ASSERT_TRUE(QeGameConfig::Get("ReadNewShop", stored));
    EXPECT_EQ(stored, "3.1.0");

    // No write happens between the two reads. The stored 3.1.0 simply stops matching the running
    // version, so an app update makes the shop unread again.
    services.Device().SetAppVersion("3.2.0");
    EXPECT_FALSE(Config().IsReadNewShop());
}

TEST_F(QeUserConfigTest, TheDailyItemFlagIsCreatedFalseOnFirstRead)
{
    // Unlike the other flags, this read has a side effect: it writes False when the entry is
    // missing.
    EXPECT_FALSE(Config().IsReadDailyItem());
    std::string stored;
    ASSERT_TRUE(QeGameConfig::Get("NewDailyItem", stored));
    EXPECT_EQ(stored, "False");
    Config().SaveNewDailyItem(true);
    EXPECT_TRUE(Config().IsReadDailyItem());
}

TEST_F(QeUserConfigTest, TheDailyTimeStartsOneDayAheadInKoreaAndUsesOneInvariantForm)
{
    // The 700 milliseconds must vanish, since the stored form ends at whole seconds and the
    // returned value has to equal what a later read parses.
    services.WallClock().SetUtcNow(sys_days(year(2024) / 2 / 28) + hours(20) + minutes(5) + seconds(9) +
                                   milliseconds(700));
    const QeUserConfig::DateTime first = Config().GetDailyDateTime();
    // 20:05:09 UTC is 05:05:09 of the 29th in Korea; one day later is the 1st of March (a leap year).
    EXPECT_EQ(first, local_days(year(2024) / 3 / 1) + hours(5) + minutes(5) + seconds(9));
    std::string stored;
    ASSERT_TRUE(QeGameConfig::Get("DailyTime", stored));
    EXPECT_EQ(stored, "2024-03-01 05:05:09");

    // Were the time worked out again, 100 hours would move it by more than four days.
    services.WallClock().Advance(hours(100));
    EXPECT_EQ(Config().GetDailyDateTime(), first) << "an existing entry is kept";

    // A year below 1000 checks the padding to four digits, without which the fixed-width form
    // could not be read back. The setter takes Korean local time as it is: 23:59 goes in and 23:59
    // is stored.
    const QeUserConfig::DateTime early = local_days(year(987) / 6 / 5) + hours(23) + minutes(59);
    Config().SetDailyDateTime(early);
    ASSERT_TRUE(QeGameConfig::Get("DailyTime", stored));
    EXPECT_EQ(stored, "0987-06-05 23:59:00");
    EXPECT_EQ(Config().GetDailyDateTime(), early);
}

TEST_F(QeUserConfigTest, AnUnreadableOrEmptyDailyTimeGivesTheMinimum)
{
    // In turn: another date style, a day that February 2024 lacks, an hour past 23, and a date
    // without a time. None may be repaired or rolled over to a nearby date.
    for (const char* text :
         {"3/1/2024 5:05:09 AM", "2024-02-30 00:00:00", "2024-03-01 24:00:00", "2024-03-01"})
    {
        QeGameConfig::Set("DailyTime", text);
        log->Clear();
        EXPECT_EQ(Config().GetDailyDateTime(), QeUserConfig::kMinDateTime) << text;
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[QeUserConfig.GetDailyDateTime]")) << text;
    }
    // Empty text gives the same minimum but counts as no value, not as damage, so nothing is
    // logged.
    QeGameConfig::Set("DailyTime", "");
    log->Clear();
    EXPECT_EQ(Config().GetDailyDateTime(), QeUserConfig::kMinDateTime);
    EXPECT_EQ(log->Count(), 0u);
    EXPECT_EQ(QeUserConfig::FormatDailyDateTime(QeUserConfig::kMinDateTime), "0001-01-01 00:00:00");
}

TEST_F(QeUserConfigTest, NoticeHashesAreAddedOnceAndComparedExactly)
{
    Config().AddNotice("abc123");
    Config().AddNotice("한글hash");
    EXPECT_TRUE(Config().IsExistNotice("abc123"));
    EXPECT_TRUE(Config().IsExistNotice("한글hash"));
    EXPECT_FALSE(Config().IsExistNotice("ABC123"));

    // Clearing the call record first leaves just the repeated AddNotice to be counted.
    services.Preferences().ClearCalls();
    Config().AddNotice("abc123");
    EXPECT_EQ(services.Preferences().CountOf("SetString"), 0u) << "a hash already in the list stores nothing";
}

TEST_F(QeUserConfigTest, TheNoticeListReaderIgnoresTrailingZerosAndSurvivesDamage)
{
    // One entry "h1", followed by the zero bytes a growable buffer may leave behind.
    const engine::crypto::Bytes withTail = {1, 0, 0, 0, 2, 0, 0, 0, 'h', '1', 0, 0, 0, 0, 0, 0};
    QeGameConfig::Set("NoticeList", engine::crypto::Base64Encode(withTail));
    EXPECT_TRUE(Config().IsExistNotice("h1"));

    // The text h1 is present in these bytes too, yet it must not be found: entries read before the
    // damage was met are thrown away with the rest.
    const engine::crypto::Bytes truncated = {2, 0, 0, 0, 2, 0, 0, 0, 'h', '1', 9, 0, 0, 0, 'x'};
    QeGameConfig::Set("NoticeList", engine::crypto::Base64Encode(truncated));
    EXPECT_FALSE(Config().IsExistNotice("h1")) << "a damaged list counts as empty";
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[QeUserConfig.NoticeList]"));
    // Adding to a damaged list starts from an empty one and replaces the entry, so the list
    // becomes usable again.
    Config().AddNotice("h2");
    EXPECT_TRUE(Config().IsExistNotice("h2"));

    QeGameConfig::Set("NoticeList", "not base64");
    EXPECT_FALSE(Config().IsExistNotice("h2"));
}

TEST_F(QeUserConfigTest, TheFirstPurchaseDayIsKeptPerAccount)
{
    SignIn(1001);
    Config().SetLatestShownFirstIAPEventDay(17);
    // The account number is part of the key, as in LatestShownFirstIAPEventDay_2002. The second
    // account therefore sees the default 0 while 17 stays stored for the first.
    SignIn(2002);
    EXPECT_EQ(Config().GetLatestShownFirstIAPEventDay(), 0);
    Config().SetLatestShownFirstIAPEventDay(3);
    SignIn(1001);
    EXPECT_EQ(Config().GetLatestShownFirstIAPEventDay(), 17);
    int32_t stored = 0;
    ASSERT_TRUE(QeGameConfig::Get("LatestShownFirstIAPEventDay_2002", stored));
    EXPECT_EQ(stored, 3);
}

TEST_F(QeUserConfigTest, IpRecordsRoundTripAsJsonAndAnUnreadableOneIsLogged)
{
    SaveIpLocationModel location;
    location.locationCode = "KR";
    location.saveTime = sys_days(year(2024) / 3 / 5) + hours(5) + minutes(30) + seconds(15);
    Config().SaveIpLocationCode(location);
    std::string stored;
    ASSERT_TRUE(QeGameConfig::Get("ipLocationCode", stored));
    // Field names, field order and the UTC time with its Z are all part of the stored form.
    EXPECT_EQ(stored, R"({"locationCode":"KR","saveTime":"2024-03-05T05:30:15Z"})");
    auto read = Config().GetIpLocation();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->locationCode, "KR");
    EXPECT_EQ(read->saveTime, location.saveTime);

    Config().SaveIpAdditionalData(SaveIpAdditionalModel{"203.0.113.7", "Example Net"});
    auto additional = Config().GetIpAdditionalData();
    ASSERT_TRUE(additional);
    EXPECT_EQ(additional->ip, "203.0.113.7");
    EXPECT_EQ(additional->isp, "Example Net");

    QeGameConfig::Set("ipLocationCode", "{not json");
    EXPECT_FALSE(Config().GetIpLocation());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                              "[GlobalData.GetIPLocation] DeserializeObject is falied. msg = "));
    // This text is valid JSON but an array, not an object, and has to fail just like text that
    // does not parse.
    QeGameConfig::Set("ipAdditionalData", "[1]");
    EXPECT_FALSE(Config().GetIpAdditionalData());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                              "[GlobalData.GetIpAdditionalData] DeserializeObject is falied. msg = "));
}

} // namespace
