/*
 * Reads and writes the bundle layout: a header, a table of entries with their paths, then the
 * payload, with numbers stored low byte first. ReadIndex checks sizes before it uses them and
 * returns an index whose entries lie inside the payload without overlapping. BundleWriter collects
 * entries through Add and lays them out in Finish, using the same path and kind checks as the
 * reader. A change to the layout has to be made in both ReadIndex and Finish, and in the size
 * constants they share.
 */
#include "engine/assets/BundleFormat.h"

#include "engine/assets/AssetKey.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace engine
{

namespace
{

uint64_t ReadLe(std::span<const uint8_t> bytes, size_t at, size_t width)
{
    uint64_t value = 0;
    // The bytes 0x34 0x12 read as 0x34 + (0x12 << 8) = 0x1234. Widening to 64 bits comes before
    // the shift, as shifting an int by 32 or more is undefined. The caller must have checked that
    // the bytes are there.
    for (size_t i = 0; i < width; ++i)
        value |= uint64_t{bytes[at + i]} << (8 * i);
    return value;
}

bool EndsWith(std::string_view upper, std::string_view ending)
{
    // The size is tested first because the unsigned subtraction would wrap for a shorter name and
    // substr would throw.
    return upper.size() >= ending.size() && upper.substr(upper.size() - ending.size()) == ending;
}

} // namespace

std::string_view BundleFormat::KindName(BundleAssetKind kind)
{
    switch (kind)
    {
    case BundleAssetKind::Template:
        return "template";
    case BundleAssetKind::Text:
        return "text";
    case BundleAssetKind::Bytes:
        return "bytes";
    case BundleAssetKind::Texture:
        return "texture";
    case BundleAssetKind::Atlas:
        return "atlas";
    case BundleAssetKind::SoundBank:
        return "sound bank";
    }
    // Reached by a value cast from a number that matches no enumerator.
    return "unknown";
}

bool BundleFormat::IsKnownKind(uint8_t value)
{
    // This holds as long as Template is the lowest kind, SoundBank the highest, and no value
    // between them is unused. A kind added outside that range must move one of the bounds.
    return value >= static_cast<uint8_t>(BundleAssetKind::Template) &&
           value <= static_cast<uint8_t>(BundleAssetKind::SoundBank);
}

std::optional<BundleAssetKind> BundleFormat::KindForFileName(std::string_view name)
{
    const std::string upper = AssetKey::UpperCase(AssetKey::FileName(name));
    static constexpr std::pair<std::string_view, BundleAssetKind> kEndings[] = {
        {".PREFAB", BundleAssetKind::Template}, {".ATLAS", BundleAssetKind::Atlas},
        {".PNG", BundleAssetKind::Texture},     {".JPG", BundleAssetKind::Texture},
        {".JPEG", BundleAssetKind::Texture},    {".BYTES", BundleAssetKind::Bytes},
        {".TXT", BundleAssetKind::Text},        {".XML", BundleAssetKind::Text},
        {".JSON", BundleAssetKind::Text},       {".CSV", BundleAssetKind::Text},
        {".QUIL", BundleAssetKind::Text},
    };
    // The order of the list does not matter: each ending has one dot, at its start, so no ending
    // is the tail of another.
    for (const auto& [ending, kind] : kEndings)
    {
        if (EndsWith(upper, ending))
            return kind;
    }
    return std::nullopt;
}

Result<void> BundleFormat::CheckPath(std::string_view path)
{
    if (path.empty())
        return Error("empty asset path");
    if (path.size() > kMaxPathLength)
        return Error("asset path longer than " + std::to_string(kMaxPathLength) + " bytes");
    // As unsigned char, UTF-8 bytes from 0x80 up stay above 0x20; as a signed char they would be
    // negative and refused as control characters.
    for (unsigned char c : path)
    {
        if (c < 0x20 || c == 0x7F)
            return Error("asset path holds a control character");
        if (c == '\\')
            return Error("asset path holds '\\'");
    }
    if (!path.starts_with(kPathPrefix))
        return Error("asset path '" + std::string(path) + "' does not begin with \"Assets/\"");
    std::string_view rest = path;
    // Walks the path part by part. "Assets//A.png" gives "Assets" and then an empty part, and
    // "Assets/" ends in an empty part, so both are refused.
    while (true)
    {
        const size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (segment.empty() || segment == "." || segment == "..")
            return Error("asset path '" + std::string(path) + "' has an empty, '.' or '..' part");
        if (slash == std::string_view::npos)
            break;
        rest.remove_prefix(slash + 1);
    }
    return {};
}

Result<BundleIndex> BundleFormat::ReadIndex(std::span<const uint8_t> file)
{
    // ReadLe does no range check, so the whole header must be present before its first field is
    // read.
    if (file.size() < kHeaderSize)
        return Error("bundle too short for its header: " + std::to_string(file.size()) + " bytes");
    if (std::string_view(reinterpret_cast<const char*>(file.data()), kMagic.size()) != kMagic)
        return Error("not a bundle file (wrong magic)");
    const uint64_t version = ReadLe(file, 4, 2);
    if (version != kVersion)
        return Error("bundle format version " + std::to_string(version) + " is not supported");
    if (ReadLe(file, 6, 2) != 0)
        return Error("bundle has unknown flags");
    const uint64_t count = ReadLe(file, 8, 4);
    const uint64_t tableSize = ReadLe(file, 12, 4);
    const uint64_t payloadSize = ReadLe(file, 16, 8);
    const uint64_t available = file.size() - kHeaderSize;
    // Compared piecewise so that no sum can wrap.
    if (tableSize > available || payloadSize != available - tableSize)
        return Error("bundle sizes do not match the file: table " + std::to_string(tableSize) + ", payload " +
                     std::to_string(payloadSize) + ", file " + std::to_string(file.size()) + " bytes");
    // Checked before the reserve below, so a false count cannot ask for a huge allocation. The
    // fixed part is 2 + 1 + 1 + 8 + 8 = 20 bytes, so a table of 50 bytes passes a count of at most
    // 2.
    if (count > tableSize / kEntryFixedSize)
        return Error("bundle entry count " + std::to_string(count) + " does not fit its table");

    BundleIndex index;
    index.payloadStart = kHeaderSize + tableSize;
    index.entries.reserve(count);
    std::set<std::string_view> paths;
    const size_t tableEnd = kHeaderSize + tableSize;
    size_t at = kHeaderSize;
    for (uint64_t i = 0; i < count; ++i)
    {
        const std::string where = "bundle entry " + std::to_string(i);
        // The position moves forward only after a check that the bytes are there, so it cannot
        // pass tableEnd and this subtraction cannot wrap.
        if (tableEnd - at < kEntryFixedSize)
            return Error(where + " runs past the table");
        const uint64_t pathLength = ReadLe(file, at, 2);
        const uint8_t kind = file[at + 2];
        const uint8_t reserved = file[at + 3];
        const uint64_t offset = ReadLe(file, at + 4, 8);
        const uint64_t size = ReadLe(file, at + 12, 8);
        at += kEntryFixedSize;
        if (pathLength == 0 || pathLength > kMaxPathLength)
            return Error(where + " has a path length of " + std::to_string(pathLength));
        // The position is already past the fixed part, so this compares with what is left for the
        // path alone.
        if (pathLength > tableEnd - at)
            return Error(where + ": its path runs past the table");
        std::string path(reinterpret_cast<const char*>(file.data() + at), pathLength);
        at += pathLength;
        if (auto checked = CheckPath(path); !checked)
            return checked.GetError().WithContext(where);
        if (!IsKnownKind(kind))
            return Error(where + " ('" + path + "') has the unknown kind " + std::to_string(kind));
        if (reserved != 0)
            return Error(where + " ('" + path + "') has a reserved byte set");
        // Testing the offset first keeps the subtraction from wrapping, and offset + size is
        // avoided because that sum could wrap. With a payload of 100, offset 90 and size 20 fail
        // since 20 > 10, while offset 100 and size 0 pass.
        if (offset > payloadSize || size > payloadSize - offset)
            return Error(where + " ('" + path + "') lies outside the payload");
        index.entries.push_back(BundleEntry{std::move(path), static_cast<BundleAssetKind>(kind), offset, size});
    }
    // The table must be used up exactly, so a count that is too low is refused as well.
    if (at != tableEnd)
        return Error("bundle table has " + std::to_string(tableEnd - at) + " bytes after its last entry");
    // The set holds views of the entries' paths, so it is filled once the list has stopped
    // changing.
    for (const BundleEntry& entry : index.entries)
    {
        if (!paths.insert(entry.path).second)
            return Error("bundle holds the path '" + entry.path + "' twice");
    }

    std::vector<const BundleEntry*> byOffset;
    byOffset.reserve(index.entries.size());
    for (const BundleEntry& entry : index.entries)
    {
        // Empty entries cover no bytes and may share an offset with another entry, as happens when
        // the writer is given empty bytes.
        if (entry.size > 0)
            byOffset.push_back(&entry);
    }
    std::sort(byOffset.begin(), byOffset.end(),
              [](const BundleEntry* a, const BundleEntry* b) { return a->offset < b->offset; });
    // Once sorted by offset, comparing neighbours is enough to find an overlap. An entry at 0 with
    // size 10 allows the next at 10 but not at 9; gaps between entries are accepted.
    for (size_t i = 1; i < byOffset.size(); ++i)
    {
        // Both lie inside the payload, so the end cannot wrap.
        if (byOffset[i - 1]->offset + byOffset[i - 1]->size > byOffset[i]->offset)
            return Error("bundle entries '" + byOffset[i - 1]->path + "' and '" + byOffset[i]->path + "' overlap");
    }
    return index;
}

Result<void> BundleWriter::Add(std::string path, BundleAssetKind kind, std::span<const uint8_t> bytes)
{
    if (auto checked = BundleFormat::CheckPath(path); !checked)
        return checked;
    if (!BundleFormat::IsKnownKind(static_cast<uint8_t>(kind)))
        return Error("unknown kind for '" + path + "'");
    if (_paths.contains(path))
        return Error("'" + path + "' is in the bundle already");
    const size_t entrySize = BundleFormat::kEntryFixedSize + path.size();
    // Finish writes the table size and the entry count in four bytes each, so neither may exceed
    // UINT32_MAX.
    if (_tableSize + entrySize > UINT32_MAX || _entries.size() >= UINT32_MAX)
        return Error("the bundle's table is full");
    // The refusals all come before this point, so an Add that returns an error leaves the writer
    // as it was.
    _tableSize += entrySize;
    // The path must be recorded before the next line moves it away.
    _paths.insert(path);
    // The offset is the payload size before the bytes are appended, so this has to precede the
    // insert: after a first entry of 10 bytes at offset 0, the second gets offset 10.
    _entries.push_back(BundleEntry{std::move(path), kind, _payload.size(), bytes.size()});
    _payload.insert(_payload.end(), bytes.begin(), bytes.end());
    return {};
}

std::vector<uint8_t> BundleWriter::Finish() const
{
    // Sized once and filled in place: every byte of the file is written exactly once.
    std::vector<uint8_t> out(BundleFormat::kHeaderSize + _tableSize + _payload.size());
    uint8_t* at = out.data();
    auto put = [&at](uint64_t value, size_t width)
    {
        for (size_t i = 0; i < width; ++i)
            *at++ = static_cast<uint8_t>(value >> (8 * i));
    };
    auto copy = [&at](const void* bytes, size_t size)
    {
        // memcpy must not be given a null pointer even for zero bytes, and an empty vector's data
        // may be null.
        if (size > 0)
            std::memcpy(at, bytes, size);
        at += size;
    };
    copy(BundleFormat::kMagic.data(), BundleFormat::kMagic.size());
    put(BundleFormat::kVersion, 2);
    // The flags, like the reserved byte in each entry below, must be zero or ReadIndex refuses the
    // file.
    put(0, 2);
    put(_entries.size(), 4);
    put(_tableSize, 4);
    put(_payload.size(), 8);
    // Field order and widths mirror the reads in ReadIndex and must add up to kEntryFixedSize,
    // which Add used to size the table; otherwise the writes would miss the end of the buffer.
    for (const BundleEntry& entry : _entries)
    {
        put(entry.path.size(), 2);
        put(static_cast<uint8_t>(entry.kind), 1);
        put(0, 1);
        put(entry.offset, 8);
        put(entry.size, 8);
        copy(entry.path.data(), entry.path.size());
    }
    // The payload goes in as one block, in the order of the Add calls, which is what the stored
    // offsets assume. Nothing in the writer changes, so more entries can be added and Finish
    // called again.
    copy(_payload.data(), _payload.size());
    return out;
}

} // namespace engine
