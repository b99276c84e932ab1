#pragma once

#include "core/EventLogger.h"
#include "core/QeLogger.h"
#include "core/TessFileHandler.h"
#include "engine/core/Result.h"
#include "engine/json/Record.h"
#include "engine/runtime/Routine.h"
#include "net/api/ApiConstants.h"
#include "net/api/RequestDelegate.h"
#include "net/http/HttpRequestFactory.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// The table cache of one load. At the start it asks the server for one version stamp per table
// ("/metaData/hash/"); for each table it then reads the encrypted cache file "saved_data_<key>"
// when the stamp remembered under the plain preference "MetaVersion/<key>" equals the server's,
// and otherwise downloads the table ("/metaData/<key>/" on the meta-data base), writes the file
// and only then the stamp. The cache file is the model written back by the JSON writer, not the
// server's answer, so it carries exactly what the model keeps.
//
// Failures of table jobs do not surface at once: they wait in a queue the loader polls once per
// frame. A cache file that cannot be read, decrypted or parsed, or whose table cannot be built,
// is no failure: the table is downloaded instead. Nothing here trusts the file: the cipher is
// unauthenticated, so any damage shows up as one of those failures.
//
// One persist serves one load; the loader makes a new one at every start and abandons the old
// one, whose late answers then change nothing (no file, no stamp, no table). Kept alive by the
// requests it waits for. Main thread only.
class GameDBPersist : public std::enable_shared_from_this<GameDBPersist>
{
public:
    static constexpr std::string_view kVersionPath = "/metaData/hash/";
    static constexpr std::string_view kTablePath = "/metaData/{0}/";
    static constexpr std::string_view kPreferencePrefix = "MetaVersion/";
    static constexpr std::string_view kCacheFilePrefix = "saved_data_";
    static constexpr std::string_view kInitFailMessage =
        "연결에 실패하였습니다\\n인터넷 상태를 확인하고\\n다시 시도해 주세요";
    static constexpr std::string_view kInitFailTitle = "초기화 실패";

    using VersionMap = std::map<std::string, uint32_t>;
    // Builds and stores the table from its model; an error (a table that cannot be built) makes
    // the cached copy count as unusable, and a downloaded one a failure of the job.
    template <typename Model> using ModelCallback = std::function<engine::Result<void>(Model&&)>;

    // One table job's view of the cache.
    struct Entry
    {
        std::string key;
        std::string playerPrefKey;
        std::string newestVersion;

        Entry(std::string key, std::string newestVersion);
        // The table request on the meta-data base; null when it cannot be made.
        [[nodiscard]] std::shared_ptr<Morwick::Http::HttpRequest> Request() const;
        // The preference holds a non-empty text equal to the server's stamp.
        [[nodiscard]] bool IsNewestVersion() const;
        void SaveVersion() const;
        [[nodiscard]] std::string GetCacheFilePath() const;
    };

    bool isInitialized = false;
    VersionMap versions;

    // Sends the version request; the callback learns whether the map arrived. The routine ends
    // once the answer has been handled (at once, with false, when no request could be made).
    // On failure the connection box is shown, and confirming it returns to the start scene. A
    // server error the central handling takes calls nothing back.
    engine::Routine Init(std::function<void(bool)> callback);

    // Gets the model of table `key` and hands it to `onModel`, from the cache when its copy is
    // current, else from the server. Failures go to the queue only; `onModel` is then not called.
    template <typename Model> void Load(const std::string& key, ModelCallback<Model> onModel);

    void EnqueueException(engine::Error error) { _exceptions.push_back(std::move(error)); }
    // The oldest failure, or none.
    [[nodiscard]] std::optional<engine::Error> DequeueException();

    // The model in a cache file: decrypted, parsed and read; an error when any step fails (a
    // missing file included). Nothing in the file is trusted.
    template <typename Model> [[nodiscard]] static engine::Result<Model> ReadCacheFile(const std::string& path);

    // The load this persist served has been stopped: answers still on their way change nothing.
    void Abandon() { _abandoned = true; }
    [[nodiscard]] bool IsAbandoned() const { return _abandoned; }

private:
    template <typename Model> [[nodiscard]] engine::Result<void> LoadFromFile(const Entry& entry,
                                                                             const ModelCallback<Model>& onModel);
    template <typename Model> void LoadFromServer(Entry entry, ModelCallback<Model> onModel);
    template <typename Model> [[nodiscard]] engine::Result<void> SaveFile(const Entry& entry, const Model& model);

    static void Report(std::string_view method, std::string_view reason)
    {
        EventLogger::Instance().LogErrorGameDB(method, reason);
    }
    void OnVersionAnswer(const std::optional<RequestDelegateError>& error,
                         const std::shared_ptr<VersionMap>& result, const std::function<void(bool)>& callback);

    std::deque<engine::Error> _exceptions;
    bool _abandoned = false;
};

template <typename Model> void GameDBPersist::Load(const std::string& key, ModelCallback<Model> onModel)
{
    QeLogger::Log("[GameDB.SaveFile] Load {0}", key);
    auto version = versions.find(key);
    if (!isInitialized || version == versions.end())
    {
        EnqueueException(engine::Error("[GameDB] Failed to find newest version: " + key));
        return;
    }
    Entry entry(key, std::to_string(version->second));
    if (entry.IsNewestVersion())
    {
        QeLogger::Log("[GameDB] Entry {0} is newest version.", key);
        engine::Result<void> cached = LoadFromFile<Model>(entry, onModel);
        if (!cached.IsError())
            return;
        QeLogger::LogWarning("[GameDB] LoadFromFile failed: " + cached.ErrorMessage());
        Report("LoadFile", cached.ErrorMessage());
    }
    else
    {
        QeLogger::Log("[GameDB] Entry {0} is needed to upgrade", key);
    }
    LoadFromServer<Model>(std::move(entry), std::move(onModel));
}

template <typename Model>
engine::Result<void> GameDBPersist::LoadFromFile(const Entry& entry, const ModelCallback<Model>& onModel)
{
    QeLogger::Log("[GameDB] LoadFromFile: {0}", entry.key);
    engine::Result<Model> model = ReadCacheFile<Model>(entry.GetCacheFilePath());
    if (model.IsError())
        return model.GetError();
    return onModel(std::move(model.Value()));
}

template <typename Model> engine::Result<Model> GameDBPersist::ReadCacheFile(const std::string& path)
{
    engine::Result<std::string> text = TessFileHandler::ReadEncryptFile(path);
    if (text.IsError())
        return text.GetError();
    QeLogger::Log("[GameDB] LoadFromFile. ReadFile done.");
    engine::Result<Model> model = engine::json::ReadText<Model>(text.Value());
    if (model.IsError())
        return model.GetError();
    QeLogger::Log("[GameDB] LoadFromFile. Serialize done.");
    return model;
}

template <typename Model> void GameDBPersist::LoadFromServer(Entry entry, ModelCallback<Model> onModel)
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
    (void)RequestDelegate::request<Model>(
        std::move(request), false,
        [self, entry = std::move(entry), onModel = std::move(onModel)](
            const std::optional<RequestDelegateError>& error, std::shared_ptr<Model> model)
        {
            if (self->_abandoned)
            {
                QeLogger::Log("[GameDB] {0}: answer of a stopped load ignored", entry.key);
                return;
            }
            if (error || !model)
            {
                const std::string message = error ? error->message : std::string("no table");
                self->EnqueueException(engine::Error("[GameDB] LoadFromServer " + entry.key + ": " + message));
                Report("LoadServerHttp", message);
                return;
            }
            engine::Result<void> saved = self->SaveFile<Model>(entry, *model);
            if (saved.IsError())
            {
                QeLogger::LogError("[GameDB] Save File Exception: " + saved.ErrorMessage());
                Report("SaveFile", saved.ErrorMessage());
            }
            engine::Result<void> built = onModel(std::move(*model));
            if (built.IsError())
            {
                QeLogger::LogError("[GameDB] " + entry.key + ": " + built.ErrorMessage());
                Report("LoadServerCallback", built.ErrorMessage());
                self->EnqueueException(built.GetError());
            }
        });
}

template <typename Model> engine::Result<void> GameDBPersist::SaveFile(const Entry& entry, const Model& model)
{
    engine::Result<void> written = TessFileHandler::WriteEncryptFile(entry.GetCacheFilePath(),
                                                                     engine::json::WriteText(model));
    if (written.IsError())
        return written;
    entry.SaveVersion();
    return {};
}
