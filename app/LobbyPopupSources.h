#pragma once

// Installs the lobby shell's sources: the quest, skin-collection, broadcast and match-session
// answers from their managers, and the lobby popups from the popup manager. Once at start-up.
void InstallLobbyPopupSources();
