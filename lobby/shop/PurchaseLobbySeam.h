#pragma once

// Installs the purchase manager's view of the lobby: the matching indicator's busy guard and the
// navigation bar's currency cells. Once, at composition.
void InstallPurchaseLobbySeam();
