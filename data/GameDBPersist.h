#pragma once

#include "core/QeLogger.h"
#include "engine/core/Result.h"
#include "engine/json/Record.h"
#include "engine/runtime/Routine.h"
#include "net/api/RequestDelegate.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
//
// Every table takes the same road through here; only its model is typed (TableModelOf), so the
// road is compiled once rather than once per table.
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

    // One table's model on its way through the cache: read from the cache file's text or from the
    // server's answer (as EnvelopeResults), written back to the file and handed to the table's
    // builder. WriteText and Build only after a read that succeeded; each read makes a fresh model.
    class TableModel : public RequestDelegate::EnvelopeResults
    {
    public:
        [[nodiscard]] virtual engine::Result<void> ReadText(std::string_view text) = 0;
        [[nodiscard]] virtual std::string WriteText() const = 0;
        // Hands the model read last to the table's builder (ModelCallback).
        [[nodiscard]] virtual engine::Result<void> Build() = 0;
    };
    template <typename Model> class TableModelOf;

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

    // Gets table `key` into `model` and builds it, from the cache when its copy is current, else
    // from the server. Failures go to the queue only; the table is then not built.
    void Load(const std::string& key, std::shared_ptr<TableModel> model);

    void EnqueueException(engine::Error error) { _exceptions.push_back(std::move(error)); }
    // The oldest failure, or none.
    [[nodiscard]] std::optional<engine::Error> DequeueException();

    // The model in a cache file: decrypted, parsed and read; an error when any step fails (a
    // missing file included). Nothing in the file is trusted.
    template <typename Model> [[nodiscard]] static engine::Result<Model> ReadCacheFile(const std::string& path);
    // The same into a table's model.
    [[nodiscard]] static engine::Result<void> ReadCacheFile(const std::string& path, TableModel& model);

    // The load this persist served has been stopped: answers still on their way change nothing.
    void Abandon() { _abandoned = true; }
    [[nodiscard]] bool IsAbandoned() const { return _abandoned; }

private:
    [[nodiscard]] engine::Result<void> LoadFromFile(const Entry& entry, TableModel& model);
    void LoadFromServer(Entry entry, std::shared_ptr<TableModel> model);
    [[nodiscard]] static engine::Result<void> SaveFile(const Entry& entry, const TableModel& model);
    // The decrypted text of a cache file.
    [[nodiscard]] static engine::Result<std::string> ReadCacheText(const std::string& path);

    static void Report(std::string_view method, std::string_view reason);
    void OnVersionAnswer(const std::optional<RequestDelegateError>& error,
                         const std::shared_ptr<VersionMap>& result, const std::function<void(bool)>& callback);

    std::deque<engine::Error> _exceptions;
    bool _abandoned = false;
};

template <typename Model> class GameDBPersist::TableModelOf final : public TableModel
{
public:
    explicit TableModelOf(ModelCallback<Model> onModel) : _onModel(std::move(onModel)) {}

    engine::Result<std::optional<ApiResultContainer<>>> Read(Morwick::Http::HttpRequest& req) override
    {
        return RequestDelegate::ReadEnvelope(req, _model, _hasResults);
    }
    bool HasResults() const override { return _hasResults; }
    engine::Result<void> ReadText(std::string_view text) override
    {
        _model.reset();
        engine::Result<Model> read = engine::json::ReadText<Model>(text);
        if (read.IsError())
            return read.GetError();
        _model.emplace(read.ReleaseValue());
        return {};
    }
    std::string WriteText() const override { return engine::json::WriteText(*_model); }
    engine::Result<void> Build() override { return _onModel(std::move(*_model)); }

private:
    ModelCallback<Model> _onModel;
    std::optional<Model> _model;
    bool _hasResults = false;
};

template <typename Model> engine::Result<Model> GameDBPersist::ReadCacheFile(const std::string& path)
{
    engine::Result<std::string> text = ReadCacheText(path);
    if (text.IsError())
        return text.GetError();
    engine::Result<Model> model = engine::json::ReadText<Model>(text.Value());
    if (model.IsError())
        return model.GetError();
    QeLogger::Log("[GameDB] LoadFromFile. Serialize done.");
    return model;
}
