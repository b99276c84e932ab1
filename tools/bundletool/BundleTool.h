#pragma once

#include "engine/core/Result.h"
#include "resources/QeBundleRecords.h"

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The bundle tool: packs a content folder (see content/README.md) into bundle files with their
// manifest and bundle list, for the content server and for the application's streaming assets.
namespace bundletool
{

struct PackedBundle
{
    std::string name; // the bundle's file name, "<folder>.bundle", as the manifest names it
    std::vector<uint8_t> bytes;
    std::vector<std::string> assetPaths; // "Assets/...", in bundle order
    QeBundleHash hash{};                 // the MD5 of bytes
};

struct ContentSet
{
    std::vector<PackedBundle> bundles; // by folder name
    std::vector<std::string> shipped;  // file names of the bundles that ship in the application
    // The files of "streaming", copied into the streaming assets as they stand: (name, content).
    std::vector<std::pair<std::string, std::string>> streamingFiles;
};

// Packs every sub-folder of `contentFolder` (but "server", the test server's own data, and "streaming", plain
// files that ship beside the bundles) into one bundle, files
// in name order so that the same content always gives the same bytes (and hash), and reads "Shipped.txt".
// Every asset is loaded once by its kind; one that does not load, an unknown extension, a bad folder name, an
// asset file name used twice or a shipped name that is no bundle fails the whole run, naming the file.
[[nodiscard]] engine::Result<ContentSet> PackContent(const std::filesystem::path& contentFolder);

// `out`/<version>/Android/: every bundle, "Android.txt" and "BundleList.txt".
[[nodiscard]] engine::Result<void>
WriteContentServer(const ContentSet& content, const std::filesystem::path& out, std::string_view version);
// `out`: the shipped bundles, "Android.txt" naming only them, and the streaming files.
[[nodiscard]] engine::Result<void> WriteStreamingAssets(const ContentSet& content,
                                                        const std::filesystem::path& out);

// The command line: "server --content DIR --out DIR [--version V]" or
// "streaming --content DIR --out DIR". Answers the exit code: 0 done, 1 failed, 2 bad usage.
int Run(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

} // namespace bundletool
