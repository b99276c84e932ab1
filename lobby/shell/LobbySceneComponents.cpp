/*
 * Registers the lobby's scene component under its name unless it is already there, and builds the
 * lobby by creating one object that carries this component.
 */
#include "lobby/shell/LobbySceneComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/shell/QeLobbySceneObject.h"

void RegisterLobbySceneComponents()
{
    if (!engine::ComponentFactory::Contains("QeLobbySceneObject"))
        (void)engine::ComponentFactory::Register<QeLobbySceneObject>("QeLobbySceneObject");
}

void BuildLobbyScene()
{
    engine::SceneObject::Create("QeLobbySceneObject")->AddComponent<QeLobbySceneObject>();
}
