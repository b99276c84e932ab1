#pragma once

#include "core/QeSingleton.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Subscription.h"
#include "engine/ui/EventList.h"
#include "model/records/AccountRecords.h"
#include "model/records/AttendanceEventRecord.h"
#include "model/records/BonusRewardEvent.h"
#include "model/records/Character.h"
#include "model/records/League.h"
#include "model/records/MiniLeague.h"
#include "model/records/NavPreset.h"
#include "model/records/Notice.h"
#include "model/records/PlayMode.h"
#include "model/records/PurchaseMethod.h"
#include "model/records/RequestInformation.h"
#include "model/records/TaskSummary.h"
#include "model/records/UpgradeLeagueInfo.h"
#include "model/records/User.h"
#include "model/records/VotePhase.h"
#include "net/api/PerkApi.h"
#include "net/api/PickUpApi.h"
#include "net/api/UserApi.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IFurnitureManager;
class ISkinCollectionManager;
class QeInvenManager;

// What the back key means in the current match-side situation.
VH_ENUM(BackKeyStatus, int32_t, NONE = 0, CLOSE = 1, CANCEL = 2, CONFIRM = 3, SUICIDE = 4, QUIT = 5)

// The signed-in player's account for the whole run: the user and the sign-in identity, the owned
// characters and skins, the loadout of the next match, the social lists, notices, events and league
// state, and the account managers made at each sign-in. It sends no request: the sign-in step, the
// lobby load and the endpoint callbacks write into it, screens and the match read from it. One
// instance for the run; a new sign-in re-initialises it and never replaces it.
//
// Lists the server may not have sent yet are optional (missing, not empty); the lists the
// constructor makes (perks, friends, requests, invited friends, draw notices) always exist. Main
// thread only.
class QePlayerInfo : public QeSingleton<QePlayerInfo>
{
public:
    // ---- Account and managers ----

    // The signed-in user; null before sign-in. Its fields may be changed in place (call
    // UpdateUserData() after).
    const std::shared_ptr<Varnholt::Model::User>& p_user() const { return _user; }
    const std::optional<UserApi::UserIdentity>& p_userIdentity() const { return _userIdentity; }
    // Made anew by each Initialize; null before the first.
    const std::shared_ptr<QeInvenManager>& p_invenManager() const { return _invenManager; }
    const std::shared_ptr<IFurnitureManager>& p_furnitureManager() const { return _furnitureManager; }
    const std::shared_ptr<ISkinCollectionManager>& p_skinCollectinoManager() const
    {
        return _skinCollectionManager;
    }

    // An operator account: the central error handling leaves the unusable-mode and
    // unusable-character codes to the caller.
    bool p_isAdmin = false;
    bool IsHideContents = false;
    bool IsHideUnpack = false;
    bool p_transferAccountSave = false;

    // ---- Characters and skins ----

    std::optional<std::vector<Varnholt::Model::Character>> p_characters;
    std::optional<std::vector<Varnholt::Model::CharacterSkin>> p_characterSkins;
    // The character taken into matches.
    std::optional<Varnholt::Model::Character> p_enterCharacter;
    bool p_isExsitBanCharacter = false;
    bool p_isExsitBanMode = false;

    // ---- Loadout of the next match ----

    std::optional<std::vector<PerkApi::PerkPreset>> p_perkPresetList;
    // The preset chosen for the next match; setting it rebuilds p_perkList (see SetSelectPerkPreset).
    const std::optional<PerkApi::PerkPreset>& p_selectPerkPreset() const { return _selectPerkPreset; }
    // The three perk ids sent with a match request: main perk, first and second normal perk.
    const std::vector<int32_t>& p_perkList() const { return _perkList; }
    bool p_isDefaultPerk = false;
    std::optional<std::vector<Varnholt::Model::UserPotentialSkill>> p_potentialList;
    int32_t p_selectPotentialSkillId = 0;
    std::optional<std::vector<std::string>> p_BoosterIdList;
    std::optional<std::vector<std::string>> p_SupplyIdList;
    int32_t p_BoosterPurchasePrice = 0;
    int32_t p_SupplyBoxPurchasePrice = 0;
    std::optional<std::vector<NavPresetGroup>> p_presetGroups;

    // ---- Match-making and rooms ----

    // 0, which is no member, until a mode is chosen.
    PlayMode p_PlayMode = static_cast<PlayMode>(0);
    Varnholt::Model::NormalMatchingMode p_SelectedNormalMatching = Varnholt::Model::NormalMatchingMode::None;
    bool p_IsMatcing = false;
    bool p_IsChatRestricted = false;
    // An invitation the player is following, and its region; the error handling clears both.
    bool p_Invited = false;
    std::optional<std::string> p_invitationRegion = std::string();
    std::vector<int64_t> p_listInvitedFriends;

    // ---- Social ----

    std::vector<FriendInformation> p_listFriends;
    std::vector<FriendInformation> p_listRecommends;
    std::vector<RequestInformation> p_listReceiveRequests;
    std::vector<RequestInformation> p_listSendRequests;
    int32_t p_supportNotiCount = 0;

    // ---- League ----

    // Placement matches played in the carnivore leagues.
    int32_t p_carnivorousTenPlay = 0;
    std::optional<Varnholt::Model::UpgradeLeagueInfo> p_upgradeLeagueInfo;
    std::optional<Varnholt::Model::MiniLeague> p_miniLeague;

    // ---- Events, notices and rewards ----

    std::optional<std::vector<Varnholt::Model::AttendanceEventRecord>> p_attendanceEventRecords;
    std::optional<std::vector<Varnholt::Model::BonusRewardEvent>> p_buffs;
    // The first entry is the current event.
    std::optional<std::vector<PickUpApi::PickUpEvent>> p_pickUpEvents;
    std::optional<std::vector<PickUpApi::UserPickUpEvent>> p_userPickUpEvents;
    std::optional<std::vector<Varnholt::Model::Notice>> p_promotionNotice;
    std::vector<Varnholt::Model::Notice> p_gachaNotices;
    std::optional<std::vector<Varnholt::Model::Notice>> p_voteNotices;
    // Cleared story scenarios.
    std::optional<std::vector<Varnholt::Model::TaskSummary>> p_tasksSummaries;
    // Event-banner popups still to show since the last sign-in, by offer (ProductName number).
    std::map<int32_t, bool> p_needShowEventBannerPopup;
    // Unclaimed rewards were granted while away (cleared by CheckRewardAsset).
    bool p_isExistExpiredReward = false;
    bool p_dormantAccount = false;
    int32_t p_dormantAccountDays = 0;

    // ---- Shared flags ----

    // The lobby has not run its once-per-run opening events yet.
    bool isFirstLobby = true;
    bool isNewUser = false;
    bool broadcastAlarmOff = false;
    BackKeyStatus BackKeyStatusInScence = BackKeyStatus::NONE;

    // ---- Operations ----

    // After a successful sign-in: stores both, makes new account managers and an empty banner map,
    // and empties the draw notices. Nothing else is reset.
    void Initialize(UserApi::UserIdentity userId, std::shared_ptr<Varnholt::Model::User> user);
    // A present user becomes the current user; null is ignored. Then as UpdateUserData().
    void UpdateUserData(std::shared_ptr<Varnholt::Model::User> user);
    // For callers that changed p_user in place (a currency header, a reply's balance); changes
    // nothing stored, and with a user raises OnUpdateUserData so that what shows the user's
    // fields (the navigation bar's currencies) draws them again, whatever request changed them.
    void UpdateUserData();

    // Replaces the first character of the same class; one the list lacks is not added.
    void ChangeCharacterData(const Varnholt::Model::Character& character);
    void ChangeCharacterData(const std::vector<Varnholt::Model::Character>& characters);
    // Replaces the first skin of the same skin type or appends it, then puts it into the shop's skin
    // catalogue; nothing while the owned skins have not arrived.
    void ChangeCharacterSkinData(const Varnholt::Model::CharacterSkin& skin);
    // The first character of the class is normal again.
    void RevivalCharacter(int32_t characterClass);
    // The entry character, and the user's active character number.
    void UpdateEnterCharacter(const Varnholt::Model::Character& character);
    void SetNewPostArrived(bool isEnable);
    void UpdateDailyMissions(bool isTodayWin, bool isTodayHighRank);
    void UpdateVoteIcon(bool isEnable);

    // True when the signed-in user holds at least `amount` of the currency; false without a user
    // and for methods that are not a held currency (NONE, IAP). Gold and gems compare as floats;
    // the other currencies compare with the amount truncated toward zero.
    [[nodiscard]] bool IsEnoughCurrency(Varnholt::Model::PurchaseMethod currencyType, float amount) const;
    // Some event of the event view runs now, and some event (not necessarily the same) has not
    // expired (a first-purchase one must also not be rewarded).
    [[nodiscard]] bool IsActiveAttendanceEvent() const;
    // The current (first) pick-up event is running.
    [[nodiscard]] bool IsActiveConfirmedPickUpEvent() const;

    // Chooses the preset for the next match and rebuilds p_perkList from the perk table: main perk,
    // first and second normal perk. A null preset, or one naming a perk the table lacks, keeps the
    // previous selection (logged); answers whether the preset was taken.
    bool SetSelectPerkPreset(const std::optional<PerkApi::PerkPreset>& preset);
    // Marks as activated exactly the presets whose number is the selected preset's; without a
    // selection nothing changes.
    void ChangeActivatedPerk();

    // The league group (no user counts as the herbivore group, as league NONE does).
    [[nodiscard]] bool IsHerbivoreLeague() const;
    // The carnivore placement phase: a carnivore league and fewer than 10 placement matches.
    [[nodiscard]] bool IsAssigningLeague() const;
    [[nodiscard]] bool IsPreCarnivorous() const { return p_carnivorousTenPlay > 0; }

    // The lobby's opening chain, run when the notice or event popup closes: the unclaimed-reward
    // box, then the dormancy box, then (once per run) the lobby's event popups and the end of the
    // opening events.
    void CheckRewardAsset();
    void CheckDormancyRP();
    void CheckLobbyEventPopup();
    void LobbyInEvnetFinish();

    // Newest first: the second element's addDtm compared with the first's (-1, 0, 1); a missing date
    // counts as the earliest.
    static int SortByDateTime(const FriendInformation& x, const FriendInformation& y);
    static int SortByDateTime(const RequestInformation& x, const RequestInformation& y);

    [[nodiscard]] engine::Subscription AddOnUpdateVoteIcon(std::function<void(bool)> handler)
    {
        return _onUpdateVoteIcon.Add(std::move(handler));
    }
    // Raised by UpdateUserData while there is a user.
    [[nodiscard]] engine::Subscription AddOnUpdateUserData(std::function<void()> handler)
    {
        return _onUpdateUserData.Add(std::move(handler));
    }
    // Raises OnUpdateVoteIcon (the lobby load does, with the vote phase's answer).
    void RaiseUpdateVoteIcon(bool isEnable) { _onUpdateVoteIcon.Raise(isEnable); }

private:
    friend class QeSingleton<QePlayerInfo>;
    // Installs the account state's seams (InstallAccountStateSeams): the user number of per-user
    // settings, the endpoint requests' account, the priced box's currency check.
    QePlayerInfo();

    std::shared_ptr<Varnholt::Model::User> _user;
    std::optional<UserApi::UserIdentity> _userIdentity;
    std::shared_ptr<QeInvenManager> _invenManager;
    std::shared_ptr<IFurnitureManager> _furnitureManager;
    std::shared_ptr<ISkinCollectionManager> _skinCollectionManager;
    std::optional<PerkApi::PerkPreset> _selectPerkPreset;
    std::vector<int32_t> _perkList;
    engine::ui::EventList<bool> _onUpdateVoteIcon;
    engine::ui::EventList<> _onUpdateUserData;
};
