#pragma once

namespace engine::ui::canvas
{

// Registers the canvas components with ComponentFactory under their class names ("Canvas",
// "RectTransform", "CanvasGroup", "Image", "RawImage", "Text", "Button", "InputField"), so that
// templates can list them. Safe to call more than once; main thread.
void RegisterCanvasComponents();

} // namespace engine::ui::canvas
