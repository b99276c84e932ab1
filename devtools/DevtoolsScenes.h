#pragma once

#include <string_view>

// The tool and test scenes of development builds: each a build index after the game's own scenes
// (after PrologueTutorial) that no game flow loads; a developer's run or a test loads it by its
// index. Each scene is its root object, the object kept across scenes, and its layout template
// (the template of the same name, its script on the template's root).
enum class QeE_DEVTOOLS_SCENE : int
{
    StoryScriptBrowser = 7,
    IlvenneStoryTool = 8,
    TestBattle = 9,
    TestZoneSwitch = 10,
    TestZonePreview = 11,
    TestPotential = 12,
    SoundTest = 13,
    MotionTest = 14,
};

// The layout template of a tool or test scene ("Scene_TestBattle", ...).
std::string_view DevtoolsSceneTemplate(QeE_DEVTOOLS_SCENE scene);

// Registers every tool and test scene with the scene manager; a second call changes nothing.
void RegisterDevtoolsScenes();
