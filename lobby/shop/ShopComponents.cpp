/*
 * Registers the shop's component types with the component factory under their class names, and
 * ties the shop scene to its UI type and template name. RegisterShopComponents may run more than
 * once, because names the factory already knows are skipped.
 */
#include "lobby/shop/ShopComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/shop/ProductRenderer.h"
#include "lobby/shop/QeUIL_Shop.h"
#include "lobby/shop/QeUIL_ShopBannerItem.h"
#include "lobby/shop/QeUIL_ShopBannerViewer.h"
#include "lobby/shop/QeUIL_ShopCategoryItem.h"
#include "lobby/shop/QeUIL_ShopItem.h"
#include "lobby/shop/QeUIL_ShopPart.h"
#include "lobby/shop/ShopHomeSkinObject.h"
#include "ui/screens/QeUIManager.h"

namespace
{
// The first registration of a name wins: a later call with the same name changes nothing, even for
// a different T.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterShopComponents()
{
    RegisterOnce<QeUIL_ShopItem>("QeUIL_ShopItem");
    RegisterOnce<QeUIL_ShopCategoryItem>("QeUIL_ShopCategoryItem");
    RegisterOnce<ProductRenderer>("ProductRenderer");
    RegisterOnce<QeUIL_ShopBannerViewer>("QeUIL_ShopBannerViewer");
    RegisterOnce<QeUIL_ShopBannerItem_Normal>("QeUIL_ShopBannerItem_Normal");
    RegisterOnce<QeUIL_ShopBannerItem_SkinPack>("QeUIL_ShopBannerItem_SkinPack");
    RegisterOnce<ShopHomeSkinObject>("ShopHomeSkinObject");
    RegisterOnce<QeUIL_Shop>("QeUIL_Shop");
    RegisterOnce<QeUIL_ShopPart_Recommend>("QeUIL_ShopPart_Recommend");
    RegisterOnce<QeUIL_ShopPart_IAP>("QeUIL_ShopPart_IAP");
    RegisterOnce<QeUIL_ShopPart_Item>("QeUIL_ShopPart_Item");
    RegisterOnce<QeUIL_ShopPart_Skin>("QeUIL_ShopPart_Skin");
    RegisterOnce<QeUIL_ShopPart_VoicePack>("QeUIL_ShopPart_VoicePack");
    RegisterOnce<QeUIL_ShopPart_Potential>("QeUIL_ShopPart_Potential");
    // Not covered by the check in RegisterOnce, so it runs on each call of this function.
    QeUIManager::Instance().RegisterSceneUI<QeUIL_Shop>(QeE_UI_SCENE::L_Shop, "UIL_Shop");
}
