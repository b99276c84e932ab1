#pragma once

// The scripts of the tutorial table's rows, one file pair each: the prologue (row 3), the two
// guided class matches (rows 4 and 5), the lobby guides (rows 6 to 8) and the research tour (row 2).
// Those who register or drive every script include this one header.

#include "tutorial/advanced/QeTutorialUI_Advanced_FirstClass.h"
#include "tutorial/advanced/QeTutorialUI_Advanced_SecondClass.h"
#include "tutorial/guides/LobbyGuides.h"
#include "tutorial/prologue/QeTutorialUI_Prologue.h"
#include "tutorial/research/QeTutorialUI_Research.h"
