/*
 * Downloads a text file of settings and version entries, applies its links and server bases, and
 * decides whether the running client may go on, is offered an update or must update. Control runs
 * from _Excute through Download to the OnDownloaded callback, which has LoadInfo parse the text
 * and CompareVersoin judge it. An entry that matches the client's version but belongs to another
 * file makes the step download that file and judge again. That request travels from CompareVersoin
 * back to OnDownloaded through _next_ver_name and _next_ver_path, while _readFiles stops files
 * that name each other from looping.
 */
#include "startup/steps/QeUIS_Step_VersionTextDown.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/reflect/Enum.h"
#include "engine/text/TextEncoding.h"
#include "net/api/ApiConstants.h"
#include "resources/QeDownInfo.h"
#include "resources/QeDownloadManager.h"
#include "services/QeGameManager.h"
#include "startup/steps/QeUIS_StartSceneUI.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string_view>

namespace
{
std::string Lower(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Files with Windows line ends would otherwise leave a '\r' on the last field, and "1.4.7\r" would
// fail the digit test in VersionParts.
std::string WithoutCarriageReturns(std::string text)
{
    std::erase(text, '\r');
    return text;
}

// Keeps empty parts, so positions stay meaningful: "android,,x" gives three parts with an empty
// middle one, and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true)
    {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// "a.b.c" as three numbers; none when it has fewer than three parts or a part is no number.
std::optional<std::vector<long>> VersionParts(const std::string& version)
{
    const std::vector<std::string> parts = Split(version, '.');
    if (parts.size() < 3)
        return std::nullopt;
    std::vector<long> numbers;
    for (size_t i = 0; i < 3; ++i)
    {
        const std::string& part = parts[i];
        if (part.empty() ||
            !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); }))
            return std::nullopt;
        numbers.push_back(std::stol(part));
    }
    return numbers;
}

// The match is case-sensitive, and anything but the two lower-case prefixes gives an empty view.
std::string_view SchemeOf(std::string_view address)
{
    if (address.starts_with("https://"))
        return "https";
    if (address.starts_with("http://"))
        return "http";
    return {};
}

// Whether a base may move from `current` to `next`: only to an absolute http(s) address with a
// host, and never from https to http.
bool MayMoveBase(std::string_view current, std::string_view next, std::string& reason)
{
    const std::string_view scheme = SchemeOf(next);
    if (scheme.empty() || next.size() <= scheme.size() + 3 || next[scheme.size() + 3] == '/')
    {
        reason = "not an absolute http or https address";
        return false;
    }
    if (SchemeOf(current) == "https" && scheme == "http")
    {
        reason = "https is not given up for http";
        return false;
    }
    return true;
}

QeUIG_MessageBox* Box()
{
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
        QeLogger::LogError("[Step_VersionTextDown] no message box to show the update");
    return box;
}

void OpenStoreAndQuit()
{
    QeGameManager::Instance().OpenStore();
    QeGameManager::Instance().QuitApplication();
}
} // namespace

void QeUIS_Step_VersionTextDown::_Excute()
{
    SetStateUI("Doing version txt down and check version.");
    // Without this, a re-run of the step would refuse a follow-up file that the earlier run had
    // already read.
    _readFiles.clear();
    Download(kFileName, QeDownloadManager::CDN_URL());
}

void QeUIS_Step_VersionTextDown::Download(const std::string& fileName, const std::string& webPath)
{
    QeDownloadManager* manager = QeDownloadManager::Instance();
    if (manager == nullptr)
    {
        QeLogger::LogError("[Step_VersionTextDown] no download manager for " + fileName);
        return;
    }
    const engine::Ref<QeUIS_Step_VersionTextDown> self(this);
    // Queued without the held results: a re-run of the step must see the file as it is now.
    manager->AddDownQueue(
        std::make_shared<QeDownInfo>(fileName, webPath,
                                     [self](const std::shared_ptr<QeDownInfo>& downInfo, bool bError)
                                     {
                                         if (QeUIS_Step_VersionTextDown* step = self.Get())
                                             step->OnDownloaded(downInfo, bError);
                                     }));
}

void QeUIS_Step_VersionTextDown::OnDownloaded(const std::shared_ptr<QeDownInfo>& downInfo, bool bError)
{
    if (bError || !downInfo)
        return;
    // Decoded by its byte order mark before parsing, since LoadInfo searches for plain '\n', '='
    // and ',' characters.
    const std::string text = engine::DecodeWithByteOrderMark(downInfo->_dataByte);
    LoadInfo(text, downInfo->_fileName);
    if (_next_ver_name.empty())
        return;
    // Both fields are emptied as they are taken. If the name stayed set, the next file would seem
    // to ask for a follow-up even when CompareVersoin had reached a verdict.
    const std::string name = std::exchange(_next_ver_name, std::string());
    const std::string path = std::exchange(_next_ver_path, std::string());
    if (_readFiles.contains(name))
    {
        QeLogger::LogError("[Step_VersionTextDown] " + name +
                           " was read already: the version files name each other");
        return;
    }
    Download(name, path);
}

// Parses the whole file before acting on it. Settings are gathered first and applied afterwards,
// then the version entries are compared, so the position of a line in the file does not decide
// when it takes effect.
void QeUIS_Step_VersionTextDown::LoadInfo(const std::string& text, const std::string& fileName)
{
    _readFiles.insert(fileName);
    std::map<std::string, std::string> settings;
    std::vector<VersionEntry> entries;
    for (const std::string& raw : Split(text, '\n'))
    {
        const std::string line = WithoutCarriageReturns(raw);
        if (line.empty() || line.front() == ';')
            continue;
        // Splits at the first '=' only, so a value such as an address with a query may contain
        // more of them. A line with nothing after the '=' is skipped and cannot blank a setting.
        const size_t equals = line.find('=');
        if (equals == std::string::npos || equals + 1 >= line.size())
            continue;
        const std::string key = Lower(line.substr(0, equals));
        const std::string value = line.substr(equals + 1);
        // Any key containing "version" is treated as a version line of the form
        // platform,version[,file]; all other keys are plain settings.
        if (key.find("version") == std::string::npos)
        {
            settings.emplace(key, value); // keys are unique: the first one stands
            continue;
        }
        const std::vector<std::string> fields = Split(value, ',');
        if (fields.size() < 2 || Lower(fields[0]) != "android")
            continue;
        if (key.find("min_version") != std::string::npos)
        {
            // The first minimum stands, also across follow-up files, because _min_ver is a member
            // and not local to this call.
            if (_min_ver.empty())
                _min_ver = fields[1];
            else
                QeLogger::LogError("Erorr!!! min_version same target");
            continue;
        }
        // Each version is listed once, so CompareVersoin can find at most one entry for the
        // client's version.
        const std::string& version = fields[1];
        if (std::any_of(entries.begin(), entries.end(),
                        [&](const VersionEntry& e) { return e.version == version; }))
        {
            QeLogger::LogError("Error !!! same game version : " + version);
            continue;
        }
        // An entry without a third field belongs to the file being read: "android,1.4.7" in a.txt
        // is stored as 1.4.7 with a.txt.
        entries.push_back({version, fields.size() > 2 && !fields[2].empty() ? fields[2] : fileName});
    }

    // Must run before CompareVersoin, which takes the content-server base for a follow-up file
    // from CDN_URL(); a "cdn" value in this file therefore already applies to that download.
    for (const auto& [key, value] : settings)
        ApplySetting(key, value);
    if (!settings.contains("cdn"))
        QeLogger::Log("[Step_VersionTextDown] no content-server base in " + fileName +
                      ": the current one stays");
    if (QeUIS_StartSceneUI* scene = p_scene())
        scene->ChangeGameVersion();
    CompareVersoin(entries, fileName);
}

// Keys arrive in lower case from LoadInfo, while values keep their case. A key that matches
// nothing here is ignored.
void QeUIS_Step_VersionTextDown::ApplySetting(const std::string& key, const std::string& value)
{
    QeGameManager& game = QeGameManager::Instance();
    std::string* link = key == "store_android"   ? &game.storeAndroid
                        : key == "store_ios"     ? &game.storeIOS
                        : key == "store_chaina"  ? &game.storeChaina
                        : key == "support_web"   ? &game.supportWeb
                        : key == "cafe_qq"       ? &game.cafeQQ
                        : key == "cafe_japan"    ? &game.cafeJapan
                        : key == "cafe_default"  ? &game.cafeDefault
                        : key == "vexa_termpage" ? &game.vexaTermPage
                                                 : nullptr;
    if (link != nullptr)
    {
        *link = value; // opened through the shell, which takes http and https addresses only
        return;
    }
    std::string reason;
    if (key == "cdn")
    {
        QeDownloadManager* manager = QeDownloadManager::Instance();
        if (manager == nullptr)
            return;
        if (!MayMoveBase(QeDownloadManager::CDN_URL(), value, reason))
        {
            QeLogger::LogWarning("[Step_VersionTextDown] content-server base kept: " + reason);
            return;
        }
        manager->SetCDNPath(value);
        return;
    }
    if (key == "auth")
    {
        const std::optional<ServerType> type = engine::Enum<ServerType>::FromName(value);
        if (!type)
        {
            QeLogger::LogWarning("[Step_VersionTextDown] unknown server type in auth: " + value);
            return;
        }
        // The file names only a server type; the address comes from that type and the current
        // location code, and is then checked like a content-server base.
        const std::string url = ServerTypeExtansion::GetServerURL(*type, ApiConstants::locationCode());
        if (!MayMoveBase(ApiConstants::RootHttpsUrl(), url, reason))
        {
            QeLogger::LogWarning("[Step_VersionTextDown] API base kept: " + reason);
            return;
        }
        // Type and address are set together and only after the check, so a refused move leaves
        // both as they were.
        ApiConstants::SetServerType(*type);
        ApiConstants::SetServerUrl(url);
    }
}

// Either names a follow-up file, shows an update box or ends the step. For example, if a.txt lists
// 1.4.7 for itself and 1.4.5 for b.txt, a 1.4.5 client is sent to b.txt, while a 1.4.6 client is
// compared with 1.4.7.
void QeUIS_Step_VersionTextDown::CompareVersoin(const std::vector<VersionEntry>& entries,
                                                const std::string& fileName)
{
    if (entries.empty())
        return;
    const std::string clientVersion = QeGameManager::Instance().p_gameVersion();
    std::string listed;
    for (const VersionEntry& entry : entries)
    {
        // If several entries belong to this file, the last one is compared. An entry of this file
        // never becomes a follow-up, even when it equals the client's version.
        if (entry.file == fileName)
            listed = entry.version;
        else if (entry.version == clientVersion)
        {
            _next_ver_name = entry.file;
            _next_ver_path = QeDownloadManager::CDN_URL();
        }
    }
    // The follow-up file decides instead; OnDownloaded starts its download once LoadInfo returns.
    if (!_next_ver_name.empty())
        return;
    if (listed.empty())
    {
        QeLogger::LogError("Error!!! There is no version information in " + fileName);
        return;
    }
    const auto server = VersionParts(listed);
    const auto client = VersionParts(clientVersion);
    if (!server || !client)
        return;
    const auto& s = *server;
    const auto& c = *client;
    // Only the third number is behind, as with client 1.4.5 against 1.4.7: the update is optional
    // unless the minimum version demands it.
    if (s[0] == c[0] && s[1] == c[1] && c[2] < s[2])
    {
        if (CheckAdvice())
            ShowForcedUpdate();
        else
            ShowOptionalUpdate();
        return;
    }
    // A lower first or second number always forces the update, whatever the minimum says: 1.4.9
    // against 1.5.0. A client that is equal or newer, such as 2.0.0 against 1.9.9, falls through
    // to End.
    if (s[0] > c[0] || (s[0] == c[0] && s[1] > c[1]))
    {
        ShowForcedUpdate();
        return;
    }
    End();
}

// Tells whether the client is below the minimum version. Without a minimum the update stays
// optional; a minimum that cannot be read as three numbers counts as not met.
bool QeUIS_Step_VersionTextDown::CheckAdvice() const
{
    if (_min_ver.empty())
        return false;
    const auto client = VersionParts(QeGameManager::Instance().p_gameVersion());
    const auto minimum = VersionParts(_min_ver);
    if (!client || !minimum)
        return true;
    // Compares the third numbers alone: client 1.4.5 with minimum 1.4.6 gives 5 < 6, so the update
    // is forced.
    return (*client)[2] < (*minimum)[2];
}

// Any answer leads to the store and quits; the step is not ended from here, so start-up does not
// continue past this box.
void QeUIS_Step_VersionTextDown::ShowForcedUpdate()
{
    if (QeUIG_MessageBox* box = Box())
        box->ShowMessageFromGameText("새로운 버전으로 업데이트가 필요합니다.", "알림",
                                     QeE_MESSAGE_BOX_TYPE::ERROR_OK,
                                     [](QeE_MESSAGE_BOX_CONFIRM_TYPE) { OpenStoreAndQuit(); });
}

void QeUIS_Step_VersionTextDown::ShowOptionalUpdate()
{
    QeUIG_MessageBox* box = Box();
    if (box == nullptr)
        return;
    const engine::Ref<QeUIS_Step_VersionTextDown> self(this);
    box->ShowMessageFromGameText("새로운 버전이 있습니다.\\n업데이트 하시겠습니까?", "알림",
                                 QeE_MESSAGE_BOX_TYPE::ERROR_YES_NO,
                                 [self](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
                                 {
                                     // ERROR_OK is the answer that accepts the update. Every other
                                     // answer declines it and ends the step, letting start-up go
                                     // on with the current client.
                                     if (answer == QeE_MESSAGE_BOX_CONFIRM_TYPE::ERROR_OK)
                                         OpenStoreAndQuit();
                                     else if (QeUIS_Step_VersionTextDown* step = self.Get())
                                         step->End();
                                 });
}
