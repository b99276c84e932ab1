/*
 * Reads and writes the player's settings as named entries of QeGameConfig; the getters ask that
 * store on each call instead of keeping copies. Simple values pass through GetOr with a default,
 * JSON records through GetRecord, and the daily time and the notice list through their own
 * encoders and parsers in this code. Stored text that these parsers or the JSON reader reject is
 * logged and answered with an empty or minimum value, so callers see no error.
 */
#include "core/QeUserConfig.h"

#include "core/QeGameConfig.h"
#include "core/QeLogger.h"
#include "core/VhConstants.h"
#include "engine/crypto/Encoding.h"
#include "engine/json/RecordWrite.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace
{

// These strings are the storage keys shared by the reader and writer of an entry. Renaming one
// makes values saved under the old name unreachable, and the getter then falls back to its
// default.
constexpr std::string_view kIpLocationCode = "ipLocationCode";
constexpr std::string_view kIpAdditionalData = "ipAdditionalData";
constexpr std::string_view kVolumeBGM = "VolumeBGM";
constexpr std::string_view kVolumeFX = "VolumeFX";
constexpr std::string_view kVolumeVoice = "VolumeVoice";
constexpr std::string_view kNotchValue = "NotchValue";
constexpr std::string_view kLobbyBlurValue = "LobbyBlurValue";
constexpr std::string_view kEncryptedUserNum = "EncryptedUserNum";
constexpr std::string_view kUserNum = "UserNum";
constexpr std::string_view kOldUser = "oldUser";
constexpr std::string_view kOverlay = "Overlay";
constexpr std::string_view kMatchingVibration = "MatchingVibration";
constexpr std::string_view kLive2D = "Live2D";
constexpr std::string_view kEffect = "Effect";
constexpr std::string_view kButtonTrigger = "ButtonTrigger";
constexpr std::string_view kVeteranAlert = "VeteranAlert";
constexpr std::string_view kFirstContact = "FirstContact";
constexpr std::string_view kDisplayCutout = "DisplayCutout";
constexpr std::string_view kInvenTypeAutoChange = "InvenTypeAutoChange";
// The misspelling is the stored name; correcting it would lose every player's tutorial progress.
constexpr std::string_view kTutorialPrefix = "Tutotial_";
constexpr std::string_view kReadNewShop = "ReadNewShop";
constexpr std::string_view kNewDailyItem = "NewDailyItem";
constexpr std::string_view kDailyTime = "DailyTime";
constexpr std::string_view kDormantAccountDays = "DormantAccountDays";
constexpr std::string_view kNoticeList = "NoticeList";
constexpr std::string_view kTransferAccountSaveDay = "TransferAccountSaveDay";
constexpr std::string_view kExistHalvaneAuth = "ExistHalvaneAuth";
constexpr std::string_view kLatestShownFirstIAPEventDay = "LatestShownFirstIAPEventDay";

// T is deduced from the fallback, so the literal decides which type is read: 1.0f asks for a
// float, where 1.0 would ask for a double. It has to agree with the type the setter stores.
template <typename T> T GetOr(std::string_view name, T fallback, bool includeUserNum = false)
{
    T value = fallback;
    if (!QeGameConfig::Get(name, value, includeUserNum))
    {
        // Returning the fallback rather than `value` keeps out anything a failed Get may have
        // written there.
        return fallback;
    }
    return value;
}

template <typename Record>
std::optional<Record> GetRecord(std::string_view name, std::string_view failureMessage)
{
    std::string text;
    // An absent entry is a normal state and stays silent; text that is present but does not parse
    // is logged below.
    if (!QeGameConfig::Get(name, text))
    {
        return std::nullopt;
    }
    engine::Result<Record> record = engine::json::ReadText<Record>(text);
    if (record.IsError())
    {
        // The message is a format text whose {0} receives the parser's error.
        QeLogger::LogError(engine::FormatOrEmpty(failureMessage, record.ErrorMessage()));
        return std::nullopt;
    }
    return record.ReleaseValue();
}

// The notice list's stored bytes: a 32-bit little-endian count, then each hash as a 32-bit
// little-endian byte length and its UTF-8 bytes. Bytes after the last hash are ignored.
void AppendUInt32(engine::crypto::Bytes& bytes, uint32_t value)
{
    // The lowest byte goes first whatever the machine's own byte order: 258 is written as 2, 1, 0,
    // 0.
    for (int shift = 0; shift < 32; shift += 8)
    {
        bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

std::optional<uint32_t> ReadUInt32(engine::crypto::ByteView bytes, size_t& at)
{
    // Needs `at` to be no larger than the size, since the unsigned subtraction would wrap
    // otherwise. DeserializeNotices keeps to this by advancing only after a length test. On
    // failure `at` stays where it was.
    if (bytes.size() - at < 4)
    {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
    {
        // The cast must come before the shift: a byte is promoted to a signed int, and 128 or more
        // shifted by 24 would run into its sign bit.
        value |= static_cast<uint32_t>(bytes[at + static_cast<size_t>(i)]) << (8 * i);
    }
    at += 4;
    return value;
}

// A list holding just "ab" takes 10 bytes: 4 for the count, 4 for the length and 2 for the text.
// Because the length is stored, an entry may contain any byte, zero included.
engine::crypto::Bytes SerializeNotices(const std::vector<std::string>& notices)
{
    engine::crypto::Bytes bytes;
    AppendUInt32(bytes, static_cast<uint32_t>(notices.size()));
    for (const std::string& notice : notices)
    {
        AppendUInt32(bytes, static_cast<uint32_t>(notice.size()));
        bytes.insert(bytes.end(), notice.begin(), notice.end());
    }
    return bytes;
}

engine::Result<std::vector<std::string>> DeserializeNotices(engine::crypto::ByteView bytes)
{
    size_t at = 0;
    std::optional<uint32_t> count = ReadUInt32(bytes, at);
    // Empty input fails here; an empty list is stored as four zero bytes, not as nothing.
    if (!count)
    {
        return engine::Error("the list is shorter than its count");
    }
    // No space is reserved from the count, so a damaged count causes no huge allocation; the loop
    // ends at the first entry the bytes do not hold.
    std::vector<std::string> notices;
    for (uint32_t i = 0; i < *count; ++i)
    {
        std::optional<uint32_t> length = ReadUInt32(bytes, at);
        // The length is compared with the bytes that remain instead of being added to `at`, so the
        // sum cannot overflow. The missing-length test must come first, as the second half
        // dereferences it.
        if (!length || bytes.size() - at < *length)
        {
            return engine::Error("the list ends inside entry " + std::to_string(i));
        }
        notices.emplace_back(reinterpret_cast<const char*>(bytes.data() + at), *length);
        at += *length;
    }
    return notices;
}

// The stored notice list; none when absent. A list that cannot be read is logged and counts as empty.
std::optional<std::vector<std::string>> LoadNotices()
{
    std::string text;
    if (!QeGameConfig::Get(kNoticeList, text))
    {
        return std::nullopt;
    }
    engine::Result<engine::crypto::Bytes> bytes = engine::crypto::Base64Decode(text);
    // A Base64 error is carried over into the list's result, so both kinds of failure share the
    // log line below.
    engine::Result<std::vector<std::string>> notices =
        bytes.IsError() ? engine::Result<std::vector<std::string>>(bytes.GetError())
                        : DeserializeNotices(*bytes);
    if (notices.IsError())
    {
        QeLogger::LogError("[QeUserConfig.NoticeList] the stored list cannot be read and counts as empty: " +
                           notices.ErrorMessage());
        // Since this differs from an absent entry only in the log, the next AddNotice starts from
        // an empty list and overwrites the unreadable entry.
        return std::vector<std::string>();
    }
    return notices.ReleaseValue();
}

bool ParseFixedDigits(std::string_view text, size_t at, size_t count, int& out)
{
    if (at + count > text.size())
    {
        return false;
    }
    for (size_t i = at; i < at + count; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
        {
            return false;
        }
    }
    // The result needs no check, because the loop has proved that all characters are digits and
    // the callers ask for four at most, which fits an int. Without that loop, from_chars would
    // accept "-1" and would stop quietly after the 1 of "1x".
    std::from_chars(text.data() + at, text.data() + at + count, out);
    return true;
}

} // namespace

// Writes the fixed-width form that ParseDailyDateTime requires, so the padding matters: seven
// minutes past nine must read "09:07:00". A change to either function needs the same change in the
// other.
std::string QeUserConfig::FormatDailyDateTime(DateTime dateTime)
{
    using namespace std::chrono;
    // Rounding down rather than toward zero keeps the time of day non-negative for moments before
    // 1970.
    const local_days day = floor<days>(dateTime);
    const year_month_day date(day);
    const hh_mm_ss<seconds> time(dateTime - day);
    return engine::Format("{0:0000}-{1:00}-{2:00} {3:00}:{4:00}:{5:00}", static_cast<int>(date.year()),
                          static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                          static_cast<int64_t>(time.hours().count()),
                          static_cast<int64_t>(time.minutes().count()),
                          static_cast<int64_t>(time.seconds().count()));
}

// Checks the length and separators, then the digits, then the ranges, and answers nullopt at the
// first miss. The length comes first so that the fixed positions read afterwards lie inside the
// text.
std::optional<QeUserConfig::DateTime> QeUserConfig::ParseDailyDateTime(std::string_view text)
{
    using namespace std::chrono;
    // "yyyy-MM-dd HH:mm:ss"
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
    {
        return std::nullopt;
    }
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!ParseFixedDigits(text, 0, 4, y) || !ParseFixedDigits(text, 5, 2, mo) ||
        !ParseFixedDigits(text, 8, 2, d) || !ParseFixedDigits(text, 11, 2, h) ||
        !ParseFixedDigits(text, 14, 2, mi) || !ParseFixedDigits(text, 17, 2, s))
    {
        return std::nullopt;
    }
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // Two digits can still say 99, so ranges are tested here. The calendar check knows month
    // lengths and leap years and refuses 30 February; it accepts the year 0, which therefore has
    // its own test.
    if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59)
    {
        return std::nullopt;
    }
    return local_days(date) + hours(h) + minutes(mi) + seconds(s);
}

// An absent entry and an unreadable one both give nullopt; only the log tells them apart.
std::optional<SaveIpLocationModel> QeUserConfig::GetIpLocation() const
{
    return GetRecord<SaveIpLocationModel>(
        kIpLocationCode, "[GlobalData.GetIPLocation] DeserializeObject is falied. msg = {0}");
}

void QeUserConfig::SaveIpLocationCode(const SaveIpLocationModel& locationModel) const
{
    QeGameConfig::Set(kIpLocationCode, engine::json::WriteText(locationModel));
}

std::optional<SaveIpAdditionalModel> QeUserConfig::GetIpAdditionalData() const
{
    return GetRecord<SaveIpAdditionalModel>(
        kIpAdditionalData, "[GlobalData.GetIpAdditionalData] DeserializeObject is falied. msg = {0}");
}

void QeUserConfig::SaveIpAdditionalData(const SaveIpAdditionalModel& locationModel) const
{
    QeGameConfig::Set(kIpAdditionalData, engine::json::WriteText(locationModel));
}

// Answers 1.0 until a volume is stored. Neither this getter nor its setter clamps the value, so
// keeping it in range is up to the callers; the other float settings work the same way with their
// own defaults.
float QeUserConfig::GetVolumeBGM() const
{
    return GetOr(kVolumeBGM, 1.0f);
}
void QeUserConfig::SaveVolumeBGM(float volume) const
{
    QeGameConfig::Set(kVolumeBGM, volume);
}
float QeUserConfig::GetVolumeFX() const
{
    return GetOr(kVolumeFX, 1.0f);
}
void QeUserConfig::SaveVolumeFX(float volume) const
{
    QeGameConfig::Set(kVolumeFX, volume);
}
float QeUserConfig::GetVolumeVoice() const
{
    return GetOr(kVolumeVoice, 1.0f);
}
void QeUserConfig::SaveVolumeVoice(float volume) const
{
    QeGameConfig::Set(kVolumeVoice, volume);
}
float QeUserConfig::GetNotch() const
{
    return GetOr(kNotchValue, 0.0f);
}
void QeUserConfig::SaveNotch(float value) const
{
    QeGameConfig::Set(kNotchValue, value);
}
float QeUserConfig::GetLobbyBlur() const
{
    return GetOr(kLobbyBlurValue, 0.8f);
}
void QeUserConfig::SaveLobbyBlur(float value) const
{
    QeGameConfig::Set(kLobbyBlurValue, value);
}

std::string QeUserConfig::GetEncryptedUserNum() const
{
    return GetOr(kEncryptedUserNum, std::string());
}
void QeUserConfig::SaveEncryptedUserNum(std::string_view) const
{
    // Deliberately stores nothing: the sign-in paths call it, but the entry is only read and cleared.
}
void QeUserConfig::RemoveEncryptedUserNum() const
{
    // The entry is overwritten with empty text, not deleted. That equals the getter's default, so
    // cleared and never stored read alike.
    QeGameConfig::Set(kEncryptedUserNum, std::string_view());
}

int32_t QeUserConfig::GetUserNum() const
{
    return GetOr(kUserNum, int32_t{0});
}
void QeUserConfig::RemoveUserNum() const
{
    // Zero is also what GetUserNum answers for an absent entry, so callers need only one test for
    // "no user".
    QeGameConfig::Set(kUserNum, int32_t{0});
}

bool QeUserConfig::GetOldUser() const
{
    return GetOr(kOldUser, false);
}
void QeUserConfig::SetOldUser(bool isOn) const
{
    QeGameConfig::Set(kOldUser, isOn);
}
// Defaults differ between the switches: overlay, matching vibration, Live2D, effects, veteran
// alert and automatic inventory change start on, while button trigger and display cutout start
// off. Changing a default changes the behaviour for each player who never saved that switch.
bool QeUserConfig::GetOverlayOption() const
{
    return GetOr(kOverlay, true);
}
void QeUserConfig::SetOverlayOption(bool isOn) const
{
    QeGameConfig::Set(kOverlay, isOn);
}
bool QeUserConfig::GetMatchingVibration() const
{
    return GetOr(kMatchingVibration, true);
}
void QeUserConfig::SetMatchingVibration(bool isOn) const
{
    QeGameConfig::Set(kMatchingVibration, isOn);
}
bool QeUserConfig::GetLive2DOption() const
{
    return GetOr(kLive2D, true);
}
void QeUserConfig::SetLive2DOption(bool isOn) const
{
    QeGameConfig::Set(kLive2D, isOn);
}
bool QeUserConfig::GetIngameEffectOption() const
{
    return GetOr(kEffect, true);
}
void QeUserConfig::SetIngameEffectOption(bool isOn) const
{
    QeGameConfig::Set(kEffect, isOn);
}
bool QeUserConfig::GetIngameButtonTrigger() const
{
    return GetOr(kButtonTrigger, false);
}
void QeUserConfig::SetIngameButtonTrigger(bool isOn) const
{
    QeGameConfig::Set(kButtonTrigger, isOn);
}
bool QeUserConfig::GetIngameVeteranPopupOption() const
{
    return GetOr(kVeteranAlert, true);
}
void QeUserConfig::SetIngameVeteranPopupOption(bool isOn) const
{
    QeGameConfig::Set(kVeteranAlert, isOn);
}
bool QeUserConfig::GetFirstContactDisplayCutout() const
{
    return GetOr(kFirstContact, false);
}
// Works one way: it takes no value, and no setter here turns the entry back to false.
void QeUserConfig::SetFirstContactDisplayCutout() const
{
    QeGameConfig::Set(kFirstContact, true);
}
bool QeUserConfig::GetDisplayCutout() const
{
    return GetOr(kDisplayCutout, false);
}
void QeUserConfig::SetDisplayCutout(bool isOn) const
{
    QeGameConfig::Set(kDisplayCutout, isOn);
}
bool QeUserConfig::GetIngameInvenTypeAutoChange() const
{
    return GetOr(kInvenTypeAutoChange, true);
}
void QeUserConfig::SetIngameInvenTypeAutoChange(bool isOn) const
{
    QeGameConfig::Set(kInvenTypeAutoChange, isOn);
}

bool QeUserConfig::GetTutorialInfo(int32_t key) const
{
    // Each key has an entry of its own, so 7 is stored under "Tutotial_7". The temporary string
    // lives until the call ends, which the string_view parameter relies on.
    return GetOr(std::string(kTutorialPrefix) + std::to_string(key), false);
}
void QeUserConfig::SetTutorialInfo(int32_t key, bool complete) const
{
    QeGameConfig::Set(std::string(kTutorialPrefix) + std::to_string(key), complete);
}

bool QeUserConfig::IsReadNewShop() const
{
    std::string version;
    // The entry holds the app version at the time of reading, so an update to another version
    // makes the shop count as unread again without any reset.
    return QeGameConfig::Get(kReadNewShop, version) && version == VhConstants::appVersion();
}
void QeUserConfig::SaveNewShop(bool) const
{
    QeGameConfig::Set(kReadNewShop, VhConstants::appVersion());
}

bool QeUserConfig::IsReadDailyItem() const
{
    bool isRead = false;
    if (QeGameConfig::Get(kNewDailyItem, isRead))
    {
        return isRead;
    }
    // The first query also stores the answer, so this getter may write to the store.
    SaveNewDailyItem(false);
    return false;
}
void QeUserConfig::SaveNewDailyItem(bool isRead) const
{
    QeGameConfig::Set(kNewDailyItem, isRead);
}

QeUserConfig::DateTime QeUserConfig::GetDailyDateTime() const
{
    using namespace std::chrono;
    std::string text;
    // On first use a start value is stored and then read back, so the first call returns what
    // later calls will parse from the same text.
    if (!QeGameConfig::Get(kDailyTime, text))
    {
        // This is Korean wall-clock time one day from now, not a midnight: 20:00 UTC on a Monday
        // becomes 05:00 on Wednesday.
        const sys_seconds kstTomorrow =
            floor<seconds>(engine::Services::WallClock()->UtcNow()) + hours(9) + days(1);
        // The shifted count is relabelled as a zone-free time; the number of seconds does not
        // change.
        SetDailyDateTime(DateTime(kstTomorrow.time_since_epoch()));
        if (!QeGameConfig::Get(kDailyTime, text))
        {
            return kMinDateTime;
        }
    }
    // Empty text counts as no date and stays silent, unlike malformed text, which is logged.
    if (text.empty())
    {
        return kMinDateTime;
    }
    std::optional<DateTime> parsed = ParseDailyDateTime(text);
    if (!parsed)
    {
        QeLogger::LogError("[QeUserConfig.GetDailyDateTime] \"" + text +
                           "\" is not a date and time of the form "
                           "yyyy-MM-dd HH:mm:ss");
        return kMinDateTime;
    }
    return *parsed;
}
void QeUserConfig::SetDailyDateTime(DateTime dateTime) const
{
    QeGameConfig::Set(kDailyTime, FormatDailyDateTime(dateTime));
}

int32_t QeUserConfig::GetDormantAccountDays() const
{
    return GetOr(kDormantAccountDays, int32_t{0});
}
void QeUserConfig::SetDormantAccountDays(int32_t days) const
{
    QeGameConfig::Set(kDormantAccountDays, days);
}

bool QeUserConfig::IsExistNotice(std::string_view imageHash) const
{
    std::optional<std::vector<std::string>> notices = LoadNotices();
    // The hash must match exactly, and the whole list is decoded again on each call.
    return notices && std::find(notices->begin(), notices->end(), imageHash) != notices->end();
}
void QeUserConfig::AddNotice(std::string_view imageHash) const
{
    std::vector<std::string> notices = LoadNotices().value_or(std::vector<std::string>());
    if (std::find(notices.begin(), notices.end(), imageHash) != notices.end())
    {
        // A known hash leaves the store untouched, so the list holds no duplicates through this
        // method.
        return;
    }
    notices.emplace_back(imageHash);
    // The serialised bytes contain zeros, so they are stored as Base64 text; LoadNotices undoes
    // the two steps in reverse order.
    QeGameConfig::Set(kNoticeList, engine::crypto::Base64Encode(SerializeNotices(notices)));
}

int32_t QeUserConfig::GetTransferAccountSaveDay() const
{
    return GetOr(kTransferAccountSaveDay, int32_t{0});
}
void QeUserConfig::SetTransferAccountSaveDay(int32_t day) const
{
    QeGameConfig::Set(kTransferAccountSaveDay, day);
}

bool QeUserConfig::GetExistHalvaneAuth() const
{
    return GetOr(kExistHalvaneAuth, false);
}
void QeUserConfig::SetExistHalvaneAuth(bool exist) const
{
    QeGameConfig::Set(kExistHalvaneAuth, exist);
}

int32_t QeUserConfig::GetLatestShownFirstIAPEventDay() const
{
    // This is the one entry here that is read and written with includeUserNum set. The getter and
    // the setter must pass the same flag to be sure of meaning the same entry.
    return GetOr(kLatestShownFirstIAPEventDay, int32_t{0}, true);
}
void QeUserConfig::SetLatestShownFirstIAPEventDay(int32_t day) const
{
    QeGameConfig::Set(kLatestShownFirstIAPEventDay, day, true);
}
