#pragma once

#include "core/SingletonSceneObject.h"
#include "core/SupportLanguage.h"
#include "engine/runtime/Ref.h"
#include "engine/vn/Script.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TessComboBox;
namespace engine
{
class Camera;
struct Texture2D;
} // namespace engine

// The episode tool of the tool scene: two drop-down lists of the local story scripts (".quil")
// of one episode folder and of the sample folder under the application's data folder, and buttons
// that choose the episode folder and play the selected file through IlvenneStoryPlayer. Its menu
// is the child "ObjectContainerMenu"; without it the tool binds and lists nothing, as a tool made
// by a mere look-up of `inst` (the story host's sprite converter asks for isDevTool) has none.
// Main thread only.
class IlvenneStoryTool : public SingletonSceneObject<IlvenneStoryTool>
{
public:
    enum class ScriptType
    {
        None = 0,
        Story = 1,
        Sample = 2,
        Max = 3,
    };
    // The tool's resource kinds, kept for its layout; no operation reads them.
    enum class ResourceType
    {
        UI = 0,
        Background = 1,
        Monster = 2,
        Character = 3,
    };

    static IlvenneStoryTool* inst() { return Instance(); }

    engine::Ref<engine::SceneObject> objectContainerMenu;
    engine::Ref<engine::Camera> cameraMain;
    bool isDevTool = false;
    bool useLocalization = false;
    SupportLanguage Language = SupportLanguage::Korean;
    ScriptType viewScriptType = ScriptType::None;
    int EpisodeNumber = 0;
    int StageNumber = 0;
    std::string storyPath = "/AssetBundles/IlvenneStory/IlvenneStoryScript/Episode03";
    std::string SamplePath = "/AssetBundles/IlvenneStory/IlvenneStoryScript/Sample";
    std::string TexturePath = "/AssetBundles/IlvenneStory/IlvenneStoryTexture";
    std::string AtlasPath = "/AssetBundles/Atlas";
    static constexpr const char* LOCALIZATION_FORMAT = "Ipass/Desc/{0}/{1}";
    std::vector<std::string> listSampleFileInfo;
    std::vector<std::string> listStoryFileInfo;
    engine::Ref<TessComboBox> dropdownSampleList;
    engine::Ref<TessComboBox> dropdownStoryList;
    engine::Ref<engine::SceneObject> buttonLoadStory;
    engine::Ref<engine::SceneObject> buttonLoadSample;
    engine::Ref<engine::SceneObject> buttonEp03;
    engine::Ref<engine::SceneObject> buttonEp04;
    engine::Ref<engine::SceneObject> buttonEp05;
    engine::Ref<engine::SceneObject> buttonEp06;

    void SetControl();
    void SearchFolder();
    // False (logged) when a story name under localisation does not carry its episode and stage:
    // nothing is played then.
    bool PlayScript(const std::string& fileName);
    void OnBtnLoadStory();
    void OnBtnLoadSample();
    void OnBtnEp_03() { ChooseEpisode(3); }
    void OnBtnEp_04() { ChooseEpisode(4); }
    void OnBtnEp_05() { ChooseEpisode(5); }
    void OnBtnEp_06() { ChooseEpisode(6); }
    std::shared_ptr<engine::Texture2D> LocalTextureLoad(const std::string& name);
    std::shared_ptr<engine::Texture2D> LocalAtlasLoad(const std::string& name);
    std::shared_ptr<engine::Texture2D> LocalAppearanceLoad(const std::string& type, const std::string& name);

    // The episode and stage of a story file name such as "E03S01.quil" (positions 1-2 and 4-5, in
    // decimal); none when the name is shorter than six characters or those are not digits.
    static std::optional<std::pair<int, int>> EpisodeAndStage(const std::string& fileName);

protected:
    void Start() override;

private:
    void ChooseEpisode(int episode);
    static std::string Selected(TessComboBox* list, int& index);
};
