/*
 * Colours two agreement buttons by their flags and runs the caller's callback once both flags are
 * set. SetButtonColor is also where completion is checked, so opening the dialog and clicking a
 * button share one closing path. Show therefore has to activate the object and store the callback
 * before it colours the buttons.
 */
#include "startup/dialogs/QeUIS_AccessTerms.h"

#include "core/QeObjectFinder.h"
#include "data/text/LocalizationControl.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

void QeUIS_AccessTerms::Awake()
{
    Owner()->SetActive(false);
}

void QeUIS_AccessTerms::Show(Callback finishCallBack)
{
    engine::SceneObject* root = Owner();
    // SetButtonColor stops early on an inactive object, so without this the dialog could not
    // complete.
    root->SetActive(true);
    _call = std::move(finishCallBack);

    _goBTN_1 = engine::Ref<engine::SceneObject>(QeUIButton::EventClick(
        root, kButton1, [this] { OnClick_AccessTerms_1(); }, QeE_SOUND_FX_TYPE::NONE));
    _goBTN_2 = engine::Ref<engine::SceneObject>(QeUIButton::EventClick(
        root, kButton2, [this] { OnClick_AccessTerms_2(); }, QeE_SOUND_FX_TYPE::NONE));

    QeUIManager& ui = QeUIManager::Instance();
    ui.SetUILabel(_goBTN_1.Get(), "Label", "동의합니다");
    ui.SetUILabel(_goBTN_2.Get(), "Label", "동의합니다");
    // A missing text block is skipped; the buttons still work without it.
    if (engine::SceneObject* terms = QeObjectFinder::FindChild(root, "AccessTerms_1"))
    {
        ui.SetUILabel(terms, "Label_AccessTerms_Subtitle", "이용약관");
        ui.SetUILabel(terms, "Label_AccessTerms_Desc",
                      LocalizationControl::GetTextData(eTextPath_01::Lobby_LUI, eTextPath_02::Setting_Info,
                                                       "Terms_Desc"),
                      false);
    }
    if (engine::SceneObject* privacy = QeObjectFinder::FindChild(root, "AccessTerms_2"))
    {
        ui.SetUILabel(privacy, "Label_AccessTerms_Subtitle", "개인정보 보호정책");
        ui.SetUILabel(privacy, "Label_AccessTerms_Desc",
                      LocalizationControl::GetTextData(eTextPath_01::Lobby_LUI, eTextPath_02::Setting_Info,
                                                       "Personal_Desc"),
                      false);
    }
    SetButtonColor(_goBTN_1.Get(), _bTerms_1);
    SetButtonColor(_goBTN_2.Get(), _bTerms_2);
}

void QeUIS_AccessTerms::OnClick_AccessTerms_1()
{
    // A second click withdraws the agreement: the flag goes from true back to false and the button
    // turns grey.
    _bTerms_1 = !_bTerms_1;
    SetButtonColor(_goBTN_1.Get(), _bTerms_1);
}

void QeUIS_AccessTerms::OnClick_AccessTerms_2()
{
    _bTerms_2 = !_bTerms_2;
    SetButtonColor(_goBTN_2.Get(), _bTerms_2);
}

void QeUIS_AccessTerms::SetButtonColor(engine::SceneObject* button, bool active)
{
    // A missing button or sprite only skips the colour; the completion check below still runs.
    if (button != nullptr)
        if (auto* sprite = button->GetComponent<engine::ui::UISprite>())
            sprite->SetSpriteName(active ? "Btn_Main" : "Btn_Gray");
    // Closed already (the callback ran): a later call, such as the second button's colour while
    // opening with both agreed, runs nothing again.
    if (!_bTerms_1 || !_bTerms_2 || !Owner()->ActiveSelf())
        return;
    // The callback is moved out and the object hidden before the call, so a callback that opens
    // the dialog again does not have its new callback cleared or its dialog hidden afterwards.
    Callback call = std::move(_call);
    _call = nullptr;
    Owner()->SetActive(false);
    if (call)
        call();
}
