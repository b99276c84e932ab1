/*
 * Offers up to two starting weapon kinds, ranked by the player's mastery, beside a choice of no
 * weapon, and hands the match socket at most one choice per opening. OnOpen binds the children,
 * ranks the kinds, fills the choices and lays them out. The taps go through Select to SendChoice,
 * and so does a close without a tap, by way of OnClosed. They share isOpen: OnOpen sets it and the
 * first SendChoice clears it, so the close that follows a tap sends nothing more.
 */
#include "match/items/Ingame_StartEquip.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/MatchEnumLookups.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/ChildLookup.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "match/Ingame.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/PlayerContext.h"
#include "model/records/MatchEnumExtensions.h"

#include <array>

namespace
{
// These three paths are relative to a choice object. ClearChoice and SetRecommendUI share them, so
// whatever one fills the other can blank.
constexpr const char* kRecommendLabel = "Spr_Recommend/Label_Recommend";
constexpr const char* kItemLabel = "Label_ItemText";
constexpr const char* kIcon = "Texture_Icon";

// The kinds that compete for a recommendation, in the order that settles equal masteries.
// BLADE_STAB has no starting weapon; THROW has one but is never recommended.
constexpr std::array<QeE_WEAPON_TYPE, 6> kRankedKinds{QeE_WEAPON_TYPE::BLADE, QeE_WEAPON_TYPE::BOW,
                                                      QeE_WEAPON_TYPE::BLUNT, QeE_WEAPON_TYPE::GUN,
                                                      QeE_WEAPON_TYPE::STAB,  QeE_WEAPON_TYPE::PUNCH};

using engine::ChildComponent;

// A number as the choice texts print it: whole, without decimals.
std::string Whole(float value)
{
    return engine::FormatValue(value, "N0");
}

// The text row's sentence with its two values; the bare sentence when its format is broken.
std::string Recommendation(const std::string& textFormet, const std::string& kind, const std::string& mastery)
{
    const std::string text = LocalizationDB::Dynamic(textFormet);
    // The kind's name is the first value and the mastery the second, so a translated row has to
    // number its placeholders in that order.
    return engine::TryFormat(text, kind, mastery).value_or(text);
}
} // namespace

// The codes are keys into the item table, where SetRecommendUI looks up name, offence and icon. 0
// stands for a kind without a starting weapon, NONE included.
int32_t Ingame_StartEquip::StartItemCode(QeE_WEAPON_TYPE weaponType)
{
    switch (weaponType)
    {
    case QeE_WEAPON_TYPE::BLADE:
        return 8326;
    case QeE_WEAPON_TYPE::BOW:
        return 8323;
    case QeE_WEAPON_TYPE::BLUNT:
        return 8325;
    case QeE_WEAPON_TYPE::GUN:
        return 8324;
    case QeE_WEAPON_TYPE::STAB:
        return 8327;
    case QeE_WEAPON_TYPE::PUNCH:
        return 8321;
    case QeE_WEAPON_TYPE::THROW:
        return 8322;
    default:
        return 0;
    }
}

void Ingame_StartEquip::_Awake()
{
    SetOption(PanelOptions::Closable);
    BindChildren();
}

void Ingame_StartEquip::BindChildren()
{
    if (_bound)
        return;
    // One attempt per panel: later calls return early, which keeps the taps from being subscribed
    // twice. A missing child is logged and the others are still bound.
    _bound = true;
    engine::SceneObject* owner = Owner();
    if (owner == nullptr)
        return;
    _select1 = engine::Ref<engine::SceneObject>(owner->Find("SelectUI/Select_1"));
    _select2 = engine::Ref<engine::SceneObject>(owner->Find("SelectUI/Select_2"));
    _selectNon = engine::Ref<engine::SceneObject>(owner->Find("SelectUI/Select_Non"));
    if (engine::SceneObject* first = _select1.Get())
    {
        // The home position is read once, before PlaceChoices can move anything. Read again after
        // an opening with a single choice, it would take the shifted place for home.
        _select1Home = first->LocalPosition();
        _taps.push_back(
            engine::ui::UIEventTrigger::Get(first)->onClick.Add([this] { OnClickFirst(_select1.Get()); }));
    }
    else
        QeLogger::LogError("[Ingame_StartEquip] no SelectUI/Select_1");
    if (engine::SceneObject* second = _select2.Get())
        _taps.push_back(engine::ui::UIEventTrigger::Get(second)->onClick.Add([this] { OnClickSecond(); }));
    else
        QeLogger::LogError("[Ingame_StartEquip] no SelectUI/Select_2");
    if (engine::SceneObject* none = _selectNon.Get())
    {
        _selectNonHome = none->LocalPosition();
        _taps.push_back(engine::ui::UIEventTrigger::Get(none)->onClick.Add([this] { OnClickNon(); }));
    }
    else
        QeLogger::LogError("[Ingame_StartEquip] no SelectUI/Select_Non");
}

void Ingame_StartEquip::OnOpen()
{
    BindChildren();
    isOpen = true;
    RankWeapons();
    // A second kind below the threshold is dropped, one exactly on it stays. Clearing secondWeapon
    // is what hides the second choice below, and _secondMastery keeps its value.
    if (_secondMastery < kSecondChoiceMastery)
        secondWeapon = QeE_WEAPON_TYPE::NONE;

    // A choice the ranking leaves without a kind must not show the previous opening's weapon.
    ClearChoice(_select1.Get());
    ClearChoice(_select2.Get());
    SetRecommendUI(_select1.Get(), firstWeapon, _firstMastery, kFirstText);
    const bool withSecond = secondWeapon != QeE_WEAPON_TYPE::NONE;
    if (withSecond)
        SetRecommendUI(_select2.Get(), secondWeapon, _secondMastery, kSecondText);
    PlaceChoices(withSecond);
}

// Finds the two highest masteries in one pass. With BLADE 10, BOW 30, BLUNT 30, GUN 20 and the
// rest 0, BLADE leads first, BOW pushes it down to second, BLUNT only ties with BOW and so
// replaces BLADE, and GUN beats neither: BOW first, BLUNT second.
void Ingame_StartEquip::RankWeapons()
{
    firstWeapon = QeE_WEAPON_TYPE::NONE;
    secondWeapon = QeE_WEAPON_TYPE::NONE;
    // Starting from 0 with strict comparisons means a kind at mastery 0 never ranks. With no match
    // each kind reads 0 and both places stay NONE.
    float best = 0.0f;
    float second = 0.0f;
    const PlayerContext* player = Ingame::inst != nullptr ? &Ingame::inst->player() : nullptr;
    for (const QeE_WEAPON_TYPE kind : kRankedKinds)
    {
        const float mastery = player != nullptr ? player->GetFamiliarity(kind) : 0.0f;
        // Strictly greater: on equal masteries the kind met first keeps its place.
        if (mastery > best)
        {
            // The old leader moves down before it is overwritten; in the other order both places
            // would hold the new kind.
            second = best;
            secondWeapon = firstWeapon;
            best = mastery;
            firstWeapon = kind;
        }
        else if (mastery > second)
        {
            second = mastery;
            secondWeapon = kind;
        }
    }
    _firstMastery = best;
    _secondMastery = second;
}

void Ingame_StartEquip::PlaceChoices(bool withSecond)
{
    engine::SceneObject* first = _select1.Get();
    engine::SceneObject* none = _selectNon.Get();
    // Set on every opening, since the panel is reused and the previous opening may have hidden or
    // shown the second choice.
    if (engine::SceneObject* second = _select2.Get())
        second->SetActive(withSecond);
    if (withSecond)
    {
        // Both objects go back to their home places, because an earlier opening with one choice
        // may have moved them.
        if (first != nullptr)
            first->SetLocalPosition(_select1Home);
        if (none != nullptr)
            none->SetLocalPosition(_selectNonHome);
        return;
    }
    // Worked out from the stored home and not from the current position, so repeated openings with
    // one choice don't push it further each time.
    const engine::Vector3 moved{_select1Home.x + kFirstChoiceShift, _select1Home.y, _select1Home.z};
    if (first != nullptr)
        first->SetLocalPosition(moved);
    // The no-weapon choice is placed from the moved first choice and takes its height and depth
    // too, not those of its own home.
    if (none != nullptr)
        none->SetLocalPosition({moved.x + kNoWeaponOffset, moved.y, moved.z});
}

void Ingame_StartEquip::ClearChoice(engine::SceneObject* selecter)
{
    if (engine::ui::UILabel* recommend = ChildComponent<engine::ui::UILabel>(selecter, kRecommendLabel))
        recommend->SetText({});
    if (engine::ui::UILabel* item = ChildComponent<engine::ui::UILabel>(selecter, kItemLabel))
        item->SetText({});
    if (engine::ui::UITexture* icon = ChildComponent<engine::ui::UITexture>(selecter, kIcon))
        icon->SetMainTexture(nullptr);
}

void Ingame_StartEquip::SetRecommendUI(engine::SceneObject* selecter, QeE_WEAPON_TYPE weaponType,
                                       float familiarity, const std::string& textFormet)
{
    const int32_t itemCode = StartItemCode(weaponType);
    // Leaves before any label is written, so a choice without a kind stays as blank as ClearChoice
    // made it.
    if (itemCode == 0)
    {
        QeLogger::LogError("[Ingame_StartEquip] WeaponType Error " +
                           std::to_string(static_cast<int32_t>(weaponType)));
        return;
    }
    if (selecter == nullptr)
        return;
    const std::string kind = WeaponTypeLookups::GetName(weaponType);
    // Written before the item table is needed: without a table the sentence still shows, while the
    // item text and icon stay cleared.
    if (engine::ui::UILabel* recommend = ChildComponent<engine::ui::UILabel>(selecter, kRecommendLabel))
        recommend->SetText(Recommendation(textFormet, kind, Whole(familiarity)));
    if (GameDB::item == nullptr)
    {
        QeLogger::LogError("[Ingame_StartEquip] no item table");
        return;
    }
    const ItemData& item = GameDB::item->Find(itemCode);
    // Two lines: the item's name, then the kind and its base offence, so an offence of 12 ends the
    // second line as "12".
    if (engine::ui::UILabel* label = ChildComponent<engine::ui::UILabel>(selecter, kItemLabel))
        label->SetText(engine::Format("{0}\n{1} {2}", item.GetItemName(), kind, Whole(item.baseOffence)));
    if (engine::ui::UITexture* icon = ChildComponent<engine::ui::UITexture>(selecter, kIcon))
        icon->SetMainTexture(item.GetIconTexture());
}

void Ingame_StartEquip::OnClickFirst(engine::SceneObject* /*obj*/)
{
    Select(firstWeapon);
}

void Ingame_StartEquip::OnClickSecond()
{
    Select(secondWeapon);
}

void Ingame_StartEquip::OnClickNon()
{
    Select(QeE_WEAPON_TYPE::NONE);
}

void Ingame_StartEquip::Select(QeE_WEAPON_TYPE weaponType)
{
    // Closes only for the tap that used up the opening. A further tap while the panel is on its
    // way out gets false and doesn't start another close.
    if (SendChoice(weaponType))
        close();
}

bool Ingame_StartEquip::SendChoice(QeE_WEAPON_TYPE weaponType)
{
    if (!isOpen)
        return false;
    // Cleared before the socket is called, so anything that comes back here, such as OnClosed
    // after a tap, finds the choice already made and can't replace it with NONE.
    isOpen = false;
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->TakeStartEquip(weaponType);
    else
        QeLogger::LogWarning("[Ingame_StartEquip] no match socket: the choice is not sent");
    // True means this opening's choice is used up, not that it was sent: without a socket the
    // panel still closes.
    return true;
}

// Closing without a choice (the backdrop's tap, the back key) is a choice of no weapon. The
// panel is already on its way out, so only the request goes; closing again from inside the
// fade-out's end would start a second fade on a panel being hidden.
void Ingame_StartEquip::OnClosed()
{
    (void)SendChoice(QeE_WEAPON_TYPE::NONE);
}
