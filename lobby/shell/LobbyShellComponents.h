#pragma once

// Makes the lobby shell's component kinds nameable in templates: the lobby screen
// "QeUIL_Lobby", its character block "QeUIL_LobbyCharacter", the overlay "QeUIL_LobbyGlobalUI",
// its bar "QeUIL_LobbyGlobalUI_NaviBar", the currency cell "QeUIL_LobbyGlobalUI_GoodsItem", the
// ban list and terms popups "QeUIL_BanPopup" and "QeUIL_TermAgreePopup" and the simple combo box
// "QeUIL_SimpleComboBox". Safe to call again.
void RegisterLobbyShellComponents();

// Composition: the lobby screen's factory with the screen manager, the lobby shell's answers to
// the account state (is the lobby shown, the offer popups, the menu red dots) and its screen,
// overlay and character for the lobby start. Once per run; again after a test reset them.
void InstallLobbyShell();
