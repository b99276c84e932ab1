#pragma once

namespace engine
{
class SceneObject;
}
class QeTutorialUI;

// A highlighted control to press that the speech box would cover (the box lies above every copy):
// the copy gets a panel of its own above the box's, so it is drawn, and touched, over the box. The
// box keeps its lines where the step put them and still ignores its own touches elsewhere.
void RaiseOverSpeech(QeTutorialUI& overlay, engine::SceneObject* copy);
