/*
 * Links a tooltip and a weapon choice in a loop: the tooltip's callback opens the panel, opening
 * hides the tooltip and fills the views, and closing builds the tooltip again from the player's
 * current weapon. The fixed weapon table drives both the offers and the check of a tapped view,
 * with the item code as the key between them. A valid choice goes to the match socket, and the
 * sound and the backdrop's closing wait for that request's callback. Views are bound once, before
 * their first use.
 */
#include "match/hud/PanelStartWeapon.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/lookups/MatchEnumLookups.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/StartWeaponView.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/MatchEnumExtensions.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/kit/TessTweenButton.h"

#include <algorithm>

namespace M = Varnholt::Model;

namespace
{

// The result points into the static table, so it stays valid after the call; a code that isn't in
// the table gives null.
const PanelStartWeapon::StartWeapon* FindStartWeapon(int32_t itemCode)
{
    const auto& weapons = PanelStartWeapon::StartWeapons();
    const auto found = std::find_if(weapons.begin(), weapons.end(),
                                    [itemCode](const auto& weapon) { return weapon.itemCode == itemCode; });
    return found != weapons.end() ? &*found : nullptr;
}

void CloseBackdrop()
{
    if (Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance())
        backdrop->Close();
}

} // namespace

// Built once on the first call and shared by every caller. Item codes must stay unique here,
// because a tapped view is traced back to its row by code alone.
const std::vector<PanelStartWeapon::StartWeapon>& PanelStartWeapon::StartWeapons()
{
    static const std::vector<StartWeapon> weapons = {
        {static_cast<int32_t>(QeE_Item::CRUDE_GLOVE), 1, QeE_WEAPON_TYPE::PUNCH},
        {static_cast<int32_t>(QeE_Item::CRUDE_BAT), 2, QeE_WEAPON_TYPE::BLUNT},
        {static_cast<int32_t>(QeE_Item::CRUDE_AX), 3, QeE_WEAPON_TYPE::BLADE},
        {static_cast<int32_t>(QeE_Item::CRUDE_AWL), 4, QeE_WEAPON_TYPE::STAB},
        {static_cast<int32_t>(QeE_Item::CRUDE_BALL), 5, QeE_WEAPON_TYPE::THROW},
        {static_cast<int32_t>(QeE_Item::CRUDE_GUN), 6, QeE_WEAPON_TYPE::GUN},
        {static_cast<int32_t>(QeE_Item::CRUDE_BOW), 7, QeE_WEAPON_TYPE::BOW},
    };
    return weapons;
}

// With a given bat (BLUNT) and best type GUN the text has two lines, the given weapon and the
// recommendation; with best type BLUNT only the first remains. Without a weapon the recommendation
// stands alone.
std::string PanelStartWeapon::ToolTipText(const M::FieldItem* equipWeapon, QeE_WEAPON_TYPE topFamiliarity)
{
    const std::string recommend = LocalizationDB::StringFormat(kRecommendKey, WeaponTypeLookups::GetName(topFamiliarity));
    if (equipWeapon == nullptr)
        return recommend;
    const ItemData& weapon = M::FieldItemLookups::ItemData(*equipWeapon);
    std::string text = LocalizationDB::StringFormat(kGivenKey, weapon.GetItemName());
    // No best type known: nothing to recommend, rather than a line without a name.
    if (topFamiliarity != QeE_WEAPON_TYPE::NONE && topFamiliarity != weapon.weaponType)
        text += "\n" + recommend;
    return text;
}

void PanelStartWeapon::_Awake()
{
    SetOption(PanelOptions::Closable);
    BindViews();
}

// The panel's object starts hidden, so its views are found on first use rather than at its wake.
void PanelStartWeapon::BindViews()
{
    if (_viewsBound || Owner() == nullptr)
        return;
    // Set only once an owner exists, so an earlier call can be retried, and set before the scan so
    // that later calls add no view or click handler twice. Views added below the panel afterwards
    // are not picked up.
    _viewsBound = true;
    engine::Ref<PanelStartWeapon> self(this);
    for (StartWeaponView* view : Owner()->GetComponentsInChildren<StartWeaponView>(true))
    {
        weaponItemViews.emplace_back(view);
        auto* button = view->Owner()->GetComponent<TessTweenButton>();
        if (button == nullptr)
            continue;
        // The handler holds Refs and resolves them at the tap: a missing panel ignores it, while a
        // missing view reaches OnClickStartWeapon as null and is logged there.
        engine::Ref<StartWeaponView> weak(view);
        button->SetClickCallback(
            [self, weak]
            {
                if (PanelStartWeapon* panel = self.Get())
                    panel->OnClickStartWeapon(weak.Get());
            });
    }
}

void PanelStartWeapon::ShowToolTip(const M::FieldItem* equipWeapon, int32_t TopFamiliarity)
{
    // A deep copy is kept, so p_equipWeapon does not depend on how long the caller's record lives.
    if (equipWeapon != nullptr)
        _equipWeapon = equipWeapon->DeepCopy();
    else
        _equipWeapon.reset();
    _topFamiliarity = TopFamiliarity;
    const QeE_WEAPON_TYPE top = static_cast<QeE_WEAPON_TYPE>(TopFamiliarity);
    const QeE_WEAPON_TYPE own =
        equipWeapon != nullptr ? M::FieldItemLookups::ItemData(*equipWeapon).weaponType : QeE_WEAPON_TYPE::NONE;
    // Without a weapon its own type is NONE, so any known best type counts as a recommendation.
    _recommendsOther = top != QeE_WEAPON_TYPE::NONE && top != own;
    _toolTipText = ToolTipText(equipWeapon, top);
    // The stored state and the count are updated before the tooltip is looked up, so the accessors
    // reflect this call even when there is no tooltip to show it.
    ++_showCount;
    PanelTooltip* tooltip = IngameUIManager::panelTooltip();
    if (tooltip == nullptr)
    {
        QeLogger::LogError("[PanelStartWeapon.ShowToolTip] no panelTooltip");
        return;
    }
    engine::Ref<PanelStartWeapon> self(this);
    tooltip->ShowTooltip(engine::Vector2(kToolTipX, kToolTipY), _toolTipText, kToolTipSeconds,
                         PanelTooltip::ArrowDirection::BOTTOM_LEFT,
                         [self]
                         {
                             if (PanelStartWeapon* panel = self.Get())
                                 panel->openPopup();
                         });
}

// The equipped type is passed on as the one to leave out of the offers.
void PanelStartWeapon::OnOpen()
{
    if (PanelTooltip* tooltip = IngameUIManager::panelTooltip())
        tooltip->Hide();
    if (Ingame::inst != nullptr)
        SortWeapons(Ingame::inst->player().GetEquipFamiliarity());
}

// Weapon and best type are read afresh at closing, so the tooltip follows whatever the player
// holds by then. Without a field character the best type is NONE and no other type is recommended
// beside an equipped weapon.
void PanelStartWeapon::OnClose()
{
    if (Ingame::inst == nullptr)
        return;
    const PlayerContext& player = Ingame::inst->player();
    const QeE_WEAPON_TYPE top =
        player.fieldCharacter ? player.fieldCharacter->GetTopFamiliarityType() : QeE_WEAPON_TYPE::NONE;
    ShowToolTip(player.GetEquipedFieldItem(ItemType::WEAPON), static_cast<int32_t>(top));
}

// The list is rebuilt on each call, which skips views that no longer resolve and follows the
// current result of CompareTo. Ties keep the order in which the views were bound.
std::vector<StartWeaponView*> PanelStartWeapon::SortedViews()
{
    BindViews();
    std::vector<StartWeaponView*> views;
    for (const auto& ref : weaponItemViews)
        if (StartWeaponView* view = ref.Get())
            views.push_back(view);
    std::stable_sort(views.begin(), views.end(),
                     [](const StartWeaponView* a, const StartWeaponView* b) { return a->CompareTo(*b) < 0; });
    return views;
}

std::vector<StartWeaponView*> PanelStartWeapon::p_views()
{
    return SortedViews();
}

void PanelStartWeapon::Clear()
{
    for (StartWeaponView* view : SortedViews())
    {
        view->SetActiveHighlight(false);
        if (view->IsDirty())
            view->Clear();
    }
}

// Offers run from the highest sorting order down. With BLUNT equipped the bat (2) drops out,
// leaving 7, 6, 5, 4, 3, 1: bow, gun, ball, awl, ax, glove. NONE leaves out nothing, so all seven
// are offered.
void PanelStartWeapon::SortWeapons(QeE_WEAPON_TYPE currentWeapon)
{
    std::vector<StartWeapon> offers;
    for (const StartWeapon& weapon : StartWeapons())
        if (weapon.weaponType != currentWeapon)
            offers.push_back(weapon);
    std::stable_sort(offers.begin(), offers.end(),
                     [](const StartWeapon& a, const StartWeapon& b) { return a.sortingOrder > b.sortingOrder; });
    const std::vector<StartWeaponView*> views = SortedViews();
    // Must come before the filling: it removes old highlights and empties views that get no offer
    // this time, such as the seventh view when six weapons remain.
    Clear();
    const PlayerContext* player = Ingame::inst != nullptr ? &Ingame::inst->player() : nullptr;
    const ItemDB* items = GameDB::item.get();
    // Bounded by the shorter list; with too few views, the offers of lowest sorting order are the
    // ones left out.
    for (size_t i = 0; i < std::min(offers.size(), views.size()); ++i)
    {
        const StartWeapon& offer = offers[i];
        views[i]->SetItem(offer.itemCode, items != nullptr ? items->GetItemName(offer.itemCode) : std::string(),
                          items != nullptr ? items->GetIconTexture(offer.itemCode) : nullptr);
        // The limit itself is grey: 49 is greyed, 49.5 is not. Without a player every offer is
        // grey.
        views[i]->SetGrayScale(player == nullptr || player->GetFamiliarity(offer.weaponType) <= kGrayFamiliarity);
    }
    if (player == nullptr || !player->fieldCharacter)
        return;
    for (const StartWeapon& weapon : StartWeapons())
    {
        if (M::FieldCharacterLookups::GetVeteranGradeByWeaponType(*player->fieldCharacter, weapon.weaponType) < VeteranGrade::D)
            continue;
        // Only filled views are compared, so an item code in an emptied view can't earn a
        // highlight. The equipped type was never offered and finds no match.
        for (StartWeaponView* view : views)
            if (view->IsDirty() && view->GetItemCode() == weapon.itemCode)
                view->SetActiveHighlight(true);
    }
}

void PanelStartWeapon::OnClickStartWeapon(StartWeaponView* view)
{
    if (view == nullptr)
    {
        QeLogger::LogError("[PanelStartWeapon.OnClickStartWeapon] view is null");
        return;
    }
    // The view supplies just an item code; the weapon type sent to the server comes from the table
    // row, so an unknown code ends here.
    const StartWeapon* selected = FindStartWeapon(view->GetItemCode());
    if (selected == nullptr)
    {
        QeLogger::LogError("[PanelStartWeapon.OnClickStartWeapon] selectedWeapon is null");
        return;
    }
    const ItemDB* items = GameDB::item.get();
    // Only the code is filled in, as the key for asking whether the player has the item. If so,
    // the player gets an action-log line and no request is sent.
    ItemData held;
    held.code = selected->itemCode;
    if (Ingame::inst != nullptr && Ingame::inst->player().IsHaveItem(held))
    {
        Ingame::inst->eventManager().MakeActionLog(AllLogType::LOG, LocalizationDB::Dynamic(kAlreadyGivenKey));
        CloseBackdrop();
        return;
    }
    QeLogger::Log("[PanelStartWeapon.OnClickStartWeapon] selectedWeapon = {0}  / WeaponType = {1}",
                  items != nullptr ? items->GetItemName(selected->itemCode) : std::to_string(selected->itemCode),
                  std::string(engine::Enum<QeE_WEAPON_TYPE>::Name(selected->weaponType, "?")));
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
    {
        QeLogger::LogWarning("[PanelStartWeapon.OnClickStartWeapon] no match socket");
        return;
    }
    // The callback captures nothing and looks up the sound manager and backdrop when it runs, so
    // it does not rely on this panel still existing.
    socket->ChangeStartWeapon(selected->weaponType,
                              []
                              {
                                  QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::ITEM_EQUIP);
                                  CloseBackdrop();
                              });
}
