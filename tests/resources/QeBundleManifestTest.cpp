/*
 * Checks the two text formats that describe bundles, and the step that makes a bundle's assets
 * loadable by name. The manifest gives name, hash and size for each bundle; the bundle list gives
 * the asset paths in it. Most tests feed small texts to the readers and look at the value or at
 * the part of the error message that locates the fault. The last test builds a real bundle in
 * memory, registers it from a list and loads the assets back through the resource manager.
 */
#include "engine/assets/BundleAssetSource.h"
#include "engine/assets/TextAsset.h"
#include "engine/runtime/ObjectTemplate.h"
#include "resources/QeBundleManifest.h"
#include "support/ResourceFixture.h"

#include <gtest/gtest.h>

namespace
{

// Views the characters as bytes without a copy; the text only has to live until the call returns.
QeBundleHash HashOf(std::string_view text)
{
    return BundleHashOf(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// A manifest with one entry: the count, then name, hash and size on a line each. Only the name
// varies, so a failure can be blamed on it.
std::string ManifestWithName(std::string_view name)
{
    return "1\n" + std::string(name) + "\n00112233445566778899aabbccddeeff\n10\n";
}

// The list format puts the bundle name before the count, the other way round from the manifest.
std::string BundleListWithName(std::string_view name)
{
    return std::string(name) + "\n1\nAssets/Text/A.txt\n";
}

} // namespace

TEST(QeBundleManifestTest, HashesAreMd5AsLowerHexAndReadInEitherCase)
{
    // The MD5 of the empty input.
    EXPECT_EQ(BundleHashToHex(HashOf("")), "d41d8cd98f00b204e9800998ecf8427e");
    const QeBundleHash hash = HashOf("bundle");
    EXPECT_EQ(BundleHashFromHex(BundleHashToHex(hash)), hash);
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    std::string upper = BundleHashToHex(hash);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(BundleHashFromHex(upper), hash);
    // In order: empty, 31 digits, 33 digits, a letter outside hex, and a leading space. The last
    // two have the right length of 32, so a length check alone would let them through.
    for (const char* bad : {"", "d41d8cd98f00b204e9800998ecf8427", "d41d8cd98f00b204e9800998ecf8427e0",
                            "g41d8cd98f00b204e9800998ecf8427e", " 41d8cd98f00b204e9800998ecf8427e"})
        EXPECT_FALSE(BundleHashFromHex(bad)) << bad;
}

TEST(QeBundleManifestTest, ManifestRoundTripsAndKeepsRepeatedNames)
{
    // The repeated name must survive as two entries, a size of 0 is valid, and 9,000,000,000 does
    // not fit in 32 bits, so a narrower size field would show here.
    const std::vector<QeManifestEntry> entries = {
        {"common.bundle", HashOf("a"), 1024},
        {"tables", HashOf("b"), 0},
        {"common.bundle", HashOf("c"), 9'000'000'000},
    };
    const std::string text = WriteBundleManifest(entries);
    EXPECT_EQ(text.substr(0, 2), "3\n");
    auto read = ReadBundleManifest(text);
    ASSERT_TRUE(read) << read.ErrorMessage();
    EXPECT_EQ(read.Value(), entries);
}

TEST(QeBundleManifestTest, ManifestAcceptsCrLfAndTrailingBlankLines)
{
    auto read = ReadBundleManifest("1\r\nui.bundle\r\n00112233445566778899AABBCCDDEEFF\r\n42\r\n\r\n\n");
    ASSERT_TRUE(read) << read.ErrorMessage();
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(read->at(0).name, "ui.bundle");
    EXPECT_EQ(read->at(0).size, 42);
    EXPECT_EQ(BundleHashToHex(read->at(0).hash), "00112233445566778899aabbccddeeff");
    auto none = ReadBundleManifest("0\n");
    ASSERT_TRUE(none);
    // A count of 0 is a valid manifest with no entries, unlike the empty text, which is an error.
    EXPECT_TRUE(none->empty());
    // No line feed after the last line.
    EXPECT_TRUE(ReadBundleManifest("1\nui\n00112233445566778899aabbccddeeff\n7"));
}

TEST(QeBundleManifestTest, BadManifestsFailWithTheLine)
{
    const std::string hash = "00112233445566778899aabbccddeeff";
    const std::pair<std::string, const char*> cases[] = {
        {"", "empty"},
        {"x\n", "line 1"},
        {"-1\n", "line 1"},
        {" 1\n", "line 1"},
        {"99999999999\n", "line 1"},
        {"4000000000\n", "does not fit"},
        {"2\nui\n" + hash + "\n10\n", "ends after 1 of 2"},
        {"1\nui\n", "ends inside"},
        {"1\nui\n" + hash + "\n", "ends inside"},
        {"1\nui\n" + hash.substr(1) + "\n10\n", "line 3"},
        {"1\nui\nzz112233445566778899aabbccddeeff\n10\n", "line 3"},
        {"1\nui\n" + hash + "\n-10\n", "line 4"},
        {"1\nui\n" + hash + "\n1e3\n", "line 4"},
        {"1\nui\n" + hash + "\n99999999999999999999\n", "line 4"},
        {"1\nui\n" + hash + "\n10\nmore\n", "line 5"},
    };
    for (const auto& [text, error] : cases)
    {
        auto read = ReadBundleManifest(text);
        ASSERT_FALSE(read) << text;
        EXPECT_NE(read.ErrorMessage().find(error), std::string::npos) << text << ": " << read.ErrorMessage();
    }
}

TEST(QeBundleManifestTest, UnsafeBundleNamesFailTheManifestAndTheBundleList)
{
    // Spaces and single dots are allowed; slashes of both kinds, two dots in a row and control
    // characters are not. The last name is built with its length, 4, because a plain literal would
    // end at the zero byte and be read as the valid name ui.
    const std::pair<std::string, bool> names[] = {
        {"ui.bundle", true},
        {"ui", true},
        {"ui.v2.bundle", true},
        {"Ui Bundle", true},
        {"", false},
        {"/etc/passwd", false},
        {"a/b.bundle", false},
        {"a\\b.bundle", false},
        {"..", false},
        {"a..b", false},
        {"../ui.bundle", false},
        {"ui\tbundle", false},
        {"ui\x01", false},
        {"ui\x7f", false},
        {std::string("ui\0x", 4), false},
    };
    for (const auto& [name, safe] : names)
    {
        EXPECT_EQ(IsSafeBundleName(name), safe) << name;
        // The empty name is a blank line to the bundle list, which skips it.
        if (name.empty())
            continue;
        EXPECT_EQ(ReadBundleManifest(ManifestWithName(name)).HasValue(), safe) << name;
        EXPECT_EQ(ReadBundleList(BundleListWithName(name)).HasValue(), safe) << name;
    }
    // An empty name line in a manifest is a name, and an unsafe one.
    EXPECT_FALSE(ReadBundleManifest(ManifestWithName("")));
}

TEST(QeBundleManifestTest, BundleListKeepsOnlyAssetsFileNamesWithoutModels)
{
    // The first group announces four paths. Popup.prefab and Icon.png stay, the latter because
    // Assets/ may stand deeper in the path; the Packages path and HeroFBX.prefab are dropped. The
    // list also mixes line endings, has blank lines between groups and no line feed at its end.
    const std::string text = "\n"
                             "ui.bundle\r\n"
                             "4\n"
                             "Assets/UI/Popup.prefab\n"
                             "Packages/Other/Skipped.prefab\n"
                             "Assets/Models/HeroFBX.prefab\n"
                             "Some/Assets/Deep/Icon.png\n"
                             "\n\n"
                             "models.bundle\n"
                             "1\n"
                             "Assets/Models/Hero.FBX\n"
                             "empty.bundle\n"
                             "0\n"
                             "text\n"
                             "1\n"
                             "Assets/Text/Hello.txt";
    auto groups = ReadBundleListGroups(text);
    ASSERT_TRUE(groups) << groups.ErrorMessage();
    ASSERT_EQ(groups->size(), 4u);
    // The group reader keeps the paths as written; filtering happens only in ReadBundleList.
    EXPECT_EQ(groups->at(0).assetPaths.size(), 4u);
    EXPECT_EQ(WriteBundleList(groups.Value()).find("\r"), std::string::npos);
    EXPECT_EQ(ReadBundleListGroups(WriteBundleList(groups.Value())).Value(), groups.Value());

    auto lists = ReadBundleList(text);
    ASSERT_TRUE(lists) << lists.ErrorMessage();
    // Four groups become two: models.bundle loses its only path to the filter and empty.bundle had
    // none, and a bundle without names is left out.
    ASSERT_EQ(lists->size(), 2u);
    EXPECT_EQ(lists->at(0).bundleName, "ui.bundle");
    EXPECT_EQ(lists->at(0).assetNames, (std::vector<std::string>{"Popup.prefab", "Icon.png"}));
    EXPECT_EQ(lists->at(1).bundleName, "text");
    EXPECT_EQ(lists->at(1).assetNames, std::vector<std::string>{"Hello.txt"});
}

TEST(QeBundleManifestTest, BadBundleListsFail)
{
    const std::pair<std::string, const char*> cases[] = {
        {"ui.bundle\n", "ends after the bundle name"},
        {"ui.bundle\nmany\nAssets/A.txt\n", "line 2"},
        {"ui.bundle\n3\nAssets/A.txt\nAssets/B.txt\n", "ends after 2 of 3"},
        {"ui.bundle\n4000000000\n", "ends after 0 of 4000000000"},
        {"ui.bundle\n1\nAssets/A.txt\n../x\n1\nAssets/B.txt\n", "line 4"},
    };
    for (const auto& [text, error] : cases)
    {
        auto read = ReadBundleList(text);
        ASSERT_FALSE(read) << text;
        EXPECT_NE(read.ErrorMessage().find(error), std::string::npos) << text << ": " << read.ErrorMessage();
    }
    // Empty text is a valid list without bundles, whereas the manifest reader needs at least a
    // count line.
    auto empty = ReadBundleList("");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(QeBundleManifestTest, FileNamesAndBuiltInAddresses)
{
    // The suffix goes on a bare name only. The last case shows that the ending alone does not
    // decide: ui.bundle.old gets no second suffix.
    EXPECT_EQ(BundleFileName("ui"), "ui.bundle");
    EXPECT_EQ(BundleFileName("ui.bundle"), "ui.bundle");
    EXPECT_EQ(BundleFileName("ui.bundle.old"), "ui.bundle.old");

    // The folder may come with or without its closing slash, but must match as a whole folder:
    // StreamingAssets2 shares the leading characters and is still another place. The folder itself
    // is not a bundle, and an empty folder matches nothing.
    const std::tuple<const char*, const char*, bool> addresses[] = {
        {"/app/StreamingAssets/ui.bundle", "/app/StreamingAssets/", true},
        {"/app/StreamingAssets/ui.bundle", "/app/StreamingAssets", true},
        {"/app/StreamingAssets2/ui.bundle", "/app/StreamingAssets", false},
        {"/app/StreamingAssets/", "/app/StreamingAssets/", false},
        {"http://127.0.0.1:8080/cdn/0.0.0/Android/ui.bundle", "/app/StreamingAssets/", false},
        {"ui.bundle", "", false},
    };
    for (const auto& [address, folder, local] : addresses)
        EXPECT_EQ(IsBuiltInBundleAddress(address, folder), local) << address << " under " << folder;
}

// A suite of its own, because GoogleTest does not let TEST and TEST_F share one suite name.
class QeBundleRegistrationTest : public ResourceFixture
{
};

TEST_F(QeBundleRegistrationTest, RegistersListedAssetsByUpperCasedFileName)
{
    engine::BundleWriter writer;
    const std::string_view prefab = R"({"name": "Popup"})";
    const std::string_view hello = "hello";
    ASSERT_TRUE(writer.Add("Assets/UI/Popup.prefab", engine::BundleAssetKind::Template,
                           std::span(reinterpret_cast<const uint8_t*>(prefab.data()), prefab.size())));
    ASSERT_TRUE(writer.Add("Assets/Text/Hello.txt", engine::BundleAssetKind::Text,
                           std::span(reinterpret_cast<const uint8_t*>(hello.data()), hello.size())));
    ASSERT_TRUE(writer.Add("Assets/Text/Unlisted.txt", engine::BundleAssetKind::Text,
                           std::span(reinterpret_cast<const uint8_t*>(hello.data()), hello.size())));
    auto bundle = engine::BundleAssetSource::FromBytes("ui.bundle", writer.Finish());
    ASSERT_TRUE(bundle);

    // hello.TXT differs in case from the stored Hello.txt and must still match; Missing.png is in
    // no bundle.
    const QeBundleAssetList list{"ui.bundle", {"Popup.prefab", "hello.TXT", "Missing.png"}};
    // The result counts the assets registered, here 2 of 3 listed; a missing one is logged and
    // does not stop the others.
    EXPECT_EQ(RegisterBundleAssets(Resources(), list, bundle.Value()), 2u);
    EXPECT_TRUE(logs->Contains("the bundle ui.bundle holds no asset Missing.png"));

    // The prefab is found without its extension and in another letter case.
    auto popup = Resources().LoadPrefab("popup", QeE_PRELOAD_TYPE::None);
    ASSERT_NE(popup, nullptr);
    auto text = std::dynamic_pointer_cast<engine::TextAsset>(Resources().Load("HELLO.txt", QeE_PRELOAD_TYPE::None, false));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "hello");
    EXPECT_FALSE(Resources().IsExistResource("Unlisted.txt")) << "only listed assets are registered";

    EXPECT_EQ(RegisterBundleAssets(Resources(), list, nullptr), 0u);
    EXPECT_TRUE(logs->Contains("Not found bundle - ui.bundle"));
}
