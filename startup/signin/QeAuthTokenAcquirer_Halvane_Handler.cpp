#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"

#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "engine/json/Record.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Utf.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "net/api/ApiConstants.h"
#include "net/api/ApiPath.h"
#include "net/api/MWJSONObject.h"
#include "services/QeGameManager.h"
#include "startup/signin/AuthTokenAcquirer_Halvane.h"
#include "startup/signin/MWOnlineUser.h"
#include "startup/signin/SignInLog.h"

#include <charconv>
#include <exception>

namespace
{

QeAuthTokenAcquirer_Halvane_Handler::SupportPageSettings& SupportPage()
{
    static QeAuthTokenAcquirer_Halvane_Handler::SupportPageSettings settings;
    return settings;
}

// The text under the name, or none when it is absent or not a text.
std::optional<std::string> TextOf(const MWJSONObject& object, const std::u16string& name)
{
    std::optional<MWJSONValue> value = object.get(name);
    if (!value)
        return std::nullopt;
    if (const auto* text = std::get_if<std::u16string>(&*value))
        return engine::Utf16ToUtf8(*text);
    return std::nullopt;
}

std::shared_ptr<MWJSONObject> ObjectOf(const MWJSONObject& object, const std::u16string& name)
{
    std::optional<MWJSONValue> value = object.get(name);
    if (!value)
        return nullptr;
    if (const auto* nested = std::get_if<std::shared_ptr<MWJSONObject>>(&*value))
        return *nested;
    return nullptr;
}

// The partner's "id", a decimal 64-bit number; anything else counts as 0. The account record
// keeps it for itself only, so nothing depends on its value.
int64_t ParseId(const std::string& text)
{
    int64_t id = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size())
    {
        QeLogger::LogWarning("[HalVane_Handler] the partner account id is not a decimal number");
        return 0;
    }
    return id;
}

std::string Encoded(const std::string& value)
{
    return ApiPathArg::EncodeSegment(value);
}

} // namespace

void QeAuthTokenAcquirer_Halvane_Handler::ConfigureSupportPage(SupportPageSettings settings)
{
    SupportPage() = std::move(settings);
}

void QeAuthTokenAcquirer_Halvane_Handler::Create()
{
    if (_instance)
        return;
    engine::SceneObject* object = engine::SceneObject::Create(kObjectName);
    // Adding wakes the handler at once on the active object, and waking stores it.
    object->AddComponent<QeAuthTokenAcquirer_Halvane_Handler>();
}

QeAuthTokenAcquirer_Halvane_Handler* QeAuthTokenAcquirer_Halvane_Handler::p_instance()
{
    Create();
    return _instance.Get();
}

void QeAuthTokenAcquirer_Halvane_Handler::ResetStaticsForTests()
{
    p_authProvider = AuthProvider::NONE;
    AuthTokenAcquirer_Halvane_Android::isNeedHandler = true;
    AuthTokenAcquirer_Halvane_iOS::isNeedHandler = true;
    SupportPage() = SupportPageSettings{};
}

void QeAuthTokenAcquirer_Halvane_Handler::Awake()
{
    if (_instance && _instance.Get() != this)
    {
        QeLogger::LogWarning("[HalVane_Handler] a second handler is ignored");
        engine::Destroy(this);
        return;
    }
    _instance = this;
    QeLogger::Log(">>> Created HalVane_Handler : " + Name());
    engine::DontDestroyOnLoad(Owner());
}

void QeAuthTokenAcquirer_Halvane_Handler::OnDestroy()
{
    if (_instance.Get() == this)
        _instance.Reset();
}

const engine::NamedCallTable* QeAuthTokenAcquirer_Halvane_Handler::NamedCalls() const
{
    // The partner library reaches the handler by this one name.
    static const engine::NamedCallTable table{
        {engine::NamedCall(kLoginResult, &QeAuthTokenAcquirer_Halvane_Handler::LoginResult)}};
    return &table;
}

void QeAuthTokenAcquirer_Halvane_Handler::TryLogin()
{
    AuthTokenAcquirer_Halvane_Android::TryLogin();
}

void QeAuthTokenAcquirer_Halvane_Handler::LoginResult(std::string json)
{
    MWJSONObject report;
    try
    {
        report = MWJSONObject(json);
    }
    catch (const std::exception& error)
    {
        QeLogger::LogError("[HalVane_Handler] the sign-in report cannot be read: {0}", error.what());
        return;
    }
    const std::optional<std::string> result = TextOf(report, u"result");
    QeLogger::Log("#loginResult result=" + result.value_or(""));
    if (!result)
        return;
    const std::string customParams = TextOf(report, u"customParams").value_or("");

    if (*result == "0")
    {
        OnLogout();
        return;
    }
    if (*result != "1" && *result != "3")
        return;

    if (std::shared_ptr<MWJSONObject> userinfo = ObjectOf(report, u"userinfo"))
    {
        auto text = [&userinfo](const char16_t* name) { return TextOf(*userinfo, name).value_or(""); };
        MWOnlineUser user(ParseId(text(u"id")), text(u"channelid"), text(u"channeluserid"), text(u"username"),
                          text(u"token"), text(u"productcode"));
        QeLogger::Log("[HalVane_Handler] signed in: channel {0}, product {1}, channel user {2}",
                      user.getChannelId(), user.getProductCode(), MaskForLog(user.getChannelUserId()));
        _isAuthenticated = true;
        NativeMethod_Serializable message;
        message.mtd = *result == "1" ? "LoginSuccess" : "SwitchSuccess";
        message.dt.uin = user.getChannelUserId();
        message.dt.tkn = user.getToken();
        message.dt.unm = user.getUserName();
        message.dt.aid = user.getProductCode();
        message.dt.cid = user.getChannelId();
        OnLogin(engine::json::WriteText(message));
    }
    if (*result == "3")
        QeLogger::Log("login result = switch account success " + customParams);
}

void QeAuthTokenAcquirer_Halvane_Handler::OnLogin(const std::string& message)
{
    auto read = engine::json::ReadText<NativeMethod>(message, engine::json::ErrorDetail::PositionOnly);
    if (!read)
    {
        QeLogger::LogError("[HalVane_Handler] the sign-in message cannot be read: " + read.ErrorMessage());
        return;
    }
    const NativeMethod& method = read.Value();
    QeLogger::Log("[HalVane_Handler] OnLogin: " + method.method);
    if (method.method == "LoginSuccess")
    {
        _nativeData = method.data;
        ApiConstants::setHalvaneUrl(getCsURL());
        p_authProvider = AuthProvider::HALVANE_ANDROID;
        std::shared_ptr<AuthTokenAcquirer> acquirer =
            AuthTokenAcquirer::Create(AuthProvider::HALVANE_ANDROID);
        QeNetworkManager::Instance().p_tokenAcquirer = acquirer;
        // A fresh acquirer holds no token callback, so this reports nothing: the next token
        // fetch reads the kept account instead.
        if (auto* partner = dynamic_cast<AuthTokenAcquirer_Halvane_Android*>(acquirer.get()))
            partner->finishLogin(method);
    }
    else if (method.method == "SwitchSuccess")
    {
        QeLogger::Log("[HalVane_Handler] switched account: signing out");
        // The partner library reports "0" once signed out, which returns to the start scene.
        Logout();
    }
    else if (method.method == "LoadUserInfo" || method.method == "SaveUserInfo")
        QeLogger::Log("[HalVane_Handler] " + method.method);
}

void QeAuthTokenAcquirer_Halvane_Handler::OnLogout()
{
    QeLogger::Log("[HalVane_Handler] OnLogout");
    _isAuthenticated = false;
    p_authProvider = AuthProvider::NONE;
    _nativeData.reset();
    const QeUserConfig& config = QeUserConfig::Instance();
    config.RemoveEncryptedUserNum();
    config.RemoveUserNum();
    QeNetworkManager::Instance().isSigninSession = true;
    config.SetExistHalvaneAuth(false);
    QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::StartScene);
}

void QeAuthTokenAcquirer_Halvane_Handler::Logout()
{
    const AuthProvider provider = QeNetworkManager::Instance().GetAuthProvider();
    QeLogger::Log("[HalVane_Handler] Logout " + ProviderText(provider));
    if (provider == AuthProvider::HALVANE_ANDROID)
        AuthTokenAcquirer_Halvane_Android::Logout();
    else if (provider == AuthProvider::HALVANE_IOS)
        AuthTokenAcquirer_Halvane_iOS::Logout();
}

std::string QeAuthTokenAcquirer_Halvane_Handler::getCsURL() const
{
    if (!_nativeData)
        return {};
    const SupportPageSettings& page = SupportPage();
    // Every value is one encoded query value, so an account field can neither end the query
    // value nor add a parameter of its own.
    return page.schemeAndHost + "/supportPage/en/services?abbr=" + Encoded(page.gameShortName) +
           "&lang=en-us&accessToken=" + Encoded(_nativeData->token) +
           "&userId=" + Encoded(_nativeData->uniqueNum) + "&sdk=" + Encoded(_nativeData->channelId) +
           "&appId=" + Encoded(_nativeData->appId) + "&aid=-1";
}
