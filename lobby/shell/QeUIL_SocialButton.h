#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "net/api/AuthProvider.h"

#include <string>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
}
} // namespace engine

// The account-link button of the settings page: two looks ("Btn_Google" for a Google sign-in,
// "Btn_Connected" for every other), both starting the account link, and a label that tells whether
// the account is linked to the current sign-in provider. The texts follow that provider, chosen
// when the button is made; the linked state is read each time the button shows. Main thread only.
class QeUIL_SocialButton : public engine::Component
{
public:
    // Stores the two texts and the provider, and takes the label of the provider's look.
    void Init(const std::string& onText, const std::string& offText);
    // The on or off text in the label, and the provider's look shown.
    void SetEnable(bool isOn);

    [[nodiscard]] AuthProvider p_provider() const { return _provider; }
    [[nodiscard]] const std::string& p_onText() const { return _onText; }
    [[nodiscard]] const std::string& p_offText() const { return _offText; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::ui::UILabel> _lblDesc;
    std::string _onText;
    std::string _offText;
    AuthProvider _provider = AuthProvider::NONE;
    engine::Ref<engine::SceneObject> _goBtnConnected;
    engine::Ref<engine::SceneObject> _goBtnGoogle;
};
