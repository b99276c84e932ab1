#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UIWidget;
enum class TextAlignment;
} // namespace ui
} // namespace engine

// A value of some enumeration, as the drop-down keeps its entries: the enumeration's type and
// the member's number. Two values are equal only when both agree.
class QeDropDownValue
{
public:
    QeDropDownValue() : _kind(typeid(void)) {}
    template <class E>
    requires std::is_enum_v<E> QeDropDownValue(E value)
        : _kind(typeid(E)), _value(static_cast<int64_t>(value))
    {
    }

    template <class E>
    requires std::is_enum_v<E>
    bool Is() const { return _kind == std::type_index(typeid(E)); }
    // The member, when the value is of E; else E's zero.
    template <class E>
    requires std::is_enum_v<E> E As()
    const { return Is<E>() ? static_cast<E>(_value) : E{}; }
    int64_t Number() const { return _value; }
    bool IsSet() const { return _kind != std::type_index(typeid(void)); }

    bool operator==(const QeDropDownValue& other) const
    {
        return _kind == other._kind && _value == other._value;
    }

private:
    std::type_index _kind;
    int64_t _value = 0;
};

// One row of a drop-down list: a button with a text and a selection marker ("Sprite_Select")
// that reports its value when tapped. Made from the template "UIL_DropDown_Item" by the panel.
// Main thread only.
class QeUIL_DropDown_Item : public engine::Component
{
public:
    using ClickCallback = std::function<void(QeDropDownValue)>;

    // Once: the widget, marker and label, and the button on the item's own object.
    void Init();
    // Hides the marker, takes the value, text and alignment, sizes the row and keeps the callback.
    void SetData(QeDropDownValue type, const std::string& text, float itemSize_x, float itemSize_y,
                 ClickCallback clickCb, engine::ui::TextAlignment alignment);
    void ActiveSelectObj(bool active);
    void OnClick_Btn();

    QeDropDownValue p_type() const { return _type; }
    bool IsSelectShown() const;
    engine::ui::UILabel* Label() const { return _label.Get(); }
    engine::ui::UIWidget* Widget() const { return _widget.Get(); }

private:
    engine::Ref<engine::ui::UIWidget> _widget;
    engine::Ref<engine::SceneObject> _selectedObj;
    engine::Ref<engine::ui::UILabel> _label;
    QeDropDownValue _type;
    ClickCallback _clickCb;
    bool _isInit = false;
};
