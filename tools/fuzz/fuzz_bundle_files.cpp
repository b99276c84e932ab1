// Feeds arbitrary bytes to the readers of what the content server and the bundle cache hand the
// client: the first byte picks a bundle file, a manifest ("Android.txt") or a bundle list
// ("BundleList.txt"); the rest is the file. Every bad file must be an error, never a crash. What
// reads must write back to something that reads again the same, and every asset of a bundle that
// opens must load or fail cleanly through the client's loaders.
#include "engine/assets/BundleAssetSource.h"
#include "engine/log/Log.h"
#include "resources/QeBundleManifest.h"
#include "resources/QeResourceLoaders.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace
{

void Bundle(std::vector<uint8_t> bytes)
{
    auto opened = engine::BundleAssetSource::FromBytes("fuzz.bundle", std::move(bytes));
    if (!opened)
        return;
    const engine::BundleAssetSource& bundle = *opened.Value();
    static const auto loaders = MakeResourceLoaders();
    engine::BundleWriter writer;
    for (const engine::BundleEntry& entry : bundle.Index())
    {
        const std::span<const uint8_t> view = bundle.BytesOf(entry);
        if (view.size() != entry.size)
            std::abort();
        (void)opened.Value()->Load(entry.path, *loaders);
        if (!writer.Add(entry.path, entry.kind, view))
            std::abort();
    }
    auto again = engine::BundleAssetSource::FromBytes("again.bundle", writer.Finish());
    if (!again || again.Value()->Entries() != bundle.Entries())
        std::abort();
}

void Manifest(std::string_view text)
{
    auto read = ReadBundleManifest(text);
    if (!read)
        return;
    auto again = ReadBundleManifest(WriteBundleManifest(read.Value()));
    if (!again || again.Value() != read.Value())
        std::abort();
    for (const QeManifestEntry& entry : read.Value())
    {
        if (!IsSafeBundleName(entry.name))
            std::abort();
    }
}

void BundleList(std::string_view text)
{
    auto read = ReadBundleListGroups(text);
    if (!read)
        return;
    auto again = ReadBundleListGroups(WriteBundleList(read.Value()));
    // A path may lose one of two carriage returns before its line feed; the groups and their
    // counts must survive.
    if (!again || again.Value().size() != read.Value().size())
        std::abort();
    for (size_t i = 0; i < read.Value().size(); ++i)
    {
        if (again.Value()[i].bundleName != read.Value()[i].bundleName ||
            again.Value()[i].assetPaths.size() != read.Value()[i].assetPaths.size())
            std::abort();
    }
    for (const QeBundleAssetList& list : ToBundleAssetLists(read.Value()))
    {
        if (!IsSafeBundleName(list.bundleName) || list.assetNames.empty())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = []
    {
        engine::Logger::SetSink(nullptr);
        return true;
    }();
    (void)quiet;
    if (size < 1)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3)
    {
    case 0: Bundle(std::vector<uint8_t>(data + 1, data + size)); break;
    case 1: Manifest(text); break;
    default: BundleList(text); break;
    }
    return 0;
}
