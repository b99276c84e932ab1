#pragma once

#include "engine/math/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "ui/widgets/QeUIL_DropDown_Item.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui
{
class UIGrid;
class UIPanel;
} // namespace engine::ui

// A drop-down list of (enumeration value, text) entries. Each row is as large as the panel's
// view when it was first set up, and the panel's bottom anchor is moved so that the list is
// exactly as tall as its shown rows. Choosing a row reports a changed selection and hides the
// list; so does a tap that ends on nothing of the interface, one frame later. The owner shows
// the panel. Main thread only.
class QeUIL_DropDown_Panel : public engine::Component
{
public:
    using ClickCallback = std::function<void(QeDropDownValue)>;

    struct DropDownData
    {
        QeDropDownValue type;
        std::string text;
    };

    // Once (also run on creation): the panel, the grid, the row size.
    void Init();
    // Fills the rows (made when missing from "UIL_DropDown_Item"), selects the first entry and
    // fits the panel's height to the rows. Nothing for an empty list.
    void SetData(const std::vector<DropDownData>& datas, engine::ui::TextAlignment alignment);
    void SetItemClickCallback(ClickCallback cb) { _itemClickCallback = std::move(cb); }
    QeDropDownValue p_curSelectedType() const { return _curSelectedType; }
    // Makes the value the selection and shows the marker of exactly the rows holding it.
    void ActiveSelectObjOfItem(QeDropDownValue type);
    // A changed selection goes to the callback; the panel hides in every case.
    void OnClick_Btn_Item(QeDropDownValue type);

    const std::vector<engine::Ref<QeUIL_DropDown_Item>>& Items() const { return _itemList; }
    engine::Vector2 ItemSize() const { return _itemSize; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine AutoClose();
    bool IsItem(const engine::SceneObject* object) const;
    void Hide();

    engine::Ref<engine::ui::UIPanel> _panel;
    engine::Ref<engine::ui::UIGrid> _itemGrid;
    std::vector<engine::Ref<QeUIL_DropDown_Item>> _itemList;
    QeDropDownValue _curSelectedType;
    ClickCallback _itemClickCallback;
    engine::Vector2 _itemSize;
    bool _isInit = false;
    engine::Routine _autoClose;
};
