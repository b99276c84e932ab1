#pragma once

#include "tutorial/QeTutorialUI_Advanced.h"

// Row 4: the first guided match (tutorial code 201), a real match against three of the server's AI
// players. Ten steps: leave the starting area, use the potential skill, equip two items, craft two
// with the navigator, call the first AI player and beat it, open its corpse, read the list of the
// living, then call and beat the last two. Each step saves the number of the next one on the match
// server, and a rejoined match goes on at the saved step.
class QeTutorialUI_Advanced_FirstClass : public QeTutorialUI_Advanced
{
public:
    static constexpr int32_t kStartArea = 23;
    static constexpr int32_t kFirstItem = 11001;
    static constexpr int32_t kSecondItem = 22007;
    static constexpr int32_t kFirstCraft = 22020;
    static constexpr int32_t kSecondCraft = 11019;
    static constexpr double kSirenSeconds = 4.5;

    void _Awake() override;
    void Start() override;

    // The steps, public so that a test can start one as a rejoin would.
    void Step_1();
    void Step_2();
    void Step_3();
    void Step_4();
    void Step_5();
    void Step_6();
    void Step_7();
    void Step_8();
    void Step_9();
    void Step_10();

    // The step a saved step number resumes at: 2 to 10 their own, anything else the first.
    Callback StepFor(int32_t savedStep);

private:
    // A skippable run of "dialogue2_system_{first..last}" whose end (or skip) does `then`.
    engine::Routine StartMessages(int first, int last, Callback then);
    engine::Routine Co_Siren();
};
