#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// The bundle file: many assets in one file, read whole and served from memory. All numbers are
// little-endian and unsigned.
//
//   header, 24 bytes
//     0   4  magic "VHBN"
//     4   2  format version, 1
//     6   2  flags, 0 (a reader refuses any other value, so later flags cannot be misread)
//     8   4  entry count N
//    12   4  table size T in bytes: the entry table follows the header
//    16   8  payload size P in bytes: the payload follows the table
//   entry table, T bytes: N entries, each
//     0   2  path length L, 1 to 1024
//     2   1  kind (BundleAssetKind)
//     3   1  reserved, 0
//     4   8  offset of the asset's bytes, from the start of the payload
//    12   8  size of the asset's bytes
//    20   L  the asset path, UTF-8
//   payload, P bytes: the assets' bytes
//
// The file is exactly 24 + T + P bytes long, and the N entries fill the table exactly. A path
// begins with "Assets/", uses "/" between folders, holds no empty, "." or ".." segment, no "\"
// and no control character, and appears once. Every asset lies inside the payload, and no two
// assets share a byte (a writer packs them in entry order, but a reader only asks that they do
// not overlap). Anything else makes the whole file unreadable; the reader names the first fault.
enum class BundleAssetKind : uint8_t
{
    Template = 1,  // an object template (".prefab")
    Text = 2,      // UTF-8 text: tables, scripts, text tables
    Bytes = 3,     // raw bytes served as they are
    Texture = 4,   // a PNG or JPEG picture, decoded when loaded
    Atlas = 5,     // a UI atlas (".atlas")
    SoundBank = 6, // a sound bank, served as bytes to the sound engine
};

struct BundleEntry
{
    std::string path;
    BundleAssetKind kind = BundleAssetKind::Bytes;
    uint64_t offset = 0; // from the start of the payload
    uint64_t size = 0;
};

struct BundleIndex
{
    std::vector<BundleEntry> entries; // in table order
    uint64_t payloadStart = 0;        // from the start of the file
};

struct BundleFormat
{
    static constexpr std::string_view kMagic = "VHBN";
    static constexpr uint16_t kVersion = 1;
    static constexpr size_t kHeaderSize = 24;
    static constexpr size_t kEntryFixedSize = 20;
    static constexpr size_t kMaxPathLength = 1024;
    static constexpr std::string_view kPathPrefix = "Assets/";

    // The name of a kind ("template", "text", ...); "unknown" for a value outside the list.
    static std::string_view KindName(BundleAssetKind kind);
    static bool IsKnownKind(uint8_t value);
    // The kind a file's name gives it, case-insensitively: ".prefab" a template, ".atlas" an
    // atlas, ".png", ".jpg" and ".jpeg" a texture, ".bytes" raw bytes, ".txt", ".xml", ".json",
    // ".csv" and ".quil" text. A sound bank is raw bytes by its name; the packer decides.
    static std::optional<BundleAssetKind> KindForFileName(std::string_view name);
    // Whether a path may name an entry (see the format above); the reason when it may not.
    [[nodiscard]] static Result<void> CheckPath(std::string_view path);

    // Reads and checks the header and the entry table of a whole file.
    [[nodiscard]] static Result<BundleIndex> ReadIndex(std::span<const uint8_t> file);
};

// Builds a bundle file in memory: add the assets, then take the bytes.
class BundleWriter
{
public:
    // Fails, adding nothing, for a path the format refuses, one added already, or when the table
    // would pass the format's 4 GiB.
    [[nodiscard]] Result<void> Add(std::string path, BundleAssetKind kind, std::span<const uint8_t> bytes);
    size_t Count() const { return _entries.size(); }
    // The whole file, assets in the order they were added.
    [[nodiscard]] std::vector<uint8_t> Finish() const;

private:
    std::vector<BundleEntry> _entries;
    std::set<std::string, std::less<>> _paths;
    size_t _tableSize = 0;
    std::vector<uint8_t> _payload;
};

} // namespace engine
