/*
 * Registers the encyclopedia's component types under names equal to their class names, then ties
 * the screen type to its scene value and the name "UIL_Dictionary". The item part's browser view
 * is not registered here; that part adds it in code when its object has none.
 */
#include "lobby/dictionary/DictionaryComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/dictionary/QeUIL_Dictionary.h"
#include "lobby/dictionary/QeUIL_DictionaryPart_Area.h"
#include "lobby/dictionary/QeUIL_DictionaryPart_Guide.h"
#include "lobby/dictionary/QeUIL_DictionaryPart_WildAnimals.h"
#include "lobby/dictionary/QeUIL_Dictionary_ItemDetailPopup.h"
#include "ui/screens/QeUIManager.h"

namespace
{
// A name that is already registered is skipped and keeps its first type, so a repeated call does
// not register the components twice. The check is by name only: a second type under a name already
// taken would be left out without a message.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterDictionaryComponents()
{
    // Templates refer to a component by this string, so renaming a class does not update them; the
    // string and the templates have to change together.
    RegisterOnce<QeUIL_Dictionary>("QeUIL_Dictionary");
    RegisterOnce<QeUIL_DictionaryPart_Item>("QeUIL_DictionaryPart_Item");
    RegisterOnce<QeUIL_DictionaryPart_SearchItem>("QeUIL_DictionaryPart_SearchItem");
    RegisterOnce<QeUIL_DictionaryPart_Area>("QeUIL_DictionaryPart_Area");
    RegisterOnce<QeUIL_DictionaryPart_WildAnimals>("QeUIL_DictionaryPart_WildAnimals");
    RegisterOnce<QeUIL_DictionaryPart_Guide>("QeUIL_DictionaryPart_Guide");
    RegisterOnce<QeUIL_DictionaryPart_ResearchBackground>("QeUIL_DictionaryPart_ResearchBackground");
    RegisterOnce<QeUIL_Dictionary_GuideDetailView>("QeUIL_Dictionary_GuideDetailView");
    RegisterOnce<QeUIL_Dictionary_GuideDetailView_Item>("QeUIL_Dictionary_GuideDetailView_Item");
    RegisterOnce<QeUIL_Dictionary_ResearchBackgroundDetailView>(
        "QeUIL_Dictionary_ResearchBackgroundDetailView");
    RegisterOnce<QeUIL_Dictionary_ResearchBackgroundDetailView_Item>(
        "QeUIL_Dictionary_ResearchBackgroundDetailView_Item");
    RegisterOnce<QeUIL_Dictionary_ItemDetailPopup>("QeUIL_Dictionary_ItemDetailPopup");
    RegisterOnce<QeUIL_Dictionary_EquipmentPopup_TreeItem>("QeUIL_Dictionary_EquipmentPopup_TreeItem");
    RegisterOnce<QeUIL_Dictionary_EquipmentPopup_HighRankItem>(
        "QeUIL_Dictionary_EquipmentPopup_HighRankItem");
    RegisterOnce<QeUIL_Dictionary_AreaDetailPopup>("QeUIL_Dictionary_AreaDetailPopup");
    RegisterOnce<QeUIL_Dictionary_AreaDetailPopup_CategoryItem>(
        "QeUIL_Dictionary_AreaDetailPopup_CategoryItem");
    RegisterOnce<QeUIL_Dictionary_AreaDetailPopup_Item>("QeUIL_Dictionary_AreaDetailPopup_Item");
    RegisterOnce<QeUIL_Dictionary_WildAnimalsPopup>("QeUIL_Dictionary_WildAnimalsPopup");
    RegisterOnce<QeUIL_Dictionary_WildAnimalsPopup_Item>("QeUIL_Dictionary_WildAnimalsPopup_Item");
    // This call has no check like the one in RegisterOnce, so it runs again each time the function
    // is called.
    QeUIManager::Instance().RegisterSceneUI<QeUIL_Dictionary>(QeE_UI_SCENE::L_Dictionary, "UIL_Dictionary");
}
