/*
 * Draws one item in a slot of the watched player's panel: picture, grade ring, amount text and
 * tooltip. Awake finds the widgets and the slot's item type; UpdateSlot then either blanks the
 * slot or looks up the item's table row and fills the widgets from the row and the item together.
 * The inventory slot runs the equipment slot's update first and then overwrites just the amount,
 * so a change to the shared drawing reaches both kinds.
 */
#include "observer/screens/WatchedPlayerSlots.h"

#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/ItemDB.h"
#include "engine/runtime/ComponentAt.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/presentation/ending/EquipmentSlotType.h"
#include "model/records/FieldCharacter.h"
#include "ui/kit/ColorHandler.h"
#include "ui/kit/TessTooltip.h"

#include <cmath>

void GradeCircle::SetColor(const engine::Color& color)
{
    if (engine::ui::UISprite* sprite = outer.Get())
        sprite->SetColor(color);
    if (engine::ui::UISprite* sprite = inner.Get())
        sprite->SetColor(color);
}

// Reading one sprite is enough, as SetColor gives both the same colour.
engine::Color GradeCircle::GetColor() const
{
    const engine::ui::UISprite* sprite = outer.Get();
    return sprite != nullptr ? sprite->GetColor() : engine::Color::White();
}

void SpectatePlayerEquipSlot::Awake()
{
    engine::SceneObject* root = Owner();
    texture = engine::ComponentAt<engine::ui::UITexture>(root, "Texture");
    grade.outer = engine::ComponentAt<engine::ui::UISprite>(root, "Grade");
    grade.inner = engine::ComponentAt<engine::ui::UISprite>(root, "Grade/Grade (1)");
    amountLabel = engine::ComponentAt<engine::ui::UILabel>(root, "Label");
    // Without this component slotType stays NONE, so IsMatchedType matches NONE alone.
    if (const auto* type = root->GetComponent<EquipmentSlotType>())
        slotType = type->SlotType;
    tooltip = engine::Ref<TessTooltip>(root->GetComponent<TessTooltip>());
    // A tooltip already on the object keeps its own settings; these apply just to one added here.
    if (!tooltip)
    {
        TessTooltip* added = root->AddComponent<TessTooltip>();
        added->autoSize = true;
        added->pivot = engine::ui::Pivot::BottomLeft;
        added->fontSize = 22;
        tooltip = engine::Ref<TessTooltip>(added);
    }
}

void SpectatePlayerEquipSlot::SetAmount(const std::string& text)
{
    if (engine::ui::UILabel* amount = amountLabel.Get())
        amount->SetText(text);
}

void SpectatePlayerEquipSlot::UpdateSlot(const Varnholt::Model::FieldItem* item)
{
    engine::ui::UILabel* amount = amountLabel.Get();
    // Null and an empty item are treated alike. Code and row pointer are reset along with the
    // visuals, so the accessors do not go on reporting the previous item.
    if (item == nullptr || item->IsEmpty())
    {
        if (engine::ui::UITexture* picture = texture.Get())
            picture->SetMainTexture(nullptr);
        grade.SetColor(engine::Color::White());
        SetAmount(std::string());
        if (TessTooltip* tip = tooltip.Get())
            tip->Text(std::string());
        _itemNum.clear();
        _data = nullptr;
        return;
    }
    _itemNum = item->fieldItemCode;
    const ItemData& row = Varnholt::Model::FieldItemLookups::ItemData(*item);
    _data = &row;
    if (engine::ui::UITexture* picture = texture.Get())
        picture->SetMainTexture(row.GetIconTexture());
    grade.SetColor(ColorHandler::HexadecimalToColor("#" + row.GetGradeColor(false)));
    // Weapons show their added offence, everything else its added defence; the tooltip gets it cut
    // to a whole number, so 7.8 becomes 7.
    const float bonus = row.itemType() == ItemType::WEAPON ? item->offenceAdd : item->defenceAdd;
    if (TessTooltip* tip = tooltip.Get())
        tip->Text(row.StatDesc(static_cast<int32_t>(std::trunc(bonus))));
    // An item that can be loaded shows rounds over capacity, such as "12/30". This case comes
    // first, so a loadable thrown weapon would show its rounds and not its count.
    if (row.loadingCapacity >= 1)
    {
        if (amount != nullptr)
        {
            amount->SetPivot(engine::ui::Pivot::Bottom);
            amount->Owner()->SetLocalPosition({22.0f, -52.0f, 0.0f});
        }
        SetAmount(std::to_string(item->loadingQuantity) + "/" + std::to_string(row.loadingCapacity));
        return;
    }
    // The slot is reused for different items, so pivot and position must be set back here after a
    // loadable item has moved the label.
    if (amount != nullptr)
    {
        amount->SetPivot(engine::ui::Pivot::BottomLeft);
        amount->Owner()->SetLocalPosition({22.0f, 22.0f, 0.0f});
    }
    // A single thrown weapon still reads "x1" here, unlike in the inventory slot, which needs two.
    const bool thrown = row.itemType() == ItemType::WEAPON && row.weaponType == QeE_WEAPON_TYPE::THROW;
    SetAmount(thrown ? "x" + std::to_string(item->quantity) : std::string());
}

std::string SpectatePlayerEquipSlot::p_amount() const
{
    const engine::ui::UILabel* amount = amountLabel.Get();
    return amount != nullptr ? amount->Text() : std::string();
}

std::string SpectatePlayerEquipSlot::p_tooltipText() const
{
    const TessTooltip* tip = tooltip.Get();
    return tip != nullptr ? tip->Text() : std::string();
}

bool SpectatePlayerEquipSlot::p_hasPicture() const
{
    const engine::ui::UITexture* picture = texture.Get();
    return picture != nullptr && picture->MainTexture() != nullptr;
}

// The base call must come first, because it writes an amount of its own that is replaced here. A
// loadable weapon with quantity 1 therefore shows no text instead of its rounds, and a stack of 3
// shows "x3".
void SpectatePlayerInventorySlot::UpdateSlot(const Varnholt::Model::FieldItem* item)
{
    SpectatePlayerEquipSlot::UpdateSlot(item);
    const bool stacked = item != nullptr && !item->IsEmpty() && item->quantity >= 2;
    SetAmount(stacked ? "x" + std::to_string(item->quantity) : std::string());
}
