// Two benchmarks of the bundles a start-up loads from the cache.
//
// Open and register: 200 bundle files of 256 KiB each (50 MiB, 24 assets per bundle: texts,
// bytes, sound banks), as the versioned cache holds them on disk. The client opens each with
// BundleAssetSource::Open (the whole file read and its table checked) and registers every asset
// of the bundle list with the resource manager by upper-cased file name (RegisterBundleAssets,
// the bundle step's registration). The baseline reads the same files whole with a bare POSIX
// open/read loop into a vector each. Both are timed once per iteration, alternating which goes
// first; the ratio is client over baseline. The page cache is warm for both: a cached bundle is a
// file read again on every start.
//
// Lookup: every one of the 4,800 registered assets found by its name through the resource
// manager's Load (the name's folder cut and upper-cased, the caches asked, the store's
// registration found, the asset that is still held handed out again), and the store's own find
// by key; against a std::unordered_map find of the same upper-cased keys. The assets are held, so
// neither side makes one.

#include "AlternateTimer.h"
#include "engine/assets/AssetKey.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/BundleAssetSource.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Files.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "resources/QeBundleManifest.h"
#include "resources/QeResourceManager.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

constexpr int kBundles = 200;
constexpr int kAssetsPerBundle = 24;
constexpr size_t kBundleBytes = 256 * 1024;

struct CachedBundles
{
    engine::ScopedFakeServices services{1};
    std::vector<std::string> paths;
    std::vector<QeBundleAssetList> lists;
    size_t totalBytes = 0;

    CachedBundles()
    {
        engine::Logger::SetSink(nullptr);
        const std::string folder = services.Root() + "/BundleCache";
        if (!engine::Files::CreateDirectories(folder))
            throw std::runtime_error("cannot make " + folder);
        const size_t assetBytes = (kBundleBytes - 2048) / kAssetsPerBundle;
        for (int b = 0; b < kBundles; ++b)
        {
            engine::BundleWriter writer;
            QeBundleAssetList list;
            list.bundleName = "pack" + std::to_string(b) + ".bundle";
            for (int a = 0; a < kAssetsPerBundle; ++a)
            {
                const char* folderName = a % 3 == 0 ? "Tables" : a % 3 == 1 ? "Raw" : "Sound";
                const char* ending = a % 3 == 0 ? ".xml" : ".bytes";
                const std::string name = "Asset_" + std::to_string(b) + "_" + std::to_string(a) + ending;
                std::vector<uint8_t> bytes(assetBytes, static_cast<uint8_t>('a' + (a + b) % 26));
                const auto kind = a % 3 == 0   ? engine::BundleAssetKind::Text
                                  : a % 3 == 1 ? engine::BundleAssetKind::Bytes
                                               : engine::BundleAssetKind::SoundBank;
                if (!writer.Add("Assets/" + std::string(folderName) + "/" + name, kind, bytes))
                    throw std::runtime_error("cannot pack " + name);
                list.assetNames.push_back(name);
            }
            const std::vector<uint8_t> file = writer.Finish();
            const std::string path = folder + "/" + list.bundleName;
            if (!engine::Files::Write(path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size())))
                throw std::runtime_error("cannot write " + path);
            totalBytes += file.size();
            paths.push_back(path);
            lists.push_back(std::move(list));
        }
    }

    // A fresh world and resource manager, so each iteration registers into an empty store.
    static void FreshResources()
    {
        engine::Runtime::Instance().Reset(std::make_shared<engine::VirtualFrameClock>());
        QeResourceManager::ResetInstanceForTests();
        QeResourceManager::Instance().Init();
    }
};

CachedBundles& Shared()
{
    static CachedBundles bundles;
    return bundles;
}

std::vector<uint8_t> PlainRead(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path);
    std::vector<uint8_t> bytes(static_cast<size_t>(::lseek(fd, 0, SEEK_END)));
    ::lseek(fd, 0, SEEK_SET);
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    if (done != bytes.size())
        throw std::runtime_error("short read of " + path);
    return bytes;
}

void BM_OpenAndRegisterCachedBundles_vs_PlainReads(benchmark::State& state)
{
    CachedBundles& bundles = Shared();
    bench::AlternateTimer timer;
    // What each side made lives until the next step, so freeing it is timed by neither.
    std::vector<std::shared_ptr<engine::BundleAssetSource>> opened;
    std::vector<std::vector<uint8_t>> read;
    size_t registered = 0;
    for (auto _ : state)
    {
        opened.clear();
        read.clear();
        opened.reserve(kBundles);
        read.reserve(kBundles);
        CachedBundles::FreshResources();
        auto client = [&]
        {
            registered = 0;
            QeResourceManager& resources = QeResourceManager::Instance();
            for (size_t i = 0; i < bundles.paths.size(); ++i)
            {
                auto bundle = engine::BundleAssetSource::Open(bundles.paths[i]);
                if (!bundle)
                    throw std::runtime_error(bundle.ErrorMessage());
                registered += RegisterBundleAssets(resources, bundles.lists[i], bundle.Value());
                opened.push_back(std::move(bundle).Value());
            }
        };
        auto baseline = [&]
        {
            for (const std::string& path : bundles.paths)
                read.push_back(PlainRead(path));
        };
        state.SetIterationTime(timer.Step(client, baseline));
        if (registered != static_cast<size_t>(kBundles * kAssetsPerBundle))
            throw std::runtime_error("not every asset was registered");
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["client_ms"] = timer.ClientTotal() * 1000 / iterations;
    state.counters["baseline_ms"] = timer.BaselineTotal() * 1000 / iterations;
    state.counters["ratio"] = timer.ClientTotal() / timer.BaselineTotal();
    state.counters["MiB"] = static_cast<double>(bundles.totalBytes) / (1024.0 * 1024.0);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bundles.totalBytes));
}
BENCHMARK(BM_OpenAndRegisterCachedBundles_vs_PlainReads)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AssetLookupByName_vs_HashMapFind(benchmark::State& state)
{
    CachedBundles& bundles = Shared();
    CachedBundles::FreshResources();
    QeResourceManager& resources = QeResourceManager::Instance();
    std::vector<std::shared_ptr<engine::BundleAssetSource>> opened;
    std::vector<std::string> names;
    std::vector<std::string> keys;
    std::vector<std::shared_ptr<engine::Asset>> held;
    std::unordered_map<std::string, std::shared_ptr<engine::Asset>> plain;
    engine::AssetStore store;
    for (size_t i = 0; i < bundles.paths.size(); ++i)
    {
        auto bundle = engine::BundleAssetSource::Open(bundles.paths[i]);
        if (!bundle)
            throw std::runtime_error(bundle.ErrorMessage());
        (void)RegisterBundleAssets(resources, bundles.lists[i], bundle.Value());
        for (const std::string& name : bundles.lists[i].assetNames)
        {
            names.push_back(name);
            keys.push_back(engine::AssetKey::UpperCase(name));
            const auto entry = bundle.Value()->FindByKey(keys.back());
            if (!store.Register(keys.back(), entry.front()->path, bundle.Value()))
                throw std::runtime_error("overlap " + keys.back());
            held.push_back(resources.Load(name, QeE_PRELOAD_TYPE::None, false));
            if (held.back() == nullptr)
                throw std::runtime_error("not found " + name);
            plain.emplace(keys.back(), held.back());
        }
        opened.push_back(std::move(bundle).Value());
    }

    bench::AlternateTimer timer;
    double storeTotal = 0;
    for (auto _ : state)
    {
        auto client = [&]
        {
            for (const std::string& name : names)
                benchmark::DoNotOptimize(resources.Load(name, QeE_PRELOAD_TYPE::None, false));
        };
        auto baseline = [&]
        {
            for (const std::string& key : keys)
                benchmark::DoNotOptimize(plain.find(key));
        };
        state.SetIterationTime(timer.Step(client, baseline));
        storeTotal += bench::AlternateTimer::Time(
            [&]
            {
                for (const std::string& key : keys)
                    benchmark::DoNotOptimize(store.Find(key));
            });
    }
    const double lookups = static_cast<double>(state.iterations()) * static_cast<double>(names.size());
    state.counters["client_ns"] = timer.ClientTotal() * 1e9 / lookups;
    state.counters["store_find_ns"] = storeTotal * 1e9 / lookups;
    state.counters["hash_find_ns"] = timer.BaselineTotal() * 1e9 / lookups;
    state.counters["ratio"] = timer.ClientTotal() / timer.BaselineTotal();
    state.counters["store_ratio"] = storeTotal / timer.BaselineTotal();
}
BENCHMARK(BM_AssetLookupByName_vs_HashMapFind)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
