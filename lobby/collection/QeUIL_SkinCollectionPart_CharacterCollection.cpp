/*
 * Sorts the default skins into one list per weapon type, with W::NONE as the key of the full list,
 * and shows one list at a time in a scroll view. _ChangePart fills the lists when they are empty,
 * and SetSkinData also draws the progress rows from them. SetUI then hands the chosen list to the
 * view as a shared pointer, and each cell receives its entry through SetData and keeps a copy.
 * Clear empties the map, which is what makes the next _ChangePart build everything again.
 */
#include "lobby/collection/QeUIL_SkinCollectionPart_CharacterCollection.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/MatchEnumLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/Material.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UITexture.h"
#include "lobby/characters/QeUIL_CharacterDetail.h"
#include "lobby/collection/QeUIL_SkinCollection.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/TessTextureHelper.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/QeUITabButton.h"

#include <algorithm>
#include <cstdio>

using W = QeE_WEAPON_TYPE;

namespace
{

constexpr const char* kMaskShader = "Unlit/Transparent Masked";
constexpr const char* kMaskTexture = "256";

struct WeaponTab
{
    const char* object;
    W weapon;
};
// The table wires the tab buttons and also decides which lists exist: SetSkinData makes one list
// per row, so a weapon type without a row is neither listed nor given a progress value.
constexpr WeaponTab kWeaponTabs[] = {
    {"Tab_All", W::NONE},  {"Tab_Punch", W::PUNCH}, {"Tab_Blunt", W::BLUNT}, {"Tab_Blade", W::BLADE},
    {"Tab_Stab", W::STAB}, {"Tab_Throw", W::THROW}, {"Tab_Gun", W::GUN},     {"Tab_Bow", W::BOW},
};

void SetLabel(engine::SceneObject* root, std::string_view name, const std::string& text)
{
    if (engine::SceneObject* object = QeOverlayChildren::Child(root, name))
        if (auto* label = object->GetComponent<engine::ui::UILabel>())
            label->SetText(text);
}

// "{0:0.##}": at most two decimals, no trailing zeros.
std::string TwoDecimals(double value)
{
    // The decimal point stops the first loop, so zeros of the whole part survive: 100 becomes
    // "100.00", then "100.", then "100". In the same way 12.5 gives "12.5" and 0 gives "0".
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.2f", value);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace

void QeUIL_SkinCollectionPart_CharacterCollection::Create()
{
    engine::SceneObject* root = Owner();
    // The callbacks hold a Ref instead of a bare this, and do nothing once the part can no longer
    // be reached through it.
    const engine::Ref<QeUIL_SkinCollectionPart_CharacterCollection> self(this);
    if (engine::SceneObject* button = QeUIButton::EventClick(
            root, "Button_AllCollection",
            [self]
            {
                auto* part = self.Get();
                if (part == nullptr)
                    return;
                // The part knows its screen only as a general scene, so the cast makes sure the
                // wallpaper is opened on the collection screen and nowhere else.
                if (auto* screen = dynamic_cast<QeUIL_SkinCollection*>(part->p_scene()))
                    screen->ShowShare();
            }))
        SetLabel(button, "Label_Btn", LocalizationDB::Dynamic("COLLECTION_LEFT_WALLPAPER_BTN_01"));
    for (const WeaponTab& tab : kWeaponTabs)
    {
        const W weapon = tab.weapon;
        (void)QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_SkinCollectionCharacterCollection, root,
                                        tab.object,
                                        [self, weapon]
                                        {
                                            if (auto* part = self.Get())
                                                part->SetUI(weapon);
                                        });
    }
    (void)QeOverlayChildren::Find(root, "Label_Count", _lblCount);
    if (QeUIScrollView* view = QeOverlayChildren::Find(root, "ScrollView", _scr))
    {
        // Without the template the view gets no prefab; the error is logged and the rest of the
        // part is still set up.
        if (auto cell = QeResourceManager::Instance().LoadPrefab("UIL_SkinCollection_CharacterItem",
                                                                 QeE_PRELOAD_TYPE::None))
            view->SetPrefab(std::shared_ptr<const engine::ObjectTemplate>(std::move(cell)));
        else
            QeLogger::LogError("[QeUIL_SkinCollectionPart_CharacterCollection] the cell template "
                               "UIL_SkinCollection_CharacterItem is missing");
    }
    SetLabel(root, "Label_Title", LocalizationDB::Dynamic("COLLECTION_LEFT_01"));
}

void QeUIL_SkinCollectionPart_CharacterCollection::_ChangePart()
{
    // An empty map means first use or a visit after Clear. Otherwise the lists and the progress
    // rows built earlier are kept.
    if (_dicSkinCollection.empty())
        SetSkinData();
    (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_SkinCollectionCharacterCollection, "Tab_All");
    // Each entry into the part starts from the full list, matching the tab marked just before. The
    // scroll position is reset after that, once the view has its new data.
    SetUI(W::NONE);
    if (QeUIScrollView* view = _scr.Get())
        view->RePosition();
}

void QeUIL_SkinCollectionPart_CharacterCollection::SetSkinData()
{
    _dicSkinCollection.clear();
    // All keys are created up front, even for lists that stay empty. SetUI can then show "0 / 0"
    // for a weapon nobody has, and the lookup of W::NONE below can be dereferenced without a
    // check.
    for (const WeaponTab& tab : kWeaponTabs)
        _dicSkinCollection[tab.weapon] = std::make_shared<Entries>();
    const CharacterDB& table = GameDB::TableOf(GameDB::character);
    int32_t index = 0;
    for (const CharacterSkinData& skin : table.GetCharacterDefaultSkinList())
    {
        // Quietly: the skin table names classes the character table may not carry.
        const CharacterClassData* row = table.FindClassDataBySkinType(skin.p_skinCode(), false);
        if (row == nullptr)
            continue;
        for (const auto& [weapon, familiarity] : row->FindMainFamiliarities())
        {
            (void)familiarity;
            // One running number is shared by all lists. If the first character has two main
            // weapons with tabs, it takes 1 and 2 in the weapon lists and 3 in the full list, and
            // the next character goes on from 4.
            if (const auto found = _dicSkinCollection.find(weapon); found != _dicSkinCollection.end())
                found->second->emplace_back(++index, skin, false);
        }
        Entries& all = *_dicSkinCollection[W::NONE];
        // Compared by character class, not by skin code, so several default skins of one class
        // still give a single entry in the full list.
        const bool listed =
            std::any_of(all.begin(), all.end(),
                        [&](const QeSkinCollectionData& entry)
                        { return entry.p_data().p_characterClass() == skin.p_characterClass(); });
        if (!listed)
            all.emplace_back(++index, skin, false);
    }
    // Has to come after the loop, since the shares are counted from the finished lists.
    SetProgressUI();
}

int QeUIL_SkinCollectionPart_CharacterCollection::GetHaveCount(const Entries& list)
{
    return static_cast<int>(std::count_if(
        list.begin(), list.end(), [](const QeSkinCollectionData& entry) { return entry.p_isHaveSkin(); }));
}

void QeUIL_SkinCollectionPart_CharacterCollection::SetUI(W type)
{
    // A type without a list leaves both the count and the view as they are.
    const auto found = _dicSkinCollection.find(type);
    if (found == _dicSkinCollection.end())
        return;
    const std::shared_ptr<Entries>& list = found->second;
    if (engine::ui::UILabel* label = _lblCount.Get())
        label->SetText("[ffb156]" + std::to_string(GetHaveCount(*list)) + "[-] / " +
                       std::to_string(list->size()));
    // The view shares ownership of the list, so no entries are copied here and the list outlives
    // its removal from the map for as long as the view holds it.
    if (QeUIScrollView* view = _scr.Get())
        view->SetData(std::shared_ptr<const Entries>(list), false);
}

void QeUIL_SkinCollectionPart_CharacterCollection::SetProgressUI()
{
    engine::SceneObject* root = Owner();
    for (const auto& member : engine::Enum<W>::Entries())
    {
        const W weapon = member.value;
        const auto found = _dicSkinCollection.find(weapon);
        if (found == _dicSkinCollection.end())
            continue;
        // The row is found by the enumerator's name, so renaming an enumerator or the scene object
        // breaks the link, and that row is then silently skipped.
        engine::SceneObject* row =
            QeObjectFinder::FindChild(root, "ProgressUI_" + std::string(engine::Enum<W>::Name(weapon)));
        if (row == nullptr)
            continue;
        const Entries& list = *found->second;
        const int owned = GetHaveCount(list);
        // None of none is shown as 0 rather than a division by zero.
        const double share =
            list.empty() ? 0.0 : static_cast<double>(owned) / static_cast<double>(list.size());
        SetLabel(row, "Label",
                 weapon == W::NONE ? LocalizationDB::Dynamic("전체") : WeaponTypeLookups::GetName(weapon));
        // The bar takes the fraction and the label the percentage: 3 owned of 8 sets the bar to
        // 0.375 and the text to "37.5%".
        if (engine::SceneObject* slider = QeOverlayChildren::Child(row, "Slider"))
            if (auto* bar = slider->GetComponent<engine::ui::UIProgressBar>())
                bar->SetValue(static_cast<float>(share), false);
        SetLabel(row, "Label_Gauge", TwoDecimals(share * 100.0) + "%");
    }
}

void QeUIL_SkinCollectionPart_CharacterCollection::Clear()
{
    // The view lets go of its data as well, because it holds its own reference to the list on
    // show.
    if (QeUIScrollView* view = _scr.Get())
        view->ClearData();
    _dicSkinCollection.clear();
}

// ---- A character cell ----

std::unique_ptr<engine::Component> QeUIL_SkinCollection_CharacterItem::Clone() const
{
    // The copy starts blank instead of taking over this cell's references. With _wired false, its
    // own _Init finds the children of its own object.
    return std::make_unique<QeUIL_SkinCollection_CharacterItem>();
}

void QeUIL_SkinCollection_CharacterItem::_Init()
{
    // SetData calls this for each entry the cell is given, so the guard keeps the click handler
    // and the material from being set up again.
    if (_wired)
        return;
    _wired = true;
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Texture_Character", _texSkin);
    _goDisble = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Sprite_Dimd"));
    (void)QeOverlayChildren::Find(root, "Label_Name", _lblName);
    (void)QeOverlayChildren::Find(root, "Label_Number", _lblCodeName);
    // Every cell cuts its picture through a material of its own: the window floats differ.
    if (engine::ui::UITexture* picture = _texSkin.Get())
    {
        auto material = std::make_shared<engine::Material>("Masked " + root->Name(), kMaskShader);
        material->SetTexture("_Mask", QeResourceManager::Instance().LoadTexture2D(kMaskTexture, true));
        picture->SetMaterial(std::move(material));
    }
    const engine::Ref<QeUIL_SkinCollection_CharacterItem> self(this);
    (void)QeUIButton::EventClick(root,
                                 [self]
                                 {
                                     if (auto* cell = self.Get())
                                         cell->OnClick_Btn_Info();
                                 });
}

void QeUIL_SkinCollection_CharacterItem::SetData(const std::any& data)
{
    _Init();
    const QeSkinCollectionData* entry = DataAs<QeSkinCollectionData>(data);
    if (entry == nullptr)
    {
        // With no entry stored, a click on the cell does nothing.
        _data.reset();
        return;
    }
    // A copy, so a later click does not depend on the part's lists, which Clear may have dropped.
    _data = *entry;
    const int32_t skinCode = entry->p_data().p_skinCode();
    QeOverlayChildren::SetActive(_goDisble.Get(), !entry->p_isHaveSkin());
    if (engine::ui::UILabel* name = _lblName.Get())
        name->SetText(LocalizationDB::CharacterSkinName(skinCode));
    if (engine::ui::UILabel* number = _lblCodeName.Get())
    {
        char key[40];
        // The class is padded to at least three digits: 7 gives "Character/Code/007", while 1024
        // keeps its four. The buffer has room for the prefix and any 32-bit number.
        std::snprintf(key, sizeof(key), "Character/Code/%03d", entry->p_data().p_characterClass());
        number->SetText(LocalizationDB::Dynamic(key));
    }
    engine::ui::UITexture* picture = _texSkin.Get();
    if (picture == nullptr)
        return;
    picture->SetMainTexture(CharacterDB::GetSkinTexture(skinCode, false));
    const CharacterCropRect crop = CharacterDB::GetCharacterCollectionRect(skinCode);
    // The crop is given as a corner and a size, not as two corners. The same rectangle goes to the
    // picture and to the mask, which would otherwise be out of line with it.
    const engine::Rect cut = engine::Rect::FromMinSize({crop.x, crop.y}, {crop.width, crop.height});
    picture->SetUVRect(cut);
    // The mask follows the cut-out of the picture.
    TessTextureHelper::UpdateMaskingShaderProperties(picture, cut);
}

void QeUIL_SkinCollection_CharacterItem::OnClick_Btn_Info()
{
    if (!_data)
        return;
    const int32_t characterClass = _data->p_data().p_characterClass();
    QeUIManager& ui = QeUIManager::Instance();
    // The reservation has to precede ChangeScene, while this screen is still the current one.
    ui.SetReservationScene();
    ui.ChangeScene(QeE_UI_SCENE::L_Character_Detail, QeE_UI_PART::None);
    // Asked for after the change of scene. If there is no detail screen, the character is simply
    // not selected.
    if (QeUIL_CharacterDetail* detail = ui.p_characterDetailUI())
        detail->SelectCharacter(characterClass, false, true);
}
