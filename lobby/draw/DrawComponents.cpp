/*
 * Makes the draw screens' component types creatable by name and ties three of them to scene ids.
 * RegisterDrawComponents first fills the component factory through RegisterOnce, then registers
 * the scene screens with QeUIManager and finally installs the schedule hooks. It has to run before
 * anything asks for these types by name.
 */
#include "lobby/draw/DrawComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/draw/GachaReveal.h"
#include "lobby/draw/QeUIL_Technology.h"
#include "lobby/draw/QeUIL_TechnologyConfirmedPickUp.h"
#include "lobby/draw/QeUIL_TechnologyGacha.h"
#include "lobby/draw/QeUIL_TechnologyGorrinPoint.h"
#include "lobby/draw/QeUIL_TechnologyPart_ConfirmedPickUp.h"
#include "lobby/draw/QeUIL_TechnologyPart_GorrinPoint.h"
#include "lobby/draw/QeUIL_Technology_Item.h"
#include "lobby/draw/QeUIL_Technology_MileageAndCredit.h"
#include "lobby/draw/QeUIL_Technology_SeasonAndIlvenne.h"
#include "lobby/draw/RouletteRewardItem.h"
#include "ui/screens/QeUIManager.h"

namespace
{
// A name already in the factory is left as it is, so a repeated call adds no second entry and an
// earlier registration under the same name wins. Nothing ties the string to T: a mismatched pair
// would still compile and create the wrong type, so the two must be changed together.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterDrawComponents()
{
    // Registration needs the full class definition, so a new component requires its header above
    // as well as a line here.
    RegisterOnce<QeUIL_Technology>("QeUIL_Technology");
    RegisterOnce<QeUIL_TechnologyPart_ConfirmedPickUp>("QeUIL_TechnologyPart_ConfirmedPickUp");
    RegisterOnce<QeUIL_TechnologyPart_Season>("QeUIL_TechnologyPart_Season");
    RegisterOnce<QeUIL_TechnologyPart_Ilvenne>("QeUIL_TechnologyPart_Ilvenne");
    RegisterOnce<QeUIL_TechnologyPart_GorrinPoint>("QeUIL_TechnologyPart_GorrinPoint");
    RegisterOnce<QeUIL_TechnologyPart_Mileage>("QeUIL_TechnologyPart_Mileage");
    RegisterOnce<QeUIL_TechnologyPart_Credit>("QeUIL_TechnologyPart_Credit");
    RegisterOnce<QeUIL_Technology_SeasonAndIlvenne>("QeUIL_Technology_SeasonAndIlvenne");
    RegisterOnce<QeUIL_Technology_GachaInfo_Item>("QeUIL_Technology_GachaInfo_Item");
    RegisterOnce<QeUIL_Technology_Item_Group>("QeUIL_Technology_Item_Group");
    RegisterOnce<QeUIL_Technology_Item>("QeUIL_Technology_Item");
    RegisterOnce<QeUIL_Technology_MileageAndCredit>("QeUIL_Technology_MileageAndCredit");
    RegisterOnce<QeUIL_TechnologyGacha>("QeUIL_TechnologyGacha");
    RegisterOnce<GachaOpenLock>("GachaOpenLock");
    RegisterOnce<GachaProductQueue>("GachaProductQueue");
    RegisterOnce<GachaShowEffect>("GachaShowEffect");
    RegisterOnce<GachaResult>("GachaResult");
    RegisterOnce<GachaResultItem>("GachaResultItem");
    RegisterOnce<Gacha_FX>("Gacha_FX");
    RegisterOnce<GachaNumberEffect>("GachaNumberEffect");
    RegisterOnce<Gacha_AlphaAnimation>("Gacha_AlphaAnimation");
    RegisterOnce<Gacha_FxResize>("Gacha_FxResize");
    RegisterOnce<Gacha_Show>("Gacha_Show");
    RegisterOnce<Gacha_TextAnimation>("Gacha_TextAnimation");
    RegisterOnce<Gacha_TouchEvent>("Gacha_TouchEvent");
    RegisterOnce<RouletteRewardItem>("RouletteRewardItem");
    RegisterOnce<QeUIL_TechnologyGorrinPoint>("QeUIL_TechnologyGorrinPoint");
    RegisterOnce<QeUIL_TechnologyGorrinPoint_Item>("QeUIL_TechnologyGorrinPoint_Item");
    // The string is spelled exactly as the class is. Lookups go by the string, so renaming the
    // class must keep this key or change it everywhere it is asked for.
    RegisterOnce<QeUIL_Tecgnology_ConfirmedPickUp_SubItem>("QeUIL_Tecgnology_ConfirmedPickUp_SubItem");
    RegisterOnce<QeUIL_Tecgnology_ConfirmedPickUp_MainItem>("QeUIL_Tecgnology_ConfirmedPickUp_MainItem");
    RegisterOnce<QeUIL_Tecgnology_ConfirmedPickUp_Info>("QeUIL_Tecgnology_ConfirmedPickUp_Info");
    RegisterOnce<QeUIL_TechnologyConfirmedPickUp>("QeUIL_TechnologyConfirmedPickUp");
    RegisterOnce<QeUIL_TechnologyConfirmedPickUp_Item>("QeUIL_TechnologyConfirmedPickUp_Item");
    // The guard in RegisterOnce covers only the factory entries; the scene registrations and the
    // hooks below run on each call.
    QeUIManager& ui = QeUIManager::Instance();
    // Links a scene id to its class and a second name, which lacks the "Qe" of the class name and
    // is therefore not the factory key used above. Only these three are scene screens; the other
    // types are registered as components alone.
    ui.RegisterSceneUI<QeUIL_Technology>(QeE_UI_SCENE::L_Technology, "UIL_Technology");
    ui.RegisterSceneUI<QeUIL_TechnologyGacha>(QeE_UI_SCENE::L_TechnologyGacha, "UIL_TechnologyGacha");
    ui.RegisterSceneUI<QeUIL_TechnologyGorrinPoint>(QeE_UI_SCENE::L_TechnologyGorrinPoint,
                                                    "UIL_TechnologyGorrinPoint");
    // Placed last, so the types and scenes are already registered when the hooks go in.
    InstallDrawScheduleHooks();
}
