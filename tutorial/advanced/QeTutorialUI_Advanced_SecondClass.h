#pragma once

#include "tutorial/QeTutorialUI_Advanced.h"

// Row 5: the second guided match (tutorial code 202). Three steps: pick a crafting target with the
// navigator and play on until the match's second restriction, beat three AI players, then face the
// last one. Steps 1 and 2 save the number of the next one; the third runs until the match ends.
class QeTutorialUI_Advanced_SecondClass : public QeTutorialUI_Advanced
{
public:
    void _Awake() override;
    void Start() override;

    void Step_1();
    void Step_2();
    void Step_3();

    // Names the three AI players of the second step to the server and marks them on every opening
    // of the mini-map.
    void Ready2FindAIWithoutVenna();

    // The step a saved step number resumes at: 2 and 3 their own, anything else the first.
    Callback StepFor(int32_t savedStep);

private:
    // The first step's cursor on the navigator's target choice, kept while no target is chosen.
    void SetCursor();
    engine::Routine Co_NavigatorCursor();
};
