#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/EventList.h"
#include "engine/ui/canvas/CanvasPointer.h"

#include <string>
#include <string_view>

namespace engine::ui::canvas
{

class Text;

// A text field on a canvas: a value shown in its text (or its placeholder while empty), a limit
// in UTF-16 units, single or multiple lines. A tap focuses it; at most one input is focused, and
// typing goes to that one. Main thread only.
class InputField final : public Component, public ICanvasPointerHandler
{
public:
    enum class LineType
    {
        SingleLine,
        MultiLine,
    };

    InputField() = default;
    InputField(const InputField& other);
    ~InputField() override;

    const std::string& GetText() const { return _value; }
    // Sets the value from code (the limit applies); raises onValueChanged when it changed.
    void SetText(std::string value);
    // 0: no limit.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    LineType GetLineType() const { return _lineType; }
    void SetLineType(LineType type) { _lineType = type; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool IsInteractable() const;

    // The text that shows the value and the one shown while it is empty (either may be null).
    Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    Text* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Text* text);

    // Focus: a focused input takes typed text; focusing one takes the focus from another, which
    // then raises onEndEdit.
    bool IsFocused() const;
    void ActivateInputField();
    void DeactivateInputField();
    static InputField* Focused();

    // Typed text at the end of the value, as far as the limit allows; a single-line field drops
    // line breaks. Nothing unless focused and interactable.
    void Insert(std::string_view typed);

    EventList<const std::string&> onValueChanged;
    // Raised when the focus leaves, with the value.
    EventList<const std::string&> onEndEdit;

    bool TakesPointer() const override { return IsInteractable(); }
    void OnPointerClick() override { ActivateInputField(); }

    // Reads "text", "characterLimit", "lineType" (SingleLine, MultiLine), "interactable",
    // "textComponent" and "placeholder" (paths below the input's object).
    void ReadProperties(const PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<InputField>(*this); }
    void RemapReferences(const CloneMap& map) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Refresh();

    std::string _value;
    int _characterLimit = 0;
    LineType _lineType = LineType::SingleLine;
    bool _interactable = true;
    Ref<Text> _textComponent;
    Ref<Text> _placeholder;
    std::string _textPath;
    std::string _placeholderPath;
};

} // namespace engine::ui::canvas
