/*
 * Gives a wait-for-input indicator its icon, starts it hidden, and stamps the game time of each
 * showing before the base class's Show runs.
 */
#include "story/ui/QuilCustomInputIndicator.h"

#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/canvas/Image.h"
#include "story/ui/QuilCustomDialogue.h"

namespace IlvennePass::Story
{

void QuilCustomInputIndicator::Awake()
{
    WaitingForInputIndicator::Awake();
    // ShowStoryPicture ignores a null image, so an object without one still gets hidden below.
    if (Owner() != nullptr)
        ShowStoryPicture(Owner()->GetComponent<engine::ui::canvas::Image>(),
                         "IlvenneStory_Dialogue_Input_Icon");
    Hide();
}

void QuilCustomInputIndicator::Show()
{
    _lastShownTime = engine::Time::GameTime();
    WaitingForInputIndicator::Show();
}

} // namespace IlvennePass::Story
