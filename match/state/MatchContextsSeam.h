#pragma once

// Lets the match records find the player and the known players of the running match (whose blow
// is the player's, whose death is told): answers from the current match root, as if no match ran
// while there is none. Installing again changes nothing.
void InstallMatchContextsSeam();
