/*
 * Registers the component kinds of the start scene and builds the scene's objects. Each kind goes
 * in under its class name, the string by which a layout can ask for it, so the registration
 * belongs before BuildStartScene instantiates the template.
 */
#include "startup/steps/StartComponents.h"

#include "core/QeLogger.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "match/session/Ingame_Socket.h"
#include "resources/QeResourceManager.h"
#include "startup/dialogs/QeUIS_AccessTerms.h"
#include "startup/dialogs/QeUIS_MessageBox.h"
#include "startup/dialogs/QeUIS_ProgressMessage.h"
#include "startup/steps/QeStartSceneObject.h"
#include "startup/steps/QeUIS_StartSceneUI.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    // The name is looked up first, so a second call leaves the earlier registration in place.
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterStartComponents()
{
    RegisterOnce<QeStartSceneObject>("QeStartSceneObject");
    RegisterOnce<QeUIS_StartSceneUI>("QeUIS_StartSceneUI");
    RegisterOnce<QeUIS_MessageBox>("QeUIS_MessageBox");
    RegisterOnce<QeUIS_ProgressMessage>("QeUIS_ProgressMessage");
    RegisterOnce<QeUIS_AccessTerms>("QeUIS_AccessTerms");
    RegisterOnce<Ingame_Socket>("Ingame_Socket");
}

void BuildStartScene()
{
    // The script first: its preparation (the screen manager among it) precedes the screen.
    engine::SceneObject::Create("QeStartSceneObject")->AddComponent<QeStartSceneObject>();
    // The cast gives null both for a missing asset and for one of another type, so the check below
    // covers both.
    auto layout = std::dynamic_pointer_cast<engine::ObjectTemplate>(
        QeResourceManager::Instance().LoadBuiltIn("UI/StartScene"));
    if (layout == nullptr)
    {
        QeLogger::LogError("[StartScene] the built-in layout UI/StartScene is missing");
        return;
    }
    (void)layout->Instantiate(nullptr, engine::InstantiateOptions{.name = "UI_Root"});
}
