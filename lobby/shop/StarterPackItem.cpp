/*
 * Binds a starter pack cell's sprite and label, and turns a product id into its localised name.
 */
#include "lobby/shop/StarterPackItem.h"

#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/screens/QeOverlayChildren.h"

void StarterPackItem::Awake()
{
    _img = Owner()->GetComponent<engine::ui::UISprite>();
    (void)QeOverlayChildren::Find(Owner(), "Label", _namePrice);
}

std::string StarterPackItem::ConvertProductName(std::string_view productId)
{
    // The markers match anywhere in the id, so "x_GDGM_1" gives the gold text without its own name
    // key being looked up.
    if (productId.find("GDGM") != std::string_view::npos)
        return LocalizationDB::Dynamic("Lobby_RUI/Record_Recent/Gold");
    if (productId.find("GMIP") != std::string_view::npos)
        return LocalizationDB::Dynamic("Lobby_RUI/Record_Recent/Jewel");
    return LocalizationDB::Dynamic("Lobby_LUI/Shop_Item_Name/" + std::string(productId));
}
