// The asset-bundle download step in the shipped start scene, the other steps scripted, against the
// test server's content server on loopback with the real versioned cache in a temporary folder.
// Frames that wait for the loopback peer keep the clock still; answering a box moves it past the
// buttons' spacing of accepted clicks.
#include "StartSceneFixture.h"
#include "core/NetworkReachability.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/BundleFormat.h"
#include "engine/crypto/Digest.h"
#include "engine/platform/Files.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "model/state/QePlayerInfo.h"
#include "resources/IBundleCache.h"
#include "resources/QeBundleManifest.h"
#include "resources/QeDownloadManager.h"
#include "resources/QeResourceManager.h"
#include "resources/VersionedBundleCache.h"
#include "startup/steps/QeUIS_Step_ResourceDown.h"
#include "startup/steps/StartStepEvents.h"
#include "support/TempFolder.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace
{

namespace fs = std::filesystem;

// The app version reported to the step and the folder name on the content server are the same
// string: SetUp, Folder, FetchedBundles and Fault build on it. The progress test spells 1.0.0 out
// in its log lines, so a change here has to be made there too.
constexpr const char* kVersion = "1.0.0";

// One bundle of a scenario: a real bundle file with one text asset named after it, padded to an
// exact size when one is given.
struct MadeBundle
{
    std::vector<uint8_t> bytes;
    // MD5 of the whole bundle file. Prepare writes the same value into the manifest and into the
    // cache path, so a changed byte in the bundle makes another version.
    QeBundleHash hash{};
};

// Builds the bundle in memory and reaches an exact file size by padding the first asset with dots.
// The size counts because the step's questions print it: a bundle of 1025 bytes is what makes a
// box say 1.0 KB. The salt changes the body, and with it the hash, without changing the asset
// paths.
MadeBundle MakeBundle(const std::string& name, int64_t size, const std::string& salt = "")
{
    // The bundle list of every scenario also names these two, which must never be registered.
    const std::vector<std::string> paths = {"Assets/Text/" + name + ".txt",
                                            "Assets/Text/" + name + "_FBX.txt",
                                            "Assets/Text/" + name + "_Loose.txt"};
    // The size of the file without its asset data: the header, then for each of the three entries
    // a fixed part plus the length of its path.
    size_t fixed = engine::BundleFormat::kHeaderSize;
    for (const std::string& path : paths)
        fixed += engine::BundleFormat::kEntryFixedSize + path.size();
    const std::string head = name + salt;
    size_t padding = 0;
    if (size > 0)
    {
        // The smallest possible file: the fixed part, the unpadded body and the two one-byte
        // assets. A requested size must not be below it, because the padding is an unsigned
        // difference.
        const size_t least = fixed + head.size() + 2;
        EXPECT_GE(static_cast<size_t>(size), least);
        padding = static_cast<size_t>(size) - least;
    }
    engine::BundleWriter writer;
    const std::string body = head + std::string(padding, '.');
    // The span does not own its bytes, so the string handed in has to outlive the use of the span.
    // Both strings passed below are locals that last until the function returns.
    const auto bytesOf = [](const std::string& text)
    { return std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()); };
    const std::string one = "1";
    EXPECT_TRUE(writer.Add(paths[0], engine::BundleAssetKind::Text, bytesOf(body)).HasValue());
    EXPECT_TRUE(writer.Add(paths[1], engine::BundleAssetKind::Text, bytesOf(one)).HasValue());
    EXPECT_TRUE(writer.Add(paths[2], engine::BundleAssetKind::Text, bytesOf(one)).HasValue());
    MadeBundle made;
    made.bytes = writer.Finish();
    if (size > 0)
    {
        // Guards the arithmetic above: if the writer's layout gained a field, the padding would be
        // off and the size texts expected in the boxes would no longer fit the files.
        EXPECT_EQ(made.bytes.size(), static_cast<size_t>(size));
    }
    const engine::crypto::Bytes md5 = engine::crypto::Md5(engine::crypto::ByteView(made.bytes));
    std::copy(md5.begin(), md5.end(), made.hash.begin());
    return made;
}

// ASSERT_TRUE returns from this helper only, so after a failed write the caller goes on with the
// test already marked as failed. The parent folders are made first, since the cache layout nests a
// folder for each bundle.
void WriteFile(const std::string& path, std::string_view bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_TRUE(engine::Files::Write(path, bytes).HasValue()) << path;
}
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// One run of the step. Names are as the manifest writes them; a name without the bundle extension
// is the same bundle file with it appended.
struct Scenario
{
    const char* title{};
    // The content server's bundles, in manifest order, with their sizes (0: small).
    std::vector<std::pair<std::string, int64_t>> server{};
    // Shipped in the application with the server's version.
    std::set<std::string> builtIn{};
    // Shipped in another version than the server's.
    std::set<std::string> builtInStale{};
    // The built-in bundle files are still written, only their manifest is left out. The step then
    // has no version to compare with, and the bundles are expected from the content server.
    bool noBuiltInManifest = false;
    // In the cache from an earlier run.
    std::set<std::string> cached{};
    // Skips the download question. When nothing has to be downloaded it skips the unpack question
    // as well, but after a download the unpack question still appears unless hideUnpack is set
    // too.
    bool hideContents = false;
    bool hideUnpack = false;
    // Content-server scripts (POST /__control/cdn/script).
    std::vector<nlohmann::json> faults{};
    bool reachable = true;
    // The answers to the questions in order; missing answers are yes.
    std::vector<bool> answers{};

    // Expected: every box in order ("download <size text>", "unpack <size text>", "failure <name>"),
    std::vector<std::string> boxes{};
    // the bundle files fetched from the content server, in order,
    std::vector<std::string> fetched{};
    // the bundles loaded, in order, as "download <file>" or "caching load <file>" (unchecked when
    // empty),
    std::vector<std::string> loads{};
    // how it ends: "ended" (the next step started), "quit", or "stuck" (neither).
    std::string outcome = "ended";
};

// A scenario runs in the order Prepare, Start, Run: the files, faults and flags have to be in
// place before the scene is entered. The temporary folders are members, so they outlive a TearDown
// and SetUp called inside a test. The table empties them with FreshFolders, while the second-run
// test relies on their keeping the cache.
class ResourceDownStepTest : public StartSceneFixture
{
protected:
    void SetUp() override
    {
        StartSceneFixture::SetUp();
        // The shipped step object runs; the others are scripted.
        std::erase(layoutSteps, "Step_ResourceDown");
        shippedSteps = {"Step_ResourceDown"};
        services.Device().SetAppVersion(kVersion);
        BundleCaches::Install(std::make_shared<VersionedBundleCache>(CacheRoot()));
        (void)server().Control("POST", "cdn", {{"dir", content.Path()}});
        // Tests call SetUp again on the same object, so the flag of the previous run has to be
        // cleared, or Run would stop before the step had done anything.
        ended = false;
        watch = StartStepEvents::Subscribe(
            [this](const StartStepEvent& e)
            {
                if (e.step == "Step_ResourceDown" && e.phase == StartStepPhase::Ended)
                    ended = true;
            });
    }
    void TearDown() override
    {
        // The callback writes to this fixture, so its subscription is given up before the base
        // fixture takes the scene down.
        watch = engine::Subscription();
        // Prepare installs the source through a static call, so it is removed here and does not
        // carry over into the next test.
        InternetReachability::SetSource(nullptr);
        StartSceneFixture::TearDown();
    }

    std::string CacheRoot() const { return cacheFolder / "BundleCache"; }
    // A fresh device and content server: the folders of an earlier scenario emptied.
    void FreshFolders()
    {
        for (const std::string& folder : {content.Path(), cacheFolder.Path(), StreamingFolder()})
        {
            // Errors are taken into a local and ignored: a folder that does not exist yet is no
            // failure here, since it is created right after.
            std::error_code error;
            fs::remove_all(folder, error);
            fs::create_directories(folder, error);
        }
        bundles.clear();
    }
    // Compares with the count that Start recorded, so quits from before this run do not matter:
    // with a base of 2, only a count of 3 or more is a quit of this run.
    bool Quit() const { return services.Shell().QuitCount() > quitBase; }
    std::string Folder() const { return content / (std::string(kVersion) + "/Android"); }
    std::string StreamingFolder() const { return services.Folders().StreamingAssetsPath(); }

    // Lays out the content server, the built-in folder and the cache for a scenario.
    void Prepare(const Scenario& s)
    {
        // The two manifests are built side by side: served describes the content server and
        // shipped the built-in folder. A bundle found in both with the same hash counts as built
        // in; with differing hashes it has to be downloaded.
        std::vector<QeManifestEntry> served, shipped;
        std::vector<QeBundleListGroup> groups;
        for (const auto& [name, size] : s.server)
        {
            // The manifest keeps the name as the scenario writes it, while files on disk carry the
            // full file name. For "common" the entry says "common", the file is common.bundle and
            // the asset is named common.
            const std::string file = BundleFileName(name);
            const std::string asset = fs::path(file).stem().string();
            const MadeBundle made = MakeBundle(asset, size);
            // Keyed by the manifest name, not the file name, which is how the checks after a run
            // look the hash up.
            bundles[name] = made;
            WriteFile(Folder() + "/" + file, made.bytes);
            served.push_back({name, made.hash, static_cast<int64_t>(made.bytes.size())});
            // The third path lacks the "Assets/" that the bundle's own entry has. Together with
            // the _FBX path it gives two listed names that the step has to leave unregistered.
            groups.push_back({name,
                              {"Assets/Text/" + asset + ".txt", "Assets/Text/" + asset + "_FBX.txt",
                               "Text/" + asset + "_Loose.txt"}});
            if (s.builtIn.contains(name))
            {
                WriteFile(StreamingFolder() + "/" + file, made.bytes);
                shipped.push_back(served.back());
            }
            if (s.builtInStale.contains(name))
            {
                // The salt turns the body "tables" into "tablesold", so the shipped file gets a
                // hash that differs from the server's under the same name.
                const MadeBundle old = MakeBundle(asset, 0, "old");
                WriteFile(StreamingFolder() + "/" + file, old.bytes);
                shipped.push_back({name, old.hash, static_cast<int64_t>(old.bytes.size())});
            }
            // The cache keeps a bundle as a file named by its hash, inside a folder named after
            // the bundle file. Seeding that path directly makes the bundle look stored by an
            // earlier run.
            if (s.cached.contains(name))
                WriteFile(CacheRoot() + "/" + file + "/" + BundleHashToHex(made.hash), made.bytes);
        }
        WriteFile(Folder() + "/Android.txt", WriteBundleManifest(served));
        WriteFile(Folder() + "/BundleList.txt", WriteBundleList(groups));
        // When no bundle is built in, an empty manifest is still written, which keeps "nothing
        // shipped" apart from "no manifest".
        if (!s.noBuiltInManifest)
            WriteFile(StreamingFolder() + "/Android.txt", WriteBundleManifest(shipped));
        for (const nlohmann::json& fault : s.faults)
            (void)server().Control("POST", "cdn/script", fault);
        // The flag is captured by value because the source is still called after Prepare has
        // returned, when the scenario may be gone.
        InternetReachability::SetSource(
            [reachable = s.reachable]
            {
                return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                                 : NetworkReachability::NotReachable;
            });
        QePlayerInfo::Instance().IsHideContents = s.hideContents;
        QePlayerInfo::Instance().IsHideUnpack = s.hideUnpack;
    }

    // The start scene with the content server chosen as the version check would.
    void Start()
    {
        // Has to be read before the scene is entered, so that a quit during the first frames
        // already counts.
        quitBase = services.Shell().QuitCount();
        // The download queue (made by the fixture, kept across scene loads) in this version.
        QeDownloadManager::Instance()->SetCDNPath(server().baseUrl() + "/cdn");
        EnterStartScene();
    }

    // The named child and its label have to exist in the box; neither lookup is checked for null.
    static std::string BoxText(QeUIG_MessageBox* box, const char* name)
    {
        return box->Owner()->FindDescendant(name)->GetComponent<engine::ui::UILabel>()->Text();
    }
    // A frame runs after the click, so that Run's next wait starts from what the answer led to and
    // not from the box just answered.
    void Click(QeUIG_MessageBox* box, const char* button)
    {
        world.AdvanceClock(1.0);
        box->Owner()->FindDescendant(button)->GetComponent<QeUIButton>()->OnClick();
        Step();
    }

    // Runs the step to its end, answering its boxes; answers what the boxes were and how it ended.
    std::pair<std::vector<std::string>, std::string> Run(const Scenario& s)
    {
        // Collects the boxes as short strings that compare directly with Scenario::boxes. Of the
        // scenario only the answers are read, so a test may pass one that sets nothing but a
        // title.
        std::vector<std::string> boxes;
        size_t answered = 0;
        // The text in front of the size, including the opening colour tag. In a message holding
        // this text followed by "1.0 MB[-]", the cut at the closing tag leaves "1.0 MB". A message
        // without it is taken as a failure box.
        const std::string question =
            LocalizationDB::Dynamic(QeUIS_Step_ResourceDown::kTotalSizeKey) + ": [E82C0C]";
        auto* box = UI().p_messageBox<QeUIG_MessageBox>();
        // The cap keeps a step that goes on showing boxes from hanging the test; if it has neither
        // ended nor quit after ten of them, the outcome is "stuck".
        for (int round = 0; round < 10; ++round)
        {
            // The end and the quit are tested before the box is read, so a box still on screen at
            // that moment is not answered or recorded.
            const bool settled = PumpUntil([&] { return ended || box->IsShown() || Quit(); });
            if (!settled || ended || Quit())
                break;
            Step();
            const std::string message = BoxText(box, "Label_Message");
            const size_t at = message.find(question);
            if (at != std::string::npos)
            {
                // Both questions carry the same size line, so only the opening sentence tells them
                // apart.
                const bool download = message.starts_with(
                    LocalizationDB::Dynamic(QeUIS_Step_ResourceDown::kDownloadQuestionKey));
                std::string size = message.substr(at + question.size());
                size = size.substr(0, size.find("[-]"));
                // With the number of bundles fetched so far, which places the question in its phase.
                boxes.push_back(std::string(download ? "download " : "unpack ") + size + " @" +
                                std::to_string(FetchedBundles().size()));
                EXPECT_EQ(BoxText(box, "Label_TitleMessage"),
                          LocalizationDB::Dynamic(QeUIS_Step_ResourceDown::kTitleKey));
                // With answers {false}, the first question is declined and a second one would be
                // accepted.
                const bool yes = answered < s.answers.size() ? s.answers[answered] : true;
                ++answered;
                Click(box, yes ? "BTN_OK" : "BTN_Cancel");
                continue;
            }
            // The failure is identified by what is logged after OK is clicked, so older records
            // must go first. This also drops the load records, which is why the scenarios with a
            // failure box leave loads empty.
            logs->Clear();
            Click(box, "BTN_OK");
            // Stays "?" when no known message is logged, and "failure ?" then matches no expected
            // box.
            std::string name = "?";
            for (const char* failure : {"Streaming Manifest", "Down Manifest", "Down BundleList",
                                        "Down Bundle Error 01", "Down Bundle Error 02"})
            {
                if (logs->Contains(std::string("Error!!!! BundleList download failded.   : ") + failure))
                    name = failure;
            }
            boxes.push_back("failure " + name);
        }
        // A step that stays on a bundle keeps loading nothing for a while.
        RunFrames(20, 0.0);
        const std::string outcome = ended ? "ended" : Quit() ? "quit" : "stuck";
        return {boxes, outcome};
    }

    // The bundles the step started to load, in order, from its log.
    std::vector<std::string> Loads() const
    {
        // Turns "Bundle download start !!!! - " plus a path ending in /tables.bundle into
        // "download tables.bundle". Only the start lines match, so a load that fails later is
        // still listed, and a success line does not add a second entry.
        std::vector<std::string> loads;
        for (const engine::LogRecord& record : logs->Records())
        {
            for (const char* word : {"download", "caching load"})
            {
                const std::string head = std::string("Bundle ") + word + " start !!!! - ";
                if (record.text.starts_with(head))
                    loads.push_back(std::string(word) + " " +
                                    fs::path(record.text.substr(head.size())).filename().string());
            }
        }
        return loads;
    }

    std::vector<std::string> FetchedBundles() const
    {
        // Counts requests, not successes: a bundle cut twice and then delivered appears three
        // times. The manifest and the bundle list live under the same prefix but end in .txt, so
        // they are left out.
        std::vector<std::string> fetched;
        const std::string prefix = "/cdn/" + std::string(kVersion) + "/Android/";
        for (const vhtest::ReceivedRequest& request : server().Requests())
        {
            if (request.url.starts_with(prefix) && request.url.ends_with(".bundle"))
                fetched.push_back(request.url.substr(prefix.size()));
        }
        return fetched;
    }

    // Null when the scene has no such object, or when the object does not carry the shipped
    // component.
    QeUIS_Step_ResourceDown* TheStep() const
    {
        engine::SceneObject* object = Screen()->Owner()->FindDescendant("Step_ResourceDown");
        return object != nullptr ? object->GetComponent<QeUIS_Step_ResourceDown>() : nullptr;
    }

    vh_test::TempFolder content;
    vh_test::TempFolder cacheFolder;
    std::map<std::string, MadeBundle> bundles;
    bool ended = false;
    int quitBase = 0;
    engine::Subscription watch;
};

// The server matches files relative to its cdn folder, so the version and platform folders are put
// in front: "tables.bundle" becomes "1.0.0/Android/tables.bundle".
const nlohmann::json Fault(const std::string& file, const char* fault, int times = 1)
{
    return {{"file", std::string(kVersion) + "/Android/" + file}, {"fault", fault}, {"times", times}};
}

TEST_F(ResourceDownStepTest, TheStepsRoadsAsOneTable)
{
    // Leaving out boxes or fetched means that none are expected, while leaving out loads means
    // they are not checked. Each question sums only the bundles of its own phase. In the third
    // scenario tables.bundle (1048576 bytes) gives "download 1.0 MB @0". Once it is fetched,
    // common.bundle (1024 bytes) gives "unpack 1024 Bytes @1", and the cached sound.bundle appears
    // in neither.
    const Scenario scenarios[] = {
        {.title = "every bundle cached: no question, one phase",
         .server = {{"common.bundle", 0}, {"tables.bundle", 0}},
         .builtIn = {"common.bundle"},
         .cached = {"common.bundle", "tables.bundle"},
         .loads = {"caching load common.bundle", "caching load tables.bundle"}},
        {.title = "only built-in bundles missing: the unpack question, unpack, then the cached phase",
         .server = {{"common.bundle", 1025}, {"tables.bundle", 0}},
         .builtIn = {"common.bundle"},
         .cached = {"tables.bundle"},
         .boxes = {"unpack 1.0 KB @0"},
         .loads = {"caching load common.bundle", "caching load tables.bundle"}},
        {.title = "content-server and built-in bundles missing: download, unpack, cached",
         .server = {{"common.bundle", 1024}, {"tables.bundle", 1048576}, {"sound.bundle", 0}},
         .builtIn = {"common.bundle"},
         .cached = {"sound.bundle"},
         .boxes = {"download 1.0 MB @0", "unpack 1024 Bytes @1"},
         .fetched = {"tables.bundle"},
         .loads = {"download tables.bundle", "caching load common.bundle", "caching load sound.bundle"}},
        {.title = "hideUnpack skips the unpack question after the downloads",
         .server = {{"common.bundle", 0}, {"tables.bundle", 1024}},
         .builtIn = {"common.bundle"},
         .hideUnpack = true,
         .boxes = {"download 1024 Bytes @0"},
         .fetched = {"tables.bundle"}},
        {.title = "hideContents skips the download question, not the unpack question after it",
         .server = {{"common.bundle", 1025}, {"tables.bundle", 0}},
         .builtIn = {"common.bundle"},
         .hideContents = true,
         .boxes = {"unpack 1.0 KB @1"},
         .fetched = {"tables.bundle"}},
        {.title = "hideContents and hideUnpack: no question at all",
         .server = {{"common.bundle", 0}, {"tables.bundle", 0}},
         .builtIn = {"common.bundle"},
         .hideContents = true,
         .hideUnpack = true,
         .fetched = {"tables.bundle"}},
        {.title = "hideContents alone skips the unpack question before built-in bundles only",
         .server = {{"common.bundle", 0}},
         .builtIn = {"common.bundle"},
         .hideContents = true},
        {.title = "a built-in bundle of another version is downloaded",
         .server = {{"common.bundle", 0}, {"tables.bundle", 1100}},
         .builtInStale = {"tables.bundle"},
         .cached = {"common.bundle"},
         .boxes = {"download 1.1 KB @0"},
         .fetched = {"tables.bundle"},
         .loads = {"download tables.bundle", "caching load common.bundle"}},
        {.title = "names without the bundle extension",
         .server = {{"common", 0}, {"tables", 0}},
         .builtIn = {"common"},
         .hideContents = true,
         .hideUnpack = true,
         .fetched = {"tables.bundle"},
         .loads = {"download tables.bundle", "caching load common.bundle"}},
        {.title = "no built-in manifest: everything from the content server",
         .server = {{"common.bundle", 0}, {"tables.bundle", 0}},
         .builtIn = {"common.bundle"},
         .noBuiltInManifest = true,
         .hideContents = true,
         .fetched = {"common.bundle", "tables.bundle"},
         .loads = {"download common.bundle", "download tables.bundle"}},
        {.title = "a manifest without bundles ends the step", .server = {}},
        {.title = "a dropped download is sent again at once",
         .server = {{"tables.bundle", 200000}},
         .hideContents = true,
         .faults = {Fault("tables.bundle", "cut", 2)},
         .fetched = {"tables.bundle", "tables.bundle", "tables.bundle"}},
        {.title = "no network while a bundle loads: the box, then quit, and nothing else loads",
         .server = {{"tables.bundle", 200000}, {"sound.bundle", 0}},
         .hideContents = true,
         .faults = {Fault("tables.bundle", "cut")},
         .reachable = false,
         .boxes = {"failure Down Bundle Error 01"},
         .fetched = {"tables.bundle"},
         .outcome = "quit"},
        {.title = "a corrupted bundle: the box, then quit, and nothing else loads",
         .server = {{"tables.bundle", 0}, {"sound.bundle", 0}},
         .hideContents = true,
         .faults = {Fault("tables.bundle", "corrupt")},
         .boxes = {"failure Down Bundle Error 02"},
         .fetched = {"tables.bundle"},
         .outcome = "quit"},
        {.title = "a bundle missing on the server cannot loop",
         .server = {{"tables.bundle", 0}},
         .hideContents = true,
         .faults = {Fault("tables.bundle", "missing", 0)},
         .boxes = {"failure Down Bundle Error 02"},
         .fetched = {"tables.bundle"},
         .outcome = "quit"},
        {.title = "declining the download question quits",
         .server = {{"tables.bundle", 1025}},
         .answers = {false},
         .boxes = {"download 1.0 KB @0"},
         .outcome = "quit"},
        {.title = "the content server's manifest missing",
         .server = {{"tables.bundle", 0}},
         .faults = {Fault("Android.txt", "missing")},
         .boxes = {"failure Streaming Manifest"},
         .outcome = "quit"},
        {.title = "the bundle list missing",
         .server = {{"tables.bundle", 0}},
         .faults = {Fault("BundleList.txt", "missing")},
         .boxes = {"failure Down BundleList"},
         .outcome = "quit"},
    };
    for (const Scenario& s : scenarios)
    {
        SCOPED_TRACE(s.title);
        // Each scenario is a fresh device: a fresh world, folders, cache and content.
        TearDown();
        // Pairs with the TearDown before it: the framework has already run SetUp once and will run
        // TearDown once more after the last scenario. The folders are emptied only now because the
        // streaming folder is asked from the services.
        SetUp();
        FreshFolders();
        logs->Clear();
        Prepare(s);
        Start();
        const auto [boxes, outcome] = Run(s);
        EXPECT_EQ(boxes, s.boxes);
        EXPECT_EQ(outcome, s.outcome);
        EXPECT_EQ(FetchedBundles(), s.fetched);
        if (!s.loads.empty())
        {
            EXPECT_EQ(Loads(), s.loads);
        }
        // A run that quit has not loaded the whole manifest, so the checks on loaded bundles below
        // do not apply to it.
        if (s.outcome != "ended")
            continue;

        // Every bundle is open, stored under its file name, and its listed assets are found by
        // upper-cased file name; the "FBX" file and the path without "Assets/" are not registered.
        QeUIS_Step_ResourceDown* step = TheStep();
        // A fatal assertion here ends the whole table, not just this scenario.
        ASSERT_NE(step, nullptr);
        // Together with the lookup of each name below, the equal count rules out extra bundles.
        // The manifest without bundles has to give 0.
        EXPECT_EQ(step->LoadedBundles().size(), s.server.size());
        for (const auto& [name, size] : s.server)
        {
            const std::string file = BundleFileName(name);
            const std::string asset = fs::path(file).stem().string();
            EXPECT_TRUE(step->LoadedBundles().contains(file)) << file;
            EXPECT_TRUE(QeResourceManager::Instance().IsExistResource(asset + ".txt")) << asset;
            EXPECT_FALSE(QeResourceManager::Instance().IsExistResource(asset + "_FBX.txt")) << asset;
            EXPECT_FALSE(QeResourceManager::Instance().IsExistResource(asset + "_Loose.txt")) << asset;
            // The cache has to go by the last part of the path: Prepare seeds it under the bare
            // file name, and the folder "x/" put in front must make no difference.
            EXPECT_TRUE(BundleCaches::Get()->IsVersionCached("x/" + file, bundles[name].hash))
                << file << " is cached for the next run";
        }
        EXPECT_FALSE(logs->Contains(engine::LogLevel::Error, "Not found bundle - "));
    }
}

// FreshFolders is not called between the runs, so what the first run stored is what the second one
// finds, for the downloaded bundle and the unpacked one alike.
TEST_F(ResourceDownStepTest, ASecondRunLoadsEveryBundleFromTheCacheWithoutAQuestion)
{
    const Scenario first{.title = "first",
                         .server = {{"common.bundle", 1025}, {"tables.bundle", 1025}},
                         .builtIn = {"common.bundle"},
                         .boxes = {"download 1.0 KB @0", "unpack 1.0 KB @1"},
                         .fetched = {"tables.bundle"}};
    Prepare(first);
    Start();
    auto [boxes, outcome] = Run(first);
    EXPECT_EQ(boxes, first.boxes);
    // The download phase comes before the built-in one, so tables.bundle loads first although
    // common.bundle stands first in the manifest.
    EXPECT_EQ(Loads(), (std::vector<std::string>{"download tables.bundle", "caching load common.bundle"}));
    EXPECT_EQ(outcome, "ended");
    EXPECT_EQ(FetchedBundles(), first.fetched);

    // The next run on the same data folder: new managers, a new world and a new cache object over
    // the same folders.
    TearDown();
    SetUp();
    // Only the second run's load lines may remain, since Loads reads the whole log.
    logs->Clear();
    Start();
    // Prepare is left out on purpose of the check: it would write the files again. Run needs no
    // more than the empty answers.
    const Scenario second{.title = "second"};
    std::tie(boxes, outcome) = Run(second);
    EXPECT_EQ(boxes, std::vector<std::string>{});
    EXPECT_EQ(outcome, "ended");
    EXPECT_EQ(FetchedBundles(), std::vector<std::string>{}) << "no bundle fetched";
    // With both bundles cached there is a single phase, so the order is now that of the manifest.
    EXPECT_EQ(Loads(),
              (std::vector<std::string>{"caching load common.bundle", "caching load tables.bundle"}));
}

TEST_F(ResourceDownStepTest, TheProgressShowsSizesShareAndCountsOfADownload)
{
    // One bundle of 2048 bytes reads as 2.0 KB on both sides of the slash and as 1/1 in the count.
    // hideContents keeps the download question from interrupting the run.
    const Scenario s{.title = "progress", .server = {{"tables.bundle", 2048}}, .hideContents = true};
    Prepare(s);
    Start();
    const auto [boxes, outcome] = Run(s);
    ASSERT_EQ(outcome, "ended");
    // Read after the step has ended, so this is the last text it wrote: size loaded, total size,
    // share, then bundles loaded out of all.
    EXPECT_EQ(Screen()->p_lblProgess()->Text(), "2.0 KB/2.0 KB (100.00%)(1/1)");
    EXPECT_EQ(Screen()->p_lblDownMessage()->Text(), LocalizationDB::Dynamic(QeUIS_Step_ResourceDown::kMsgDownKey));
    EXPECT_FLOAT_EQ(Screen()->p_pro()->Value(), 1.0f);
    EXPECT_TRUE(logs->Contains("Bundle Download Path : " + server().baseUrl() + "/cdn/1.0.0/Android/"));
    EXPECT_TRUE(logs->Contains("Bundle download start !!!! - " + server().baseUrl() +
                               "/cdn/1.0.0/Android/tables.bundle"));
    EXPECT_TRUE(logs->Contains("Bundle download success !!!! - tables.bundle"));
}

// Each of the names holds a slash or a backslash, so it is a path and not a plain file name. The
// step has to refuse it in either text file before it requests a bundle.
TEST_F(ResourceDownStepTest, AnUnsafeBundleNameFailsTheManifestOrTheBundleList)
{
    for (const char* name : {"../evil.bundle", "/abs.bundle", "a\\b.bundle", "sub/dir.bundle"})
    {
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        FreshFolders();
        Prepare(Scenario{.title = "safe", .server = {{"tables.bundle", 0}}});
        // The hash and size of a real bundle are reused, so that the name is the only thing wrong
        // with the entry.
        const MadeBundle made = bundles["tables.bundle"];
        // The manifest is written by hand as lines: the number of bundles, then name, hash in hex
        // and size for each.
        WriteFile(Folder() + "/Android.txt", "1\n" + std::string(name) + "\n" + BundleHashToHex(made.hash) +
                                                 "\n" + std::to_string(made.bytes.size()) + "\n");
        Start();
        const auto [boxes, outcome] = Run(Scenario{.title = name});
        // The same failure as for a manifest missing on the content server: an entry with a bad
        // name costs the whole manifest, not just that bundle.
        EXPECT_EQ(boxes, std::vector<std::string>{"failure Streaming Manifest"});
        EXPECT_EQ(outcome, "quit");
        EXPECT_EQ(FetchedBundles(), std::vector<std::string>{});

        // The same name in the bundle list fails the list.
        TearDown();
        SetUp();
        FreshFolders();
        Prepare(Scenario{.title = "safe", .server = {{"tables.bundle", 0}}});
        // A group in the list is the bundle name, the number of assets and then their paths. The
        // manifest stays as Prepare wrote it, so the failure can come only from the list.
        WriteFile(Folder() + "/BundleList.txt", std::string(name) + "\n1\nAssets/Text/tables.txt\n");
        Start();
        const auto [listBoxes, listOutcome] = Run(Scenario{.title = name});
        // No download question comes before the failure, so the list is read before the user is
        // asked anything.
        EXPECT_EQ(listBoxes, std::vector<std::string>{"failure Down BundleList"});
        EXPECT_EQ(listOutcome, "quit");
        EXPECT_EQ(FetchedBundles(), std::vector<std::string>{});
    }
}

// The limits differ: 1024 is still shown in bytes and 1025 is the first size in KB, while 1048576
// itself is already in MB. One decimal is rounded, so 1048575 / 1024 = 1023.999 reads "1024.0 KB",
// and 5767168 / 1048576 gives "5.5 MB".
TEST(ResourceDownSizeText, BytesKilobytesAndMegabytes)
{
    const struct
    {
        int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 Bytes"},
        {1024, "1024 Bytes"},
        {1025, "1.0 KB"},
        {1536, "1.5 KB"},
        {1048575, "1024.0 KB"},
        {1048576, "1.0 MB"},
        {5 * 1048576 + 524288, "5.5 MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QeUIS_Step_ResourceDown::GetTransFileSize(c.bytes), c.text) << c.bytes;
}

} // namespace
