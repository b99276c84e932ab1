#pragma once

// Lets the match records read the match connection's delay (a skill's remaining times are sent
// less half of it): answers from the current match socket facade, none while there is none.
// Installed once a match starts; installing again changes nothing.
void InstallMatchLatencySeam();
