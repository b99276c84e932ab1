/*
 * Shows a message with a text field and accepts only a text that passes the name rules.
 * _ShowMessage replaces the plain box's version and ends in ResetInput, which empties the field
 * and stores the change callback. On OK the text is checked first; an accepted one goes to the
 * handler and then to the callback, while a refused one closes this box and leaves the error to
 * the plain message box.
 */
#include "ui/screens/QeUIG_MessageBox_Input.h"

#include "core/StringUtil.h"
#include "data/text/LocalizationDB.h"
#include "data/text/SwearWordManager.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIManager.h"

namespace
{
// Counts UTF-8 characters by skipping continuation bytes, which have the bit form 10xxxxxx. "ab가"
// is 1 + 1 + 3 = 5 bytes and counts as 3.
size_t CharacterCount(std::string_view text)
{
    size_t count = 0;
    for (unsigned char ch : text)
        count += (ch & 0xC0) != 0x80 ? 1 : 0;
    return count;
}
} // namespace

void QeUIG_MessageBox_Input::_Awake()
{
    QeUIG_MessageBox::_Awake();
    FindInput();
}

void QeUIG_MessageBox_Input::FindInput()
{
    engine::SceneObject* input = QeOverlayChildren::Child(Owner(), "PopupInput");
    if (input == nullptr)
        return;
    (void)QeOverlayChildren::Find(input, "PopupInput", _input);
    if (_input)
        _inputLabel = _input->Label();
    (void)QeOverlayChildren::Find(input, "Sprite_Bg", _inputBgSprite);
}

void QeUIG_MessageBox_Input::_ShowMessage(const std::shared_ptr<QeMessageBoxInfo>& info)
{
    auto input = std::dynamic_pointer_cast<QeMessageBoxInfo_Input>(info);
    if (input == nullptr)
        return;
    SetTitleAndMessage(*input);
    SetButtonLabel(_goOK.Get(), LocalizationDB::Dynamic(input->textOK));
    // The second button appears only for kinds with a negative answer, such as OK_CANCEL or
    // YES_NO; a plain OK kind shows one button.
    const bool cancel =
        MessageBoxTypeNameContains(input->type, "CANCEL") || MessageBoxTypeNameContains(input->type, "NO");
    QeOverlayChildren::SetActive(_goOK.Get(), true);
    QeOverlayChildren::SetActive(_goCancel.Get(), cancel);
    if (cancel)
        SetButtonLabel(_goCancel.Get(), LocalizationDB::Dynamic(input->textCancel));
    ResetInput(*input);
}

void QeUIG_MessageBox_Input::ResetInput(const QeMessageBoxInfo_Input& info)
{
    if (engine::ui::UIInput* field = _input.Get())
    {
        field->SetValue("", false);
        field->SetKeyboardType(info.keyboardType);
    }
    // Overwritten even when the record has no callback, so that of an earlier message is not
    // called for this one.
    _onChangeCallback = info.onChangeCallback;
    QeOverlayChildren::SetActive(_goClose.Get(), isOnBack);
    LayOut();
}

// Returns the text key of the first rule broken, or an empty string for an accepted name. The
// order decides which message the player sees when several rules are broken.
std::string QeUIG_MessageBox_Input::NameErrorKey(std::string_view text)
{
    if (StringUtil::IsIncludedLineFeed(text))
        return "개행문자 입력은 불가능합니다.";
    if (!StringUtil::IsValiddStr(text) || StringUtil::IsIncludedSpaceChar(text))
        return "특수문자나 공백은 불가능합니다.";
    if (SwearWordManager::Instance()->IsSwearWordNickName(text))
        return "금지 단어가 포함되어 있습니다.";
    // The lower bound counts characters and not bytes: a single "가" is three bytes long but counts
    // as 1 and is refused.
    if (CharacterCount(text) < 2 || StringUtil::IsOverSizeANSI(text, 16))
        return "최소 2자 ~ 최대 8자 이내로 입력해주세요.";
    return {};
}

bool QeUIG_MessageBox_Input::CheckAbleToName(const std::string& text)
{
    const std::string error = NameErrorKey(text);
    if (error.empty())
        return true;
    // The handler is passed on before Close clears it, so the caller gets its answer from the
    // error box.
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessage(LocalizationDB::Dynamic(error), QeE_MESSAGE_BOX_TYPE::ERROR_OK, handler);
    Close();
    return false;
}

void QeUIG_MessageBox_Input::_OnClick_OK()
{
    // Without a field the text is empty, which the name check refuses.
    const std::string text = _input ? _input->Value() : std::string();
    if (!CheckAbleToName(text))
        return;
    if (Callback_MESSAGE_BOX call = handler)
        call(QeE_MESSAGE_BOX_CONFIRM_TYPE::OK);
    if (auto callback = _onChangeCallback)
        callback(text);
    if (_input)
        _input->SetValue("", false);
    Close();
}
