/*
 * Shows the team's shared items in the panel's boxes and opens the item popup when a filled box is
 * tapped. UpdateInventory frees the boxes, then hands each record it can place to the first free
 * box of the right kind, and SetItem marks that box as used through isDirty. That flag is what
 * moves the search on to the next box, so freeing must come before filling. Both components bind
 * their children on first use, whether that is Awake or an earlier update.
 */
#include "match/hud/TeamInventory.h"

#include "core/QeLogger.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/WidgetRefs.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/presentation/effects/FindItemEffect.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "match/state/TeamGameContext.h"
#include "model/records/FieldCharacter.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/kit/TessTweenButton.h"

namespace M = Varnholt::Model;

namespace
{
using hud_refs::ChildOf;
using hud_refs::Write;

} // namespace

// ---- TeamInventoryEntry ----

void TeamInventoryEntry::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    bool mine = false;
    // The flag changes only when the layout supplies the property; otherwise it keeps its default
    // of false, a team-mate's box.
    if (read.Bool("isMyInven", mine))
        isMyInven = mine;
}

void TeamInventoryEntry::Awake()
{
    if (!_bound)
        Bind();
}

void TeamInventoryEntry::Bind()
{
    _bound = true;
    engine::SceneObject* root = Owner();
    EmptyLock = engine::Ref<engine::SceneObject>(root->Find("Empty"));
    touchCollider = ChildOf<engine::ui::UIBoxCollider>(root, "BG");
    iconItem = ChildOf<engine::ui::UITexture>(root, "IconItem");
    itemName = ChildOf<engine::ui::UILabel>(root, "Name");
    itemPoint = ChildOf<engine::ui::UILabel>(root, "Point");
    nickName = ChildOf<engine::ui::UILabel>(root, "Owner");
    markBroken = engine::Ref<engine::SceneObject>(root->Find("IconBroken"));
    FindItem = ChildOf<FindItemEffect>(root, "FindItem");
    if (engine::SceneObject* bg = root->Find("BG"))
        if (auto* button = bg->GetComponent<TessTweenButton>())
        {
            // The button keeps a Ref instead of a bare this, and the entry is looked up again at
            // the tap, so a click that finds no entry does nothing.
            engine::Ref<TeamInventoryEntry> self(this);
            button->SetClickCallback([self] {
                if (TeamInventoryEntry* entry = self.Get())
                    entry->OnClickItem();
            });
        }
    Write(itemName, "");
    Write(itemPoint, "");
    Write(nickName, "");
    SetItemIcon(nullptr);
    fieldItem.reset();
}

const std::optional<M::FieldItem>& TeamInventoryEntry::p_fieldItem() const
{
    return fieldItem;
}

// Fills the box from one record. An empty record, or one without an item, blanks the box but still
// counts as using it; otherwise the item is copied in, so a later tap works on what the box shows.
void TeamInventoryEntry::SetItem(const std::string& owner, const M::TeamInvenBox& box)
{
    if (!_bound)
        Bind();
    // Set before the empty case returns, so that an empty record also takes up its box and the
    // next record goes to another one.
    isDirty = true;
    // The player's own box shows a fixed localized word and ignores the owner passed in.
    Write(nickName, isMyInven ? LocalizationDB::StringFormat("나") : owner);
    if (box.IsEmpty() || !box.fieldItem)
    {
        fieldItem.reset();
        // Forgetting the code lets the same item flash again when it returns. Codes 5, 5 flash
        // once; 5, empty, 5 flash twice.
        preItemCode = 0;
        Write(itemName, "");
        Write(itemPoint, "");
        SetBoxType(true, false);
        return;
    }
    fieldItem = box.fieldItem;
    // Updates repeat the whole list, so the effect plays only when the code differs from the one
    // last shown here.
    if (box.itemCode != preItemCode)
    {
        preItemCode = box.itemCode;
        ShowFindEffect(static_cast<int32_t>(M::FieldItemLookups::ItemData(*fieldItem).itemGrade));
    }
    SetItemIcon(&M::FieldItemLookups::ItemData(*fieldItem));
    Write(itemName, M::FieldItemLookups::GetFieldCompleteName(*fieldItem));
    Write(itemPoint, M::FieldItemLookups::GetFieldCompletePoint(*fieldItem));
    SetBoxType(false, fieldItem->weaponAlmostBroken);
}

void TeamInventoryEntry::SetItemIcon(const ItemData* data)
{
    if (engine::ui::UITexture* icon = iconItem.Get())
        icon->SetMainTexture(data != nullptr ? data->GetIconTexture() : nullptr);
}

// Switches the parts that depend on the box's state. An empty box is also blanked and its collider
// turned off, so it takes no taps; for a filled one the caller sets the icon and texts itself.
void TeamInventoryEntry::SetBoxType(bool isEmpty, bool isBroken)
{
    if (isEmpty)
    {
        SetItemIcon(nullptr);
        Write(itemName, "");
        Write(itemPoint, "");
    }
    if (engine::SceneObject* lock = EmptyLock.Get())
        lock->SetActive(isEmpty);
    if (engine::ui::UIBoxCollider* collider = touchCollider.Get())
        collider->SetEnabled(!isEmpty);
    if (engine::SceneObject* broken = markBroken.Get())
        broken->SetActive(isBroken);
}

void TeamInventoryEntry::ShowFindEffect(int32_t grade)
{
    // Counts requests, not plays: it rises even when no effect object is bound.
    ++_findEffects;
    if (FindItemEffect* effect = FindItem.Get())
        effect->PlayFindItemEffect(static_cast<ItemGrade>(grade));
}

void TeamInventoryEntry::OnClickItem()
{
    // Covers a call that arrives while the box holds nothing, since the steps below pass the item
    // on to the popup.
    if (!fieldItem)
    {
        QeLogger::LogError("[TeamInvetory] field item is null");
        return;
    }
    // Played ahead of the checks below, so a tap that is then refused still sounds.
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UI_BTN_WEAK);
    if (const CastingUI* casting = CastingUI::Instance(); casting != nullptr && casting->IsOpened())
    {
        const CastingType type = casting->getCastingType();
        // These three casts do not block the popup; while the casting UI is open, any other type
        // does.
        if (type != CastingType::BANDAGE && type != CastingType::HP_CURE && type != CastingType::ST_CURE)
        {
            QeLogger::Debug("[Ingame_Basic.OnClickHaveItem] when opened castingUI, can't open itemPopUp");
            return;
        }
    }
    // A missing Ingame_Basic does not block the popup; only an existing one that is not ready to
    // search does. The battle check below treats a missing Ingame the same way.
    if (const Ingame_Basic* basic = Ingame_Basic::Instance(); basic != nullptr && !basic->IsReadySearch())
    {
        QeLogger::Debug("[Ingame_Basic.OnClickHaveItem] when search item, can't open itemPopUp");
        return;
    }
    if (Ingame::inst != nullptr && Ingame::inst->game().gameStatus == IngameStatus::Battle)
    {
        QeLogger::Debug("[Ingame_Basic.OnClickHaveItem] when game status is battle, can't open itemPopUp");
        return;
    }
    Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance();
    if (popup == nullptr)
        return;
    // The popup gets its item and its buttons before it is opened, so it does not appear with the
    // content of an earlier tap.
    popup->SetItemBasic(fieldItem, true);
    popup->SetItemBtnStatus(Ingame_ItemPopup::PopupType::TeamInventory, fieldItem);
    popup->openPopup();
}

// ---- TeamInventory ----

void TeamInventory::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    std::vector<std::string> paths;
    if (read.Strings("entries", paths))
        _entryPaths = std::move(paths);
}

void TeamInventory::Awake()
{
    if (!_bound)
        Bind();
}

void TeamInventory::Bind()
{
    _bound = true;
    for (const std::string& path : _entryPaths)
    {
        engine::Ref<TeamInventoryEntry> entry = ChildOf<TeamInventoryEntry>(Owner(), path);
        if (!entry)
        {
            // A path that leads to no box is skipped with a warning. The others keep their order,
            // which is the order in which nextBox hands them out.
            QeLogger::LogWarning("[TeamInventory] no box at '" + path + "'");
            continue;
        }
        entries.push_back(entry);
    }
}

// Places the records in list order. With boxes own, A, B and records from 7, me, 9, the record of
// 7 goes to A, mine to own and that of 9 to B.
void TeamInventory::UpdateInventory(const std::vector<M::TeamInvenBox>* items)
{
    if (items == nullptr)
    {
        QeLogger::LogError("TeamInventory] items is null");
        return;
    }
    if (!_bound)
        Bind();
    // Clear only lowers the used mark, so no box is blanked here.
    for (const auto& ref : entries)
        if (TeamInventoryEntry* entry = ref.Get())
            entry->Clear();
    const TeamGameContext* team =
        Ingame::inst != nullptr ? Ingame::inst->game().Casting<TeamGameContext>() : nullptr;
    // The 0 used without a team context is never compared with a record, because the test below
    // checks team first.
    const int64_t me = team != nullptr ? team->GetMyUserNum() : 0;
    const std::string myNickname = Ingame::inst != nullptr ? Ingame::inst->player().GetMyNickname() : std::string();
    // Finds a free box but does not reserve it. Until SetItem is called on the result, the next
    // call returns the same box.
    auto nextBox = [&](bool mine) -> TeamInventoryEntry* {
        for (const auto& ref : entries)
            if (TeamInventoryEntry* entry = ref.Get(); entry != nullptr && entry->p_isMyInven() == mine && !entry->IsDirty())
                return entry;
        return nullptr;
    };
    for (const M::TeamInvenBox& box : *items)
    {
        if (team != nullptr && box.userNum == me)
        {
            TeamInventoryEntry* own = nextBox(true);
            // Without a free own box the update ends here, and the records after this one are not
            // placed.
            if (own == nullptr)
            {
                QeLogger::LogError("myInven is null");
                return;
            }
            own->SetItem(myNickname, box);
            continue;
        }
        if (team == nullptr)
            continue;
        const TeamPlayer* member = team->GetTeamPlayer(box.userNum);
        TeamInventoryEntry* other = nextBox(false);
        // A record whose user is not in the team leaves the box it found unmarked, so the next
        // team-mate's record can take it.
        if (member == nullptr || other == nullptr)
            continue;
        other->SetItem(member->nickName, box);
    }
}
