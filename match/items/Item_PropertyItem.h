#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::ui
{
class UILabel;
} // namespace engine::ui

// One property row: the stat's name on the left and its value 4 units to the right of the name.
// A name too long for the row shrinks so that name and value fit the row's width. Binds the
// labels "Name" and "Value" below its object; the layout may set "horizontal_size" (the row's
// width, 0 or less for MAX_SIZE). Main thread only.
class Item_PropertyItem : public engine::Component
{
public:
    static constexpr int32_t MAX_SIZE = 332;
    static constexpr int32_t GAP = 4;
    static constexpr std::string_view ADD_POINT_FORMAT = "{0}[FFFFFF] ({1})[-]";

    // Shows the row with these texts and lays it out; the value text is remembered for the
    // bonuses appended later.
    void UpdateLabel(const std::string& name, const std::string& value);
    // Hides the row.
    void Disable();
    // Appends a bonus to the remembered value: "[54CA58]+n[-]" above 0, "[F22613]n[-]" otherwise.
    void AddPoint(int32_t point);
    // As AddPoint with the caller's format ({0} the remembered value, {1} the coloured point).
    void AddLogic(int32_t point, std::string_view format);

    int32_t horizontal_size = 0;

    [[nodiscard]] const std::string& p_tempValue() const { return temp_value; }
    [[nodiscard]] engine::ui::UILabel* p_nameLabel() const { return prop_nameLabel.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_valueLabel() const { return valueLabel.Get(); }

    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;

private:
    void Bind();
    // Fits the name beside the value as the value label now reads.
    void Layout();
    static std::string PointText(int32_t point);

    engine::Ref<engine::ui::UILabel> prop_nameLabel;
    engine::Ref<engine::ui::UILabel> valueLabel;
    std::string temp_value;
    bool _bound = false;
};
