#include "net/api/UserApi.h"

#include "data/text/LocalizationDB.h"
#include "engine/json/Record.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/text/Format.h"
#include "model/records/User.h"
#include "model/records/UserModifyModel.h"
#include "net/api/ApiEndpointRequest.h"
#include "net/api/IApiAccount.h"
#include "net/api/QeAuthToken.h"
#include "net/http/KeyValueList.h"

#include <chrono>
#include <utility>

namespace
{

using Morwick::Http::HttpRequest;

engine::json::Value Text(const std::optional<std::string>& text)
{
    return text ? engine::json::Value(*text) : engine::json::Value(nullptr);
}

std::string MachineNum()
{
    return engine::Services::Device()->DeviceUniqueId();
}

// The signed-in user's number, or nothing (logged) before sign-in.
std::optional<int64_t> SignedInUserNum(std::string_view caller)
{
    if (const std::shared_ptr<Varnholt::Model::User> user = IApiAccount::Current().SignedInUser())
        return user->userNum;
    QeLogger::LogError("[UserApi." + std::string(caller) + "] no signed-in user");
    return std::nullopt;
}

template <typename T>
std::function<void(std::shared_ptr<T>)> Deliver(std::function<void(std::shared_ptr<T>)> callback)
{
    return [callback = std::move(callback)](std::shared_ptr<T> result)
    {
        if (callback)
            callback(std::move(result));
    };
}

// A local calendar time's five parts, as the maintenance pattern takes them.
struct DateParts
{
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    long hour = 0;
    long minute = 0;
};

DateParts LocalParts(engine::json::Instant instant)
{
    const engine::LocalTime local = engine::Services::WallClock()->Zone().ToLocal(instant);
    const auto days = std::chrono::floor<std::chrono::days>(local);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::minutes>(local - days)};
    return {int(date.year()), unsigned(date.month()), unsigned(date.day()), long(time.hours().count()),
            long(time.minutes().count())};
}

std::vector<std::string> SplitAtDash(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t dash = text.find('-'); dash != std::string::npos; dash = text.find('-', start))
    {
        parts.push_back(text.substr(start, dash - start));
        start = dash + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace

// ---- LoginResult ----

std::string UserApi::LoginResult::GetTimeMsg() const
{
    // Fallback of every failure: the end alone.
    const auto endOnly = [this]() -> std::string
    {
        if (!serverCheckEnd)
            return "~ ";
        const DateParts end = LocalParts(*serverCheckEnd);
        return engine::TryFormat("~ {0}-{1}-{2} {3:00}:{4:00}", end.year, end.month, end.day, end.hour,
                                 end.minute)
            .value_or("~ ");
    };
    if (!serverCheckBegin || !serverCheckEnd)
        return endOnly();

    const std::string pattern = LocalizationDB::Dynamic("{0}년-{1}월-{2}일-{3:00}:{4:00}");
    const DateParts begin = LocalParts(*serverCheckBegin);
    const DateParts end = LocalParts(*serverCheckEnd);
    const std::optional<std::string> beginText =
        engine::TryFormat(pattern, begin.year, begin.month, begin.day, begin.hour, begin.minute);
    const std::optional<std::string> endText =
        engine::TryFormat(pattern, end.year, end.month, end.day, end.hour, end.minute);
    if (!beginText || !endText)
        return endOnly();
    const std::vector<std::string> beginParts = SplitAtDash(*beginText);
    const std::vector<std::string> endParts = SplitAtDash(*endText);

    if (LocalizationDB::language == SupportLanguage::ChineseSimplified)
        return beginParts[0] + " ~ " + endParts[0];
    if (beginParts.size() < 4 || endParts.size() < 4)
        return endOnly();

    size_t first = 3;
    if (begin.year != end.year)
        first = 0;
    else if (begin.month != end.month || begin.day != end.day)
        first = 1;
    std::string beginSide;
    std::string endSide;
    for (size_t i = first; i < 4; ++i)
    {
        beginSide += beginParts[i] + " ";
        endSide += endParts[i] + " ";
    }
    return beginSide + " ~ " + endSide;
}

// ---- Sign-in ----

engine::json::Value UserApi::AuthenticateBody(AuthProvider authProvider, const QeAuthToken& authToken,
                                              int64_t userNum)
{
    Morwick::Http::KeyValueList list;
    list.Add("authProvider", static_cast<int32_t>(authProvider));
    list.Add("userNum", userNum);
    list.Add("machineNum", MachineNum());
    const engine::json::Value attributes = authToken.GetAttributesMap();
    if (attributes.is_object())
    {
        for (const auto& [key, value] : attributes.items())
            list.Add(key, value);
    }
    else if (!attributes.is_null())
        QeLogger::LogError("[UserApi] the token's attributes are not a map; none sent");
    return list.ToHashtable();
}

std::shared_ptr<HttpRequest> UserApi::login(const std::string& encryptedUserNum)
{
    engine::json::Value body = engine::json::Value::object();
    body["encryptedUserNum"] = encryptedUserNum;
    body["machineNum"] = MachineNum();
    return kLogin.Send({}, std::move(body));
}

std::shared_ptr<HttpRequest> UserApi::authenticate(AuthProvider authProvider, const QeAuthToken& authToken,
                                                   int64_t userNum)
{
    return kAuthenticate.Send({}, AuthenticateBody(authProvider, authToken, userNum));
}

std::shared_ptr<HttpRequest> UserApi::checkServerEmail(AuthProvider authProvider,
                                                       const QeAuthToken& authToken, int64_t userNum)
{
    return kCheckServerEmail.Send({}, AuthenticateBody(authProvider, authToken, userNum));
}

// ---- Settings and nickname ----

engine::json::Value UserApi::ModifyBody(const UserModifyModel& user)
{
    engine::json::Value body = engine::json::Value::object();
    body["receivePushMsg"] = user.GetProperty<bool>(UserSettingType::Push);
    body["termsAgree"] = user.GetProperty<bool>(UserSettingType::TermArgee);
    body["bgm"] = user.GetProperty<bool>(UserSettingType::Bgm);
    body["soundEffect"] = user.GetProperty<bool>(UserSettingType::Fx);
    body["lastword"] = Text(user.GetProperty<std::optional<std::string>>(UserSettingType::LastWord));
    body["watchword"] = Text(user.GetProperty<std::optional<std::string>>(UserSettingType::WatchWord));
    body["appLanguageCode"] =
        Text(user.GetProperty<std::optional<std::string>>(UserSettingType::AppLanguage));
    body["voiceLanguageCode"] =
        Text(user.GetProperty<std::optional<std::string>>(UserSettingType::VoiceLanguage));
    return body;
}

std::shared_ptr<HttpRequest> UserApi::modify(int64_t userNum, const UserModifyModel& user)
{
    engine::json::Value body = ModifyBody(user);
    const engine::json::Value& watchword = body["watchword"];
    QeLogger::Log("modify [watchWord] = {0}",
                  watchword.is_string() ? watchword.get<std::string>() : std::string());
    return kModify.Send({userNum}, std::move(body));
}

void UserApi::RequestModify(std::function<void(std::shared_ptr<ModifyResult>)> resCallback)
{
    const std::shared_ptr<Varnholt::Model::User> user = IApiAccount::Current().SignedInUser();
    if (!user)
    {
        QeLogger::LogError("[UserApi.RequestModify] no signed-in user");
        return;
    }
    ApiEndpointRequest<ModifyResult>(modify(user->userNum, UserModifyModel(*user)),
                                     Deliver(std::move(resCallback)));
}

std::shared_ptr<HttpRequest>
UserApi::makeNickName(int64_t userNum, int64_t activeCharacterNum, bool receivePushMsg, bool termsAgree,
                      bool bgm, bool soundEffect, const std::string& lastWord, const std::string& watchWord,
                      const std::string& appLanguage, int32_t tutorialProgress, const std::string& nickname)
{
    engine::json::Value body = engine::json::Value::object();
    body["activeCharacterNum"] = activeCharacterNum;
    body["receivePushMsg"] = receivePushMsg;
    body["termsAgree"] = termsAgree;
    body["bgm"] = bgm;
    body["soundEffect"] = soundEffect;
    body["lastword"] = lastWord;
    body["watchword"] = watchWord;
    body["appLanguageCode"] = appLanguage;
    body["tutorialProgress"] = tutorialProgress;
    body["nickname"] = nickname;
    return kMakeNickName.Send({userNum}, std::move(body));
}

std::shared_ptr<HttpRequest> UserApi::modifyShopNickName(const std::string& nickName)
{
    const std::optional<int64_t> userNum = SignedInUserNum("modifyShopNickName");
    return userNum ? kModifyShopNickName.Send({*userNum}, engine::json::Value(nickName)) : nullptr;
}

std::shared_ptr<HttpRequest> UserApi::createNickname(const std::string& nickName)
{
    const std::optional<int64_t> userNum = SignedInUserNum("createNickname");
    return userNum ? kCreateNickname.Send({*userNum}, engine::json::Value(nickName)) : nullptr;
}

std::shared_ptr<HttpRequest> UserApi::checkExistNickName(const std::string& nickName)
{
    const std::optional<int64_t> userNum = SignedInUserNum("checkExistNickName");
    return userNum ? kCheckExistNickName.Send({*userNum}, engine::json::Value(nickName)) : nullptr;
}

// ---- Records, potential skills, rewards and events ----

std::shared_ptr<HttpRequest> UserApi::AdView(int32_t characterClass)
{
    const std::optional<int64_t> userNum = SignedInUserNum("AdView");
    return userNum ? kAdView.Send({*userNum, characterClass}) : nullptr;
}

std::shared_ptr<HttpRequest> UserApi::UpdateAdCount()
{
    const std::optional<int64_t> userNum = SignedInUserNum("UpdateAdCount");
    return userNum ? kUpdateAdCount.Send({*userNum}) : nullptr;
}

void UserApi::RequestAdView(int32_t characterClass,
                            std::function<void(std::shared_ptr<AdResult>)> resCallback)
{
    ApiEndpointRequest<AdResult>(AdView(characterClass), Deliver(std::move(resCallback)));
}

void UserApi::RequestHonorList(int32_t season, std::function<void(std::shared_ptr<HonorResult>)> resCallback)
{
    ApiEndpointRequest<HonorResult>(honorInLastSeason(season), Deliver(std::move(resCallback)));
}

void UserApi::RequestChangePotentialSkill(
    int32_t skillId, std::function<void(std::shared_ptr<ChangePotentialSkillResult>)> resCallback)
{
    const std::optional<int64_t> userNum = SignedInUserNum("RequestChangePotentialSkill");
    if (!userNum)
        return;
    ApiRequestOptions options;
    options.onError = [](const RequestDelegateError&)
    {
        ApiBox box;
        box.message = LocalizationDB::Dynamic("사용할 수 없는 잠재력");
        box.kind = ApiBoxKind::ERROR_OK;
        IApiErrorPresenter::Current().ShowBox(std::move(box));
    };
    ApiEndpointRequest<ChangePotentialSkillResult>(
        changePotentialSkill(*userNum, skillId),
        [resCallback = std::move(resCallback)](std::shared_ptr<ChangePotentialSkillResult> result)
        {
            if (const std::shared_ptr<Varnholt::Model::User> user = IApiAccount::Current().SignedInUser())
                user->activatedPotentialSkillId = result->activatedPotentialSkillId;
            if (resCallback)
                resCallback(std::move(result));
        },
        std::move(options));
}

void UserApi::RequestPotentialList(std::function<void(std::shared_ptr<PotentialSkillListResult>)> resCallback)
{
    const std::optional<int64_t> userNum = SignedInUserNum("RequestPotentialList");
    if (!userNum)
        return;
    std::shared_ptr<HttpRequest> request = GetPotentialSkillList(*userNum);
    if (!request)
        return;
    // No overlay of its own, yet the answer hides whatever overlay is up, as the family does.
    RequestDelegate::request<PotentialSkillListResult>(
        std::move(request), true,
        [resCallback = std::move(resCallback)](const std::optional<RequestDelegateError>& error,
                                               std::shared_ptr<PotentialSkillListResult> result)
        {
            IApiErrorPresenter::Current().HideLoading();
            if (error)
            {
                QeLogger::LogError(error->message);
                return;
            }
            // The account's copy counts its remaining time from now; the answer keeps the server's.
            std::vector<Varnholt::Model::UserPotentialSkill> skills = result->list;
            for (Varnholt::Model::UserPotentialSkill& skill : skills)
                skill.SetExpiredTime();
            IApiAccount& account = IApiAccount::Current();
            account.SetPotentialSkills(std::move(skills));
            account.SetPerkPresets(result->perkList);
            if (resCallback)
                resCallback(std::move(result));
        });
}

void UserApi::RequestFreeGrpRoulette(
    std::function<void(std::shared_ptr<Varnholt::Model::ProvideResult>)> resCallback)
{
    ApiRequestOptions options;
    options.errorLog = "[FreeRoulette] UserApi.freeGrpRoulette is failed.";
    ApiEndpointRequest<FreeGrpRouletteResult>(
        freeGrpRoulette(),
        [resCallback = std::move(resCallback)](std::shared_ptr<FreeGrpRouletteResult> result)
        {
            IApiAccount& account = IApiAccount::Current();
            if (const std::shared_ptr<Varnholt::Model::User> user = account.SignedInUser())
                user->lastFreeBpRouletteDtm = result->lastFreeGrpRouletteDtm;
            account.UpdateUserData();

            std::vector<Varnholt::Model::ProvideResult>& results = result->ProvideResult.results;
            if (results.empty())
            {
                // Nothing was granted: no goods change, and the screen hears of no entry.
                QeLogger::LogWarning("[FreeRoulette] the draw granted no result");
                if (resCallback)
                    resCallback(nullptr);
                return;
            }
            auto first = std::make_shared<Varnholt::Model::ProvideResult>(std::move(results.front()));
            if (first->invenGoods)
            {
                if (!IApiAccount::Current().UpdateOwnedGoods(*first->invenGoods))
                    QeLogger::LogError("[FreeRoulette] no inventory manager before sign-in");
            }
            if (resCallback)
                resCallback(std::move(first));
        },
        std::move(options));
}

void UserApi::RequestFreeGrpRouletteTime(
    std::function<void(std::shared_ptr<FreeGrpRouletteTimeResult>)> resCallback)
{
    ApiRequestOptions options;
    options.errorLog = "[FreeRoulette] UserApi.freeGrpRoulette is failed.";
    ApiEndpointRequest<FreeGrpRouletteTimeResult>(FreeGrpRouletteTime(), Deliver(std::move(resCallback)),
                                                  std::move(options));
}

void UserApi::RequestFirstIAPEventReward(
    const std::string& goodsSubType,
    std::function<void(std::shared_ptr<FirstIAPEventRewardResult>)> resCallback)
{
    ApiEndpointRequest<FirstIAPEventRewardResult>(RequestFirstIAPEvent(goodsSubType),
                                                  Deliver(std::move(resCallback)));
}

void UserApi::RequestEventList(std::function<void(std::shared_ptr<EventListResult>)> resCallback)
{
    ApiEndpointRequest<EventListResult>(EventList(), Deliver(std::move(resCallback)));
}

std::shared_ptr<Morwick::Http::HttpRequest> UserApi::leave(int64_t userNum)
{
    return kLeave.Send({userNum}, engine::json::Value(std::string()));
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(UserApiIdentity)
VH_JSON_RECORD_INSTANTIATE(UserApi::UserLoginInfo)
VH_JSON_RECORD_INSTANTIATE(UserApi::LoginResult)
VH_JSON_RECORD_INSTANTIATE(UserApi::WholeNickname)
VH_JSON_RECORD_INSTANTIATE(UserApi::ModifyResult)
VH_JSON_RECORD_INSTANTIATE(UserApi::ExistNickNameResult)
VH_JSON_RECORD_INSTANTIATE(UserApi::NicknameModifyResult)
VH_JSON_RECORD_INSTANTIATE(UserApi::HistoriesResult)
VH_JSON_RECORD_INSTANTIATE(UserApi::AdResult)
VH_JSON_RECORD_INSTANTIATE(UserApi::HonorResult)
VH_JSON_RECORD_INSTANTIATE(UserApi::ChangePotentialSkillResult)
VH_JSON_RECORD_INSTANTIATE(UserApi::PotentialSkillListResult)
VH_JSON_RECORD_INSTANTIATE(UserApi::CharacterPlayCountResult)
VH_JSON_RECORD_INSTANTIATE(UserApi::FreeGrpRouletteResult)
VH_JSON_RECORD_INSTANTIATE(UserApi::FreeGrpRouletteTimeResult)
VH_JSON_RECORD_INSTANTIATE(UserApi::FirstIAPEventRewardResult)
VH_JSON_RECORD_INSTANTIATE(UserApi::EventListResult)
VH_JSON_RECORD_INSTANTIATE(UserApi::RecordResult)
VH_JSON_RECORD_INSTANTIATE(UserApi::RecordCharacterResult)
VH_JSON_RECORD_INSTANTIATE(UserApi::PotentialChangeResult)
VH_JSON_RECORD_INSTANTIATE(UserApi::newPostResult)
VH_JSON_RECORD_INSTANTIATE(UserApi::RankBonusResult)
VH_JSON_RECORD_INSTANTIATE(UserCollectionResult)
