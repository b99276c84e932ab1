/*
 * Shows one of two button looks with a linked or not-linked text and starts the account link on a
 * click. Awake binds both buttons, reads the provider from the network manager, picks its text
 * pair and hands that to Init, which takes the label from the matching look. OnEnable then reads
 * the player's identity and lets SetEnable write the text and switch the looks. Init changes
 * nothing on screen itself, so a later call to it needs a SetEnable after it.
 */
#include "lobby/shell/QeUIL_SocialButton.h"

#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "lobby/StartupSeams.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "ui/widgets/QeUIButton.h"

#include <utility>

namespace
{
std::string Text(std::string_view key)
{
    return LocalizationDB::Dynamic(key);
}

// The linked and the not-linked text of each sign-in provider.
std::pair<std::string, std::string> TextsOf(AuthProvider provider)
{
    switch (provider)
    {
    case AuthProvider::GOOGLE:
        return {Text("구글연결됨"), Text("구글연결안됨")};
    case AuthProvider::APPLE:
        return {Text("게임센터연결됨"), Text("게임센터연결안됨")};
    case AuthProvider::EMAIL:
    {
        // The same address serves both states, so the label does not change with the linked state
        // for this provider.
        const std::string email = ApiConstants::connectEmail();
        return {email, email};
    }
    case AuthProvider::STEAM:
        return {Text("스팀연결됨"), Text("스팀연결안됨")};
    case AuthProvider::VEXA:
        return {Text("VEXA연결됨"), Text("VEXA연결안됨")};
    case AuthProvider::WECHAT:
        // Only the linked state has a text key here; SetEnable(false) writes an empty text.
        return {Text("WECHAT연결됨"), std::string()};
    case AuthProvider::QQ:
        return {Text("QQ연결됨"), std::string()};
    // The partner's own wording, which is a key of the game text like the others: shown as it
    // stands, a player would read the key.
    case AuthProvider::HALVANE_IOS:
    case AuthProvider::HALVANE_ANDROID:
        return {Text("Corvale_Connected"), std::string()};
    default:
        return {Text("켜짐"), Text("꺼짐")};
    }
}

// Both looks share this handler and it passes no provider, so the look shown has no influence on
// what a click starts.
void ConnectSocial()
{
    StartupSeams::SignIn().ConnectSocial();
}
} // namespace

void QeUIL_SocialButton::Awake()
{
    engine::SceneObject* root = Owner();
    // The buttons are bound before Init runs, because Init searches for the label inside them.
    _goBtnConnected = QeUIButton::EventClick(root, "Btn_Connected", ConnectSocial);
    _goBtnGoogle = QeUIButton::EventClick(root, "Btn_Google", ConnectSocial);
    _provider = QeNetworkManager::Instance().GetAuthProvider();
    auto [onText, offText] = TextsOf(_provider);
    Init(onText, offText);
}

void QeUIL_SocialButton::OnEnable()
{
    const auto& identity = QePlayerInfo::Instance().p_userIdentity();
    // The identity decides only between the on and the off text; which look shows comes from
    // _provider. A player without an identity counts as not linked.
    SetEnable(identity.has_value() && identity->authProvider != AuthProvider::NONE);
}

void QeUIL_SocialButton::Init(const std::string& onText, const std::string& offText)
{
    _onText = onText;
    _offText = offText;
    _provider = QeNetworkManager::Instance().GetAuthProvider();
    engine::SceneObject* look =
        _provider == AuthProvider::GOOGLE ? _goBtnGoogle.Get() : _goBtnConnected.Get();
    // The search starts at the chosen look and not at the root, so the text goes to the button
    // that SetEnable shows. If the look or its label is missing, _lblDesc stays empty and
    // SetEnable just switches the buttons.
    engine::SceneObject* label = look != nullptr ? QeObjectFinder::FindChild(look, "Label") : nullptr;
    _lblDesc = label != nullptr ? label->GetComponent<engine::ui::UILabel>() : nullptr;
}

void QeUIL_SocialButton::SetEnable(bool isOn)
{
    if (engine::ui::UILabel* label = _lblDesc.Get())
        label->SetText(isOn ? _onText : _offText);
    const bool google = _provider == AuthProvider::GOOGLE;
    if (engine::SceneObject* button = _goBtnGoogle.Get())
        button->SetActive(google);
    if (engine::SceneObject* button = _goBtnConnected.Get())
        button->SetActive(!google);
}
