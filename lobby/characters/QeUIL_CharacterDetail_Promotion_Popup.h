#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/Character.h"
#include "ui/screens/QeE_MESSAGE_BOX_TYPE.h"
#include "ui/screens/QeUIPopup.h"

namespace engine::ui
{
class UILabel;
}
class QeUISlider;

// The boost popup of the promotion (popup CharacterDetail_Promotion, template
// "UIL_CharacterDetail_Promotion_Popup"): the player chooses how many boosts of 25 adaptation to
// administer with held plus and minus buttons, sees the projected adaptation and the gold the
// boosts beyond those owned cost (previewed on the navigation bar's gold counter), and sends the
// count; the reply shows the adaptation before and after. The count stops one boost past the
// grade's maximum and where the gold runs out (then the box offers the shop). Main thread only.
class QeUIL_CharacterDetail_Promotion_Popup : public QeUIPopup
{
public:
    void _Awake() override;
    void _SetData(const std::any& data) override;
    void _Close() override;

    void SetSlider(int count);
    void SetUseButton(int count);
    [[nodiscard]] bool IsUsable(int count);
    void OnPress_Btn_Plus(bool isPress);
    void OnPress_Btn_Minus(bool isPress);
    void OnClick_Btn_Use();
    void OnClick_Btn_Tooltip();
    void GoToShop_IAP(QeE_MESSAGE_BOX_CONFIRM_TYPE answer);
    // Completes the widget's running tweens and shakes it in place for half a second.
    static void Vibrate(engine::SceneObject* target);

    int p_usedItemCount() const { return _usedItemCount; }
    int p_maxInvenItemCount() const { return _maxInvenItemCount; }
    const Varnholt::Model::Character& p_character() const { return _character; }

private:
    // The boost's gold price cut to a whole number, or -1 without the boost product (logged).
    static int BoostPrice();
    void ShakeCount();

    Varnholt::Model::Character _character;
    bool _hasCharacter = false;
    int _usedItemCount = 0;
    int _maxInvenItemCount = 0;

    engine::Ref<engine::SceneObject> _use;
    engine::Ref<engine::SceneObject> _result;
    engine::Ref<engine::SceneObject> _plus;
    engine::Ref<engine::SceneObject> _tooltip;
    engine::Ref<engine::ui::UILabel> _count;
    engine::Ref<QeUISlider> _sliderMin;
    engine::Ref<QeUISlider> _sliderMax;
    engine::Ref<engine::ui::UILabel> _state;
    engine::Ref<engine::SceneObject> _useButton;
    engine::Ref<engine::ui::UILabel> _useLabel;
    engine::Ref<engine::SceneObject> _useIcon;
    engine::Ref<engine::ui::UILabel> _fromValue;
    engine::Ref<engine::ui::UILabel> _toValue;
};
