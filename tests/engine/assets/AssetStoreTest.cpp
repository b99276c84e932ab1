/*
 * Checks how assets are named, registered, loaded and shared. A source lists its entries,
 * RegisterAll files them in the store under upper-cased file names, and Load asks the source for
 * the content on demand, with a loader picked by the name's ending. Failures come back as error
 * results rather than exceptions. Memory sources cover the store's rules, and a temporary folder
 * covers reading from disk.
 */
#include "engine/assets/AssetStore.h"

#include "engine/assets/DirectoryAssetSource.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/TextureAsset.h"
#include "engine/log/Log.h"
#include "engine/platform/Files.h"
#include "support/TempFolder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <png.h>

namespace engine
{
namespace
{

// Encodes a 2 by 1 RGBA picture, eight bytes of pixels, through libpng's simplified API. Tests
// that decode it can compare against the known bytes 1 to 8.
std::string TinyPng()
{
    const uint8_t pixels[] = {1, 2, 3, 4, 5, 6, 7, 8};
    png_image image;
    // libpng expects the struct zeroed before its version is set, as its internal pointer must
    // start out null.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_RGBA;
    std::string out(256, '\0');
    // Goes in as the buffer's capacity and comes back as the number of bytes written, which the
    // resize below then trims to.
    png_alloc_size_t size = out.size();
    EXPECT_NE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr), 0);
    out.resize(size);
    return out;
}

// A distinct asset type, so a successful cast proves that the custom loader ran or that the
// prebuilt asset was served.
class TemplateAsset final : public Asset
{
public:
    // In the initialiser the inner body is the parameter, which hides the member of the same name.
    TemplateAsset(std::string name, std::string body) : Asset(std::move(name)), body(std::move(body)) {}
    std::string body;
};

TEST(AssetKeyTest, TheKeyIsTheUpperCasedFileNameWithItsExtension)
{
    struct Case
    {
        const char* name;
        const char* key;
    };
    // Only the part after the last '/' counts, so "a/b/" gives an empty key, while a backslash is
    // an ordinary character. Further dots are kept, and the non-ASCII ß passes through unchanged.
    const Case cases[] = {
        {"UI/Icons/Gold.png", "GOLD.PNG"},
        {"gold.png", "GOLD.PNG"},
        {"GOLD.PNG", "GOLD.PNG"},
        {"Gold", "GOLD"},
        {"a/b/", ""},
        {"Sound/Main.strings.bytes", "MAIN.STRINGS.BYTES"},
        {"Ünïcode/ß.txt", "ß.TXT"},
        {"dir\\Name.png", "DIR\\NAME.PNG"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssetKey::FromName(c.name), c.key) << c.name;
    // UpperCase changes letters but keeps the folders, so its result is not a store key for names
    // that have any.
    EXPECT_EQ(AssetKey::UpperCase("Icons/Gold.png"), "ICONS/GOLD.PNG");
}

TEST(AssetStoreTest, LookupsUseExactKeysAndTheExtensionIsPartOfThem)
{
    AssetStore store;
    auto source = std::make_shared<MemoryAssetSource>();
    // The ending .txt belongs to the key, so this entry is filed as GOLD.PNG.TXT and does not
    // answer for GOLD.PNG.
    source->AddText("UI/Icons/Gold.png.txt", "not a picture");
    source->AddText("UI/Icons/Gold.bytes", "bank");
    EXPECT_TRUE(store.RegisterAll(source).empty());

    EXPECT_TRUE(store.Exists("GOLD.BYTES"));
    EXPECT_FALSE(store.Exists("GOLD"));
    EXPECT_FALSE(store.Exists("gold.bytes")) << "keys are taken as they are";
    EXPECT_FALSE(store.Exists(AssetKey::UpperCase("UI/Icons/Gold.bytes"))) << "no folder cut here";
    EXPECT_TRUE(store.Exists(AssetKey::FromName("ui/icons/gold.BYTES")));
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"GOLD.BYTES", "GOLD.PNG.TXT"}));

    auto missing = store.Load("NOPE.PNG");
    EXPECT_FALSE(missing.HasValue());
    EXPECT_EQ(missing.ErrorMessage(), "not registered: NOPE.PNG");
}

TEST(AssetStoreTest, TheFirstRegistrationWinsAndOverlapsAreReported)
{
    AssetStore store;
    auto first = std::make_shared<MemoryAssetSource>("common.bundle");
    first->AddText("A/Frame.prefab", "first");
    auto second = std::make_shared<MemoryAssetSource>("lobby.bundle");
    // Differs from the first source's entry in folder and case, yet both reduce to FRAME.PREFAB.
    // The first stays, and the overlap names the rejected entry as well as the kept one.
    second->AddText("B/frame.PREFAB", "second");
    second->AddText("B/Other.prefab", "other");

    EXPECT_TRUE(store.RegisterAll(first).empty());
    auto overlaps = store.RegisterAll(second);
    ASSERT_EQ(overlaps.size(), 1u);
    EXPECT_EQ(overlaps[0].key, "FRAME.PREFAB");
    EXPECT_EQ(overlaps[0].entry, "B/frame.PREFAB");
    EXPECT_EQ(overlaps[0].sourceLabel, "lobby.bundle");
    EXPECT_EQ(overlaps[0].keptEntry, "A/Frame.prefab");
    EXPECT_EQ(overlaps[0].keptSourceLabel, "common.bundle");
    // The key is already taken by the second source, so a direct Register reports false and leaves
    // it in place, as the last load below confirms.
    EXPECT_FALSE(store.Register("OTHER.PREFAB", "anything", first));

    auto frame = store.Load("FRAME.PREFAB");
    ASSERT_TRUE(frame.HasValue());
    auto text = std::dynamic_pointer_cast<TextAsset>(frame.Value());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "first");
    // The asset keeps the file name as the source spelled it; upper case is for the key alone.
    EXPECT_EQ(text->Name(), "Frame.prefab");
    EXPECT_EQ(std::dynamic_pointer_cast<TextAsset>(store.Load("OTHER.PREFAB").Value())->Text(), "other");
}

TEST(AssetStoreTest, AssetsLoadLazilyAndAreSharedWhileHeld)
{
    AssetStore store;
    auto source = std::make_shared<MemoryAssetSource>();
    source->AddText("Data.xml", "<x/>");
    (void)store.RegisterAll(source);
    // Registering reads names, not content.
    EXPECT_EQ(source->LoadCount(), 0);

    auto held = store.Load("DATA.XML").Value();
    auto again = store.Load("DATA.XML").Value();
    EXPECT_EQ(held, again);
    EXPECT_EQ(source->LoadCount(), 1);

    // Both handles must go, because the store itself does not keep an asset alive. The next load
    // then has to ask the source again.
    held.reset();
    again.reset();
    (void)store.Load("DATA.XML");
    EXPECT_EQ(source->LoadCount(), 2) << "nothing held it, so it was made anew";
}

TEST(AssetStoreTest, LoadersAreChosenByTheLongestMatchingEnding)
{
    AssetStore store;
    store.Loaders().Set(".prefab",
                        [](const std::string& name, std::vector<uint8_t> bytes)
                        {
                            return AssetResult(std::shared_ptr<Asset>(std::make_shared<TemplateAsset>(
                                name, std::string(bytes.begin(), bytes.end()))));
                        });
    // Endings match without regard to case. The name Master.strings.bytes also ends in .bytes, but
    // the longer ending wins, while plain Master.bytes still becomes a text asset.
    store.Loaders().Set(".STRINGS.bytes",
                        [](const std::string& name, std::vector<uint8_t>) -> AssetResult
                        { return engine::Error("strings of " + name + " are unsupported"); });
    auto source = std::make_shared<MemoryAssetSource>();
    source->AddText("Popup.PREFAB", "tree");
    source->AddText("Master.strings.bytes", "s");
    source->AddText("Master.bytes", "b");
    std::string png = TinyPng();
    source->AddFile("Icon.png", std::vector<uint8_t>(png.begin(), png.end()));
    // Already an asset, so it is served with the body "ready" it was built with.
    source->AddAsset("Built.prefab", std::make_shared<TemplateAsset>("Built.prefab", "ready"));
    (void)store.RegisterAll(source);

    auto popup = std::dynamic_pointer_cast<TemplateAsset>(store.Load("POPUP.PREFAB").Value());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->body, "tree");
    EXPECT_EQ(std::dynamic_pointer_cast<TemplateAsset>(store.Load("BUILT.PREFAB").Value())->body, "ready");
    EXPECT_NE(std::dynamic_pointer_cast<TextAsset>(store.Load("MASTER.BYTES").Value()), nullptr);
    auto icon = std::dynamic_pointer_cast<TextureAsset>(store.Load("ICON.PNG").Value());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Width(), 2);
    EXPECT_EQ(icon->Name(), "Icon.png");

    // The capture must exist before the load, since the store logs the failure under the key while
    // also returning the loader's message.
    ScopedLogCapture log;
    auto strings = store.Load("MASTER.STRINGS.BYTES");
    EXPECT_FALSE(strings.HasValue());
    EXPECT_EQ(strings.ErrorMessage(), "strings of Master.strings.bytes are unsupported");
    EXPECT_TRUE(log->Contains(LogLevel::Error, "cannot load MASTER.STRINGS.BYTES"));
}

TEST(DirectoryAssetSourceTest, ServesTheFilesOfAFolderTreeButNotHiddenOnes)
{
    vh_test::TempFolder folder;
    ASSERT_TRUE(Files::CreateDirectories(folder / "Image/Icons").HasValue());
    ASSERT_TRUE(Files::CreateDirectories(folder / ".cache").HasValue());
    ASSERT_TRUE(Files::Write(folder / "Image/Icons/Gold.png", TinyPng()).HasValue());
    // Listed and registered like a real picture, because content is not looked at until the asset
    // is loaded.
    ASSERT_TRUE(Files::Write(folder / "Image/Broken.png", "PNG? no").HasValue());
    ASSERT_TRUE(Files::Write(folder / "LocalizationData.txt", "\xEF\xBB\xBFkey\tvalue").HasValue());
    ASSERT_TRUE(Files::Write(folder / ".hidden.txt", "x").HasValue());
    ASSERT_TRUE(Files::Write(folder / ".cache/Inside.txt", "x").HasValue());

    auto source = std::make_shared<DirectoryAssetSource>(folder.Path());
    // Entries are paths relative to the folder with '/' between parts. Names starting with a dot
    // are left out, and a hidden folder hides what is inside it.
    EXPECT_EQ(source->Entries(),
              (std::vector<std::string>{"Image/Broken.png", "Image/Icons/Gold.png", "LocalizationData.txt"}));

    AssetStore store;
    EXPECT_TRUE(store.RegisterAll(source).empty());
    auto gold = std::dynamic_pointer_cast<TextureAsset>(store.Load("GOLD.PNG").Value());
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->Texture().rgba, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    auto text = std::dynamic_pointer_cast<TextAsset>(store.Load("LOCALIZATIONDATA.TXT").Value());
    ASSERT_NE(text, nullptr);
    // The leading UTF-8 byte order mark is kept: the text is passed on as the file holds it, so
    // readers must deal with the mark themselves.
    EXPECT_EQ(text->Text(), "\xEF\xBB\xBFkey\tvalue");

    ScopedLogCapture log;
    auto broken = store.Load("BROKEN.PNG");
    EXPECT_FALSE(broken.HasValue());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "BROKEN.PNG"));

    // Asked directly, the source refuses names that lead out of its folder, whether by a leading
    // "..", an absolute path or a climb hidden in the middle.
    EXPECT_FALSE(source->Load("../outside.txt", store.Loaders()).HasValue());
    EXPECT_FALSE(source->Load("/etc/hostname", store.Loaders()).HasValue());
    EXPECT_FALSE(source->Load("Image/../../x", store.Loaders()).HasValue());

    // Files deleted after listing fail cleanly on load.
    ASSERT_TRUE(Files::Delete(folder / "LocalizationData.txt").HasValue());
    // The store hands out a held asset again without reading the file, so the handle has to be
    // dropped for the deletion to show.
    text.reset();
    EXPECT_FALSE(store.Load("LOCALIZATIONDATA.TXT").HasValue());

    // A folder that does not exist acts as an empty source; construction does not fail.
    EXPECT_TRUE(DirectoryAssetSource(folder / "missing").Entries().empty());
}

} // namespace
} // namespace engine
