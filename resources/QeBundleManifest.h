#pragma once

#include "engine/core/Result.h"
#include "resources/QeBundleRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class BundleAssetSource;
}
class QeResourceManager;

// The content server's two text files, read by the bundle step and written by the bundle tool.
//
// The manifest ("Android.txt"): lines separated by "\n" (a "\r" before it is dropped); line 1 is
// the number of bundles N in decimal, then N groups of three lines: the bundle name, its 128-bit
// version hash as 32 hexadecimal digits (the MD5 of the bundle file), and its size in bytes in
// decimal. Blank lines after the last group are allowed; anything else there is an error.
//
// The bundle list ("BundleList.txt"): groups until the end of the text, blank lines between groups
// skipped: the bundle name, the number M of asset lines in decimal, then M asset paths.
//
// Bundle names become file names in the bundle cache and parts of addresses, so every name in
// either file must pass IsSafeBundleName; one that does not fails the whole file.

inline constexpr std::string_view kBundleManifestName = "Android.txt";
inline constexpr std::string_view kBundlePlatformName = "Android";

struct QeManifestEntry
{
    std::string name;
    QeBundleHash hash{};
    int64_t size = 0;

    bool operator==(const QeManifestEntry&) const = default;
};

// One group of the bundle list as written: every asset path of a bundle.
struct QeBundleListGroup
{
    std::string bundleName;
    std::vector<std::string> assetPaths;

    bool operator==(const QeBundleListGroup&) const = default;
};

// Not empty, not absolute, no "/", "\", "..", and no control character (below 0x20, or 0x7F).
[[nodiscard]] bool IsSafeBundleName(std::string_view name);

// 32 lower-case hexadecimal digits, and back (either case); none for anything else.
[[nodiscard]] std::string BundleHashToHex(const QeBundleHash& hash);
[[nodiscard]] std::optional<QeBundleHash> BundleHashFromHex(std::string_view hex);
// The MD5 of a bundle file's bytes, the version the manifest gives it.
[[nodiscard]] QeBundleHash BundleHashOf(std::span<const uint8_t> bytes);

// Every entry in file order (a repeated name is kept: the reader of the manifest decides). The
// error names the line and the fault.
[[nodiscard]] engine::Result<std::vector<QeManifestEntry>> ReadBundleManifest(std::string_view text);
[[nodiscard]] std::string WriteBundleManifest(const std::vector<QeManifestEntry>& entries);

// Every group in file order, paths as written.
[[nodiscard]] engine::Result<std::vector<QeBundleListGroup>> ReadBundleListGroups(std::string_view text);
[[nodiscard]] std::string WriteBundleList(const std::vector<QeBundleListGroup>& groups);

// The assets the bundle step registers, per bundle: only paths that contain "Assets/", each as its
// file name (after the last "/"), without file names that contain "FBX"; a bundle left with no
// asset name is not listed.
[[nodiscard]] std::vector<QeBundleAssetList> ToBundleAssetLists(const std::vector<QeBundleListGroup>& groups);
// ReadBundleListGroups, then ToBundleAssetLists.
[[nodiscard]] engine::Result<std::vector<QeBundleAssetList>> ReadBundleList(std::string_view text);

// A bundle's file name: the name with the bundle extension (QeDataName::BUNDLE_TYPE) appended when
// the name does not contain it.
[[nodiscard]] std::string BundleFileName(std::string_view bundleName);

// Whether an address lies under the built-in streaming-assets folder (`streamingPath`, with or
// without its closing "/"): such an address is a local file, read from disk, never fetched.
[[nodiscard]] bool IsBuiltInBundleAddress(std::string_view address, std::string_view streamingPath);

// Registers the listed assets of a loaded bundle with the resource manager: each asset name,
// upper-cased, under QeAssetInfo(entry path, bundle name, bundle) for the bundle's entry of that
// file name. A name the bundle does not hold is logged and skipped; when the bundle holds the
// file name in several folders, the first entry is used. Answers how many names were handed to
// the manager (a key already taken is the back end's report).
size_t RegisterBundleAssets(QeResourceManager& resources, const QeBundleAssetList& list,
                            const std::shared_ptr<engine::BundleAssetSource>& bundle);
