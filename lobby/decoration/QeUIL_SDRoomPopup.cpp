/*
 * Fills and answers a confirmation popup. _Awake finds the widgets under the popup's object and
 * wires the buttons, _SetData copies a request into those widgets and stores its two actions, and
 * a click takes the matching action out, runs it and closes through QeUIPopup. _Awake has to run
 * before _SetData, because the refs are empty until then. Each ref is tested at use, so a layout
 * without some label or button loses just that part.
 */
#include "lobby/decoration/QeUIL_SDRoomPopup.h"

#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITable.h"
#include "ui/widgets/QeUIButton.h"

namespace
{

// A null root, a child that is not found and a child without the component all end in an empty
// Ref, so callers need a single test at the point of use.
template <class T> engine::Ref<T> ComponentAt(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* found = root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
    return engine::Ref<T>(found != nullptr ? found->GetComponent<T>() : nullptr);
}

engine::ui::UILabel* LabelUnder(engine::SceneObject* button)
{
    return button != nullptr ? button->GetComponentInChildren<engine::ui::UILabel>(true) : nullptr;
}

} // namespace

void QeUIL_SDRoomPopup::_Awake()
{
    engine::SceneObject* root = Owner();
    _tb = ComponentAt<engine::ui::UITable>(root, "MessagePivot");
    _grid = ComponentAt<engine::ui::UIGrid>(root, "Button");
    _lblTitleMessage = ComponentAt<engine::ui::UILabel>(root, "Label_TitleMessage");
    _lblMessage = ComponentAt<engine::ui::UILabel>(root, "Label_Message");
    _mainPanel = engine::Ref<engine::ui::UIPanel>(root->GetComponent<engine::ui::UIPanel>());
    // The handlers capture a Ref instead of this and ask it again on each click, so a click that
    // arrives after the popup is gone does nothing.
    const engine::Ref<QeUIL_SDRoomPopup> self(this);
    _goOK =
        engine::Ref<engine::SceneObject>(QeUIButton::EventClick(root, "BTN_OK",
                                                                [self]
                                                                {
                                                                    if (QeUIL_SDRoomPopup* popup = self.Get())
                                                                        popup->OnClickOkButton();
                                                                }));
    _goOkLabel = engine::Ref<engine::ui::UILabel>(LabelUnder(_goOK.Get()));
    // Set here and not in _SetData, so this default lasts only until the first request that brings
    // its own okLabel.
    if (engine::ui::UILabel* label = _goOkLabel.Get())
        label->SetText(LocalizationDB::Dynamic("확인"));
    // One handler serves the Cancel button, the close button and the backdrop, which keeps the
    // three ways of dismissing the popup alike.
    const auto cancel = [self]
    {
        if (QeUIL_SDRoomPopup* popup = self.Get())
            popup->OnClickCancelButton();
    };
    _goCancel = engine::Ref<engine::SceneObject>(QeUIButton::EventClick(root, "BTN_Cancel", cancel));
    if (engine::ui::UILabel* label = LabelUnder(_goCancel.Get()))
        label->SetText(LocalizationDB::Dynamic("취소"));
    (void)QeUIButton::EventClick(root, "BTN_Close", cancel);
    // The dark backdrop: a tap beside the popup is a cancel, not the base's plain close.
    if (engine::SceneObject* backdrop = QeObjectFinder::FindChild(root, "Sprite_Black"))
        (void)QeUIButton::EventClick(backdrop, cancel);
}

void QeUIL_SDRoomPopup::_SetData(const std::any& data)
{
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must
    // match exactly: a std::any that holds a pointer to a Data is ignored too, and the former
    // texts and actions stay.
    const Data* request = std::any_cast<Data>(&data);
    if (request == nullptr)
        return;
    if (engine::ui::UILabel* label = _lblMessage.Get())
        label->SetText(request->message);
    if (engine::ui::UILabel* label = _lblTitleMessage.Get())
        label->SetText(request->title);
    if (!request->okLabel.empty())
        if (engine::ui::UILabel* label = _goOkLabel.Get())
            label->SetText(request->okLabel);
    _okCallback = request->okCallback;
    // With an OK action f and no cancel action, both members hold f, so the close button and the
    // backdrop run f as well. With neither action given, a click only closes the popup.
    _cancelCallback = request->cancelCallback ? request->cancelCallback : request->okCallback;
    // Tests the request's own callback and not _cancelCallback, which the fallback above may have
    // filled; otherwise a notice with OK alone would show Cancel too.
    if (engine::SceneObject* cancel = _goCancel.Get())
        cancel->SetActive(static_cast<bool>(request->cancelCallback));
    if (engine::ui::UIPanel* panel = _mainPanel.Get())
        panel->SetDepth(MIN_PANEL_DEPTH);
    // The layout comes last, because the texts and the visibility of Cancel set above are what the
    // table and the grid have to arrange.
    if (engine::ui::UITable* table = _tb.Get())
        table->Reposition();
    if (engine::ui::UIGrid* grid = _grid.Get())
        grid->Reposition();
}

void QeUIL_SDRoomPopup::OnClickOkButton()
{
    // Taken out first: the action may open this popup again with a new request.
    const std::function<void()> ok = std::move(_okCallback);
    // A moved-from std::function has no specified content, so it is emptied explicitly. Clearing
    // both members means one request runs at most one action, even if a second click follows.
    _okCallback = nullptr;
    _cancelCallback = nullptr;
    if (ok)
        ok();
    QeUIPopup::Close();
}

void QeUIL_SDRoomPopup::OnClickCancelButton()
{
    // No choice is needed here: _SetData already put the OK action in this member if the request
    // had no cancel action.
    const std::function<void()> cancel = std::move(_cancelCallback);
    _okCallback = nullptr;
    _cancelCallback = nullptr;
    if (cancel)
        cancel();
    QeUIPopup::Close();
}

// False both when the last request had no cancel action and when the layout has no BTN_Cancel.
bool QeUIL_SDRoomPopup::IsCancelShown() const
{
    const engine::SceneObject* cancel = _goCancel.Get();
    return cancel != nullptr && cancel->ActiveSelf();
}

std::string QeUIL_SDRoomPopup::MessageText() const
{
    const engine::ui::UILabel* label = _lblMessage.Get();
    return label != nullptr ? label->Text() : std::string();
}

std::string QeUIL_SDRoomPopup::TitleText() const
{
    const engine::ui::UILabel* label = _lblTitleMessage.Get();
    return label != nullptr ? label->Text() : std::string();
}
