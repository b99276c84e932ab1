/*
 * Closes the character info panel and the item popup independently, each only when it exists and
 * is open.
 */
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_CharInfo.h"
#include "match/items/Ingame_ItemPopup.h"

namespace
{

template <class T> void CloseIfOpen()
{
    if (T* panel = T::Instance(); panel != nullptr && panel->IsOpened())
        panel->close();
}

} // namespace

void IngameUIManager::CloseCharInfo()
{
    CloseIfOpen<Ingame_CharInfo>();
    CloseIfOpen<Ingame_ItemPopup>();
}
