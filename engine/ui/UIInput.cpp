/*
 * Edits the text of a field and mirrors it into a label. Typed text passes through Insert, which
 * filters it character by character, and deletion through DeleteBackward; both end in SetValue,
 * which cleans and cuts the text, refreshes the label and then raises onChange. UpdateLabel
 * chooses between placeholder, value and asterisks, and runs again when the selection changes.
 * Focus is held by UICamera, not by the field.
 */
#include "engine/ui/UIInput.h"

#include "engine/platform/InputState.h"
#include "engine/platform/Services.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/text/Utf.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"

namespace engine::ui
{

namespace
{

Ref<UIInput> g_current;

bool IsAsciiLetter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

bool IsDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// Letters of any script count for names; this covers Latin, Hangul, kana and ideographs.
bool IsNameLetter(char32_t c)
{
    return IsAsciiLetter(c) || (c >= 0xC0 && c <= 0x24F) || (c >= 0x1100 && c <= 0x11FF) ||
           (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xAC00 && c <= 0xD7A3);
}

} // namespace

// The event lists are left out, so a copy starts without onSubmit and onChange listeners but keeps
// onValidate. _labelLooked stays false, which lets a copy without a label search under its own
// owner.
UIInput::UIInput(const UIInput& other)
    : Component(other), IUIEventHandler(other), onValidate(other.onValidate), _value(other._value),
      _defaultText(other._defaultText), _defaultColor(other._defaultColor), _activeColor(other._activeColor),
      _limit(other._limit), _inputType(other._inputType), _keyboard(other._keyboard),
      _validation(other._validation), _label(other._label), _labelPath(other._labelPath)
{
}

UIInput* UIInput::Current()
{
    return g_current.Get();
}

void UIInput::Raise(const EventList<>& event)
{
    // A listener may change another field and so raise a nested event; restoring the previous
    // value keeps Current() right for the outer listeners that still have to run.
    Ref<UIInput> previous = g_current;
    g_current = Ref<UIInput>(this);
    event.Raise();
    g_current = previous;
}

UILabel* UIInput::Label() const
{
    // The search is made once, even when it finds nothing, so a field without a label does not
    // search on each refresh. A path that leads nowhere falls back to the first label below the
    // field.
    if (_label.Get() == nullptr && !_labelLooked && Owner() != nullptr)
    {
        _labelLooked = true;
        SceneObject* holder = _labelPath.empty() ? nullptr : ResolveObjectPath(*Owner(), _labelPath);
        _label = Ref<UILabel>(holder != nullptr ? holder->GetComponent<UILabel>()
                                                : Owner()->GetComponentInChildren<UILabel>(true));
    }
    return _label.Get();
}

void UIInput::SetLabel(UILabel* label)
{
    _label = Ref<UILabel>(label);
    _labelLooked = true;
    UpdateLabel();
}

char32_t UIInput::Validate(const std::string& text, char32_t ch) const
{
    if (onValidate)
        return onValidate(text, ch);
    switch (_validation)
    {
    case InputValidation::None:
        return ch == U'\n' || ch == U'\r' ? 0 : ch;
    case InputValidation::Integer:
        if (IsDigit(ch))
            return ch;
        return ch == U'-' && text.empty() ? ch : 0;
    case InputValidation::Float:
        if (IsDigit(ch))
            return ch;
        if (ch == U'-' && text.empty())
            return ch;
        return ch == U'.' && text.find('.') == std::string::npos ? ch : 0;
    case InputValidation::Alphanumeric:
        return IsAsciiLetter(ch) || IsDigit(ch) ? ch : 0;
    case InputValidation::Username:
        if (ch >= U'A' && ch <= U'Z')
            return ch - U'A' + U'a';
        return (ch >= U'a' && ch <= U'z') || IsDigit(ch) || ch == U'_' ? ch : 0;
    case InputValidation::Name:
    {
        // An empty text counts as following a space, so the first letter is raised and a leading
        // space or apostrophe is refused. After an apostrophe the case is kept: typing o'BRIEN
        // gives O'Brien. One byte is enough here, since no byte of a multi-byte UTF-8 character
        // equals a space or an apostrophe.
        const char last = text.empty() ? ' ' : text.back();
        if (IsNameLetter(ch))
        {
            if (last == ' ' && ch >= U'a' && ch <= U'z')
                return ch - U'a' + U'A';
            if (last != ' ' && last != '\'' && ch >= U'A' && ch <= U'Z')
                return ch - U'A' + U'a';
            return ch;
        }
        if (ch == U' ')
            return last != ' ' && !text.empty() ? ch : 0;
        return ch == U'\'' && last != '\'' && last != ' ' ? ch : 0;
    }
    }
    return 0;
}

void UIInput::Insert(std::string_view text)
{
    std::string value = _value;
    size_t pos = 0;
    while (pos < text.size())
    {
        char32_t ch = DecodeUtf8(text, pos);
        ch = Validate(value, ch);
        // A refused character is skipped and the rest is still tried: 12a3 typed into an empty
        // Integer field gives 123.
        if (ch == 0)
            continue;
        std::string encoded;
        AppendUtf8(encoded, ch);
        // A character goes in whole or not at all: with a limit of 3 and "ab" present, one that
        // needs two UTF-16 units ends the typing.
        if (_limit > 0 && Utf16Length(value) + Utf16Length(encoded) > static_cast<size_t>(_limit))
            break;
        value += encoded;
    }
    SetValue(std::move(value));
}

void UIInput::DeleteBackward()
{
    if (_value.empty())
        return;
    size_t cut = _value.size() - 1;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte. For the bytes 61 C3
    // A9, cut goes from 2 to 1 and only 61 is left.
    while (cut > 0 && (static_cast<unsigned char>(_value[cut]) & 0xC0) == 0x80)
        --cut;
    SetValue(_value.substr(0, cut));
}

void UIInput::SetValue(std::string value, bool notify)
{
    value = SanitizeUtf8(value);
    if (_limit > 0 && Utf16Length(value) > static_cast<size_t>(_limit))
        value = Utf16Left(value, static_cast<size_t>(_limit));
    // Compared after cleaning and cutting, so input that ends up the same raises no event.
    if (value == _value)
    {
        UpdateLabel();
        return;
    }
    _value = std::move(value);
    UpdateLabel();
    if (notify)
        Raise(onChange);
}

void UIInput::Submit()
{
    Raise(onSubmit);
}

void UIInput::SetDefaultText(std::string text)
{
    _defaultText = std::move(text);
    UpdateLabel();
}

void UIInput::SetDefaultColor(const Color& color)
{
    _defaultColor = color;
    UpdateLabel();
}

void UIInput::SetActiveTextColor(const Color& color)
{
    _activeColor = color;
    UpdateLabel();
}

void UIInput::SetCharacterLimit(int limit)
{
    _limit = limit < 0 ? 0 : limit;
    // Passes the value through SetValue again, so a lower limit cuts it at once and raises
    // onChange if it got shorter.
    SetValue(_value);
}

void UIInput::SetInputType(InputType type)
{
    _inputType = type;
    UpdateLabel();
}

bool UIInput::IsSelected() const
{
    return Owner() != nullptr && UICamera::SelectedObject() == Owner();
}

// Giving up focus clears the selection only while this field holds it, so another object's focus
// is kept.
void UIInput::SetSelected(bool selected)
{
    if (selected)
        UICamera::SetSelectedObject(Owner());
    else if (IsSelected())
        UICamera::SetSelectedObject(nullptr);
}

void UIInput::UpdateLabel()
{
    UILabel* label = Label();
    if (label == nullptr)
        return;
    if (_value.empty() && !IsSelected())
    {
        label->SetText(_defaultText);
        label->SetColor(_defaultColor);
        return;
    }
    // The asterisks count UTF-16 units, as the limit does, so a character that needs two units
    // shows two.
    if (_inputType == InputType::Password)
        label->SetText(std::string(Utf16Length(_value), '*'));
    else
        label->SetText(_value);
    label->SetColor(_activeColor);
}

void UIInput::OnSelect(bool)
{
    UpdateLabel();
}

void UIInput::Start()
{
    // The label's own text has to be taken before UpdateLabel runs, which would overwrite it with
    // the empty placeholder.
    UILabel* label = Label();
    if (label != nullptr && _defaultText.empty() && _value.empty())
    {
        // A layout may write the placeholder into the label itself.
        _defaultText = label->Text();
        _defaultColor = label->GetColor();
    }
    UpdateLabel();
}

void UIInput::Update()
{
    if (!IsSelected())
        return;
    const auto input = Services::Input();
    // Backspace comes first, so when both keys go down in one frame the submitted value is already
    // shortened.
    if (input->GetKeyDown(KeyCode::Backspace))
        DeleteBackward();
    if (input->GetKeyDown(KeyCode::Return) || input->GetKeyDown(KeyCode::KeypadEnter))
        Submit();
}

void UIInput::RemapReferences(const CloneMap& map)
{
    _label = map.Map(_label);
}

void UIInput::ReadProperties(const engine::PropertyReader& read)
{
    // The fields are filled directly: no event is raised here and the label is not refreshed.
    read.String("value", _value);
    read.String("defaultText", _defaultText);
    read.ColorValue("defaultColor", _defaultColor);
    read.ColorValue("activeTextColor", _activeColor);
    if (read.Int("characterLimit", _limit) && _limit < 0)
        _limit = 0;
    read.Enum("inputType", _inputType,
              {{"Standard", InputType::Standard},
               {"AutoCorrect", InputType::AutoCorrect},
               {"Password", InputType::Password}});
    read.Enum("keyboardType", _keyboard,
              {{"Default", KeyboardType::Default},
               {"ASCIICapable", KeyboardType::ASCIICapable},
               {"NumbersAndPunctuation", KeyboardType::NumbersAndPunctuation},
               {"URL", KeyboardType::URL},
               {"NumberPad", KeyboardType::NumberPad},
               {"PhonePad", KeyboardType::PhonePad},
               {"NamePhonePad", KeyboardType::NamePhonePad},
               {"EmailAddress", KeyboardType::EmailAddress}});
    read.Enum("validation", _validation,
              {{"None", InputValidation::None},
               {"Integer", InputValidation::Integer},
               {"Float", InputValidation::Float},
               {"Alphanumeric", InputValidation::Alphanumeric},
               {"Username", InputValidation::Username},
               {"Name", InputValidation::Name}});
    read.String("label", _labelPath);
    _value = SanitizeUtf8(_value);
}

} // namespace engine::ui
