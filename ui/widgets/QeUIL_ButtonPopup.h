#pragma once

#include "engine/runtime/Ref.h"
#include "ui/screens/QeUIPopup.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui
{
class UITable;
}
class QeUIButton;

// A popup of up to as many buttons as its layout holds, each with a text (shown as given, not
// looked up) and a handler. Fewer than three buttons stand in one column, more in two. The
// handlers do not close the popup: the caller's handlers do. Made once by the popup manager
// (p_button) and reused. Main thread only.
class QeUIL_ButtonPopup : public QeUIPopup
{
public:
    class QeButtonPopupInfo
    {
    public:
        using Callback = std::function<void()>;
        QeButtonPopupInfo(std::string text, Callback onClick)
            : p_text(std::move(text)), p_onClick(std::move(onClick))
        {
        }
        std::string p_text;
        Callback p_onClick;
    };

    void _Awake() override;
    // Takes a std::vector<QeButtonPopupInfo> with at least one entry; anything else closes the
    // popup. Entries past the layout's buttons are logged and left out.
    void _SetData(const std::any& data) override;
    void _Close() override {}

    const std::vector<engine::Ref<QeUIButton>>& Buttons() const { return _listButtons; }

private:
    engine::Ref<engine::ui::UITable> _tb;
    std::vector<QeButtonPopupInfo> _info;
    std::vector<engine::Ref<QeUIButton>> _listButtons;
};
