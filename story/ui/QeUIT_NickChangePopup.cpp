/*
 * Takes a typed nickname through a local rule check, a server check, the player's confirmation and
 * the creation request, then hands the name to the script and resumes it. OnClickConfirmButton
 * starts the chain, RequestCheckNickName and RequestMakeNickName carry it on through callbacks,
 * and both requests' failures meet in ErrorTypeCheck, which proposes other names, schedules a
 * retry through DelayCall or gives up. The steps share _isRequesting, which blocks a second
 * confirm, and _retryInitCount, which counts the retries of the current request. Init must run
 * before ShowPopup, because it finds the text and input components that the other methods write
 * to.
 */
#include "story/ui/QeUIT_NickChangePopup.h"

#include "core/QeLogger.h"
#include "core/StringUtil.h"
#include "core/SupportLanguage.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/InputField.h"
#include "engine/ui/canvas/Text.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/RequestDelegate.h"
#include "net/api/UserApi.h"
#include "resources/QeResourceManager.h"
#include "services/QePluginLogManager.h"
#include "story/QeQuillmereManager.h"
#include "story/ui/QeUIT_SimplePopup.h"
#include "story/ui/QuilCustomUIButton.h"

#include <cctype>
#include <string_view>

namespace
{
// Text size of a proposal made from the language prefix; proposals built on typed text use
// SAMPLE_MAX_SIZE instead.
constexpr int kRandomNicknameSize = 9;
constexpr int32_t kUnavailableNickname = 9101;
// A lookup key for the localization table, not text for display. The doubled backslash puts a
// backslash and the letter n into the key, not a line break, and an edit to either would look up a
// different key.
constexpr std::string_view kRequestFailedKey = "서버 요청이 실패했습니다.\\n네트워크 상태를 점검해주세요.";

// The platform's seeded generator, so that a run's proposals are the same for the same seed.
std::shared_ptr<engine::IRandom> Random()
{
    // Asked for on each call, so a generator registered later takes over from the fallback. The
    // fallback is seeded from entropy once and then shared, so its proposals differ from run to
    // run.
    if (std::shared_ptr<engine::IRandom> random = engine::Services::Random())
        return random;
    static const std::shared_ptr<engine::IRandom> fallback =
        std::make_shared<engine::SeededRandom>(engine::SeededRandom::FromEntropy());
    return fallback;
}

// Lets a null object pass through as a null component, so Init can chain it onto FindChild without
// a check in between.
template <class T> T* ComponentOn(engine::SceneObject* object)
{
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}
} // namespace

void QeUIT_NickChangePopup::Init()
{
    QeResourceManager& resources = QeResourceManager::Instance();
    (void)resources.LoadINGUIAtlas(QeE_ATLAS_TYPE::Common);
    (void)resources.LoadINGUIAtlas(QeE_ATLAS_TYPE::LobbyUI);
    (void)resources.LoadINGUIAtlas(QeE_ATLAS_TYPE::LobbyUI_4th);

    _titleText = ComponentOn<engine::ui::canvas::Text>(FindChild("TitleText"));
    engine::SceneObject* input = FindChild("InputField");
    _inputField = ComponentOn<engine::ui::canvas::InputField>(input);
    SetSprite(input, "Hexagon_Box", QeE_ATLAS_TYPE::Common, true);
    _descText = ComponentOn<engine::ui::canvas::Text>(FindChild("TextLabel"));
    _sampleText = ComponentOn<engine::ui::canvas::Text>(FindChild("SampleText"));
    if (engine::ui::canvas::Text* title = _titleText.Get())
        title->SetText(LocalizationDB::Dynamic("createname_title"));

    // The label and the decoration are searched for below the button, not below the whole popup,
    // and through FindDescendant directly, so a missing one is skipped without a log.
    if (engine::SceneObject* confirm = FindChild("ConfirmButton"))
    {
        _confirmButton = confirm->GetComponent<QuilCustomUIButton>();
        SetSprite(confirm, "Btn_Price", QeE_ATLAS_TYPE::LobbyUI, true);
        if (auto* label = ComponentOn<engine::ui::canvas::Text>(confirm->FindDescendant("ConfirmLabel")))
            label->SetText(LocalizationDB::Dynamic("확인"));
        if (auto* deco = ComponentOn<engine::ui::canvas::RawImage>(confirm->FindDescendant("Tx_Deco")))
            deco->SetTexture(resources.LoadTexture2D("Deco_BT", true));
    }
    // BindButton takes a pointer to a base member; virtual dispatch still brings the click to this
    // class's OnClickConfirmButton.
    BindButton("ConfirmButton", &QeUIT_BasePopup::OnClickConfirmButton);
    SetSprite("ProductSprite", "Lobby_Shop_Item_NCGM001", QeE_ATLAS_TYPE::LobbyUI_4th, false);
    QeUIT_BasePopup::Init();
}

std::string QeUIT_NickChangePopup::CurrentNickname()
{
    const auto& user = QePlayerInfo::Instance().p_user();
    return user != nullptr ? user->nickname : std::string();
}

void QeUIT_NickChangePopup::ShowPopup()
{
    QeQuillmereManager& host = QeQuillmereManager::Instance();
    // Stopped before the branch, so that both ways start from a halted script: the early return
    // resumes it at once, the other leaves it halted until OnCreated.
    host.StopScript(_playedIndex);
    if (!QePlayerInfo::Instance().isNewUser || IsShown())
    {
        // The variable is set before the script resumes, so the lines that follow can already read
        // it. Without a user record it is set to an empty string.
        SetNickName(CurrentNickname());
        host.ContinueScript(0);
        return;
    }
    SetShown(true);
    if (engine::ui::canvas::Text* desc = _descText.Get())
        desc->SetText(StoryLineBreaks(LocalizationDB::Dynamic("변경할 이름을 입력해주세요.")));
    if (engine::ui::canvas::InputField* field = _inputField.Get())
    {
        field->SetText(CreateRandomNickname());
        field->ActivateInputField();
    }
}

void QeUIT_NickChangePopup::StopValueChangeRoutine()
{
    if (_valueChangeRoutine)
        StopRoutine(_valueChangeRoutine);
    _valueChangeRoutine = engine::Routine();
}

void QeUIT_NickChangePopup::ClosePopup()
{
    StopValueChangeRoutine();
    _isRequesting = false;
    SetShown(false);
}

void QeUIT_NickChangePopup::SetNickName(const std::string& text)
{
    QeQuillmereManager::Instance().SetVariableValue("nickName", text);
}

// Fills the prefix up to the wanted text size with random pool characters. A prefix of text size 4
// and a size of 13 give 9 random characters; a prefix of size 13 or more comes back unchanged.
std::string QeUIT_NickChangePopup::CreateSampleNickname(const std::string& prefix, int size)
{
    std::string made = prefix;
    const int count = size - StringUtil::GetTextLength(prefix);
    const std::string_view pool = samplePool;
    const std::shared_ptr<engine::IRandom> random = Random();
    for (int i = 0; i < count; ++i)
        made += pool[static_cast<size_t>(random->Range(0, static_cast<int>(pool.size())))];
    return made;
}

std::string QeUIT_NickChangePopup::CreateRandomNickname() const
{
    std::string prefix(SupportLanguageExtension::FromAppLanguage(LocalizationDB::language));
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : prefix)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string proposal;
    // Each pass replaces the proposal of the one before, so the last one counts. With MAX_LOOP at
    // 1 the body runs once; at 0 the result would be empty.
    for (int attempt = 0; attempt < MAX_LOOP; ++attempt)
        proposal = CreateSampleNickname(prefix, kRandomNicknameSize);
    return proposal;
}

void QeUIT_NickChangePopup::SetSampleNickname(const std::string& typed, QeE_NickCheckType type)
{
    std::string line;
    // The listed types keep the typed text as the start of three proposals, joined as "a / b / c".
    // For the other types the typed text is dropped and a single proposal is made from the
    // language prefix.
    switch (type)
    {
    case QeE_NickCheckType::NONE:
    case QeE_NickCheckType::MIN_LENGTH:
    case QeE_NickCheckType::OVER_SIZE:
    case QeE_NickCheckType::USING_NICK_NAME:
        for (int i = 0; i < 3; ++i)
            line += (i > 0 ? " / " : "") + CreateSampleNickname(typed, SAMPLE_MAX_SIZE);
        break;
    default:
        line = CreateRandomNickname();
        break;
    }
    if (engine::ui::canvas::Text* sample = _sampleText.Get())
        sample->SetText(line);
}

void QeUIT_NickChangePopup::OnClickConfirmButton()
{
    // One request at a time: a second confirm would race the first (or its retry) to the server.
    if (_isRequesting)
        return;
    // A copy, so the name that is checked, confirmed and created stays the same even if the field
    // is edited meanwhile.
    const std::string typed = p_inputText();
    QeLogger::Log("Input NickName || " + typed);
    const auto [message, title, type] = QeNickCheckManager::Instance().IsException(typed);
    // A non-empty title or message means the rules refuse the name. This ends locally, with no
    // request sent and _isRequesting still false, so the player can confirm again at once.
    if ((title && !title->empty()) || (message && !message->empty()))
    {
        if (engine::ui::canvas::Text* desc = _descText.Get())
            desc->SetText(LocalizationDB::Dynamic("createname_examination_failed"));
        SetSampleNickname(typed, type);
        return;
    }
    // A request the player starts has its own retries.
    _retryInitCount = 0;
    RequestCheckNickName(typed);
}

void QeUIT_NickChangePopup::RequestCheckNickName(const std::string& nickname)
{
    _isRequesting = true;
    // The answer may come after the popup is gone, so the callbacks hold a weak reference and look
    // it up again instead of capturing this.
    const engine::Ref<QeUIT_NickChangePopup> me(this);
    QeNickCheckManager::Instance().CheckNicknameProgress(
        nickname,
        [me, nickname]
        {
            QeUIT_NickChangePopup* popup = me.Get();
            if (popup == nullptr)
                return;
            // The confirmation is the player's to answer; its cancel leaves the popup open.
            popup->_isRequesting = false;
            QeQuillmereManager::Instance().ShowPopup(
                LocalizationDB::Dynamic("createname_confirm"),
                [me, nickname]
                {
                    // While the question is open the confirm button works again, so another
                    // request may have begun by the time the player answers. In that case this
                    // answer is dropped.
                    QeUIT_NickChangePopup* confirmed = me.Get();
                    if (confirmed == nullptr || confirmed->_isRequesting)
                        return;
                    // Retries used up by the check must not count against the creation, which
                    // starts with its full five.
                    confirmed->_retryInitCount = 0;
                    (void)confirmed->StartRoutine(confirmed->RequestMakeNickName(nickname));
                },
                nullptr);
        },
        [me](const RequestDelegateError& error, const std::string& name)
        {
            if (QeUIT_NickChangePopup* popup = me.Get())
                popup->ErrorTypeCheck(error, name, Request::Check);
        });
}

// Takes the name by value because a coroutine can outlive its caller's string; a reference
// parameter could dangle after the first suspension.
engine::Routine QeUIT_NickChangePopup::RequestMakeNickName(std::string nickname)
{
    _isRequesting = true;
    const engine::Ref<QeUIT_NickChangePopup> me(this);
    std::shared_ptr<Morwick::Http::HttpRequest> req = UserApi::createNickname(nickname);
    if (!req)
    {
        // No signed-in account to name: a failed creation like any other.
        OnCreateFailed(RequestDelegateError::CreateByException("no signed-in account"), nickname);
        co_return;
    }
    (void)RequestDelegate::request<UserApi::NicknameModifyResult>(
        std::move(req), false,
        [me, nickname](const std::optional<RequestDelegateError>& error,
                       const std::shared_ptr<UserApi::NicknameModifyResult>& result)
        {
            QeUIT_NickChangePopup* popup = me.Get();
            if (popup == nullptr)
                return;
            if (error)
                popup->OnCreateFailed(*error, nickname);
            else if (result == nullptr || result->nickname.empty())
                // An answer without a name would leave the player nameless: a failure.
                popup->OnCreateFailed(RequestDelegateError::CreateByException("the answer names no nickname"),
                                      nickname);
            else
                popup->OnCreated(result->nickname);
        });
    // Waits one frame, not for the answer: the result comes through the callback above, and
    // _isRequesting stays set until that callback's path clears it.
    co_await engine::NextFrame{};
}

void QeUIT_NickChangePopup::OnCreateFailed(const RequestDelegateError& error, const std::string& nickname)
{
    // The popup stays and the story waits: it goes on only with a name.
    QeLogger::LogError("[S] 닉네임 변경실패 " + error.message);
    ErrorTypeCheck(error, nickname, Request::Create);
}

void QeUIT_NickChangePopup::OnCreated(const std::string& nickname)
{
    QePlayerInfo& player = QePlayerInfo::Instance();
    // Without a user record only the stored player data is skipped; the script still gets the name
    // and goes on.
    if (player.p_user() != nullptr)
    {
        player.p_user()->nickname = nickname;
        player.UpdateUserData();
    }
    SetNickName(nickname);
    QePluginLogManager::Instance().TrackEvent(QePluginLogManager::QeE_EVENT_LOG_TYPE::CompleteNickname);
    _retryInitCount = 0;
    ClosePopup();
    // Comes last, so the resumed script finds the variable set and the popup closed.
    QeQuillmereManager::Instance().ContinueScript(0);
}

void QeUIT_NickChangePopup::ErrorTypeCheck(const RequestDelegateError& error, const std::string& nickname,
                                           Request request)
{
    // Repeating a refused name would only be refused again, so no retry is spent. NONE makes
    // SetSampleNickname build its proposals on the refused name, and clearing the flag lets the
    // player confirm another.
    if (error.errorType == kUnavailableNickname)
    {
        _isRequesting = false;
        if (engine::ui::canvas::Text* desc = _descText.Get())
            desc->SetText(LocalizationDB::Dynamic("createname_examination_failed"));
        SetSampleNickname(nickname, QeE_NickCheckType::NONE);
        return;
    }
    if (_retryInitCount < _maxReTryCount)
    {
        // The same request again, on this popup, which stays open until a name is made.
        _isRequesting = true;
        const engine::Ref<QeUIT_NickChangePopup> me(this);
        // Worked out before DelayCall raises the count: the first retry sees 0 and waits 3 * 0 + 1
        // = 1 s, the third sees 2 and waits 3 * 2 + 1 = 7 s.
        const float delay = _plusDelayValue * static_cast<float>(_retryInitCount) + 1.0f;
        (void)StartRoutine(DelayCall(
            [me, nickname, request]
            {
                QeUIT_NickChangePopup* popup = me.Get();
                if (popup == nullptr)
                    return;
                if (request == Request::Check)
                    popup->RequestCheckNickName(nickname);
                else
                    (void)popup->StartRoutine(popup->RequestMakeNickName(nickname));
            },
            delay));
        return;
    }
    // Reached with the count at 5. Clearing both fields ends the automatic retries and makes the
    // confirm button work again; the popup stays open and the script stays halted.
    _retryInitCount = 0;
    _isRequesting = false;
    QeQuillmereManager::Instance().ShowPopup(LocalizationDB::Dynamic(kRequestFailedKey), nullptr, nullptr);
}

engine::Routine QeUIT_NickChangePopup::DelayCall(std::function<void()> action, float seconds)
{
    // Counted before the wait, so a failure of the repeated request finds the raised count and
    // gets the next, longer delay or the final notice.
    ++_retryInitCount;
    QeLogger::Log("[CreateNicknameUI] DelayCall - delay : {0} / reTryInitCount : {1}", seconds,
                  _retryInitCount);
    co_await engine::WaitForSeconds{seconds};
    if (action)
        action();
}

std::string QeUIT_NickChangePopup::p_inputText() const
{
    // A missing field reads as empty text, which OnClickConfirmButton then puts through the
    // nickname rules like any other input.
    const engine::ui::canvas::InputField* field = _inputField.Get();
    return field != nullptr ? field->GetText() : std::string();
}

std::string QeUIT_NickChangePopup::p_descText() const
{
    const engine::ui::canvas::Text* desc = _descText.Get();
    return desc != nullptr ? desc->GetText() : std::string();
}

std::string QeUIT_NickChangePopup::p_sampleText() const
{
    const engine::ui::canvas::Text* sample = _sampleText.Get();
    return sample != nullptr ? sample->GetText() : std::string();
}
