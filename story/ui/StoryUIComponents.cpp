/*
 * Connects the story screen to the engine: it registers the component kinds the layout uses and
 * hands the engine MakeStoryUI, which builds the screen from a template when it is called.
 */
#include "story/ui/StoryUIComponents.h"

#include "core/QeLogger.h"
#include "engine/anim/AnimComponents.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/canvas/CanvasComponents.h"
#include "engine/vn/Engine.h"
#include "resources/QeResourceManager.h"
#include "story/ui/QeUIT_BasePopup.h"
#include "story/ui/QeUIT_NickChangePopup.h"
#include "story/ui/QeUIT_SimplePopup.h"
#include "story/ui/QuilCustomPopup.h"
#include "story/ui/QuilCustomUIButton.h"
#include "story/ui/QuilCustomUIController.h"

namespace
{
constexpr const char* kTemplate = "UIContent";

template <class T> void RegisterOnce(const char* name)
{
    // A name already taken is left as it is, which allows repeated registration.
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}

engine::SceneObject* MakeStoryUI(engine::SceneObject& root)
{
    std::shared_ptr<engine::ObjectTemplate> layout =
        QeResourceManager::Instance().LoadPrefab(kTemplate, QeE_PRELOAD_TYPE::None);
    // Without the template there is no screen: the error is logged and the caller gets null.
    if (layout == nullptr)
    {
        QeLogger::LogError(std::string("[StoryUI] no template ") + kTemplate);
        return nullptr;
    }
    // The new screen is made under the given root.
    return layout->Instantiate(&root);
}
} // namespace

void RegisterStoryUIComponents()
{
    // The layout is made of canvas widgets and their animators.
    engine::ui::canvas::RegisterCanvasComponents();
    engine::RegisterAnimComponents();
    RegisterOnce<QuilCustomUIButton>("QuilCustomUIButton");
    RegisterOnce<QuilCustomPopup>("QuilCustomPopup");
    RegisterOnce<QuilCustomUIController>("QuilCustomUIController");
    RegisterOnce<QeUIT_BasePopup>("QeUIT_BasePopup");
    RegisterOnce<QeUIT_SimplePopup>("QeUIT_SimplePopup");
    RegisterOnce<QeUIT_NickChangePopup>("QeUIT_NickChangePopup");
    // Only stores the function; no template is loaded here. A second call writes the same value
    // again.
    engine::vn::Engine::Configuration().customUIFactory = MakeStoryUI;
}
