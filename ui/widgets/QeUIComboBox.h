#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

class QeUIButton;
class QeUIScrollView;
class QeUIComboBox;
class QeUIComboBoxInfo;

// A value of any declared enumeration (VH_ENUM), kept with its member name: combo boxes compare
// entries by that name.
struct QeEnumValue
{
    QeEnumValue() = default;
    template <class E>
    requires std::is_enum_v<E> QeEnumValue(E value)
        : typeName(engine::Enum<E>::TypeName()), name(engine::Enum<E>::Name(value)),
          value(static_cast<int64_t>(value))
    {
    }
    template <class E> E As() const { return static_cast<E>(value); }

    std::string typeName;
    std::string name;
    int64_t value = 0;
};

// A drop-down list of (enumeration value, text) entries in a QeUIScrollView ("ScrollView") under
// the object "ListBox". Tapping "Btn_SeletedBox" opens or closes the list; a tap elsewhere closes
// it. Choosing an entry reports it and closes; the shown selection ("Label_Select") changes only
// when the owner calls SetSelectItem. Main thread only.
class QeUIComboBox : public engine::Component
{
public:
    class QeDropDownData
    {
    public:
        QeDropDownData(QeEnumValue type, std::string text) : p_type(std::move(type)), p_text(std::move(text))
        {
        }
        void SetRootComboBox(QeUIComboBox* root) { p_rootComboBox = root; }

        QeEnumValue p_type;
        std::string p_text;
        engine::Ref<QeUIComboBox> p_rootComboBox;
    };
    using DataList = std::vector<std::shared_ptr<QeDropDownData>>;

    void SetData(QeEnumValue selectType, std::shared_ptr<DataList> list,
                 std::function<void(QeEnumValue)> callChange);
    void SetSelectItem(const QeEnumValue& type);
    void SelectItem(const QeDropDownData& data);
    void Open();
    void Close();
    void OnClick_Btn_Select();
    // True when an open box should close: the primary pointer went down this frame on a selected
    // object that is neither the select button nor one of the rows.
    bool TouchClose() const;
    const QeEnumValue& p_selectType() const { return _selectType; }
    // The entries SetData gave, in their order; null before.
    const std::shared_ptr<DataList>& p_listInfo() const { return _listInfo; }
    bool IsOpen() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    std::vector<engine::Ref<QeUIComboBoxInfo>> _listItem;
    std::shared_ptr<DataList> _listInfo;
    engine::Ref<engine::SceneObject> _goListBox;
    engine::Ref<engine::SceneObject> _goArrow;
    engine::Ref<engine::SceneObject> _goSelectButton;
    engine::Ref<QeUIScrollView> _scr;
    engine::Ref<engine::ui::UILabel> _lblSelect;
    std::function<void(QeEnumValue)> _callChange;
    QeEnumValue _selectType;
};

// A row of the combo box: the entry's text ("Label_Type") and, for the selected entry, the
// background "Sprite_SelectBG". Clicking it chooses the entry.
class QeUIComboBoxInfo : public QeUIScrollViewItem
{
public:
    void _Init() override;
    void SetData(const std::any& data) override;
    const QeUIComboBox::QeDropDownData* Data() const { return _data.get(); }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIComboBoxInfo>(*this);
    }

private:
    // Bound to the row's button. Not named OnClick: that would override the UI event hook the
    // row inherits, and every tap would then select twice (once through the button, once
    // through the hook).
    void OnClickRow();

    std::shared_ptr<QeUIComboBox::QeDropDownData> _data;
    engine::Ref<engine::ui::UISprite> _sprSelectBG;
    engine::Ref<QeUIButton> _btn;
    engine::Ref<engine::ui::UILabel> _lblType;
};
