#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <functional>
#include <string>

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// An on/off switch whose knob ("Sprite_Toogle") sits right when on and left when off. A tap only
// reports (the change callback); the owner decides and calls SetUI. Main thread only.
class QeUIToggleOnOff : public engine::Component
{
public:
    // Shows the state, keeps the callback and shows the title.
    void SetData(bool isOn, std::function<void()> changeCallback, const std::string& title);
    // Puts the knob at (+half its width, 0, 0) when on, at the negative when off.
    void SetUI(bool isOn);
    bool p_value() const { return _value; }
    void OnClick_Btn_Toogle();

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::UILabel> _lblTitle;
    engine::Ref<engine::ui::UISprite> _sprToggle;
    float _pos = 0.0f;
    bool _value = false;
    std::function<void()> _call;
};
