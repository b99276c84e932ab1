#pragma once

#include "engine/runtime/Routine.h"
#include "tutorial/QeTutorialUI.h"
#include "tutorial/QeTutorialUI_Advanced.h"

#include <string>
#include <vector>

// The scripts of the tutorial table's rows, in the forms the guided tutorials build on: each sets
// itself up when its overlay is made and says when it is skipped. Their later steps grow here.

#include "tutorial/prologue/QeTutorialUI_Prologue.h"

// Row 4: the first guided match (tutorial code 201).
class QeTutorialUI_Advanced_FirstClass : public QeTutorialUI_Advanced
{
public:
    void _Awake() override;

private:
    void _Step_1();
};

// Row 5: the second guided match (tutorial code 202).
class QeTutorialUI_Advanced_SecondClass : public QeTutorialUI_Advanced
{
public:
    void _Awake() override;

private:
    void _Step_1();
};

#include "tutorial/guides/LobbyGuides.h"
#include "tutorial/research/QeTutorialUI_Research.h"
