#pragma once

#include "core/SupportLanguage.h"
#include "engine/json/RecordInfo.h"
#include "engine/runtime/Ref.h"
#include "lobby/settings/QeUIL_SettingBase.h"
#include "model/state/UserModifyModel.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine
{
class SceneObject;
} // namespace engine

struct QeEnumValue;

// The first page of the settings popup (template "UIL_Setting_Basic"): the languages, volumes,
// display options, push notifications and partner links, and the coupon and device-transfer
// actions. The coupon and the two transfer actions keep no state of their own: each can be
// started again at once. Main thread only.
class QeUIL_Setting_Basic : public QeUIL_SettingBase
{
public:
    // The answer of the send request: the one-time code and how many seconds it stays valid.
    struct ValidationCode
    {
        std::string validationCode;
        float validTimeLeft = 0.0f;
        VH_JSON_FRIEND_RECORD(ValidationCode, (validationCode), (validTimeLeft))
        VH_JSON_FRIEND_RECORD_EXTERN(ValidationCode)
    };
    // The answer of the receive request.
    struct ReceiveValidation
    {
        bool success = false;
        VH_JSON_FRIEND_RECORD(ReceiveValidation, (success))
        VH_JSON_FRIEND_RECORD_EXTERN(ReceiveValidation)
    };

    [[nodiscard]] QeUIL_SettingPopup::QeE_SettingType GetSettingType() const override
    {
        return QeUIL_SettingPopup::QeE_SettingType::Basic;
    }
    void Show() override;
    void Close() override;

    void ChangeLangeage(const QeEnumValue& value);
    void ChangeVoice(const QeEnumValue& value);
    void RequestUserSetting(UserSettingType type, UserSettingValue value, std::function<void()> callback);
    void OnClickVolumeBgm(float value);
    void OnClickVolumeFx(float value);
    void OnClickNotch(float value);
    void OnClickLobbyBlur(float value);
    void OnClick_Btn_IngameNotch();
    void OnClick_Btn_Push();
    void OnClick_Btn_Terms();
    void OnClick_Btn_Community();
    void OnClick_Btn_Help();
    void OnClick_Btn_Logout() {}
    void UpdateNewFAQ(int32_t count);
    void ViewFAQ();
    void ViewLocalizationSuggest();
    void ViewSupportDesk();
    void OpenSupportWeb();

    // Asks for a coupon code in the code-input popup and redeems it; the goods come by mail.
    void OnClick_Btn_Coupon();
    // Asks the server for a one-time code that lets another device take over this account and
    // shows it, counting down its validity, in the code-input popup (the one place it is shown).
    void OnClick_Btn_SendOtherDevice();
    // Asks for the code another device shows, warns, and on the server's yes clears the stored
    // user number and restarts at the start scene, which signs in to the account taken over.
    void OnClick_Btn_GetOtherDevice();
    // The devices that can take part in a transfer, as the transfer texts name them.
    [[nodiscard]] static std::string GetTargetDeviceText();

protected:
    void Awake() override;

private:
    engine::Ref<engine::SceneObject> _goBtnCoupon;
};
