#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "ui/screens/QeUIPopup.h"

namespace engine::ui
{
class UIWidget;
}

// The revival's syringe (popup CharacterDetail_Recover_Ani, template
// "UIL_CharacterDetail_Recover_Ani_Popup"): the syringe moves to the arm and in, the vessel fills
// while the dead blood fades, the syringe leaves and the popup closes itself, about 6.6 seconds
// after it opened. "Button_Skip" and the back key close it at any time; each opening starts again
// from the rest positions. Main thread only.
class QeUIL_CharacterDetail_Recover_Ani_Popup : public QeUIPopup
{
public:
    static constexpr engine::Vector3 kSyringeRest{77.3f, 87.1f, 0.0f};
    static constexpr engine::Vector3 kPushRest{264.0f, 3.0f, 0.0f};
    static constexpr engine::Vector3 kSyringeEnd{243.6f, 211.4f, 0.0f};
    static constexpr engine::Vector3 kFocus{-19.7f, 14.7f, 0.0f};
    static constexpr engine::Vector3 kInsert{-50.7f, -8.9f, 0.0f};
    static constexpr float kPushEndX = 116.0f;

    void _Awake() override;
    // The data is ignored: the scene starts from its rest state.
    void _SetData(const std::any& data) override;
    void _Close() override;
    void OnClick_Btn_Skip();

    // Which routine runs: 0 none, 1 insert, 2 push, 3 return.
    int p_stage() const { return _stage; }

private:
    void Reset();
    engine::Routine Insert();
    engine::Routine Push();
    engine::Routine Return();
    bool IsShown() const;

    engine::Ref<engine::SceneObject> _vessel;
    engine::Ref<engine::SceneObject> _deadBlood;
    engine::Ref<engine::SceneObject> _syringeGroup;
    engine::Ref<engine::SceneObject> _syringe;
    engine::Ref<engine::SceneObject> _push;
    int _stage = 0;
};
