/*
 * Registers the match screen and, when the screen wakes, finds or makes one object per listed
 * panel under the screen root and attaches the panel to it.
 */
#include "match/hud/QeUIB_Battle.h"

#include "core/QeLogger.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "match/hud/BattleScreenPanels.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeUIManager.h"

#include <string>

namespace
{

// Looks one level down only, so a deeper object of the same name is not taken. The first match
// wins, and parent must not be null.
engine::SceneObject* DirectChild(engine::SceneObject* parent, const std::string& name)
{
    for (engine::SceneObject* child : parent->Children())
        if (child->Name() == name)
            return child;
    return nullptr;
}

} // namespace

void QeUIB_Battle::Register()
{
    // The check keeps a repeated call from adding the factory entry twice; the panel kinds and the
    // scene entry are registered on each call.
    if (!engine::ComponentFactory::Contains("QeUIB_Battle"))
        (void)engine::ComponentFactory::Register<QeUIB_Battle>("QeUIB_Battle");
    for (const BattlePanel& panel : BattleScreenPanels().Panels())
        panel.registerKind();
    QeUIManager::Instance().RegisterSceneUI<QeUIB_Battle>(QeE_UI_SCENE::B_Battle, std::string(kTemplate));
}

void QeUIB_Battle::_Awake()
{
    engine::SceneObject* screen = Owner();
    for (const BattlePanel& panel : BattleScreenPanels().Panels())
    {
        // An object already laid out under the screen is used first. Otherwise the panel's
        // template is instantiated under the kind's name, and a panel with no template name gets
        // an empty object.
        engine::SceneObject* object = DirectChild(screen, panel.kind);
        if (object == nullptr && !panel.templateName.empty())
        {
            auto source = QeResourceManager::Instance().LoadPrefab(panel.templateName, QeE_PRELOAD_TYPE::None);
            if (source != nullptr)
                object = source->Instantiate(screen, engine::InstantiateOptions{.name = panel.kind});
            else
                QeLogger::LogError("[QeUIB_Battle] the template " + panel.templateName + " of " + panel.kind +
                                   " is missing; the panel is made bare");
        }
        if (object == nullptr)
            object = engine::SceneObject::Create(panel.kind, screen);
        (void)panel.attach(*object);
    }
}
