/*
 * Sends the item actions of a running match (taking, dropping, sharing, crafting, looting and
 * choosing start weapons) and updates the interface from the replies. The usual path is an
 * argument check, a Send through the action's row, then a succeeded step that gives the returned
 * ActionResult to ProcessActionResult and adjusts the popup, backdrop, corpse or inventory views.
 * These views are singletons that may not exist, so each is fetched when needed and tested for
 * null. Lookups that read the inventory come after ProcessActionResult, so that they see the state
 * the reply brought.
 */
#include "core/QeLogger.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/InventoryRotate.h"
#include "match/items/Ingame_Corpse.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_MakeItem.h"
#include "match/items/Ingame_RememberBox.h"
#include "match/presentation/EffectManager.h"
#include "match/session/IngameAction.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/PlayerContext.h"
#include "model/records/ActionResult.h"
#include "resources/sound/QeSoundEnums.h"
#include "resources/sound/QeSoundManager.h"

#include <utility>

namespace M = Varnholt::Model;

// The rows of the item actions; the tags are the failure tables' keys.
namespace IngameActions
{
// This row serves both GetFindItem and GetItemInFoundItems; the two send the same request and
// differ only in what they do with the popup afterwards. A change to the row or its tag affects
// both.
inline constexpr IngameAction GetFindItem{IngameCatalogue::TakeFindItem, "[TakeFindItem ERROR]"};
inline constexpr IngameAction GetSupplyItem{IngameCatalogue::TakeSupplyItem, "[TakeSupplyItem ERROR]"};
inline constexpr IngameAction DumpFindItem{IngameCatalogue::DumpFindItem, "DumpFindItem"};
inline constexpr IngameAction UnEquipMyItem{IngameCatalogue::UnEquip, "UnEquipMyItem"};
inline constexpr IngameAction DropMyItem{IngameCatalogue::DropMyItem, "DropMyItem"};
inline constexpr IngameAction UploadTeamItem{IngameCatalogue::UploadTeamItem, "UploadTeamItem"};
inline constexpr IngameAction DownloadTeamItem{IngameCatalogue::DownloadTeamItem, "[DownloadTeamItem ERROR]"};
inline constexpr IngameAction MixMyItem{IngameCatalogue::MakeNewItem, "MixMyItem"};
inline constexpr IngameAction TakeEnemyItem{IngameCatalogue::TakeEnemyItem, "TakeEnemyItem"};
inline constexpr IngameAction TakeMonsterItem{IngameCatalogue::TakeMonsterItem, "TakeMonsterItem"};
inline constexpr IngameAction AbandonDeadEnemy{IngameCatalogue::AbandonDeadEnemy, "AbandonDeadEnemy"};
inline constexpr IngameAction AbandonDeadMonster{IngameCatalogue::AbandonDeadMonster, "AbandonDeadMonster"};
inline constexpr IngameAction TakeStartEquip{IngameCatalogue::TakeStartEquip, "TakeStartEquip"};
inline constexpr IngameAction ChangeStartWeapon{IngameCatalogue::ChangeStartWeapon, "ChangeStartWeapon"};
} // namespace IngameActions

namespace
{
using PopupStatus = Ingame_ItemPopup::Status;

// Does nothing when no popup exists, so the steps can report a status without checking whether the
// popup is still there.
void Popup(PopupStatus status)
{
    if (Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance())
        popup->SetItemPopUpStatus(status);
}

// The popup learns that its request failed; the refusal itself is reported under the row's tag.
void PopupFailed(Ingame_Socket&)
{
    Popup(PopupStatus::FAILED);
}

// A rest (or any cast) running when an item action starts is ended first.
void EndRestFirst(Ingame_Socket& facade)
{
    if (CastingUI::CurrentType() != CastingType::NONE)
        facade.EndRest();
}

void EmptyCorpse()
{
    if (Ingame_Corpse* corpse = Ingame_Corpse::Instance())
        corpse->ClearCorpseItem();
}

// A missing item argument: logged, nothing sent, the popup's status left as it was.
bool HasItem(const std::optional<M::FieldItem>& fieldItem, const char* operation)
{
    if (fieldItem)
        return true;
    // The operation name fills the placeholder: "DropMyItem" gives "[Ingame_Socket.DropMyItem]
    // item is null". Callers return when this yields false, which is what makes their later
    // fieldItem-> accesses valid.
    QeLogger::LogError("[Ingame_Socket.{0}] item is null", operation);
    return false;
}
} // namespace

void Ingame_Socket::ShowItemSlot(int32_t itemCode)
{
    // Turns the inventory to the slot that holds itemCode. The slot number comes from
    // Ingame_Basic, so callers run this after ProcessActionResult; earlier, a newly taken item
    // might not be found there yet. Both views are needed, and if either is missing nothing moves.
    InventoryRotate* rotate = InventoryRotate::Instance();
    const Ingame_Basic* basic = Ingame_Basic::Instance();
    if (rotate != nullptr && basic != nullptr)
        rotate->SetInventoryPosition(basic->GetSelectItemNumber(itemCode));
}

void Ingame_Socket::RefreshRememberedItems(const M::ActionResult& result)
{
    // Both levels are optional, and me has to be tested before its member is read. A reply without
    // memoryFieldItem leaves the box showing what it had, so absence means no change, not an empty
    // box.
    if (!result.me || !result.me->memoryFieldItem)
        return;
    if (Ingame_RememberBox* remember = Ingame_RememberBox::Instance())
        remember->SetRememberBox(*result.me->memoryFieldItem);
}

void Ingame_Socket::CloseBackdrop()
{
    if (Ingame_MainCollider* collider = Ingame_MainCollider::Instance())
        collider->Close();
}

void Ingame_Socket::GetFindItem(const std::optional<M::FieldItem>& fieldItem)
{
    if (!HasItem(fieldItem, "GetFindItem"))
        return;
    // Two identifiers are in play: item is the numeric code used for the slot display,
    // fieldItemCode the string sent to the server. The number is copied because the step can't
    // rely on the caller's optional still existing when it runs.
    const int32_t itemCode = fieldItem->item;
    (void)IngameActions::GetFindItem.Send(
        *this,
        {.succeeded =
             [itemCode](Ingame_Socket& facade, M::ActionResult& result)
         {
             Popup(PopupStatus::SUCCESS);
             facade.ProcessActionResult(result);
             ShowItemSlot(itemCode);
             RefreshRememberedItems(result);
         },
         .failed = PopupFailed},
        fieldItem->fieldItemCode);
}

void Ingame_Socket::GetItemInFoundItems(const std::optional<M::FieldItem>& fieldItem)
{
    if (!HasItem(fieldItem, "GetItemInFoundItems"))
        return;
    const int32_t itemCode = fieldItem->item;
    // Copied as well, since the succeeded step uses this string to remove exactly the taken entry
    // from the popup, and the request sends the same string.
    const std::string fieldItemCode = fieldItem->fieldItemCode;
    (void)IngameActions::GetFindItem.Send(
        *this,
        {.succeeded =
             [itemCode, fieldItemCode](Ingame_Socket& facade, M::ActionResult& result)
         {
             facade.ProcessActionResult(result);
             ShowItemSlot(itemCode);
             RefreshRememberedItems(result);
             // Fetched once, after the state has been applied, and reused below. The null case
             // still has to reach the closing branch, so it isn't an early return.
             Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance();
             if (popup != nullptr)
             {
                 // The taken item must leave the hand before IsEmptyHandItems is asked, or the
                 // last one would still count. With two found items, the first take leaves one, so
                 // the status goes to SUCCESS and then back to OPENED; the second leaves none, and
                 // the backdrop closes with the status at SUCCESS.
                 popup->ClearHandItem(fieldItemCode);
                 popup->SetItemPopUpStatus(PopupStatus::SUCCESS);
             }
             // The last found item taken closes the popup with the backdrop; otherwise the
             // popup stays for the rest.
             if (popup == nullptr || popup->IsEmptyHandItems())
                 CloseBackdrop();
             else
                 popup->SetItemPopUpStatus(PopupStatus::OPENED);
         },
         .failed = PopupFailed},
        fieldItemCode);
}

void Ingame_Socket::GetSupplyItem(const std::optional<M::FieldItem>& fieldItem)
{
    if (!HasItem(fieldItem, "GetSupplyItem"))
        return;
    // Follows the pattern of GetFindItem without touching the popup: neither success nor failure
    // sets its status.
    const int32_t itemCode = fieldItem->item;
    (void)IngameActions::GetSupplyItem.Send(*this,
                                            {.succeeded =
                                                 [itemCode](Ingame_Socket& facade, M::ActionResult& result)
                                             {
                                                 facade.ProcessActionResult(result);
                                                 ShowItemSlot(itemCode);
                                                 RefreshRememberedItems(result);
                                             }},
                                            fieldItem->fieldItemCode);
}

void Ingame_Socket::DumpFindItem(const std::string& fieldItemCode)
{
    // Closed when the request is made, not when it is answered. A refusal doesn't open it again;
    // it only sets the popup's status to FAILED.
    CloseBackdrop();
    (void)IngameActions::DumpFindItem.Send(*this,
                                           {.succeeded =
                                                [](Ingame_Socket& facade, M::ActionResult& result)
                                            {
                                                Popup(PopupStatus::SUCCESS);
                                                facade.ProcessActionResult(result);
                                                QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::ITEM_DUMP);
                                            },
                                            .failed = PopupFailed},
                                           fieldItemCode);
}

void Ingame_Socket::UnEquipMyItem(const std::string& fieldItemCode)
{
    // Runs before the request goes out, so the cast is ended even if the server then refuses the
    // action.
    EndRestFirst(*this);
    (void)IngameActions::UnEquipMyItem.Send(*this,
                                            {.succeeded =
                                                 [](Ingame_Socket& facade, M::ActionResult& result)
                                             {
                                                 facade.ProcessActionResult(result);
                                                 QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::ITEM_TAKEOFF);
                                                 // Closed on success only, so after a refusal the
                                                 // player still has the view from which the item was
                                                 // chosen.
                                                 CloseBackdrop();
                                             }},
                                            fieldItemCode);
}

void Ingame_Socket::DropMyItem(const std::optional<M::FieldItem>& fieldItem)
{
    // Comes before the item check, so a call without an item still ends a running cast although
    // nothing is sent.
    EndRestFirst(*this);
    if (!HasItem(fieldItem, "DropMyItem"))
        return;
    // The slot empties at once; a refused drop does not put it back (the next character record
    // redraws the inventory).
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
        basic->RemoveInventoryItem(fieldItem->fieldItemCode);
    (void)IngameActions::DropMyItem.Send(*this,
                                         {.succeeded =
                                              [](Ingame_Socket& facade, M::ActionResult& result)
                                          {
                                              Popup(PopupStatus::SUCCESS);
                                              facade.ProcessActionResult(result);
                                          },
                                          .failed = PopupFailed},
                                         fieldItem->fieldItemCode);
}

void Ingame_Socket::UploadTeamItem(const std::optional<M::FieldItem>& fieldItem)
{
    // Same order as in DropMyItem: the cast ends first, then the item is checked. Unlike a drop,
    // the upload leaves the inventory view alone until the reply arrives.
    EndRestFirst(*this);
    if (!HasItem(fieldItem, "UploadTeamItem"))
        return;
    (void)IngameActions::UploadTeamItem.Send(*this,
                                             {.succeeded =
                                                  [](Ingame_Socket& facade, M::ActionResult& result)
                                              {
                                                  Popup(PopupStatus::SUCCESS);
                                                  facade.ProcessActionResult(result);
                                                  CloseBackdrop();
                                              },
                                              .failed = PopupFailed},
                                             fieldItem->fieldItemCode);
}

void Ingame_Socket::DownloadTeamItem(const std::optional<M::FieldItem>& fieldItem)
{
    if (!HasItem(fieldItem, "DownloadTeamItem"))
        return;
    (void)IngameActions::DownloadTeamItem.Send(*this,
                                               {.succeeded =
                                                    [](Ingame_Socket& facade, M::ActionResult& result)
                                                {
                                                    Popup(PopupStatus::SUCCESS);
                                                    facade.ProcessActionResult(result);
                                                    // A download brings an item in, so the remembered
                                                    // box is refreshed as it is after a find; the upload
                                                    // has no such step.
                                                    RefreshRememberedItems(result);
                                                    CloseBackdrop();
                                                },
                                                .failed = PopupFailed},
                                               fieldItem->fieldItemCode);
}

// Combines two materials into targetItemCode. The succeeded step runs in a fixed order: close the
// crafting view, apply the reply, show the new item in the popup, then add the bonus line, the
// effect and the slot position. There is no failed step, so a refusal leaves the crafting view
// open.
void Ingame_Socket::MixMyItem(int32_t materialCode1, int32_t materialCode2, int32_t targetItemCode)
{
    EndRestFirst(*this);
    (void)IngameActions::MixMyItem.Send(
        *this,
        {.succeeded =
             [targetItemCode](Ingame_Socket& facade, M::ActionResult& result)
         {
             QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::ITEM_TAKEOFF);
             if (Ingame_MakeItem* book = Ingame_MakeItem::Instance())
                 book->close();
             // A stand-alone record with only its item code filled in. That is enough for the
             // button status and the table lookup below; the item shown in the popup is read from
             // the inventory instead.
             M::FieldItem made;
             made.item = targetItemCode;
             // Must precede GetSelectItem below, which looks for the crafted item in the inventory
             // view that the reply updates.
             facade.ProcessActionResult(result);
             if (Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance())
             {
                 // The old hand item is cleared and the new content and buttons are set before
                 // openPopup, so the popup doesn't open on the previous item.
                 popup->ClearOneHandItem();
                 const Ingame_Basic* basic = Ingame_Basic::Instance();
                 // Without an Ingame_Basic the popup receives nullopt, the same optional type that
                 // the lookup returns, rather than being skipped.
                 popup->SetItemBasic(basic != nullptr ? basic->GetSelectItem(targetItemCode) : std::nullopt, true);
                 popup->SetItemBtnStatus(Ingame_ItemPopup::PopupType::Inventory, made);
                 popup->openPopup();
             }
             const ::ItemData& target = M::FieldItemLookups::ItemData(made);
             // Logs the weapon crafting bonus line only for weapons whose grade has a numeric
             // value of 2 or more. A weapon of grade 1, or another item type of grade 3, gets no
             // line, while the effect below is started for any type.
             if (target.itemType() == ItemType::WEAPON && static_cast<int32_t>(target.itemGrade) > 1)
                 MakeActionLog(LocalizationDB::Dynamic("무기 제작 보너스"));
             if (EffectManager* effects = EffectManager::Instance())
                 effects->OnStartFindItem(target.itemGrade);
             ShowItemSlot(targetItemCode);
             // The character record is optional in the reply; without it this last update is
             // skipped and the steps above still stand.
             if (result.me)
                 facade.UpdateMe(*result.me);
         }},
        materialCode1, materialCode2, targetItemCode);
}

// Common success path for loot from enemies and monsters. The state is applied first, then the
// backdrop closes and the corpse view is emptied, so one taken item ends the looting.
void Ingame_Socket::OnCorpseItemTaken(M::ActionResult& result)
{
    ProcessActionResult(result);
    CloseBackdrop();
    EmptyCorpse();
}

void Ingame_Socket::TakeEnemyItem(const std::string& fieldItemCode)
{
    (void)IngameActions::TakeEnemyItem.Send(
        *this, {.succeeded = [](Ingame_Socket& facade, M::ActionResult& result) { facade.OnCorpseItemTaken(result); }},
        fieldItemCode);
}

void Ingame_Socket::TakeMonsterItem(const std::string& fieldItemCode)
{
    (void)IngameActions::TakeMonsterItem.Send(
        *this, {.succeeded = [](Ingame_Socket& facade, M::ActionResult& result) { facade.OnCorpseItemTaken(result); }},
        fieldItemCode);
}

void Ingame_Socket::AbandonDeadEnemy()
{
    (void)IngameActions::AbandonDeadEnemy.Send(*this, {.succeeded = [](Ingame_Socket&, M::ActionResult&)
                                                       {
                                                           // The reply's content isn't applied here; its
                                                           // arrival is the signal to close the views. They
                                                           // stay open after a refusal, as no failed step is
                                                           // given.
                                                           CloseBackdrop();
                                                           EmptyCorpse();
                                                       }});
}

void Ingame_Socket::AbandonDeadMonster()
{
    (void)IngameActions::AbandonDeadMonster.Send(*this, {.succeeded = [](Ingame_Socket&, M::ActionResult&)
                                                         {
                                                             CloseBackdrop();
                                                             EmptyCorpse();
                                                         }});
}

void Ingame_Socket::TakeStartEquip(QeE_WEAPON_TYPE weapon)
{
    (void)IngameActions::TakeStartEquip.Send(
        *this,
        {.succeeded =
             [](Ingame_Socket& facade, M::ActionResult& result)
         {
             // This action uses nothing but the character record, so a reply without one changes
             // nothing. The other parts of the result aren't passed to ProcessActionResult.
             if (!result.me)
                 return;
             // The grades are copied even when the rest of the record changes nothing.
             if (Ingame::inst != nullptr && Ingame::inst->player().fieldCharacter)
                 Ingame::inst->player().fieldCharacter->weaponVeteranGrades = result.me->weaponVeteranGrades;
             // Comes after the grades are copied, so whatever reacts to the update already finds
             // the new weaponVeteranGrades on the field character.
             facade.UpdateMe(*result.me);
         }},
        static_cast<int32_t>(weapon));
}

void Ingame_Socket::ChangeStartWeapon(QeE_WEAPON_TYPE weapon, std::function<void()> callback)
{
    EndRestFirst(*this);
    (void)IngameActions::ChangeStartWeapon.Send(*this,
                                                {.succeeded =
                                                     [callback = std::move(callback)](Ingame_Socket& facade,
                                                                                      M::ActionResult& result)
                                                 {
                                                     // Applied before the callback, so the caller's code
                                                     // runs against the new state. After a refusal the
                                                     // callback isn't run.
                                                     facade.ProcessActionResult(result);
                                                     if (callback)
                                                         callback();
                                                 }},
                                                weapon);
}

void Ingame_Socket::FreeFieldItem(int32_t itemCode, std::function<void()> callback)
{
    // The match client's operation for it sends nothing, so no reply ever runs the callback.
    (void)callback;
    // The client takes the code as text, so 120 is passed as "120". Without a client the call does
    // nothing.
    if (IngameClient* client = p_ingameClient())
        client->FreeFieldItem(std::to_string(itemCode));
}
