#include "lobby/shop/ShopComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/shop/ProductRenderer.h"
#include "lobby/shop/QeUIL_ShopCategoryItem.h"
#include "lobby/shop/QeUIL_ShopItem.h"

namespace
{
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
}
