/*
 * Fills the character roster and drives its row of weapon tabs. _Start wires each tab button and
 * gives the scroll view its cell template. A click asks the UI manager for the tab's part, and a
 * part's _ChangePart comes back with its weapon type to UpdateData. That method has
 * SortCharacterList filter and order the characters and collect their promotions in
 * _promotionInfoDic, then joins both into cells for the scroll view. _ChangeScene only marks the
 * matching tab button.
 */
#include "lobby/characters/QeUIL_Character.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/MatchEnumLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/characters/QeUIL_CharacterParts.h"
#include "model/records/MatchEnumExtensions.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/QeUITabButton.h"

#include <algorithm>
#include <array>

namespace M = Varnholt::Model;
using W = QeE_WEAPON_TYPE;

namespace
{

// Ties a weapon type to its UI part, so that PartOf can go from weapon to part and _ChangeScene
// from part back to weapon.
struct Tab
{
    W weapon;
    QeE_UI_PART part;
    const char* object;
};

// _Start makes the buttons in this order. A new tab needs a row here, a larger array size and a
// FindPart line in _Awake, where the part class is a template argument and so cannot come from
// this table.
constexpr std::array<Tab, 8> kTabs{{
    {W::NONE, QeE_UI_PART::L_Character_All, "Part_ALL"},
    {W::PUNCH, QeE_UI_PART::L_Character_Punch, "Part_PUNCH"},
    {W::BLUNT, QeE_UI_PART::L_Character_Blunt, "Part_BLUNT"},
    {W::BLADE, QeE_UI_PART::L_Character_Blade, "Part_BLADE"},
    {W::STAB, QeE_UI_PART::L_Character_Stab, "Part_STAB"},
    {W::THROW, QeE_UI_PART::L_Character_Throw, "Part_THROW"},
    {W::GUN, QeE_UI_PART::L_Character_Gun, "Part_GUN"},
    {W::BOW, QeE_UI_PART::L_Character_Bow, "Part_BOW"},
}};

// A missing child or a child without a label is passed over silently, so a template may leave out
// either label.
void SetLabel(engine::SceneObject* root, std::string_view name, const std::string& text)
{
    if (engine::SceneObject* object = QeOverlayChildren::Child(root, name))
        if (auto* label = object->GetComponent<engine::ui::UILabel>())
            label->SetText(text);
}

} // namespace

void QeUIL_CharacterPart::_ChangePart()
{
    // The cast yields null when the part sits in another kind of scene, and then nothing is
    // refreshed.
    if (auto* roster = dynamic_cast<QeUIL_Character*>(p_scene()))
        roster->UpdateData(WeaponType());
}

QeE_UI_PART QeUIL_Character::PartOf(W weaponType)
{
    for (const Tab& tab : kTabs)
        if (tab.weapon == weaponType)
            return tab.part;
    // A weapon type without a row in kTabs falls back to the full roster.
    return QeE_UI_PART::L_Character_All;
}

std::string QeUIL_Character::TabName(W weaponType)
{
    // NONE stands for the whole roster and its button is named ALL; the other buttons carry the
    // enumerator's name, so renaming an enumerator also changes the object looked up.
    if (weaponType == W::NONE)
        return "UIL_Character_Tab_ALL";
    return "UIL_Character_Tab_" + std::string(engine::Enum<W>::Name(weaponType));
}

void QeUIL_Character::_Awake()
{
    (void)QeOverlayChildren::Find(Owner(), "ScrollView", _scrollView);
    (void)FindPart<QeUIL_CharacterPart_All>(QeE_UI_PART::L_Character_All, "Part_ALL");
    (void)FindPart<QeUIL_CharacterPart_Punch>(QeE_UI_PART::L_Character_Punch, "Part_PUNCH");
    (void)FindPart<QeUIL_CharacterPart_Blunt>(QeE_UI_PART::L_Character_Blunt, "Part_BLUNT");
    (void)FindPart<QeUIL_CharacterPart_Blade>(QeE_UI_PART::L_Character_Blade, "Part_BLADE");
    (void)FindPart<QeUIL_CharacterPart_Stab>(QeE_UI_PART::L_Character_Stab, "Part_STAB");
    (void)FindPart<QeUIL_CharacterPart_Throw>(QeE_UI_PART::L_Character_Throw, "Part_THROW");
    (void)FindPart<QeUIL_CharacterPart_Gun>(QeE_UI_PART::L_Character_Gun, "Part_GUN");
    (void)FindPart<QeUIL_CharacterPart_Bow>(QeE_UI_PART::L_Character_Bow, "Part_BOW");
}

void QeUIL_Character::_Start()
{
    // A second call would register the click handlers again.
    if (_started)
        return;
    _started = true;
    engine::SceneObject* root = Owner();
    // The click handlers hold this ref and test it on each click, instead of keeping a bare
    // `this`.
    const engine::Ref<QeUIL_Character> self(this);
    for (const Tab& tab : kTabs)
    {
        const W weapon = tab.weapon;
        engine::SceneObject* object =
            QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_Character, root, TabName(weapon),
                                      [self, weapon]
                                      {
                                          if (QeUIL_Character* roster = self.Get())
                                              roster->OnClick_Tab(weapon);
                                      });
        // A button missing from the template loses only its own icon and labels; the other tabs
        // are still set up.
        if (object == nullptr)
            continue;
        // NONE is no weapon, so its text and icon are given here instead of coming from the weapon
        // lookups.
        const std::string name =
            weapon == W::NONE ? LocalizationDB::Dynamic("전체") : WeaponTypeLookups::GetName(weapon);
        if (engine::SceneObject* icon = QeOverlayChildren::Child(object, "Sprite_Icon"))
            if (auto* sprite = icon->GetComponent<engine::ui::UISprite>())
                sprite->SetSpriteName(weapon == W::NONE ? std::string("Icon_All")
                                                        : WeaponTypeExtension::GetIconName(weapon));
        SetLabel(object, "Label_Selected", name);
        SetLabel(object, "Label_UnSelected", name);
    }
    if (QeUIScrollView* view = _scrollView.Get())
    {
        // Without the template the error is logged and the view gets no prefab, but the tabs stay
        // wired.
        if (auto cell =
                QeResourceManager::Instance().LoadPrefab("UIL_Character_Item", QeE_PRELOAD_TYPE::None))
            view->SetPrefab(std::shared_ptr<const engine::ObjectTemplate>(std::move(cell)));
        else
            QeLogger::LogError("[QeUIL_Character] the cell template UIL_Character_Item is missing");
    }
}

void QeUIL_Character::_ChangeScene(QeE_UI_PART partType)
{
    // The ALL tab is the starting choice, and it stays for the All part as well as for any part
    // that has no row in kTabs.
    std::string tab = TabName(W::NONE);
    for (const Tab& entry : kTabs)
        if (entry.part == partType && entry.weapon != W::NONE)
            tab = TabName(entry.weapon);
    (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Character, tab);
}

void QeUIL_Character::OnClick_Tab(W weaponType)
{
    // The list is not filled here; that happens when the part's _ChangePart calls UpdateData.
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Character, PartOf(weaponType));
}

void QeUIL_Character::UpdateData(W weaponType)
{
    // This has to come before the loop, because it also rebuilds _promotionInfoDic, from which the
    // cells take their promotions.
    const std::vector<M::Character> list = SortCharacterList(weaponType);
    auto cells = std::make_shared<std::vector<QeCharacterRosterData>>();
    for (const M::Character& character : list)
    {
        QeCharacterRosterData cell{character, std::nullopt};
        if (const auto found = _promotionInfoDic.find(character.characterClass);
            found != _promotionInfoDic.end())
            cell.promotion = found->second;
        cells->push_back(std::move(cell));
    }
    // A new vector replaces the old one instead of being refilled in place, so whoever shares the
    // old cells keeps them unchanged. A reference taken earlier from p_cells does not follow the
    // change.
    _cells = cells;
    if (QeUIScrollView* view = _scrollView.Get())
        view->SetData(std::shared_ptr<const std::vector<QeCharacterRosterData>>(cells), false);
}

std::vector<M::Character> QeUIL_Character::SortCharacterList(W weaponType)
{
    // Cleared before the early return, so promotions of the previous tab do not linger when there
    // is no account list.
    _promotionInfoDic.clear();
    QePlayerInfo& player = QePlayerInfo::Instance();
    if (!player.p_characters)
        return {};
    std::vector<M::Character>& own = *player.p_characters;
    const CharacterDB& table = GameDB::TableOf(GameDB::character);
    std::vector<M::Character> filtered;
    // A character with two main weapon types appears under both tabs. One whose class has no table
    // row is left out of the weapon tabs but still shows under ALL.
    if (weaponType != W::NONE)
        for (const M::Character& character : own)
            if (const CharacterClassData* row = table.Find(character.characterClass))
            {
                const auto main = row->FindMainFamiliarities();
                if (std::any_of(main.begin(), main.end(),
                                [&](const auto& entry) { return entry.first == weaponType; }))
                    filtered.push_back(character);
            }
    // Binds a reference without copying, so the sort below reorders either the account's own list
    // or the local filtered one.
    std::vector<M::Character>& list = weaponType == W::NONE ? own : filtered;

    const ProductDB& products = GameDB::TableOf(GameDB::product);
    const QeProductManager& catalogue = QeProductManager::Instance();
    for (const M::Character& character : list)
    {
        // Only characters of type NONE or TRIAL go on to the promotion lookup, so the others get
        // no promotion in their cell or in the sort.
        if (character.characterPurchaseType != M::CharacterPurchaseType::NONE &&
            character.characterPurchaseType != M::CharacterPurchaseType::TRIAL)
            continue;
        // The gem product is asked first, and the gold one only when gems gave no promotion. If a
        // class occurs twice in the list, its first stored promotion stays.
        for (const M::PurchaseMethod method : {M::PurchaseMethod::GEM, M::PurchaseMethod::GOLD})
        {
            const M::Product* product = products.FindCharacter(character.characterClass, method);
            const M::Promotion* promotion =
                product != nullptr ? catalogue.GetPromotion(product->productId) : nullptr;
            if (promotion != nullptr && !_promotionInfoDic.contains(character.characterClass))
            {
                _promotionInfoDic[character.characterClass] = *promotion;
                break;
            }
        }
    }
    const M::NewProductLeagueType league = player.IsHerbivoreLeague() ? M::NewProductLeagueType::HERBIVOROUS
                                                                      : M::NewProductLeagueType::CARNIVOROUS;
    const auto tag = [&](const M::Character& c, M::NewProductType type)
    { return catalogue.IsCheckCharacterTag(c, type, league); };
    // Purchase types of 2 and above count as equal, so 2 and 3 tie, 1 comes after them and 0 last.
    // The order rests on the enumerators' numeric values.
    const auto cap = [](const M::Character& c)
    { return std::min(static_cast<int>(c.characterPurchaseType), 2); };
    // Each key decides only when the two characters differ in it; otherwise the next one is tried.
    // Returning false for equal characters keeps the ordering strict, as std::stable_sort
    // requires.
    std::stable_sort(list.begin(), list.end(),
                     [&](const M::Character& a, const M::Character& b)
                     {
                         if (cap(a) != cap(b))
                             return cap(a) > cap(b);
                         // The tags are compared one type at a time in this order. If a is only
                         // EASY and b only NEW, the NEW test already differs and puts b first.
                         for (const M::NewProductType type :
                              {M::NewProductType::NEW, M::NewProductType::EASY, M::NewProductType::UPDATED})
                             if (tag(a, type) != tag(b, type))
                                 return tag(a, type);
                         const bool pa = _promotionInfoDic.contains(a.characterClass);
                         const bool pb = _promotionInfoDic.contains(b.characterClass);
                         if (pa != pb)
                             return pa;
                         if (a.characterGrade != b.characterGrade)
                             return a.characterGrade > b.characterGrade;
                         if (a.rankPlayCount != b.rankPlayCount)
                             return a.rankPlayCount > b.rankPlayCount;
                         // The class number is the last key and the only one that sorts upward,
                         // giving characters equal in all else a fixed order.
                         return a.characterClass < b.characterClass;
                     });
    // The caller gets a copy, so changing the result does not touch the account's list.
    return list;
}
