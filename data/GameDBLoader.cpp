/*
 * Drives the table load as a routine that starts queued jobs, one per pass, until the queue is
 * empty and no job is running. Load resets the state and raises the generation; the routine then
 * waits for the version map and queues the jobs, and completed ones come back through
 * OnJobCompleted. A failure ends the routine, and confirming its box calls Load with the same
 * jobs.
 */
#include "data/GameDBLoader.h"

#include "data/tables/QeProductConfig.h"
#include "data/text/LocalizationDB.h"
#include "net/api/IApiErrorPresenter.h"

engine::Routine GameDBLoader::Load()
{
    return Load(GameDBJobs());
}

engine::Routine GameDBLoader::Load(std::span<const GameDBJob> jobs)
{
    // Copied first: the list may be this loader's own (a restart runs the same jobs).
    std::vector<GameDBJob> list(jobs.begin(), jobs.end());
    _jobs = std::move(list);
    isInitialized = false;
    if (persist)
        persist->Abandon();
    persist.reset();
    jobQueue.clear();
    concurrentJob = 0;
    // Raised before the new routine starts, because LoadRoutine copies the number at its start and
    // completions of the old load are told apart by it.
    ++_generation;
    if (_routine.IsValid())
        StopRoutine(_routine);
    _routine = StartRoutine(LoadRoutine());
    return _routine;
}

void GameDBLoader::AddEntry(Job action)
{
    jobQueue.push_back(std::move(action));
}

void GameDBLoader::AddTableJob(std::string key, std::shared_ptr<GameDBPersist::TableModel> model)
{
    const uint64_t generation = _generation;
    engine::Ref<GameDBLoader> self(this);
    jobQueue.push_back(
        [self, generation, key = std::move(key), model = std::move(model)]
        {
            if (!self || self->_generation != generation)
                return;
            self->persist->Load(key, model);
        });
}

void GameDBLoader::CompleteJob()
{
    OnJobCompleted(_generation);
}

void GameDBLoader::OnJobCompleted(uint64_t generation)
{
    if (generation != _generation)
        return;
    // Frees a slot and moves the progress on: with 20 jobs queued and 5 completed, Progress gives
    // (20 - 15) / 20 = 0.25.
    --concurrentJob;
    --toDoCompleteCount;
}

void GameDBLoader::HandleException(const engine::Error& error)
{
    QeLogger::LogError("[GameDBLoader] " + error.Message());
    ApiBox box;
    box.message = LocalizationDB::Dynamic(kFailMessage);
    box.title = LocalizationDB::Dynamic(kFailTitle);
    box.kind = ApiBoxKind::ERROR_OK;
    engine::Ref<GameDBLoader> self(this);
    box.handler = [self](ApiBoxAnswer)
    {
        if (self)
            (void)self->Load(self->_jobs);
    };
    IApiErrorPresenter::Current().ShowBox(std::move(box));
}

engine::Routine GameDBLoader::LoadRoutine()
{
    const uint64_t generation = _generation;
    persist = std::make_shared<GameDBPersist>();
    jobQueue.clear();
    co_await engine::WaitForSeconds{kStartDelaySeconds};

    std::shared_ptr<GameDBPersist> cache = persist;
    if (!cache->isInitialized)
    {
        engine::Routine init = cache->Init(nullptr);
        if (init.IsValid())
            co_await init;
        if (!cache->isInitialized)
            co_return;
    }

    for (const GameDBJob& job : _jobs)
        job.queue(*this);
    // The shop's fixed offers load on the side, before any job starts; they are not a job.
    QeProductConfig::LoadData();
    totalCount = static_cast<float>(jobQueue.size());
    toDoCompleteCount = totalCount;

    while (generation == _generation)
    {
        // A failed job leaves concurrentJob raised, so a load with a failure does not pass this
        // test and reaches the failure queue below.
        if (concurrentJob == 0 && jobQueue.empty())
        {
            isInitialized = true;
            co_return;
        }
        if (std::optional<engine::Error> error = cache->DequeueException())
        {
            HandleException(*error);
            co_return;
        }
        if (concurrentJob < MAX_CONCURRENT_JOB && !jobQueue.empty())
        {
            // Counted and taken off the queue before it runs, since a plain job calls CompleteJob
            // inside job().
            ++concurrentJob;
            Job job = std::move(jobQueue.front());
            jobQueue.pop_front();
            job();
        }
        co_await engine::NextFrame{};
    }
}
