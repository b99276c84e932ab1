#pragma once

// Lets the floors below the account state read and write it through their seams: the per-user
// settings' user number (QeGameConfig::SetUserNumSource), the endpoint requests' account
// (IApiAccount) and the priced text-input box's currency check
// (QeUIG_MessageBox_Input_Purchase::SetCurrencyCheck). Each call answers from QePlayerInfo's
// instance of the moment, so a state made afresh (a new sign-in, tests) is the one read.
// QePlayerInfo's constructor installs them, and the client at boot; installing again changes
// nothing. Main thread only.
void InstallAccountStateSeams();
