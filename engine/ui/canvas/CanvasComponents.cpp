/*
 * Binds eight component types to the names templates use for them, passing each through a helper
 * that respects names already taken.
 */
#include "engine/ui/canvas/CanvasComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/InputField.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/Text.h"

namespace engine::ui::canvas
{

namespace
{
template <class T> void Add(const char* name)
{
    // A name that is already registered keeps its type, so a second run changes nothing.
    if (!ComponentFactory::Contains(name))
        (void)ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterCanvasComponents()
{
    Add<Canvas>("Canvas");
    Add<RectTransform>("RectTransform");
    Add<CanvasGroup>("CanvasGroup");
    Add<Image>("Image");
    Add<RawImage>("RawImage");
    Add<Text>("Text");
    Add<Button>("Button");
    Add<InputField>("InputField");
}

} // namespace engine::ui::canvas
