// The local bundle store: the bundle record the version check's reply carries, the stored list
// and the asset index, on fake preferences and a temporary writable folder.
#include "engine/platform/FakeServices.h"
#include "engine/json/RecordWrite.h"
#include "engine/platform/Files.h"
#include "resources/AssetBundle.h"
#include "resources/AssetBundleIndexer.h"
#include "resources/AssetBundles.h"
#include "support/TestWorld.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{

using Varnholt::Model::AssetBundle;
using Varnholt::Model::AssetBundleIndexer;
using Varnholt::Model::AssetBundles;

// isCommon is left at its default, so these bundles get the platform form of the file name, such
// as ui_Android_1.bundle.
AssetBundle Bundle(std::string name, int32_t version, std::string language = {}, bool localized = false,
                   bool sound = false)
{
    AssetBundle bundle;
    bundle.name = std::move(name);
    bundle.version = version;
    bundle.language = std::move(language);
    bundle.isLocalizedResource = localized;
    bundle.isSound = sound;
    return bundle;
}

// Gives each test fake services and fresh singletons. The list and the index are singletons that
// outlive a test, so they are reset on both sides of it.
class AssetBundleStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Forget();
        std::filesystem::create_directories(AssetBundle::StoreFolder());
    }
    // Runs before the fixture's members are destroyed, so the singletons are dropped while the
    // fake services still exist.
    void TearDown() override { Forget(); }

    // The bundle's file in the store, and its stored version as the download step would leave it.
    void Store(const AssetBundle& bundle)
    {
        ASSERT_TRUE(
            engine::Files::Write(AssetBundle::StoreFolder() + "/" + bundle.FileName(), "bundle").HasValue());
        // The key is the save name, which holds the language for localised bundles but not for
        // sound ones: both languages of "voice" share one stored version.
        services.Preferences().SetInt(bundle.GetSaveName(), bundle.version);
    }
    bool FileOf(const AssetBundle& bundle) const
    {
        return engine::Files::Exists(AssetBundle::StoreFolder() + "/" + bundle.FileName());
    }
    // Reads the list in memory as "saveName@version". After Forget this call is also what creates
    // the list again and makes it load the preference.
    std::vector<std::string> StoredNames()
    {
        std::vector<std::string> names;
        for (const AssetBundle& bundle : AssetBundles::Instance().GetAssetBundles())
            names.push_back(bundle.GetSaveName() + "@" + std::to_string(bundle.version));
        return names;
    }
    // Reads the saved copy, which can differ from the list in memory. Parsing throws if nothing
    // has been saved yet.
    nlohmann::json StoredPreference() const
    {
        return nlohmann::json::parse(services.Preferences().GetString(AssetBundles::kPreferenceKey));
    }
    // Drops the instances only. Files and preferences stay, so the next Instance() call starts
    // from what is stored at that moment.
    static void Forget()
    {
        AssetBundles::ResetInstanceForTests();
        AssetBundleIndexer::ResetInstanceForTests();
    }

    engine::ScopedLogCapture logs;
    engine::ScopedFakeServices services{5};
};

// Reads three bundles that differ in kind (common, localised, sound) and checks the values
// computed from each, then writes one back.
TEST_F(AssetBundleStoreTest, TheRecordReadsTheReplysKeysAndNamesItsFile)
{
    auto list = engine::json::ReadText<std::vector<AssetBundle>>(R"([
        {"abn": "ui", "vsn": 7, "isCommon": true},
        {"abn": "text", "vsn": 3, "language": "en", "isLocalizedResource": true, "announceName": "Crier"},
        {"abn": "voice", "vsn": 2, "language": "ko", "isSound": true, "ignoreIndexing": true}])");
    ASSERT_TRUE(list.HasValue()) << list.ErrorMessage();
    const std::vector<AssetBundle>& bundles = list.Value();
    ASSERT_EQ(bundles.size(), 3u);
    EXPECT_EQ(bundles[0].announceName, AssetBundle::DefaultAnnounceName)
        << "the default announcer when absent";
    EXPECT_EQ(bundles[1].announceName, "Crier");

    // The file name joins the name, the language if localised, Common or the platform, and the
    // version: "text", "en" and 3 give text_en_Android_3.bundle. The sound bundle has language
    // "ko" too, yet neither of its names shows it.
    const struct
    {
        size_t index;
        const char* fileName;
        const char* saveName;
        const char* osType;
    } cases[] = {{0, "ui_Common_7.bundle", "ui", "COMMON"},
                 {1, "text_en_Android_3.bundle", "text_en", "ANDROID"},
                 {2, "voice_Android_2.bundle", "voice", "ANDROID"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(bundles[c.index].FileName(), c.fileName);
        EXPECT_EQ(bundles[c.index].GetSaveName(), c.saveName);
        EXPECT_EQ(bundles[c.index].GetOSType(false), c.osType);
    }

    // The computed members do not travel.
    const nlohmann::json written = nlohmann::json::parse(engine::json::WriteText(bundles[2]));
    // Comparing parsed objects ignores key order but fails on any extra key. Defaults are written
    // out as well: the announcer and the false flags were absent from the input.
    EXPECT_EQ(written, nlohmann::json::parse(R"({"abn": "voice", "vsn": 2, "language": "ko",
        "announceName": "Herald", "ignoreIndexing": true, "isLocalizedResource": false, "isSound": true,
        "isCommon": false})"));

    // No file was stored for this bundle, so the check fails and logs both lines with the full
    // path.
    EXPECT_FALSE(bundles[0].IsFileExists());
    EXPECT_TRUE(logs->Contains("[파일존재 X] " + AssetBundle::StoreFolder() + "/ui_Common_7.bundle"));
    EXPECT_TRUE(logs->Contains("[FileExistCheck] path " + AssetBundle::StoreFolder() +
                               "/ui_Common_7.bundle, exist False"));
}

TEST_F(AssetBundleStoreTest, TheListDropsRecordsWithoutAFileOnFirstUse)
{
    const AssetBundle kept = Bundle("ui", 2);
    // The file must exist before the list is first used, since loading is when records without one
    // are dropped.
    Store(kept);
    services.Preferences().SetString(
        AssetBundles::kPreferenceKey,
        R"({"assetBundles": [{"abn": "ui", "vsn": 2}, {"abn": "gone", "vsn": 1}]})");
    // This is the first use: "gone" has no file and falls out, leaving one of two records.
    EXPECT_EQ(StoredNames(), std::vector<std::string>{"ui@2"});
    EXPECT_EQ(StoredPreference().at("assetBundles").size(), 1u) << "saved again without the missing one";

    // Three ways to be unreadable: text cut short, an array where an object is expected, and a
    // version of the wrong type. Each ends in an empty list, not an exception.
    for (const char* unreadable :
         {"{\"assetBundles\": [", "[1, 2]", "{\"assetBundles\": [{\"vsn\": \"x\"}]}"})
    {
        Forget();
        services.Preferences().SetString(AssetBundles::kPreferenceKey, unreadable);
        EXPECT_TRUE(StoredNames().empty()) << unreadable;
    }
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[AssetBundles] the stored list is unreadable"));
}

// Walks one list through each outcome of Add: refused, added, unchanged, updated, replaced and
// kept side by side. Every step builds on the records left by the one before.
TEST_F(AssetBundleStoreTest, AddUpdatesOrReplacesByNameAndLanguage)
{
    AssetBundles& list = AssetBundles::Instance();
    list.Add(Bundle("ui", 1));
    EXPECT_TRUE(StoredNames().empty()) << "no file, no record";
    EXPECT_TRUE(logs->Contains("AssetBundle not exists</color> : ui_Android_1.bundle"));

    Store(Bundle("ui", 1));
    list.Add(Bundle("ui", 1));
    EXPECT_EQ(StoredNames(), std::vector<std::string>{"ui@1"});
    // Cleared so that the line logged by the first Add can't be mistaken for one from the second.
    logs->Clear();
    list.Add(Bundle("ui", 1));
    EXPECT_FALSE(logs->Contains("AssetBundle added")) << "the same version changes nothing";

    Store(Bundle("ui", 2));
    list.Add(Bundle("ui", 2));
    // The newer version takes the place of the old record, so there is one "ui" and not two.
    EXPECT_EQ(StoredNames(), std::vector<std::string>{"ui@2"});

    // Localised: another language replaces every record of the name; sound: languages live side by side.
    Store(Bundle("text", 1, "en", true));
    Store(Bundle("text", 1, "ko", true));
    list.Add(Bundle("text", 1, "en", true));
    list.Add(Bundle("text", 1, "ko", true));
    EXPECT_TRUE(logs->Contains("[AssetBundle.Add] already exsit bunle: text"));
    Store(Bundle("voice", 1, "en", false, true));
    Store(Bundle("voice", 1, "ko", false, true));
    list.Add(Bundle("voice", 1, "en", false, true));
    list.Add(Bundle("voice", 1, "ko", false, true));
    // Five bundles went in after the update or before it by distinct name and language, and four
    // remain: text_ko took the place of text_en, while both voices stay and look alike because
    // their save name omits the language.
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"ui@2", "text_ko@1", "voice@1", "voice@1"}));
    EXPECT_EQ(list.GetLocalizedAssets().size(), 1u);
    EXPECT_EQ(list.GetSoundAssets().size(), 2u);
    EXPECT_EQ(StoredPreference().at("assetBundles").size(), 4u);

    list.RemoveLocalizedAssets();
    // Memory drops from four records to three while the saved copy keeps four, because this
    // removal does not save.
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"ui@2", "voice@1", "voice@1"}));
    EXPECT_EQ(StoredPreference().at("assetBundles").size(), 4u) << "the list only";
}

// Gives each bundle a different fate against one server list, then checks the answer, the
// remaining records, the files and the log together.
TEST_F(AssetBundleStoreTest, IsUpdateRequiredDropsUntrackedBundlesAndAnswersChangedOnes)
{
    // D is in no list of the server but the index still maps an asset to it.
    services.Preferences().SetString(AssetBundleIndexer::kPreferenceKey, R"({"d_icon.png": "d"})");
    // Here a is current by its record, b is gone from the server, c changes language, d is gone
    // but indexed, and f is outdated. The server's e has no local record.
    const AssetBundle a = Bundle("a", 1), b = Bundle("b", 1), c = Bundle("c", 1, "en", true),
                      d = Bundle("d", 2), f = Bundle("f", 1);
    AssetBundles& list = AssetBundles::Instance();
    for (const AssetBundle& bundle : {a, b, c, d, f})
    {
        Store(bundle);
        // Add ignores a bundle without a file, so Store has to come first.
        list.Add(bundle);
    }
    // A stored version behind its record also counts as out of date.
    services.Preferences().SetInt("a", 0);

    const std::vector<AssetBundle> latest = {Bundle("a", 1), Bundle("c", 1, "ko", true), Bundle("e", 1),
                                             Bundle("f", 2)};
    std::vector<std::string> answered;
    for (const AssetBundle& bundle : list.IsUpdateRequired(latest))
        answered.push_back(bundle.GetSaveName() + "@" + std::to_string(bundle.version));
    // The answers carry the server's data: f comes back as version 2, not the local 1. Bundle a is
    // answered because its stored version 0 is behind 1, although its record says 1.
    EXPECT_EQ(answered, (std::vector<std::string>{"a@1", "c_ko@1", "e@1", "f@2"}));

    // Bundles awaiting an update leave the list too, a included; d alone stays, kept by its index
    // entry.
    EXPECT_EQ(StoredNames(), std::vector<std::string>{"d@2"});
    EXPECT_FALSE(FileOf(b));
    EXPECT_FALSE(FileOf(c));
    EXPECT_FALSE(FileOf(f));
    EXPECT_TRUE(FileOf(d));
    // Dropping an untracked bundle clears its stored version along with its file.
    EXPECT_FALSE(services.Preferences().HasKey("b"));
    EXPECT_TRUE(logs->Contains("[AssetBundle] Delete: Untracked asset b has founded."));
    EXPECT_TRUE(logs->Contains("[AssetBundle] Delete: Untracked  localized asset c_en has founded."));
    EXPECT_TRUE(logs->Contains("[AssetBundle] Replace: f-1"));
    EXPECT_TRUE(logs->Contains("[AssetBundle] Update: e "));
    EXPECT_EQ(StoredPreference().at("assetBundles").size(), 1u);

    // Current bundles answer nothing.
    Store(Bundle("g", 3));
    list.Add(Bundle("g", 3));
    // Both match in record and stored version, and d is now in the server's list, so nothing needs
    // fetching.
    EXPECT_TRUE(list.IsUpdateRequired({Bundle("d", 2), Bundle("g", 3)}).empty());
}

TEST_F(AssetBundleStoreTest, DeletingTheStoreRemovesFilesVersionsAndTheList)
{
    AssetBundles& list = AssetBundles::Instance();
    for (const AssetBundle& bundle : {Bundle("a", 1), Bundle("b", 4)})
    {
        Store(bundle);
        list.Add(bundle);
    }
    // The result is the number of bundles deleted, here a and b.
    EXPECT_EQ(list.DeleteAllAssetBundles(), 2u);
    EXPECT_TRUE(list.GetAssetBundles().empty());
    EXPECT_FALSE(FileOf(Bundle("a", 1)));
    EXPECT_FALSE(services.Preferences().HasKey("b"));

    // The same instance takes new bundles after being emptied, which gives Delete something to
    // remove.
    Store(Bundle("c", 1));
    list.Add(Bundle("c", 1));
    list.Delete();
    EXPECT_FALSE(FileOf(Bundle("c", 1)));
    // The preference key itself is gone, not merely saved with an empty list.
    EXPECT_FALSE(services.Preferences().HasKey(AssetBundles::kPreferenceKey));
    EXPECT_TRUE(logs->Contains("<color=#FF0000>[AssetBundle deleted]</color> : c_Android_1.bundle"));
}

TEST_F(AssetBundleStoreTest, TheIndexLoadsRemovesAndFindsBundles)
{
    // Set before the first Instance() call, as the index reads its preference when it is created.
    services.Preferences().SetString(
        AssetBundleIndexer::kPreferenceKey,
        R"({"icon.png": "ui", "logo.png": "ui", "hit.bytes": "sound", "a.txt": "x"})");
    AssetBundleIndexer& index = AssetBundleIndexer::Instance();
    index.AddIndexes("new", {"new.png"});
    EXPECT_FALSE(index.GetBundleName("new.png")) << "nothing is ever indexed";
    EXPECT_EQ(index.GetBundleName("icon.png"), "ui");
    EXPECT_FALSE(index.GetBundleName("Icon.png"));
    // GetBundleName matches case exactly, so "Icon.png" finds nothing, while TryGetBundleName
    // finds icon.png from "ICON.PNG".
    EXPECT_EQ(index.TryGetBundleName("ICON.PNG"), "ui");
    // Asks about a bundle, not an asset: "sound" is tracked only through hit.bytes and stops being
    // so once that entry is removed.
    EXPECT_TRUE(index.IsLocalTackingBundle("sound"));

    index.RemoveIndex("hit.bytes");
    EXPECT_FALSE(index.IsLocalTackingBundle("sound"));
    index.RemoveIndexes(std::vector<std::string>{"a.txt"});
    // The argument type picks the overload: a vector lists assets, a string_view names a bundle
    // whose entries all go. This call removes icon.png and logo.png, the last two of the four.
    index.RemoveIndexes(std::string_view("ui"));
    EXPECT_TRUE(index.Indexes().empty());
    EXPECT_EQ(services.Preferences().GetString(AssetBundleIndexer::kPreferenceKey), "{}");

    // Absent or unreadable: made and saved empty.
    for (const char* stored : {"", "[\"icon.png\"]"})
    {
        // Without the reset the index from the previous round would answer and the changed
        // preference would never be read.
        AssetBundleIndexer::ResetInstanceForTests();
        if (*stored)
            services.Preferences().SetString(AssetBundleIndexer::kPreferenceKey, stored);
        else
            services.Preferences().DeleteKey(AssetBundleIndexer::kPreferenceKey);
        EXPECT_TRUE(AssetBundleIndexer::Instance().Indexes().empty());
        // The empty index is written back on creation, even where the key had just been deleted.
        EXPECT_EQ(services.Preferences().GetString(AssetBundleIndexer::kPreferenceKey), "{}");
    }
}

} // namespace
