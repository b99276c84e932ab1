#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_CharInfo.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/Ingame_Rest.h"
#include "match/items/Ingame_Corpse.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_MakeItem.h"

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

void Ingame_MainCollider::CloseAllPopupPanel()
{
    // The popup panels of the match screen; the static HUD panels stay.
    CloseIfOpen<Ingame_CharInfo>();
    CloseIfOpen<Ingame_ItemPopup>();
    CloseIfOpen<Ingame_Corpse>();
    CloseIfOpen<Ingame_MakeItem>();
    CloseIfOpen<Ingame_Rest>();
    ++_closeAllCount;
    Close();
}
