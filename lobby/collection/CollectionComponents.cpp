/*
 * Registers component kinds under the names that templates use, then ties two scene ids to their
 * screen templates. Component names go through RegisterOnce, which skips a name already present.
 * The two screen registrations run on each call.
 */
#include "lobby/collection/CollectionComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/collection/QeUIL_Collection.h"
#include "lobby/collection/QeUIL_SkinCollection.h"
#include "lobby/collection/QeUIL_SkinCollectionPart_CharacterCollection.h"
#include "lobby/collection/QeUIL_SkinCollectionPart_SkinCollection.h"
#include "lobby/collection/QeUIL_SkinCollectionPart_ThemeCollection.h"
#include "lobby/collection/QeUIL_SkinCollection_Wallpaper.h"
#include "ui/screens/QeUIManager.h"

namespace
{
// The first registration of a name wins; a later call with the same name changes nothing, even
// with another type T.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterCollectionComponents()
{
    // Each string has to equal the component name written in the templates, so renaming a class
    // here must leave the string in step with them.
    RegisterOnce<QeUIL_SkinCollection>("QeUIL_SkinCollection");
    RegisterOnce<QeUIL_SkinCollectionPart_ThemeCollection>("QeUIL_SkinCollectionPart_ThemeCollection");
    RegisterOnce<QeUIL_SkinCollectionPart_SkinCollection>("QeUIL_SkinCollectionPart_SkinCollection");
    RegisterOnce<QeUIL_SkinCollectionPart_CharacterCollection>(
        "QeUIL_SkinCollectionPart_CharacterCollection");
    RegisterOnce<QeUIL_SkinCollection_ThemeItem>("QeUIL_SkinCollection_ThemeItem");
    RegisterOnce<QeUIL_SkinCollection_ThemeItemSkinIcon>("QeUIL_SkinCollection_ThemeItemSkinIcon");
    RegisterOnce<QeUIL_SkinCollection_Item>("QeUIL_SkinCollection_Item");
    RegisterOnce<QeUIL_SkinCollection_CharacterItem>("QeUIL_SkinCollection_CharacterItem");
    RegisterOnce<QeUIL_SkinCollection_Wallpaper>("QeUIL_SkinCollection_Wallpaper");
    // The scene id leads to the class, and the last argument names the screen's template.
    QeUIManager::Instance().RegisterSceneUI<QeUIL_SkinCollection>(QeE_UI_SCENE::L_SkinCollection,
                                                                  "UIL_SkinCollection");
    RegisterOnce<QeUIL_Collection>("QeUIL_Collection");
    RegisterOnce<QeUIL_CollectionItem>("QeUIL_CollectionItem");
    QeUIManager::Instance().RegisterSceneUI<QeUIL_Collection>(QeE_UI_SCENE::L_Collection, "UIL_Collection");
}
