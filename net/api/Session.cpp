/*
 * Gathers the build, device and language facts that tell the server who is calling into one
 * record. Values are read once, when the session is created, so a later change of language needs a
 * new session or a new assignment.
 */
#include "net/api/Session.h"

#include "engine/json/Record.h"
#include "core/QeBuildIdentity.h"
#include "core/SupportLanguage.h"
#include "data/text/LanguageHelper.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "net/api/ApiConstants.h"

#include <sstream>
#include <vector>

std::string Session::OsVersionOf(const std::string& description)
{
    std::istringstream words(description);
    std::vector<std::string> parts;
    for (std::string word; words >> word;)
        parts.push_back(word);
    // "Android OS 13" gives "13"; "iOS 17.2" has two words and gives "1.0.0", as does an empty
    // description.
    return parts.size() > 2 ? parts[2] : std::string("1.0.0");
}

Session Session::Create(int32_t shardNum, std::optional<std::string> sessionKey)
{
    Session session;
    session.shardNum = shardNum;
    session.buildPlatform = QeBuildPlatformExtension::GetBuildPlatform();
    session.osType = OsTypeHelper::GetOsType();
    session.osVersion = OsVersionOf(engine::Services::Device()->OperatingSystem());
    session.appVersion = ApiConstants::AppServerVersion();
    // An absent key stays absent. The fields not set here, such as guest, market and attribution,
    // keep their declared defaults.
    session.sessionKey = std::move(sessionKey);
    session.deviceLanguageCode = LanguageHelper::Get2LetterISOCodeFromSystemLanguage();
    session.appLanguageCode =
        std::string(SupportLanguageExtension::FromAppLanguage(LocalizationDB::language));
    session.deviceLocationCode = ApiConstants::locationCode();
    return session;
}

void Session::setAuthProvider(AuthProvider provider)
{
    authProvider = provider;
    // Other providers leave market as it is, which is GOOGLE in a session fresh from Create.
    if (provider == AuthProvider::QQ || provider == AuthProvider::WECHAT)
        market = Market::WEB_PAYMENT;
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(Session)
