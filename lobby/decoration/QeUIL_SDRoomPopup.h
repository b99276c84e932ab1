#pragma once

#include "engine/runtime/Ref.h"
#include "ui/screens/QeUIPopup.h"

#include <any>
#include <functional>
#include <string>

namespace engine
{
class SceneObject;
namespace ui
{
class UIGrid;
class UILabel;
class UIPanel;
class UITable;
} // namespace ui
} // namespace engine

// The small confirmation popup of the avatar rooms (template "UIL_SDRoomPopup"): a title, a
// message, OK and, when the request has a cancel action, Cancel. The room item viewer, the avatar
// picker and the central error handling's lack-of-gems notice use it. A request without a cancel
// action runs its OK action however the popup is dismissed, except by the back key, which closes
// it without running either. Made once per scene and reused. Main thread only.
class QeUIL_SDRoomPopup : public QeUIPopup
{
public:
    static constexpr int MIN_PANEL_DEPTH = 61;

    // One request: message, title, OK action, cancel action, OK label (kept as last set when empty).
    struct Data
    {
        std::string message;
        std::string title;
        std::function<void()> okCallback;
        std::function<void()> cancelCallback;
        std::string okLabel;
    };

    void _Awake() override;
    // Takes a Data; anything else is ignored.
    void _SetData(const std::any& data) override;
    // The back key closes through the base and runs neither action.
    void _Close() override {}

    void OnClickOkButton();
    void OnClickCancelButton();

    [[nodiscard]] bool IsCancelShown() const;
    [[nodiscard]] std::string MessageText() const;
    [[nodiscard]] std::string TitleText() const;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_SDRoomPopup>(*this);
    }

private:
    engine::Ref<engine::ui::UITable> _tb;
    engine::Ref<engine::ui::UIGrid> _grid;
    engine::Ref<engine::ui::UILabel> _lblTitleMessage;
    engine::Ref<engine::ui::UILabel> _lblMessage;
    engine::Ref<engine::SceneObject> _goOK;
    engine::Ref<engine::ui::UILabel> _goOkLabel;
    engine::Ref<engine::SceneObject> _goCancel;
    engine::Ref<engine::ui::UIPanel> _mainPanel;
    std::function<void()> _okCallback;
    std::function<void()> _cancelCallback;
};
