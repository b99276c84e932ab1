/*
 * Drives the basic settings page: Awake finds the controls and wires buttons and sliders, Start
 * fills the combos and toggles, and Show refreshes the sliders and the support mark. Sliders and
 * the cutout toggle write straight to QeUserConfig. A language or voice change passes a
 * confirmation box, then LocalizationDB and RequestUserSetting, and restarts at the start scene
 * once the server has accepted it. The push toggle works through an IPushHandler, which is looked
 * up or added on the first click. Callbacks that need the page hold a Ref and skip the page's part
 * when it is gone.
 */
#include "lobby/settings/QeUIL_Setting_Basic.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/QeUserConfig.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIProgressBar.h"
#include "lobby/StartupSeams.h"
#include "lobby/decoration/QeUIL_LobbyBackground.h"
#include "lobby/settings/IPushHandler.h"
#include "lobby/settings/QePushHandler.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/RequestDelegate.h"
#include "net/api/UserApi.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"
#include "services/SupportObject.h"
#include "ui/screens/QeUIG_Loading.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIComboBox.h"
#include "ui/widgets/QeUIL_ButtonPopup.h"
#include "ui/widgets/QeUIToggleOnOff.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace
{

// Passed to the overlay on each call. A path that ends without ShowLoading(false), such as
// WaitRegisterPush losing its handler, relies on the overlay closing by itself.
constexpr float kLoadingCloseTime = 10.0f;

// The language combo's entries in the order the menu lists them; the voice combo's three.
constexpr SupportLanguage kLanguages[] = {
    SupportLanguage::Korean,
    SupportLanguage::English,
    SupportLanguage::Japanese,
    SupportLanguage::ChineseSimplified,
    SupportLanguage::ChineseTraditional,
    SupportLanguage::Russian,
    SupportLanguage::Thai,
    SupportLanguage::Spanish,
    SupportLanguage::Vietnamese,
    SupportLanguage::German,
    SupportLanguage::French,
    SupportLanguage::Polish,
    SupportLanguage::Indonesian,
    SupportLanguage::Italian,
    SupportLanguage::Portuguese,
};
constexpr SupportLanguage kVoices[] = {SupportLanguage::Japanese, SupportLanguage::English,
                                       SupportLanguage::Korean};

// Builds a fresh list on each call, in array order. Each entry pairs the enum value, which comes
// back in the combo's callback, with its display text. Taking the array by reference lets N be
// deduced, so a language added to an array needs no count changed here.
template <size_t N> std::shared_ptr<QeUIComboBox::DataList> Entries(const SupportLanguage (&languages)[N])
{
    auto list = std::make_shared<QeUIComboBox::DataList>();
    for (SupportLanguage language : languages)
        list->push_back(std::make_shared<QeUIComboBox::QeDropDownData>(
            QeEnumValue(language), std::string(SupportLanguageExtension::FromDesc(language))));
    return list;
}

// Returns null both for a missing child and for a child without the component, with a different
// error for each case. `root` must not be null, since its name goes into the message.
template <class T> T* ChildOf(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* child = QeObjectFinder::FindChild(root, name);
    if (child == nullptr)
    {
        QeLogger::LogError("[QeUIL_Setting_Basic] no child " + std::string(name) + " under " + root->Name());
        return nullptr;
    }
    T* component = child->GetComponent<T>();
    if (component == nullptr)
        QeLogger::LogError("[QeUIL_Setting_Basic] the child " + std::string(name) + " carries no " +
                           std::string(typeid(T).name()));
    return component;
}

// An empty title key selects the overload without a title. When there is no message box the
// handler is dropped and never runs, so whatever waits for the answer does not happen.
void Box(const std::string& messageKey, const std::string& titleKey, QeE_MESSAGE_BOX_TYPE type,
         Callback_MESSAGE_BOX handler = nullptr)
{
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
    {
        QeLogger::LogError("[QeUIL_Setting_Basic] no message box for \"" + messageKey + "\"");
        return;
    }
    if (titleKey.empty())
        box->ShowMessageFromGameText(messageKey, type, std::move(handler));
    else
        box->ShowMessageFromGameText(messageKey, titleKey, type, std::move(handler));
}

void ShowLoading(bool show)
{
    if (QeUIG_Loading* loading = QeUIManager::Instance().p_loading())
        loading->Show(show, kLoadingCloseTime);
}

// What a language or voice change that the server accepted ends in: the music stops and the
// start-up runs again in the new language; the voice change reloads the sound banks first.
void RestartAtStartScene(bool reloadSoundBanks)
{
    QeSoundManager& sound = QeSoundManager::Instance();
    sound.StopBgm();
    if (reloadSoundBanks)
    {
        sound.Clear();
        sound.Init();
    }
    QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::StartScene);
}

} // namespace

void QeUIL_Setting_Basic::Awake()
{
    engine::SceneObject* root = Owner();
    // A control that was not found stays null after ChildOf's error; the later uses check for
    // that, so the rest of the page keeps working.
    _comboLanguage = ChildOf<QeUIComboBox>(root, "ComboBox_Language");
    _comboVoice = ChildOf<QeUIComboBox>(root, "ComboBox_Voice");
    _togglePush = ChildOf<QeUIToggleOnOff>(root, "Toggle_Push");
    _toggleIngameNotch = ChildOf<QeUIToggleOnOff>(root, "Toggle_InGameNotch");
    _sliderBGM = ChildOf<engine::ui::UISlider>(root, "Slider_BGM");
    _silderFX = ChildOf<engine::ui::UISlider>(root, "Slider_FX");
    _silderNotch = ChildOf<engine::ui::UISlider>(root, "Slider_Notch");
    _silderLobbyBlur = ChildOf<engine::ui::UISlider>(root, "Slider_LobbyBlur");

    QeUIManager& ui = QeUIManager::Instance();
    for (const auto& [label, key] : {std::pair<const char*, const char*>{"Label_Language", "언어"},
                                     {"Label_Voice", "음성"},
                                     {"Label_BGM", "배경음악"},
                                     {"Label_Fx", "효과음"},
                                     {"Label_Notch", "OPTION_DEFAULT_NOTCH_01"},
                                     {"Label_Social", "계정연동"},
                                     {"Label_TitleDevice", "기기이전"},
                                     {"Label_LobbyBlur", "OPTION_LOBBY_BLUR_01"}})
        (void)ui.SetUILabel(root, label, key, true);

    engine::Ref<QeUIL_Setting_Basic> self(this);
    // Turns a member function into a click callback that looks the page up at the moment of the
    // click, so a button that outlives the page does nothing.
    auto call = [self](void (QeUIL_Setting_Basic::*action)())
    {
        return [self, action]
        {
            if (QeUIL_Setting_Basic* page = self.Get())
                (page->*action)();
        };
    };
    struct Button
    {
        const char* name;
        const char* key;
        void (QeUIL_Setting_Basic::*click)();
    };
    const Button buttons[] = {
        {"Btn_terms", "HL_UserCenter", &QeUIL_Setting_Basic::OnClick_Btn_Terms},
        {"Btn_Coupon", "쿠폰입력", &QeUIL_Setting_Basic::OnClick_Btn_Coupon},
        {"Btn_Community", "커뮤니티", &QeUIL_Setting_Basic::OnClick_Btn_Community},
        {"Btn_SendOtherDevice", "내보내기", &QeUIL_Setting_Basic::OnClick_Btn_SendOtherDevice},
        {"Btn_GetOtherDevice", "가져오기", &QeUIL_Setting_Basic::OnClick_Btn_GetOtherDevice},
        {"Btn_Help", "문의/신고", &QeUIL_Setting_Basic::OnClick_Btn_Help},
    };
    const bool showContents = !QePlayerInfo::Instance().IsHideContents;
    for (const Button& button : buttons)
    {
        engine::SceneObject* object =
            QeUIButton::EventClick(root, button.name, call(button.click), QeE_SOUND_FX_TYPE::UI_BTN);
        if (object == nullptr)
            continue;
        (void)ui.SetUILabel(object, "Label", button.key, true);
        // Compared as a string_view because == on two const char* would compare addresses, not
        // text.
        const std::string_view name = button.name;
        // Only remembered here; Start decides whether the coupon button is visible.
        if (name == "Btn_Coupon")
            _goBtnCoupon = object;
        // With IsHideContents set, these four buttons are hidden, while Btn_terms stays as it is.
        if (name == "Btn_Community" || name == "Btn_SendOtherDevice" || name == "Btn_GetOtherDevice" ||
            name == "Btn_Help")
            object->SetActive(showContents);
        if (name == "Btn_Help")
        {
            _goHelpNewIcon = QeObjectFinder::FindChild(object, "Sprite_newIcon");
            // The mark starts hidden; Show turns it on when the stored count is above zero.
            if (engine::SceneObject* mark = _goHelpNewIcon.Get())
                mark->SetActive(false);
        }
    }
    // The casts bring two different toggle pointers to the common base, which the braced list
    // needs to have one element type.
    for (engine::Component* toggle : {static_cast<engine::Component*>(_togglePush.Get()),
                                      static_cast<engine::Component*>(_toggleIngameNotch.Get())})
        if (toggle != nullptr)
            toggle->Owner()->SetActive(true);
    (void)ui.SetGameObjectActive(root, "NotchBar", true);

    WireSlider(_sliderBGM.Get(), &QeUIL_Setting_Basic::OnClickVolumeBgm);
    WireSlider(_silderFX.Get(), &QeUIL_Setting_Basic::OnClickVolumeFx);
    WireSlider(_silderNotch.Get(), &QeUIL_Setting_Basic::OnClickNotch);
    WireSlider(_silderLobbyBlur.Get(), &QeUIL_Setting_Basic::OnClickLobbyBlur);
}

// Connects a slider's change event to a member that takes the new value. The event itself carries
// no value, so the callback reads it from the slider, and it checks slider and page separately
// because either may be gone first. The subscription is kept in _sliderEvents, so it is held as
// long as the page.
void QeUIL_Setting_Basic::WireSlider(engine::ui::UISlider* slider,
                                     void (QeUIL_Setting_Basic::*handler)(float))
{
    if (slider == nullptr)
        return;
    engine::Ref<QeUIL_Setting_Basic> self(this);
    engine::Ref<engine::ui::UISlider> source(slider);
    _sliderEvents.push_back(slider->onChange.Add(
        [self, source, handler]
        {
            QeUIL_Setting_Basic* page = self.Get();
            engine::ui::UISlider* changed = source.Get();
            if (page != nullptr && changed != nullptr)
                (page->*handler)(changed->Value());
        }));
}

void QeUIL_Setting_Basic::Start()
{
    const bool showContents = !QePlayerInfo::Instance().IsHideContents;
    if (engine::SceneObject* coupon = _goBtnCoupon.Get())
        coupon->SetActive(showContents);
    (void)QeUIManager::Instance().SetGameObjectActive(Owner(), "Label_TitleDevice", showContents);

    engine::Ref<QeUIL_Setting_Basic> self(this);
    // The combo starts on the current language and reports a choice as a QeEnumValue. Nothing is
    // filtered here: ChangeLangeage itself turns down the language already in use.
    if (QeUIComboBox* combo = _comboLanguage.Get())
        combo->SetData(QeEnumValue(LocalizationDB::language), Entries(kLanguages),
                       [self](QeEnumValue value)
                       {
                           if (QeUIL_Setting_Basic* page = self.Get())
                               page->ChangeLangeage(value);
                       });
    if (QeUIComboBox* combo = _comboVoice.Get())
        combo->SetData(QeEnumValue(LocalizationDB::voiceLanguage), Entries(kVoices),
                       [self](QeEnumValue value)
                       {
                           if (QeUIL_Setting_Basic* page = self.Get())
                               page->ChangeVoice(value);
                       });
    // Without a signed-in user the push toggle starts as off. Neither toggle's callback carries a
    // state, so the click handlers work out the new one from the stored value.
    const auto& user = QePlayerInfo::Instance().p_user();
    if (QeUIToggleOnOff* toggle = _togglePush.Get())
        toggle->SetData(
            user != nullptr && user->receivePushMsg,
            [self]
            {
                if (QeUIL_Setting_Basic* page = self.Get())
                    page->OnClick_Btn_Push();
            },
            LocalizationDB::Dynamic("푸시알림"));
    if (QeUIToggleOnOff* toggle = _toggleIngameNotch.Get())
        toggle->SetData(
            QeUserConfig::Instance().GetDisplayCutout(),
            [self]
            {
                if (QeUIL_Setting_Basic* page = self.Get())
                    page->OnClick_Btn_IngameNotch();
            },
            LocalizationDB::Dynamic("OPTION_DEFAULT_NOTCH_02"));
}

// Only the support mark and the sliders are refreshed on each showing. The combos and toggles keep
// what Start and their own change handlers gave them.
void QeUIL_Setting_Basic::Show()
{
    UpdateNewFAQ(QePlayerInfo::Instance().p_supportNotiCount);
    const QeUserConfig& config = QeUserConfig::Instance();
    // Showing a stored value is no change of it.
    const std::pair<engine::ui::UISlider*, float> sliders[] = {
        {_sliderBGM.Get(), config.GetVolumeBGM()},
        {_silderFX.Get(), config.GetVolumeFX()},
        {_silderNotch.Get(), config.GetNotch()},
        {_silderLobbyBlur.Get(), config.GetLobbyBlur()},
    };
    // Passing false keeps onChange quiet; otherwise each showing would run the four slider
    // handlers and save and apply the same values again.
    for (const auto& [slider, value] : sliders)
        if (slider != nullptr)
            slider->SetValue(value, false);
}

void QeUIL_Setting_Basic::Close()
{
    // Show only reads the stored count; the request for unread messages goes out here, when the
    // page is left.
    SupportObject::Instance().RequestUnreadMessagesCount(false);
}

void QeUIL_Setting_Basic::UpdateNewFAQ(int32_t count)
{
    if (engine::SceneObject* mark = _goHelpNewIcon.Get())
        mark->SetActive(count > 0);
}

// ---- Language and voice ----

void QeUIL_Setting_Basic::ChangeLangeage(const QeEnumValue& value)
{
    const auto language = value.As<SupportLanguage>();
    // Choosing the current language ends before the confirmation box, so it causes neither a
    // request nor a restart.
    if (language == LocalizationDB::language)
    {
        Box("같은 언어로 변경할 수 없습니다.", {}, QeE_MESSAGE_BOX_TYPE::OK);
        return;
    }
    engine::Ref<QeUIL_Setting_Basic> self(this);
    Box("정말로 언어 설정을 변경할까요?", "알림", QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
        [self, value, language](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
        {
            // The page may have gone while the box was open; then even an OK changes nothing.
            QeUIL_Setting_Basic* page = self.Get();
            if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::OK || page == nullptr)
                return;
            QeLogger::Log("[SettingVIew.SetLanguage] toLanague = {0}",
                          engine::Enum<SupportLanguage>::Name(language));
            // The language is switched locally and the combo is set only after OK, both before the
            // request is sent. The restart, by contrast, waits for the server's answer.
            LocalizationDB::SetLanguage(language);
            if (QeUIComboBox* combo = page->_comboLanguage.Get())
                combo->SetSelectItem(value);
            // The success callback captures nothing of the page, so the closing message and the
            // restart still come when the page is gone by the time the answer arrives.
            page->RequestUserSetting(UserSettingType::AppLanguage,
                                     std::string(SupportLanguageExtension::FromAppLanguage(language)),
                                     []
                                     {
                                         // The restart sits in the box's handler, so the player
                                         // can read the message first. The handler ignores which
                                         // answer closed the box.
                                         Box("언어가 변경되었습니다.", "알림", QeE_MESSAGE_BOX_TYPE::ERROR_OK,
                                             [](QeE_MESSAGE_BOX_CONFIRM_TYPE)
                                             { RestartAtStartScene(false); });
                                     });
        });
}

// Follows the same steps as ChangeLangeage but compares with voiceLanguage, so a voice equal to
// the app language can still be chosen when the current voice differs.
void QeUIL_Setting_Basic::ChangeVoice(const QeEnumValue& value)
{
    const auto voice = value.As<SupportLanguage>();
    if (voice == LocalizationDB::voiceLanguage)
    {
        Box("같은 음성으로 변경할 수 없습니다.", {}, QeE_MESSAGE_BOX_TYPE::OK);
        return;
    }
    engine::Ref<QeUIL_Setting_Basic> self(this);
    Box("정말로 음성 설정을 변경할까요?", "알림", QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
        [self, value, voice](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
        {
            QeUIL_Setting_Basic* page = self.Get();
            if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::OK || page == nullptr)
                return;
            QeLogger::Log("[SettingVIew.SetLanguage] toVoice = {0}",
                          engine::Enum<SupportLanguage>::Name(voice));
            LocalizationDB::SetVoiceLanguage(voice);
            if (QeUIComboBox* combo = page->_comboVoice.Get())
                combo->SetSelectItem(value);
            // The voice is sent in the same code form as the app language; only the setting type
            // tells the server which of the two is meant.
            page->RequestUserSetting(UserSettingType::VoiceLanguage,
                                     std::string(SupportLanguageExtension::FromAppLanguage(voice)),
                                     []
                                     {
                                         // Passing true makes the restart clear and initialise the
                                         // sound manager again, which a language change leaves
                                         // out.
                                         Box("음성이 변경되었습니다.", "알림", QeE_MESSAGE_BOX_TYPE::OK,
                                             [](QeE_MESSAGE_BOX_CONFIRM_TYPE) { RestartAtStartScene(true); });
                                     });
        });
}

// Sends the player's record with one property changed. `callback` runs only after the server has
// accepted the change and the local record is replaced; with no user, a refused property, an error
// or an empty result it never runs.
void QeUIL_Setting_Basic::RequestUserSetting(UserSettingType type, UserSettingValue value,
                                             std::function<void()> callback)
{
    const auto& user = QePlayerInfo::Instance().p_user();
    if (user == nullptr)
    {
        QeLogger::LogError("[QeUIL_Setting_Basic.RequestUserSetting] no signed-in user");
        return;
    }
    UserModifyModel model(*user);
    // This check stands before ShowLoading, so a value that the model refuses leaves no overlay
    // behind.
    if (!model.SetProperty(type, std::move(value)))
        return;
    ShowLoading(true);
    (void)RequestDelegate::request<UserApi::ModifyResult>(
        UserApi::modify(user->userNum, model),
        [callback = std::move(callback)](const std::optional<RequestDelegateError>& error,
                                         std::shared_ptr<UserApi::ModifyResult> result)
        {
            // The overlay is taken down before the outcome is examined, so success and failure
            // both clear it. The lambda captures only `callback` and therefore does not depend on
            // the page.
            ShowLoading(false);
            // An answer without an error can still lack a result, so both are tested before result
            // is dereferenced.
            if (error || result == nullptr)
            {
                QeLogger::LogError("[QeUIL_Setting_Basic.RequestUserSetting] " +
                                   (error ? error->message : std::string("no result")));
                return;
            }
            // The record is replaced before the callback, so code that runs from there already
            // sees the new setting.
            QePlayerInfo::Instance().UpdateUserData(std::make_shared<Varnholt::Model::User>(result->user));
            if (callback)
                callback();
        });
}

// ---- Sound, notch, blur, cutout ----

void QeUIL_Setting_Basic::OnClickVolumeBgm(float value)
{
    // Runs on each change of the slider: the value is stored for the next Show and applied to the
    // music at once, with no separate confirm step.
    QeUserConfig::Instance().SaveVolumeBGM(value);
    QeSoundManager::Instance().SetVolumeBgm(value);
}

void QeUIL_Setting_Basic::OnClickVolumeFx(float value)
{
    // Effects are applied through SetVolume, music through SetVolumeBgm; keep each paired with its
    // own Save call, since Show reads the two values back separately.
    QeUserConfig::Instance().SaveVolumeFX(value);
    QeSoundManager::Instance().SetVolume(value);
}

void QeUIL_Setting_Basic::OnClickNotch(float value)
{
    QeUIManager::Instance().SetDisplayNotch(value);
    QeUserConfig::Instance().SaveNotch(value);
}

void QeUIL_Setting_Basic::OnClickLobbyBlur(float value)
{
    // SetLobbyBlur is given no value, so the new one has to be stored before the call. With no
    // lobby background present the value is only stored.
    QeUserConfig::Instance().SaveLobbyBlur(value);
    if (QeUIL_LobbyBackground* background = QeUIL_LobbyBackground::Current())
        background->SetLobbyBlur();
}

void QeUIL_Setting_Basic::OnClick_Btn_IngameNotch()
{
    const QeUserConfig& config = QeUserConfig::Instance();
    // The new state is the opposite of the stored one, not of what the toggle displays: stored
    // false gives isOn true, which is saved and then drawn with SetUI.
    const bool isOn = !config.GetDisplayCutout();
    config.SetDisplayCutout(isOn);
    if (QeUIToggleOnOff* toggle = _toggleIngameNotch.Get())
        toggle->SetUI(isOn);
    Box("노치UI 변경 팝업", {}, QeE_MESSAGE_BOX_TYPE::OK);
}

// ---- Push ----

IPushHandler* QeUIL_Setting_Basic::p_pushHandler() const
{
    // pushHandler is a plain interface pointer that cannot tell whether its object still exists.
    // The Ref to the same component can, so the two must be set together and the pointer read
    // through this method.
    return _pushHandlerComponent ? pushHandler : nullptr;
}

void QeUIL_Setting_Basic::OnClick_Btn_Push()
{
    // On other platforms the click ends here, with the toggle and the player's record unchanged.
    if (!engine::Services::Device()->IsMobilePlatform())
    {
        Box("모바일 기기에서만 클릭하세요", {}, QeE_MESSAGE_BOX_TYPE::OK);
        return;
    }
    const auto& user = QePlayerInfo::Instance().p_user();
    // The click asks for the opposite of the stored state: receivePushMsg true gives false.
    // Without a user the state counts as off, so wanted is true.
    const bool wanted = user == nullptr || !user->receivePushMsg;
    if (p_pushHandler() == nullptr)
    {
        // IPushHandler is not a Component, so the handler is found by a dynamic_cast over the page
        // object's components. The first match is used, whichever platform it is for.
        for (engine::Component* component : Owner()->GetComponents<engine::Component>())
            if (auto* handler = dynamic_cast<IPushHandler*>(component))
            {
                _pushHandlerComponent = component;
                pushHandler = handler;
                break;
            }
        if (p_pushHandler() == nullptr)
        {
            // Added only when the object carries no handler. Later clicks find it through
            // p_pushHandler, so a second one is not added while it lives.
            auto* added = Owner()->AddComponent<QePushHandler_Android>();
            _pushHandlerComponent = engine::Ref<engine::Component>(added);
            pushHandler = added;
        }
    }
    if (p_pushHandler() == nullptr)
    {
        QeLogger::Log("[Lobby_Setting_Main.OnClickPushOn] handler is null / isOn = {0}",
                      wanted ? "True" : "False");
        return;
    }
    // Switching on has to wait for the registration, which can take several frames, and so needs a
    // routine. Switching off goes to the handler directly.
    if (wanted)
        (void)StartRoutine(WaitRegisterPush(wanted));
    else
        UpdatePushState(wanted);
}

engine::Routine QeUIL_Setting_Basic::WaitRegisterPush(bool wanted)
{
    ShowLoading(true);
    if (IPushHandler* handler = p_pushHandler())
        handler->RegisterForPush();
    // The handler is fetched again on each pass because it can be destroyed between two waits. The
    // loop has no time limit of its own, so it may go on after the overlay has closed. A handler
    // that is done as soon as it registers passes the first check without a wait.
    while (true)
    {
        IPushHandler* handler = p_pushHandler();
        // A handler destroyed while registering can no longer finish.
        if (handler == nullptr)
            co_return;
        if (handler->IsDone())
            break;
        co_await engine::WaitForFixedUpdate{};
    }
    UpdatePushState(wanted);
}

// Reached directly when switching off, and from WaitRegisterPush when switching on. The handler is
// looked up once more, and if it is gone the call ends before an overlay is shown.
void QeUIL_Setting_Basic::UpdatePushState(bool wanted)
{
    IPushHandler* handler = p_pushHandler();
    if (handler == nullptr)
        return;
    // On failure the handler shows its own box, done never runs and the overlay closes itself.
    ShowLoading(true);
    engine::Ref<QeUIL_Setting_Basic> self(this);
    // The toggle is redrawn here and not on the click, so it changes only after the handler
    // reports success.
    handler->UpdatePushState(
        wanted,
        [self, wanted]
        {
            if (QeUIL_Setting_Basic* page = self.Get())
                if (QeUIToggleOnOff* toggle = page->_togglePush.Get())
                    toggle->SetUI(wanted);
            // These steps stand outside the page check: the overlay closes and the hint appears
            // even when the page is gone. The hint about the device settings is shown only when
            // switching on.
            ShowLoading(false);
            if (wanted)
                Box("푸시 알림을 켰습니다. 기기의 설정을 통해\\n바른홀트의 알림을 허용으로 변경해주세요", {},
                    QeE_MESSAGE_BOX_TYPE::OK);
        });
}

// ---- Links and support ----

void QeUIL_Setting_Basic::OnClick_Btn_Terms()
{
    StartupSeams::SignIn().ShowPartnerUserCenter();
}

void QeUIL_Setting_Basic::OnClick_Btn_Community()
{
    QeLogger::Log("[SettingView..OnClickCummunity]");
    QeUIL_ButtonPopup* popup = QeUIPopupManager::Instance().p_button();
    if (popup == nullptr)
    {
        QeLogger::LogError("[QeUIL_Setting_Basic] no button popup for the community links");
        return;
    }
    // Each entry pairs a caption with its action. The actions capture nothing, so they do not
    // depend on this page still being there when one is chosen.
    std::vector<QeUIL_ButtonPopup::QeButtonPopupInfo> entries;
    entries.emplace_back(LocalizationDB::Dynamic("HL_Discord"),
                         [] { QeGameManager::Instance().GoToHalVaneDiscord(); });
    entries.emplace_back(LocalizationDB::Dynamic("HL_Facebook"),
                         [] { QeGameManager::Instance().GoToCafe(); });
    popup->SetData(std::move(entries));
}

void QeUIL_Setting_Basic::OnClick_Btn_Help()
{
    // Goes to the same place as the View methods below but leaves the new-message mark as it is.
    QeGameManager::Instance().GoToHalVaneCS();
}

void QeUIL_Setting_Basic::ViewFAQ()
{
    QeLogger::Log("Go FAQ");
    // The mark is cleared at once, without asking for a new count; the next Show sets it again
    // from the stored one.
    UpdateNewFAQ(0);
    QeGameManager::Instance().GoToHalVaneCS();
}

// Does the same as ViewFAQ and ViewSupportDesk; only ViewFAQ writes a log line as well.
void QeUIL_Setting_Basic::ViewLocalizationSuggest()
{
    UpdateNewFAQ(0);
    QeGameManager::Instance().GoToHalVaneCS();
}

void QeUIL_Setting_Basic::ViewSupportDesk()
{
    UpdateNewFAQ(0);
    QeGameManager::Instance().GoToHalVaneCS();
}

void QeUIL_Setting_Basic::OpenSupportWeb()
{
    // Appending "?p=all" expects supportWeb to carry no query of its own. Korean adds no language
    // parameter, Japanese adds "&l=ja", and any other language, such as German, gets "&l=en".
    std::string url = QeGameManager::Instance().supportWeb + "?p=all";
    if (LocalizationDB::language == SupportLanguage::Japanese)
        url += "&l=ja";
    else if (LocalizationDB::language != SupportLanguage::Korean)
        url += "&l=en";
    QeGameManager::Instance().OpenURL(url);
}
