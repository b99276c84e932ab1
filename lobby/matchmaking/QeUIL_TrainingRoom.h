#pragma once

#include "ui/screens/QeUIScene.h"

// The training room (L_TrainingRoom): four practice modes with a title and a description each,
// and a back button to the lobby. The mode buttons start nothing: practice is started from the
// game-ready screen. Main thread only.
class QeUIL_TrainingRoom : public QeUIScene
{
public:
    static void Register();

    void OnClickBack();
    void OnClickTutorial() {}
    void OnClickPractice() {}
    void OnClickSingle() {}
    void OnClickPrivate() {}

    void _Awake() override;
    void _ChangeScene(QeE_UI_PART) override {}
    void _CloseScene() override {}
    bool _OnBack() override { return false; }
};
