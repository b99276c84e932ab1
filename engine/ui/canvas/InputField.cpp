/*
 * Keeps a string within a character limit, mirrors it into a text and a placeholder, and tracks
 * the focused input in one file-wide reference. Typed text goes through Insert to SetText, which
 * limits and stores it, refreshes the display and then raises onValueChanged. Awake turns the
 * paths that ReadProperties stored into references, so the properties have to be read before it
 * runs.
 */
#include "engine/ui/canvas/InputField.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Utf.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Text.h"

namespace engine::ui::canvas
{

namespace
{
// Shared by all inputs, which is what limits the focus to one of them; null means that none has
// it.
Ref<InputField> g_focused;

// Keeps the first `limit` UTF-16 units; a limit of 0 or less leaves the string whole.
std::string Limited(std::string value, int limit)
{
    if (limit > 0 && Utf16Length(value) > static_cast<size_t>(limit))
        value = Utf16Left(value, static_cast<size_t>(limit));
    return value;
}
} // namespace

// The event lists are left out, so a clone starts without its source's listeners. The two
// references still name the source's texts until RemapReferences replaces them.
InputField::InputField(const InputField& other)
    : Component(other), ICanvasPointerHandler(other), _value(other._value), _characterLimit(other._characterLimit),
      _lineType(other._lineType), _interactable(other._interactable), _textComponent(other._textComponent),
      _placeholder(other._placeholder), _textPath(other._textPath), _placeholderPath(other._placeholderPath)
{
}

InputField::~InputField() = default;

void InputField::Awake()
{
    if (Owner() == nullptr)
        return;
    // A reference that is already set wins over the path.
    if (!_textPath.empty() && _textComponent.Get() == nullptr)
        if (SceneObject* object = Owner()->Find(_textPath))
            _textComponent = object->GetComponent<Text>();
    if (!_placeholderPath.empty() && _placeholder.Get() == nullptr)
        if (SceneObject* object = Owner()->Find(_placeholderPath))
            _placeholder = object->GetComponent<Text>();
    Refresh();
}

void InputField::OnDisable()
{
    if (g_focused.Get() == this)
        DeactivateInputField();
}

void InputField::SetText(std::string value)
{
    value = Limited(std::move(value), _characterLimit);
    // An equal value raises no event, but the refresh still brings the text and placeholder back
    // in step with it.
    if (value == _value)
    {
        Refresh();
        return;
    }
    _value = std::move(value);
    Refresh();
    onValueChanged.Raise(_value);
}

void InputField::SetCharacterLimit(int limit)
{
    _characterLimit = limit < 0 ? 0 : limit;
    // Sends the current value through the limit again: "hello" with a new limit of 3 becomes "hel"
    // and raises onValueChanged.
    SetText(_value);
}

bool InputField::IsInteractable() const
{
    return IsActiveAndEnabled() && _interactable && Owner() != nullptr &&
           CanvasGroup::GroupInteractable(*Owner());
}

void InputField::SetTextComponent(Text* text)
{
    _textComponent = text;
    Refresh();
}

void InputField::SetPlaceholder(Text* text)
{
    _placeholder = text;
    Refresh();
}

bool InputField::IsFocused() const
{
    return g_focused.Get() == this;
}

InputField* InputField::Focused()
{
    return g_focused.Get();
}

void InputField::ActivateInputField()
{
    if (!IsInteractable() || IsFocused())
        return;
    // The previous input must let go while it still holds the focus, since DeactivateInputField
    // does nothing for an unfocused one and its onEndEdit would be lost.
    if (InputField* previous = g_focused.Get())
        previous->DeactivateInputField();
    g_focused = this;
}

void InputField::DeactivateInputField()
{
    if (!IsFocused())
        return;
    // Cleared before the event, so listeners already see this input as unfocused.
    g_focused.Reset();
    onEndEdit.Raise(_value);
}

void InputField::Insert(std::string_view typed)
{
    if (!IsFocused() || !IsInteractable())
        return;
    std::string added;
    for (char c : typed)
        if (_lineType == LineType::MultiLine || (c != '\n' && c != '\r'))
            added += c;
    // What exceeds the limit falls off the end: "abc" plus "def" with a limit of 5 gives "abcde".
    SetText(_value + added);
}

void InputField::Refresh()
{
    if (Text* text = _textComponent.Get())
        text->SetText(_value);
    if (Text* placeholder = _placeholder.Get())
        placeholder->SetEnabled(_value.empty());
}

void InputField::RemapReferences(const CloneMap& map)
{
    _textComponent = map.Map(_textComponent);
    _placeholder = map.Map(_placeholder);
}

void InputField::ReadProperties(const PropertyReader& read)
{
    Component::ReadProperties(read);
    read.String("text", _value);
    if (int limit = 0; read.Int("characterLimit", limit))
        _characterLimit = limit < 0 ? 0 : limit;
    read.Enum("lineType", _lineType, {{"SingleLine", LineType::SingleLine}, {"MultiLine", LineType::MultiLine}});
    read.Bool("interactable", _interactable);
    read.String("textComponent", _textPath);
    read.String("placeholder", _placeholderPath);
    // Cut last, when both the text and the limit have been read. The value is written without
    // SetText, so no event is raised.
    _value = Limited(_value, _characterLimit);
}

} // namespace engine::ui::canvas
