#pragma once

#include "engine/runtime/Routine.h"
#include "tutorial/QeTutorialUI.h"
#include "tutorial/QeTutorialUI_Advanced.h"

#include <string>
#include <vector>

// The scripts of the tutorial table's rows, in the forms the guided tutorials build on: each sets
// itself up when its overlay is made and says when it is skipped. Their later steps grow here.

class QeTutorialOpening;

// Row 3: the prologue, over the prologue scene's match screen. Its creation ends by starting the
// opening: the server is told that tutorial 101 starts, the opening plays on the answer, and its
// end plays the story "Tutorial_1", after which the cover fades out and the first step follows.
class QeTutorialUI_Prologue : public QeTutorialUI
{
public:
    static constexpr int32_t kTutorialNum = 101;
    static constexpr const char* kOpeningTemplate = "Tutorial_Opening";
    static constexpr const char* kFirstStory = "Tutorial_1";

    void _Awake() override;

    // The opening, made from its template under this overlay on first use and kept; null (logged)
    // without the template.
    QeTutorialOpening* p_tutorialOpening();
    void Step_StartPrologueOpening();

private:
    void OnOpeningEnd();
    // The prologue's first step after the story; its steps come with the prologue's match.
    void _Step_1();

    engine::Ref<QeTutorialOpening> _tutorialOpening;
};

#include "tutorial/advanced/QeTutorialUI_Advanced_FirstClass.h"
#include "tutorial/advanced/QeTutorialUI_Advanced_SecondClass.h"

#include "tutorial/guides/LobbyGuides.h"
#include "tutorial/research/QeTutorialUI_Research.h"
