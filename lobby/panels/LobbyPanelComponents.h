#pragma once

// Makes the older lobby panels' component kinds nameable in templates: the big popup control
// "BigPopupControl", the tabbed sub-view "ContainerSubView", its tab "ContainerTabItem" and the
// character picture with grade marks "CharacterPackItem". Safe to call again.
void RegisterLobbyPanelComponents();
