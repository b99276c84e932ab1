/*
 * Registers the shop screen, its product cell, banner and drop-down row with the component
 * factory, then ties the screen to its scene id in the screen manager.
 */
#include "lobby/tournament/TournamentShopComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/tournament/QeUIL_TournamentShop.h"
#include "lobby/tournament/QeUIL_TournamentShop_Banner_Item.h"
#include "lobby/tournament/QeUIL_TournamentShop_Item.h"
#include "lobby/tournament/QeUIL_Tournament_Shop_DropBox_Item.h"
#include "ui/screens/QeUIManager.h"

namespace
{
// Skips a name the factory already contains, so a repeated call keeps the first registration.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterTournamentShopComponents()
{
    RegisterOnce<QeUIL_TournamentShop>("QeUIL_TournamentShop");
    RegisterOnce<QeUIL_TournamentShop_Item>("QeUIL_TournamentShop_Item");
    RegisterOnce<QeUIL_TournamentShop_Banner_Item>("QeUIL_TournamentShop_Banner_Item");
    RegisterOnce<QeUIL_Tournament_Shop_DropBox_Item>("QeUIL_Tournament_Shop_DropBox_Item");
    // Runs on every call, as the check in RegisterOnce covers only the factory entries above.
    QeUIManager::Instance().RegisterSceneUI<QeUIL_TournamentShop>(QeE_UI_SCENE::L_TournamentShop,
                                                                  "UIL_TournamentShop");
}
