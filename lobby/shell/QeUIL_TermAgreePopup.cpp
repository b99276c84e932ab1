/*
 * Writes the popup's titles and texts once in _Awake and repositions its two tables in each
 * _SetData. The tables are found in _Awake, so _SetData has nothing to lay out before it. A text
 * changed after _Awake would need its label set again, as _SetData does not touch the labels.
 */
#include "lobby/shell/QeUIL_TermAgreePopup.h"

#include "data/text/LocalizationControl.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UITable.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIManager.h"

#include <string>

void QeUIL_TermAgreePopup::_Awake()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Table_AccessTerms", _tbAccessTerms);
    (void)QeOverlayChildren::Find(root, "Table_PrivacyPolicy", _tbPrivacyPolicy);

    QeUIManager& ui = QeUIManager::Instance();
    // The texts are looked up already; the titles are keys.
    (void)ui.SetUILabel(root, "Label_AccessTerms",
                        LocalizationControl::GetTextData(eTextPath_01::Lobby_LUI, eTextPath_02::Setting_Info, "Terms_Desc"),
                        false);
    (void)ui.SetUILabel(
        root, "Label_PrivacyPolicy",
        LocalizationControl::GetTextData(eTextPath_01::Lobby_LUI, eTextPath_02::Setting_Info, "Personal_Desc"), false);
    (void)ui.SetUILabel(root, "Label_AccessTermsTitle", std::string("이용약관"));
    (void)ui.SetUILabel(root, "Label_PrivacyPolicyTitle", std::string("개인정보 보호정책"));
}

void QeUIL_TermAgreePopup::_SetData(const std::any&)
{
    // A table that was not found leaves its Ref empty and is passed over, so the other one is
    // still laid out.
    for (const engine::Ref<engine::ui::UITable>& table : {_tbAccessTerms, _tbPrivacyPolicy})
        if (engine::ui::UITable* shown = table.Get())
            shown->Reposition();
}
