/*
 * Checks the bundle packer from content folder to loaded asset. Tests write a small content tree
 * into a temporary folder, pack it through the command line or directly with PackContent, and then
 * inspect the result. Packed files are read back with the resource code's own manifest and list
 * parsers, so writer and readers are held to one format. The last test differs: it reads the
 * output the build left in the binary folder, so that content must have been packed before it
 * runs.
 */
#include "tools/bundletool/BundleTool.h"

#include "engine/assets/BundleAssetSource.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/TextureAsset.h"
#include "engine/platform/Files.h"
#include "engine/platform/Services.h"
#include "engine/runtime/ObjectTemplate.h"
#include "resources/QeBundleManifest.h"
#include "support/ResourceFixture.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <png.h>
#include <sstream>

namespace fs = std::filesystem;
using engine::Files;

namespace
{

// Encodes a picture whose bytes are all 0xA0, since the tests look at its size and not at its
// colours. libpng is called twice: with a null buffer it reports the memory needed, and with a
// buffer of that size it writes the file.
std::string Png(int width, int height)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0xA0);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    EXPECT_NE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr), 0);
    std::string out(size, '\0');
    EXPECT_NE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr), 0);
    // The second call stores the number of bytes really written in size, so the string is cut to
    // that and carries no padding into the bundle.
    out.resize(size);
    return out;
}

// A sound bank the packer accepts. The test for bad content puts "not a bank" under the same Sound
// folder and expects a sound bank error, so a file there is checked as a bank even without this
// first line.
constexpr std::string_view kBank = "varnholt-sound-bank 1\nevent event:/UI/Click\nlength 0.2\n";

// The parent folders are made first because the content paths are nested. A failed ASSERT leaves
// this helper but not its caller, which goes on with the file absent.
void Put(const std::string& path, std::string_view bytes)
{
    ASSERT_TRUE(Files::CreateDirectories(fs::path(path).parent_path()));
    ASSERT_TRUE(Files::Write(path, bytes));
}

// A small content folder: a shipped "ui" bundle and a "data" bundle from the content server.
void WriteSampleContent(const vh_test::TempFolder& folder)
{
    Put(folder / "content/ui/UI/Popup.prefab", R"({"name": "Popup", "children": [{"name": "Body"}]})");
    Put(folder / "content/ui/Icons/Gold.png", Png(4, 3));
    // The two names that start with a dot must stay out of the bundle. Notes.md has an ordinary
    // name inside a hidden folder, so it shows that the whole folder is skipped.
    Put(folder / "content/ui/.hidden/Notes.md", "left out");
    Put(folder / "content/ui/.DS_Store", "left out");
    Put(folder / "content/data/Tables/ItemData.xml", "<ItemData/>");
    Put(folder / "content/data/Sound/Varnholt_Sound_KR_UI.bytes", kBank);
    // The length is given because the data begins with a zero byte; built from the bare literal,
    // the string would be empty.
    Put(folder / "content/data/Raw/Blob.bytes", std::string("\0\1\2", 3));
    // Holds a comment, an empty line and a name with spaces and a carriage return around it; all
    // of this must come down to the single name "ui".
    Put(folder / "content/Shipped.txt", "# shipped\n\n ui \r\n");
    // Neither this loose file nor the server folder below may become a bundle: the tests expect
    // exactly two, data and ui.
    Put(folder / "content/README.md", "not a bundle");
    Put(folder / "content/server/metaData/Items.json", "{}");
}

// A failed read marks the test as failed and gives an empty string, so the caller's parser still
// runs and may report a second failure.
std::string ReadText(const std::string& path)
{
    auto text = Files::Read(path);
    EXPECT_TRUE(text) << text.ErrorMessage();
    return text ? text.Value() : std::string();
}

// Hashes the bytes on disk afresh, so comparing with a manifest entry proves the file and not just
// the record of it. After a failed read it hashes an empty list, with the failure already
// recorded.
QeBundleHash FileHash(const std::string& path)
{
    auto bytes = Files::ReadBytes(path);
    EXPECT_TRUE(bytes) << bytes.ErrorMessage();
    return BundleHashOf(bytes ? bytes.Value() : std::vector<uint8_t>());
}

// Runs the tool inside this process and returns its exit code. The views point into arguments,
// which lives until the call is over. Normal output is dropped; errors, when given, is overwritten
// on each run, so it holds the text of the latest run alone.
int RunTool(std::vector<std::string> arguments, std::string* errors = nullptr)
{
    std::vector<std::string_view> views(arguments.begin(), arguments.end());
    std::ostringstream out;
    std::ostringstream err;
    const int code = bundletool::Run(views, out, err);
    if (errors != nullptr)
        *errors = err.str();
    return code;
}

} // namespace

// GoogleTest builds a new fixture for each test, so bundles and settings from one test do not
// reach the next through folder. Tests that need several content trees make further folders of
// their own.
class BundleToolTest : public ResourceFixture
{
protected:
    vh_test::TempFolder folder;
};

TEST_F(BundleToolTest, PackedContentReadsBackThroughTheParsersIntoTheAssetStore)
{
    WriteSampleContent(folder);
    ASSERT_EQ(
        RunTool({"server", "--content", folder / "content", "--out", folder / "cdn", "--version", "1.2.3"}),
        0);
    ASSERT_EQ(RunTool({"streaming", "--content", folder / "content", "--out", folder / "streaming"}), 0);

    // The server layout is the output folder, then the version, then the platform:
    // cdn/1.2.3/Android here.
    const std::string server = folder / "cdn/1.2.3/Android";
    auto manifest = ReadBundleManifest(ReadText(server + "/Android.txt"));
    ASSERT_TRUE(manifest) << manifest.ErrorMessage();
    // The size is asserted before the entries are read by index. The order matters as well: data
    // comes before ui, and the checks below rely on index 1 being ui.
    ASSERT_EQ(manifest->size(), 2u);
    EXPECT_EQ(manifest->at(0).name, "data.bundle");
    EXPECT_EQ(manifest->at(1).name, "ui.bundle");
    for (const QeManifestEntry& entry : manifest.Value())
    {
        EXPECT_EQ(entry.hash, FileHash(server + "/" + entry.name)) << entry.name;
        EXPECT_EQ(entry.size, static_cast<int64_t>(fs::file_size(server + "/" + entry.name))) << entry.name;
    }

    auto groups = ReadBundleListGroups(ReadText(server + "/BundleList.txt"));
    ASSERT_TRUE(groups) << groups.ErrorMessage();
    ASSERT_EQ(groups->size(), 2u);
    // In the list the bundle folder's name gives way to "Assets": content/data/Raw/Blob.bytes
    // becomes Assets/Raw/Blob.bytes. Within a bundle the paths are sorted, whatever order the
    // files were written in.
    EXPECT_EQ(groups->at(0).assetPaths,
              (std::vector<std::string>{"Assets/Raw/Blob.bytes", "Assets/Sound/Varnholt_Sound_KR_UI.bytes",
                                        "Assets/Tables/ItemData.xml"}));
    EXPECT_EQ(groups->at(1).assetPaths,
              (std::vector<std::string>{"Assets/Icons/Gold.png", "Assets/UI/Popup.prefab"}));

    // The built-in manifest names only the shipped bundle, with the content server's version.
    auto builtIn = ReadBundleManifest(ReadText(folder / "streaming/Android.txt"));
    ASSERT_TRUE(builtIn) << builtIn.ErrorMessage();
    ASSERT_EQ(builtIn->size(), 1u);
    // The whole entry is compared, so the shipped bundle must be recorded just as the content
    // server records it.
    EXPECT_EQ(builtIn->at(0), manifest->at(1));
    EXPECT_TRUE(Files::Exists(folder / "streaming/ui.bundle"));
    EXPECT_FALSE(Files::Exists(folder / "streaming/data.bundle"));
    EXPECT_FALSE(Files::Exists(folder / "streaming/BundleList.txt"));

    // The same list is read again in the form that registration takes. Both bundles are registered
    // before the loads below, which draw on assets from each.
    auto lists = ReadBundleList(ReadText(server + "/BundleList.txt"));
    ASSERT_TRUE(lists);
    for (const QeBundleAssetList& list : lists.Value())
    {
        auto bundle = engine::BundleAssetSource::Open(server + "/" + list.bundleName);
        ASSERT_TRUE(bundle) << bundle.ErrorMessage();
        // Every listed name must register; a smaller count would mean that the list and the bundle
        // disagree.
        EXPECT_EQ(RegisterBundleAssets(Resources(), list, bundle.Value()), list.assetNames.size());
    }
    // The prefab is asked for without its extension, the other assets with theirs. "gold.png" and
    // "BLOB.BYTES" differ in case from the packed files and must be found all the same.
    auto popup = Resources().LoadPrefab("Popup", QeE_PRELOAD_TYPE::None);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Root().children.size(), 1u);
    auto gold = std::dynamic_pointer_cast<engine::TextureAsset>(
        Resources().Load("gold.png", QeE_PRELOAD_TYPE::None, false));
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->Width(), 4);
    auto bank = std::dynamic_pointer_cast<engine::TextAsset>(
        Resources().Load("Varnholt_Sound_KR_UI.bytes", QeE_PRELOAD_TYPE::None, false));
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->Text(), kBank);
    auto blob = std::dynamic_pointer_cast<engine::TextAsset>(
        Resources().Load("BLOB.BYTES", QeE_PRELOAD_TYPE::None, false));
    ASSERT_NE(blob, nullptr);
    // The leading zero byte must survive packing and loading, which a path through C strings would
    // break.
    EXPECT_EQ(blob->Bytes(), (std::vector<uint8_t>{0, 1, 2}));
    EXPECT_FALSE(Resources().IsExistResource("Notes.md"));
}

TEST_F(BundleToolTest, SameContentGivesTheSameBytesAndSoundBanksAreTheirOwnKind)
{
    WriteSampleContent(folder);
    auto first = bundletool::PackContent(folder / "content");
    auto second = bundletool::PackContent(folder / "content");
    ASSERT_TRUE(first) << first.ErrorMessage();
    ASSERT_TRUE(second);
    ASSERT_EQ(first->bundles.size(), 2u);
    for (size_t i = 0; i < first->bundles.size(); ++i)
    {
        // Two packs of one folder must agree byte for byte, or unchanged content would get a new
        // hash with each build.
        EXPECT_EQ(first->bundles[i].bytes, second->bundles[i].bytes);
        EXPECT_EQ(first->bundles[i].hash, BundleHashOf(first->bundles[i].bytes));
    }
    EXPECT_EQ(first->shipped, std::vector<std::string>{"ui.bundle"});

    auto data = engine::BundleAssetSource::FromBytes("data", first->bundles[0].bytes);
    ASSERT_TRUE(data);
    // Both this file and Blob.bytes end in .bytes, yet they must get different kinds, so the
    // extension alone does not settle it.
    EXPECT_EQ(data.Value()->Find("Assets/Sound/Varnholt_Sound_KR_UI.bytes")->kind,
              engine::BundleAssetKind::SoundBank);
    EXPECT_EQ(data.Value()->Find("Assets/Raw/Blob.bytes")->kind, engine::BundleAssetKind::Bytes);
    EXPECT_EQ(data.Value()->Find("Assets/Tables/ItemData.xml")->kind, engine::BundleAssetKind::Text);
}

TEST_F(BundleToolTest, BadContentStopsThePackNamingTheFile)
{
    // One way to spoil the sample content. The spoil step runs after the sample is written, so it
    // can add a file or replace one, and error is a part of the message that must appear, not the
    // whole of it.
    struct Case
    {
        const char* what;
        std::function<void(const vh_test::TempFolder&)> spoil;
        const char* error;
    };
    // The picture is cut at 40 bytes: signature and header chunk take 8 + 25 = 33, so the file
    // still starts like a PNG but breaks off inside the next chunk. The repeated name differs in
    // case and lies in another bundle, so names must be unique across all bundles with case
    // ignored. In the shipped list, 'sounds' is the second line, counted from 1.
    const Case cases[] = {
        {"unknown extension", [](const auto& f) { Put(f / "content/ui/Models/Hero.fbx", "x"); },
         "ui/Models/Hero.fbx"},
        {"broken template", [](const auto& f) { Put(f / "content/ui/UI/Broken.prefab", "{\"name\": "); },
         "ui/UI/Broken.prefab (template)"},
        {"broken picture",
         [](const auto& f) { Put(f / "content/ui/Icons/Cut.png", Png(4, 4).substr(0, 40)); },
         "ui/Icons/Cut.png (texture)"},
        {"broken sound bank", [](const auto& f) { Put(f / "content/data/Sound/Bad.bytes", "not a bank"); },
         "data/Sound/Bad.bytes (sound bank)"},
        {"file name used twice", [](const auto& f) { Put(f / "content/data/Other/gold.PNG", Png(1, 1)); },
         "ui/Icons/Gold.png: the file name is used by data/Other/gold.PNG"},
        {"upper-case folder", [](const auto& f) { Put(f / "content/Extra/A.txt", "a"); }, "'Extra'"},
        {"empty bundle folder",
         [](const auto& f) { ASSERT_TRUE(Files::CreateDirectories(f / "content/empty")); },
         "empty: the bundle folder holds no file"},
        {"shipped name unknown", [](const auto& f) { Put(f / "content/Shipped.txt", "ui\nsounds\n"); },
         "line 2: 'sounds'"},
    };
    for (const Case& c : cases)
    {
        // Each case gets its own folder, so the pack fails for that case's fault and not for one
        // left by an earlier case.
        vh_test::TempFolder one;
        WriteSampleContent(one);
        c.spoil(one);
        auto packed = bundletool::PackContent(one / "content");
        ASSERT_FALSE(packed) << c.what;
        EXPECT_NE(packed.ErrorMessage().find(c.error), std::string::npos)
            << c.what << ": " << packed.ErrorMessage();
    }
    // A folder that does not exist and one that holds no bundles must both fail instead of giving
    // an empty pack.
    EXPECT_FALSE(bundletool::PackContent(folder / "absent"));
    ASSERT_TRUE(Files::CreateDirectories(folder / "bare"));
    EXPECT_FALSE(bundletool::PackContent(folder / "bare"));
}

TEST_F(BundleToolTest, ARepackRemovesBundlesThatAreGone)
{
    WriteSampleContent(folder);
    ASSERT_EQ(RunTool({"streaming", "--content", folder / "content", "--out", folder / "streaming"}), 0);
    ASSERT_TRUE(Files::Exists(folder / "streaming/ui.bundle"));
    // Replaces the list, so ui is no longer shipped and data is. The second run writes to the same
    // output folder and must delete the ui bundle that the first one left there.
    Put(folder / "content/Shipped.txt", "data\n");
    ASSERT_EQ(RunTool({"streaming", "--content", folder / "content", "--out", folder / "streaming"}), 0);
    EXPECT_FALSE(Files::Exists(folder / "streaming/ui.bundle"));
    EXPECT_TRUE(Files::Exists(folder / "streaming/data.bundle"));
    auto builtIn = ReadBundleManifest(ReadText(folder / "streaming/Android.txt"));
    ASSERT_TRUE(builtIn);
    ASSERT_EQ(builtIn->size(), 1u);
    EXPECT_EQ(builtIn->at(0).name, "data.bundle");
}

TEST_F(BundleToolTest, StreamingFilesShipAsTheyStandBesideTheBundles)
{
    WriteSampleContent(folder);
    // Mixes both kinds of line end on purpose, so any newline conversion on the way would change
    // the bytes.
    const std::string bindings = "CURSOR_UP=UpArrow,\r\nBASIC_SEARCH=S,F,\n";
    Put(folder / "content/streaming/BaseKeySetting.dat", bindings);
    Put(folder / "content/streaming/.notes", "left out");
    ASSERT_EQ(RunTool({"streaming", "--content", folder / "content", "--out", folder / "out"}), 0);
    EXPECT_EQ(ReadText(folder / "out/BaseKeySetting.dat"), bindings) << "byte for byte, line ends included";
    EXPECT_FALSE(Files::Exists(folder / "out/.notes"));
    EXPECT_FALSE(Files::Exists(folder / "out/streaming.bundle")) << "the folder is no bundle";
    // The server pack meets the same special folder and must not list it as a bundle either.
    ASSERT_EQ(RunTool({"server", "--content", folder / "content", "--out", folder / "server"}), 0);
    auto lists = ReadBundleList(
        ReadText(folder / ("server/" + engine::PlatformConfig{}.appVersion + "/Android/BundleList.txt")));
    ASSERT_TRUE(lists) << lists.ErrorMessage();
    for (const QeBundleAssetList& list : lists.Value())
        EXPECT_NE(list.bundleName, "streaming.bundle");

    // A name the streaming assets use themselves, or a folder inside, stops the pack.
    for (const char* spoiled : {"content/streaming/Android.txt", "content/streaming/ui.bundle",
                                "content/streaming/Keys/Extra.dat"})
    {
        // A new folder for each name, so a rejected file cannot cause the next rejection.
        vh_test::TempFolder one;
        WriteSampleContent(one);
        Put(one / spoiled, "x");
        auto packed = bundletool::PackContent(one / "content");
        EXPECT_FALSE(packed) << spoiled;
        EXPECT_NE(packed.ErrorMessage().find("streaming/"), std::string::npos) << packed.ErrorMessage();
    }
}

TEST_F(BundleToolTest, CommandLineAnswersUsageAndFailureCodes)
{
    WriteSampleContent(folder);
    std::string errors;
    // Code 2 means the command line itself is wrong: no command, an unknown one, a missing --out,
    // an option without its value, or --version given to streaming, which does not take it.
    EXPECT_EQ(RunTool({}, &errors), 2);
    EXPECT_NE(errors.find("usage:"), std::string::npos);
    EXPECT_EQ(RunTool({"pack", "--content", folder / "content", "--out", folder / "o"}), 2);
    EXPECT_EQ(RunTool({"server", "--content", folder / "content"}), 2);
    EXPECT_EQ(RunTool({"server", "--content"}), 2);
    EXPECT_EQ(
        RunTool({"streaming", "--content", folder / "content", "--out", folder / "o", "--version", "1"}), 2);
    // Code 1 means the arguments were well formed but the work failed. The version becomes a
    // folder name below the output, and "../x" would lead out of it.
    EXPECT_EQ(RunTool({"server", "--content", folder / "content", "--out", folder / "o", "--version", "../x"},
                      &errors),
              1);
    EXPECT_NE(errors.find("cannot name a folder"), std::string::npos);
    EXPECT_EQ(RunTool({"server", "--content", folder / "nothing", "--out", folder / "o"}, &errors), 1);
    EXPECT_NE(errors.find("no content folder"), std::string::npos);

    // Without --version the folder is the application's default version.
    ASSERT_EQ(RunTool({"server", "--content", folder / "content", "--out", folder / "o"}), 0);
    EXPECT_TRUE(
        Files::Exists(folder / ("o/" + engine::PlatformConfig{}.appVersion + "/Android/Android.txt")));
}

// The project's own content, as the build packed it: every bundle the manifest names is there
// with its size and hash, the shipped ones match the content server's, and every listed asset
// registers and loads.
TEST_F(BundleToolTest, TheBuiltContentIsCompleteAndLoads)
{
    const std::string server =
        std::string(VH_BINARY_DIR) + "/content-server/" + engine::PlatformConfig{}.appVersion + "/Android";
    const std::string streaming = std::string(VH_BINARY_DIR) + "/StreamingAssets";
    auto manifest = ReadBundleManifest(ReadText(server + "/Android.txt"));
    ASSERT_TRUE(manifest) << manifest.ErrorMessage();
    // An empty manifest would let the loop below pass without checking anything.
    ASSERT_FALSE(manifest->empty());
    for (const QeManifestEntry& entry : manifest.Value())
    {
        EXPECT_EQ(entry.hash, FileHash(server + "/" + entry.name)) << entry.name;
        EXPECT_EQ(entry.size, static_cast<int64_t>(fs::file_size(server + "/" + entry.name))) << entry.name;
    }
    auto builtIn = ReadBundleManifest(ReadText(streaming + "/Android.txt"));
    ASSERT_TRUE(builtIn) << builtIn.ErrorMessage();
    for (const QeManifestEntry& entry : builtIn.Value())
    {
        // Finding the equal entry ties the two manifests together; the hash on the next line is
        // then taken from the streaming copy itself, so an outdated copy there is noticed too.
        EXPECT_NE(std::find(manifest->begin(), manifest->end(), entry), manifest->end()) << entry.name;
        EXPECT_EQ(entry.hash, FileHash(streaming + "/" + entry.name)) << entry.name;
    }

    auto lists = ReadBundleList(ReadText(server + "/BundleList.txt"));
    ASSERT_TRUE(lists) << lists.ErrorMessage();
    size_t registered = 0;
    for (const QeBundleAssetList& list : lists.Value())
    {
        auto bundle = engine::BundleAssetSource::Open(server + "/" + list.bundleName);
        ASSERT_TRUE(bundle) << bundle.ErrorMessage();
        // Adds up over all bundles, so the final check fails if the lists are empty and the loads
        // were never tried.
        registered += RegisterBundleAssets(Resources(), list, bundle.Value());
        for (const std::string& name : list.assetNames)
            EXPECT_NE(Resources().Load(name, QeE_PRELOAD_TYPE::None, false), nullptr) << name;
    }
    EXPECT_GT(registered, 0u);
}
