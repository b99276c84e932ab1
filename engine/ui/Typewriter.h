#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstddef>
#include <string>

namespace engine::ui
{
class UILabel;

// Reveals the text of the label on its object letter by letter, on the frame clock (scaled game
// time, only while the component is enabled). A letter is one code point, or the two characters
// backslash and "n" that the label prints as a line break; markup tags (TextLayout.h) take no time
// and are never cut, so what is revealed keeps its colours. The label then holds what is revealed;
// the whole text stays in FullText().
//
// ResetToBeginning takes the label's current text (the whole text when called mid-reveal, unless
// the label was given another meanwhile) and starts again at the first letter. Nothing
// advances in the frame of a restart, so the first letter shows one letter's time later. A text
// the label is given by someone else while revealing is taken as a new text, from its first
// letter. Main thread only.
class Typewriter : public Component
{
public:
    static constexpr float kDefaultLettersPerSecond = 20.0f;

    [[nodiscard]] float LettersPerSecond() const { return _lettersPerSecond; }
    // Values of 0 or less reveal everything at the next update.
    void SetLettersPerSecond(float lettersPerSecond) { _lettersPerSecond = lettersPerSecond; }

    // Takes the label's text as the text to reveal and shows none of its letters yet.
    void ResetToBeginning();
    // Shows the whole text at once; the reveal is finished. Nothing once finished.
    void Finish();

    // True once the whole text shows (and before the first restart).
    [[nodiscard]] bool IsFinished() const { return _finished; }
    // Enabled, active and still revealing.
    [[nodiscard]] bool IsRevealing() const { return IsActiveAndEnabled() && !_finished; }
    [[nodiscard]] const std::string& FullText() const { return _fullText; }
    [[nodiscard]] size_t RevealedLetters() const { return _revealed; }
    [[nodiscard]] size_t LetterCount() const { return _letters; }

    // Reads "lettersPerSecond".
    void ReadProperties(const PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Typewriter>(*this); }

    // The beginning of `text` that holds its first `letters` letters with every markup tag before the
    // next letter, cut only between letters. Counts letters as the typewriter does.
    static std::string RevealedText(const std::string& text, size_t letters, bool markup);
    static size_t CountLetters(const std::string& text, bool markup);

protected:
    void Awake() override;
    void Update() override;
    // Called once each time the whole text has come to show.
    virtual void OnFinished() {}

private:
    UILabel* Label();
    void Show(size_t letters);

    float _lettersPerSecond = kDefaultLettersPerSecond;
    std::string _fullText;
    // What this typewriter last wrote into the label, to see a text set from outside.
    std::string _shownText;
    size_t _letters = 0;
    size_t _revealed = 0;
    double _elapsed = 0.0;
    long long _restartFrame = -1;
    bool _finished = true;
    Ref<UILabel> _label;
};

} // namespace engine::ui
