#pragma once

// Installs the lobby shell's sources: the lobby popups its buttons open come from the popup
// manager. Once at start-up.
void InstallLobbyPopupSources();
