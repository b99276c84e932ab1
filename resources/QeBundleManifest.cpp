/*
 * Converts the content server's manifest and bundle list between text and records, and registers a
 * loaded bundle's assets with the resource manager. Both readers walk the text through LineReader
 * and stop at the first bad line, so a caller gets either the complete result or an error, not a
 * partial list. The bundle list passes through two stages: ReadBundleListGroups keeps the paths as
 * written, then ToBundleAssetLists reduces them to the file names that RegisterBundleAssets looks
 * up in the bundle. No function here keeps state between calls.
 */
#include "resources/QeBundleManifest.h"

#include "core/QeLogger.h"
#include "engine/assets/AssetKey.h"
#include "engine/assets/BundleAssetSource.h"
#include "engine/crypto/Digest.h"
#include "resources/QeDataName.h"
#include "resources/QeResourceManager.h"

#include <charconv>

namespace
{

// The file's lines, each without its "\r\n" or "\n"; a last line without an end counts too.
class LineReader
{
public:
    // Holds a view, not a copy: the text must outlive the reader and the lines taken from it.
    explicit LineReader(std::string_view text) : _text(text) {}

    bool AtEnd() const { return _at >= _text.size(); }
    // The number of the line Next answered last, from 1.
    size_t LineNumber() const { return _line; }

    // At the end of the text this answers an empty line and still counts it, so callers test AtEnd
    // first to tell a short file from an empty line.
    std::string_view Next()
    {
        ++_line;
        const size_t end = _text.find('\n', _at);
        std::string_view line = _text.substr(_at, end == std::string_view::npos ? std::string_view::npos : end - _at);
        // Stepping past the "\n" means a closing line end adds no extra line: "a\n" is one line,
        // since _at becomes 2, the size of the text.
        _at = end == std::string_view::npos ? _text.size() : end + 1;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        return line;
    }

private:
    std::string_view _text;
    size_t _at = 0;
    size_t _line = 0;
};

engine::Error LineError(std::string_view file, size_t line, const std::string& what)
{
    return engine::Error(std::string(file) + " line " + std::to_string(line) + ": " + what);
}

// A decimal count: digits only, no sign, no blanks, within the type.
template <typename T> std::optional<T> ParseDecimal(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    // from_chars accepts a leading minus for signed types, so the digit check is what refuses "-5"
    // as an int64_t.
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Catches overflow: "4294967296" passes the digit check but is out of range for uint32_t.
    // Leading zeros are accepted.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool IsBlank(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Names come from a file another program wrote; the text is shown as it is but bounded.
std::string Quoted(std::string_view text)
{
    std::string shown;
    // The limit counts bytes, and a control character becomes "?" so the message stays on one
    // line. Without unsigned char, bytes from 0x80 up could be negative and compare below 0x20.
    for (unsigned char c : text.substr(0, 80))
        shown += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    return "'" + shown + (text.size() > 80 ? "...'" : "'");
}

} // namespace

bool IsSafeBundleName(std::string_view name)
{
    // ".." is refused anywhere, so "a..b" fails as well, while single dots as in "ui.bundle" pass.
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos ||
        name.find("..") != std::string_view::npos)
        return false;
    for (unsigned char c : name)
    {
        if (c < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

std::string BundleHashToHex(const QeBundleHash& hash)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(hash.size() * 2);
    for (uint8_t byte : hash)
    {
        // High half first: the byte 0xA3 gives "a" and then "3", the order BundleHashFromHex
        // expects.
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

std::optional<QeBundleHash> BundleHashFromHex(std::string_view hex)
{
    QeBundleHash hash{};
    // Checking the length first keeps both indexes in the loop below within the text.
    if (hex.size() != hash.size() * 2)
        return std::nullopt;
    auto digit = [](char c) -> int
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < hash.size(); ++i)
    {
        const int high = digit(hex[2 * i]);
        const int low = digit(hex[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "f0" gives 15 and 0, so 15 << 4 | 0 = 240.
        hash[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return hash;
}

QeBundleHash BundleHashOf(std::span<const uint8_t> bytes)
{
    const engine::crypto::Bytes digest = engine::crypto::Md5(engine::crypto::ByteView(bytes.data(), bytes.size()));
    QeBundleHash hash{};
    // The smaller of the two sizes bounds the copy, so it neither reads past the digest nor writes
    // past the hash.
    std::copy_n(digest.begin(), std::min(hash.size(), digest.size()), hash.begin());
    return hash;
}

engine::Result<std::vector<QeManifestEntry>> ReadBundleManifest(std::string_view text)
{
    static constexpr std::string_view kFile = "manifest";
    LineReader lines(text);
    if (lines.AtEnd())
        return engine::Error("manifest is empty");
    const std::string_view countLine = lines.Next();
    const auto count = ParseDecimal<uint32_t>(countLine);
    if (!count)
        return LineError(kFile, 1, "the bundle count " + Quoted(countLine) + " is not a number");
    std::vector<QeManifestEntry> entries;
    // Three lines per bundle: a count the text cannot hold is refused before any allocation.
    if (*count > text.size() / 3 + 1)
        return LineError(kFile, 1, "the bundle count " + std::to_string(*count) + " does not fit the file");
    // The bound above is loose: a 30-byte text passes with a count up to 30 / 3 + 1 = 11. The loop
    // still has to check for a text that ends early.
    entries.reserve(*count);
    for (uint32_t i = 0; i < *count; ++i)
    {
        if (lines.AtEnd())
            return engine::Error("manifest ends after " + std::to_string(i) + " of " + std::to_string(*count) +
                                 " bundles");
        QeManifestEntry entry;
        const std::string_view name = lines.Next();
        // Blank lines are not skipped between groups here: an empty line is taken as a name and
        // refused.
        if (!IsSafeBundleName(name))
            return LineError(kFile, lines.LineNumber(), "the bundle name " + Quoted(name) + " is not allowed");
        entry.name = std::string(name);
        if (lines.AtEnd())
            return engine::Error("manifest ends inside the bundle " + Quoted(name));
        const std::string_view hashLine = lines.Next();
        const auto hash = BundleHashFromHex(hashLine);
        if (!hash)
            return LineError(kFile, lines.LineNumber(), "the hash " + Quoted(hashLine) + " is not 32 hex digits");
        entry.hash = *hash;
        if (lines.AtEnd())
            return engine::Error("manifest ends inside the bundle " + Quoted(name));
        const std::string_view sizeLine = lines.Next();
        // Only digits parse, so a size read from a manifest is never negative.
        const auto size = ParseDecimal<int64_t>(sizeLine);
        if (!size)
            return LineError(kFile, lines.LineNumber(), "the size " + Quoted(sizeLine) + " is not a number");
        entry.size = *size;
        entries.push_back(std::move(entry));
    }
    while (!lines.AtEnd())
    {
        const std::string_view line = lines.Next();
        if (!IsBlank(line))
            return LineError(kFile, lines.LineNumber(), "text after the last bundle");
    }
    return entries;
}

std::string WriteBundleManifest(const std::vector<QeManifestEntry>& entries)
{
    // An empty list gives "0\n", which ReadBundleManifest reads back as an empty list, whereas it
    // refuses an empty text.
    std::string text = std::to_string(entries.size()) + "\n";
    for (const QeManifestEntry& entry : entries)
        text += entry.name + "\n" + BundleHashToHex(entry.hash) + "\n" + std::to_string(entry.size) + "\n";
    return text;
}

engine::Result<std::vector<QeBundleListGroup>> ReadBundleListGroups(std::string_view text)
{
    static constexpr std::string_view kFile = "bundle list";
    LineReader lines(text);
    std::vector<QeBundleListGroup> groups;
    // There is no leading group count, so the end of the text ends the list and an empty text
    // gives an empty result, not an error.
    while (!lines.AtEnd())
    {
        const std::string_view name = lines.Next();
        // Blank lines are skipped only where a name is expected; inside a group one counts as an
        // asset path.
        if (IsBlank(name))
            continue;
        if (!IsSafeBundleName(name))
            return LineError(kFile, lines.LineNumber(), "the bundle name " + Quoted(name) + " is not allowed");
        if (lines.AtEnd())
            return engine::Error("bundle list ends after the bundle name " + Quoted(name));
        const std::string_view countLine = lines.Next();
        const auto count = ParseDecimal<uint32_t>(countLine);
        if (!count)
            return LineError(kFile, lines.LineNumber(), "the asset count " + Quoted(countLine) + " is not a number");
        QeBundleListGroup group;
        group.bundleName = std::string(name);
        // Nothing is reserved from the count: a value larger than the file holds runs into the
        // AtEnd check instead of a huge allocation.
        for (uint32_t i = 0; i < *count; ++i)
        {
            if (lines.AtEnd())
                return engine::Error("bundle list ends after " + std::to_string(i) + " of " + std::to_string(*count) +
                                     " assets of " + Quoted(name));
            group.assetPaths.emplace_back(lines.Next());
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

std::string WriteBundleList(const std::vector<QeBundleListGroup>& groups)
{
    std::string text;
    for (const QeBundleListGroup& group : groups)
    {
        text += group.bundleName + "\n" + std::to_string(group.assetPaths.size()) + "\n";
        for (const std::string& path : group.assetPaths)
            text += path + "\n";
    }
    return text;
}

// Groups are not merged: a bundle name that occurs twice gives two lists.
std::vector<QeBundleAssetList> ToBundleAssetLists(const std::vector<QeBundleListGroup>& groups)
{
    std::vector<QeBundleAssetList> lists;
    for (const QeBundleListGroup& group : groups)
    {
        QeBundleAssetList list;
        list.bundleName = group.bundleName;
        for (const std::string& path : group.assetPaths)
        {
            if (path.find("Assets/") == std::string::npos)
                continue;
            // Model files travel inside bundles for the bundles' own use; they are never looked up.
            const std::string_view fileName = engine::AssetKey::FileName(path);
            // Only the file name is tested, so "Assets/FBX/Hero.prefab" stays and is listed as
            // "Hero.prefab".
            if (fileName.find("FBX") != std::string_view::npos)
                continue;
            list.assetNames.emplace_back(fileName);
        }
        if (!list.assetNames.empty())
            lists.push_back(std::move(list));
    }
    return lists;
}

engine::Result<std::vector<QeBundleAssetList>> ReadBundleList(std::string_view text)
{
    auto groups = ReadBundleListGroups(text);
    if (!groups)
        return groups.GetError();
    return ToBundleAssetLists(groups.Value());
}

std::string BundleFileName(std::string_view bundleName)
{
    std::string name(bundleName);
    // The extension counts wherever it stands: "ui" becomes "ui.bundle", while "ui.bundle" and
    // "ui.bundle.v2" stay unchanged.
    if (name.find(QeDataName::BUNDLE_TYPE) == std::string::npos)
        name += QeDataName::BUNDLE_TYPE;
    return name;
}

bool IsBuiltInBundleAddress(std::string_view address, std::string_view streamingPath)
{
    while (streamingPath.size() > 1 && streamingPath.ends_with('/'))
        streamingPath.remove_suffix(1);
    // An empty folder must not match, or every address starting with "/" would count as built in.
    // The length test demands at least one character after the separator and keeps the index below
    // in range.
    if (streamingPath.empty() || address.size() <= streamingPath.size() + 1)
        return false;
    // The separator check keeps sibling folders apart: with "/data/app", the address "/data/app/x"
    // matches and "/data/app2/x" does not.
    return address.starts_with(streamingPath) && address[streamingPath.size()] == '/';
}

size_t RegisterBundleAssets(QeResourceManager& resources, const QeBundleAssetList& list,
                            const std::shared_ptr<engine::BundleAssetSource>& bundle)
{
    if (bundle == nullptr)
    {
        QeLogger::LogError("Not found bundle - " + list.bundleName);
        return 0;
    }
    size_t registered = 0;
    for (const std::string& assetName : list.assetNames)
    {
        // The same upper-cased key serves the lookup in the bundle and the registration, so later
        // lookups in the manager must use that form too.
        const std::string key = engine::AssetKey::UpperCase(assetName);
        const auto entries = bundle->FindByKey(key);
        if (entries.empty())
        {
            QeLogger::LogError("[QeBundleManifest] the bundle " + list.bundleName + " holds no asset " + assetName);
            // One missing asset does not stop the rest; a result below the size of assetNames
            // tells the caller that some were skipped.
            continue;
        }
        resources.AddResource(key, QeAssetInfo(entries.front()->path, list.bundleName, bundle));
        ++registered;
    }
    return registered;
}
