#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/EventList.h"
#include "engine/ui/UIEventHandler.h"

#include <functional>
#include <string>

namespace engine::ui
{

class UILabel;

enum class InputType
{
    Standard,
    AutoCorrect,
    Password, // the label shows one '*' per character
};

// Which on-screen keyboard a device would show; recorded only.
enum class KeyboardType
{
    Default,
    ASCIICapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress,
};

// Which characters may be typed.
enum class InputValidation
{
    None,
    Integer,      // digits, a leading '-'
    Float,        // digits, one '.', a leading '-'
    Alphanumeric, // A-Z, a-z, 0-9
    Username,     // a-z (capitals are lowered), 0-9, '_'
    Name,         // letters, spaces and apostrophes; each word starts upper-case
};

// A text field. Its label shows the value, or the placeholder (DefaultText, in DefaultColor)
// while the value is empty and the field is not selected. Typed text arrives through Insert
// (tests, the command-line front end, a platform keyboard); while the field is the selected
// object, Backspace deletes the last character and Return (or keypad Enter) submits. The
// character limit counts UTF-16 units, as the platform's text fields do. Main thread only.
class UIInput : public Component, public IUIEventHandler
{
public:
    UIInput() = default;
    UIInput(const UIInput& other);

    const std::string& Value() const { return _value; }
    // Validated and cut to the limit; onChange is raised when it changes and `notify`.
    void SetValue(std::string value, bool notify = true);
    // Types text at the end: each character validated, stopping at the limit.
    void Insert(std::string_view text);
    // Deletes the last character (one code point).
    void DeleteBackward();
    // Raises onSubmit (with the value in Current()).
    void Submit();

    const std::string& DefaultText() const { return _defaultText; }
    void SetDefaultText(std::string text);
    const Color& DefaultColor() const { return _defaultColor; }
    void SetDefaultColor(const Color& color);
    const Color& ActiveTextColor() const { return _activeColor; }
    void SetActiveTextColor(const Color& color);
    // 0: no limit.
    int CharacterLimit() const { return _limit; }
    void SetCharacterLimit(int limit);
    InputType GetInputType() const { return _inputType; }
    void SetInputType(InputType type);
    KeyboardType GetKeyboardType() const { return _keyboard; }
    void SetKeyboardType(KeyboardType type) { _keyboard = type; }
    InputValidation Validation() const { return _validation; }
    void SetValidation(InputValidation validation) { _validation = validation; }
    // Custom check of one character given the text so far: the character to insert, or 0 to refuse.
    std::function<char32_t(const std::string& text, char32_t ch)> onValidate;

    UILabel* Label() const;
    void SetLabel(UILabel* label);

    // The field is the selected object (it has focus).
    bool IsSelected() const;
    // Gives or takes focus through the UI's selection.
    void SetSelected(bool selected);

    EventList<> onSubmit;
    EventList<> onChange;
    // The field whose event is being raised, or null.
    static UIInput* Current();

    void OnSelect(bool selected) override;

    // Reads "value", "defaultText", "defaultColor", "activeTextColor", "characterLimit",
    // "inputType", "keyboardType", "validation", "label" (a layout path; default: the first
    // label below the field).
    void ReadProperties(const engine::PropertyReader& read) override;
    void RemapReferences(const CloneMap& map) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIInput>(*this); }

protected:
    void Start() override;
    void Update() override;

private:
    char32_t Validate(const std::string& text, char32_t ch) const;
    void UpdateLabel();
    void Raise(const EventList<>& event);

    std::string _value;
    std::string _defaultText;
    Color _defaultColor{0.7f, 0.7f, 0.7f, 1.0f};
    Color _activeColor = Color::White();
    int _limit = 0;
    InputType _inputType = InputType::Standard;
    KeyboardType _keyboard = KeyboardType::Default;
    InputValidation _validation = InputValidation::None;
    mutable Ref<UILabel> _label;
    mutable std::string _labelPath;
    mutable bool _labelLooked = false;
};

} // namespace engine::ui
