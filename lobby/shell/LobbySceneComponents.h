#pragma once

// Registers the lobby scene's script. Registering twice changes nothing.
void RegisterLobbySceneComponents();

// The lobby scene's content: its script, whose wake builds the lobby's screens.
void BuildLobbyScene();
