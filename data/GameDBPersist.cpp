#include "data/GameDBPersist.h"

#include "data/text/LocalizationDB.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Services.h"
#include "net/api/IApiErrorPresenter.h"

GameDBPersist::Entry::Entry(std::string key_, std::string newestVersion_)
    : key(std::move(key_)), playerPrefKey(std::string(kPreferencePrefix) + key), newestVersion(std::move(newestVersion_))
{
}

std::shared_ptr<Morwick::Http::HttpRequest> GameDBPersist::Entry::Request() const
{
    try
    {
        return Morwick::Http::HttpRequestFactory::Get(ApiConstants::MetaUrl(kTablePath, {key}));
    }
    catch (const std::exception& error)
    {
        QeLogger::LogException(error);
        return nullptr;
    }
}

bool GameDBPersist::Entry::IsNewestVersion() const
{
    const std::string stored = engine::Services::Preferences()->GetString(playerPrefKey);
    return !stored.empty() && stored == newestVersion;
}

void GameDBPersist::Entry::SaveVersion() const
{
    engine::Services::Preferences()->SetString(playerPrefKey, newestVersion);
}

std::string GameDBPersist::Entry::GetCacheFilePath() const
{
    return TessFileHandler::GetWritablePath() + "/" + std::string(kCacheFilePrefix) + key;
}

std::optional<engine::Error> GameDBPersist::DequeueException()
{
    if (_exceptions.empty())
        return std::nullopt;
    engine::Error error = std::move(_exceptions.front());
    _exceptions.pop_front();
    return error;
}

engine::Routine GameDBPersist::Init(std::function<void(bool)> callback)
{
    std::shared_ptr<Morwick::Http::HttpRequest> request;
    try
    {
        request = Morwick::Http::HttpRequestFactory::Get(ApiConstants::Url(kVersionPath));
    }
    catch (const std::exception& error)
    {
        QeLogger::LogException(error);
    }
    if (!request)
    {
        OnVersionAnswer(RequestDelegateError::CreateByException("no version request"), nullptr, callback);
        return {};
    }
    std::shared_ptr<GameDBPersist> self = shared_from_this();
    // Only the connection box below reports a failure (the central HTTP box would be a second one).
    return RequestDelegate::request<VersionMap>(
        std::move(request), false,
        [self, callback = std::move(callback)](const std::optional<RequestDelegateError>& error,
                                               std::shared_ptr<VersionMap> result)
        { self->OnVersionAnswer(error, result, callback); });
}

void GameDBPersist::OnVersionAnswer(const std::optional<RequestDelegateError>& error,
                                    const std::shared_ptr<VersionMap>& result,
                                    const std::function<void(bool)>& callback)
{
    if (_abandoned)
    {
        QeLogger::Log("[GameDB] version answer of a stopped load ignored");
        return;
    }
    if (!error && result)
    {
        versions = *result;
        isInitialized = true;
        if (callback)
            callback(true);
        return;
    }
    const std::string message = error ? error->message : std::string("no version map");
    if (callback)
        callback(false);
    Report("RequestVersion", message);
    ApiBox box;
    box.message = LocalizationDB::Dynamic(kInitFailMessage);
    box.title = LocalizationDB::Dynamic(kInitFailTitle);
    box.kind = ApiBoxKind::ERROR_OK;
    box.handler = [](ApiBoxAnswer) { IApiErrorPresenter::Current().ChangeToStartScene(); };
    IApiErrorPresenter::Current().ShowBox(std::move(box));
}
