#pragma once

namespace engine::ui
{

// Registers every component of the UI toolkit with ComponentFactory under its class name
// ("UIWidget", "UIPanel", "UILabel", "UISprite", "UITexture", "UIBoxCollider", "Camera",
// "UICamera", "UIRoot", "UIAnchor", "UIGrid", "UITable", "UIScrollView", "UIDragScrollView",
// "SpringPanel", "UIWrapContent", "UICenterOnChild", "UICenterOnClick", "UIToggle",
// "UIProgressBar", "UISlider", "UIInput", "UIButtonColor", "UIButton", "UIButtonScale",
// "UIEventTrigger", "UISpriteAnimation") and the canvas components (canvas::RegisterCanvasComponents), so that templates can list them. Safe to call more
// than once; call at start-up on the main thread.
void RegisterUIComponents();

} // namespace engine::ui
