// The popup's actions in scripted scenes, where no match socket exists: the scripted player
// context applies them on the device and the popup's status moves as a server reply would move it.
#include "data/lookups/FieldCharacterLookups.h"
#include "match/GuideSeams.h"
#include "match/items/Ingame_ItemPopup.h"

#include "core/QeLogger.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_CharInfo.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "resources/sound/QeSoundManager.h"

namespace M = Varnholt::Model;

ScenarioPlayerContext* Ingame_ItemPopup::ScriptedPlayer()
{
    return Ingame::inst != nullptr ? dynamic_cast<ScenarioPlayerContext*>(&Ingame::inst->player()) : nullptr;
}

void Ingame_ItemPopup::GetNewItemLocally(ScenarioPlayerContext& player, const M::FieldItem& item)
{
    // Applied at once, but guarded as a request is: a tap in any other status adds nothing.
    if (_status != Status::OPENED)
        return;
    SetItemPopUpStatus(Status::CALL);
    // The scripted bag holds the found item itself, with everything it carries.
    const M::FieldItem taken = item;
    if (!player.AddItem(taken))
    {
        Vibration(LocalizationDB::Dynamic("인벤토리가 가득 찼어"));
        SetItemPopUpStatus(Status::FAILED);
        return;
    }
    SetItemPopUpStatus(Status::SUCCESS);
    // The taken item is no longer offered.
    if (!_handItems.empty())
        _handItems.erase(_handItems.begin());
    CloseByBackdrop();
}

void Ingame_ItemPopup::UseItemLocally(ScenarioPlayerContext& player)
{
    const M::FieldItem item = *_handOneItem;
    SetItemPopUpStatus(Status::CALL);
    if (!player.UseItem(item))
    {
        // The context showed its own warning.
        SetItemPopUpStatus(Status::FAILED);
        return;
    }
    SetItemPopUpStatus(Status::SUCCESS);
    // The tutorial's gauges and lines follow the item's figure, whatever the item was.
    if (GuidedMatch::isScripted)
    {
        if (Ingame_Basic* basic = Ingame_Basic::Instance())
        {
            const ItemData& row = M::FieldItemLookups::ItemData(item);
            const auto point = static_cast<float>(row.GetActivePoint());
            basic->ResultUseItem(&row, point, point);
        }
    }
    CloseByBackdrop();
}

void Ingame_ItemPopup::DropItemLocally(ScenarioPlayerContext& player)
{
    SetItemPopUpStatus(Status::CALL);
    if (!player.RemoveItem(*_handOneItem))
    {
        if (Ingame::inst != nullptr)
            Ingame::inst->eventManager().MakeActionLog(AllLogType::LOG,
                                                       LocalizationDB::Dynamic("아이템을 버릴 수 없어"));
        SetItemPopUpStatus(Status::FAILED);
        return;
    }
    SetItemPopUpStatus(Status::SUCCESS);
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::ITEM_DUMP);
    ClearOneHandItem();
}

void Ingame_ItemPopup::UnEquipItemLocally(ScenarioPlayerContext& player)
{
    // The slot is the item's kind: scripted items need no instance code.
    const ItemType slot = M::FieldItemLookups::ItemData(*_handOneItem).itemType();
    if (!player.UnEquipItem(slot))
    {
        if (player.GetEquipedFieldItem(slot) != nullptr)
        {
            // Worn, so the bag has no room: said as the server's refusal is, and the popup stays.
            Vibration(LocalizationDB::Dynamic("인벤토리가 가득 찼어"));
            return;
        }
        QeLogger::Log("[Ingame_ItemPopup.OnClickUnEquipItem] nothing worn in the slot {0}",
                      static_cast<int32_t>(slot));
    }
    CloseByBackdrop();
    if (Ingame_CharInfo* charInfo = Ingame_CharInfo::Instance())
        charInfo->close();
}
