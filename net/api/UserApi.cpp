#include "net/api/UserApi.h"

#include "model/state/QePlayerInfo.h"
#include "model/state/UserModifyModel.h"

#include <utility>

namespace
{

engine::json::Value Text(const std::optional<std::string>& text)
{
    return text ? engine::json::Value(*text) : engine::json::Value(nullptr);
}

} // namespace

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

std::shared_ptr<Morwick::Http::HttpRequest> UserApi::modify(int64_t userNum, const UserModifyModel& user)
{
    engine::json::Value body = ModifyBody(user);
    const engine::json::Value& watchword = body["watchword"];
    QeLogger::Log("modify [watchWord] = {0}",
                  watchword.is_string() ? watchword.get<std::string>() : std::string());
    return kModify.Send({userNum}, std::move(body));
}

void UserApi::RequestModify(std::function<void(std::shared_ptr<ModifyResult>)> resCallback)
{
    const std::shared_ptr<Varnholt::Model::User>& user = QePlayerInfo::Instance().p_user();
    if (!user)
    {
        QeLogger::LogError("[UserApi.RequestModify] no signed-in user");
        return;
    }
    ApiEndpointRequest<ModifyResult>(
        modify(user->userNum, UserModifyModel(*user)),
        [resCallback = std::move(resCallback)](std::shared_ptr<ModifyResult> result)
        {
            if (resCallback)
                resCallback(std::move(result));
        });
}
