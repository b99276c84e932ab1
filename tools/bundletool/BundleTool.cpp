/*
 * Packs a content folder into bundles in memory, then writes them out in one of two layouts. Run
 * parses the command line, PackContent builds the whole ContentSet, and one of the two writers
 * hands its selection to WriteFolder, so no output is touched until every folder has packed and
 * both lists have been read. Errors travel up as Result values and Run turns them into an exit
 * code. The map of asset keys is shared by all folders of a run, so a key must be unique across
 * bundles and not just within one.
 */
#include "tools/bundletool/BundleTool.h"

#include "engine/assets/AssetKey.h"
#include "engine/assets/BundleAssetSource.h"
#include "engine/assets/BundleFormat.h"
#include "engine/platform/Files.h"
#include "engine/platform/Services.h"
#include "engine/sound/SoundBankText.h"
#include "resources/QeBundleManifest.h"
#include "resources/QeDataName.h"
#include "resources/QeResourceLoaders.h"

#include <algorithm>
#include <map>
#include <set>

namespace bundletool
{

namespace fs = std::filesystem;
using engine::Error;
using engine::Result;

namespace
{

constexpr std::string_view kShippedListName = "Shipped.txt";
// The test server's own data (its tables and notices) lives beside the bundles and ships in none.
constexpr std::string_view kServerDataFolder = "server";
// Plain files the application reads from its streaming assets as they stand (the default key bindings).
constexpr std::string_view kStreamingFilesFolder = "streaming";

// Goes by the leading dot of the last path component alone: "a/.cache" is hidden, "a.b" is not,
// and neither is "x" inside ".cache". ListFiles therefore has to stop at hidden folders itself.
bool IsHidden(const fs::path& path)
{
    const std::string name = path.filename().string();
    return !name.empty() && name.front() == '.';
}

bool IsBundleFolderName(std::string_view name)
{
    // all_of is true for an empty range, so an empty name needs its own refusal.
    if (name.empty())
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c)
                       { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'; });
}

// A ".bytes" file is a sound bank when any folder above it is named "Sound".
bool IsUnderSoundFolder(const fs::path& relative)
{
    // Only folders count, and the path is relative to the bundle folder: "Sound/a.bytes" matches,
    // but a file at the top of a bundle folder that is itself called "sound" does not.
    const fs::path parent = relative.parent_path();
    for (const fs::path& part : parent)
    {
        // Compared in upper case, so "sound" and "SOUND" match as well.
        if (engine::AssetKey::UpperCase(part.string()) == "SOUND")
            return true;
    }
    return false;
}

// The files of one bundle folder, relative, sorted by their generic form, hidden ones left out.
Result<std::vector<fs::path>> ListFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, error);
    // On failure the constructor yields the end iterator, so without this test a folder that
    // cannot be opened would look empty.
    if (error)
        return Error("cannot list " + folder.string() + ": " + error.message());
    for (fs::recursive_directory_iterator end; it != end; it.increment(error))
    {
        if (error)
            return Error("cannot list " + folder.string() + ": " + error.message());
        if (IsHidden(it->path()))
        {
            // Skipping the entry alone would still let the next increment descend into a hidden
            // folder, and the files in it with ordinary names would be packed.
            if (it->is_directory(error))
                it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(error))
            files.push_back(it->path().lexically_relative(folder));
        else if (!it->is_directory(error))
            return Error(it->path().string() + " is neither a file nor a folder");
    }
    // Directory iteration has no set order. The generic form uses '/' on every platform, so
    // "a/b.txt" sorts alike whatever the host.
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.generic_string() < b.generic_string(); });
    return files;
}

// Loads one asset as the client will, so that a broken file stops the build rather than a run.
Result<void> CheckAsset(const std::string& fileName, engine::BundleAssetKind kind, std::vector<uint8_t> bytes,
                        const engine::AssetLoaderRegistry& loaders)
{
    switch (kind)
    {
    case engine::BundleAssetKind::SoundBank:
    {
        auto bank = engine::sound::ParseSoundBank(std::span<const uint8_t>(bytes));
        if (!bank)
            return bank.GetError();
        return {};
    }
    case engine::BundleAssetKind::Texture:
    {
        auto loaded = engine::AssetLoaderRegistry::LoadTexture(fileName, std::move(bytes));
        if (!loaded)
            return loaded.GetError();
        return {};
    }
    case engine::BundleAssetKind::Template:
    case engine::BundleAssetKind::Atlas:
    {
        // The kind picks the loader here, not the extension in fileName.
        auto loaded = loaders.LoadAs(kind == engine::BundleAssetKind::Template ? ".prefab" : ".atlas",
                                     fileName, std::move(bytes));
        if (!loaded)
            return loaded.GetError();
        return {};
    }
    // These kinds have no format to check, so any content passes, even an empty file.
    case engine::BundleAssetKind::Text:
    case engine::BundleAssetKind::Bytes:
        return {};
    }
    return Error("unknown kind");
}

// Each file is given a kind, claims its key in keysSeen, is read, added to the writer and then
// loaded as a test; the first failure ends the run. keysSeen is filled for the caller, so a later
// folder also collides with the keys claimed here.
Result<PackedBundle> PackFolder(const fs::path& folder, const std::string& folderName,
                                const engine::AssetLoaderRegistry& loaders,
                                std::map<std::string, std::string>& keysSeen)
{
    auto files = ListFiles(folder);
    if (!files)
        return files.GetError();
    engine::BundleWriter writer;
    PackedBundle bundle;
    bundle.name = BundleFileName(folderName);
    for (const fs::path& relative : files.Value())
    {
        // Two names for one file: for folder "ui" and file "icons/a.txt", shown is
        // "ui/icons/a.txt" and serves the messages, while assetPath is the path prefix followed by
        // "icons/a.txt", without the bundle folder.
        const std::string shown = (fs::path(folderName) / relative).generic_string();
        const std::string assetPath =
            std::string(engine::BundleFormat::kPathPrefix) + relative.generic_string();
        auto kind = engine::BundleFormat::KindForFileName(assetPath);
        if (!kind)
            return Error(shown + ": no asset kind has this file's extension");
        // This must come before Add and CheckAsset: the first is given the kind along with the
        // bytes, the second chooses its parser by it.
        if (*kind == engine::BundleAssetKind::Bytes && IsUnderSoundFolder(relative))
            kind = engine::BundleAssetKind::SoundBank;
        const std::string key = engine::AssetKey::FromName(assetPath);
        // emplace leaves the first holder of a key in place, so it->second is the earlier file and
        // the message can name both.
        if (auto [it, added] = keysSeen.emplace(key, shown); !added)
            return Error(shown + ": the file name is used by " + it->second +
                         " too (assets are found by file name)");
        auto bytes = engine::Files::ReadBytes(folder / relative);
        if (!bytes)
            return bytes.GetError();
        // Add comes before the check because the check is handed the buffer by move; bytes must
        // not be read after that.
        if (auto added = writer.Add(assetPath, *kind, bytes.Value()); !added)
            return added.GetError().WithContext(shown);
        if (auto checked = CheckAsset(relative.filename().string(), *kind, std::move(bytes).Value(), loaders);
            !checked)
            return checked.GetError().WithContext(shown + " (" +
                                                  std::string(engine::BundleFormat::KindName(*kind)) + ")");
        bundle.assetPaths.push_back(assetPath);
    }
    // Reached by a folder that is empty, or that has nothing but hidden files or empty
    // sub-folders.
    if (writer.Count() == 0)
        return Error(folderName + ": the bundle folder holds no file");
    bundle.bytes = writer.Finish();
    // ManifestOf later lists this hash beside the size of the same bytes, so bundle.bytes must not
    // change from here on.
    bundle.hash = BundleHashOf(bundle.bytes);
    // What the client will read back must read: the writer and the reader agree.
    if (auto reopened = engine::BundleAssetSource::FromBytes(bundle.name, bundle.bytes); !reopened)
        return reopened.GetError().WithContext(folderName);
    return bundle;
}

// Needs the finished bundles, since each name is looked up among them. The result keeps the order
// of the list.
Result<std::vector<std::string>> ReadShippedList(const fs::path& contentFolder,
                                                 const std::vector<PackedBundle>& bundles)
{
    std::vector<std::string> shipped;
    const fs::path listPath = contentFolder / kShippedListName;
    // A missing list is no error: nothing ships, and a streaming run then writes a manifest
    // without entries.
    if (!engine::Files::Exists(listPath))
        return shipped;
    auto text = engine::Files::Read(listPath);
    if (!text)
        return text.GetError();
    std::string_view rest = text.Value();
    size_t lineNumber = 0;
    while (!rest.empty())
    {
        ++lineNumber;
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A last line without a line feed gives npos, and npos + 1 wraps to 0; removing nothing
        // would keep the loop running forever.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // Drops the carriage return of a CRLF file along with trailing blanks, so "ui \r" becomes
        // "ui".
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        // Tested after trimming, so an indented '#' line is skipped too. A '#' after a name is not
        // a comment: "ui # menu" is looked up whole and fails. Skipped lines have already been
        // counted, which keeps the number in the error true to the file.
        if (line.empty() || line.front() == '#')
            continue;
        const std::string name = BundleFileName(line);
        const bool known = std::any_of(bundles.begin(), bundles.end(),
                                       [&](const PackedBundle& bundle) { return bundle.name == name; });
        if (!known)
            return Error(std::string(kShippedListName) + " line " + std::to_string(lineNumber) + ": '" +
                         std::string(line) + "' is no bundle of this content folder");
        // A name listed twice is kept once; otherwise WriteStreamingAssets would write the bundle
        // twice and give it two manifest entries.
        if (std::find(shipped.begin(), shipped.end(), name) == shipped.end())
            shipped.push_back(name);
    }
    return shipped;
}

// The plain files of the streaming folder, by name; a sub-folder, or a name that the streaming
// assets' own files take, fails.
Result<std::vector<std::pair<std::string, std::string>>> ReadStreamingFiles(const fs::path& folder)
{
    std::vector<std::pair<std::string, std::string>> files;
    // The streaming folder is optional; without it there is nothing to copy.
    if (!engine::Files::IsDirectory(folder))
        return files;
    auto folders = engine::Files::List(folder, "*", {engine::FileEntryKind::Directories, false});
    if (!folders)
        return folders.GetError();
    if (!folders->empty())
        return Error(std::string(kStreamingFilesFolder) + "/" + folders->front() +
                     ": the streaming files are plain files, without folders");
    auto names = engine::Files::List(folder, "*");
    if (!names)
        return names.GetError();
    std::sort(names->begin(), names->end());
    for (const std::string& name : names.Value())
    {
        // These files land in the same folder as the bundles and the manifest. One with the
        // manifest's name would be overwritten by it, and one with the bundle extension could
        // replace a bundle or be deleted by the cleanup in WriteFolder.
        if (name == kBundleManifestName || fs::path(name).extension() == QeDataName::BUNDLE_TYPE)
            return Error(std::string(kStreamingFilesFolder) + "/" + name +
                         ": the name is the streaming assets' own (a bundle or the manifest)");
        auto text = engine::Files::Read(folder / name);
        if (!text)
            return text.GetError();
        files.emplace_back(name, std::move(text).Value());
    }
    return files;
}

// The view borrows the vector's memory, so it holds only while the vector lives unchanged. It
// carries the length, so zero bytes do not cut it short.
std::string_view AsText(const std::vector<uint8_t>& bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Writes each file whole (no reader sees half a bundle), then removes the bundle files of
// earlier runs that this run did not write.
Result<void> WriteFolder(const fs::path& folder, const std::vector<const PackedBundle*>& bundles,
                         const std::vector<std::pair<std::string, std::string>>& texts)
{
    if (auto made = engine::Files::CreateDirectories(folder); !made)
        return made;
    std::set<std::string> written;
    for (const PackedBundle* bundle : bundles)
    {
        if (auto wrote = engine::Files::WriteAtomically(folder / bundle->name, AsText(bundle->bytes)); !wrote)
            return wrote;
        written.insert(bundle->name);
    }
    // The texts follow the bundles, so a new manifest never appears before the bundles it names.
    for (const auto& [name, text] : texts)
    {
        if (auto wrote = engine::Files::WriteAtomically(folder / name, text); !wrote)
            return wrote;
    }
    // Cleanup comes last, so an old bundle goes only once the new manifest is in place. Only names
    // with the bundle extension are listed; other leftovers in the folder stay.
    auto existing = engine::Files::List(folder, "*" + std::string(QeDataName::BUNDLE_TYPE));
    if (!existing)
        return existing.GetError();
    for (const std::string& name : existing.Value())
    {
        if (!written.contains(name))
        {
            if (auto removed = engine::Files::Delete(folder / name); !removed)
                return removed;
        }
    }
    return {};
}

std::vector<QeManifestEntry> ManifestOf(const std::vector<const PackedBundle*>& bundles)
{
    std::vector<QeManifestEntry> entries;
    for (const PackedBundle* bundle : bundles)
        entries.push_back({bundle->name, bundle->hash, static_cast<int64_t>(bundle->bytes.size())});
    return entries;
}

} // namespace

// Writes nothing itself, and the first error discards everything packed so far. The shipped list
// is read after the loop because it is checked against the packed bundles.
Result<ContentSet> PackContent(const fs::path& contentFolder)
{
    if (!engine::Files::IsDirectory(contentFolder))
        return Error("no content folder at " + contentFolder.string());
    auto folders = engine::Files::List(contentFolder, "*", {engine::FileEntryKind::Directories, false});
    if (!folders)
        return folders.GetError();
    const auto loaders = MakeResourceLoaders();
    std::map<std::string, std::string> keysSeen;
    ContentSet content;
    for (const std::string& folderName : folders.Value())
    {
        // Both names would pass the folder name check, so without this skip they would be packed
        // as bundles.
        if (folderName == kServerDataFolder || folderName == kStreamingFilesFolder)
            continue;
        if (!IsBundleFolderName(folderName))
            return Error("content folder '" + folderName +
                         "': a bundle folder's name is lower-case letters, digits, '_' and '-'");
        auto bundle = PackFolder(contentFolder / folderName, folderName, *loaders, keysSeen);
        if (!bundle)
            return bundle.GetError();
        content.bundles.push_back(std::move(bundle).Value());
    }
    if (content.bundles.empty())
        return Error("the content folder " + contentFolder.string() + " holds no bundle folder");
    auto shipped = ReadShippedList(contentFolder, content.bundles);
    if (!shipped)
        return shipped.GetError();
    content.shipped = std::move(shipped).Value();
    auto streaming = ReadStreamingFiles(contentFolder / kStreamingFilesFolder);
    if (!streaming)
        return streaming.GetError();
    content.streamingFiles = std::move(streaming).Value();
    return content;
}

Result<void> WriteContentServer(const ContentSet& content, const fs::path& out, std::string_view version)
{
    // The version becomes a path component under out, so it must pass the same test as a bundle
    // name. A refusal comes before any folder is created.
    if (!IsSafeBundleName(version))
        return Error("the version '" + std::string(version) + "' cannot name a folder");
    std::vector<const PackedBundle*> all;
    std::vector<QeBundleListGroup> groups;
    for (const PackedBundle& bundle : content.bundles)
    {
        // Points into content.bundles, so no bundle is copied; content must stay unchanged until
        // WriteFolder returns.
        all.push_back(&bundle);
        groups.push_back({bundle.name, bundle.assetPaths});
    }
    // The cleanup in WriteFolder sees just this version's platform folder, so bundles of other
    // versions stay.
    return WriteFolder(out / std::string(version) / std::string(kBundlePlatformName), all,
                       {{std::string(kBundleManifestName), WriteBundleManifest(ManifestOf(all))},
                        {std::string(QeDataName::ASSETBUNDLE_LIST_NAME), WriteBundleList(groups)}});
}

Result<void> WriteStreamingAssets(const ContentSet& content, const fs::path& out)
{
    std::vector<const PackedBundle*> shipped;
    for (const std::string& name : content.shipped)
    {
        // The outer loop runs over the shipped names, so the manifest follows the order of
        // Shipped.txt. ReadShippedList has already matched each name to a bundle.
        for (const PackedBundle& bundle : content.bundles)
        {
            if (bundle.name == name)
                shipped.push_back(&bundle);
        }
    }
    std::vector<std::pair<std::string, std::string>> texts = content.streamingFiles;
    // Added after the streaming files, so the manifest is the last file written.
    texts.emplace_back(std::string(kBundleManifestName), WriteBundleManifest(ManifestOf(shipped)));
    return WriteFolder(out, shipped, texts);
}

// Expects the arguments without the program name. Usage errors return before the content is read;
// messages go to err and the closing line to out.
int Run(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err)
{
    static constexpr std::string_view kUsage =
        "usage: varnholt_bundletool server --content DIR --out DIR [--version V]\n"
        "       varnholt_bundletool streaming --content DIR --out DIR\n"
        "  server:    every bundle of DIR's sub-folders, Android.txt and BundleList.txt into OUT/V/Android/\n"
        "             (V: the client's version, by default the application's default version)\n"
        "  streaming: the bundles named in Shipped.txt and an Android.txt naming them into OUT/\n";
    if (arguments.empty() || (arguments[0] != "server" && arguments[0] != "streaming"))
    {
        err << kUsage;
        return 2;
    }
    const bool server = arguments[0] == "server";
    std::string content;
    std::string output;
    std::string version = engine::PlatformConfig{}.appVersion;
    for (size_t i = 1; i < arguments.size(); ++i)
    {
        const std::string_view option = arguments[i];
        // Every option takes a value, so this comes before the name is looked at: a lone unknown
        // option at the end is told that it needs a value.
        if (i + 1 >= arguments.size())
        {
            err << "varnholt_bundletool: " << option << " needs a value\n" << kUsage;
            return 2;
        }
        // Steps onto the value, and the loop's own increment then reaches the next option: with
        // "--content a --out b" the options are read at 1 and 3. A value is taken as it stands,
        // and a repeated option keeps the last one.
        const std::string value(arguments[++i]);
        if (option == "--content")
            content = value;
        else if (option == "--out")
            output = value;
        else if (option == "--version" && server)
            version = value;
        else
        {
            err << "varnholt_bundletool: unknown option " << option << "\n" << kUsage;
            return 2;
        }
    }
    // An option given an empty value counts as missing too.
    if (content.empty() || output.empty())
    {
        err << "varnholt_bundletool: --content and --out are needed\n" << kUsage;
        return 2;
    }
    auto packed = PackContent(content);
    if (!packed)
    {
        err << "varnholt_bundletool: " << packed.ErrorMessage() << "\n";
        return 1;
    }
    auto written = server ? WriteContentServer(packed.Value(), output, version)
                          : WriteStreamingAssets(packed.Value(), output);
    if (!written)
    {
        err << "varnholt_bundletool: " << written.ErrorMessage() << "\n";
        return 1;
    }
    size_t count = server ? packed->bundles.size() : packed->shipped.size();
    // The server path is put together here again and must stay in step with the one in
    // WriteContentServer.
    out << "varnholt_bundletool: " << count << " bundle(s) written to "
        << (server ? (fs::path(output) / version / std::string(kBundlePlatformName)).string() : output)
        << "\n";
    return 0;
}

} // namespace bundletool
