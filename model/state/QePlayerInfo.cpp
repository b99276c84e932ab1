/*
 * Holds the signed-in player's account state, which other code reads and changes through it.
 * Initialize sets the identity and the user and makes fresh managers; later calls edit the held
 * records in place, and those that need the user or an optional list do without it while it is
 * absent. SetSelectPerkPreset records a choice that ChangeActivatedPerk then writes into the
 * preset list. CheckRewardAsset starts a chain that runs through CheckDormancyRP and
 * CheckLobbyEventPopup to LobbyInEvnetFinish, each step calling the next, so a step that stopped
 * early would keep the tutorial from getting its finish signal.
 */
#include "model/state/QePlayerInfo.h"

#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "data/lookups/PerkPresetTables.h"
#include "data/tables/PerkDB.h"
#include "model/state/AccountSeams.h"
#include "model/state/AccountStateSeams.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QeProductManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

using Varnholt::Model::AssetType;
using Varnholt::Model::AttendanceEventRecord;
using Varnholt::Model::Character;
using Varnholt::Model::CharacterSkin;
using Varnholt::Model::CharacterStatus;
using Varnholt::Model::PurchaseMethod;

namespace
{

// The herbivore leagues end at ELEPHANT1.
constexpr int32_t kLastHerbivoreLeague = 25;
constexpr int32_t kPlacementMatches = 10;

// Three-way result: negative, zero or positive. Two missing dates are equal, which keeps the order
// consistent for sorting.
int CompareDates(const std::optional<engine::json::Instant>& a, const std::optional<engine::json::Instant>& b)
{
    if (a == b)
        return 0;
    return a < b ? -1 : 1; // a missing date is below every date
}

} // namespace

QePlayerInfo::QePlayerInfo()
{
    // The floors below read and write the account from here on, through the instance of the
    // moment.
    InstallAccountStateSeams();
}

// The managers are replaced, not emptied, so code that kept a pointer to an earlier one goes on
// seeing the earlier player's data. _onUpdateUserData is not raised; that takes a call to
// UpdateUserData.
void QePlayerInfo::Initialize(UserApi::UserIdentity userId, std::shared_ptr<Varnholt::Model::User> user)
{
    _userIdentity = std::move(userId);
    _user = std::move(user);
    _furnitureManager = AccountSeams::NewFurnitureManager();
    _invenManager = std::make_shared<QeInvenManager>();
    _skinCollectionManager = AccountSeams::NewSkinCollectionManager();
    p_needShowEventBannerPopup.clear();
    p_gachaNotices.clear();
}

void QePlayerInfo::UpdateUserData(std::shared_ptr<Varnholt::Model::User> user)
{
    // Null keeps the user already held and tells no one.
    if (!user)
        return;
    _user = std::move(user);
    UpdateUserData();
}

void QePlayerInfo::UpdateUserData()
{
    // Nothing is held apart from p_user: the screens read the user's fields when told.
    if (_user && !_onUpdateUserData.Empty())
        _onUpdateUserData.Raise();
}

// Overwrites the held character of the same class. A class that is not held is ignored, not added,
// unlike a skin in ChangeCharacterSkinData.
void QePlayerInfo::ChangeCharacterData(const Character& character)
{
    if (!p_characters)
        return;
    auto held =
        std::find_if(p_characters->begin(), p_characters->end(),
                     [&](const Character& c) { return c.characterClass == character.characterClass; });
    if (held != p_characters->end())
        *held = character;
}

void QePlayerInfo::ChangeCharacterData(const std::vector<Character>& characters)
{
    for (const Character& character : characters)
        ChangeCharacterData(character);
}

void QePlayerInfo::ChangeCharacterSkinData(const CharacterSkin& skin)
{
    // While the skin list is absent the whole call is dropped, including the hand-over to the
    // product manager at the end.
    if (!p_characterSkins)
        return;
    auto held =
        std::find_if(p_characterSkins->begin(), p_characterSkins->end(),
                     [&](const CharacterSkin& s) { return s.characterSkinType == skin.characterSkinType; });
    if (held != p_characterSkins->end())
        *held = skin;
    else
        p_characterSkins->push_back(skin);
    QeProductManager::Instance().SetAllSkinList(skin);
}

void QePlayerInfo::RevivalCharacter(int32_t characterClass)
{
    if (!p_characters)
        return;
    auto held = std::find_if(p_characters->begin(), p_characters->end(),
                             [&](const Character& c) { return c.characterClass == characterClass; });
    // Changes only the status in the held list; p_enterCharacter is a separate copy and keeps its
    // own.
    if (held != p_characters->end())
        held->characterStatus = CharacterStatus::NORMAL;
}

void QePlayerInfo::UpdateEnterCharacter(const Character& character)
{
    // The character is stored even without a user; only the number on the user's record depends on
    // one.
    p_enterCharacter = character;
    if (_user)
        _user->activeCharacterNum = character.characterNum;
}

void QePlayerInfo::SetNewPostArrived(bool isEnable)
{
    if (_user)
        _user->newPostArrived = isEnable;
}

void QePlayerInfo::UpdateDailyMissions(bool isTodayWin, bool isTodayHighRank)
{
    if (!_user)
        return;
    _user->todayWin = isTodayWin;
    _user->todayHighRank = isTodayHighRank;
}

// Nothing is stored: the value goes straight to the listeners, so one that subscribes later does
// not learn it.
void QePlayerInfo::UpdateVoteIcon(bool isEnable)
{
    if (!_onUpdateVoteIcon.Empty())
        _onUpdateVoteIcon.Raise(isEnable);
}

bool QePlayerInfo::IsEnoughCurrency(PurchaseMethod currencyType, float amount) const
{
    // NaN is refused here because it would fail the range checks below and reach the integer cast,
    // which is undefined for it.
    if (!_user || std::isnan(amount))
        return false;
    AssetType asset = AssetType::NONE;
    // Chooses the comparison. GOLD and GEM compare the amount with its fraction, the others drop
    // the fraction first. Holding 10 against a price of 10.9 is therefore too little in GOLD but
    // enough in CREDIT.
    bool wholeAmount = true;
    switch (currencyType)
    {
    case PurchaseMethod::GOLD:
        asset = AssetType::GOLD;
        wholeAmount = false;
        break;
    case PurchaseMethod::GEM:
        asset = AssetType::GEM;
        wholeAmount = false;
        break;
    case PurchaseMethod::GORRINPOINT:
        asset = AssetType::GORRINPOINT;
        break;
    case PurchaseMethod::CREDIT:
        asset = AssetType::CREDIT;
        break;
    case PurchaseMethod::MILEAGE:
        asset = AssetType::MILEAGE;
        break;
    case PurchaseMethod::EXPERIMENT_MEMORY:
        asset = AssetType::EXPERIMENT_MEMORY;
        break;
    case PurchaseMethod::TOURNAMENT_POINT:
        asset = AssetType::TOURNAMENT_POINT;
        break;
    default:
        // Methods not listed above have no balance to compare here, so the answer is no whatever
        // the amount.
        return false;
    }
    const int32_t held = _user->getAssetValue(asset);
    if (!wholeAmount)
        return static_cast<float>(held) >= amount;
    // Truncating outside the int range is undefined, so such amounts are decided by their sign.
    const float whole = std::trunc(amount);
    // As a float the int maximum rounds up to 2147483648, one more than can be held, so false is
    // right for that value and beyond. The next lower float, 2147483520, still fits the cast
    // below.
    if (whole >= static_cast<float>(std::numeric_limits<int32_t>::max()))
        return false;
    // The int minimum is exact as a float, and no balance can be below it.
    if (whole <= static_cast<float>(std::numeric_limits<int32_t>::min()))
        return true;
    return held >= static_cast<int32_t>(whole);
}

// Two separate questions that different records may answer: one record has to be shown and active,
// and one has to be still running. An absent or empty list gives false.
bool QePlayerInfo::IsActiveAttendanceEvent() const
{
    if (!p_attendanceEventRecords)
        return false;
    const auto& records = *p_attendanceEventRecords;
    const bool shownAndActive = std::any_of(records.begin(), records.end(),
                                            [](const AttendanceEventRecord& r)
                                            { return r.IsContainEventView() && r.isActivatedNow; });
    const bool running =
        std::any_of(records.begin(), records.end(),
                    [](const AttendanceEventRecord& r)
                    {
                        if (r.IsExpired())
                            return false;
                        // An unexpired record counts as running even when rewarded, except
                        // FIRST_INAPP, which stops counting once its reward is taken.
                        return r.GetEventID() != AttendanceEventRecord::EventID::FIRST_INAPP || !r.rewarded;
                    });
    return shownAndActive && running;
}

bool QePlayerInfo::IsActiveConfirmedPickUpEvent() const
{
    // Only the first event is looked at; one in progress further back does not count. The checks
    // before front() matter, since calling it on an empty list is undefined.
    return p_pickUpEvents && !p_pickUpEvents->empty() && p_pickUpEvents->front().IsProgress();
}

bool QePlayerInfo::SetSelectPerkPreset(const std::optional<PerkApi::PerkPreset>& preset)
{
    if (!preset)
    {
        QeLogger::LogWarning("[QePlayerInfo] no perk preset to select; the selection stays");
        return false;
    }
    const PerkData* main = PerkPresetTables::GetPerkData(*preset);
    const PerkData* first = PerkPresetTables::GetPerkData_NormalFirst(*preset);
    const PerkData* second = PerkPresetTables::GetPerkData_NormalSecond(*preset);
    // All three perks are looked up before anything is stored, so the selection and _perkList
    // change together or not at all.
    if (main == nullptr || first == nullptr || second == nullptr)
    {
        QeLogger::LogError(
            "[QePlayerInfo] perk preset {0} names a perk the perk table lacks ({1}, {2}, {3}); "
            "the selection stays",
            preset->num, preset->category, preset->baseFirst, preset->baseSecond);
        return false;
    }
    _selectPerkPreset = preset;
    // The order is fixed: main perk, first normal, second normal.
    _perkList = {main->id, first->id, second->id};
    return true;
}

void QePlayerInfo::ChangeActivatedPerk()
{
    if (!_selectPerkPreset || !p_perkPresetList)
        return;
    // Every preset is rewritten, which turns the former one off. If the selected number is not in
    // the list, all of them end inactive. Only the held list changes; nothing is sent.
    for (PerkApi::PerkPreset& preset : *p_perkPresetList)
        preset.activated = preset.num == _selectPerkPreset->num;
}

bool QePlayerInfo::IsHerbivoreLeague() const
{
    // Without a user the answer is true, which in turn makes IsAssigningLeague false. League
    // values compare by number: 25 still counts, 26 does not.
    return !_user ||
           engine::Enum<Varnholt::Model::League>::ToUnderlying(_user->league) <= kLastHerbivoreLeague;
}

bool QePlayerInfo::IsAssigningLeague() const
{
    // Applies only above the herbivore leagues: with 9 matches played the placement is still
    // running, with 10 it is over.
    return !IsHerbivoreLeague() && p_carnivorousTenPlay < kPlacementMatches;
}

void QePlayerInfo::CheckRewardAsset()
{
    if (!p_isExistExpiredReward)
    {
        CheckDormancyRP();
        return;
    }
    // Cleared before the box opens, so another call goes straight on and does not announce the
    // reward twice. Here the chain continues from the box's callback, which asks for Instance()
    // when it runs and does not hold on to this object.
    p_isExistExpiredReward = false;
    AccountSeams::Screens().ShowGameTextBox("미수령 보상을 획득했습니다.",
                                            [] { Instance().CheckDormancyRP(); });
}

void QePlayerInfo::CheckDormancyRP()
{
    QeUserConfig& config = QeUserConfig::Instance();
    const char* key = nullptr;
    if (p_dormantAccount)
        key = "Dormancy_RP_Update_Result_Txt";
    else if (p_dormantAccountDays >= 26 && p_dormantAccountDays <= 29)
        key = "Dormancy_RP_Update_Warning_Txt";

    if (key == nullptr)
    {
        // Forgets the last announced count, so a later dormant spell is announced again even if it
        // reaches the same day.
        config.SetDormantAccountDays(0);
    }
    else if (config.GetDormantAccountDays() != p_dormantAccountDays)
    {
        // Each day count is announced once; the chain does not wait for the box.
        AccountSeams::Screens().ShowGameTextBox(key, nullptr);
        // Remembers the day just announced. At 27 days the first pass shows the box and stores 27,
        // a second pass at 27 stays silent, and at 28 it shows again.
        config.SetDormantAccountDays(p_dormantAccountDays);
    }
    CheckLobbyEventPopup();
}

void QePlayerInfo::CheckLobbyEventPopup()
{
    if (!isFirstLobby)
        return;
    if (AccountSeams::Screens().IsLobbyScreenShown())
        AccountSeams::Screens().UpdateLobbyEventPopup();
    // Runs even when the lobby screen is not up. The popup update is then skipped and not tried
    // again, because this clears isFirstLobby.
    LobbyInEvnetFinish();
}

void QePlayerInfo::LobbyInEvnetFinish()
{
    isFirstLobby = false;
    AccountSeams::Tutorial().SetFinishLoginOpenEvent(true);
}

int QePlayerInfo::SortByDateTime(const FriendInformation& x, const FriendInformation& y)
{
    // The arguments are swapped to put the newest first: if x was added later than y, the result
    // is -1 and x comes first. Friends without a date end up last. The result is a three-way
    // value, so a sort predicate has to test it for being below zero.
    return CompareDates(y.addDtm, x.addDtm);
}

int QePlayerInfo::SortByDateTime(const RequestInformation& x, const RequestInformation& y)
{
    // Same order as for friends: newest request first, undated ones last.
    return CompareDates(y.addDtm, x.addDtm);
}
