#pragma once

#include "core/IpLocationRecords.h"
#include "core/QeSingleton.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The player's local settings and flags: the one place that knows their names, types and defaults.
// Every value lives in the encrypted preference store (QeGameConfig) and nothing is cached, so each
// getter reads the store and returns the default when the entry is absent (or cannot be deciphered).
// A numeric entry whose text does not parse reads as 0, not as absent. Every entry is shared by all
// accounts on the device except "LatestShownFirstIAPEventDay", which is kept per user. Main thread only.
class QeUserConfig : public QeSingleton<QeUserConfig>
{
public:
    // A calendar date and time without a zone, to the second.
    using DateTime = std::chrono::local_seconds;
    // 0001-01-01 00:00:00, what an unreadable "DailyTime" gives.
    static constexpr DateTime kMinDateTime{std::chrono::local_days{std::chrono::year(1) / 1 / 1}};
    // The text form of "DailyTime": "yyyy-MM-dd HH:mm:ss", independent of the device's formats.
    static std::string FormatDailyDateTime(DateTime dateTime);
    static std::optional<DateTime> ParseDailyDateTime(std::string_view text);

    // "ipLocationCode" and "ipAdditionalData": JSON of the records; none when absent or unreadable.
    std::optional<SaveIpLocationModel> GetIpLocation() const;
    void SaveIpLocationCode(const SaveIpLocationModel& locationModel) const;
    std::optional<SaveIpAdditionalModel> GetIpAdditionalData() const;
    void SaveIpAdditionalData(const SaveIpAdditionalModel& locationModel) const;

    // Volumes (default 1.0), the notch margin (0.0) and the lobby blur (0.8).
    float GetVolumeBGM() const;
    void SaveVolumeBGM(float volume) const;
    float GetVolumeFX() const;
    void SaveVolumeFX(float volume) const;
    float GetVolumeVoice() const;
    void SaveVolumeVoice(float volume) const;
    float GetNotch() const;
    void SaveNotch(float value) const;
    float GetLobbyBlur() const;
    void SaveLobbyBlur(float value) const;

    // The account's encrypted user number (empty by default). It is only ever read and cleared:
    // SaveEncryptedUserNum stores nothing, and RemoveEncryptedUserNum stores the empty text.
    std::string GetEncryptedUserNum() const;
    void SaveEncryptedUserNum(std::string_view userNum) const;
    void RemoveEncryptedUserNum() const;

    // A guest account's user number from earlier versions (0 by default); RemoveUserNum stores 0.
    int32_t GetUserNum() const;
    void RemoveUserNum() const;

    // Flags. A flag reads true only when its entry holds "True"; the flags whose default is true
    // (Overlay, MatchingVibration, Live2D, Effect, VeteranAlert, InvenTypeAutoChange) read false
    // only when their entry exists and holds something else.
    bool GetOldUser() const;
    void SetOldUser(bool isOn) const;
    bool GetOverlayOption() const;
    void SetOverlayOption(bool isOn) const;
    bool GetMatchingVibration() const;
    void SetMatchingVibration(bool isOn) const;
    bool GetLive2DOption() const;
    void SetLive2DOption(bool isOn) const;
    bool GetIngameEffectOption() const;
    void SetIngameEffectOption(bool isOn) const;
    bool GetIngameButtonTrigger() const;
    void SetIngameButtonTrigger(bool isOn) const;
    bool GetIngameVeteranPopupOption() const;
    void SetIngameVeteranPopupOption(bool isOn) const;
    bool GetFirstContactDisplayCutout() const;
    // Stores true.
    void SetFirstContactDisplayCutout() const;
    bool GetDisplayCutout() const;
    void SetDisplayCutout(bool isOn) const;
    bool GetIngameInvenTypeAutoChange() const;
    void SetIngameInvenTypeAutoChange(bool isOn) const;

    // Tutorial number `key` is complete: the entry "Tutotial_" followed by the number in decimal.
    bool GetTutorialInfo(int32_t key) const;
    void SetTutorialInfo(int32_t key, bool complete) const;

    // True while "ReadNewShop" holds the current app version; SaveNewShop stores that version
    // whatever isRead says.
    bool IsReadNewShop() const;
    void SaveNewShop(bool isRead) const;

    // "NewDailyItem": when absent, false is stored and returned.
    bool IsReadDailyItem() const;
    void SaveNewDailyItem(bool isRead) const;

    // "DailyTime": when absent it is first set to the current UTC time plus 9 hours and one day. An
    // unreadable text is logged and gives kMinDateTime.
    DateTime GetDailyDateTime() const;
    void SetDailyDateTime(DateTime dateTime) const;

    int32_t GetDormantAccountDays() const;
    void SetDormantAccountDays(int32_t days) const;

    // The image hashes of the notices the player has opened ("NoticeList"), compared exactly.
    bool IsExistNotice(std::string_view imageHash) const;
    void AddNotice(std::string_view imageHash) const;

    int32_t GetTransferAccountSaveDay() const;
    void SetTransferAccountSaveDay(int32_t day) const;

    bool GetExistHalvaneAuth() const;
    void SetExistHalvaneAuth(bool exist) const;

    // Per user: the day of the month on which the first-purchase event popup was last closed.
    int32_t GetLatestShownFirstIAPEventDay() const;
    void SetLatestShownFirstIAPEventDay(int32_t day) const;

private:
    friend class QeSingleton<QeUserConfig>;
    QeUserConfig() = default;
};
