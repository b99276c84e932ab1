/*
 * Passes a player whose record already carries the agreement, and otherwise shows the start
 * screen's terms dialog and sends the agreement to the server. The dialog's callback leads to
 * SendAgreement, whose reply either replaces the stored user and ends the step or leads back to
 * _Excute.
 */
#include "startup/steps/QeUIS_Step_TermsAgree.h"

#include "core/QeLogger.h"
#include "model/records/UserModifyModel.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/RequestDelegate.h"
#include "net/api/UserApi.h"
#include "startup/dialogs/QeUIS_AccessTerms.h"
#include "startup/steps/QeUIS_StartSceneUI.h"

void QeUIS_Step_TermsAgree::_Excute()
{
    SetStateUI("Doing terms agree.");
    // Without a signed-in user the dialog is shown as well; SendAgreement checks for the user
    // again.
    const auto& user = QePlayerInfo::Instance().p_user();
    if (user && user->termsAgree)
    {
        End();
        return;
    }
    QeUIS_StartSceneUI* scene = p_scene();
    _accessTerms = scene != nullptr ? scene->p_accessTerms() : nullptr;
    QeUIS_AccessTerms* terms = _accessTerms.Get();
    if (terms == nullptr)
    {
        QeLogger::LogError("[Step_TermsAgree] the start screen has no terms dialog");
        return;
    }
    const engine::Ref<QeUIS_Step_TermsAgree> self(this);
    terms->Show(
        [self]
        {
            if (QeUIS_Step_TermsAgree* step = self.Get())
                step->SendAgreement();
        });
}

void QeUIS_Step_TermsAgree::SendAgreement()
{
    const auto& user = QePlayerInfo::Instance().p_user();
    if (!user)
    {
        QeLogger::LogError("[Step_TermsAgree] no signed-in user to record the agreement for");
        return;
    }
    // Built from the current user record, with only the agreement changed on top.
    UserModifyModel model(*user);
    (void)model.SetProperty(UserSettingType::TermArgee, UserSettingValue(true));
    const engine::Ref<QeUIS_Step_TermsAgree> self(this);
    (void)RequestDelegate::request<UserApi::ModifyResult>(
        UserApi::modify(user->userNum, model),
        [self](const std::optional<RequestDelegateError>& error,
               std::shared_ptr<UserApi::ModifyResult> result)
        {
            QeUIS_Step_TermsAgree* step = self.Get();
            if (step == nullptr)
                return;
            if (error || !result)
            {
                // Going back through _Excute shows the dialog again, as the stored record still
                // lacks the agreement.
                step->DelayCall(
                    [self]
                    {
                        if (QeUIS_Step_TermsAgree* again = self.Get())
                            again->_Excute();
                    },
                    1.0f);
                return;
            }
            // Stored before End, so whatever follows this step reads the server's new record.
            QePlayerInfo::Instance().UpdateUserData(std::make_shared<Varnholt::Model::User>(result->user));
            step->End();
        });
}
