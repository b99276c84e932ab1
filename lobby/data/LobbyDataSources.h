#pragma once

// Installs the account-side managers the lobby's start refreshes (pass, quests, statistics,
// broadcast rooms, story host, decoration, skin collection) into the lobby start's registry, and
// the managers the player info makes at each sign-in (skin collection, furniture) with the lobby
// background's furniture holder. Called once at composition; calling it again changes nothing.
void RegisterLobbyDataSources();
