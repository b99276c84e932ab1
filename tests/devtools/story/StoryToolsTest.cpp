// The story-script tools on their shipped layouts over folders of the test's own: the browser
// quits once made, lists the types' folders and scripts with reused entries, the file collection
// registers by its markers, and the episode tool reads a story's numbers from its name, refuses a
// name without them, and merges a single downloaded text table before the script plays.
#include "../../ui/kit/KitListFixture.h"
#include "data/text/LocalizationDB.h"
#include "devtools/DevtoolsComponents.h"
#include "devtools/story/IlvenneStoryPlayer.h"
#include "devtools/story/IlvenneStoryTool.h"
#include "devtools/story/QeFilePath.h"
#include "devtools/story/QeStoryScriptUIManager.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Files.h"
#include "engine/platform/Services.h"
#include "engine/platform/Shell.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/canvas/Text.h"
#include "engine/vn/Engine.h"
#include "story/ui/QuilCustomUIButton.h"
#include "ui/kit/KitComponents.h"
#include "ui/kit/TessComboBox.h"
#include "ui/widgets/WidgetComponents.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

// Tests of the browser and the episode tool instantiate a layout through Make, drive the script on
// it by its methods or by pressing its buttons, and read the outcome from the shown entries, the
// log and the static services. The file collection and the reform of a localised script are called
// directly, without a scene. Write lays out files below the data folders, and what is to be listed
// has to be there before the call that lists it. The script engine and the text tables are reached
// statically and would outlive a test, so TearDown clears them before the base fixture goes.
class StoryToolsTest : public KitListFixture
{
protected:
    void SetUp() override
    {
        KitListFixture::SetUp();
        UseShippedTemplates();
        RegisterKitComponents();
        RegisterWidgetComponents();
        RegisterDevtoolsComponents();
        // These two layouts are added as templates under their prefab names, not instantiated
        // here, and they have to be in place before Register runs.
        for (const char* name : {"StoryScriptTypeButton", "StoryScriptListEntry"})
            AddTemplate(std::string(name) + ".prefab", Layout(name));
        Register();
    }
    void TearDown() override
    {
        // The script engine goes first, and one more frame runs while the fixture's root and
        // services still stand; after the base TearDown there would be nothing left to step.
        engine::vn::Engine::Destroy();
        Step();
        // The tables are static: without the reset, the DEVTOOLS_MERGED row that one test merges
        // would still answer in a later test of the same process.
        LocalizationDB::ResetForTests();
        KitListFixture::TearDown();
    }

    // The layout is read from the source tree on each call. A missing or malformed file makes the
    // JSON parser throw, which fails the test at once rather than leaving an empty scene.
    static nlohmann::json Layout(const std::string& name)
    {
        std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/lobby/DevTools/" + name + ".prefab");
        return nlohmann::json::parse(in);
    }
    template <class T> T& Make(const std::string& name)
    {
        auto layout = engine::ObjectTemplateFromJson(name + ".prefab", Layout(name));
        engine::SceneObject* scene = layout->Instantiate(root->Root());
        // The frame has to run before the caller gets the script: the first test expects the quit
        // request to be there as soon as Make returns.
        Step();
        T* script = scene->GetComponent<T>();
        EXPECT_NE(script, nullptr) << name;
        return *script;
    }
    static std::string Data() { return engine::Services::Folders()->DataPath(); }
    // Parent folders are created first, so a path may name folders that do not exist yet. A failed
    // ASSERT leaves only this helper and marks the test as failed; the test body itself goes on.
    static void Write(const std::string& path, const std::string& text = "x")
    {
        ASSERT_TRUE(engine::Files::CreateDirectories(std::filesystem::path(path).parent_path()).HasValue());
        ASSERT_TRUE(engine::Files::Write(path, text).HasValue());
    }
    // The shown entries' texts under a list's content.
    static std::vector<std::string> Shown(engine::SceneObject* list)
    {
        std::vector<std::string> texts;
        engine::SceneObject* content = list->FindDescendant("Content");
        // A reused list keeps its surplus entries as inactive children, so those are passed over.
        // After five names and then three, Content still has five children, but only three texts
        // are returned.
        for (size_t i = 0; i < content->ChildCount(); ++i)
            if (content->Child(i)->ActiveSelf())
                if (auto* text =
                        content->Child(i)->FindDescendant("Text")->GetComponent<engine::ui::canvas::Text>())
                    texts.push_back(text->GetText());
        return texts;
    }
};

TEST_F(StoryToolsTest, TheBrowserQuitsOnceMadeWithItsScriptRootSet)
{
    // Checked before the browser exists, so the request seen afterwards can only come from making
    // it.
    ASSERT_FALSE(services.Shell().IsQuitRequested());
    QeStoryScriptUIManager& browser = Make<QeStoryScriptUIManager>("Scene_StoryScriptBrowser");
    EXPECT_TRUE(services.Shell().IsQuitRequested());
    EXPECT_EQ(browser.p_fullPath(), Data() + "/ResData/StoryScript");
}

TEST_F(StoryToolsTest, TheStoryTypesAreTestedInOrderAndCaseSensitively)
{
    // Names with two markers fix the order of the tests: "IlvenneTutorial" gives 1 and not 2, and
    // "TutorialCollection" gives 2 and not 3. Lower-case "ilvenne" matches nothing and gives 0, as
    // does the empty name.
    const std::pair<const char*, int> cases[] = {
        {"IlvenneStory", 1},       {"IlvenneTutorial", 1}, {"TutorialStory", 2}, {"CollectionStory", 3},
        {"TutorialCollection", 2}, {"ilvenne", 0},         {"Other", 0},         {"", 0}};
    for (const auto& [name, type] : cases)
        EXPECT_EQ(QeStoryScriptUIManager::CheckStoryType(name), type) << name;

    // On the browser: only an Ilvenne type opens its folders; its folder's scripts leave out ".meta".
    const std::string root = Data() + "/ResData/StoryScript";
    Write(root + "/IlvenneStory/Episode01/E01S01.quil");
    Write(root + "/IlvenneStory/Episode01/E01S01.quil.meta");
    Write(root + "/IlvenneStory/Episode02/E02S01.quil");
    Write(root + "/TutorialStory/Tutorial_1/T1.quil");
    QeStoryScriptUIManager& browser = Make<QeStoryScriptUIManager>("Scene_StoryScriptBrowser");
    browser.CreateStoryTypeSelectButtons();
    // Two type folders were written, so two buttons are expected; the episode folders below them
    // add none.
    EXPECT_EQ(browser.p_storyTypeSelectObject()->ChildCount(), 2u);
    // TutorialStory is type 2 and does have a sub-folder, Tutorial_1, yet the directory list stays
    // empty.
    browser.OnClickStoryTypeSelectButton("TutorialStory");
    EXPECT_TRUE(Shown(browser.p_directoryScrollView()).empty());
    // Pressed through the button itself rather than by calling the handler, which also proves that
    // the button hands on its own folder's name.
    browser.p_storyTypeSelectObject()
        ->FindDescendant("IlvenneStory")
        ->GetComponent<QuilCustomUIButton>()
        ->Press();
    EXPECT_EQ(Shown(browser.p_directoryScrollView()), (std::vector<std::string>{"Episode01", "Episode02"}));
    EXPECT_EQ(browser.p_currentDirectory(), "IlvenneStory");
    browser.OnClickDirectoryItem("Episode01");
    EXPECT_EQ(Shown(browser.p_scriptScrollView()), std::vector<std::string>{"E01S01.quil"});
    // "Other" is of type 0. It and the empty directory below are answered with a log message, not
    // with a failure the caller could see.
    browser.OnClickStoryTypeSelectButton("Other");
    EXPECT_TRUE(logs->Contains("name is Not StoryType"));
    browser.SetDirectoryItem("");
    EXPECT_TRUE(logs->Contains("directory is Null or Empty"));
}

TEST_F(StoryToolsTest, AListOfThreeAfterFiveReusesItsEntriesAndEachClickNamesItsEntry)
{
    QeStoryScriptUIManager& browser = Make<QeStoryScriptUIManager>("Scene_StoryScriptBrowser");
    engine::SceneObject* list = browser.p_scriptScrollView();
    std::vector<std::string> clicked;
    // The click handler is called long after fill has returned. It refers to the test's own
    // clicked list, which lives until the test ends.
    auto fill = [&](std::vector<std::string> names)
    {
        browser.CreateScrollViewItemObject(names, list,
                                           [&](const std::string& name) { clicked.push_back(name); });
    };
    fill({"a", "b", "c", "d", "e"});
    fill({"x", "y", "z"});
    engine::SceneObject* content = list->FindDescendant("Content");
    // The two entries left over from the first fill stay as inactive children, ready for a longer
    // list.
    EXPECT_EQ(content->ChildCount(), 5u);
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"x", "y", "z"}));
    for (size_t i = 0; i < content->ChildCount(); ++i)
        if (content->Child(i)->ActiveSelf())
            content->Child(i)->GetComponent<QuilCustomUIButton>()->Press();
    // Each reused entry has to drop its earlier handler: one kept from the first fill would add
    // "a", "b" or "c" here, or record a press twice.
    EXPECT_EQ(clicked, (std::vector<std::string>{"x", "y", "z"}));
    // Cleared so that a creation message from the first fill cannot be mistaken for one from the
    // refill. Going from three names back to five must only wake the two inactive entries.
    logs->Clear();
    fill({"1", "2", "3", "4", "5"});
    EXPECT_EQ(content->ChildCount(), 5u) << "no entry is made again";
    EXPECT_FALSE(logs->Contains("Create || "));
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST_F(StoryToolsTest, TheFileCollectionTakesNamesByTheirMarkersAndSkipsHiddenFolders)
{
    const std::string folder = Data() + "/ResData";
    Write(folder + "/ICON.PNG");
    Write(folder + "/ICON.PNG.META");
    Write(folder + "/FOLDER.META");
    Write(folder + "/ANIM.ASSETS");
    Write(folder + "/readme.md");
    Write(folder + "/Sub/icon.png");
    Write(folder + "/Sub/Deeper/Story.quil");
    Write(folder + "/.hidden/Secret.png");
    QeFilePath files;
    files.CollectFilePath(folder);
    std::vector<std::string> names;
    for (const auto& [name, info] : files.p_dicFileContains())
        names.push_back(name);
    // Keys are upper-cased, so Story.quil is found as STORY.QUIL, and they are expected in
    // ascending order. A ".META" ending is not enough by itself: ICON.PNG.META is taken because a
    // known type stands before it, while FOLDER.META is not. The sub-folders are searched at any
    // depth written here, but .hidden is left out whole.
    EXPECT_EQ(names, (std::vector<std::string>{"ANIM.ASSETS", "ICON.PNG", "ICON.PNG.META", "STORY.QUIL"}));
    // The folder's own ICON.PNG keeps the name; the later one of the sub-folder is dropped.
    ASSERT_NE(files.GetFileInfo("icon.png"), nullptr);
    EXPECT_EQ(files.GetFileInfo("icon.png")->strFilePath.find("/SUB/"), std::string::npos);
    EXPECT_TRUE(logs->Contains("Overlap file"));
    EXPECT_EQ(files.GetFileInfo("FOLDER.META"), nullptr);
    EXPECT_TRUE(QeFilePath::TypeCheck("x.prefab"));
    EXPECT_FALSE(QeFilePath::TypeCheck("x.md"));
    // A second collection starts from an empty map.
    files.CollectFilePath(folder + "/Sub/Deeper");
    // Only Story.quil lies in that folder. Entries kept from the first collection would make the
    // count larger.
    EXPECT_EQ(files.p_dicFileContains().size(), 1u);
}

TEST_F(StoryToolsTest, AStoryNameUnderLocalisationCarriesItsEpisodeAndStageOrPlaysNothing)
{
    IlvenneStoryTool& tool = Make<IlvenneStoryTool>("Scene_IlvenneStoryTool");
    // The numbers are checked for this pair of settings, localisation on and the Story type; the
    // sample button further down replaces both.
    tool.useLocalization = true;
    tool.viewScriptType = IlvenneStoryTool::ScriptType::Story;
    struct Case
    {
        const char* name;
        bool plays;
        int episode, stage;
    };
    // The order matters: E12S3 follows E03S01, so its expected 0 and 0 show that a refused name
    // clears the 3 and 1 read before it. Letters in place of either number are refused too. The
    // empty name is the exception, as it plays but carries no numbers.
    const Case cases[] = {{"E12S03.quil", true, 12, 3}, {"E03S01.quil", true, 3, 1},  {"E12S3", false, 0, 0},
                          {"E1xS03.quil", false, 0, 0}, {"E12Sab.quil", false, 0, 0}, {"", true, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tool.PlayScript(c.name), c.plays);
        EXPECT_EQ(tool.EpisodeNumber, c.episode);
        EXPECT_EQ(tool.StageNumber, c.stage);
    }
    // E03S01 was the last name with numbers, so the refused names and the empty one after it left
    // the player's path alone. Episode 3 is written with two digits in the folder name.
    EXPECT_EQ(IlvenneStoryPlayer::inst()->scriptFilePath,
              "Assets/AssetBundles/IlvenneStory/IlvenneStoryScript/Episode03/");

    // The sample button plays without localisation, whatever the name.
    Write(Data() + tool.SamplePath + "/Sample.quil", "Hello.\n");
    // The sample is on disk before the folder is searched, and the search comes before the button.
    tool.SearchFolder();
    tool.OnBtnLoadSample();
    EXPECT_FALSE(tool.useLocalization);
    EXPECT_EQ(tool.viewScriptType, IlvenneStoryTool::ScriptType::Sample);
    EXPECT_EQ(IlvenneStoryPlayer::inst()->scriptFileName, "Sample.quil");
    // For a sample the path ends in the file name, whereas the episode path above stops at its
    // folder.
    EXPECT_EQ(IlvenneStoryPlayer::inst()->scriptFilePath,
              "Assets/AssetBundles/IlvenneStory/IlvenneStoryScript/Sample/Sample.quil");
}

TEST_F(StoryToolsTest, OnlyASingleDownloadedTextTableIsMergedBeforeTheScriptPlays)
{
    std::ifstream boot(std::string(VH_SOURCE_DIR) + "/assets/Text/StartGameText.txt", std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration. Binary mode keeps the table's bytes unchanged by any newline conversion.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(boot)),
                                     std::istreambuf_iterator<char>());
    LocalizationDB::StartTextLoad(std::make_shared<engine::TextAsset>("StartGameText.txt", bytes));
    // Builds one table line: the key, then fifteen columns, each led by the three UTF-8 bytes of
    // the separator U+2503. All columns hold the same text, so the expected value does not depend
    // on which language's column is read.
    auto row = [](const std::string& text)
    {
        std::string line = "DEVTOOLS_MERGED";
        for (int column = 0; column < 15; ++column)
            line += "\xE2\x94\x83" + text;
        return line + "\n";
    };
    const std::string folder = engine::Services::Folders()->PersistentDataPath() + "/assetbundles";
    IlvenneStoryTool& tool = Make<IlvenneStoryTool>("Scene_IlvenneStoryTool");
    tool.useLocalization = true;
    tool.viewScriptType = IlvenneStoryTool::ScriptType::Story;

    // Two tables: neither is merged.
    Write(folder + "/L10n_a.txt", row("first"));
    // The two tables give the same key different texts, so a merge of either one would show in the
    // checks below.
    Write(folder + "/L10n_b.txt", row("second"));
    ASSERT_TRUE(tool.PlayScript("E03S01.quil"));
    RunFrames(3);
    EXPECT_NE(LocalizationDB::Dynamic("DEVTOOLS_MERGED"), "first");
    EXPECT_NE(LocalizationDB::Dynamic("DEVTOOLS_MERGED"), "second");
    // The script engine still starts: having more than one table skips the merge, not the script.
    EXPECT_TRUE(logs->Contains("QuilScript Engine Init : ScriptPlayer"));

    // One: merged in the tool's language.
    ASSERT_TRUE(engine::Files::Delete(folder + "/L10n_b.txt").HasValue());
    // The script and L10n_a.txt are the same as before; only the number of tables has changed, so
    // that alone decides whether "first" arrives.
    ASSERT_TRUE(tool.PlayScript("E03S01.quil"));
    RunFrames(3);
    EXPECT_EQ(LocalizationDB::Dynamic("DEVTOOLS_MERGED"), "first");
}

TEST_F(StoryToolsTest, TheLocalisedFormKeepsItsCommandLinesAndTakesTheOriginsText)
{
    // Lines starting with "@" or ";" are copied and use up no text. "Eins" replaces "Line one" and
    // "Zwei" replaces "Line two"; "Line three" finds no text left and is dropped, so the result
    // ends with the newline after "Zwei".
    const std::string form = "@back Room\n; a note\nLine one\n@wait 1\nLine two\nLine three";
    const std::optional<std::string> merged =
        IlvenneStoryPlayer::ReformScriptLocalization("Eins\nZwei", form);
    // Has to stop the test on failure, since the next line dereferences the optional.
    ASSERT_TRUE(merged.has_value());
    EXPECT_EQ(*merged, "@back Room\n; a note\nEins\n@wait 1\nZwei\n");
}

} // namespace
