#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/AccountRecords.h"
#include "model/records/AttendanceEventRecord.h"
#include "model/records/BattleHistory.h"
#include "model/records/Character.h"
#include "model/records/CharacterSideRecords.h"
#include "model/records/Goods.h"
#include "model/records/Product.h"
#include "model/records/RankingRecords.h"
#include "model/records/User.h"
#include "net/api/ApiEndpoint.h"
#include "net/api/AuthProvider.h"
#include "net/api/CommunityApi.h"
#include "net/api/PerkApi.h"
#include "net/api/Session.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QeAuthToken;
class UserModifyModel;

// The account's identity: its number, the provider it is bound to (NONE for a guest), the
// provider's account id and the e-mail address. Spelt UserApi::UserIdentity; defined out here
// because clang takes a nested struct with member initializers for not default-constructible
// while the enclosing class is still being defined, and the class's optional members ask.
struct UserApiIdentity
{
    int64_t userNum = 0;
    AuthProvider authProvider = AuthProvider::NONE;
    std::string id;
    std::string email;
};
VH_JSON_RECORD(UserApiIdentity, (userNum), (authProvider), (id), (email))
VH_JSON_RECORD_EXTERN(UserApiIdentity)

// The user account endpoints: signing in, the token look-up, settings and nickname, leaving,
// histories, potential skills, the video revival, the free draw, the first-purchase reward and the
// attendance events. Builders open and send at once and return the running request (null, logged,
// when it cannot be built); the Request... wrappers show the loading overlay, wait, apply the
// result to the account state and call back on success only. Main thread only.
class UserApi
{
public:
    using UserIdentity = UserApiIdentity;

    // The account a sign-in token is bound to; userIdentity.userNum is 0 when there is none.
    struct UserLoginInfo
    {
        UserIdentity userIdentity;
        VH_JSON_FRIEND_RECORD(UserLoginInfo, (userIdentity))
        VH_JSON_FRIEND_RECORD_EXTERN(UserLoginInfo)
    };

    // The answer of every sign-in.
    struct LoginResult
    {
        std::optional<Varnholt::Model::User> user;
        // Absent for an account the server has no identity for (an old guest).
        std::optional<UserIdentity> userIdentity;
        // The server's sealed user number, accepted by "/login" in place of a token; opaque.
        std::string encryptedUserNum;
        Session session;
        bool serverCheck = false;
        std::optional<engine::json::Instant> serverCheckBegin;
        std::optional<engine::json::Instant> serverCheckEnd;
        // "BLOCK" for a suspended account.
        std::string userStatus;
        std::optional<engine::json::Instant> userRestrictionEndDtm;

        // The maintenance window as the maintenance box shows it, in local time (see the .cpp).
        [[nodiscard]] std::string GetTimeMsg() const;

        VH_JSON_FRIEND_RECORD(LoginResult, (user), (userIdentity), (encryptedUserNum), (session),
                              (serverCheck), (serverCheckBegin), (serverCheckEnd), (userStatus),
                              (userRestrictionEndDtm))
        VH_JSON_FRIEND_RECORD_EXTERN(LoginResult)
    };

    // One account found for an old sign-in.
    struct WholeNickname
    {
        std::string nickname;
        int64_t userNum = 0;
        std::optional<engine::json::Instant> lastLogin;
        VH_JSON_FRIEND_RECORD(WholeNickname, (nickname), (userNum), (lastLogin))
        VH_JSON_FRIEND_RECORD_EXTERN(WholeNickname)
    };

    // The account after a change.
    struct ModifyResult
    {
        Varnholt::Model::User user;
        VH_JSON_FRIEND_RECORD(ModifyResult, (user))
        VH_JSON_FRIEND_RECORD_EXTERN(ModifyResult)
    };

    // A success means the nickname is free; a taken or refused one comes back as a server error.
    struct ExistNickNameResult
    {
        bool purchaseResult = false;
        VH_JSON_FRIEND_RECORD(ExistNickNameResult, (purchaseResult))
        VH_JSON_FRIEND_RECORD_EXTERN(ExistNickNameResult)
    };

    struct NicknameModifyResult
    {
        std::string nickname;
        VH_JSON_FRIEND_RECORD(NicknameModifyResult, (nickname))
        VH_JSON_FRIEND_RECORD_EXTERN(NicknameModifyResult)
    };

    struct HistoriesResult : CommunityRequsetResult
    {
        std::vector<Varnholt::Model::BattleHistory> battleHistories;
        VH_JSON_FRIEND_RECORD_DERIVED(HistoriesResult, CommunityRequsetResult, (battleHistories))
        VH_JSON_FRIEND_RECORD_EXTERN(HistoriesResult)
    };

    // The account and the character revived after a rewarded video.
    struct AdResult
    {
        Varnholt::Model::User user;
        Varnholt::Model::Character character;
        VH_JSON_FRIEND_RECORD(AdResult, (user), (character))
        VH_JSON_FRIEND_RECORD_EXTERN(AdResult)
    };

    struct HonorResult
    {
        std::vector<Varnholt::Model::Honor> honor;
        VH_JSON_FRIEND_RECORD(HonorResult, (honor))
        VH_JSON_FRIEND_RECORD_EXTERN(HonorResult)
    };

    struct ChangePotentialSkillResult
    {
        int32_t activatedPotentialSkillId = 0;
        VH_JSON_FRIEND_RECORD(ChangePotentialSkillResult, (activatedPotentialSkillId))
        VH_JSON_FRIEND_RECORD_EXTERN(ChangePotentialSkillResult)
    };

    struct PotentialSkillListResult
    {
        std::vector<Varnholt::Model::UserPotentialSkill> list;
        std::vector<PerkApi::PerkPreset> perkList;
        VH_JSON_FRIEND_RECORD(PotentialSkillListResult, (list), (perkList))
        VH_JSON_FRIEND_RECORD_EXTERN(PotentialSkillListResult)
    };

    struct CharacterPlayCountResult
    {
        CharacterPlayCount characterPlayCount;
        VH_JSON_FRIEND_RECORD(CharacterPlayCountResult, (characterPlayCount))
        VH_JSON_FRIEND_RECORD_EXTERN(CharacterPlayCountResult)
    };

    // What the free draw gave (its key begins with a capital letter), and when it was taken.
    struct FreeGrpRouletteResult
    {
        Varnholt::Model::ProvideResult ProvideResult;
        std::optional<engine::json::Instant> lastFreeGrpRouletteDtm;
        VH_JSON_FRIEND_RECORD(FreeGrpRouletteResult, (ProvideResult), (lastFreeGrpRouletteDtm))
        VH_JSON_FRIEND_RECORD_EXTERN(FreeGrpRouletteResult)
    };

    // Seconds until the next free draw; 0 or less: available now.
    struct FreeGrpRouletteTimeResult
    {
        int32_t remainTime = 0;
        VH_JSON_FRIEND_RECORD(FreeGrpRouletteTimeResult, (remainTime))
        VH_JSON_FRIEND_RECORD_EXTERN(FreeGrpRouletteTimeResult)
    };

    struct FirstIAPEventRewardResult
    {
        Varnholt::Model::AttendanceEventRecord attendanceEventRecord;
        Varnholt::Model::ProvideResult provideResult;
        VH_JSON_FRIEND_RECORD(FirstIAPEventRewardResult, (attendanceEventRecord), (provideResult))
        VH_JSON_FRIEND_RECORD_EXTERN(FirstIAPEventRewardResult)
    };

    struct EventListResult
    {
        std::vector<Varnholt::Model::AttendanceEventRecord> attendanceEventRecords;
        VH_JSON_FRIEND_RECORD(EventListResult, (attendanceEventRecords))
        VH_JSON_FRIEND_RECORD_EXTERN(EventListResult)
    };

    // Answer records no request of the client names; kept for the servers' answers they describe.
    struct RecordResult
    {
        Varnholt::Model::BattleRecord battleRecord;
        std::vector<Varnholt::Model::Character> characters;
        VH_JSON_FRIEND_RECORD(RecordResult, (battleRecord), (characters))
        VH_JSON_FRIEND_RECORD_EXTERN(RecordResult)
    };
    struct RecordCharacterResult
    {
        Varnholt::Model::BattleRecord battleRecord;
        VH_JSON_FRIEND_RECORD(RecordCharacterResult, (battleRecord))
        VH_JSON_FRIEND_RECORD_EXTERN(RecordCharacterResult)
    };
    struct PotentialChangeResult
    {
        Varnholt::Model::User user;
        VH_JSON_FRIEND_RECORD(PotentialChangeResult, (user))
        VH_JSON_FRIEND_RECORD_EXTERN(PotentialChangeResult)
    };
    struct newPostResult
    {
        Varnholt::Model::User user;
        VH_JSON_FRIEND_RECORD(newPostResult, (user))
        VH_JSON_FRIEND_RECORD_EXTERN(newPostResult)
    };
    struct RankBonusResult
    {
        Varnholt::Model::Goods goods;
        Varnholt::Model::User user;
        VH_JSON_FRIEND_RECORD(RankBonusResult, (goods), (user))
        VH_JSON_FRIEND_RECORD_EXTERN(RankBonusResult)
    };

    // The device identifier and every token value are secrets of the sign-in bodies.
    static constexpr std::string_view kSignInSecrets =
        "machineNum,authorizationCode,authorizationParam,access_token,token,onetimeToken,signature,salt,"
        "publicKeyUrl,playerId,mobileinfo,account,accountid,id";

    // ---- Sign-in ----

    static constexpr ApiEndpoint<LoginResult> kCheckUserNum{ApiMethod::GET, "/users/{0}/checkUserNum"};
    static constexpr ApiEndpoint<LoginResult> kLogin{ApiMethod::POST, "/login", 0, kSignInSecrets};
    static constexpr ApiEndpoint<LoginResult> kAuthenticate{ApiMethod::POST, "/authenticate", 0,
                                                            kSignInSecrets};
    static constexpr ApiEndpoint<UserLoginInfo> kCheckServerEmail{
        ApiMethod::POST, "/users/authProvider/token", 0, kSignInSecrets};

    // The legacy number kept in the device's settings.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> checkUserNum(int32_t userNum)
    {
        return kCheckUserNum.Send({userNum});
    }
    // {"encryptedUserNum", "machineNum"}: the key of the last sign-in and this device's identifier.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    login(const std::string& encryptedUserNum);
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    authenticate(AuthProvider authProvider, const QeAuthToken& authToken, int64_t userNum);
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    checkServerEmail(AuthProvider authProvider, const QeAuthToken& authToken, int64_t userNum);
    // The body of authenticate and checkServerEmail: "authProvider" (its number), "userNum",
    // "machineNum", then every attribute of the token in its order; a key that comes again makes
    // that member a list of all its values in order ("userNum" from a token: [fixed, token's]).
    [[nodiscard]] static engine::json::Value AuthenticateBody(AuthProvider authProvider,
                                                              const QeAuthToken& authToken, int64_t userNum);

    // ---- Settings and nickname ----

    static constexpr ApiEndpoint<ModifyResult> kModify{ApiMethod::POST, "/users/{0}"};
    static constexpr ApiEndpoint<ModifyResult> kMakeNickName{ApiMethod::POST, "/users/{0}"};
    static constexpr ApiEndpoint<NicknameModifyResult> kModifyShopNickName{ApiMethod::POST,
                                                                           "/users/{0}/nickname"};
    static constexpr ApiEndpoint<NicknameModifyResult> kCreateNickname{ApiMethod::POST,
                                                                       "/users/{0}/initNickname"};
    static constexpr ApiEndpoint<ExistNickNameResult> kCheckExistNickName{
        ApiMethod::POST, "/users/{0}/nickname/duplicationCheck"};
    static constexpr ApiEndpoint<ModifyResult> kLeave{ApiMethod::POST, "/users/{0}/leave"};

    // Sends the snapshot's eight settings under their long names ("receivePushMsg", "termsAgree",
    // "bgm", "soundEffect" as booleans; "lastword", "watchword", "appLanguageCode",
    // "voiceLanguageCode" as texts, null where the snapshot holds none).
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> modify(int64_t userNum,
                                                                            const UserModifyModel& user);
    // The body modify sends.
    [[nodiscard]] static engine::json::Value ModifyBody(const UserModifyModel& user);
    // Sends the signed-in player's settings unchanged, in the family's usual form; without a
    // signed-in player it logs and sends nothing.
    static void RequestModify(std::function<void(std::shared_ptr<ModifyResult>)> resCallback);
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    makeNickName(int64_t userNum, int64_t activeCharacterNum, bool receivePushMsg, bool termsAgree, bool bgm,
                 bool soundEffect, const std::string& lastWord, const std::string& watchWord,
                 const std::string& appLanguage, int32_t tutorialProgress, const std::string& nickname);
    // The nickname builders address the signed-in user and send the nickname as one JSON string;
    // without a signed-in user they log and send nothing (null).
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    modifyShopNickName(const std::string& nickName);
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    createNickname(const std::string& nickName);
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    checkExistNickName(const std::string& nickName);
    // The body is the JSON string of the empty text.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> leave(int64_t userNum);

    // ---- Records, potential skills, rewards and events ----

    static constexpr ApiEndpoint<AdResult> kAdView{
        ApiMethod::GET, "/users/{0}/freeRevival/{1}", 0, {}, ApiRepeat::Spending};
    static constexpr ApiEndpoint<ModifyResult> kUpdateAdCount{ApiMethod::GET, "/users/{0}/updateAdCount"};
    static constexpr ApiEndpoint<HistoriesResult> kHistories{ApiMethod::GET, "/users/{0}/histories"};
    static constexpr ApiEndpoint<RecordResult> kCharacterRecord{ApiMethod::GET, "/users/{0}/record/{1}"};
    static constexpr ApiEndpoint<newPostResult> kNewPostArrived{ApiMethod::GET, "/users/{0}/search"};
    static constexpr ApiEndpoint<HonorResult> kHonorInLastSeason{ApiMethod::GET, "/rankings/honor/{0}"};
    static constexpr ApiEndpoint<RankBonusResult> kRankWaitingRoom{ApiMethod::GET,
                                                                   "/battle/watingReward/{0}/{1}"};
    static constexpr ApiEndpoint<ChangePotentialSkillResult> kChangePotentialSkill{
        ApiMethod::GET, "/users/{0}/changePotentialSkill/{1}"};
    static constexpr ApiEndpoint<PotentialSkillListResult> kPotentialSkillList{
        ApiMethod::GET, "/users/{0}/potentialSkillList"};
    static constexpr ApiEndpoint<CharacterPlayCountResult> kCharacterPlayCount{ApiMethod::GET,
                                                                               "/users/playCount"};
    // The free draw grants goods: a lost answer may have been applied, so it is sent once.
    static constexpr ApiEndpoint<FreeGrpRouletteResult> kFreeGrpRoulette{
        ApiMethod::GET, "/users/freeGrpRoulette", 0, {}, ApiRepeat::Spending};
    static constexpr ApiEndpoint<FreeGrpRouletteTimeResult> kFreeGrpRouletteTime{
        ApiMethod::GET, "/users/remainFreeGrpRouletteTime"};
    static constexpr ApiEndpoint<FirstIAPEventRewardResult> kFirstIAPEvent{ApiMethod::GET,
                                                                           "/users/firstInAppEvent/{0}"};
    static constexpr ApiEndpoint<EventListResult> kEventList{ApiMethod::GET, "/event/list"};

    // The builders that name "the signed-in user" log and send nothing (null) without one.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> AdView(int32_t characterClass);
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> UpdateAdCount();
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> histories(int64_t userNum)
    {
        return kHistories.Send({userNum});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> characterRecord(int32_t userNum,
                                                                                     int64_t characterNum)
    {
        return kCharacterRecord.Send({userNum, characterNum});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> newPostArrived(int64_t userNum)
    {
        return kNewPostArrived.Send({userNum});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> honorInLastSeason(int32_t season)
    {
        return kHonorInLastSeason.Send({season});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> rankWaitingRoom(int64_t userNum,
                                                                                     int32_t count)
    {
        return kRankWaitingRoom.Send({userNum, count});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> changePotentialSkill(int64_t userNum,
                                                                                          int32_t skillId)
    {
        return kChangePotentialSkill.Send({userNum, skillId});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> GetPotentialSkillList(int64_t userNum)
    {
        return kPotentialSkillList.Send({userNum});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> characterPlayCount()
    {
        return kCharacterPlayCount.Send();
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> freeGrpRoulette()
    {
        return kFreeGrpRoulette.Send();
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> FreeGrpRouletteTime()
    {
        return kFreeGrpRouletteTime.Send();
    }
    // A builder despite its name: the goods subtype of the reward being claimed.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    RequestFirstIAPEvent(const std::string& goodsSubType)
    {
        return kFirstIAPEvent.Send({goodsSubType});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> EventList() { return kEventList.Send(); }

    static void RequestAdView(int32_t characterClass,
                              std::function<void(std::shared_ptr<AdResult>)> resCallback);
    static void RequestHonorList(int32_t season,
                                 std::function<void(std::shared_ptr<HonorResult>)> resCallback);
    // On success the signed-in user's active potential skill becomes the result's; on an error the
    // player sees the box "사용할 수 없는 잠재력" and nobody is called.
    static void
    RequestChangePotentialSkill(int32_t skillId,
                                std::function<void(std::shared_ptr<ChangePotentialSkillResult>)> resCallback);
    // Without the loading overlay (its answer still hides one). Stores the potential skills, each
    // expiring `remainTime` ms after the answer arrived, and the perk presets; the callback may be
    // empty.
    static void
    RequestPotentialList(std::function<void(std::shared_ptr<PotentialSkillListResult>)> resCallback);
    // The free draw: stores when it was taken, refreshes the currencies, applies the owned-goods
    // entry of the first granted result and calls back with that first result. A draw that granted
    // nothing (no result) changes no goods and calls back with no entry (null).
    static void
    RequestFreeGrpRoulette(std::function<void(std::shared_ptr<Varnholt::Model::ProvideResult>)> resCallback);
    static void
    RequestFreeGrpRouletteTime(std::function<void(std::shared_ptr<FreeGrpRouletteTimeResult>)> resCallback);
    static void
    RequestFirstIAPEventReward(const std::string& goodsSubType,
                               std::function<void(std::shared_ptr<FirstIAPEventRewardResult>)> resCallback);
    static void RequestEventList(std::function<void(std::shared_ptr<EventListResult>)> resCallback);
};

// The player's progress in the skin collections ("/colletions/list").
struct UserCollectionResult
{
    std::vector<Varnholt::Model::UserCollection> userCollectionList;
};
VH_JSON_RECORD(UserCollectionResult, (userCollectionList))
VH_JSON_RECORD_EXTERN(UserCollectionResult)
