/*
 * Fills a fixed set of layout buttons from a list of texts and handlers. _Awake collects the
 * buttons under the table once, and each _SetData pairs entry and button by index, hides the
 * surplus and lays the table out again.
 */
#include "ui/widgets/QeUIL_ButtonPopup.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/widgets/QeUIButton.h"

void QeUIL_ButtonPopup::_Awake()
{
    // Find also stores the table in _tb, which _SetData needs for the layout.
    engine::ui::UITable* table = QeOverlayChildren::Find(Owner(), "Table", _tb);
    if (table == nullptr)
        return;
    std::vector<QeUIButton*> buttons;
    QeObjectFinder::FindComponentsInchild<QeUIButton>(table->Owner(), buttons);
    for (QeUIButton* button : buttons)
        _listButtons.emplace_back(button);
}

void QeUIL_ButtonPopup::_SetData(const std::any& data)
{
    // The cast matches the exact vector type, so a single QeButtonPopupInfo is refused just like
    // an empty list.
    const auto* list = std::any_cast<std::vector<QeButtonPopupInfo>>(&data);
    if (list == nullptr || list->empty())
    {
        QeLogger::LogError("[QeUIL_ButtonPopup] SetData expects a list of at least one button");
        _info.clear();
        Close();
        return;
    }
    _info = *list;
    if (_info.size() > _listButtons.size())
        QeLogger::LogWarning("[QeUIL_ButtonPopup] " + std::to_string(_info.size()) +
                             " buttons asked for, the layout holds " + std::to_string(_listButtons.size()));
    // Runs over the buttons, not the entries, so surplus buttons from an earlier, longer list are
    // hidden too: with 5 buttons and 3 entries, indexes 0 to 2 are filled and 3 and 4 go dark.
    for (size_t index = 0; index < _listButtons.size(); ++index)
    {
        QeUIButton* button = _listButtons[index].Get();
        if (button == nullptr)
            continue;
        const bool used = index < _info.size();
        QeOverlayChildren::SetActive(button->Owner(), used);
        if (!used)
            continue;
        (void)button->EventClick(_info[index].p_onClick, QeE_SOUND_FX_TYPE::UI_BTN);
        if (engine::SceneObject* child = QeOverlayChildren::Child(button->Owner(), "Label"))
            if (auto* label = child->GetComponent<engine::ui::UILabel>())
                label->SetText(_info[index].p_text);
    }
    if (engine::ui::UITable* table = _tb.Get())
    {
        table->SetColumns(_info.size() < 3 ? 1 : 2);
        // Comes last, once the buttons' visibility and the column count are settled.
        table->Reposition();
    }
}
