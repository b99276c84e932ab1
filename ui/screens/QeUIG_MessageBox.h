#pragma once

#include "engine/runtime/Ref.h"
#include "ui/screens/QeUIG_BoxBase.h"

namespace engine::ui
{
class UIGrid;
class UILabel;
class UIPanel;
class UITable;
} // namespace engine::ui

// The plain message box: a title, a message and OK / Cancel / close buttons by type. Buttons of
// the layout: "BTN_OK", "BTN_Cancel", "BTN_Close" and the backdrop "BlackBG"; each button's child
// "Label" carries its text. The handler is called before the box closes, so a message shown from
// inside a handler is queued and follows at once.
class QeUIG_MessageBox : public QeUIG_BoxBase
{
public:
    // Not consumed while hidden. An error box swallows the key and stays. Otherwise the box closes;
    // only an OK-type box tells its handler (OK).
    [[nodiscard]] bool OnBack() override;

    void OnClick_Cancel();
    // What the back key does.
    void OnClick_Btn_Close();
    virtual void _OnClick_OK();

protected:
    void _Awake() override;
    void _ShowMessage(const std::shared_ptr<QeMessageBoxInfo>& info) override;

    void SetTitleAndMessage(const QeMessageBoxInfo& info);
    static void SetButtonLabel(engine::SceneObject* button, const std::string& text);
    void LayOut();

    engine::Ref<engine::ui::UIPanel> _panel;
    engine::Ref<engine::ui::UITable> _tb;
    engine::Ref<engine::ui::UIGrid> _grid;
    engine::Ref<engine::ui::UILabel> _lblTitleMessage;
    engine::Ref<engine::ui::UILabel> _lblMessage;
    engine::Ref<engine::SceneObject> _goOK;
    engine::Ref<engine::SceneObject> _goCancel;
    engine::Ref<engine::SceneObject> _goClose;
    std::shared_ptr<QeMessageBoxInfo> _messageBoxInfo;
};
