/*
 * Registers one scene per row of a table that pairs a build index with a template name.
 * RegisterDevtoolsScenes gives the scene manager a builder for each row, and that builder creates
 * the root, the global object and the layout. DevtoolsSceneTemplate reads the same table, so both
 * agree on the names.
 */
#include "devtools/DevtoolsScenes.h"

#include "core/QeGlobalObject.h"
#include "core/QeLogger.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "resources/QeResourceManager.h"

#include <string>

namespace
{
struct SceneEntry
{
    QeE_DEVTOOLS_SCENE scene;
    std::string_view name;
};
constexpr SceneEntry kScenes[] = {
    {QeE_DEVTOOLS_SCENE::StoryScriptBrowser, "Scene_StoryScriptBrowser"},
    {QeE_DEVTOOLS_SCENE::IlvenneStoryTool, "Scene_IlvenneStoryTool"},
    {QeE_DEVTOOLS_SCENE::TestBattle, "Scene_TestBattle"},
    {QeE_DEVTOOLS_SCENE::TestZoneSwitch, "Scene_TestZoneSwitch"},
    {QeE_DEVTOOLS_SCENE::TestZonePreview, "Scene_TestZonePreview"},
    {QeE_DEVTOOLS_SCENE::TestPotential, "Scene_TestPotential"},
    {QeE_DEVTOOLS_SCENE::SoundTest, "Scene_SoundTest"},
    {QeE_DEVTOOLS_SCENE::MotionTest, "Scene_MotionTest"},
};

// The name must start with "Scene_": its first six characters are cut off for the root, and substr
// throws on a shorter name.
void BuildToolScene(std::string name)
{
    // The root is named after the scene ("SoundTest"), its layout after the template.
    engine::SceneObject* root = engine::SceneObject::Create(name.substr(std::string_view("Scene_").size()));
    engine::SceneObject::Create("QeGlobalObject")->AddComponent<QeGlobalObject>();
    engine::SceneObject* layout = QeResourceManager::Instance().LoadInstantiate<engine::SceneObject>(name);
    // A failed load ends here with the root and the global object already created.
    if (layout == nullptr)
    {
        QeLogger::LogError("[DevtoolsScenes] no layout template " + name);
        return;
    }
    layout->SetParent(root);
}
} // namespace

std::string_view DevtoolsSceneTemplate(QeE_DEVTOOLS_SCENE scene)
{
    for (const SceneEntry& entry : kScenes)
        if (entry.scene == scene)
            return entry.name;
    // A value that is not in the table gives an empty view.
    return {};
}

void RegisterDevtoolsScenes()
{
    for (const SceneEntry& entry : kScenes)
    {
        // An index that already has a scene is skipped, whoever registered it; otherwise the
        // builder gets its own copy of the name.
        const int index = static_cast<int>(entry.scene);
        if (engine::SceneManager::HasScene(index))
            continue;
        (void)engine::SceneManager::RegisterScene(index, std::string(entry.name),
                                                  [name = std::string(entry.name)] { BuildToolScene(name); });
    }
}
