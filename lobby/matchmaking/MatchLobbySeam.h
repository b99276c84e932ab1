#pragma once

// Lets the match reach the lobby (match/LobbySeams.h): each call answers from the lobby's objects
// of the moment (QeNetworkManager's instance, the screen manager's waiting room, the live matching
// indicator, the lobby overlay, the big popup), so a manager made afresh is the one asked. Installed
// at boot, and when the client's library loads, so that a program without the client's boot (the
// match's tests) meets the lobby as the client does; installing again changes nothing.
void InstallMatchLobbySeam();
