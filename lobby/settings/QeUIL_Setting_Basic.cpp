#include "lobby/settings/QeUIL_Setting_Basic.h"

#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "model/state/QePlayerInfo.h"
#include "ui/widgets/QeUIButton.h"

#include <tuple>

// The page's language, sound, display, push and link settings are the basic page's own work; this
// unit prepares the three account buttons the coupon and transfer actions stand on.

namespace
{
// The button's caption (its child "Label") from the key.
void SetCaption(engine::SceneObject* button, const char* key)
{
    if (button == nullptr)
        return;
    if (engine::SceneObject* child = QeObjectFinder::FindChild(button, "Label"))
        if (auto* label = child->GetComponent<engine::ui::UILabel>())
            label->SetText(LocalizationDB::Dynamic(key));
}
} // namespace

void QeUIL_Setting_Basic::Awake()
{
    engine::SceneObject* root = Owner();
    const engine::Ref<QeUIL_Setting_Basic> self(this);
    const auto wire = [&](const char* name, const char* key, void (QeUIL_Setting_Basic::*action)())
    {
        engine::SceneObject* button = QeUIButton::EventClick(
            root, name,
            [self, action]
            {
                if (QeUIL_Setting_Basic* page = self.Get())
                    (page->*action)();
            },
            QeE_SOUND_FX_TYPE::UI_BTN);
        SetCaption(button, key);
        return button;
    };
    const bool shown = !QePlayerInfo::Instance().IsHideContents;
    _goBtnCoupon = engine::Ref<engine::SceneObject>(wire("Btn_Coupon", "쿠폰입력", &QeUIL_Setting_Basic::OnClick_Btn_Coupon));
    for (const auto& [name, key, action] :
         {std::tuple{"Btn_SendOtherDevice", "내보내기", &QeUIL_Setting_Basic::OnClick_Btn_SendOtherDevice},
          std::tuple{"Btn_GetOtherDevice", "가져오기", &QeUIL_Setting_Basic::OnClick_Btn_GetOtherDevice}})
        if (engine::SceneObject* button = wire(name, key, action))
            button->SetActive(shown);
    if (engine::SceneObject* coupon = _goBtnCoupon.Get())
        coupon->SetActive(shown);
    if (engine::SceneObject* title = QeObjectFinder::FindChild(root, "Label_TitleDevice"))
    {
        if (auto* label = title->GetComponent<engine::ui::UILabel>())
            label->SetText(LocalizationDB::Dynamic("기기이전"));
        title->SetActive(shown);
    }
}

void QeUIL_Setting_Basic::Show() {}
void QeUIL_Setting_Basic::Close() {}
void QeUIL_Setting_Basic::ChangeLangeage(const QeEnumValue&) {}
void QeUIL_Setting_Basic::ChangeVoice(const QeEnumValue&) {}
void QeUIL_Setting_Basic::RequestUserSetting(UserSettingType, UserSettingValue, std::function<void()>) {}
void QeUIL_Setting_Basic::OnClickVolumeBgm(float) {}
void QeUIL_Setting_Basic::OnClickVolumeFx(float) {}
void QeUIL_Setting_Basic::OnClickNotch(float) {}
void QeUIL_Setting_Basic::OnClickLobbyBlur(float) {}
void QeUIL_Setting_Basic::OnClick_Btn_IngameNotch() {}
void QeUIL_Setting_Basic::OnClick_Btn_Push() {}
void QeUIL_Setting_Basic::OnClick_Btn_Terms() {}
void QeUIL_Setting_Basic::OnClick_Btn_Community() {}
void QeUIL_Setting_Basic::OnClick_Btn_Help() {}
void QeUIL_Setting_Basic::UpdateNewFAQ(int32_t) {}
void QeUIL_Setting_Basic::ViewFAQ() {}
void QeUIL_Setting_Basic::ViewLocalizationSuggest() {}
void QeUIL_Setting_Basic::ViewSupportDesk() {}
void QeUIL_Setting_Basic::OpenSupportWeb() {}
