#pragma once

// Lets the endpoint requests and the central error handling read the match-making session: each
// call answers from QeNetworkManager's instance of the moment, so a manager made afresh is the
// one asked. Installed at boot; installing again changes nothing.
void InstallNetworkSessionSeam();
