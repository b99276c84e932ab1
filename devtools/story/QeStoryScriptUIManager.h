#pragma once

#include "core/SupportLanguage.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <functional>
#include <string>
#include <vector>

// The story-script browser of the tool scene: lists the script folders of a story type under the
// application's data folder ("ResData/StoryScript"), and offers the set-up steps of a script
// session (resource registration, the text and voice languages, the sound banks). Being created
// sets the script root and asks the shell to quit: the browser is never shown in a run, and the
// steps below run only when a test (or the tool scene's controls) calls them. Its children are
// "StoryTypeSelect" (the type buttons' parent) and the lists "DirectoryScrollView" and
// "ScriptScrollView", whose entries stand under their child "Content". Main thread only.
class QeStoryScriptUIManager : public engine::Component
{
public:
    static constexpr const char* ASSET_BUNDLES_FODLER_PATH = "ResData";
    static constexpr const char* STORY_SCRIPT_FOLDER_PATH = "StoryScript";
    // The templates of a type button and of a list entry: a story button with a "Text" child.
    static constexpr const char* TYPE_BUTTON_ITEM = "StoryScriptTypeButton";
    static constexpr const char* SCROLL_VIEW_ITEM = "StoryScriptListEntry";

    // 1 when the name holds "Ilvenne", else 2 with "Tutorial", else 3 with "Collection", else 0.
    static int CheckStoryType(const std::string& name);

    void CreateStoryTypeSelectButtons();
    void OnClickStoryTypeSelectButton(const std::string& name);
    void SetDirectoryItem(const std::string& directory);
    void OnClickDirectoryItem(const std::string& name);
    void SetScriptItem(const std::string& targetPath);
    void OnClickScriptItem(const std::string& name);
    // One shown entry per name, in order, under the list's "Content": entries already there are
    // reused (hidden ones too), more are made from the list-entry template, the rest are hidden.
    void CreateScrollViewItemObject(const std::vector<std::string>& items, engine::SceneObject* scrollView,
                                    std::function<void(const std::string&)> callback);
    // Registers the files under the data folder's "ResData", then those of the tool scenes'
    // templates ("Scenes/Tools"), with the resource manager.
    void AssetBundleLoad();
    void SetLocalization(SupportLanguage language, SupportLanguage voiceLanguage);
    void SoundBankLoad();

    const std::string& p_fullPath() const { return _fullPath; }
    const std::string& p_currentDirectory() const { return _currentDirectory; }
    engine::SceneObject* p_storyTypeSelectObject() const { return _storyTypeSelectObject.Get(); }
    engine::SceneObject* p_directoryScrollView() const { return _directoryScrollView.Get(); }
    engine::SceneObject* p_scriptScrollView() const { return _scriptScrollView.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::SceneObject> _storyTypeSelectObject;
    engine::Ref<engine::SceneObject> _directoryScrollView;
    engine::Ref<engine::SceneObject> _scriptScrollView;
    std::string _fullPath;
    std::string _currentDirectory;
};
