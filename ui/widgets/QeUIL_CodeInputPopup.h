#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "ui/screens/QeUIPopup.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace engine
{
class SceneObject;
namespace ui
{
class UIBoxCollider;
class UIInput;
class UILabel;
class UITable;
} // namespace ui
} // namespace engine

// The popup that asks for a code (coupon numbers, a typed confirmation code) or shows one with
// the time it stays valid (the code that moves an account to another device). Entry mode (no
// code given) shows the OK and Cancel buttons and an editable input; display mode shows the code
// read-only and a countdown of whole seconds in minutes and seconds. The countdown shows the
// minute component only, so 3,700 s reads 1 minute 40 seconds at its first tick. The popup checks
// neither length nor characters of a typed code: the input's own limits apply and the callback
// decides. Made once by the popup manager (p_codeInput) and reused. Main thread only.
class QeUIL_CodeInputPopup : public QeUIPopup
{
public:
    class QeCodeInputInfo
    {
    public:
        using Callback = std::function<void(const std::string&)>;

        QeCodeInputInfo(std::string title, std::string subTitle, std::string contents, std::string code,
                        float time, Callback callback = {})
            : p_title(std::move(title)), p_subTitle(std::move(subTitle)), p_contents(std::move(contents)),
              p_code(std::move(code)), p_validTimeLeft(time), p_callback(std::move(callback))
        {
        }

        std::string p_title;
        std::string p_subTitle;
        std::string p_contents;
        std::string p_code;
        float p_validTimeLeft = 0.0f; // seconds
        Callback p_callback;
    };

    void _Awake() override;
    // Takes a QeCodeInputInfo; any other data closes the popup.
    void _SetData(const std::any& data) override;
    // Stops the countdown.
    void _Close() override;

    // Starts the countdown of the valid time when the timer is shown (display mode).
    void SetTimer();
    // Hands the input's text (possibly empty) to the callback, then closes.
    void OnClick_Btn_OK();
    void OnClick_Btn_Cancel();

    bool HasInfo() const { return _info.has_value(); }
    bool IsCounting() const { return _countdown.IsRunning(); }

private:
    engine::Routine Countdown();
    std::string TimerText(const std::string& remaining) const;

    engine::Ref<engine::ui::UILabel> _lblTitle;
    engine::Ref<engine::ui::UILabel> _lblSubTitle;
    engine::Ref<engine::ui::UILabel> _lblContents;
    engine::Ref<engine::ui::UILabel> _lblTimer;
    engine::Ref<engine::ui::UITable> _tb;
    engine::Ref<engine::ui::UIInput> _input;
    engine::Ref<engine::ui::UIBoxCollider> _boxInput;
    engine::Ref<engine::SceneObject> _goButton;
    std::chrono::milliseconds _expireTime{0};
    float _validTimeLeft = 0.0f;
    std::optional<QeCodeInputInfo> _info;
    engine::Routine _countdown;
};
