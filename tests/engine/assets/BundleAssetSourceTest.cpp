/*
 * Checks the bundle format from both ends: BundleWriter's output against bytes assembled by hand,
 * and BundleFormat::ReadIndex against hand-made files that carry a single fault. The hand-made
 * files come from RawBundle, whose optional fields replace a computed count, size or path length
 * with a false one. The source tests then go the usual way round: add assets to a writer, finish
 * it, open the bytes or a file as a BundleAssetSource, and load through an AssetStore or a loader
 * registry. Small marking loaders stand in for real parsers there, so the tests can tell which
 * loader a kind was sent to.
 */
#include "engine/assets/AssetStore.h"
#include "engine/assets/BundleAssetSource.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/TextureAsset.h"
#include "engine/platform/Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <functional>
#include <optional>

using namespace engine;

namespace
{

// The documented layout written out by hand, independently of BundleWriter, so that a test can
// build files the writer refuses to make.
struct RawEntry
{
    // Takes the four values a well-formed entry needs; reserved stays 0 and pathLength stays
    // unset, so Bytes writes the true length of the path unless a test overrides it.
    RawEntry(std::string path, uint8_t kind, uint64_t offset, uint64_t size)
        : path(std::move(path)), kind(kind), offset(offset), size(size)
    {
    }

    std::string path;
    uint8_t kind;
    uint64_t offset;
    uint64_t size;
    uint8_t reserved = 0;
    std::optional<uint16_t> pathLength; // when it should lie
};

// With the three optional fields unset, Bytes derives count and sizes from entries and payload, so
// a test that edits a path or adds an entry still gets consistent sizes. Setting one of them
// writes that number as it is and leaves the data alone.
struct RawBundle
{
    std::string magic = "VHBN";
    uint16_t version = 1;
    uint16_t flags = 0;
    std::vector<RawEntry> entries;
    std::vector<uint8_t> payload;
    std::optional<uint32_t> count;
    std::optional<uint32_t> tableSize;
    std::optional<uint64_t> payloadSize;

    // Appends the low `width` bytes of value, lowest byte first, whatever the byte order of the
    // machine: Put(out, 1, 2) adds 01 00. Width must not exceed 8, since a shift by 64 or more
    // bits is undefined.
    static void Put(std::vector<uint8_t>& out, uint64_t value, int width)
    {
        for (int i = 0; i < width; ++i)
            out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }

    // Builds the table first because its byte size goes into the header ahead of it. The header is
    // 24 bytes (4 + 2 + 2 + 4 + 4 + 8) and an entry is 20 bytes plus its path. For TwoEntries both
    // paths have 21 characters, so the table is 2 * 41 = 82 bytes and the file 24 + 82 + 11 = 117.
    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> table;
        for (const RawEntry& entry : entries)
        {
            // Only the stated length can lie: the whole path is still appended below, so a false
            // length makes a reader take the wrong bytes as the path or as the next entry.
            Put(table, entry.pathLength.value_or(static_cast<uint16_t>(entry.path.size())), 2);
            table.push_back(entry.kind);
            table.push_back(entry.reserved);
            Put(table, entry.offset, 8);
            Put(table, entry.size, 8);
            table.insert(table.end(), entry.path.begin(), entry.path.end());
        }
        std::vector<uint8_t> out(magic.begin(), magic.end());
        Put(out, version, 2);
        Put(out, flags, 2);
        Put(out, count.value_or(static_cast<uint32_t>(entries.size())), 4);
        Put(out, tableSize.value_or(static_cast<uint32_t>(table.size())), 4);
        Put(out, payloadSize.value_or(payload.size()), 8);
        out.insert(out.end(), table.begin(), table.end());
        out.insert(out.end(), payload.begin(), payload.end());
        return out;
    }
};

std::vector<uint8_t> Text(std::string_view text)
{
    return {text.begin(), text.end()};
}

// Two text assets, "hello" then "world!", packed back to back.
RawBundle TwoEntries()
{
    RawBundle raw;
    // Offsets count from the start of the payload, not of the file: 0..5 is "hello" and 5..11 is
    // "world!". The spoiling cases further down depend on these exact numbers.
    raw.entries = {{"Assets/Text/Hello.txt", 2, 0, 5}, {"Assets/Text/World.txt", 2, 5, 6}};
    raw.payload = Text("helloworld!");
    return raw;
}

// Makes a plain grey, half-transparent picture; the tests here look at its size or whether it
// decodes, not at its pixels.
std::vector<uint8_t> EncodePng(int width, int height)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0x7F);
    // The braces zero the whole struct, including libpng's internal pointer, which must be null
    // before a write.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer this call only works out the size needed. The second call writes the file and
    // sets size to the bytes really used, which is why the vector is resized once more after it.
    EXPECT_NE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr), 0);
    std::vector<uint8_t> out(size);
    EXPECT_NE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr), 0);
    out.resize(size);
    return out;
}

// A stand-in for a template parser: it marks what it made, so a test sees which loader ran.
class MarkedAsset final : public Asset
{
public:
    MarkedAsset(std::string name, std::string mark) : Asset(std::move(name)), mark(std::move(mark)) {}
    std::string mark;
};

// The returned loader ignores the bytes it is handed and cannot fail, so tests may pass content
// that no real parser would accept. It keeps its own copy of mark and can outlive the argument.
AssetLoader Marking(std::string mark)
{
    return [mark](const std::string& name, std::vector<uint8_t>) -> AssetResult
    { return std::shared_ptr<Asset>(std::make_shared<MarkedAsset>(name, mark)); };
}

} // namespace

// Compares byte for byte, so it also fixes that entries and payload keep the order of the Add
// calls and that no padding goes between assets.
TEST(BundleFormatTest, WriterFollowsTheDocumentedLayout)
{
    BundleWriter writer;
    ASSERT_TRUE(writer.Add("Assets/Text/Hello.txt", BundleAssetKind::Text, Text("hello")));
    ASSERT_TRUE(writer.Add("Assets/Text/World.txt", BundleAssetKind::Text, Text("world!")));
    EXPECT_EQ(writer.Finish(), TwoEntries().Bytes());
}

TEST(BundleFormatTest, EmptyBundleIsValid)
{
    // With no entries the table takes no bytes, so the payload starts right behind the header.
    auto index = BundleFormat::ReadIndex(BundleWriter().Finish());
    ASSERT_TRUE(index) << index.ErrorMessage();
    EXPECT_TRUE(index->entries.empty());
    EXPECT_EQ(index->payloadStart, BundleFormat::kHeaderSize);
}

// Asks for a part of the message as well as a refusal, because a file refused by some other check
// would otherwise pass for the fault under test.
TEST(BundleFormatTest, BadFilesAreRefusedWithTheirFault)
{
    // spoil edits a fresh copy of TwoEntries, so cases do not build on one another and their order
    // does not matter.
    struct Case
    {
        const char* what;
        std::function<void(RawBundle&)> spoil;
        const char* error; // a part of the expected message
    };
    // The numbers sit just past a limit where they can: the payload has 11 bytes, so an offset of
    // 12, or offset 5 with size 7, is one too far. In the wrapping case UINT64_MAX - 2 plus size 6
    // comes to 3 in 64 bits, which a plain offset + size <= 11 test would accept. The path with
    // the zero byte is given its length of 13, or the string would end at "Assets/A". The case
    // with extra bytes pins payloadSize to 11, as it would otherwise follow the grown payload and
    // be right.
    const Case cases[] = {
        {"wrong magic", [](RawBundle& b) { b.magic = "VHBX"; }, "wrong magic"},
        {"newer version", [](RawBundle& b) { b.version = 2; }, "version 2"},
        {"version 0", [](RawBundle& b) { b.version = 0; }, "version 0"},
        {"unknown flags", [](RawBundle& b) { b.flags = 1; }, "flags"},
        {"table past the file", [](RawBundle& b) { b.tableSize = 4000; }, "sizes do not match"},
        {"payload shorter than said", [](RawBundle& b) { b.payloadSize = 12; }, "sizes do not match"},
        {"payload longer than said", [](RawBundle& b) { b.payloadSize = 10; }, "sizes do not match"},
        {"huge payload size", [](RawBundle& b) { b.payloadSize = UINT64_MAX; }, "sizes do not match"},
        {"bytes after the payload", [](RawBundle& b) { b.payload.push_back(0); b.payloadSize = 11; },
         "sizes do not match"},
        {"count past the table", [](RawBundle& b) { b.count = 3; }, "runs past the table"},
        {"huge count", [](RawBundle& b) { b.count = UINT32_MAX; }, "does not fit its table"},
        {"count short of the table", [](RawBundle& b) { b.count = 1; }, "after its last entry"},
        {"path past the table", [](RawBundle& b) { b.entries[1].pathLength = 200; }, "runs past the table"},
        {"empty path", [](RawBundle& b) { b.entries[0].pathLength = 0; }, "path length of 0"},
        {"path not under Assets/", [](RawBundle& b) { b.entries[0].path = "Other/Text/Hello.txt"; },
         "does not begin with \"Assets/\""},
        {"lower-case assets/", [](RawBundle& b) { b.entries[0].path = "assets/Text/Hello.txt"; },
         "does not begin"},
        {"a '..' part", [](RawBundle& b) { b.entries[0].path = "Assets/../Hello.txt"; }, "'..'"},
        {"an empty part", [](RawBundle& b) { b.entries[0].path = "Assets//Hello.txt"; }, "empty"},
        {"a trailing slash", [](RawBundle& b) { b.entries[0].path = "Assets/Text/"; }, "empty"},
        {"a backslash", [](RawBundle& b) { b.entries[0].path = "Assets\\Text\\Hello.txt"; }, "'\\'"},
        {"a control character", [](RawBundle& b) { b.entries[0].path = std::string("Assets/A\0.txt", 13); },
         "control character"},
        {"the same path twice", [](RawBundle& b) { b.entries[1].path = b.entries[0].path; }, "twice"},
        {"kind 0", [](RawBundle& b) { b.entries[0].kind = 0; }, "unknown kind 0"},
        {"kind 7", [](RawBundle& b) { b.entries[1].kind = 7; }, "unknown kind 7"},
        {"reserved byte set", [](RawBundle& b) { b.entries[0].reserved = 1; }, "reserved"},
        {"offset past the payload", [](RawBundle& b) { b.entries[1].offset = 12; }, "outside the payload"},
        {"size past the payload", [](RawBundle& b) { b.entries[1].size = 7; }, "outside the payload"},
        {"offset and size that wrap", [](RawBundle& b) { b.entries[1].offset = UINT64_MAX - 2; },
         "outside the payload"},
        {"huge size", [](RawBundle& b) { b.entries[0].size = UINT64_MAX; }, "outside the payload"},
        {"overlapping assets", [](RawBundle& b) { b.entries[1].offset = 4; }, "overlap"},
        {"one asset inside another", [](RawBundle& b) { b.entries[0].size = 11; }, "overlap"},
    };
    for (const Case& c : cases)
    {
        RawBundle raw = TwoEntries();
        c.spoil(raw);
        auto index = BundleFormat::ReadIndex(raw.Bytes());
        // An accepted bad file ends the test here, since the next line needs an error message to
        // search.
        ASSERT_FALSE(index) << c.what;
        EXPECT_NE(index.ErrorMessage().find(c.error), std::string::npos) << c.what << ": " << index.ErrorMessage();
    }
}

// Tries the lengths 0 to 116 of the 117-byte file. Below 24 bytes the header itself is incomplete;
// from there on the sizes it states add up to more than what is left.
TEST(BundleFormatTest, EveryCutOfAGoodFileIsRefused)
{
    const std::vector<uint8_t> whole = TwoEntries().Bytes();
    // Without this check the loop would also pass if the uncut file were refused for some
    // unrelated reason.
    ASSERT_TRUE(BundleFormat::ReadIndex(whole));
    for (size_t keep = 0; keep < whole.size(); ++keep)
    {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(keep));
        EXPECT_FALSE(BundleFormat::ReadIndex(cut)) << keep << " bytes";
    }
}

TEST(BundleFormatTest, TouchingAndEmptyAssetsAreNoOverlap)
{
    RawBundle raw = TwoEntries();
    // Offset 5 is the border between the two texts, and offset 11 is the very end of the payload.
    // A size of 0 covers no byte, so the first overlaps neither neighbour and the second is still
    // inside the payload.
    raw.entries.push_back({"Assets/Empty.bytes", 3, 5, 0});
    raw.entries.push_back({"Assets/AlsoEmpty.bytes", 3, 11, 0});
    auto index = BundleFormat::ReadIndex(raw.Bytes());
    ASSERT_TRUE(index) << index.ErrorMessage();
    EXPECT_EQ(index->entries.size(), 4u);
}

TEST(BundleFormatTest, WriterRefusesWhatReadersWouldRefuse)
{
    BundleWriter writer;
    const uint8_t byte = 1;
    for (const char* path : {"", "Text/A.txt", "Assets/../A.txt", "Assets\\A.txt", "Assets/A/"})
        EXPECT_FALSE(writer.Add(path, BundleAssetKind::Text, {&byte, 1})) << path;
    ASSERT_TRUE(writer.Add("Assets/A.txt", BundleAssetKind::Text, {&byte, 1}));
    // A path may be used once whatever the kind, so a second Add under another kind is refused
    // too.
    EXPECT_FALSE(writer.Add("Assets/A.txt", BundleAssetKind::Bytes, {&byte, 1}));
    EXPECT_FALSE(writer.Add("Assets/B.txt", static_cast<BundleAssetKind>(9), {&byte, 1}));
    // Refused calls must leave nothing behind: one entry is counted, and the finished file still
    // reads back.
    EXPECT_EQ(writer.Count(), 1u);
    EXPECT_TRUE(BundleFormat::ReadIndex(writer.Finish()));
}

// Letter case is ignored and the last ending counts, so "Bank.strings.bytes" is Bytes. A dot in a
// folder name is no ending: "Folder.png/File" has no kind, just like a name without a dot.
TEST(BundleFormatTest, KindFollowsTheFileNameEnding)
{
    const std::pair<const char*, std::optional<BundleAssetKind>> cases[] = {
        {"Assets/UI/Popup.prefab", BundleAssetKind::Template},
        {"Assets/UI/Common.ATLAS", BundleAssetKind::Atlas},
        {"Icon.png", BundleAssetKind::Texture},
        {"Photo.JPEG", BundleAssetKind::Texture},
        {"Bank.strings.bytes", BundleAssetKind::Bytes},
        {"Table.xml", BundleAssetKind::Text},
        {"Script.quil", BundleAssetKind::Text},
        {"Model.fbx", std::nullopt},
        {"NoEnding", std::nullopt},
        {"Folder.png/File", std::nullopt},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(BundleFormat::KindForFileName(name), kind) << name;
}

// Goes through the store, where assets are looked up by file name in upper case without folders.
// The eight file names differ, so eight keys are expected.
TEST(BundleAssetSourceTest, ServesEachAssetByItsKind)
{
    const std::vector<uint8_t> png = EncodePng(3, 2);
    BundleWriter writer;
    ASSERT_TRUE(writer.Add("Assets/UI/Popup.prefab", BundleAssetKind::Template, Text("{}")));
    // The kind decides, not the name: a template under another ending still reaches the
    // template loader, and text named like a picture is not decoded.
    ASSERT_TRUE(writer.Add("Assets/UI/Odd.layout", BundleAssetKind::Template, Text("{}")));
    ASSERT_TRUE(writer.Add("Assets/UI/Common.atlas", BundleAssetKind::Atlas, Text("atlas")));
    ASSERT_TRUE(writer.Add("Assets/Icons/Gold.png", BundleAssetKind::Texture, png));
    ASSERT_TRUE(writer.Add("Assets/Icons/Picture.bin", BundleAssetKind::Texture, png));
    ASSERT_TRUE(writer.Add("Assets/Text/NotAPicture.png", BundleAssetKind::Text, Text("plain")));
    ASSERT_TRUE(writer.Add("Assets/Sound/Ui.bytes", BundleAssetKind::SoundBank, Text("bank")));
    ASSERT_TRUE(writer.Add("Assets/Data/Raw.bytes", BundleAssetKind::Bytes, std::vector<uint8_t>{0, 1, 2}));
    auto opened = BundleAssetSource::FromBytes("ui.bundle", writer.Finish());
    ASSERT_TRUE(opened) << opened.ErrorMessage();

    auto loaders = std::make_shared<AssetLoaderRegistry>();
    // Loaders are registered under file endings, yet "Odd.layout" must reach the first one; its
    // kind has to be turned into the ".prefab" ending for that.
    loaders->Set(".prefab", Marking("template"));
    loaders->Set(".atlas", Marking("atlas"));
    AssetStore store(loaders);
    EXPECT_TRUE(store.RegisterAll(opened.Value()).empty());
    EXPECT_EQ(store.Count(), 8u);

    // Gives an empty string both when loading fails and when another loader made the asset, so
    // either shows up as a plain mismatch below.
    auto mark = [&](const char* key) -> std::string
    {
        auto asset = store.Load(key);
        auto marked = asset ? std::dynamic_pointer_cast<MarkedAsset>(asset.Value()) : nullptr;
        return marked ? marked->mark : "";
    };
    EXPECT_EQ(mark("POPUP.PREFAB"), "template");
    EXPECT_EQ(mark("ODD.LAYOUT"), "template");
    EXPECT_EQ(mark("COMMON.ATLAS"), "atlas");
    // Unequal sides of 3 and 2 would reveal a swapped width and height. "Picture.bin" is decoded
    // as well because its kind is Texture.
    for (const char* key : {"GOLD.PNG", "PICTURE.BIN"})
    {
        auto texture = std::dynamic_pointer_cast<TextureAsset>(store.Load(key).ValueOr(nullptr));
        ASSERT_NE(texture, nullptr) << key;
        EXPECT_EQ(texture->Width(), 3);
        EXPECT_EQ(texture->Height(), 2);
    }
    auto text = std::dynamic_pointer_cast<TextAsset>(store.Load("NOTAPICTURE.PNG").ValueOr(nullptr));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "plain");
    // Sound banks and raw bytes both arrive as a TextAsset. The raw one is compared through Bytes,
    // and its leading 0 would cut the content short if it were handled as a C string.
    auto bank = std::dynamic_pointer_cast<TextAsset>(store.Load("UI.BYTES").ValueOr(nullptr));
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->Text(), "bank");
    auto raw = std::dynamic_pointer_cast<TextAsset>(store.Load("RAW.BYTES").ValueOr(nullptr));
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->Bytes(), (std::vector<uint8_t>{0, 1, 2}));
}

TEST(BundleAssetSourceTest, ADamagedAssetFailsAloneWithItsBundleAndPath)
{
    std::vector<uint8_t> png = EncodePng(4, 4);
    // Half a PNG cannot be decoded, but the bundle around it is still correct: the writer stores
    // whatever bytes it is given, and opening succeeds because no picture is decoded at that
    // point.
    png.resize(png.size() / 2);
    BundleWriter writer;
    ASSERT_TRUE(writer.Add("Assets/Icons/Broken.png", BundleAssetKind::Texture, png));
    ASSERT_TRUE(writer.Add("Assets/Text/Fine.txt", BundleAssetKind::Text, Text("fine")));
    auto opened = BundleAssetSource::FromBytes("icons.bundle", writer.Finish());
    ASSERT_TRUE(opened);
    AssetLoaderRegistry loaders;

    auto broken = opened.Value()->Load("Assets/Icons/Broken.png", loaders);
    ASSERT_FALSE(broken);
    // The message must hold the label given to FromBytes and the full path, since a bundle's name
    // alone would not say which picture is bad.
    EXPECT_NE(broken.ErrorMessage().find("icons.bundle: Assets/Icons/Broken.png"), std::string::npos)
        << broken.ErrorMessage();
    // Loaded after the failure on purpose, to show that one bad asset does not spoil the source
    // for others.
    EXPECT_TRUE(opened.Value()->Load("Assets/Text/Fine.txt", loaders));
    auto missing = opened.Value()->Load("Assets/Text/Other.txt", loaders);
    EXPECT_FALSE(missing);
}

// The "B" folder is added first, so a result sorted by path would put "Assets/A/icon.PNG" in front
// and fail.
TEST(BundleAssetSourceTest, FindByKeyListsEveryFolderInTableOrder)
{
    BundleWriter writer;
    ASSERT_TRUE(writer.Add("Assets/B/Icon.png", BundleAssetKind::Bytes, Text("b")));
    ASSERT_TRUE(writer.Add("Assets/A/icon.PNG", BundleAssetKind::Bytes, Text("a")));
    ASSERT_TRUE(writer.Add("Assets/A/Other.png", BundleAssetKind::Bytes, Text("o")));
    auto opened = BundleAssetSource::FromBytes("b", writer.Finish());
    ASSERT_TRUE(opened);
    // The key is matched against upper-cased file names, so "Icon.png" and "icon.PNG" both answer
    // to it. The key itself is not converted, which is why the mixed-case query further down finds
    // nothing.
    auto found = opened.Value()->FindByKey("ICON.PNG");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->path, "Assets/B/Icon.png");
    EXPECT_EQ(found[1]->path, "Assets/A/icon.PNG");
    EXPECT_TRUE(opened.Value()->FindByKey("Icon.png").empty()) << "keys are taken as they are";
    // Both lookups return pointers into one contiguous table in Add order, so the third entry lies
    // directly after the second.
    EXPECT_EQ(opened.Value()->Find("Assets/A/Other.png"), found[1] + 1);
}

TEST(BundleAssetSourceTest, OpensAFileAndNamesTheFileInItsErrors)
{
    vh_test::TempFolder folder;
    BundleWriter writer;
    ASSERT_TRUE(writer.Add("Assets/Text/Hello.txt", BundleAssetKind::Text, Text("hello")));
    const std::vector<uint8_t> bytes = writer.Finish();
    // The view is given its length, as the header contains zero bytes that would end a C string
    // early.
    ASSERT_TRUE(Files::Write(folder / "text.bundle",
                             std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    auto opened = BundleAssetSource::Open(folder / "text.bundle");
    ASSERT_TRUE(opened) << opened.ErrorMessage();
    // The label is the file name without its folder, and errors are expected to carry it.
    EXPECT_EQ(opened.Value()->Label(), "text.bundle");
    EXPECT_EQ(opened.Value()->FileSize(), bytes.size());
    EXPECT_EQ(opened.Value()->Entries(), std::vector<std::string>{"Assets/Text/Hello.txt"});
    auto hello = opened.Value()->Load("Assets/Text/Hello.txt", AssetLoaderRegistry());
    ASSERT_TRUE(hello);
    EXPECT_EQ(std::dynamic_pointer_cast<TextAsset>(hello.Value())->Text(), "hello");

    EXPECT_FALSE(BundleAssetSource::Open(folder / "absent.bundle"));
    // Four bytes with the right magic but no complete header: the refusal has to come from the
    // length, and the message must still name the file.
    ASSERT_TRUE(Files::Write(folder / "short.bundle", "VHBN"));
    auto shortFile = BundleAssetSource::Open(folder / "short.bundle");
    ASSERT_FALSE(shortFile);
    EXPECT_NE(shortFile.ErrorMessage().find("short.bundle"), std::string::npos) << shortFile.ErrorMessage();
    // A file of zero bytes is an error, unlike a bundle with zero entries, which has a full header
    // and is valid.
    ASSERT_TRUE(Files::Write(folder / "empty.bundle", ""));
    EXPECT_FALSE(BundleAssetSource::Open(folder / "empty.bundle"));
}

TEST(AssetLoaderRegistryTest, LoadAsUsesTheEndingItIsGivenElseTheFallback)
{
    AssetLoaderRegistry loaders;
    loaders.Set(".prefab", Marking("template"));
    // The ending passed in wins over the one in the name, and its case does not matter: ".PREFAB"
    // finds the loader set for ".prefab" although the asset is called "Name.txt".
    auto asTemplate = loaders.LoadAs(".PREFAB", "Name.txt", {});
    ASSERT_TRUE(asTemplate);
    EXPECT_EQ(std::dynamic_pointer_cast<MarkedAsset>(asTemplate.Value())->mark, "template");
    // No loader was set for ".atlas" here, so the content comes back as a TextAsset instead of an
    // error.
    auto unknown = loaders.LoadAs(".atlas", "Name.atlas", Text("x"));
    ASSERT_TRUE(unknown);
    EXPECT_NE(std::dynamic_pointer_cast<TextAsset>(unknown.Value()), nullptr);
}
