#include "app/GameScenes.h"

#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeGlobalObject.h"
#include "core/QeLogger.h"
#include "devtools/DevtoolsScenes.h"
#include "engine/log/Log.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "input/BackKeyControl.h"
#include "lobby/shell/LobbySceneComponents.h"
#include "observer/ObserverComponents.h"
#include "resources/QeResourceManager.h"
#include "scenario/ScenarioStageSetup.h"
#include "startup/steps/StartComponents.h"
#include "ui/screens/QeBattleSceneObject.h"

#include <string>

namespace
{
// The match scene's scenario layer: the door a scripted match opens with ("Ingame_Door") beside
// the object the scenario manager sits on ("Scenario"), whose fade, fog, title sequence and skip
// button the scenario methods drive. Everything starts invisible; a normal match never shows it.
void BuildScenarioLayer()
{
    auto layer = QeResourceManager::Instance().LoadPrefab("Ingame_Scenario", QeE_PRELOAD_TYPE::None);
    if (layer == nullptr)
    {
        QeLogger::LogError("[GameScenes] the template Ingame_Scenario is missing");
        return;
    }
    (void)layer->Instantiate(nullptr);
}

// Each scene's entry builds its root objects. Today every scene has one root named after it; the
// areas that own a scene add their objects below it here.
void BuildSceneRoot(QeE_GAMESCENE_TYPE scene)
{
    engine::SceneObject* root =
        engine::SceneObject::Create(std::string(engine::Enum<QeE_GAMESCENE_TYPE>::Name(scene)));
    // Every scene carries the global object, so a run entering at any scene has one; the first
    // to start stays and later copies remove themselves.
    engine::SceneObject::Create("QeGlobalObject")->AddComponent<QeGlobalObject>();
    // The prologue is a match too: its tutorial overlay stands over the real match screen.
    if (scene == QeE_GAMESCENE_TYPE::Ingame || scene == QeE_GAMESCENE_TYPE::PrologueTutorial)
        root->AddComponent<QeBattleSceneObject>();
    if (scene == QeE_GAMESCENE_TYPE::Ingame)
    {
        BuildScenarioLayer();
        // The back key of the match and of the scenarios that play in its scene.
        engine::SceneObject::Create("BackKeyControl")->AddComponent<BackKeyControl>();
    }
    if (scene == QeE_GAMESCENE_TYPE::StartScene)
        BuildStartScene();
    if (scene == QeE_GAMESCENE_TYPE::LobbyScene)
        BuildLobbyScene();
    if (scene == QeE_GAMESCENE_TYPE::Observer)
        BuildObserverScene();
    // The scenario layer: the match's interpreter and widgets, and in a development build the
    // bare interpreter with the debugger of the lobby and of the prologue, where a new player
    // without a nickname lands (so that the scripted opening can be loaded for one).
    if (scene == QeE_GAMESCENE_TYPE::Ingame)
        root->AddComponent<ScenarioStageSetup>()->kind = ScenarioStageSetup::Kind::Match;
    if (scene == QeE_GAMESCENE_TYPE::LobbyScene || scene == QeE_GAMESCENE_TYPE::PrologueTutorial)
        root->AddComponent<ScenarioStageSetup>()->kind = ScenarioStageSetup::Kind::Lobby;
}
} // namespace

void RegisterGameScenes()
{
    for (const auto& entry : engine::Enum<QeE_GAMESCENE_TYPE>::Entries())
    {
        const QeE_GAMESCENE_TYPE scene = entry.value;
        (void)engine::SceneManager::RegisterScene(engine::Enum<QeE_GAMESCENE_TYPE>::ToUnderlying(scene),
                                                  std::string(entry.name),
                                                  [scene] { BuildSceneRoot(scene); });
    }
    // The tool and test scenes, after the game's own; nothing of the game loads them.
    if (engine::Logger::IsDevelopmentBuild())
        RegisterDevtoolsScenes();
}
