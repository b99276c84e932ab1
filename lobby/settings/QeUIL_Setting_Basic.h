#pragma once

#include "core/SupportLanguage.h"
#include "engine/json/RecordInfo.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "lobby/settings/QeUIL_SettingBase.h"
#include "model/records/UserModifyModel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine
{
class SceneObject;
namespace ui
{
class UISlider;
} // namespace ui
} // namespace engine

class IPushHandler;
class QeUIComboBox;
class QeUIToggleOnOff;
struct QeEnumValue;

// The first page of the settings popup (template "UIL_Setting_Basic"): text and voice language,
// music and effect volumes, the notch margin, the lobby blur, the in-match display cutout, push
// notifications, the partner links, and the coupon and device-transfer actions. Volumes, notch,
// blur and cutout live in QeUserConfig; the languages in the plain preferences and on the server's
// user record; push on the server's user record only. A language or voice change the server
// accepted always ends in a restart at the start scene. Main thread only.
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
    // The help mark and the four sliders from the stored values.
    void Show() override;
    // Asks the support service to refresh the player's unread-message count.
    void Close() override;

    void ChangeLangeage(const QeEnumValue& value);
    void ChangeVoice(const QeEnumValue& value);
    // Sends the signed-in user's record with the one setting changed; `callback` runs once the
    // server has answered with success and the player's record has taken the answer.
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
    // Bound to no control of the layout.
    void OnClick_Btn_Logout() {}

    // The help button's new mark shows exactly when count is above 0.
    void UpdateNewFAQ(int32_t count);
    // Support actions that no button of the layout offers.
    void ViewFAQ();
    void ViewLocalizationSuggest();
    void ViewSupportDesk();
    void OpenSupportWeb();

    // Coupon entry and the device-transfer codes.
    void OnClick_Btn_Coupon();
    void OnClick_Btn_SendOtherDevice();
    void OnClick_Btn_GetOtherDevice();
    // The devices that can take part in a transfer, as the transfer texts name them.
    [[nodiscard]] static std::string GetTargetDeviceText();

    // For inspection.
    [[nodiscard]] QeUIComboBox* p_comboLanguage() const { return _comboLanguage.Get(); }
    [[nodiscard]] QeUIComboBox* p_comboVoice() const { return _comboVoice.Get(); }
    [[nodiscard]] QeUIToggleOnOff* p_togglePush() const { return _togglePush.Get(); }
    [[nodiscard]] QeUIToggleOnOff* p_toggleIngameNotch() const { return _toggleIngameNotch.Get(); }
    [[nodiscard]] engine::ui::UISlider* p_sliderBGM() const { return _sliderBGM.Get(); }
    [[nodiscard]] engine::ui::UISlider* p_sliderFX() const { return _silderFX.Get(); }
    [[nodiscard]] engine::ui::UISlider* p_sliderNotch() const { return _silderNotch.Get(); }
    [[nodiscard]] engine::ui::UISlider* p_sliderLobbyBlur() const { return _silderLobbyBlur.Get(); }
    [[nodiscard]] engine::SceneObject* p_goHelpNewIcon() const { return _goHelpNewIcon.Get(); }
    // The page's push handler once one was taken or added, else null.
    [[nodiscard]] IPushHandler* p_pushHandler() const;

protected:
    // Preparing the controls: fields, labels, buttons, the sliders' change events.
    void Awake() override;
    // Filling the controls: the combos and the two toggles.
    void Start() override;

private:
    void WireSlider(engine::ui::UISlider* slider, void (QeUIL_Setting_Basic::*handler)(float));
    // The update step of the push flow.
    void UpdatePushState(bool wanted);
    engine::Routine WaitRegisterPush(bool wanted);

    engine::Ref<QeUIComboBox> _comboLanguage;
    engine::Ref<QeUIComboBox> _comboVoice;
    engine::Ref<QeUIToggleOnOff> _togglePush;
    engine::Ref<QeUIToggleOnOff> _toggleIngameNotch;
    engine::Ref<engine::ui::UISlider> _sliderBGM;
    engine::Ref<engine::ui::UISlider> _silderFX;
    engine::Ref<engine::ui::UISlider> _silderNotch;
    engine::Ref<engine::ui::UISlider> _silderLobbyBlur;
    engine::Ref<engine::SceneObject> _goHelpNewIcon;
    engine::Ref<engine::SceneObject> _goBtnCoupon;
    // The handler component, held weakly; the interface pointer is valid while it lives.
    engine::Ref<engine::Component> _pushHandlerComponent;
    IPushHandler* pushHandler = nullptr;
    std::vector<engine::Subscription> _sliderEvents;
};
