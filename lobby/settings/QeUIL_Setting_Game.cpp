/*
 * Drives a settings page with two separate paths. Option clicks go through ChangeOption, which
 * writes QeUserConfig at once and then shows a box, with no server involved. A battle line goes
 * from its text field through CheckWord to ReqeustWord, and the player's record changes only when
 * the server's answer arrives. Awake looks up the controls and Start fills the toggles, each once,
 * while Show reloads the two lines every time through SetWord. A control that was not found stays
 * null and is skipped or logged where it is used, so the rest of the page keeps working.
 */
#include "lobby/settings/QeUIL_Setting_Game.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/QeUserConfig.h"
#include "core/StringUtil.h"
#include "data/text/LocalizationDB.h"
#include "data/text/SwearWordManager.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "lobby/shell/QeUIL_Lobby.h"
#include "lobby/shell/QeUIL_LobbyCharacter.h"
#include "model/records/User.h"
#include "model/records/UserModifyModel.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiEndpointRequest.h"
#include "net/api/UserApi.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIToggleOnOff.h"

#include <utility>

namespace
{
constexpr const char* kLog = "[QeUIL_Setting_Game]";

// The veteran option's keys carry their quoted words inside the key itself.
const std::string kVeteranTitleKey = "옵션명칭_\"숙련도안내문구\"";
const std::string kVeteranMessageKey = "옵션안내메세지_\"숙련도 안내 문구 설정이 변경되었습니다.\"";

// Null means either that the child is absent or that it lacks a T; both log the same error with
// the child's name. Callers therefore only need a null test and don't log a missing control again.
template <class T> T* ComponentOf(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* found = QeObjectFinder::FindChild(root, name);
    T* component = found != nullptr ? found->GetComponent<T>() : nullptr;
    if (component == nullptr)
        QeLogger::LogError(std::string(kLog) + " no " + std::string(name) + " in the page's layout");
    return component;
}

void SetLabel(engine::SceneObject* root, std::string_view name, std::string_view key)
{
    if (auto* label = ComponentOf<engine::ui::UILabel>(root, name))
        label->SetText(LocalizationDB::Dynamic(key));
}

// The handler runs only through the box: when there is no message box, the error is logged and the
// handler is dropped without being called.
void ShowOkBox(const std::string& messageKey, Callback_MESSAGE_BOX handler = nullptr)
{
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
    {
        QeLogger::LogError(std::string(kLog) + " no message box for " + messageKey);
        return;
    }
    box->ShowMessage(LocalizationDB::Dynamic(messageKey), QeE_MESSAGE_BOX_TYPE::OK, std::move(handler));
}

// The animated-model choice shows at once on the lobby's character; the other screens take it
// up when they next draw a character.
void ReloadLobbyCharacter()
{
    QeUIManager& ui = QeUIManager::Instance();
    if (ui.p_curUIScene() != QeE_UI_SCENE::L_Lobby)
        return;
    QeUIL_Lobby* lobby = ui.p_lobbyUI<QeUIL_Lobby>();
    // Both the lobby and its character may be null, in which case nothing is redrawn.
    if (QeUIL_LobbyCharacter* character = lobby != nullptr ? lobby->p_lobbyCharacter() : nullptr)
        character->UpdateEnterCharacter();
}

// Any type other than WatchWord yields lastword, so pass only the two battle-line types. The
// result refers into the record and must not outlive it.
const std::optional<std::string>& Line(const Varnholt::Model::User& user, UserSettingType type)
{
    return type == UserSettingType::WatchWord ? user.watchword : user.lastword;
}
} // namespace

void QeUIL_Setting_Game::Awake()
{
    FindControls();
}

// Called from both Awake and Start, so the controls are there whichever runs first. The flag is
// set before the search, which means a control missing on the first pass is not searched for
// again.
void QeUIL_Setting_Game::FindControls()
{
    if (_isFound)
        return;
    _isFound = true;
    engine::SceneObject* root = Owner();
    _toggleLive2D = ComponentOf<QeUIToggleOnOff>(root, "Toggle_Live2d");
    _toggleSkillEffect = ComponentOf<QeUIToggleOnOff>(root, "Toggle_SkillEffect");
    _toggleMatchingVibration = ComponentOf<QeUIToggleOnOff>(root, "Toggle_MatchingVibration");
    _toggleVeteranAlert = ComponentOf<QeUIToggleOnOff>(root, "Toggle_VeteranAlert");
    _toggleInvenTypeAutoChange = ComponentOf<QeUIToggleOnOff>(root, "Toggle_InvenTypeAutoChange");
    _inputWatchWord = ComponentOf<engine::ui::UIInput>(root, "Input_WatchWord");
    _inputLastWord = ComponentOf<engine::ui::UIInput>(root, "Input_LastWord");
    SetLabel(root, "Label_Speech", "대사 편집");

    // The click closures hold a Ref instead of a bare this, so a click that arrives after the page
    // is gone finds null and does nothing.
    engine::Ref<QeUIL_Setting_Game> self(this);
    auto wire = [&](std::string_view name, void (QeUIL_Setting_Game::*click)())
    {
        (void)QeUIButton::EventClick(
            root, name,
            [self, click]
            {
                if (QeUIL_Setting_Game* page = self.Get())
                    (page->*click)();
            },
            QeE_SOUND_FX_TYPE::UI_BTN);
    };
    wire("Btn_WatchWord", &QeUIL_Setting_Game::OnClick_Btn_WatchWord);
    wire("Btn_LastWord", &QeUIL_Setting_Game::OnClick_Btn_LastWord);
}

// Reads the stored options once. Later changes reach the toggles through ChangeOption, so an
// option changed elsewhere after this point would not move its toggle here.
void QeUIL_Setting_Game::Start()
{
    if (_isFilled)
        return;
    _isFilled = true;
    FindControls();
    const QeUserConfig& config = QeUserConfig::Instance();
    engine::Ref<QeUIL_Setting_Game> self(this);
    auto fill = [&](QeUIToggleOnOff* toggle, bool value, void (QeUIL_Setting_Game::*click)(), std::string_view key)
    {
        if (toggle == nullptr)
            return;
        toggle->SetData(
            value,
            [self, click]
            {
                if (QeUIL_Setting_Game* page = self.Get())
                    (page->*click)();
            },
            LocalizationDB::Dynamic(key));
    };
    fill(_toggleLive2D.Get(), config.GetLive2DOption(), &QeUIL_Setting_Game::OnClick_Btn_Live2D, "Live2D효과");
    fill(_toggleSkillEffect.Get(), config.GetIngameEffectOption(), &QeUIL_Setting_Game::OnClick_Btn_SkillEffect,
         "필드스킬효과");
    fill(_toggleMatchingVibration.Get(), config.GetMatchingVibration(),
         &QeUIL_Setting_Game::OnClick_Btn_MatchingVibration, "매칭진동알림");
    fill(_toggleVeteranAlert.Get(), config.GetIngameVeteranPopupOption(),
         &QeUIL_Setting_Game::OnClick_Btn_VeteranAlert, kVeteranTitleKey);
    fill(_toggleInvenTypeAutoChange.Get(), config.GetIngameInvenTypeAutoChange(),
         &QeUIL_Setting_Game::OnClick_Btn_TypeAutoChange, "option/auto_change");
    // The search starts at the field's own object because both fields have a child called
    // Label_Caption; from the page's root the name would be ambiguous.
    if (engine::ui::UIInput* input = _inputWatchWord.Get())
        SetLabel(input->Owner(), "Label_Caption", "Lobby_LUI/Chat/Greeting");
    if (engine::ui::UIInput* input = _inputLastWord.Get())
        SetLabel(input->Owner(), "Label_Caption", "유언");
}

void QeUIL_Setting_Game::Show()
{
    SetWord();
}

// With nobody signed in, or a line the player never had, the placeholder is empty. Both fields are
// emptied together, so unsent text in one is also cleared when the other has been saved.
void QeUIL_Setting_Game::SetWord()
{
    const auto& user = QePlayerInfo::Instance().p_user();
    auto show = [&](engine::ui::UIInput* input, UserSettingType type)
    {
        if (input == nullptr)
            return;
        input->SetDefaultText(user ? Line(*user, type).value_or(std::string()) : std::string());
        input->SetValue(std::string());
    };
    show(_inputWatchWord.Get(), UserSettingType::WatchWord);
    show(_inputLastWord.Get(), UserSettingType::LastWord);
}

// ---- Options ----

void QeUIL_Setting_Game::ChangeOption(bool (*get)(), void (*set)(bool), QeUIToggleOnOff* toggle,
                                      const std::string& messageKey, Callback onClosed)
{
    // The new value comes from the store, not from the toggle's picture. With true stored, isOn is
    // false, so false is saved and the toggle is drawn off. A null toggle still has its option
    // changed.
    const bool isOn = !get();
    set(isOn);
    if (toggle != nullptr)
        toggle->SetUI(isOn);
    Callback_MESSAGE_BOX handler;
    // An empty onClosed must leave the handler empty too. Wrapped in the lambda it would look like
    // a real handler and throw std::bad_function_call when called.
    if (onClosed)
        handler = [onClosed = std::move(onClosed)](QeE_MESSAGE_BOX_CONFIRM_TYPE) { onClosed(); };
    ShowOkBox(messageKey, std::move(handler));
}

void QeUIL_Setting_Game::OnClick_Btn_Live2D()
{
    // The lambdas capture nothing, which lets them convert to the plain function pointers
    // ChangeOption takes. This is the one option with a follow-up: the lobby character is
    // refreshed through the box's handler.
    ChangeOption([] { return QeUserConfig::Instance().GetLive2DOption(); },
                 [](bool isOn) { QeUserConfig::Instance().SetLive2DOption(isOn); }, _toggleLive2D.Get(),
                 "Live2D 설정이 변경되었습니다.", ReloadLobbyCharacter);
}

void QeUIL_Setting_Game::OnClick_Btn_SkillEffect()
{
    ChangeOption([] { return QeUserConfig::Instance().GetIngameEffectOption(); },
                 [](bool isOn) { QeUserConfig::Instance().SetIngameEffectOption(isOn); }, _toggleSkillEffect.Get(),
                 "필드스킬효과 설정이 변경되었습니다.");
}

void QeUIL_Setting_Game::OnClick_Btn_MatchingVibration()
{
    ChangeOption([] { return QeUserConfig::Instance().GetMatchingVibration(); },
                 [](bool isOn) { QeUserConfig::Instance().SetMatchingVibration(isOn); },
                 _toggleMatchingVibration.Get(), "매칭진동알림 설정이 변경되었습니다.");
}

void QeUIL_Setting_Game::OnClick_Btn_VeteranAlert()
{
    ChangeOption([] { return QeUserConfig::Instance().GetIngameVeteranPopupOption(); },
                 [](bool isOn) { QeUserConfig::Instance().SetIngameVeteranPopupOption(isOn); },
                 _toggleVeteranAlert.Get(), kVeteranMessageKey);
}

void QeUIL_Setting_Game::OnClick_Btn_TypeAutoChange()
{
    ChangeOption([] { return QeUserConfig::Instance().GetIngameInvenTypeAutoChange(); },
                 [](bool isOn) { QeUserConfig::Instance().SetIngameInvenTypeAutoChange(isOn); },
                 _toggleInvenTypeAutoChange.Get(), "option/auto_change_msg");
}

// ---- Battle lines ----

void QeUIL_Setting_Game::OnClick_Btn_WatchWord()
{
    const auto& user = QePlayerInfo::Instance().p_user();
    engine::ui::UIInput* input = _inputWatchWord.Get();
    if (!user || input == nullptr)
    {
        QeLogger::LogError(std::string(kLog) + " OnClick_Btn_WatchWord: no signed-in user or no field");
        return;
    }
    const std::string text = input->Value();
    // An unchanged line ends here without a message. When the player has no line yet, the
    // comparison is skipped and CheckWord decides.
    if (user->watchword && text == *user->watchword)
        return;
    if (!CheckWord(text))
        return;
    // The current lastword goes along so that saving one line keeps the other. The success box is
    // a free function and needs no page, so it can appear even after the popup is gone.
    ReqeustWord(text, user->lastword, [] { ShowOkBox("전투대사가 변경 되었습니다."); });
}

void QeUIL_Setting_Game::OnClick_Btn_LastWord()
{
    const auto& user = QePlayerInfo::Instance().p_user();
    engine::ui::UIInput* input = _inputLastWord.Get();
    if (!user || input == nullptr)
    {
        QeLogger::LogError(std::string(kLog) + " OnClick_Btn_LastWord: no signed-in user or no field");
        return;
    }
    const std::string text = input->Value();
    // With "Bye" stored, typing "Bye" again sends nothing; an untouched, empty field passes this
    // test and is then refused silently by CheckWord.
    if (user->lastword && text == *user->lastword)
        return;
    if (!CheckWord(text))
        return;
    ReqeustWord(user->watchword, text, [] { ShowOkBox("유언이 변경되었습니다."); });
}

// The first failing test decides, so at most one box appears for a text.
bool QeUIL_Setting_Game::CheckWord(const std::string& text) const
{
    if (text.empty())
        return false;
    if (StringUtil::IsValidSpeech(text))
    {
        ShowOkBox("특수문자가 포함되어 있습니다.");
        return false;
    }
    if (SwearWordManager::Instance()->IsSwearWordChat(text))
    {
        ShowOkBox("금지 단어가 포함되어 있습니다.");
        return false;
    }
    return true;
}

void QeUIL_Setting_Game::ReqeustWord(const std::optional<std::string>& watchWord,
                                     const std::optional<std::string>& lastWord, Callback call)
{
    // Both lines are copied into the model before the request is made and the answer's closure
    // captures neither, so the caller may pass references into the record or temporaries.
    const auto& user = QePlayerInfo::Instance().p_user();
    if (!user)
    {
        QeLogger::LogError(std::string(kLog) + " ReqeustWord: no signed-in user");
        return;
    }
    // Starting from the whole record lets the other settings travel with their present values;
    // only the lines are then set over it.
    UserModifyModel model(*user);
    // A line the player never had stays null, as the record holds it.
    if (watchWord)
        (void)model.SetProperty(UserSettingType::WatchWord, *watchWord);
    if (lastWord)
        (void)model.SetProperty(UserSettingType::LastWord, *lastWord);
    engine::Ref<QeUIL_Setting_Game> self(this);
    ApiEndpointRequest<UserApi::ModifyResult>(
        UserApi::modify(user->userNum, model),
        [self, call = std::move(call)](std::shared_ptr<UserApi::ModifyResult> result)
        {
            // The player is fetched afresh, since the record may have been replaced or cleared
            // while the request was under way; with no record left, the answer is dropped and call
            // does not run.
            QePlayerInfo& player = QePlayerInfo::Instance();
            if (!result || !player.p_user())
                return;
            // The server's wording is taken for both lines, not the text that was sent, so the
            // record and the placeholders match what the server holds.
            player.p_user()->watchword = result->user.watchword;
            player.p_user()->lastword = result->user.lastword;
            player.UpdateUserData();
            // The popup may have gone with its scene while the answer travelled.
            if (QeUIL_Setting_Game* page = self.Get())
                page->SetWord();
            // Runs after the record and the fields are updated, and also when the page no longer
            // exists, so call must not rely on the page.
            if (call)
                call();
        });
}
