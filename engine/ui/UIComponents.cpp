/*
 * Fills ComponentFactory with the UI toolkit's components, pairing each type with the string it is
 * listed by. RegisterUIComponents runs through a fixed list by way of Add, which skips names
 * already present, then hands over to the canvas module for its own.
 */
#include "engine/ui/UIComponents.h"

#include "engine/camera/Camera.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIDragObject.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/Typewriter.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UIWrapContent.h"
#include "engine/ui/canvas/CanvasComponents.h"

namespace engine::ui
{

namespace
{
// An existing entry under the name wins, whichever type it holds, so a repeated call changes
// nothing and an earlier registration is kept.
template <class T> void Add(const char* name)
{
    if (!ComponentFactory::Contains(name))
        (void)ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterUIComponents()
{
    // The strings are independent of the C++ names: renaming a class leaves its string alone, and
    // templates that list the component depend on that string staying the same.
    Add<UIWidget>("UIWidget");
    Add<UIPanel>("UIPanel");
    Add<UILabel>("UILabel");
    Add<Typewriter>("Typewriter");
    Add<UISprite>("UISprite");
    Add<UITexture>("UITexture");
    Add<UIBoxCollider>("UIBoxCollider");
    Add<Camera>("Camera");
    Add<UICamera>("UICamera");
    Add<UIRoot>("UIRoot");
    Add<UIAnchor>("UIAnchor");
    Add<UIGrid>("UIGrid");
    Add<UITable>("UITable");
    Add<UIScrollView>("UIScrollView");
    Add<UIDragScrollView>("UIDragScrollView");
    Add<UIDragObject>("UIDragObject");
    // The namespace is not part of the registered name, so a component elsewhere with the same
    // bare name would share this entry.
    Add<physics2d::BoxCollider2D>("BoxCollider2D");
    Add<physics2d::CapsuleCollider2D>("CapsuleCollider2D");
    Add<SpringPanel>("SpringPanel");
    Add<UIWrapContent>("UIWrapContent");
    Add<UICenterOnChild>("UICenterOnChild");
    Add<UICenterOnClick>("UICenterOnClick");
    Add<UIToggle>("UIToggle");
    Add<UIProgressBar>("UIProgressBar");
    Add<UISlider>("UISlider");
    Add<UIInput>("UIInput");
    Add<UIButtonColor>("UIButtonColor");
    Add<UIButton>("UIButton");
    Add<UIButtonScale>("UIButtonScale");
    Add<UIEventTrigger>("UIEventTrigger");
    Add<UISpriteAnimation>("UISpriteAnimation");
    // Runs on every call; the check in Add does not cover it.
    canvas::RegisterCanvasComponents();
}

} // namespace engine::ui
