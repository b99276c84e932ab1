#pragma once

// Lets the lobby start an account link and open the partner's user centre
// (StartupSeams::SignIn): each request goes to QeSocialManager's instance of the moment and to the
// partner sign-in of this platform. Installed at boot; installing again changes nothing.
void InstallLobbySignInSeam();
