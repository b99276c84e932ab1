/*
 * Brings tables into their models, from an encrypted cache file or from the server, once the
 * version map has arrived. Init fetches that map; Load then compares its number for the key with
 * the version text in the preferences, reads the file on a match, and downloads on a mismatch or
 * when the file fails. Success is reported by the model's own callback during Build, whereas
 * failures collect in a queue that the loader drains. Once _abandoned is set, late answers are
 * dropped.
 */
#include "data/GameDBPersist.h"

#include "core/EventLogger.h"
#include "core/TessFileHandler.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Services.h"
#include "net/api/ApiConstants.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/http/HttpRequestFactory.h"

// The preference key is built from the member key, because key_ has already been moved from; key
// must therefore stay declared before playerPrefKey.
GameDBPersist::Entry::Entry(std::string key_, std::string newestVersion_)
    : key(std::move(key_)), playerPrefKey(std::string(kPreferencePrefix) + key), newestVersion(std::move(newestVersion_))
{
}

std::shared_ptr<Morwick::Http::HttpRequest> GameDBPersist::Entry::Request() const
{
    // An exception while building the request ends here as null, which LoadFromServer turns into a
    // queued failure.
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
    // An empty stored text never counts as current. With "12" stored and 13 in the version map the
    // table is downloaded.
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

void GameDBPersist::Report(std::string_view method, std::string_view reason)
{
    EventLogger::Instance().LogErrorGameDB(method, reason);
}

std::optional<engine::Error> GameDBPersist::DequeueException()
{
    // Failures leave in the order they were queued, one per call; the loader stops at the first it
    // gets.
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
        // Without a request the failure is handled at once and an invalid routine is returned, so
        // the caller must test IsValid before waiting and isInitialized afterwards.
        OnVersionAnswer(RequestDelegateError::CreateByException("no version request"), nullptr, callback);
        return {};
    }
    // Keeps this object alive until the answer comes, even if the loader has dropped it.
    // shared_from_this requires that a shared_ptr owns the object.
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
    // Tested before anything else, so that an old answer neither shows a box over the new load nor
    // calls the callback.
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
    // Confirming this box leaves for the start scene, unlike the loader's own box, which starts
    // the load again.
    box.handler = [](ApiBoxAnswer) { IApiErrorPresenter::Current().ChangeToStartScene(); };
    IApiErrorPresenter::Current().ShowBox(std::move(box));
}

void GameDBPersist::Load(const std::string& key, std::shared_ptr<TableModel> model)
{
    QeLogger::Log("[GameDB.SaveFile] Load {0}", key);
    auto version = versions.find(key);
    // A key absent from the map fails like a missing map. The queued error leaves the job open,
    // and the loader finds it on a later pass.
    if (!isInitialized || version == versions.end())
    {
        EnqueueException(engine::Error("[GameDB] Failed to find newest version: " + key));
        return;
    }
    Entry entry(key, std::to_string(version->second));
    if (entry.IsNewestVersion())
    {
        QeLogger::Log("[GameDB] Entry {0} is newest version.", key);
        engine::Result<void> cached = LoadFromFile(entry, *model);
        // Nothing is left to do on success, since Build has already run the table's callback. On
        // failure the same model goes on to the download.
        if (!cached.IsError())
            return;
        QeLogger::LogWarning("[GameDB] LoadFromFile failed: " + cached.ErrorMessage());
        Report("LoadFile", cached.ErrorMessage());
    }
    else
    {
        QeLogger::Log("[GameDB] Entry {0} is needed to upgrade", key);
    }
    LoadFromServer(std::move(entry), std::move(model));
}

engine::Result<void> GameDBPersist::LoadFromFile(const Entry& entry, TableModel& model)
{
    QeLogger::Log("[GameDB] LoadFromFile: {0}", entry.key);
    engine::Result<void> read = ReadCacheFile(entry.GetCacheFilePath(), model);
    if (read.IsError())
        return read;
    // A file that reads well but cannot be built also returns an error, so Load falls back to the
    // server for it.
    return model.Build();
}

engine::Result<std::string> GameDBPersist::ReadCacheText(const std::string& path)
{
    engine::Result<std::string> text = TessFileHandler::ReadEncryptFile(path);
    if (text.IsError())
        return text;
    QeLogger::Log("[GameDB] LoadFromFile. ReadFile done.");
    return text;
}

engine::Result<void> GameDBPersist::ReadCacheFile(const std::string& path, TableModel& model)
{
    engine::Result<std::string> text = ReadCacheText(path);
    if (text.IsError())
        return text.GetError();
    engine::Result<void> read = model.ReadText(text.Value());
    if (read.IsError())
        return read;
    QeLogger::Log("[GameDB] LoadFromFile. Serialize done.");
    return {};
}

void GameDBPersist::LoadFromServer(Entry entry, std::shared_ptr<TableModel> model)
{
    QeLogger::Log("[GameDB] LoadFromServer: {0}", entry.key);
    std::shared_ptr<Morwick::Http::HttpRequest> request = entry.Request();
    if (!request)
    {
        EnqueueException(engine::Error("[GameDB] cannot request table " + entry.key));
        return;
    }
    std::shared_ptr<GameDBPersist> self = shared_from_this();
    // The loader's failure box reports a failed download and restarts the load; the central HTTP
    // box would show a second box that leaves for the start scene instead.
    (void)RequestDelegate::request(
        std::move(request), false, model,
        [self, entry = std::move(entry), model](const std::optional<RequestDelegateError>& error,
                                                RequestDelegate::EnvelopeResults* read)
        {
            if (self->_abandoned)
            {
                QeLogger::Log("[GameDB] {0}: answer of a stopped load ignored", entry.key);
                return;
            }
            if (error || read == nullptr)
            {
                const std::string message = error ? error->message : std::string("no table");
                self->EnqueueException(engine::Error("[GameDB] LoadFromServer " + entry.key + ": " + message));
                Report("LoadServerHttp", message);
                return;
            }
            // Written before Build, whose callback takes the model as an rvalue and may leave it
            // emptied. A failed write is only logged and reported; the table is still built from
            // the answer.
            engine::Result<void> saved = SaveFile(entry, *model);
            if (saved.IsError())
            {
                QeLogger::LogError("[GameDB] Save File Exception: " + saved.ErrorMessage());
                Report("SaveFile", saved.ErrorMessage());
            }
            // The file and its version may already be stored when this fails. The next load then
            // fails on that file too and downloads the table again.
            engine::Result<void> built = model->Build();
            if (built.IsError())
            {
                QeLogger::LogError("[GameDB] " + entry.key + ": " + built.ErrorMessage());
                Report("LoadServerCallback", built.ErrorMessage());
                self->EnqueueException(built.GetError());
            }
        });
}

engine::Result<void> GameDBPersist::SaveFile(const Entry& entry, const TableModel& model)
{
    engine::Result<void> written = TessFileHandler::WriteEncryptFile(entry.GetCacheFilePath(), model.WriteText());
    if (written.IsError())
        return written;
    // Recorded only after the file is written. The other way round, a failed write would leave an
    // older file marked as the newest version, and Load would read it as current.
    entry.SaveVersion();
    return {};
}
