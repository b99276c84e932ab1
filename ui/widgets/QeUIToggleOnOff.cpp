/*
 * Finds the switch's parts by child name in Awake and afterwards moves the knob only when told to.
 * Awake has to run before SetData or SetUI, because the knob offset and the title label come from
 * it. A tap changes neither the value nor the knob.
 */
#include "ui/widgets/QeUIToggleOnOff.h"

#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/widgets/QeUIButton.h"

namespace
{
void SetLabelText(engine::SceneObject* root, std::string_view name, std::string_view key)
{
    engine::SceneObject* object = QeObjectFinder::FindChild(root, name);
    if (auto* label = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr)
        label->SetText(LocalizationDB::Dynamic(key));
}
} // namespace

void QeUIToggleOnOff::Awake()
{
    engine::SceneObject* owner = Owner();
    engine::SceneObject* title = QeObjectFinder::FindChild(owner, "Label_ToggleTitle");
    _lblTitle = title != nullptr ? title->GetComponent<engine::ui::UILabel>() : nullptr;
    engine::SceneObject* knob = QeObjectFinder::FindChild(owner, "Sprite_Toogle");
    _sprToggle = knob != nullptr ? knob->GetComponent<engine::ui::UISprite>() : nullptr;
    SetLabelText(owner, "Label_On", "켜짐");
    SetLabelText(owner, "Label_Off", "꺼짐");
    // A knob 60 wide gives 30, so it sits at x = 30 when on and -30 when off.
    if (engine::ui::UISprite* sprite = _sprToggle.Get())
        _pos = static_cast<float>(sprite->Width()) * 0.5f;
    // The click handler holds a Ref instead of `this`, so a click after the toggle is gone does
    // nothing.
    engine::Ref<QeUIToggleOnOff> self(this);
    QeUIButton::EventClick(
        owner, "Btn_Toogle",
        [self]
        {
            if (QeUIToggleOnOff* toggle = self.Get())
                toggle->OnClick_Btn_Toogle();
        },
        QeE_SOUND_FX_TYPE::UI_BTN);
}

void QeUIToggleOnOff::SetData(bool isOn, std::function<void()> changeCallback, const std::string& title)
{
    SetUI(isOn);
    _call = std::move(changeCallback);
    if (engine::ui::UILabel* label = _lblTitle.Get())
        label->SetText(title);
}

void QeUIToggleOnOff::SetUI(bool isOn)
{
    _value = isOn;
    if (engine::ui::UISprite* sprite = _sprToggle.Get())
        sprite->Owner()->SetLocalPosition(engine::Vector3{isOn ? _pos : -_pos, 0.0f, 0.0f});
}

void QeUIToggleOnOff::OnClick_Btn_Toogle()
{
    if (_call)
    {
        // The copy keeps the running callback alive if it calls SetData, which replaces _call.
        auto call = _call;
        call();
    }
}
