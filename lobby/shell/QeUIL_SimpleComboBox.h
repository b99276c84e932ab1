#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/UILabel.h"
#include "ui/widgets/QeUIL_DropDown_Panel.h"

#include <cstddef>
#include <functional>
#include <vector>

// A button ("Button_DropDown") that opens and closes a drop-down list ("UIL_DropDown_View", a
// QeUIL_DropDown_Panel) of enumeration entries, an optional label on the button
// ("Label_DropDown") showing the chosen entry, and one callback that receives the chosen value.
// Screens with category lists lay it out (template "UIL_SimpleComboBox") and call Init once, then
// SetData whenever their entries change. Main thread only.
class QeUIL_SimpleComboBox : public engine::Component
{
public:
    using DropDownData = QeUIL_DropDown_Panel::DropDownData;
    using Callback = std::function<void(QeDropDownValue)>;

    // Binds the button and finds the list, and the label when the button shows the selection.
    // Before it the box has no list and SetData does nothing.
    void Init(bool isButtonLabel);
    // Fills the list with a copy of the entries and binds the callback; with isInitSelect, entry
    // updateIndex (when there is one) is selected at once, so the callback runs before this
    // returns. The list ends hidden and the box shown. An empty list keeps the list's old rows.
    void SetData(const std::vector<DropDownData>& dataList, Callback callback, bool isInitSelect = true,
                 engine::ui::TextAlignment alignment = engine::ui::TextAlignment::Left, size_t updateIndex = 0);
    // Shows the entry on the label (when the box shows the selection) and calls the callback when
    // it is set. The list's own mark does not move.
    void Select(QeDropDownValue type, const Callback& callback);
    // The label takes the text of the first entry holding the value; no such entry, no change.
    void SetSelectedLabel(QeDropDownValue type);
    // The box shows the value as its selection, on the label and as the list's mark, without the
    // callback: for an owner whose choice of an entry did not take (so that choosing it again is
    // a change the list reports).
    void ShowSelection(QeDropDownValue type);
    // Shows the list when it is hidden and hides it when it is shown.
    void OnClickComboBox();

    [[nodiscard]] QeUIL_DropDown_Panel* p_dropDownPanel() const { return _dropDownPanel.Get(); }
    [[nodiscard]] const std::vector<DropDownData>& p_cacheDataList() const { return _cacheDataList; }
    [[nodiscard]] bool p_isButtonLabel() const { return _isButtonLabel; }

private:
    engine::Ref<engine::ui::UILabel> _selectedLabel;
    engine::Ref<QeUIL_DropDown_Panel> _dropDownPanel;
    std::vector<DropDownData> _cacheDataList;
    bool _isButtonLabel = false;
    Callback _bindCallback;
};
