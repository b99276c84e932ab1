/*
 * Fills one row of two labels and keeps the value label placed just after the name label. Each
 * change of text ends in Layout, which measures both labels again, so a longer value also moves or
 * narrows the name. The value last given to UpdateLabel is stored, and bonuses are built from that
 * stored text.
 */
#include "match/items/Item_PropertyItem.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "match/items/ItemWidgetParts.h"

#include <cmath>

void Item_PropertyItem::ReadProperties(const engine::PropertyReader& read)
{
    Component::ReadProperties(read);
    read.Int("horizontal_size", horizontal_size);
}

void Item_PropertyItem::Awake()
{
    Bind();
}

void Item_PropertyItem::Bind()
{
    // Runs once, from Awake or from the first text change, whichever comes first; a label not
    // found then is not looked for again.
    if (_bound)
        return;
    _bound = true;
    prop_nameLabel = item_widgets::Part<engine::ui::UILabel>(Owner(), "Name", "Item_PropertyItem");
    valueLabel = item_widgets::Part<engine::ui::UILabel>(Owner(), "Value", "Item_PropertyItem");
}

void Item_PropertyItem::UpdateLabel(const std::string& name, const std::string& value)
{
    Bind();
    Owner()->SetActive(true);
    temp_value = value;
    if (engine::ui::UILabel* nameLabel = prop_nameLabel.Get())
        nameLabel->SetText(name);
    if (engine::ui::UILabel* values = valueLabel.Get())
        values->SetText(value);
    Layout();
}

void Item_PropertyItem::Layout()
{
    engine::ui::UILabel* nameLabel = prop_nameLabel.Get();
    engine::ui::UILabel* values = valueLabel.Get();
    if (nameLabel == nullptr || values == nullptr)
        return;
    if (horizontal_size < 1)
        horizontal_size = MAX_SIZE;
    // Both labels measure their own text first; only a row that cannot hold both shrinks the name.
    values->SetOverflow(engine::ui::Overflow::ResizeFreely);
    nameLabel->SetOverflow(engine::ui::Overflow::ResizeFreely);
    const int32_t valueWidth = values->Width();
    const int32_t nameWidth = nameLabel->Width();
    // With a width of 332, a name of 300 and a value of 60 need 364, so the name is cut to 332 -
    // 60 - 4 = 268 and the value starts at 272.
    if (horizontal_size < nameWidth + valueWidth + GAP)
    {
        nameLabel->SetOverflow(engine::ui::Overflow::ShrinkContent);
        nameLabel->SetWidth(horizontal_size - valueWidth - GAP);
    }
    engine::SceneObject* valueObject = values->Owner();
    const engine::Vector3 position = valueObject->LocalPosition();
    valueObject->SetLocalPosition({static_cast<float>(nameLabel->Width() + GAP), position.y, position.z});
}

void Item_PropertyItem::Disable()
{
    Owner()->SetActive(false);
}

std::string Item_PropertyItem::PointText(int32_t point)
{
    return point > 0 ? engine::Format("[54CA58]+{0}[-]", point) : engine::Format("[F22613]{0}[-]", point);
}

void Item_PropertyItem::AddPoint(int32_t point)
{
    AddLogic(point, ADD_POINT_FORMAT);
}

void Item_PropertyItem::AddLogic(int32_t point, std::string_view format)
{
    Bind();
    engine::ui::UILabel* values = valueLabel.Get();
    if (values == nullptr)
        return;
    // Built from the stored value and not from the label's text, so a second bonus replaces the
    // first.
    values->SetText(engine::Format(format, temp_value, PointText(point)));
    Layout();
}
