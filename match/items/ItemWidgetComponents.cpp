/*
 * Registers the item widgets with the component factory under the names templates use, skipping
 * names already present, so a repeated call changes nothing.
 */
#include "match/items/ItemWidgetComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "match/items/FindedItemFrame.h"
#include "match/items/ItemPopup_Option.h"
#include "match/items/ItemToolTip.h"
#include "match/items/Item_Properties.h"
#include "match/items/Item_PropertyItem.h"
#include "match/items/Item_VeteranAlertPopup.h"
#include "match/items/ItempopupSkillTooptip.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    // A name that is taken keeps its present type. Each name passed in must match the templates'
    // spelling exactly, odd spellings included.
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterItemWidgetComponents()
{
    RegisterOnce<ItemPopup_Option>("ItemPopup_Option");
    RegisterOnce<Item_PropertyItem>("Item_PropertyItem");
    RegisterOnce<Item_Properties>("Item_Properties");
    RegisterOnce<ItempopupSkillTooptip>("ItempopupSkillTooptip");
    RegisterOnce<Item_VeteranAlertPopup>("Item_VeteranAlertPopup");
    RegisterOnce<FindedItemFrame>("FindedItemFrame");
    RegisterOnce<ItemToolTip>("ItemToolTip");
}
