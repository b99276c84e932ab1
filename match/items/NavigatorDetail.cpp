/*
 * Fills two views of the item navigator: a material row and a detail box with up to two area
 * buttons. Each view's Bind() looks up its children by path and keeps references; the other
 * methods test those references and skip a part that is absent, so Bind() has to come first for
 * anything to appear. SetMapButtons() places the buttons and passes each to SetMapButton(), which
 * combines the area's name from the game tables with its state in the running match. SetDesc3()
 * words one line from the item and from what the player wears.
 */
#include "match/items/NavigatorDetail.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/Ingame.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/records/FieldCharacter.h"

namespace
{
// Null when the owner, the child or the component is absent, so a template that lacks a part can
// still be bound; users of the result have to test it.
template <class T> T* Part(const engine::Component& owner, const std::string& path)
{
    engine::SceneObject* child = owner.Owner() != nullptr ? owner.Owner()->Find(path) : nullptr;
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

engine::SceneObject* PartObject(const engine::Component& owner, const std::string& path)
{
    return owner.Owner() != nullptr ? owner.Owner()->Find(path) : nullptr;
}

void Show(engine::SceneObject* object, bool shown)
{
    if (object != nullptr)
        object->SetActive(shown);
}

// The localised text with its values; the text itself when a translation broke its format.
template <typename... Args> std::string Localised(const char* key, const Args&... args)
{
    const std::string text = LocalizationDB::Dynamic(key);
    return engine::TryFormat(text, args...).value_or(text);
}
} // namespace

// ---- NavigatorMaterialDesc ----

void NavigatorMaterialDesc::Bind()
{
    desc = Part<engine::ui::UILabel>(*this, "desc");
    bgIcon = PartObject(*this, "bgIcon");
    icon = Part<engine::ui::UISprite>(*this, "bgIcon/icon");
    // One warning stands for any of the three. Binding still counts as done, because the methods
    // below test each part on its own.
    if (!desc || !bgIcon || !icon)
        QeLogger::LogWarning("[NavigatorMaterialDesc] the row lacks 'desc', 'bgIcon' or 'bgIcon/icon'");
}

void NavigatorMaterialDesc::Clear()
{
    Show(icon ? icon->Owner() : nullptr, false);
    Show(bgIcon.Get(), false);
    if (desc)
        desc->SetText(std::string());
}

// The background is switched on together with the mark: the mark is its child and would stay
// unseen under a background that Clear() had hidden. The second argument is not used.
void NavigatorMaterialDesc::SetHave(const std::string& itemName, const std::string& /*targetItemName*/)
{
    Show(bgIcon.Get(), true);
    if (engine::ui::UISprite* mark = icon.Get())
    {
        Show(mark->Owner(), true);
        // White takes off any tint given earlier through p_icon().
        mark->SetColor(engine::Color::White());
    }
    if (desc)
        desc->SetText(itemName);
}

// Keeps the background and hides only the mark, so a row last filled by SetHave() can be reused.
// Item "A" with fields "B, C" reads "A : B, C".
void NavigatorMaterialDesc::SetNoneHave(const std::string& itemName, const std::string& fields)
{
    Show(bgIcon.Get(), true);
    Show(icon ? icon->Owner() : nullptr, false);
    if (desc)
        desc->SetText(engine::Format("{0} : {1}", itemName, fields));
}

int32_t NavigatorMaterialDesc::GetLabelWidth() const
{
    return desc ? desc->Width() : 0;
}

std::string NavigatorMaterialDesc::p_text() const
{
    return desc ? desc->Text() : std::string();
}

bool NavigatorMaterialDesc::p_iconShown() const
{
    // ActiveSelf() is the mark's own flag; it can be true while a parent is hidden.
    return icon && icon->Owner()->ActiveSelf();
}

bool NavigatorMaterialDesc::p_bgIconShown() const
{
    return bgIcon && bgIcon->ActiveSelf();
}

// ---- NavigatorDetail ----

void NavigatorDetail::BindButton(MapButton& button, int n, const char* spriteName)
{
    // For n = 1 the root is "btn1", which gives "btn1/mapName1", "btn1/btn1_text" and
    // "btn1/btn1_WarningMap/btn1_IconWarningMap". The sprite's name is passed in because the two
    // buttons spell it differently.
    const std::string root = "btn" + std::to_string(n);
    button.button = PartObject(*this, root);
    button.sprite = Part<engine::ui::UISprite>(*this, root + "/" + spriteName);
    button.mapName = Part<engine::ui::UILabel>(*this, root + "/mapName" + std::to_string(n));
    button.text = Part<engine::ui::UILabel>(*this, root + "/" + root + "_text");
    button.warningMap = PartObject(*this, root + "/" + root + "_WarningMap");
    button.iconWarningMap = PartObject(*this, root + "/" + root + "_WarningMap/" + root + "_IconWarningMap");
    // The sprite and the warning objects are not part of this check: SetMapButton() works without
    // them.
    if (!button.button || !button.mapName || !button.text)
        QeLogger::LogWarning("[NavigatorDetail] the button '{0}' lacks its parts", root);
}

void NavigatorDetail::Bind()
{
    desc1 = Part<engine::ui::UILabel>(*this, "desc1");
    desc2 = Part<engine::ui::UILabel>(*this, "desc2");
    desc3 = Part<engine::ui::UILabel>(*this, "desc3");
    targetItemTexture = Part<engine::ui::UITexture>(*this, "targetItemTexture");
    itemName1 = Part<engine::ui::UILabel>(*this, "itemName1");
    itemName2 = Part<engine::ui::UILabel>(*this, "itemName2");
    btn1_Bg = Part<engine::ui::UISprite>(*this, "btn1/btn1_Bg");
    btn1_WarningBg = Part<engine::ui::UISprite>(*this, "btn1/btn1_WarningBg");
    BindButton(btn1, 1, "btn1_Sprtie");
    BindButton(btn2, 2, "btn2_Sprite");
}

// The second area alone decides the layout: 0 centres the first button, any other value puts the
// two at -88 and 88. Their centres are then 176 apart, just over the 174 given to the first
// button's backgrounds; a lone button gets 351.
void NavigatorDetail::SetMapButtons(int32_t fieldType1, int32_t fieldType2)
{
    const bool pair = fieldType2 != 0;
    if (engine::SceneObject* first = btn1.button.Get())
        first->SetLocalPosition({pair ? -kPairX : 0.0f, kButtonY, 0.0f});
    // Not moved when there is no second area, since SetMapButton() hides it below.
    if (engine::SceneObject* second = btn2.button.Get(); second != nullptr && pair)
        second->SetLocalPosition({kPairX, kButtonY, 0.0f});
    const int32_t width = pair ? 174 : 351;
    for (engine::ui::UISprite* background : {btn1_Bg.Get(), btn1_WarningBg.Get()})
        if (background != nullptr)
            background->SetDimensions(width, 88);
    SetMapButton(btn1, fieldType1);
    SetMapButton(btn2, fieldType2);
}

void NavigatorDetail::SetMapButton(MapButton& button, int32_t fieldType)
{
    // A hidden button keeps its former texts; they are written anew once it gets an area again.
    Show(button.button.Get(), fieldType != 0);
    if (fieldType == 0)
        return;
    engine::ui::UILabel* name = button.mapName.Get();
    if (name != nullptr)
        name->SetText(GameDB::TableOf(GameDB::fieldType).GetFieldName(fieldType));
    // Without a match the area counts as neither restricted nor announced.
    const GameContext* game = Ingame::inst != nullptr ? &Ingame::inst->game() : nullptr;
    const bool restricted = game != nullptr && game->IsRestrictedField(fieldType);
    const bool announced = game != nullptr && game->IsWarningField(fieldType);
    if (engine::ui::UISprite* sprite = button.sprite.Get())
        sprite->SetGrey(restricted);
    // Restriction goes before the warning: an area that is both is greyed and shows no warning
    // mark.
    if (restricted)
    {
        Show(button.warningMap.Get(), false);
    }
    else if (announced)
    {
        Show(button.warningMap.Get(), true);
        if (name != nullptr)
        {
            // Set before Width() is read below, so that the mark is placed by the width the label
            // has in this mode.
            name->SetOverflow(engine::ui::Overflow::ResizeFreely);
            // The name is centred on its place: the mark sits 14 units left of its left edge.
            const engine::Vector3 at = name->Owner()->LocalPosition();
            // A name at x = 10 that is 100 wide puts the mark at 10 - 50 - 14 = -54.
            if (engine::SceneObject* mark = button.iconWarningMap.Get())
                mark->SetLocalPosition({at.x - static_cast<float>(name->Width()) / 2.0f - 14.0f, at.y, at.z});
        }
    }
    else
    {
        Show(button.warningMap.Get(), false);
    }
    // Without a match this is 0, which no area reaching this line equals, so the button then
    // offers to move rather than to search.
    const int32_t current = Ingame::inst != nullptr ? Ingame::inst->player().currentFieldType : 0;
    if (engine::ui::UILabel* text = button.text.Get())
        text->SetText(LocalizationDB::Dynamic(fieldType == current ? "탐색" : "이동"));
}

void NavigatorDetail::SetDesc3(NavigatorType type, const ItemData& targetItem)
{
    engine::ui::UILabel* label = desc3.Get();
    if (label == nullptr)
        return;
    const bool weapon = targetItem.itemType() == ItemType::WEAPON;
    if (type == NavigatorType::ProduceImmediately)
    {
        // Only a weapon earns mastery: {0} is its type's name and {1} the points the item gives.
        // The key holds a backslash and the letter n, not a line break, and is looked up in that
        // form.
        label->SetText(weapon ? Localised("경험치 +2\\n{0} 숙련도+{1}", targetItem.GetWeaponTypeName(),
                                          targetItem.GetItemMakeMasteryPoint())
                              : LocalizationDB::Dynamic("경험치 +2"));
        return;
    }
    if (type != NavigatorType::EquipImmediately)
        return;
    const Varnholt::Model::Equipments* equipment =
        Ingame::inst != nullptr ? Ingame::inst->player().GetEquipments() : nullptr;
    // The slot is chosen by the target's type code, so this is the piece the new item would
    // replace.
    const Varnholt::Model::FieldItem* worn =
        equipment != nullptr ? equipment->GetEquipItem(targetItem.itemTypeCode) : nullptr;
    // No match and no equipment end here too and read as nothing worn.
    if (worn == nullptr)
    {
        label->SetText(LocalizationDB::Dynamic(weapon ? "현재 장착 무기 없음" : "현재 장착 방어구 없음"));
        return;
    }
    const ItemData& row = GameDB::TableOf(GameDB::item).Find(worn->item);
    const std::string colour = row.GetGradeColor(false);
    // The placeholders are numbered, so their order in the text is free: {1}, the grade colour,
    // opens the tag before the name {0}, and [-] closes it. In the armour texts {2} is the worn
    // item's type name.
    if (weapon)
        label->SetText(Localised("현재 무기:\\n[{1}]{0}[-]", row.GetItemName(), colour));
    else if (targetItem.itemType() == ItemType::CHEST_PROTECTOR || targetItem.itemType() == ItemType::TRINKET)
        label->SetText(
            Localised("현재 {2}:\\n[{1}]{0}[-]", row.GetItemName(), colour, row.GetItemTypeName()));
    else
        label->SetText(
            Localised("현재 {2} 방어구:\\n[{1}]{0}[-]", row.GetItemName(), colour, row.GetItemTypeName()));
}
