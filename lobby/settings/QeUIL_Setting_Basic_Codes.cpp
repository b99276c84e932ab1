// The coupon entry and the device-transfer codes of the basic settings page. Until their requests
// are served here, each action says so in the log and changes nothing.
#include "core/QeLogger.h"
#include "engine/json/Record.h"
#include "lobby/settings/QeUIL_Setting_Basic.h"

VH_JSON_RECORD_INSTANTIATE(QeUIL_Setting_Basic::ValidationCode)
VH_JSON_RECORD_INSTANTIATE(QeUIL_Setting_Basic::ReceiveValidation)

std::string QeUIL_Setting_Basic::GetTargetDeviceText()
{
    return "IOS, Steam";
}

void QeUIL_Setting_Basic::OnClick_Btn_Coupon()
{
    QeLogger::LogWarning("[QeUIL_Setting_Basic] coupons cannot be entered yet");
}

void QeUIL_Setting_Basic::OnClick_Btn_SendOtherDevice()
{
    QeLogger::LogWarning("[QeUIL_Setting_Basic] the account cannot be sent to another device yet");
}

void QeUIL_Setting_Basic::OnClick_Btn_GetOtherDevice()
{
    QeLogger::LogWarning("[QeUIL_Setting_Basic] an account cannot be taken from another device yet");
}
