#include "match/items/Ingame_MakeItem.h"

#include "data/tables/ItemDB.h"

void Ingame_MakeItem::SetupAllMakeInfo(const ItemData& item)
{
    CurrentItem = std::make_shared<const ItemData>(item);
}

void Ingame_MakeItem::SetActiveMakeOrSearch(bool isSearchPanel)
{
    _isSearchPanel = isSearchPanel;
}
