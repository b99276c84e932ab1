/*
 * Browses story scripts in three levels: story types, the directories of a type and the scripts of
 * a directory. A click on one level lists the matching folder and fills the next list, with the
 * path growing from the root folder built in Awake and the directory remembered from the type
 * click. Both scroll lists go through one filling method that reuses its entry buttons. Separate
 * methods register the asset files with the resource manager and prepare languages and sound.
 */
#include "devtools/story/QeStoryScriptUIManager.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "devtools/story/QeFilePath.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Files.h"
#include "engine/platform/Services.h"
#include "engine/platform/Shell.h"
#include "engine/runtime/SceneObject.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeSoundManager.h"
#include "story/ui/QuilCustomUIButton.h"
#include "ui/screens/QeUIManager.h"

namespace
{

// A folder that cannot be listed gives an empty list, so callers cannot tell it from an empty
// folder.
std::vector<std::string> Listed(const std::string& folder, engine::FileEntryKind kind)
{
    engine::FileListOptions options;
    options.kind = kind;
    engine::Result<std::vector<std::string>> names = engine::Files::List(folder, "*", options);
    if (!names.HasValue())
        return {};
    return std::move(names.Value());
}

void Register(QeFilePath& files, const std::string& folder)
{
    // Each collection clears the collector first, so only this folder's files are registered
    // below, even when the same collector is passed in again.
    files.CollectFilePath(folder);
    QeResourceManager& resources = QeResourceManager::Instance();
    for (const auto& [name, info] : files.p_dicFileContains())
        resources.AddResource(name, info);
}

} // namespace

// The tests are case-sensitive and the first match wins: "IlvenneTutorial" gives 1, not 2, and a
// name with none of the words gives 0.
int QeStoryScriptUIManager::CheckStoryType(const std::string& name)
{
    if (name.find("Ilvenne") != std::string::npos)
        return 1;
    if (name.find("Tutorial") != std::string::npos)
        return 2;
    if (name.find("Collection") != std::string::npos)
        return 3;
    return 0;
}

void QeStoryScriptUIManager::Awake()
{
    engine::SceneObject* root = Owner();
    // The look-ups go by object name. A scroll view that is not found is reported later, when its
    // list is to be filled.
    _storyTypeSelectObject = root->FindDescendant("StoryTypeSelect");
    _directoryScrollView = root->FindDescendant("DirectoryScrollView");
    _scriptScrollView = root->FindDescendant("ScriptScrollView");
    _fullPath = engine::Services::Folders()->DataPath() + "/" + ASSET_BUNDLES_FODLER_PATH + "/" +
                STORY_SCRIPT_FOLDER_PATH;
    // The browser is a tool of its own: made in a run, it ends the run at once.
    engine::Services::Shell()->Quit();
}

void QeStoryScriptUIManager::CreateStoryTypeSelectButtons()
{
    QeLogger::Log("Create Story Script Type Select Toggle");
    QeLogger::Log(_fullPath);
    // Relies on the path from Awake; if the folder does not exist, no buttons are made.
    if (!engine::Files::IsDirectory(_fullPath))
        return;
    for (const std::string& name : Listed(_fullPath, engine::FileEntryKind::Directories))
    {
        if (name.empty())
            continue;
        QuilCustomUIButton* button = QeUIManager::Instance().CreateUI<QuilCustomUIButton>(
            _storyTypeSelectObject.Get(), TYPE_BUTTON_ITEM);
        // A button that could not be made is left out and the remaining types still get theirs.
        if (button == nullptr)
            continue;
        button->Owner()->SetName(name);
        const engine::Ref<QeStoryScriptUIManager> self(this);
        // The listener keeps its own copy of the name, since the loop's reference ends with the
        // loop, and checks the browser again at each click.
        button->SetText(name).AddClickListener(
            [self, name]
            {
                if (QeStoryScriptUIManager* browser = self.Get())
                    browser->OnClickStoryTypeSelectButton(name);
            });
    }
}

void QeStoryScriptUIManager::OnClickStoryTypeSelectButton(const std::string& name)
{
    QeLogger::Log("OnClick || " + name);
    // Only type 1 opens a directory list. Types 2 and 3 are recognised but do nothing, and
    // anything else is logged as an error.
    switch (CheckStoryType(name))
    {
    case 1:
        SetDirectoryItem(name);
        break;
    case 2:
    case 3:
        break;
    default:
        QeLogger::LogError("name is Not StoryType");
        break;
    }
}

void QeStoryScriptUIManager::SetDirectoryItem(const std::string& directory)
{
    if (directory.empty())
    {
        QeLogger::LogError("directory is Null or Empty");
        return;
    }
    const std::vector<std::string> names =
        Listed(_fullPath + "/" + directory, engine::FileEntryKind::Directories);
    // Remembered because a directory entry hands over only its own name; OnClickDirectoryItem
    // needs this part to build the full path.
    _currentDirectory = directory;
    const engine::Ref<QeStoryScriptUIManager> self(this);
    CreateScrollViewItemObject(names, _directoryScrollView.Get(),
                               [self](const std::string& name)
                               {
                                   if (QeStoryScriptUIManager* browser = self.Get())
                                       browser->OnClickDirectoryItem(name);
                               });
}

void QeStoryScriptUIManager::OnClickDirectoryItem(const std::string& name)
{
    // With the current directory "IlvenneStory" and the name "Episode03", the path is the root
    // folder followed by "/IlvenneStory/Episode03".
    const std::string path = _fullPath + "/" + _currentDirectory + "/" + name;
    QeLogger::Log(path);
    SetScriptItem(path);
}

void QeStoryScriptUIManager::SetScriptItem(const std::string& targetPath)
{
    if (targetPath.empty())
    {
        QeLogger::LogError("targetPath is Null or Empty");
        return;
    }
    std::vector<std::string> names;
    // Leaves out the ".meta" companions. The text is looked for anywhere in the name and only in
    // lower case.
    for (const std::string& name : Listed(targetPath, engine::FileEntryKind::Files))
        if (name.find(".meta") == std::string::npos)
            names.push_back(name);
    const engine::Ref<QeStoryScriptUIManager> self(this);
    CreateScrollViewItemObject(names, _scriptScrollView.Get(),
                               [self](const std::string& name)
                               {
                                   if (QeStoryScriptUIManager* browser = self.Get())
                                       browser->OnClickScriptItem(name);
                               });
}

void QeStoryScriptUIManager::OnClickScriptItem(const std::string& name)
{
    (void)name;
    QeLogger::Log("OnClick");
}

// Fills a list by reusing the buttons already in it. With five entries and three items, nothing is
// made and two entries are hidden; with seven items, two more are made.
void QeStoryScriptUIManager::CreateScrollViewItemObject(const std::vector<std::string>& items,
                                                        engine::SceneObject* scrollView,
                                                        std::function<void(const std::string&)> callback)
{
    if (scrollView == nullptr)
    {
        QeLogger::LogError("[QeStoryScriptUIManager] no list to fill");
        return;
    }
    // Entries belong under the "Content" child; a view without one holds them directly.
    engine::SceneObject* content = scrollView->FindDescendant("Content");
    if (content == nullptr)
        content = scrollView;
    std::vector<QuilCustomUIButton*> entries;
    // Only direct children with the button component count as entries; other children are left
    // alone.
    for (size_t i = 0; i < content->ChildCount(); ++i)
        if (auto* entry = content->Child(i)->GetComponent<QuilCustomUIButton>())
            entries.push_back(entry);
    // The start index is taken once, before entries are added, so the growing vector does not
    // disturb the count.
    for (size_t i = entries.size(); i < items.size(); ++i)
    {
        QeLogger::Log("Create || " + items[i]);
        if (QuilCustomUIButton* made =
                QeUIManager::Instance().CreateUI<QuilCustomUIButton>(content, SCROLL_VIEW_ITEM))
            entries.push_back(made);
    }
    // Runs over the entries rather than the items, since there may be more entries than items, or
    // fewer when a button could not be made.
    for (size_t i = 0; i < entries.size(); ++i)
    {
        QuilCustomUIButton* entry = entries[i];
        const bool shown = i < items.size();
        // Surplus entries are switched off instead of destroyed, ready for a longer list.
        entry->Owner()->SetActive(shown);
        if (!shown)
            continue;
        // A copy for the listener, which outlives the caller's list of items.
        const std::string name = items[i];
        // A reused entry still has the listener of its last filling; without the removal, one
        // click would also run the old callback with the old name.
        entry->SetText(name).RemoveAllClickListeners().AddClickListener(
            [callback, name]
            {
                // Calling an empty std::function throws, so a list without a callback just ignores
                // clicks.
                if (callback)
                    callback(name);
            });
    }
}

void QeStoryScriptUIManager::AssetBundleLoad()
{
    QeResourceManager::Instance().Init();
    const std::string data = engine::Services::Folders()->DataPath();
    // One collector serves both folders in turn; the entries of the first are handed to the
    // resource manager before the second collection clears them.
    QeFilePath files;
    Register(files, data + "/" + ASSET_BUNDLES_FODLER_PATH);
    Register(files, data + "/Scenes/Tools");
}

void QeStoryScriptUIManager::SetLocalization(SupportLanguage language, SupportLanguage voiceLanguage)
{
    // The text language is set before the texts are loaded, so the load runs with the new choice
    // in place. The voice language is separate and may differ.
    LocalizationDB::SetLanguage(language);
    LocalizationDB::GameTextLoad();
    LocalizationDB::SetVoiceLanguage(voiceLanguage);
}

void QeStoryScriptUIManager::SoundBankLoad()
{
    QeSoundManager::Instance().Init();
}
