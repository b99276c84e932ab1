#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <functional>

// The terms dialog: asks for agreement to the terms of use and to the privacy policy. Each agree
// button ("BTN_AccessTerms_1", "BTN_AccessTerms_2") flips its item; once both are agreed the
// callback runs once and the dialog closes. The flags are kept nowhere: a new start screen starts
// with both unset. Inactive once created. Main thread only.
class QeUIS_AccessTerms : public engine::Component
{
public:
    using Callback = std::function<void()>;

    static constexpr const char* kButton1 = "BTN_AccessTerms_1";
    static constexpr const char* kButton2 = "BTN_AccessTerms_2";

    // Opens the dialog; finishCallBack runs once both agreements are given (at once when they
    // already are).
    void Show(Callback finishCallBack);
    // Makes the button look agreed ("Btn_Main") or not ("Btn_Gray"); with both items agreed it
    // runs the callback and closes the dialog.
    void SetButtonColor(engine::SceneObject* button, bool active);
    void OnClick_AccessTerms_1();
    void OnClick_AccessTerms_2();

    bool p_terms1() const { return _bTerms_1; }
    bool p_terms2() const { return _bTerms_2; }

protected:
    void Awake() override;

private:
    engine::Ref<engine::SceneObject> _goBTN_1;
    engine::Ref<engine::SceneObject> _goBTN_2;
    bool _bTerms_1 = false;
    bool _bTerms_2 = false;
    Callback _call;
};
