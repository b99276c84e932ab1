/*
 * Runs a menu that lists local story scripts and plays the chosen one. Starting binds the
 * drop-downs and buttons found under the menu object, then fills the lists from the story folder
 * and the sample folder. An episode button points the story folder elsewhere and fills the lists
 * again. A load button reads the selected name, sets the script type and calls PlayScript, which
 * passes name and path to the player and starts it. PlayScript depends on the script type and the
 * localisation flag, so both must be set before the call.
 */
#include "devtools/story/IlvenneStoryTool.h"

#include "core/QeLogger.h"
#include "devtools/story/IlvenneStoryPlayer.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Files.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "story/host/QuilEngineResourceConverter.h"
#include "ui/kit/TessComboBox.h"
#include "ui/widgets/QeUIButton.h"

#include <cctype>

namespace
{

// A folder that cannot be listed counts as an empty one, so its drop-down ends up empty and the
// tool goes on.
std::vector<std::string> ScriptFiles(const std::string& folder)
{
    engine::Result<std::vector<std::string>> files = engine::Files::List(folder, "*.quil");
    if (!files.HasValue())
        return {};
    return std::move(files.Value());
}

void Fill(TessComboBox* list, const std::vector<std::string>& names)
{
    if (list == nullptr)
        return;
    // Clearing first keeps the files of the previously chosen episode out of the new list. The
    // entries get an empty click action because the selection is read later, when a load button is
    // pressed.
    list->ClearAllItem();
    for (const std::string& name : names)
        list->AddItem(
            name, [] {}, engine::ui::TextAlignment::Left);
}

// Reads two decimal digits starting at the given position: for "E03S01.quil" at 1 these are '0'
// and '3', giving 0 * 10 + 3 = 3. None when the text ends too early or either character is not a
// digit.
std::optional<int> TwoDigits(const std::string& text, size_t at)
{
    if (at + 2 > text.size())
        return std::nullopt;
    const char high = text[at];
    const char low = text[at + 1];
    // std::isdigit is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes; hence the casts.
    if (!std::isdigit(static_cast<unsigned char>(high)) || !std::isdigit(static_cast<unsigned char>(low)))
        return std::nullopt;
    return (high - '0') * 10 + (low - '0');
}

} // namespace

void IlvenneStoryTool::Start()
{
    // A menu that was already set is kept; the search by name is only the fallback.
    if (!objectContainerMenu)
        objectContainerMenu = Owner()->FindDescendant("ObjectContainerMenu");
    // SetControl finds the drop-downs that SearchFolder fills, so it has to run first.
    SetControl();
    SearchFolder();
}

void IlvenneStoryTool::SetControl()
{
    engine::SceneObject* menu = objectContainerMenu.Get();
    if (menu == nullptr)
        return;
    // Gives null both for a missing object and for one without the component; the later users of
    // the lists check for that.
    auto list = [menu](const char* path) -> TessComboBox*
    {
        engine::SceneObject* object = menu->Find(path);
        return object != nullptr ? object->GetComponent<TessComboBox>() : nullptr;
    };
    dropdownSampleList = list("Container_SampleList/Dropdown_SampleList");
    dropdownStoryList = list("Container_StoryList/Dropdown_StoryList");
    for (TessComboBox* box : {dropdownSampleList.Get(), dropdownStoryList.Get()})
        if (box != nullptr)
            box->Init();
    // The click handlers hold this reference instead of a bare pointer, so a click that comes
    // after the tool is gone does nothing.
    const engine::Ref<IlvenneStoryTool> self(this);
    auto bind = [menu, self](const char* path, void (IlvenneStoryTool::*click)()) -> engine::SceneObject*
    {
        engine::SceneObject* button = menu->Find(path);
        if (button == nullptr)
        {
            // One missing button is logged and leaves its field null, while the others are still
            // bound.
            QeLogger::LogError(std::string("[IlvenneStoryTool] no button ") + path);
            return nullptr;
        }
        return QeUIButton::EventClick(button,
                                      [self, click]
                                      {
                                          if (IlvenneStoryTool* tool = self.Get())
                                              (tool->*click)();
                                      });
    };
    buttonLoadStory = bind("Container_Button/Load_Story", &IlvenneStoryTool::OnBtnLoadStory);
    buttonLoadSample = bind("Container_Button/Load_Sample", &IlvenneStoryTool::OnBtnLoadSample);
    buttonEp03 = bind("Container_StoryList/Button_Ep03", &IlvenneStoryTool::OnBtnEp_03);
    buttonEp04 = bind("Container_StoryList/Button_Ep04", &IlvenneStoryTool::OnBtnEp_04);
    buttonEp05 = bind("Container_StoryList/Button_Ep05", &IlvenneStoryTool::OnBtnEp_05);
    buttonEp06 = bind("Container_StoryList/Button_Ep06", &IlvenneStoryTool::OnBtnEp_06);
}

void IlvenneStoryTool::SearchFolder()
{
    if (!objectContainerMenu)
        return;
    const std::string data = engine::Services::Folders()->DataPath();
    // The stored paths begin with "/", so they are appended to the data folder without a
    // separator.
    listStoryFileInfo = ScriptFiles(data + storyPath);
    listSampleFileInfo = ScriptFiles(data + SamplePath);
    Fill(dropdownStoryList.Get(), listStoryFileInfo);
    Fill(dropdownSampleList.Get(), listSampleFileInfo);
}

void IlvenneStoryTool::ChooseEpisode(int episode)
{
    // Pads to two digits to match the folder names: 3 becomes "03" and the path ends in
    // "Episode03", while 10 would stay "10".
    const std::string number = (episode < 10 ? "0" : "") + std::to_string(episode);
    storyPath = "/AssetBundles/IlvenneStory/IlvenneStoryScript/Episode" + number;
    SearchFolder();
    QeLogger::Log("==========[IlvenneStoryTool.OnBtnEp_" + number + "]");
}

// Returns the selected name and sets the index to its position. A missing or empty list gives an
// empty name and index 0.
std::string IlvenneStoryTool::Selected(TessComboBox* list, int& index)
{
    index = 0;
    if (list == nullptr || list->Count() == 0)
        return {};
    const std::optional<std::string> shown = list->SelectedItem();
    // A negative index is handled like no selection and falls back to the first entry, which
    // exists because the empty list has already returned.
    if (shown)
        index = list->GetIndexOfItem(*shown);
    // A list nobody picked from stands on its first entry.
    if (!shown || index < 0)
    {
        index = 0;
        return list->GetItemNames().front();
    }
    return *shown;
}

void IlvenneStoryTool::OnBtnLoadStory()
{
    int index = 0;
    const std::string name = Selected(dropdownStoryList.Get(), index);
    QeLogger::Log("==========[IlvenneStoryTool.OnBtnLoadStory] : " + std::to_string(index));
    // Set before the call, because PlayScript picks the folder by this type.
    viewScriptType = ScriptType::Story;
    (void)PlayScript(name);
}

void IlvenneStoryTool::OnBtnLoadSample()
{
    int index = 0;
    const std::string name = Selected(dropdownSampleList.Get(), index);
    QeLogger::Log("==========[IlvenneStoryTool.OnBtnLoadSample] :" + std::to_string(index));
    // The player reads this flag when it starts, so no downloaded table is merged for a sample.
    // The flag stays off afterwards until something sets it again.
    useLocalization = false;
    viewScriptType = ScriptType::Sample;
    (void)PlayScript(name);
}

std::optional<std::pair<int, int>> IlvenneStoryTool::EpisodeAndStage(const std::string& fileName)
{
    // The last character read is at position 5, so six is the shortest usable length.
    if (fileName.size() < 6)
        return std::nullopt;
    // "E03S01.quil" gives episode 3 and stage 1. The characters at positions 0 and 3 are not
    // checked, so "X03-01" gives the same pair.
    const std::optional<int> episode = TwoDigits(fileName, 1);
    const std::optional<int> stage = TwoDigits(fileName, 4);
    if (!episode || !stage)
        return std::nullopt;
    return std::pair(*episode, *stage);
}

bool IlvenneStoryTool::PlayScript(const std::string& fileName)
{
    // Cleared first, so that a name without numbers, a sample or a run without localisation does
    // not keep the numbers of the last story.
    EpisodeNumber = 0;
    StageNumber = 0;
    IlvenneStoryPlayer* player = IlvenneStoryPlayer::inst();
    player->scriptFileName = fileName;
    if (viewScriptType == ScriptType::Story)
    {
        // An empty name, which Selected returns for an empty list, skips the number check and does
        // not stop the play.
        if (useLocalization && !fileName.empty())
        {
            const std::optional<std::pair<int, int>> numbers = EpisodeAndStage(fileName);
            if (!numbers)
            {
                QeLogger::LogError("[IlvenneStoryTool] the story file " + fileName +
                                   " does not name its episode and stage (E00S00); nothing is played");
                return false;
            }
            EpisodeNumber = numbers->first;
            StageNumber = numbers->second;
        }
        // For the default folder and "E03S01.quil" this ends in "/Episode03/E03S01.quil". With a
        // type other than Story or Sample the player keeps its earlier path.
        player->scriptFilePath = "Assets" + storyPath + "/" + fileName;
    }
    else if (viewScriptType == ScriptType::Sample)
        player->scriptFilePath = "Assets" + SamplePath + "/" + fileName;
    player->PlayScript();
    return true;
}

std::shared_ptr<engine::Texture2D> IlvenneStoryTool::LocalTextureLoad(const std::string&)
{
    return nullptr;
}

std::shared_ptr<engine::Texture2D> IlvenneStoryTool::LocalAtlasLoad(const std::string&)
{
    return nullptr;
}

std::shared_ptr<engine::Texture2D> IlvenneStoryTool::LocalAppearanceLoad(const std::string& type,
                                                                         const std::string& name)
{
    if (isDevTool)
    {
        int32_t skinCode = 0;
        (void)QuilEngineResourceConverter::Instance().ConvertPath(type, name, skinCode);
    }
    return nullptr;
}
