#include "lobby/collection/CollectionComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/collection/QeUIL_Collection.h"
#include "ui/screens/QeUIManager.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterCollectionComponents()
{
    RegisterOnce<QeUIL_Collection>("QeUIL_Collection");
    RegisterOnce<QeUIL_CollectionItem>("QeUIL_CollectionItem");
    QeUIManager::Instance().RegisterSceneUI<QeUIL_Collection>(QeE_UI_SCENE::L_Collection, "UIL_Collection");
}
