#include "resources/QeDownloadManager.h"

#include "core/QeLogger.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/TitleCase.h"
#include "engine/text/Utf.h"
#include "net/http/HttpRequest.h"
#include "net/http/HttpRequestFactory.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

using Morwick::Http::HttpRequest;
using Morwick::Http::HttpRequestFactory;
using Morwick::Http::HttpRequestStates;

namespace
{

constexpr std::string_view kFileScheme = "file://";

// What one request ended with: an error text when it failed, and whatever body came.
struct DownOutcome
{
    std::optional<std::string> error;
    std::string text;
    std::vector<uint8_t> bytes;
    std::string url;
};

// The path of an address on the local file system: the part after "file://", or a text with no
// scheme at all (the streaming-assets folder is a plain folder on this platform). None for an
// address with any other scheme, which goes to the HTTP library.
std::optional<std::string> LocalPath(const std::string& url)
{
    if (url.starts_with(kFileScheme))
        return url.substr(kFileScheme.size());
    if (url.find("://") == std::string::npos)
        return url;
    return std::nullopt;
}

// A local file, read whole, within the memory bound the HTTP library puts on a body.
DownOutcome ReadLocal(const std::string& path, const std::string& url)
{
    DownOutcome outcome;
    outcome.url = url;
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
    {
        outcome.error = "Cannot read file " + path + ": " + error.message();
        return outcome;
    }
    if (size > static_cast<uintmax_t>(HttpRequestFactory::MaxMemoryBodyBytes))
    {
        outcome.error = "File " + path + " is larger than " +
                        std::to_string(HttpRequestFactory::MaxMemoryBodyBytes) + " bytes";
        return outcome;
    }
    engine::Result<std::vector<uint8_t>> bytes = engine::Files::ReadBytes(path);
    if (bytes.IsError())
    {
        outcome.error = "Cannot read file " + path + ": " + bytes.ErrorMessage();
        return outcome;
    }
    outcome.bytes = bytes.ReleaseValue();
    outcome.text = engine::SanitizeUtf8(
        std::string_view(reinterpret_cast<const char*>(outcome.bytes.data()), outcome.bytes.size()));
    return outcome;
}

// The outcome of a finished HTTP request. An answer is a success only with a 2xx status: the
// library delivers redirects without following them, and an error status carries the server's
// error page, not the file; either way the body is kept for the caller.
DownOutcome FromRequest(HttpRequest& request)
{
    DownOutcome outcome;
    outcome.url = request.Url();
    engine::Result<std::optional<std::vector<uint8_t>>> bytes = request.ResponseBytes();
    if (bytes.HasValue() && bytes.Value())
        outcome.bytes = std::move(*bytes.Value());
    engine::Result<std::optional<std::string>> text = request.ResponseText();
    if (text.HasValue() && text.Value())
        outcome.text = std::move(*text.Value());

    const HttpRequestStates state = request.State();
    if (state != HttpRequestStates::Done)
    {
        outcome.error =
            request.Exception()
                ? std::string(request.Exception()->what())
                : "Request " + std::string(Morwick::Http::HttpRequestStatesExtensions::Name(state));
        return outcome;
    }
    const int32_t status = request.StatusCode();
    if (status < 200 || status > 299)
        outcome.error = "HTTP/1.1 " + std::to_string(status);
    else if (bytes.IsError())
        outcome.error = bytes.ErrorMessage();
    return outcome;
}

std::string VersionText()
{
    return engine::Services::Device()->AppVersion();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// QeDownInfo
// ---------------------------------------------------------------------------------------------

QeDownInfo::QeDownInfo(std::string fileName, std::string webURL, DownCallback callback)
    : _fileName(std::move(fileName)), _webPath(std::move(webURL)), _callBackFunc(std::move(callback))
{
    QeLogger::Log("QeDownInfo 1- " + _fileName);
}

QeDownInfo::QeDownInfo(std::string configKey, std::string fileName, std::string version, std::string webURL,
                       DownCallback callback)
    : _fileName(std::move(fileName)), _webPath(std::move(webURL)), _callBackFunc(std::move(callback)),
      _ver(std::move(version)), _saveKey(std::move(configKey))
{
    QeLogger::Log("QeDownInfo 2- " + _fileName);
}

void QeDownInfo::SetURL(std::string webURL, std::string fileName)
{
    _webPath = std::move(webURL);
    _fileName = std::move(fileName);
}

std::string QeDownInfo::GetLocalPath()
{
    return engine::Services::Folders()->PersistentDataPath() + "/";
}

// ---------------------------------------------------------------------------------------------
// QeDownloadManager
// ---------------------------------------------------------------------------------------------

QeDownloadManager* QeDownloadManager::Create()
{
    if (QeDownloadManager* existing = Instance())
    {
        QeLogger::LogWarning("[QeDownloadManager] Create: the manager exists already");
        return existing;
    }
    engine::SceneObject* object = engine::SceneObject::Create(std::string(kObjectName));
    _instance = object->AddComponent<QeDownloadManager>();
    return _instance.Get();
}

std::string QeDownloadManager::BaseOf(QeE_CDN_Type type)
{
    switch (type)
    {
    case QeE_CDN_Type::MORWICKZ:
        return _settings.morwickzBase;
    case QeE_CDN_Type::AWS:
        return _settings.awsBase;
    case QeE_CDN_Type::CHINA:
        return _settings.chinaBase;
    }
    return {};
}

void QeDownloadManager::ResetForTests()
{
    _cdnUrl.clear();
    _settings = Settings{};
}

void QeDownloadManager::SetCDNPath(const std::string& path)
{
    _cdnUrl = path + "/" + VersionText() + "/";
    LogCdnUrl();
}

void QeDownloadManager::SetCDNPath(QeE_CDN_Type type, QeE_CDN_PATH_TYPE path)
{
    _cdnType = type;
    // A value outside the enumeration names itself by its number, as an enumeration's text does.
    const std::string folder(engine::Enum<QeE_CDN_PATH_TYPE>::NameOf(path).value_or(
        std::to_string(engine::Enum<QeE_CDN_PATH_TYPE>::ToUnderlying(path))));
    _cdnUrl = BaseOf(type) + "/" + folder + "/" + VersionText() + "/";
    LogCdnUrl();
}

void QeDownloadManager::LogCdnUrl()
{
    QeLogger::Debug("<================================ QeDownloadManager CDN_URL - " + _cdnUrl);
}

std::string QeDownloadManager::ResultKey(std::string_view fileName)
{
    const size_t slash = fileName.rfind('/');
    return engine::ToUpperInvariant(slash == std::string_view::npos ? fileName : fileName.substr(slash + 1));
}

std::shared_ptr<const QeDownInfo> QeDownloadManager::HeldResult(std::string_view fileName) const
{
    auto held = _dicResultDown.find(ResultKey(fileName));
    return held != _dicResultDown.end() ? held->second : nullptr;
}

void QeDownloadManager::AddDown(std::shared_ptr<QeDownInfo> downInfo)
{
    if (!downInfo)
    {
        QeLogger::LogError("[QeDownloadManager] AddDown without a request");
        return;
    }
    auto held = _dicResultDown.find(ResultKey(downInfo->_fileName));
    if (held == _dicResultDown.end())
    {
        _queueDownload.push_back(std::move(downInfo));
        return;
    }
    // The held record answers; the new request's own record stays as it was made.
    if (downInfo->_callBackFunc)
    {
        std::shared_ptr<QeDownInfo> result = held->second;
        downInfo->_callBackFunc(result, false);
    }
}

void QeDownloadManager::AddDownQueue(std::shared_ptr<QeDownInfo> downInfo)
{
    if (!downInfo)
    {
        QeLogger::LogError("[QeDownloadManager] AddDownQueue without a request");
        return;
    }
    _queueDownload.push_back(std::move(downInfo));
}

void QeDownloadManager::Awake()
{
    // The queue and the held results serve every scene of the run.
    engine::DontDestroyOnLoad(Owner());
}

void QeDownloadManager::OnDestroy()
{
    if (_instance.Get() == this)
        _instance.Reset();
}

void QeDownloadManager::Update()
{
    if (_isDown || _queueDownload.empty())
        return;
    _isDown = true;
    std::shared_ptr<QeDownInfo> next = std::move(_queueDownload.front());
    _queueDownload.pop_front();
    (void)StartRoutine(UpdateDown(std::move(next)));
}

engine::Routine QeDownloadManager::UpdateDown(std::shared_ptr<QeDownInfo> downInfo)
{
    const std::string key = ResultKey(downInfo->_fileName);
    const std::string url = downInfo->_webPath + downInfo->_fileName;

    // Log lines carry the address as the HTTP library masks it (no secret travels in a content
    // address, but the record does not promise that).
    std::string logUrl = url;
    DownOutcome outcome;
    std::shared_ptr<HttpRequest> request;
    if (std::optional<std::string> path = LocalPath(url))
    {
        QeLogger::Log("_UpdateDown - " + url);
        outcome = ReadLocal(*path, url);
    }
    else
    {
        std::optional<std::string> refused;
        try
        {
            request = HttpRequestFactory::Get(url);
        }
        catch (const std::exception& error)
        {
            refused = error.what();
        }
        if (request)
            logUrl = request->MaskedUrl();
        QeLogger::Log("_UpdateDown - " + logUrl);
        if (request)
        {
            // The HTTP library's own time-out and retry settings are the only ones: the queue
            // waits for as long as the request runs.
            co_await request;
            outcome = FromRequest(*request);
        }
        else
        {
            outcome.error = refused;
            outcome.url = url;
        }
    }

    const bool failed = outcome.error.has_value();
    if (failed && downInfo->_errorLog)
        QeLogger::LogError("Down error - " + *outcome.error + "(" + logUrl + ")");

    downInfo->_down = request;
    downInfo->_dataText = std::move(outcome.text);
    downInfo->_dataByte = std::move(outcome.bytes);
    downInfo->_url = std::move(outcome.url);

    if (!failed)
    {
        // The first result of a name stays; a later fetch of it serves only its own caller.
        _dicResultDown.try_emplace(key, downInfo);
        QeLogger::Log("Complete down! - " + logUrl);
    }
    else if (downInfo->_errorLog)
    {
        QeLogger::LogError("Error down! - " + logUrl);
    }

    _isDown = false;
    if (downInfo->_callBackFunc)
    {
        try
        {
            downInfo->_callBackFunc(downInfo, failed);
        }
        catch (const std::exception& error)
        {
            // A caller's fault ends neither the queue nor the release below.
            QeLogger::LogError("[QeDownloadManager] the callback of " + downInfo->_fileName +
                               " failed: " + error.what());
        }
    }

    if (downInfo->_down)
    {
        downInfo->_down->Dispose();
        downInfo->_down.reset();
    }
}
