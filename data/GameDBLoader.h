#pragma once

#include "core/SingletonSceneObject.h"
#include "data/GameDBJobs.h"
#include "data/GameDBPersist.h"
#include "engine/core/Result.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <span>
#include <utility>
#include <vector>

// Fills GameDB at start-up: asks the server for the version map, then runs one job per table
// (GameDBJobs), each reading its table from the cache or the server (GameDBPersist) and storing
// it in its holder field. At most one job starts per frame and at most MAX_CONCURRENT_JOB run at
// once. The start-up step polls isInitialized once per frame and shows the progress
// (totalCount - toDoCompleteCount) / totalCount.
//
// The first failure a job reports stops the load and shows the failure box; confirming it starts
// the load afresh. Every load has a generation of its own: answers that arrive for a stopped load
// (its persist abandoned) change nothing of the next one. A job whose request the central error
// handling takes stays open; that handling decides what happens next. Main thread only.
class GameDBLoader : public SingletonSceneObject<GameDBLoader>
{
public:
    static constexpr int32_t MAX_CONCURRENT_JOB = 5;
    static constexpr double kStartDelaySeconds = 0.5;
    static constexpr std::string_view kFailMessage = "데이터를 불러오지 못했습니다.\\n네트워크 상태를 확인해주세요.";
    static constexpr std::string_view kFailTitle = "알림";

    using Job = std::function<void()>;

    bool isInitialized = false;
    std::shared_ptr<GameDBPersist> persist;
    std::deque<Job> jobQueue;
    int32_t concurrentJob = 0;
    float totalCount = 0;
    float toDoCompleteCount = 0;

    // Stops a load in progress and starts a new one (isInitialized false, cache, queue and running
    // jobs cleared; the progress counters keep their values until the jobs are queued) with the
    // given jobs (those of GameDBJobs by default; a restart after a failure runs the same ones).
    // Returns the load routine.
    engine::Routine Load();
    engine::Routine Load(std::span<const GameDBJob> jobs);

    // Queues a table job for the server table `key`; `callback` stores the built table. The table
    // is built with the constructor that takes its model; a constructor that throws counts as a
    // table that cannot be built.
    template <typename TypeDB>
    void AddEntry(std::string key, std::function<void(std::shared_ptr<const TypeDB>)> callback);
    // Queues a plain job, which calls CompleteJob before it returns (or HandleException): a plain
    // job runs within the frame that starts it, so it always belongs to the current load.
    void AddEntry(Job action);
    // A plain job of the current load has completed.
    void CompleteJob();

    // Reports a failed load: logs it and shows the failure box, whose confirmation starts the
    // load again.
    void HandleException(const engine::Error& error);

    // The generation of the current load (0 before the first).
    [[nodiscard]] uint64_t Generation() const { return _generation; }
    // The progress the start-up step shows, 0 to 1 (0 before any job is queued).
    [[nodiscard]] float Progress() const
    {
        return totalCount > 0 ? (totalCount - toDoCompleteCount) / totalCount : 0.0f;
    }

private:
    engine::Routine LoadRoutine();
    // Queues the job of a server table of the current load: the cache of the load running then gets
    // the table into `model`, which builds it.
    void AddTableJob(std::string key, std::shared_ptr<GameDBPersist::TableModel> model);
    // A job of `generation` has completed; ignored when a newer load has started since.
    void OnJobCompleted(uint64_t generation);

    engine::Routine _routine;
    std::vector<GameDBJob> _jobs;
    uint64_t _generation = 0;
};

template <typename TypeDB>
void GameDBLoader::AddEntry(std::string key, std::function<void(std::shared_ptr<const TypeDB>)> callback)
{
    using Model = typename TypeDB::Model;
    const uint64_t generation = _generation;
    engine::Ref<GameDBLoader> self(this);
    // Only the building of the table is the table's own; the queue and the cache take every table
    // along one road (AddTableJob).
    GameDBPersist::ModelCallback<Model> onModel =
        [self, generation, key, callback = std::move(callback)](Model&& model) -> engine::Result<void>
    {
        if (!self || self->_generation != generation)
            return {};
        std::shared_ptr<const TypeDB> table;
        try
        {
            table = std::make_shared<const TypeDB>(std::move(model));
        }
        catch (const std::exception& error)
        {
            return engine::Error("[GameDB] cannot build table " + key + ": " + error.what());
        }
        if (callback)
            callback(std::move(table));
        self->OnJobCompleted(generation);
        return {};
    };
    AddTableJob(std::move(key), std::make_shared<GameDBPersist::TableModelOf<Model>>(std::move(onModel)));
}

// The job of a server table: loads `key` into the holder field, replacing what it held.
template <typename TypeDB> GameDBJob TableJob(std::string_view key, std::shared_ptr<const TypeDB>* field)
{
    return GameDBJob{key, [key, field](GameDBLoader& loader)
                     {
                         loader.AddEntry<TypeDB>(std::string(key), [field](std::shared_ptr<const TypeDB> table)
                                                 { *field = std::move(table); });
                     }};
}
